#include "VDxfText.h"

#include "VDxfCodePage.h"
#include "VDxfField.h"
#include "VDxfPair.h"
#include "VDxfSubstitute.h"

#include <algorithm>
#include <cmath>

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

} // namespace

namespace {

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

} // namespace

// One scan over the text: each code is taken where it starts, so the text never passes again.
void VDxfStripFormatCodes(CString& text, bool columns)
{
    if (text.FindOneOf("\\{}%^") < 0) return;
    const std::string& s = text.str();
    const size_t n = s.size();
    std::string out;
    out.reserve(n);
    bool substituted = false;
    // The column breaks at the end of what is out so far: a text does not end in an empty column.
    size_t breaksAtEnd = 0, sizeAtBreak = std::string::npos;
    const auto lineBreak = [&](bool column) {
        out += '\n';
        if (!column) return;
        breaksAtEnd = out.size() - 1 == sizeAtBreak ? breaksAtEnd + 1 : 1;
        sizeAtBreak = out.size();
    };
    size_t i = 0;
    while (i < n) {
        const char c = s[i];
        if (VIsLeadByte(static_cast<unsigned char>(c)) && i + 1 < n) {
            out.append(s, i, 2);
            i += 2;
            continue;
        }
        if (c == '\\' && i + 1 < n) {
            const char k = s[i + 1];
            size_t code = 0;
            if (k == 'S') {
                // A stacked fraction reads as "1/2"; its closing semicolon goes with the code, an
                // escaped one stays in the fraction.
                size_t semi = i + 2;
                while (semi < n && s[semi] != ';')
                    semi += VIsLeadByte(static_cast<unsigned char>(s[semi])) ||
                                    (s[semi] == '\\' && semi + 1 < n && s[semi + 1] == ';')
                                ? 2
                                : 1;
                out += StackedText(s.substr(i + 2, std::min(semi, n) - i - 2));
                i = semi < n ? semi + 1 : n;
            } else if ((code = CodeToSemicolonAt(s, i)) || (code = ValueCodeAt(s, i))) {
                i += code;
            } else if (IsLetterCode(k)) {
                i += 2;
            } else if (k == '~') {
                out += ' ';
                i += 2;
            } else if (k == '\\') {
                // A doubled backslash is one, whatever letter follows: "C:\\Survey" is a path.
                out += '\\';
                i += 2;
            } else if (k == '{' || k == '}') {
                out += k;
                i += 2;
            } else if (k == 'P' || (k == 'N' && columns)) {
                lineBreak(k == 'N');
                i += 2;
            } else if (const size_t taken = VDxfDecodeEscapeAt(s.data() + i, s.data() + n, out)) {
                i += taken;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        if (c == '{' || c == '}') {
            if (i > 0 && s[i - 1] == '\\') out += c;
            ++i;
            continue;
        }
        if (c == '%' && i + 2 < n && s[i + 1] == '%') {
            const char* sign = nullptr;
            switch (s[i + 2]) {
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
            default: break;
            }
            if (sign) {
                out += sign;
                i += 3;
                continue;
            }
        }
        if (c == '^') {
            const int code = VDxfCaretCode(s.data() + i, s.data() + n);
            if (code >= 0) {
                if (code == '\n')
                    lineBreak(false);
                else if (code == '\t' || (code >= 0x20 && code != 0x7F))
                    out += static_cast<char>(code);
                else {
                    // A control character has no glyph: it shows as the substitute, as characters
                    // the drawing cannot hold do.
                    out += kVDxfTextSubstitute;
                    substituted = true;
                }
                i += 2;
                continue;
            }
        }
        out += c;
        ++i;
    }
    if (sizeAtBreak == out.size()) out.resize(out.size() - breaksAtEnd);
    if (substituted) VDxfSubstituteLog::NoteChange(text, CString(out));
    text = CString(std::move(out));
}

namespace {

// The pairs every single-line text shares, from the handle to the second alignment point, for
// TEXT and for the attributes, each of which adds its own.
template <class T> std::vector<VDxfField<T>> TextRows(std::initializer_list<VDxfField<T>> own)
{
    using F = VDxfField<T>;
    std::vector<F> rows{
        F::Handle(5, &T::Handle).Never(),
        F::Enti(&T::Enti),
        F::Fixed(100, "AcDbText"),
        F::Real(10, &T::X),
        F::Real(20, &T::Y),
        F::Real(30, &T::Z),
        F::Real(40, &T::Height),
        F::Text(1, &T::Text),
        F::Real(50, &T::Rotation),
        F::Real(41, &T::WidthFactor),
        F::Real(51, &T::Oblique),
        // An empty name is no style at all; other programs take their standard style for it.
        F::Name(7, &T::StyleName).NotEmpty(),
        // Backward and upside-down texts keep their flags; plain ones write none, as before.
        F::Int(71, &T::Generation).Unless(0),
        F::Int(72, &T::HAlign),
        F::Real(11, &T::AlignX),
        F::Real(21, &T::AlignY),
        F::Real(31, &T::AlignZ),
        F::Real(39, &T::Thickness).Never(),
    };
    rows.insert(rows.end(), own);
    return rows;
}

const VDxfFields<VDxfText>& TextFields()
{
    using F = VDxfField<VDxfText>;
    static const VDxfFields<VDxfText> fields(TextRows<VDxfText>({
        F::Fixed(100, "AcDbText"),
        // Without it a centred or top-aligned text would drop to the baseline in other programs.
        F::Int(73, &VDxfText::VAlign).Unless(0),
    }));
    return fields;
}

// Attributes keep their vertical alignment under 74; their 73 (the field length) is dropped.
const VDxfFields<VDxfAttDef>& AttDefFields()
{
    using F = VDxfField<VDxfAttDef>;
    static const VDxfFields<VDxfAttDef> fields(TextRows<VDxfAttDef>({
        F::Fixed(100, "AcDbAttributeDefinition"),
        F::Text(3, &VDxfAttDef::Prompt),
        F::Text(2, &VDxfAttDef::Tag),
        F::Int(70, &VDxfAttDef::Flags),
        F::Int(74, &VDxfAttDef::VAlign).Unless(0),
    }));
    return fields;
}

const VDxfFields<VDxfAttrib>& AttribFields()
{
    using F = VDxfField<VDxfAttrib>;
    static const VDxfFields<VDxfAttrib> fields(TextRows<VDxfAttrib>({
        F::Fixed(100, "AcDbAttribute"),
        F::Text(2, &VDxfAttrib::Tag),
        F::Int(70, &VDxfAttrib::Flags),
        F::Int(74, &VDxfAttrib::VAlign).Unless(0),
    }));
    return fields;
}

const VDxfFields<VDxfMText>& MTextFields()
{
    using F = VDxfField<VDxfMText>;
    // The insertion point and the axis are world coordinates; the extrusion adds nothing and
    // is not read.
    static const VDxfFields<VDxfMText> fields{
        F::Handle(5, &VDxfMText::Handle).Never(),
        F::Fixed(100, "AcDbMText"),
        F::Enti(&VDxfMText::Enti),
        F::Real(10, &VDxfMText::X),
        F::Real(20, &VDxfMText::Y),
        F::Real(30, &VDxfMText::Z),
        F::Real(40, &VDxfMText::Height),
        F::Real(41, &VDxfMText::Width),
        F::Int(71, &VDxfMText::Attachment),
        // The text of the group 3 pieces and group 1 values is joined in file order.
        F::AppendText(1, &VDxfMText::Text),
        F::AppendText(3, &VDxfMText::Text).Never(),
        // An empty name is no style at all; other programs take their standard style for it.
        F::Name(7, &VDxfMText::StyleName).NotEmpty(),
        F::Real(11, &VDxfMText::AxisX),
        F::Real(21, &VDxfMText::AxisY),
        F::Real(31, &VDxfMText::AxisZ),
        F::Real(50, &VDxfMText::Rotation),
        F::Real(44, &VDxfMText::LineSpacing),
        F::Int(72, &VDxfMText::DrawDirection).Never(),
    };
    return fields;
}

template <class T>
unsigned ReadText(T& text, const VDxfFields<T>& fields, VDxfOcs& ocs, const char* buf, unsigned len, unsigned pos)
{
    return fields.Read(text, buf, len, pos, [&](const VDxfPairReader& r) { return ocs.Take(r); });
}

} // namespace

VDxfRec* VDxfText::Clone() const { return VDxfCloneOf(*this); }

void VDxfText::FinishRead(const VDxfOcs& ocs)
{
    if (!ocs.IsWorld()) {
        ocs.ToWorld(X, Y, Z);
        ocs.ToWorld(AlignX, AlignY, AlignZ);
        double rotation = ocs.AngleToWorld(Rotation);
        // Seen from above a mirrored text reads backwards: the same glyphs, turned half round
        // and marked backward, as the generation flag 2 says.
        if (ocs.Mirrors()) {
            Generation ^= 2;
            rotation = std::fmod(rotation + 180.0, 360.0);
        }
        Rotation = rotation;
    }
    VDxfStripFormatCodes(Text);
}

unsigned VDxfText::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    const unsigned end = ReadText(*this, TextFields(), ocs, buf, len, pos);
    FinishRead(ocs);
    return end;
}

int VDxfText::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "TEXT", Enti.PaperSpace);
    TextFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfAttDef::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfAttDef::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    const unsigned end = ReadText(*this, AttDefFields(), ocs, buf, len, pos);
    FinishRead(ocs);
    return end;
}

int VDxfAttDef::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "ATTDEF", Enti.PaperSpace);
    AttDefFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfAttrib::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfAttrib::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    const unsigned end = ReadText(*this, AttribFields(), ocs, buf, len, pos);
    FinishRead(ocs);
    return end;
}

int VDxfAttrib::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "ATTRIB", Enti.PaperSpace);
    AttribFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfMText::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfMText::Read(const char* buf, unsigned len, unsigned pos)
{
    // The embedded object (from group 101) repeats the text's point, direction and sizes in its
    // own terms, and the column groups (from 75) reuse the codes of the line type scale and the
    // rotation: neither is the text's own. The extended data names the texts that show the
    // further columns of this one.
    bool embedded = false, columns = false, linked = false;
    const unsigned end = MTextFields().Read(*this, buf, len, pos, [&](const VDxfPairReader& r) {
        const int code = r.Code();
        if (code >= 1000) {
            if (code == 1000) {
                if (r.Value().Equals("ACAD_MTEXT_COLUMNS_BEGIN")) linked = true;
                if (r.Value().Equals("ACAD_MTEXT_COLUMNS_END")) linked = false;
            } else if (code == 1005 && linked) {
                DWORD h = 0;
                if (VDxfParseHandle(r.Value(), h) && h) ColumnHandles.push_back(h);
            }
            return true;
        }
        if (code == 101) embedded = true;
        if (code == 75) columns = true;
        return embedded || (columns && (code == 48 || code == 49 || code == 50));
    });
    VDxfStripFormatCodes(Text, true);
    return end;
}

int VDxfMText::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "MTEXT", Enti.PaperSpace);
    MTextFields().Write(file, *this);
    return 1;
}
