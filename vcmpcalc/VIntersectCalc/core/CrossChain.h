#pragma once
// The rows of a chained intersection: one flat list whose rows take their kind from their place
// alone, in groups of a fixed size (a circle or line row followed by its result rows). Inserting
// or deleting a row moves every later row into the kind of its new place, exactly as the grid
// shows it; a row the grid reads before it exists is made on the spot.

#include <cstddef>
#include <vector>

template <class Row> class VCrossChain {
public:
    explicit VCrossChain(int groupSize) : m_Group(groupSize > 0 ? groupSize : 1) {}

    int GroupSize() const { return m_Group; }
    int Size() const { return static_cast<int>(m_Rows.size()); }
    // The kind of the row at i: 0 the group's lead row, 1 to size - 1 its result rows.
    int Kind(int i) const { return i % m_Group; }
    int Group(int i) const { return i / m_Group; }
    int Lead(int group) const { return group * m_Group; }
    // Groups whose lead row exists.
    int GroupNum() const { return (Size() + m_Group - 1) / m_Group; }

    Row* At(int i) { return i >= 0 && i < Size() ? &m_Rows[static_cast<size_t>(i)] : nullptr; }
    const Row* At(int i) const { return i >= 0 && i < Size() ? &m_Rows[static_cast<size_t>(i)] : nullptr; }
    // The row at i, made (with the rows before it) when it is missing; null for a negative i.
    Row* Get(int i)
    {
        if (i < 0) return nullptr;
        if (i >= Size()) m_Rows.resize(static_cast<size_t>(i) + 1);
        return &m_Rows[static_cast<size_t>(i)];
    }

    void Append(int count)
    {
        if (count > 0) m_Rows.resize(m_Rows.size() + static_cast<size_t>(count));
    }
    // count new rows before i (at the end when i is past it).
    void Insert(int i, int count)
    {
        if (count <= 0) return;
        const int at = i < 0 ? 0 : i > Size() ? Size() : i;
        m_Rows.insert(m_Rows.begin() + at, static_cast<size_t>(count), Row());
    }
    // Up to count rows from i on.
    void Erase(int i, int count)
    {
        if (i < 0 || i >= Size() || count <= 0) return;
        const int end = i + count > Size() ? Size() : i + count;
        m_Rows.erase(m_Rows.begin() + i, m_Rows.begin() + end);
    }
    void Clear() { m_Rows.clear(); }

    std::vector<Row>& Rows() { return m_Rows; }
    const std::vector<Row>& Rows() const { return m_Rows; }

private:
    int m_Group;
    std::vector<Row> m_Rows;
};
