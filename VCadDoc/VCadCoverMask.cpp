#include "VCadCoverMask.h"

#include <algorithm>
#include <cstddef>

namespace {

// The bits x1 .. x2 - 1 of a word (0 <= x1 < x2 <= 64).
std::uint64_t Bits(int x1, int x2)
{
    const std::uint64_t high = x2 == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << x2) - 1;
    return high & ~((std::uint64_t(1) << x1) - 1);
}

} // namespace

void VCadCoverMask::Reset(const CRect& box)
{
    m_box = box;
    const long w = box.right - box.left, h = box.bottom - box.top;
    if (w <= 0 || h <= 0) {
        m_words = 0;
        m_bits.clear();
        return;
    }
    m_words = static_cast<int>((w + 63) / 64);
    m_bits.assign(static_cast<size_t>(m_words) * static_cast<size_t>(h), 0);
}

CRect VCadCoverMask::Within(const CRect& r) const
{
    if (m_words == 0) return CRect();
    return CRect(std::max(r.left, m_box.left), std::max(r.top, m_box.top), std::min(r.right, m_box.right),
                 std::min(r.bottom, m_box.bottom));
}

bool VCadCoverMask::Covered(const CRect& r) const
{
    if (r.right <= r.left || r.bottom <= r.top) return false;
    const int x1 = static_cast<int>(r.left - m_box.left), x2 = static_cast<int>(r.right - m_box.left);
    const int w1 = x1 / 64, w2 = (x2 - 1) / 64;
    const int y1 = static_cast<int>(r.top - m_box.top), y2 = static_cast<int>(r.bottom - m_box.top);
    // A name's reach mostly spans one word of a row or two: their masks are the same on every row,
    // made once (the second none where the reach ends in the first).
    // Most reaches asked are covered, every row of them to be read: the rows' missing bits are
    // gathered without a branch a row.
    if (w2 - w1 <= 1) {
        const std::uint64_t first = Bits(x1 - 64 * w1, w1 == w2 ? x2 - 64 * w1 : 64);
        const std::uint64_t last = w1 == w2 ? 0 : Bits(0, x2 - 64 * w2);
        const std::uint64_t* row = Row(y1) + w1;
        const std::ptrdiff_t step = m_words, second = w2 - w1;
        std::uint64_t missing = 0;
        for (int y = y1; y < y2; ++y, row += step) missing |= (~row[0] & first) | (~row[second] & last);
        return missing == 0;
    }
    for (int y = y1; y < y2; ++y) {
        const std::uint64_t* row = Row(y);
        for (int w = w1; w <= w2; ++w) {
            const std::uint64_t want = Bits(w == w1 ? x1 - 64 * w : 0, w == w2 ? x2 - 64 * w : 64);
            if ((row[w] & want) != want) return false;
        }
    }
    return true;
}

void VCadCoverMask::Cover(const CRect& r)
{
    const CRect in = Within(r);
    if (in.right <= in.left || in.bottom <= in.top) return;
    const int x1 = static_cast<int>(in.left - m_box.left), x2 = static_cast<int>(in.right - m_box.left);
    const int w1 = x1 / 64, w2 = (x2 - 1) / 64;
    for (int y = static_cast<int>(in.top - m_box.top); y < static_cast<int>(in.bottom - m_box.top); ++y) {
        std::uint64_t* row = Row(y);
        for (int w = w1; w <= w2; ++w) row[w] |= Bits(w == w1 ? x1 - 64 * w : 0, w == w2 ? x2 - 64 * w : 64);
    }
}
