#pragma once
// Bytes as a stored "計算DATA" block lays them out, built field by field from the record's table, for
// the traverse families' byte-for-byte record tests.

#include "CString.h"

#include <cstdint>
#include <vector>

namespace travbytes {

template <class Self> struct Builder {
    std::vector<unsigned char> v;
    template <class T> Self& Raw(const T& t)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(&t);
        v.insert(v.end(), p, p + sizeof(T));
        return static_cast<Self&>(*this);
    }
    Self& I32(std::int32_t i) { return Raw(i); }
    Self& F64(double d) { return Raw(d); }
    Self& U8(unsigned char c) { return Raw(c); }
    Self& Str(const CString& s)
    {
        I32(s.GetLength());
        v.insert(v.end(), s.GetString(), s.GetString() + s.GetLength());
        return static_cast<Self&>(*this);
    }
};

struct Bytes : Builder<Bytes> {};

} // namespace travbytes
