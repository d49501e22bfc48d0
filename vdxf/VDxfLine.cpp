/*
 * Reads and writes the four simplest entities through one field list per type, which ties group
 * codes to members and serves both directions. Write puts out the entity head first and then the
 * list. Line and point coordinates are stored as read, while arcs and circles may lie in a tilted
 * or mirrored object plane and are turned into world coordinates at the end of Read. That is why
 * no list holds an extrusion for writing.
 */
#include "VDxfLine.h"

#include "VDxfField.h"
#include "VDxfOcs.h"

#include <utility>

namespace {

const VDxfFields<VDxfLine>& LineFields()
{
    using F = VDxfField<VDxfLine>;
    // Built once, on the first call, and shared by every later read and write of this type.
    static const VDxfFields<VDxfLine> fields{
        F::Handle(5, &VDxfLine::Handle).Never(),
        F::Enti(&VDxfLine::Enti),
        F::Fixed(100, "AcDbLine"),
        F::Real(10, &VDxfLine::StartX),
        F::Real(20, &VDxfLine::StartY),
        F::Real(30, &VDxfLine::StartZ),
        F::Real(11, &VDxfLine::EndX),
        F::Real(21, &VDxfLine::EndY),
        F::Real(31, &VDxfLine::EndZ),
    };
    return fields;
}

const VDxfFields<VDxfArc>& ArcFields()
{
    using F = VDxfField<VDxfArc>;
    // An arc has two subclass markers: centre and radius belong to AcDbCircle, the angles to
    // AcDbArc. Codes 50 and 51 therefore have to stay behind the second marker.
    static const VDxfFields<VDxfArc> fields{
        F::Handle(5, &VDxfArc::Handle).Never(),
        F::Enti(&VDxfArc::Enti),
        F::Fixed(100, "AcDbCircle"),
        F::Real(10, &VDxfArc::X),
        F::Real(20, &VDxfArc::Y),
        F::Real(30, &VDxfArc::Z),
        F::Real(40, &VDxfArc::Radius),
        F::Fixed(100, "AcDbArc"),
        F::Real(50, &VDxfArc::StartAngle),
        F::Real(51, &VDxfArc::EndAngle),
    };
    return fields;
}

const VDxfFields<VDxfCircle>& CircleFields()
{
    using F = VDxfField<VDxfCircle>;
    static const VDxfFields<VDxfCircle> fields{
        F::Handle(5, &VDxfCircle::Handle).Never(),
        F::Enti(&VDxfCircle::Enti),
        F::Fixed(100, "AcDbCircle"),
        F::Real(10, &VDxfCircle::X),
        F::Real(20, &VDxfCircle::Y),
        F::Real(30, &VDxfCircle::Z),
        F::Real(40, &VDxfCircle::Radius),
    };
    return fields;
}

const VDxfFields<VDxfPoint>& PointFields()
{
    using F = VDxfField<VDxfPoint>;
    static const VDxfFields<VDxfPoint> fields{
        F::Handle(5, &VDxfPoint::Handle).Never(),
        F::Enti(&VDxfPoint::Enti),
        F::Fixed(100, "AcDbPoint"),
        F::Real(10, &VDxfPoint::X),
        F::Real(20, &VDxfPoint::Y),
        F::Real(30, &VDxfPoint::Z),
        F::Real(39, &VDxfPoint::Thickness).Never(),
        F::Real(50, &VDxfPoint::Angle).Never(),
    };
    return fields;
}

} // namespace

VDxfRec* VDxfLine::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfLine::Read(const char* buf, unsigned len, unsigned pos) { return LineFields().Read(*this, buf, len, pos); }

int VDxfLine::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "LINE", Enti.PaperSpace);
    LineFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfArc::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfArc::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    // The extrusion is no member of the arc, so the callback lets ocs gather it while the pairs go
    // by. The conversion has to wait until the whole record is read.
    const unsigned end = ArcFields().Read(*this, buf, len, pos, [&](const VDxfPairReader& r) { return ocs.Take(r); });
    if (!ocs.IsWorld()) {
        ocs.ToWorld(X, Y, Z);
        // With extrusion (0, 0, -1) the plane's X axis points to world -X, so angle a becomes 180
        // - a. An arc from 0 to 90 gives 180 and 90, and the swap below turns that into 90 to 180,
        // the same curve run counter-clockwise.
        double s = ocs.AngleToWorld(StartAngle), e = ocs.AngleToWorld(EndAngle);
        // Counter-clockwise in a mirrored plane is clockwise on the drawing.
        if (ocs.Mirrors()) std::swap(s, e);
        StartAngle = s;
        EndAngle = e;
    }
    return end;
}

int VDxfArc::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "ARC", Enti.PaperSpace);
    ArcFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfCircle::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfCircle::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    const unsigned end =
        CircleFields().Read(*this, buf, len, pos, [&](const VDxfPairReader& r) { return ocs.Take(r); });
    // A circle has no start and no direction, so only its centre needs turning; the radius is the
    // same in every plane.
    ocs.ToWorld(X, Y, Z);
    return end;
}

int VDxfCircle::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "CIRCLE", Enti.PaperSpace);
    CircleFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfPoint::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfPoint::Read(const char* buf, unsigned len, unsigned pos)
{
    return PointFields().Read(*this, buf, len, pos);
}

int VDxfPoint::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "POINT", Enti.PaperSpace);
    PointFields().Write(file, *this);
    return 1;
}
