// The records of the coordinate list's and the test calculation's figures against the kept
// fixture, so that a change in how the figures are built shows in what they make.

#include "VCalcFigRecords.h"
#include "VCZWorkData.h"
#include "VSurvCompDocFixture.h"
#include "plugin/VSurvCompTestCalc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

VCZWorkRec* ListRow(const char* name, double x, double y, const double* h, BYTE flags = VCZWORK_REC_PT)
{
    auto* r = new VCZWorkRec;
    r->name = name;
    r->x = x;
    r->y = y;
    r->flags = flags;
    if (h) {
        r->h = *h;
        r->flags |= VCZWORK_REC_H;
    }
    return r;
}

} // namespace

TEST(VCalcFigRecords, CoordinateListAndTestCalculationMakeTheKeptRecords)
{
    std::string all;
    const double h = 12.5;
    for (BYTE listFlags : {BYTE(0), BYTE(VCZWORK_FLAG_XY | VCZWORK_FLAG_Z), BYTE(VCZWORK_FLAG_Z)}) {
        VSurvCompDoc d;
        VCZWorkData z;
        ASSERT_EQ(z.Init(&d.man, nullptr), 1);
        z.SetZWFlag(listFlags);
        z.AddRec(ListRow("P1", 100.5, 200.25, &h));
        z.AddRec(ListRow("P2", -1.0, 2.0, nullptr));
        z.AddRec(ListRow("", 0.0, 0.0, nullptr, 0));
        z.AddRec(ListRow("", 7.0, 8.0, &h));
        all += vcalcfigtest::Figures(z, listFlags ? "coordinate list with labels" : "coordinate list");
    }
    {
        VSurvCompDoc d;
        VSurvCompTestCalc e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        e.pts = {{"A", 0, 0}, {"B", 10, 5}, {"C", 20, -5}};
        all += vcalcfigtest::Figures(e, "test calculation");
    }
    vcalcfigtest::Check(ALVANE_TEST_DATA, "figures", all);
}
