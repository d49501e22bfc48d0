#pragma once
// The leaf of the record tree: one geometric element with its attributes and optional face. Its
// box is computed from the shape through the record's matrix.

#include "VCElmAttr.h"
#include "VCElmAttrRef.h"
#include "VGdbRec.h"

#include <memory>

class CDC;
class VGBuff;
class VMatrix;
class VRect;
class VShape;
class VCMemo;

class VCElm : public VGdbRec {
public:
    static constexpr std::int32_t kTag = 32002;
    static constexpr std::int32_t kTagOld = 32001;

    VCElm();
    ~VCElm() override;

    // Each takes the object over (null allowed).
    virtual int SetVShape(VShape* shape);
    virtual int SetElmAttr(VCElmAttr* attr);
    virtual int SetElmFace(VCElmFace* face);
    virtual VShape* GetVShape() const;
    // The record's own attributes, free to be written through.
    virtual VCElmAttr* GetElmAttr() const;
    // The attributes for reading only; drawing, searching and saving ask this one.
    const VCElmAttr* ElmAttr() const { return VCElmAttrRef::Get(UndoSpare()); }
    virtual VCElmFace* GetElmFace() const;
    virtual void CreateDrawBuff();
    virtual void DelDrawBuff();
    virtual VGBuff* GetDrawBuff() const;
    // Draws the shape only, through the record's matrix and then toDevice (null: device units).
    virtual void Draw(CDC* dc, const VMatrix* toDevice) const;

    VGdbRec* Clone() const override;
    VGdbRect GetRect() const override;
    // The shape's box through the record's matrix, in paper units: what GetRect holds in
    // thousandths, there stopped at ±VGDBRECT_LIMIT, here as far as the shape reaches (a
    // notice tells a file's coordinates of 1e300 by it). 0 when the shape has no box.
    int ShapeRect(VRect* out) const;
    int Read(CFile* f, VGdbRecFunc func) override;
    // A plain element only: the kinds built on it store more than it knows of.
    int ReadSpan(VMemSpan* s) override;
    int Write(CFile* f, VGdbRecFunc func) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    VGDBID GetID() const override { return VGDBID_ELM; }
    void InitDefCopy(VGdbRec* target) const override;
    void* ChgUndoPtr(WORD code, void* value) override;

protected:
    // The element part of the stored record, after the base block.
    int ReadElm(CFile* f);
    int WriteElm(CFile* f) const;

private:
    // One body for a file and for a span.
    template <class F> int ReadElmFrom(F* f);
    template <class F> int WriteElmTo(F* f) const;

    // What few records have, kept apart so that a plain element is one allocation size smaller.
    friend VCElm* VCElmClone(VShape*, const VCElmAttr*);
    friend VCMemo* VCMemoClone(VShape*, const VCElmAttr*);

    // The face and the draw buffer, in the record's side part.
    struct Extra;
    Extra& X();
    const Extra* XGet() const;

    // The shape is owned through the record base's class word, and the hold on the attributes
    // (shared with equal records until somebody asks to write, through GetElmAttr, which is
    // const) is the number in the undo flag's spare bits: a plain element holds no field of its
    // own, so it is no larger than the record base.
    VShape* Shape() const { return reinterpret_cast<VShape*>(_ClassWord()); }
    // Puts shape in place and gives back the one it replaces, which the caller then owns.
    VShape* SwapShape(VShape* shape);
    std::uint32_t AttrNo() const { return UndoSpare(); }
    // Runs f on the attribute number, which it may change.
    template <typename F> auto WithAttrNo(F&& f) const
    {
        auto* self = const_cast<VCElm*>(this);
        std::uint32_t no = UndoSpare();
        struct Put {
            VCElm* e;
            std::uint32_t* no;
            ~Put() { e->SetUndoSpare(*no); }
        } put{self, &no};
        return f(&no);
    }
};

// A note: an element record that holds at most a point and cannot be stored.
class VCMemo : public VCElm {
public:
    VCMemo() = default;
    ~VCMemo() override = default;

    // Only null or a point; any other shape is refused with 0 and stays the caller's.
    int SetVShape(VShape* shape) override;
    void Draw(CDC* dc, const VMatrix* toDevice) const override;
    VGdbRec* Clone() const override;
    VGdbRect GetRect() const override;
    // The shape's box through the record's matrix, in paper units: what GetRect holds in
    // thousandths, there stopped at ±VGDBRECT_LIMIT, here as far as the shape reaches (a
    // notice tells a file's coordinates of 1e300 by it). 0 when the shape has no box.
    int ShapeRect(VRect* out) const;
    int Read(CFile* f, VGdbRecFunc func) override;
    int Write(CFile* f, VGdbRecFunc func) const override;
    VGDBID GetID() const override { return VGDBID_MEMO; }

    int m_kind = 2;
    int m_value = 0;
    CString m_text;
};

VCElm* VCElmClone(VShape* shape, const VCElmAttr* attr);
VCMemo* VCMemoClone(VShape* shape, const VCElmAttr* attr);

// 1 when the record draws no face.
int IsVCElmNotFace(const VCElm* elm);
// 0 no face, 1 paper colour, 2 normal, 3 gradient, 4 hatched.
int GetVCElmFaceMode(const VCElm* elm);
