#pragma once
// The cell array behind VPtBuff and VGBuff: pointers in use up to the count, null beyond it,
// storage grown by a fixed step. Ownership is the caller's business.

#include <cstddef>
#include <vector>

template <typename T, int Step> class VPtrCells {
public:
    int Num() const { return m_count; }
    T* Get(int i) const { return (i >= 0 && i < m_count) ? m_cells[static_cast<size_t>(i)] : nullptr; }
    void Put(int i, T* p) { m_cells[static_cast<size_t>(i)] = p; }

    int Add(T* p)
    {
        Grow();
        m_cells[static_cast<size_t>(m_count)] = p;
        return m_count++;
    }

    int Ins(int i, T* p)
    {
        if (i < 0 || i >= m_count) return Add(p);
        Grow();
        for (int k = m_count; k > i; --k) m_cells[static_cast<size_t>(k)] = m_cells[static_cast<size_t>(k - 1)];
        m_cells[static_cast<size_t>(i)] = p;
        ++m_count;
        return i;
    }

    // Removes cell i without deleting what it holds.
    void Remove(int i)
    {
        for (int k = i; k + 1 < m_count; ++k) m_cells[static_cast<size_t>(k)] = m_cells[static_cast<size_t>(k + 1)];
        --m_count;
        m_cells[static_cast<size_t>(m_count)] = nullptr;
    }

    void Empty()
    {
        for (int k = 0; k < m_count; ++k) m_cells[static_cast<size_t>(k)] = nullptr;
        m_count = 0;
    }

    int Capacity() const { return static_cast<int>(m_cells.size()); }

private:
    void Grow()
    {
        if (m_count >= static_cast<int>(m_cells.size())) m_cells.resize(m_cells.size() + Step, nullptr);
    }

    std::vector<T*> m_cells;
    int m_count = 0;
};
