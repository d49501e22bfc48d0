#include "VDxfPair.h"

#include "CFile.h"
#include "VRound.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Leading blanks and tabs of a value; a value line holds no line end.
const char* SkipSpace(const char* p, const char* end)
{
    while (p < end && IsBlank(*p)) ++p;
    return p;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The one rounding rule of every real written: ten decimals, half up, for the library's life.
const VRound& RealRule()
{
    static const VRound rule(10, 5, 1);
    return rule;
}

} // namespace

bool VDxfSpan::Equals(const char* text) const
{
    const size_t n = std::strlen(text);
    return n == len && (n == 0 || std::memcmp(ptr, text, n) == 0);
}

VDxfSpan VDxfSpan::Trimmed() const
{
    VDxfSpan r = *this;
    while (r.len > 0 && IsBlank(r.ptr[0])) { ++r.ptr; --r.len; }
    while (r.len > 0 && IsBlank(r.ptr[r.len - 1])) --r.len;
    return r;
}

VDxfSpan VDxfTakeLine(const char* buf, unsigned len, unsigned& pos)
{
    VDxfSpan line;
    if (pos > len) {
        line.ptr = buf + len;
        return line;
    }
    const char* start = buf + pos;
    const char* end = buf + len;
    const char* p = start;
    // The text ends with a NUL at len, so the scan always stops.
    while (p < end && *p != '\r' && *p != '\n' && *p != '\0') ++p;
    line.ptr = start;
    line.len = static_cast<unsigned>(p - start);
    if (p >= end) {
        pos = len + 1;
    } else if (*p == '\r' && p + 1 < end && p[1] == '\n') {
        pos = static_cast<unsigned>(p - buf) + 2;
    } else {
        pos = static_cast<unsigned>(p - buf) + 1;
    }
    return line;
}

int VDxfCodeNumber(const VDxfSpan& code)
{
    if (code.len == 0 || code.len > 9) return -1;
    if (code.len > 1 && code.ptr[0] == '0') return -1;
    int n = 0;
    for (unsigned i = 0; i < code.len; ++i) {
        const char c = code.ptr[i];
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

int VDxfParseInt(const VDxfSpan& value)
{
    const char* end = value.ptr + value.len;
    const char* p = SkipSpace(value.ptr, end);
    bool neg = false;
    if (p < end && (*p == '+' || *p == '-')) {
        neg = *p == '-';
        ++p;
    }
    long long n = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        if (n < 0x80000000LL) n = n * 10 + (*p - '0');
        ++p;
    }
    if (neg) n = -n;
    // Out-of-range numbers saturate instead of wrapping into nonsense.
    if (n > 0x7FFFFFFFLL) n = 0x7FFFFFFFLL;
    if (n < -0x80000000LL) n = -0x80000000LL;
    return static_cast<int>(n);
}

double VDxfParseReal(const VDxfSpan& value)
{
    const char* end = value.ptr + value.len;
    const char* p = SkipSpace(value.ptr, end);
    if (p < end && *p == '+') ++p;
    // from_chars reads "inf" and "nan" too; they are refused below.
    double d = 0.0;
    const auto r = std::from_chars(p, end, d, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(d)) return 0.0;
    return d;
}

bool VDxfParseHandle(const VDxfSpan& value, DWORD& handle)
{
    const char* end = value.ptr + value.len;
    const char* p = SkipSpace(value.ptr, end);
    if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && end - p > 2 && HexDigit(p[2]) >= 0)
        p += 2;
    DWORD h = 0;
    bool any = false;
    while (p < end) {
        const int d = HexDigit(*p);
        if (d < 0) break;
        h = (h << 4) | static_cast<DWORD>(d);
        any = true;
        ++p;
    }
    if (any) handle = h;
    return any;
}

bool VDxfPairReader::Next()
{
    while (m_pos < m_len) {
        const VDxfSpan code = VDxfTakeLine(m_buf, m_len, m_pos).Trimmed();
        if (code.len == 1 && code.ptr[0] == '0') {
            m_code = 0;
            m_value = VDxfSpan();
            return false;
        }
        m_value = VDxfTakeLine(m_buf, m_len, m_pos);
        if (code.len == 0) continue;
        m_code = VDxfCodeNumber(code);
        return true;
    }
    return false;
}

CString VDxfIntText(int value)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return CString(buf, static_cast<int>(r.ptr - buf));
}

CString VDxfHandleText(DWORD handle)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned long>(handle), 16);
    for (char* p = buf; p < r.ptr; ++p)
        if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
    return CString(buf, static_cast<int>(r.ptr - buf));
}

CString VDxfRealText(double value)
{
    // A value that is not finite has no text of its own; it is written as zero.
    if (!std::isfinite(value)) return CString("0.0");
    CString text;
    RealRule().ToText(value, &text);
    text = VRoundTextDelete0(text);
    if (text.Find('.') < 0) text += ".0";
    return text;
}

void VDxfWritePair(CFile* file, int code, const char* value)
{
    char line[16];
    auto r = std::to_chars(line, line + sizeof line - 2, code);
    *r.ptr++ = '\r';
    *r.ptr++ = '\n';
    file->Write(line, static_cast<UINT>(r.ptr - line));

    const size_t n = std::strlen(value);
    std::string out;
    out.reserve(n + 2);
    for (size_t i = 0; i < n; ++i) {
        const char c = value[i];
        if (c == '\r' || c == '\n') {
            out += "\\P";
            if (c == '\r' && i + 1 < n && value[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    out += "\r\n";
    file->Write(out.data(), static_cast<UINT>(out.size()));
}

void VDxfWritePair(CFile* file, int code, const CString& value)
{
    VDxfWritePair(file, code, value.GetString());
}

void VDxfWriteInt(CFile* file, int code, int value)
{
    VDxfWritePair(file, code, VDxfIntText(value));
}

void VDxfWriteReal(CFile* file, int code, double value)
{
    VDxfWritePair(file, code, VDxfRealText(value));
}

void VDxfWriteHandle(CFile* file, int code, DWORD handle)
{
    VDxfWritePair(file, code, VDxfHandleText(handle));
}

void VDxfWriteEntityHead(CFile* file, const char* keyword, DWORD handle)
{
    VDxfWritePair(file, 0, keyword);
    VDxfWriteHandle(file, 5, handle);
    VDxfWritePair(file, 100, "AcDbEntity");
}
