#pragma once
// The platform's second drawing interface, as far as face fills use it: a graphics object on a
// device context that fills rectangles, ellipses, polygons and paths with translucent colours, 53
// hatch patterns, linear gradients with blend tables and path gradients, under a clip path. It
// paints through the device context's own painter, so the context's clip and world transform
// apply. Failures are kept as the last status and painting goes on.

#include "CRect.h"
#include "VTypes.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <vector>

class CDC;
class QBrush;
class QPainter;

using ARGB = std::uint32_t;

constexpr ARGB VGpMakeARGB(BYTE a, BYTE r, BYTE g, BYTE b)
{
    return (static_cast<ARGB>(a) << 24) | (static_cast<ARGB>(r) << 16) | (static_cast<ARGB>(g) << 8) | b;
}
// A COLORREF (0x00BBGGRR) with an alpha.
constexpr ARGB VGpColorToARGB(COLORREF c, BYTE alpha)
{
    return VGpMakeARGB(alpha, static_cast<BYTE>(c & 0xFF), static_cast<BYTE>((c >> 8) & 0xFF),
                       static_cast<BYTE>((c >> 16) & 0xFF));
}

enum VGpStatus : int {
    VGpOk = 0,
    VGpGenericError = 1,
    VGpInvalidParameter = 2,
};

// Graphics settings as numbers (smoothing 2 high quality, pixel offset 2 high quality, unit 2 pixel).
constexpr int VGpSmoothingModeHighQuality = 2;
constexpr int VGpSmoothingModeNone = 3;
constexpr int VGpPixelOffsetModeHighQuality = 2;
constexpr int VGpUnitPixel = 2;
constexpr int VGpCombineModeReplace = 0;
constexpr int VGpCombineModeIntersect = 1;
constexpr int VGpFillModeAlternate = 0;
constexpr int VGpFillModeWinding = 1;

// Linear gradient directions: left to right, top to bottom, top-left to bottom-right, top-right to
// bottom-left.
constexpr int VGpLinearHorizontal = 0;
constexpr int VGpLinearVertical = 1;
constexpr int VGpLinearForwardDiagonal = 2;
constexpr int VGpLinearBackwardDiagonal = 3;

constexpr int VGpHatchStyleCount = 53;
// The 8 x 8 pattern of a hatch style, one byte a row, leftmost pixel in the high bit (set bits
// take the foreground); false for a style outside 0 to 52.
bool VGpHatchPattern(int style, BYTE rows[8]);

// Figures in the graphics' coordinates; arcs and ellipses are kept as curves.
class VGpPath {
public:
    void AddPolygon(const POINT* points, int count);
    void AddLine(int x1, int y1, int x2, int y2);
    // Angles in degrees, clockwise on the screen, as the interface counts them.
    void AddArc(int x, int y, int width, int height, double startDeg, double sweepDeg);
    void AddEllipse(int x, int y, int width, int height);
    void AddRectangle(int x, int y, int width, int height);
    // A smooth closed curve through the points.
    void AddClosedCurve(const POINT* points, int count);
    void CloseFigure();
    void SetFillMode(int mode);
    int GetPointCount() const;
    const QPainterPath& Path() const { return m_path; }

private:
    QPainterPath m_path;
    bool m_open = false;
};

class VGpBrush {
public:
    enum class Kind { Solid, Hatch, Linear, Path };

    static VGpBrush Solid(ARGB color);
    static VGpBrush Hatch(int style, ARGB fore, ARGB back);
    // Tiled beyond the rectangle.
    static VGpBrush Linear(const QRectF& rect, ARGB first, ARGB second, int mode);
    // Colours run from the centre (1) to the outline (0) of the path.
    static VGpBrush PathGradient(const VGpPath& path);

    // Factors (0 first colour, 1 second; for path gradients 0 the outline colour, 1 the centre
    // colour) at ascending positions from 0 to 1.
    void SetBlend(const float* factors, const float* positions, int count);
    void SetCenterColor(ARGB color);
    void SetCenterPoint(const QPointF& point);
    void SetSurroundColor(ARGB color);

    Kind GetKind() const { return m_kind; }
    int GetHatchStyle() const { return m_hatch; }
    const QPointF& GetCenterPoint() const { return m_center; }

private:
    friend class VGpGraphics;
    Kind m_kind = Kind::Solid;
    ARGB m_c1 = 0, m_c2 = 0;
    int m_hatch = 0;
    QRectF m_rect;
    int m_mode = 0;
    QPainterPath m_path;
    QPointF m_center;
    std::vector<float> m_factors, m_positions;
};

class VGpGraphics {
public:
    explicit VGpGraphics(CDC* dc);
    VGpGraphics(const VGpGraphics&) = delete;
    VGpGraphics& operator=(const VGpGraphics&) = delete;

    void SetSmoothingMode(int mode);
    void SetPixelOffsetMode(int mode);
    void SetPageUnit(int unit);
    void SetClip(const VGpPath& path, int combine = VGpCombineModeReplace);
    void ResetClip();

    void FillRectangle(const VGpBrush& brush, int x, int y, int width, int height);
    void FillEllipse(const VGpBrush& brush, int x, int y, int width, int height);
    void FillPolygon(const VGpBrush& brush, const POINT* points, int count, int fillMode = VGpFillModeAlternate);
    void FillPath(const VGpBrush& brush, const VGpPath& path);

    VGpStatus GetLastStatus() const { return m_status; }

private:
    void Fill(const VGpBrush& brush, QPainterPath area, const char* name);
    void FillPathGradient(QPainter& p, const VGpBrush& brush, const QPainterPath& area);

    CDC* m_dc;
    int m_smoothing = 0;
    bool m_hasClip = false;
    QPainterPath m_clip;
    VGpStatus m_status = VGpOk;
};
