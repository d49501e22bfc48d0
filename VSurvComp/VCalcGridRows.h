#pragma once
// The rows a calculation's grid stands for, bound so that they follow the grid's own rows.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// What a row command did to a grid's bound rows.
enum : int {
    VCALCGRID_ROWS_ADDED = 1,
    VCALCGRID_ROWS_INSERTED = 2,
    VCALCGRID_ROWS_DELETED = 3,
};

// The most rows a grid that grows with its rows takes.
constexpr int kVCalcGridMaxRows = 2147483637;

// The rows a grid stands for: how many there are, and how to make and remove them. A grid with
// fixed rows binds none.
struct VCalcGridRows {
    std::function<int()> count;
    std::function<void(int at, int n)> insert;
    std::function<void(int at, int n)> erase;
    // Delete empties the rows through erase but the grid keeps them, so that each row keeps its
    // number (rows that stand for numbered points).
    bool keep = false;
};

template <class T> T VCalcGridNewRow(T*) { return T(); }
template <class T> std::unique_ptr<T> VCalcGridNewRow(std::unique_ptr<T>*) { return std::make_unique<T>(); }

// A vector of rows (values or owned pointers) as the grid's rows.
template <class Row> VCalcGridRows VCalcGridBind(std::vector<Row>& rows)
{
    VCalcGridRows b;
    b.count = [&rows] { return static_cast<int>(rows.size()); };
    b.insert = [&rows](int at, int n) {
        at = std::max(0, std::min(at, static_cast<int>(rows.size())));
        for (int i = 0; i < n; ++i) rows.insert(rows.begin() + at, VCalcGridNewRow(static_cast<Row*>(nullptr)));
    };
    b.erase = [&rows](int at, int n) {
        if (at < 0 || at >= static_cast<int>(rows.size())) return;
        n = std::min(n, static_cast<int>(rows.size()) - at);
        rows.erase(rows.begin() + at, rows.begin() + at + n);
    };
    return b;
}

// Row row of rows, made (with the rows before it, each by make(at), else a new row) when the grid
// shows more rows than are bound.
template <class Row, class Make> Row& VCalcGridAt(std::vector<Row>& rows, int row, const Make& make)
{
    while (static_cast<int>(rows.size()) <= row) rows.push_back(make(static_cast<int>(rows.size())));
    return rows[static_cast<size_t>(row)];
}
template <class Row> Row& VCalcGridAt(std::vector<Row>& rows, int row)
{
    return VCalcGridAt(rows, row, [](int) { return VCalcGridNewRow(static_cast<Row*>(nullptr)); });
}

// Row row of rows, null beyond them.
template <class Row> Row* VCalcGridRow(std::vector<Row>& rows, int row)
{
    return row >= 0 && row < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(row)] : nullptr;
}
