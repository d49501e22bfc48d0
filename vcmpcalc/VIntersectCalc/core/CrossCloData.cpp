/*
 * Solves, stores and draws the crossing of a clothoid with a line or a circle. Compute clears the
 * old result, builds the curve from the rows through Model, passes it to the solver and lets Take
 * write the outcome into the flags, the curve length and the last row. The figure code reads that
 * stored outcome instead of solving again, so it shows whatever the last Compute or Invalidate
 * left. Saving and loading share one field walk, which keeps their field order the same.
 */
#include "CrossCloData.h"

#include "CFile.h"
#include "VClothoid.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VFileFields.h"
#include "VGDist.h"
#include "VGeom.h"

#include <algorithm>
#include <cmath>
#include <utility>

// ---- the shared clothoid element

int VCrossCloData::IsPtName(const CString& n) { return VCrossNamed(n, rows.begin(), rows.end()); }

namespace {

using CloHeadF = VCalcField<CrossCloHead>;
const CloHeadF kCloHead[] = {
    CloHeadF::Value("曲線長さ", VCalcFieldKind::Dist, &CrossCloHead::curveLength, 0),
    CloHeadF::Flags(&CrossCloHead::flags, 1),
};

// The element's own fields and the fixed rows (all const for writing).
template <class H, class R, class Op> int CloFields(H& head, R* rows, size_t n, Op op)
{
    return VCalcFieldsWalk(head, op, VCrossCloHeadTable()) && op.Each(rows, n, VCrossRowList());
}

} // namespace

VCalcFields<CrossCloHead> VCrossCloHeadTable() { return kCloHead; }

int VCrossCloData::SetVGdbRecCalcData(VGdbRec* rec)
{
    return WriteData(rec, [this](CFile* f) {
        return CloFields(static_cast<const CrossCloHead&>(*this), std::as_const(rows).data(), rows.size(),
                         VFileFieldWriter{f});
    });
}

int VCrossCloData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return ReadData(rec, [this](CFile* f) {
        // Everything is read into locals first, so a block cut short returns 0 with the element's
        // head and rows as they were.
        CrossCloHead head;
        std::vector<CrossCloPtRec> read(rows.size());
        if (!CloFields(head, read.data(), read.size(), VFileFieldReader{f})) return 0;
        // The cast limits the assignment to the CrossCloHead part of the element.
        static_cast<CrossCloHead&>(*this) = head;
        rows = std::move(read);
        return 1;
    });
}

void VCrossCloData::Invalidate()
{
    // The masks keep the turn side and the typed-direction bits, which are input. The curve length
    // and the result coordinates stay in place; the cleared bits mark them as no longer valid.
    flags &= static_cast<BYTE>(~CROSSCLO_FLAG_CALC);
    for (CrossCloPtRec& r : rows) r.flags &= static_cast<BYTE>(~CROSS_FLAG_FOUND);
}

VCrossCloModel VCrossCloData::Model()
{
    CrossCloPtRec& clo = rows[CloRow()];
    const CrossCloPtRec& ip = rows[IpRow()];
    // A typed direction is input and must survive. A derived one is kept in the row because
    // CloParts later draws from it.
    if (!IsCloAngle()) clo.angle = VGetAngle(clo.x, clo.y, ip.x, ip.y);
    VCrossCloModel m;
    m.start = VPt{clo.x, clo.y};
    m.A = clo.value;
    m.alpha = clo.angle;
    m.sign = IsLeft() ? -1.0 : 1.0;
    return m;
}

int VCrossCloData::Take(const VCrossCloResult& r)
{
    CrossCloPtRec& cross = rows[ResultRow()];
    // The calculated bit is set even when nothing was found, so the curve is still drawn. The
    // found bit is only ever set here, so Invalidate has to run first or an old one would remain.
    flags |= CROSSCLO_FLAG_CALC;
    curveLength = std::isfinite(r.L) ? r.L : 0.0;
    cross.x = cross.y = 0.0;
    if (!r.found) return 0;
    cross.flags |= CROSS_FLAG_FOUND;
    cross.x = r.pt.x;
    cross.y = r.pt.y;
    return 1;
}

void VCrossCloData::CloParts(VCalcFig* fig)
{
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (IsUsed(i)) fig->Point(rows[i].name, VCrossPt(rows[i]), i);
    const CrossCloPtRec& clo = rows[CloRow()];
    const double A = clo.value;
    const int bend = IsLeft() ? 1 : 0;
    // The curve is drawn 40 percent past the curve length but not beyond 2.5 * A. With A = 100, a
    // length of 150 gives 210, while 200 would give 280 and is cut to 250.
    if (IsCalc())
        fig->Shape(
            VCALCFIG_CLOTHOID,
            new VClothoid(clo.x, clo.y, 1.0, std::min(1.4 * curveLength, VCROSSCLO_LMAX * A), clo.angle, A, 0.0, bend),
            VCMDCALCPRINT_LINE1);
    if (!IsFound()) return;
    // The text runs parallel to the chord, through the curve's middle.
    const CrossCloPtRec& x = rows[ResultRow()];
    VPt mid;
    VClothoid(clo.x, clo.y, 1.0, 0.5 * curveLength, clo.angle, A, 0.0, bend).GetEPos(&mid);
    // The halfway point tells on which side of the chord the curve bulges and how far. Both chord
    // ends move by that distance, signed by the side; with any other side value the text stays on
    // the chord itself.
    const int side = VJudgePos(clo.x, clo.y, x.x, x.y, mid.x, mid.y);
    const double d = VGetDistStraight(clo.x, clo.y, x.x, x.y, mid.x, mid.y);
    VPt a{clo.x, clo.y}, b{x.x, x.y};
    if (side == 1 || side == -1) VMove(clo.x, clo.y, x.x, x.y, side == 1 ? -d : d, VGetPi(0.5), &a.x, &a.y, &b.x, &b.y);
    fig->Dist(curveLength, a, b);
}

// ---- clothoid and line

CrossCloLData::CrossCloLData() : VCrossCloData(CROSSCLOL_ROWS) { rows[CROSSCLOL_ROW_LINE].value = 0.0; }

bool CrossCloLData::IsUsed(int row) const
{
    switch (row) {
    case CROSSCLOL_ROW_IP1: return !IsCloAngle();
    case CROSSCLOL_ROW_IP2: return !IsLineAngle();
    case CROSSCLOL_ROW_CROSS: return IsFound();
    default: return row >= 0 && row < CROSSCLOL_ROWS;
    }
}

double CrossCloLData::LineDir()
{
    CrossCloPtRec& line = rows[CROSSCLOL_ROW_LINE];
    const CrossCloPtRec& ip = rows[CROSSCLOL_ROW_IP2];
    if (!IsLineAngle()) line.angle = VGetAngle(line.x, line.y, ip.x, ip.y);
    return line.angle;
}

int CrossCloLData::Compute()
{
    CrossCloPtRec& line = rows[CROSSCLOL_ROW_LINE];
    Invalidate();
    const VCrossCloModel m = Model();
    const double beta = LineDir();
    // Zeroed before the solve so that a failure leaves no old distance. The new one is measured
    // from the result row, which Take must have filled first.
    line.value = 0.0;
    if (!Take(VCrossCloLine(m, VPt{line.x, line.y}, beta))) return 0;
    line.value = VGetDist(line.x, line.y, rows[CROSSCLOL_ROW_CROSS].x, rows[CROSSCLOL_ROW_CROSS].y);
    return 1;
}

VCalcFig CrossCloLData::FigureParts(bool)
{
    VCalcFig fig;
    CloParts(&fig);
    const CrossCloPtRec& line = rows[CROSSCLOL_ROW_LINE];
    const VPt q{line.x, line.y};
    // This end remains only for a typed direction without a crossing: at angle 0, a line from (5,
    // 5) ends at (15, 5).
    VPt end{line.x + 10.0 * std::cos(line.angle), line.y + 10.0 * std::sin(line.angle)};
    if (!IsLineAngle())
        end = VPt{rows[CROSSCLOL_ROW_IP2].x, rows[CROSSCLOL_ROW_IP2].y};
    else if (IsFound())
        end = VPt{rows[CROSSCLOL_ROW_CROSS].x, rows[CROSSCLOL_ROW_CROSS].y};
    fig.Line(q, end, VCMDCALCPRINT_LINE1);
    if (IsFound()) {
        const VPt x{rows[CROSSCLOL_ROW_CROSS].x, rows[CROSSCLOL_ROW_CROSS].y};
        fig.Dist(line.value, q, x);
        fig.Dir(VGGetAngle(q, x), q, x);
    }
    return fig;
}

// ---- clothoid and circle

CrossCloCData::CrossCloCData() : VCrossCloData(CROSSCLOC_ROWS) { rows[CROSSCLOC_ROW_CIRCLE].value = 0.0; }

bool CrossCloCData::IsUsed(int row) const
{
    switch (row) {
    case CROSSCLOC_ROW_IP: return !IsCloAngle();
    case CROSSCLOC_ROW_CROSS: return IsFound();
    default: return row >= 0 && row < CROSSCLOC_ROWS;
    }
}

int CrossCloCData::Compute()
{
    const CrossCloPtRec& circle = rows[CROSSCLOC_ROW_CIRCLE];
    Invalidate();
    // The circle's value is its radius and thus input, so it is not reset as the line's distance
    // is.
    return Take(VCrossCloCircle(Model(), VPt{circle.x, circle.y}, circle.value));
}

VCalcFig CrossCloCData::FigureParts(bool)
{
    VCalcFig fig;
    CloParts(&fig);
    const CrossCloPtRec& c = rows[CROSSCLOC_ROW_CIRCLE];
    fig.Circle(VPt{c.x, c.y}, c.value, VCMDCALCPRINT_LINE1);
    return fig;
}
