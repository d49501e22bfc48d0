#include "VCadMarkSet.h"

#include <algorithm>

namespace {

// A run mostly draws its points in a handful of states; past this many a new one is not tracked.
constexpr size_t kStatesKept = 250;
// Pixels beyond the clip a mark set there may reach into it from.
constexpr int kReach = 80;
// A run with a point for every this many pixels of its box keeps the pixels themselves.
constexpr long long kPixelsPerPoint = 64;

size_t Slot(std::int32_t x, std::int32_t y, size_t mask)
{
    const std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    return static_cast<size_t>((h ^ (h >> 15)) & mask);
}

} // namespace

void VCadMarkSet::Reset(size_t count, const CRect& clip)
{
    m_states.clear();
    m_lastState = 0;
    m_cells.clear();
    m_pixels.clear();
    const CRect box(clip.left - kReach, clip.top - kReach, clip.right + kReach, clip.bottom + kReach);
    const long long w = static_cast<long long>(box.right) - box.left, h = static_cast<long long>(box.bottom) - box.top;
    if (clip.right > clip.left && clip.bottom > clip.top && w * h <= kPixelsPerPoint * static_cast<long long>(count)) {
        m_box = box;
        m_pixels.assign(static_cast<size_t>(w * h), 0);
        return;
    }
    // At most half full: a pixel met again is found in a probe or two.
    size_t size = 16;
    while (size < 2 * count) size *= 2;
    m_cells.assign(size, Cell{0, 0, 0});
    m_mask = size - 1;
    m_used = 0;
}

std::uint32_t VCadMarkSet::StateNo(const VCadDrawMarkState& state)
{
    if (m_lastState && m_states[m_lastState - 1] == state) return m_lastState;
    const auto it = std::find(m_states.begin(), m_states.end(), state);
    if (it != m_states.end()) return m_lastState = static_cast<std::uint32_t>(it - m_states.begin()) + 1;
    if (m_states.size() >= kStatesKept) return 0;
    m_states.push_back(state);
    return m_lastState = static_cast<std::uint32_t>(m_states.size());
}

bool VCadMarkSet::Repainted(const VCadDrawSurveyMark& mark)
{
    if (!mark.known || (m_cells.empty() && m_pixels.empty())) return false;
    const std::uint32_t no = StateNo(mark.state);
    if (!no) return false;
    if (!m_pixels.empty()) {
        if (mark.x < m_box.left || mark.x >= m_box.right || mark.y < m_box.top || mark.y >= m_box.bottom) return false;
        std::uint8_t& at =
            m_pixels[static_cast<size_t>(mark.y - m_box.top) * static_cast<size_t>(m_box.right - m_box.left) +
                     static_cast<size_t>(mark.x - m_box.left)];
        const bool same = at == no;
        at = static_cast<std::uint8_t>(no);
        return same;
    }
    for (size_t i = Slot(mark.x, mark.y, m_mask);; i = (i + 1) & m_mask) {
        Cell& c = m_cells[i];
        if (c.state == 0) {
            // A table fuller than it was sized for keeps what it has and tracks no more.
            if (2 * (m_used + 1) > m_cells.size()) return false;
            c = Cell{mark.x, mark.y, no};
            ++m_used;
            return false;
        }
        if (c.x == mark.x && c.y == mark.y) {
            const bool same = c.state == no;
            c.state = no;
            return same;
        }
    }
}
