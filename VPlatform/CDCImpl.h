#pragma once
// What stands behind a CDC: its selected state, the painter it draws through, the fast pixel paths
// beside the painter, the log of a recording context and the texts waiting to be drawn together.
// Shared by the files of the context's API, its painter back end, its recording and its text; no
// code outside them uses it.

#include "CDC.h"
#include "VFontData.h"
#include "VGlyphText.h"
#include "VRecordDC.h"
#include "VShortLineTable.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

struct CDC::Impl {
    static QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

    struct ArcGeometry {
        bool ok = false;
        QRectF rect;
        double startDeg = 0, sweepDeg = 0;
        QPointF start, end;
    };
    static ArcGeometry MakeArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int direction);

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
        QPainterPath clip; // device coordinates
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
    QPainterPath path; // device coordinates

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
    // A turned ellipse's chords and, where they are kept, their pixels: reused from one to the next.
    std::vector<POINT> ellipsePts;
    std::vector<std::int8_t> ellipseSteps;
    // Texts of one TextOutPieces call waiting to reach the device together.
    bool gathering = false;
    VGlyphRuns gathered;
    int turnedAdded = 0;
    // The texts being gathered are kept whole when they are all turned, or are not to be kept at
    // all: their characters' measures need not be kept either way.
    bool gatheringKept = false;
    // Texts gathered between GatherTexts calls, and the colour those waiting take.
    bool gatheringTexts = false;
    COLORREF gatheredColor = 0;
    // The last text's units, TextUnits's room.
    QString textUnits;
    // The selected font the painter was last given (null: not known), held so that its address
    // is never another's.
    std::shared_ptr<const VFontData> painterFont;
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
        std::shared_ptr<const VPenExt> ext; // held, so that its address is never another's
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

    void TextPen();
    bool GatherTurned(const CDC::VTextPiece& piece);
    void PainterFont(const VFontData& font);
    void DrawGathered();
    void DrawGatheredTexts();
    const QString& TextUnits(const char* text, int count);
    bool TextImage(VGlyphImage* t) const;

    // ---- recording: a context with a log lists every call before drawing it

    void Log(const char* name, std::initializer_list<double> args = {})
    {
        if (log) Record(name, args);
    }
    void LogPoints(const char* name, const POINT* p, int n)
    {
        if (log) RecordPoints(name, p, n);
    }
    void LogText(const char* name, std::initializer_list<double> args, const char* text, int n)
    {
        if (log) RecordText(name, args, text, n);
    }
    void Record(const char* name, std::initializer_list<double> args);
    void RecordPoints(const char* name, const POINT* p, int n);
    void RecordText(const char* name, std::initializer_list<double> args, const char* text, int n);

    // ---- the painter

    void Bind(QPaintDevice* dev);
    void Unbind();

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

    QPen MakePen(COLORREF color) const;
    static QPen MakeExtPen(QPen pen, int width, const VPenExt& ext);
    const QPen& PenFor(COLORREF color);
    const QBrush& BrushFor(COLORREF color);
    QBrush MakeBrush(COLORREF color) const;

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

    void ApplyClip();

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

    bool PrepareGeometry();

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
        qsizetype stride = 0; // in pixels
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

    bool PrepareOn(FastTarget* t, std::uint32_t* bits, qsizetype stride, const QRect& rect, bool anyTransform) const;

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

    const FastTarget* EllipseTarget();
    // turned: the world is known to turn or shear, which the transform's own type then need
    // not tell.
    bool FastEllipse(const QRectF& box, VPixelRun* kept = nullptr, bool turned = false);
    bool PixelsAgain(const VPixelRun& run);
    bool FastSmallEllipse(const QRectF& box);
    bool WindowTarget(FastTarget* t) const;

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
    static void FastLine(const FastTarget& t, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
    static void Outline(const FastTarget& t, const POINT* p, int count, bool closed);

    template <typename Mix>
    static void Step(const FastTarget& t, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Mix mix);
    void DrawDot(int x, int y);
    void StrokeArc(const ArcGeometry& g, bool fromCurrent);
    QRect DeviceRect() const;
    void CombineClip(const QPainterPath& region, int mode, bool regionIsRect);

    enum class PathUse { Stroke, Fill, Both };

    BOOL DrawPath(PathUse use);
    void AfterStateRestore();
};
