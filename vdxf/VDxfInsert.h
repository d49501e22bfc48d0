#pragma once
// Entities that refer to other drawing content: INSERT (a block placed, optionally in a grid),
// DIMENSION (its picture lives in a block) and LEADER (a path of vertices with an arrowhead).

#include "VDxfEnti.h"
#include "VDxfRec.h"

#include "VDxfArray.h"

// The attributes (ATTRIB) that follow an insert; they belong to it and are written after it.
class VDxfAttribs : public VDxfTbl {
public:
    explicit VDxfAttribs(const VDxfRec* owner) : Owner(owner) {}
    // The list belongs to its insert: a copy of the insert starts with a list of its own, and an
    // assignment keeps the attributes and the owner the target had.
    VDxfAttribs(const VDxfAttribs&) = delete;
    VDxfAttribs& operator=(const VDxfAttribs&) { return *this; }
    VDxfID GetID() const override { return VDXF_ATTRIBS; }

    const VDxfRec* Owner;
};

class VDxfInsert : public VDxfRec {
public:
    VDxfInsert();
    VDxfInsert(const VDxfInsert& src) : VDxfInsert() { *this = src; }
    VDxfInsert& operator=(const VDxfInsert& src) = default;

    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_INSERT; }

    VDxfEnti Enti;
    CString BlockName;
    double X = 0.0, Y = 0.0, Z = 0.0;
    double ScaleX = 1.0, ScaleY = 1.0, ScaleZ = 1.0;
    double Rotation = 0.0;
    // A grid of 0 columns or rows places nothing in other readers; a single placement is 1 by 1.
    int ColCount = 1;
    int RowCount = 1;
    double ColSpacing = 0.0;
    double RowSpacing = 0.0;
    // Group 66: attributes follow in the file, up to a SEQEND.
    int AttribsFollow = 0;
    // The ATTRIB records, in file order; a copy of the insert holds none of them.
    VDxfAttribs Attribs;
    // Written with the SEQEND after the attributes.
    DWORD SeqEndHandle = 0;
};

class VDxfDim : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_DIMENSION; }

    VDxfEnti Enti;
    CString BlockName;
    int DimType = 0;
    CString StyleName;
    // Definition point k holds groups 10 + k, 20 + k and 30 + k.
    double PtX[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    double PtY[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    double PtZ[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    int Attachment = 2;
    CString Text;
    double Oblique = 0.0;
    double TextRotation = 0.0;
    double LeaderLength = 0.0;
    double Rotation = 0.0;
    double HorizDirection = 0.0;
};

class VDxfLeader : public VDxfRec, public VDxfPointsXYZ {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_LEADER; }

    // The vertices; the three arrays may differ in length, and a missing element reads as 0.
    int PtCnt() const { return static_cast<int>(XArray.size()); }
    int AddX(const double& x);
    int AddY(const double& y);
    int AddZ(const double& z);
    double X(int i) const;
    double Y(int i) const;
    double Z(int i) const;
    void ClearPt();

    VDxfEnti Enti;
    CString StyleName;
    int ArrowFlag = 0;
    int PathType = 0;
    DWORD AnnotHandle = 0;
};
