// The API of CDC: construction, selected objects, colours and modes, transforms and mapping, lines,
// shapes, paths, clipping, bitmaps and capabilities. Its painter, recording and text back ends
// live in the files beside it.
#include "CDCImpl.h"

#include "VPixelRun.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Both types multiply row vectors, so the members carry over one to one without transposing.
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
    // Corners may come in either order. A box from 0 to 10 gets a width of 9, and one a single
    // unit wide gets 0, never a negative width.
    const double l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    return QRectF(l, t, std::max(0.0, r - l - 1), std::max(0.0, b - t - 1));
}

// The cast cuts towards zero, so half is added away from zero first: 2.5 gives 3 and -2.5 gives
// -3.
int RoundToInt(double v) { return v > 0 ? static_cast<int>(v + 0.5) : static_cast<int>(v - 0.5); }

} // namespace

// Device-context arcs run between the rays through two points; Qt's arc angles are the ellipse's
// parametric angles, so each ray is turned into the parameter of the point where it meets the ellipse.
CDC::Impl::ArcGeometry CDC::Impl::MakeArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int direction)
{
    ArcGeometry g;
    g.rect = BoxRect(x1, y1, x2, y2);
    const double a = g.rect.width() / 2, b = g.rect.height() / 2;
    // A box without width or height has no ellipse and would divide by zero below. The callers
    // test ok before they use the geometry.
    if (a <= 0 || b <= 0) return g;
    const QPointF c = g.rect.center();
    // Dividing by the half axes turns the ray into the ellipse's parameter, and the minus sign
    // turns y upwards. For the box (0, 0, 21, 11) the centre is (10, 5) and the half axes are 10
    // and 5; the ray through (20, 0) gives atan2(1, 1), or 45 degrees, and meets the ellipse near
    // (17.07, 1.46).
    const double ts = std::atan2(-(y3 - c.y()) / b, (x3 - c.x()) / a);
    const double te = std::atan2(-(y4 - c.y()) / b, (x4 - c.x()) / a);
    // The sweep is first measured as a positive amount in the direction of travel.
    // Counterclockwise from 90 to 0 degrees gives -90, which becomes 270 below. Equal rays give
    // about 0 and become a full turn, so the whole ellipse is drawn.
    double sweep = direction == AD_CLOCKWISE ? ts - te : te - ts;
    sweep = std::fmod(sweep, 2 * kPi);
    if (sweep <= 1e-12) sweep += 2 * kPi;
    // Qt reads a negative sweep as clockwise. The sign is put back after the range has been
    // settled, since the step above would otherwise add a turn to it.
    if (direction == AD_CLOCKWISE) sweep = -sweep;
    g.startDeg = ts * 180 / kPi;
    g.sweepDeg = sweep * 180 / kPi;
    g.start = QPointF(c.x() + a * std::cos(ts), c.y() - b * std::sin(ts));
    g.end = QPointF(c.x() + a * std::cos(te), c.y() - b * std::sin(te));
    g.ok = true;
    return g;
}

// ---- construction

CDC::CDC() : d(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
CDC::~CDC() = default;

void CDC::AttachDevice(QPaintDevice* device)
{
    d->Bind(device);
    // Without a device the earlier capabilities stay in place.
    if (!device) return;
    Caps c;
    c.width = device->width();
    c.height = device->height();
    c.dpiX = device->logicalDpiX();
    c.dpiY = device->logicalDpiY();
    c.bitsPixel = device->depth();
    auto* paged = dynamic_cast<QPagedPaintDevice*>(device);
    // A paged device such as a PDF writer counts as a printer too. IsPrinting() and the physical
    // page values of GetDeviceCaps() depend on this choice.
    c.technology = (paged || device->devType() == QInternal::Printer) ? DT_RASPRINTER : DT_RASDISPLAY;
    c.physWidth = c.width;
    c.physHeight = c.height;
    if (paged) {
        const QPageLayout layout = paged->pageLayout();
        const QRect full = layout.fullRectPixels(c.dpiX);
        const QRect paint = layout.paintRectPixels(c.dpiX);
        c.physWidth = full.width();
        c.physHeight = full.height();
        // The offsets are the distance from the sheet's edge to the printable area, that is, the
        // left and top margins in pixels.
        c.offsetX = paint.left() - full.left();
        c.offsetY = paint.top() - full.top();
    }
    d->caps = c;
}

void CDC::DetachDevice() { d->Unbind(); }

void CDC::SetCaps(const Caps& caps) { d->caps = caps; }

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    // The painter is let go before the state is reset, because the state holds the image it may be
    // painting on.
    d->Unbind();
    d->s = Impl::State();
    d->SelectDefaults();
    d->saved.clear();
    d->memory = true;
    if (dc) d->caps = dc->d->caps;
    if (dc && dc->d->log) {
        // A memory context writes into the log of the context it was made from. The number taken
        // from the shared counter tells their calls apart.
        d->log = dc->d->log;
        d->dcIndex = ++d->log->memoryContexts;
    }
    // A new memory context starts with a 1 by 1 bitmap, so drawing has a target from the
    // beginning. The first SelectObject() of a bitmap hands this one back as the old one; it
    // belongs to the context, and DeleteDC() destroys it.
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
    // Same order as in CreateCompatibleDC(): painter first, then the state, and the default bitmap
    // last, because until then the state still points to it.
    d->Unbind();
    d->s = Impl::State();
    d->SelectDefaults();
    d->saved.clear();
    d->memory = false;
    d->defaultBitmap.reset();
    return TRUE;
}
// ---- objects

CPen* CDC::SelectObject(CPen* pen)
{
    // A null or uncreated object is refused before anything is logged or changed, so a null result
    // can mean refusal as well as no previous object.
    if (!pen || !pen->IsCreated()) return nullptr;
    const LOGPEN& lp = pen->Log();
    d->Log("SelectPen", {double(lp.lopnStyle), double(lp.lopnWidth.x), double(lp.lopnColor)});
    CPen* old = d->s.pen;
    // PenChanged() receives the previous description, so it has to be copied before penLog is
    // overwritten.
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
    d->LogText("SelectFont",
               {double(lf.lfHeight), double(lf.lfWidth), double(lf.lfEscapement), double(lf.lfWeight),
                double(lf.lfItalic), double(lf.lfCharSet)},
               lf.lfFaceName, static_cast<int>(std::strlen(lf.lfFaceName)));
    CFont* old = d->s.font;
    d->s.font = font;
    d->s.fontData = font->Data();
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    // Bitmaps can be selected into memory contexts alone. The selection binds painting to the new
    // image at once, so later drawing lands there.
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
    // A region becomes the clip and has no previous object to return, so null is the normal answer
    // here.
    case CGdiObject::Kind::Region: SelectClipRgn(static_cast<CRgn*>(object)); return nullptr;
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
    // Unlike the text colour, the background colour makes the painter's settings stale.
    d->dirty = true;
    return std::exchange(d->s.bkColor, color);
}
COLORREF CDC::GetBkColor() const { return d->s.bkColor; }

int CDC::SetBkMode(int mode)
{
    d->Log("SetBkMode", {double(mode)});
    // The call is logged even when its mode is refused. Zero is not a valid mode, so callers can
    // tell a refusal from a previous value; the other mode setters below follow the same pattern.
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
    // Polygon() and SelectClipPath() read the fill rule when they run, so nothing needs to be
    // marked stale.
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
    // The mode is stored and reported; the transform setters below do not test it.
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
    // A transform that cannot be inverted is refused before the state is touched. GetClipBox()
    // relies on the inverse to get back to logical units.
    if (!t.isInvertible()) return FALSE;
    // The world is kept in three forms that must change together: xform as handed out by
    // GetWorldTransform(), xf for Qt, and xfIdentity as a ready answer.
    d->s.xform = *x;
    d->s.xf = t;
    d->s.xfIdentity = d->s.xf.isIdentity();
    // The fast target is made for any transform: only the painter needs setting up again.
    d->dirty = true;
    return TRUE;
}

BOOL CDC::ModifyWorldTransform(const XFORM* x, DWORD mode)
{
    // The identity mode ignores x, which may therefore be null here.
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
    // Points are row vectors, so the left factor acts first. With a scale of 2 in place,
    // left-multiplying a move by 10 takes x = 0 to 20, while right-multiplying it gives 10.
    if (mode == MWT_LEFTMULTIPLY)
        t = ToQTransform(*x) * d->s.xf;
    else if (mode == MWT_RIGHTMULTIPLY)
        t = d->s.xf * ToQTransform(*x);
    else
        return FALSE;
    if (!t.isInvertible()) return FALSE;
    d->s.xform = ToXform(t);
    // The product is narrowed to float and then widened again, so xf is exactly what
    // GetWorldTransform() hands out. Saving that and setting it later gives the same mapping.
    d->s.xf = ToQTransform(d->s.xform);
    d->s.xfIdentity = d->s.xf.isIdentity();
    d->Changed();
    return TRUE;
}

namespace {

QTransform MappingOf(int mode, const SIZE& w, const SIZE& v)
{
    // MM_TEXT maps one to one. The test for zero extents also guards the divisions below.
    if (mode == MM_TEXT || w.cx == 0 || w.cy == 0) return QTransform();
    double sx = double(v.cx) / w.cx, sy = double(v.cy) / w.cy;
    if (mode == MM_ISOTROPIC) {
        // Both axes take the smaller scale, but each keeps its own sign. A window of 100 by 100 on
        // a viewport of 200 by -50 gives 2 and -0.5, which become 0.5 and -0.5.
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
    // While drawing goes to an image, the scaling modes are refused.
    if (d->image && mode != MM_TEXT) return 0;
    const int old = d->s.mapMode;
    d->s.mapMode = mode;
    // The map is derived from the mode and both extents, so each of the three setters has to
    // rebuild it.
    d->s.map = MappingOf(mode, d->s.windowExt, d->s.viewportExt);
    d->Changed();
    return old;
}

int CDC::GetMapMode() const { return d->s.mapMode; }

CSize CDC::SetWindowExt(int cx, int cy)
{
    d->Log("SetWindowExt", {double(cx), double(cy)});
    const CSize old(d->s.windowExt.cx, d->s.windowExt.cy);
    // A zero extent is ignored, yet the current size is returned just as after a change. Extents
    // set under MM_TEXT are kept and take effect when a scaling mode is chosen.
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
    // The whole state is copied, including the clip and the selected objects. The path and its
    // flags live outside it, so saving and restoring leave a path under construction alone.
    d->saved.push_back(d->s);
    return static_cast<int>(d->saved.size());
}

BOOL CDC::RestoreDC(int saved)
{
    d->Log("RestoreDC", {double(saved)});
    const int n = static_cast<int>(d->saved.size());
    // Levels count from 1, and negative values count back from the newest: with three saved, -1
    // means 3 and -3 means 1. Zero is refused.
    const int level = saved < 0 ? n + 1 + saved : saved;
    if (level < 1 || level > n) return FALSE;
    d->s = d->saved[static_cast<size_t>(level - 1)];
    // The restored level and those above it are dropped. The copy above must come first, since
    // this destroys its source.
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
    // The position moves before drawing, so it is right on each of the returns below, including
    // the one where nothing can be painted.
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
    if (from.x == x && from.y == y)
        d->DrawDot(x, y);
    else
        d->painter->drawLine(from.x, from.y, x, y);
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    d->LogPoints("Polyline", points, count);
    if (!points || count < 2) return FALSE;
    if (d->inPath) {
        d->path.moveTo(d->Map(points[0].x, points[0].y));
        for (int i = 1; i < count; ++i) d->path.lineTo(d->Map(points[i].x, points[i].y));
        // The path now ends at the polyline's last point, but the current position has not moved.
        // Clearing figureOpen keeps the two from being taken for the same place when a LineTo()
        // follows.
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
    // count is the number of lines, so ends must hold twice as many points.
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
    for (int i = 0; i < count; ++i)
        Impl::FastLine(*fast, ends[2 * i].x, ends[2 * i].y, ends[2 * i + 1].x, ends[2 * i + 1].y);
    // Leaves the position where the last LineTo() would have: with three lines that is ends[5].
    d->s.cp = CPoint(ends[2 * count - 1].x, ends[2 * count - 1].y);
    return TRUE;
}

BOOL CDC::PolylineTo(const POINT* points, int count)
{
    d->LogPoints("PolylineTo", points, count);
    // One point is enough, because the line starts at the current position; Polyline() needs two
    // and leaves the position alone.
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
        for (int i = 1; i < count; ++i)
            Impl::FastLine(*fast, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        return TRUE;
    }
    if (!d->PrepareGeometry()) return TRUE;
    // One extra place holds the old position in front of the given points.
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
    // The fast outline cannot fill, so it is used just when the selected brush is null.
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
    const Impl::ArcGeometry g = Impl::MakeArc(x1, y1, x2, y2, x3, y3, x4, y4, d->s.arcDirection);
    // An empty box draws nothing but still counts as success.
    if (!g.ok) return TRUE;
    if (d->inPath) {
        QPainterPath p;
        p.moveTo(g.start);
        p.arcTo(g.rect, g.startDeg, g.sweepDeg);
        // The figure is stored with the world transform already applied, so changing the world
        // later in the same path does not move what has been added.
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
    const Impl::ArcGeometry g = Impl::MakeArc(x1, y1, x2, y2, x3, y3, x4, y4, d->s.arcDirection);
    if (!g.ok) return TRUE;
    const CPoint from = d->s.cp;
    // The position is kept in whole units, so the arc's computed end is rounded.
    d->s.cp = CPoint(RoundToInt(g.end.x()), RoundToInt(g.end.y()));
    if (d->inPath) {
        d->PathLineStart();
        QPainterPath p;
        p.moveTo(g.start);
        p.arcTo(g.rect, g.startDeg, g.sweepDeg);
        // connectPath() adds the straight piece from the path's end to the start of the arc, which
        // Arc() leaves out.
        d->path.connectPath(d->s.xf.map(p));
        return TRUE;
    }
    if (!d->PrepareGeometry()) return TRUE;
    const CPoint keep = d->s.cp;
    // The straight piece must begin at the old position, while s.cp already holds the new one. It
    // is put back for the stroke and then replaced again.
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
    // Each fast way answers whether it has drawn the ellipse. One that returns false must have
    // left the target alone, or the next would draw over it.
    if (d->FastEllipse(r) || d->FastSmallEllipse(r)) return TRUE;
    if (!d->PrepareGeometry()) return TRUE;
    d->painter->drawEllipse(r);
    return TRUE;
}

BOOL CDC::PixelsAgain(const VPixelRun& kept) { return d->PixelsAgain(kept) ? TRUE : FALSE; }

BOOL CDC::EllipseInWorld(const XFORM& world, int x1, int y1, int x2, int y2, VPixelRun* kept)
{
    // The run is emptied first, so it holds no pixels from an earlier call if the slow way is
    // taken.
    if (kept) kept->count = 0;
    // Recorded calls and paths take the ellipse call by call.
    if (!d->log && !d->inPath) {
        const QTransform t = ToQTransform(world);
        // A world with a part off the diagonal, as the transform's type tells it, turns or shears:
        // its type is not worked out for each ellipse.
        const bool turned = !qFuzzyIsNull(t.m12()) || !qFuzzyIsNull(t.m21());
        if ((turned || !t.isIdentity()) && t.isInvertible()) {
            Impl::State& s = d->s;
            const QTransform xf = s.xf;
            const bool identity = s.xfIdentity;
            // The world is swapped for this one call without marking the painter stale, which
            // spares setting it up again. xform is left as it was, so the fast drawing must work
            // from xf.
            s.xf = t;
            s.xfIdentity = false;
            const bool drawn = d->FastEllipse(BoxRect(x1, y1, x2, y2), kept, turned);
            // Put back before the result is looked at, because the slow way below also needs the
            // caller's world in place.
            s.xf = xf;
            s.xfIdentity = identity;
            if (drawn) return TRUE;
        }
    }
    // The slow way uses the public calls, so a recording shows each step, and then puts back both
    // the world and the graphics mode.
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
    // From (0, 0) to (10, 10) this gives a 9 by 9 rectangle, whose outline runs through 0 and 9
    // and leaves out row and column 10.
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
    // MakeBrush() works from the state's brush description, so the given brush is put there for
    // the call. The selected brush is the same afterwards.
    const LOGBRUSH keep = d->s.brushLog;
    d->s.brushLog = brush->Log();
    const QBrush b = d->MakeBrush(brush->Log().lbColor);
    d->s.brushLog = keep;
    // The world transform acts first and the mapping second. Fills are plain painting whatever the
    // ROP2 mode, hence the fixed composition.
    d->painter->setWorldTransform(d->s.xf * d->s.map);
    d->SetComposition(QPainter::CompositionMode_SourceOver);
    CRect r(*rect);
    // Swapped edges are put in order, so such a rectangle is filled too. The right and bottom
    // edges stay out: 0 to 10 fills ten units.
    r.NormalizeRect();
    d->painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), b);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    if (!rect) return;
    d->Log("FillSolidRect",
           {double(rect->left), double(rect->top), double(rect->right), double(rect->bottom), double(color)});
    if (!d->PrepareOther()) return;
    d->painter->setWorldTransform(d->s.xf * d->s.map);
    d->SetComposition(QPainter::CompositionMode_SourceOver);
    CRect r(*rect);
    r.NormalizeRect();
    d->painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Impl::ToQColor(color));
}

// ---- paths

BOOL CDC::BeginPath()
{
    d->Log("BeginPath");
    // Starting a path discards an earlier one, finished or not. inPath means that calls are being
    // collected, pathDone that the result waits to be used.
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
    // Needs a path finished by EndPath(). The range test relies on the combining modes being
    // consecutive numbers.
    if (!d->pathDone || mode < RGN_AND || mode > RGN_COPY) return FALSE;
    QPainterPath p = d->path;
    p.setFillRule(d->s.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // Clipping uses the path up, so it has to be copied before this line. A second call without a
    // new path returns FALSE.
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
    // A region's rectangle is taken as it stands, without the world transform that
    // IntersectClipRect() applies.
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
    // Without rotation or shear the mapped rectangle stays upright and can be recorded as a plain
    // one. Otherwise it becomes a general path.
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
    // The small shift absorbs rounding from the inverse: a left edge of 9.9999999999 gives 10
    // instead of 9, and a right edge of 20.0000000001 gives 20 instead of 21.
    rect->left = static_cast<LONG>(std::floor(logical.left() + 1e-9));
    rect->top = static_cast<LONG>(std::floor(logical.top() + 1e-9));
    rect->right = static_cast<LONG>(std::ceil(logical.right() - 1e-9));
    rect->bottom = static_cast<LONG>(std::ceil(logical.bottom() - 1e-9));
    return (d->s.hasClip && !d->s.clipIsRect) ? COMPLEXREGION : SIMPLEREGION;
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
    // This operation and the two fills below read no source, so a null source is accepted for
    // them.
    case DSTINVERT:
        comp = QPainter::RasterOp_NotDestination;
        needsSource = false;
        break;
    case BLACKNESS:
    case WHITENESS: needsSource = false; break;
    default: return FALSE;
    }
    QImage part;
    if (needsSource) {
        const QImage* src = source ? source->GetImage() : nullptr;
        if (!src) return FALSE;
        // The pixels are copied before painting starts, so a context can be its own source even
        // when the two areas overlap.
        part = src->copy(QRect(xSrc, ySrc, width, height));
    }
    if (!d->PrepareOther()) return TRUE;
    QPainter& p = *d->painter;
    p.setWorldTransform(d->s.xf * d->s.map);
    d->SetComposition(comp);
    const QRect target(x, y, width, height);
    if (rop == BLACKNESS)
        p.fillRect(target, Qt::black);
    else if (rop == WHITENESS)
        p.fillRect(target, Qt::white);
    else if (rop == DSTINVERT)
        p.fillRect(target, Qt::white);
    else
        p.drawImage(target, part);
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
    // The painter is shared with later calls, so smoothing is switched off again.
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
    // Pixels over dots per inch times 25.4 gives millimetres: 960 pixels at 96 dpi are 254 mm. An
    // unknown resolution answers 0 instead of dividing by zero.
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
    // No painter is handed out while a path is being collected, so callers must be ready for null.
    if (d->inPath || !d->PrepareOther()) return nullptr;
    // The caller may set a clip and a font of its own.
    d->clipKnown = false;
    d->painterFont.reset();
    d->painter->setWorldTransform(d->s.xf * d->s.map);
    d->SetComposition(QPainter::CompositionMode_SourceOver);
    return d->painter.get();
}

void CDC::SetWindow(QObject* window) { d->window = window; }

QObject* CDC::GetWindow() const { return d->window.data(); }

// ---- painter and recording contexts

VPainterDC::VPainterDC(QPaintDevice* device) { AttachDevice(device); }

// The painter has to be finished while its device still exists. The device must therefore outlive
// this object, or End() must be called before the device goes.
VPainterDC::~VPainterDC() { End(); }

void VPainterDC::End() { DetachDevice(); }
