/*
 * Checks how VCadOpsGetTextToPos turns typed text into points: absolute and relative coordinates,
 * distance with angle, separators, and names resolved by an installed lookup. Parse runs the
 * function on a buffer that may already hold points and hands back the ones it appended, which
 * ExpectPts compares with the wanted list. The lookup outlives a single call, so the last test
 * installs its own and takes it out again.
 */
#include "VCadOpsGetTextToPos.h"

#include "VDocMgr.h"
#include "VGeom.h"
#include "VPt.h"
#include "VPtBuff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<VPt> Parse(const char* text, const VPt* base, std::vector<VPt> seed = {}, VDocMgr* doc = nullptr)
{
    VPtBuff out;
    for (const VPt& p : seed) out.Add(new VPt(p));
    const int n = VCadOpsGetTextToPos(text, base, &out, doc);
    std::vector<VPt> got;
    // The result is taken as the number of points appended at the end: with two seeds and one new
    // point the loop starts at index 2 and skips the seeds.
    for (int i = out.GetNum() - n; i < out.GetNum(); ++i) got.push_back(*out.Get(i));
    return got;
}

void ExpectPts(const std::vector<VPt>& got, const std::vector<VPt>& want, const char* text)
{
    // On a length mismatch this leaves the helper, so the loop cannot index past the end of got.
    ASSERT_EQ(got.size(), want.size()) << text;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << text << " #" << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << text << " #" << i;
    }
}

int g_lookups = 0;

// Stands in for the point-name search over the point table: "K" matches three points.
int Lookup(VDocMgr*, const CString& name, VPtBuff* out)
{
    ++g_lookups;
    if (name != "K") return 0;
    for (int i = 1; i <= 3; ++i) out->Add(new VPt{double(i), double(10 * i)});
    return 3;
}

} // namespace

TEST(VCadOpsGetTextToPosTest, TheExamples)
{
    const VPt base{100, 200};
    // A45.3 is expected to mean 45 degrees 30 minutes, hence 45.5 decimal degrees here.
    const double r = std::cos(VDegToRad(45.5)) * 10, s = std::sin(VDegToRad(45.5)) * 10;
    const struct {
        const char* text;
        std::vector<VPt> want;
    } rows[] = {
        {"10,20", {{10, 20}}},
        {"X10,Y20", {{10, 20}}},
        {"x=10,y=20", {{10, 20}}},
        {"DX5,DY-5", {{105, 195}}},
        {"X10,DY1", {{10, 201}}},
        {"DX5,7", {{105, 7}}},
        {"D10,A90", {{100, 210}}},
        {"D10,A45.3", {{100 + r, 200 + s}}},
        {"A90", {}},
        {"X10", {}},
        {"1,2,3,4", {{1, 2}, {3, 4}}},
        {"1,2\r\n3,4", {{1, 2}, {3, 4}}},
        {"1,\n2", {{1, 2}}},
        {"\r\n\r\n\n", {}},
        {"", {}},
        {"1\t2", {{1, 2}}},
        {"X1,X2,Y3", {{2, 3}}},
        {"Y5", {{0, 5}}},
        {"  X1, Y2", {{1, 2}}},
        {"Ｘ1,X3,Y4", {{3, 4}}},
        {"D,A90", {{100, 200}}},
    };
    for (const auto& row : rows) ExpectPts(Parse(row.text, &base), row.want, row.text);
}

TEST(VCadOpsGetTextToPosTest, RelativeFormsUseThePointsBefore)
{
    // The later of two points becomes the reference; without base or points it is the origin.
    ExpectPts(Parse("DX1,DY1", nullptr), {{1, 1}}, "origin");
    ExpectPts(Parse("DX1,DY1,DX1,DY1", nullptr), {{1, 1}, {2, 2}}, "chain");
    // The interior angle is measured at the last point from the direction back to the one before.
    ExpectPts(Parse("D10,I90", nullptr, {{5, 0}, {0, 0}}), {{0, 10}}, "I back along +X");
    ExpectPts(Parse("D10,A90", nullptr, {{5, 0}, {0, 0}}), {{0, 10}}, "A");
    // Back from (0,0) to (0,5) points at 90 degrees; another 90 gives 180, so ten units end at
    // (-10,0). A90 takes no account of that direction.
    ExpectPts(Parse("D10,I90", nullptr, {{0, 5}, {0, 0}}), {{-10, 0}}, "I back along +Y");
    ExpectPts(Parse("D10,A90", nullptr, {{0, 5}, {0, 0}}), {{0, 10}}, "A still");
}

TEST(VCadOpsGetTextToPosTest, PointNamesGoThroughTheLookup)
{
    VDocMgr doc;
    g_lookups = 0;
    ExpectPts(Parse("PK", nullptr, {}, &doc), {}, "no lookup installed");
    VCadOpsSetPtNameLookup(Lookup);
    ExpectPts(Parse("P=K,1,2", nullptr, {}, &doc), {{1, 10}, {2, 20}, {3, 30}, {1, 2}}, "three matches");
    ExpectPts(Parse("PK", nullptr, {}, nullptr), {}, "no manager");
    ExpectPts(Parse("PZ", nullptr, {}, &doc), {}, "no match");
    VCadOpsSetPtNameLookup(nullptr);
    // The two counted calls come from "P=K,1,2" and "PZ"; without a manager the lookup must not be
    // reached.
    EXPECT_EQ(g_lookups, 2);
}
