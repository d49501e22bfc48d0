#pragma once
// The array of integer device points that polylines, splines and Bezier curves are gathered into
// before one Polygon, Polyline or PolylineTo call. One shared buffer lives as long as the library;
// a draw that finds it taken works on a private one.

#include "CPoint.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

struct VPt;
class VPtBuff;
class VPoly;
class VMatrix;
class VGMatrix;

class VGCCPointBuff {
public:
    VGCCPointBuff();
    VGCCPointBuff(const VGCCPointBuff&) = delete;
    VGCCPointBuff& operator=(const VGCCPointBuff&) = delete;
    virtual ~VGCCPointBuff();

    // Appends (x, y) to the current run; with skipSame, not when it equals the run's last point.
    // Inline: every point of a drawn outline passes here.
    void AddPoint(int x, int y, int skipSame)
    {
        int& count = m_runCounts[m_run];
        if (skipSame && count > 0 && m_points[m_last].x == x && m_points[m_last].y == y) return;
        if (m_last + 1 >= m_capacity) Grow();
        ++m_last;
        m_points[m_last].x = x;
        m_points[m_last].y = y;
        ++count;
    }
    void AppendPts(const VPtBuff& pts, const VMatrix* toDevice);
    void AppendPts(const VPt* pts, int n, const VMatrix* toDevice);
    void AppendPtsUP(const VPtBuff& pts, const VGMatrix& userToPaper, const VMatrix* toDevice);
    // One device point of a run as AppendPts takes it: rounded, and left out when it lies within
    // one pixel of the point kept last (*keptX, *keptY), unless it is the run's first.
    void AppendMapped(double x, double y, bool first, int* keptX, int* keptY);
    // The same for a point rounded already.
    void AppendRounded(int ix, int iy, bool first, int* keptX, int* keptY);
    // Whether device point (ix, iy) lies within one pixel of (keptX, keptY), so that a run leaves
    // it out.
    static bool WithinPixel(int ix, int iy, int keptX, int keptY)
    {
        return std::llabs(static_cast<long long>(ix) - keptX) <= 1 &&
               std::llabs(static_cast<long long>(iy) - keptY) <= 1;
    }
    // For polylines with arc segments: each arc divided into chords of half a pixel's sagitta.
    void AppendPoly(const VPoly& poly, const VMatrix* toDevice);
    void AppendPolyUP(const VPoly& poly, const VGMatrix& userToPaper, const VMatrix* toDevice);

    // Points of the current run.
    int GetCount() const { return m_runCounts[0]; }
    const POINT* GetPoints() const { return m_points.get(); }
    int GetCapacity() const { return m_capacity; }
    // Empties the buffer for the next draw; the capacity stays.
    void Reset();

    static constexpr int kGrowBy = 50;
    static constexpr int kRunCapacity = 10;

private:
    // One more step of kGrowBy points.
    void Grow();
    // The n points at(0) .. at(n - 1), a null one passed over, mapped to the device.
    template <typename At> void AppendEach(int n, At at, const VMatrix* toDevice);
    // Room for more points at once, still in steps of kGrowBy, so a long run is copied once.
    void Reserve(int more);

    std::int32_t m_capacity = kGrowBy;
    std::int32_t m_last = -1;
    std::unique_ptr<POINT[]> m_points;
    std::int32_t m_run = 0;
    std::int32_t m_runCounts[kRunCapacity] = {};
};

// The buffer one draw works on: the shared one when it is free, else a private one, given back
// (emptied, and the shared one marked free) when the lease ends.
class VGCCPointBuffLease {
public:
    VGCCPointBuffLease();
    VGCCPointBuffLease(const VGCCPointBuffLease&) = delete;
    VGCCPointBuffLease& operator=(const VGCCPointBuffLease&) = delete;
    ~VGCCPointBuffLease();
    VGCCPointBuff& operator*() const { return *m_buff; }
    VGCCPointBuff* operator->() const { return m_buff; }
    bool IsShared() const { return !m_private; }

private:
    VGCCPointBuff* m_buff;
    std::unique_ptr<VGCCPointBuff> m_private;
};

// The library's shared buffer and its free flag (1 free, 0 taken), for drawing and its tests.
VGCCPointBuff* VGCCSharedPointBuff();
int VGCCSharedPointBuffFree();

// Device rounding: halves away from zero, held inside the range device coordinates can take.
// Inline: every drawn point of a redraw passes here.
inline int VGCCRound(double v)
{
    // Far-off coordinates are held well inside the int range, so sums and differences of device
    // coordinates cannot overflow.
    constexpr double limit = 1073741824.0;
    if (v >= -limit && v <= limit) return v > 0 ? static_cast<int>(v + 0.5) : static_cast<int>(v - 0.5);
    if (!(v == v)) return 0;
    return v > 0 ? static_cast<int>(limit) : -static_cast<int>(limit);
}

inline void VGCCPointBuff::AppendMapped(double x, double y, bool first, int* keptX, int* keptY)
{
    AppendRounded(VGCCRound(x), VGCCRound(y), first, keptX, keptY);
}

inline void VGCCPointBuff::AppendRounded(int ix, int iy, bool first, int* keptX, int* keptY)
{
    if (!first && WithinPixel(ix, iy, *keptX, *keptY)) return;
    *keptX = ix;
    *keptY = iy;
    AddPoint(ix, iy, 1);
}
