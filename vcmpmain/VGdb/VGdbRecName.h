#pragma once
// A record's name in one word: a name of up to seven bytes (a survey point's "P1024") is held in
// the word itself, a longer one in a block of its own. A figure names a million points, and a
// string object beside each would cost three words more.

#include "CString.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "an inline name's length is the word's first byte");

class VGdbRecName {
public:
    VGdbRecName() = default;
    VGdbRecName(const VGdbRecName&) = delete;
    VGdbRecName& operator=(const VGdbRecName&) = delete;
    VGdbRecName(VGdbRecName&& o) noexcept : m_v(std::exchange(o.m_v, 0)) {}
    VGdbRecName& operator=(VGdbRecName&& o) noexcept
    {
        if (this != &o) {
            Free();
            m_v = std::exchange(o.m_v, 0);
        }
        return *this;
    }
    ~VGdbRecName() { Free(); }

    bool IsEmpty() const { return m_v == 0; }
    // The bytes, valid while the name is neither changed nor destroyed.
    std::string_view View() const
    {
        if (!m_v) return {};
        if (Inline()) return {reinterpret_cast<const char*>(&m_v) + 1, static_cast<size_t>((m_v & 0xFF) >> 1)};
        return Heap()->str();
    }
    CString Get() const
    {
        const std::string_view v = View();
        return CString(v.data(), static_cast<int>(v.size()));
    }
    void Set(const CString& s)
    {
        Free();
        Put(s);
    }
    // The name becomes s, and s what the name was.
    void Swap(CString& s)
    {
        CString old = Get();
        Set(s);
        s = std::move(old);
    }

private:
    static constexpr size_t kInline = sizeof(std::uintptr_t) - 1;
    bool Inline() const { return (m_v & 1) != 0; }
    CString* Heap() const { return reinterpret_cast<CString*>(m_v); }
    void Free()
    {
        if (m_v && !Inline()) delete Heap();
        m_v = 0;
    }
    void Put(const CString& s)
    {
        const size_t n = static_cast<size_t>(s.GetLength());
        if (n == 0) return;
        if (n <= kInline) {
            std::uintptr_t v = (n << 1) | 1;
            std::memcpy(reinterpret_cast<char*>(&v) + 1, s.GetString(), n);
            m_v = v;
            return;
        }
        m_v = reinterpret_cast<std::uintptr_t>(new CString(s));
    }

    // 0: no name; odd: held here (its first byte twice the length and one, the bytes after it);
    // else the address of the name's block.
    std::uintptr_t m_v = 0;
};
