#pragma once
// Writing elements to memory and reading them back, for the element record tests.

#include "VTextTestBytes.h"

#include "VShape.h"

#include <memory>
#include <vector>

// The bytes an element's own Write produces.
inline std::vector<BYTE> VTestRecord(const VShape& e)
{
    CMemFile f;
    if (!e.Write(&f)) return {};
    return f.Bytes();
}

// Reads bytes into a fresh element of type T; null when Read fails or leaves bytes unread.
template <typename T> std::unique_ptr<T> VTestReadRecord(const std::vector<BYTE>& bytes)
{
    CMemFile f = VTestFileOf(bytes);
    auto e = std::make_unique<T>();
    if (!e->Read(&f) || f.GetPosition() != bytes.size()) return nullptr;
    return e;
}

// The address of a temporary element for the length of one call.
inline const VShape* VTestOf(const VShape& e) { return &e; }
