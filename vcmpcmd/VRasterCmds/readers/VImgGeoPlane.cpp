#include "VImgGeoPlane.h"

#include "VCImage.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VImageBitmap.h"
#include "VPt.h"
#include "VRectAng.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The inverse map is converted exactly every this many output pixels and bilinear between: over
// a few hundred metres the conversion bends by well under a thousandth of a pixel.
constexpr int kNodeStep = 16;
// The footprint's edges are followed in pieces of at most this many source pixels.
constexpr int kEdgeStep = 32;

const double kRad = VGetPi() / 180.0;

// Only a geographic system on the drawing's datum converts.
bool OnDrawingsDatum(unsigned code, const VCalcKeiPrm& prm)
{
    const bool grs80 = code == 4326 || code == 6668 || code == 4612;
    return (grs80 && prm.datum != 0) || (code == 4301 && prm.datum == 0);
}

// The raster's pixels (from its top-left corner) to latitude and longitude in degrees.
struct Affine {
    double a0 = 0, a1 = 0, a2 = 0; // latitude = a0 + a1 px + a2 py
    double b0 = 0, b1 = 0, b2 = 0; // longitude
    double det = 0;

    void At(double px, double py, double* lat, double* lon) const
    {
        *lat = a0 + a1 * px + a2 * py;
        *lon = b0 + b1 * px + b2 * py;
    }
    void Back(double lat, double lon, double* px, double* py) const
    {
        const double dl = lat - a0, dm = lon - b0;
        *px = (dl * b2 - a2 * dm) / det;
        *py = (a1 * dm - b1 * dl) / det;
    }
};

bool MakeAffine(const VCImage* image, const VGMatrix& g, Affine* a)
{
    VMatrix toPixel;
    if (!image->GetPToImageMat(nullptr, &toPixel)) return false;
    const VMatrix q = ~toPixel;
    double lat[3], lon[3];
    const double px[3] = {0, 1, 0}, py[3] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        double x = px[i], y = py[i];
        q.ConvXY(&x, &y);
        g.ConvXYPU(&x, &y);
        lat[i] = x;
        lon[i] = y;
    }
    a->a0 = lat[0], a->a1 = lat[1] - lat[0], a->a2 = lat[2] - lat[0];
    a->b0 = lon[0], a->b1 = lon[1] - lon[0], a->b2 = lon[2] - lon[0];
    a->det = a->a1 * a->b2 - a->a2 * a->b1;
    return std::isfinite(a->det) && a->det != 0 && std::isfinite(a->a0 + a->b0);
}

struct PlanePt {
    double north = 0, east = 0;
};

bool ToPlane(const VCalcKeiPrm& prm, const Affine& a, double px, double py, PlanePt* p)
{
    double lat = 0, lon = 0;
    a.At(px, py, &lat, &lon);
    if (!(std::fabs(lat) < 90) || !std::isfinite(lon)) return false;
    return VCalcBLtoXY(prm, lat * kRad, lon * kRad, &p->north, &p->east, nullptr, nullptr) && std::isfinite(p->north) &&
           std::isfinite(p->east);
}

// The upright grid of the plane that covers the converted footprint, at the raster's own pixel
// size along its rows and columns.
struct Grid {
    double north = 0, west = 0; // the top-left corner
    double sx = 0, sy = 0;      // east and north sizes of a pixel
    int w = 0, h = 0;
};

bool Footprint(const VCalcKeiPrm& prm, const Affine& a, int width, int height, Grid* grid)
{
    double n0 = std::numeric_limits<double>::infinity(), n1 = -n0, e0 = n0, e1 = -n0;
    const double corner[5][2] = {{0, 0}, {1.0 * width, 0}, {1.0 * width, 1.0 * height}, {0, 1.0 * height}, {0, 0}};
    for (int side = 0; side < 4; ++side) {
        const double dx = corner[side + 1][0] - corner[side][0], dy = corner[side + 1][1] - corner[side][1];
        const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)) / kEdgeStep)));
        for (int i = 0; i < steps; ++i) {
            PlanePt p;
            if (!ToPlane(prm, a, corner[side][0] + dx * i / steps, corner[side][1] + dy * i / steps, &p)) return false;
            n0 = std::min(n0, p.north), n1 = std::max(n1, p.north);
            e0 = std::min(e0, p.east), e1 = std::max(e1, p.east);
        }
    }
    PlanePt l, r, t, b;
    if (!ToPlane(prm, a, 0, height / 2.0, &l) || !ToPlane(prm, a, width, height / 2.0, &r) ||
        !ToPlane(prm, a, width / 2.0, 0, &t) || !ToPlane(prm, a, width / 2.0, height, &b))
        return false;
    grid->sx = std::hypot(r.north - l.north, r.east - l.east) / width;
    grid->sy = std::hypot(b.north - t.north, b.east - t.east) / height;
    if (!(grid->sx > 0) || !(grid->sy > 0)) return false;
    // A footprint a hundredth of a pixel over whole pixels takes no extra row or column: a
    // small raster keeps its size.
    const double w = std::ceil((e1 - e0) / grid->sx - 0.01), h = std::ceil((n1 - n0) / grid->sy - 0.01);
    if (!(w >= 0 && h >= 0 && w < 0x7FFFFFFF && h < 0x7FFFFFFF)) return false;
    grid->w = std::max(1, static_cast<int>(w));
    grid->h = std::max(1, static_cast<int>(h));
    grid->north = n1;
    grid->west = e0;
    return true;
}

std::vector<int> NodeLines(int n)
{
    std::vector<int> at;
    for (int i = 0; i < n - 1; i += kNodeStep) at.push_back(i);
    at.push_back(n - 1);
    return at;
}

// Source positions, in pixels from the raster's top-left corner, of the centres of the output
// pixels at the nodes, row by row.
struct NodeMap {
    std::vector<int> u, v;
    std::vector<double> x, y;
};

bool MakeNodes(const VCalcKeiPrm& prm, const Affine& a, const Grid& grid, NodeMap* m)
{
    m->u = NodeLines(grid.w);
    m->v = NodeLines(grid.h);
    m->x.resize(m->u.size() * m->v.size());
    m->y.resize(m->x.size());
    size_t k = 0;
    for (int v : m->v) {
        for (int u : m->u) {
            const double north = grid.north - (v + 0.5) * grid.sy, east = grid.west + (u + 0.5) * grid.sx;
            double lat = 0, lon = 0;
            if (!VCalcXYtoBL(prm, north, east, &lat, &lon, nullptr, nullptr)) return false;
            a.Back(lat / kRad, lon / kRad, &m->x[k], &m->y[k]);
            if (!std::isfinite(m->x[k]) || !std::isfinite(m->y[k])) return false;
            ++k;
        }
    }
    return true;
}

// One output pixel from the source at (px, py): bilinear over the four nearest pixel centres, the
// fill standing for whatever lies outside.
template <int C> void Linear(const QImage& src, double px, double py, const uchar* fill, uchar* out)
{
    const double fx = px - 0.5, fy = py - 0.5;
    if (!(fx > -1 && fy > -1 && fx < src.width() && fy < src.height())) {
        std::memcpy(out, fill, C);
        return;
    }
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double tx = fx - x0, ty = fy - y0;
    const uchar* p[2][2];
    for (int j = 0; j < 2; ++j) {
        const int y = y0 + j;
        const uchar* line = y >= 0 && y < src.height() ? src.constScanLine(y) : nullptr;
        for (int i = 0; i < 2; ++i) {
            const int x = x0 + i;
            p[j][i] = line && x >= 0 && x < src.width() ? line + static_cast<size_t>(x) * C : fill;
        }
    }
    for (int c = 0; c < C; ++c) {
        const double top = p[0][0][c] + tx * (p[0][1][c] - p[0][0][c]);
        const double bottom = p[1][0][c] + tx * (p[1][1][c] - p[1][0][c]);
        out[c] = static_cast<uchar>(top + ty * (bottom - top) + 0.5);
    }
}

// Walks the output pixels row by row, handing each with its source position to put (u, v, px, py).
template <typename Put> void Walk(const NodeMap& m, int w, int h, Put put)
{
    const size_t cols = m.u.size();
    std::vector<double> rx(cols), ry(cols);
    size_t j = 0;
    for (int v = 0; v < h; ++v) {
        while (j + 1 < m.v.size() - 1 && v > m.v[j + 1]) ++j;
        const bool oneRow = m.v.size() == 1;
        const double t = oneRow ? 0 : static_cast<double>(v - m.v[j]) / (m.v[j + 1] - m.v[j]);
        const double* x0 = &m.x[j * cols];
        const double* y0 = &m.y[j * cols];
        const double* x1 = oneRow ? x0 : x0 + cols;
        const double* y1 = oneRow ? y0 : y0 + cols;
        for (size_t k = 0; k < cols; ++k) {
            rx[k] = x0[k] + t * (x1[k] - x0[k]);
            ry[k] = y0[k] + t * (y1[k] - y0[k]);
        }
        size_t i = 0;
        for (int u = 0; u < w; ++u) {
            while (i + 1 < cols - 1 && u > m.u[i + 1]) ++i;
            double px = rx[i], py = ry[i];
            if (cols > 1) {
                const double s = static_cast<double>(u - m.u[i]) / (m.u[i + 1] - m.u[i]);
                px += s * (rx[i + 1] - rx[i]);
                py += s * (ry[i + 1] - ry[i]);
            }
            put(u, v, px, py);
        }
    }
}

// Whether (px, py) lies in the source, and which pixel holds it.
bool Holder(const QImage& src, double px, double py, int* x, int* y)
{
    if (!(px >= 0 && py >= 0 && px < src.width() && py < src.height())) return false;
    *x = static_cast<int>(px);
    *y = static_cast<int>(py);
    return true;
}

// The palette entry that stands for white outside the footprint: white itself, added when the
// palette has room, else its brightest colour.
uchar WhiteIndex(QList<QRgb>* table)
{
    const QRgb white = qRgb(255, 255, 255);
    for (int i = 0; i < table->size(); ++i)
        if (((*table)[i] | 0xFF000000u) == white) return static_cast<uchar>(i);
    if (table->size() < 256) {
        table->append(white);
        return static_cast<uchar>(table->size() - 1);
    }
    int best = 0;
    for (int i = 1; i < table->size(); ++i)
        if (qGray((*table)[i]) > qGray((*table)[best])) best = i;
    return static_cast<uchar>(best);
}

// The raster resampled onto the grid, in its own format; null when it cannot be made. Palette
// indices and 1-bit pixels cannot be mixed: they come from the pixel that holds the position.
QImage ResampleImage(const QImage& src, const NodeMap& m, const Grid& grid)
{
    const QImage::Format format = src.format();
    QImage out(grid.w, grid.h, format);
    if (out.isNull()) return QImage();
    if (format == QImage::Format_Mono) {
        const QList<QRgb> table = src.colorTable();
        const bool fill = qGray(table.value(1)) > qGray(table.value(0));
        out.setColorTable(table);
        out.fill(0);
        Walk(m, grid.w, grid.h, [&](int u, int v, double px, double py) {
            int x = 0, y = 0;
            const bool bit = Holder(src, px, py, &x, &y) ? (src.constScanLine(y)[x >> 3] >> (7 - (x & 7))) & 1 : fill;
            if (bit) out.scanLine(v)[u >> 3] |= static_cast<uchar>(0x80u >> (u & 7));
        });
    } else if (format == QImage::Format_Indexed8) {
        QList<QRgb> table = src.colorTable();
        const uchar fill = WhiteIndex(&table);
        out.setColorTable(table);
        Walk(m, grid.w, grid.h, [&](int u, int v, double px, double py) {
            int x = 0, y = 0;
            out.scanLine(v)[u] = Holder(src, px, py, &x, &y) ? src.constScanLine(y)[x] : fill;
        });
    } else if (format == QImage::Format_Grayscale8) {
        const uchar fill = 255;
        Walk(m, grid.w, grid.h,
             [&](int u, int v, double px, double py) { Linear<1>(src, px, py, &fill, out.scanLine(v) + u); });
    } else if (format == QImage::Format_RGB888) {
        const uchar fill[3] = {255, 255, 255};
        Walk(m, grid.w, grid.h, [&](int u, int v, double px, double py) {
            Linear<3>(src, px, py, fill, out.scanLine(v) + 3 * static_cast<size_t>(u));
        });
    } else if (format == QImage::Format_ARGB32) {
        // Transparent white, as the four bytes of a pixel lie in memory.
        const QRgb clear = qRgba(255, 255, 255, 0);
        uchar fill[4];
        std::memcpy(fill, &clear, 4);
        Walk(m, grid.w, grid.h, [&](int u, int v, double px, double py) {
            Linear<4>(src, px, py, fill, out.scanLine(v) + 4 * static_cast<size_t>(u));
        });
    } else {
        return QImage();
    }
    out.setDotsPerMeterX(src.dotsPerMeterX());
    out.setDotsPerMeterY(src.dotsPerMeterY());
    return out;
}

// The placement that lays the record's rectangle upright on the grid, x north and y east.
bool GridPlacement(const VCImage* image, const Grid& grid, VGMatrix* g)
{
    VMatrix toPixel;
    if (!image->GetPToImageMat(nullptr, &toPixel)) return false;
    const VMatrix q = ~toPixel;
    VPt at[3] = {{0, 0}, {0, 1.0 * grid.h}, {1.0 * grid.w, 1.0 * grid.h}};
    for (VPt& p : at) q.ConvXY(&p.x, &p.y);
    // East first: the matrix gives (east, north) and the swap turns it into user x and y.
    const double south = grid.north - grid.h * grid.sy, east = grid.west + grid.w * grid.sx;
    const VPt plane[3] = {{grid.west, grid.north}, {grid.west, south}, {east, south}};
    const double side = VGetDist(at[1].x, at[1].y, at[2].x, at[2].y);
    const double down = VGetDist(at[0].x, at[0].y, at[1].x, at[1].y);
    if (!(side > 0) || !(down > 0)) return false;
    VGMatrix out;
    out.Init();
    out.swapXY = 1;
    out.Move(-at[0].x, -at[0].y);
    out.Scale(VGetDist(plane[1].x, plane[1].y, plane[2].x, plane[2].y) / side,
              VGetDist(plane[0].x, plane[0].y, plane[1].x, plane[1].y) / down);
    out.Turn(VGetAngle(plane[0].x, plane[0].y, plane[1].x, plane[1].y) + VGetPi() / 2.0);
    out.Move(plane[0].x, plane[0].y);
    *g = out;
    return true;
}

qint64 ImageBytes(QImage::Format format, int w, int h)
{
    const int bits = format == QImage::Format_Mono ? 1 : QImage::toPixelFormat(format).bitsPerPixel();
    return (static_cast<qint64>(w) * bits + 31) / 32 * 4 * h;
}

} // namespace

VImgGeoPlaneResult VImgGeographicToPlane(VCImage* image, const VCalcKeiPrm& prm, unsigned code, VGMatrix* g,
                                         qint64 limit)
{
    auto* bmp = image ? static_cast<VImageBitmap*>(image->GetBitmap()) : nullptr;
    if (!bmp || !bmp->IsImage() || !g || !OnDrawingsDatum(code, prm)) return VImgGeoPlaneResult::NoConversion;
    // The formats an image record keeps; any other is taken as colour.
    QImage src = VImageNormalise(bmp->image);
    Affine a;
    Grid grid;
    if (!MakeAffine(image, *g, &a) || !Footprint(prm, a, src.width(), src.height(), &grid))
        return VImgGeoPlaneResult::OffThePlane;
    if (ImageBytes(src.format(), grid.w, grid.h) > limit) return VImgGeoPlaneResult::TooLarge;
    NodeMap nodes;
    if (!MakeNodes(prm, a, grid, &nodes)) return VImgGeoPlaneResult::OffThePlane;
    QImage out = ResampleImage(src, nodes, grid);
    if (out.isNull()) return VImgGeoPlaneResult::TooLarge;

    // The natural size of the new bitmap at the raster's own millimetres a pixel.
    VMatrix toPixel;
    if (!image->GetPToImageMat(nullptr, &toPixel)) return VImgGeoPlaneResult::NoConversion;
    const VMatrix q = ~toPixel;
    VPt o{0, 0}, ex{1, 0}, ey{0, 1};
    for (VPt* p : {&o, &ex, &ey}) q.ConvXY(&p->x, &p->y);
    const double mmX = VGetDist(o.x, o.y, ex.x, ex.y), mmY = VGetDist(o.x, o.y, ey.x, ey.y);
    delete static_cast<VImageBitmap*>(image->AttachBitmap(new VImageBitmap(std::move(out))));
    image->SetVShape(new VRectAng(0, 0, grid.w * mmX, grid.h * mmY, 0));
    if (!GridPlacement(image, grid, g)) return VImgGeoPlaneResult::NoConversion;
    return VImgGeoPlaneResult::Placed;
}
