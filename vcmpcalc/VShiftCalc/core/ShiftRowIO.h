#pragma once
// Counted row lists of the stored forms: an int32 count and the rows, each walked by one field
// list in both directions. A count the remaining bytes cannot hold fails before anything is made.

#include "VFileFields.h"
#include "VFileIO.h"

#include <cstdint>
#include <vector>

template <class R, class Fields> int VShiftWriteRows(CFile* f, const std::vector<R>& rows, Fields fields)
{
    const auto n = static_cast<std::int32_t>(rows.size());
    if (!VFileWrite(f, &n, 4)) return 0;
    for (const R& r : rows)
        if (!fields(const_cast<R&>(r), VFileFieldWriter{f})) return 0;
    return 1;
}

template <class R, class Fields> int VShiftReadRows(CFile* f, std::vector<R>* rows, int minBytes, Fields fields)
{
    std::int32_t n = 0;
    if (!VFileRead(f, &n, 4) || n < 0 || !VFileCanRead(f, static_cast<ULONGLONG>(n) * static_cast<ULONGLONG>(minBytes)))
        return 0;
    std::vector<R> read(static_cast<size_t>(n));
    for (R& r : read)
        if (!fields(r, VFileFieldReader{f})) return 0;
    *rows = std::move(read);
    return 1;
}
