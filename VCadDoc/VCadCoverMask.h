#pragma once
// Which pixels of a box are covered, a bit a pixel, for the render pass's point names: a name whose
// cell lies wholly under the cells of the names drawn after it is not drawn. Internal to the
// renderer.

#include "CRect.h"

#include <cstdint>
#include <vector>

class VCadCoverMask {
public:
    // Every pixel of box uncovered; an empty box holds nothing.
    void Reset(const CRect& box);
    // r's part within the box, empty (right <= left or bottom <= top) where none.
    CRect Within(const CRect& r) const;
    // Whether every pixel of r is covered: r must lie within the box and not be empty.
    bool Covered(const CRect& r) const;
    // Covers every pixel of r's part within the box.
    void Cover(const CRect& r);

private:
    // The bits of row y (box-relative) from word w.
    std::uint64_t* Row(int y) { return m_bits.data() + static_cast<size_t>(y) * static_cast<size_t>(m_words); }
    const std::uint64_t* Row(int y) const
    {
        return m_bits.data() + static_cast<size_t>(y) * static_cast<size_t>(m_words);
    }

    CRect m_box;
    int m_words = 0;
    std::vector<std::uint64_t> m_bits;
};
