#include "VDxfSubstitute.h"

#include "VDxfCodePage.h"
#include "VDxfPair.h"

#include "VTextCodec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

const char kVDxfTextSubstitute[] = "〓";
const char kVDxfNameSubstitute[] = "_";

namespace {

thread_local VDxfSubstituteLog* t_log = nullptr;
thread_local VDxfTextChanges* t_text = nullptr;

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

namespace {

// What a character code page 932 cannot hold becomes in a conversion of a whole value: DEL, which
// no other character converts to, so the walk beside the value's characters knows it for a loss.
constexpr char kLostMark[] = "\x7F";

// A converter from a file's code set kept for this thread's reads, which convert the file's values
// one at a time and open one only when the code set changes: a file whose every text is changed
// asks for one for each, and opening iconv each time cost more than reading the text.
struct KeptConverter {
    std::string from;
    std::unique_ptr<VTextConverter> converter;
};

const VTextConverter& Kept(KeptConverter& kept, const char* to, const std::string& codeSet)
{
    if (!kept.converter || kept.from != codeSet) {
        kept.converter = std::make_unique<VTextConverter>(to, codeSet.c_str());
        kept.from = codeSet;
    }
    return *kept.converter;
}

const VTextConverter& ToCp932(const std::string& codeSet)
{
    thread_local KeptConverter kept;
    return Kept(kept, "CP932", codeSet);
}

const VTextConverter& ToUtf8From(const std::string& codeSet)
{
    thread_local KeptConverter kept;
    return Kept(kept, "UTF-8", codeSet);
}

// The length of the Shift-JIS character at j of a conversion, 0 when none starts there.
size_t CharAt(const std::string& converted, size_t j)
{
    if (j >= converted.size()) return 0;
    const size_t n = VIsLeadByte(static_cast<unsigned char>(converted[j])) ? 2 : 1;
    return j + n <= converted.size() ? n : 0;
}

// The code point of an escape \U+XXXX at s, the same in every code set, or -1 when none starts there.
int EscapedCodePoint(const unsigned char* s, unsigned left)
{
    if (left < 7 || s[0] != '\\' || s[1] != 'U' || s[2] != '+') return -1;
    int cp = 0;
    for (unsigned k = 3; k < 7; ++k) {
        const int d = Hex(static_cast<char>(s[k]));
        if (d < 0) return -1;
        cp = cp * 16 + d;
    }
    return cp;
}

// The Shift-JIS of an escaped code point, or the substitute when code page 932 cannot hold it.
void AppendEscaped(std::string& out, int cp, const char* substitute, bool* lost)
{
    const std::string t = VDxfCodePointText(static_cast<unsigned>(cp));
    if (t == "?" && cp != '?') {
        out += substitute;
        *lost = true;
    } else {
        out += t;
    }
}

// The value converted whole and walked beside its own characters, each lost one taking the
// substitute and each escape read. False when the conversion does not line up a character for a
// character, and the value goes a character at a time.
bool DecodeWhole(const char* p, unsigned len, const std::string& codeSet, const char* substitute, std::string& out,
                 bool* lost)
{
    const VTextConverter& converter = ToCp932(codeSet);
    if (!converter.IsOpen()) return false;
    const std::string converted = converter.Convert(std::string(p, len), kLostMark);
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    size_t j = 0;
    unsigned i = 0;
    while (i < len) {
        const unsigned char c = s[i];
        const int cp = c == '\\' ? EscapedCodePoint(s + i, len - i) : -1;
        if (cp >= 0) {
            // The escape's ASCII came through as itself.
            if (converted.compare(j, 7, p + i, 7) != 0) return false;
            AppendEscaped(out, cp, substitute, lost);
            i += 7;
            j += 7;
            continue;
        }
        if (c < 0x80) {
            if (j >= converted.size() || converted[j] != static_cast<char>(c)) return false;
            out += static_cast<char>(c);
            ++i;
            ++j;
            continue;
        }
        if (j < converted.size() && converted[j] == kLostMark[0]) {
            out += substitute;
            *lost = true;
            ++j;
        } else {
            const size_t n = CharAt(converted, j);
            if (n == 0) return false;
            out.append(converted, j, n);
            j += n;
        }
        i += CharLength(s + i, len - i, codeSet);
    }
    return j == converted.size();
}

void DecodeByCharacter(const char* p, unsigned len, const std::string& codeSet, const char* substitute,
                       std::string& out, bool* lost)
{
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    unsigned i = 0;
    while (i < len) {
        const unsigned char c = s[i];
        const int cp = c == '\\' ? EscapedCodePoint(s + i, len - i) : -1;
        if (cp >= 0) {
            AppendEscaped(out, cp, substitute, lost);
            i += 7;
            continue;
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
                *lost = true;
            } else {
                out += t.str();
            }
        }
        i += n;
    }
}

} // namespace

CString VDxfDecodeSubstituted(const char* p, unsigned len, const std::string& codeSet, const char* substitute,
                              bool* changed)
{
    bool lost = false;
    std::string out;
    out.reserve(len + 8);
    if (codeSet.empty() || !DecodeWhole(p, len, codeSet, substitute, out, &lost)) {
        out.clear();
        lost = false;
        DecodeByCharacter(p, len, codeSet, substitute, out, &lost);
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

void AppendCodePointMark(std::string& out, unsigned cp)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "<U+%04X>", cp);
    out += buf;
}

// A byte that decodes as no character of the file's code set, spelt out.
void AppendByteMark(std::string& out, unsigned char b)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "<0x%02X>", b);
    out += buf;
}

// UTF-8 as it shows: each character code page 932 holds as itself, each other by its code point.
void ShowUtf8(const unsigned char* s, const unsigned char* end, std::string& out)
{
    while (s < end) {
        unsigned cp = 0;
        const VDxfCharStep step = VDxfUtf8Step(s, end, &cp);
        if (!step.decodes) {
            for (unsigned k = 0; k < step.len; ++k) AppendByteMark(out, s[k]);
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else {
            bool lossless = true;
            const CString t = VUtf8ToCp932(std::string(reinterpret_cast<const char*>(s), step.len), &lossless);
            if (lossless && !t.IsEmpty())
                out += t.str();
            else
                AppendCodePointMark(out, cp);
        }
        s += step.len;
    }
}

bool IsNameCode(int code) { return code == 2 || code == 3 || code == 6 || code == 7 || code == 8; }

} // namespace

CString VDxfShownValue(const char* p, unsigned len, const std::string& codeSet)
{
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    const unsigned char* end = s + len;
    std::string out;
    if (codeSet.empty()) {
        while (s < end) {
            const VDxfCharStep step = VDxfCp932Step(s, end);
            if (step.decodes)
                out.append(reinterpret_cast<const char*>(s), step.len);
            else
                AppendByteMark(out, *s);
            s += step.len;
        }
    } else if (codeSet == "UTF-8") {
        ShowUtf8(s, end, out);
    } else {
        // A character at a time, so that the bytes of one that does not decode show as they are.
        const VTextConverter& toUtf8 = ToUtf8From(codeSet);
        while (s < end) {
            const unsigned n = CharLength(s, static_cast<unsigned>(end - s), codeSet);
            bool lossless = toUtf8.IsOpen();
            const std::string u =
                lossless ? toUtf8.Convert(std::string(reinterpret_cast<const char*>(s), n), "", &lossless) : "";
            if (lossless) {
                const auto* us = reinterpret_cast<const unsigned char*>(u.data());
                ShowUtf8(us, us + u.size(), out);
            } else {
                for (unsigned k = 0; k < n; ++k) AppendByteMark(out, s[k]);
            }
            s += n;
        }
    }
    return CString(std::move(out));
}

void VDxfSubstituteLog::SetSource(const char* buf, unsigned len)
{
    m_buf = buf;
    m_len = len;
    m_namesTaken = false;
}

VDxfSubstituteLog* VDxfSubstituteLog::Current()
{
    VDxfSubstituteLog* log = t_log;
    if (log && !log->m_codeSetTaken) {
        const VDxfTextDecoder* d = VDxfCurrentDecoder();
        log->m_changed.SetCodeSet(d ? d->CodeSet() : std::string());
        log->m_codeSetTaken = true;
    }
    return log;
}

void VDxfSubstituteLog::CountUndecodable(const char* p)
{
    const bool inSource = m_buf && p >= m_buf && p <= m_buf + m_len;
    m_changed.CountUndecodable(inSource ? VDxfLineNumber(m_buf, m_len, static_cast<unsigned>(p - m_buf)) : 0);
}

void VDxfSubstituteLog::Note(const char* p, unsigned len, const CString& decoded, bool undecodable)
{
    // The same bytes become the same value: the many entities of one layer each name it.
    VDxfSubstituteLog* log = Current();
    if (log && log->m_changed.AddRead(p, len, decoded) && undecodable) log->CountUndecodable(p);
}

void VDxfSubstituteLog::NoteText(const std::string& text, bool columns, const VDxfChangedPiece* pieces, size_t n)
{
    VDxfSubstituteLog* log = Current();
    if (!log || !log->m_changed.AddText(text, columns, pieces, n)) return;
    for (size_t k = 0; k < n; ++k)
        if (pieces[k].undecodable) {
            log->CountUndecodable(pieces[k].bytes);
            break;
        }
}

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n' || c == '\0'; }

// Where the line holding the byte at i begins.
unsigned LineStart(const char* buf, unsigned i)
{
    while (i > 0 && !IsLineEnd(buf[i - 1])) --i;
    return i;
}

// The line before the one beginning at start, which must not be the first; CR LF ends one line.
VDxfSpan LineBefore(const char* buf, unsigned start)
{
    unsigned end = start - 1;
    if (buf[end] == '\n' && end > 0 && buf[end - 1] == '\r') --end;
    const unsigned begin = LineStart(buf, end);
    VDxfSpan line;
    line.ptr = buf + begin;
    line.len = end - begin;
    return line;
}

// The "+" at i is that of an escape that may spell "_" (U+005F).
bool SpellsLowLine(const char* buf, unsigned len, unsigned i)
{
    return i > 0 && buf[i - 1] == 'U' && len - i >= 4 && std::memcmp(buf + i + 1, "005", 3) == 0;
}

} // namespace

void VDxfSubstituteLog::TakePlainName(const VDxfSpan& value, std::unordered_set<std::string>& seen)
{
    if (!seen.emplace(value.ptr, value.len).second) return;
    CString text;
    if (!VDxfDecodeValue(value, kVDxfNameSubstitute, &text)) m_plain.insert(text.str());
}

void VDxfSubstituteLog::TakeNamesOfSource()
{
    m_namesTaken = true;
    if (!m_buf) return;
    // Each value of a name's group once: the many entities of a layer name it again and again.
    std::unordered_set<std::string> seen;
    const VDxfTextDecoder* d = VDxfCurrentDecoder();
    if (d && !d->LowLineFromItself()) {
        unsigned pos = 0;
        while (pos < m_len) {
            const VDxfSpan code = VDxfTakeLine(m_buf, m_len, pos).Trimmed();
            const VDxfSpan value = VDxfTakeLine(m_buf, m_len, pos);
            const int c = VDxfCodeNumber(code);
            if (c == VDXF_BAD_CODE) break;
            if (IsNameCode(c)) TakePlainName(value, seen);
        }
        return;
    }
    // A changed name holds the substitute "_", and so must any name it could fall into, so only
    // the lines that hold one, as itself or as an escape, need reading: a walk of the whole file
    // cost a third of the read of a file whose every layer name changed. A line holding one after
    // a line of a name's code is taken as a name, whether the walk would pair them so or not: a
    // name too many only costs a number that was not needed.
    for (const char mark : {'_', '+'}) {
        const char* p = m_buf;
        while ((p = static_cast<const char*>(std::memchr(p, mark, m_buf + m_len - p))) != nullptr) {
            const unsigned at = static_cast<unsigned>(p - m_buf);
            ++p;
            if (mark == '+' && !SpellsLowLine(m_buf, m_len, at)) continue;
            unsigned pos = LineStart(m_buf, at);
            const unsigned start = pos;
            const VDxfSpan value = VDxfTakeLine(m_buf, m_len, pos);
            p = m_buf + std::min(pos, m_len);
            if (start > 0 && IsNameCode(VDxfCodeNumber(LineBefore(m_buf, start).Trimmed()))) TakePlainName(value, seen);
        }
    }
}

bool VDxfSubstituteLog::KeptName(const char* p, unsigned len, CString* name)
{
    const VDxfSubstituteLog* log = t_log;
    if (!log || log->m_names.empty()) return false;
    const auto it = log->m_names.find(std::string(p, len));
    if (it == log->m_names.end()) return false;
    *name = it->second;
    return true;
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

namespace {

std::vector<VDxfChangedPiece>& PieceStore()
{
    thread_local std::vector<VDxfChangedPiece> store;
    return store;
}

} // namespace

VDxfTextChanges::VDxfTextChanges(const CString& text, bool appends)
    : m_text(text), m_appends(appends), m_previous(t_text)
{
    t_text = this;
}

VDxfTextChanges::~VDxfTextChanges()
{
    t_text = m_previous;
    if (m_count > 0) Drop();
}

void VDxfTextChanges::Drop()
{
    PieceStore().resize(m_first);
    m_count = 0;
}

const VDxfChangedPiece* VDxfTextChanges::Pieces() const { return PieceStore().data() + m_first; }

bool VDxfTextChanges::Hold(const char* p, unsigned len, const CString& decoded, bool undecodable)
{
    VDxfTextChanges* c = t_text;
    if (!c || !c->m_expect || !t_log) return false;
    const size_t at = c->m_appends ? static_cast<size_t>(c->m_text.GetLength()) : 0;
    // Only the innermost text holds, and a text read inside it leaves the store as it found it,
    // so a text's pieces stay together at the end of the store.
    std::vector<VDxfChangedPiece>& store = PieceStore();
    if (c->m_count == 0) c->m_first = store.size();
    store.push_back({at, static_cast<size_t>(decoded.GetLength()), p, len, undecodable});
    ++c->m_count;
    return true;
}

namespace {

// The code page a file's texts were read in, as a user knows it from the file's header.
CString CodePageName(const std::string& codeSet)
{
    if (codeSet.empty()) return "Shift-JIS";
    if (codeSet.compare(0, 2, "CP") == 0) return CString(("ANSI_" + codeSet.substr(2)).c_str());
    return CString(codeSet.c_str());
}

} // namespace

CString VDxfSubstitutedNotice(const VDxfChangedValues& changed)
{
    CString text;
    if (changed.ReadAsUtf8())
        text +=
            "このファイルには文字コードの指定がなく、Shift-JIS としては読めないため UTF-8 として読み込みました。\n\n";
    if (changed.Undecodable() > 0) {
        CString undecodable;
        undecodable.Format("ファイルの文字コード (%s) では読めないバイトを含む値が %d 件あり、読めない部分を「〓」"
                           "(名前では「_」) に置き換えました。最初は %u 行目です。\n\n",
                           CodePageName(changed.CodeSet()).GetString(), static_cast<int>(changed.Undecodable()),
                           changed.FirstUndecodableLine());
        text += undecodable;
    }
    if (changed.empty()) {
        text.TrimRight();
        return text;
    }
    text += "図面で扱えない文字を置き換えて読み込みました (文字列では「〓」、名前では「_」と番号)。";
    // A text whose change its codes hide has no line; the rest are counted as they stand.
    constexpr size_t kLines = 10;
    size_t lines = 0, left = changed.size(), i = 0;
    for (; i < changed.size() && lines < kLines; ++i) {
        const CString line = changed[i];
        --left;
        if (line.IsEmpty()) continue;
        text += CString("\n") + line;
        ++lines;
    }
    if (left > 0) {
        CString more;
        more.Format("\nほか %d 件", static_cast<int>(left));
        text += more;
    }
    return text;
}
