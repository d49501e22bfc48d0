// Every azimuth traverse kind's printed sheet against the kept fixture.

#include "TravHATestData.h"
#include "TravSheetText.h"
#include "VCalcFigRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace travha;

namespace {

// A stations' run observed by azimuth: a side shot between the stations, the last leg long.
void SheetRun(VTravData& e, bool loop)
{
    // Both layouts start at the origin, and each sight is taken from the station it names: the
    // link runs K1 to P,1 to K9, 200 along Y.
    e.known[0] = Pt("K1", 0, 0);
    if (!loop) e.known[1] = Pt("K9", 0, 200);
    // 20 seconds of arc in radians, about 0.000097, which moves the far end of a 100 leg sideways
    // by about 0.0097.
    const double off = 20.0 / 206265.0;
    e.AddRec(Sight("K1", kPi / 2 + off, 100));
    // The name holds a comma, and the tilted zenith makes the horizontal distance differ from the
    // slope: 100 × sin(π/2 − 0.01) is about 99.995.
    e.AddRec(Sight("P,1", loop ? kPi : kPi / 2 + off, 100, kPi / 2 - 0.01));
    if (loop) {
        e.AddRec(Sight("P2", 3 * kPi / 2, 100));
        e.AddRec(Sight("P3", 0, 100.04));
    } else {
        // K9 is already the end point, so its own sight leads off the traverse.
        e.AddRec(Sight("K9", 1.0, 50));
    }
}

void SheetSights(VTravData& e)
{
    e.known[0] = Pt("O", 0, 0);
    e.known[1] = Pt("O", 0, 0);
    e.AddRec(Sight("A", 0, 100));
    // As a side shot B carries no station: in the open traverse C is laid out from A, while in the
    // radial one all three are seen from O.
    e.AddRec(Sight("B", kPi / 2, 50, kPi / 2 - 0.02, TRAVOBS_INPUT | TRAVOBS_SIDE));
    e.AddRec(Sight("C", kPi / 2, 10));
}

} // namespace

TEST(TravHASheetRecords, EveryKindPrintsTheKeptSheet)
{
    std::string all;
    {
        VSurvCompDoc d;
        TravCHAData e;
        SheetRun(e, true);
        all += travsheettext::Computed(d, e, "closed");
    }
    {
        VSurvCompDoc d;
        TravJHAData e;
        SheetRun(e, false);
        all += travsheettext::Computed(d, e, "link");
    }
    {
        VSurvCompDoc d;
        TravOHAData e;
        SheetSights(e);
        all += travsheettext::Computed(d, e, "open");
    }
    {
        VSurvCompDoc d;
        TravRHAData e;
        SheetSights(e);
        all += travsheettext::Computed(d, e, "radial");
    }
    {
        VSurvCompDoc d;
        TravRNHAData e;
        e.known[0] = Pt("A", 0, 0, TRAVPT_GIVEN);
        e.known[1] = Pt("B", 100, 0, TRAVPT_GIVEN);
        // Here angle holds a distance, the side from each known point to the free station: 50√2
        // from (0, 0) and (100, 0) puts S 50 off the middle of AB.
        e.known[0].angle = e.known[1].angle = 50 * std::sqrt(2.0);
        e.known[2].name = "S";
        e.AddRec(Sight("P", kPi, 10));
        e.AddRec(Sight("Q", kPi / 3, 20));
        all += travsheettext::Computed(d, e, "radial free", true);
    }
    vcalcfigtest::Check(ALVANE_TEST_DATA, "sheets", all);
}
