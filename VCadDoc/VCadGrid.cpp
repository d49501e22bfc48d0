#include "VCadGrid.h"

#include "CDC.h"
#include "VFileIO.h"
#include "VGDist.h"
#include "VGeom.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VPt.h"
#include "VRect.h"
#include "VShapeDraw.h"
#include "VSysReg.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr std::int32_t kVersion = 1;
// Grid lines and crosses closer than this many device units would fill the view.
constexpr int kMinDevicePitch = 4;

template <typename T> int Put(CFile& f, const T& v) { return VFileWrite(&f, &v, sizeof v); }

template <typename T> int Get(CFile& f, T* v) { return VFileRead(&f, v, sizeof *v); }

bool Multiple(double v, double interval)
{
    if (!(interval > 0)) return false;
    const double r = std::fabs(std::fmod(v, interval));
    return VIsZero(r) || VIsZero(r - interval);
}

std::unique_ptr<CPen> MakePen(int style, int width, COLORREF color)
{
    auto pen = std::make_unique<CPen>();
    LOGBRUSH lb;
    lb.lbStyle = BS_SOLID;
    lb.lbColor = color;
    if (!pen->CreateExtPen(PS_GEOMETRIC | (style & PS_STYLE_MASK), width < 0 ? 0 : width, &lb))
        pen->CreatePen(PS_SOLID, width < 0 ? 0 : width, color);
    return pen;
}

} // namespace

void VCadGridDraw(const VCadGridPrm& p, const VRect& area, CDC& dc, const VMatrix& d, const VCadGridColPrm* col)
{
    const double sx = p.pitchX * d.GetScaleX(), sy = p.pitchY * d.GetScaleY();
    if (!std::isfinite(sx) || !std::isfinite(sy) || !(p.pitchX > 0) || !(p.pitchY > 0)) return;
    // Compared as doubles: a huge pitch would overflow an int.
    if (std::trunc(sx) < kMinDevicePitch || std::trunc(sy) < kMinDevicePitch) return;

    VPt c1 = VPt{area.x1, area.y1} * d, c2 = VPt{area.x2, area.y2} * d;
    VRect r(std::min(c1.x, c2.x), std::min(c1.y, c2.y), std::max(c1.x, c2.x), std::max(c1.y, c2.y));
    RECT clip;
    if (dc.GetClipBox(&clip) != NULLREGION && clip.right > clip.left && clip.bottom > clip.top) {
        r.x1 = std::max(r.x1, static_cast<double>(clip.left));
        r.y1 = std::max(r.y1, static_cast<double>(clip.top));
        r.x2 = std::min(r.x2, static_cast<double>(clip.right));
        r.y2 = std::min(r.y2, static_cast<double>(clip.bottom));
    }
    if (VGDtoI(r.x2) - VGDtoI(r.x1) <= 0 || VGDtoI(r.y2) - VGDtoI(r.y1) <= 0) return;

    VMatrix g;
    g.Move(-p.orgX, -p.orgY);
    g.Turn(-p.angle);
    VMatrix e = ~g;
    e *= d;
    // Only the part of the area on the device counts, so the number of lines stays bounded.
    const VMatrix toPaper = ~d;
    double xmin = HUGE_VAL, xmax = -HUGE_VAL, ymin = HUGE_VAL, ymax = -HUGE_VAL;
    for (const VPt& dp : {VPt{r.x1, r.y1}, VPt{r.x2, r.y1}, VPt{r.x2, r.y2}, VPt{r.x1, r.y2}}) {
        const VPt q = (dp * toPaper) * g;
        xmin = std::min(xmin, q.x);
        xmax = std::max(xmax, q.x);
        ymin = std::min(ymin, q.y);
        ymax = std::max(ymax, q.y);
    }
    const double ix0 = std::floor(xmin / p.pitchX), ix1 = std::ceil(xmax / p.pitchX);
    const double iy0 = std::floor(ymin / p.pitchY), iy1 = std::ceil(ymax / p.pitchY);
    if (!std::isfinite(ix0) || !std::isfinite(ix1) || !std::isfinite(iy0) || !std::isfinite(iy1)) return;
    const long long nx = static_cast<long long>(ix1 - ix0), ny = static_cast<long long>(iy1 - iy0);
    if (nx < 0 || ny < 0 || nx > 100000 || ny > 100000) return;

    std::unique_ptr<CPen> pens[7];
    if (col) {
        pens[0] = MakePen(col->axis.style, col->axis.width, col->axis.color);
        pens[1] = MakePen(col->normal.style, col->normal.width, col->normal.color);
        for (int k = 0; k < 5; ++k)
            pens[2 + k] = MakePen(col->interval[k].style, col->interval[k].width, col->interval[k].color);
    } else {
        pens[0] = std::make_unique<CPen>(PS_SOLID, 1, RGB(128, 128, 128));
        pens[1] = std::make_unique<CPen>(PS_SOLID, 1, RGB(200, 200, 200));
    }
    const int saved = dc.SaveDC();
    const auto intervalPen = [&](double v, double w, bool both) -> int {
        if (!col) return 1;
        for (int k = 4; k >= 0; --k) {
            if (!col->interval[k].on) continue;
            if (Multiple(v, col->interval[k].interval) || (both && Multiple(w, col->interval[k].interval)))
                return 2 + k;
        }
        return 1;
    };
    const auto select = [&](int i) { dc.SelectObject(pens[i].get()); };
    const double x0 = ix0 * p.pitchX, x1 = ix1 * p.pitchX, y0 = iy0 * p.pitchY, y1 = iy1 * p.pitchY;
    if (p.lineMode) {
        for (long long i = 0; i <= nx; ++i) {
            const double x = (ix0 + static_cast<double>(i)) * p.pitchX;
            select(VIsZero(x) ? 0 : intervalPen(x, 0, false));
            const VLine l(x, y0, x, y1);
            VShapeDraw(&l, &dc, &e, nullptr);
        }
        for (long long j = 0; j <= ny; ++j) {
            const double y = (iy0 + static_cast<double>(j)) * p.pitchY;
            select(VIsZero(y) ? 0 : intervalPen(y, 0, false));
            const VLine l(x0, y, x1, y);
            VShapeDraw(&l, &dc, &e, nullptr);
        }
    } else {
        for (long long i = 0; i <= nx; ++i) {
            const double x = (ix0 + static_cast<double>(i)) * p.pitchX;
            for (long long j = 0; j <= ny; ++j) {
                const double y = (iy0 + static_cast<double>(j)) * p.pitchY;
                const VPt q = VPt{x, y} * e;
                if (q.x < r.x1 || q.x > r.x2 || q.y < r.y1 || q.y > r.y2) continue;
                select(VIsZero(x) || VIsZero(y) ? 0 : intervalPen(x, y, true));
                const int X = VGDtoI(q.x), Y = VGDtoI(q.y);
                dc.MoveTo(X - 2, Y);
                dc.LineTo(X + 3, Y);
                dc.MoveTo(X, Y - 2);
                dc.LineTo(X, Y + 3);
            }
        }
    }
    dc.RestoreDC(saved);
}

int VCadGridSnap(const VCadGridPrm& p, VPt* point, const double& maxDistance)
{
    if (!point) return 0;
    const double sx = p.divX > 1 ? p.pitchX / p.divX : p.pitchX;
    const double sy = p.divY > 1 ? p.pitchY / p.divY : p.pitchY;
    if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) return 0;
    VMatrix g;
    g.Move(-p.orgX, -p.orgY);
    g.Turn(-p.angle);
    VPt q = *point * g;
    q.x = std::floor(q.x / sx + 0.5) * sx;
    q.y = std::floor(q.y / sy + 0.5) * sy;
    q = q * ~g;
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return 0;
    if (VGGetDist(*point, q) > maxDistance) return 0;
    *point = q;
    return 1;
}

int VCadGridWrite(CFile& f, const VCadGridColPrm* c)
{
    if (!c) return 0;
    if (!Put(f, kVersion)) return 0;
    for (const VCadGridPen* pen : {&c->axis, &c->normal})
        if (!Put(f, pen->width) || !Put(f, static_cast<std::uint32_t>(pen->color)) || !Put(f, pen->style)) return 0;
    for (const VCadGridInterval& v : c->interval) {
        if (!Put(f, v.on) || !Put(f, v.interval) || !Put(f, v.width) || !Put(f, static_cast<std::uint32_t>(v.color)) ||
            !Put(f, v.style))
            return 0;
    }
    return 1;
}

int VCadGridRead(CFile& f, VCadGridColPrm* c)
{
    if (!c) return 0;
    std::int32_t version = 0;
    if (!Get(f, &version) || version != kVersion) return 0;
    std::uint32_t color = 0;
    for (VCadGridPen* pen : {&c->axis, &c->normal}) {
        if (!Get(f, &pen->width) || !Get(f, &color)) return 0;
        pen->color = color;
        if (!Get(f, &pen->style)) return 0;
    }
    for (VCadGridInterval& v : c->interval) {
        if (!Get(f, &v.on) || !Get(f, &v.interval) || !Get(f, &v.width) || !Get(f, &color)) return 0;
        v.color = color;
        if (!Get(f, &v.style)) return 0;
    }
    return 1;
}

int VCadGridWrite(CFile& f, const VCadGridPrm* p)
{
    if (!p) return 0;
    return Put(f, kVersion) && Put(f, p->orgX) && Put(f, p->orgY) && Put(f, p->pitchX) && Put(f, p->divX) &&
                   Put(f, p->pitchY) && Put(f, p->divY) && Put(f, p->angle) && Put(f, p->lineMode) && Put(f, p->flag2)
               ? 1
               : 0;
}

int VCadGridRead(CFile& f, VCadGridPrm* p)
{
    if (!p) return 0;
    std::int32_t version = 0;
    if (!Get(f, &version) || version != kVersion) return 0;
    return Get(f, &p->orgX) && Get(f, &p->orgY) && Get(f, &p->pitchX) && Get(f, &p->divX) && Get(f, &p->pitchY) &&
                   Get(f, &p->divY) && Get(f, &p->angle) && Get(f, &p->lineMode) && Get(f, &p->flag2)
               ? 1
               : 0;
}

int VCadGridWrite(const CString& name, const VCadGridColPrm* c)
{
    if (!c) return 0;
    return VSysSetUserReg("VCADDOC", "VCadGridColPrm", name, c, sizeof *c);
}

int VCadGridRead(const CString& name, VCadGridColPrm* c)
{
    if (!c || VSysSizeUserReg("VCADDOC", "VCadGridColPrm", name) != sizeof *c) return 0;
    VCadGridColPrm tmp;
    if (!VSysGetUserReg("VCADDOC", "VCadGridColPrm", name, &tmp, sizeof tmp)) return 0;
    *c = tmp;
    return 1;
}
