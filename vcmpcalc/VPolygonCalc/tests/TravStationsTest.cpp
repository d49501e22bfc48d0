// Every traverse refuses too few stations by saying how many it needs, whatever its observations
// would give: a closed loop takes three (a polygon), a connecting traverse its two known ends,
// a sight calculation one observed row.

#include "TravTestData.h"

#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace travtest;

namespace {

using Make = std::function<std::unique_ptr<VTravData>()>;

template <class E> Make Of()
{
    return [] { return std::unique_ptr<VTravData>(std::make_unique<E>()); };
}

// A row observed as every row form reads it: the angle (degrees for the compass), a level sight
// of 100 m as plan, slope and compass distance.
TravObsRec* Observed(const char* name, double angle)
{
    TravObsRec* r = Obs(name, angle, 100);
    r->slope = 100;
    r->zenith = kPi / 2;
    r->elev = 0;
    r->x = 10; // the inverse calculations' target
    return r;
}

std::string Utf8(const CString& s) { return VCp932ToUtf8(s); }

} // namespace

TEST(TravStations, ClosingTraversesNeedTheirStations)
{
    const double third = 2 * kPi / 3;
    const struct {
        Make make;
        int need;
        double angles[3]; // an equilateral loop in the row form, for the row of each station
    } kinds[] = {
        {Of<TravCData>(), 3, {kPi / 3, kPi / 3, kPi / 3}},
        {Of<TravC3DData>(), 3, {kPi / 3, kPi / 3, kPi / 3}},
        {Of<TravCHAData>(), 3, {0, third, 2 * third}},
        {Of<TravCCPData>(), 3, {0, 120, 240}},
        {Of<TravJData>(), 2, {kPi, kPi, kPi}},
        {Of<TravJ3DData>(), 2, {kPi, kPi, kPi}},
        {Of<TravJHAData>(), 2, {0, 0, 0}},
        {Of<TravJCPData>(), 2, {0, 0, 0}},
    };
    for (const auto& k : kinds) {
        std::unique_ptr<VTravData> e = k.make();
        SCOPED_TRACE(Utf8(e->GetCalcName()));
        e->known[0] = Pt("K1", 0, 0, 0);
        e->known[1] = Pt("K2", 0, 0, 0);
        e->known[2] = Pt("K3", 300, 0, 0);
        e->known[3] = Pt("K4", 200, 0, 0);
        e->AddRec(Obs("", 0, 0, 0)); // the grid's empty last row
        for (int given = 0; given < k.need; ++given) {
            const int status = e->ReCalc();
            EXPECT_EQ(status, VTRAV_NONE) << given;
            EXPECT_FALSE(e->IsCalc());
            for (int i = 0; i < e->GetNum(); ++i) EXPECT_FALSE(e->Rec(i)->flags & TRAVOBS_CALC) << i;
            CString want;
            want.Format("%sには測点が%d点以上必要です（入力されているのは%d点です）。測点の行を追加してください。",
                        e->GetCalcName().GetString(), k.need, given);
            EXPECT_EQ(Utf8(e->StatusText(status)), Utf8(want));
            e->InsRec(given, Observed("P", k.angles[given]));
        }
        // As many as it needs compute, and so does a result kept before rows were taken away.
        EXPECT_EQ(e->ReCalc(), VTRAV_OK);
        EXPECT_TRUE(e->Rec(0)->flags & TRAVOBS_CALC);
        e->DelRec(0);
        EXPECT_EQ(e->ReCalc(), VTRAV_NONE);
        for (int i = 0; i < e->GetNum(); ++i) EXPECT_FALSE(e->Rec(i)->flags & TRAVOBS_CALC) << i;
    }
}

TEST(TravStations, SightCalculationsNeedOneObservedRow)
{
    const Make kinds[] = {Of<TravOData>(),   Of<TravRData>(),   Of<RTravOData>(),  Of<RTravPData>(),
                          Of<TravO3DData>(), Of<TravR3DData>(), Of<TravOHAData>(), Of<TravRHAData>(),
                          Of<TravOCPData>(), Of<TravRCPData>()};
    for (const Make& make : kinds) {
        std::unique_ptr<VTravData> e = make();
        SCOPED_TRACE(Utf8(e->GetCalcName()));
        e->known[0] = Pt("B1", -10, 0, 0);
        e->known[1] = Pt("K1", 0, 0, 0);
        for (int rows : {0, 1}) {
            if (rows) e->AddRec(Obs("P1", 0, 0, 0)); // named, nothing observed
            const int status = e->ReCalc();
            EXPECT_EQ(status, VTRAV_NONE) << rows;
            EXPECT_FALSE(e->IsCalc());
            EXPECT_EQ(Utf8(e->StatusText(status)),
                      Utf8(e->GetCalcName() + "には観測値のある測点が1点以上必要です。測点の行に観測値を入力してください。"));
        }
        e->AddRec(Observed("P2", kPi / 2));
        EXPECT_EQ(e->ReCalc(), VTRAV_OK);
        EXPECT_TRUE(e->IsCalc());
    }
}

// A free station that its references do not fix is still named as the cause, rows or none.
TEST(TravStations, AnUnfixedFreeStationIsNamedFirst)
{
    TravRNData e;
    e.known[0] = Pt("A", 0, 0, 30, TRAVPT_GIVEN);
    e.known[1] = Pt("B", 100, 0, 30, TRAVPT_GIVEN); // circles of 30 m, 100 m apart
    EXPECT_FALSE(e.PlaceStation());
    EXPECT_EQ(e.ReCalc(), VTRAV_NOSTATION);
}
