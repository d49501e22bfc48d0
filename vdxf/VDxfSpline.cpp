#include "VDxfSpline.h"

#include "VDxfPair.h"

#include <cmath>

VDxfSpline::VDxfSpline(const VDxfSpline& src) : VDxfRec() { *this = src; }

VDxfSpline& VDxfSpline::operator=(const VDxfSpline& src)
{
    if (this == &src) return *this;
    Handle = src.Handle;
    Enti = src.Enti;
    NormalX = src.NormalX;
    NormalY = src.NormalY;
    NormalZ = src.NormalZ;
    Flags = src.Flags;
    Degree = src.Degree;
    KnotTolerance = src.KnotTolerance;
    ControlTolerance = src.ControlTolerance;
    FitTolerance = src.FitTolerance;
    KnotArray = src.KnotArray;
    ClearPt();
    for (int i = 0; i < src.PtCnt(); ++i) {
        AddX(src.X(i));
        AddY(src.Y(i));
        AddZ(src.Z(i));
        SetW(i, src.W(i));
    }
    ClearFPt();
    for (int j = 0; j < src.FPtCnt(); ++j) {
        AddFX(src.FX(j));
        AddFY(src.FY(j));
        AddFZ(src.FZ(j));
    }
    return *this;
}

VDxfRec* VDxfSpline::Clone() const { return VDxfCloneOf(*this); }

void VDxfSpline::ClearPt()
{
    VDxfRelease(XArray);
    VDxfRelease(YArray);
    VDxfRelease(ZArray);
    VDxfRelease(WArray);
}

void VDxfSpline::ClearFPt()
{
    VDxfRelease(FXArray);
    VDxfRelease(FYArray);
    VDxfRelease(FZArray);
}

unsigned VDxfSpline::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 210: NormalX = r.Real(); break;
        case 220: NormalY = r.Real(); break;
        case 230: NormalZ = r.Real(); break;
        case 70: Flags = r.Int(); break;
        case 71: Degree = r.Int(); break;
        case 72: r.Count("ノット"); break;
        case 73: r.Count("制御点"); break;
        case 74: r.Count("フィット点"); break;
        case 42: KnotTolerance = r.Real(); break;
        case 43: ControlTolerance = r.Real(); break;
        case 44: FitTolerance = r.Real(); break;
        case 40: AddNot(r.Real()); break;
        case 10: AddX(r.Real()); break;
        case 20: AddY(r.Real()); break;
        case 30: AddZ(r.Real()); break;
        // A weight belongs to the control point read last; one before any point is dropped.
        case 41: SetW(PtCnt() - 1, r.Real()); break;
        case 11: AddFX(r.Real()); break;
        case 21: AddFY(r.Real()); break;
        case 31: AddFZ(r.Real()); break;
        default: VDxfEntiRead(r.Code(), Enti, r.Value()); break;
        }
    }
    return r.Pos();
}

int VDxfSpline::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "SPLINE", Enti.PaperSpace);
    VDxfWritePair(file, 100, "AcDbSpline");
    VDxfEntiWrite(file, Enti);
    VDxfWriteReal(file, 210, NormalX);
    VDxfWriteReal(file, 220, NormalY);
    VDxfWriteReal(file, 230, NormalZ);
    VDxfWriteInt(file, 70, Flags);
    VDxfWriteInt(file, 71, Degree);
    VDxfWriteInt(file, 72, NotCnt());
    VDxfWriteInt(file, 73, PtCnt());
    VDxfWriteInt(file, 74, FPtCnt());
    VDxfWriteReal(file, 42, KnotTolerance);
    VDxfWriteReal(file, 43, ControlTolerance);
    VDxfWriteReal(file, 44, FitTolerance);
    for (int k = 0; k < NotCnt(); ++k) VDxfWriteReal(file, 40, Not(k));
    for (int i = 0; i < PtCnt(); ++i) {
        VDxfWriteReal(file, 10, X(i));
        VDxfWriteReal(file, 20, Y(i));
        VDxfWriteReal(file, 30, Z(i));
        if (std::fabs(W(i)) >= 1e-8) VDxfWriteReal(file, 41, W(i));
    }
    for (int j = 0; j < FPtCnt(); ++j) {
        VDxfWriteReal(file, 11, FX(j));
        VDxfWriteReal(file, 21, FY(j));
        VDxfWriteReal(file, 31, FZ(j));
    }
    return 1;
}
