#pragma once
// A parts item: a reusable piece of drawing kept in a file of its own (".vcp") with the user
// coordinate systems its records were drawn in, insertion points (the first places the part,
// the second gives its direction), a name and a thumbnail.

#include "CString.h"
#include "VCBuff.h"
#include "VGMatrix.h"
#include "VPtBuff.h"
#include "VTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBitmap;
class CFile;
class VGdbAttr;
class VGdbRec;
class VGdbTbl;
class VMatrix;
struct VPt;

class VCadParts {
public:
    static constexpr BYTE kVersion = 2;

    VCadParts();
    VCadParts(const VCadParts&) = delete;
    VCadParts& operator=(const VCadParts&) = delete;
    virtual ~VCadParts();
    virtual int Read(const CString& path);
    virtual int Read(CFile* f);
    // Saved beside the target and put in place once complete.
    virtual int Write(const CString& path, VGdbAttr* attr);
    // With attribute tables a thumbnail is drawn and stored; the element records are then put in
    // the order of their display numbers, which is also the order written.
    virtual int Write(CFile* f, VGdbAttr* attr);

    const CString& Name() const { return m_name; }
    CString& name() { return m_name; }
    std::int32_t Kind() const { return m_kind; }
    std::int32_t& kind() { return m_kind; }

    int GetPtNum() const;
    const VPt* Pt(int i) const;
    VPt* pt(int i);
    int AddPt(const VPt& p);
    int InsPt(int i, const VPt& p);
    int DelPt(int i);
    void ClearPt();

    // Adds the list's records (deep copies with clone) and registers their coordinate systems.
    int SetData(VCBuff* recs, int clone);
    int GetDataNum() const;
    const VGdbRec* Data(int i) const;
    VGdbRec* data(int i);
    int AddData(VGdbRec* rec);
    int DelData(int i, int del);
    void ClearData(int del);

    int UPMatNum() const;
    const VGMatrix* UPMat(int i) const;
    VGMatrix* upMat(int i);
    // Replaces the matrix of the entry with that number (keeping its place) or appends one.
    int AddUPMat(int matNo, const VGMatrix& m);
    int DelUPMat(int i);
    void ClearUPMat();
    int IdxToMatno(int i) const;
    int MatnoToIdx(int matNo) const;
    void CreateUPMat(const VGdbRec* rec);
    int BaseMatno() const { return m_baseMatNo; }
    int& baseMatno() { return m_baseMatNo; }

    // A new parts record (owned by the caller) holding placed copies of the records, or null.
    VGdbTbl* CreateParts(const VMatrix* placement, const VGMatrix* target) const;

protected:
    void vGdbRecMatrix(VGdbRec* copy, const VMatrix& m, const VGMatrix* pu) const;
    void vGdbRecSetBuff(const VGdbRec* container, const VMatrix& m, const VGMatrix* pu, VCBuff* out) const;

private:
    struct MatEntry {
        std::int32_t no = -1;
        VGMatrix mat;
    };

    void Empty();
    void RegisterMat(const VGdbRec* rec);
    void SortByDispNo();
    int MakeThumbnail(const VGdbAttr* attr, std::vector<BYTE>* jpeg);

    std::int32_t m_kind = 0;
    CString m_name;
    VPtBuff m_pts;
    VCBuff m_recs;
    std::int32_t m_baseMatNo = -1;
    std::vector<MatEntry> m_mats;
};

// The thumbnail of a parts file, owned by the caller; null when it has none or cannot be read.
std::unique_ptr<CBitmap> VCadPartsGetHBITMAP(const CString& path);
