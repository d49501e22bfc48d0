#include "VCalcImageLabels.h"

#include "VCElm.h"
#include "VCEx.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VString.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

// The gaps kept, in pixels: a label stands off a mark's circle and off every line by a gap the eye
// sees, its own leg too (a leg's distance and direction sit along it, one on each side, and a
// tenth of a pixel off it the leg ran through the pair), and off another label by half a pixel.
constexpr double kMarkGap = 2.0;
constexpr double kLineGap = 1.5;
constexpr double kLabelGap = 0.5;
// How far a label may go to find a clear place, ring by ring in pixels, and the directions tried
// on each ring: far enough to pass a leg and a mark beside its station, near enough to stay its
// own; the rings close in near the label, where a small move is wanted, and spread out beyond.
constexpr double kRings[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 18, 22, 26, 31, 37, 44, 52};
constexpr int kDirections = 24;
// The side of a cell of the index that finds what lies near a place, in pixels.
constexpr double kCell = 16.0;

struct Mark {
    VPt c;
    double r;
};
struct Seg {
    VPt a, b;
};
struct Label {
    VCElm* elm;
    VString* s;
    VPt q[4];
    VRect box;
};

VRect BoxOf(const VGdbRec* rec)
{
    VRect r;
    VCExGetRectP(rec, nullptr, nullptr, &r);
    r.Sort();
    return r;
}

VRect QuadBox(const VPt (&q)[4])
{
    VRect r(q[0], q[0]);
    for (const VPt& p : q) r = r | p;
    r.Sort();
    return r;
}

VRect Grown(const VRect& r, double by) { return VRect(VPt{r.x1 - by, r.y1 - by}, VPt{r.x2 + by, r.y2 + by}); }

bool Meets(const VRect& a, const VRect& b) { return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2; }

double Cross(const VPt& o, const VPt& a, const VPt& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool Inside(const VPt& p, const VPt (&q)[4])
{
    int side = 0;
    for (int i = 0; i < 4; ++i) {
        const double c = Cross(q[i], q[(i + 1) % 4], p);
        side += c > 0 ? 1 : c < 0 ? -1 : 0;
    }
    return std::abs(side) == 4;
}

double PointSegment(const VPt& p, const VPt& a, const VPt& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

bool Crosses(const VPt& a, const VPt& b, const VPt& c, const VPt& d)
{
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double SegmentSegment(const VPt& a, const VPt& b, const VPt& c, const VPt& d)
{
    if (Crosses(a, b, c, d)) return 0.0;
    return std::min({PointSegment(a, c, d), PointSegment(b, c, d), PointSegment(c, a, b), PointSegment(d, a, b)});
}

double QuadQuad(const VPt (&p)[4], const VPt (&q)[4])
{
    if (Inside(p[0], q) || Inside(q[0], p)) return 0.0;
    double best = DBL_MAX;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) best = std::min(best, SegmentSegment(p[i], p[(i + 1) % 4], q[j], q[(j + 1) % 4]));
    return best;
}

// A line enters the label, or passes nearer than the gap.
bool Crossing(const Seg& s, const VPt (&q)[4]) { return VCalcQuadDistance(s.a, s.b, q) < kLineGap; }

// The figure's marks, lines and texts; a group of fixed paper size other than a mark (a north
// arrow) is neither.
struct Parts {
    std::vector<Mark> marks;
    std::vector<Seg> segs;
    std::vector<Label> labels;
};

void Collect(VGdbRec* rec, Parts* p)
{
    auto* tbl = static_cast<VGdbTbl*>(rec);
    for (VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) {
        if (!c->IsOKRec()) continue;
        if (c->TypeNo() == VCMDCALCPRINT_PLOT_TYPE) {
            const VRect b = BoxOf(c);
            p->marks.push_back({VPt{(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2}, std::max(b.x2 - b.x1, b.y2 - b.y1) / 2});
        } else if (c->GetID() == VGDBID_ELM) {
            auto* elm = static_cast<VCElm*>(c);
            if (auto* s = dynamic_cast<VString*>(elm->GetVShape())) {
                Label l{elm, s, {}, VRect()};
                if (s->Get4Pt(l.q)) {
                    l.box = QuadBox(l.q);
                    p->labels.push_back(l);
                }
            } else if (const auto* line = dynamic_cast<const VLine*>(elm->GetVShape())) {
                p->segs.push_back({line->start, line->end});
            }
        } else if (dynamic_cast<VGdbTbl*>(c) && !(c->GetFlag() & 0x600)) {
            Collect(c, p);
        }
    }
}

// Where the parts lie: each cell of a grid over the figure lists the parts whose box, grown by
// the gap kept from them, reaches it, so that a place is checked against its neighbours only.
class Index {
public:
    enum Kind : int { kMark = 0, kSeg = 1, kLabel = 2 };

    Index(const Parts& p, const VRect& area) : m_parts(p)
    {
        m_x0 = area.x1;
        m_y0 = area.y1;
        m_nx = std::clamp(static_cast<int>((area.x2 - area.x1) / kCell) + 1, 1, 4096);
        m_ny = std::clamp(static_cast<int>((area.y2 - area.y1) / kCell) + 1, 1, 4096);
        for (auto& k : m_cells) k.resize(static_cast<size_t>(m_nx) * m_ny);
        for (size_t i = 0; i < p.marks.size(); ++i) Add(kMark, i, Reach(kMark, i));
        for (size_t i = 0; i < p.segs.size(); ++i) Add(kSeg, i, Reach(kSeg, i));
        for (size_t i = 0; i < p.labels.size(); ++i) Add(kLabel, i, Reach(kLabel, i));
        for (auto& s : m_seen) s.assign(std::max({p.marks.size(), p.segs.size(), p.labels.size()}), 0);
    }

    // The label's entries follow it after a move.
    void MoveLabel(size_t i, const VRect& before)
    {
        ForCells(kLabel, Grown(before, kLabelGap), [&](std::vector<size_t>& cell) {
            cell.erase(std::remove(cell.begin(), cell.end(), i), cell.end());
            return true;
        });
        Add(kLabel, i, Reach(kLabel, i));
    }

    // 0 where the label self at q meets a mark or a line, 1 where it is clear of them but meets
    // another label, 2 where it is clear of everything. The marks and lines are looked at first,
    // as they decide most places and cost least.
    int Clearance(size_t self, const VPt (&q)[4])
    {
        const VRect box = QuadBox(q);
        ++m_stamp;
        bool clear = true;
        auto marks = [&](std::vector<size_t>& cell) {
            for (size_t i : cell) {
                if (!First(kMark, i) || !Meets(box, Reach(kMark, i))) continue;
                const Mark& m = m_parts.marks[i];
                if (VCalcQuadDistance(m.c, q) < m.r + kMarkGap) return clear = false;
            }
            return true;
        };
        auto segs = [&](std::vector<size_t>& cell) {
            for (size_t i : cell)
                if (First(kSeg, i) && Meets(box, Reach(kSeg, i)) && Crossing(m_parts.segs[i], q)) return clear = false;
            return true;
        };
        if (!ForCells(kMark, box, marks) || !ForCells(kSeg, box, segs)) return 0;
        bool alone = true;
        ForCells(kLabel, box, [&](std::vector<size_t>& cell) {
            for (size_t i : cell)
                if (i != self && First(kLabel, i) && Meets(box, Reach(kLabel, i)) &&
                    QuadQuad(q, m_parts.labels[i].q) < kLabelGap)
                    return alone = false;
            return true;
        });
        return clear ? (alone ? 2 : 1) : 0;
    }

private:
    // Whether the part is met for the first time in this look.
    bool First(int kind, size_t i)
    {
        unsigned& seen = m_seen[kind][i];
        if (seen == m_stamp) return false;
        seen = m_stamp;
        return true;
    }

    VRect Reach(int kind, size_t i) const
    {
        if (kind == kMark) {
            const Mark& m = m_parts.marks[i];
            return Grown(VRect(m.c, m.c), m.r + kMarkGap);
        }
        if (kind == kSeg) {
            VRect b(m_parts.segs[i].a, m_parts.segs[i].b);
            b.Sort();
            return Grown(b, kLineGap);
        }
        return Grown(m_parts.labels[i].box, kLabelGap);
    }

    void Add(int kind, size_t i, const VRect& r)
    {
        ForCells(kind, r, [&](std::vector<size_t>& cell) {
            cell.push_back(i);
            return true;
        });
    }

    // f on every cell of kind's grid that r reaches, until f gives false; false then.
    template <class F> bool ForCells(int kind, const VRect& r, F f)
    {
        const int cx1 = std::clamp(static_cast<int>(std::floor((r.x1 - m_x0) / kCell)), 0, m_nx - 1);
        const int cx2 = std::clamp(static_cast<int>(std::floor((r.x2 - m_x0) / kCell)), 0, m_nx - 1);
        const int cy1 = std::clamp(static_cast<int>(std::floor((r.y1 - m_y0) / kCell)), 0, m_ny - 1);
        const int cy2 = std::clamp(static_cast<int>(std::floor((r.y2 - m_y0) / kCell)), 0, m_ny - 1);
        for (int y = cy1; y <= cy2; ++y)
            for (int x = cx1; x <= cx2; ++x)
                if (!f(m_cells[kind][static_cast<size_t>(y) * m_nx + x])) return false;
        return true;
    }

    const Parts& m_parts;
    double m_x0 = 0, m_y0 = 0;
    int m_nx = 1, m_ny = 1;
    std::vector<std::vector<size_t>> m_cells[3];
    std::vector<unsigned> m_seen[3];
    unsigned m_stamp = 0;
};

bool InFrame(const VPt (&q)[4], const VRect& frame)
{
    for (const VPt& p : q)
        if (p.x < frame.x1 || p.x > frame.x2 || p.y < frame.y1 || p.y > frame.y2) return false;
    return true;
}

// The smallest move, ring by ring, that clears the label of everything, or else the smallest that
// clears it of the marks and lines; false when none within reach and the frame does.
bool FindClearMove(Index& index, size_t i, const Label& l, const VRect& frame, VPt* by)
{
    bool fallback = false;
    for (double ring : kRings) {
        for (int k = 0; k < kDirections; ++k) {
            const double a = 2.0 * M_PI * k / kDirections;
            const VPt d{ring * std::cos(a), ring * std::sin(a)};
            VPt q[4];
            for (int j = 0; j < 4; ++j) q[j] = VPt{l.q[j].x + d.x, l.q[j].y + d.y};
            if (!InFrame(q, frame)) continue;
            const int c = index.Clearance(i, q);
            if (c == 2) {
                *by = d;
                return true;
            }
            if (c == 1 && !fallback) {
                *by = d;
                fallback = true;
            }
        }
    }
    return fallback;
}

} // namespace

double VCalcQuadDistance(const VPt& p, const VPt (&q)[4])
{
    if (Inside(p, q)) return 0.0;
    double best = DBL_MAX;
    for (int i = 0; i < 4; ++i) best = std::min(best, PointSegment(p, q[i], q[(i + 1) % 4]));
    return best;
}

double VCalcQuadDistance(const VPt& a, const VPt& b, const VPt (&q)[4])
{
    if (Inside(a, q) || Inside(b, q)) return 0.0;
    double best = DBL_MAX;
    for (int i = 0; i < 4; ++i) best = std::min(best, SegmentSegment(a, b, q[i], q[(i + 1) % 4]));
    return best;
}

void VCalcClearImageLabels(VGdbRec* fig, const VRect& frame)
{
    Parts parts;
    Collect(fig, &parts);
    if (parts.labels.empty()) return;
    VRect inside = frame;
    inside.Sort();
    Index index(parts, Grown(inside, 2 * kCell));
    for (size_t i = 0; i < parts.labels.size(); ++i) {
        Label& l = parts.labels[i];
        // A label clear of the marks and lines stays, beside another label or not.
        if (index.Clearance(i, l.q) > 0) continue;
        VPt by;
        if (!FindClearMove(index, i, l, inside, &by)) continue;
        l.s->p1 = VPt{l.s->p1.x + by.x, l.s->p1.y + by.y};
        l.s->p2 = VPt{l.s->p2.x + by.x, l.s->p2.y + by.y};
        for (VPt& p : l.q) p = VPt{p.x + by.x, p.y + by.y};
        const VRect before = l.box;
        l.box = QuadBox(l.q);
        index.MoveLabel(i, before);
        l.elm->InitRect(1);
    }
}
