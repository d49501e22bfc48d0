#include "VDxfLine.h"

#include "VDxfOcs.h"
#include "VDxfPair.h"

#include <utility>

VDxfLine::VDxfLine(const VDxfLine& src) : VDxfRec() { *this = src; }

VDxfLine& VDxfLine::operator=(const VDxfLine& src)
{
    Handle = src.Handle;
    Enti = src.Enti;
    StartX = src.StartX;
    StartY = src.StartY;
    StartZ = src.StartZ;
    EndX = src.EndX;
    EndY = src.EndY;
    EndZ = src.EndZ;
    return *this;
}

VDxfRec* VDxfLine::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfLine::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 10: StartX = r.Real(); break;
        case 20: StartY = r.Real(); break;
        case 30: StartZ = r.Real(); break;
        case 11: EndX = r.Real(); break;
        case 21: EndY = r.Real(); break;
        case 31: EndZ = r.Real(); break;
        default: VDxfEntiRead(r.Code(), Enti, r.Value()); break;
        }
    }
    return r.Pos();
}

int VDxfLine::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "LINE", Enti.PaperSpace);
    VDxfEntiWrite(file, Enti);
    VDxfWritePair(file, 100, "AcDbLine");
    VDxfWriteReal(file, 10, StartX);
    VDxfWriteReal(file, 20, StartY);
    VDxfWriteReal(file, 30, StartZ);
    VDxfWriteReal(file, 11, EndX);
    VDxfWriteReal(file, 21, EndY);
    VDxfWriteReal(file, 31, EndZ);
    return 1;
}

VDxfArc::VDxfArc(const VDxfArc& src) : VDxfRec() { *this = src; }

VDxfArc& VDxfArc::operator=(const VDxfArc& src)
{
    Handle = src.Handle;
    Enti = src.Enti;
    X = src.X;
    Y = src.Y;
    Z = src.Z;
    Radius = src.Radius;
    StartAngle = src.StartAngle;
    EndAngle = src.EndAngle;
    return *this;
}

VDxfRec* VDxfArc::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfArc::Read(const char* buf, unsigned len, unsigned pos)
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
        case 40: Radius = r.Real(); break;
        case 50: StartAngle = r.Real(); break;
        case 51: EndAngle = r.Real(); break;
        default: VDxfEntiRead(r.Code(), Enti, r.Value()); break;
        }
    }
    if (!ocs.IsWorld()) {
        ocs.ToWorld(X, Y, Z);
        double s = ocs.AngleToWorld(StartAngle), e = ocs.AngleToWorld(EndAngle);
        // Counter-clockwise in a mirrored plane is clockwise on the drawing.
        if (ocs.Mirrors()) std::swap(s, e);
        StartAngle = s;
        EndAngle = e;
    }
    return r.Pos();
}

int VDxfArc::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "ARC", Enti.PaperSpace);
    VDxfEntiWrite(file, Enti);
    VDxfWritePair(file, 100, "AcDbCircle");
    VDxfWriteReal(file, 10, X);
    VDxfWriteReal(file, 20, Y);
    VDxfWriteReal(file, 30, Z);
    VDxfWriteReal(file, 40, Radius);
    VDxfWritePair(file, 100, "AcDbArc");
    VDxfWriteReal(file, 50, StartAngle);
    VDxfWriteReal(file, 51, EndAngle);
    return 1;
}

VDxfCircle::VDxfCircle(const VDxfCircle& src) : VDxfRec() { *this = src; }

VDxfCircle& VDxfCircle::operator=(const VDxfCircle& src)
{
    Handle = src.Handle;
    Enti = src.Enti;
    X = src.X;
    Y = src.Y;
    Z = src.Z;
    Radius = src.Radius;
    return *this;
}

VDxfRec* VDxfCircle::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfCircle::Read(const char* buf, unsigned len, unsigned pos)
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
        case 40: Radius = r.Real(); break;
        default: VDxfEntiRead(r.Code(), Enti, r.Value()); break;
        }
    }
    ocs.ToWorld(X, Y, Z);
    return r.Pos();
}

int VDxfCircle::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "CIRCLE", Enti.PaperSpace);
    VDxfEntiWrite(file, Enti);
    VDxfWritePair(file, 100, "AcDbCircle");
    VDxfWriteReal(file, 10, X);
    VDxfWriteReal(file, 20, Y);
    VDxfWriteReal(file, 30, Z);
    VDxfWriteReal(file, 40, Radius);
    return 1;
}

VDxfPoint::VDxfPoint(const VDxfPoint& src) : VDxfRec() { *this = src; }

VDxfPoint& VDxfPoint::operator=(const VDxfPoint& src)
{
    Handle = src.Handle;
    Enti = src.Enti;
    X = src.X;
    Y = src.Y;
    Z = src.Z;
    Thickness = src.Thickness;
    Angle = src.Angle;
    return *this;
}

VDxfRec* VDxfPoint::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfPoint::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 10: X = r.Real(); break;
        case 20: Y = r.Real(); break;
        case 30: Z = r.Real(); break;
        case 39: Thickness = r.Real(); break;
        case 50: Angle = r.Real(); break;
        default: VDxfEntiRead(r.Code(), Enti, r.Value()); break;
        }
    }
    return r.Pos();
}

int VDxfPoint::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "POINT", Enti.PaperSpace);
    VDxfEntiWrite(file, Enti);
    VDxfWritePair(file, 100, "AcDbPoint");
    VDxfWriteReal(file, 10, X);
    VDxfWriteReal(file, 20, Y);
    VDxfWriteReal(file, 30, Z);
    return 1;
}
