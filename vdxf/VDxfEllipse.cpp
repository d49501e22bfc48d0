#include "VDxfEllipse.h"

#include "VDxfOcs.h"
#include "VDxfPair.h"

#include <cmath>

#include <algorithm>

VDxfEllipse::VDxfEllipse(const VDxfEllipse& src) : VDxfRec() { *this = src; }

VDxfEllipse& VDxfEllipse::operator=(const VDxfEllipse& src)
{
    Handle = src.Handle;
    Enti = src.Enti;
    X = src.X;
    Y = src.Y;
    Z = src.Z;
    MajorX = src.MajorX;
    MajorY = src.MajorY;
    MajorZ = src.MajorZ;
    Ratio = src.Ratio;
    StartParam = src.StartParam;
    EndParam = src.EndParam;
    return *this;
}

VDxfRec* VDxfEllipse::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfEllipse::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        if (ocs.Take(r)) continue;
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 10: X = r.Real(); break;
        case 20: Y = r.Real(); break;
        case 30: Z = r.Real(); break;
        case 11: MajorX = r.Real(); break;
        case 21: MajorY = r.Real(); break;
        case 31: MajorZ = r.Real(); break;
        case 40: Ratio = r.Real(); break;
        case 41: StartParam = r.Real(); break;
        case 42: EndParam = r.Real(); break;
        default: VDxfEntiRead(r.Code(), Enti, r.Value()); break;
        }
    }
    // Centre and axis are world coordinates already; seen from above, an ellipse whose normal
    // points down runs clockwise, so its parameters turn round.
    constexpr double kTwoPi = 6.283185307179586;
    if (ocs.Mirrors() && std::fabs(EndParam - StartParam) < kTwoPi - 1e-12) {
        const double s = kTwoPi - EndParam, e = kTwoPi - StartParam;
        StartParam = std::fmod(s, kTwoPi);
        EndParam = std::fmod(e, kTwoPi);
        if (StartParam < 0) StartParam += kTwoPi;
        if (EndParam < 0) EndParam += kTwoPi;
    }
    return r.Pos();
}

int VDxfEllipse::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "ELLIPSE", Enti.PaperSpace);
    VDxfEntiWrite(file, Enti);
    VDxfWritePair(file, 100, "AcDbEllipse");
    VDxfWriteReal(file, 10, X);
    VDxfWriteReal(file, 20, Y);
    VDxfWriteReal(file, 30, Z);
    VDxfWriteReal(file, 11, MajorX);
    VDxfWriteReal(file, 21, MajorY);
    VDxfWriteReal(file, 31, MajorZ);
    VDxfWriteReal(file, 40, Ratio);
    VDxfWriteReal(file, 41, StartParam);
    VDxfWriteReal(file, 42, EndParam);
    return 1;
}

VDxfSolid::VDxfSolid(const VDxfSolid& src) : VDxfRec() { *this = src; }

VDxfSolid& VDxfSolid::operator=(const VDxfSolid& src)
{
    Handle = src.Handle;
    Enti = src.Enti;
    std::copy(src.X, src.X + 4, X);
    std::copy(src.Y, src.Y + 4, Y);
    std::copy(src.Z, src.Z + 4, Z);
    Thickness = src.Thickness;
    return *this;
}

VDxfRec* VDxfSolid::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfSolid::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        const int c = r.Code();
        if (ocs.Take(r)) continue;
        if (c == 5) {
            r.Handle(Handle);
        } else if (c >= 10 && c <= 13) {
            X[c - 10] = r.Real();
        } else if (c >= 20 && c <= 23) {
            Y[c - 20] = r.Real();
        } else if (c >= 30 && c <= 33) {
            Z[c - 30] = r.Real();
        } else if (c == 39) {
            Thickness = r.Real();
        } else {
            VDxfEntiRead(c, Enti, r.Value());
        }
    }
    for (int k = 0; k < 4; ++k) ocs.ToWorld(X[k], Y[k], Z[k]);
    return r.Pos();
}

int VDxfSolid::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "SOLID", Enti.PaperSpace);
    VDxfEntiWrite(file, Enti);
    VDxfWritePair(file, 100, "AcDbTrace");
    for (int k = 0; k < 4; ++k) {
        VDxfWriteReal(file, 10 + k, X[k]);
        VDxfWriteReal(file, 20 + k, Y[k]);
        VDxfWriteReal(file, 30 + k, Z[k]);
    }
    return 1;
}
