#pragma once
// The rows of a chained intersection: one flat list whose rows take their kind from their place
// alone, in groups of a fixed size (a circle or line row followed by its result rows). Inserting
// or deleting a row moves every later row into the kind of its new place, exactly as the grid
// shows it; a row the grid reads before it exists is made on the spot.

#include "CrossRec.h"
#include "VFileFields.h"

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <vector>

template <class Row> class VCrossChain {
public:
    explicit VCrossChain(int groupSize) : m_Group(groupSize > 0 ? groupSize : 1) {}

    int GroupSize() const { return m_Group; }
    int Size() const { return static_cast<int>(m_Rows.size()); }
    // The kind of the row at i: 0 the group's lead row, 1 to size - 1 its result rows.
    int Kind(int i) const { return i % m_Group; }
    int Lead(int group) const { return group * m_Group; }
    // Groups whose lead row exists.
    int GroupNum() const { return (Size() + m_Group - 1) / m_Group; }

    Row* At(int i) { return i >= 0 && i < Size() ? &m_Rows[static_cast<size_t>(i)] : nullptr; }
    const Row* At(int i) const { return i >= 0 && i < Size() ? &m_Rows[static_cast<size_t>(i)] : nullptr; }
    // The row at i exists and has the flag bit set.
    bool Is(int i, BYTE bit) const { return At(i) && (At(i)->flags & bit) != 0; }
    // The row at i, made (with the rows before it) when it is missing; null for a negative i.
    Row* Get(int i)
    {
        if (i < 0) return nullptr;
        if (i >= Size()) m_Rows.resize(static_cast<size_t>(i) + 1);
        return &m_Rows[static_cast<size_t>(i)];
    }

    void Clear() { m_Rows.clear(); }

    std::vector<Row>& Rows() { return m_Rows; }
    const std::vector<Row>& Rows() const { return m_Rows; }

private:
    int m_Group;
    std::vector<Row> m_Rows;
};

// The stored form of a chained calculation after its version: the calculated flag, the head rows
// (the base circle or line), the count and the rows, walked by either walker of VFileFields.h
// (everything const for writing; the reader checks the count against the bytes left). The reader
// goes through VCrossReadChain, which takes everything or nothing.
template <class Flag, class Row, class Chain, class Op>
int VCrossChainFields(Flag& calcFlag, Row* head, int headNum, Chain& rows, Op op)
{
    return op.Byte(calcFlag) && op.Each(head, static_cast<size_t>(headNum), VCrossRowList()) &&
           op.Rows(rows.Rows(), VCalcFieldsMinBytes(VCrossTableOf(head)), VCrossRowList());
}

template <class Row>
int VCrossWriteChain(CFile* f, const BYTE& calcFlag, const Row* head, int headNum, const VCrossChain<Row>& rows)
{
    return VCrossChainFields(calcFlag, head, headNum, rows, VFileFieldWriter{f});
}

// A count beyond the bytes left fails before any row is made, and a block cut short leaves the
// element as it was.
template <class Row> int VCrossReadChain(CFile* f, BYTE* calcFlag, Row* head, int headNum, VCrossChain<Row>* rows)
{
    BYTE flag = 0;
    std::vector<Row> h(head, head + headNum);
    VCrossChain<Row> read(rows->GroupSize());
    if (!VCrossChainFields(flag, h.data(), headNum, read, VFileFieldReader{f})) return 0;
    *calcFlag = flag;
    std::copy(h.begin(), h.end(), head);
    *rows = std::move(read);
    return 1;
}
