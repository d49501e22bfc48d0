/*
 * Reads and writes ELLIPSE and SOLID entities through a static field table each. While a record is
 * read, a VDxfOcs sees each pair before the table and keeps the ones it takes; only after the last
 * pair does Read use it to correct the stored geometry. That order matters because the pairs of
 * the coordinate system may follow the points they apply to. Write puts out the entity head and
 * then the rows.
 */
#include "VDxfEllipse.h"

#include "VDxfField.h"
#include "VDxfOcs.h"

#include <cmath>

namespace {

const VDxfFields<VDxfEllipse>& EllipseFields()
{
    using F = VDxfField<VDxfEllipse>;
    static const VDxfFields<VDxfEllipse> fields{
        F::Handle(5, &VDxfEllipse::Handle).Never(),
        F::Enti(&VDxfEllipse::Enti),
        F::Fixed(100, "AcDbEllipse"),
        F::Real(10, &VDxfEllipse::X),
        F::Real(20, &VDxfEllipse::Y),
        F::Real(30, &VDxfEllipse::Z),
        F::Real(11, &VDxfEllipse::MajorX),
        F::Real(21, &VDxfEllipse::MajorY),
        F::Real(31, &VDxfEllipse::MajorZ),
        F::Real(40, &VDxfEllipse::Ratio),
        F::Real(41, &VDxfEllipse::StartParam),
        F::Real(42, &VDxfEllipse::EndParam),
    };
    return fields;
}

const VDxfFields<VDxfSolid>& SolidFields()
{
    using F = VDxfField<VDxfSolid>;
    static const VDxfFields<VDxfSolid> fields{
        F::Handle(5, &VDxfSolid::Handle).Never(),
        F::Enti(&VDxfSolid::Enti),
        F::Fixed(100, "AcDbTrace"),
        F::Custom(
            VDxfPointRunCodes(4), [](VDxfSolid& s, VDxfPairReader& r) { VDxfReadPointRun(r, s.X, s.Y, s.Z, 4); },
            [](CFile* f, const VDxfSolid& s) { VDxfWritePointRun(f, s.X, s.Y, s.Z, 4); }),
        F::Real(39, &VDxfSolid::Thickness).Never(),
    };
    return fields;
}

} // namespace

VDxfRec* VDxfEllipse::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfEllipse::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    const unsigned end =
        EllipseFields().Read(*this, buf, len, pos, [&](const VDxfPairReader& r) { return ocs.Take(r); });
    // Centre and axis are world coordinates already; seen from above, an ellipse whose normal
    // points down runs clockwise, so its parameters turn round.
    constexpr double kTwoPi = 6.283185307179586;
    // A full ellipse is left alone, since 0 and 2π would both fold to 0 and leave no sweep. A
    // quarter from 0 to π/2 becomes 3π/2 to 0: start and end change places as each is subtracted
    // from 2π.
    if (ocs.Mirrors() && std::fabs(EndParam - StartParam) < kTwoPi - 1e-12) {
        const double s = kTwoPi - EndParam, e = kTwoPi - StartParam;
        StartParam = std::fmod(s, kTwoPi);
        EndParam = std::fmod(e, kTwoPi);
        // fmod keeps the sign of its first argument, so a parameter above 2π comes out negative:
        // an end of 7 gives about -0.717, lifted here to 5.566.
        if (StartParam < 0) StartParam += kTwoPi;
        if (EndParam < 0) EndParam += kTwoPi;
    }
    return end;
}

int VDxfEllipse::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "ELLIPSE", Enti.PaperSpace);
    EllipseFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfSolid::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfSolid::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    const unsigned end = SolidFields().Read(*this, buf, len, pos, [&](const VDxfPairReader& r) { return ocs.Take(r); });
    // All four corners are converted, even one the file did not give, which goes in with the value
    // its member already had.
    for (int k = 0; k < 4; ++k) ocs.ToWorld(X[k], Y[k], Z[k]);
    return end;
}

int VDxfSolid::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "SOLID", Enti.PaperSpace);
    SolidFields().Write(file, *this);
    return 1;
}
