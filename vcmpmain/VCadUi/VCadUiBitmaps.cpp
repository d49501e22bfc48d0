// The 24 x 24 pictures of the calculation panel buttons 4000 to 4035, drawn once per request; an
// id no panel button uses has none.

#include "VCadUiApp.h"
#include "VResource.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

const QColor kInk(40, 40, 40);
const QColor kGreen(0, 140, 40);
const QColor kRed(200, 30, 30);
const QColor kBlue(20, 70, 190);

// Centres the text on the whole picture. The size is in pixels, not points, so the letters fill
// the same part of the 24 pixels whatever the screen's resolution. The font and pen stay changed
// in the painter afterwards.
void Label(QPainter& p, const QString& text, const QColor& colour, int pixelSize = 8)
{
    QFont f = p.font();
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, text);
}

// Draws a shaft and a filled head that reaches 2 pixels beyond the given end, so callers leave
// room for it. From (4, 12) to (18, 12) the tip lies at (20, 12) and the back corners at (14, 16)
// and (14, 8).
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour)
{
    p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // d is the direction of the shaft at length 1, and n below is d turned by a right angle. The
    // lower bound of 1 avoids a division by zero when both ends coincide.
    const QPointF d = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF n(-d.y(), d.x());
    QPainterPath head;
    head.moveTo(to + d * 2);
    head.lineTo(to - d * 4 + n * 4);
    head.lineTo(to - d * 4 - n * 4);
    head.closeSubpath();
    p.fillPath(head, colour);
}

// Painted from back to front: the upper paper, the grey body, then the lower paper, which starts
// at y = 15 and so covers the last 2 pixels of the body.
void Printer(QPainter& p)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 3, 10, 7));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(3, 10, 18, 7));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 15, 10, 6));
}

// A page of rows.
void Sheet(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(r);
    // Rows are 3 pixels apart and stop 1.5 short of the lower edge. A sheet from y = 3 to 20 gets
    // five, at 6, 9, 12, 15 and 18; one from 3 to 15 gets three.
    for (double y = r.top() + 3; y < r.bottom() - 1.5; y += 3)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void Plus(QPainter& p, QPointF at, const QColor& colour)
{
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at - QPointF(4, 0), at + QPointF(4, 0));
    p.drawLine(at - QPointF(0, 4), at + QPointF(0, 4));
}

void Eye(QPainter& p)
{
    QPainterPath lid;
    // A quadratic curve goes only halfway to its control point: the controls at y = 1 and 23 give
    // a lid from 6.5 to 17.5, which leaves room for the iris from 8 to 16.
    lid.moveTo(2, 12);
    lid.quadTo(12, 1, 22, 12);
    lid.quadTo(12, 23, 2, 12);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(lid);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(12, 12), 4, 4);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(12, 12), 1.5, 1.5);
}

// Each call starts with a fresh painter, which has no brush, so a shape drawn before a brush is
// set is only an outline. Within a case, later shapes cover earlier ones.
QImage Draw(UINT id)
{
    QImage image(24, 24, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is cleared before anything is drawn.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (id) {
    case 4000:
        p.setPen(QPen(kInk, 1.5));
        p.drawRect(QRectF(3, 3, 10, 18));
        Arrow(p, QPointF(9, 12), QPointF(19, 12), kRed);
        break;
    case 4001:
        p.setPen(QPen(kGreen, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4, 13), QPointF(10, 19), QPointF(20, 5)}));
        break;
    case 4002:
        p.setPen(QPen(kRed, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(19, 19));
        p.drawLine(QPointF(19, 5), QPointF(5, 19));
        break;
    case 4003:
        p.setPen(QPen(kBlue, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 4), QPointF(12, 20));
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        break;
    case 4004:
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(3, 5), QPointF(21, 5));
        p.drawLine(QPointF(3, 19), QPointF(21, 19));
        Arrow(p, QPointF(4, 12), QPointF(16, 12), kBlue);
        break;
    case 4005:
        p.setPen(QPen(kRed, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        break;
    case 4006:
    case 4013:
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(230, 230, 210));
        p.drawRoundedRect(QRectF(4, 2, 16, 20), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 4, 12, 5));
        // Nine keys of 2.5 pixels: columns start at x = 6.5, 10.5 and 14.5, rows at y = 11, 14.5
        // and 18, so the last key ends at (17, 20.5), inside the case.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) p.fillRect(QRectF(6.5 + c * 4, 11 + r * 3.5, 2.5, 2.5), kInk);
        break;
    case 4007: Label(p, QStringLiteral("CSV"), kGreen); break;
    case 4008: {
        p.setPen(QPen(kBlue, 2.5));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc runs from 60 to 330 degrees, leaving a gap at the right, and the arrow sits at its
        // 60-degree end.
        p.drawArc(QRectF(5, 5, 14, 14), 60 * 16, 270 * 16);
        Arrow(p, QPointF(15, 4), QPointF(19, 7), kBlue);
        break;
    }
    case 4009:
        p.setPen(QPen(kInk, 3));
        // Eight teeth, 45 degrees apart, reach from radius 6 to 9. The disc of radius 6 is drawn
        // after them and covers their inner ends.
        for (int i = 0; i < 8; ++i) {
            const double a = i * 3.14159265358979 / 4;
            p.drawLine(QPointF(12 + 6 * std::cos(a), 12 + 6 * std::sin(a)),
                       QPointF(12 + 9 * std::cos(a), 12 + 9 * std::sin(a)));
        }
        p.setPen(QPen(kInk, 2));
        p.setBrush(QColor(200, 200, 200));
        p.drawEllipse(QPointF(12, 12), 6, 6);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 12), 2, 2);
        break;
    case 4010: Arrow(p, QPointF(20, 12), QPointF(6, 12), kRed); break;
    case 4011:
        p.setPen(QPen(kInk, 1.5));
        p.drawRect(QRectF(4, 4, 16, 16));
        p.setPen(QPen(kGreen, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPolyline(QPolygonF({QPointF(7, 12), QPointF(11, 16), QPointF(17, 7)}));
        break;
    case 4012:
        p.setPen(QPen(kInk, 1.5));
        p.drawRect(QRectF(3, 3, 18, 18));
        for (int r = 0; r < 4; ++r) p.drawLine(QPointF(6, 7 + r * 3.5), QPointF(18, 7 + r * 3.5));
        break;
    case 4014:
        p.setPen(QPen(kInk, 2));
        p.drawEllipse(QPointF(10, 10), 6, 6);
        // The handle starts at the rim: on the diagonal, a circle of radius 6 around (10, 10) ends
        // near 14.24.
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        p.fillRect(QRectF(8.5, 8.5, 3, 3), kRed);
        break;
    case 4015:
        p.fillRect(QRectF(15, 15, 5, 5), kRed);
        // The head ends near (14.4, 14.4), just short of the square that starts at 15.
        Arrow(p, QPointF(4, 4), QPointF(13, 13), kBlue);
        break;
    case 4026: Printer(p); break;
    case 4027:
        Printer(p);
        p.setPen(QPen(kInk, 1));
        // These lines lie on the lower paper, which is filled white, so they must follow Printer.
        p.drawLine(QPointF(9, 17), QPointF(15, 17));
        p.drawLine(QPointF(9, 19), QPointF(15, 19));
        break;
    case 4028: Arrow(p, QPointF(4, 12), QPointF(18, 12), kGreen); break;
    case 4033: Label(p, QStringLiteral("<>"), kBlue, 11); break;
    case 4034: Label(p, QStringLiteral("VBL"), kBlue); break;
    case 4035:
        Label(p, QStringLiteral("VBL"), kBlue);
        Arrow(p, QPointF(6, 20), QPointF(18, 20), kGreen);
        break;
    case 4016: // a target sighted through the cross hairs
        p.setPen(QPen(kRed, 2));
        p.drawEllipse(QPointF(12, 12), 8, 8);
        p.drawEllipse(QPointF(12, 12), 3.5, 3.5);
        p.setPen(QPen(kInk, 1.2));
        p.drawLine(QPointF(12, 1), QPointF(12, 23));
        p.drawLine(QPointF(1, 12), QPointF(23, 12));
        break;
    case 4017: // a row added to the list
        Sheet(p, QRectF(3, 3, 13, 17));
        Plus(p, QPointF(17, 17), kGreen);
        break;
    case 4022: // the total station on its tripod
        p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 13), QPointF(5, 22));
        p.drawLine(QPointF(12, 13), QPointF(12, 22));
        p.drawLine(QPointF(12, 13), QPointF(19, 22));
        p.setBrush(QColor(240, 200, 60));
        p.drawRoundedRect(QRectF(7, 3, 10, 9), 1.5, 1.5);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(12, 7.5), 2.5, 2.5);
        p.setPen(QPen(kRed, 1.2));
        // The arc spans 50 degrees to either side of three o'clock, so it bulges to the right of
        // the body.
        p.drawArc(QRectF(15, 2, 8, 11), -50 * 16, 100 * 16);
        break;
    case 4030: // the rows handed on to another calculation
        Sheet(p, QRectF(2, 3, 9, 12));
        Sheet(p, QRectF(13, 9, 9, 12));
        Arrow(p, QPointF(6, 19), QPointF(11, 19), kBlue);
        break;
    case 4031: Eye(p); break;
    case 4032:
        Eye(p);
        p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 20), QPointF(20, 4));
        break;
    default: return QImage(); // no picture: the button shows its text alone
    }
    // Painting ends before the image is handed out, so no painter is still active on it.
    p.end();
    return image;
}

// Constructing the static object registers Draw for the whole range. Ids in it without a case,
// such as 4018, get the null image. The module handle is the address of a constant, so it is valid
// this early.
struct Registration {
    Registration() { VRegisterBitmaps(VCadUiGetInstance(), 4000, 4035, &Draw); }
} const g_registration;

} // namespace
