#pragma once
// Whether a point of a route calculation bears a name: any row of the given lists (each of
// pointers to rows with m_Name). An empty name is nobody's, however many rows are left unnamed.

#include "CString.h"

#include <algorithm>

template <class... Lists> int RouteCalcNamed(const CString& name, const Lists&... lists)
{
    if (name.IsEmpty()) return 0;
    const auto in = [&name](const auto& list) {
        return std::any_of(list.begin(), list.end(), [&name](const auto& row) { return row->m_Name == name; });
    };
    return (in(lists) || ...) ? 1 : 0;
}
