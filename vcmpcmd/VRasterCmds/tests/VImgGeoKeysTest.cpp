// The coordinate system read from GeoKeys: datums by ellipsoid, zones by projected CS code of both
// datums, origin parameters by key, and the zone recognised from its origin.

#include "VImgGeoKeys.h"
#include "VCalcKeiPrm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<unsigned> Dir(std::initializer_list<std::vector<unsigned>> keys)
{
    std::vector<unsigned> d{1, 1, 0, static_cast<unsigned>(keys.size())};
    for (const auto& k : keys) d.insert(d.end(), k.begin(), k.end());
    return d;
}

// The five origin keys pointing into the doubles by index.
std::vector<unsigned> OriginKeys()
{
    return {3080, 34736, 1, 0, 3081, 34736, 1, 1, 3082, 34736, 1, 2, 3083, 34736, 1, 3, 3092, 34736, 1, 4};
}

} // namespace

TEST(VImgGeoKeys, DatumAndZoneFromKeys)
{
    VCalcKeiPrm zone9;
    VCalcGetKeiPrm(9, &zone9);
    VCalcKeiPrm zone1;
    VCalcGetKeiPrm(1, &zone1);
    VCalcKeiPrm zone19;
    VCalcGetKeiPrm(19, &zone19);
    struct Row {
        const char* what;
        std::vector<unsigned> dir;
        int result;
        int datum;
        int zone;
        double B0;
    } rows[] = {
        {"Bessel only", Dir({{2056, 0, 1, 7004}}), 1, 0, 1, zone1.B0},
        {"JGD2000 zone 9", Dir({{2056, 0, 1, 7019}, {3072, 0, 1, 2451}}), 1, 1, 9, zone9.B0},
        {"Tokyo zone 9", Dir({{3072, 0, 1, 30169}}), 1, 0, 9, zone9.B0},
        {"WGS 84 read as datum 2", Dir({{2056, 0, 1, 7030}}), 1, 2, 1, zone1.B0},
        // A code of another system leaves everything as it was.
        {"no zone 20", Dir({{3072, 0, 1, 2462}}), 0, 1, 1, 0.0},
        {"JGD2011 zone 9", Dir({{3072, 0, 1, 6677}}), 1, 1, 9, zone9.B0},
        {"JGD2011 zone 19", Dir({{3072, 0, 1, 6687}}), 1, 1, 19, zone19.B0},
        {"user-defined", Dir({{3072, 0, 1, 32767}}), 1, 1, 0, 0.0},
        {"nothing known", Dir({{1024, 0, 1, 1}}), 0, 1, 1, 0.0},
        {"empty", {}, 0, 1, 1, 0.0},
        // A key count beyond the directory's end reads only what is there.
        {"short directory", {1, 1, 0, 50, 2056, 0, 1, 7004}, 1, 0, 1, zone1.B0},
    };
    for (const Row& r : rows) {
        BYTE zone = 1;
        VCalcKeiPrm prm;
        prm.datum = 1;
        EXPECT_EQ(r.result, VImgParseGeoKeys(r.dir, {}, &zone, &prm)) << r.what;
        EXPECT_EQ(r.datum, prm.datum) << r.what;
        EXPECT_EQ(r.zone, zone) << r.what;
        EXPECT_NEAR(r.B0, prm.B0, 1e-12) << r.what;
    }
}

// Five origin parameters equal to zone 9's origin with 0.9999 are zone 9; another scale factor
// keeps zone 0 with the parameters as read.
TEST(VImgGeoKeys, OriginParametersByKey)
{
    const double lon9 = 139.0 + 50.0 / 60.0, lat9 = 36.0;
    for (double m0 : {0.9999, 1.0}) {
        std::vector<unsigned> dir = Dir({{3072, 0, 1, 32767}});
        const std::vector<unsigned> origin = OriginKeys();
        dir[3] += 5;
        dir.insert(dir.end(), origin.begin(), origin.end());
        BYTE zone = 1;
        VCalcKeiPrm prm;
        ASSERT_EQ(1, VImgParseGeoKeys(dir, {lon9, lat9, 0, 0, m0}, &zone, &prm));
        EXPECT_EQ(m0 == 1.0 ? 0 : 9, zone) << m0;
        EXPECT_NEAR(lat9 * kPi / 180.0, prm.B0, 1e-12);
        EXPECT_NEAR(lon9 * kPi / 180.0, prm.L0, 1e-12);
        EXPECT_DOUBLE_EQ(m0, prm.m0);
        if (m0 == 1.0) {
            EXPECT_EQ(CString("測地系 [世界測地系 ( 緯度=36.000000, 経度=139.833333, 係数=1.000000 )] "),
                      VImgKeiText(zone, prm));
        }
    }
    // Doubles in another order are found by their keys; an index past the end is ignored.
    std::vector<unsigned> dir =
        Dir({{3092, 34736, 1, 0}, {3080, 34736, 1, 1}, {3081, 34736, 1, 2}, {3082, 34736, 1, 3}, {3083, 34736, 1, 9}});
    BYTE zone = 0;
    VCalcKeiPrm prm;
    EXPECT_EQ(0, VImgParseGeoKeys(dir, {0.9999, lon9, lat9, 0}, &zone, &prm));
    dir.back() = 4;
    EXPECT_EQ(1, VImgParseGeoKeys(dir, {0.9999, lon9, lat9, 0, 0}, &zone, &prm));
    EXPECT_EQ(9, zone);
    EXPECT_EQ(CString("測地系 [世界測地系 ( 9系 )] "), VImgKeiText(zone, prm));
}
