/*
 * Reads and writes SPLINE through one table of group codes, in which the knots, control points and
 * fit points are lists that grow pair by pair. The counts written come from the arrays, so they
 * match the points and knots that follow. Read also gathers the weights on the side and, when
 * their number fits the control points, assigns them again in order after the table is done.
 */
#include "VDxfSpline.h"

#include "VDxfField.h"

#include <cmath>
#include <vector>

namespace {

const VDxfFields<VDxfSpline>& SplineFields()
{
    using F = VDxfField<VDxfSpline>;
    using S = VDxfSpline;
    static const VDxfFields<S> fields{
        F::Handle(5, &S::Handle).Never(),
        F::Fixed(100, "AcDbSpline"),
        F::Enti(&S::Enti),
        F::Real(210, &S::NormalX),
        F::Real(220, &S::NormalY),
        F::Real(230, &S::NormalZ),
        F::Int(70, &S::Flags),
        F::Int(71, &S::Degree),
        F::Count(72, "ノット", [](const S& s) { return s.NotCnt(); }),
        F::Count(73, "制御点", [](const S& s) { return s.PtCnt(); }),
        F::Count(74, "フィット点", [](const S& s) { return s.FPtCnt(); }),
        F::Real(42, &S::KnotTolerance),
        F::Real(43, &S::ControlTolerance),
        F::Real(44, &S::FitTolerance),
        F::Custom(
            {40}, [](S& s, VDxfPairReader& r) { s.AddNot(r.Real()); },
            [](CFile* file, const S& s) {
                for (int k = 0; k < s.NotCnt(); ++k) VDxfWriteReal(file, 40, s.Not(k));
            }),
        F::Custom(
            {10, 20, 30, 41},
            [](S& s, VDxfPairReader& r) {
                switch (r.Code()) {
                // PtCnt counts XArray, so it is code 10 that starts a control point and moves the
                // index for a following 41: after the third 10 a weight goes to index 2.
                case 10: s.AddX(r.Real()); break;
                case 20: s.AddY(r.Real()); break;
                case 30: s.AddZ(r.Real()); break;
                // A weight belongs to the control point read last; one before any point is dropped.
                default: s.SetW(s.PtCnt() - 1, r.Real()); break;
                }
            },
            [](CFile* file, const S& s) {
                for (int i = 0; i < s.PtCnt(); ++i) {
                    VDxfWriteReal(file, 10, s.X(i));
                    VDxfWriteReal(file, 20, s.Y(i));
                    VDxfWriteReal(file, 30, s.Z(i));
                    // The weight follows its own point, so that reading it back finds the right
                    // index. A weight of 1 is written like any other; only one within 1e-8 of zero
                    // is left out.
                    if (std::fabs(s.W(i)) >= 1e-8) VDxfWriteReal(file, 41, s.W(i));
                }
            }),
        F::Custom(
            {11, 21, 31},
            [](S& s, VDxfPairReader& r) {
                switch (r.Code()) {
                case 11: s.AddFX(r.Real()); break;
                case 21: s.AddFY(r.Real()); break;
                default: s.AddFZ(r.Real()); break;
                }
            },
            [](CFile* file, const S& s) {
                for (int j = 0; j < s.FPtCnt(); ++j) {
                    VDxfWriteReal(file, 11, s.FX(j));
                    VDxfWriteReal(file, 21, s.FY(j));
                    VDxfWriteReal(file, 31, s.FZ(j));
                }
            }),
    };
    return fields;
}

} // namespace

VDxfRec* VDxfSpline::Clone() const { return VDxfCloneOf(*this); }

// Weights are indexed by control point and go with them. Knots and fit points stay; they have
// clearing methods of their own.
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
    // Writers put the weights after each control point or as one run before or after them all;
    // a weight for every control point is taken in their order, whichever the layout.
    const size_t before = XArray.size();
    std::vector<double> weights;
    const unsigned end = SplineFields().Read(*this, buf, len, pos, [&weights](const VDxfPairReader& r) {
        // Returning false leaves the pair to the table, which still sets the weight on the latest
        // point.
        if (r.Code() == 41) weights.push_back(r.Real());
        return false;
    });
    // Four weights in a run after four points have all landed on index 3 by now, and a run before
    // them was dropped; this pass puts them on 0 to 3. With three weights for four points the
    // order proves nothing, and what the table set stands. Starting at before leaves points
    // already in the arrays alone.
    if (!weights.empty() && weights.size() == XArray.size() - before)
        for (size_t i = 0; i < weights.size(); ++i) SetW(static_cast<int>(before + i), weights[i]);
    return end;
}

int VDxfSpline::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "SPLINE", Enti.PaperSpace);
    SplineFields().Write(file, *this);
    return 1;
}
