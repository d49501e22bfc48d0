#pragma once
// The kept texts the report tables are held against: the corpus files (tests/data/reports/<id>.txt,
// each record's sections by their "--- " heads) and the table of CSV lines (lines.txt), read the
// same way by every test that checks a report against what its calculation's description states.

#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace reporttables {

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string Corpus(const std::string& name) { return std::string(ALVANE_REPORT_CORPUS) + "/" + name; }

// A field's text: unquoted without a comma, or quoted with doubled quotes inside.
inline const char* FieldPattern() { return "(?:\"(?:[^\"]|\"\")*\"|[^,\"]*)"; }

// The regular expression of a line format: "%s" a field's text, "%d" a whole number, every other
// character as it stands; with capture, each field is a group of its own, in order.
inline std::regex LinePattern(const std::string& format, bool capture = false)
{
    std::string rx;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd')) {
            const std::string field = format[++i] == 's' ? FieldPattern() : "-?[0-9]+";
            rx += capture ? "(" + field + ")" : field;
        } else if (static_cast<unsigned char>(c) < 0x80 && !std::isalnum(static_cast<unsigned char>(c))) {
            rx += '\\';
            rx += c;
        } else {
            rx += c;
        }
    }
    return std::regex(rx);
}

// One line of lines.txt: a line a calculation's CSV writes (or an HTML cell), by its row kind.
struct Line {
    unsigned id = 0;
    std::string kind;
    std::string format;
    bool html = false;  // a piece of an HTML line, not a CSV line
    bool title = false; // the first line of the CSV only
    std::regex rx;
};

// Lines of the table that are not "id<TAB>kind<TAB>line" come back in bad.
inline std::vector<Line> ReadLines(std::vector<std::string>* bad = nullptr)
{
    std::vector<Line> out;
    std::istringstream in(ReadFile(Corpus("lines.txt")));
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '#') continue;
        const size_t a = text.find('\t');
        const size_t b = a == std::string::npos ? a : text.find('\t', a + 1);
        if (b == std::string::npos) {
            if (bad) bad->push_back(text);
            continue;
        }
        Line l;
        l.id = static_cast<unsigned>(std::stoul(text.substr(0, a)));
        l.kind = text.substr(a + 1, b - a - 1);
        l.format = text.substr(b + 1);
        l.html = l.kind.rfind("html", 0) == 0;
        l.title = l.kind == "title";
        l.rx = LinePattern(l.format);
        out.push_back(std::move(l));
    }
    return out;
}

// One record of a corpus file: its variant and its sections, each a head ("csv 1", "sheet",
// "sheet, angle form 0: the same") and the lines under it, the line end after the last one dropped.
struct Record {
    std::string variant;
    std::vector<std::pair<std::string, std::vector<std::string>>> sections;

    const std::vector<std::string>* Section(const std::string& prefix) const
    {
        for (const auto& s : sections)
            if (s.first.rfind(prefix, 0) == 0) return &s.second;
        return nullptr;
    }
};

inline std::vector<Record> ReadCorpus(unsigned id)
{
    std::vector<Record> out;
    std::istringstream in(ReadFile(Corpus(std::to_string(id) + ".txt")));
    std::string text;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.rfind("=== ", 0) == 0) {
            out.push_back({text.substr(4), {}});
        } else if (text.rfind("--- ", 0) == 0) {
            if (!out.empty()) out.back().sections.push_back({text.substr(4), {}});
        } else if (!out.empty() && !out.back().sections.empty()) {
            out.back().sections.back().second.push_back(text);
        }
    }
    for (Record& r : out)
        for (auto& s : r.sections)
            if (!s.second.empty() && s.second.back().empty() && s.first.rfind("sheet", 0) != 0) s.second.pop_back();
    return out;
}

} // namespace reporttables
