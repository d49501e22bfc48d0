#include "VDxfCodePage.h"

#include "VDxfPair.h"

#include "CString.h"
#include "VTextCodec.h"

#include <cstring>
#include <unordered_map>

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

bool HasHighByte(const char* buf, unsigned len)
{
    for (unsigned i = 0; i < len; ++i)
        if (static_cast<unsigned char>(buf[i]) >= 0x80) return true;
    return false;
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
    if (cp.compare(0, 5, "ANSI_") == 0) digits = cp.c_str() + 5;
    else if (cp.compare(0, 3, "DOS") == 0) digits = cp.c_str() + 3;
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

bool VDxfDecodeEscapes(const std::string& in, std::string& out)
{
    if (!HasEscape(in.data(), static_cast<unsigned>(in.size()))) return false;
    std::unordered_map<unsigned, std::string> cache;
    std::string s;
    s.reserve(in.size());
    const char* p = in.data();
    const char* end = p + in.size();
    while (p < end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (VIsLeadByte(c) && p + 1 < end) {
            s.append(p, 2);
            p += 2;
            continue;
        }
        if (c == '\\' && end - p >= 7 && p[1] == 'U' && p[2] == '+') {
            const int cp = Hex4(p + 3, end);
            if (cp >= 0) {
                auto it = cache.find(static_cast<unsigned>(cp));
                if (it == cache.end()) it = cache.emplace(static_cast<unsigned>(cp), VDxfCodePointText(static_cast<unsigned>(cp))).first;
                s += it->second;
                p += 7;
                continue;
            }
        }
        // \M+N followed by the two bytes in hexadecimal; N = 1 is code page 932 itself.
        if (c == '\\' && end - p >= 8 && p[1] == 'M' && p[2] == '+' && p[3] >= '0' && p[3] <= '9') {
            const int v = Hex4(p + 4, end);
            if (v >= 0) {
                const unsigned char lead = static_cast<unsigned char>(v >> 8), trail = static_cast<unsigned char>(v & 0xFF);
                if (p[3] == '1' && VIsLeadByte(lead) && trail >= 0x40 && trail != 0x7F) {
                    s += static_cast<char>(lead);
                    s += static_cast<char>(trail);
                } else {
                    s += '?';
                }
                p += 8;
                continue;
            }
        }
        s += *p++;
    }
    out.swap(s);
    return true;
}

bool VDxfDecodeText(const char* buf, unsigned len, const std::string& codeSet, std::string& out)
{
    std::string text;
    bool changed = false;
    if (!codeSet.empty() && HasHighByte(buf, len)) {
        const std::string raw(buf, len);
        text = codeSet == "UTF-8" ? VUtf8ToCp932(raw).str() : VCodeSetToCp932(raw, codeSet.c_str()).str();
        changed = true;
    }
    if (!changed && !HasEscape(buf, len)) return false;
    if (!changed) text.assign(buf, len);
    std::string decoded;
    if (VDxfDecodeEscapes(text, decoded)) text.swap(decoded);
    out.swap(text);
    return true;
}
