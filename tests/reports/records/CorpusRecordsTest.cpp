// The records of the report corpus as the families' makers store them today: each family's file
// in tests/data/reports/records holds one "id variant name block" line per case (name and block
// in hex, "-" when empty). A calculation that now stores other bytes fails here until the file is
// written again (ALVANE_WRITE_REPORT_CORPUS=1), and then the corpus's texts follow.

#include "CorpusRecords.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace corpus {

VSurvCompDoc& Doc()
{
    static VSurvCompDoc* d = new VSurvCompDoc;
    return *d;
}

} // namespace corpus

namespace {

std::string Hex(const char* p, size_t n)
{
    if (n == 0) return "-";
    std::string s;
    char two[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(p[i]));
        s += two;
    }
    return s;
}

std::string Lines(const corpus::Family& family)
{
    std::string s;
    std::set<std::string> seen;
    for (const corpus::Case& c : family) {
        const std::string key = std::to_string(c.id) + " " + c.variant;
        EXPECT_TRUE(seen.insert(key).second) << "two cases " << key;
        const corpus::Stored st = c.make(corpus::Doc());
        EXPECT_FALSE(st.block.empty()) << key << " stores nothing";
        s += key + " " + Hex(st.name.GetString(), static_cast<size_t>(st.name.GetLength())) + " " +
             Hex(reinterpret_cast<const char*>(st.block.data()), st.block.size()) + "\n";
    }
    return s;
}

struct Named {
    const char* file;
    corpus::Family (*family)();
};

const Named kFamilies[] = {
    {"area", corpus::AreaFamily},   {"arealist", corpus::AreaListFamily}, {"batter", corpus::BatterFamily},
    {"coord", corpus::CoordFamily}, {"cross", corpus::CrossFamily},       {"misc", corpus::MiscFamily},
    {"perp", corpus::PerpFamily},   {"route", corpus::RouteFamily},       {"shift", corpus::ShiftFamily},
    {"stake", corpus::StakeFamily}, {"trav", corpus::TravFamily},
};

} // namespace

TEST(ReportCorpusRecords, EveryFamilyStoresItsKeptRecords)
{
    const bool write = std::getenv("ALVANE_WRITE_REPORT_CORPUS") != nullptr;
    for (const Named& n : kFamilies) {
        SCOPED_TRACE(n.file);
        const std::string path = std::string(ALVANE_TEST_DATA) + "/records/" + n.file + ".txt";
        const std::string now = Lines(n.family());
        if (write) {
            std::ofstream(path, std::ios::binary) << now;
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream kept;
        kept << in.rdbuf();
        EXPECT_TRUE(kept.str() == now) << "the records of " << n.file << " differ from " << path
                                       << "; write them again with ALVANE_WRITE_REPORT_CORPUS=1 if that is meant";
    }
}
