// Every compass traverse kind's printed list against the kept fixture.

#include "TravCPTestData.h"
#include "TravSheetText.h"
#include "VCalcFigRecords.h"

#include <gtest/gtest.h>

#include <string>

using namespace travcp;

namespace {

void SheetRun(VTravData& e)
{
    // P2's 5° elevation shortens its 100 slope to about 99.62 horizontally, so against the 100.2
    // leg back the loop misses K by about 0.58 in x.
    e.known[0] = Pt("K", 0, 0);
    e.AddRec(Sight("P,1", 90, 100));
    e.AddRec(Sight("P2", 0, 100, 5));
    e.AddRec(Sight("P3", 270, 100));
    e.AddRec(Sight("K", 180, 100.2));
}

} // namespace

TEST(TravCPSheetRecords, EveryKindPrintsTheKeptSheet)
{
    std::string all;
    {
        VSurvCompDoc d;
        TravCCPData e;
        SheetRun(e);
        all += travsheettext::Computed(d, e, "closed");
    }
    {
        // B is flagged as a side shot, so C is sighted from A, not from B: A falls at (100, 0) and
        // C at (100, 10).
        VSurvCompDoc d;
        TravOCPData e;
        e.known[0] = Pt("O", 0, 0);
        e.AddRec(Sight("A", 0, 100));
        TravObsRec* b = Sight("B", 90, 10, 30);
        b->flags |= TRAVOBS_SIDE;
        e.AddRec(b);
        e.AddRec(Sight("C", 90, 10));
        all += travsheettext::Computed(d, e, "open");
    }
    {
        VSurvCompDoc d;
        TravRNCPData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        all += travsheettext::Sheet(e, "radial free, never computed");
    }
    // One comparison covers the joined text, so reordering the blocks above changes the result
    // too.
    vcalcfigtest::Check(ALVANE_TEST_DATA, "sheets", all);
}
