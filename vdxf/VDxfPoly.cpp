#include "VDxfPoly.h"

#include "VDxfOcs.h"
#include "VDxfPair.h"
#include "VDxfWriteContext.h"

#include <algorithm>
#include <cmath>

VDxfPoly::VDxfPoly(const VDxfPoly& src) : VDxfTbl() { *this = src; }

VDxfPoly& VDxfPoly::operator=(const VDxfPoly& src)
{
    Handle = src.Handle;
    Enti = src.Enti;
    ElevationX = src.ElevationX;
    ElevationY = src.ElevationY;
    ElevationZ = src.ElevationZ;
    Thickness = src.Thickness;
    StartWidth = src.StartWidth;
    EndWidth = src.EndWidth;
    Flags = src.Flags;
    CurveType = src.CurveType;
    SeqEndHandle = src.SeqEndHandle;
    ExtrusionX = src.ExtrusionX;
    ExtrusionY = src.ExtrusionY;
    ExtrusionZ = src.ExtrusionZ;
    return *this;
}

VDxfRec* VDxfPoly::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfPoly::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 10: ElevationX = r.Real(); break;
        case 20: ElevationY = r.Real(); break;
        case 30: ElevationZ = r.Real(); break;
        case 39: Thickness = r.Real(); break;
        case 40: StartWidth = r.Real(); break;
        case 41: EndWidth = r.Real(); break;
        case 70: Flags = r.Int(); break;
        case 75: CurveType = r.Int(); break;
        case 210: ExtrusionX = r.Real(); break;
        case 220: ExtrusionY = r.Real(); break;
        case 230: ExtrusionZ = r.Real(); break;
        default: VDxfEntiRead(r.Code(), Enti, r.Value()); break;
        }
    }
    return r.Pos();
}

int VDxfPoly::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "POLYLINE", Enti.PaperSpace);
    VDxfEntiWrite(file, Enti);
    // A polyline whose vertices stand at different heights is a 3D polyline to other readers.
    VDxfWritePair(file, 100, (Flags & 8) ? "AcDb3dPolyline" : "AcDb2dPolyline");
    VDxfWritePair(file, 66, "1");
    VDxfWriteReal(file, 10, ElevationX);
    VDxfWriteReal(file, 20, ElevationY);
    VDxfWriteReal(file, 30, ElevationZ);
    VDxfWriteInt(file, 70, Flags);
    if (StartWidth != 0.0) VDxfWriteReal(file, 40, StartWidth);
    if (EndWidth != 0.0) VDxfWriteReal(file, 41, EndWidth);
    VDxfWriteInt(file, 75, CurveType);
    for (VDxfRec* rec = TopData(); rec; rec = NextData(rec)) rec->Write(file);
    VDxfWritePair(file, 0, "SEQEND");
    VDxfWriteHandle(file, 5, VDxfSeqEndOf(*this, SeqEndHandle));
    if (VDxfWriting()) VDxfWriteHandle(file, 330, Handle);
    VDxfWritePair(file, 100, "AcDbEntity");
    VDxfWritePair(file, 8, "0");
    return 1;
}

VDxfVertex::VDxfVertex(const VDxfVertex& src) : VDxfRec() { *this = src; }

VDxfVertex& VDxfVertex::operator=(const VDxfVertex& src)
{
    Handle = src.Handle;
    Enti = src.Enti;
    X = src.X;
    Y = src.Y;
    Z = src.Z;
    Bulge = src.Bulge;
    return *this;
}

VDxfRec* VDxfVertex::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfVertex::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 10: X = r.Real(); break;
        case 20: Y = r.Real(); break;
        case 30: Z = r.Real(); break;
        case 42: Bulge = r.Real(); break;
        default: VDxfEntiRead(r.Code(), Enti, r.Value()); break;
        }
    }
    return r.Pos();
}

int VDxfVertex::Write(CFile* file) const
{
    VDxfWritePair(file, 0, "VERTEX");
    VDxfWriteHandle(file, 5, Handle);
    if (const VDxfTbl* owner = GetParent(-1)) VDxfWriteHandle(file, 330, owner->Handle);
    VDxfWritePair(file, 100, "AcDbEntity");
    VDxfWritePair(file, 8, "0");
    VDxfWritePair(file, 100, "AcDbVertex");
    const VDxfTbl* owner = GetParent(-1);
    const bool in3d = owner && owner->GetID() == VDXF_POLYLINE && (static_cast<const VDxfPoly*>(owner)->Flags & 8);
    VDxfWritePair(file, 100, in3d ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
    VDxfWriteReal(file, 10, X);
    VDxfWriteReal(file, 20, Y);
    VDxfWriteReal(file, 30, Z);
    if (in3d)
        VDxfWriteInt(file, 70, 32);
    else if (std::fabs(Bulge) >= 1e-8)
        VDxfWriteReal(file, 42, Bulge);
    return 1;
}

VDxfLWPoly::VDxfLWPoly(const VDxfLWPoly& src) : VDxfRec() { *this = src; }

VDxfLWPoly& VDxfLWPoly::operator=(const VDxfLWPoly& src)
{
    if (this == &src) return *this;
    Handle = src.Handle;
    Enti = src.Enti;
    Flags = src.Flags;
    ConstantWidth = src.ConstantWidth;
    VertexWidth = src.VertexWidth;
    ClearPt();
    const int n = src.PtCnt();
    for (int i = 0; i < n; ++i) {
        AddX(src.X(i));
        AddY(src.Y(i));
        SetF(i, src.F(i));
    }
    return *this;
}

VDxfRec* VDxfLWPoly::Clone() const { return VDxfCloneOf(*this); }

void VDxfLWPoly::ClearPt()
{
    VDxfRelease(XArray);
    VDxfRelease(YArray);
    VDxfRelease(FArray);
}

unsigned VDxfLWPoly::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    double elevation = 0.0;
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        if (ocs.Take(r)) continue;
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 10: AddX(r.Real()); break;
        case 20: AddY(r.Real()); break;
        // A bulge belongs to the vertex read last; one before any vertex is dropped.
        case 42: SetF(PtCnt() - 1, r.Real()); break;
        case 43: ConstantWidth = r.Real(); break;
        case 40:
        case 41: VertexWidth = std::max(VertexWidth, r.Real()); break;
        case 90: r.Count("頂点"); break;
        case 38: elevation = r.Real(); break;
        case 70: Flags = r.Int(); break;
        default: VDxfEntiRead(r.Code(), Enti, r.Value()); break;
        }
    }
    if (!ocs.IsWorld()) {
        const size_t n = std::min(XArray.size(), YArray.size());
        for (size_t i = 0; i < n; ++i) {
            double z = elevation;
            ocs.ToWorld(XArray[i], YArray[i], z);
        }
        if (ocs.Mirrors())
            for (double& f : FArray) f = -f;
    }
    return r.Pos();
}

int VDxfLWPoly::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "LWPOLYLINE", Enti.PaperSpace);
    VDxfWritePair(file, 100, "AcDbPolyline");
    VDxfEntiWrite(file, Enti);
    const int n = PtCnt();
    VDxfWriteInt(file, 90, n);
    VDxfWriteInt(file, 70, Flags);
    VDxfWriteReal(file, 43, ConstantWidth);
    for (int i = 0; i < n; ++i) {
        VDxfWriteReal(file, 10, X(i));
        VDxfWriteReal(file, 20, Y(i));
        if (std::fabs(F(i)) >= 1e-8) VDxfWriteReal(file, 42, F(i));
    }
    return 1;
}
