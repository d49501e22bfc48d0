#include "VDxfSubstitute.h"

#include "VDxfCodePage.h"
#include "VDxfPair.h"

#include "VTextCodec.h"

#include <algorithm>
#include <cstdio>

const char kVDxfTextSubstitute[] = "〓";
const char kVDxfNameSubstitute[] = "_";

namespace {

thread_local VDxfSubstituteLog* t_log = nullptr;

int Hex(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of the character at p in the code set.
unsigned CharLength(const unsigned char* p, unsigned left, const std::string& codeSet)
{
    const unsigned char c = p[0];
    unsigned n = 1;
    if (codeSet == "UTF-8")
        n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    else if (codeSet.empty())
        n = VIsLeadByte(c) ? 2 : 1;
    else if ((codeSet == "CP936" || codeSet == "CP949" || codeSet == "CP950") && c >= 0x81 && c <= 0xFE)
        n = 2;
    return std::min(n, left);
}

} // namespace

bool VDxfLostCharacters(const char* p, unsigned len, const CString& decoded)
{
    const auto in = std::count(p, p + len, '?');
    const auto out = std::count(decoded.GetString(), decoded.GetString() + decoded.GetLength(), '?');
    return out > in;
}

CString VDxfDecodeSubstituted(const char* p, unsigned len, const std::string& codeSet, const char* substitute,
                              bool* changed)
{
    bool lost = false;
    std::string out;
    out.reserve(len + 8);
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    unsigned i = 0;
    while (i < len) {
        const unsigned char c = s[i];
        // \U+XXXX is the same in every code set.
        if (c == '\\' && len - i >= 7 && s[i + 1] == 'U' && s[i + 2] == '+') {
            int cp = 0;
            bool hex = true;
            for (unsigned k = 3; k < 7 && hex; ++k) {
                const int d = Hex(static_cast<char>(s[i + k]));
                hex = d >= 0;
                cp = cp * 16 + d;
            }
            if (hex) {
                const std::string t = VDxfCodePointText(static_cast<unsigned>(cp));
                if (t == "?" && cp != '?') {
                    out += substitute;
                    lost = true;
                } else {
                    out += t;
                }
                i += 7;
                continue;
            }
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const unsigned n = CharLength(s + i, len - i, codeSet);
        const std::string seq(p + i, n);
        if (codeSet.empty()) {
            out += seq;
        } else {
            bool lossless = true;
            const CString t =
                codeSet == "UTF-8" ? VUtf8ToCp932(seq, &lossless) : VCodeSetToCp932(seq, codeSet.c_str(), &lossless);
            if (!lossless || t.IsEmpty()) {
                out += substitute;
                lost = true;
            } else {
                out += t.str();
            }
        }
        i += n;
    }
    std::string decoded;
    if (VDxfDecodeEscapes(out, decoded)) out.swap(decoded);
    if (changed) *changed = lost;
    return CString(std::move(out));
}

bool VDxfDecodeNameCarets(CString& name)
{
    const std::string& in = name.str();
    const char* p = in.data();
    const char* end = p + in.size();
    std::string out;
    out.reserve(in.size());
    bool substituted = false;
    while (p < end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (VIsLeadByte(c) && end - p >= 2) {
            out.append(p, 2);
            p += 2;
            continue;
        }
        const int code = VDxfCaretCode(p, end);
        if (code < 0) {
            out += *p++;
            continue;
        }
        if (code < 0x20 || code == 0x7F) {
            out += kVDxfNameSubstitute;
            substituted = true;
        } else {
            out += static_cast<char>(code);
        }
        p += 2;
    }
    name = CString(std::move(out));
    return substituted;
}

VDxfSubstituteLog::VDxfSubstituteLog() : m_previous(t_log) { t_log = this; }

VDxfSubstituteLog::~VDxfSubstituteLog() { t_log = m_previous; }

namespace {

// The file's bytes as they read, each character code page 932 cannot hold as its code point
// ("<U+00D8>"), so that the user sees what was there.
CString Shown(const char* p, unsigned len, std::unique_ptr<VTextConverter>* toUtf8)
{
    const VDxfTextDecoder* d = VDxfCurrentDecoder();
    const std::string codeSet = d ? d->CodeSet() : std::string();
    std::string utf8(p, len);
    if (!codeSet.empty() && codeSet != "UTF-8") {
        // One converter for the read: a file of another code page may change every text it holds.
        if (!*toUtf8) *toUtf8 = std::make_unique<VTextConverter>("UTF-8", codeSet.c_str());
        if ((*toUtf8)->IsOpen()) utf8 = (*toUtf8)->Convert(utf8, "?");
    } else if (codeSet.empty()) {
        utf8 = VCp932ToUtf8(CString(p, static_cast<int>(len)));
    }
    std::string out;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = s[i];
        const size_t n = std::min<size_t>(c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1, utf8.size() - i);
        const std::string seq = utf8.substr(i, n);
        bool lossless = c < 0x80;
        const CString t = lossless ? CString(seq) : VUtf8ToCp932(seq, &lossless);
        if (lossless && !t.IsEmpty()) {
            out += t.str();
        } else {
            unsigned cp = n == 1 ? c : c & (0xFF >> (n + 1));
            for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
            char buf[16];
            std::snprintf(buf, sizeof buf, "<U+%04X>", cp);
            out += buf;
        }
        i += n;
    }
    return CString(std::move(out));
}

bool IsNameCode(int code) { return code == 2 || code == 3 || code == 6 || code == 7 || code == 8; }

} // namespace

void VDxfSubstituteLog::SetSource(const char* buf, unsigned len)
{
    m_buf = buf;
    m_len = len;
    m_namesTaken = false;
}

void VDxfSubstituteLog::Note(const char* p, unsigned len, const CString& decoded)
{
    if (t_log) NoteChange(Shown(p, len, &t_log->m_toUtf8), decoded);
}

void VDxfSubstituteLog::NoteChange(const CString& old, const CString& now)
{
    if (t_log) t_log->m_changed.Add(old + " → " + now);
}

void VDxfSubstituteLog::TakeNamesOfSource()
{
    m_namesTaken = true;
    if (!m_buf) return;
    // Each value of a name's group once: the many entities of a layer name it again and again.
    std::unordered_set<std::string> seen;
    unsigned pos = 0;
    while (pos < m_len) {
        const VDxfSpan code = VDxfTakeLine(m_buf, m_len, pos).Trimmed();
        const VDxfSpan value = VDxfTakeLine(m_buf, m_len, pos);
        const int c = VDxfCodeNumber(code);
        if (c == VDXF_BAD_CODE) break;
        if (!IsNameCode(c) || !seen.emplace(value.ptr, value.len).second) continue;
        CString text;
        if (!VDxfDecodeValue(value, kVDxfNameSubstitute, &text)) m_plain.insert(text.str());
    }
}

CString VDxfSubstituteLog::KeepApart(const char* p, unsigned len, const CString& decoded)
{
    VDxfSubstituteLog* log = t_log;
    if (!log) return decoded;
    const std::string bytes(p, len);
    const auto it = log->m_names.find(bytes);
    if (it != log->m_names.end()) return it->second;
    if (!log->m_namesTaken) log->TakeNamesOfSource();
    CString name = decoded;
    for (int k = 2; log->m_plain.count(name.str()) || log->m_given.count(name.str()); ++k)
        name.Format("%s_%d", decoded.GetString(), k);
    log->m_given.insert(name.str());
    log->m_names.emplace(bytes, name);
    return name;
}

CString VDxfSubstitutedNotice(const VDxfChangedValues& changed)
{
    CString text("図面で扱えない文字を置き換えて読み込みました (文字列では「〓」、名前では「_」と番号)。");
    const size_t shown = std::min<size_t>(changed.size(), 10);
    for (size_t i = 0; i < shown; ++i) text += CString("\n") + changed[i];
    if (changed.size() > shown) {
        CString more;
        more.Format("\nほか %d 件", static_cast<int>(changed.size() - shown));
        text += more;
    }
    return text;
}
