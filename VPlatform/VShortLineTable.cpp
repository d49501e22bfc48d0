#include "VShortLineTable.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Pixel i of the line lies i steps along its major axis and k(i) = floor((2 i minor + major) /
// (2 major)) along its minor one, as VCopyLine steps it.
template <int Reach> void Fill(VShortLineTable::Tier<Reach>* tier, std::ptrdiff_t stride)
{
    for (int dy = -Reach; dy <= Reach; ++dy) {
        for (int dx = -Reach; dx <= Reach; ++dx) {
            auto* o = const_cast<std::int32_t*>(tier->Offsets(dx, dy));
            const int major = std::max(std::abs(dx), std::abs(dy)), minor = std::min(std::abs(dx), std::abs(dy));
            const bool xMajor = std::abs(dx) >= std::abs(dy);
            const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
            for (int i = 0; i < Reach; ++i) {
                if (i >= major) {
                    o[i] = 0;
                    continue;
                }
                const int k = (2 * i * minor + major) / (2 * major);
                const int x = sx * (xMajor ? i : k), y = sy * (xMajor ? k : i);
                o[i] = static_cast<std::int32_t>(static_cast<std::ptrdiff_t>(y) * stride + x);
            }
        }
    }
}

} // namespace

bool VShortLineTable::Prepare(std::ptrdiff_t stride)
{
    if (stride == m_stride && stride != 0) return true;
    m_stride = 0;
    // The far tier reaches 8 rows and 8 pixels from the first pixel.
    if (stride == 0 || std::llabs(static_cast<long long>(stride)) > (1LL << 27)) return false;
    Fill(&m_near, stride);
    Fill(&m_far, stride);
    m_stride = stride;
    return true;
}

void VCopyLongLine(std::uint32_t* bits, std::ptrdiff_t stride, int x0, int y0, int x1, int y1, std::uint32_t v)
{
    VCopyLine(bits, stride, x0, y0, x1, y1, v);
}
