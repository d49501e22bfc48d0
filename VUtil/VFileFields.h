#pragma once
// The two walkers of a stored form stated once: a record's fields are listed in one function
// template that takes either walker, so that writing and reading go through the same list and
// can never disagree. Each walker stops with 0 at the first field that fails.
//
// Besides the single fields: Each walks a fixed run of rows, Rows an int32 count and that many
// rows, each by one row field list `int(Row&, Walker&)`. A row held by std::unique_ptr is walked
// as the row. The reader checks a count against the bytes left (minBytes a row) before it makes
// any row, and hands the list over only when every row was read; make gives a new row to read
// into (a row of a kind the list chooses), the row type's default where none is given.

#include "CString.h"
#include "VFileIO.h"
#include "VTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

template <class T> T& VFileFieldRow(T& r) { return r; }
template <class T> T& VFileFieldRow(std::unique_ptr<T>& r) { return *r; }
template <class T> T& VFileFieldRow(const std::unique_ptr<T>& r) { return *r; }

template <class T> struct VFileFieldNew {
    static T Make() { return T(); }
};
template <class T> struct VFileFieldNew<std::unique_ptr<T>> {
    static std::unique_ptr<T> Make() { return std::make_unique<T>(); }
};

struct VFileFieldWriter {
    CFile* f;
    int Int(const std::int32_t& v) { return VFileWrite(f, &v, 4); }
    int Str(const CString& v) { return VFileWriteCString(f, v); }
    int Dbl(const double& v) { return VFileWrite(f, &v, 8); }
    int Byte(const BYTE& v) { return VFileWrite(f, &v, 1); }

    template <class R, class F> int Each(R* rows, size_t n, F fields)
    {
        for (size_t i = 0; i < n; ++i)
            if (!fields(VFileFieldRow(rows[i]), *this)) return 0;
        return 1;
    }
    template <class R, class F, class M = int>
    int Rows(const std::vector<R>& rows, ULONGLONG /*minBytes*/, F fields, M /*make*/ = {})
    {
        const auto n = static_cast<std::int32_t>(rows.size());
        if (!Int(n)) return 0;
        for (const R& r : rows)
            if (!fields(VFileFieldRow(r), *this)) return 0;
        return 1;
    }
};

struct VFileFieldReader {
    CFile* f;
    int Int(std::int32_t& v) { return VFileRead(f, &v, 4); }
    int Str(CString& v) { return VFileReadCString(f, &v); }
    int Dbl(double& v) { return VFileRead(f, &v, 8); }
    int Byte(BYTE& v) { return VFileRead(f, &v, 1); }

    template <class R, class F> int Each(R* rows, size_t n, F fields)
    {
        for (size_t i = 0; i < n; ++i)
            if (!fields(VFileFieldRow(rows[i]), *this)) return 0;
        return 1;
    }
    template <class R, class F, class M = R (*)()>
    int Rows(std::vector<R>& rows, ULONGLONG minBytes, F fields, M make = &VFileFieldNew<R>::Make)
    {
        std::int32_t n = 0;
        if (!Int(n) || n < 0 || !VFileCanRead(f, static_cast<ULONGLONG>(n) * minBytes)) return 0;
        std::vector<R> read;
        read.reserve(static_cast<size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) {
            read.push_back(make());
            if (!fields(VFileFieldRow(read.back()), *this)) return 0;
        }
        rows = std::move(read);
        return 1;
    }
};
