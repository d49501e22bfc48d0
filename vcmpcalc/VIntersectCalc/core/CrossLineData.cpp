#include "CrossLineData.h"

#include "CFile.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VGDist.h"
#include "VGeom.h"

#include <cmath>

// ---- the shared single line element

int VCrossLineData::IsPtName(const CString& n) { return VCrossNamed(n, std::begin(rows), std::end(rows)); }

int VCrossLineData::SetVGdbRecCalcData(VGdbRec* rec) { return WriteRows(rec, rows, CROSSLINE_ROWS); }
int VCrossLineData::GetVGdbRecCalcData(const VGdbRec* rec) { return ReadRows(rec, rows, CROSSLINE_ROWS); }

void VCrossLineData::Invalidate()
{
    for (CrossLinePtRec& r : rows) r.flags &= static_cast<BYTE>(~CROSS_FLAG_FOUND);
}

VCrossLine VCrossLineData::LineOf(int baseRow) const
{
    CrossLinePtRec base = rows[baseRow];
    return VCrossLineOf(base, rows[baseRow - 1], IsByDir(baseRow));
}

// ---- two lines

bool CrossLLData::IsUsed(int row) const
{
    switch (row) {
    case CROSSLL_ROW_IP1: return !IsByDir(CROSSLL_ROW_LINE1);
    case CROSSLL_ROW_IP2: return !IsByDir(CROSSLL_ROW_LINE2);
    case CROSSLL_ROW_CROSS: return IsFound(row);
    default: return row >= 0 && row < CROSSLINE_ROWS;
    }
}

int CrossLLData::Compute()
{
    CrossLinePtRec& b1 = rows[CROSSLL_ROW_LINE1];
    CrossLinePtRec& b2 = rows[CROSSLL_ROW_LINE2];
    CrossLinePtRec& x = rows[CROSSLL_ROW_CROSS];
    const VCrossLine l1 = VCrossLineOf(b1, rows[CROSSLL_ROW_IP1], IsByDir(CROSSLL_ROW_LINE1));
    const VCrossLine l2 = VCrossLineOf(b2, rows[CROSSLL_ROW_IP2], IsByDir(CROSSLL_ROW_LINE2));
    for (CrossLinePtRec* r : {&b1, &b2, &x}) r->flags &= static_cast<BYTE>(~CROSS_FLAG_FOUND);
    const VCrossPtResult res = VCrossLines(l1, l2);
    if (!res.found) return 0;
    const double d1 = VGetDist(b1.x, b1.y, res.p.x, res.p.y), d2 = VGetDist(b2.x, b2.y, res.p.x, res.p.y);
    // Points near the ends of the number range can meet at a distance no double holds.
    if (!std::isfinite(d1) || !std::isfinite(d2)) return 0;
    x.x = res.p.x;
    x.y = res.p.y;
    // The crossing has no distance of its own; whatever a file held there does not ride along
    // with a found point.
    x.value = 0.0;
    b1.value = d1;
    b2.value = d2;
    for (CrossLinePtRec* r : {&b1, &b2, &x}) r->flags |= CROSS_FLAG_FOUND;
    return 1;
}

VCalcFig CrossLLData::FigureParts(bool print)
{
    VCalcFig fig;
    for (int i = 0; i < CROSSLINE_ROWS; ++i)
        if (IsUsed(i)) fig.Point(rows[i].name, VPt{rows[i].x, rows[i].y}, i);
    const bool found = IsFound(CROSSLL_ROW_CROSS);
    const VPt x{rows[CROSSLL_ROW_CROSS].x, rows[CROSSLL_ROW_CROSS].y};
    for (int base : {CROSSLL_ROW_LINE1, CROSSLL_ROW_LINE2}) {
        const CrossLinePtRec& b = rows[base];
        const VPt a{b.x, b.y};
        VPt end = LineEnd(base, found ? &x : nullptr);
        // The printed line reaches the intersection's distance: along its direction, or on past
        // an IP short of it.
        if (print && found) {
            const double toEnd = VGetDist(a.x, a.y, end.x, end.y);
            const double dir = IsByDir(base) ? b.angle : VGetAngle(a.x, a.y, end.x, end.y);
            if (IsByDir(base) || toEnd < b.value)
                end = VPt{a.x + b.value * std::cos(dir), a.y + b.value * std::sin(dir)};
        }
        fig.Line(a, end, VCMDCALCPRINT_LINE1);
    }
    if (!found) return fig;
    for (int base : {CROSSLL_ROW_LINE1, CROSSLL_ROW_LINE2}) {
        const VPt a{rows[base].x, rows[base].y};
        fig.Dist(rows[base].value, a, x);
        fig.Dir(VGGetAngle(a, x), a, x);
    }
    return fig;
}

// ---- a circle and a line

bool CrossLCData::IsUsed(int row) const
{
    switch (row) {
    case CROSSLC_ROW_IP: return !IsByDir(CROSSLC_ROW_LINE);
    case CROSSLC_ROW_P1:
    case CROSSLC_ROW_P2: return IsFound(row);
    default: return row >= 0 && row < CROSSLINE_ROWS;
    }
}

int CrossLCData::Compute()
{
    CrossLinePtRec& base = rows[CROSSLC_ROW_LINE];
    const CrossLinePtRec& c = rows[CROSSLC_ROW_CIRCLE];
    const VCrossLine line = VCrossLineOf(base, rows[CROSSLC_ROW_IP], IsByDir(CROSSLC_ROW_LINE));
    VCrossCCResult res = VCrossLineCircle(line, VPt{c.x, c.y}, c.value);
    Invalidate();
    double dist[2] = {0.0, 0.0};
    for (int i = 0; i < res.count; ++i) {
        dist[i] = VGetDist(base.x, base.y, res.p[i].x, res.p[i].y);
        // Points near the ends of the number range can lie at a distance no double holds.
        if (!std::isfinite(dist[i])) res.count = 0;
    }
    for (int i = 0; i < res.count; ++i) {
        CrossLinePtRec& p = rows[CROSSLC_ROW_P1 + i];
        p.x = res.p[i].x;
        p.y = res.p[i].y;
        p.value = dist[i];
        p.flags |= CROSS_FLAG_FOUND;
    }
    return res.count;
}

VCalcFig CrossLCData::FigureParts(bool)
{
    VCalcFig fig;
    for (int i = 0; i < CROSSLINE_ROWS; ++i)
        if (IsUsed(i)) fig.Point(rows[i].name, VPt{rows[i].x, rows[i].y}, i);
    const CrossLinePtRec& c = rows[CROSSLC_ROW_CIRCLE];
    const CrossLinePtRec& b = rows[CROSSLC_ROW_LINE];
    const CrossLinePtRec& p1 = rows[CROSSLC_ROW_P1];
    const CrossLinePtRec& p2 = rows[CROSSLC_ROW_P2];
    fig.Circle(VPt{c.x, c.y}, c.value, VCMDCALCPRINT_LINE1);
    const VPt a{b.x, b.y};
    const bool f1 = IsFound(CROSSLC_ROW_P1), f2 = IsFound(CROSSLC_ROW_P2);
    // By direction the line reaches the farther intersection.
    const CrossLinePtRec* far = f1 && f2 ? (p1.value > p2.value ? &p1 : &p2) : f1 ? &p1 : nullptr;
    const VPt farPt = far ? VPt{far->x, far->y} : VPt{};
    fig.Line(a, LineEnd(CROSSLC_ROW_LINE, far ? &farPt : nullptr), VCMDCALCPRINT_LINE1);
    if (!f1) return fig;
    const VPt q1{p1.x, p1.y};
    const double a1 = VGGetAngle(a, q1);
    fig.Dist(p1.value, a, q1);
    fig.Dir(a1, a, q1);
    if (!f2) return fig;
    const VPt q2{p2.x, p2.y};
    const double a2 = VGGetAngle(a, q2);
    fig.Dist(p2.value, a, q2);
    // Two intersections on the same side of the base point share one direction text.
    const double turn = std::fabs(std::remainder(a2 - a1, 2.0 * VGetPi()));
    if (turn > 0.005) fig.Dir(a2, a, q2);
    return fig;
}
