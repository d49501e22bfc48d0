#pragma once
// The owned, ordered list of point pairs behind the affine and Helmert fits. A full list grows to
// room for count + 5 records.

#include <memory>
#include <vector>

template <typename Rec> class VCalcPairList {
public:
    void Reset(int capacity)
    {
        m_recs.clear();
        m_recs.shrink_to_fit();
        if (capacity > 0) m_recs.reserve(static_cast<size_t>(capacity));
    }
    int Count() const { return static_cast<int>(m_recs.size()); }
    int Capacity() const { return static_cast<int>(m_recs.capacity()); }
    void Add(const Rec& r)
    {
        if (m_recs.size() == m_recs.capacity()) m_recs.reserve(m_recs.size() + 5);
        m_recs.push_back(std::make_unique<Rec>(r));
    }
    Rec* At(int i) const { return i >= 0 && i < Count() ? m_recs[static_cast<size_t>(i)].get() : nullptr; }
    int Delete(int i)
    {
        if (i < 0 || i >= Count()) return 0;
        m_recs.erase(m_recs.begin() + i);
        return 1;
    }

private:
    std::vector<std::unique_ptr<Rec>> m_recs;
};
