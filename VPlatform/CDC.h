#pragma once
// The device context that drawing code draws on: selected pen, brush, font and bitmap, colours and
// modes, the current position, the world transform, paths and clipping, text and bitmap transfer.
// Coordinates are integers with y pointing down; the boxes of Rectangle, Ellipse and Arc leave out
// their right and bottom edges, and LineTo leaves out its end point.
//
// A plain CDC draws nowhere until CreateCompatibleDC makes it a memory context and a bitmap is
// selected into it. VPainterDC draws on any Qt paint device (the view's back buffer image, a printer,
// a PDF writer, a widget during its paint event); VRecordDC lists the calls for tests.

#include "CGdiObject.h"
#include "CPoint.h"
#include "CRect.h"
#include "CSize.h"
#include "CString.h"
#include "VGdiTypes.h"

#include <memory>

struct VPixelRun;

class QImage;
class QObject;
class QPaintDevice;
class QPainter;
struct VDCLog;

class CDC {
public:
    CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    // A memory context with the capabilities of dc (or of the screen for null) and a 1x1 bitmap.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    // ---- objects
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // ---- colours and modes; each setter gives the previous value
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetROP2(int mode);
    int GetROP2() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    int SetArcDirection(int direction);
    int GetArcDirection() const;
    int SetGraphicsMode(int mode);
    int GetGraphicsMode() const;

    // The world transform maps logical to device coordinates. It acts on geometry in both graphics
    // modes; in GM_COMPATIBLE text keeps upright device-sized glyphs and only its reference point
    // is transformed.
    BOOL SetWorldTransform(const XFORM* xform);
    BOOL ModifyWorldTransform(const XFORM* xform, DWORD mode);
    BOOL GetWorldTransform(XFORM* xform) const;

    // The mapping mode sits below the world transform, as the logical units of a printed page:
    // under the scaling modes font heights and pen widths are logical too. Contexts on images keep
    // MM_TEXT (their raster operations work in pixels); SetMapMode gives the previous mode, 0 when
    // refused. The extents give the previous ones; zero extents are refused.
    int SetMapMode(int mode);
    int GetMapMode() const;
    CSize SetWindowExt(int cx, int cy);
    CSize SetViewportExt(int cx, int cy);

    // Saves colours, modes, objects, transform, clip and current position; RestoreDC(-1) takes back
    // the last save, RestoreDC(n) the n-th (1-based) and drops the saves above it.
    int SaveDC();
    BOOL RestoreDC(int saved);

    // ---- lines and shapes
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Polyline(const POINT* points, int count);
    // Separate lines from ends[2 i] to ends[2 i + 1], i < count, each drawn and recorded as its
    // MoveTo and LineTo would be; the current position ends at the last end.
    BOOL LinePairs(const POINT* ends, int count);
    BOOL PolylineTo(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    // The arc of the ellipse in the box from the ray through (x3, y3) to the ray through (x4, y4)
    // about the box centre, in the arc direction (counter-clockwise on the screen by default).
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(LPCRECT rect, POINT start, POINT end);
    // As Arc, with a line from the current position to the arc's start; the position ends at its end.
    BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL ArcTo(LPCRECT rect, POINT start, POINT end);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    // Ellipse(x1, y1, x2, y2) under the world transform world in the advanced graphics mode, the
    // mode and world put back after it, as those calls around it would. An ellipse copied straight
    // onto the image is drawn without the round trips.
    // With kept, the pixels of an ellipse it steps itself wholly inside the clip are also put there
    // (valid until the next drawing call), else kept->count is 0.
    BOOL EllipseInWorld(const XFORM& world, int x1, int y1, int x2, int y2, VPixelRun* kept = nullptr);
    // Sets the pixels kept from EllipseInWorld again in the pen's colour: the ellipse's own pixels
    // while its world and box are the same. FALSE, setting none, where the device would not step it
    // itself now or a pixel would fall outside the clip.
    BOOL PixelsAgain(const VPixelRun& kept);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    // Fills with the brush, without the pen and whatever the raster operation.
    void FillRect(LPCRECT rect, CBrush* brush);
    void FillSolidRect(LPCRECT rect, COLORREF color);

    // ---- paths: the lines and shapes drawn between BeginPath and EndPath are collected, not drawn
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL CloseFigure();
    BOOL StrokePath();
    BOOL FillPath();
    BOOL StrokeAndFillPath();
    BOOL SelectClipPath(int mode);

    // ---- clipping
    int SelectClipRgn(CRgn* region);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(LPCRECT rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    // Takes the rectangle out of the clip region.
    int ExcludeClipRect(int left, int top, int right, int bottom);
    // The smallest logical rectangle around the visible part of the device.
    int GetClipBox(LPRECT rect) const;

    // ---- text (Shift-JIS)
    BOOL TextOut(int x, int y, LPCTSTR text, int count);
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetLength()); }
    // Texts that differ only in where they stand, such as the characters of one text: each is
    // drawn and recorded as SetGraphicsMode(mode), SetWorldTransform(&xform), TextOut(x, y,
    // text), then the mode and transform of before; those only moved on the device reach it
    // together.
    struct VTextPiece {
        XFORM xform;
        int mode = GM_ADVANCED;
        int x = 0, y = 0;
        LPCTSTR text = nullptr;
        int count = 0;
    };
    // Texts drawn under the same state as before take what they were drawn with then; keep false:
    // the texts of a view that may not be drawn again are not kept for it.
    BOOL TextOutPieces(const VTextPiece* pieces, int n, bool keep = true);
    // From GatherTexts(true) on, upright texts of TextOut wait to reach the device together (a
    // text that can't wait, or one in another colour than those waiting, draws them first), until
    // GatherTexts(false) draws them. Meanwhile the caller changes no state but the font, the text
    // colour and the alignment, and draws nothing but texts.
    void GatherTexts(bool on);
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;

    // ---- bitmaps
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    // Draws the part (sx, sy, sw, sh) of image into the logical rectangle (x, y, w, h) through the
    // world transform and the clip, blending by the image's alpha; smooth filters bilinearly, else
    // the nearest pixel is taken.
    BOOL DrawImage(double x, double y, double w, double h, const QImage& image, double sx, double sy, double sw,
                   double sh, int smooth);

    int GetDeviceCaps(int index) const;
    BOOL IsPrinting() const;
    // The image this context paints on (its selected bitmap or its target image), or null.
    QImage* GetImage() const;
    // For fills the context's own objects can't express (gradients, translucent and smoothed
    // fills): its painter in logical coordinates with the clip and the world transform applied,
    // copy mode; null inside a path or when it paints nowhere. Callers save and restore the
    // painter around their use; the context sets itself up again before its next call.
    QPainter* DirectPainter(const char* logName);
    // The window whose client area this context shows (the view's paint context), or null.
    void SetWindow(QObject* window);
    QObject* GetWindow() const;

protected:
    struct Caps {
        int width = 1920;
        int height = 1080;
        int dpiX = 96;
        int dpiY = 96;
        int technology = DT_RASDISPLAY;
        int bitsPixel = 32;
        int physWidth = 0, physHeight = 0, offsetX = 0, offsetY = 0;
    };
    // Subclasses give the context its target and its log.
    void AttachDevice(QPaintDevice* device);
    void DetachDevice();
    void SetCaps(const Caps& caps);
    void SetLog(std::shared_ptr<VDCLog> log, int dcIndex);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A device context painting through QPainter on a Qt paint device that outlives it. On an image
// (Format_RGB32) every raster operation works; other devices draw R2_COPYPEN and SRCCOPY only.
class VPainterDC : public CDC {
public:
    explicit VPainterDC(QPaintDevice* device);
    ~VPainterDC() override;
    // Ends painting, so that a printer or PDF writer finishes its document.
    void End();
};
