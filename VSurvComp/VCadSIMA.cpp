#include "VCadSIMA.h"

#include "CFile.h"
#include "VBuffer.h"
#include "VCZWorkData.h"
#include "VCadZahyo.h"
#include "VFileIO.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGeom.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRect.h"
#include "VRound.h"
#include "VSimaArea.h"
#include "VString.h"
#include "VSurvCompElm.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace {

VSimaAreaMaker g_maker = nullptr;
thread_local std::vector<VSimaSkippedLine> g_skipped;

void Skip(int line, const char* reason) { g_skipped.push_back(VSimaSkippedLine{line, CString(reason)}); }

// Fields of one record: the bytes up to the next comma, spaces before the first other byte skipped.
class Fields {
public:
    explicit Fields(std::string_view line) : m_line(line) {}

    // The next field's bytes; present is false when the line ended before it.
    std::string_view NextView(bool* present = nullptr)
    {
        if (m_pos > m_line.size()) {
            if (present) *present = false;
            return std::string_view();
        }
        while (m_pos < m_line.size() && m_line[m_pos] == ' ') ++m_pos;
        const size_t comma = m_line.find(',', m_pos);
        const size_t end = comma == std::string_view::npos ? m_line.size() : comma;
        const std::string_view field = m_line.substr(m_pos, end - m_pos);
        m_pos = comma == std::string_view::npos ? m_line.size() + 1 : comma + 1;
        if (present) *present = true;
        return field;
    }
    CString Next(bool* present = nullptr)
    {
        const std::string_view field = NextView(present);
        return CString(field.data(), static_cast<int>(field.size()));
    }
    // Something follows the last comma read.
    bool More() const { return m_pos < m_line.size(); }

private:
    std::string_view m_line;
    size_t m_pos = 0;
};

// A field that holds something other than one number, which the C conversions would read as 0
// or as the digits before the damage.
bool NotANumber(const CString& field)
{
    const char* s = field.GetString();
    while (*s == ' ' || *s == '\t') ++s;
    if (!*s) return false;
    char* end = nullptr;
    std::strtod(s, &end);
    if (end == s) return true;
    while (*end == ' ' || *end == '\t') ++end;
    return *end != '\0';
}

// A numeric field read once: its value as atof gives it, and whether NotANumber would refuse it.
// A plain decimal goes through from_chars, which rounds as strtod does; anything else (a sign of
// its own, hexadecimal, infinity, a value out of range) takes strtod on a terminated copy.
struct Number {
    double value = 0.0;
    bool bad = false;
    // For a plain decimal with at most 9 digits before its point: what atoi gives of the field.
    bool hasWhole = false;
    int whole = 0;
};

// A decimal of at most 15 digits (an optional minus, digits, and a point with digits after it),
// which is what survey files hold: its digits and its power of ten are both exact doubles, so
// one division rounds it as strtod does. False for anything else.
bool ReadPlainDecimal(const char* p, const char* last, Number* n)
{
    constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = p < last && *p == '-';
    if (negative) ++p;
    std::uint64_t digits = 0;
    int count = 0;
    for (; p < last && *p >= '0' && *p <= '9'; ++p, ++count) digits = digits * 10 + static_cast<unsigned>(*p - '0');
    const int whole = count;
    if (whole == 0) return false;
    const std::uint64_t wholeDigits = digits;
    int fraction = 0;
    if (p < last && *p == '.') {
        ++p;
        for (; p < last && *p >= '0' && *p <= '9'; ++p, ++count, ++fraction)
            digits = digits * 10 + static_cast<unsigned>(*p - '0');
        if (fraction == 0) return false;
    }
    while (p < last && (*p == ' ' || *p == '\t')) ++p;
    if (p != last || count > 15) return false;
    const double v = static_cast<double>(digits) / kPow10[fraction];
    n->value = negative ? -v : v;
    if (whole <= 9) {
        n->hasWhole = true;
        n->whole = static_cast<int>(negative ? -static_cast<std::int64_t>(wholeDigits)
                                             : static_cast<std::int64_t>(wholeDigits));
    }
    return true;
}

Number ReadNumber(std::string_view field)
{
    Number n;
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
    if (i == field.size()) return n;
    const char* first = field.data() + i;
    const char* last = field.data() + field.size();
    if (ReadPlainDecimal(first, last, &n)) return n;
    const char* digit = *first == '-' ? first + 1 : first;
    if (digit < last && ((*digit >= '0' && *digit <= '9') || *digit == '.')) {
        double v = 0.0;
        const std::from_chars_result r = std::from_chars(first, last, v);
        if (r.ec == std::errc()) {
            const char* end = r.ptr;
            while (end < last && (*end == ' ' || *end == '\t')) ++end;
            if (end == last) {
                n.value = v;
                return n;
            }
        }
    }
    const CString copy(field.data(), static_cast<int>(field.size()));
    n.value = std::atof(copy);
    n.bad = NotANumber(copy);
    return n;
}

CString Trimmed(CString s)
{
    s.Trim(' ');
    return s;
}

// Trimmed for a field: bytes below 0x80 alone are trimmed in place, others as a text.
CString TrimmedName(std::string_view field)
{
    for (const char c : field)
        if (static_cast<unsigned char>(c) >= 0x80)
            return Trimmed(CString(field.data(), static_cast<int>(field.size())));
    const size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return CString();
    const size_t last = field.find_last_not_of(' ');
    return CString(field.data() + first, static_cast<int>(last - first + 1));
}

// atoi of a field: the digits after any white space and sign, up to the first other byte.
int AtoI(std::string_view field)
{
    char buffer[32];
    if (field.size() < sizeof buffer) {
        std::memcpy(buffer, field.data(), field.size());
        buffer[field.size()] = '\0';
        return std::atoi(buffer);
    }
    return std::atoi(CString(field.data(), static_cast<int>(field.size())));
}

void AddLabel(VGBuff* shapes, const VPoly& poly, const CString& name)
{
    const CString text = Trimmed(name);
    if (text.IsEmpty()) return;
    VPt at;
    if (poly.closed) {
        at = VShapeToVRect(&poly).GetCenter();
    } else {
        at = poly.GetPtNum() > 2 ? *poly.Pt(poly.GetPtNum() / 2) : *poly.Pt(0);
    }
    auto label = std::make_unique<VString>();
    label->text = text;
    label->p1 = at;
    label->p2 = at;
    shapes->Add(label.release());
}

struct Block {
    enum class Kind { None, Parcel, Line } kind = Kind::None;
    int openLine = 0;
    VPoly poly;
    CString name;
    int last = 0;
    double radius = 0.0;
    int dir = 0;
    std::vector<VSimaAreaRow> rows; // the parcel's rows, as both area kinds would hold them
};

// Hands the parcel over as an area element; 0 when no maker can make one.
int HandOver(Block& b, VBuffer* elements)
{
    if (!elements) return 1;
    const unsigned int id = b.poly.IsRPoly() ? VSIMA_MENZR_ID : VSIMA_MENZ_ID;
    std::vector<VSimaAreaRow> rows = b.rows;
    if (b.poly.GetPtNum() >= 2 && *b.poly.Pt(0) == *b.poly.Pt(b.poly.GetPtNum() - 1) && !rows.empty()) rows.pop_back();
    if (!g_maker) return 0;
    std::unique_ptr<VSurvCompElm> elm(g_maker(id));
    VSimaArea* area = dynamic_cast<VSimaArea*>(elm.get());
    if (!area) return 0;
    area->SetSimaTitle(b.name);
    for (VSimaAreaRow row : rows) {
        if (id == VSIMA_MENZ_ID) {
            row.r = 0.0;
            row.flags &= static_cast<BYTE>(~VSIMA_ROW_ARC);
        }
        area->AddSimaRow(row);
    }
    elements->Add(reinterpret_cast<LONGLONG>(elm.release()));
    return 1;
}

// One read of a SIMA file: what it fills, the block open, and a function per record kind.
struct SimaReader {
    VCZWorkData* list;
    VGBuff* shapes;
    VBuffer* elements;
    BYTE numbering;
    bool asArea;
    int result = 0;
    int failed = 0;
    Block b = Block();
    std::unordered_map<int, int> firstOfNo = {};
    int indexed = 0;
    int lineNo = 0;

    void DropOpen()
    {
        if (b.kind != Block::Kind::None) Skip(b.openLine, "ブロックが閉じられていないため読み込みませんでした。");
        b.kind = Block::Kind::None;
    }

    // A01: a coordinate row.
    void Point(Fields& f)
    {
        bool present = false;
        const std::string_view noText = f.NextView();
        if (!f.More()) {
            Skip(lineNo, "点名がないため座標を読み込みませんでした。");
            return;
        }
        const std::string_view name = f.NextView();
        const Number no = ReadNumber(noText);
        const Number x = ReadNumber(f.NextView());
        const Number y = ReadNumber(f.NextView());
        const std::string_view hText = f.NextView(&present);
        // A garbled number would put the point at 0 without a word; the line is left out instead.
        if (no.bad || x.bad || y.bad) {
            Skip(lineNo, "数値でない値があるため座標を読み込みませんでした。");
            return;
        }
        // A point whose position reads well is kept; only its damaged height is left out.
        const Number h = ReadNumber(hText);
        if (h.bad) Skip(lineNo, "標高が数値でないため標高を読み込みませんでした。");
        auto row = std::make_unique<VCZWorkRec>();
        row->ptNo = no.hasWhole ? no.whole : AtoI(noText);
        if (numbering & 0x01)
            row->name.Format("%d", row->ptNo);
        else
            row->name = TrimmedName(name);
        row->x = x.value;
        row->y = y.value;
        row->flags = VCZWORK_REC_PT;
        if (present && !h.bad && hText.find_first_not_of(' ') != std::string_view::npos) {
            row->h = h.value;
            row->flags |= VCZWORK_REC_H;
        }
        list->AddRec(row.release());
        result = 1;
    }

    // G00: the title.
    void Title(Fields& f)
    {
        f.Next();
        if (f.More()) {
            list->title = Trimmed(f.Next());
            result = 1;
        }
    }

    // D00 and F00: a parcel or a line opens.
    void Open(Fields& f, Block::Kind kind)
    {
        DropOpen();
        b = Block();
        b.openLine = lineNo;
        if (kind == Block::Kind::Parcel) {
            f.Next();
            b.name = f.Next();
        } else {
            f.Next();
            f.Next();
            b.name = f.Next();
        }
        b.kind = kind;
    }

    // B01: a vertex by point number.
    void Vertex(Fields& f)
    {
        if (b.kind == Block::Kind::None) {
            Skip(lineNo, "ブロックの外の頂点を読み込みませんでした。");
            return;
        }
        const int no = std::atoi(f.Next());
        // Rows are indexed as they come, so that a large file's vertices do not each search
        // the whole list; the first row of a number wins, as the list's order has it.
        for (; indexed < list->GetNum(); ++indexed) firstOfNo.emplace(list->Rec(indexed)->ptNo, indexed);
        const auto at = firstOfNo.find(no);
        const VCZWorkRec* found = at == firstOfNo.end() ? nullptr : list->Rec(at->second);
        const int prevLast = b.last;
        if (found) {
            b.poly.AddPt(found->x, found->y);
            VSimaAreaRow row;
            row.name = found->name;
            row.x = found->x;
            row.y = found->y;
            row.flags = VSIMA_ROW_PT;
            b.rows.push_back(row);
        } else {
            Skip(lineNo, "座標のない点番号の頂点を読み込みませんでした。");
        }
        if (b.kind == Block::Kind::Parcel && b.radius != 0.0 && b.poly.GetPtNum() >= 2)
            b.poly.SetHalf(prevLast, -b.radius, b.dir);
        b.last = b.poly.GetPtNum() > 0 ? b.poly.GetPtNum() - 1 : 0;
        b.radius = 0.0;
    }

    // C01: the arc after the last vertex.
    void Arc(Fields& f)
    {
        const CString dir = f.Next();
        const CString radius = f.Next();
        if (NotANumber(dir) || NotANumber(radius)) {
            Skip(lineNo, "数値でない値があるため円弧を読み込みませんでした。");
            return;
        }
        b.dir = std::atoi(dir) != 0 ? 1 : 0;
        b.radius = std::atof(radius);
        if (b.kind == Block::Kind::Parcel && !VIsZero(b.radius)) {
            if (b.last >= 0 && b.last < static_cast<int>(b.rows.size()) && !b.rows.empty()) {
                b.rows[static_cast<size_t>(b.last)].r = b.radius;
                if (b.dir == 1) b.rows[static_cast<size_t>(b.last)].flags |= VSIMA_ROW_ARC;
            }
        } else if (b.kind != Block::Kind::Parcel) {
            b.radius = 0.0;
        }
    }

    // D99: the parcel ends.
    void ParcelEnd()
    {
        if (b.kind != Block::Kind::Parcel) {
            Skip(lineNo, "区画の外の区画終了を読み込みませんでした。");
            return;
        }
        if (b.radius != 0.0 && b.poly.GetPtNum() >= 2) b.poly.SetHalf(b.last, -b.radius, b.dir);
        b.radius = 0.0;
        b.kind = Block::Kind::None;
        if (b.poly.GetPtNum() < 2) {
            Skip(lineNo, "頂点が2点未満の区画を読み込みませんでした。");
            return;
        }
        if (asArea) {
            if (!HandOver(b, elements)) failed = 1;
        } else if (shapes) {
            VPoly poly(b.poly);
            if (*poly.Pt(0) == *poly.Pt(poly.GetPtNum() - 1)) poly.DelPt(poly.GetPtNum() - 1);
            poly.closed = 1;
            shapes->Add(new VPoly(poly));
            AddLabel(shapes, poly, b.name);
        }
    }

    // F99: the line ends.
    void LineEnd()
    {
        if (b.kind != Block::Kind::Line) {
            Skip(lineNo, "路線の外の路線終了を読み込みませんでした。");
            return;
        }
        b.kind = Block::Kind::None;
        if (b.poly.GetPtNum() < 2) {
            Skip(lineNo, "頂点が2点未満の路線を読み込みませんでした。");
            return;
        }
        if (shapes) {
            VPoly poly(b.poly);
            if (*poly.Pt(0) == *poly.Pt(poly.GetPtNum() - 1)) {
                poly.DelPt(poly.GetPtNum() - 1);
                poly.closed = 1;
            } else {
                poly.closed = 0;
            }
            shapes->Add(new VPoly(poly));
            AddLabel(shapes, poly, b.name);
        }
    }

    void Record(std::string_view line)
    {
        Fields f(line);
        const std::string_view code = f.NextView();
        if (code == "A01")
            Point(f);
        else if (code == "G00")
            Title(f);
        else if (code == "D00")
            Open(f, Block::Kind::Parcel);
        else if (code == "F00")
            Open(f, Block::Kind::Line);
        else if (code == "B01")
            Vertex(f);
        else if (code == "C01")
            Arc(f);
        else if (code == "D99")
            ParcelEnd();
        else if (code == "F99")
            LineEnd();
    }
};

int ReadSIMA(CFile* file, VCZWorkData* list, VGBuff* shapes, VBuffer* elements, BYTE numbering, bool asArea)
{
    g_skipped.clear();
    if (!file || !list) return 0;
    const ULONGLONG length = file->GetLength();
    if (length == 0 || length > 0x7FFFFFFFull) return 0;
    // Read a block at a time, each line taken as soon as its end is in: the whole file held at
    // once (48 MB for a million points, zeroed and then copied in) left the caches and faulted in
    // its pages, so a read grew faster than the file. A line longer than a block grows the buffer.
    constexpr size_t kBlock = size_t(1) << 20;
    std::vector<char> buffer(std::min<size_t>(kBlock, static_cast<size_t>(length)));
    size_t held = 0;
    ULONGLONG left = length;
    SimaReader r{list, shapes, elements, numbering, asArea};
    while (left > 0 || held > 0) {
        if (left > 0) {
            if (held == buffer.size()) buffer.resize(buffer.size() * 2);
            const size_t n = static_cast<size_t>(std::min<ULONGLONG>(left, buffer.size() - held));
            if (!VFileRead(file, buffer.data() + held, static_cast<UINT>(n))) return 0;
            held += n;
            left -= n;
        }
        const char* const data = buffer.data();
        size_t pos = 0;
        while (pos < held) {
            size_t end = pos;
            while (end < held && data[end] != '\0' && data[end] != '\r' && data[end] != '\n') ++end;
            // A line whose end has not come in yet, or whose CR may have its LF in the next block,
            // waits for it.
            if (left > 0 && (end == held || (data[end] == '\r' && end + 1 == held))) break;
            const std::string_view line(data + pos, end - pos);
            // CR LF is one line end for the numbering, as an editor would count it.
            if (end < held && data[end] == '\r' && end + 1 < held && data[end + 1] == '\n') ++end;
            pos = end + 1;
            ++r.lineNo;
            if (!line.empty()) r.Record(line);
        }
        pos = std::min(pos, held);
        std::memmove(buffer.data(), data + pos, held - pos);
        held -= pos;
    }
    r.DropOpen();
    // Parcels that could not become area elements would be lost without a word: the read fails.
    if (r.failed) return 0;
    return r.result;
}

// The lines of a write, gathered and handed to the file in large blocks: a write per line cost
// more than making the line. Every line ends with CR LF.
class LineOut {
public:
    explicit LineOut(CFile* file) : m_file(file) { m_text.reserve(kBlock + 1024); }
    ~LineOut() { Flush(); }
    LineOut(const LineOut&) = delete;
    LineOut& operator=(const LineOut&) = delete;

    LineOut& operator<<(const char* s)
    {
        m_text += s;
        return *this;
    }
    // Up to a first NUL, as a line's printf wrote it.
    LineOut& operator<<(const CString& s)
    {
        m_text += s.GetString();
        return *this;
    }
    LineOut& operator<<(int n)
    {
        char digits[16];
        const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, n);
        m_text.append(digits, r.ptr);
        return *this;
    }
    // A number by its rule, or with three decimals without one.
    void Num(VRound* rule, const double& v)
    {
        if (rule) {
            rule->ToText(v, &m_number);
            m_text += m_number.str();
        } else {
            m_number.Format("%.3f", v);
            m_text += m_number.str();
        }
    }
    // Ends the line; false when the file failed.
    bool End()
    {
        m_text += "\r\n";
        return m_text.size() < kBlock || Flush();
    }
    bool Flush()
    {
        if (!m_text.empty() && m_ok) m_ok = VFileWrite(m_file, m_text.data(), static_cast<UINT>(m_text.size())) != 0;
        m_text.clear();
        return m_ok;
    }

private:
    static constexpr size_t kBlock = 1 << 16;
    CFile* m_file;
    std::string m_text;
    CString m_number;
    bool m_ok = true;
};

bool PutHeader(LineOut& out, const CString& title)
{
    return (out << "G00,01," << title << ",").End() && (out << "A00,").End();
}

// The point table's points.
bool PutTable(LineOut& out, VCadZahyo* table, VRound* xy, VRound* h)
{
    if (!table) return true;
    for (int i = 0; i < table->GetNum(); ++i) {
        if (!table->GetRec(i)) continue;
        out << "A01," << (i + 1) << ",";
        out << table->GetName(i);
        out << ",";
        if (const VPoint* p = table->GetPt(i)) {
            out.Num(xy, p->pt.x);
            out << ",";
            out.Num(xy, p->pt.y);
            out << ",";
        } else {
            out << ",,";
        }
        if (const double* z = table->GetH(i)) out.Num(h, *z);
        out << ",";
        if (!out.End()) return false;
    }
    return true;
}

bool SameXY(const double& ax, const double& ay, const double& bx, const double& by)
{
    return VIsZero(ax - bx) && VIsZero(ay - by);
}

// The points a parcel row may name, by name and then by position: a row is matched against the
// few points of its name near its X and Y, never the whole table, so a write stays linear in the
// points and parcel vertices even when many points share a name and an X. Among the matches the
// lowest number wins, as a scan in order would find. The points lie in one array grouped by a
// hash of the name, so a look-up touches few places. The names are not copied: the texts given
// to Add must stay until the last Find.
class PointIndex {
public:
    void Add(const CString& name, const double& x, const double& y, int no)
    {
        // A point without a finite position matches no row, and would break the order by X.
        if (std::isnan(x) || std::isnan(y)) return;
        // The index keeps the names it is given: a record gives its name by value.
        const std::string& kept = m_names.emplace_back(name.str());
        m_entries.push_back(Entry{x, y, no, Hash(name), &kept});
    }

    void Reserve(size_t points) { m_entries.reserve(points); }

    // Called once after the last Add: the entries grouped by slot, each group in order of name,
    // X and Y; of points alike in all three only the lowest numbered is kept, as only it can win.
    void Seal()
    {
        size_t slots = 1;
        while (slots < m_entries.size()) slots <<= 1;
        m_mask = slots - 1;
        std::vector<uint32_t> start(slots + 1, 0);
        for (const Entry& e : m_entries) ++start[(e.hash & m_mask) + 1];
        for (size_t i = 1; i <= slots; ++i) start[i] += start[i - 1];
        std::vector<Entry> grouped(m_entries.size());
        std::vector<uint32_t> fill(start.begin(), start.end() - 1);
        for (const Entry& e : m_entries) grouped[fill[e.hash & m_mask]++] = e;
        m_start.assign(slots + 1, 0);
        size_t kept = 0;
        for (size_t i = 0; i < slots; ++i) {
            const auto first = grouped.begin() + start[i], last = grouped.begin() + start[i + 1];
            if (last - first > 1) std::sort(first, last, Before);
            const size_t from = kept;
            for (auto it = first; it != last; ++it)
                if (kept == from || !Alike(grouped[kept - 1], *it)) grouped[kept++] = *it;
            m_start[i + 1] = static_cast<uint32_t>(kept);
        }
        grouped.resize(kept);
        m_entries.swap(grouped);
    }

    // The number of the first point with the row's name and position, 0 when none.
    int Find(const VSimaAreaRow& row) const
    {
        if (m_entries.empty() || std::isnan(row.x) || std::isnan(row.y)) return 0;
        const size_t hash = Hash(row.name);
        const std::string* name = &row.name.str();
        const size_t slot = hash & m_mask;
        const auto first = m_entries.begin() + m_start[slot];
        const auto last = m_entries.begin() + m_start[slot + 1];
        // Equal means a difference VIsZero calls zero, so only X and Y within the tolerance can
        // match. Each run of one X is searched by Y, so a thousand points on one X cost a few
        // steps, not a thousand.
        const double tol = std::fabs(VGetZero());
        const double inf = std::numeric_limits<double>::infinity();
        int best = 0;
        auto it = std::lower_bound(first, last, Entry{row.x - tol, -inf, 0, hash, name}, Before);
        while (it != last && it->hash == hash && *it->name == *name && !(it->x > row.x + tol)) {
            const double x = it->x;
            for (auto jt = std::lower_bound(it, last, Entry{x, row.y - tol, 0, hash, name}, Before);
                 jt != last && jt->x == x && !(jt->y > row.y + tol) && *jt->name == *name; ++jt) {
                if ((!best || jt->no < best) && SameXY(jt->x, jt->y, row.x, row.y)) best = jt->no;
            }
            it = std::upper_bound(it, last, Entry{x, inf, std::numeric_limits<int>::max(), hash, name}, Before);
        }
        return best;
    }

private:
    struct Entry {
        double x, y;
        int no;
        size_t hash;
        const std::string* name;
    };
    static size_t Hash(const CString& name) { return std::hash<std::string>()(name.str()); }
    static bool Before(const Entry& a, const Entry& b)
    {
        if (a.hash != b.hash) return a.hash < b.hash;
        if (a.name != b.name) {
            const int c = a.name->compare(*b.name);
            if (c) return c < 0;
        }
        if (a.x != b.x) return a.x < b.x;
        if (a.y != b.y) return a.y < b.y;
        return a.no < b.no;
    }
    static bool Alike(const Entry& a, const Entry& b)
    {
        return a.hash == b.hash && a.x == b.x && a.y == b.y && *a.name == *b.name;
    }
    // Where the entries' names stay put as more are added.
    std::deque<std::string> m_names;
    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_start;
    size_t m_mask = 0;
};

// Every point record of the table with a position, under its point number (slot + 1).
PointIndex TableIndex(VCadZahyo* table)
{
    PointIndex index;
    index.Reserve(table ? static_cast<size_t>(table->GetNum()) : 0);
    for (int i = 0; table && i < table->GetNum(); ++i) {
        const VPoint* p = table->GetPt(i);
        if (table->GetRec(i) && p) index.Add(table->GetName(i), p->pt.x, p->pt.y, i + 1);
    }
    index.Seal();
    return index;
}

VSimaArea* AreaOf(VBuffer* elements, int i)
{
    auto* elm = reinterpret_cast<VSurvCompElm*>(elements->Get(i));
    if (!elm) return nullptr;
    const unsigned int id = elm->GetID();
    if (id != VSIMA_MENZ_ID && id != VSIMA_MENZR_ID) return nullptr;
    return dynamic_cast<VSimaArea*>(elm);
}

} // namespace

void VCadSetSIMAAreaMaker(VSimaAreaMaker maker) { g_maker = maker; }

VSimaAreaMaker VCadGetSIMAAreaMaker() { return g_maker; }

const std::vector<VSimaSkippedLine>& VCadGetSIMASkippedLines() { return g_skipped; }

int VCadReadSIMA(CFile* file, VCZWorkData* list, VGBuff* shapes, BYTE numbering)
{
    return ReadSIMA(file, list, shapes, nullptr, numbering, false);
}

int VCadReadSIMA2(CFile* file, VCZWorkData* list, VGBuff* shapes, VBuffer* elements, BYTE numbering)
{
    return ReadSIMA(file, list, shapes, elements, numbering, true);
}

int VCadWriteSIMA(CFile* file, VCZWorkData* list, VRound* xy, VRound* h)
{
    if (!file || !list) return 0;
    LineOut out(file);
    if (!PutHeader(out, list->title)) return 0;
    for (int i = 0; i < list->GetNum(); ++i) {
        const VCZWorkRec* r = list->Rec(i);
        if (!(r->flags & VCZWORK_REC_PT)) continue;
        out << "A01," << (i + 1) << "," << r->name << ",";
        out.Num(xy, r->x);
        out << ",";
        out.Num(xy, r->y);
        out << ",";
        if (r->flags & VCZWORK_REC_H) out.Num(h, r->h);
        out << ",";
        if (!out.End()) return 0;
    }
    return (out << "A99,").End() && out.Flush();
}

int VCadWriteSIMA(CFile* file, const CString& title, VCadZahyo* table, VRound* xy, VRound* h)
{
    if (!file) return 0;
    LineOut out(file);
    if (!PutHeader(out, title) || !PutTable(out, table, xy, h)) return 0;
    return (out << "A99,").End() && out.Flush();
}

int VCadWriteSIMA_KK(CFile* file, const CString& title, VCadZahyo* table, VBuffer* elements, VRound* xy, VRound* h)
{
    if (!file) return 0;
    const int n = table ? table->GetNum() : 0;
    const int count = elements ? elements->GetNum() : 0;

    const PointIndex tableIndex = TableIndex(table);
    std::vector<VSimaAreaRow> extra;
    PointIndex extraIndex;
    // The table's number of every point row in order, 0 for a vertex the table lacks: the
    // parcels are then written without looking the table up again.
    std::vector<int> tableNos;
    for (int e = 0; e < count; ++e) {
        const VSimaArea* area = AreaOf(elements, e);
        for (int r = 0; area && r < area->GetSimaRowNum(); ++r) {
            const VSimaAreaRow row = area->GetSimaRow(r);
            if (!(row.flags & VSIMA_ROW_PT)) continue;
            tableNos.push_back(tableIndex.Find(row));
            if (!tableNos.back()) extra.push_back(row);
        }
    }
    // Indexed once the extra rows stand still, since the index keeps their names.
    extraIndex.Reserve(extra.size());
    for (size_t i = 0; i < extra.size(); ++i)
        extraIndex.Add(extra[i].name, extra[i].x, extra[i].y, n + 1 + static_cast<int>(i));
    extraIndex.Seal();

    LineOut out(file);
    if (!PutHeader(out, title) || !PutTable(out, table, xy, h)) return 0;
    for (size_t i = 0; i < extra.size(); ++i) {
        out << "A01," << (n + 1 + static_cast<int>(i)) << "," << extra[i].name << ",";
        out.Num(xy, extra[i].x);
        out << ",";
        out.Num(xy, extra[i].y);
        out << ",,";
        if (!out.End()) return 0;
    }
    if (!(out << "A99,").End()) return 0;

    size_t pointRow = 0;
    for (int e = 0; e < count; ++e) {
        const VSimaArea* area = AreaOf(elements, e);
        if (!area) continue;
        const bool arcs = reinterpret_cast<VSurvCompElm*>(elements->Get(e))->GetID() == VSIMA_MENZR_ID;
        bool open = false;
        for (int r = 0; r < area->GetSimaRowNum(); ++r) {
            const VSimaAreaRow row = area->GetSimaRow(r);
            if (!(row.flags & VSIMA_ROW_PT)) {
                if (open && !(out << "D99,").End()) return 0;
                open = false;
                continue;
            }
            int no = tableNos[pointRow++];
            if (!no) no = extraIndex.Find(row);
            if (!no) continue;
            // Every ring gets a header of its own, so that a reader finds each of its vertices in
            // a block opened by "D00".
            if (!open) {
                if (!(out << "Z00,"
                          << "画地"
                          << ",")
                         .End() ||
                    !(out << "D00," << (e + 1) << "," << area->GetSimaTitle() << ",1,").End())
                    return 0;
                open = true;
            }
            if (!(out << "B01," << no << "," << row.name << ",").End()) return 0;
            if (arcs && !VIsZero(row.r)) {
                out << "C01," << ((row.flags & VSIMA_ROW_ARC) ? 1 : 0) << ",";
                out.Num(xy, row.r);
                if (!(out << ",").End()) return 0;
            }
        }
        if (open && !(out << "D99,").End()) return 0;
    }
    return out.Flush() ? 1 : 0;
}
