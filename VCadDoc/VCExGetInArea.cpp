/*
 * Finds a closed outline in a drawing, either around a seed point or along a given element. Shapes
 * are broken into oriented lines and arcs; from the current piece the search collects nearby
 * pieces, turns them into possible continuations and ranks them by where and how sharply they
 * leave it. Trace follows the best ones depth first, backing up at dead ends, until it returns to
 * its first vertex. The seed search keeps turning left and accepts only an outline that contains
 * the seed, while the element search prefers right turns and takes the first outline that closes.
 */
#include "VCExGetInArea.h"

#include "VArc.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadSrch.h"
#include "VGBounds.h"
#include "VGCross.h"
#include "VGDist.h"
#include "VGInside.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VShape.h"
#include "VShapeKinds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSame = 0.001;    // points that coincide, a point on a piece
constexpr double kVoid = 1e-5;     // a shorter piece is void
constexpr double kAngEq = 0.001;   // equal angles
constexpr double kFar = 1000000.0; // probe length
// The depth of pieces at which Trace gives up.
constexpr int kMaxLevel = 10000;

// fmod keeps the sign of its argument, so a negative remainder gets a full turn added: -pi/2
// becomes 3pi/2.
double Norm2Pi(double a)
{
    a = std::fmod(a, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    return a;
}

// An oriented piece of an outline: a straight line from a to b, or an arc about c of radius r
// from angle a0 through the signed sweep sw.
struct Piece {
    int arc = 0;
    // Kept for arcs too, although centre and angles would give them: the ends then stay exactly
    // those of the drawn shape instead of being recomputed with rounding.
    VPt a, b;
    VPt c;
    double r = 0, a0 = 0, sw = 0;

    static Piece Line(const VPt& s, const VPt& e)
    {
        Piece p;
        p.a = s;
        p.b = e;
        return p;
    }
    static Piece Arc(const VPt& c, double r, double a0, double sw)
    {
        Piece p;
        p.arc = 1;
        p.c = c;
        p.r = r;
        p.a0 = a0;
        p.sw = sw;
        p.a = p.At(0);
        p.b = p.At(1);
        return p;
    }
    static bool FromArc(const VArc& v, Piece* out)
    {
        const VPt c = v.GetCenter();
        const double r = v.GetR();
        // Three points on a line have no finite centre or radius; such an arc is treated as the
        // straight piece between its ends.
        if (!std::isfinite(r) || !std::isfinite(c.x) || !std::isfinite(c.y) || r <= 0) {
            *out = Line(v.start, v.end);
            return true;
        }
        const double a0 = VGGetAngle(c, v.start);
        // First the left-turning sweep, from 0 up to a full turn. Equal end angles mean a whole
        // circle, not an empty arc. For a right-turning arc a turn is taken off: from angle 0 to
        // pi/2 gives pi/2 - 2pi = -3pi/2. A whole circle to the right would come out as 0 and is
        // set to -2pi.
        double sw = Norm2Pi(VGGetAngle(c, v.end) - a0);
        if (sw < 1e-12) sw = 2 * kPi;
        if (!v.IsTurnLeft()) sw = sw - 2 * kPi;
        if (std::fabs(sw) < 1e-12) sw = -2 * kPi;
        *out = Arc(c, r, a0, sw);
        out->a = v.start;
        out->b = v.end;
        return true;
    }

    VPt At(double t) const
    {
        if (!arc) return VPt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        const double ang = a0 + sw * t;
        return VPt{c.x + r * std::cos(ang), c.y + r * std::sin(ang)};
    }
    double Length() const { return arc ? r * std::fabs(sw) : VGGetDist(a, b); }
    // The stored ends are swapped, not recomputed, so reversing twice gives back the same points.
    Piece Reversed() const
    {
        if (!arc) return Line(b, a);
        Piece p = Arc(c, r, a0 + sw, -sw);
        p.a = b;
        p.b = a;
        return p;
    }
    // The parameter of a point's projection; for an arc the angle along the sweep, outside [0, 1]
    // when the point lies beyond the arc's ends.
    double Param(const VPt& p) const
    {
        if (!arc) {
            const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
            // A line of no length projects everything to its start, which avoids dividing by zero.
            return l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0.0;
        }
        double d = VGGetAngle(c, p) - a0;
        d = sw >= 0 ? Norm2Pi(d) : -Norm2Pi(-d);
        // d has the sign of the sweep, so t is not negative yet. For a quarter arc from 0, a point
        // at 180 degrees gives t = 2 and stays beyond the end. One at 270 degrees gives t = 3, is
        // nearer to the start going round, and becomes 3 - 4 = -1.
        double t = d / sw;
        // Past the end by more than halfway round counts as before the start.
        if (t > 1 && (t - 1) * std::fabs(sw) > (2 * kPi - std::fabs(sw)) / 2) t -= 2 * kPi / std::fabs(sw);
        return t;
    }
    double Dist(const VPt& p) const
    {
        if (!arc) {
            const VLine l(a, b);
            return VGGetDist(&l, p);
        }
        // Within the sweep the distance is to the circle; beyond it, to the nearer end. On() would
        // otherwise accept points on the undrawn part of the circle.
        const double t = Param(p);
        if (t >= 0 && t <= 1) return std::fabs(VGGetDist(c, p) - r);
        return std::min(VGGetDist(p, a), VGGetDist(p, b));
    }
    bool On(const VPt& p) const { return Dist(p) < kSame; }
    Piece Sub(double t0, double t1) const
    {
        if (!arc) return Line(At(t0), At(t1));
        Piece p = Arc(c, r, a0 + sw * t0, sw * (t1 - t0));
        // The exact comparisons are intended for callers that pass literal 0 and 1, as Split does:
        // the cut piece then keeps the original end points.
        if (t0 == 0) p.a = a;
        if (t1 == 1) p.b = b;
        return p;
    }
    std::unique_ptr<VShape> Shape() const
    {
        if (!arc) return std::make_unique<VLine>(a, b);
        return std::make_unique<VArc>(a, At(0.5), b);
    }
};

bool Same(const VPt& p, const VPt& q) { return VGGetDist(p, q) < kSame; }

// The points where two pieces cross.
std::vector<VPt> Crossings(const Piece& x, const Piece& y)
{
    std::unique_ptr<VShape> sx = x.Shape(), sy = y.Shape();
    VPtBuff pts;
    VGGetCross(sx.get(), sy.get(), &pts);
    std::vector<VPt> out;
    for (int i = 0; i < pts.GetNum(); ++i) out.push_back(*pts.Get(i));
    return out;
}

// ---------------------------------------------------------------- gathering

struct Finder {
    // Both entry points fill these fields by position, from root to user, so their order must not
    // change.
    const VGdbTbl* root;
    VCadSrch* srch;
    // How far beyond the current piece a neighbour may lie and still be fetched.
    double tol;
    VCExInAreaFilter filter;
    VCExInAreaStep step;
    void* user;
    int dir = 1; // 1 keeps the region on the left
    // Set when the step callback returns 0, so that callers can tell an abort from a trace that
    // merely failed.
    int stopped = 0;

    std::vector<Piece> Neighbours(const Piece& cur, double t, bool useFilter) const;
    std::vector<Piece> Candidates(const Piece& cur, const Piece& n) const;
    std::vector<Piece> Level(const Piece& cur) const;
    int Trace(const Piece& first, VPoly* outline);
};

// The pieces of each kind an outline is traced along; lines and arcs are pieces themselves.
void NoPieces(const VShape&, const VRect&, std::vector<Piece>*) {}

void LinePieces(const VShape& s, const VRect&, std::vector<Piece>* out)
{
    const auto& l = static_cast<const VLine&>(s);
    out->push_back(Piece::Line(l.start, l.end));
}

void ArcPiece(const VArc& a, std::vector<Piece>* out)
{
    Piece p;
    if (Piece::FromArc(a, &p)) out->push_back(p);
}

void ArcPieces(const VShape& s, const VRect&, std::vector<Piece>* out) { ArcPiece(static_cast<const VArc&>(s), out); }
void ArcAngPieces(const VShape& s, const VRect&, std::vector<Piece>* out)
{
    ArcPiece(VArc(static_cast<const VArcAng&>(s)), out);
}

// The pieces of the polyline of any other kind that reach into box.
void OutlinePieces(const VShape& s, const VRect& box, std::vector<Piece>* out)
{
    // The box is widened by kSame, so a piece that just touches its edge is not lost.
    auto overlaps = [&box](const VRect& r) {
        return r.x2 >= box.x1 - kSame && r.x1 <= box.x2 + kSame && r.y2 >= box.y1 - kSame && r.y1 <= box.y2 + kSame;
    };
    VPoly poly;
    if (!VShapeToVPoly(&s, &poly)) return;
    const int n = poly.GetPtNum();
    // A closed outline has one segment more, which wraps round: with four points, segment 3 joins
    // point 3 to point 0.
    const int segs = (poly.closed & 1) ? n : n - 1;
    for (int k = 0; k < segs; ++k) {
        Piece p;
        if (poly.IsArc(k)) {
            if (!Piece::FromArc(poly.GetArc(k), &p)) continue;
        } else {
            p = Piece::Line(*poly.Pt(k), *poly.Pt((k + 1) % n));
        }
        std::unique_ptr<VShape> ps = p.Shape();
        VRect r;
        // A piece whose extent cannot be found is kept, since it cannot be shown to lie outside.
        if (VShapeToVRect(ps.get(), &r)) {
            r.Sort();
            if (!overlaps(r)) continue;
        }
        out->push_back(p);
    }
}

// Indexed by VShapeID; points, texts, frames and items bound no area.
constexpr void (*kPieces[])(const VShape&, const VRect&, std::vector<Piece>*) = {
    OutlinePieces, NoPieces,      LinePieces,    OutlinePieces, OutlinePieces, ArcPieces,     ArcAngPieces,
    OutlinePieces, OutlinePieces, OutlinePieces, OutlinePieces, OutlinePieces, OutlinePieces, OutlinePieces,
    NoPieces,      NoPieces,      NoPieces,      OutlinePieces, OutlinePieces,
};

void AddShapePieces(const VShape* s, const VRect& box, std::vector<Piece>* out)
{
    VShapeKindRow(kPieces, s, OutlinePieces)(*s, box, out);
}

// Searches the drawing around cur and returns the pieces found, in paper coordinates. cur's own
// element is normally among them; Candidates sorts it out. With useFilter off, elements the
// caller's filter would refuse are returned as well.
std::vector<Piece> Finder::Neighbours(const Piece& cur, double t, bool useFilter) const
{
    std::vector<Piece> out;
    if (!srch || !root) return out;
    std::unique_ptr<VShape> area;
    VRect box;
    if (!cur.arc) {
        // The search area is a rectangle turned with the line and grown by t on every side: for
        // (0,0) to (10,0) and t = 0.5 its corners are (-0.5,-0.5), (10.5,-0.5), (10.5,0.5) and
        // (-0.5,0.5). A line of no length is given the direction (1,0). Below kSame the bare line
        // is used.
        if (t >= kSame) {
            const double l = VGGetDist(cur.a, cur.b);
            const double ux = l > 0 ? (cur.b.x - cur.a.x) / l : 1, uy = l > 0 ? (cur.b.y - cur.a.y) / l : 0;
            auto poly = std::make_unique<VPoly>();
            poly->closed = 1;
            poly->AddPt(VPt{cur.a.x - ux * t + uy * t, cur.a.y - uy * t - ux * t});
            poly->AddPt(VPt{cur.b.x + ux * t + uy * t, cur.b.y + uy * t - ux * t});
            poly->AddPt(VPt{cur.b.x + ux * t - uy * t, cur.b.y + uy * t + ux * t});
            poly->AddPt(VPt{cur.a.x - ux * t - uy * t, cur.a.y - uy * t + ux * t});
            area = std::move(poly);
        } else {
            area = std::make_unique<VLine>(cur.a, cur.b);
        }
    } else {
        std::unique_ptr<VShape> s = cur.Shape();
        VRect r;
        if (!VShapeToVRect(s.get(), &r)) return out;
        r.Sort();
        // An arc is searched by its upright bounding rectangle, which can also bring in shapes far
        // from the arc itself; the contact tests in Candidates remove those.
        if (t >= kSame) r = VRect(r.x1 - t, r.y1 - t, r.x2 + t, r.y2 + t);
        area = std::make_unique<VRect>(r);
    }
    if (!VShapeToVRect(area.get(), &box)) return out;
    box.Sort();
    VCBuff found;
    // The search object belongs to the caller, so its flags are read here and handed back after
    // the search.
    const unsigned short saved = srch->GetSrchFlag();
    srch->SetSrchFlag(VCSRCH_CROSS | VCSRCH_IN, 1);
    srch->Srch(VMatrix(), root, area.get(), &found);
    srch->SetSrchFlag(saved, 0);
    for (int i = 0; i < found.GetNum(); ++i) {
        const VGdbRec* rec = found.Get(i);
        if (!rec || rec->GetID() != VGDBID_ELM) continue;
        if (useFilter && filter && !filter(rec, user)) continue;
        const VShape* shape = static_cast<const VCElm*>(rec)->GetVShape();
        if (!shape) continue;
        std::unique_ptr<VShape> paper(shape->Clone());
        // Shapes are stored in the coordinates of their record's matrix. They are brought to paper
        // coordinates on a clone, as pieces of different records can only be compared there.
        if (const VCMat* mat = rec->GetMat()) paper->MatrixUP(mat->GetVGMat());
        AddShapePieces(paper.get(), box, &out);
    }
    return out;
}

// ---------------------------------------------------------------- candidates

bool SameCarrier(const Piece& c, const Piece& n)
{
    // True when both pieces lie on the same infinite line or the same circle, whether or not they
    // overlap.
    if (c.arc != n.arc) return false;
    if (!c.arc) {
        const double l = VGGetDist(c.a, c.b);
        if (l <= 0) return false;
        auto off = [&](const VPt& p) {
            // The cross product divided by the length is the distance from the line: for (0,0) to
            // (10,0) and the point (5,2) it is 20 / 10 = 2.
            return std::fabs((c.b.x - c.a.x) * (p.y - c.a.y) - (c.b.y - c.a.y) * (p.x - c.a.x)) / l;
        };
        return off(n.a) < kSame && off(n.b) < kSame;
    }
    return Same(c.c, n.c) && std::fabs(c.r - n.r) < kSame;
}

// Cuts n at its contacts with c; parts starting on c as they are, parts ending on c reversed.
std::vector<Piece> Split(const Piece& c, const Piece& n, double minLen)
{
    // Example: c runs from (0,0) to (10,0) and n from (5,-5) to (5,5). They meet at t = 0.5, so n
    // falls into two halves. The lower one ends on c and is reversed, the upper one starts on c,
    // and both results leave from (5,0).
    std::vector<double> ts{0.0, 1.0};
    for (const VPt& x : Crossings(c, n)) {
        const double t = n.Param(x);
        if (t > 0 && t < 1) ts.push_back(t);
    }
    std::sort(ts.begin(), ts.end());
    std::vector<Piece> out;
    for (size_t i = 0; i + 1 < ts.size(); ++i) {
        if (ts[i + 1] - ts[i] <= 0) continue;
        const Piece part = n.Sub(ts[i], ts[i + 1]);
        if (part.Length() <= minLen) continue;
        // Both tests can hold for one part, which is then offered in both directions.
        const bool s = c.On(part.a), e = c.On(part.b);
        if (s) out.push_back(part);
        if (e) out.push_back(part.Reversed());
    }
    return out;
}

// Returns the ways to leave c along n, each oriented so that it starts at the contact with c. The
// cases depend on whether each piece is a line or an arc and on which ends of n lie on c.
std::vector<Piece> Finder::Candidates(const Piece& c, const Piece& n) const
{
    std::vector<Piece> out;
    const double len = n.Length();
    if (len <= kSame) return out;
    const bool sOn = c.On(n.a), eOn = c.On(n.b);
    // Ends and middle within tolerance of c but on another carrier: n practically hides c, like a
    // very flat arc along a line, and offers no way on.
    if (sOn && eOn && c.On(n.At(0.5))) {
        if (!SameCarrier(c, n)) return out;
    }
    if (SameCarrier(c, n)) {
        // Only the part of n beyond c's end continues it.
        Piece m = n;
        if (!c.arc) {
            if (c.Param(m.b) < c.Param(m.a)) m = m.Reversed();
            const double t0 = c.Param(m.a), t1 = c.Param(m.b);
            const double cl = c.Length();
            // Parameters are multiplied by the length to compare in drawing units. With c from
            // (0,0) to (10,0) and n from (8,0) to (15,0), the values are 15 and 8 against 10,
            // giving the piece (10,0) to (15,0). If n began at 10.5 there would be a gap and no
            // continuation. The current piece itself yields nothing here, as it does not reach
            // past its own end.
            if (t1 * cl > cl + kSame && t0 * cl <= cl + kSame) out.push_back(Piece::Line(c.b, m.b));
        } else {
            if ((m.sw >= 0) != (c.sw >= 0)) m = m.Reversed();
            // The start of m as an angle from c's start, measured in c's direction of travel; m
            // has been turned to run the same way.
            double s0 = Norm2Pi((m.a0 - c.a0) * (c.sw >= 0 ? 1 : -1));
            const double cs = std::fabs(c.sw);
            // A start a hair before c's start comes out as almost a full turn. It is brought back
            // to about zero, otherwise the overlap would be missed.
            if (s0 * c.r > cs * c.r + kSame && (2 * kPi - s0) * c.r < kSame) s0 -= 2 * kPi;
            const double s1 = s0 + std::fabs(m.sw);
            if (s1 * c.r > cs * c.r + kSame && s0 * c.r <= cs * c.r + kSame) {
                Piece p = Piece::Arc(c.c, c.r, c.a0 + c.sw, (c.sw >= 0 ? 1 : -1) * (s1 - cs));
                // Begins exactly at c's end, so the outline has no rounding gap at the joint.
                p.a = c.b;
                out.push_back(p);
            }
        }
    } else if (!c.arc && !n.arc) {
        out = Split(c, n, 0.0);
    } else if (!c.arc && n.arc) {
        auto nearerS = [&] { return VGGetDist(c.a, n.a) <= VGGetDist(c.a, n.b) ? n : n.Reversed(); };
        if (sOn && eOn) {
            // An arc standing on the line leaves it at either end; the end the line started from
            // is dropped below, which matters when the arc ends exactly where the line does.
            out.push_back(nearerS());
            out.push_back(nearerS().Reversed());
        } else if (sOn || eOn || !Crossings(c, n).empty()) {
            out = Split(c, n, 0.0);
            // The pieces touch but no part has an end on c within tolerance; n is then taken
            // whole, beginning at the end nearer to c's start.
            if (out.empty()) out.push_back(nearerS());
        }
    } else if (c.arc && !n.arc) {
        if (sOn && eOn) {
            // Both ways, as for an arc on a line.
            out.push_back(c.Param(n.a) <= c.Param(n.b) ? n : n.Reversed());
            out.push_back(c.Param(n.a) <= c.Param(n.b) ? n.Reversed() : n);
        } else if (sOn) {
            out.push_back(n);
        } else if (eOn) {
            out.push_back(n.Reversed());
        } else if (!Crossings(c, n).empty()) {
            out = Split(c, n, 0.0);
        }
    } else {
        if (sOn || eOn || !Crossings(c, n).empty()) {
            // Parts of up to kSame are dropped for two arcs, unlike the other pairs, which pass 0.
            out = Split(c, n, kSame);
            if (out.empty()) {
                // With no usable part: one touching end fixes the direction, no touching end
                // offers both directions, and two touching ends offer nothing.
                if (sOn != eOn) {
                    out.push_back(sOn ? n : n.Reversed());
                } else if (!sOn) {
                    out.push_back(n);
                    out.push_back(n.Reversed());
                }
            }
        }
    }
    // Applies to every case above. Void pieces would give no direction to rank by, and a piece
    // that starts where c starts would leave from a vertex the trace already has.
    std::vector<Piece> kept;
    for (const Piece& k : out)
        if (k.Length() >= kVoid && !Same(k.a, c.a)) kept.push_back(k);
    return kept;
}

struct Ranked {
    Piece p;
    // pos is the distance from the current piece's start to where p leaves it, ang the turn there
    // in radians, len the length of p.
    double pos, ang, len;
};

// The point one step along a piece from its start.
VPt StepAlong(const Piece& p)
{
    const double l = p.Length();
    // The step is close to one unit and never more than half the piece: a length of 10.4 is
    // stepped by 1.04, a length of 0.5 by 0.25. On an arc this approximates the direction at the
    // start, which the chord to its end would not.
    const double s = l / std::max(2.0, std::floor(l));
    return l > 0 ? p.At(s / l) : p.b;
}

// Returns the continuations of cur, best first; Trace tries them in this order.
std::vector<Piece> Finder::Level(const Piece& cur) const
{
    std::vector<Ranked> r;
    for (const Piece& n : Neighbours(cur, tol, true)) {
        for (const Piece& k : Candidates(cur, n)) {
            Ranked x{k, 0, 0, k.Length()};
            if (!cur.arc) {
                x.pos = VGGetDist(cur.a, k.a);
            } else {
                double t = cur.Param(k.a);
                // A contact slightly before the arc's start counts as lying at the start.
                if (t < 0) t = 0;
                x.pos = t * std::fabs(cur.sw) * cur.r;
            }
            const VPt kd = k.arc ? StepAlong(k) : k.b;
            const VPt back = cur.arc ? StepAlong(cur) : cur.a;
            // The angle from the new heading round to the way back, counted to the left.
            // Travelling from (0,0) to (10,0), going up at the end gives 180 - 90 = 90 degrees,
            // going straight on 180, going down 270, and turning back 0. Less than pi is therefore
            // a left turn and more is a right turn.
            double c = Norm2Pi(VGGetAngle(k.a, back) - VGGetAngle(k.a, kd));
            const bool reversal = c < kAngEq || c > 2 * kPi - kAngEq;
            // A turn back may come out just above 0 or just below 2pi; both are put near 2pi so
            // that it does not pass for the sharpest left turn.
            if (reversal && c < kAngEq) c += 2 * kPi;
            const bool right = c > kPi && std::fabs(c - kPi) >= kAngEq && !reversal;
            x.ang = c;
            // Sends these behind the other candidates and also reverses their order: contacts at 3
            // and 7 become 999997 and 999993, so the farther one is tried first.
            if (reversal || (dir == 1 && right)) x.pos = 1000000.0 - x.pos;
            r.push_back(x);
        }
    }
    // The earlier contact wins. At about the same place the sharpest left turn wins, or the
    // sharpest right turn when dir is 0, and then the longer piece.
    auto better = [this](const Ranked& j, const Ranked& i) {
        if (std::fabs(j.pos - i.pos) > kSame) return j.pos < i.pos;
        if (std::fabs(j.ang - i.ang) > kAngEq) return dir == 1 ? j.ang < i.ang : j.ang > i.ang;
        return j.len > i.len;
    };
    // A plain selection sort: with tolerances in the comparison, a may equal b and b equal c while
    // a and c differ. std::sort requires a strict weak ordering, which this is not.
    for (size_t i = 0; i < r.size(); ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < r.size(); ++j)
            if (better(r[j], r[best])) best = j;
        if (best != i) std::swap(r[i], r[best]);
    }
    std::vector<Piece> out;
    out.reserve(r.size());
    for (const Ranked& x : r) out.push_back(x.p);
    return out;
}

// ---------------------------------------------------------------- tracing

bool SegCross(const VPt& a, const VPt& b, const VPt& c, const VPt& d)
{
    const VLine s1(a, b), s2(c, d);
    return VGIsCross(&s1, &s2) != 0;
}

// Depth-first search with its own stack. At the top of the loop level i holds the candidates after
// the current piece, and history and outline hold i - 1 entries each: the pieces chosen and the
// points where they begin. The three must be pushed and popped together. Returns 1 with a closed
// outline; after 0 the outline may still hold points of the failed attempt.
int Finder::Trace(const Piece& first, VPoly* outline)
{
    struct Lvl {
        std::vector<Piece> cands;
        size_t next = 0;
    };
    std::vector<Lvl> levels;
    levels.reserve(1000);
    std::vector<Piece> history;
    outline->Clear();
    outline->closed = 0;
    // Level 0 is an empty placeholder, so that backing out of level 1 brings i to 0 and ends the
    // search.
    levels.push_back(Lvl{});
    levels.push_back(Lvl{Level(first), 0});
    if (levels[1].cands.empty()) return 0;
    size_t i = 1;
    const Piece* current = &first;
    while (true) {
        if (i >= static_cast<size_t>(kMaxLevel)) return 0;
        std::unique_ptr<VShape> curShape = (i == 1 ? first : history.back()).Shape();
        // The caller sees the outline so far and the current piece at each turn, including turns
        // that only back up.
        if (step && !step(outline, curShape.get(), user)) {
            stopped = 1;
            return 0;
        }
        Lvl& lv = levels[i];
        // Every candidate here has been used up, so the piece that led to this level is taken back
        // and the level before tries its next one.
        if (lv.next >= lv.cands.size()) {
            if (outline->GetPtNum() > 0) outline->DelPt(outline->GetPtNum() - 1);
            if (!history.empty()) history.pop_back();
            levels.pop_back();
            --i;
            if (i == 0) return 0;
            continue;
        }
        const Piece k = lv.cands[lv.next];
        // A piece adds only its starting point. Where it is left is known once the next piece has
        // been chosen, so the loop settles the previous segment now.
        outline->AddPt(k.a);
        const int m = outline->GetPtNum();
        int halfSeg = -1;
        VPt halfMid;
        if (!history.empty() && m >= 2) {
            const Piece& h = history.back();
            const int seg = m - 2;
            // The segment may still carry a halfway point from a choice since taken back.
            outline->DelHalf(seg);
            if (h.arc) {
                const VPt p0 = *outline->Pt(m - 2), p1 = *outline->Pt(m - 1);
                double t = h.Param(p1);
                t = std::max(0.0, std::min(1.0, t));
                // Only the part of the arc actually travelled counts: if it is left at t = 0.6,
                // the halfway point lies at 0.3.
                const VPt mid = h.At(t / 2);
                const VArc test(p0, mid, p1);
                const VPt tc = test.GetCenter();
                // The halfway point is stored only if start, middle and end give back the original
                // circle; otherwise the segment stays straight.
                if (Same(tc, h.c) && std::fabs(test.GetR() - h.r) < kSame) {
                    outline->SetHalf(seg, mid);
                    halfSeg = seg;
                    halfMid = mid;
                }
            }
        }
        // Back at the first vertex. The repeated point is removed and the closing segment now runs
        // from the last point to the first under the same index, so its halfway point is set again
        // after the deletion.
        if (m >= 2 && Same(*outline->Pt(m - 1), *outline->Pt(0))) {
            outline->DelPt(m - 1);
            outline->closed = 1;
            const int last = outline->GetPtNum() - 1;
            outline->DelHalf(last);
            if (halfSeg >= 0) outline->SetHalf(last, halfMid);
            return 1;
        }
        if (m >= 4) {
            const VPt a = *outline->Pt(m - 2), b = *outline->Pt(m - 1);
            // Tests the newest segment against all earlier ones but its direct neighbour, which
            // shares a point with it: with four points only segment 0 is tested. Arcs are
            // represented by their chords. A crossing or touch ends the whole trace from this
            // first piece, without backing up.
            for (int s = 0; s + 2 < m - 1; ++s) {
                const VPt c = *outline->Pt(s), d = *outline->Pt(s + 1);
                const VLine seg(c, d);
                if (SegCross(a, b, c, d) || VGGetDist(&seg, b) < kSame) return 0;
            }
        }
        history.push_back(k);
        // Must come before the push below: levels may move in memory when it grows, and lv would
        // then dangle.
        ++lv.next;
        current = &history.back();
        std::vector<Piece> next = Level(*current);
        // A piece that leads nowhere is taken back at once, and the same level goes on with its
        // next candidate.
        if (!next.empty()) {
            levels.push_back(Lvl{std::move(next), 0});
            ++i;
        } else {
            outline->DelPt(outline->GetPtNum() - 1);
            history.pop_back();
        }
    }
}

bool Meets(const Finder& f, const VPt& seed, const VPt& far)
{
    const Piece probe = Piece::Line(seed, far);
    std::unique_ptr<VShape> ps = probe.Shape();
    // A tolerance of zero searches along the bare line, and the filter is off, so elements that
    // may not form the outline still count as something met.
    for (const Piece& n : f.Neighbours(probe, 0.0, false)) {
        std::unique_ptr<VShape> ns = n.Shape();
        if (VGIsCross(ps.get(), ns.get())) return true;
    }
    return false;
}

} // namespace

// Finds the outline around seed and returns 1, or 0 if there is none. tol is the search reach
// passed on to Neighbours.
int VCExGetInArea(const VGdbTbl* root, VCadSrch* srch, const VPt& seed, VPoly* outline, const double& tol,
                  VCExInAreaFilter filter, VCExInAreaStep step, void* user)
{
    if (!root || !srch || !outline) return 0;
    Finder f{root, srch, tol, filter, step, user};
    // A cheap first test: if a probe in one of eight directions meets nothing, the seed is open to
    // that side and no trace is started.
    const double dirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (const auto& d : dirs)
        if (!Meets(f, seed, VPt{seed.x + d[0] * kFar, seed.y + d[1] * kFar})) return 0;
    const double rays[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& d : rays) {
        // The ray acts as the current piece, so Level ranks what it hits by distance from the seed
        // and by the turn taken there.
        const Piece ray = Piece::Line(seed, VPt{seed.x + d[0] * kFar, seed.y + d[1] * kFar});
        f.stopped = 0;
        for (const Piece& first : f.Level(ray)) {
            // A closed outline can miss the seed, for instance when the ray hits a separate shape
            // beside it. It is then dropped and the next candidate is tried.
            if (f.Trace(first, outline) && VGAreaIn(&seed, outline)) return 1;
            // A stop ends this ray only; the flag is cleared and the next direction is still
            // tried.
            if (f.stopped) break;
        }
    }
    return 0;
}

// Traces an outline starting from the element start, at its point nearest to pt. No check is made
// that the outline encloses pt.
int VCExGetOutLine(const VGdbTbl* root, VCadSrch* srch, const VCElm* start, const VPt& pt, VPoly* outline,
                   const double& tol, VCExInAreaFilter filter, VCExInAreaStep step, void* user)
{
    if (!root || !srch || !outline || !start || !start->GetVShape()) return 0;
    std::unique_ptr<VShape> paper(start->GetVShape()->Clone());
    if (const VCMat* mat = start->GetMat()) paper->MatrixUP(mat->GetVGMat());
    VPt n;
    if (!VGGetNear(paper.get(), pt, &n)) return 0;
    double dx = n.x - pt.x, dy = n.y - pt.y;
    double l = std::hypot(dx, dy);
    // A point on the element gives no direction: the probe comes in from below.
    if (l < kSame) {
        dx = 0;
        dy = 1;
        l = 1;
    }
    // The probe begins one unit before the nearest point and ends kSame beyond it, so it surely
    // reaches the element: with pt (0,0) and nearest point (5,0) it runs from (4,0) to (5.001,0).
    const VPt end{n.x + dx / l * kSame, n.y + dy / l * kSame};
    const VPt from{n.x - dx / l, n.y - dy / l};
    Finder f{root, srch, tol, filter, step, user};
    // Prefers right turns, and Level no longer puts them behind the left ones.
    f.dir = 0;
    for (const Piece& first : f.Level(Piece::Line(from, end))) {
        if (f.Trace(first, outline)) return 1;
        // Here a stop from the callback ends the search at once, as there is only one probe.
        if (f.stopped) return 0;
    }
    return 0;
}
