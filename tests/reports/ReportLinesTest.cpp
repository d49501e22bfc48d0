// The report lines every calculation writes, as its own description states them, held against the
// kept corpus (tests/data/reports/<id>.txt): tests/data/reports/lines.txt lists, per command id and
// row kind, each CSV line as a format ("%s" a field's text, "%d" a whole number; a field may be
// quoted, as the CSV writer quotes a text holding a comma or a quote), and the few HTML cells
// written as literal markup. Each line of the table must occur in the corpus, and every CSV line
// of the corpus must be one of its command's lines, so that a row kind that writes a field too few
// or too many fails here, not only in the byte comparison that took it as it was.

#include "ReportTextTables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using reporttables::Line;

std::vector<Line> ReadTable()
{
    std::vector<std::string> bad;
    std::vector<Line> out = reporttables::ReadLines(&bad);
    for (const std::string& text : bad) ADD_FAILURE() << "lines.txt: not \"id<TAB>kind<TAB>line\": " << text;
    return out;
}

// One stored record's outputs: its CSV lines and its HTML lines.
struct Outputs {
    std::string variant;
    std::vector<std::string> csv;
    std::vector<std::string> html;
};

// The records of a corpus file, each with the lines of its "--- csv" and "--- html" sections.
std::vector<Outputs> ReadCorpus(unsigned id)
{
    std::vector<Outputs> out;
    for (const reporttables::Record& r : reporttables::ReadCorpus(id)) {
        Outputs o{r.variant, {}, {}};
        if (const auto* csv = r.Section("csv")) o.csv = *csv;
        if (const auto* html = r.Section("html")) o.html = *html;
        out.push_back(std::move(o));
    }
    return out;
}

struct Fixture {
    std::vector<Line> table = ReadTable();
    std::map<unsigned, std::vector<Outputs>> corpus;

    Fixture()
    {
        for (const Line& l : table)
            if (!corpus.count(l.id)) corpus[l.id] = ReadCorpus(l.id);
    }

    bool Written(const Line& l) const
    {
        for (const Outputs& o : corpus.at(l.id)) {
            if (l.html) {
                for (const std::string& s : o.html)
                    if (std::regex_search(s, l.rx)) return true;
            } else {
                for (size_t i = 0; i < o.csv.size(); ++i)
                    if ((!l.title || i == 0) && std::regex_match(o.csv[i], l.rx)) return true;
            }
        }
        return false;
    }
};

} // namespace

TEST(ReportLines, EveryLineOfTheTableIsWritten)
{
    const Fixture f;
    ASSERT_FALSE(f.table.empty()) << "no lines in " << ALVANE_REPORT_CORPUS << "/lines.txt";
    for (const auto& c : f.corpus) EXPECT_FALSE(c.second.empty()) << "calculation " << c.first << " has no corpus file";
    for (const Line& l : f.table)
        EXPECT_TRUE(f.Written(l))
            << "calculation " << l.id << ", " << l.kind << ": no record writes \"" << l.format
            << "\"; add a record of that kind to the corpus or write the line as the table has it";
}

TEST(ReportLines, EveryCsvLineOfTheCorpusIsALineOfTheTable)
{
    const Fixture f;
    for (const auto& c : f.corpus) {
        for (const Outputs& o : c.second) {
            for (size_t i = 0; i < o.csv.size(); ++i) {
                const std::string& text = o.csv[i];
                if (text.empty()) continue;
                bool known = false;
                for (const Line& l : f.table)
                    if (l.id == c.first && !l.html && (!l.title || i == 0) && std::regex_match(text, l.rx)) {
                        known = true;
                        break;
                    }
                EXPECT_TRUE(known) << "calculation " << c.first << ", record " << o.variant << ", CSV line " << i + 1
                                   << " is none of the table's lines: " << text;
            }
        }
    }
}

// Every calculation of the corpus has its lines in the table.
TEST(ReportLines, EveryCalculationOfTheCorpusHasItsLines)
{
    const Fixture f;
    std::set<unsigned> ids;
    for (const Line& l : f.table) ids.insert(l.id);
    for (unsigned id = 20201; id <= 20299; ++id) {
        std::ifstream kept(reporttables::Corpus(std::to_string(id) + ".txt"));
        if (kept) {
            EXPECT_TRUE(ids.count(id)) << "calculation " << id << " has a corpus file but no lines in lines.txt";
        }
    }
}
