#pragma once
// The text element (kind 14): a Shift-JIS text of one or more lines placed by two points and its
// text parameters, with an optional font record. In free placement p1 -> p2 is the base line and
// writing direction; in box mode p1 and p2 are opposite corners of the box.

#include "CString.h"
#include "VPt.h"
#include "VShape.h"
#include "VStrFontSlot.h"
#include "VStringPrm.h"

#include <memory>

class VGBuff;
class VPro_PFont;

class VString : public VShape {
public:
    CString text;
    VPt p1;
    VPt p2;
    VStringPrm prm;

    VString();
    VString(const VString& s);
    VString(const VString& s, int withFont);
    ~VString() override;
    VString& operator=(const VString& s);
    // withFont 0: everything but the font, which ends empty with s's reference flag.
    void VStringCopy(const VString& s, int withFont);

    int operator==(const VString& s) const;
    int operator!=(const VString& s) const { return !(*this == s); }
    VString operator*(const VMatrix& m) const;
    VString& operator*=(const VMatrix& m);

    int IsFontRefer() const;
    void SetFontRefer(int refer) const;
    // refer non-zero: the text points to font (null: no font); 0: the text keeps its own copy.
    int SetFont(VStrFont* font, int refer);
    // Refers to a record of a font table, sharing its ownership.
    int SetFont(std::shared_ptr<VStrFont> font);
    void DelFont();
    VStrFont* Font();
    const VStrFont* GetFont() const;

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    UINT DataSize() const override;
    VShape* Clone() const override;
    VShapeID GetID() const override { return VShapeIDString; }

    void ConvHanToZen();

    // Lines, extents and outline.
    int GetRecCnt() const;
    int GetLength(int i) const;
    int GetStrLength(int i) const;
    int GetCString(int i, CString* out) const;
    double GetDx(int i) const;
    double GetDy(int i) const;
    int Get4Pt(VPt* pts) const;
    int GetSou(VGBuff* out) const;
    void SetLensizeToOnesize(const double& length);

    // Division into line and character elements.
    int GetVString(int i, VString* out) const;
    int DivRecGStr(VGBuff* out) const;
    int DivOneGStr(VGBuff* out) const;

    static constexpr BYTE kVersion = 3;

private:
    // The length of the first line by the measuring rules (no wrapping).
    double FirstLineWidth() const;
    // Sets pf up for this text's face when the font record says it is proportional.
    int SetUpProportional(VPro_PFont* pf) const;
    void DivideLine(VGBuff* out) const;

    mutable VStrFontSlot m_font;
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* f);
    template <class F> int WriteTo(F* f) const;
};

// Get4Pt of s were its points p1 and p2, for a text moved by a matrix without a copy of it; -1
// when s is more than one plain line (or a box), whose measure needs a moved copy.
int VStringGet4PtAt(const VString& s, const VPt& p1, const VPt& p2, VPt* pts);

// The start of the line after the one that begins at `at`, null when that line is the last.
const char* VStringNextRec(const char* at, const VString* s);
// Copies the line that begins at `at`, without its break.
void VStringGetRec(const char* at, CString* out, const VString* s);
