#pragma once
// Operations that differ by shape kind look their kind up in a table with one row per kind,
// indexed by VShapeID, so that a new kind is a new row in each table and a table with a row left
// out does not build.

#include "VShape.h"

#include <cstddef>

constexpr int VShapeKindCount = VShapeIDClothoid + 1;

constexpr bool VShapeIsKind(int id) { return id >= VShapeIDNone && id < VShapeKindCount; }

// The row of kind id, or none for a number that names no kind (a damaged record's).
template <class Row, std::size_t N> constexpr Row VShapeKindRow(const Row (&rows)[N], int id, Row none = Row{})
{
    static_assert(N == VShapeKindCount, "one row per shape kind");
    return VShapeIsKind(id) ? rows[id] : none;
}

// The row of a shape's kind; none for no shape.
template <class Row, std::size_t N> Row VShapeKindRow(const Row (&rows)[N], const VShape* e, Row none = Row{})
{
    return e ? VShapeKindRow(rows, static_cast<int>(e->GetID()), none) : none;
}
