#pragma once
// The owned, ordered list of point pairs behind the affine and Helmert fits.

#include <cstddef>
#include <vector>

template <typename Rec> class VCalcPairList {
public:
    void Reset(int capacity)
    {
        m_recs.clear();
        m_recs.shrink_to_fit();
        if (capacity > 0) m_recs.reserve(static_cast<std::size_t>(capacity));
    }
    int Count() const { return static_cast<int>(m_recs.size()); }
    int Capacity() const { return static_cast<int>(m_recs.capacity()); }
    // The records are held in one block: a fit of 100,000 pairs made and freed as many small
    // records on every run, and read them through as many pointers.
    void Add(const Rec& r) { m_recs.push_back(r); }
    const Rec* At(int i) const { return i >= 0 && i < Count() ? &m_recs[static_cast<std::size_t>(i)] : nullptr; }
    Rec* At(int i) { return i >= 0 && i < Count() ? &m_recs[static_cast<std::size_t>(i)] : nullptr; }
    int Delete(int i)
    {
        if (i < 0 || i >= Count()) return 0;
        m_recs.erase(m_recs.begin() + i);
        return 1;
    }

private:
    std::vector<Rec> m_recs;
};
