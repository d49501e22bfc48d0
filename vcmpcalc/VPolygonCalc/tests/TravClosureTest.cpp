// A traverse that closes exactly, as typed, closes exactly in every family: the rounding residue of
// its chain (some 1e-14 m) is no precision of 1/10^16, and the sheet, the CSV and the HTML all say
// "1/∞".

#include "TravExactClosure.h"
#include "TravReportText.h"
#include "TravTestData.h"
#include "TravUiFixture.h"
#include "VSurvCompDocFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using travtest::kPi;
using travtest::Pt;

// Puts the one length into both dist and slope, which agree only for a level sight: with zenith
// kPi/2, 100 * sin(90°) is 100. A caller with another zenith would have to set dist apart.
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
             // Each row names the station and its interior angle. Four times 90° is 360°, which is
             // (4 - 2) * 180°, so the angles close as well as the legs.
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
             // Here the angles are directions and the rows name the point reached, ending on K
             // again: from (0, 0) to (0, 100), (100, 100), (100, 0) and back. In floating point
             // cos(kPi/2) is about 6e-17, not 0, which leaves the chain its tiny residue.
             const double az[] = {q, 0, 3 * q, 2 * q};
             const char* names[] = {"P1", "P2", "P3", "K"};
             for (int i = 0; i < 4; ++i) e->AddRec(Sight(names[i], az[i], 100, q));
             return std::unique_ptr<VTravData>(std::move(e));
         }},
        {"コンパス閉合",
         [&] {
             auto e = std::make_unique<TravCCPData>();
             e->known[0] = Pt("K", 0, 0, 0);
             // The same four directions, but this family takes them in degrees; the zenith stays
             // in radians.
             const double az[] = {90, 0, 270, 180};
             const char* names[] = {"P1", "P2", "P3", "K"};
             for (int i = 0; i < 4; ++i) e->AddRec(Sight(names[i], az[i], 100, q));
             return std::unique_ptr<VTravData>(std::move(e));
         }},
    };
    for (const Family& f : families) {
        // Declared before the element, so the manager handed to Init outlives it.
        VSurvCompDoc d;
        std::unique_ptr<VTravData> e = f.make();
        ASSERT_EQ(e->Init(&d.man, nullptr), 1) << f.name;
        e->AddRec(new TravObsRec); // the grid's trailing empty row
        ASSERT_EQ(e->ReCalc(), VTRAV_OK) << f.name;
        // Exactly 0.0 stands for a closure without error. An element not yet computed holds 0.0
        // too, so this means something only after ReCalc has returned VTRAV_OK.
        EXPECT_EQ(e->precision, 0.0) << f.name;
        EXPECT_NE(TravSheetText(*e).find("1/∞"), std::string::npos) << f.name << "\n" << TravSheetText(*e);
        EXPECT_NE(travreport::Csv(*e).find("観測精度,1/∞"), std::string::npos) << f.name;
        EXPECT_NE(travreport::Html(*e).find("1/∞"), std::string::npos) << f.name;
    }
}

// The same typed into the dialogs, as a surveyor enters the rows: a closed square of 100 m legs,
// and a connecting traverse straight on from one known point to the next.
TEST(TravClosure, TypedExactClosuresPrintInfinitePrecision)
{
    QTemporaryDir dir;
    {
        travui::TravFixture f(1);
        ASSERT_TRUE(f.cmd);
        f.Go(f.Known(), 0, 4);
        travui::Cells({"0"});
        f.Go(f.Known(), 1, 2);
        travui::Cells({"0", "0", "0"});
        f.Go(f.Obs(), 0, 1);
        // Typing runs on through name, angle in degrees and distance, then to the next row's name,
        // so twelve entries fill four rows.
        travui::Cells({"S0", "90", "100", "S1", "90", "100", "S2", "90", "100", "S3", "90", "100"});
        TravExpectExactClosure(f.Dlg(), dir.path());
        EXPECT_TRUE(f.boxes.empty());
    }
    {
        travui::TravFixture f(2);
        ASSERT_TRUE(f.cmd);
        f.Go(f.Known(), 0, 2);
        travui::Cells({"-10", "0"});
        f.Go(f.Known(), 1, 2);
        travui::Cells({"0", "0", "0"});
        f.Go(f.Known(), 2, 2);
        travui::Cells({"210", "0"});
        f.Go(f.Known(), 3, 2);
        travui::Cells({"200", "0", "0"});
        f.Go(f.Obs(), 0, 1);
        // The legs from x = 0 are 100 + 100 = 200, the known point in row 3. Q3 stands on that
        // point and only turns 180° towards row 2 at x = 210; its 33 is no leg of the chain, which
        // would otherwise end at 233.
        travui::Cells({"Q1", "180", "100", "Q2", "180", "100", "Q3", "180", "33"});
        TravExpectExactClosure(f.Dlg(), dir.path());
        EXPECT_TRUE(f.boxes.empty());
    }
}

// A real misclosure, however small against the legs, keeps its precision.
TEST(TravClosure, SmallRealMisclosureKeepsItsPrecision)
{
    EXPECT_EQ(VTravPrecision(400.0, 0.0), 0.0);
    // 400 / 3.65e-14 would be about 1.1e16; a residue this small counts as exact and gives the
    // same 0.0 as a zero misclosure.
    EXPECT_EQ(VTravPrecision(400.0, 3.65e-14), 0.0);
    EXPECT_DOUBLE_EQ(VTravPrecision(400.0, 0.002), 200000.0);
    // The finest ratio that must survive here, 1e6 / 0.01 = 1e8, so a cutoff for residue has to
    // lie well above it.
    EXPECT_DOUBLE_EQ(VTravPrecision(1e6, 0.01), 1e8);
}
