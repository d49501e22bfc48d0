#pragma once
// The point table's slots by the hash of their point names, so that a name is found without a walk
// of every slot: a parcel of 100,000 vertices asked for each vertex's name in turn, and a table
// walk per name made its import take minutes. The index keeps hashes only and compares the names
// themselves through the table, which keeps every record's name; slots that share a hash (the same
// name, or rarely two names) are kept together in slot order, so that the first slot of a name is
// the first one whose name matches.

#include "CString.h"

#include <cstdint>
#include <functional>
#include <vector>

class VCadZahyoNames {
public:
    using NameOf = std::function<const CString*(int slot)>;

    static std::uint32_t Hash(const CString& name);

    // Empty, with room for about count slots.
    void Reset(size_t count);
    // Slot joins under hash; a slot already in is moved.
    void Add(int slot, std::uint32_t hash);
    // Slot leaves; nothing when it is not in.
    void Remove(int slot);
    bool Has(int slot) const;
    // The hash a slot was added under; only for a slot that is in.
    std::uint32_t KeyOf(int slot) const { return m_key[static_cast<size_t>(slot)]; }
    // The lowest slot whose name (as nameOf gives it) equals name; -1 when none.
    int First(const CString& name, const NameOf& nameOf) const;
    size_t Size() const { return m_count; }

private:
    // A cell holds a slot (value >= 0) or a group of slots sharing its hash (value -2 - group).
    struct Cell {
        std::uint32_t hash = 0;
        std::int32_t value = kEmpty;
    };
    static constexpr std::int32_t kEmpty = -1;

    size_t Home(std::uint32_t hash) const { return hash & (m_cells.size() - 1); }
    // The cell of hash; an empty cell where it would go when there is none.
    size_t Find(std::uint32_t hash) const;
    void Grow();
    // Empties cell i, moving later cells of its run back so that every lookup still reaches them.
    void EraseCell(size_t i);
    std::vector<std::int32_t>& Group(std::int32_t value) { return m_groups[static_cast<size_t>(-2 - value)]; }
    const std::vector<std::int32_t>& Group(std::int32_t value) const
    {
        return m_groups[static_cast<size_t>(-2 - value)];
    }
    std::int32_t NewGroup(std::int32_t a, std::int32_t b);

    std::vector<Cell> m_cells;
    size_t m_used = 0;
    // The distinct slots in, over every cell.
    size_t m_count = 0;
    std::vector<std::vector<std::int32_t>> m_groups;
    std::vector<std::int32_t> m_freeGroups;
    // Per slot: the hash it is in under, and whether it is in.
    std::vector<std::uint32_t> m_key;
    std::vector<bool> m_in;
};
