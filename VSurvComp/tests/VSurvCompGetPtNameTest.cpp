// Point names typed into a field: plain names, numbered ranges and patterns over the point table,
// and the typed point entry's "P" form that goes through the same search.

#include "VSurvCompDocFixture.h"
#include "VSurvCompTestUtil.h"

#include "VCadOpsGetTextToPos.h"
#include "VCadZahyo.h"
#include "VPtBuff.h"
#include "VSurvCompGetPtName.h"
#include "VSurvCompHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Results = std::vector<std::pair<unsigned int, std::string>>;

Results Of(const VSurvCompGetPtName& s)
{
    Results r;
    for (int i = 0; i < s.GetNum(); ++i) r.emplace_back(s.GetPtNo(i), std::string(s.GetName(i).GetString()));
    return r;
}

struct Points {
    CalcPage page;
    VCadZahyo table;
    Points()
    {
        page.Add(1, "P1", 10, 1);
        page.Add(2, "K2", 20, 2);
        page.Add(3, "P3", 30, 3);
        page.Add(5, "K2", 50, 5); // a second point of the same name
        page.Add(8, "P8", 80, 8);
        page.Add(9, "P9", 90, 9);
        page.Add(10, "P10", 100, 10);
        page.Add(12, "P12", nullptr); // no position
        page.Add(13, "A1,基準点", 130, 13);
        table.Init(page.cdb.get());
    }
};

} // namespace

TEST(VSurvCompGetPtNameTest, SearchesByModeInTheTablesOrder)
{
    struct Case {
        const char* text;
        BYTE mode;
        Results expected;
    };
    const Case cases[] = {
        // A plain name gives one result whatever the mode; unknown names carry number 0.
        {"P3", 1, {{3, "P3"}}},
        {"Q7", 0, {{0, "Q7"}}},
        {"K2", 1, {{2, "K2"}}}, // the lower slot of two points with the name
        // Numbered ranges in the order typed, names the table lacks with number 0.
        {"P10~8", 0, {{10, "P10"}, {9, "P9"}, {8, "P8"}}},
        {"P07~10", 0, {{0, "P07"}, {0, "P08"}, {0, "P09"}, {10, "P10"}}},
        {"P5~5", 0, {}},
        // Without the range character a text is a plain name, whatever else it holds.
        {"A1,X", 0, {{0, "A1,X"}}},
        {"No.1*", 0, {{0, "No.1*"}}},
        // Patterns walk the slots; every point of a repeated name is a result of its own.
        {"K*", 1, {{2, "K2"}, {5, "K2"}}},
        {"P#", 1, {{1, "P1"}, {3, "P3"}, {8, "P8"}, {9, "P9"}}},
        {"P1*,K*", 1, {{1, "P1"}, {2, "K2"}, {5, "K2"}, {10, "P10"}, {12, "P12"}}},
        {"Z*", 1, {}},
        {"P*", 2, {}},
        // Commas between plain names: the names stored, a stored name holding a comma as itself,
        // and a name of which no part is stored as one new name.
        {"P1,P9", 1, {{1, "P1"}, {9, "P9"}}},
        {"A1,基準点", 1, {{13, "A1,基準点"}}},
        {"B1,新点", 1, {{0, "B1,新点"}}},
        {"Z*,Q#", 1, {}},
    };
    Points p;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " mode " + std::to_string(c.mode));
        VSurvCompGetPtName s;
        s.Init(&p.table);
        s.SrchPtName(c.text, c.mode);
        EXPECT_EQ(Of(s), c.expected);
    }
}

// With a limit, a text naming more than it gives nothing and says so: a numbered range by its
// count, in either mode and whatever the table holds of it, a pattern by the points it matches;
// the results found before stay. Up to the limit the text gives what it gives without one.
TEST(VSurvCompGetPtNameTest, ALimitRefusesTextsNamingMore)
{
    struct Case {
        const char* text;
        BYTE mode;
        int limit;
        bool tooMany;
        int results;
    };
    const Case cases[] = {
        {"P1~P4", 0, 4, false, 4},
        {"P1~P5", 0, 4, true, 0},
        {"P1~P100001", 1, 100000, true, 0},
        {"P1~P100000", 1, 100000, false, 6},
        {"P1~P3,K1~K3", 1, 5, true, 0},
        {"P*", 1, 6, false, 6},
        {"P*", 1, 5, true, 0},
        {"*", 1, 9, false, 9},
        {"*", 1, 8, true, 0},
        {"P5~P1", 0, 0, false, 5},
        {"P3", 1, 1, false, 1},
    };
    Points p;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " mode " + std::to_string(c.mode) + " limit " + std::to_string(c.limit));
        VSurvCompGetPtName s;
        s.Init(&p.table);
        s.SrchPtName("P9", 1);
        s.SetLimit(c.limit);
        s.SrchPtName(c.text, c.mode);
        EXPECT_EQ(s.IsTooMany(), c.tooMany);
        EXPECT_EQ(s.GetNum(), 1 + c.results);
        EXPECT_EQ(s.GetName(0), CString("P9"));
        s.SrchPtName("P1", 1);
        EXPECT_FALSE(s.IsTooMany()) << "the next search starts afresh";
    }
}

TEST(VSurvCompGetPtNameTest, ResultsAccumulateUntilCleared)
{
    Points p;
    VSurvCompGetPtName s;
    s.SrchPtName("P1", 1);
    EXPECT_EQ(s.GetNum(), 0) << "no table bound";
    s.Init(&p.table);
    s.SrchPtName("P1", 1);
    s.SrchPtName("P9", 1);
    EXPECT_EQ(Of(s), (Results{{1, "P1"}, {9, "P9"}}));
    EXPECT_EQ(s.GetPtNo(2), 0u);
    EXPECT_EQ(s.GetName(-1), CString());
    s.Clear();
    EXPECT_EQ(s.GetNum(), 0);
}

// The hook makes typed "P" names find the current page's points, in the search's order; names
// without a stored point and points without a position give nothing.
TEST(VSurvCompGetPtNameTest, TypedPointNamesFindTheTablesPoints)
{
    VSurvCompDoc d;
    auto add = [&d](unsigned int no, const char* name, const VPt* at) {
        if (VCPartsElm* p = VCadCreateZahyo(no, name, d.matNo, at, nullptr, nullptr, nullptr)) d.zahyo->AddData(p);
    };
    const VPt a{100, 200}, b{110, 210}, c{120, 220};
    add(1, "K1", &a);
    add(2, "K2", &b);
    add(3, "K3", nullptr);
    add(4, "T1", &c);

    VSurvCompInstallHooks();
    VPtBuff out;
    EXPECT_EQ(VCadOpsGetTextToPos("PK*,PQ9,P=T1", nullptr, &out, &d.man), 3);
    ASSERT_EQ(out.GetNum(), 3);
    const VPt expected[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(out.Get(i)->x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(out.Get(i)->y, expected[i].y) << i;
    }
    VCadOpsSetPtNameLookup(nullptr);
}
