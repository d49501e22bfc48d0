// Every traverse refuses too few stations by saying how many it needs, whatever its observations
// would give: a closed loop takes three (a polygon), a connecting traverse its two known ends,
// a sight calculation one observed row; and it refuses a known station it starts, ends or stands
// on without a position, naming it.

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
            EXPECT_EQ(
                Utf8(e->StatusText(status)),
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

// Every traverse that starts, ends or stands on a known station computes nothing while that
// station lacks X or Y: the station is named (with its name where it has one), no row is marked
// computed, and the precision held from before stays; given again, it computes.
TEST(TravStations, EveryKnownStationIsGivenBeforeComputing)
{
    const double third = 2 * kPi / 3;
    const struct {
        Make make;
        std::vector<double> angles; // the rows that compute, in the row form
    } kinds[] = {
        {Of<TravCData>(), {kPi / 3, kPi / 3, kPi / 3}},
        {Of<TravC3DData>(), {kPi / 3, kPi / 3, kPi / 3}},
        {Of<TravCHAData>(), {0, third, 2 * third}},
        {Of<TravCCPData>(), {0, 120, 240}},
        {Of<TravJData>(), {kPi, kPi, kPi}},
        {Of<TravJ3DData>(), {kPi, kPi, kPi}},
        {Of<TravJHAData>(), {0, 0, 0}},
        {Of<TravJCPData>(), {0, 0, 0}},
        {Of<TravOData>(), {kPi / 2}},
        {Of<TravRData>(), {kPi / 2}},
        {Of<RTravOData>(), {kPi / 2}},
        {Of<RTravPData>(), {kPi / 2}},
        {Of<TravO3DData>(), {kPi / 2}},
        {Of<TravR3DData>(), {kPi / 2}},
        {Of<TravOHAData>(), {kPi / 2}},
        {Of<TravRHAData>(), {kPi / 2}},
        {Of<TravOCPData>(), {90}},
        {Of<TravRCPData>(), {90}},
    };
    int checked = 0;
    for (const auto& k : kinds) {
        std::unique_ptr<VTravData> e = k.make();
        const VTravDesc& d = e->Desc();
        SCOPED_TRACE(Utf8(e->GetCalcName()));
        for (int i = 0; i < d.knownNum; ++i)
            e->known[i] = Pt(d.known[i].role == VTRAV_ROLE_STATION ? "Q" : "B", 100.0 * i, 0, 0);
        for (double a : k.angles) e->AddRec(Observed("P", a));
        ASSERT_NE(e->ReCalc(), VTRAV_NOKNOWN);
        for (int i = 0; i < d.knownNum; ++i) {
            if (d.known[i].role != VTRAV_ROLE_STATION) continue;
            const CString label = d.known[i].label;
            for (BYTE kept : {BYTE(0), TRAVPT_X, TRAVPT_Y}) {
                e->known[i].flags = kept;
                // A name not found in the point table leaves the station without a position too.
                e->known[i].name = kept ? "Q2" : "";
                e->precision = 1234.5;
                const int status = e->ReCalc();
                ASSERT_EQ(status, VTRAV_NOKNOWN) << Utf8(label) << " flags " << int(kept);
                EXPECT_FALSE(e->IsCalc());
                EXPECT_EQ(e->precision, 1234.5);
                for (int r = 0; r < e->GetNum(); ++r) EXPECT_FALSE(e->Rec(r)->flags & TRAVOBS_CALC) << r;
                const CString named = kept ? label + "（Q2）" : label;
                EXPECT_EQ(Utf8(e->StatusText(status)),
                          Utf8(named + "の座標が入力されていないため、計算できません。" + label +
                               "のX座標とY座標を入力するか、図面の点を選んでください。"));
            }
            e->known[i].flags = TRAVPT_X | TRAVPT_Y;
            EXPECT_NE(e->ReCalc(), VTRAV_NOKNOWN) << Utf8(label);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 22);
}
