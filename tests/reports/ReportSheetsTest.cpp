// The printed sheets every calculation lays out, as its own description states them, held against
// the kept corpus (the "--- sheet" sections of tests/data/reports/<id>.txt): tests/data/reports/
// sheets/<id>.txt gives, form by form, the columns with their heads, base widths and the columns
// that keep one width; the header; every kind of main and footer record as the cells it prints;
// the texts that widen a column without being printed; and which rows the form lists; for a
// report of several sheets, each sheet so. Every sheet of the corpus must be the one its entry
// describes, and every part of an entry must occur in the corpus, so that a record kind no kept
// record prints fails until a record of it is added.
//
// An entry, one statement a line, fields split by tabs ("#" starts a comment line):
//   sheet <k> <title>  the statements after it describe sheet k of a report of several sheets,
//          each laid out on its own under its title (the corpus's "--- sheet k" sections).
//   form <n>|last|* [block] [frame] [rule] [rows <n>] [widths <m>]  a form: the n-th, the last,
//          or (*) one of the forms that may stand at any other place, as many times as the sheet
//          has them, each sheet's form taking the first of them that it is whole; "block" prints
//          as one block, "frame" without inner lines, "rule" with no line but one under its
//          header's titles, "rows" header rows the calculation draws itself, "widths" takes form
//          m's widths once every form has widened. The lines after it belong to it.
//   unit <u>           the base widths' unit in row heights (0.125: eighths of the row height).
//   lead <base>        the width of the form's lead (the left part of its first column holding a
//          block's row captions) in the form's units.
//   col <head> <base>[mm] [group <g> [local]] [vanishes] [optional]   a column, in order: its
//          head ("-" for none), its base width in units (or in millimetres), the group of columns
//          (of any form, or with "local" of its own form alone) that keep one width, whether it
//          has no head and no width while nothing prints in it, and whether the form may lack it
//          (a last column some records have).
//   head <anchor>|blank|none   the header: the heads in that anchor, an empty header row, none.
//   headrow <cell>...  a header row given cell by cell (in place of the heads), in order.
//   row <kind> <cell>...    a kind of main record: the cells it prints.
//   foot <kind> <cell>...   a kind of footer record, printed under the last main record.
//   measure <col>[,<col>...] csv <line kind> <n>   the n-th field of each CSV line of that kind
//          (lines.txt) widens the column as a measured text does, printed or not (held against
//          the first column, the others given take its width in place of its group).
//   lists csv <kind>|<kind>... [lone|single <kind>]   one main record per CSV line of those
//          kinds, less the one line of the lone kind when it is the last of them (single: the
//          one line of that kind wherever it stands).
//   lists csv <kind>|<kind>... plus <n>   the same after n records of the form's own.
//   lists <n>          n main records.
//   last <kind>        the records of that kind are measured after every other record.
// A text wider than its column gives every column of its group its width.
// A cell is "<col>[-<last>][<|>|*<n>] <anchor> <text>": the column (and the last column it runs
// over, the rule lines between them left out), "<" in the lead of the column alone, ">" moved
// right by the lead, "*n" the n-th of a chain of cells as wide as the column from its left edge;
// the anchor, the text ("%s" any text, "%d" a whole number, "%f" a decimal number).
// Anchors: tc, tr (item-title style, centred, right), tca (item-title style, centred, then 0.2
// rows along), tbl, tbr, tbli (item-title style, left, right and left 0.2 rows in, on the row's
// lower edge), trin (item-title style, right, 0.2 rows in), dc, dl, dr (item-data style,
// centred, left and right 0.2 rows in); "join" is a joined cell without text. A leading "?"
// makes the cell optional. After the anchor: ">n" the anchored end kept n half characters
// further in (">*" any), "!" the text widens nothing, "=n" it needs (bytes + n) half rows (the
// data anchors' texts need bytes + 1, the titles' nothing), "~f" it needs f × bytes half rows,
// spread evenly over its columns when they are narrower together, "@a-b" or "@a,b" it gives
// those columns its width in place of its group ("@t:a,b" held against column t, not its own;
// "@t:" held against column t, widening t's group),
// "$" its first field is measured, not the text. A text moved right by the lead over several
// columns needs its own room and the lead's over them, each column an equal part.

#include "ReportTextTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <dirent.h>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using reporttables::Record;

std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) out.push_back(part);
    if (!s.empty() && s.back() == sep) out.emplace_back();
    return out;
}

// A text's length in the program's code page, where the sheet measures it: one byte for ASCII
// and the half-width katakana, two for every other character.
int Cp932Bytes(const std::string& utf8)
{
    int n = 0;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned cp = c;
        size_t len = 1;
        if (c >= 0xF0) {
            len = 4, cp = c & 0x07;
        } else if (c >= 0xE0) {
            len = 3, cp = c & 0x0F;
        } else if (c >= 0xC0) {
            len = 2, cp = c & 0x1F;
        }
        for (size_t k = 1; k < len && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += len;
        n += cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F) || cp == 0xA5 || cp == 0x203E ? 1 : 2;
    }
    return n;
}

// ---- the entries

struct CellPat {
    int col = 0;
    int last = -1;
    int lead = 0;  // 1 in the column's lead, 2 moved right by it
    int step = -1; // the place in a chain of cells as wide as the column
    std::string anchor;
    bool optional = false;
    int measure = -1;        // -1 the anchor's rule, 0 nothing, n: (bytes + n) half rows
    double spread = 0.0;     // f × bytes half rows, spread over the cell's columns
    int pad = 0;             // -1: any
    std::vector<int> widens; // the columns its text widens, in place of its column's group
    bool field = false;      // the first field of the text is measured, not the whole text
    int test = -1;           // the column its text is held against (-1: its own)
    std::string text;
    std::regex rx;
    bool Measures() const { return measure > 0 || spread > 0.0; }
};

struct Kind {
    std::string name;
    std::vector<CellPat> cells;
    std::string where; // the entry line, for messages
};

struct Col {
    std::string head;
    double base = 0.0;
    bool mm = false;
    int group = -1;
    bool local = false; // the group is the form's own: forms of one kind widen apart
    bool vanishes = false;
    bool optional = false; // a last column the form may lack
};

struct Extra {
    std::vector<int> cols; // the column its text is held against, then the others it widens
    std::string csvKind;
    int field = 1;
    std::string where;
};

struct Form {
    std::string at; // its place: the form's number, "last" or "*" (any other)
    bool block = false;
    bool frame = false;
    bool rule = false;
    int rows = -1;
    int widthsOf = -1;
    double unit = 0.125;
    double lead = 0.0; // in units
    std::vector<Col> cols;
    std::string head = "tc";
    std::vector<Kind> headRows;
    std::vector<Kind> rowKinds;
    std::vector<Kind> footKinds;
    std::vector<Extra> extras;
    int listsCount = -1;
    std::vector<std::string> listsKinds;
    std::string listsLone;
    int listsPlus = 0;          // fixed records before the listed lines
    bool loneAnywhere = false;  // the lone line is left out wherever it stands
    std::set<std::string> last; // row kinds measured after every other record
};

// The entry of one sheet: the calculation's one (kind 0) or sheet k of several, with its title.
struct Entry {
    unsigned id = 0;
    int kind = 0;
    std::string title;
    std::vector<Form> forms;
};

std::string PatternOf(const std::string& text)
{
    std::string rx;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == 'd' || text[i + 1] == 'f')) {
            const char k = text[++i];
            rx += k == 's' ? "(.+)" : k == 'd' ? "(-?[0-9]+)" : "(-?[0-9]+(?:\\.[0-9]+)?)";
        } else if (static_cast<unsigned char>(c) < 0x80 && !std::isalnum(static_cast<unsigned char>(c))) {
            rx += '\\';
            rx += c;
        } else {
            rx += c;
        }
    }
    return rx;
}

bool ParseCell(std::string s, CellPat* out)
{
    if (!s.empty() && s[0] == '?') {
        out->optional = true;
        s.erase(0, 1);
    }
    const size_t a = s.find(' ');
    if (a == std::string::npos) return false;
    std::string cols = s.substr(0, a);
    const size_t at = cols.find_first_of("<>*");
    if (at != std::string::npos) {
        out->lead = cols[at] == '<' ? 1 : cols[at] == '>' ? 2 : 0;
        if (cols[at] == '*') out->step = std::atoi(cols.c_str() + at + 1);
        cols = cols.substr(0, at);
    }
    const size_t dash = cols.find('-');
    out->col = std::atoi(cols.substr(0, dash).c_str());
    out->last = dash == std::string::npos ? -1 : std::atoi(cols.substr(dash + 1).c_str());
    const size_t b = s.find(' ', a + 1);
    std::string anchor = s.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    out->text = b == std::string::npos ? std::string() : s.substr(b + 1);
    const size_t mods = anchor.find_first_of(">!=~@$");
    std::string rest = mods == std::string::npos ? std::string() : anchor.substr(mods);
    anchor = anchor.substr(0, mods);
    static const std::set<std::string> anchors = {"tc",   "tr", "tca", "tbl", "tbr", "tbli",
                                                  "trin", "dc", "dl",  "dr",  "join"};
    if (!anchors.count(anchor)) return false;
    out->anchor = anchor;
    while (!rest.empty()) {
        const char m = rest[0];
        size_t end = rest.find_first_of(">!=~@$", 1);
        const std::string arg = rest.substr(1, end == std::string::npos ? std::string::npos : end - 1);
        rest = end == std::string::npos ? std::string() : rest.substr(end);
        if (m == '>') out->pad = arg == "*" ? -1 : std::atoi(arg.c_str());
        if (m == '!') out->measure = 0;
        if (m == '=') out->measure = arg.empty() ? 1 : std::atoi(arg.c_str());
        if (m == '~') out->spread = std::atof(arg.c_str());
        if (m == '$') out->field = true;
        if (m == '@') {
            std::string cols = arg;
            const size_t colon = cols.find(':');
            if (colon != std::string::npos) {
                out->test = std::atoi(cols.c_str());
                cols = cols.substr(colon + 1);
            }
            const size_t dash = cols.find('-');
            if (dash != std::string::npos) {
                for (int c = std::atoi(cols.c_str()); c <= std::atoi(cols.c_str() + dash + 1); ++c)
                    out->widens.push_back(c);
            } else {
                for (const std::string& c : Split(cols, ',')) out->widens.push_back(std::atoi(c.c_str()));
            }
        }
    }
    if (out->measure < 0) out->measure = anchor[0] == 'd' ? 1 : 0;
    if (out->spread > 0.0) out->measure = 0;
    out->rx = std::regex(PatternOf(out->text));
    return anchor == "join" ? out->text.empty() : !out->text.empty();
}

bool ParseKind(const std::vector<std::string>& f, size_t first, const std::string& line, Kind* out)
{
    out->where = line;
    for (size_t i = first; i < f.size(); ++i) {
        CellPat c;
        if (!ParseCell(f[i], &c)) return false;
        out->cells.push_back(std::move(c));
    }
    return true;
}

// The entries of a command id, a sheet each; what cannot be read is a failure that names the line.
std::vector<Entry> ReadEntries(unsigned id)
{
    std::vector<Entry> sheets(1);
    sheets[0].id = id;
    std::istringstream in(reporttables::ReadFile(reporttables::Corpus("sheets/" + std::to_string(id) + ".txt")));
    std::string line;
    int numbered = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = Split(line, '\t');
        const std::string& what = f[0];
        bool ok = true;
        if (what == "sheet") {
            // A sheet line opens each sheet of the file, before any form of its own.
            ok = f.size() == 3 && std::atoi(f[1].c_str()) > 0 &&
                 (sheets.size() > 1 || sheets[0].kind != 0 || sheets[0].forms.empty());
            if (sheets.size() == 1 && sheets[0].kind == 0) sheets.clear();
            sheets.emplace_back();
            sheets.back().id = id;
            sheets.back().kind = f.size() > 1 ? std::atoi(f[1].c_str()) : 0;
            sheets.back().title = f.size() > 2 ? f[2] : std::string();
            numbered = 0;
            if (!ok) ADD_FAILURE() << "sheets/" << id << ".txt: cannot read \"" << line << "\"";
            continue;
        }
        Entry& e = sheets.back();
        if (what == "form") {
            e.forms.emplace_back();
            e.forms.back().at = f.size() >= 2 ? f[1] : std::string();
            if (f.size() >= 2 && f[1] != "*" && f[1] != "last") ok = std::atoi(f[1].c_str()) == numbered++;
            for (size_t i = 2; i < f.size(); ++i) {
                std::istringstream o(f[i]);
                std::string opt;
                o >> opt;
                if (opt == "block")
                    e.forms.back().block = true;
                else if (opt == "frame")
                    e.forms.back().frame = true;
                else if (opt == "rule")
                    e.forms.back().rule = true;
                else if (opt == "rows")
                    o >> e.forms.back().rows;
                else if (opt == "widths")
                    o >> e.forms.back().widthsOf;
                else
                    ok = false;
            }
        } else if (e.forms.empty()) {
            ok = false;
        } else if (what == "unit" && f.size() == 2) {
            e.forms.back().unit = std::atof(f[1].c_str());
        } else if (what == "lead" && f.size() == 2) {
            e.forms.back().lead = std::atof(f[1].c_str());
        } else if (what == "col" && f.size() >= 3) {
            Col c;
            c.head = f[1] == "-" ? std::string() : f[1];
            c.base = std::atof(f[2].c_str());
            c.mm = f[2].size() > 2 && f[2].compare(f[2].size() - 2, 2, "mm") == 0;
            for (size_t i = 3; i < f.size(); ++i) {
                std::istringstream o(f[i]);
                std::string opt;
                o >> opt;
                if (opt == "group")
                    o >> c.group;
                else if (opt == "local")
                    c.local = true;
                else if (opt == "vanishes")
                    c.vanishes = true;
                else if (opt == "optional")
                    c.optional = true;
                else
                    ok = false;
            }
            e.forms.back().cols.push_back(c);
        } else if (what == "head" && f.size() == 2) {
            e.forms.back().head = f[1];
        } else if (what == "headrow" || what == "row" || what == "foot") {
            Kind k;
            const size_t first = what == "headrow" ? 1 : 2;
            ok = f.size() >= first && ParseKind(f, first, line, &k);
            if (first == 2 && f.size() >= 2) k.name = f[1];
            (what == "headrow" ? e.forms.back().headRows
             : what == "row"   ? e.forms.back().rowKinds
                               : e.forms.back().footKinds)
                .push_back(std::move(k));
        } else if (what == "measure" && f.size() == 5 && f[2] == "csv") {
            Extra x{{}, f[3], std::atoi(f[4].c_str()), line};
            for (const std::string& c : Split(f[1], ',')) x.cols.push_back(std::atoi(c.c_str()));
            e.forms.back().extras.push_back(x);
        } else if (what == "lists" && f.size() >= 3 && f[1] == "csv") {
            e.forms.back().listsKinds = Split(f[2], '|');
            if (f.size() == 5 && (f[3] == "lone" || f[3] == "single")) {
                e.forms.back().listsLone = f[4];
                e.forms.back().loneAnywhere = f[3] == "single";
            } else if (f.size() == 5 && f[3] == "plus") {
                e.forms.back().listsPlus = std::atoi(f[4].c_str());
            } else {
                ok = f.size() == 3;
            }
        } else if (what == "last" && f.size() == 2) {
            e.forms.back().last.insert(f[1]);
        } else if (what == "lists" && f.size() == 2) {
            e.forms.back().listsCount = std::atoi(f[1].c_str());
        } else {
            ok = false;
        }
        if (!ok) ADD_FAILURE() << "sheets/" << id << ".txt: cannot read \"" << line << "\"";
    }
    return sheets;
}

// ---- the corpus sheets

struct Cell {
    int col = 0;
    int last = -1;
    int lead = 0;
    int step = -1;
    int style = 0;
    int pad = 0;
    std::string text;
};

struct SheetForm {
    bool block = false;
    bool frame = false;
    bool rule = false;
    int rows = -1;
    int from = -1;
    std::vector<std::vector<Cell>> head;
    std::vector<int> main;
    std::vector<std::vector<Cell>> records;
    std::vector<std::vector<Cell>> foot;
};

struct Sheet {
    std::string where; // the record and section
    int kind = 0;      // of a report of several sheets, which one
    std::string title;
    std::vector<SheetForm> forms;
    std::map<double, std::vector<std::vector<double>>> widths; // by row height
    const std::vector<std::string>* csv = nullptr;
};

// Cells as the corpus prints them: " col[-last][<|>|*n]/style[+pad]/text" after one another.
std::vector<Cell> ParseCells(const std::string& s)
{
    static const std::regex head(" ([0-9]+)(?:-([0-9]+))?([<>])?(?:\\*([0-9]+))?/([0-9]+)(?:\\+(-?[0-9]+))?/");
    std::vector<Cell> out;
    auto it = std::sregex_iterator(s.begin(), s.end(), head);
    const auto end = std::sregex_iterator();
    for (; it != end; ++it) {
        Cell c;
        c.col = std::stoi((*it)[1]);
        c.last = (*it)[2].matched ? std::stoi((*it)[2]) : -1;
        c.lead = !(*it)[3].matched ? 0 : (*it)[3].str() == "<" ? 1 : 2;
        c.step = (*it)[4].matched ? std::stoi((*it)[4]) : -1;
        c.style = std::stoi((*it)[5]);
        c.pad = (*it)[6].matched ? std::stoi((*it)[6]) : 0;
        const size_t from = static_cast<size_t>(it->position(0) + it->length(0));
        auto next = it;
        ++next;
        const size_t to = next == end ? s.size() : static_cast<size_t>(next->position(0));
        c.text = s.substr(from, to - from);
        out.push_back(c);
    }
    return out;
}

// The sheet of a "--- sheet" section; false for "none" and for a section without forms.
bool ParseSheet(const std::vector<std::string>& lines, Sheet* out)
{
    std::vector<std::vector<double>> widths;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.rfind("title ", 0) == 0 && out->forms.empty()) {
            out->title = l.substr(6);
        } else if (l.rfind("form ", 0) == 0) {
            SheetForm f;
            std::istringstream in(l.substr(5));
            std::string word;
            in >> word;
            while (in >> word) {
                if (word == "block")
                    f.block = true;
                else if (word == "frame")
                    f.frame = true;
                else if (word == "headrule")
                    f.rule = true;
                else if (word == "rows")
                    in >> f.rows;
                else if (word == "from")
                    in >> f.from;
            }
            out->forms.push_back(f);
        } else if (out->forms.empty()) {
            continue;
        } else if (l.rfind(" head", 0) == 0) {
            const size_t at = l.find(' ', 1);
            std::vector<Cell> row = ParseCells(at == std::string::npos ? std::string() : l.substr(at));
            // A header row after the first keeps its place, also when it is empty.
            if (!row.empty() || l.rfind(" head+", 0) == 0) out->forms.back().head.push_back(std::move(row));
        } else if (l.rfind(" main", 0) == 0) {
            std::istringstream in(l.substr(5));
            int m;
            while (in >> m) out->forms.back().main.push_back(m);
        } else if (l.rfind(" foot", 0) == 0) {
            out->forms.back().foot.push_back(ParseCells(l.substr(5)));
        } else if (l.rfind(" w", 0) == 0) {
            std::istringstream in(l.substr(2));
            std::vector<double> w;
            double v;
            while (in >> v) w.push_back(v);
            widths.push_back(w);
        } else {
            out->forms.back().records.push_back(ParseCells(l));
        }
    }
    if (out->forms.empty()) return false;
    const size_t n = out->forms.size();
    if (widths.size() == 2 * n) {
        out->widths[2.0].assign(widths.begin(), widths.begin() + static_cast<long>(n));
        out->widths[4.0].assign(widths.begin() + static_cast<long>(n), widths.end());
    }
    return true;
}

// The anchor a corpus style prints in.
std::string AnchorOf(int style)
{
    switch (style) {
    case 0:
    case 5: return "tc";
    case 1: return "tr";
    case 2: return "dc";
    case 3:
    case 6: return "dl";
    case 4:
    case 7: return "dr";
    case 8: return "tbl";
    case 9: return "trin";
    case 10: return "tbr";
    case 11: return "tbli";
    case 12: return "tca";
    default: return "?";
    }
}

std::string CellsText(const std::vector<Cell>& v)
{
    std::string s;
    for (const Cell& c : v)
        s += " " + std::to_string(c.col) + (c.last >= 0 ? "-" + std::to_string(c.last) : "") +
             (c.lead == 1   ? "<"
              : c.lead == 2 ? ">"
                            : "") +
             (c.step >= 0 ? "*" + std::to_string(c.step) : "") + "/" + std::to_string(c.style) +
             (c.pad ? "+" + std::to_string(c.pad) : "") + "/" + c.text;
    return s.empty() ? " (nothing)" : s;
}

bool CellMatches(const CellPat& p, const Cell& c)
{
    if (p.col != c.col || p.last != c.last || p.lead != c.lead || p.step != c.step) return false;
    // An optional joined cell without its text still joins its columns.
    if (p.anchor == "join" || (p.optional && p.last >= 0 && c.text.empty())) return c.text.empty();
    if (AnchorOf(c.style) != p.anchor) return false;
    if (p.pad >= 0 && p.pad != c.pad) return false;
    return std::regex_match(c.text, p.rx);
}

// Which pattern each cell of the record answers (null: none), when the kind takes the record.
bool KindMatches(const Kind& k, const std::vector<Cell>& record, std::vector<const CellPat*>* by)
{
    std::vector<const CellPat*> at(record.size(), nullptr);
    for (const CellPat& p : k.cells) {
        bool found = false;
        for (size_t i = 0; i < record.size() && !found; ++i)
            if (!at[i] && CellMatches(p, record[i])) {
                at[i] = &p;
                found = true;
            }
        if (!found && !p.optional) return false;
    }
    for (const CellPat* p : at)
        if (!p) return false;
    if (by) *by = at;
    return true;
}

// ---- the checks

// A CSV field as the line holds it, unquoted.
std::string Unquoted(std::string f)
{
    if (f.size() >= 2 && f.front() == '"') {
        f = f.substr(1, f.size() - 2);
        for (size_t p = f.find("\"\""); p != std::string::npos; p = f.find("\"\"", p + 1)) f.erase(p, 1);
    }
    return f;
}

struct Checker {
    const Entry& entry;
    // This command's CSV lines in the table's order, each with its fields as groups.
    std::vector<std::pair<const reporttables::Line*, std::regex>> csvLines;
    std::set<std::string> found; // the entry lines some sheet of the corpus printed
    std::vector<std::string> faults;

    Checker(const Entry& e, const std::vector<reporttables::Line>& lines) : entry(e)
    {
        for (const auto& l : lines)
            if (l.id == e.id && !l.html) csvLines.emplace_back(&l, reporttables::LinePattern(l.format, true));
    }

    bool HasKind(const std::string& kind) const
    {
        for (const auto& l : csvLines)
            if (l.first->kind == kind) return true;
        return false;
    }

    // The kind of each line of the CSV ("" for none): of the table's lines that take it, the one
    // that states the most of it (",,計,%s" before "%s,%s,%s,%s"), the first of equals.
    std::vector<std::string> Kinds(const std::vector<std::string>& csv) const
    {
        // Of lines that state as much, the one that does not go back before the line above:
        // the table lists a file's lines in order.
        std::vector<std::string> out;
        size_t last = 0;
        for (size_t i = 0; i < csv.size(); ++i) {
            out.emplace_back();
            size_t best = 0, at = 0;
            bool onward = false;
            for (size_t k = 0; k < csvLines.size(); ++k) {
                const auto& l = csvLines[k];
                if ((l.first->title && i != 0) || !std::regex_match(csv[i], l.second)) continue;
                size_t stated = l.first->format.size();
                for (size_t p = l.first->format.find('%'); p != std::string::npos; p = l.first->format.find('%', p + 1))
                    stated -= 2;
                if (out.back().empty() || stated > best || (stated == best && !onward && k >= last)) {
                    out.back() = l.first->kind;
                    best = stated;
                    at = k;
                    onward = k >= last;
                }
            }
            if (!out.back().empty()) last = at;
        }
        return out;
    }

    // The fields of each line of the CSV that is of the kind.
    std::vector<std::vector<std::string>> OfKind(const std::vector<std::string>& csv, const std::string& kind) const
    {
        std::vector<std::vector<std::string>> out;
        const std::vector<std::string> kinds = Kinds(csv);
        for (size_t i = 0; i < csv.size(); ++i) {
            if (kinds[i] != kind) continue;
            for (const auto& l : csvLines) {
                std::smatch m;
                if (l.first->kind != kind || !std::regex_match(csv[i], m, l.second)) continue;
                out.emplace_back();
                for (size_t g = 1; g < m.size(); ++g) out.back().push_back(Unquoted(m[g]));
                break;
            }
        }
        return out;
    }

    void Fault(const Sheet& s, const std::string& what) { faults.push_back(s.where + ": " + what); }

    const Kind* Match(const std::vector<Kind>& kinds, const std::vector<Cell>& rec, std::vector<const CellPat*>* by)
    {
        for (const Kind& k : kinds)
            if (KindMatches(k, rec, by)) {
                found.insert(k.where);
                return &k;
            }
        return nullptr;
    }

    // The entry's form of each of the sheet's forms (MapForms).
    std::vector<const Form*> of;

    // The widths the entry gives the sheet at row height h, leaving out the extra "skip".
    std::vector<std::vector<double>> Widths(const Sheet& s, double h, const Extra* skip)
    {
        const size_t n = std::min(of.size(), s.forms.size());
        std::vector<std::vector<double>> w;
        for (size_t fi = 0; fi < n; ++fi) {
            w.emplace_back();
            for (const Col& c : of[fi]->cols) w.back().push_back(c.mm ? c.base : c.base * of[fi]->unit * h);
        }
        // A text wider than its column gives its group (or the columns it names) its width.
        const auto widen = [&](size_t form, int col, double need, const std::vector<int>* cols) {
            const Form& f = *of[form];
            if (col < 0 || col >= static_cast<int>(f.cols.size()) || need <= w[form][static_cast<size_t>(col)]) return;
            if (cols && !cols->empty()) {
                for (int c : *cols)
                    if (c >= 0 && c < static_cast<int>(f.cols.size())) w[form][static_cast<size_t>(c)] = need;
                return;
            }
            const int g = f.cols[static_cast<size_t>(col)].group;
            const bool local = f.cols[static_cast<size_t>(col)].local;
            for (size_t ff = 0; ff < n; ++ff)
                for (size_t cc = 0; cc < of[ff]->cols.size() && (!local || ff == form); ++cc)
                    if ((ff == form && static_cast<int>(cc) == col) || (g >= 0 && of[ff]->cols[cc].group == g))
                        w[ff][cc] = need;
        };
        const auto measure = [&](size_t form, const CellPat& p, const Cell& c) {
            std::smatch m;
            const bool field = p.field && std::regex_match(c.text, m, p.rx) && m.size() > 1;
            const int bytes = Cp932Bytes(field ? m[1].str() : c.text);
            if (p.spread > 0.0) {
                const int last = std::max(p.last, p.col);
                const double need = p.spread * bytes * h / 2.0;
                double have = 0.0;
                for (int k = p.col; k <= last; ++k) have += w[form][static_cast<size_t>(k)];
                if (need > have)
                    for (int k = p.col; k <= last; ++k)
                        w[form][static_cast<size_t>(k)] += (need - have) / (last - p.col + 1);
            } else if (p.measure > 0) {
                double need = (bytes + p.measure) * h / 2.0;
                // Moved by the lead over several columns, it needs the lead's room with its own.
                if (p.lead == 2 && p.last > p.col)
                    need = (need + of[form]->lead * of[form]->unit * h) / (p.last - p.col + 1);
                widen(form, p.test >= 0 ? p.test : p.col, need, &p.widens);
            }
        };
        for (size_t fi = 0; fi < n; ++fi) {
            const Form& f = *of[fi];
            const SheetForm& sf = s.forms[fi];
            std::vector<const CellPat*> by;
            // Header rows given cell by cell measure their texts as records do.
            if (f.headRows.size() == sf.head.size())
                for (size_t r = 0; r < sf.head.size(); ++r)
                    if (KindMatches(f.headRows[r], sf.head[r], &by))
                        for (size_t i = 0; i < sf.head[r].size(); ++i) measure(fi, *by[i], sf.head[r][i]);
            for (int pass = 0; pass < 2; ++pass)
                for (const auto* kinds : {&f.rowKinds, &f.footKinds})
                    for (const auto& rec : kinds == &f.rowKinds ? sf.records : sf.foot)
                        for (const Kind& k : *kinds)
                            if (KindMatches(k, rec, &by)) {
                                if (static_cast<int>(f.last.count(k.name)) == pass)
                                    for (size_t i = 0; i < rec.size(); ++i) measure(fi, *by[i], rec[i]);
                                break;
                            }
            for (const Extra& x : f.extras) {
                if (&x == skip || !s.csv) continue;
                for (const auto& fields : OfKind(*s.csv, x.csvKind))
                    if (x.field >= 1 && x.field <= static_cast<int>(fields.size()))
                        widen(fi, x.cols.front(), (Cp932Bytes(fields[static_cast<size_t>(x.field - 1)]) + 1) * h / 2.0,
                              x.cols.size() > 1 ? &x.cols : nullptr);
            }
        }
        for (size_t fi = 0; fi < n; ++fi) {
            const Form& f = *of[fi];
            for (size_t c = 0; c < f.cols.size(); ++c)
                if (f.cols[c].vanishes && !Prints(s.forms[fi], static_cast<int>(c))) w[fi][c] = 0.0;
        }
        for (size_t fi = 0; fi < n; ++fi) {
            const int from = of[fi]->widthsOf;
            if (from >= 0 && from < static_cast<int>(w.size())) w[fi] = w[static_cast<size_t>(from)];
        }
        return w;
    }

    static bool Prints(const SheetForm& f, int col)
    {
        for (const auto& rec : f.records)
            for (const Cell& c : rec)
                if (c.col == col && !c.text.empty()) return true;
        return false;
    }

    void CheckHead(const Sheet& s, size_t fi, const Form& f)
    {
        const SheetForm& sf = s.forms[fi];
        const std::string at = "form " + std::to_string(fi) + " header";
        if (!f.headRows.empty()) {
            if (sf.head.size() != f.headRows.size()) {
                Fault(s, at + " has " + std::to_string(sf.head.size()) + " rows, the entry " +
                             std::to_string(f.headRows.size()));
                return;
            }
            for (size_t r = 0; r < f.headRows.size(); ++r) {
                if (KindMatches(f.headRows[r], sf.head[r], nullptr))
                    found.insert(f.headRows[r].where);
                else
                    Fault(s, at + " row " + std::to_string(r) + " is not \"" + f.headRows[r].where +
                                 "\":" + CellsText(sf.head[r]));
            }
            return;
        }
        std::vector<Cell> kept;
        for (const auto& row : sf.head)
            for (const Cell& c : row)
                if (!c.text.empty()) kept.push_back(c);
        // The heads' order on the page is not seen; their columns are.
        std::stable_sort(kept.begin(), kept.end(), [](const Cell& a, const Cell& b) { return a.col < b.col; });
        const bool any = !sf.head.empty();
        if (f.head == "none" || f.head == "blank") {
            if (!kept.empty() || any != (f.head == "blank"))
                Fault(s, at + (f.head == "none" ? " should be none:" : " should be an empty row:") + CellsText(kept));
            return;
        }
        std::vector<Cell> want;
        size_t cols = f.cols.size();
        const auto w = s.widths.find(2.0);
        if (w != s.widths.end() && fi < w->second.size())
            while (cols > w->second[fi].size() && f.cols[cols - 1].optional) --cols;
        for (size_t c = 0; c < cols; ++c) {
            const Col& col = f.cols[c];
            if (col.head.empty() || (col.vanishes && !Prints(sf, static_cast<int>(c)))) continue;
            want.push_back({static_cast<int>(c), -1, 0, -1, 0, 0, col.head});
        }
        bool same = kept.size() == want.size() && sf.head.size() == 1;
        for (size_t i = 0; same && i < want.size(); ++i)
            same = kept[i].col == want[i].col && kept[i].last < 0 && kept[i].text == want[i].text &&
                   AnchorOf(kept[i].style) == f.head;
        if (!same) {
            std::string w;
            for (const Cell& c : want) w += " " + std::to_string(c.col) + " " + f.head + " " + c.text;
            Fault(s, at + " is" + CellsText(kept) + ", the entry's heads:" + (w.empty() ? " (none)" : w));
        }
    }

    void CheckLists(const Sheet& s, size_t fi, const Form& f)
    {
        const size_t n = s.forms[fi].main.size();
        const std::string at = "form " + std::to_string(fi) + " lists " + std::to_string(n) + " records, ";
        if (f.listsCount >= 0 && n != static_cast<size_t>(f.listsCount))
            Fault(s, at + "the entry " + std::to_string(f.listsCount));
        if (f.listsKinds.empty() || !s.csv) return;
        for (const std::string& k : f.listsKinds)
            if (!HasKind(k))
                Fault(s, "form " + std::to_string(fi) + " lists CSV lines of \"" + k + "\", which lines.txt lacks");
        size_t count = 0, lones = 0;
        bool lastLone = false;
        for (const std::string& k : Kinds(*s.csv)) {
            if (std::find(f.listsKinds.begin(), f.listsKinds.end(), k) == f.listsKinds.end()) continue;
            ++count;
            lastLone = !f.listsLone.empty() && k == f.listsLone;
            lones += lastLone ? 1 : 0;
        }
        if (lones == 1 && (lastLone || f.loneAnywhere)) --count;
        count += static_cast<size_t>(f.listsPlus);
        if (count != n) Fault(s, at + "the CSV lines of its rows " + std::to_string(count));
    }

    // Whether form fi has form of's widths at every row height.
    static bool SameWidths(const Sheet& s, size_t fi, int of)
    {
        if (of < 0 || s.widths.empty()) return false;
        for (const auto& hw : s.widths)
            if (fi >= hw.second.size() || static_cast<size_t>(of) >= hw.second.size() ||
                hw.second[fi] != hw.second[static_cast<size_t>(of)])
                return false;
        return true;
    }

    // Form fi of the sheet as the entry's form f: its kind, header, records and rows listed.
    void CheckForm(const Sheet& s, size_t fi, const Form& f)
    {
        const SheetForm& sf = s.forms[fi];
        const std::string at = "form " + std::to_string(fi);
        // A form that works out its widths equal to those of the form it takes them from
        // prints the same.
        const bool from = sf.from == f.widthsOf || (sf.from < 0 && SameWidths(s, fi, f.widthsOf));
        if (sf.block != f.block || sf.frame != f.frame || sf.rule != f.rule || sf.rows != f.rows || !from)
            Fault(s, at + " is" + (sf.block ? " block" : "") + (sf.frame ? " frame" : "") + (sf.rule ? " rule" : "") +
                         " rows " + std::to_string(sf.rows) + " widths " + std::to_string(sf.from) + ", the entry" +
                         (f.block ? " block" : "") + (f.frame ? " frame" : "") + (f.rule ? " rule" : "") + " rows " +
                         std::to_string(f.rows) + " widths " + std::to_string(f.widthsOf));
        CheckHead(s, fi, f);
        for (size_t k = 0; k < sf.records.size(); ++k)
            if (!Match(f.rowKinds, sf.records[k], nullptr))
                Fault(s,
                      at + " record " + std::to_string(k) + " is none of the entry's rows:" + CellsText(sf.records[k]));
        for (size_t k = 0; k < sf.foot.size(); ++k)
            if (!Match(f.footKinds, sf.foot[k], nullptr))
                Fault(s, at + " footer record " + std::to_string(k) +
                             " is none of the entry's footer rows:" + CellsText(sf.foot[k]));
        if (sf.records.size() > sf.main.size()) Fault(s, at + " has more records than main rows");
        CheckLists(s, fi, f);
    }

    // The entry's form of each of the sheet's forms: the one of its number, the last one, or the
    // first form of any place that takes it whole (none: a fault).
    bool MapForms(const Sheet& s)
    {
        std::vector<const Form*> numbered, any;
        const Form* last = nullptr;
        for (const Form& f : entry.forms) {
            if (f.at == "*")
                any.push_back(&f);
            else if (f.at == "last")
                last = &f;
            else
                numbered.push_back(&f);
        }
        const size_t fixed = numbered.size() + (last ? 1 : 0);
        if (any.empty() ? s.forms.size() != fixed : s.forms.size() < numbered.size()) {
            Fault(s, std::to_string(s.forms.size()) + " forms, the entry " + std::to_string(fixed) +
                         (any.empty() ? "" : " or more"));
            return false;
        }
        of.assign(s.forms.size(), nullptr);
        bool all = true;
        for (size_t fi = 0; fi < s.forms.size(); ++fi) {
            if (fi < numbered.size()) {
                of[fi] = numbered[fi];
            } else if (last && fi + 1 == s.forms.size()) {
                of[fi] = last;
            } else {
                // The nearest form that does not take it says why.
                std::string nearest;
                size_t fewest = 0;
                for (const Form* f : any) {
                    Checker trial(entry, {});
                    trial.csvLines = csvLines;
                    trial.CheckForm(s, fi, *f);
                    if (trial.faults.empty()) {
                        of[fi] = f;
                        break;
                    }
                    if (nearest.empty() || trial.faults.size() < fewest) {
                        nearest = trial.faults.front();
                        fewest = trial.faults.size();
                    }
                }
                if (!of[fi]) {
                    Fault(s, "form " + std::to_string(fi) + " is none of the entry's forms; the nearest: " + nearest);
                    all = false;
                }
            }
        }
        return all;
    }

    void Check(const Sheet& s)
    {
        if (entry.kind > 0 && s.title != entry.title)
            Fault(s, "titled \"" + s.title + "\", the entry \"" + entry.title + "\"");
        if (!MapForms(s)) return;
        for (size_t fi = 0; fi < s.forms.size(); ++fi) CheckForm(s, fi, *of[fi]);
        for (const auto& hw : s.widths) {
            std::vector<std::vector<double>> want = Widths(s, hw.first, nullptr);
            for (size_t fi = 0; fi < want.size() && fi < hw.second.size(); ++fi) {
                const std::vector<Col>& cols = of[fi]->cols;
                while (want[fi].size() > hw.second[fi].size() && cols[want[fi].size() - 1].optional)
                    want[fi].pop_back();
                bool same = want[fi].size() == hw.second[fi].size();
                for (size_t c = 0; same && c < want[fi].size(); ++c)
                    same = std::fabs(want[fi][c] - hw.second[fi][c]) < 0.0015;
                if (same) continue;
                std::ostringstream m;
                m << "form " << fi << " widths at row height " << hw.first << " are";
                for (double v : hw.second[fi]) m << " " << v;
                m << ", the entry's";
                for (double v : want[fi]) m << " " << v;
                Fault(s, m.str());
            }
        }
        std::set<const Form*> used(of.begin(), of.end());
        for (const Form* f : used)
            for (const Extra& x : f->extras) {
                if (!HasKind(x.csvKind)) {
                    Fault(s, "\"" + x.where + "\" names a CSV line kind that lines.txt lacks");
                    continue;
                }
                for (const auto& hw : s.widths)
                    if (Widths(s, hw.first, &x) != Widths(s, hw.first, nullptr)) found.insert(x.where);
            }
    }
};

std::vector<unsigned> EntryIds()
{
    std::vector<unsigned> ids;
    if (DIR* d = opendir(reporttables::Corpus("sheets").c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() == 9 && name.compare(5, 4, ".txt") == 0)
                ids.push_back(static_cast<unsigned>(std::stoul(name)));
        }
        closedir(d);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Every sheet a corpus file prints, with the CSV of its record.
std::vector<Sheet> CorpusSheets(const std::vector<Record>& records)
{
    std::vector<Sheet> out;
    for (const Record& r : records)
        for (const auto& sec : r.sections) {
            if (sec.first.rfind("sheet", 0) != 0 || sec.first.find("the same") != std::string::npos) continue;
            Sheet s;
            s.where = "record " + r.variant + ", " + sec.first;
            s.kind = sec.first.size() > 6 && sec.first[5] == ' ' ? std::atoi(sec.first.c_str() + 6) : 0;
            s.csv = r.Section("csv");
            if (ParseSheet(sec.second, &s)) out.push_back(std::move(s));
        }
    return out;
}

struct Corpus {
    std::vector<reporttables::Line> lines = reporttables::ReadLines();
    std::map<unsigned, std::vector<Record>> records;

    Corpus()
    {
        for (unsigned id = 20201; id <= 20299; ++id) {
            std::vector<Record> r = reporttables::ReadCorpus(id);
            if (!r.empty()) records[id] = std::move(r);
        }
    }
};

const Corpus& TheCorpus()
{
    static const Corpus c;
    return c;
}

} // namespace

// The entry of the sheet's kind among an id's entries; null when none describes it.
const Entry* EntryOf(const std::vector<Entry>& entries, const Sheet& s)
{
    for (const Entry& e : entries)
        if (e.kind == s.kind) return &e;
    return nullptr;
}

// Each sheet of the corpus is the one its entry describes.
TEST(ReportSheets, EverySheetOfTheCorpusIsItsEntrys)
{
    const Corpus& c = TheCorpus();
    const std::vector<unsigned> ids = EntryIds();
    ASSERT_FALSE(ids.empty()) << "no entries in " << reporttables::Corpus("sheets");
    for (const auto& r : c.records) {
        const std::vector<Sheet> sheets = CorpusSheets(r.second);
        if (std::find(ids.begin(), ids.end(), r.first) == ids.end()) {
            EXPECT_TRUE(sheets.empty()) << "calculation " << r.first << " prints sheets but sheets/" << r.first
                                        << ".txt does not describe them";
            continue;
        }
        const std::vector<Entry> entries = ReadEntries(r.first);
        std::vector<Checker> checks;
        for (const Entry& e : entries) checks.emplace_back(e, c.lines);
        for (const Sheet& s : sheets) {
            const Entry* e = EntryOf(entries, s);
            if (e)
                checks[static_cast<size_t>(e - entries.data())].Check(s);
            else
                ADD_FAILURE() << "calculation " << r.first << ", " << s.where << ": sheets/" << r.first
                              << ".txt describes no sheet " << s.kind;
        }
        for (const Checker& check : checks)
            for (const std::string& f : check.faults) ADD_FAILURE() << "calculation " << r.first << ", " << f;
    }
}

// Each part of an entry is printed by some record of the corpus.
TEST(ReportSheets, EveryPartOfAnEntryIsPrinted)
{
    const Corpus& c = TheCorpus();
    for (unsigned id : EntryIds()) {
        const auto it = c.records.find(id);
        if (it == c.records.end()) {
            ADD_FAILURE() << "sheets/" << id << ".txt describes a calculation the corpus does not hold";
            continue;
        }
        const std::vector<Sheet> sheets = CorpusSheets(it->second);
        EXPECT_FALSE(sheets.empty()) << "calculation " << id << ": no record of the corpus prints a sheet";
        for (const Entry& e : ReadEntries(id)) {
            Checker check(e, c.lines);
            for (const Sheet& s : sheets)
                if (s.kind == e.kind) check.Check(s);
            const std::string sheet = e.kind > 0 ? " sheet " + std::to_string(e.kind) : std::string();
            for (const Form& f : e.forms)
                for (const auto* kinds : {&f.headRows, &f.rowKinds, &f.footKinds})
                    for (const Kind& k : *kinds)
                        EXPECT_TRUE(check.found.count(k.where))
                            << "calculation " << id << sheet << ": no sheet of the corpus prints \"" << k.where
                            << "\"; add a record of that kind to the corpus or print it as the entry has it";
            for (const Form& f : e.forms)
                for (const Extra& x : f.extras)
                    EXPECT_TRUE(check.found.count(x.where))
                        << "calculation " << id << sheet << ": no sheet of the corpus is widened by \"" << x.where
                        << "\" alone; add a record whose widest text it is";
        }
    }
}
