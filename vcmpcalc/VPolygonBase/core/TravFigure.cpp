/*
 * Builds the figure of a traverse, its points, orientation lines, legs and angles, from the known
 * points and the rows as last computed. VTravData passes a TravBuild callback to the figure
 * drawing; it copies the element's rows and goes through VTravFigureParts to the description's
 * figure function, which runs one of the builders below on an empty TravFig. The builders compute
 * no coordinates of the traverse: they read stored positions and directions, and row flags decide
 * what is drawn. The order of the known array depends on the builder: backsight before station for
 * oriented traverses, two references and then the station for free ones.
 */
#include "TravFigure.h"

#include "TravData.h"
#include "VCalcFigDraw.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintJkn.h"
#include "VGDist.h"
#include "VGeom.h"

#include <cmath>

namespace {

// Weaker than VTravIsCalc: a row typed but not yet computed passes, and the inverse figures still
// show it as a point.
bool IsInput(const TravObsRec& r) { return (r.flags & TRAVOBS_INPUT) != 0; }

// The name a known sight point is labelled with: none where a station of the rows bears it (a
// closed traverse oriented on its own last station), which labels it already.
CString SightName(const TravPtRec& p, const std::vector<TravObsRec>& rows)
{
    // Only computed rows with a name count, so an unnamed row never matches, and a row awaiting
    // computation does not suppress the label.
    for (const TravObsRec& r : rows)
        if (VTravIsCalc(r) && !r.name.IsEmpty() && r.name == p.name) return CString();
    return p.name;
}
VPt Pos(const TravPtRec& p) { return VPt{p.x, p.y}; }
VPt Pos(const TravObsRec& r) { return VPt{r.x, r.y}; }
VPt Along(const VPt& from, const double& dir, const double& len)
{
    // Directions are measured from the X axis towards Y: from (10, 20) with direction π/2 and
    // length 5 the result is (10, 25).
    return VPt{from.x + len * std::cos(dir), from.y + len * std::sin(dir)};
}

// The traverse's parts over the figure model: legs are figure line 1, orientation and reference
// lines figure line 2.
struct TravFig {
    VCalcFig fig;

    void Point(const CString& name, const VPt& at, int tag, bool mark = true)
    {
        fig.Point(name, at, tag).printMark = mark;
    }
    void Orient(const VPt& a, const VPt& b) { fig.Line(a, b, VCMDCALCPRINT_LINE2); }
    void Angle(const double& value, const VPt& vertex, const double& theta, int tag)
    {
        // The model takes a second position rather than a direction, so theta becomes a point 0.1
        // away from the vertex.
        fig.Angle(value, vertex, Along(vertex, theta, 0.1), tag);
    }
    // The point, leg and texts of row b from p to c.
    void Leg(const TravObsRec& b, int idx, const VPt& p, const VPt& c)
    {
        // The name goes to the row's own position, not to a fixed end of the leg: in closed and
        // connecting traverses the row is the station the leg leaves, in the others the target it
        // reaches.
        Point(b.name, Pos(b), idx);
        fig.Leg(p, c, b.dist, b.dirAngle, idx);
    }
};

void Closed(TravFig& f, const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows, const double& markSize)
{
    const int n = static_cast<int>(rows.size());
    const TravPtRec& back = known[0];
    const TravPtRec& st = known[1];
    // Skipped when the first row bears the station's name, as that row labels the same point. The
    // n == 0 test must come first, since it guards rows[0].
    if (n == 0 || st.name != rows[0].name) f.Point(st.name, Pos(st), VTRAVFIG_KNOWN_TAG + 1, n == 0);
    if (VTravHasXY(back)) f.Point(SightName(back, rows), Pos(back), VTRAVFIG_KNOWN_TAG);
    f.Orient(Pos(st), Along(Pos(st), back.angle, VTravOrientLength(back, st, rows, markSize)));
    if (n == 0) return;
    const bool ccw = (flags & TRAV_FLAG_CCW) != 0;
    int b = 0;
    VPt p = Pos(st);
    // The index wraps so that the last leg returns to row 0: with 4 rows c runs 1, 2, 3, 0. A row
    // not computed is bridged: without row 2 the legs are 0 to 1, 1 to 3 and 3 to 0.
    for (int i = 1; i <= n; ++i) {
        const int c = i % n;
        if (!VTravIsCalc(rows[c])) continue;
        const TravObsRec& rb = rows[b];
        if (VTravIsCalc(rb)) {
            f.Leg(rb, b, p, Pos(rows[c]));
            // The angle's text lies on its bisector, half the angle to one side of the outgoing
            // leg, and the turn picks the side. Counter-clockwise, a leg at 90° with an angle of
            // 60° gives 60°.
            const double theta = ccw ? rb.dirAngle - rb.hAngle / 2.0 : rb.dirAngle + rb.hAngle / 2.0 - VGetPi(2.0);
            f.Angle(rb.hAngle, p, theta, b);
            p = Pos(rows[c]);
        }
        b = c;
    }
}

void Link(TravFig& f, const TravPtRec* known, const std::vector<TravObsRec>& rows, const double& markSize)
{
    const int n = static_cast<int>(rows.size());
    // Index of the last computed row, which is the closing station; it stays 0 when none is
    // computed, and the walk below then ends at once without drawing.
    int last = 0;
    for (int i = 0; i < n; ++i)
        if (VTravIsCalc(rows[i])) last = i;
    VPt refEnd;
    // Pass 0 handles the start (known[0] and known[1]), pass 1 the end (known[2] and known[3]).
    for (int s = 0; s < 2; ++s) {
        const TravPtRec& orient = known[2 * s];
        const TravPtRec& st = known[2 * s + 1];
        const double len = VTravOrientLength(orient, st, rows, markSize);
        if (VTravHasXY(orient)) f.Point(SightName(orient, rows), Pos(orient), VTRAVFIG_KNOWN_TAG + 2 * s);
        f.Orient(Pos(st), Along(Pos(st), orient.angle, len));
        const int compared = s == 0 ? 0 : last;
        if (n == 0 || st.name != rows[compared].name) f.Point(st.name, Pos(st), VTRAVFIG_KNOWN_TAG + 2 * s + 1);
        // The station's angle turned from its orientation direction: 30° and 100° give a line at
        // 130°, half as long as the orientation line. The second pass overwrites refEnd, so the
        // end station's line is the one left for the closing angle.
        const VPt ref = Along(Pos(st), orient.angle + st.angle, len / 2.0);
        f.Orient(Pos(st), ref);
        refEnd = ref;
    }
    if (n == 0) return;
    int b = 0;
    VPt p = Pos(known[1]);
    for (int i = 1;; ++i) {
        const TravObsRec& rb = rows[b];
        // The closing row has no next station and so no leg; its angle is placed against the end
        // station's reference line instead of a leg direction.
        if (b == last) {
            if (VTravIsCalc(rb)) {
                f.Point(rb.name, Pos(rb), b);
                f.Angle(rb.hAngle, p, VGGetAngle(p, refEnd) - rb.hAngle / 2.0, b);
            }
            break;
        }
        if (i >= n) break;
        if (!VTravIsCalc(rows[i])) continue;
        if (VTravIsCalc(rb)) {
            f.Leg(rb, b, p, Pos(rows[i]));
            f.Angle(rb.hAngle, p, rb.dirAngle - rb.hAngle / 2.0, b);
            p = Pos(rows[i]);
        }
        b = i;
    }
}

// The open traverse walks on from each station row; a radial traverse's rows are all side shots.
void Open(TravFig& f, const TravPtRec* known, const std::vector<TravObsRec>& rows, const double& markSize, bool walks)
{
    const TravPtRec& back = known[0];
    const TravPtRec& st = known[1];
    f.Point(st.name, Pos(st), VTRAVFIG_KNOWN_TAG + 1);
    if (VTravHasXY(back)) f.Point(SightName(back, rows), Pos(back), VTRAVFIG_KNOWN_TAG);
    f.Orient(Pos(st), Along(Pos(st), back.angle, VTravOrientLength(back, st, rows, markSize)));
    VPt p = Pos(st);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TravObsRec& r = rows[i];
        if (!VTravIsCalc(r)) continue;
        f.Leg(r, i, p, Pos(r));
        // A side shot leaves p where it is. For station A, side shot S and station B the legs are
        // start to A, A to S and A to B.
        if (walks && !(r.flags & TRAVOBS_SIDE)) p = Pos(r);
    }
}

// The inverse calculations from a station oriented on a backsight: every target, and the legs of
// the computed ones from the station (along a chain: from the target before, with the angle
// turned there).
void Inverse(TravFig& f, const TravPtRec* known, const std::vector<TravObsRec>& rows, bool chain)
{
    const TravPtRec& back = known[0];
    const TravPtRec& st = known[1];
    f.Point(st.name, Pos(st), VTRAVFIG_KNOWN_TAG + 1);
    if (VTravHasXY(back)) f.Point(SightName(back, rows), Pos(back), VTRAVFIG_KNOWN_TAG);
    // Without a backsight position the line is 10 long, or as long as the first row's distance if
    // that is shorter: 6 gives 6, 25 leaves 10.
    double len = 10.0;
    if (VTravHasXY(back))
        len = std::hypot(back.x - st.x, back.y - st.y);
    else if (!rows.empty() && rows[0].dist < len)
        len = rows[0].dist;
    f.Orient(Pos(st), Along(Pos(st), back.angle, len));
    VPt p = Pos(st);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TravObsRec& r = rows[i];
        if (!IsInput(r)) continue;
        if (VTravIsCalc(r)) {
            f.Leg(r, i, p, Pos(r));
            if (chain) f.Angle(r.hAngle, p, r.dirAngle - r.hAngle / 2.0, i);
        } else {
            f.Point(r.name, Pos(r), i);
        }
        // The chain moves on even from a target not computed, because its X and Y are input and
        // the next leg starts there.
        if (chain) p = Pos(r);
    }
}

// A free station: the references and the station, its lines to them, and the rows' legs from it.
// A station that is not valid draws no leg: results kept from an earlier station would start at a
// position the input no longer gives.
void Free(TravFig& f, const TravPtRec* known, const std::vector<TravObsRec>& rows, bool targets)
{
    for (int k = 0; k < 3; ++k)
        if (known[k].flags & TRAVPT_GIVEN) f.Point(known[k].name, Pos(known[k]), VTRAVFIG_KNOWN_TAG + k);
    const bool valid = (known[2].flags & TRAVPT_GIVEN) != 0;
    const VPt s = Pos(known[2]);
    if (valid && (known[0].flags & TRAVPT_GIVEN) && (known[1].flags & TRAVPT_GIVEN)) {
        f.Orient(s, Pos(known[0]));
        f.Orient(s, Pos(known[1]));
    }
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TravObsRec& r = rows[i];
        // Target rows have typed positions and can be shown before any computation; the position
        // of other rows is itself a result, so they must be computed.
        const bool shown = targets ? IsInput(r) : VTravIsCalc(r);
        if (!shown) continue;
        if (valid && VTravIsCalc(r))
            f.Leg(r, i, s, Pos(r));
        else
            f.Point(r.name, Pos(r), i);
    }
}

// The figure of a traverse element with the conditions it is drawn with.
VCalcFigBuild TravBuild(VTravData* e)
{
    // The callback holds the bare element pointer, so the element must outlive every run of it.
    // The rows are copied at each run, not when the callback is made.
    return [e](VCalcFig& fig, const VCmdCalcPrintElmJkn& jkn) {
        fig = VTravFigureParts(e->Desc(), e->known, e->flags, e->CopyRows(), jkn.plot.size);
    };
}

} // namespace

VCalcFig VTravFigureClosed(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                           const double& markSize)
{
    TravFig f;
    Closed(f, known, flags, rows, markSize);
    return f.fig;
}

VCalcFig VTravFigureLink(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, const double& markSize)
{
    TravFig f;
    Link(f, known, rows, markSize);
    return f.fig;
}

VCalcFig VTravFigureOpen(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, const double& markSize)
{
    TravFig f;
    Open(f, known, rows, markSize, true);
    return f.fig;
}

VCalcFig VTravFigureRadial(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, const double& markSize)
{
    TravFig f;
    Open(f, known, rows, markSize, false);
    return f.fig;
}

VCalcFig VTravFigureRadialFree(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, const double&)
{
    TravFig f;
    Free(f, known, rows, false);
    return f.fig;
}

VCalcFig VTravFigureInverse(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, const double&)
{
    TravFig f;
    Inverse(f, known, rows, false);
    return f.fig;
}

VCalcFig VTravFigureChain(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, const double&)
{
    TravFig f;
    Inverse(f, known, rows, true);
    return f.fig;
}

VCalcFig VTravFigureInverseFree(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows, const double&)
{
    TravFig f;
    Free(f, known, rows, true);
    return f.fig;
}

VCalcFig VTravFigureParts(const VTravDesc& desc, const TravPtRec* known, BYTE flags,
                          const std::vector<TravObsRec>& rows, const double& markSize)
{
    return desc.figure(known, flags, rows, markSize);
}

double VTravOrientLength(const TravPtRec& orient, const TravPtRec& station, const std::vector<TravObsRec>& rows,
                         const double& markSize)
{
    if (VTravHasXY(orient)) return std::hypot(orient.x - station.x, orient.y - station.y);
    double len = 5.0 * markSize;
    // The default of five mark sizes is cut to a shorter first leg: with a mark size of 2, a
    // computed distance of 6 gives 6 and one of 25 leaves 10. An uncomputed row is ignored, as its
    // distance need not match the input.
    if (!rows.empty() && VTravIsCalc(rows[0]) && rows[0].dist < len) len = rows[0].dist;
    return len;
}

// Uses the same builder as the print element below, so both records are made from the same parts.
int VTravData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, TravBuild(this)); }

VGdbRec* VTravData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VCalcFigCreatePrint(this, jkn, mode, TravBuild(this));
}
