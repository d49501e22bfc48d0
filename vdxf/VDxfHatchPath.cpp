/*
 * Writes the parts of a hatch as DXF pairs and takes them back, through one table of fields for
 * each kind of part. Writing goes through a table row by row, so the rows stand in file order. In
 * reading, the hatch's reader passes single pairs to VDxfHatchPartTake, which offers them to the
 * table of the part that is open. PathNo is in no table: an edge neither reads nor writes it, and
 * VDxfEdgePathNo fetches it for any edge kind.
 */
#include "VDxfHatchPath.h"

#include "VDxfField.h"

namespace {

// Has no general body, so a kind without a specialization below fails to build. Each table is
// built on the first call and shared by all parts of its kind.
template <class T> const VDxfFields<T>& PartFields();

template <> const VDxfFields<VDxfHPoly>& PartFields<VDxfHPoly>()
{
    using F = VDxfField<VDxfHPoly>;
    using T = VDxfHPoly;
    // The hatch gives a path its bulge and closed flags from the pairs ahead of its first vertex.
    static const VDxfFields<T> fields{
        F::Int(72, &T::HasBulge).Unread(),
        F::Int(73, &T::Closed).Unread(),
        F::Count(93, "境界の頂点", [](const T& p) { return p.PtCnt(); }),
        F::Custom({10, 20, 42}, VDxfReadVertexXYF<T>,
                  [](CFile* file, const T& p) {
                      // The 93 count and this loop both go by PtCnt, so the count written matches
                      // the vertices that follow it.
                      for (int i = 0; i < p.PtCnt(); ++i) {
                          VDxfWriteReal(file, 10, p.X(i));
                          VDxfWriteReal(file, 20, p.Y(i));
                          VDxfWriteReal(file, 42, p.F(i));
                      }
                  }),
    };
    return fields;
}

template <> const VDxfFields<VDxfHLine>& PartFields<VDxfHLine>()
{
    using F = VDxfField<VDxfHLine>;
    using T = VDxfHLine;
    // In an edge, group 72 tells the reader the kind: 1 line, 2 arc, 3 ellipse, 4 spline. The
    // codes after it change meaning with the kind, so it has to stay the first row.
    static const VDxfFields<T> fields{
        F::Fixed(72, "1"),     F::Real(10, &T::StartX), F::Real(20, &T::StartY),
        F::Real(11, &T::EndX), F::Real(21, &T::EndY),
    };
    return fields;
}

template <> const VDxfFields<VDxfHArc>& PartFields<VDxfHArc>()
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

template <> const VDxfFields<VDxfHEllipse>& PartFields<VDxfHEllipse>()
{
    using F = VDxfField<VDxfHEllipse>;
    using T = VDxfHEllipse;
    // Groups 50 and 51 are radians here but degrees in the arc's table, and neither table converts
    // them.
    static const VDxfFields<T> fields{
        F::Fixed(72, "3"),           F::Real(10, &T::X),        F::Real(20, &T::Y),
        F::Real(11, &T::MajorX),     F::Real(21, &T::MajorY),   F::Real(40, &T::Ratio),
        F::Real(50, &T::StartAngle), F::Real(51, &T::EndAngle), F::Byte(73, &T::CounterClockwise),
    };
    return fields;
}

template <> const VDxfFields<VDxfHSpline>& PartFields<VDxfHSpline>()
{
    using F = VDxfField<VDxfHSpline>;
    using T = VDxfHSpline;
    static const VDxfFields<T> fields{
        F::Fixed(72, "4"),
        F::Int(94, &T::Degree),
        F::Byte(73, &T::Rational),
        F::Int(74, &T::Periodic),
        F::Count(95, "境界のスプラインのノット", [](const T& s) { return s.NotCnt(); }),
        F::Count(96, "境界のスプラインの制御点", [](const T& s) { return s.PtCnt(); }),
        F::Custom(
            {40}, [](T& s, VDxfPairReader& r) { s.AddNot(r.Real()); },
            [](CFile* file, const T& s) {
                for (int i = 0; i < s.NotCnt(); ++i) VDxfWriteReal(file, 40, s.Not(i));
            }),
        F::Custom(
            {10, 20, 42},
            [](T& s, VDxfPairReader& r) {
                switch (r.Code()) {
                case 10: s.AddX(r.Real()); break;
                case 20: s.AddY(r.Real()); break;
                // Writers put a weight after each control point or all of them after the points:
                // either way the weights come in the points' order.
                default: VDxfAppend(s.WArray, r.Real()); break;
                }
            },
            [](CFile* file, const T& s) {
                // A rational edge gives every control point its weight, 1 where none was read.
                const bool weights = s.Rational != 0 || !s.WArray.empty();
                for (int i = 0; i < s.PtCnt(); ++i) {
                    VDxfWriteReal(file, 10, s.X(i));
                    VDxfWriteReal(file, 20, s.Y(i));
                    // Three points with weights 2, 0 and 3 are written with 2, 1 and 3; a negative
                    // weight also becomes 1.
                    if (weights) VDxfWriteReal(file, 42, s.W(i) > 0 ? s.W(i) : 1.0);
                }
            }),
    };
    return fields;
}

template <> const VDxfFields<VDxfHPtrn>& PartFields<VDxfHPtrn>()
{
    using F = VDxfField<VDxfHPtrn>;
    using T = VDxfHPtrn;
    static const VDxfFields<T> fields{
        F::Real(53, &T::Angle),
        F::Real(43, &T::BaseX),
        F::Real(44, &T::BaseY),
        F::Real(45, &T::OffsetX),
        F::Real(46, &T::OffsetY),
        F::Count(79, "パターン線の破線", [](const T& p) { return p.DCnt(); }),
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

// The arrays are matched by index, so they are emptied together. With old values left in YArray,
// the next AddY would land behind them and the new first vertex would get an old Y.
void VDxfHPoly::ClearPt()
{
    VDxfRelease(XArray);
    VDxfRelease(YArray);
    VDxfRelease(FArray);
}

int VDxfHPoly::Write(CFile* file) const
{
    PartFields<VDxfHPoly>().Write(file, *this);
    return 1;
}

VDxfRec* VDxfHLine::Clone() const { return VDxfCloneOf(*this); }

int VDxfHLine::Write(CFile* file) const
{
    PartFields<VDxfHLine>().Write(file, *this);
    return 1;
}

VDxfRec* VDxfHArc::Clone() const { return VDxfCloneOf(*this); }

int VDxfHArc::Write(CFile* file) const
{
    PartFields<VDxfHArc>().Write(file, *this);
    return 1;
}

VDxfRec* VDxfHEllipse::Clone() const { return VDxfCloneOf(*this); }

int VDxfHEllipse::Write(CFile* file) const
{
    PartFields<VDxfHEllipse>().Write(file, *this);
    return 1;
}

VDxfRec* VDxfHSpline::Clone() const { return VDxfCloneOf(*this); }

// The weights go with their points. Left behind, they would make the writer put 42 pairs on new
// points even where Rational is 0.
void VDxfHSpline::ClearPt()
{
    VDxfRelease(XArray);
    VDxfRelease(YArray);
    VDxfRelease(WArray);
}

int VDxfHSpline::Write(CFile* file) const
{
    PartFields<VDxfHSpline>().Write(file, *this);
    return 1;
}

VDxfRec* VDxfHPtrn::Clone() const { return VDxfCloneOf(*this); }

int VDxfHPtrn::Write(CFile* file) const
{
    PartFields<VDxfHPtrn>().Write(file, *this);
    return 1;
}

// The cast is unchecked: T must be the class of the open part, or the table would store into
// members the object does not have.
template <class T> bool VDxfHatchPartTake(VDxfRec& part, VDxfPairReader& r)
{
    return PartFields<T>().Take(static_cast<T&>(part), r);
}

// The template's body is visible only in this source, so callers elsewhere link against these
// instantiations. A new kind needs one too.
template bool VDxfHatchPartTake<VDxfHPoly>(VDxfRec&, VDxfPairReader&);
template bool VDxfHatchPartTake<VDxfHLine>(VDxfRec&, VDxfPairReader&);
template bool VDxfHatchPartTake<VDxfHArc>(VDxfRec&, VDxfPairReader&);
template bool VDxfHatchPartTake<VDxfHEllipse>(VDxfRec&, VDxfPairReader&);
template bool VDxfHatchPartTake<VDxfHSpline>(VDxfRec&, VDxfPairReader&);
template bool VDxfHatchPartTake<VDxfHPtrn>(VDxfRec&, VDxfPairReader&);

// PathNo is declared in each edge class and not in VDxfRec, so the ID picks the cast. A new edge
// kind without a case here would give -1, as a polyline path does.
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
