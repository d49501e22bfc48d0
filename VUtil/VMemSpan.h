#pragma once
// Bytes of a stream already in memory, read from the front: the block a read-ahead window holds,
// from which a drawing's records are decoded in one pass. A reader written against the raw helpers
// below takes a span as it takes a file, so one body serves both; a span only ever holds fewer
// bytes than the stream, so every field, count and length it refuses is read again from the file,
// whose answer stands. VMemSpanOut is the same for writing: the room left in a write-behind block,
// into which a record is encoded whole or, where it does not fit, not at all, and then written
// to the file.

#include "CString.h"
#include "VTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

class VMemSpan {
public:
    VMemSpan() = default;
    VMemSpan(const BYTE* data, size_t n) : m_p(data), m_end(data + n) {}

    size_t Left() const { return static_cast<size_t>(m_end - m_p); }
    const BYTE* Pos() const { return m_p; }

    // Copies the next n bytes out; 0, leaving the span as it was, when fewer are left.
    [[gnu::always_inline]] int Take(void* out, size_t n)
    {
        if (n > Left()) return 0;
        std::memcpy(out, m_p, n);
        m_p += n;
        return 1;
    }
    // The next n bytes where they lie, passed over; null when fewer are left.
    const BYTE* Skip(size_t n)
    {
        if (n > Left()) return nullptr;
        const BYTE* at = m_p;
        m_p += n;
        return at;
    }

private:
    const BYTE* m_p = nullptr;
    const BYTE* m_end = nullptr;
};

class VMemSpanOut {
public:
    VMemSpanOut() = default;
    VMemSpanOut(BYTE* data, size_t n) : m_p(data), m_end(data + n) {}

    size_t Room() const { return static_cast<size_t>(m_end - m_p); }
    BYTE* Pos() const { return m_p; }

    // Copies n bytes in; 0, leaving the span as it was, when there is less room.
    [[gnu::always_inline]] int Put(const void* data, size_t n)
    {
        if (n > Room()) return 0;
        std::memcpy(m_p, data, n);
        m_p += n;
        return 1;
    }
    // The next n bytes, to be written in place and taken as written; null, leaving the span as it
    // was, when there is less room. A record put together in place is stored once: put together
    // on the stack and copied in, its fields are read back before their stores are done, which
    // stalls the processor at every record.
    [[gnu::always_inline]] BYTE* Claim(size_t n)
    {
        if (n > Room()) return nullptr;
        BYTE* at = m_p;
        m_p += n;
        return at;
    }

private:
    BYTE* m_p = nullptr;
    BYTE* m_end = nullptr;
};

// The raw helpers of VFileIO.h, for a span. They take a VMemSpan alone, so that a call with a null
// file still means the file's helper.
template <class S> using VIfSpan = std::enable_if_t<std::is_same_v<S, VMemSpan>, int>;
template <class S> using VIfSpanOut = std::enable_if_t<std::is_same_v<S, VMemSpanOut>, int>;

template <class S, VIfSpan<S> = 0> [[gnu::always_inline]] inline int VFileRead(S* s, void* data, UINT n)
{
    return s->Take(data, n);
}
template <class S, VIfSpan<S> = 0> inline int VFileCanRead(S* s, ULONGLONG n) { return n <= s->Left() ? 1 : 0; }
// A field of n bytes whose length came from the stream, into *out; 0 (and *out empty) when the
// span holds fewer.
template <class S, VIfSpan<S> = 0> int VFileReadBlock(S* s, std::vector<BYTE>* out, ULONGLONG n)
{
    if (!out) return 0;
    out->clear();
    const BYTE* p = n <= s->Left() ? s->Skip(static_cast<size_t>(n)) : nullptr;
    if (!p) return 0;
    out->assign(p, p + n);
    return 1;
}
// An int32 byte length and its bytes; as from a file, the text keeps them up to a zero byte.
// The empty text, which most records store for their name and link, takes no call.
int VFileReadCStringSlow(VMemSpan* s, CString* text);
template <class S, VIfSpan<S> = 0> [[gnu::always_inline]] inline int VFileReadCString(S* s, CString* text)
{
    const BYTE* p = s->Pos();
    if (text && s->Left() >= 4 && p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0) {
        s->Skip(4);
        text->Empty();
        return 1;
    }
    return VFileReadCStringSlow(s, text);
}

template <class S, VIfSpanOut<S> = 0> [[gnu::always_inline]] inline int VFileWrite(S* s, const void* data, UINT n)
{
    return s->Put(data, n);
}
// An int32 byte length and the text's bytes.
template <class S, VIfSpanOut<S> = 0> inline int VFileWriteCString(S* s, const CString& text)
{
    const std::int32_t n = text.GetLength();
    if (s->Room() < sizeof n + static_cast<size_t>(n)) return 0;
    s->Put(&n, sizeof n);
    if (n > 0) s->Put(text.GetString(), static_cast<size_t>(n));
    return 1;
}
