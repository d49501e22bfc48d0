/*
 * Holds a text as the bytes of one std::string and offers them through int lengths and positions.
 * Null pointers given to the constructors, to assignment or to += count as an empty text. The free
 * operators rest on the members: each + copies its left operand and appends with +=, and the
 * ordering operators read the sign of Compare. Byte access is range-checked, while GetString and
 * the implicit conversion hand out a pointer into the string itself.
 */
#pragma once
// A narrow text in Shift-JIS (code page 932). Lengths and positions count bytes; searching and
// case changes never take the second byte of a double-byte character for a character of its own.

#include "VTypes.h"
#include <cstdarg>
#include <string>

// True for a byte that starts a double-byte character of code page 932.
constexpr bool VIsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

class CString {
public:
    CString() = default;
    CString(const char* s) : m_s(s ? s : "") {}
    // Takes n bytes whatever they are, zeros included, so s must have n readable bytes: ("abcdef",
    // 3) gives "abc". A negative n counts as 0, since the cast to size_t would otherwise make it
    // huge.
    CString(const char* s, int n) : m_s(s ? std::string(s, n > 0 ? static_cast<size_t>(n) : 0) : std::string()) {}
    // A repeat of 0 or less gives an empty text; ('-', 3) gives "---".
    CString(char ch, int repeat = 1) : m_s(repeat > 0 ? static_cast<size_t>(repeat) : 0, ch) {}
    explicit CString(std::string s) : m_s(std::move(s)) {}

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    // An index equal to the length throws std::out_of_range, and so does a negative one, which the
    // cast turns into a huge value.
    char GetAt(int i) const { return m_s.at(static_cast<size_t>(i)); }
    // Replaces a single byte, so overwriting a double-byte character takes two calls.
    void SetAt(int i, char c) { m_s.at(static_cast<size_t>(i)) = c; }
    char operator[](int i) const { return GetAt(i); }
    // The pointer belongs to this text and holds only until the text is changed or destroyed.
    const char* GetString() const { return m_s.c_str(); }
    operator const char*() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }

    CString& operator=(const char* s)
    {
        m_s = s ? s : "";
        return *this;
    }
    CString& operator=(char c)
    {
        m_s.assign(1, c);
        return *this;
    }
    CString& operator+=(const CString& o)
    {
        m_s += o.m_s;
        return *this;
    }
    CString& operator+=(const char* s)
    {
        // Appending null to a std::string is undefined, so null is skipped and the text stays as
        // it was.
        if (s) m_s += s;
        return *this;
    }
    CString& operator+=(char c)
    {
        m_s += c;
        return *this;
    }

    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;
    int Collate(const char* s) const { return Compare(s); }

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;

    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(char ch);
    CString& Trim(const char* set);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* set);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* set);

    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int at, char ch);
    int Insert(int at, const char* s);
    int Delete(int at, int count = 1);
    // The text itself is const; start is a reference, so the caller's variable can carry the
    // position from one call to the next.
    CString Tokenize(const char* delims, int& start) const;

    // The attribute counts the hidden this as argument 1, hence 2 for fmt and 3 for the first
    // value. Pass a CString for %s as GetString().
    void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* fmt, va_list args);
    void AppendFormatV(const char* fmt, va_list args);

    // Raw access for code that fills a text in place; ReleaseBuffer(-1) takes the length up to the first zero.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

private:
    // May contain zero bytes; GetLength counts them, but a reader of GetString() stops at the
    // first.
    std::string m_s;
};

inline CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
inline CString operator+(const CString& a, const char* b)
{
    CString r(a);
    r += b;
    return r;
}
inline CString operator+(const char* a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
// An exact match for char is needed: through the conversion to const char*, text + 'x' could also
// mean pointer plus integer.
inline CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}
inline CString operator+(char a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

// Compares whole strings with their lengths, so bytes after an embedded zero count.
inline bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const CString& b) { return !(a == b); }
// Here b reaches Compare as a const char*, without its length.
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

// Writes a text for test failure messages and logs, as raw bytes.
#include <ostream>
inline std::ostream& operator<<(std::ostream& os, const CString& s) { return os << s.str(); }
