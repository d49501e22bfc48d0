/*
 * Implements a byte string that may mix single-byte and double-byte characters. Lengths, positions
 * and counts are in bytes, while searching, trimming and case changes step from character to
 * character, so that the second half of a double-byte character is not mistaken for a single-byte
 * one. ForEachChar does that stepping and InSet tests one character against a set; most scanning
 * methods are a small callback on top of these two.
 */
#include "CString.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A fixed list, so the result does not depend on the locale as std::isspace would.
bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Starts of the characters of s: the byte after a lead byte belongs to it.
template <typename F> void ForEachChar(const std::string& s, size_t from, F f)
{
    // The walk begins at 0 even when from is larger, because only the bytes before a position tell
    // whether it starts a character. If from falls inside a character, the first call is for the
    // next one. A lead byte at the very end counts as one byte. The callback returns false to
    // stop.
    size_t i = 0;
    while (i < s.size()) {
        const size_t w = (VIsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
        if (i >= from && !f(i, w)) return;
        i += w;
    }
}

bool InSet(const std::string& s, size_t i, size_t w, const char* set)
{
    // A set may hold double-byte characters; match them whole.
    for (const char* p = set; *p;) {
        const size_t pw = (VIsLeadByte(static_cast<unsigned char>(*p)) && p[1]) ? 2 : 1;
        // Widths are compared first, so a single byte cannot match half of a double-byte member.
        if (pw == w && std::memcmp(p, s.data() + i, w) == 0) return true;
        p += pw;
    }
    return false;
}

} // namespace

int CString::Compare(const char* s) const
{
    // Null compares as the empty string, and the result is brought to exactly -1, 0 or 1.
    const int r = std::strcmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const
{
    // Works on lowered copies; MakeLower changes only A to Z, so other letters must match exactly.
    CString a(*this), b(s);
    a.MakeLower();
    b.MakeLower();
    return a.Compare(b);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    if (first < 0) first = 0;
    if (count < 0) count = 0;
    // Also keeps substr from throwing for a start beyond the end. A count that is too large is cut
    // by substr itself.
    if (first >= GetLength()) return CString();
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const
{
    if (count <= 0) return CString();
    return CString(m_s.substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const
{
    if (count <= 0) return CString();
    if (count >= GetLength()) return *this;
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(count)));
}

CString CString::SpanIncluding(const char* set) const
{
    size_t end = 0;
    ForEachChar(m_s, 0, [&](size_t i, size_t w) {
        if (!InSet(m_s, i, w, set)) return false;
        end = i + w;
        return true;
    });
    return CString(m_s.substr(0, end));
}

CString CString::SpanExcluding(const char* set) const
{
    // Starts at the full length, so a string with no member of the set is returned whole.
    size_t end = m_s.size();
    ForEachChar(m_s, 0, [&](size_t i, size_t w) {
        if (InSet(m_s, i, w, set)) {
            end = i;
            return false;
        }
        return true;
    });
    return CString(m_s.substr(0, end));
}

int CString::Find(char ch, int start) const
{
    if (start < 0) start = 0;
    int found = -1;
    ForEachChar(m_s, static_cast<size_t>(start), [&](size_t i, size_t w) {
        if (w == 1 && m_s[i] == ch) {
            found = static_cast<int>(i);
            return false;
        }
        return true;
    });
    return found;
}

int CString::Find(const char* sub, int start) const
{
    if (!sub) return -1;
    if (start < 0) start = 0;
    const size_t n = std::strlen(sub);
    // An empty text is found at the start position itself, as long as that lies within the string
    // or at its end.
    if (n == 0) return start <= GetLength() ? start : -1;
    int found = -1;
    ForEachChar(m_s, static_cast<size_t>(start), [&](size_t i, size_t) {
        if (m_s.compare(i, n, sub) == 0) {
            found = static_cast<int>(i);
            return false;
        }
        return true;
    });
    return found;
}

// Runs forward over the whole string and keeps the last hit, since character boundaries cannot be
// told reliably from the end.
int CString::ReverseFind(char ch) const
{
    int found = -1;
    ForEachChar(m_s, 0, [&](size_t i, size_t w) {
        if (w == 1 && m_s[i] == ch) found = static_cast<int>(i);
        return true;
    });
    return found;
}

int CString::FindOneOf(const char* set) const
{
    // A set of single bytes, the usual one, is looked up by byte value: readers ask it of every text.
    bool single = true;
    for (const char* p = set; *p && single; ++p) single = !VIsLeadByte(static_cast<unsigned char>(*p));
    if (single) {
        bool in[256] = {};
        for (const char* p = set; *p; ++p) in[static_cast<unsigned char>(*p)] = true;
        const size_t n = m_s.size();
        for (size_t i = 0; i < n;) {
            const auto c = static_cast<unsigned char>(m_s[i]);
            // Skips both bytes, so a second byte that equals a member of the set is not reported.
            if (VIsLeadByte(c) && i + 1 < n) {
                i += 2;
                continue;
            }
            if (in[c]) return static_cast<int>(i);
            ++i;
        }
        return -1;
    }
    int found = -1;
    ForEachChar(m_s, 0, [&](size_t i, size_t w) {
        if (InSet(m_s, i, w, set)) {
            found = static_cast<int>(i);
            return false;
        }
        return true;
    });
    return found;
}

CString& CString::MakeUpper()
{
    ForEachChar(m_s, 0, [&](size_t i, size_t w) {
        // Letters are replaced byte for byte, so the length and the character boundaries stay
        // valid during the walk.
        if (w == 1 && m_s[i] >= 'a' && m_s[i] <= 'z') m_s[i] = static_cast<char>(m_s[i] - 'a' + 'A');
        return true;
    });
    return *this;
}

CString& CString::MakeLower()
{
    ForEachChar(m_s, 0, [&](size_t i, size_t w) {
        if (w == 1 && m_s[i] >= 'A' && m_s[i] <= 'Z') m_s[i] = static_cast<char>(m_s[i] - 'A' + 'a');
        return true;
    });
    return *this;
}

CString& CString::MakeReverse()
{
    // Collects whole characters first; reversing bytes would swap the halves of the double-byte
    // ones.
    std::vector<std::string> chars;
    ForEachChar(m_s, 0, [&](size_t i, size_t w) {
        chars.push_back(m_s.substr(i, w));
        return true;
    });
    std::string r;
    r.reserve(m_s.size());
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) r += *it;
    m_s = r;
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && IsSpace(static_cast<unsigned char>(m_s[i]))) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char ch)
{
    const char set[2] = {ch, 0};
    return TrimLeft(set);
}

CString& CString::TrimLeft(const char* set)
{
    // If no character outside the set turns up, this stays at the full length and everything is
    // erased.
    size_t end = m_s.size();
    ForEachChar(m_s, 0, [&](size_t i, size_t w) {
        if (!InSet(m_s, i, w, set)) {
            end = i;
            return false;
        }
        return true;
    });
    m_s.erase(0, end);
    return *this;
}

CString& CString::TrimRight()
{
    // Spaces are single bytes and never the second byte of a character, so the end can be cut bytewise
    // only where the byte does not belong to a double-byte character.
    size_t keep = 0;
    // keep ends up just after the last character that is not a space: "a b  " gives 3, so the
    // inner space survives.
    ForEachChar(m_s, 0, [&](size_t i, size_t w) {
        if (!(w == 1 && IsSpace(static_cast<unsigned char>(m_s[i])))) keep = i + w;
        return true;
    });
    m_s.erase(keep);
    return *this;
}

CString& CString::TrimRight(char ch)
{
    const char set[2] = {ch, 0};
    return TrimRight(set);
}

CString& CString::TrimRight(const char* set)
{
    size_t keep = 0;
    ForEachChar(m_s, 0, [&](size_t i, size_t w) {
        if (!InSet(m_s, i, w, set)) keep = i + w;
        return true;
    });
    m_s.erase(keep);
    return *this;
}

int CString::Replace(char from, char to)
{
    int n = 0;
    ForEachChar(m_s, 0, [&](size_t i, size_t w) {
        if (w == 1 && m_s[i] == from) {
            m_s[i] = to;
            ++n;
        }
        return true;
    });
    return n;
}

int CString::Replace(const char* from, const char* to)
{
    // An empty search text would match at every position without advancing the loop.
    if (!from || !*from) return 0;
    const std::string f(from), t(to ? to : "");
    std::string out;
    int n = 0;
    size_t i = 0;
    while (i < m_s.size()) {
        // Scanning resumes after the match, and inserted text is not searched again: replacing
        // "aa" by "a" in "aaa" gives "aa" and a count of 1.
        if (m_s.compare(i, f.size(), f) == 0) {
            out += t;
            i += f.size();
            ++n;
            continue;
        }
        const size_t w = (VIsLeadByte(static_cast<unsigned char>(m_s[i])) && i + 1 < m_s.size()) ? 2 : 1;
        out.append(m_s, i, w);
        i += w;
    }
    if (n) m_s = out;
    return n;
}

int CString::Remove(char ch)
{
    std::string out;
    int n = 0;
    ForEachChar(m_s, 0, [&](size_t i, size_t w) {
        if (w == 1 && m_s[i] == ch)
            ++n;
        else
            out.append(m_s, i, w);
        return true;
    });
    m_s = out;
    return n;
}

int CString::Insert(int at, char ch)
{
    const char s[2] = {ch, 0};
    return Insert(at, s);
}

int CString::Insert(int at, const char* s)
{
    if (at < 0) at = 0;
    if (at > GetLength()) at = GetLength();
    m_s.insert(static_cast<size_t>(at), s ? s : "");
    return GetLength();
}

int CString::Delete(int at, int count)
{
    if (at < 0) at = 0;
    // A count reaching past the end removes just what is there.
    if (count > 0 && at < GetLength()) m_s.erase(static_cast<size_t>(at), static_cast<size_t>(count));
    return GetLength();
}

// Runs of delimiters are skipped, so empty tokens are not returned. For "a,,b" with "," the first
// call gives "a" and start 2, the second "b" and start 5, the third sets start to -1. Callers loop
// until start is negative, and must use a token whose start is already past the end.
CString CString::Tokenize(const char* delims, int& start) const
{
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return CString();
    }
    CString rest = Mid(start);
    const CString lead = rest.SpanIncluding(delims);
    int from = start + lead.GetLength();
    if (from >= GetLength()) {
        start = -1;
        return CString();
    }
    const CString tok = Mid(from).SpanExcluding(delims);
    start = from + tok.GetLength() + 1;
    return tok;
}

void CString::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::AppendFormat(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    AppendFormatV(fmt, args);
    va_end(args);
}

void CString::FormatV(const char* fmt, va_list args)
{
    // The text is cleared before the arguments are read, so none of them may point into this
    // string.
    m_s.clear();
    AppendFormatV(fmt, args);
}

void CString::AppendFormatV(const char* fmt, va_list args)
{
    char stackBuf[256];
    va_list copy;
    // The arguments may be needed twice, and a va_list cannot be reused after vsnprintf has
    // consumed it.
    va_copy(copy, args);
    const int n = std::vsnprintf(stackBuf, sizeof stackBuf, fmt, copy);
    va_end(copy);
    if (n < 0) return;
    // n leaves out the terminator: 255 characters still fit the stack buffer, while 256 take the
    // second pass.
    if (static_cast<size_t>(n) < sizeof stackBuf) {
        m_s.append(stackBuf, static_cast<size_t>(n));
        return;
    }
    // One byte extra for the terminator, which the resize below removes again.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&big[0], big.size(), fmt, args);
    big.resize(static_cast<size_t>(n));
    m_s += big;
}

char* CString::GetBuffer(int minLength)
{
    // The string really grows to minLength, padded with zero bytes, so ReleaseBuffer is needed
    // afterwards to bring the length back to the text written. The pointer holds only until the
    // string is next changed.
    if (minLength > GetLength()) m_s.resize(static_cast<size_t>(minLength), '\0');
    return &m_s[0];
}

char* CString::GetBufferSetLength(int length)
{
    m_s.resize(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    return &m_s[0];
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means up to the first zero byte; a length beyond the current size is
    // ignored.
    if (newLength < 0) {
        m_s.resize(std::strlen(m_s.c_str()));
    } else if (static_cast<size_t>(newLength) <= m_s.size()) {
        m_s.resize(static_cast<size_t>(newLength));
    }
}
