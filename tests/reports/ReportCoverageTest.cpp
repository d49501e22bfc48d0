// The corpus holds every kind of calculation a drawing stores, in every version of its stored form
// that kind reads: the drawing reads a calc work through the entry of its type's command, so every
// type of the calc works' range is asked for its element there, not only the commands a plug-in
// lists.

#include "ReportCorpusRecords.h"
#include "VCalcSheet.h"
#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>

namespace {

// The version word a block starts with; 0 for a block too short to hold one.
std::int32_t VersionOf(const std::vector<BYTE>& block)
{
    std::int32_t v = 0;
    if (block.size() >= sizeof v) std::memcpy(&v, block.data(), sizeof v);
    return v;
}

} // namespace

TEST(ReportCorpus, CoversEveryStoredKindInEveryVersion)
{
    CorpusDoc d;
    std::map<UINT, std::vector<Record>> records;
    for (const Record& r : ReadRecords()) records[r.id].push_back(r);
    int kinds = 0;
    for (int type = VCALC_TYPE_WORK_FIRST; type <= VCALC_TYPE_WORK_LAST; ++type) {
        const UINT id = VCALC_CMDID_BASE + static_cast<UINT>(type);
        std::unique_ptr<VSurvCompElm> e = d.Bare(id);
        if (!e) continue;
        std::unique_ptr<VGdbRec> stored(e->CreateVGdbRec());
        if (!stored || !stored->GetUserDataPtr(VCALC_KEY_DATA)) continue;
        ++kinds;
        const std::string what = "calculation " + std::to_string(id) + " " + VCp932ToUtf8(e->GetCalcName());
        const std::vector<Record>& kept = records[id];
        if (kept.empty()) {
            ADD_FAILURE() << what << " stores a record but has none in the corpus";
            continue;
        }
        std::set<std::int32_t> versions;
        for (const Record& r : kept) versions.insert(VersionOf(r.block));
        std::unique_ptr<VSurvCompElm> reader = d.Bare(id);
        ASSERT_TRUE(reader && ReadInto(*reader, kept.front())) << what << " does not read " << kept.front().variant;
        const auto [oldest, newest] = reader->StoredVersions();
        EXPECT_GT(oldest, 0) << what << " reads its record without its version";
        for (std::int32_t v = oldest; v <= newest; ++v)
            EXPECT_TRUE(versions.count(v))
                << what << " reads version " << v << " of its record, which no corpus record has";
    }
    EXPECT_GT(kinds, 50) << "the build's calculations were not found under " << ALVANE_BIN_DIR;
}

// Every printed sheet of every record, in each angle form, puts its cells in the columns of their
// forms: a cell for a column a sheet lacks is a builder's fault, never dropped.
TEST(ReportCorpus, EverySheetCellIsInAColumnOfItsForm)
{
    CorpusDoc d;
    for (const Record& r : ReadRecords()) {
        std::unique_ptr<VSurvCompElm> e = d.Bare(r.id);
        if (!e || !ReadInto(*e, r)) continue;
        for (int angForm = 0; angForm < 4; ++angForm) {
            VCalcSheet sheet;
            if (!e->CreateCalcSheet(&sheet, angForm, 0)) continue;
            const VCalcSheetCell* stray = sheet.Stray();
            EXPECT_EQ(stray, nullptr) << "calculation " << r.id << ", record " << r.variant << ", angle form "
                                      << angForm << ": a cell in column " << (stray ? stray->col : 0)
                                      << ", which its form lacks: "
                                      << (stray ? VCp932ToUtf8(stray->text) : std::string());
        }
    }
}
