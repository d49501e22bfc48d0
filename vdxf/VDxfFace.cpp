#include "VDxfFace.h"

#include "VDxfPair.h"

#include <algorithm>

VDxf3DFace::VDxf3DFace(const VDxf3DFace& src) : VDxfRec() { *this = src; }

VDxf3DFace& VDxf3DFace::operator=(const VDxf3DFace& src)
{
    Handle = src.Handle;
    Enti = src.Enti;
    std::copy(src.X, src.X + 4, X);
    std::copy(src.Y, src.Y + 4, Y);
    std::copy(src.Z, src.Z + 4, Z);
    EdgeFlags = src.EdgeFlags;
    return *this;
}

VDxfRec* VDxf3DFace::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxf3DFace::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        const int c = r.Code();
        if (c == 5)
            r.Handle(Handle);
        else if (c >= 10 && c <= 13)
            X[c - 10] = r.Real();
        else if (c >= 20 && c <= 23)
            Y[c - 20] = r.Real();
        else if (c >= 30 && c <= 33)
            Z[c - 30] = r.Real();
        else if (c == 70)
            EdgeFlags = r.Int();
        else
            VDxfEntiRead(c, Enti, r.Value());
    }
    return r.Pos();
}

int VDxf3DFace::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "3DFACE", Enti.PaperSpace);
    VDxfEntiWrite(file, Enti);
    VDxfWritePair(file, 100, "AcDbFace");
    for (int k = 0; k < 4; ++k) {
        VDxfWriteReal(file, 10 + k, X[k]);
        VDxfWriteReal(file, 20 + k, Y[k]);
        VDxfWriteReal(file, 30 + k, Z[k]);
    }
    VDxfWriteInt(file, 70, EdgeFlags);
    return 1;
}
