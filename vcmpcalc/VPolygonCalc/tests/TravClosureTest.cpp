// A traverse that closes exactly, as typed, closes exactly in every family: the rounding residue of
// its chain (some 1e-14 m) is no precision of 1/10^16, and the sheet, the CSV and the HTML all say
// "1/∞".

#include "TravReportText.h"
#include "TravTestData.h"
#include "VCalcSheet.h"
#include "VSurvCompDocFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using travtest::kPi;
using travtest::Pt;
using travtest::Text;

TravObsRec* Sight(const char* name, double angle, double slope, double zenith, double elev = 0.0)
{
    auto* r = new TravObsRec;
    r->name = name;
    r->hAngle = angle;
    r->dist = slope;
    r->slope = slope;
    r->zenith = zenith;
    r->elev = elev;
    r->flags = TRAVOBS_INPUT;
    return r;
}

std::string SheetText(VTravData& e)
{
    VCalcSheet s;
    EXPECT_EQ(e.CreateCalcSheet(&s, 0, 0), 1);
    std::string all;
    for (const VCalcSheetForm& f : s.forms) {
        for (const VCalcSheetCell& c : f.header) all += Text(c.text) + "|";
        for (const auto& row : f.records)
            for (const VCalcSheetCell& c : row) all += Text(c.text) + "|";
    }
    return all;
}

struct Family {
    const char* name;
    std::function<std::unique_ptr<VTravData>()> make;
};

} // namespace

TEST(TravClosure, ClosedSquareOfEveryFamilyPrintsInfinitePrecision)
{
    const double q = kPi / 2;
    const Family families[] = {
        {"閉合トラバース",
         [&] {
             auto e = std::make_unique<TravCData>();
             e->known[0] = Pt("B1", -100, 0, kPi);
             e->known[1] = Pt("K1", 0, 0, kPi);
             for (const char* n : {"K1", "P1", "P2", "P3"}) e->AddRec(Sight(n, q, 100, q));
             return std::unique_ptr<VTravData>(std::move(e));
         }},
        {"3D閉合トラバース",
         [&] {
             auto e = std::make_unique<TravC3DData>();
             e->known[0] = Pt("B1", -100, 0, kPi);
             e->known[1] = Pt("K1", 0, 0, kPi);
             for (const char* n : {"K1", "P1", "P2", "P3"}) e->AddRec(Sight(n, q, 100, q));
             return std::unique_ptr<VTravData>(std::move(e));
         }},
        {"方位角閉合",
         [&] {
             auto e = std::make_unique<TravCHAData>();
             e->known[0] = Pt("K", 0, 0, 0);
             const double az[] = {q, 0, 3 * q, 2 * q};
             const char* names[] = {"P1", "P2", "P3", "K"};
             for (int i = 0; i < 4; ++i) e->AddRec(Sight(names[i], az[i], 100, q));
             return std::unique_ptr<VTravData>(std::move(e));
         }},
        {"コンパス閉合",
         [&] {
             auto e = std::make_unique<TravCCPData>();
             e->known[0] = Pt("K", 0, 0, 0);
             const double az[] = {90, 0, 270, 180};
             const char* names[] = {"P1", "P2", "P3", "K"};
             for (int i = 0; i < 4; ++i) e->AddRec(Sight(names[i], az[i], 100, q));
             return std::unique_ptr<VTravData>(std::move(e));
         }},
    };
    for (const Family& f : families) {
        VSurvCompDoc d;
        std::unique_ptr<VTravData> e = f.make();
        ASSERT_EQ(e->Init(&d.man, nullptr), 1) << f.name;
        e->AddRec(new TravObsRec); // the grid's trailing empty row
        ASSERT_EQ(e->ReCalc(), VTRAV_OK) << f.name;
        EXPECT_EQ(e->precision, 0.0) << f.name;
        EXPECT_NE(SheetText(*e).find("1/∞"), std::string::npos) << f.name << "\n" << SheetText(*e);
        EXPECT_NE(travreport::Csv(*e).find("観測精度,1/∞"), std::string::npos) << f.name;
        EXPECT_NE(travreport::Html(*e).find("1/∞"), std::string::npos) << f.name;
    }
}

// A real misclosure, however small against the legs, keeps its precision.
TEST(TravClosure, SmallRealMisclosureKeepsItsPrecision)
{
    EXPECT_EQ(VTravPrecision(400.0, 0.0), 0.0);
    EXPECT_EQ(VTravPrecision(400.0, 3.65e-14), 0.0);
    EXPECT_DOUBLE_EQ(VTravPrecision(400.0, 0.002), 200000.0);
    EXPECT_DOUBLE_EQ(VTravPrecision(1e6, 0.01), 1e8);
}
