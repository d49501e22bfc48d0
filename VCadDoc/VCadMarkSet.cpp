#include "VCadMarkSet.h"

#include <algorithm>

namespace {

// A run mostly draws its points in a handful of states; past this many a new one is not tracked.
constexpr size_t kStatesKept = 250;

size_t Slot(std::int32_t x, std::int32_t y, size_t mask)
{
    const std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    return static_cast<size_t>((h ^ (h >> 15)) & mask);
}

} // namespace

void VCadMarkSet::Reset(size_t count)
{
    // At most half full: a pixel met again is found in a probe or two.
    size_t size = 16;
    while (size < 2 * count) size *= 2;
    m_cells.assign(size, Cell{0, 0, 0});
    m_mask = size - 1;
    m_used = 0;
    m_states.clear();
    m_lastState = 0;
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
    if (!mark.known || m_cells.empty()) return false;
    const std::uint32_t no = StateNo(mark.state);
    if (!no) return false;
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
