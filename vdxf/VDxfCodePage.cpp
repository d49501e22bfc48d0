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

// The pairs of code page 932 that are characters, as the converter that the drawing's texts take
// to the screen and to other programs knows them: some rows and the ends of others hold none.
class Cp932Pairs {
public:
    Cp932Pairs()
    {
        // A row of pairs at a time, each ended by a line feed, which is no trail byte: a pair that
        // does not convert gives the mark (with whatever its second byte gives alone) before its
        // line feed, so the lines of the result stand for the pairs one for one.
        const VTextConverter toUtf8("UTF-8", "CP932");
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (!VIsLeadByte(static_cast<unsigned char>(lead))) continue;
            std::string row;
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                row += static_cast<char>(lead);
                row += static_cast<char>(trail);
                row += '\n';
            }
            const std::string u = toUtf8.Convert(row, "\x01");
            unsigned trail = 0x40;
            for (size_t at = 0; at < u.size() && trail <= 0xFC; ++trail) {
                const size_t end = u.find('\n', at);
                if (end == std::string::npos) break;
                if (end > at && u.find('\x01', at) >= end)
                    m_bits[lead << 2 | trail >> 6] |= std::uint64_t(1) << (trail & 63);
                at = end + 1;
            }
        }
    }
    bool Has(unsigned char lead, unsigned char trail) const
    {
        return (m_bits[static_cast<unsigned>(lead) << 2 | trail >> 6] >> (trail & 63)) & 1;
    }

private:
    std::uint64_t m_bits[0x10000 / 64] = {};
};

const Cp932Pairs& Pairs()
{
    static const Cp932Pairs pairs;
    return pairs;
}

// The first byte at or after p that is not ASCII, or end; eight at a time while eight remain.
const unsigned char* FirstHigh(const unsigned char* p, const unsigned char* end)
{
    while (end - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ULL) break;
        p += 8;
    }
    while (p < end && *p < 0x80) ++p;
    return p;
}

// The first byte at or after p that starts no character of code page 932, or end: the walk of
// every Shift-JIS value of a read, so the table is looked at in place.
const unsigned char* FirstUndecodedCp932(const unsigned char* p, const unsigned char* end)
{
    const Cp932Pairs& pairs = Pairs();
    while ((p = FirstHigh(p, end)) < end) {
        const unsigned char c = *p;
        if (c >= 0xA1 && c <= 0xDF) {
            ++p;
        } else if (VIsLeadByte(c) && end - p >= 2 && pairs.Has(c, p[1])) {
            p += 2;
        } else {
            break;
        }
    }
    return p;
}

bool DecodesAsCp932(const unsigned char* p, const unsigned char* end) { return FirstUndecodedCp932(p, end) == end; }

bool DecodesAsUtf8(const unsigned char* p, const unsigned char* end)
{
    while ((p = FirstHigh(p, end)) < end) {
        unsigned cp = 0;
        const VDxfCharStep step = VDxfUtf8Step(p, end, &cp);
        if (!step.decodes) return false;
        p += step.len;
    }
    return true;
}

} // namespace

VDxfCharStep VDxfCp932Step(const unsigned char* p, const unsigned char* end)
{
    const unsigned char c = *p;
    if (c < 0x80 || (c >= 0xA1 && c <= 0xDF)) return {1, true};
    if (!VIsLeadByte(c)) return {1, false};
    if (end - p >= 2 && Pairs().Has(c, p[1])) return {2, true};
    return {1, false};
}

VDxfCharStep VDxfUtf8Step(const unsigned char* p, const unsigned char* end, unsigned* cp)
{
    const unsigned char c = *p;
    *cp = c;
    if (c < 0x80) return {1, true};
    // The bytes that may follow the lead byte, the second's range by the lead, the rest 80..BF.
    unsigned n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return {1, false};
    }
    unsigned v = c & (0x7Fu >> n);
    for (unsigned k = 1; k < n; ++k) {
        if (p + k >= end) return {k, false};
        const unsigned char t = p[k];
        if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF)) return {k, false};
        v = v << 6 | (t & 0x3Fu);
    }
    *cp = v;
    return {n, true};
}

namespace {

// The converter from a code set to UTF-8 kept for this thread, for the rare values whose bytes
// are checked in a code set of two bytes a character.
const VTextConverter& ToUtf8(const std::string& codeSet)
{
    thread_local std::string from;
    thread_local std::unique_ptr<VTextConverter> converter;
    if (!converter || from != codeSet) {
        converter = std::make_unique<VTextConverter>("UTF-8", codeSet.c_str());
        from = codeSet;
    }
    return *converter;
}

} // namespace

bool VDxfDecodesIn(const char* p, size_t len, const std::string& codeSet)
{
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    if (codeSet.empty()) return DecodesAsCp932(s, s + len);
    if (codeSet == "UTF-8") return DecodesAsUtf8(s, s + len);
    if (FirstHigh(s, s + len) == s + len) return true;
    const VTextConverter& converter = ToUtf8(codeSet);
    if (!converter.IsOpen()) return DecodesAsCp932(s, s + len);
    bool lossless = true;
    converter.Convert(std::string(p, len), "", &lossless);
    return lossless;
}

bool VDxfIsUtf8Version(const char* version)
{
    if (!version || std::strncmp(version, "AC", 2) != 0) return false;
    int n = 0, digits = 0;
    for (const char* p = version + 2; *p >= '0' && *p <= '9' && digits < 6; ++p, ++digits) n = n * 10 + (*p - '0');
    return digits == 4 && n >= 1021;
}

std::string VDxfFileCodeSet(const char* buf, unsigned len, bool* guessedUtf8)
{
    if (guessedUtf8) *guessedUtf8 = false;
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
    if (codePage.empty()) {
        // Programs that name no code page write the one of their system, and many now write UTF-8:
        // read as Shift-JIS its characters would come in as others, and its bytes that make no
        // pair would lose the digit after them. Bytes valid in both stay Shift-JIS, the default.
        const auto* s = reinterpret_cast<const unsigned char*>(buf);
        const unsigned char* high = FirstHigh(s, s + len);
        if (high < s + len && DecodesAsUtf8(high, s + len) && !DecodesAsCp932(high, s + len)) {
            if (guessedUtf8) *guessedUtf8 = true;
            return "UTF-8";
        }
        return std::string();
    }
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

// The Shift-JIS of an escaped code point, written at o; its length, at most two bytes ("?" for a
// code point code page 932 cannot hold).
size_t PutEscaped(char* o, unsigned cp)
{
    constexpr std::uint32_t known = 0x80000000u;
    std::uint32_t e = g_escaped[cp].load(std::memory_order_relaxed);
    if (!(e & known)) {
        std::string t = VDxfCodePointText(cp);
        if (t.size() > 2) t = "?";
        e = known | static_cast<std::uint32_t>(t.size()) << 16;
        for (size_t i = 0; i < t.size(); ++i)
            e |= static_cast<std::uint32_t>(static_cast<unsigned char>(t[i])) << (8 * i);
        g_escaped[cp].store(e, std::memory_order_relaxed);
    }
    o[0] = static_cast<char>(e & 0xFF);
    o[1] = static_cast<char>((e >> 8) & 0xFF);
    return (e >> 16) & 3;
}

} // namespace

namespace {

// The escape at p, written at o (room for the escape's own length): the bytes it took, or 0 when
// p starts none; *put the bytes written, never more than it took. A substitute given, a code
// point that code page 932 cannot hold becomes it and sets *lost; without one it becomes "?".
size_t EscapeAt(const char* p, const char* end, char* o, size_t* put, const char* substitute, bool* lost)
{
    if (end - p < 7 || p[0] != '\\' || p[2] != '+') return 0;
    if (p[1] == 'U') {
        const int cp = Hex4(p + 3, end);
        if (cp < 0) return 0;
        *put = PutEscaped(o, static_cast<unsigned>(cp));
        if (substitute && cp != '?' && *put == 1 && o[0] == '?') {
            *put = std::min<size_t>(std::strlen(substitute), 7);
            std::memcpy(o, substitute, *put);
            *lost = true;
        }
        return 7;
    }
    // \M+N followed by the two bytes in hexadecimal; N = 1 is code page 932 itself.
    if (p[1] == 'M' && end - p >= 8 && p[3] >= '0' && p[3] <= '9') {
        const int v = Hex4(p + 4, end);
        if (v < 0) return 0;
        const unsigned char lead = static_cast<unsigned char>(v >> 8), trail = static_cast<unsigned char>(v & 0xFF);
        if (p[3] == '1' && VIsLeadByte(lead) && Pairs().Has(lead, trail)) {
            o[0] = static_cast<char>(lead);
            o[1] = static_cast<char>(trail);
            *put = 2;
        } else {
            o[0] = '?';
            *put = 1;
        }
        return 8;
    }
    return 0;
}

// Out, which must not hold in, is left alone when in holds no escape. An escape never gives more
// bytes than it takes, so the text is written in place into room of its own length.
bool DecodeEscapes(const char* in, size_t len, std::string& out, const char* substitute = nullptr, bool* lost = nullptr)
{
    if (!HasEscape(in, static_cast<unsigned>(len))) return false;
    out.resize(len);
    char* o = &out[0];
    const char* p = in;
    const char* end = p + len;
    while (p < end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (VIsLeadByte(c) && p + 1 < end) {
            o[0] = p[0];
            o[1] = p[1];
            o += 2;
            p += 2;
            continue;
        }
        size_t put = 0;
        if (c == '\\')
            if (const size_t n = EscapeAt(p, end, o, &put, substitute, lost)) {
                p += n;
                o += put;
                continue;
            }
        *o++ = *p++;
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return true;
}

} // namespace

size_t VDxfDecodeEscapeAt(const char* p, const char* end, std::string& out)
{
    char put[8];
    size_t n = 0;
    const size_t taken = EscapeAt(p, end, put, &n, nullptr, nullptr);
    out.append(put, n);
    return taken;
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
constexpr std::uint32_t kUndecodable = 0x20000000u;

// Code sets of two bytes a character, as the substitute path steps through them.
bool IsDoubleByte(const std::string& codeSet) { return codeSet == "CP936" || codeSet == "CP949" || codeSet == "CP950"; }

bool IsTrail(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

VDxfTextDecoder::VDxfTextDecoder(std::string codeSet) : m_codeSet(std::move(codeSet)), m_utf8(m_codeSet == "UTF-8")
{
    // One converter for the whole read: the values of a file are short, and opening one per value
    // cost more than all the converting.
    if (!m_codeSet.empty() && !m_utf8) m_converter = std::make_unique<VTextConverter>("CP932", m_codeSet.c_str());
    // A code page iconv does not know is read as none given: as Shift-JIS.
    if (m_converter && !m_converter->IsOpen()) {
        m_converter.reset();
        m_codeSet.clear();
    }
    // Shift-JIS is kept as it is; of UTF-8 and of the code sets of two bytes a character, iconv
    // turns only the yen sign and the overline into ASCII.
    if (!m_converter || IsDoubleByte(m_codeSet)) return;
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
            const char byte = static_cast<char>(b);
            bytes[b] = kLost | (VDxfDecodesIn(&byte, 1, m_codeSet) ? 0u : kUndecodable);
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

bool VDxfTextDecoder::AppendCodePoint(std::string& out, unsigned cp, const char* seq, unsigned seqLen) const
{
    if (!m_cache) {
        m_cache.reset(new std::uint32_t[0x10000]);
        std::memset(m_cache.get(), 0, 0x10000 * sizeof(std::uint32_t));
    }
    std::uint32_t& e = m_cache[cp];
    if (!(e & kKnown)) {
        // iconv keeps no state between characters, so one character alone converts as it would
        // inside the whole file.
        bool lossless = true;
        const CString t = VUtf8ToCp932(std::string(seq, seqLen), &lossless);
        if (lossless && t.GetLength() > 2) {
            out += t.str();
            return true;
        }
        e = kKnown | (lossless ? static_cast<std::uint32_t>(t.GetLength()) << 16 : kLost);
        if (lossless)
            for (int i = 0; i < t.GetLength(); ++i)
                e |= static_cast<std::uint32_t>(static_cast<unsigned char>(t[i])) << (8 * i);
    }
    if (e & kLost) return false;
    const unsigned n = (e >> 16) & 3;
    if (n > 0) out += static_cast<char>(e & 0xFF);
    if (n > 1) out += static_cast<char>((e >> 8) & 0xFF);
    return true;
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
            if (!AppendCodePoint(text, cp, s, n)) text += '?';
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

void VDxfTextDecoder::Finish(const char* s, size_t n, bool slash, const char* substitute, CString& text,
                             bool* lost) const
{
    std::string& decoded = m_escaped;
    if (slash && DecodeEscapes(s, n, decoded, substitute, lost))
        text = CString(decoded.data(), static_cast<int>(decoded.size()));
    else
        text = CString(s, static_cast<int>(n));
}

void VDxfTextDecoder::DecodeCp932(const char* p, unsigned len, const char* substitute, CString& text, bool* lost,
                                  bool* undecodable) const
{
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    const unsigned char* end = s + len;
    const bool slash = std::memchr(p, '\\', len) != nullptr;
    // Nearly every value decodes: it is taken from the file's bytes as they are.
    const unsigned char* bad = FirstUndecodedCp932(s, end);
    if (bad == end) {
        Finish(p, len, slash, substitute, text, lost);
        return;
    }
    std::string& out = m_work;
    out.assign(p, static_cast<size_t>(bad - s));
    for (const unsigned char* c = bad; c < end;) {
        const VDxfCharStep step = VDxfCp932Step(c, end);
        if (step.decodes)
            out.append(reinterpret_cast<const char*>(c), step.len);
        else
            out += substitute;
        c += step.len;
    }
    *lost = *undecodable = true;
    Finish(out.data(), out.size(), slash, substitute, text, lost);
}

void VDxfTextDecoder::DecodeUtf8(const char* p, unsigned len, const char* substitute, CString& text, bool* lost,
                                 bool* undecodable) const
{
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    const unsigned char* end = s + len;
    const unsigned char* high = FirstHigh(s, end);
    if (high == end) {
        Finish(p, len, std::memchr(p, '\\', len) != nullptr, substitute, text, lost);
        return;
    }
    std::string& out = m_work;
    out.assign(p, static_cast<size_t>(high - s));
    for (const unsigned char* c = high; c < end;) {
        if (*c < 0x80) {
            out += static_cast<char>(*c++);
            continue;
        }
        unsigned cp = 0;
        const VDxfCharStep step = VDxfUtf8Step(c, end, &cp);
        // Code page 932 holds nothing beyond the basic plane.
        if (!step.decodes || cp > 0xFFFF || !AppendCodePoint(out, cp, reinterpret_cast<const char*>(c), step.len)) {
            out += substitute;
            *lost = true;
            *undecodable |= !step.decodes;
        }
        c += step.len;
    }
    // The yen sign converts to the backslash of an escape, as it stands for one in Japanese fonts.
    Finish(out.data(), out.size(), out.find('\\') != std::string::npos, substitute, text, lost);
}

bool VDxfTextDecoder::DecodeSubstituting(const char* p, unsigned len, const char* substitute, CString& text,
                                         bool* changed, bool* undecodable) const
{
    bool lost = false, undecoded = false;
    if (m_codeSet.empty() || m_utf8) {
        if (m_utf8)
            DecodeUtf8(p, len, substitute, text, &lost, &undecoded);
        else
            DecodeCp932(p, len, substitute, text, &lost, &undecoded);
        *changed = lost;
        if (undecodable) *undecodable = undecoded;
        return true;
    }
    if (!m_bytes) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    const unsigned char* end = b + len;
    const bool slash = std::memchr(p, '\\', len) != nullptr;
    const unsigned char* high = FirstHigh(b, end);
    if (high == end) {
        Finish(p, len, slash, substitute, text, &lost);
    } else {
        // Each text is built in the buffer kept for the whole read, which keeps the size of the
        // longest, and copied out once at its own.
        const size_t subLen = std::strlen(substitute);
        std::string& s = m_work;
        const size_t room = static_cast<size_t>(len) * std::max<size_t>(2, subLen);
        if (s.size() < room) s.resize(room);
        char* out = &s[0];
        std::memcpy(out, p, static_cast<size_t>(high - b));
        out += high - b;
        for (const unsigned char* c = high; c < end; ++c) {
            if (*c < 0x80) {
                *out++ = static_cast<char>(*c);
                continue;
            }
            const std::uint32_t e = m_bytes[*c];
            if (e & kLost) {
                std::memcpy(out, substitute, subLen);
                out += subLen;
                lost = true;
                undecoded |= (e & kUndecodable) != 0;
                continue;
            }
            const unsigned n = (e >> 16) & 3;
            if (n > 0) *out++ = static_cast<char>(e & 0xFF);
            if (n > 1) *out++ = static_cast<char>((e >> 8) & 0xFF);
        }
        Finish(s.data(), static_cast<size_t>(out - s.data()), slash, substitute, text, &lost);
    }
    *changed = lost;
    if (undecodable) *undecodable = undecoded;
    return true;
}

const VDxfTextDecoder* VDxfCurrentDecoder() { return t_decoder; }

VDxfDecodeScope::VDxfDecodeScope(const VDxfTextDecoder* decoder) : m_previous(t_decoder) { t_decoder = decoder; }

VDxfDecodeScope::~VDxfDecodeScope() { t_decoder = m_previous; }
