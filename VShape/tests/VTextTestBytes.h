#pragma once
// Builds expected record bytes field by field (little-endian) for the text, frame and chain tests.

#include "CMemFile.h"
#include "CString.h"
#include "VTypes.h"

#include <cstdint>
#include <cstring>
#include <vector>

struct VTestBytes {
    std::vector<BYTE> b;

    VTestBytes& u8(int v)
    {
        b.push_back(static_cast<BYTE>(v));
        return *this;
    }
    VTestBytes& i32(std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(u >> (8 * i)));
        return *this;
    }
    VTestBytes& f64(double v)
    {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<BYTE>(u >> (8 * i)));
        return *this;
    }
    VTestBytes& pt(double x, double y) { return u8(1).f64(x).f64(y); }
    VTestBytes& str(const CString& s)
    {
        i32(s.GetLength());
        for (int i = 0; i < s.GetLength(); ++i) b.push_back(static_cast<BYTE>(s[i]));
        return *this;
    }
    VTestBytes& zeros(int n)
    {
        b.insert(b.end(), static_cast<size_t>(n), 0);
        return *this;
    }
};

// A memory file holding the bytes, ready to read.
inline CMemFile VTestFileOf(const std::vector<BYTE>& bytes)
{
    return CMemFile(bytes.data(), static_cast<UINT>(bytes.size()));
}
