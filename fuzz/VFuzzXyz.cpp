// Coloured XYZ point files through the one reader both programs share: as the image commands
// read them, every point walked against the bounds kept; then with a height filter and a preset
// count taken from the input, as the viewer reads them, every point inside the filter and no more
// than the count.

#include "VFuzzTarget.h"
#include "VXyzColReader.h"
#include "XYZColData.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

struct Kept : VXyzColSink {
    std::vector<VXyzColPoint> points;
    bool Reserve(std::size_t) override { return true; }
    void Add(const VXyzColPoint& p) override { points.push_back(p); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    const CString path = vfuzz::InputFile(data, size, "in.xyz");
    XYZColData d;
    if (d.Read(path)) {
        for (unsigned i = 0; i < d.GetCount(); ++i) {
            const XYZColRec& r = *d.Rec(i);
            if (!std::isfinite(r.X) || !std::isfinite(r.Y) || !std::isfinite(r.Z)) std::abort();
            if (r.X < d.MinX() || r.X > d.MaxX() || r.Y < d.MinY() || r.Y > d.MaxY() || r.Z < d.MinZ() ||
                r.Z > d.MaxZ())
                std::abort();
        }
    } else if (d.GetCount()) {
        std::abort();
    }
    VXyzColOptions o;
    o.heightFilter = 3;
    o.minH = -10.0f;
    o.maxH = 100.0f;
    o.count = size > 0 ? data[0] % 8 : 0;
    Kept kept;
    const int ok = VXyzColRead(path, kept, o);
    if (!ok && !kept.points.empty()) std::abort();
    if (o.count > 0 && static_cast<long long>(kept.points.size()) > o.count) std::abort();
    for (const VXyzColPoint& p : kept.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !(p.z > o.minH && p.z < o.maxH)) std::abort();
    return 0;
}
