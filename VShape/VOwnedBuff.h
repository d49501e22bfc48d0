#pragma once
// The owning array behind VGBuff and VPtBuff: heap objects in use up to the count, null beyond
// it, storage grown by a fixed step. Clear, Set and Del delete only when asked; each array
// deletes what its cells hold when destroyed. Not copyable: Move appends the pointers. Cells
// allocates the cells' storage.
// With Inline, the first cells live in the array itself: the capacity still grows by Step as
// callers see it, but a short array's cells lie beside its count, not a block away (a drawn
// polyline's vertices were reached through a block of cells of their own, one more cache miss
// a polyline at a million records). They move to Cells' storage once more are in use.

#include <algorithm>
#include <cstddef>
#include <memory>

template <typename T, int Step, class Cells = std::allocator<T*>, int Inline = 0> class VOwnedBuff {
public:
    VOwnedBuff() = default;
    VOwnedBuff(const VOwnedBuff&) = delete;
    VOwnedBuff& operator=(const VOwnedBuff&) = delete;
    virtual ~VOwnedBuff()
    {
        if (m_data != m_inline) {
            Cells cells;
            Traits::deallocate(cells, m_data, Room(m_capacity));
        }
    }

    int GetNum() const { return m_count; }
    // Entry i, null outside the count.
    T* Get(int i) const { return (i >= 0 && i < m_count) ? m_data[static_cast<size_t>(i)] : nullptr; }

    // Takes ownership; the index of the new entry.
    int Add(T* p)
    {
        Grow();
        m_data[static_cast<size_t>(m_count)] = p;
        return m_count++;
    }

    // Before entry i when it exists, else appended; the index given.
    int Ins(int i, T* p)
    {
        if (i < 0 || i >= m_count) return Add(p);
        Grow();
        for (int k = m_count; k > i; --k) m_data[static_cast<size_t>(k)] = m_data[static_cast<size_t>(k - 1)];
        m_data[static_cast<size_t>(i)] = p;
        ++m_count;
        return i;
    }

    // 0 and p stays the caller's when i is out of range.
    int Set(int i, T* p, int del)
    {
        if (i < 0 || i >= m_count) return 0;
        if (del) Drop(m_data[static_cast<size_t>(i)]);
        m_data[static_cast<size_t>(i)] = p;
        return 1;
    }

    int Del(int i, int del)
    {
        if (i < 0 || i >= m_count) return 0;
        if (del) Drop(m_data[static_cast<size_t>(i)]);
        for (int k = i; k + 1 < m_count; ++k) m_data[static_cast<size_t>(k)] = m_data[static_cast<size_t>(k + 1)];
        --m_count;
        m_data[static_cast<size_t>(m_count)] = nullptr;
        return 1;
    }

    void Clear(int del)
    {
        for (int k = 0; k < m_count; ++k) {
            if (del) Drop(m_data[static_cast<size_t>(k)]);
            m_data[static_cast<size_t>(k)] = nullptr;
        }
        m_count = 0;
    }

    // The other array keeps its pointers too: one of the two must let go of them.
    void Move(VOwnedBuff& other)
    {
        const int n = other.GetNum();
        for (int i = 0; i < n; ++i) Add(other.Get(i));
    }

    // The capacity, grown by Step, for callers that watch growth; inline cells count in it.
    int GetCapacity() const { return m_capacity; }

protected:
    // Room for n more entries without growing on the way.
    void Reserve(int n)
    {
        const int want = m_count + (n > 0 ? n : 0);
        if (want > m_capacity) Fit(want, want);
    }

    // Deletes an entry the array owns, where its whole type is known; an array that holds some
    // entries in blocks of its own leaves those to the blocks.
    virtual void Drop(T* p) = 0;

    // f on every entry that is not null.
    template <typename F> void ForEach(F f) const
    {
        for (int i = 0; i < m_count; ++i)
            if (T* p = m_data[static_cast<size_t>(i)]) f(*p);
    }

private:
    using Traits = std::allocator_traits<Cells>;

    void Grow() { Fit(m_count >= m_capacity ? m_capacity + Step : m_capacity, m_count + 1); }

    // The cells Cells' storage holds for a capacity: the capacity itself while it is small, then
    // the next power of two, so that storage grows geometrically under the fixed step callers see
    // (a curve of a million points built a point at a time copied its cells anew every Step points,
    // some 10^10 copies). A function of the capacity alone: the array keeps no field for it.
    static size_t Room(int capacity)
    {
        size_t room = static_cast<size_t>(capacity);
        if (room <= 2 * static_cast<size_t>(Step)) return room;
        size_t p = 1;
        while (p < room) p <<= 1;
        return p;
    }

    // The capacity callers see becomes capacity, with room in the cells for used of them: the
    // cells leave the array for Cells' storage when the inline ones cannot hold that many. Cells'
    // storage always holds at least the whole capacity.
    void Fit(int capacity, int used)
    {
        const size_t was = Room(m_capacity);
        m_capacity = capacity;
        const bool inside = m_data == m_inline;
        const size_t room = Room(capacity);
        if (inside ? used <= Inline : room == was) return;
        Cells cells;
        T** bigger = Traits::allocate(cells, room);
        std::copy(m_data, m_data + m_count, bigger);
        std::fill(bigger + m_count, bigger + room, nullptr);
        if (!inside) Traits::deallocate(cells, m_data, was);
        m_data = bigger;
    }

    static constexpr int kInlineCells = Inline > 0 ? Inline : 1;
    // The cells in use: the inline ones, or Cells' storage once they have moved there. What a
    // walk of the entries reads comes first, the first cells with it.
    T** m_data = m_inline;
    int m_capacity = 0;
    int m_count = 0;
    T* m_inline[kInlineCells] = {};
};
