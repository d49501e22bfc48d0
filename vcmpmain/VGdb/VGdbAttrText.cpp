// The attribute file: Shift-JIS text, one record per line, fields separated by commas.

#include "VGdbAttr.h"

#include "CFile.h"
#include "CMemFile.h"
#include "VFileIO.h"
#include "VFontCache.h"
#include "VGdbSaveFile.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {
// A count line above this describes no table a drawing can hold (indexes are at most 16 bits).
constexpr long long kMaxCount = 65536;

// A text that holds a comma, or starts like a quoted one, is quoted with its quotes doubled;
// every other text is written as it is.
CString TextField(const CString& s)
{
    const std::string& t = s.str();
    const size_t first = t.find_first_not_of(' ');
    // Searching bytes is enough in Shift-JIS: comma, quote and blank are never the second byte of
    // a two-byte character. A leading quote, even after blanks, forces quoting because Next skips
    // blanks and would take it for an opening quote.
    const bool quote = t.find(',') != std::string::npos || (first != std::string::npos && t[first] == '"');
    if (!quote) return s;
    std::string q = "\"";
    for (char c : t) {
        q += c;
        if (c == '"') q += '"';
    }
    q += '"';
    return CString(std::move(q));
}

int PutLine(CFile* f, const CString& line)
{
    return VFileWrite(f, line.GetString(), static_cast<UINT>(line.GetLength()));
}

// Walks the fields of one line. A field ends at the next comma; the text after the final
// comma is a field only when it is not empty.
class Fields {
public:
    explicit Fields(std::string line) : m_line(std::move(line)) {}

    // Gives the next field without its leading blanks; trailing ones stay. The text flag allows
    // the quoted form and is passed just for names and font faces. On false the line has no more
    // fields and out is unchanged.
    bool Next(std::string* out, bool text = false)
    {
        const size_t len = m_line.size();
        if (m_pos > len) return false;
        size_t p = m_pos;
        while (p < len && m_line[p] == ' ') ++p;
        // When Quoted refuses, m_pos is still at the field's start and the same bytes are read
        // again as plain text.
        if (text && p < len && m_line[p] == '"' && Quoted(p, out)) return true;
        const size_t comma = m_line.find(',', m_pos);
        if (comma == std::string::npos) {
            // VN,A, gives VN and A and then stops here. An empty field closed by a comma still
            // counts, so VN,, yields an empty name.
            if (m_pos >= len) {
                m_pos = len + 1;
                return false;
            }
            *out = m_line.substr(p);
            m_pos = len + 1;
            return true;
        }
        *out = p < comma ? m_line.substr(p, comma - p) : std::string();
        m_pos = comma + 1;
        return true;
    }

private:
    // A quoted text ends at a single quote that is followed by blanks and a comma or the line end.
    bool Quoted(size_t p, std::string* out)
    {
        std::string v;
        size_t i = p + 1;
        const size_t len = m_line.size();
        while (i < len) {
            if (m_line[i] == '"') {
                if (i + 1 < len && m_line[i + 1] == '"') {
                    v += '"';
                    i += 2;
                    continue;
                }
                size_t j = i + 1;
                while (j < len && m_line[j] == ' ') ++j;
                // A quote followed by other text does not close the field: "A" wide, is read as
                // plain text with its quotes kept. Neither out nor m_pos has been touched yet.
                if (j < len && m_line[j] != ',') return false;
                *out = v;
                m_pos = j < len ? j + 1 : len + 1;
                return true;
            }
            v += m_line[i++];
        }
        return false;
    }

    std::string m_line;
    size_t m_pos = 0;
};

// The leading integer of a field; none gives 0. Out-of-range values saturate.
long long LeadInt(const std::string& s)
{
    // Leading blanks are already gone, since Next skips them. Reading stops at the first character
    // that is not a digit, so 12mm gives 12 and -x gives 0.
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        // Once v reaches a tenth of the largest value, further digits are dropped, so the product
        // cannot overflow. The result is still far beyond the int range, where LeadInt32 clamps
        // it.
        if (v < std::numeric_limits<long long>::max() / 10) v = v * 10 + (s[i] - '0');
    }
    return neg ? -v : v;
}

// Clamps instead of cutting off the high bits: 4294967296 would become 0 in a plain cast and, as
// an index, address entry 0. As the largest int it fails the range check in ApplyLine.
int LeadInt32(const std::string& s)
{
    const long long v = LeadInt(s);
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// The leading decimal number of a field, read in the C locale; none, or one that is not finite,
// gives 0.
double LeadDouble(const std::string& s)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t digits = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    }
    // Neither an empty digit run nor a lone point is a number, while .5 and 5. pass. Beyond this
    // return s is not empty, which s[0] below needs.
    if (i == digits || (i == digits + 1 && s[digits] == '.')) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // The exponent counts only with a digit behind it: 2e3 gives 2000, but 2e+ stops before
        // the e and gives 2.
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
            i = j;
        }
    }
    // from_chars accepts a leading minus but not a plus.
    const size_t from = s[0] == '+' ? 1 : 0;
    double v = 0.0;
    const auto res = std::from_chars(s.data() + from, s.data() + i, v);
    if (res.ec != std::errc() || !std::isfinite(v)) return 0.0;
    return v;
}

CString Name(const std::string& s)
{
    CString t(s);
    t.Trim(' ');
    return t;
}

// The digit after the letter tells an entry such as P12 from a count line such as PC. It also lets
// IndexOf drop the first character and find a number without a sign.
bool IsTag(const std::string& f, char letter) { return f.size() >= 2 && f[0] == letter && f[1] >= '0' && f[1] <= '9'; }

int IndexOf(const std::string& f) { return LeadInt32(f.substr(1)); }

// Reads three colour components; the colour changes only when all three are there.
bool ReadColor(Fields& fl, DWORD* color)
{
    // An empty field counts as there and gives 0. Each part keeps its low 8 bits, so 300 becomes
    // 44. Red is the lowest byte, where GetRValue finds it: 255,128,0 gives 33023.
    std::string r, g, b;
    if (!fl.Next(&r) || !fl.Next(&g) || !fl.Next(&b)) return false;
    *color = static_cast<DWORD>((LeadInt(r) & 0xFF) + 256 * (LeadInt(g) & 0xFF) + 65536 * (LeadInt(b) & 0xFF));
    return true;
}

// Grows or shrinks a table to the count of its count line.
template <typename Num, typename Add, typename Del> void FitCount(Fields& fl, Num num, Add add, Del del)
{
    // A line with no count changes nothing, but a count without digits reads as 0 and empties the
    // table, as a negative one does. Removal starts at the last entry, so the others keep their
    // index: PC,3, on five pens deletes 4, then 3.
    std::string v;
    if (!fl.Next(&v)) return;
    const long long n = LeadInt(v);
    if (n > kMaxCount) return;
    while (num() < n) add();
    while (num() > (n < 0 ? 0 : n)) del(num() - 1);
}

// Applies one record to the tables, chosen by its first field. An entry line changes an existing
// entry and is dropped when its index lies outside the table, so a count line must come before the
// entries it makes room for. Fields are stored as they are read: P0,Thin, renames pen 0 and keeps
// its width and colour. Unknown first fields are ignored.
void ApplyLine(VGdbAttr& a, const std::string& line)
{
    Fields fl(line);
    std::string f0;
    if (!fl.Next(&f0)) return;
    std::string v;
    if (f0 == "VV") return;
    if (f0 == "VN") {
        if (fl.Next(&v, true)) a.name() = Name(v);
        return;
    }
    if (f0 == "PC") {
        FitCount(
            fl, [&] { return a.GetPenNum(); }, [&] { a.AddPen(); }, [&](int i) { a.DelPen(i); });
        return;
    }
    if (IsTag(f0, 'P')) {
        const int i = IndexOf(f0);
        if (i < 0 || i >= a.GetPenNum()) return;
        VCPen* e = a.Pen(i);
        if (!fl.Next(&v, true)) return;
        e->name = Name(v);
        if (!fl.Next(&v)) return;
        e->width = LeadDouble(v);
        ReadColor(fl, &e->color);
        return;
    }
    if (f0 == "SC") {
        FitCount(
            fl, [&] { return a.GetLineNum(); }, [&] { a.AddLine(); }, [&](int i) { a.DelLine(i); });
        return;
    }
    if (IsTag(f0, 'S')) {
        const int i = IndexOf(f0);
        if (i < 0 || i >= a.GetLineNum()) return;
        VCLine* e = a.Line(i);
        if (!fl.Next(&v, true)) return;
        e->name = Name(v);
        if (!fl.Next(&v)) return;
        e->num = static_cast<BYTE>(LeadInt(v) & 0xFF);
        for (double& size : e->size) {
            if (!fl.Next(&v)) return;
            size = LeadDouble(v);
        }
        // Once all ten sizes are read the flags are replaced, so a line without the last field
        // clears them. A non-zero number sets just bit 0, the one bit WriteT stores.
        e->flags = 0;
        if (fl.Next(&v) && LeadInt(v) != 0) e->flags = 1;
        return;
    }
    if (f0 == "CC") {
        FitCount(
            fl, [&] { return a.GetColorNum(); }, [&] { a.AddColor(); }, [&](int i) { a.DelColor(i); });
        return;
    }
    if (IsTag(f0, 'C')) {
        const int i = IndexOf(f0);
        if (i < 0 || i >= a.GetColorNum()) return;
        VCColor* e = a.Color(i);
        if (!fl.Next(&v, true)) return;
        e->name = Name(v);
        ReadColor(fl, &e->color);
        return;
    }
    if (f0 == "DC") return; // the text form never changes how many display numbers there are
    if (IsTag(f0, 'D')) {
        const int i = IndexOf(f0);
        if (i < 0 || i >= a.GetDispNoNum()) return;
        if (fl.Next(&v, true)) a.DispNo(i)->name = Name(v);
        return;
    }
    if (f0 == "AC") {
        FitCount(
            fl, [&] { return a.GetArrowNum(); }, [&] { a.AddArrow(); }, [&](int i) { a.DelArrow(i); });
        return;
    }
    if (IsTag(f0, 'A')) {
        const int i = IndexOf(f0);
        if (i < 0 || i >= a.GetArrowNum()) return;
        VCArrow* e = a.Arrow(i);
        if (!fl.Next(&v, true)) return;
        e->name = Name(v);
        if (!fl.Next(&v)) return;
        e->type = static_cast<BYTE>(LeadInt(v) & 0xFF);
        if (!fl.Next(&v)) return;
        e->size1 = static_cast<std::uint16_t>(LeadInt(v) & 0xFFFF);
        if (!fl.Next(&v)) return;
        e->size2 = static_cast<std::uint16_t>(LeadInt(v) & 0xFFFF);
        return;
    }
    if (f0 == "FC") {
        FitCount(
            fl, [&] { return a.GetFontNum(); }, [&] { a.AddFont(); }, [&](int i) { a.DelFont(i); });
        return;
    }
    if (IsTag(f0, 'F')) {
        const int i = IndexOf(f0);
        if (i < 0 || i >= a.GetFontNum()) return;
        VCFont* e = a.Font(i);
        if (!fl.Next(&v, true)) return;
        e->name = Name(v);
        if (!fl.Next(&v, true)) return;
        e->font.face = Name(v);
        // The text form holds no font flags, so they are cleared and the font goes to
        // VGSetVStrFontFlag after the new face is in place. A line without a face returns earlier
        // and keeps both.
        e->font.flags = 0;
        VGSetVStrFontFlag(&e->font);
        return;
    }
    if (f0 == "LC") {
        FitCount(
            fl, [&] { return a.GetLayerNum(); }, [&] { a.AddLayer(); }, [&](int i) { a.DelLayer(i); });
        return;
    }
    if (IsTag(f0, 'L')) {
        const int i = IndexOf(f0);
        if (i < 0 || i >= a.GetLayerNum()) return;
        VCLayer* e = a.Layer(i);
        if (!fl.Next(&v, true)) return;
        e->name = Name(v);
        if (!fl.Next(&v)) return;
        e->pen = static_cast<BYTE>(LeadInt(v) & 0xFF);
        if (!fl.Next(&v)) return;
        e->color = static_cast<BYTE>(LeadInt(v) & 0xFF);
        if (!fl.Next(&v)) return;
        e->line = static_cast<BYTE>(LeadInt(v) & 0xFF);
        return;
    }
}
} // namespace

// Writes a table's count line before its entries, the order ApplyLine needs. An empty table gets
// no count line, so reading the text back leaves that table as it was instead of emptying it. A
// failed write returns 0 and leaves the earlier lines in f.
int VGdbAttr::WriteT(CFile* f) const
{
    CString s;
    if (!PutLine(f, "VV,VGdbAttr1.0,\r\n")) return 0;
    // Each record ends with a comma because Next counts an empty field only when a comma closes
    // it; without it an empty name would be skipped on reading.
    s.Format("VN,%s,\r\n", TextField(Name()).GetString());
    if (!PutLine(f, s)) return 0;
    if (GetPenNum() > 0) {
        s.Format("PC,%d,\r\n", GetPenNum());
        if (!PutLine(f, s)) return 0;
        for (int i = 0; i < GetPenNum(); ++i) {
            const VCPen* e = GetPen(i);
            s.Format("P%d,%s,%lf,%d,%d,%d,\r\n", i, TextField(e->name).GetString(), e->width, GetRValue(e->color),
                     GetGValue(e->color), GetBValue(e->color));
            if (!PutLine(f, s)) return 0;
        }
    }
    if (GetColorNum() > 0) {
        s.Format("CC,%d,\r\n", GetColorNum());
        if (!PutLine(f, s)) return 0;
        for (int i = 0; i < GetColorNum(); ++i) {
            const VCColor* e = GetColor(i);
            s.Format("C%d,%s,%d,%d,%d,\r\n", i, TextField(e->name).GetString(), GetRValue(e->color),
                     GetGValue(e->color), GetBValue(e->color));
            if (!PutLine(f, s)) return 0;
        }
    }
    if (GetLineNum() > 0) {
        s.Format("SC,%d,\r\n", GetLineNum());
        if (!PutLine(f, s)) return 0;
        for (int i = 0; i < GetLineNum(); ++i) {
            const VCLine* e = GetLine(i);
            s.Format("S%d,%s,%d,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%d,\r\n", i, TextField(e->name).GetString(),
                     e->num, e->size[0], e->size[1], e->size[2], e->size[3], e->size[4], e->size[5], e->size[6],
                     e->size[7], e->size[8], e->size[9], e->flags & 1);
            if (!PutLine(f, s)) return 0;
        }
    }
    // Display numbers get no count line, as the reader ignores DC.
    for (int i = 0; i < GetDispNoNum(); ++i) {
        s.Format("D%d,%s,\r\n", i, TextField(GetDispNo(i)->name).GetString());
        if (!PutLine(f, s)) return 0;
    }
    if (GetArrowNum() > 0) {
        s.Format("AC,%d,\r\n", GetArrowNum());
        if (!PutLine(f, s)) return 0;
        for (int i = 0; i < GetArrowNum(); ++i) {
            const VCArrow* e = GetArrow(i);
            s.Format("A%d,%s,%d,%d,%d,\r\n", i, TextField(e->name).GetString(), e->type, e->size1, e->size2);
            if (!PutLine(f, s)) return 0;
        }
    }
    if (GetFontNum() > 0) {
        s.Format("FC,%d,\r\n", GetFontNum());
        if (!PutLine(f, s)) return 0;
        for (int i = 0; i < GetFontNum(); ++i) {
            const VCFont* e = GetFont(i);
            s.Format("F%d,%s,%s,\r\n", i, TextField(e->name).GetString(), TextField(e->font.face).GetString());
            if (!PutLine(f, s)) return 0;
        }
    }
    if (GetLayerNum() > 0) {
        s.Format("LC,%d,\r\n", GetLayerNum());
        if (!PutLine(f, s)) return 0;
        for (int i = 0; i < GetLayerNum(); ++i) {
            const VCLayer* e = GetLayer(i);
            s.Format("L%d,%s,%d,%d,%d,\r\n", i, TextField(e->name).GetString(), e->pen, e->color, e->line);
            if (!PutLine(f, s)) return 0;
        }
    }
    return 1;
}

// Reads from the current position to the end and applies the lines in order. All bytes are read
// before the first line is applied, so a failed read changes nothing. After that the result is 1
// even when no line was recognised.
int VGdbAttr::ReadT(CFile* f)
{
    if (!f) return 0;
    ULONGLONG length = 0;
    try {
        length = f->GetLength() - f->GetPosition();
    } catch (const CException&) {
        return 0;
    }
    // A position behind the end wraps the unsigned difference to a huge number, which is refused
    // here too. The upper limit exists because VFileRead is given the size as a UINT.
    if (length == 0 || length > std::numeric_limits<UINT>::max()) return 0;
    std::string data(static_cast<size_t>(length), '\0');
    if (!VFileRead(f, data.data(), static_cast<UINT>(length))) return 0;
    size_t start = 0;
    // The loop runs one step past the data so that a last line without a line end is applied too.
    for (size_t i = 0; i <= data.size(); ++i) {
        if (i < data.size() && data[i] != '\r' && data[i] != '\n' && data[i] != '\0') continue;
        if (i > start) ApplyLine(*this, data.substr(start, i - start));
        start = i + 1;
    }
    return 1;
}

int VGdbAttr::ReadT(const CString& path)
{
    CFile f;
    if (!f.Open(path, CFile::modeRead | CFile::shareDenyRead | CFile::typeBinary)) return 0;
    return ReadT(&f);
}

int VGdbAttr::WriteT(const CString& path) const
{
    // The text is completed in memory first, so a failing WriteT returns before VGdbSaveFile is
    // given the path.
    CMemFile mem;
    if (!WriteT(&mem)) return 0;
    return VGdbSaveFile(path, mem.Bytes());
}
