#include "CDC.h"
#include "VGlyphText.h"

#include "VCosmeticEllipse.h"
#include "VLineRuns.h"
#include "VPixelRun.h"
#include "VShortLineTable.h"
#include "VSmallEllipse.h"

#include "VFontData.h"
#include "VRecordDC.h"
#include "VTextCodec.h"

#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QPointer>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {

constexpr double kPi = 3.14159265358979323846;

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QTransform ToQTransform(const XFORM& x) { return QTransform(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy); }

XFORM ToXform(const QTransform& t)
{
    XFORM x;
    x.eM11 = static_cast<float>(t.m11());
    x.eM12 = static_cast<float>(t.m12());
    x.eM21 = static_cast<float>(t.m21());
    x.eM22 = static_cast<float>(t.m22());
    x.eDx = static_cast<float>(t.dx());
    x.eDy = static_cast<float>(t.dy());
    return x;
}

// The ellipse of a box that leaves out its right and bottom edges.
QRectF BoxRect(int x1, int y1, int x2, int y2)
{
    const double l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    return QRectF(l, t, std::max(0.0, r - l - 1), std::max(0.0, b - t - 1));
}

struct ArcGeometry {
    bool ok = false;
    QRectF rect;
    double startDeg = 0, sweepDeg = 0;
    QPointF start, end;
};

// Device-context arcs run between the rays through two points; Qt's arc angles are the ellipse's
// parametric angles, so each ray is turned into the parameter of the point where it meets the ellipse.
ArcGeometry MakeArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int direction)
{
    ArcGeometry g;
    g.rect = BoxRect(x1, y1, x2, y2);
    const double a = g.rect.width() / 2, b = g.rect.height() / 2;
    if (a <= 0 || b <= 0) return g;
    const QPointF c = g.rect.center();
    const double ts = std::atan2(-(y3 - c.y()) / b, (x3 - c.x()) / a);
    const double te = std::atan2(-(y4 - c.y()) / b, (x4 - c.x()) / a);
    double sweep = direction == AD_CLOCKWISE ? ts - te : te - ts;
    sweep = std::fmod(sweep, 2 * kPi);
    if (sweep <= 1e-12) sweep += 2 * kPi;
    if (direction == AD_CLOCKWISE) sweep = -sweep;
    g.startDeg = ts * 180 / kPi;
    g.sweepDeg = sweep * 180 / kPi;
    g.start = QPointF(c.x() + a * std::cos(ts), c.y() - b * std::sin(ts));
    g.end = QPointF(c.x() + a * std::cos(te), c.y() - b * std::sin(te));
    g.ok = true;
    return g;
}

int RoundToInt(double v) { return v > 0 ? static_cast<int>(v + 0.5) : static_cast<int>(v - 0.5); }

// The raster operations of pens and brushes as Qt's composition modes; -1 draws nothing.
int CompositionFor(int rop2)
{
    switch (rop2) {
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOP: return -1;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

}  // namespace

struct CDC::Impl {
    struct State {
        CPen* pen = nullptr;
        CBrush* brush = nullptr;
        CFont* font = nullptr;
        CBitmap* bitmap = nullptr;
        LOGPEN penLog;
        std::shared_ptr<const VPenExt> penExt;
        LOGBRUSH brushLog;
        std::shared_ptr<const VFontData> fontData;
        std::shared_ptr<QImage> bitmapImage;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        int rop2 = R2_COPYPEN;
        int polyFill = ALTERNATE;
        UINT textAlign = 0;
        int arcDirection = AD_COUNTERCLOCKWISE;
        int graphicsMode = GM_COMPATIBLE;
        XFORM xform;
        QTransform xf;
        // Whether xf is the identity, kept beside it: the fast lines ask before every shape.
        bool xfIdentity = true;
        // Page space (where the clip and the world transform's results live) to device pixels:
        // identity but under a scaling mapping mode.
        QTransform map;
        int mapMode = MM_TEXT;
        SIZE windowExt{1, 1};
        SIZE viewportExt{1, 1};
        CPoint cp;
        bool hasClip = false;
        bool clipIsRect = false;
        QPainterPath clip;  // device coordinates
    };

    State s;
    std::vector<State> saved;
    Caps caps;
    bool memory = false;
    std::unique_ptr<CBitmap> defaultBitmap;
    std::shared_ptr<VDCLog> log;
    int dcIndex = 0;

    bool inPath = false;
    bool pathDone = false;
    bool figureOpen = false;
    QPainterPath path;  // device coordinates

    QPaintDevice* device = nullptr;
    QImage* image = nullptr;
    // A 32-bit image's buffer as the painter holds it; null for any other device.
    std::uint32_t* fastBits = nullptr;
    qsizetype fastStride = 0;
    QRect fastRect;
    // Where texts may be blended straight in: the image the painter draws on (the device's, or a
    // widget's back buffer), the part of it that may be painted and the device's place in it.
    std::uint32_t* textBits = nullptr;
    qsizetype textStride = 0;
    QRect textRect;
    QPoint textOffset;
    bool rasterOps = false;
    std::unique_ptr<QPainter> painter;
    QPointer<QObject> window;
    bool dirty = true;
    // The fast-line set-up of the present state; worked out again only after the state changed.
    bool fastStale = true;
    bool fastOk = false;
    std::vector<QPoint> pts;
    // Texts of one TextOutPieces call waiting to reach the device together.
    bool gathering = false;
    VGlyphRuns gathered;
    int turnedAdded = 0;
    // The texts being gathered are kept whole when they are all turned: their characters' measures
    // need not be kept as well.
    bool gatheringKept = false;
    // One text drawn at once, reused so that a page of labels allocates nothing per label.
    VGlyphRuns single;
    // The clip the painter was last given. The raster engine builds a clip anew each time one is
    // set, and a page of point marks and names would set the same one twice a point.
    bool clipKnown = false;
    bool appliedHasClip = false;
    QPainterPath appliedClip;
    QTransform appliedClipMap;
    // The pen and brush last made from a selection, compared rather than made again.
    struct MadePen {
        bool ok = false;
        UINT style = 0;
        LONG width = 0;
        COLORREF color = 0;
        std::shared_ptr<const VPenExt> ext;  // held, so that its address is never another's
        QPen pen;
    } madePen;
    struct MadeBrush {
        bool ok = false;
        UINT style = 0;
        std::intptr_t hatch = 0;
        COLORREF color = 0;
        QBrush brush;
    } madeBrush;

    Impl() { SelectDefaults(); }
    ~Impl() { Unbind(); }

    void SelectDefaults()
    {
        auto* pen = static_cast<CPen*>(VGetStockObject(BLACK_PEN));
        auto* brush = static_cast<CBrush*>(VGetStockObject(WHITE_BRUSH));
        auto* font = static_cast<CFont*>(VGetStockObject(SYSTEM_FONT));
        s.pen = pen;
        s.penLog = pen->Log();
        s.penExt = pen->Ext();
        s.brush = brush;
        s.brushLog = brush->Log();
        s.font = font;
        s.fontData.reset();
    }

    const VFontData& Font()
    {
        if (!s.fontData) s.fontData = (s.font ? s.font : static_cast<CFont*>(VGetStockObject(SYSTEM_FONT)))->Data();
        return *s.fontData;
    }

    // Glyphs take only the pen's colour: a solid pen of that colour, as the marks beside point
    // names leave it, is not set again (the raster engine sets up each new pen anew).
    void TextPen()
    {
        const QColor c = ToQColor(s.textColor);
        const QPen& now = painter->pen();
        if (now.style() != Qt::SolidLine || now.brush().style() != Qt::SolidPattern || now.color() != c)
            painter->setPen(c);
    }

    // The gathered texts, with the clip, colour and composition every text is drawn with.
    void DrawGathered()
    {
        if (gathered.Empty() || !PrepareOther()) return;
        SetComposition(QPainter::CompositionMode_SourceOver);
        TextPen();
        painter->setBackgroundMode(Qt::TransparentMode);
        VGlyphImage target;
        gathered.Draw(*painter, true, TextImage(&target) ? &target : nullptr);
    }

    // The image and clip box glyphs may be blended into directly: a 32-bit image under no
    // mapping mode, clipped by nothing or by a box of whole pixels.
    bool TextImage(VGlyphImage* t) const
    {
        if (!textBits || inPath || !s.map.isIdentity()) return false;
        QRect box = textRect;
        if (s.hasClip) {
            if (!s.clipIsRect) return false;
            const QRectF c = s.clip.boundingRect();
            if (c.left() != std::floor(c.left()) || c.top() != std::floor(c.top()) ||
                c.right() != std::floor(c.right()) || c.bottom() != std::floor(c.bottom()) ||
                !(std::fabs(c.left()) < 1e9 && std::fabs(c.top()) < 1e9 && std::fabs(c.right()) < 1e9 &&
                  std::fabs(c.bottom()) < 1e9))
                return false;
            box &= QRect(QPoint(static_cast<int>(c.left()), static_cast<int>(c.top())),
                         QPoint(static_cast<int>(c.right()) - 1, static_cast<int>(c.bottom()) - 1))
                       .translated(textOffset);
        }
        t->bits = textBits;
        t->stride = textStride;
        t->clip = box;
        return true;
    }

    // ---- recording

    void Log(const char* name, std::initializer_list<double> args = {})
    {
        if (!log) return;
        VDCCall c;
        c.dc = dcIndex;
        c.name = name;
        c.args.assign(args.begin(), args.end());
        log->calls.push_back(std::move(c));
    }
    void LogPoints(const char* name, const POINT* p, int n)
    {
        if (!log) return;
        VDCCall c;
        c.dc = dcIndex;
        c.name = name;
        if (p && n > 0) c.points.assign(p, p + n);
        log->calls.push_back(std::move(c));
    }
    void LogText(const char* name, std::initializer_list<double> args, const char* text, int n)
    {
        if (!log) return;
        VDCCall c;
        c.dc = dcIndex;
        c.name = name;
        c.args.assign(args.begin(), args.end());
        c.text = CString(text, n);
        c.hasText = true;
        log->calls.push_back(std::move(c));
    }

    // ---- the painter

    void Bind(QPaintDevice* dev)
    {
        Unbind();
        device = dev;
        if (!dev) return;
        image = dev->devType() == QInternal::Image ? static_cast<QImage*>(dev) : nullptr;
        rasterOps = image != nullptr;
        painter = std::make_unique<QPainter>();
        if (!painter->begin(dev)) {
            painter.reset();
            return;
        }
        painter->setRenderHint(QPainter::Antialiasing, false);
        clipKnown = false;
        Changed();
        // The painter keeps the buffer it began on, so the fast lines take it once here too.
        if (image && image->format() == QImage::Format_RGB32) {
            fastBits = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits()));
            fastStride = image->bytesPerLine() / 4;
            fastRect = image->rect();
        }
        // A widget's painter draws on its window's back buffer, an image too: texts may be blended
        // into it, moved by the widget's place in it and inside the part being painted.
        textBits = fastBits;
        textStride = fastStride;
        textRect = fastRect;
        textOffset = QPoint();
        QPaintEngine* engine = painter->paintEngine();
        QPaintDevice* target = engine ? engine->paintDevice() : nullptr;
        if (!image && engine && engine->type() == QPaintEngine::Raster && target &&
            target->devType() == QInternal::Image && static_cast<QImage*>(target)->format() == QImage::Format_RGB32) {
            const QTransform moved = painter->deviceTransform();
            const QRegion painted = engine->systemClip();
            auto* buffer = static_cast<QImage*>(target);
            if (moved.type() <= QTransform::TxTranslate && moved.dx() == std::floor(moved.dx()) &&
                moved.dy() == std::floor(moved.dy()) && painted.rectCount() <= 1) {
                textBits = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(buffer->constBits()));
                textStride = buffer->bytesPerLine() / 4;
                textRect = painted.isEmpty() ? buffer->rect() : painted.boundingRect() & buffer->rect();
                textOffset = QPoint(static_cast<int>(moved.dx()), static_cast<int>(moved.dy()));
            }
        }
    }

    void Unbind()
    {
        if (painter && painter->isActive()) painter->end();
        painter.reset();
        clipKnown = false;
        device = nullptr;
        image = nullptr;
        fastBits = nullptr;
        textBits = nullptr;
        fastStale = true;
    }

    // The state changed: the painter and the fast lines are set up again before their next use.
    void Changed()
    {
        dirty = true;
        fastStale = true;
    }

    // A new pen of the old one's style and width, as a drawing of many colours selects one per
    // record, leaves the fast target made but for its colour.
    void PenChanged(const LOGPEN& was)
    {
        const bool stale = fastStale;
        Changed();
        if (stale || was.lopnStyle != s.penLog.lopnStyle || was.lopnWidth.x != s.penLog.lopnWidth.x) return;
        fastStale = false;
        if (fastOk) fast.color = PenPixel();
    }

    QPen MakePen(COLORREF color) const
    {
        const LOGPEN& lp = s.penLog;
        if (lp.lopnStyle == PS_NULL) return QPen(Qt::NoPen);
        const int width = lp.lopnWidth.x;
        QPen pen(ToQColor(color));
        if (s.penExt && (width > 1 || !s.penExt->dashes.empty())) return MakeExtPen(pen, width, *s.penExt);
        if (width <= 1) {
            // One-pixel pens leave out the last pixel of every line, so joined lines meet once.
            pen.setWidth(0);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            switch (lp.lopnStyle) {
            case PS_DASH: pen.setDashPattern({18, 6}); break;
            case PS_DOT: pen.setDashPattern({3, 3}); break;
            case PS_DASHDOT: pen.setDashPattern({9, 6, 3, 6}); break;
            case PS_DASHDOTDOT: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
            default: break;
            }
        } else {
            // Wide pens are solid with round ends and joins.
            pen.setWidth(width);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        }
        return pen;
    }

    // Extended pens keep their end caps, joins and user dashes; one-pixel pens stay cosmetic.
    static QPen MakeExtPen(QPen pen, int width, const VPenExt& ext)
    {
        pen.setWidth(width > 1 ? width : 0);
        if (width <= 1) pen.setCapStyle(Qt::FlatCap);
        else if (ext.endCap == PS_ENDCAP_SQUARE) pen.setCapStyle(Qt::SquareCap);
        else if (ext.endCap == PS_ENDCAP_FLAT) pen.setCapStyle(Qt::FlatCap);
        else pen.setCapStyle(Qt::RoundCap);
        if (ext.join == PS_JOIN_BEVEL) pen.setJoinStyle(Qt::BevelJoin);
        else if (ext.join == PS_JOIN_MITER) pen.setJoinStyle(Qt::MiterJoin);
        else pen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
        if (!ext.dashes.empty()) {
            // Qt counts dashes in pen widths; the device's lengths are logical units.
            const double unit = width > 1 ? width : 1;
            QList<qreal> pattern;
            for (DWORD v : ext.dashes) pattern.append(std::max(0.001, v / unit));
            pen.setDashPattern(pattern);
        }
        return pen;
    }

    const QPen& PenFor(COLORREF color)
    {
        MadePen& m = madePen;
        const LOGPEN& lp = s.penLog;
        if (!m.ok || m.style != lp.lopnStyle || m.width != lp.lopnWidth.x || m.color != color || m.ext != s.penExt) {
            m.pen = MakePen(color);
            m.style = lp.lopnStyle;
            m.width = lp.lopnWidth.x;
            m.color = color;
            m.ext = s.penExt;
            m.ok = true;
        }
        return m.pen;
    }

    const QBrush& BrushFor(COLORREF color)
    {
        MadeBrush& m = madeBrush;
        const LOGBRUSH& lb = s.brushLog;
        if (!m.ok || m.style != lb.lbStyle || m.hatch != lb.lbHatch || m.color != color) {
            m.brush = MakeBrush(color);
            m.style = lb.lbStyle;
            m.hatch = lb.lbHatch;
            m.color = color;
            m.ok = true;
        }
        return m.brush;
    }

    QBrush MakeBrush(COLORREF color) const
    {
        const LOGBRUSH& lb = s.brushLog;
        if (lb.lbStyle == BS_NULL) return QBrush(Qt::NoBrush);
        if (lb.lbStyle == BS_HATCHED) {
            static const Qt::BrushStyle styles[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                    Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            return QBrush(ToQColor(color), styles[std::clamp<std::intptr_t>(lb.lbHatch, 0, 5)]);
        }
        return QBrush(ToQColor(color));
    }

    COLORREF RopColor(COLORREF c) const
    {
        if (s.rop2 == R2_BLACK) return RGB(0, 0, 0);
        if (s.rop2 == R2_WHITE) return RGB(255, 255, 255);
        return c;
    }

    void SetComposition(int mode)
    {
        if (!rasterOps && mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source)
            mode = QPainter::CompositionMode_SourceOver;
        painter->setCompositionMode(static_cast<QPainter::CompositionMode>(mode));
    }

    // Every caller sets the world transform it draws with afterwards.
    void ApplyClip()
    {
        if (clipKnown && appliedHasClip == s.hasClip &&
            (!s.hasClip || (SameTransform(appliedClipMap, s.map) && appliedClip == s.clip)))
            return;
        painter->setWorldTransform(s.map);
        if (s.hasClip) painter->setClipPath(s.clip, Qt::ReplaceClip);
        else painter->setClipping(false);
        clipKnown = true;
        appliedHasClip = s.hasClip;
        appliedClip = s.clip;
        appliedClipMap = s.map;
    }

    static bool SameTransform(const QTransform& a, const QTransform& b)
    {
        return a.m11() == b.m11() && a.m12() == b.m12() && a.m13() == b.m13() && a.m21() == b.m21() &&
               a.m22() == b.m22() && a.m23() == b.m23() && a.m31() == b.m31() && a.m32() == b.m32() &&
               a.m33() == b.m33();
    }

    // Setting a transform, pen or brush equal to the painter's own changes nothing it draws, yet
    // the raster engine would set it up again for the next shape.
    void SetWorld(const QTransform& t)
    {
        if (!painter->worldMatrixEnabled() || !SameTransform(painter->worldTransform(), t))
            painter->setWorldTransform(t);
    }

    // Sets the painter up for lines and shapes; false when nothing is to be drawn.
    bool PrepareGeometry()
    {
        if (!painter) return false;
        const int comp = CompositionFor(s.rop2);
        if (comp < 0) return false;
        if (dirty) {
            ApplyClip();
            SetWorld(s.xf * s.map);
            const QPen& pen = PenFor(RopColor(s.penLog.lopnColor));
            if (!(painter->pen() == pen)) painter->setPen(pen);
            const QBrush& brush = BrushFor(RopColor(s.brushLog.lbColor));
            if (!(painter->brush() == brush)) painter->setBrush(brush);
            painter->setBackgroundMode(s.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
            const QBrush background(ToQColor(s.bkColor));
            if (!(painter->background() == background)) painter->setBackground(background);
            SetComposition(comp);
            dirty = false;
        }
        return true;
    }

    // Sets the painter up in device coordinates for fills, text and transfers; geometry set-up is
    // redone before the next line or shape.
    bool PrepareOther()
    {
        if (!painter) return false;
        ApplyClip();
        dirty = true;
        return true;
    }

    const QPoint* ToQPoints(const POINT* p, int n)
    {
        pts.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) pts[static_cast<size_t>(i)] = QPoint(p[i].x, p[i].y);
        return pts.data();
    }

    QPointF Map(double x, double y) const { return s.xf.map(QPointF(x, y)); }

    void PathLineStart()
    {
        if (!figureOpen) {
            path.moveTo(Map(s.cp.x, s.cp.y));
            figureOpen = true;
        }
    }

    // ---- one-pixel solid lines straight into a 32-bit image, far faster than the general stroker

    struct FastTarget {
        std::uint32_t* bits = nullptr;
        qsizetype stride = 0;  // in pixels
        int xmin = 0, ymin = 0, xmax = -1, ymax = -1;
        std::uint32_t color = 0;
        int rop = R2_COPYPEN;
        // The short lines of this target's stride; null where edges are stepped without it.
        const VShortLineTable* lines = nullptr;
    };

    // anyTransform: the caller maps its geometry through the world transform itself.
    bool PrepareFast(FastTarget* t, bool anyTransform = false) const
    {
        return PrepareOn(t, fastBits, fastStride, fastRect, anyTransform);
    }

    // bits: the pixel at device (0, 0), its rows stride pixels apart; rect: the device pixels
    // that may be written.
    bool PrepareOn(FastTarget* t, std::uint32_t* bits, qsizetype stride, const QRect& rect, bool anyTransform) const
    {
        if (!painter || !bits || inPath) return false;
        if (s.penLog.lopnStyle != PS_SOLID && s.penLog.lopnStyle != PS_INSIDEFRAME) return false;
        if (s.penLog.lopnWidth.x > 1 || (!anyTransform && !s.xf.isIdentity())) return false;
        switch (s.rop2) {
        case R2_COPYPEN:
        case R2_XORPEN:
        case R2_NOTXORPEN:
        case R2_NOT:
        case R2_BLACK:
        case R2_WHITE: break;
        default: return false;
        }
        QRect box = rect;
        if (s.hasClip) {
            if (!s.clipIsRect) return false;
            const QRectF c = s.clip.boundingRect();
            box &= QRect(QPoint(static_cast<int>(std::lround(c.left())), static_cast<int>(std::lround(c.top()))),
                         QPoint(static_cast<int>(std::lround(c.right())) - 1,
                                static_cast<int>(std::lround(c.bottom())) - 1));
        }
        // Written where the painter writes: the image's own buffer, never a detached copy.
        t->bits = bits;
        t->stride = stride;
        t->xmin = box.left();
        t->ymin = box.top();
        t->xmax = box.right();
        t->ymax = box.bottom();
        t->color = PenPixel();
        t->rop = s.rop2;
        return true;
    }

    // The pen's colour as the fast lines write it, before the mix mode's alpha.
    std::uint32_t PenPixel() const
    {
        const COLORREF c = RopColor(s.penLog.lopnColor);
        return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
               GetBValue(c);
    }

    FastTarget fast;
    VShortLineTable shortLines;

    // The stepper holds device coordinates in 16.16 fixed point, which a side of 32768 pixels or
    // more would overflow, its cut's few pixels beyond the edge included: such an image is the
    // painter's.
    static constexpr int kStepperSide = 32760;

    // The target the stepper copies an ellipse's outline onto, whatever the world: a one-pixel
    // solid pen in a copying mode, no brush and no mapping mode. Null where the painter draws it.
    const FastTarget* EllipseTarget()
    {
        if (s.brushLog.lbStyle != BS_NULL || !s.map.isIdentity()) return nullptr;
        if (s.rop2 != R2_COPYPEN && s.rop2 != R2_BLACK && s.rop2 != R2_WHITE) return nullptr;
        const FastTarget* made = FastAnyTransform();
        if (!made || fastRect.width() > kStepperSide || fastRect.height() > kStepperSide) return nullptr;
        return made;
    }

    // An ellipse turned or sheared by the world transform, in a one-pixel solid pen without a
    // brush, copied onto the image: stepped here rather than through the painter's path stroker,
    // pixel for pixel as the painter sets them. False for any other ellipse.
    bool FastEllipse(const QRectF& box, VPixelRun* kept = nullptr)
    {
        if (s.xfIdentity || s.xf.type() <= QTransform::TxScale) return false;
        const FastTarget* made = EllipseTarget();
        if (!made) return false;
        const FastTarget& t = *made;
        if (t.xmin > t.xmax || t.ymin > t.ymax) return true;
        VCosmeticTarget c;
        c.bits = t.bits;
        c.stride = t.stride;
        c.device = fastRect;
        c.clip = QRect(QPoint(t.xmin, t.ymin), QPoint(t.xmax, t.ymax));
        c.color = t.color | 0xFF000000u;
        VCosmeticEllipse(c, s.xf, box, kept);
        return true;
    }

    // The pixels of a run FastEllipse kept, where it would step that ellipse now: the same pen and
    // mode, every pixel inside the clip, and two inside the image, so that no piece of it would be
    // cut at the image's edge.
    bool PixelsAgain(const VPixelRun& run)
    {
        if (log || inPath || run.count <= 0 || !run.steps) return false;
        const FastTarget* made = EllipseTarget();
        if (!made) return false;
        const FastTarget& t = *made;
        const int left = run.x + run.left, right = run.x + run.right;
        const int top = run.y + run.top, bottom = run.y + run.bottom;
        if (left < t.xmin || right > t.xmax || top < t.ymin || bottom > t.ymax) return false;
        if (left < fastRect.left() + 2 || right > fastRect.right() - 2 || top < fastRect.top() + 2 ||
            bottom > fastRect.bottom() - 2)
            return false;
        const std::uint32_t v = t.color | 0xFF000000u;
        const std::ptrdiff_t stride = t.stride;
        std::uint32_t* const at = t.bits + static_cast<std::ptrdiff_t>(run.y) * stride + run.x;
        const std::int8_t* step = run.steps;
        for (int i = 0; i < run.count; ++i, step += 2) at[step[1] * stride + step[0]] = v;
        return true;
    }

    // An upright ellipse in a small box, as point marks draw it, copied onto the image in a solid
    // one-pixel pen and a solid brush or none: the painter's own pixels for its box size, written
    // without the painter. False for any other ellipse.
    bool FastSmallEllipse(const QRectF& box)
    {
        if (s.brushLog.lbStyle != BS_NULL && s.brushLog.lbStyle != BS_SOLID) return false;
        if (s.rop2 != R2_COPYPEN && s.rop2 != R2_BLACK && s.rop2 != R2_WHITE) return false;
        if (!s.map.isIdentity() || box.width() > kVSmallEllipseMax || box.height() > kVSmallEllipseMax) return false;
        // The fast lines' target: the same pen and clip tests, kept while the state stays. A
        // widget's device has none, but its window's back buffer takes the marks as it takes names.
        FastTarget onWindow;
        const FastTarget* t = Fast();
        if (!t && WindowTarget(&onWindow)) t = &onWindow;
        if (!t || t->xmin > t->xmax || t->ymin > t->ymax) return false;
        VSmallEllipseTarget c;
        c.bits = t->bits;
        c.stride = t->stride;
        c.clip = QRect(QPoint(t->xmin, t->ymin), QPoint(t->xmax, t->ymax));
        c.penColor = t->color | 0xFF000000u;
        const bool fill = s.brushLog.lbStyle == BS_SOLID;
        if (fill) {
            const COLORREF b = RopColor(s.brushLog.lbColor);
            c.brushColor = 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(b)) << 16) |
                           (static_cast<std::uint32_t>(GetGValue(b)) << 8) | GetBValue(b);
        }
        return VSmallEllipse(c, static_cast<int>(box.x()), static_cast<int>(box.y()), static_cast<int>(box.width()),
                             static_cast<int>(box.height()), PenFor(RopColor(s.penLog.lopnColor)), fill);
    }

    // The fast lines' target on a widget's window back buffer, for device coordinates: the
    // buffer's pixels moved by the widget's place in it, inside the part being painted and the
    // device's own clip box. False where the device has an image of its own or the buffer cannot
    // be written directly.
    bool WindowTarget(FastTarget* t) const
    {
        if (fastBits || !textBits || textOffset.x() < 0 || textOffset.y() < 0) return false;
        const QPoint at = textOffset;
        return PrepareOn(t, textBits + at.y() * textStride + at.x(), textStride, textRect.translated(-at), false);
    }

    // The fast-line target of the present state, or null; most lines of a drawing find it made.
    const FastTarget* Fast()
    {
        const FastTarget* t = FastAnyTransform();
        return t && s.xfIdentity ? t : nullptr;
    }

    // The same target for callers that map their geometry through the world transform
    // themselves. It is made without regard to the transform, so that turning the world for one
    // shape and back leaves it made.
    const FastTarget* FastAnyTransform()
    {
        if (!painter || !fastBits || inPath) return nullptr;
        if (fastStale) MakeFast();
        return fastOk ? &fast : nullptr;
    }

    void MakeFast();

    // The pixels from (x0, y0) towards (x1, y1), leaving out the last; only the steps that can fall
    // inside the clip box are visited, however far off the ends lie. The mix mode is chosen once per
    // line, not per pixel.
    static void FastLine(const FastTarget& t, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
    {
        const std::uint32_t c = t.color;
        switch (t.rop) {
        case R2_XORPEN: Step(t, x0, y0, x1, y1, [c](std::uint32_t& p) { p = (p ^ c) | 0xFF000000u; }); break;
        case R2_NOTXORPEN: Step(t, x0, y0, x1, y1, [c](std::uint32_t& p) { p = (p ^ ~c) | 0xFF000000u; }); break;
        case R2_NOT: Step(t, x0, y0, x1, y1, [](std::uint32_t& p) { p = ~p | 0xFF000000u; }); break;
        default: {
            const std::uint32_t v = c | 0xFF000000u;
            // A line wholly inside the box has no clip steps to skip.
            if (t.lines && t.xmin <= t.xmax && t.ymin <= t.ymax) {
                const auto w = static_cast<std::uint64_t>(t.xmax - t.xmin), h = static_cast<std::uint64_t>(t.ymax - t.ymin);
                if (static_cast<std::uint64_t>(x0 - t.xmin) <= w && static_cast<std::uint64_t>(x1 - t.xmin) <= w &&
                    static_cast<std::uint64_t>(y0 - t.ymin) <= h && static_cast<std::uint64_t>(y1 - t.ymin) <= h) {
                    VCopyLineBy(*t.lines, t.bits, t.lines->Stride(), static_cast<int>(x0), static_cast<int>(y0),
                                static_cast<int>(x1), static_cast<int>(y1), v);
                    break;
                }
            }
            Step(t, x0, y0, x1, y1, [v](std::uint32_t& p) { p = v; });
            break;
        }
        }
    }

    // The edges of an outline, each by the line rule, the closing one too when closed. In a copying
    // mode an edge whose ends both lie inside the clip box has no clip steps to skip, so it is
    // stepped without Step's set-up, a short one from the table; in such a mode the order edges
    // are copied in cannot change a pixel.
    static void Outline(const FastTarget& t, const POINT* p, int count, bool closed)
    {
        const int edges = closed ? count : count - 1;
        if (!t.lines || t.rop == R2_XORPEN || t.rop == R2_NOTXORPEN || t.rop == R2_NOT) {
            for (int i = 0; i < edges; ++i) {
                const POINT& a = p[i];
                const POINT& b = p[i + 1 < count ? i + 1 : 0];
                FastLine(t, a.x, a.y, b.x, b.y);
            }
            return;
        }
        // No pixel of an empty box is ever set.
        if (t.xmax < t.xmin || t.ymax < t.ymin) return;
        const auto x0 = static_cast<unsigned>(t.xmin), y0 = static_cast<unsigned>(t.ymin);
        const unsigned w = static_cast<unsigned>(t.xmax) - x0, h = static_cast<unsigned>(t.ymax) - y0;
        const auto inside = [x0, y0, w, h](const POINT& q) {
            return (static_cast<unsigned>(q.x) - x0 <= w) & (static_cast<unsigned>(q.y) - y0 <= h);
        };
        const std::uint32_t v = t.color | 0xFF000000u;
        const VShortLineTable& lines = *t.lines;
        std::uint32_t* const bits = t.bits;
        const std::ptrdiff_t stride = lines.Stride();
        // Most outlines lie wholly inside: their points are tested in one pass without a branch,
        // which the compiler can do several at a time, and their edges copied without a test.
        unsigned outside = 0;
        for (int i = 0; i < count; ++i)
            outside |= (static_cast<unsigned>(p[i].x) - x0 > w) | (static_cast<unsigned>(p[i].y) - y0 > h);
        if (!outside) {
            for (int i = 0; i < edges; ++i) {
                const POINT a = p[i], b = p[i + 1 < count ? i + 1 : 0];
                VCopyLineBy(lines, bits, stride, a.x, a.y, b.x, b.y, v);
            }
            return;
        }
        POINT a = p[0];
        bool aInside = inside(a);
        for (int i = 0; i < edges; ++i) {
            const POINT b = p[i + 1 < count ? i + 1 : 0];
            const bool bInside = inside(b);
            if (aInside && bInside) VCopyLineBy(lines, bits, stride, a.x, a.y, b.x, b.y, v);
            else FastLine(t, a.x, a.y, b.x, b.y);
            a = b;
            aInside = bInside;
        }
    }

    template <typename Mix>
    static void Step(const FastTarget& t, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Mix mix)
    {
        const std::int64_t dx = x1 - x0, dy = y1 - y0;
        if (dx == 0 && dy == 0) return;
        const bool xMajor = std::llabs(dx) >= std::llabs(dy);
        const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
        const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
        const int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
        const int sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
        const std::int64_t start = xMajor ? x0 : y0;
        const std::int64_t lo = xMajor ? t.xmin : t.ymin, hi = xMajor ? t.xmax : t.ymax;
        std::int64_t first = sMajor > 0 ? lo - start : start - hi;
        std::int64_t last = sMajor > 0 ? hi - start : start - lo;
        first = std::max<std::int64_t>(first, 0);
        last = std::min<std::int64_t>(last, major - 1);
        if (first > last) return;
        // Minor offset k(i) = floor((2 i minor + major) / (2 major)), which never falls as i grows:
        // the steps whose minor coordinate lies inside the box are one range, cut from the major
        // one here, so no pixel is tested.
        const std::int64_t minorStart = xMajor ? y0 : x0;
        const std::int64_t mlo = xMajor ? t.ymin : t.xmin, mhi = xMajor ? t.ymax : t.xmax;
        const std::int64_t kLo = sMinor > 0 ? mlo - minorStart : minorStart - mhi;
        const std::int64_t kHi = sMinor > 0 ? mhi - minorStart : minorStart - mlo;
        if (kHi < 0 || kLo > kHi) return;
        if (minor == 0) {
            if (kLo > 0) return;
        } else {
            // The first step with k(i) >= kLo and the first with k(i) > kHi: i >= (2 major k - major)
            // / (2 minor), rounded up. Far-off ends take 128 bits.
            const auto firstWith = [major, minor](std::int64_t k) -> std::int64_t {
                const __int128 num = static_cast<__int128>(2) * major * k - major;
                const std::int64_t den = 2 * minor;
                if (num <= 0) return 0;
                if (num < (static_cast<__int128>(1) << 62)) {
                    const auto n = static_cast<std::int64_t>(num);
                    return (n + den - 1) / den;
                }
                return static_cast<std::int64_t>((num + den - 1) / den);
            };
            if (kLo > 0) first = std::max(first, firstWith(kLo));
            last = std::min(last, firstWith(kHi + 1) - 1);
            if (first > last) return;
        }
        // Lines shorter than 2^31 steps need no 128-bit division (2 first minor + major < 2^63).
        const std::int64_t twoMajor = 2 * major, twoMinor = 2 * minor;
        // Most lines start inside the box, where the offset is 0 and the remainder major.
        std::int64_t k = 0, e = major;
        if (first > 0 && major <= INT32_MAX) {
            const std::int64_t num = 2 * first * minor + major;
            k = num / twoMajor;
            e = num % twoMajor;
        } else if (first > 0) {
            const __int128 num = static_cast<__int128>(2) * first * minor + major;
            k = static_cast<std::int64_t>(num / twoMajor);
            e = static_cast<std::int64_t>(num % twoMajor);
        }
        const std::int64_t a = start + sMajor * first, b = minorStart + sMinor * k;
        std::int64_t at = xMajor ? b * t.stride + a : a * t.stride + b;
        const std::int64_t majorStep = xMajor ? sMajor : sMajor * t.stride;
        const std::int64_t minorStep = xMajor ? sMinor * t.stride : sMinor;
        // The minor step is taken by a mask: on slanted lines its branch is mispredicted.
        for (std::int64_t n = last - first; n >= 0; --n) {
            mix(t.bits[at]);
            e += twoMinor;
            const std::int64_t over = -static_cast<std::int64_t>(e >= twoMajor);
            e -= twoMajor & over;
            at += majorStep + (minorStep & over);
        }
    }

    // A zero-length line shows only as the dot of a wide pen.
    void DrawDot(int x, int y)
    {
        const int width = s.penLog.lopnWidth.x;
        if (s.penLog.lopnStyle == PS_NULL || width <= 1) return;
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(ToQColor(RopColor(s.penLog.lopnColor)));
        painter->drawEllipse(QPointF(x + 0.5, y + 0.5), width / 2.0, width / 2.0);
        painter->restore();
    }

    void StrokeArc(const ArcGeometry& g, bool fromCurrent)
    {
        QPainterPath p;
        if (fromCurrent) {
            p.moveTo(s.cp.x, s.cp.y);
            p.lineTo(g.start);
        } else {
            p.moveTo(g.start);
        }
        p.arcTo(g.rect, g.startDeg, g.sweepDeg);
        painter->strokePath(p, painter->pen());
    }

    QRect DeviceRect() const
    {
        const QRect device = image ? image->rect() : QRect(0, 0, caps.width, caps.height);
        if (s.map.isIdentity()) return device;
        return s.map.inverted().mapRect(QRectF(device)).toAlignedRect();
    }

    void CombineClip(const QPainterPath& region, int mode, bool regionIsRect)
    {
        QPainterPath full;
        full.addRect(DeviceRect());
        const QPainterPath current = s.hasClip ? s.clip : full;
        const bool currentIsRect = s.hasClip ? s.clipIsRect : true;
        switch (mode) {
        case RGN_AND:
            if (currentIsRect && regionIsRect) {
                QPainterPath r;
                r.addRect(current.boundingRect().intersected(region.boundingRect()));
                s.clip = r;
                s.clipIsRect = true;
            } else {
                s.clip = current.intersected(region);
                s.clipIsRect = false;
            }
            break;
        case RGN_OR: s.clip = current.united(region); s.clipIsRect = false; break;
        case RGN_XOR: s.clip = current.subtracted(region).united(region.subtracted(current)); s.clipIsRect = false; break;
        case RGN_DIFF: s.clip = current.subtracted(region); s.clipIsRect = false; break;
        default: s.clip = region; s.clipIsRect = regionIsRect; break;
        }
        s.hasClip = true;
        Changed();
    }

    enum class PathUse { Stroke, Fill, Both };

    BOOL DrawPath(PathUse use)
    {
        if (!pathDone) return FALSE;
        QPainterPath p = path;
        path = QPainterPath();
        pathDone = false;
        if (!PrepareGeometry()) return TRUE;
        p.setFillRule(s.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        painter->setWorldTransform(s.map);
        if (use == PathUse::Fill) painter->fillPath(p, painter->brush());
        else if (use == PathUse::Stroke) painter->strokePath(p, painter->pen());
        else painter->drawPath(p);
        painter->setWorldTransform(s.xf * s.map);
        return TRUE;
    }

    void AfterStateRestore()
    {
        if (memory) {
            QImage* want = s.bitmapImage.get();
            if (want != image) Bind(want);
        }
        Changed();
    }
};

// ---- construction

CDC::CDC() : d(std::make_unique<Impl>()) {}

CDC::~CDC() = default;

void CDC::AttachDevice(QPaintDevice* device)
{
    d->Bind(device);
    if (!device) return;
    Caps c;
    c.width = device->width();
    c.height = device->height();
    c.dpiX = device->logicalDpiX();
    c.dpiY = device->logicalDpiY();
    c.bitsPixel = device->depth();
    auto* paged = dynamic_cast<QPagedPaintDevice*>(device);
    c.technology = (paged || device->devType() == QInternal::Printer) ? DT_RASPRINTER : DT_RASDISPLAY;
    c.physWidth = c.width;
    c.physHeight = c.height;
    if (paged) {
        const QPageLayout layout = paged->pageLayout();
        const QRect full = layout.fullRectPixels(c.dpiX);
        const QRect paint = layout.paintRectPixels(c.dpiX);
        c.physWidth = full.width();
        c.physHeight = full.height();
        c.offsetX = paint.left() - full.left();
        c.offsetY = paint.top() - full.top();
    }
    d->caps = c;
}

void CDC::DetachDevice() { d->Unbind(); }

void CDC::SetCaps(const Caps& caps) { d->caps = caps; }

void CDC::SetLog(std::shared_ptr<VDCLog> log, int dcIndex)
{
    d->log = std::move(log);
    d->dcIndex = dcIndex;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    d->Unbind();
    d->s = Impl::State();
    d->SelectDefaults();
    d->saved.clear();
    d->memory = true;
    if (dc) d->caps = dc->d->caps;
    if (dc && dc->d->log) {
        d->log = dc->d->log;
        d->dcIndex = ++d->log->memoryContexts;
    }
    d->defaultBitmap = std::make_unique<CBitmap>();
    d->defaultBitmap->CreateBitmap(1, 1);
    d->s.bitmap = d->defaultBitmap.get();
    d->s.bitmapImage = d->defaultBitmap->Image();
    d->Bind(d->s.bitmapImage.get());
    d->Log("CreateCompatibleDC");
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    d->Log("DeleteDC");
    d->Unbind();
    d->s = Impl::State();
    d->SelectDefaults();
    d->saved.clear();
    d->memory = false;
    d->defaultBitmap.reset();
    return TRUE;
}

// Out of line, so that the test every line and shape makes stays small where it is inlined.
void CDC::Impl::MakeFast()
{
    fastOk = PrepareFast(&fast, true);
    fast.lines = fastOk && shortLines.Prepare(fast.stride) ? &shortLines : nullptr;
    fastStale = false;
}

// ---- objects

CPen* CDC::SelectObject(CPen* pen)
{
    if (!pen || !pen->IsCreated()) return nullptr;
    const LOGPEN& lp = pen->Log();
    d->Log("SelectPen", {double(lp.lopnStyle), double(lp.lopnWidth.x), double(lp.lopnColor)});
    CPen* old = d->s.pen;
    const LOGPEN was = d->s.penLog;
    d->s.pen = pen;
    d->s.penLog = lp;
    // Most pens of a drawing share their extension, so its count is left alone.
    if (d->s.penExt != pen->Ext()) d->s.penExt = pen->Ext();
    d->PenChanged(was);
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (!brush || !brush->IsCreated()) return nullptr;
    const LOGBRUSH& lb = brush->Log();
    d->Log("SelectBrush", {double(lb.lbStyle), double(lb.lbColor), double(lb.lbHatch)});
    CBrush* old = d->s.brush;
    d->s.brush = brush;
    d->s.brushLog = lb;
    // The fast lines take no brush.
    d->dirty = true;
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    if (!font || !font->IsCreated()) return nullptr;
    const LOGFONT& lf = font->Log();
    d->LogText("SelectFont", {double(lf.lfHeight), double(lf.lfWidth), double(lf.lfEscapement), double(lf.lfWeight),
                              double(lf.lfItalic), double(lf.lfCharSet)},
               lf.lfFaceName, static_cast<int>(std::strlen(lf.lfFaceName)));
    CFont* old = d->s.font;
    d->s.font = font;
    d->s.fontData = font->Data();
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    if (!d->memory || !bitmap || !bitmap->IsCreated()) return nullptr;
    const CSize size = bitmap->GetBitmapDimension();
    d->Log("SelectBitmap", {double(size.cx), double(size.cy)});
    CBitmap* old = d->s.bitmap;
    d->s.bitmap = bitmap;
    d->s.bitmapImage = bitmap->Image();
    d->Bind(d->s.bitmapImage.get());
    return old;
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object) return nullptr;
    switch (object->GetKind()) {
    case CGdiObject::Kind::Pen: return SelectObject(static_cast<CPen*>(object));
    case CGdiObject::Kind::Brush: return SelectObject(static_cast<CBrush*>(object));
    case CGdiObject::Kind::Font: return SelectObject(static_cast<CFont*>(object));
    case CGdiObject::Kind::Bitmap: return SelectObject(static_cast<CBitmap*>(object));
    case CGdiObject::Kind::Region:
        SelectClipRgn(static_cast<CRgn*>(object));
        return nullptr;
    }
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) { return SelectObject(VGetStockObject(index)); }

CPen* CDC::GetCurrentPen() const { return d->s.pen; }
CBrush* CDC::GetCurrentBrush() const { return d->s.brush; }
CFont* CDC::GetCurrentFont() const { return d->s.font; }
CBitmap* CDC::GetCurrentBitmap() const { return d->memory ? d->s.bitmap : nullptr; }

// ---- colours and modes

COLORREF CDC::SetTextColor(COLORREF color)
{
    d->Log("SetTextColor", {double(color)});
    return std::exchange(d->s.textColor, color);
}
COLORREF CDC::GetTextColor() const { return d->s.textColor; }

COLORREF CDC::SetBkColor(COLORREF color)
{
    d->Log("SetBkColor", {double(color)});
    d->dirty = true;
    return std::exchange(d->s.bkColor, color);
}
COLORREF CDC::GetBkColor() const { return d->s.bkColor; }

int CDC::SetBkMode(int mode)
{
    d->Log("SetBkMode", {double(mode)});
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    d->dirty = true;
    return std::exchange(d->s.bkMode, mode);
}
int CDC::GetBkMode() const { return d->s.bkMode; }

int CDC::SetROP2(int mode)
{
    d->Log("SetROP2", {double(mode)});
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    d->Changed();
    return std::exchange(d->s.rop2, mode);
}
int CDC::GetROP2() const { return d->s.rop2; }

int CDC::SetPolyFillMode(int mode)
{
    d->Log("SetPolyFillMode", {double(mode)});
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return std::exchange(d->s.polyFill, mode);
}
int CDC::GetPolyFillMode() const { return d->s.polyFill; }

UINT CDC::SetTextAlign(UINT flags)
{
    d->Log("SetTextAlign", {double(flags)});
    return std::exchange(d->s.textAlign, flags);
}
UINT CDC::GetTextAlign() const { return d->s.textAlign; }

int CDC::SetArcDirection(int direction)
{
    d->Log("SetArcDirection", {double(direction)});
    if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE) return 0;
    return std::exchange(d->s.arcDirection, direction);
}
int CDC::GetArcDirection() const { return d->s.arcDirection; }

int CDC::SetGraphicsMode(int mode)
{
    d->Log("SetGraphicsMode", {double(mode)});
    if (mode != GM_COMPATIBLE && mode != GM_ADVANCED) return 0;
    return std::exchange(d->s.graphicsMode, mode);
}
int CDC::GetGraphicsMode() const { return d->s.graphicsMode; }

BOOL CDC::SetWorldTransform(const XFORM* x)
{
    if (!x) return FALSE;
    d->Log("SetWorldTransform", {x->eM11, x->eM12, x->eM21, x->eM22, x->eDx, x->eDy});
    // A shape drawn in a world of its own puts the identity back after it: known at once.
    if (x->eM11 == 1 && x->eM12 == 0 && x->eM21 == 0 && x->eM22 == 1 && x->eDx == 0 && x->eDy == 0) {
        d->s.xform = *x;
        d->s.xf = QTransform();
        d->s.xfIdentity = true;
        d->dirty = true;
        return TRUE;
    }
    const QTransform t = ToQTransform(*x);
    if (!t.isInvertible()) return FALSE;
    d->s.xform = *x;
    d->s.xf = t;
    d->s.xfIdentity = d->s.xf.isIdentity();
    // The fast target is made for any transform: only the painter needs setting up again.
    d->dirty = true;
    return TRUE;
}

BOOL CDC::ModifyWorldTransform(const XFORM* x, DWORD mode)
{
    if (mode == MWT_IDENTITY) {
        d->Log("ModifyWorldTransform", {double(mode)});
        d->s.xform = XFORM();
        d->s.xf = QTransform();
        d->s.xfIdentity = true;
        d->Changed();
        return TRUE;
    }
    if (!x) return FALSE;
    d->Log("ModifyWorldTransform", {double(mode), x->eM11, x->eM12, x->eM21, x->eM22, x->eDx, x->eDy});
    QTransform t;
    if (mode == MWT_LEFTMULTIPLY) t = ToQTransform(*x) * d->s.xf;
    else if (mode == MWT_RIGHTMULTIPLY) t = d->s.xf * ToQTransform(*x);
    else return FALSE;
    if (!t.isInvertible()) return FALSE;
    d->s.xform = ToXform(t);
    d->s.xf = ToQTransform(d->s.xform);
    d->s.xfIdentity = d->s.xf.isIdentity();
    d->Changed();
    return TRUE;
}

namespace {

QTransform MappingOf(int mode, const SIZE& w, const SIZE& v)
{
    if (mode == MM_TEXT || w.cx == 0 || w.cy == 0) return QTransform();
    double sx = double(v.cx) / w.cx, sy = double(v.cy) / w.cy;
    if (mode == MM_ISOTROPIC) {
        const double k = std::min(std::fabs(sx), std::fabs(sy));
        sx = sx < 0 ? -k : k;
        sy = sy < 0 ? -k : k;
    }
    return QTransform::fromScale(sx, sy);
}

} // namespace

int CDC::SetMapMode(int mode)
{
    d->Log("SetMapMode", {double(mode)});
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) return 0;
    if (d->image && mode != MM_TEXT) return 0;
    const int old = d->s.mapMode;
    d->s.mapMode = mode;
    d->s.map = MappingOf(mode, d->s.windowExt, d->s.viewportExt);
    d->Changed();
    return old;
}

int CDC::GetMapMode() const { return d->s.mapMode; }

CSize CDC::SetWindowExt(int cx, int cy)
{
    d->Log("SetWindowExt", {double(cx), double(cy)});
    const CSize old(d->s.windowExt.cx, d->s.windowExt.cy);
    if (cx == 0 || cy == 0) return old;
    d->s.windowExt = SIZE{cx, cy};
    d->s.map = MappingOf(d->s.mapMode, d->s.windowExt, d->s.viewportExt);
    d->Changed();
    return old;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    d->Log("SetViewportExt", {double(cx), double(cy)});
    const CSize old(d->s.viewportExt.cx, d->s.viewportExt.cy);
    if (cx == 0 || cy == 0) return old;
    d->s.viewportExt = SIZE{cx, cy};
    d->s.map = MappingOf(d->s.mapMode, d->s.windowExt, d->s.viewportExt);
    d->Changed();
    return old;
}

BOOL CDC::GetWorldTransform(XFORM* x) const
{
    if (!x) return FALSE;
    *x = d->s.xform;
    return TRUE;
}

int CDC::SaveDC()
{
    d->Log("SaveDC");
    d->saved.push_back(d->s);
    return static_cast<int>(d->saved.size());
}

BOOL CDC::RestoreDC(int saved)
{
    d->Log("RestoreDC", {double(saved)});
    const int n = static_cast<int>(d->saved.size());
    const int level = saved < 0 ? n + 1 + saved : saved;
    if (level < 1 || level > n) return FALSE;
    d->s = d->saved[static_cast<size_t>(level - 1)];
    d->saved.resize(static_cast<size_t>(level - 1));
    d->AfterStateRestore();
    return TRUE;
}

// ---- lines and shapes

CPoint CDC::MoveTo(int x, int y)
{
    d->Log("MoveTo", {double(x), double(y)});
    const CPoint old = d->s.cp;
    d->s.cp = CPoint(x, y);
    if (d->inPath) {
        d->path.moveTo(d->Map(x, y));
        d->figureOpen = true;
    }
    return old;
}

CPoint CDC::GetCurrentPosition() const { return d->s.cp; }

BOOL CDC::LineTo(int x, int y)
{
    d->Log("LineTo", {double(x), double(y)});
    const CPoint from = d->s.cp;
    d->s.cp = CPoint(x, y);
    if (d->inPath) {
        d->PathLineStart();
        d->path.lineTo(d->Map(x, y));
        return TRUE;
    }
    if (const Impl::FastTarget* fast = d->Fast()) {
        Impl::FastLine(*fast, from.x, from.y, x, y);
        return TRUE;
    }
    if (!d->PrepareGeometry()) return TRUE;
    if (from.x == x && from.y == y) d->DrawDot(x, y);
    else d->painter->drawLine(from.x, from.y, x, y);
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    d->LogPoints("Polyline", points, count);
    if (!points || count < 2) return FALSE;
    if (d->inPath) {
        d->path.moveTo(d->Map(points[0].x, points[0].y));
        for (int i = 1; i < count; ++i) d->path.lineTo(d->Map(points[i].x, points[i].y));
        d->figureOpen = false;
        return TRUE;
    }
    if (const Impl::FastTarget* fast = d->Fast()) {
        Impl::Outline(*fast, points, count, false);
        return TRUE;
    }
    if (!d->PrepareGeometry()) return TRUE;
    d->painter->drawPolyline(d->ToQPoints(points, count), count);
    return TRUE;
}

BOOL CDC::LinePairs(const POINT* ends, int count)
{
    if (!ends || count < 1) return FALSE;
    // A recording lists every line's own calls.
    const Impl::FastTarget* fast = d->log ? nullptr : d->Fast();
    if (!fast) {
        for (int i = 0; i < count; ++i) {
            MoveTo(ends[2 * i]);
            LineTo(ends[2 * i + 1]);
        }
        return TRUE;
    }
    for (int i = 0; i < count; ++i) Impl::FastLine(*fast, ends[2 * i].x, ends[2 * i].y, ends[2 * i + 1].x, ends[2 * i + 1].y);
    d->s.cp = CPoint(ends[2 * count - 1].x, ends[2 * count - 1].y);
    return TRUE;
}

BOOL CDC::PolylineTo(const POINT* points, int count)
{
    d->LogPoints("PolylineTo", points, count);
    if (!points || count < 1) return FALSE;
    const CPoint from = d->s.cp;
    d->s.cp = CPoint(points[count - 1].x, points[count - 1].y);
    if (d->inPath) {
        d->PathLineStart();
        for (int i = 0; i < count; ++i) d->path.lineTo(d->Map(points[i].x, points[i].y));
        return TRUE;
    }
    if (const Impl::FastTarget* fast = d->Fast()) {
        Impl::FastLine(*fast, from.x, from.y, points[0].x, points[0].y);
        for (int i = 1; i < count; ++i) Impl::FastLine(*fast, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        return TRUE;
    }
    if (!d->PrepareGeometry()) return TRUE;
    d->pts.resize(static_cast<size_t>(count) + 1);
    d->pts[0] = QPoint(from.x, from.y);
    for (int i = 0; i < count; ++i) d->pts[static_cast<size_t>(i) + 1] = QPoint(points[i].x, points[i].y);
    d->painter->drawPolyline(d->pts.data(), count + 1);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    d->LogPoints("Polygon", points, count);
    if (!points || count < 2) return FALSE;
    if (d->inPath) {
        d->path.moveTo(d->Map(points[0].x, points[0].y));
        for (int i = 1; i < count; ++i) d->path.lineTo(d->Map(points[i].x, points[i].y));
        d->path.closeSubpath();
        d->figureOpen = false;
        return TRUE;
    }
    const Impl::FastTarget* fast = d->s.brushLog.lbStyle == BS_NULL ? d->Fast() : nullptr;
    if (fast) {
        Impl::Outline(*fast, points, count, true);
        return TRUE;
    }
    if (!d->PrepareGeometry()) return TRUE;
    d->painter->drawPolygon(d->ToQPoints(points, count), count,
                            d->s.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    d->Log("Arc", {double(x1), double(y1), double(x2), double(y2), double(x3), double(y3), double(x4), double(y4)});
    const ArcGeometry g = MakeArc(x1, y1, x2, y2, x3, y3, x4, y4, d->s.arcDirection);
    if (!g.ok) return TRUE;
    if (d->inPath) {
        QPainterPath p;
        p.moveTo(g.start);
        p.arcTo(g.rect, g.startDeg, g.sweepDeg);
        d->path.addPath(d->s.xf.map(p));
        d->figureOpen = false;
        return TRUE;
    }
    if (!d->PrepareGeometry()) return TRUE;
    d->StrokeArc(g, false);
    return TRUE;
}

BOOL CDC::Arc(LPCRECT rect, POINT start, POINT end)
{
    return Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    d->Log("ArcTo", {double(x1), double(y1), double(x2), double(y2), double(x3), double(y3), double(x4), double(y4)});
    const ArcGeometry g = MakeArc(x1, y1, x2, y2, x3, y3, x4, y4, d->s.arcDirection);
    if (!g.ok) return TRUE;
    const CPoint from = d->s.cp;
    d->s.cp = CPoint(RoundToInt(g.end.x()), RoundToInt(g.end.y()));
    if (d->inPath) {
        d->PathLineStart();
        QPainterPath p;
        p.moveTo(g.start);
        p.arcTo(g.rect, g.startDeg, g.sweepDeg);
        d->path.connectPath(d->s.xf.map(p));
        return TRUE;
    }
    if (!d->PrepareGeometry()) return TRUE;
    const CPoint keep = d->s.cp;
    d->s.cp = from;
    d->StrokeArc(g, true);
    d->s.cp = keep;
    return TRUE;
}

BOOL CDC::ArcTo(LPCRECT rect, POINT start, POINT end)
{
    return ArcTo(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    d->Log("Ellipse", {double(x1), double(y1), double(x2), double(y2)});
    const QRectF r = BoxRect(x1, y1, x2, y2);
    if (d->inPath) {
        QPainterPath p;
        p.addEllipse(r);
        d->path.addPath(d->s.xf.map(p));
        d->figureOpen = false;
        return TRUE;
    }
    if (d->FastEllipse(r) || d->FastSmallEllipse(r)) return TRUE;
    if (!d->PrepareGeometry()) return TRUE;
    d->painter->drawEllipse(r);
    return TRUE;
}

BOOL CDC::PixelsAgain(const VPixelRun& kept) { return d->PixelsAgain(kept) ? TRUE : FALSE; }

BOOL CDC::EllipseInWorld(const XFORM& world, int x1, int y1, int x2, int y2, VPixelRun* kept)
{
    if (kept) kept->count = 0;
    // Recorded calls and paths take the ellipse call by call.
    if (!d->log && !d->inPath) {
        const QTransform t = ToQTransform(world);
        if (!t.isIdentity() && t.isInvertible()) {
            Impl::State& s = d->s;
            const QTransform xf = s.xf;
            const bool identity = s.xfIdentity;
            s.xf = t;
            s.xfIdentity = false;
            const bool drawn = d->FastEllipse(BoxRect(x1, y1, x2, y2), kept);
            s.xf = xf;
            s.xfIdentity = identity;
            if (drawn) return TRUE;
        }
    }
    XFORM saved;
    GetWorldTransform(&saved);
    const int oldMode = SetGraphicsMode(GM_ADVANCED);
    SetWorldTransform(&world);
    Ellipse(x1, y1, x2, y2);
    SetWorldTransform(&saved);
    SetGraphicsMode(oldMode);
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    d->Log("Rectangle", {double(x1), double(y1), double(x2), double(y2)});
    if (x1 == x2 || y1 == y2) return TRUE;
    const QRectF r = BoxRect(x1, y1, x2, y2);
    if (d->inPath) {
        QPainterPath p;
        p.addRect(r);
        d->path.addPath(d->s.xf.map(p));
        d->figureOpen = false;
        return TRUE;
    }
    if (!d->PrepareGeometry()) return TRUE;
    d->painter->drawRect(r);
    return TRUE;
}

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    if (!rect || !brush || !brush->IsCreated()) return;
    d->Log("FillRect", {double(rect->left), double(rect->top), double(rect->right), double(rect->bottom),
                        double(brush->Log().lbColor)});
    if (!d->PrepareOther()) return;
    const LOGBRUSH keep = d->s.brushLog;
    d->s.brushLog = brush->Log();
    const QBrush b = d->MakeBrush(brush->Log().lbColor);
    d->s.brushLog = keep;
    d->painter->setWorldTransform(d->s.xf * d->s.map);
    d->SetComposition(QPainter::CompositionMode_SourceOver);
    CRect r(*rect);
    r.NormalizeRect();
    d->painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), b);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    if (!rect) return;
    d->Log("FillSolidRect", {double(rect->left), double(rect->top), double(rect->right), double(rect->bottom),
                             double(color)});
    if (!d->PrepareOther()) return;
    d->painter->setWorldTransform(d->s.xf * d->s.map);
    d->SetComposition(QPainter::CompositionMode_SourceOver);
    CRect r(*rect);
    r.NormalizeRect();
    d->painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(color));
}

// ---- paths

BOOL CDC::BeginPath()
{
    d->Log("BeginPath");
    d->path = QPainterPath();
    d->inPath = true;
    d->pathDone = false;
    d->figureOpen = false;
    return TRUE;
}

BOOL CDC::EndPath()
{
    d->Log("EndPath");
    if (!d->inPath) return FALSE;
    d->inPath = false;
    d->pathDone = true;
    return TRUE;
}

BOOL CDC::AbortPath()
{
    d->Log("AbortPath");
    d->path = QPainterPath();
    d->inPath = false;
    d->pathDone = false;
    return TRUE;
}

BOOL CDC::CloseFigure()
{
    d->Log("CloseFigure");
    if (!d->inPath) return FALSE;
    d->path.closeSubpath();
    d->figureOpen = false;
    return TRUE;
}

BOOL CDC::StrokePath()
{
    d->Log("StrokePath");
    return d->DrawPath(Impl::PathUse::Stroke);
}

BOOL CDC::FillPath()
{
    d->Log("FillPath");
    return d->DrawPath(Impl::PathUse::Fill);
}

BOOL CDC::StrokeAndFillPath()
{
    d->Log("StrokeAndFillPath");
    return d->DrawPath(Impl::PathUse::Both);
}

BOOL CDC::SelectClipPath(int mode)
{
    d->Log("SelectClipPath", {double(mode)});
    if (!d->pathDone || mode < RGN_AND || mode > RGN_COPY) return FALSE;
    QPainterPath p = d->path;
    p.setFillRule(d->s.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    d->path = QPainterPath();
    d->pathDone = false;
    d->CombineClip(p, mode, false);
    return TRUE;
}

// ---- clipping

int CDC::SelectClipRgn(CRgn* region)
{
    d->Log("SelectClipRgn", {region ? 1.0 : 0.0});
    if (!region) {
        d->s.hasClip = false;
        d->s.clip = QPainterPath();
        d->Changed();
        return SIMPLEREGION;
    }
    if (!region->IsCreated()) return ERROR;
    const CRect& r = region->Rect();
    QPainterPath p;
    p.addRect(QRectF(r.left, r.top, r.Width(), r.Height()));
    d->CombineClip(p, RGN_COPY, true);
    return r.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    d->Log("IntersectClipRect", {double(left), double(top), double(right), double(bottom)});
    CRect r(left, top, right, bottom);
    r.NormalizeRect();
    QPainterPath p;
    p.addRect(QRectF(r.left, r.top, r.Width(), r.Height()));
    const bool axisAligned = !d->s.xf.isRotating();
    const QPainterPath mapped = axisAligned ? [&] {
        QPainterPath q;
        q.addRect(d->s.xf.mapRect(QRectF(r.left, r.top, r.Width(), r.Height())));
        return q;
    }() : d->s.xf.map(p);
    d->CombineClip(mapped, RGN_AND, axisAligned);
    RECT box;
    return GetClipBox(&box);
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    d->Log("ExcludeClipRect", {double(left), double(top), double(right), double(bottom)});
    CRect r(left, top, right, bottom);
    r.NormalizeRect();
    QPainterPath p;
    p.addRect(QRectF(r.left, r.top, r.Width(), r.Height()));
    d->CombineClip(d->s.xf.map(p), RGN_DIFF, false);
    RECT box;
    return GetClipBox(&box);
}

int CDC::GetClipBox(LPRECT rect) const
{
    if (!rect) return ERROR;
    const QRectF device = d->DeviceRect();
    const QRectF visible = d->s.hasClip ? d->s.clip.boundingRect().intersected(device) : device;
    if (visible.isEmpty()) {
        *rect = RECT();
        return NULLREGION;
    }
    bool invertible = false;
    const QTransform inverse = d->s.xf.inverted(&invertible);
    const QRectF logical = invertible ? inverse.mapRect(visible) : visible;
    rect->left = static_cast<LONG>(std::floor(logical.left() + 1e-9));
    rect->top = static_cast<LONG>(std::floor(logical.top() + 1e-9));
    rect->right = static_cast<LONG>(std::ceil(logical.right() - 1e-9));
    rect->bottom = static_cast<LONG>(std::ceil(logical.bottom() - 1e-9));
    return (d->s.hasClip && !d->s.clipIsRect) ? COMPLEXREGION : SIMPLEREGION;
}

// ---- text

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    if (!text || count < 0) return FALSE;
    d->LogText("TextOut", {double(x), double(y)}, text, count);
    if (count == 0) return TRUE;
    const VFontData& font = d->Font();
    const QString qs = VToQString(CString(text, count));
    const UINT align = d->s.textAlign;
    // Measuring lays the text out once more than drawing does: only an alignment, a moving
    // current position or an opaque background needs the advance.
    const bool measured = (align & (TA_CENTER | TA_RIGHT | TA_UPDATECP)) || d->s.bkMode == OPAQUE;
    const double advance = measured ? QFontMetricsF(font.font).horizontalAdvance(qs) : 0.0;
    QPointF ref = (align & TA_UPDATECP) ? QPointF(d->s.cp.x, d->s.cp.y) : QPointF(x, y);
    double dx = 0;
    if ((align & TA_CENTER) == TA_CENTER) dx = -advance / 2;
    else if (align & TA_RIGHT) dx = -advance;
    double dy = font.ascent;
    if ((align & TA_BASELINE) == TA_BASELINE) dy = 0;
    else if (align & TA_BOTTOM) dy = -font.descent;
    if (align & TA_UPDATECP) {
        const int step = static_cast<int>(std::lround(advance));
        if ((align & TA_CENTER) == TA_CENTER) {
        } else if (align & TA_RIGHT) {
            d->s.cp.x -= step;
        } else {
            d->s.cp.x += step;
        }
    }
    // Upright glyphs: only the reference point goes through the world transform.
    const bool upright = d->s.graphicsMode == GM_COMPATIBLE;
    if (d->inPath) {
        QPainterPath p;
        QTransform t;
        t.translate(ref.x(), ref.y());
        t.rotate(-font.escapementDegrees);
        p.addText(QPointF(dx, dy), font.font, qs);
        d->path.addPath(d->s.xf.map(t.map(p)));
        d->figureOpen = false;
        return TRUE;
    }
    if (!d->painter) return TRUE;
    QTransform t = upright ? QTransform() : d->s.xf;
    if (upright) ref = d->s.xf.map(ref);
    t.translate(ref.x(), ref.y());
    t.rotate(-font.escapementDegrees);
    QPainter& p = *d->painter;
    // Setting the painter's font, even an equal one, makes it look up its font engine again: a
    // page of point names is drawn in one font.
    if (!(p.font() == font.font)) p.setFont(font.font);
    const QTransform world = t * d->s.map;
    // Glyph runs take only texts moved to the device; a turned or scaled one is not offered them.
    const bool moved = world.type() <= QTransform::TxTranslate;
    // A gathered text waits for the others: only the transform differs between them.
    if (moved && d->gathering && d->s.bkMode != OPAQUE && d->gathered.Add(p, world, QPointF(dx, dy), qs)) return TRUE;
    // The characters of a turned text share its turn: they reach the painter as one run.
    if (!moved && d->gathering && d->s.bkMode != OPAQUE &&
        d->gathered.AddTurned(p, world, QPointF(dx, dy), qs, !d->gatheringKept)) {
        ++d->turnedAdded;
        return TRUE;
    }
    d->DrawGathered();
    if (!d->PrepareOther()) return TRUE;
    d->SetComposition(QPainter::CompositionMode_SourceOver);
    d->TextPen();
    // Upright plain glyphs are placed by the world given here, so the painter need not take it.
    if (moved && d->s.bkMode != OPAQUE && d->single.Add(p, world, QPointF(dx, dy), qs)) {
        p.setBackgroundMode(Qt::TransparentMode);
        VGlyphImage target;
        d->single.Draw(p, false, d->TextImage(&target) ? &target : nullptr);
        return TRUE;
    }
    d->SetWorld(world);
    if (d->s.bkMode == OPAQUE) {
        p.fillRect(QRectF(dx, dy - font.ascent, advance, font.ascent + font.descent), ToQColor(d->s.bkColor));
    }
    p.setBackgroundMode(Qt::TransparentMode);
    if (!VDrawGlyphText(p, QPointF(dx, dy), qs)) p.drawText(QPointF(dx, dy), qs);
    return TRUE;
}

BOOL CDC::TextOutPieces(const VTextPiece* pieces, int n)
{
    if (!pieces || n < 0) return FALSE;
    // Texts drawn again as before, under the same font, transforms and mapping, take the glyphs
    // they were gathered into then; only turned texts of plain calls are kept so.
    thread_local std::string key;
    bool keyed = n > 0 && !d->log && !d->inPath && d->painter && d->s.bkMode != OPAQUE &&
                 !(d->s.textAlign & (TA_CENTER | TA_RIGHT | TA_UPDATECP));
    if (keyed) {
        const VFontData& font = d->Font();
        const QTransform& m = d->s.map;
        const double map[9] = {m.m11(), m.m12(), m.m13(), m.m21(), m.m22(), m.m23(), m.m31(), m.m32(), m.m33()};
        constexpr std::size_t kPiece = sizeof(XFORM) + 3 * sizeof(int);
        std::size_t size = sizeof n + sizeof d->s.xform + sizeof d->s.graphicsMode + sizeof d->s.textAlign +
                           sizeof map + sizeof font.ascent + sizeof font.descent + sizeof font.escapementDegrees;
        for (int i = 0; i < n && keyed; ++i) {
            const VTextPiece& piece = pieces[i];
            keyed = piece.mode == GM_ADVANCED && piece.text && piece.count > 0;
            size += kPiece + static_cast<std::size_t>(keyed ? piece.count : 0);
        }
        // Written in place: a page of texts builds its keys without growing a string piece by piece.
        key.resize(size);
        char* at = key.data();
        const auto put = [&at](const void* v, std::size_t bytes) {
            std::memcpy(at, v, bytes);
            at += bytes;
        };
        put(&n, sizeof n);
        for (int i = 0; i < n && keyed; ++i) {
            const VTextPiece& piece = pieces[i];
            put(&piece.xform, sizeof piece.xform);
            put(&piece.x, sizeof piece.x);
            put(&piece.y, sizeof piece.y);
            put(&piece.count, sizeof piece.count);
            put(piece.text, static_cast<std::size_t>(piece.count));
        }
        put(&d->s.xform, sizeof d->s.xform);
        put(&d->s.graphicsMode, sizeof d->s.graphicsMode);
        put(&d->s.textAlign, sizeof d->s.textAlign);
        put(map, sizeof map);
        put(&font.ascent, sizeof font.ascent);
        put(&font.descent, sizeof font.descent);
        put(&font.escapementDegrees, sizeof font.escapementDegrees);
        if (keyed) {
            QPainter& p = *d->painter;
            // As the first of the texts would set it.
            if (!(p.font() == font.font)) p.setFont(font.font);
            const auto prepare = [this] {
                d->PrepareOther();
                d->SetComposition(QPainter::CompositionMode_SourceOver);
                d->TextPen();
                d->painter->setBackgroundMode(Qt::TransparentMode);
            };
            if (d->gathered.DrawKeptTurned(p, key, prepare)) {
                d->Changed();
                return TRUE;
            }
        }
    }
    XFORM w;
    GetWorldTransform(&w);
    const int oldMode = GetGraphicsMode();
    d->gathering = true;
    d->gatheringKept = keyed;
    d->turnedAdded = 0;
    for (int i = 0; i < n; ++i) {
        const VTextPiece& piece = pieces[i];
        SetGraphicsMode(piece.mode);
        SetWorldTransform(&piece.xform);
        TextOut(piece.x, piece.y, piece.text, piece.count);
        SetWorldTransform(&w);
        SetGraphicsMode(oldMode);
    }
    d->gathering = false;
    d->gatheringKept = false;
    if (keyed && d->turnedAdded == n) d->gathered.KeepTurned(*d->painter, key);
    d->DrawGathered();
    return TRUE;
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    const VFontData& font = d->Font();
    if (!text || count <= 0) return CSize(0, font.ascent + font.descent);
    const QFontMetricsF metrics(font.font);
    const double advance = metrics.horizontalAdvance(VToQString(CString(text, count)));
    return CSize(static_cast<int>(std::lround(advance)), font.ascent + font.descent);
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* m) const
{
    if (!m) return FALSE;
    const VFontData& f = d->Font();
    m->tmAscent = f.ascent;
    m->tmDescent = f.descent;
    m->tmHeight = f.ascent + f.descent;
    m->tmInternalLeading = f.internalLeading;
    m->tmExternalLeading = f.externalLeading;
    m->tmAveCharWidth = f.aveCharWidth;
    m->tmMaxCharWidth = f.maxCharWidth;
    m->tmWeight = f.log.lfWeight;
    m->tmItalic = f.log.lfItalic;
    m->tmCharSet = f.log.lfCharSet;
    return TRUE;
}

// ---- bitmaps and capabilities

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    d->Log("BitBlt", {double(x), double(y), double(width), double(height), double(xSrc), double(ySrc), double(rop)});
    if (width <= 0 || height <= 0) return TRUE;
    int comp = QPainter::CompositionMode_Source;
    bool needsSource = true;
    switch (rop) {
    case SRCCOPY: break;
    case SRCINVERT: comp = QPainter::RasterOp_SourceXorDestination; break;
    case SRCAND: comp = QPainter::RasterOp_SourceAndDestination; break;
    case SRCPAINT: comp = QPainter::RasterOp_SourceOrDestination; break;
    case DSTINVERT: comp = QPainter::RasterOp_NotDestination; needsSource = false; break;
    case BLACKNESS:
    case WHITENESS: needsSource = false; break;
    default: return FALSE;
    }
    QImage part;
    if (needsSource) {
        const QImage* src = source ? source->GetImage() : nullptr;
        if (!src) return FALSE;
        part = src->copy(QRect(xSrc, ySrc, width, height));
    }
    if (!d->PrepareOther()) return TRUE;
    QPainter& p = *d->painter;
    p.setWorldTransform(d->s.xf * d->s.map);
    d->SetComposition(comp);
    const QRect target(x, y, width, height);
    if (rop == BLACKNESS) p.fillRect(target, Qt::black);
    else if (rop == WHITENESS) p.fillRect(target, Qt::white);
    else if (rop == DSTINVERT) p.fillRect(target, Qt::white);
    else p.drawImage(target, part);
    return TRUE;
}

BOOL CDC::DrawImage(double x, double y, double w, double h, const QImage& image, double sx, double sy, double sw,
                    double sh, int smooth)
{
    d->Log("DrawImage", {x, y, w, h, sx, sy, sw, sh, double(smooth)});
    if (image.isNull() || w == 0 || h == 0 || sw <= 0 || sh <= 0) return TRUE;
    if (!d->PrepareOther()) return TRUE;
    QPainter& p = *d->painter;
    p.setWorldTransform(d->s.xf * d->s.map);
    d->SetComposition(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth != 0);
    p.drawImage(QRectF(x, y, w, h), image, QRectF(sx, sy, sw, sh));
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const
{
    const Caps& c = d->caps;
    switch (index) {
    case TECHNOLOGY: return c.technology;
    case HORZRES: return c.width;
    case VERTRES: return c.height;
    case HORZSIZE: return c.dpiX > 0 ? static_cast<int>(std::lround(c.width * 25.4 / c.dpiX)) : 0;
    case VERTSIZE: return c.dpiY > 0 ? static_cast<int>(std::lround(c.height * 25.4 / c.dpiY)) : 0;
    case BITSPIXEL: return c.bitsPixel;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case LOGPIXELSX: return c.dpiX;
    case LOGPIXELSY: return c.dpiY;
    case PHYSICALWIDTH: return c.technology == DT_RASPRINTER ? c.physWidth : 0;
    case PHYSICALHEIGHT: return c.technology == DT_RASPRINTER ? c.physHeight : 0;
    case PHYSICALOFFSETX: return c.technology == DT_RASPRINTER ? c.offsetX : 0;
    case PHYSICALOFFSETY: return c.technology == DT_RASPRINTER ? c.offsetY : 0;
    default: return 0;
    }
}

BOOL CDC::IsPrinting() const { return d->caps.technology == DT_RASPRINTER; }

QImage* CDC::GetImage() const { return d->image; }

QPainter* CDC::DirectPainter(const char* logName)
{
    d->Log(logName ? logName : "DirectPainter");
    if (d->inPath || !d->PrepareOther()) return nullptr;
    // The caller may set a clip of its own.
    d->clipKnown = false;
    d->painter->setWorldTransform(d->s.xf * d->s.map);
    d->SetComposition(QPainter::CompositionMode_SourceOver);
    return d->painter.get();
}

void CDC::SetWindow(QObject* window) { d->window = window; }

QObject* CDC::GetWindow() const { return d->window.data(); }

// ---- painter and recording contexts

VPainterDC::VPainterDC(QPaintDevice* device) { AttachDevice(device); }

VPainterDC::~VPainterDC() { End(); }

void VPainterDC::End() { DetachDevice(); }
