#include "VDxfXLine.h"

#include "VDxfPair.h"

VDxfXLine::VDxfXLine(const VDxfXLine& src) : VDxfRec() { *this = src; }

VDxfXLine& VDxfXLine::operator=(const VDxfXLine& src)
{
    Handle = src.Handle;
    Enti = src.Enti;
    X = src.X;
    Y = src.Y;
    Z = src.Z;
    DirX = src.DirX;
    DirY = src.DirY;
    DirZ = src.DirZ;
    return *this;
}

VDxfRec* VDxfXLine::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfXLine::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 10: X = r.Real(); break;
        case 20: Y = r.Real(); break;
        case 30: Z = r.Real(); break;
        case 11: DirX = r.Real(); break;
        case 21: DirY = r.Real(); break;
        case 31: DirZ = r.Real(); break;
        default: VDxfEntiRead(r.Code(), Enti, r.Value()); break;
        }
    }
    return r.Pos();
}

int VDxfXLine::WriteAs(CFile* file, const char* keyword, const char* marker) const
{
    VDxfWriteEntityHead(file, *this, keyword, Enti.PaperSpace);
    VDxfEntiWrite(file, Enti);
    VDxfWritePair(file, 100, marker);
    VDxfWriteReal(file, 10, X);
    VDxfWriteReal(file, 20, Y);
    VDxfWriteReal(file, 30, Z);
    VDxfWriteReal(file, 11, DirX);
    VDxfWriteReal(file, 21, DirY);
    VDxfWriteReal(file, 31, DirZ);
    return 1;
}

int VDxfXLine::Write(CFile* file) const { return WriteAs(file, "XLINE", "AcDbXline"); }

VDxfRec* VDxfRay::Clone() const { return VDxfCloneOf(*this); }

int VDxfRay::Write(CFile* file) const { return WriteAs(file, "RAY", "AcDbRay"); }
