#include "VDxfCodePage.h"

#include "VDxfPair.h"

#include "CString.h"
#include "VTextCodec.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

int Hex(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of four hexadecimal digits at p, or -1.
int Hex4(const char* p, const char* end)
{
    if (end - p < 4) return -1;
    int v = 0;
    for (int i = 0; i < 4; ++i) {
        const int d = Hex(p[i]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

std::string Utf8Of(unsigned cp)
{
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

bool HasEscape(const char* buf, unsigned len)
{
    for (const char* p = buf; (p = static_cast<const char*>(std::memchr(p, '\\', buf + len - p))) != nullptr; ++p)
        if (buf + len - p >= 3 && (p[1] == 'U' || p[1] == 'M') && p[2] == '+') return true;
    return false;
}

} // namespace

bool VDxfIsUtf8Version(const char* version)
{
    if (!version || std::strncmp(version, "AC", 2) != 0) return false;
    int n = 0, digits = 0;
    for (const char* p = version + 2; *p >= '0' && *p <= '9' && digits < 6; ++p, ++digits) n = n * 10 + (*p - '0');
    return digits == 4 && n >= 1021;
}

std::string VDxfFileCodeSet(const char* buf, unsigned len)
{
    // The header comes first; its variables are pairs of 9 and a name, then the value.
    unsigned pos = 0;
    enum { None, Version, CodePage } var = None;
    std::string version, codePage;
    while (pos < len) {
        const VDxfSpan code = VDxfTakeLine(buf, len, pos).Trimmed();
        const VDxfSpan value = VDxfTakeLine(buf, len, pos).Trimmed();
        const int c = VDxfCodeNumber(code);
        if (c == VDXF_BAD_CODE) break;
        if (c == 0 && (value.Equals("ENDSEC") || value.Equals("EOF"))) break;
        if (c == 9) {
            var = value.Equals("$ACADVER") ? Version : value.Equals("$DWGCODEPAGE") ? CodePage : None;
        } else if (c == 1 && var == Version) {
            version.assign(value.ptr, value.len);
        } else if (c == 3 && var == CodePage) {
            codePage.assign(value.ptr, value.len);
        }
    }
    if (VDxfIsUtf8Version(version.c_str())) return "UTF-8";
    std::string cp;
    for (char ch : codePage) cp += static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    const char* digits = nullptr;
    if (cp.compare(0, 5, "ANSI_") == 0)
        digits = cp.c_str() + 5;
    else if (cp.compare(0, 3, "DOS") == 0)
        digits = cp.c_str() + 3;
    if (!digits || !*digits) return std::string();
    for (const char* p = digits; *p; ++p)
        if (*p < '0' || *p > '9') return std::string();
    if (std::strcmp(digits, "932") == 0) return std::string();
    return std::string("CP") + digits;
}

std::string VDxfCodePointText(unsigned cp)
{
    if (cp == 0 || cp == '\r' || cp == '\n' || cp > 0xFFFF) return "?";
    if (cp < 0x80) return std::string(1, static_cast<char>(cp));
    // The diameter sign has no place in code page 932; Japanese drawings write it as phi.
    if (cp == 0x2205) return "\x83\xD3";
    bool lossless = true;
    const CString t = VUtf8ToCp932(Utf8Of(cp), &lossless);
    if (!lossless || t.IsEmpty()) return "?";
    return t.str();
}

namespace {

// The Shift-JIS of each escaped code point met so far in the process: known flag, length, bytes.
// Files of other programs spell every Japanese character of every layer name and text so; any
// thread may fill an entry, and all fill it with the same value.
std::atomic<std::uint32_t> g_escaped[0x10000];

void AppendEscaped(std::string& s, unsigned cp)
{
    constexpr std::uint32_t known = 0x80000000u;
    std::uint32_t e = g_escaped[cp].load(std::memory_order_relaxed);
    if (!(e & known)) {
        const std::string t = VDxfCodePointText(cp);
        if (t.size() > 2) {
            s += t;
            return;
        }
        e = known | static_cast<std::uint32_t>(t.size()) << 16;
        for (size_t i = 0; i < t.size(); ++i)
            e |= static_cast<std::uint32_t>(static_cast<unsigned char>(t[i])) << (8 * i);
        g_escaped[cp].store(e, std::memory_order_relaxed);
    }
    const unsigned n = (e >> 16) & 3;
    if (n > 0) s += static_cast<char>(e & 0xFF);
    if (n > 1) s += static_cast<char>((e >> 8) & 0xFF);
}

} // namespace

namespace {

// The escape at p, appended to s: the bytes it took, or 0 when p starts none. A substitute
// given, a code point that code page 932 cannot hold becomes it and sets *lost; without one it
// becomes "?".
size_t EscapeAt(const char* p, const char* end, std::string& s, const char* substitute, bool* lost)
{
    if (end - p < 7 || p[0] != '\\' || p[2] != '+') return 0;
    if (p[1] == 'U') {
        const int cp = Hex4(p + 3, end);
        if (cp < 0) return 0;
        const size_t at = s.size();
        AppendEscaped(s, static_cast<unsigned>(cp));
        if (substitute && cp != '?' && s.size() == at + 1 && s[at] == '?') {
            s.resize(at);
            s += substitute;
            *lost = true;
        }
        return 7;
    }
    // \M+N followed by the two bytes in hexadecimal; N = 1 is code page 932 itself.
    if (p[1] == 'M' && end - p >= 8 && p[3] >= '0' && p[3] <= '9') {
        const int v = Hex4(p + 4, end);
        if (v < 0) return 0;
        const unsigned char lead = static_cast<unsigned char>(v >> 8), trail = static_cast<unsigned char>(v & 0xFF);
        if (p[3] == '1' && VIsLeadByte(lead) && trail >= 0x40 && trail != 0x7F) {
            s += static_cast<char>(lead);
            s += static_cast<char>(trail);
        } else {
            s += '?';
        }
        return 8;
    }
    return 0;
}

// Out, which must not hold in, is left alone when in holds no escape.
bool DecodeEscapes(const char* in, size_t len, std::string& out, const char* substitute = nullptr, bool* lost = nullptr)
{
    if (!HasEscape(in, static_cast<unsigned>(len))) return false;
    std::string& s = out;
    s.clear();
    s.reserve(len);
    const char* p = in;
    const char* end = p + len;
    while (p < end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (VIsLeadByte(c) && p + 1 < end) {
            s.append(p, 2);
            p += 2;
            continue;
        }
        if (c == '\\')
            if (const size_t n = EscapeAt(p, end, s, substitute, lost)) {
                p += n;
                continue;
            }
        s += *p++;
    }
    return true;
}

} // namespace

size_t VDxfDecodeEscapeAt(const char* p, const char* end, std::string& out)
{
    return EscapeAt(p, end, out, nullptr, nullptr);
}

bool VDxfDecodeEscapes(const std::string& in, std::string& out)
{
    if (&in != &out) return DecodeEscapes(in.data(), in.size(), out);
    std::string decoded;
    if (!DecodeEscapes(in.data(), in.size(), decoded)) return false;
    out.swap(decoded);
    return true;
}

namespace {

thread_local const VDxfTextDecoder* t_decoder = nullptr;

constexpr std::uint32_t kKnown = 0x80000000u;
constexpr std::uint32_t kLost = 0x40000000u;

// Code sets of two bytes a character, as the substitute path steps through them.
bool IsDoubleByte(const std::string& codeSet) { return codeSet == "CP936" || codeSet == "CP949" || codeSet == "CP950"; }

bool IsTrail(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

VDxfTextDecoder::VDxfTextDecoder(std::string codeSet) : m_codeSet(std::move(codeSet)), m_utf8(m_codeSet == "UTF-8")
{
    // One converter for the whole read: the values of a file are short, and opening one per value
    // cost more than all the converting.
    if (!m_codeSet.empty() && !m_utf8) m_converter = std::make_unique<VTextConverter>("CP932", m_codeSet.c_str());
    // Shift-JIS is kept as it is and a code set iconv does not know too; of UTF-8 and of the code
    // sets of two bytes a character, iconv turns only the yen sign and the overline into ASCII.
    if (!m_converter || !m_converter->IsOpen() || IsDoubleByte(m_codeSet)) return;
    m_lowLineFromItself = false;
    // A code set of one byte a character converts byte by byte, the same as a whole text would, so
    // a table of the 256 bytes decodes every text without the converter, substitutes and all.
    std::unique_ptr<std::uint32_t[]> bytes(new std::uint32_t[256]);
    bool others = false;
    for (unsigned b = 0; b < 256; ++b) {
        bool lossless = true;
        const std::string t = m_converter->Convert(std::string(1, static_cast<char>(b)), "?", &lossless);
        if (b < 0x80 && (t.size() != 1 || static_cast<unsigned char>(t[0]) != b)) return;
        if (!lossless || t.empty() || t.size() > 2) {
            bytes[b] = kLost;
            continue;
        }
        bytes[b] = static_cast<std::uint32_t>(t.size()) << 16;
        for (size_t i = 0; i < t.size(); ++i)
            bytes[b] |= static_cast<std::uint32_t>(static_cast<unsigned char>(t[i])) << (8 * i);
        if (b >= 0x80 && t.size() == 1 && t[0] != 0 && std::strchr("_U+05", t[0])) others = true;
    }
    m_bytes = std::move(bytes);
    m_lowLineFromItself = !others;
}

VDxfTextDecoder::~VDxfTextDecoder() = default;

void VDxfTextDecoder::AppendCodePoint(std::string& out, unsigned cp, const char* seq, unsigned seqLen) const
{
    if (!m_cache) {
        m_cache.reset(new std::uint32_t[0x10000]);
        std::memset(m_cache.get(), 0, 0x10000 * sizeof(std::uint32_t));
    }
    std::uint32_t& e = m_cache[cp];
    if (!(e & kKnown)) {
        // iconv keeps no state between characters, so one character alone converts as it would
        // inside the whole file.
        const CString t = VUtf8ToCp932(std::string(seq, seqLen));
        if (t.GetLength() > 2) {
            out += t.str();
            return;
        }
        e = kKnown | static_cast<std::uint32_t>(t.GetLength()) << 16;
        for (int i = 0; i < t.GetLength(); ++i)
            e |= static_cast<std::uint32_t>(static_cast<unsigned char>(t[i])) << (8 * i);
    }
    const unsigned n = (e >> 16) & 3;
    if (n > 0) out += static_cast<char>(e & 0xFF);
    if (n > 1) out += static_cast<char>((e >> 8) & 0xFF);
}

CString VDxfTextDecoder::Decode(const char* p, unsigned len) const
{
    bool high = false, slash = false;
    for (unsigned i = 0; i < len; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        high |= c >= 0x80;
        slash |= c == '\\';
    }
    const bool convert = high && !m_codeSet.empty();
    if (!convert && !slash) return CString(p, static_cast<int>(len));
    std::string text;
    if (convert && m_utf8) {
        text.reserve(len);
        const char* s = p;
        const char* end = p + len;
        while (s < end) {
            const unsigned char c = static_cast<unsigned char>(*s);
            if (c < 0x80) {
                text += *s++;
                continue;
            }
            unsigned cp = 0, n = 0;
            if (c >= 0xC2 && c <= 0xDF && end - s >= 2 && IsTrail(s[1])) {
                cp = (c & 0x1Fu) << 6 | (s[1] & 0x3Fu);
                n = 2;
            } else if (c >= 0xE0 && c <= 0xEF && end - s >= 3 && IsTrail(s[1]) && IsTrail(s[2])) {
                cp = (c & 0x0Fu) << 12 | (s[1] & 0x3Fu) << 6 | (s[2] & 0x3Fu);
                n = 3;
                if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFEFF) n = 0;
            }
            if (n == 0) {
                // Damaged or beyond the basic plane: the converter's own handling of the value.
                text = VUtf8ToCp932(std::string(p, len)).str();
                break;
            }
            AppendCodePoint(text, cp, s, n);
            s += n;
        }
    } else if (convert) {
        // A code set iconv does not know leaves the text as it is.
        if (m_converter->IsOpen())
            text = m_converter->Convert(std::string(p, len), "?");
        else
            text.assign(p, len);
    } else {
        // Plain bytes with escapes, as other programs write every Japanese name: decoded from the
        // file's bytes without a copy first.
        std::string decoded;
        if (DecodeEscapes(p, len, decoded)) return CString(std::move(decoded));
        return CString(p, static_cast<int>(len));
    }
    std::string decoded;
    if (VDxfDecodeEscapes(text, decoded)) text.swap(decoded);
    return CString(std::move(text));
}

bool VDxfTextDecoder::DecodeSubstituting(const char* p, unsigned len, const char* substitute, CString& text,
                                         bool* changed) const
{
    if (!m_bytes) return false;
    bool lost = false;
    bool high = false, slash = false;
    for (unsigned i = 0; i < len; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        high |= c >= 0x80;
        slash |= c == '\\';
    }
    // Each text is built in the buffers kept for the whole read, and copied out once at its size.
    std::string& s = m_work;
    if (high) {
        const size_t subLen = std::strlen(substitute);
        s.resize(static_cast<size_t>(len) * std::max<size_t>(2, subLen));
        char* out = &s[0];
        for (unsigned i = 0; i < len; ++i) {
            const unsigned char c = static_cast<unsigned char>(p[i]);
            if (c < 0x80) {
                *out++ = static_cast<char>(c);
                continue;
            }
            const std::uint32_t e = m_bytes[c];
            if (e & kLost) {
                std::memcpy(out, substitute, subLen);
                out += subLen;
                lost = true;
                continue;
            }
            const unsigned n = (e >> 16) & 3;
            if (n > 0) *out++ = static_cast<char>(e & 0xFF);
            if (n > 1) *out++ = static_cast<char>((e >> 8) & 0xFF);
        }
        s.resize(static_cast<size_t>(out - s.data()));
    }
    std::string& decoded = m_escaped;
    if (slash && (high ? DecodeEscapes(s.data(), s.size(), decoded, substitute, &lost)
                       : DecodeEscapes(p, len, decoded, substitute, &lost)))
        text = CString(decoded.data(), static_cast<int>(decoded.size()));
    else if (high)
        text = CString(s.data(), static_cast<int>(s.size()));
    else
        text = CString(p, static_cast<int>(len));
    *changed = lost;
    return true;
}

const VDxfTextDecoder* VDxfCurrentDecoder() { return t_decoder; }

VDxfDecodeScope::VDxfDecodeScope(const VDxfTextDecoder* decoder) : m_previous(t_decoder) { t_decoder = decoder; }

VDxfDecodeScope::~VDxfDecodeScope() { t_decoder = m_previous; }
