// The map position of a point: latitude and longitude by the zone, the clipboard text and the
// web map address; PROJ's cs2cs as the independent converter.

#include "VCadCKPtBL.h"
#include "VCadOpsWebMap.h"
#include "VCalcKeiPrm.h"
#include "VGeom.h"
#include "VSysReg.h"
#include "VTestTool.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <sstream>

// The zone's origin is the origin's latitude and longitude; the text has nine decimals, latitude
// first, a TAB and one CR LF.
TEST(InspectMap, OriginAndClipboardText)
{
    VCalcKeiPrm zone;
    ASSERT_TRUE(VCalcGetKeiPrm(9, &zone));
    double lat = 0, lon = 0;
    ASSERT_TRUE(VCadCKPtToDeg(zone, VPt{0, 0}, &lat, &lon));
    EXPECT_NEAR(lat, 36.0, 1e-12);
    EXPECT_NEAR(lon, 139.0 + 50.0 / 60.0, 1e-12);
    EXPECT_STREQ(VCadCKPtBLText(lat, lon), "36.000000000\t139.833333333\r\n");
    EXPECT_STREQ(VCadCKPtBLText(35.1234567895, -0.5), "35.123456790\t-0.500000000\r\n");
}

// The query has six decimals, longitude first; only an http(s) address is opened.
TEST(InspectMap, WebMapAddress)
{
    QUrl url;
    VSysSetUserReg("ALVANECAD", "VFRAME", kVCadMapAddressKey, CString("https://map.example"));
    ASSERT_TRUE(VCadMapUrl(VCadMapQuery('E', 139.8333333333, 'N', 36.0), &url));
    EXPECT_EQ(url.toString().toStdString(), "https://map.example/maps?q=E139.833333%2CN36.000000");
    for (const char* bad : {"file:///etc/", "javascript:alert(1)", "http://"}) {
        VSysSetUserReg("ALVANECAD", "VFRAME", kVCadMapAddressKey, CString(bad));
        EXPECT_FALSE(VCadMapUrl("maps?q=E1%2CN2", &url)) << bad;
    }
    VSysSetUserReg("ALVANECAD", "VFRAME", kVCadMapAddressKey, CString(""));
    ASSERT_TRUE(VCadMapUrl("maps?q=E1%2CN2", &url));
    EXPECT_EQ(url.toString().toStdString(), std::string(kVCadMapAddressDefault) + "maps?q=E1%2CN2");
}

// Points of zone IX on JGD2011 (EPSG:6677, x north) against PROJ (EPSG:6668) within 1e-8°.
TEST(InspectMap, AgreesWithProj)
{
    const VPt pts[] = {{0, 0}, {-35000, -8000}, {12345.678, 23456.789}, {150000, -90000}};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString in = dir.filePath("in.txt");
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const VPt& p : pts) f.write(QByteArray::number(p.x, 'f', 6) + ' ' + QByteArray::number(p.y, 'f', 6) + '\n');
    f.close();
    QByteArray out;
    if (!VTestTool("cs2cs", {"-f", "%.12f", "EPSG:6677", "EPSG:6668", in}, &out))
        GTEST_SKIP() << "PROJ's cs2cs (proj-bin) is not installed or failed; the map position is not checked against it";
    std::istringstream s(out.toStdString());
    VCalcKeiPrm zone;
    ASSERT_TRUE(VCalcGetKeiPrm(9, &zone));
    std::string line;
    for (const VPt& p : pts) {
        ASSERT_TRUE(std::getline(s, line));
        double lat = 0, lon = 0, mine = 0, mineLon = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf", &lat, &lon), 2) << line;
        ASSERT_TRUE(VCadCKPtToDeg(zone, p, &mine, &mineLon));
        EXPECT_NEAR(mine, lat, 1e-8) << p.x << " " << p.y;
        EXPECT_NEAR(mineLon, lon, 1e-8) << p.x << " " << p.y;
    }
}
