// Every 3D traverse kind's printed sheet against the kept fixture.

#include "Trav3DTestData.h"
#include "TravData.h"
#include "TravSheetText.h"
#include "VCalcFigRecords.h"

#include <gtest/gtest.h>

#include <string>

using namespace trav3d;

namespace {

// From S at height 10 on a typed back direction: P1 ahead, a side shot from it, P2 on.
void SheetSights(VTravData& e)
{
    e.known[0] = Pt("B", 0, 0, 0, kPi, 0);
    e.known[1] = Pt("S", 0, 0, 10, 0);
    // The zenith angle is 0.01 rad short of level, so the sight climbs about 1.0 over 100; with
    // 1.5 - 1.2 added, P1 comes to about 11.3 from S at 10.
    e.AddRec(Obs("P1", kPi, 100, kPi / 2 - 0.01, 1.5, 1.2));
    auto* side = Obs("Q,1", kPi / 2, 50, kPi / 2 + 0.02);
    // In the open traverse this flag keeps the run on P1: P2 is then observed from P1, not from
    // the side shot.
    side->flags |= TRAVOBS_SIDE;
    e.AddRec(side);
    e.AddRec(Obs("P2", kPi, 100, kPi / 2));
}

} // namespace

TEST(Trav3DSheetRecords, EveryKindPrintsTheKeptSheet)
{
    std::string all;
    {
        VSurvCompDoc d;
        TravC3DData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        Square(e);
        all += travsheettext::Computed(d, e, "closed");
    }
    {
        VSurvCompDoc d;
        TravJ3DData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        Line(e);
        all += travsheettext::Computed(d, e, "link");
    }
    {
        VSurvCompDoc d;
        TravO3DData e;
        SheetSights(e);
        all += travsheettext::Computed(d, e, "open");
    }
    {
        VSurvCompDoc d;
        TravR3DData e;
        SheetSights(e);
        all += travsheettext::Computed(d, e, "radial");
    }
    {
        VSurvCompDoc d;
        TravRN3DData e;
        // The distances 30 and 70 add up to the 100 between A and B, so the two circles touch in
        // one point and K falls at X 30, Y 0.
        e.known[0] = Pt("A", 0, 0, 0, 30, TRAVPT_GIVEN);
        e.known[1] = Pt("B", 100, 0, 0, 70, TRAVPT_GIVEN);
        e.known[2] = Pt("K", 0, 0, 3, 0, 0);
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        ASSERT_TRUE(e.PlaceStation());
        e.AddRec(Obs("P", 0, 10, kPi / 2, 1.4, 1.0));
        e.AddRec(Obs("Q", 1, 20, kPi / 2 - 0.01));
        all += travsheettext::Computed(d, e, "radial free");
    }
    // The kinds are compared as one text, so their order above matters; a failed ASSERT returns
    // before this.
    vcalcfigtest::Check(ALVANE_TEST_DATA, "sheets", all);
}
