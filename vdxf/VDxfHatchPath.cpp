#include "VDxfHatchPath.h"

#include "VDxfField.h"

namespace {

const VDxfFields<VDxfHPoly>& HPolyFields()
{
    using F = VDxfField<VDxfHPoly>;
    using T = VDxfHPoly;
    // The hatch gives a path its bulge and closed flags from the pairs ahead of its first vertex.
    static const VDxfFields<T> fields{
        F::Int(72, &T::HasBulge).Unread(),
        F::Int(73, &T::Closed).Unread(),
        F::Count(93, nullptr, [](const T& p) { return p.PtCnt(); }),
        F::Custom({10, 20, 42}, VDxfReadVertexXYF<T>,
                  [](CFile* file, const T& p) {
                      for (int i = 0; i < p.PtCnt(); ++i) {
                          VDxfWriteReal(file, 10, p.X(i));
                          VDxfWriteReal(file, 20, p.Y(i));
                          VDxfWriteReal(file, 42, p.F(i));
                      }
                  }),
    };
    return fields;
}

const VDxfFields<VDxfHLine>& HLineFields()
{
    using F = VDxfField<VDxfHLine>;
    using T = VDxfHLine;
    static const VDxfFields<T> fields{
        F::Fixed(72, "1"),     F::Real(10, &T::StartX), F::Real(20, &T::StartY),
        F::Real(11, &T::EndX), F::Real(21, &T::EndY),
    };
    return fields;
}

const VDxfFields<VDxfHArc>& HArcFields()
{
    using F = VDxfField<VDxfHArc>;
    using T = VDxfHArc;
    static const VDxfFields<T> fields{
        F::Fixed(72, "2"),
        F::Real(10, &T::X),
        F::Real(20, &T::Y),
        F::Real(40, &T::Radius),
        F::Real(50, &T::StartAngle),
        F::Real(51, &T::EndAngle),
        F::Byte(73, &T::CounterClockwise),
    };
    return fields;
}

const VDxfFields<VDxfHEllipse>& HEllipseFields()
{
    using F = VDxfField<VDxfHEllipse>;
    using T = VDxfHEllipse;
    static const VDxfFields<T> fields{
        F::Fixed(72, "3"),           F::Real(10, &T::X),        F::Real(20, &T::Y),
        F::Real(11, &T::MajorX),     F::Real(21, &T::MajorY),   F::Real(40, &T::Ratio),
        F::Real(50, &T::StartAngle), F::Real(51, &T::EndAngle), F::Byte(73, &T::CounterClockwise),
    };
    return fields;
}

const VDxfFields<VDxfHSpline>& HSplineFields()
{
    using F = VDxfField<VDxfHSpline>;
    using T = VDxfHSpline;
    static const VDxfFields<T> fields{
        F::Fixed(72, "4"),
        F::Int(94, &T::Degree),
        F::Byte(73, &T::Rational),
        F::Int(74, &T::Periodic),
        F::Count(95, nullptr, [](const T& s) { return s.NotCnt(); }),
        F::Count(96, nullptr, [](const T& s) { return s.PtCnt(); }),
        F::Custom(
            {40}, [](T& s, VDxfPairReader& r) { s.AddNot(r.Real()); },
            [](CFile* file, const T& s) {
                for (int i = 0; i < s.NotCnt(); ++i) VDxfWriteReal(file, 40, s.Not(i));
            }),
        F::Custom(
            {10, 20},
            [](T& s, VDxfPairReader& r) {
                if (r.Code() == 10)
                    s.AddX(r.Real());
                else
                    s.AddY(r.Real());
            },
            [](CFile* file, const T& s) {
                for (int i = 0; i < s.PtCnt(); ++i) {
                    VDxfWriteReal(file, 10, s.X(i));
                    VDxfWriteReal(file, 20, s.Y(i));
                }
            }),
    };
    return fields;
}

const VDxfFields<VDxfHPtrn>& HPtrnFields()
{
    using F = VDxfField<VDxfHPtrn>;
    using T = VDxfHPtrn;
    static const VDxfFields<T> fields{
        F::Real(53, &T::Angle),
        F::Real(43, &T::BaseX),
        F::Real(44, &T::BaseY),
        F::Real(45, &T::OffsetX),
        F::Real(46, &T::OffsetY),
        F::Count(79, nullptr, [](const T& p) { return p.DCnt(); }),
        F::Custom(
            {49}, [](T& p, VDxfPairReader& r) { p.AddD(r.Real()); },
            [](CFile* file, const T& p) {
                for (int i = 0; i < p.DCnt(); ++i) VDxfWriteReal(file, 49, p.D(i));
            }),
    };
    return fields;
}

} // namespace

VDxfRec* VDxfHPoly::Clone() const { return VDxfCloneOf(*this); }

void VDxfHPoly::ClearPt()
{
    VDxfRelease(XArray);
    VDxfRelease(YArray);
    VDxfRelease(FArray);
}

int VDxfHPoly::Write(CFile* file) const
{
    HPolyFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfHLine::Clone() const { return VDxfCloneOf(*this); }

int VDxfHLine::Write(CFile* file) const
{
    HLineFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfHArc::Clone() const { return VDxfCloneOf(*this); }

int VDxfHArc::Write(CFile* file) const
{
    HArcFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfHEllipse::Clone() const { return VDxfCloneOf(*this); }

int VDxfHEllipse::Write(CFile* file) const
{
    HEllipseFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfHSpline::Clone() const { return VDxfCloneOf(*this); }

void VDxfHSpline::ClearPt()
{
    VDxfRelease(XArray);
    VDxfRelease(YArray);
}

int VDxfHSpline::Write(CFile* file) const
{
    HSplineFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfHPtrn::Clone() const { return VDxfCloneOf(*this); }

int VDxfHPtrn::Write(CFile* file) const
{
    HPtrnFields().Write(file, *this);
    return 1;
}

bool VDxfHatchPartTake(VDxfRec& part, VDxfPairReader& r)
{
    switch (part.GetID()) {
    case VDXF_HPOLY: return HPolyFields().Take(static_cast<VDxfHPoly&>(part), r);
    case VDXF_HLINE: return HLineFields().Take(static_cast<VDxfHLine&>(part), r);
    case VDXF_HARC: return HArcFields().Take(static_cast<VDxfHArc&>(part), r);
    case VDXF_HELLIPSE: return HEllipseFields().Take(static_cast<VDxfHEllipse&>(part), r);
    case VDXF_HSPLINE: return HSplineFields().Take(static_cast<VDxfHSpline&>(part), r);
    case VDXF_HPTRN: return HPtrnFields().Take(static_cast<VDxfHPtrn&>(part), r);
    default: return false;
    }
}

int VDxfEdgePathNo(const VDxfRec* rec)
{
    if (!rec) return -1;
    switch (rec->GetID()) {
    case VDXF_HLINE: return static_cast<const VDxfHLine*>(rec)->PathNo;
    case VDXF_HARC: return static_cast<const VDxfHArc*>(rec)->PathNo;
    case VDXF_HELLIPSE: return static_cast<const VDxfHEllipse*>(rec)->PathNo;
    case VDXF_HSPLINE: return static_cast<const VDxfHSpline*>(rec)->PathNo;
    default: return -1;
    }
}
