// Coloured XYZ point files as the image commands read them, then every point walked against the
// bounds the reader kept.

#include "VFuzzTarget.h"
#include "XYZColData.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    XYZColData d;
    if (!d.Read(vfuzz::InputFile(data, size, "in.xyz"))) {
        if (d.GetCount()) std::abort();
        return 0;
    }
    for (unsigned i = 0; i < d.GetCount(); ++i) {
        const XYZColRec& r = *d.Rec(i);
        if (!std::isfinite(r.X) || !std::isfinite(r.Y) || !std::isfinite(r.Z)) std::abort();
        if (r.X < d.MinX() || r.X > d.MaxX() || r.Y < d.MinY() || r.Y > d.MaxY() || r.Z < d.MinZ() || r.Z > d.MaxZ())
            std::abort();
    }
    return 0;
}
