#include "VDxfPair.h"

#include "VDxfSubstitute.h"

#include "VDxfCodePage.h"
#include "VDxfRec.h"
#include "VDxfWriteContext.h"

#include "CFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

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

} // namespace

bool VDxfSpan::Equals(const char* text) const
{
    const size_t n = std::strlen(text);
    return n == len && (n == 0 || std::memcmp(ptr, text, n) == 0);
}

bool VDxfDecodeValue(const VDxfSpan& value, const char* substitute, CString* text, bool* undecodable)
{
    const VDxfTextDecoder* d = VDxfCurrentDecoder();
    bool changed = false, undecoded = false;
    if (!d) {
        *text = CString(value.ptr, static_cast<int>(value.len));
    } else if (!d->DecodeSubstituting(value.ptr, value.len, substitute, *text, &changed, &undecoded)) {
        *text = d->Decode(value.ptr, value.len);
        if (VDxfLostCharacters(value.ptr, value.len, *text))
            *text = VDxfDecodeSubstituted(value.ptr, value.len, d->CodeSet(), substitute, &changed);
        undecoded = changed && !VDxfDecodesIn(value.ptr, value.len, d->CodeSet());
    }
    // A name takes its caret codes here; a text keeps them for the format codes of its kind.
    if (substitute == kVDxfNameSubstitute && text->Find('^') >= 0) changed |= VDxfDecodeNameCarets(*text);
    if (undecodable) *undecodable = undecoded;
    return changed;
}

CString VDxfSpan::Decoded(const char* substitute) const
{
    CString text;
    // A changed layer name comes again with every entity on the layer, as what it became.
    if (substitute == kVDxfNameSubstitute && VDxfSubstituteLog::KeptName(ptr, len, &text)) return text;
    bool undecodable = false;
    if (!VDxfDecodeValue(*this, substitute, &text, &undecodable)) return text;
    // Names that fell into one by their substitutes would merge layers, styles or blocks.
    if (substitute == kVDxfNameSubstitute) text = VDxfSubstituteLog::KeepApart(ptr, len, text);
    if (substitute == kVDxfNameSubstitute || !VDxfTextChanges::Hold(ptr, len, text, undecodable))
        VDxfSubstituteLog::Note(ptr, len, text, undecodable);
    return text;
}

CString VDxfSpan::ToString() const { return Decoded(kVDxfTextSubstitute); }

CString VDxfSpan::ToName() const { return Decoded(kVDxfNameSubstitute); }

VDxfSpan VDxfSpan::Trimmed() const
{
    VDxfSpan r = *this;
    while (r.len > 0 && IsBlank(r.ptr[0])) {
        ++r.ptr;
        --r.len;
    }
    while (r.len > 0 && IsBlank(r.ptr[r.len - 1])) --r.len;
    return r;
}

namespace {

// The bytes that end a line; one look-up per byte keeps the scan of the many short lines cheap.
struct LineEnds {
    bool is[256] = {};
    constexpr LineEnds() : is()
    {
        is[static_cast<unsigned char>('\r')] = true;
        is[static_cast<unsigned char>('\n')] = true;
        is[0] = true;
    }
};
constexpr LineEnds kLineEnds;

constexpr bool kIsLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// Each byte of x that is zero has its high bit set in the result, and no other byte has.
inline std::uint64_t ZeroBytes(std::uint64_t x)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    return (x - ones) & ~x & highs;
}

// The end of the line beginning at p. Values such as reals run to a score of bytes, so eight at a
// time are looked at while eight remain.
inline const char* LineEnd(const char* p, const char* end)
{
    constexpr std::uint64_t cr = 0x0D0D0D0D0D0D0D0DULL, lf = 0x0A0A0A0A0A0A0A0AULL;
    while (end - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        const std::uint64_t hits = ZeroBytes(w) | ZeroBytes(w ^ cr) | ZeroBytes(w ^ lf);
        if (hits) {
            // The lowest flagged byte is the first line end; higher flags may be false ones.
            if (kIsLittleEndian) return p + (__builtin_ctzll(hits) >> 3);
            break;
        }
        p += 8;
    }
    while (p < end && !kLineEnds.is[static_cast<unsigned char>(*p)]) ++p;
    return p;
}

inline unsigned NextLinePos(const char* buf, unsigned len, const char* p)
{
    const char* end = buf + len;
    if (p >= end) return len + 1;
    if (*p == '\r' && p + 1 < end && p[1] == '\n') return static_cast<unsigned>(p - buf) + 2;
    return static_cast<unsigned>(p - buf) + 1;
}

} // namespace

VDxfSpan VDxfTakeLine(const char* buf, unsigned len, unsigned& pos)
{
    VDxfSpan line;
    if (pos > len) {
        line.ptr = buf + len;
        return line;
    }
    const char* start = buf + pos;
    const char* p = LineEnd(start, buf + len);
    line.ptr = start;
    line.len = static_cast<unsigned>(p - start);
    pos = NextLinePos(buf, len, p);
    return line;
}

int VDxfCodeNumber(const VDxfSpan& code)
{
    if (code.len == 0) return -1;
    for (unsigned i = 0; i < code.len; ++i)
        if (code.ptr[i] < '0' || code.ptr[i] > '9') return VDXF_BAD_CODE;
    // No code has ten digits; such a line is no code at all.
    if (code.len > 9) return VDXF_BAD_CODE;
    if (code.len > 1 && code.ptr[0] == '0') return -1;
    int n = 0;
    for (unsigned i = 0; i < code.len; ++i) n = n * 10 + (code.ptr[i] - '0');
    return n;
}

unsigned VDxfLineNumber(const char* buf, unsigned len, unsigned pos)
{
    unsigned line = 1;
    const unsigned end = pos < len ? pos : len;
    for (unsigned i = 0; i < end; ++i) {
        if (buf[i] == '\n') {
            ++line;
        } else if (buf[i] == '\r') {
            ++line;
            if (i + 1 < end && buf[i + 1] == '\n') ++i;
        }
    }
    return line;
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

namespace {

// Plain decimals of up to 15 or so digits without an exponent, as files write their numbers: the
// digits and the power of ten are both exact doubles, so their quotient is the correctly rounded
// value, the one from_chars gives. False for anything else.
bool PlainDecimal(const char* p, const char* end, double* out)
{
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool neg = p < end && *p == '-';
    if (neg) ++p;
    std::uint64_t m = 0;
    int digits = 0, frac = 0;
    bool point = false;
    for (; p < end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            if (m > (std::uint64_t(1) << 53) / 10) return false;
            m = m * 10 + static_cast<unsigned>(c - '0');
            ++digits;
            if (point) ++frac;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0 || frac > 22 || m > (std::uint64_t(1) << 53)) return false;
    if (p < end && (*p == 'e' || *p == 'E')) return false;
    const double d = static_cast<double>(m) / kPow10[frac];
    *out = neg ? -d : d;
    return true;
}

} // namespace

namespace {

thread_local unsigned char t_notFinite = 0;
thread_local double t_largest = 0.0;

// Plain decimals stay below 2^53, and below 10^16: only a value of an exponent or of more digits
// can reach it.
double Noted(double d)
{
    if (std::fabs(d) >= 1e16) t_largest = std::max(t_largest, std::fabs(d));
    return d;
}

} // namespace

unsigned char VDxfTakeNotFinite()
{
    const unsigned char bits = t_notFinite;
    t_notFinite = 0;
    return bits;
}

double VDxfTakeLargestReal()
{
    const double v = t_largest;
    t_largest = 0.0;
    return v;
}

double VDxfParseReal(const VDxfSpan& value)
{
    const char* end = value.ptr + value.len;
    const char* p = SkipSpace(value.ptr, end);
    if (p < end && *p == '+') ++p;
    double d = 0.0;
    if (PlainDecimal(p, end, &d)) return d;
    // from_chars reads "inf" and "nan" too: they stand as 0, and the record that holds them is
    // told of them, so that nothing is drawn from a value the file does not have.
    const auto r = std::from_chars(p, end, d, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Past the doubles either way: too large with a positive exponent, or without one a
        // digit other than 0 before the point; any other is too small, and 0.
        const char* e = p;
        bool whole = false, point = false;
        for (; e < r.ptr && *e != 'e' && *e != 'E'; ++e) {
            point = point || *e == '.';
            whole = whole || (!point && *e >= '1' && *e <= '9');
        }
        const bool large = e < r.ptr ? !(e + 1 < r.ptr && e[1] == '-') : whole;
        if (large) t_notFinite |= VDXF_INFINITE;
        return 0.0;
    }
    if (r.ec != std::errc()) return 0.0;
    if (std::isnan(d)) t_notFinite |= VDXF_NOT_A_NUMBER;
    if (std::isinf(d)) t_notFinite |= VDXF_INFINITE;
    return std::isfinite(d) ? Noted(d) : 0.0;
}

bool VDxfParseHandle(const VDxfSpan& value, DWORD& handle)
{
    const char* end = value.ptr + value.len;
    const char* p = SkipSpace(value.ptr, end);
    if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && end - p > 2 && HexDigit(p[2]) >= 0) p += 2;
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
    if (m_failed) return false;
    while (m_pos < m_len) {
        const unsigned at = m_pos;
        // Nearly every code line is blanks and at most a few digits: read it in one go, and leave
        // anything else (no digit, a leading zero, text after the digits) to the general path.
        const char* end = m_buf + m_len;
        const char* p = m_buf + m_pos;
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
        const char* digits = p;
        int n = 0;
        while (p < end && p - digits < 9 && *p >= '0' && *p <= '9') n = n * 10 + (*p++ - '0');
        const char* tail = p;
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
        const bool plain = tail > digits && (tail - digits == 1 || *digits != '0') &&
                           (p >= end || kLineEnds.is[static_cast<unsigned char>(*p)]);
        int code;
        if (plain) {
            m_pos = NextLinePos(m_buf, m_len, p);
            code = n;
            if (code == 0 && tail - digits == 1) {
                m_code = 0;
                m_value = VDxfSpan();
                return false;
            }
        } else {
            const VDxfSpan trimmed = VDxfTakeLine(m_buf, m_len, m_pos).Trimmed();
            if (trimmed.len == 1 && trimmed.ptr[0] == '0') {
                m_code = 0;
                m_value = VDxfSpan();
                return false;
            }
            if (trimmed.len == 0) {
                VDxfTakeLine(m_buf, m_len, m_pos);
                continue;
            }
            code = VDxfCodeNumber(trimmed);
        }
        if (m_pos > m_len) {
            m_value = VDxfSpan();
            m_value.ptr = end;
        } else {
            const char* start = m_buf + m_pos;
            const char* e = LineEnd(start, end);
            m_value.ptr = start;
            m_value.len = static_cast<unsigned>(e - start);
            m_pos = NextLinePos(m_buf, m_len, e);
        }
        m_code = code;
        if (m_code == VDXF_BAD_CODE) {
            m_failed = true;
            m_failPos = at;
            return false;
        }
        return true;
    }
    return false;
}

namespace {

struct ReadFailure {
    bool set = false;
    unsigned pos = 0;
    CString reason;
};

thread_local ReadFailure t_failure;

} // namespace

int VDxfPairReader::Count(const char* what)
{
    const long long n = VDxfParseInt(m_value);
    const char* text = m_value.ptr;
    bool bad = n < 0;
    if (!bad) {
        // Each item takes at least one pair, two short lines.
        const unsigned at = m_pos < m_len ? m_pos : m_len;
        bad = static_cast<unsigned long long>(n) > (m_len - at) / 4;
    }
    // A value that does not fit a count at all reads as some other number.
    if (!bad && text)
        for (unsigned i = 0, digits = 0; i < m_value.len; ++i)
            if (text[i] >= '0' && text[i] <= '9' && ++digits > 9) bad = true;
    if (!bad) return static_cast<int>(n);
    m_failed = true;
    m_failPos = text ? static_cast<unsigned>(text - m_buf) : m_pos;
    const VDxfSpan shown = m_value.Trimmed();
    VDxfSetReadFailure(m_failPos,
                       CString(what) + "の数が不正です (" + CString(shown.ptr, static_cast<int>(shown.len)) + ")。");
    return 0;
}

void VDxfSetReadFailure(unsigned pos, const CString& reason)
{
    t_failure.set = true;
    t_failure.pos = pos;
    t_failure.reason = reason;
}

void VDxfSetCountMismatch(unsigned pos, const char* what, long long stated, long long found)
{
    CString reason;
    reason.Format("%sの数 (%lld) と続くデータの数 (%lld) が合いません。", what, stated, found);
    VDxfSetReadFailure(pos, reason);
}

bool VDxfTakeReadFailure(unsigned* pos, CString* reason)
{
    if (!t_failure.set) return false;
    *pos = t_failure.pos;
    *reason = t_failure.reason;
    t_failure = ReadFailure();
    return true;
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

namespace {

// The longest real text: 309 digits before the point of the largest double, the point, a sign.
constexpr size_t kRealChars = 320;

// The real text into out (at least kRealChars bytes); gives its length. The value is taken to fifteen
// significant digits and then rounded half up to ten decimals, all in decimal digits, so the
// text never shows binary noise such as 0.30000000000000004.
size_t RealChars(double value, char* out)
{
    char* o = out;
    if (!std::isfinite(value) || value == 0.0) {
        std::memcpy(o, "0.0", 3);
        return 3;
    }
    char sci[40];
    const auto r = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific, 14);
    // sci holds d.dddddddddddddde[+-]XX.
    char digits[18];
    int n = 0;
    const char* p = sci;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits[n++] = *p;
    int exp10 = 0;
    std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exp10);
    // Digits kept: those before the point and ten after it.
    int keep = exp10 + 1 + 10;
    if (keep < 0) keep = -1;
    if (keep >= 0 && keep < n) {
        const bool up = digits[keep] >= '5';
        n = keep;
        if (up) {
            int i = n - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                std::memmove(digits + 1, digits, static_cast<size_t>(n));
                digits[0] = '1';
                ++n;
                ++exp10;
            }
        }
    } else if (keep < 0) {
        n = 0;
    }
    while (n > 0 && digits[n - 1] == '0' && n > exp10 + 1) --n;
    if (n == 0) {
        std::memcpy(o, "0.0", 3);
        return 3;
    }
    if (value < 0) *o++ = '-';
    const int whole = exp10 + 1;
    if (whole <= 0) {
        *o++ = '0';
        *o++ = '.';
        for (int i = 0; i < -whole; ++i) *o++ = '0';
        std::memcpy(o, digits, static_cast<size_t>(n));
        o += n;
    } else {
        for (int i = 0; i < whole; ++i) *o++ = i < n ? digits[i] : '0';
        *o++ = '.';
        if (n > whole) {
            std::memcpy(o, digits + whole, static_cast<size_t>(n - whole));
            o += n - whole;
        } else {
            *o++ = '0';
        }
    }
    return static_cast<size_t>(o - out);
}

// Writes text + CR LF as one line; line breaks inside it would split the pair. The file says it
// is code page 932, so bytes that decode as no character there (a drawing of an older version,
// or one that took a peer's bytes as they were) go out as the substitute: a peer would otherwise
// read them as a character it makes up, or stop at them.
void WriteValueLine(CFile* file, const char* value, size_t n)
{
    char small[256];
    bool plain = n + 2 <= sizeof small, high = false;
    for (size_t i = 0; i < n; ++i) {
        const char c = value[i];
        if (c == '\r' || c == '\n') plain = false;
        high |= (c & 0x80) != 0;
    }
    std::string decodable;
    if (high && !VDxfDecodesIn(value, n, std::string())) {
        const auto* s = reinterpret_cast<const unsigned char*>(value);
        for (const unsigned char* c = s; c < s + n;) {
            const VDxfCharStep step = VDxfCp932Step(c, s + n);
            if (step.decodes)
                decodable.append(reinterpret_cast<const char*>(c), step.len);
            else
                decodable += kVDxfTextSubstitute;
            c += step.len;
        }
        value = decodable.data();
        n = decodable.size();
        plain = plain && n + 2 <= sizeof small;
    }
    if (plain) {
        std::memcpy(small, value, n);
        small[n] = '\r';
        small[n + 1] = '\n';
        file->Write(small, static_cast<UINT>(n + 2));
        return;
    }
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

void WriteCodeLine(CFile* file, int code)
{
    char line[16];
    auto r = std::to_chars(line, line + sizeof line - 2, code);
    *r.ptr++ = '\r';
    *r.ptr++ = '\n';
    file->Write(line, static_cast<UINT>(r.ptr - line));
}

} // namespace

CString VDxfRealText(double value)
{
    char buf[kRealChars];
    return CString(buf, static_cast<int>(RealChars(value, buf)));
}

void VDxfWritePair(CFile* file, int code, const char* value)
{
    WriteCodeLine(file, code);
    WriteValueLine(file, value, std::strlen(value));
}

void VDxfWritePair(CFile* file, int code, const CString& value)
{
    WriteCodeLine(file, code);
    WriteValueLine(file, value.GetString(), static_cast<size_t>(value.GetLength()));
}

void VDxfWriteInt(CFile* file, int code, int value) { VDxfWritePair(file, code, VDxfIntText(value)); }

void VDxfWriteReal(CFile* file, int code, double value)
{
    char buf[kRealChars];
    const size_t n = RealChars(value, buf);
    WriteCodeLine(file, code);
    WriteValueLine(file, buf, n);
}

void VDxfWriteHandle(CFile* file, int code, DWORD handle) { VDxfWritePair(file, code, VDxfHandleText(handle)); }

void VDxfWriteEntityHead(CFile* file, const char* keyword, DWORD handle)
{
    VDxfWritePair(file, 0, keyword);
    VDxfWriteHandle(file, 5, handle);
    VDxfWritePair(file, 100, "AcDbEntity");
}

void VDxfWriteEntityHead(CFile* file, const VDxfRec& rec, const char* keyword, int paperSpace)
{
    VDxfWritePair(file, 0, keyword);
    VDxfWriteHandle(file, 5, rec.Handle);
    if (const VDxfWriteContext* ctx = VDxfWriting()) {
        const VDxfTbl* parent = rec.GetParent(-1);
        const DWORD owner =
            paperSpace == 1 && parent && parent->GetID() == VDXF_OBJECT ? ctx->PaperSpace : VDxfOwnerOf(rec);
        if (owner) VDxfWriteHandle(file, 330, owner);
    }
    VDxfWritePair(file, 100, "AcDbEntity");
}
