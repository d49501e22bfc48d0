#include "VDxfInsert.h"

#include "VDxfOcs.h"
#include "VDxfPair.h"
#include "VDxfWriteContext.h"

#include <cmath>

#include <algorithm>

VDxfInsert::VDxfInsert() : Attribs(this) {}

VDxfInsert::VDxfInsert(const VDxfInsert& src) : VDxfRec(), Attribs(this) { *this = src; }

VDxfInsert& VDxfInsert::operator=(const VDxfInsert& src)
{
    Handle = src.Handle;
    Enti = src.Enti;
    BlockName = src.BlockName;
    X = src.X;
    Y = src.Y;
    Z = src.Z;
    ScaleX = src.ScaleX;
    ScaleY = src.ScaleY;
    ScaleZ = src.ScaleZ;
    Rotation = src.Rotation;
    ColCount = src.ColCount;
    RowCount = src.RowCount;
    ColSpacing = src.ColSpacing;
    RowSpacing = src.RowSpacing;
    AttribsFollow = src.AttribsFollow;
    SeqEndHandle = src.SeqEndHandle;
    return *this;
}

VDxfRec* VDxfInsert::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfInsert::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        if (ocs.Take(r)) continue;
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 2: BlockName = r.Name(); break;
        case 10: X = r.Real(); break;
        case 20: Y = r.Real(); break;
        case 30: Z = r.Real(); break;
        case 41: ScaleX = r.Real(); break;
        case 42: ScaleY = r.Real(); break;
        case 43: ScaleZ = r.Real(); break;
        case 44: ColSpacing = r.Real(); break;
        case 45: RowSpacing = r.Real(); break;
        case 50: Rotation = r.Real(); break;
        case 70: ColCount = r.Int(); break;
        case 71: RowCount = r.Int(); break;
        case 66: AttribsFollow = r.Int(); break;
        default: VDxfEntiRead(r.Code(), Enti, r.Value()); break;
        }
    }
    if (!ocs.IsWorld()) {
        ocs.ToWorld(X, Y, Z);
        Rotation = ocs.AngleToWorld(Rotation);
        // A mirrored plane is the same placement with the block flipped across its X axis.
        if (ocs.Mirrors()) {
            ScaleY = -ScaleY;
            ScaleZ = -ScaleZ;
            RowSpacing = -RowSpacing;
        }
    }
    return r.Pos();
}

int VDxfInsert::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "INSERT", Enti.PaperSpace);
    VDxfWritePair(file, 100, "AcDbBlockReference");
    if (Attribs.Count > 0) VDxfWritePair(file, 66, "1");
    VDxfEntiWrite(file, Enti);
    VDxfWritePair(file, 2, BlockName);
    VDxfWriteReal(file, 10, X);
    VDxfWriteReal(file, 20, Y);
    VDxfWriteReal(file, 30, Z);
    VDxfWriteReal(file, 41, ScaleX);
    VDxfWriteReal(file, 42, ScaleY);
    VDxfWriteReal(file, 43, ScaleZ);
    VDxfWriteReal(file, 50, Rotation);
    VDxfWriteInt(file, 70, ColCount);
    VDxfWriteInt(file, 71, RowCount);
    VDxfWriteReal(file, 44, ColSpacing);
    VDxfWriteReal(file, 45, RowSpacing);
    if (Attribs.Count > 0) {
        for (VDxfRec* a = Attribs.TopData(); a; a = Attribs.NextData(a)) a->Write(file);
        VDxfWritePair(file, 0, "SEQEND");
        VDxfWriteHandle(file, 5, VDxfSeqEndOf(*this, SeqEndHandle));
        if (VDxfWriting()) VDxfWriteHandle(file, 330, Handle);
        VDxfWritePair(file, 100, "AcDbEntity");
        VDxfWritePair(file, 8, Enti.Layer.IsEmpty() ? CString("0") : Enti.Layer);
    }
    return 1;
}

VDxfDim::VDxfDim(const VDxfDim& src) : VDxfRec() { *this = src; }

VDxfDim& VDxfDim::operator=(const VDxfDim& src)
{
    Handle = src.Handle;
    Enti = src.Enti;
    BlockName = src.BlockName;
    DimType = src.DimType;
    StyleName = src.StyleName;
    std::copy(src.PtX, src.PtX + 7, PtX);
    std::copy(src.PtY, src.PtY + 7, PtY);
    std::copy(src.PtZ, src.PtZ + 7, PtZ);
    Attachment = src.Attachment;
    Text = src.Text;
    Oblique = src.Oblique;
    TextRotation = src.TextRotation;
    LeaderLength = src.LeaderLength;
    Rotation = src.Rotation;
    HorizDirection = src.HorizDirection;
    return *this;
}

VDxfRec* VDxfDim::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfDim::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        const int c = r.Code();
        if (c >= 10 && c <= 16) {
            PtX[c - 10] = r.Real();
        } else if (c >= 20 && c <= 26) {
            PtY[c - 20] = r.Real();
        } else if (c >= 30 && c <= 36) {
            PtZ[c - 30] = r.Real();
        } else {
            switch (c) {
            case 5: r.Handle(Handle); break;
            case 1: Text = r.Text(); break;
            case 2: BlockName = r.Name(); break;
            case 3: StyleName = r.Name(); break;
            case 40: LeaderLength = r.Real(); break;
            case 50: Rotation = r.Real(); break;
            case 51: HorizDirection = r.Real(); break;
            case 52: Oblique = r.Real(); break;
            case 53: TextRotation = r.Real(); break;
            case 70: DimType = r.Int(); break;
            case 71: Attachment = r.Int(); break;
            default: VDxfEntiRead(c, Enti, r.Value()); break;
            }
        }
    }
    return r.Pos();
}

int VDxfDim::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "DIMENSION", Enti.PaperSpace);
    VDxfWritePair(file, 100, "AcDbDimension");
    VDxfEntiWrite(file, Enti);
    VDxfWritePair(file, 2, BlockName);
    VDxfWriteInt(file, 70, DimType);
    VDxfWritePair(file, 3, StyleName);
    for (int k = 0; k < 7; ++k) {
        VDxfWriteReal(file, 10 + k, PtX[k]);
        VDxfWriteReal(file, 20 + k, PtY[k]);
        VDxfWriteReal(file, 30 + k, PtZ[k]);
    }
    VDxfWriteInt(file, 71, Attachment);
    VDxfWritePair(file, 1, Text);
    VDxfWriteReal(file, 52, Oblique);
    VDxfWriteReal(file, 53, TextRotation);
    VDxfWriteReal(file, 40, LeaderLength);
    VDxfWriteReal(file, 50, Rotation);
    VDxfWriteReal(file, 51, HorizDirection);
    return 1;
}

VDxfLeader::VDxfLeader(const VDxfLeader& src) : VDxfRec() { *this = src; }

VDxfLeader& VDxfLeader::operator=(const VDxfLeader& src)
{
    if (this == &src) return *this;
    Handle = src.Handle;
    Enti = src.Enti;
    StyleName = src.StyleName;
    ArrowFlag = src.ArrowFlag;
    PathType = src.PathType;
    AnnotHandle = src.AnnotHandle;
    ClearPt();
    const int n = src.PtCnt();
    for (int i = 0; i < n; ++i) {
        AddX(src.X(i));
        AddY(src.Y(i));
        AddZ(src.Z(i));
    }
    return *this;
}

VDxfRec* VDxfLeader::Clone() const { return VDxfCloneOf(*this); }

int VDxfLeader::AddX(const double& x) { return VDxfAppend(XArray, x); }
int VDxfLeader::AddY(const double& y) { return VDxfAppend(YArray, y); }
int VDxfLeader::AddZ(const double& z) { return VDxfAppend(ZArray, z); }
double VDxfLeader::X(int i) const { return VDxfAt(XArray, i); }
double VDxfLeader::Y(int i) const { return VDxfAt(YArray, i); }
double VDxfLeader::Z(int i) const { return VDxfAt(ZArray, i); }

void VDxfLeader::ClearPt()
{
    VDxfRelease(XArray);
    VDxfRelease(YArray);
    VDxfRelease(ZArray);
}

unsigned VDxfLeader::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 3: StyleName = r.Name(); break;
        case 10: AddX(r.Real()); break;
        case 20: AddY(r.Real()); break;
        case 30: AddZ(r.Real()); break;
        case 71: ArrowFlag = r.Int(); break;
        case 72: PathType = r.Int(); break;
        case 340: r.Handle(AnnotHandle); break;
        default: VDxfEntiRead(r.Code(), Enti, r.Value()); break;
        }
    }
    return r.Pos();
}

int VDxfLeader::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "LEADER", Enti.PaperSpace);
    VDxfWritePair(file, 100, "AcDbLeader");
    VDxfEntiWrite(file, Enti);
    VDxfWritePair(file, 3, StyleName);
    const int n = PtCnt();
    VDxfWriteInt(file, 76, n);
    VDxfWriteInt(file, 71, ArrowFlag);
    VDxfWriteInt(file, 72, PathType);
    VDxfWritePair(file, 73, "0");
    VDxfWritePair(file, 74, "0");
    for (int i = 0; i < n; ++i) {
        VDxfWriteReal(file, 10, X(i));
        VDxfWriteReal(file, 20, Y(i));
        VDxfWriteReal(file, 30, Z(i));
    }
    VDxfWriteHandle(file, 340, AnnotHandle);
    return 1;
}
