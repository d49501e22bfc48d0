#pragma once
// Expected byte streams for the tests, built field by field in the order the stored forms list
// them (little-endian, as the files hold them). A test folder that needs record-specific fields
// derives its own builder, so that those chain like the plain ones:
//     class ByteBuilder : public VByteBuilderT<ByteBuilder> { ByteBuilder& base(...); };

#include "CString.h"
#include "VTypes.h"

#include <cstdint>
#include <cstring>
#include <vector>

using Bytes = std::vector<BYTE>;

template <typename Self> class VByteBuilderT {
public:
    Self& i32(std::int32_t v) { return raw(&v, 4); }
    Self& u32(std::uint32_t v) { return raw(&v, 4); }
    Self& i16(std::int16_t v) { return raw(&v, 2); }
    Self& u16(std::uint16_t v) { return raw(&v, 2); }
    Self& u8(BYTE v) { return raw(&v, 1); }
    Self& f64(double v) { return raw(&v, 8); }
    // A text as the file helpers write it: its byte count, then its bytes.
    Self& text(const char* s)
    {
        const auto n = static_cast<std::int32_t>(std::strlen(s));
        i32(n);
        return raw(s, static_cast<size_t>(n));
    }
    Self& str(const CString& s)
    {
        i32(s.GetLength());
        return raw(s.GetString(), static_cast<size_t>(s.GetLength()));
    }
    Self& raw(const void* p, size_t n)
    {
        const auto* b = static_cast<const BYTE*>(p);
        m_b.insert(m_b.end(), b, b + n);
        return static_cast<Self&>(*this);
    }
    Self& bytes(const Bytes& b) { return raw(b.data(), b.size()); }
    Self& zeros(size_t n)
    {
        m_b.insert(m_b.end(), n, 0);
        return static_cast<Self&>(*this);
    }
    size_t size() const { return m_b.size(); }
    const Bytes& get() const { return m_b; }
    void patch32(size_t at, std::int32_t v) { std::memcpy(m_b.data() + at, &v, 4); }

private:
    Bytes m_b;
};
