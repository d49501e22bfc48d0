/*
 * Paints small labelled geometry sketches: paintEvent lays the ground and frame, sets an italic
 * font, and hands the inside area to the derived class's Draw. Each Draw takes its margins from
 * the font height, so that the letters fit round the shape, and its lengths from the space left,
 * with a floor of 10 pixels. Screen y grows downwards, so a point higher up has the smaller y.
 * Letter, Segment and RightAngle leave their own pen in the painter, so direct drawing after them
 * has to set its pen again.
 */
#include "VCalcFigure.h"

#include "VTextCodec.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kLine(0, 0, 0);
const QColor kHelp(90, 90, 90);
const QColor kLetter(0, 0, 160);

QPointF Unit(const QPointF& v)
{
    const double n = std::hypot(v.x(), v.y());
    // A zero vector stays zero instead of being divided by 0, so an offset built on it simply
    // vanishes.
    return n > 0 ? v / n : QPointF();
}

// A perpendicular of v, turned a quarter clockwise on the screen.
QPointF Normal(const QPointF& v) { return QPointF(-v.y(), v.x()); }

// The small square that marks a right angle at foot, between the directions along and up.
void RightAngle(QPainter& p, const QPointF& foot, const QPointF& along, const QPointF& up, double size)
{
    // The directions may have any length, since just their unit vectors count; the two lines meet
    // at the square's corner opposite foot.
    const QPointF a = foot + Unit(along) * size;
    const QPointF b = foot + Unit(up) * size;
    p.setPen(QPen(kHelp, 1.0));
    p.drawLine(a, a + Unit(up) * size);
    p.drawLine(b, b + Unit(along) * size);
}

QPointF Foot(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    const double t = len2 > 0 ? ((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / len2 : 0;
    return a + d * t;
}

} // namespace

VCalcFigure::VCalcFigure(QWidget* parent) : QWidget(parent) {}

void VCalcFigure::Letter(QPainter& p, const QPointF& at, const char* text)
{
    const QString s = VToQString(text);
    // Measured with the painter's current font, so the font must be set before any letter is
    // placed.
    const QFontMetricsF m(p.font());
    const QSizeF size(m.horizontalAdvance(s), m.height());
    p.setPen(kLetter);
    p.drawText(QRectF(at.x() - size.width() / 2, at.y() - size.height() / 2, size.width(), size.height()),
               Qt::AlignCenter, s);
}

void VCalcFigure::Segment(QPainter& p, const QPointF& a, const QPointF& b, Qt::PenStyle style)
{
    p.setPen(QPen(style == Qt::SolidLine ? kLine : kHelp, 1.2, style));
    p.drawLine(a, b);
}

QColor VCalcFigure::LineColour() { return kLine; }
QColor VCalcFigure::HelpColour() { return kHelp; }

void VCalcFigure::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF r(rect());
    p.fillRect(r, Qt::white);
    // The sunken frame of a picture control.
    p.setPen(QColor(160, 160, 160));
    // The right and bottom of a QRectF lie one past the last pixel, hence the steps of 1 back into
    // the widget.
    p.drawLine(r.topLeft(), r.topRight() - QPointF(1, 0));
    p.drawLine(r.topLeft(), r.bottomLeft() - QPointF(0, 1));
    p.setPen(QColor(255, 255, 255));
    p.drawLine(r.bottomLeft() - QPointF(0, 1), r.bottomRight() - QPointF(1, 1));
    p.drawLine(r.topRight() - QPointF(1, 0), r.bottomRight() - QPointF(1, 1));
    // Switched on after the frame, whose straight one-pixel lines are drawn without smoothing.
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setItalic(true);
    p.setFont(f);
    Draw(p, r.adjusted(2, 2, -2, -2));
}

void ArcTriCalcFigure::Draw(QPainter& p, const QRectF& area)
{
    const double theta = 60.0 * M_PI / 180.0;
    const double m = QFontMetricsF(p.font()).height() * 1.3;
    // A 60 degree sector is radius wide and radius * sin 60 high, so the tighter of the two limits
    // decides. With m 13 and an area of 200 by 150, the width allows 174 and the height 124 /
    // 0.866, about 143, which is taken.
    const double radius = std::max(10.0, std::min(area.width() - 2 * m, (area.height() - 2 * m) / std::sin(theta)));
    // Half the sector's height below the middle, which centres the figure vertically.
    const double base = area.center().y() + radius * std::sin(theta) / 2;
    const QPointF o(area.left() + m, base);
    const QPointF s(o.x() + radius, base);
    const QPointF e(o.x() + radius * std::cos(theta), base - radius * std::sin(theta));
    const QPointF foot(e.x(), base);
    const QPointF mid = (s + e) / 2;
    const QPointF top(o.x() + radius * std::cos(theta / 2), base - radius * std::sin(theta / 2));

    Segment(p, o, s);
    Segment(p, o, e);
    QPainterPath arc(s);
    // Starts at angle 0, which is s, so the path gets no joining line; arcTo counts in degrees,
    // anticlockwise.
    arc.arcTo(QRectF(o.x() - radius, o.y() - radius, 2 * radius, 2 * radius), 0, 60);
    p.setPen(QPen(kLine, 1.8));
    p.drawPath(arc);
    Segment(p, s, e);
    Segment(p, e, foot, Qt::DashLine);
    Segment(p, mid, top, Qt::DotLine);
    RightAngle(p, foot, o - foot, e - foot, radius * 0.06);
    const double small = radius * 0.2;
    p.setPen(QPen(kHelp, 1.0));
    // Unlike arcTo, drawArc counts in sixteenths of a degree, so 60 degrees are 960.
    p.drawArc(QRectF(o.x() - small, o.y() - small, 2 * small, 2 * small), 0, 60 * 16);
    p.setBrush(kLine);
    p.drawEllipse(o, 2.0, 2.0);
    p.setBrush(Qt::NoBrush);

    const double gap = QFontMetricsF(p.font()).height() * 0.6;
    // The normal of o - e points up and to the left, which puts the letter outside the sector.
    Letter(p, (o + e) / 2 + Unit(Normal(o - e)) * gap, "R");
    Letter(p, o + QPointF(std::cos(theta / 2), -std::sin(theta / 2)) * (small + gap), "θ");
    Letter(p, mid + Unit(o - mid) * gap * 1.2, "g");
    // top - o is one radius long, so the factor sets the letter 1.6 gaps beyond the arc.
    Letter(p, o + (top - o) * (1 + 1.6 * gap / radius), "k");
    Letter(p, (mid + top) / 2 + Unit(e - s) * gap * 1.3, "L");
    Letter(p, (e + foot) / 2 + QPointF(-gap, 0), "h");
    Letter(p, (o + foot) / 2 + QPointF(0, gap), "a");
    Letter(p, (foot + s) / 2 + QPointF(0, gap), "b");
}

void TriCalcFigure::Draw(QPainter& p, const QRectF& area)
{
    const double m = QFontMetricsF(p.font()).height() * 1.3;
    const double w = std::max(10.0, area.width() - 2 * m);
    // The height follows the area but stays within 1.15 times the width, so a tall window does not
    // stretch the triangle.
    const double h = std::max(10.0, std::min(area.height() - 2 * m, w * 1.15));
    const double top = area.center().y() - h / 2;
    const QPointF c(area.left() + m, top + h);
    const QPointF b(area.left() + m + w, top + h);
    const QPointF a(area.left() + m + w * 0.38, top);
    const QPointF centre = (a + b + c) / 3;

    const QPointF fa = Foot(a, b, c), fb = Foot(b, c, a), fc = Foot(c, a, b);
    Segment(p, a, fa, Qt::DashLine);
    Segment(p, b, fb, Qt::DashLine);
    Segment(p, c, fc, Qt::DashLine);
    const double mark = w * 0.05;
    RightAngle(p, fa, b - fa, a - fa, mark);
    RightAngle(p, fb, a - fb, b - fb, mark);
    RightAngle(p, fc, b - fc, c - fc, mark);
    // The outline comes after the heights and square marks, so it covers their ends on the sides.
    p.setPen(QPen(kLine, 1.8));
    const QPointF corners[3] = {a, b, c};
    p.drawPolygon(corners, 3);

    const double gap = QFontMetricsF(p.font()).height() * 0.7;
    // Pushes a letter away from the centroid, which lies inside the triangle, so corner and side
    // names both land outside.
    auto outward = [&](const QPointF& at) { return at + Unit(at - centre) * gap; };
    Letter(p, outward(a), "A");
    Letter(p, outward(b), "B");
    Letter(p, outward(c), "C");
    Letter(p, outward((b + c) / 2), "a");
    Letter(p, outward((c + a) / 2), "b");
    Letter(p, outward((a + b) / 2), "c");
    // Each height's name beside its line, on the side that keeps it off the base.
    auto beside = [&](const QPointF& from, const QPointF& to, double side) {
        // At 0.4 of the way from the corner to the foot; the sign of side picks the side of the
        // line. A height going straight down has its normal to the left, so -0.9 puts ha on the
        // right.
        const QPointF at = from + (to - from) * 0.4;
        return at + Unit(Normal(to - from)) * gap * side;
    };
    Letter(p, beside(a, fa, -0.9), "ha");
    Letter(p, beside(b, fb, 1.0), "hb");
    Letter(p, beside(c, fc, -1.0), "hc");
}
