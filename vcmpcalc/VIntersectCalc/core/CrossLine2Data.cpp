/*
 * Intersects a chain of lines with one base figure, a line or a circle. Compute walks the rows
 * group by group, turns the lead and line rows into a line, asks the derived Solve for the points
 * and writes them into the group's result rows. The calculated bits on the rows tell the figure
 * code which results hold, so drawing does not solve again. The base is prepared once before the
 * walk, because the base line's Solve reads it from m_Base.
 */
#include "CrossLine2Data.h"

#include "CFile.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VGDist.h"
#include "VGeom.h"

#include <cmath>

namespace {

constexpr BYTE kLine2NotCalc = static_cast<BYTE>(~CROSS2_FLAG_CALC);

} // namespace

// ---- the shared chained line element

int VCrossLine2Data::IsPtName(const CString& n)
{
    return VCrossNamed(n, Head(), Head() + HeadNum()) || VCrossNamed(n, rows.Rows().begin(), rows.Rows().end());
}

int VCrossLine2Data::SetVGdbRecCalcData(VGdbRec* rec)
{
    return WriteData(rec, [this](CFile* f) { return VCrossWriteChain(f, calcFlag, Head(), HeadNum(), rows); });
}

int VCrossLine2Data::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return ReadData(rec, [this](CFile* f) { return VCrossReadChain(f, &calcFlag, Head(), HeadNum(), &rows); });
}

int VCrossLine2Data::UsedGroupNum() const
{
    int n = 0;
    for (int g = 0; g < rows.GroupNum(); ++g) n += IsGroupUsed(g) ? 1 : 0;
    return n;
}

int VCrossLine2Data::Compute()
{
    Invalidate();
    PrepareBase();
    m_Undefined = 0;
    int found = 0;
    const int size = rows.GroupSize();
    const int n = rows.Size();
    // Rows added inside the loop only complete the current group, so the old n still bounds it.
    // With groups of 4 and 6 rows, the second pass grows the list to 8 and the loop ends as i
    // becomes 8.
    for (int i = 0; i < n; i += size) {
        CrossLinePtRec& ip = *rows.At(i);
        ip.flags &= kLine2NotCalc;
        ip.angle = ip.value = 0.0;
        // A lead row without its line row can only be the last group, so the walk ends here, with
        // that lead row already reset.
        if (!rows.At(i + CROSSLINE2_KIND_LINE)) break;
        // Get may resize the vector and so invalidate references into it. That is why the lead row
        // is fetched again below and ip is not used any further.
        rows.Get(i + size - 1);
        CrossLinePtRec& p = *rows.At(i);
        CrossLinePtRec& s = *rows.At(i + CROSSLINE2_KIND_LINE);
        const bool byDir = (s.flags & CROSS2_FLAG_ANGLE) != 0;
        s.flags &= kLine2NotCalc;
        // A typed angle is input and is kept; a derived one is cleared here and written back by
        // VCrossLineOf.
        if (!byDir) s.angle = 0.0;
        s.value = 0.0;
        for (int k = CROSSLINE2_KIND_RESULT; k < size; ++k) {
            CrossLinePtRec& r = *rows.At(i + k);
            // The result's coordinates are not cleared, so this bit alone tells whether they hold.
            r.flags &= kLine2NotCalc;
            r.angle = r.value = 0.0;
        }
        const VCrossLine line = VCrossLineOf(s, p, byDir);
        // Such a group is counted and skipped after its reset, so it keeps no result from an
        // earlier run.
        if (!line.IsValid()) {
            ++m_Undefined;
            continue;
        }
        VPt pts[2];
        int count = Solve(line, pts);
        double dist[2] = {0.0, 0.0};
        for (int k = 0; k < count && k < 2; ++k) {
            // Setting the count to 0 drops the whole group: if only the second distance overflows,
            // the first point is discarded too. Distances are therefore computed before any row is
            // written.
            dist[k] = VGetDist(s.x, s.y, pts[k].x, pts[k].y);
            // Points near the ends of the number range can lie at a distance no double holds.
            if (!std::isfinite(dist[k])) count = 0;
        }
        // The second limit is the number of result rows a group has, so further points are not
        // written into the next group.
        for (int k = 0; k < count && k < size - CROSSLINE2_KIND_RESULT; ++k) {
            CrossLinePtRec& r = *rows.At(i + CROSSLINE2_KIND_RESULT + k);
            r.x = pts[k].x;
            r.y = pts[k].y;
            r.value = dist[k];
            r.flags |= CROSS2_FLAG_CALC;
            ++found;
        }
        // The lead and line rows carry the bit only when the group has at least one intersection.
        if (count > 0) {
            p.flags |= CROSS2_FLAG_CALC;
            s.flags |= CROSS2_FLAG_CALC;
        }
    }
    // Set even when nothing was found: it records that the calculation ran, and the return value
    // tells how many points it gave.
    calcFlag |= CROSS2_FLAG_CALC;
    return found;
}

void VCrossLine2Data::GroupLine(VCalcFig* fig, int g, const VPt* end)
{
    const int lead = rows.Lead(g);
    CrossLinePtRec* p = rows.At(lead);
    CrossLinePtRec* s = rows.At(lead + CROSSLINE2_KIND_LINE);
    if (!p || !s) return;
    // VCrossLineOf writes the angle back into the row it is given, so drawing works on a copy and
    // leaves the element unchanged.
    CrossLinePtRec copy = *s;
    // The given end counts only for a typed direction; a line through an IP row is drawn to that
    // IP.
    const VPt b = IsByDir(g) && end ? *end : VCrossLineOf(copy, *p, IsByDir(g)).b;
    fig->Line(VCrossPt(*s), b, VCMDCALCPRINT_LINE1, g);
}

// ---- a base line

void CrossLL2Data::PrepareBase() { m_Base = VCrossLineOf(base[1], base[0], IsBaseByDir()); }

VCrossLine CrossLL2Data::BaseLine() const
{
    CrossLinePtRec copy = base[1];
    return VCrossLineOf(copy, base[0], IsBaseByDir());
}

int CrossLL2Data::Solve(const VCrossLine& line, VPt* out)
{
    const VCrossPtResult r = VCrossLines(m_Base, line);
    if (!r.found) return 0;
    out[0] = r.p;
    return 1;
}

VCalcFig CrossLL2Data::FigureParts(bool)
{
    VCalcFig fig;
    fig.Point(base[1].name, VCrossPt(base[1]));
    if (!IsBaseByDir()) fig.Point(base[0].name, VCrossPt(base[0]));
    fig.Line(VCrossPt(base[1]), BaseLine().b, VCMDCALCPRINT_LINE1);
    for (int g = 0; g < rows.GroupNum(); ++g) {
        const int lead = rows.Lead(g);
        const CrossLinePtRec& p = *rows.At(lead);
        const CrossLinePtRec* s = rows.At(lead + CROSSLINE2_KIND_LINE);
        // The lead point is also drawn while its line row does not exist yet, since the direction
        // choice is stored in that row.
        if (!s || !IsByDir(g)) fig.Point(p.name, VCrossPt(p), g);
        if (!s) continue;
        fig.Point(s->name, VCrossPt(*s), g);
        const int ri = lead + CROSSLINE2_KIND_RESULT;
        const bool solved = IsSolved(ri);
        const VPt x = solved ? VCrossPt(*rows.At(ri)) : VPt{};
        GroupLine(&fig, g, solved ? &x : nullptr);
        if (!solved) continue;
        const CrossLinePtRec& r = *rows.At(ri);
        fig.Point(r.name, x, g);
        fig.Dist(r.value, VCrossPt(*s), x, g);
        fig.Dir(VGGetAngle(VCrossPt(*s), x), VCrossPt(*s), x, g);
    }
    return fig;
}

// ---- a base circle

int CrossLC2Data::Solve(const VCrossLine& line, VPt* out)
{
    // The sign of the entered radius is ignored: -5 is solved as 5.
    const VCrossCCResult r = VCrossLineCircle(line, VCrossPt(circle), std::fabs(circle.value));
    for (int i = 0; i < r.count; ++i) out[i] = r.p[i];
    return r.count;
}

VCalcFig CrossLC2Data::FigureParts(bool)
{
    VCalcFig fig;
    fig.Point(circle.name, VCrossPt(circle));
    fig.Circle(VCrossPt(circle), circle.value, VCMDCALCPRINT_LINE1);
    for (int g = 0; g < rows.GroupNum(); ++g) {
        const int lead = rows.Lead(g);
        const CrossLinePtRec& p = *rows.At(lead);
        const CrossLinePtRec* s = rows.At(lead + CROSSLINE2_KIND_LINE);
        if (!s || !IsByDir(g)) fig.Point(p.name, VCrossPt(p), g);
        if (!s) continue;
        fig.Point(s->name, VCrossPt(*s), g);
        const int i1 = lead + CROSSLINE2_KIND_RESULT, i2 = i1 + 1;
        const bool s1 = IsSolved(i1), s2 = IsSolved(i2);
        const CrossLinePtRec* r1 = rows.At(i1);
        const CrossLinePtRec* r2 = rows.At(i2);
        // By direction the line reaches the farther intersection.
        const CrossLinePtRec* far = s1 && s2 && r2->value > r1->value ? r2 : s1 ? r1 : nullptr;
        // Distances of 12 and 20 pick the second row, 20 and 12 the first. With no first result
        // the line keeps its default end.
        const VPt end = far ? VCrossPt(*far) : VPt{};
        GroupLine(&fig, g, far ? &end : nullptr);
        const VPt a = VCrossPt(*s);
        double a2 = 0.0;
        if (s1) {
            fig.Point(r1->name, VCrossPt(*r1), g);
            fig.Dist(r1->value, a, VCrossPt(*r1), g);
        }
        if (s2) {
            a2 = VGetAngle(a.x, a.y, r2->x, r2->y);
            fig.Point(r2->name, VCrossPt(*r2), g);
            fig.Dist(r2->value, a, VCrossPt(*r2), g);
            fig.Dir(a2, a, VCrossPt(*r2), g);
        }
        if (!s1) continue;
        // Both intersections on the same side of the base point share one direction text.
        const double a1 = VGetAngle(a.x, a.y, r1->x, r1->y);
        // When the base point lies between the two intersections, the angles differ by half a turn
        // and both texts are drawn. Without a second result a2 is still 0, so s2 has to be tested
        // first.
        if (!(s2 && VIsZero(a1 - a2))) fig.Dir(a1, a, VCrossPt(*r1), g);
    }
    return fig;
}
