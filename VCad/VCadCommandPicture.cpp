#include "VCadCommandPicture.h"

#include "VCadActions.h"
#include "VCmdIds.h"
#include "VTextCodec.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <cmath>
#include <vector>

namespace {

// Each drawing is a short list of strokes on a 24-unit square, read by VCadPaintStrokes:
//   k b r g y e w  pen colour (dark, blue, red, green, amber, grey, white)
//   K B R G Y E W  fill colour, the same colours
//   =n             pen width
//   L x1 y1 x2 y2  line              V x1 y1 x2 y2  arrow towards x2 y2
//   P n x y ...    open polyline     Q n x y ...    filled polygon
//   F x y w h      rectangle         S x y w h      filled rectangle
//   C x y r        circle            D x y r        filled circle
//   A x y r a s    arc from a degrees over s (anticlockwise)
//   O x y rx ry    filled ellipse    T x y h text   text centred on x y, h units high
struct VCadCommandStrokes {
    UINT id;
    const char* strokes;
};

// The group buttons of the command bars; the actions' drawings are in their records.
constexpr VCadCommandStrokes kGroupStrokes[] = {
    // Command groups: drawing, arcs, text, change, edit, placing, images.
    {VCMD_GROUP_OPS_FIRST, "Y Q 4 6 15 15 6 18 9 9 18 k W Q 3 6 15 9 18 3 21"},
    {VCMD_GROUP_OPS_FIRST + 1, "=2 A 12 15 9 0 180 r R D 12 15 2"},
    {VCMD_GROUP_OPS_FIRST + 2, "T 12 12 20 A"},
    {VCMD_GROUP_OPS_FIRST + 3, "P 4 3 19 9 6 15 16 21 4 b W F 7 4 4 4 F 13 14 4 4"},
    {VCMD_GROUP_OPS_FIRST + 4, "e F 3 3 10 10 k F 11 11 10 10 b =2 V 8 8 15 15"},
    {VCMD_GROUP_OPS_FIRST + 5, "C 12 12 9 r R Q 3 12 4 16 15 8 15 k T 12 19 6 N"},
    {VCMD_GROUP_OPS_FIRST + 6, "W S 2 4 20 16 G Q 3 4 18 10 10 15 18 Y D 16 9 2"},
    // Calculation groups: traverses, 3D traverses, routes, intersections, transforms.
    {VCMD_GROUP_CALC_FIRST, "P 5 4 18 9 5 19 8 20 19 4 18 r R D 4 18 2 D 9 5 2 D 19 8 2 D 20 19 2"},
    {VCMD_GROUP_CALC_FIRST + 1, "P 4 3 17 8 5 17 5 20 14 r R D 3 17 2 D 8 5 2 D 17 5 2 k T 17 19 8 3D"},
    {VCMD_GROUP_CALC_FIRST + 2, "=2 A 2 22 14 0 90 e =1 A 2 22 19 0 90 A 2 22 9 0 90"},
    {VCMD_GROUP_CALC_FIRST + 3, "L 2 6 22 18 L 2 18 22 6 r R D 12 12 3"},
    {VCMD_GROUP_CALC_FIRST + 4, "V 4 20 20 20 V 4 20 4 4 b =2 V 4 20 15 6"},
};

QColor VCadStrokeColour(char c)
{
    switch (c) {
    case 'b': return QColor(0x25, 0x63, 0xc9);
    case 'r': return QColor(0xc6, 0x28, 0x28);
    case 'g': return QColor(0x2e, 0x7d, 0x32);
    case 'y': return QColor(0xe0, 0xa0, 0x00);
    case 'e': return QColor(0x9e, 0x9e, 0x9e);
    case 'w': return QColor(0xff, 0xff, 0xff);
    default: return QColor(0x30, 0x30, 0x30);
    }
}

// The arrow head at the end of the line from a to b.
void VCadPaintArrow(QPainter& p, const QPointF& a, const QPointF& b)
{
    p.drawLine(a, b);
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (len <= 0) return;
    const QPointF u((b.x() - a.x()) / len, (b.y() - a.y()) / len);
    const QPointF n(-u.y(), u.x());
    const double h = 4.5;
    const QPointF head[3] = {b, b - u * h + n * (h * 0.6), b - u * h - n * (h * 0.6)};
    const QBrush keep = p.brush();
    p.setBrush(p.pen().color());
    p.drawPolygon(head, 3);
    p.setBrush(keep);
}

void VCadPaintStrokes(QPainter& p, const char* strokes)
{
    const QStringList t = QString::fromLatin1(strokes).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QPen pen(VCadStrokeColour('k'), 1.5);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::white);
    int i = 0;
    const auto num = [&] { return i < t.size() ? t[i++].toDouble() : 0.0; };
    const auto pts = [&] {
        const int n = static_cast<int>(num());
        std::vector<QPointF> v;
        for (int k = 0; k < n; ++k) {
            const double x = num();
            v.emplace_back(x, num());
        }
        return v;
    };
    while (i < t.size()) {
        const QString op = t[i++];
        const char c = op.at(0).toLatin1();
        if (op.size() == 1 && QByteArray("kbrgyew").contains(c)) {
            pen.setColor(VCadStrokeColour(c));
            p.setPen(pen);
            continue;
        }
        if (op.size() == 1 && QByteArray("KBRGYEW").contains(c)) {
            p.setBrush(VCadStrokeColour(static_cast<char>(c - 'A' + 'a')));
            continue;
        }
        if (c == '=') {
            pen.setWidthF(op.mid(1).toDouble());
            p.setPen(pen);
            continue;
        }
        switch (c) {
        case 'L': {
            const double x1 = num(), y1 = num(), x2 = num(), y2 = num();
            p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
            break;
        }
        case 'V': {
            const double x1 = num(), y1 = num(), x2 = num(), y2 = num();
            VCadPaintArrow(p, QPointF(x1, y1), QPointF(x2, y2));
            break;
        }
        case 'P': {
            const std::vector<QPointF> v = pts();
            p.drawPolyline(v.data(), static_cast<int>(v.size()));
            break;
        }
        case 'Q': {
            const std::vector<QPointF> v = pts();
            p.drawPolygon(v.data(), static_cast<int>(v.size()));
            break;
        }
        case 'F':
        case 'S': {
            const double x = num(), y = num(), w = num(), h = num();
            const QBrush keep = p.brush();
            if (c == 'F') p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(x, y, w, h));
            p.setBrush(keep);
            break;
        }
        case 'C':
        case 'D': {
            const double x = num(), y = num(), r = num();
            const QBrush keep = p.brush();
            if (c == 'C') p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(x, y), r, r);
            p.setBrush(keep);
            break;
        }
        case 'O': {
            const double x = num(), y = num(), rx = num(), ry = num();
            p.drawEllipse(QPointF(x, y), rx, ry);
            break;
        }
        case 'A': {
            const double x = num(), y = num(), r = num(), a = num(), s = num();
            p.drawArc(QRectF(x - r, y - r, 2 * r, 2 * r), static_cast<int>(a * 16), static_cast<int>(s * 16));
            break;
        }
        case 'T': {
            const double x = num(), y = num(), h = num();
            const QString text = i < t.size() ? t[i++] : QString();
            QFont f = p.font();
            f.setPixelSize(std::max(1, static_cast<int>(h)));
            f.setBold(true);
            p.setFont(f);
            p.drawText(QRectF(x - 12, y - h, 24, 2 * h), Qt::AlignCenter, text);
            break;
        }
        default: break;
        }
    }
}

const char* VCadStrokesOf(UINT id)
{
    if (const VCadAction* action = VCadFindAction(id)) return action->picture;
    for (const VCadCommandStrokes& s : kGroupStrokes)
        if (s.id == id) return s.strokes;
    return nullptr;
}

QImage VCadBlankPicture(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

} // namespace

QImage VCadCommandDrawing(UINT id, int size)
{
    const char* strokes = VCadStrokesOf(id);
    if (!strokes) return QImage();
    QImage img = VCadBlankPicture(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 24.0, size / 24.0);
    VCadPaintStrokes(p, strokes);
    p.end();
    return img;
}

namespace {

long g_picturesMade = 0;

} // namespace

long VCadCommandPicturesMade() { return g_picturesMade; }

QImage VCadCommandPicture(UINT id, const CString& caption, int size)
{
    ++g_picturesMade;
    QImage img = VCadCommandDrawing(id, size);
    if (!img.isNull()) return img;
    // A command the bars do not show: a tile with the caption's first character.
    img = VCadBlankPicture(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    const QColor tile = QColor::fromHsv(static_cast<int>((id * 47u) % 360u), 90, 200);
    p.setPen(tile.darker(150));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    QFont font = p.font();
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, VToQString(caption).left(1));
    p.end();
    return img;
}
