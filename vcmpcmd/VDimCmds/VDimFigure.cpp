#include "VDimFigure.h"

#include "VTextCodec.h"

#include <QColor>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDeg = M_PI / 180.0;

// An arc of the figure: centre, radius and the angles from and to, in degrees counter-clockwise
// from the right as the screen shows them.
struct ArcPiece {
    QPointF centre;
    double radius;
    double from;
    double to;
};

// A mark: its text and where its centre stands.
struct MarkAt {
    QPointF at;
    const char* text;
};

// Everything a figure draws, in the widget's pixels.
struct Plan {
    std::vector<QLineF> lines;
    std::vector<ArcPiece> arcs;
    std::vector<ArcPiece> measured; // the measured arc, drawn heavier
    std::vector<QPointF> points;    // the measured points
    std::vector<QLineF> arrows;     // from a point behind the head to its tip
    std::vector<QLineF> helps;      // the help lines that show a marked length, with their ticks
    std::vector<ArcPiece> helpArcs;
    std::vector<MarkAt> marks;

    // The length from a to b marked: a help line offset by off with a tick at each end, and the
    // mark beyond it by gap.
    void Measure(const QPointF& a, const QPointF& b, const QPointF& off, double gap, const char* text);
    // The box of everything drawn, the marks' texts of the given size included.
    QRectF Bounds(const QSizeF& mark) const;
};

QPointF Unit(const QPointF& v)
{
    const double n = std::hypot(v.x(), v.y());
    return n > 0 ? v / n : QPointF();
}

void Plan::Measure(const QPointF& a, const QPointF& b, const QPointF& off, double gap, const char* text)
{
    const QPointF along = Unit(b - a);
    const QPointF tick = QPointF(-along.y(), along.x()) * 3.0;
    helps.push_back(QLineF(a + off, b + off));
    for (const QPointF& end : {a + off, b + off}) helps.push_back(QLineF(end - tick, end + tick));
    marks.push_back({(a + b) / 2 + off + Unit(off) * gap, text});
}

// The point of the circle about c of radius r at angle deg (screen y runs down).
QPointF OnCircle(const QPointF& c, double r, double deg)
{
    return c + QPointF(std::cos(deg * kDeg), -std::sin(deg * kDeg)) * r;
}

QRectF Plan::Bounds(const QSizeF& mark) const
{
    QRectF box;
    auto add = [&box](const QRectF& r) { box = box.isNull() ? r : box.united(r); };
    auto addPoint = [&add](const QPointF& pt) { add(QRectF(pt - QPointF(3, 3), QSizeF(6, 6))); };
    for (const auto* set : {&lines, &arrows, &helps})
        for (const QLineF& l : *set) {
            addPoint(l.p1());
            addPoint(l.p2());
        }
    for (const auto* set : {&arcs, &measured, &helpArcs})
        for (const ArcPiece& a : *set)
            for (int i = 0; i <= 8; ++i) addPoint(OnCircle(a.centre, a.radius, a.from + (a.to - a.from) * i / 8));
    for (const QPointF& pt : points) addPoint(pt);
    for (const MarkAt& m : marks) add(QRectF(m.at - QPointF(mark.width() / 2, mark.height() / 2), mark));
    return box;
}

// How far a mark's text reaches from its centre along the unit direction u.
double Reach(const QSizeF& text, const QPointF& u)
{
    return std::abs(u.x()) * text.width() / 2 + std::abs(u.y()) * text.height() / 2;
}

// The help lines of a length stand this far off the line they measure.
constexpr double kOff = 8;

Plan WhiskerPlan(const QRectF& a, const QSizeF& mark)
{
    Plan p;
    const double m = 3;
    const double h = mark.height();
    const double w = std::max(mark.width() * 2.5, a.width() * 0.22);
    const double y = a.center().y() + h * 0.6;
    const QPointF s(a.left() + m + w, y), e(a.right() - m - w, y);
    const QPointF so(a.left() + m, y), eo(a.right() - m, y);
    // The measured ends stand as short cross lines; the whiskers carry their arrows inward onto
    // them, as the scissors form draws them.
    const QPointF across(0, h * 0.45);
    p.lines = {QLineF(s, e), QLineF(so, s), QLineF(e, eo), QLineF(s - across, s + across),
               QLineF(e - across, e + across)};
    p.arrows = {QLineF(so, s), QLineF(eo, e)};
    const QPointF up(0, -(h * 0.45 + kOff));
    p.Measure(so, s, up, 2 + h / 2, "①");
    p.Measure(e, eo, up, 2 + h / 2, "②");
    return p;
}

Plan LinearPlan(const QRectF& a, const QSizeF& mark)
{
    Plan p;
    const double m = 3;
    const double h = mark.height();
    const double w = std::max(mark.width() * 2.5, a.width() * 0.17);
    const double over = h * 1.3;
    const double line = a.top() + m + h * 1.15 + kOff;
    const double base = a.bottom() - m - 3;
    const double gap = std::min(h * 1.3, (base - line) / 3);
    const double l = a.left() + m + w, r = a.right() - m - w;
    p.lines = {QLineF(l, base - gap, l, line - over), QLineF(r, base - gap, r, line - over), QLineF(l, line, r, line),
               QLineF(l - w, line, l, line), QLineF(r, line, r + w, line)};
    p.points = {QPointF(l, base), QPointF(r, base)};
    p.arrows = {QLineF(l - w, line, l, line), QLineF(r + w, line, r, line)};
    // The lengths along the extension lines are marked inside them, the whiskers' above them.
    const QPointF right(kOff, 0), left(-kOff, 0);
    const double side = 2 + mark.width() / 2;
    p.Measure(QPointF(l, base), QPointF(l, base - gap), right, side, "①");
    p.Measure(QPointF(l, base - gap), QPointF(l, line), right, side, "②");
    p.Measure(QPointF(l, line), QPointF(l, line - over), right, side, "③");
    p.Measure(QPointF(r, base), QPointF(r, base - gap), left, side, "④");
    p.Measure(QPointF(r, line), QPointF(r, line - over), left, side, "⑤");
    const QPointF up(0, -kOff);
    p.Measure(QPointF(l - w, line), QPointF(l, line), up, 2 + h / 2, "⑥");
    p.Measure(QPointF(r, line), QPointF(r + w, line), up, 2 + h / 2, "⑦");
    return p;
}

// The arc figure with the dimension arc's radius r2, its top at the area's top.
Plan ArcPlanOf(const QRectF& a, const QSizeF& mark, double r2)
{
    Plan p;
    const double h = mark.height();
    const double half = 32, whisker = 13; // degrees: half the measured sweep, a whisker's sweep
    const double r1 = r2 * 0.42;
    const double gap = std::min(h * 1.3, (r2 - r1) / 3);
    const double over = h * 1.3;
    const QPointF c(a.center().x(), a.top() + r2);
    const double s = 90 + half, e = 90 - half;
    p.measured = {{c, r1, e, s}};
    p.points = {OnCircle(c, r1, s), OnCircle(c, r1, e)};
    p.lines = {QLineF(OnCircle(c, r1 + gap, s), OnCircle(c, r2 + over, s)),
               QLineF(OnCircle(c, r1 + gap, e), OnCircle(c, r2 + over, e))};
    p.arcs = {{c, r2, e, s}, {c, r2, s, s + whisker}, {c, r2, e - whisker, e}};
    // Each whisker's arrow points along the dimension arc, into the sweep.
    p.arrows = {QLineF(OnCircle(c, r2, s + 4), OnCircle(c, r2, s)), QLineF(OnCircle(c, r2, e - 4), OnCircle(c, r2, e))};
    // Across the extension line at deg, towards the inside of the sweep.
    auto inward = [](double deg, double sign) { return QPointF(std::sin(deg * kDeg), std::cos(deg * kDeg)) * sign; };
    const QPointF is = inward(s, 1), ie = inward(e, -1);
    auto radial = [&](double deg, double from, double to, const QPointF& u, const char* text) {
        p.Measure(OnCircle(c, from, deg), OnCircle(c, to, deg), u * kOff, 2 + Reach(mark, u), text);
    };
    radial(s, r1, r1 + gap, is, "①");
    radial(s, r1 + gap, r2, is, "②");
    radial(s, r2, r2 + over, is, "③");
    radial(e, r1, r1 + gap, ie, "④");
    radial(e, r2, r2 + over, ie, "⑤");
    // The whiskers' lengths stand on help arcs just outside them, with radial ticks.
    const double ring = r2 + kOff;
    auto along = [&](double from, double to, const char* text) {
        p.helpArcs.push_back({c, ring, from, to});
        for (double end : {from, to}) {
            const QPointF u = OnCircle(QPointF(), 3, end);
            p.helps.push_back(QLineF(OnCircle(c, ring, end) - u, OnCircle(c, ring, end) + u));
        }
        const double mid = (from + to) / 2;
        const QPointF out = OnCircle(QPointF(), 1, mid);
        p.marks.push_back({OnCircle(c, ring, mid) + out * (2 + Reach(mark, out)), text});
    };
    along(s, s + whisker, "⑥");
    along(e - whisker, e, "⑦");
    return p;
}

// The largest arc figure the area holds whole.
Plan ArcPlan(const QRectF& a, const QSizeF& mark)
{
    const QRectF room = a.adjusted(3, 3, -3, -3);
    double r2 = room.width();
    Plan p = ArcPlanOf(room, mark, r2);
    for (int i = 0; i < 60; ++i) {
        const QRectF box = p.Bounds(mark);
        if (box.width() <= room.width() && box.height() <= room.height()) break;
        r2 *= 0.96;
        p = ArcPlanOf(room, mark, r2);
    }
    return p;
}

// The plan moved so that what it draws stands in the middle of the area.
Plan Centred(Plan p, const QRectF& a, const QSizeF& mark)
{
    const QPointF d = a.center() - p.Bounds(mark).center();
    for (auto* set : {&p.lines, &p.arrows, &p.helps})
        for (QLineF& l : *set) l.translate(d);
    for (auto* set : {&p.arcs, &p.measured, &p.helpArcs})
        for (ArcPiece& arc : *set) arc.centre += d;
    for (QPointF& pt : p.points) pt += d;
    for (MarkAt& m : p.marks) m.at += d;
    return p;
}

Plan PlanOf(VDimFigureKind kind, const QRectF& area, const QFont& font)
{
    const QFontMetricsF fm(font);
    const QSizeF mark(fm.horizontalAdvance(VToQString("⑦")), fm.height());
    switch (kind) {
    case VDimFigureKind::Whiskers: return Centred(WhiskerPlan(area, mark), area, mark);
    case VDimFigureKind::Linear: return Centred(LinearPlan(area, mark), area, mark);
    case VDimFigureKind::Arc: return Centred(ArcPlan(area, mark), area, mark);
    }
    return {};
}

void DrawArc(QPainter& p, const ArcPiece& a)
{
    QPainterPath path(OnCircle(a.centre, a.radius, a.from));
    path.arcTo(QRectF(a.centre.x() - a.radius, a.centre.y() - a.radius, 2 * a.radius, 2 * a.radius), a.from,
               a.to - a.from);
    p.drawPath(path);
}

void DrawArrow(QPainter& p, const QLineF& shaft, const QColor& colour)
{
    const QPointF tip = shaft.p2();
    const QPointF u = Unit(shaft.p2() - shaft.p1());
    const QPointF n(-u.y(), u.x());
    const double len = 8, wide = 3;
    const QPointF head[3] = {tip, tip - u * len + n * wide, tip - u * len - n * wide};
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head, 3);
    p.setBrush(Qt::NoBrush);
}

} // namespace

VDimFigure::VDimFigure(VDimFigureKind kind, QWidget* parent) : VCalcFigure(parent), m_kind(kind) {}

QRectF VDimFigure::Area() const { return QRectF(rect()).adjusted(2, 2, -2, -2); }

std::vector<VDimFigure::Mark> VDimFigure::Marks() const
{
    const QFontMetricsF fm(font());
    std::vector<Mark> out;
    for (const MarkAt& m : PlanOf(m_kind, Area(), font()).marks) {
        const QString s = VToQString(m.text);
        const QSizeF size(fm.horizontalAdvance(s), fm.height());
        out.push_back({s, QRectF(m.at - QPointF(size.width() / 2, size.height() / 2), size)});
    }
    return out;
}

void VDimFigure::Draw(QPainter& p, const QRectF& area)
{
    // The marks are the dialog's own ①..⑦, upright as beside the edits.
    p.setFont(font());
    const Plan plan = PlanOf(m_kind, area, font());
    p.setPen(QPen(HelpColour(), 1.0));
    for (const QLineF& l : plan.helps) p.drawLine(l);
    for (const ArcPiece& a : plan.helpArcs) DrawArc(p, a);
    p.setPen(QPen(LineColour(), 1.2));
    for (const QLineF& l : plan.lines) p.drawLine(l);
    for (const ArcPiece& a : plan.arcs) DrawArc(p, a);
    p.setPen(QPen(LineColour(), 2.0));
    for (const ArcPiece& a : plan.measured) DrawArc(p, a);
    for (const QLineF& a : plan.arrows) DrawArrow(p, a, LineColour());
    p.setPen(Qt::NoPen);
    p.setBrush(LineColour());
    for (const QPointF& pt : plan.points) p.drawEllipse(pt, 2.5, 2.5);
    p.setBrush(Qt::NoBrush);
    for (const MarkAt& m : plan.marks) Letter(p, m.at, m.text);
}
