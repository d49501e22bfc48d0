#include "VDxfFormatCodes.h"

#include "VDxfCodePage.h"
#include "VDxfSubstitute.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The stacked text of "\S up ^ down ;" as "up/down"; the separator may be ^, / or #.
std::string StackedText(const std::string& inner)
{
    std::string out;
    bool separated = false;
    for (size_t i = 0; i < inner.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(inner[i]);
        if (VIsLeadByte(c) && i + 1 < inner.size()) {
            out.append(inner, i, 2);
            ++i;
        } else if (c == '\\' && i + 1 < inner.size()) {
            out += inner[++i];
        } else if (!separated && (c == '^' || c == '/' || c == '#')) {
            out += '/';
            separated = true;
            // "^ " marks the separator with a blank that belongs to it.
            if (c == '^' && i + 1 < inner.size() && inner[i + 1] == ' ') ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the number at i ("2", "-1.5", ".5", "1e3"; with relative, "0.8x" too); 0 for none.
size_t NumberAt(const std::string& s, size_t i, bool relative)
{
    const size_t n = s.size(), from = i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t digits = i;
    while (i < n && IsDigit(s[i])) ++i;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && IsDigit(s[i])) ++i;
    }
    if (i == digits || (i == digits + 1 && s[digits] == '.')) return 0;
    if (i + 1 < n && (s[i] == 'e' || s[i] == 'E')) {
        size_t k = i + 1;
        if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
        if (k < n && IsDigit(s[k])) {
            while (k < n && IsDigit(s[k])) ++k;
            i = k;
        }
    }
    if (relative && i < n && s[i] == 'x') ++i;
    return i - from;
}

// The length of a code of one value at the backslash at i, its closing semicolon included when
// there is one: height, width and tracking (a number, or a factor ending in x), slant (a number),
// colour by index or by red-green-blue value (digits), alignment (one digit). 0 when the letter
// is none of these or no value follows it: the backslash is then the text's own.
size_t ValueCodeAt(const std::string& s, size_t i)
{
    const size_t at = i + 2, n = s.size();
    size_t value = 0;
    switch (s[i + 1]) {
    case 'H':
    case 'W':
    case 'T': value = NumberAt(s, at, true); break;
    case 'Q': value = NumberAt(s, at, false); break;
    case 'C':
    case 'c':
        while (at + value < n && IsDigit(s[at + value])) ++value;
        break;
    case 'A': value = at < n && IsDigit(s[at]) ? 1 : 0; break;
    default: return 0;
    }
    if (value == 0) return 0;
    return 2 + value + (at + value < n && s[at + value] == ';' ? 1 : 0);
}

// The length of a font or paragraph code at the backslash at i, up to and with its semicolon. A
// lower-case font code without one runs to the end of the text; the codes without a semicolon of
// the other letters are no codes (a path such as "C:\Files" keeps its backslash).
size_t CodeToSemicolonAt(const std::string& s, size_t i)
{
    const char k = s[i + 1];
    if (k != 'f' && k != 'F' && k != 'p') return 0;
    const size_t semi = s.find(';', i);
    if (semi != std::string::npos) return semi + 1 - i;
    return k == 'f' ? s.size() - i : 0;
}

// The codes of one letter: under- and overline, strike-through on and off, and the break at a
// dimension line, which plain text does not show.
bool IsLetterCode(char k) { return k != '\0' && std::strchr("oOLlKkX", k) != nullptr; }

// A colour of the codes: an index, or 0x1000000 with a true colour; kOwn is the entity's own.
constexpr long kOwn = -1;
constexpr long kTrue = 0x1000000;

// One scan over the text: each code is taken where it starts, so the text never passes again.
// asWritten: the text as the file wrote it, for the notice: a caret code of a control character
// stays as it is and an escape of a character the drawing cannot hold shows its code point.
class Stripper {
public:
    Stripper(const std::string& s, bool columns, bool asWritten) : m_s(s), m_columns(columns), m_asWritten(asWritten)
    {
        m_out.reserve(s.size());
    }

    std::string Run()
    {
        const size_t n = m_s.size();
        while (m_i < n) {
            const char c = m_s[m_i];
            if (VIsLeadByte(static_cast<unsigned char>(c)) && m_i + 1 < n) {
                Put(m_s.data() + m_i, 2);
                m_i += 2;
            } else if (!(c == '\\' && m_i + 1 < n && Backslash()) && !(c == '%' && Percent()) &&
                       !(c == '^' && Caret())) {
                if (c == '{' || c == '}')
                    Brace(c);
                else
                    Put(&c, 1);
                ++m_i;
            }
        }
        if (m_sizeAtBreak == m_out.size()) m_out.resize(m_out.size() - m_breaksAtEnd);
        return std::move(m_out);
    }

    // A control character became the substitute.
    bool substituted = false;

    // The one colour of every character shown, kOwn when none or several.
    long Colour() const { return m_mixed ? kOwn : m_first; }

private:
    void Put(const char* p, size_t n)
    {
        m_out.append(p, n);
        if (n == 1 && (*p == ' ' || *p == '\t' || *p == '\n')) return;
        if (!m_seen) {
            m_seen = true;
            m_first = m_colour;
        } else if (m_colour != m_first) {
            m_mixed = true;
        }
    }
    void Put(const std::string& t)
    {
        for (size_t k = 0; k < t.size();) {
            const size_t w = VIsLeadByte(static_cast<unsigned char>(t[k])) && k + 1 < t.size() ? 2 : 1;
            Put(t.data() + k, w);
            k += w;
        }
    }
    void LineBreak(bool column)
    {
        m_out += '\n';
        if (!column) return;
        // The column breaks at the end of what is out so far: a text does not end in an empty column.
        m_breaksAtEnd = m_out.size() - 1 == m_sizeAtBreak ? m_breaksAtEnd + 1 : 1;
        m_sizeAtBreak = m_out.size();
    }
    // A group opens with the colour it is in and gives it back as it closes. An escaped brace is
    // taken with its backslash, so a brace met here is a group's whatever byte came before it: the
    // second of an escaped backslash, or the second byte of a character such as 表.
    void Brace(char c)
    {
        if (c == '{') {
            m_groups.push_back(m_colour);
        } else if (!m_groups.empty()) {
            m_colour = m_groups.back();
            m_groups.pop_back();
        }
    }
    void TakeColour(char k, size_t at)
    {
        long v = 0;
        for (size_t j = at; j < m_s.size() && IsDigit(m_s[j]) && v < kTrue; ++j) v = v * 10 + (m_s[j] - '0');
        // By block and by layer are the entity's own colour.
        if (k == 'C') m_colour = v == 0 || v >= 256 ? kOwn : v;
        if (k == 'c') m_colour = kTrue | (v & 0xFFFFFF);
    }
    bool Backslash();
    bool Percent();
    bool Caret();

    const std::string& m_s;
    const bool m_columns, m_asWritten;
    std::string m_out;
    size_t m_i = 0;
    size_t m_breaksAtEnd = 0, m_sizeAtBreak = std::string::npos;
    long m_colour = kOwn, m_first = kOwn;
    bool m_seen = false, m_mixed = false;
    std::vector<long> m_groups;
};

// The code at the backslash at m_i, taken; false when the backslash is the text's own.
bool Stripper::Backslash()
{
    const std::string& s = m_s;
    const size_t i = m_i, n = s.size();
    const char k = s[i + 1];
    size_t code = 0;
    if (k == 'S') {
        // A stacked fraction reads as "1/2"; its closing semicolon goes with the code, an escaped
        // one stays in the fraction.
        size_t semi = i + 2;
        while (semi < n && s[semi] != ';')
            semi += VIsLeadByte(static_cast<unsigned char>(s[semi])) ||
                            (s[semi] == '\\' && semi + 1 < n && s[semi + 1] == ';')
                        ? 2
                        : 1;
        Put(StackedText(s.substr(i + 2, std::min(semi, n) - i - 2)));
        m_i = semi < n ? semi + 1 : n;
    } else if ((code = CodeToSemicolonAt(s, i)) || (code = ValueCodeAt(s, i))) {
        if (k == 'C' || k == 'c') TakeColour(k, i + 2);
        m_i += code;
    } else if (IsLetterCode(k)) {
        m_i += 2;
    } else if (k == '~') {
        Put(" ", 1);
        m_i += 2;
    } else if (k == '\\' || k == '{' || k == '}') {
        // A doubled backslash is one, whatever letter follows: "C:\\Survey" is a path.
        Put(&k, 1);
        m_i += 2;
    } else if (k == 'P' || (k == 'N' && m_columns)) {
        LineBreak(k == 'N');
        m_i += 2;
    } else {
        std::string t;
        const size_t taken = VDxfDecodeEscapeAt(s.data() + i, s.data() + n, t);
        if (!taken) return false;
        if (m_asWritten && t == "?" && s[i + 1] == 'U' && std::strtol(s.substr(i + 3, 4).c_str(), nullptr, 16) != '?')
            t = "<U+" + s.substr(i + 3, 4) + ">";
        Put(t);
        m_i += taken;
    }
    return true;
}

bool Stripper::Percent()
{
    if (m_i + 2 >= m_s.size() || m_s[m_i + 1] != '%') return false;
    const char* sign = nullptr;
    switch (m_s[m_i + 2]) {
    case 'c':
    case 'C': sign = "\x83\xD3"; break;
    case 'd':
    case 'D': sign = "\x81\x8B"; break;
    case 'p':
    case 'P': sign = "\x81\x7D"; break;
    case '%': sign = "%"; break;
    case 'k':
    case 'K':
    case 'o':
    case 'O':
    case 'u':
    case 'U': sign = ""; break;
    default: return false;
    }
    Put(std::string(sign));
    m_i += 3;
    return true;
}

bool Stripper::Caret()
{
    const int code = VDxfCaretCode(m_s.data() + m_i, m_s.data() + m_s.size());
    if (code < 0) return false;
    if (code == '\n') {
        LineBreak(false);
    } else if (code == '\t' || (code >= 0x20 && code != 0x7F)) {
        const char ch = static_cast<char>(code);
        Put(&ch, 1);
    } else if (m_asWritten) {
        Put(m_s.data() + m_i, 2);
    } else {
        // A control character has no glyph: it shows as the substitute, as characters the drawing
        // cannot hold do.
        Put(std::string(kVDxfTextSubstitute));
        substituted = true;
    }
    m_i += 2;
    return true;
}

// The notice quotes each side of a change by at most this many characters, with at most
// kBefore of them before the first change when the text is longer.
constexpr size_t kQuoted = 60;
constexpr size_t kBefore = 20;

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// A unit of a quoted text, which a window takes whole or not at all: a character, or a code point
// or a byte that the notice spells out ("<U+00D8>", "<0x98>"), as wide as its characters.
struct Unit {
    size_t at, len;
};

size_t UnitLength(const std::string& s, size_t k)
{
    const size_t n = s.size();
    if (s[k] == '<' && s.compare(k, 3, "<U+") == 0) {
        size_t e = k + 3;
        while (e < n && e - k - 3 < 6 && IsHex(s[e])) ++e;
        if (e - k - 3 >= 4 && e < n && s[e] == '>') return e + 1 - k;
    }
    if (s[k] == '<' && s.compare(k, 3, "<0x") == 0 && k + 6 <= n && IsHex(s[k + 3]) && IsHex(s[k + 4]) &&
        s[k + 5] == '>')
        return 6;
    return VIsLeadByte(static_cast<unsigned char>(s[k])) && k + 1 < n ? 2 : 1;
}

std::vector<Unit> UnitsOf(const std::string& s)
{
    std::vector<Unit> units;
    for (size_t k = 0; k < s.size();) {
        const size_t len = UnitLength(s, k);
        units.push_back({k, len});
        k += len;
    }
    return units;
}

// A spelt-out unit is as wide as its characters, a character one.
size_t Width(const std::string& s, const Unit& u) { return s[u.at] == '<' ? u.len : 1; }

size_t WidthOf(const std::string& s, const std::vector<Unit>& units)
{
    size_t w = 0;
    for (const Unit& u : units) w += Width(s, u);
    return w;
}

// The text from its unit first on, on one line, at most kQuoted characters, "…" where it is cut.
std::string QuotedFrom(const std::string& s, const std::vector<Unit>& units, size_t first)
{
    std::string q = first > 0 ? "…" : "";
    size_t w = 0, k = first;
    for (; k < units.size() && w + Width(s, units[k]) <= kQuoted; ++k) {
        w += Width(s, units[k]);
        q += s[units[k].at] == '\n' ? std::string(" ") : s.substr(units[k].at, units[k].len);
    }
    if (k < units.size()) q += "…";
    return q;
}

// "was → now", each side a window of the same bound that starts at the same unit, shortly before
// the first one that differs: a long text's change is shown wherever it is, never cut inside.
CString QuotedChange(const std::string& was, const std::string& now)
{
    const std::vector<Unit> a = UnitsOf(was), b = UnitsOf(now);
    size_t first = 0;
    while (first < a.size() && first < b.size() && a[first].len == b[first].len &&
           was.compare(a[first].at, a[first].len, now, b[first].at, b[first].len) == 0)
        ++first;
    size_t begin = 0;
    if (WidthOf(was, a) > kQuoted || WidthOf(now, b) > kQuoted) {
        // The units before the change are the same on both sides.
        begin = first;
        for (size_t w = 0; begin > 0 && w + Width(was, a[begin - 1]) <= kBefore; --begin) w += Width(was, a[begin - 1]);
    }
    return CString(QuotedFrom(was, a, begin) + " → " + QuotedFrom(now, b, begin));
}

} // namespace

CString VDxfChangedTextLine(const std::string& text, bool columns, const std::vector<VDxfWrittenPiece>& pieces)
{
    // The text as the file had it: each value the read changed given back as it was written, the
    // last first so that the places of those before it hold.
    std::string was = text;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        if (it->at <= was.size() && it->nowLen <= was.size() - it->at) was.replace(it->at, it->nowLen, it->shown);
    const std::string shown = Stripper(was, columns, true).Run();
    const std::string out = Stripper(text, columns, false).Run();
    if (shown == out) return CString();
    return QuotedChange(shown, out);
}

void VDxfStripFormatCodes(CString& text, bool columns, const VDxfTextChanges* changes, VDxfCodeColour* colour)
{
    const size_t pieces = changes ? changes->PieceCount() : 0;
    const bool changed = pieces > 0;
    if (text.FindOneOf("\\{}%^") < 0) {
        // No code, no colour of the codes, and the text shows as it is.
        if (colour) *colour = VDxfCodeColour();
        if (changed) VDxfSubstituteLog::NoteText(text.str(), columns, changes->Pieces(), pieces);
        return;
    }
    Stripper stripper(text.str(), columns, false);
    std::string out = stripper.Run();
    if (colour) {
        const long c = stripper.Colour();
        *colour = VDxfCodeColour();
        if (c >= kTrue)
            colour->TrueColor = static_cast<int>(c & 0xFFFFFF);
        else if (c >= 0)
            colour->Color = static_cast<int>(c);
    }
    // Noted by its bytes alone: the notice's two sides are made for the lines it shows.
    if (changed || stripper.substituted)
        VDxfSubstituteLog::NoteText(text.str(), columns, changed ? changes->Pieces() : nullptr, pieces);
    text = CString(std::move(out));
}
