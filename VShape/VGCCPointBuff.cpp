/*
 * Gathers outlines as rounded device points for one drawing call. Plain point lists are mapped,
 * rounded and thinned through AppendMapped, while polylines walk their segments and use AddPoint,
 * which drops exact repeats only. A polyline whose arcs cannot stay circular under the matrix is
 * first cut into chords and then treated as a point list. A draw borrows its buffer through
 * VGCCPointBuffLease, which hands out g_shared while g_free is 1.
 */
#include "VGCCPointBuff.h"

#include "VArc.h"
#include "VGBounds.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VMatrix.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VShapeDrawInternal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

std::unique_ptr<VGCCPointBuff> g_shared(new VGCCPointBuff);
std::int32_t g_free = 1;

void Map(const VMatrix* m, double* x, double* y)
{
    if (m) m->ConvXY(x, y);
}

// The conversion to the device, asked of the matrix's kind once for all the points of a call: the
// plain kinds convert as VMatrixPlainConvXY does, inline, the others through their own ConvXY.
class DeviceMap {
public:
    explicit DeviceMap(const VMatrix* m) : m_m(m), m_plain(m && VShapeDrawIsPlain(*m)) {}
    void operator()(double* x, double* y) const
    {
        if (m_plain)
            VMatrixPlainConvXY(*m_m, x, y);
        else
            Map(m_m, x, y);
    }

private:
    const VMatrix* m_m;
    bool m_plain;
};

} // namespace

VGCCPointBuff* VGCCSharedPointBuff() { return g_shared.get(); }
int VGCCSharedPointBuffFree() { return g_free; }

// The array must start at kGrowBy points because m_capacity starts there, and AddPoint trusts
// m_capacity when it writes.
VGCCPointBuff::VGCCPointBuff() : m_points(new POINT[kGrowBy]) {}

VGCCPointBuff::~VGCCPointBuff() = default;

void VGCCPointBuff::Grow()
{
    const int grown = m_capacity + kGrowBy;
    std::unique_ptr<POINT[]> bigger(new POINT[grown]);
    std::memcpy(bigger.get(), m_points.get(), sizeof(POINT) * static_cast<size_t>(m_capacity));
    m_points = std::move(bigger);
    m_capacity = grown;
}

void VGCCPointBuff::Reserve(int more)
{
    const long long wanted = static_cast<long long>(m_last) + 1 + more;
    if (more <= 0 || wanted <= m_capacity) return;
    // Rounds up to whole steps: an empty buffer asked for 120 points has wanted 120, and 169 / 50
    // * 50 gives 150.
    const long long grown = (wanted + kGrowBy - 1) / kGrowBy * kGrowBy;
    if (grown > 0x3FFFFFFF) return;
    std::unique_ptr<POINT[]> bigger(new POINT[static_cast<size_t>(grown)]);
    std::memcpy(bigger.get(), m_points.get(), sizeof(POINT) * static_cast<size_t>(m_capacity));
    m_points = std::move(bigger);
    m_capacity = static_cast<std::int32_t>(grown);
}

void VGCCPointBuff::Reset()
{
    m_last = -1;
    m_run = 0;
    m_runCounts[0] = 0;
}

// Drops a point within one pixel of the point this call kept last; the first point of a call is
// only compared for equality with the buffer's last point.
template <typename At> void VGCCPointBuff::AppendEach(int n, At at, const VMatrix* toDevice)
{
    int kx = 0, ky = 0;
    Reserve(n);
    const DeviceMap map(toDevice);
    for (int i = 0; i < n; ++i) {
        const VPt* p = at(i);
        if (!p) continue;
        double x = p->x, y = p->y;
        map(&x, &y);
        // kx and ky change only when a point is kept, so small steps add up: on one row, after 10
        // is kept, 11 is dropped and 12 is kept.
        AppendMapped(x, y, i == 0, &kx, &ky);
    }
}

void VGCCPointBuff::AppendPts(const VPtBuff& pts, const VMatrix* toDevice)
{
    AppendEach(
        pts.GetNum(), [&pts](int i) { return pts.Get(i); }, toDevice);
}

void VGCCPointBuff::AppendPts(const VPt* pts, int n, const VMatrix* toDevice)
{
    AppendEach(
        n, [pts](int i) { return pts + i; }, toDevice);
}

void VGCCPointBuff::AppendPtsUP(const VPtBuff& pts, const VGMatrix& userToPaper, const VMatrix* toDevice)
{
    int kx = 0, ky = 0;
    const int n = pts.GetNum();
    Reserve(n);
    for (int i = 0; i < n; ++i) {
        const VPt* p = pts.Get(i);
        if (!p) continue;
        double x = p->x, y = p->y;
        // Both conversions run in double and rounding comes last, so no fraction is lost between
        // them.
        userToPaper.ConvXYUP(&x, &y);
        Map(toDevice, &x, &y);
        AppendMapped(x, y, i == 0, &kx, &ky);
    }
}

void VGCCPointBuff::AppendPoly(const VPoly& poly, const VMatrix* toDevice)
{
    // Unequal scales would bend a circular arc out of round, so arcs become chords while still in
    // the polyline's own units; the copy keeps the caller's polyline unchanged.
    if (toDevice && !VGMatrixIsSameXYScale(*toDevice)) {
        VPoly copy(poly);
        const double pitch = VShapeDrawChordPitch(copy, (~*toDevice).GetScaleX());
        if (!(pitch > 0)) return;
        copy.ArcToLine(pitch);
        if (copy.PtBuff()) AppendPts(*copy.PtBuff(), toDevice);
        return;
    }
    const int n = poly.GetPtNum();
    // With 4 vertices a closed polyline has 4 segments, the last returning to vertex 0, and an
    // open one 3. A single vertex has none and leaves one point.
    const int segments = n < 2 ? 0 : (poly.closed ? n : n - 1);
    if (n < 1) return;
    const DeviceMap map(toDevice);
    {
        double x = poly.Pt(0)->x, y = poly.Pt(0)->y;
        map(&x, &y);
        AddPoint(VGCCRound(x), VGCCRound(y), 1);
    }
    for (int i = 0; i < segments; ++i) {
        if (poly.IsArc(i)) {
            VArc arc;
            if (!poly.GetArc(i, &arc)) continue;
            // Equal scales keep the arc circular, so its three points are enough to carry it to
            // the device.
            map(&arc.start.x, &arc.start.y);
            map(&arc.mid.x, &arc.mid.y);
            map(&arc.end.x, &arc.end.y);
            // No chord angle below a quarter unit of radius: the arc is a dot where it ends.
            if (VShapeDrawAppendDeviceArc(arc, this) < 0) AddPoint(VGCCRound(arc.end.x), VGCCRound(arc.end.y), 1);
        } else {
            const VPt* v = poly.Pt((i + 1) % n);
            double x = v->x, y = v->y;
            map(&x, &y);
            AddPoint(VGCCRound(x), VGCCRound(y), 1);
        }
    }
}

void VGCCPointBuff::AppendPolyUP(const VPoly& poly, const VGMatrix& userToPaper, const VMatrix* toDevice)
{
    VPoly copy(poly);
    if (VMatrixIsSameXYScale(userToPaper)) {
        const int n = copy.GetPtNum();
        for (int i = 0; i < n; ++i) {
            VPt* v = copy.pt(i);
            userToPaper.ConvXYUP(&v->x, &v->y);
            // Same-scale conversion keeps arcs, so moving the vertices and any half points is
            // enough; AppendPoly then judges toDevice by itself.
            if (VPt* h = copy.half(i)) userToPaper.ConvXYUP(&h->x, &h->y);
        }
        AppendPoly(copy, toDevice);
        return;
    }
    const double pitch = VShapeDrawChordPitch(copy, (~userToPaper).GetScaleX());
    if (!(pitch > 0)) return;
    copy.ArcToLine(pitch);
    if (copy.PtBuff()) AppendPtsUP(*copy.PtBuff(), userToPaper, toDevice);
}

VGCCPointBuffLease::VGCCPointBuffLease()
{
    if (g_free == 1 && g_shared) {
        g_free = 0;
        m_buff = g_shared.get();
    } else {
        m_private = std::make_unique<VGCCPointBuff>();
        m_buff = m_private.get();
    }
}

VGCCPointBuffLease::~VGCCPointBuffLease()
{
    // Emptied before the flag is raised, so the next lease starts with no points.
    m_buff->Reset();
    // A private lease that ends must leave the flag alone, since the shared buffer may still
    // belong to another draw.
    if (!m_private) g_free = 1;
}
