/*
 * Paints the view's cursors with QPainter on transparent square pixmaps and returns each as a new
 * QCursor owned by the caller. VCanvasLoadCursor picks one of three painters by number: the frame,
 * the hand in two shapes, or one arrow shape turned to eight angles. Nothing is cached, so each
 * call paints again.
 */
#include "VCanvasCursors.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>

#include <cmath>

namespace {

// The shapes and hot spots below are written out for this size, so it cannot be changed alone.
constexpr int kSize = 32;

QPixmap Blank()
{
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    return pm;
}

void Outline(QPainter& p, const QPainterPath& path)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(path);
}

// Four corner brackets of a frame, hot spot in the middle.
QCursor ZoomFrame()
{
    QPixmap pm = Blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The wide white pass comes first and the narrow black one covers its middle, leaving a light
    // edge that keeps the frame visible on dark paper.
    for (const QColor& c : {QColor(Qt::white), QColor(Qt::black)}) {
        p.setPen(QPen(c, c == Qt::white ? 4 : 2, Qt::SolidLine, Qt::SquareCap));
        const int a = 5, b = 26, l = 7;
        p.drawLine(a, a, a + l, a);
        p.drawLine(a, a, a, a + l);
        p.drawLine(b, a, b - l, a);
        p.drawLine(b, a, b, a + l);
        p.drawLine(a, b, a + l, b);
        p.drawLine(a, b, a, b - l);
        p.drawLine(b, b, b - l, b);
        p.drawLine(b, b, b, b - l);
    }
    p.setPen(Qt::black);
    p.drawLine(14, 16, 18, 16);
    p.drawLine(16, 14, 16, 18);
    p.end();
    return QCursor(pm, 16, 16);
}

// A hand: open (fingers spread) or pointing (the index finger up).
QCursor Hand(bool pointing)
{
    QPixmap pm = Blank();
    QPainter p(&pm);
    QPainterPath path;
    path.addRoundedRect(QRectF(8, 14, 16, 13), 4, 4);
    if (pointing) {
        path.addRoundedRect(QRectF(12, 2, 5, 16), 2.5, 2.5);
    } else {
        // The fingers start at x 8, 12, 16 and 20; the two outer ones begin 3 pixels lower. All
        // reach down into the palm, which starts at y 14.
        for (int i = 0; i < 4; ++i) path.addRoundedRect(QRectF(8 + i * 4, 4 + (i == 0 || i == 3 ? 3 : 0), 4, 13), 2, 2);
        path.addRoundedRect(QRectF(3, 14, 8, 4), 2, 2);
    }
    // Merging the overlapping parts first gives one outer contour; otherwise the edges of the
    // fingers would be stroked across the palm.
    Outline(p, path.simplified());
    p.end();
    return QCursor(pm, pointing ? 14 : 16, pointing ? 2 : 16);
}

// An arrow pointing in the direction angle (degrees, 0 right, counter-clockwise on the screen),
// its tip at the hot spot near that edge of the cursor.
QCursor Arrow(double angle)
{
    QPixmap pm = Blank();
    QPainter p(&pm);
    QPainterPath arrow;
    arrow.moveTo(14, 0);
    arrow.lineTo(2, -9);
    arrow.lineTo(2, -4);
    arrow.lineTo(-12, -4);
    arrow.lineTo(-12, 4);
    arrow.lineTo(2, 4);
    arrow.lineTo(2, 9);
    arrow.closeSubpath();
    QTransform t;
    t.translate(16, 16);
    // The turn applies to the points before the shift to the middle. Qt's y axis points down,
    // hence the minus sign: at 90 degrees the tip (14, 0) goes to (0, -14) and lands on (16, 2),
    // the same hot spot computed below.
    t.rotate(-angle);
    Outline(p, t.map(arrow));
    p.end();
    const double r = angle * 3.14159265358979 / 180.0;
    const int hx = static_cast<int>(std::lround(16 + 14 * std::cos(r)));
    const int hy = static_cast<int>(std::lround(16 - 14 * std::sin(r)));
    return QCursor(pm, std::min(kSize - 1, std::max(0, hx)), std::min(kSize - 1, std::max(0, hy)));
}

} // namespace

std::unique_ptr<QCursor> VCanvasLoadCursor(int resource)
{
    switch (resource) {
    case 20000: return std::make_unique<QCursor>(ZoomFrame());
    case 20001: return std::make_unique<QCursor>(Hand(false));
    case 20002: return std::make_unique<QCursor>(Hand(true));
    case 20003: return std::make_unique<QCursor>(Arrow(180));
    case 20004: return std::make_unique<QCursor>(Arrow(0));
    case 20005: return std::make_unique<QCursor>(Arrow(90));
    case 20006: return std::make_unique<QCursor>(Arrow(270));
    case 20007: return std::make_unique<QCursor>(Arrow(135));
    case 20008: return std::make_unique<QCursor>(Arrow(225));
    case 20009: return std::make_unique<QCursor>(Arrow(45));
    case 20010: return std::make_unique<QCursor>(Arrow(315));
    // An unknown number still yields a usable cursor, so the result is never null.
    default: return std::make_unique<QCursor>(Qt::ArrowCursor);
    }
}
