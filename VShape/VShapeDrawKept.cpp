#include "VShapeDrawMemo.h"

#include "VArc.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGeom.h"
#include "VPoly.h"
#include "VShapeDrawRun.h"
#include "VShapeKinds.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <typeinfo>
#include <vector>

namespace VShapeDrawing {
namespace {

// The common run of a polyline with arcs: its points as the point buffer takes them.
void PolyRun(const VPoly& poly, const VGMatrix* g, const VMatrix* toDevice, VGCCPointBuff& buff, DeviceRun* run)
{
    if (g)
        buff.AppendPolyUP(poly, *g, toDevice);
    else
        buff.AppendPoly(poly, toDevice);
    run->count = buff.GetCount();
    run->pts = buff.GetPoints();
    run->call = run->count == 0 ? DeviceRun::kNothing : poly.closed ? DeviceRun::kPolygon : DeviceRun::kPolyline;
}

bool g_keepRuns = true;

// The views drawn lately, each by its matrix and tolerance, under a number never given to another:
// a kept run is handed again only through the view it was made in.
struct KeptView {
    double values[16];
    std::uint64_t stamp;
    // Whether any run was kept through it: until then no shape's block is read to find none.
    bool kept;
    // The number of its linear part (0: none), which the views of a pan share.
    std::uint32_t linear;
};

// The linear parts of the views drawn lately: the values of a view but for the device's
// translation, under a number never given to another.
struct KeptLinear {
    double values[14];
    std::uint32_t stamp;
};

constexpr int kLinears = 4;

constexpr int kViews = 4;

// The views of one thread, and the one found last: a pass draws shape after shape through the
// same device matrix and no user matrix, which is then told by its six values alone.
struct KeptViews {
    KeptView views[kViews] = {};
    int next = 0;
    KeptView* last = nullptr;
    std::uint64_t lastStamp = 0;
    double lastDevice[6] = {};
    double lastZero = 0;
    KeptLinear linears[kLinears] = {};
    int nextLinear = 0;
};

// The number of the view's linear part: its values but the device's translation (values[4, 5]).
std::uint32_t LinearOf(KeptViews& kept, const double* values)
{
    static std::atomic<std::uint32_t> made{0};
    double linear[14];
    std::copy(values, values + 4, linear);
    std::copy(values + 6, values + 16, linear + 4);
    for (const KeptLinear& l : kept.linears)
        if (l.stamp && std::memcmp(l.values, linear, sizeof linear) == 0) return l.stamp;
    const std::uint32_t stamp = ++made;
    // Once every number is given, no further linear part is numbered: none is kept by it.
    if (stamp == 0) {
        made = ~std::uint32_t(0);
        return 0;
    }
    KeptLinear& l = kept.linears[kept.nextLinear];
    kept.nextLinear = (kept.nextLinear + 1) % kLinears;
    std::memcpy(l.values, linear, sizeof linear);
    l.stamp = stamp;
    return stamp;
}

// Null where nothing is kept through user (null: none) and toDevice.
KeptView* ViewOf(const VGMatrix* user, const VMatrix* toDevice)
{
    // A derived kind of matrix may convert otherwise than its coefficients say.
    if (toDevice && !VShapeDrawIsPlain(*toDevice)) return nullptr;
    if (user && typeid(*user) != typeid(VGMatrix)) return nullptr;
    thread_local KeptViews kept;
    static std::atomic<std::uint64_t> made{0};
    const double zero = VGetZero();
    double device[6] = {1, 0, 0, 1, 0, 0};
    if (toDevice) {
        const VMatrix& m = *toDevice;
        const double d[6] = {m.m11, m.m12, m.m21, m.m22, m.dx, m.dy};
        std::memcpy(device, d, sizeof device);
    }
    const bool plainView = !user && toDevice;
    if (plainView && kept.last && kept.last->stamp == kept.lastStamp &&
        std::memcmp(kept.lastDevice, device, sizeof device) == 0 && std::memcmp(&kept.lastZero, &zero, sizeof zero) == 0)
        return kept.last;
    const VGMatrix identity;
    const VGMatrix& u = user ? *user : identity;
    const double values[16] = {device[0],
                               device[1],
                               device[2],
                               device[3],
                               device[4],
                               device[5],
                               u.m11,
                               u.m12,
                               u.m21,
                               u.m22,
                               u.dx,
                               u.dy,
                               double(u.swapXY),
                               zero,
                               toDevice ? 1.0 : 0.0,
                               user ? 1.0 : 0.0};
    KeptView* found = nullptr;
    for (KeptView& v : kept.views)
        if (v.stamp && std::memcmp(v.values, values, sizeof values) == 0) {
            found = &v;
            break;
        }
    if (!found) {
        found = &kept.views[kept.next];
        kept.next = (kept.next + 1) % kViews;
        std::memcpy(found->values, values, sizeof values);
        found->stamp = ++made;
        found->kept = false;
        found->linear = LinearOf(kept, values);
    }
    if (plainView) {
        kept.last = found;
        kept.lastStamp = found->stamp;
        std::memcpy(kept.lastDevice, device, sizeof device);
        kept.lastZero = zero;
    } else {
        kept.last = nullptr;
    }
    return found;
}

} // namespace
} // namespace VShapeDrawing

// The block a kept run lives in: this header, the shape's values it was made from, the values its
// call takes beside its points, then the points, as steps of a byte where each lies that near the
// one before. A framed ellipse whose device pixels are kept keeps them in place of its frame.
struct VShapeDrawMemo::Kept {
    // kMeasure: an arc's measure (ArcMeasure) in the extras.
    enum Flags : std::uint16_t { kPacked = 1, kPixels = 2, kMeasure = 4 };
    // The run of pixels: where its first lies, the bounds and count of its steps.
    struct Pixels {
        std::int32_t x, y;
        std::int8_t left, top, right, bottom;
        std::int32_t count;
    };

    std::uint64_t view;
    std::uint16_t call;
    std::uint16_t keys;
    std::uint16_t extras;
    std::uint16_t flags;
    std::int32_t count;
    std::uint32_t bytes;

    static size_t PointBytes(int count, bool packed)
    {
        const size_t n = count <= 0 ? 0
                         : packed   ? sizeof(POINT) + 2 * static_cast<size_t>(count - 1)
                                    : sizeof(POINT) * static_cast<size_t>(count);
        return (n + 3) & ~static_cast<size_t>(3);
    }
    const double* Keys() const { return reinterpret_cast<const double*>(this + 1); }
    double* Keys() { return reinterpret_cast<double*>(this + 1); }
    const double* Extras() const { return Keys() + keys; }
    const unsigned char* PointBytes() const { return reinterpret_cast<const unsigned char*>(Extras() + extras); }
    unsigned char* PointBytes() { return reinterpret_cast<unsigned char*>(Keys() + keys + extras); }
    const Pixels* PixelHead() const
    {
        return reinterpret_cast<const Pixels*>(PointBytes() + PointBytes(count, flags & kPacked));
    }
    Pixels* PixelHead() { return reinterpret_cast<Pixels*>(PointBytes() + PointBytes(count, flags & kPacked)); }
    const std::int8_t* Steps() const { return reinterpret_cast<const std::int8_t*>(PixelHead() + 1); }
    std::int8_t* Steps() { return reinterpret_cast<std::int8_t*>(PixelHead() + 1); }
};

namespace VShapeDrawing {
namespace {

using Kept = VShapeDrawMemo::Kept;

// The values a kept run of the shape stands for, compared bit for bit.
constexpr int kKeptPolyPoints = 16;
// A polyline's: closed flag, count, its vertices, and up to one arc a vertex by segment and mid-point.
constexpr int kMaxKeys = 2 + 5 * kKeptPolyPoints;

// The block where each kind that keeps its runs keeps them, and the values a run stands for.

const VShapeDrawMemo* CircleMemo(const VShape& e) { return &static_cast<const VCircle&>(e).DrawMemo(); }
// A new view reads the arc's block for its measure: the fetch starts before the view is found.
const VShapeDrawMemo* ArcMemo(const VShape& e)
{
    const VShapeDrawMemo& memo = static_cast<const VArc&>(e).DrawMemo();
    memo.Prefetch();
    return &memo;
}
const VShapeDrawMemo* EllipseMemo(const VShape& e) { return &static_cast<const VEllipse&>(e).DrawMemo(); }

// Polylines of straight edges are mapped about as fast as their values are compared.
const VShapeDrawMemo* PolyMemo(const VShape& e)
{
    const auto& p = static_cast<const VPoly&>(e);
    const int n = p.GetPtNum();
    // The vertices are wanted next, kept run or not: their fetch starts here.
    if (n > 0) p.PrefetchPoints();
    if (n < 1 || n > kKeptPolyPoints || !p.IsRPoly()) return nullptr;
    return &p.DrawMemo();
}

int CircleKeys(const VShape& e, double* key)
{
    const auto& c = static_cast<const VCircle&>(e);
    key[0] = c.center.x;
    key[1] = c.center.y;
    key[2] = c.radius;
    return 3;
}

int ArcKeys(const VShape& e, double* key)
{
    const auto& a = static_cast<const VArc&>(e);
    const VPt pts[3] = {a.start, a.mid, a.end};
    for (int i = 0; i < 3; ++i) {
        key[2 * i] = pts[i].x;
        key[2 * i + 1] = pts[i].y;
    }
    return 6;
}

int EllipseKeys(const VShape& e, double* key)
{
    const auto& el = static_cast<const VEllipse&>(e);
    key[0] = el.corner1.x;
    key[1] = el.corner1.y;
    key[2] = el.corner2.x;
    key[3] = el.corner2.y;
    key[4] = el.tilt;
    return 5;
}

// The vertices, then each arc by its segment and mid-point.
int PolyKeys(const VShape& e, double* key)
{
    const auto& p = static_cast<const VPoly&>(e);
    const int n = p.GetPtNum();
    int k = 0;
    key[k++] = p.closed;
    key[k++] = n;
    for (int i = 0; i < n; ++i) {
        const VPt* v = p.Pt(i);
        key[k++] = v->x;
        key[k++] = v->y;
    }
    for (int i = 0; i < n; ++i) {
        if (const VPt* h = p.Half(i)) {
            key[k++] = i;
            key[k++] = h->x;
            key[k++] = h->y;
        }
    }
    return k;
}

VPixelRun PixelsOf(const Kept& k)
{
    const Kept::Pixels& p = *k.PixelHead();
    VPixelRun run;
    run.x = p.x;
    run.y = p.y;
    run.left = p.left;
    run.top = p.top;
    run.right = p.right;
    run.bottom = p.bottom;
    run.count = p.count;
    run.steps = k.Steps();
    return run;
}

// The kept run, its points unpacked into the run buffer where they were packed.
DeviceRun RunOf(const Kept& k)
{
    DeviceRun run;
    run.call = static_cast<DeviceRun::Call>(k.call);
    run.count = k.count;
    const unsigned char* bytes = k.PointBytes();
    if (k.count > 0 && (k.flags & Kept::kPacked)) {
        std::vector<POINT>& pts = RunPoints();
        if (pts.size() < static_cast<size_t>(k.count)) pts.resize(static_cast<size_t>(k.count));
        POINT p;
        std::memcpy(&p, bytes, sizeof p);
        pts[0] = p;
        const auto* step = reinterpret_cast<const std::int8_t*>(bytes + sizeof(POINT));
        for (int i = 1; i < k.count; ++i, step += 2) {
            p.x += step[0];
            p.y += step[1];
            pts[static_cast<size_t>(i)] = p;
        }
        run.pts = pts.data();
    } else {
        run.pts = reinterpret_cast<const POINT*>(bytes);
    }
    if (run.call == DeviceRun::kLine) {
        run.line[0] = run.pts[0];
        run.line[1] = run.pts[1];
    } else if (run.call == DeviceRun::kFramed) {
        std::copy(k.Extras(), k.Extras() + 4, run.framed);
        run.line[0] = run.pts[0];
    }
    return run;
}

// Whether every point lies within a byte's step of the one before.
bool Packable(const POINT* pts, int count)
{
    for (int i = 1; i < count; ++i) {
        const long long dx = static_cast<long long>(pts[i].x) - pts[i - 1].x;
        const long long dy = static_cast<long long>(pts[i].y) - pts[i - 1].y;
        if (dx < -128 || dx > 127 || dy < -128 || dy > 127) return false;
    }
    return true;
}

// The run is kept in the shape's block, grown where it lacks room; false, keeping nothing, where
// no room is to be had.
// measure, where not null, is an arc's, kept beside the run.
constexpr int kMeasureExtras = sizeof(ArcMeasure) / sizeof(double);
static_assert(sizeof(ArcMeasure) == kMeasureExtras * sizeof(double), "an arc's measure fills whole extras");

bool Keep(const VShapeDrawMemo& memo, std::uint64_t view, const double* key, int keys, const DeviceRun& run,
          const ArcMeasure* measure = nullptr)
{
    const VPixelRun& pixels = run.pixels;
    const bool hasPixels = run.call == DeviceRun::kFramed && pixels.count > 0 && pixels.steps;
    const POINT* pts = run.pts;
    int count = run.count;
    int extras = 0;
    if (run.call == DeviceRun::kLine) {
        pts = run.line;
        count = 2;
    } else if (run.call == DeviceRun::kFramed) {
        // Kept pixels stand for the frame; where the device does not take them, it is made again.
        pts = run.line;
        count = hasPixels ? 0 : 1;
        extras = hasPixels ? 0 : 4;
    } else if (run.call == DeviceRun::kNothing) {
        count = 0;
    }
    if (measure) extras = kMeasureExtras;
    const bool packed = count > 1 && Packable(pts, count);
    const size_t bytes = sizeof(Kept) + sizeof(double) * static_cast<size_t>(keys + extras) +
                         Kept::PointBytes(count, packed) +
                         (hasPixels ? sizeof(Kept::Pixels) + 2 * static_cast<size_t>(pixels.count) : 0);
    // A huge run is walked in far more time than it takes to make: it is not worth its room.
    constexpr size_t kMaxBytes = size_t(1) << 16;
    if (bytes > kMaxBytes) {
        memo.Drop();
        return false;
    }
    Kept* k = memo.Get();
    // A block grown for a close view gives its room back when a far one needs much less.
    if (!k || k->bytes < bytes || k->bytes > 2 * bytes + 256) {
        Kept* const old = memo.Release();
        k = static_cast<Kept*>(std::realloc(old, bytes));
        if (!k) {
            std::free(old);
            return false;
        }
        k->bytes = static_cast<std::uint32_t>(bytes);
        memo.Take(k);
    }
    k->view = view;
    k->call = static_cast<std::uint16_t>(run.call);
    k->keys = static_cast<std::uint16_t>(keys);
    k->extras = static_cast<std::uint16_t>(extras);
    k->flags = static_cast<std::uint16_t>((packed ? Kept::kPacked : 0) | (hasPixels ? Kept::kPixels : 0) |
                                          (measure ? Kept::kMeasure : 0));
    k->count = count;
    std::copy(key, key + keys, k->Keys());
    if (measure)
        std::memcpy(k->Keys() + keys, measure, sizeof *measure);
    else if (extras)
        std::copy(run.framed, run.framed + 4, k->Keys() + keys);
    unsigned char* out = k->PointBytes();
    if (packed) {
        std::memcpy(out, pts, sizeof(POINT));
        auto* step = reinterpret_cast<std::int8_t*>(out + sizeof(POINT));
        for (int i = 1; i < count; ++i, step += 2) {
            step[0] = static_cast<std::int8_t>(pts[i].x - pts[i - 1].x);
            step[1] = static_cast<std::int8_t>(pts[i].y - pts[i - 1].y);
        }
    } else if (count > 0) {
        std::memcpy(out, pts, sizeof(POINT) * static_cast<size_t>(count));
    }
    if (hasPixels) {
        *k->PixelHead() =
            Kept::Pixels{pixels.x, pixels.y, pixels.left, pixels.top, pixels.right, pixels.bottom, pixels.count};
        std::copy(pixels.steps, pixels.steps + 2 * pixels.count, k->Steps());
    }
    return true;
}

// The common run of a kind that keeps its runs, through the user matrix g (null: none) and
// toDevice, as Draw hands it the device; buff takes a polyline's points.
using MakeRow = RunMade (*)(const VShape&, const VGMatrix*, const VMatrix*, VGCCPointBuff*, DeviceRun*);

RunMade PolyMake(const VShape& e, const VGMatrix* g, const VMatrix* toDevice, VGCCPointBuff* buff, DeviceRun* run)
{
    PolyRun(static_cast<const VPoly&>(e), g, toDevice, *buff, run);
    return RunMade::kMade;
}

RunMade CircleMake(const VShape& e, const VGMatrix* g, const VMatrix* toDevice, VGCCPointBuff*, DeviceRun* run)
{
    const auto& c = static_cast<const VCircle&>(e);
    if (!g) return CircleRun(c, toDevice, run);
    if (!VMatrixIsSameXYScale(*g)) return RunMade::kGeneral;
    VPt p = c.center;
    g->ConvXYUP(&p.x, &p.y);
    return CircleRun(VCircle(p, c.radius * g->GetScaleX()), toDevice, run);
}

// measure, where not null, takes the arc's measure (count -1 where none holds); kept, where not
// null, is the one kept through another view of the same linear part, which serves where it can.
RunMade ArcMeasured(const VShape& e, const VGMatrix* g, const VMatrix* toDevice, DeviceRun* run, ArcMeasure* measure,
                    const ArcMeasure* kept)
{
    const auto& a = static_cast<const VArc&>(e);
    if (!g) {
        if (kept && ArcRunKept(a, toDevice, *kept, run)) return RunMade::kMade;
        return ArcRun(a, toDevice, nullptr, run, measure);
    }
    if (!VMatrixIsSameXYScale(*g)) return RunMade::kGeneral;
    VArc copy(a);
    copy.MatrixUP(*g);
    if (kept && ArcRunKept(copy, toDevice, *kept, run)) return RunMade::kMade;
    return ArcRun(copy, toDevice, nullptr, run, measure);
}

RunMade ArcMake(const VShape& e, const VGMatrix* g, const VMatrix* toDevice, VGCCPointBuff*, DeviceRun* run)
{
    return ArcMeasured(e, g, toDevice, run, nullptr, nullptr);
}

RunMade EllipseMake(const VShape& e, const VGMatrix* g, const VMatrix* toDevice, VGCCPointBuff*, DeviceRun* run)
{
    if (g || !Uniform(toDevice)) return RunMade::kGeneral;
    const auto& el = static_cast<const VEllipse&>(e);
    return EllipseRun(el, MeasureEllipseToDecide(el, toDevice, true), toDevice, nullptr, run);
}

// What a kind that keeps its runs does for it; the other kinds have an empty row.
struct KeptKind {
    const VShapeDrawMemo* (*memo)(const VShape&) = nullptr;
    int (*keys)(const VShape&, double*) = nullptr;
    MakeRow make = nullptr;
};

constexpr KeptKind kNotKept{};
constexpr KeptKind kKeptCircle{CircleMemo, CircleKeys, CircleMake};
constexpr KeptKind kKeptArc{ArcMemo, ArcKeys, ArcMake};
constexpr KeptKind kKeptPoly{PolyMemo, PolyKeys, PolyMake};
constexpr KeptKind kKeptEllipse{EllipseMemo, EllipseKeys, EllipseMake};

// Indexed by VShapeID.
constexpr KeptKind kKept[] = {
    kNotKept, kNotKept, kNotKept,     kKeptCircle, kNotKept, kKeptArc, kNotKept, kNotKept, kNotKept, kKeptPoly,
    kNotKept, kNotKept, kKeptEllipse, kNotKept,    kNotKept, kNotKept, kNotKept, kNotKept, kNotKept,
};

// The shape drawn from its kept run where that was made from the same values through the same
// view, else drawn afresh and, with keep, its run kept; false, drawing nothing, where the general
// way draws it.
bool DrawKept(const VShape* elm, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, bool keep)
{
    const VShapeID kind = elm->GetID();
    const KeptKind row = VShapeKindRow(kKept, static_cast<int>(kind), kNotKept);
    const VShapeDrawMemo* const memo = row.memo ? row.memo(*elm) : nullptr;
    if (!memo) return false;
    KeptView* const seen = ViewOf(g, toDevice);
    if (!seen) return false;
    const std::uint64_t view = seen->stamp;
    // An arc keeps its measure beside its run: a view of the same linear part, as after a pan,
    // finds it and only places and walks the arc.
    const bool measured = kind == VShapeIDArc && seen->linear != 0;
    // The first frame of a view finds no run kept through it and, without keep, keeps none: the
    // shape's values are then not gathered, but for an arc's measure.
    const bool look = seen->kept || measured;
    double key[kMaxKeys];
    const int keys = keep || look ? row.keys(*elm, key) : 0;
    // A polyline's points are made in the shared point buffer, leased only when they are made.
    std::optional<VGCCPointBuffLease> buff;
    DeviceRun run;
    const auto make = [&] {
        if (kind == VShapeIDPoly && !buff) buff.emplace();
        return row.make(*elm, g, toDevice, buff ? buff->operator->() : nullptr, &run);
    };
    const Kept* k = look ? memo->Get() : nullptr;
    const bool same =
        k && k->keys == keys && std::memcmp(k->Keys(), key, sizeof(double) * static_cast<size_t>(keys)) == 0;
    if (same && k->view == view) {
        if (!(k->flags & Kept::kPixels)) {
            RunOf(*k).Emit(dc);
            return true;
        }
        if (dc->PixelsAgain(PixelsOf(*k))) return true;
        // The device would not take the pixels now (another clip or pen): the run is made again
        // and drawn, the pixels staying kept for the frames after.
        if (make() != RunMade::kMade) return false;
        run.Emit(dc);
        return true;
    }
    ArcMeasure measure;
    bool hasKept = false;
    if (measured && same && (k->flags & Kept::kMeasure)) {
        std::memcpy(static_cast<void*>(&measure), k->Extras(), sizeof measure);
        hasKept = measure.linear == seen->linear && measure.count >= 0;
    }
    const RunMade made =
        measured ? ArcMeasured(*elm, g, toDevice, &run, &measure, hasKept ? &measure : nullptr) : make();
    if (made == RunMade::kGeneral) {
        memo->Drop();
        return false;
    }
    if (!keep) {
        run.Emit(dc);
        return true;
    }
    run.Emit(dc, &run.pixels);
    measure.linear = seen->linear;
    const bool withMeasure = measured && measure.count >= 0;
    seen->kept = Keep(*memo, view, key, keys, run, withMeasure ? &measure : nullptr) || seen->kept;
    return true;
}

} // namespace
} // namespace VShapeDrawing

void VShapeDrawKept(const VShape* elm, CDC* dc, const VGMatrix* userToPaper, const VMatrix* toDevice, bool keep)
{
    using namespace VShapeDrawing;
    if (!elm || !dc) return;
    if (g_keepRuns && DrawKept(elm, dc, userToPaper, toDevice, keep)) return;
    Draw(elm, dc, userToPaper, toDevice, nullptr);
}

int VShapeDrawKeptEnable(int on)
{
    using namespace VShapeDrawing;
    const int was = g_keepRuns ? 1 : 0;
    g_keepRuns = on != 0;
    return was;
}
