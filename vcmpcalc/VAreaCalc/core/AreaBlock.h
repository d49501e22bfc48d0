#pragma once
// The block every area calculation stores as its calculation data: its totals, then a count and
// that many rows, listed once and walked by either walker of VFileFields.h, so that writing and
// reading can never disagree.

#include "VFileFields.h"

#include <utility>
#include <vector>

// totals: where each total is, in stored order; rows: each walked by fields(row, walker) and
// vouched for by the bytes left at minBytes a row.
template <class Op, class Rows, class F>
int VAreaBlockFields(Op op, const std::vector<double*>& totals, Rows& rows, ULONGLONG minBytes, F fields)
{
    for (double* t : totals)
        if (!op.Dbl(*t)) return 0;
    return op.Rows(rows, minBytes, fields);
}

template <class Rows, class F>
int VAreaWriteBlock(CFile* f, const std::vector<double*>& totals, Rows& rows, ULONGLONG minBytes, F fields)
{
    return VAreaBlockFields(VFileFieldWriter{f}, totals, rows, minBytes, fields);
}

// All or nothing: the totals and rows are read into copies and handed over only when the whole
// block was read, so a damaged block leaves the element as it was.
template <class Rows, class F>
int VAreaReadBlock(CFile* f, const std::vector<double*>& totals, Rows& rows, ULONGLONG minBytes, F fields)
{
    std::vector<double> read(totals.size());
    std::vector<double*> into;
    for (double& v : read) into.push_back(&v);
    Rows readRows;
    if (!VAreaBlockFields(VFileFieldReader{f}, into, readRows, minBytes, fields)) return 0;
    for (size_t i = 0; i < read.size(); ++i) *totals[i] = read[i];
    rows = std::move(readRows);
    return 1;
}
