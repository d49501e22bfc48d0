/*
 * Finds slots by name hash in an open-addressed table whose size is a power of two. Find walks
 * from a hash's home cell to its cell or the first empty one, and adding, removing and looking up
 * all go through it. A hash borne by one slot keeps that slot in its cell; further slots turn the
 * cell into a group in ascending order. The walk ends only at a match or an empty cell, so Add
 * grows the table before it fills.
 */
#include "VCadZahyoNames.h"

#include <algorithm>
#include <string>

std::uint32_t VCadZahyoNames::Hash(const CString& name)
{
    // The upper half is folded in because Home uses only the low bits.
    const std::uint64_t h = std::hash<std::string>()(name.str());
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

void VCadZahyoNames::Reset(size_t count)
{
    // For 100 slots the doubling stops at 256 cells, since 128 * 2 is below 100 * 3.
    size_t cells = 16;
    // At most about two thirds full, so that runs of taken cells stay short.
    while (cells * 2 < count * 3) cells *= 2;
    m_cells.assign(cells, Cell());
    m_used = 0;
    m_count = 0;
    m_groups.clear();
    m_freeGroups.clear();
    m_key.assign(count, 0);
    m_in.assign(count, false);
}

size_t VCadZahyoNames::Find(std::uint32_t hash) const
{
    const size_t mask = m_cells.size() - 1;
    size_t i = Home(hash);
    while (m_cells[i].value != kEmpty && m_cells[i].hash != hash) i = (i + 1) & mask;
    return i;
}

void VCadZahyoNames::Grow()
{
    std::vector<Cell> old(m_cells.size() * 2);
    old.swap(m_cells);
    // Cells move whole, so group codes stay valid and m_used does not change; each hash needs a
    // new home because the mask has widened.
    for (const Cell& c : old) {
        if (c.value == kEmpty) continue;
        m_cells[Find(c.hash)] = c;
    }
}

std::int32_t VCadZahyoNames::NewGroup(std::int32_t a, std::int32_t b)
{
    std::int32_t g;
    if (!m_freeGroups.empty()) {
        g = m_freeGroups.back();
        m_freeGroups.pop_back();
    } else {
        g = static_cast<std::int32_t>(m_groups.size());
        m_groups.emplace_back();
    }
    m_groups[static_cast<size_t>(g)] = {std::min(a, b), std::max(a, b)};
    // Group 0 becomes -2, group 1 becomes -3, which keeps clear of slots (0 and up) and of kEmpty
    // (-1).
    return -2 - g;
}

void VCadZahyoNames::Add(int slot, std::uint32_t hash)
{
    if (slot < 0) return;
    if (m_cells.empty()) Reset(0);
    // Leaving the old hash first keeps a slot from being listed under two hashes or counted twice.
    Remove(slot);
    const auto s = static_cast<size_t>(slot);
    if (s >= m_key.size()) {
        m_key.resize(s + 1, 0);
        m_in.resize(s + 1, false);
    }
    // Must precede the reference taken below, which growing would leave dangling. With 16 cells,
    // the eleventh distinct hash triggers it (33 > 32).
    if ((m_used + 1) * 3 > m_cells.size() * 2) Grow();
    m_key[s] = hash;
    m_in[s] = true;
    ++m_count;
    Cell& c = m_cells[Find(hash)];
    if (c.value == kEmpty) {
        c.hash = hash;
        c.value = slot;
        ++m_used;
    } else if (c.value >= 0) {
        c.value = NewGroup(c.value, slot);
    } else {
        // Slots mostly arrive in rising order: appending is the common case.
        std::vector<std::int32_t>& g = Group(c.value);
        g.insert(std::upper_bound(g.begin(), g.end(), slot), slot);
    }
}

void VCadZahyoNames::EraseCell(size_t i)
{
    const size_t mask = m_cells.size() - 1;
    for (size_t j = (i + 1) & mask; m_cells[j].value != kEmpty; j = (j + 1) & mask) {
        const size_t home = Home(m_cells[j].hash);
        // Cell j may fill the gap at i when its home does not lie after i, up to j, in the run.
        const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        // With the gap at 5, a cell at 7 whose home is 6 stays, while one whose home is 5 moves
        // back.
        if (between) continue;
        m_cells[i] = m_cells[j];
        i = j;
    }
    m_cells[i] = Cell();
    --m_used;
}

void VCadZahyoNames::Remove(int slot)
{
    if (!Has(slot)) return;
    const auto s = static_cast<size_t>(slot);
    m_in[s] = false;
    --m_count;
    const size_t i = Find(m_key[s]);
    Cell& c = m_cells[i];
    if (c.value >= 0) {
        EraseCell(i);
        return;
    }
    std::vector<std::int32_t>& g = Group(c.value);
    const auto at = std::lower_bound(g.begin(), g.end(), slot);
    if (at != g.end() && *at == slot) g.erase(at);
    // A group keeps at least two slots; the last one left goes back into the cell itself and the
    // group number is reused.
    if (g.size() > 1) return;
    const std::int32_t group = -2 - c.value;
    c.value = g.front();
    g.clear();
    g.shrink_to_fit();
    m_freeGroups.push_back(group);
}

bool VCadZahyoNames::Has(int slot) const
{
    return slot >= 0 && static_cast<size_t>(slot) < m_in.size() && m_in[static_cast<size_t>(slot)];
}

int VCadZahyoNames::First(const CString& name, const NameOf& nameOf) const
{
    if (m_cells.empty()) return -1;
    const Cell& c = m_cells[Find(Hash(name))];
    if (c.value == kEmpty) return -1;
    // Equal hashes do not prove equal names. The pointer is used before the next nameOf call, so
    // the caller may reuse one buffer.
    const auto same = [&](std::int32_t slot) {
        const CString* n = nameOf(slot);
        return n && *n == name;
    };
    if (c.value >= 0) return same(c.value) ? c.value : -1;
    for (const std::int32_t slot : Group(c.value))
        if (same(slot)) return slot;
    return -1;
}
