// The latitude/longitude conversions driven headless over a document with a point table: the
// settings of a new command, both conversions against PROJ's cs2cs in every zone on both datums,
// 確定 into the point table with heights, the point files saved and mailed and read back, and the
// plane-to-lat/long command's picks.

#include "../../../VSurvComp/tests/VSurvCompCmdFixture.h"

#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCadData.h"
#include "VCadOpsEvent.h"
#include "VCalcKeiPrm.h"
#include "VChooser.h"
#include "VComboBox.h"
#include "VMatrix.h"
#include "VSysPath.h"
#include "VTestTool.h"
#include "VTextCodec.h"
#include "VVBLData.h"
#include "ZBLCmd.h"
#include "ZBLList.h"
#include "ZCoordCmd.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

const double kPi = std::acos(-1.0);

CString Cp(const QString& s) { return VPathFromNative(QFile::encodeName(s).toStdString()); }
QString Q(const CString& s) { return QFile::decodeName(QByteArray::fromStdString(VPathToNative(s))); }

struct BLFixture : VSurvCompCmdFixture<VCadOpsZBL> {
    explicit BLFixture(UINT command) : VSurvCompCmdFixture(VCoordCalcCmdEntry, QSize(900, 640))
    {
        AddPoint(1, "K1", -1000.0, 2000.0);
        AddPoint(2, "K2", 500.0, -700.0);
        Start(command, nullptr);
    }
    CmdZBLDlg& Dlg() const { return cmd->GetDlg(); }
    CmdZBLList* Grid() const { return Dlg().GetList(); }
    QComboBox* Combo(int id) const { return VGetDlgItemAs<QComboBox>(&Dlg(), id); }
    CString Cell(int row, int column) const
    {
        CString t;
        Grid()->GetItemText(row, column, t);
        return t;
    }
    int Type(int row, int column, const std::string& text)
    {
        if (row >= Grid()->GetCnt()) Grid()->AddRec(row + 1 - Grid()->GetCnt());
        return Grid()->SetItemText(row, column, CString(text.c_str()));
    }
    void Settings(int datum, int zone)
    {
        Combo(VCALCKEI_ID_DATUM)->setCurrentIndex(datum);
        Combo(VCALCKEI_ID_ZONE)->setCurrentIndex(zone);
        ASSERT_EQ(Dlg().Elm().Datum, datum);
        ASSERT_EQ(Dlg().Elm().KeiNo, zone);
    }
};

// The published origins of the plane rectangular zones, degrees and minutes.
struct Origin {
    int latDeg, latMin, lonDeg, lonMin;
};
const Origin kOrigins[19] = {
    {33, 0, 129, 30}, {33, 0, 131, 0},  {36, 0, 132, 10}, {33, 0, 133, 30}, {36, 0, 134, 20},
    {36, 0, 136, 0},  {36, 0, 137, 10}, {36, 0, 138, 30}, {36, 0, 139, 50}, {40, 0, 140, 50},
    {44, 0, 140, 15}, {44, 0, 142, 15}, {44, 0, 144, 15}, {26, 0, 142, 0},  {26, 0, 127, 30},
    {26, 0, 124, 0},  {26, 0, 131, 0},  {20, 0, 136, 0},  {26, 0, 154, 0},
};

// Offsets from the origin in whole seconds and microseconds of arc, so that the packed text the
// grid takes holds the point exactly.
struct Offset {
    long long latMicroSec, lonMicroSec;
};
const Offset kOffsets[] = {
    {0, 0},
    {754567891LL, 1425678912LL},    // +0°12′34.567891″, +0°23′45.678912″
    {-2706123456LL, -1862654321LL}, // −0°45′06.123456″, −0°31′02.654321″
    {1800000000LL, -3600000000LL},  // +0°30′, −1°
};

// Packed text D.MMSSssssss of an angle in microseconds of arc.
std::string Packed(long long micro)
{
    const bool neg = micro < 0;
    if (neg) micro = -micro;
    const long long deg = micro / 3600000000LL;
    const long long min = micro / 60000000LL % 60;
    const long long sec = micro / 1000000LL % 60;
    const long long frac = micro % 1000000LL;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld%02lld%06lld", neg ? "-" : "", deg, min, sec, frac);
    return buf;
}

long long OriginMicro(int deg, int min) { return (deg * 60LL + min) * 60000000LL; }

// cs2cs from one EPSG system to another over the lines given; the result lines' first two numbers.
std::vector<std::pair<double, double>> Cs2cs(int from, int to, const std::vector<std::pair<double, double>>& in,
                                             const QString& folder)
{
    const QString file = folder + QString("/in-%1-%2.txt").arg(from).arg(to);
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    for (const auto& p : in)
        f.write(QByteArray::number(p.first, 'f', 12) + ' ' + QByteArray::number(p.second, 'f', 12) + '\n');
    f.close();
    QByteArray out;
    EXPECT_TRUE(
        VTestTool("cs2cs", {"-f", "%.12f", QString("EPSG:%1").arg(from), QString("EPSG:%1").arg(to), file}, &out))
        << "cs2cs (proj-bin) missing or failed";
    std::vector<std::pair<double, double>> res;
    std::istringstream s(out.toStdString());
    std::string line;
    while (std::getline(s, line)) {
        double a = 0, b = 0;
        if (std::sscanf(line.c_str(), "%lf %lf", &a, &b) == 2) res.emplace_back(a, b);
    }
    return res;
}

// The geographic and the plane systems of a zone: JGD2011 for the world datum, Tokyo for the
// Japanese one (both on their own ellipsoid, no datum shift between the two).
int Geographic(int datum) { return datum ? 6668 : 4301; }
int Plane(int datum, int zone) { return datum ? 6668 + zone : 30160 + zone; }

} // namespace

// A new command: the world datum, zone 1 and its origin with 0.9999, the origin boxes locked; the
// origin itself converts to X = Y = 0 with no convergence. A zone switched to 原点指定 keeps its
// origin, editable; back on a zone the zone's origin returns.
TEST(ZBLCmd, NewCommandSettingsAndOwnOrigin)
{
    BLFixture f(ZCOORD_CMD_BLXY);
    ASSERT_TRUE(f.cmd);
    EXPECT_EQ(f.cmd->GetCalcName(), CString("BLXY変換"));
    EXPECT_EQ(f.cmd->GetLayoutKey(), CString("CmdZBLXY1"));
    EXPECT_EQ(f.Combo(VCALCKEI_ID_DATUM)->currentText(), VToQString("世界測地系"));
    EXPECT_EQ(f.Combo(VCALCKEI_ID_ZONE)->currentText(), VToQString("1系"));
    EXPECT_EQ(f.Combo(VCALCKEI_ID_B0)->currentText(), QString("33.0000"));
    EXPECT_EQ(f.Combo(VCALCKEI_ID_L0)->currentText(), QString("129.3000"));
    EXPECT_EQ(f.Combo(VCALCKEI_ID_SCALE)->currentText(), QString("0.9999"));
    for (int id : {VCALCKEI_ID_B0, VCALCKEI_ID_L0, VCALCKEI_ID_SCALE}) EXPECT_FALSE(f.Combo(id)->isEnabled()) << id;

    ASSERT_EQ(f.Type(0, ZBLXY_COL_B, "33.0000"), 1);
    ASSERT_EQ(f.Type(0, ZBLXY_COL_L, "129.3000"), 1);
    // A row with only a height is entered too, and converts at latitude and longitude 0.
    ASSERT_EQ(f.Type(1, ZBLXY_COL_H, "12.5"), 1);
    f.Press(VCMDCALC_BTN_CALC);
    auto& e = static_cast<ZBLXYData&>(f.Dlg().Elm());
    ASSERT_EQ(e.GetRecNum(), 2);
    EXPECT_TRUE(e.Rec(0)->Flag & ZBLREC_CALC);
    EXPECT_NEAR(e.Rec(0)->X, 0.0, 1e-6);
    EXPECT_NEAR(e.Rec(0)->Y, 0.0, 1e-6);
    EXPECT_NEAR(e.Rec(0)->Gamma, 0.0, 1e-12);
    EXPECT_TRUE(e.Rec(1)->Flag & ZBLREC_CALC);
    EXPECT_TRUE(e.CalcFlag & 1);

    f.Combo(VCALCKEI_ID_ZONE)->setCurrentIndex(9);
    EXPECT_FALSE(e.CalcFlag & 1);
    COLORREF c = 0;
    ASSERT_TRUE(f.Grid()->GetItemFontColor(0, ZBLXY_COL_X, &c));
    EXPECT_EQ(c, RGB(255, 0, 0));
    f.Combo(VCALCKEI_ID_ZONE)->setCurrentIndex(0);
    EXPECT_EQ(f.Combo(VCALCKEI_ID_B0)->currentText(), QString("36.0000"));
    EXPECT_EQ(f.Combo(VCALCKEI_ID_L0)->currentText(), QString("139.5000"));
    for (int id : {VCALCKEI_ID_B0, VCALCKEI_ID_L0, VCALCKEI_ID_SCALE}) EXPECT_TRUE(f.Combo(id)->isEnabled()) << id;
    f.Press(VCMDCALC_BTN_CALC);
    // The same origin typed keeps the calculation; another one clears it.
    f.Dlg().SetOriginText(VCALCKEI_ID_B0, "36.0000");
    EXPECT_TRUE(e.CalcFlag & 1);
    f.Dlg().SetOriginText(VCALCKEI_ID_B0, "35.3000");
    EXPECT_FALSE(e.CalcFlag & 1);
    EXPECT_NEAR(e.B0, (35.5) * kPi / 180.0, 1e-12);
    f.Dlg().SetOriginText(VCALCKEI_ID_SCALE, "1.0");
    EXPECT_DOUBLE_EQ(e.M0, 1.0);
    f.Combo(VCALCKEI_ID_ZONE)->setCurrentIndex(2);
    EXPECT_EQ(f.Combo(VCALCKEI_ID_B0)->currentText(), QString("33.0000"));
    EXPECT_EQ(f.Combo(VCALCKEI_ID_L0)->currentText(), QString("131.0000"));
    EXPECT_EQ(f.Combo(VCALCKEI_ID_SCALE)->currentText(), QString("0.9999"));

    // A range of names fills a row each from the edited row down, rows made as needed.
    ASSERT_EQ(f.Type(1, ZBLXY_COL_NAME, "N1~3"), 1);
    ASSERT_EQ(e.GetRecNum(), 4);
    EXPECT_GE(f.Grid()->GetCnt(), 4);
    EXPECT_EQ(e.Rec(1)->PtName, CString("N1"));
    EXPECT_EQ(e.Rec(3)->PtName, CString("N3"));
    EXPECT_EQ(f.Cell(3, ZBLXY_COL_NAME), CString("N3"));
    EXPECT_TRUE(f.boxes.empty());
}

// Both commands, typed into their grids, agree with cs2cs in every zone on both datums: plane
// coordinates within 0.1 mm, latitudes and longitudes within 1e-9°.
TEST(ZBLCmd, BothConversionsAgreeWithProj)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    BLFixture bl(ZCOORD_CMD_BLXY);
    BLFixture xy(ZCOORD_CMD_XYBL);
    ASSERT_TRUE(bl.cmd && xy.cmd);
    auto& blData = static_cast<ZBLXYData&>(bl.Dlg().Elm());
    auto& xyData = static_cast<ZXYBLData&>(xy.Dlg().Elm());
    const int n = static_cast<int>(std::size(kOffsets));
    for (int datum = 0; datum <= 1; ++datum) {
        for (int zone = 1; zone <= 19; ++zone) {
            SCOPED_TRACE(testing::Message() << "datum " << datum << " zone " << zone);
            bl.Settings(datum, zone);
            const Origin& o = kOrigins[zone - 1];
            std::vector<std::pair<double, double>> geo;
            for (int i = 0; i < n; ++i) {
                const long long lat = OriginMicro(o.latDeg, o.latMin) + kOffsets[i].latMicroSec;
                const long long lon = OriginMicro(o.lonDeg, o.lonMin) + kOffsets[i].lonMicroSec;
                ASSERT_EQ(bl.Type(i, ZBLXY_COL_B, Packed(lat)), 1);
                ASSERT_EQ(bl.Type(i, ZBLXY_COL_L, Packed(lon)), 1);
                geo.emplace_back(lat / 3600e6, lon / 3600e6);
            }
            bl.Press(VCMDCALC_BTN_CALC);
            const auto plane = Cs2cs(Geographic(datum), Plane(datum, zone), geo, tmp.path());
            ASSERT_EQ(static_cast<int>(plane.size()), n);
            for (int i = 0; i < n; ++i) {
                const ZBLXYRec* r = blData.Rec(i);
                ASSERT_TRUE(r->Flag & ZBLREC_CALC);
                EXPECT_NEAR(r->X, plane[i].first, 1e-4) << i;
                EXPECT_NEAR(r->Y, plane[i].second, 1e-4) << i;
            }

            // The other way, from coordinates a surveyor types (to the millimetre).
            xy.Settings(datum, zone);
            std::vector<std::pair<double, double>> typed;
            for (int i = 0; i < n; ++i) {
                const double x = std::round(plane[i].first * 1000.0) / 1000.0 + 0.123;
                const double y = std::round(plane[i].second * 1000.0) / 1000.0 - 0.456;
                char bx[64], by[64];
                std::snprintf(bx, sizeof bx, "%.3f", x);
                std::snprintf(by, sizeof by, "%.3f", y);
                ASSERT_EQ(xy.Type(i, ZXYBL_COL_X, bx), 1);
                ASSERT_EQ(xy.Type(i, ZXYBL_COL_Y, by), 1);
                typed.emplace_back(x, y);
            }
            xy.Press(VCMDCALC_BTN_CALC);
            const auto back = Cs2cs(Plane(datum, zone), Geographic(datum), typed, tmp.path());
            ASSERT_EQ(static_cast<int>(back.size()), n);
            for (int i = 0; i < n; ++i) {
                const ZXYBLRec* r = xyData.Rec(i);
                ASSERT_TRUE(r->Flag & ZBLREC_CALC);
                EXPECT_NEAR(r->B * 180.0 / kPi, back[i].first, 1e-9) << i;
                EXPECT_NEAR(r->L * 180.0 / kPi, back[i].second, 1e-9) << i;
            }
        }
    }
    EXPECT_TRUE(bl.boxes.empty());
    EXPECT_TRUE(xy.boxes.empty());
}

// 確定 converts first, then enters the named rows: an existing point moves and takes the row's
// height or loses its own, a new name gets the next number; rows without a name are stored only.
TEST(ZBLCmd, CommitEntersNamedRowsWithHeights)
{
    BLFixture f(ZCOORD_CMD_BLXY);
    ASSERT_TRUE(f.cmd);
    VCadZahyo* t = f.Table();
    {
        auto* k2 = const_cast<VCPartsElm*>(dynamic_cast<const VCPartsElm*>(t->GetRec(t->NameToIdx("K2"))));
        const double h = 9.0;
        VCadChgZahyo(k2, nullptr, nullptr, nullptr, &h, nullptr, nullptr);
    }
    ASSERT_EQ(f.Type(0, ZBLXY_COL_B, "33.0100"), 1);
    ASSERT_EQ(f.Type(0, ZBLXY_COL_L, "129.3100"), 1);
    ASSERT_EQ(f.Type(0, ZBLXY_COL_NAME, "K1"), 1);
    ASSERT_EQ(f.Type(0, ZBLXY_COL_H, "4.25"), 1);
    ASSERT_EQ(f.Type(1, ZBLXY_COL_B, "32.5900"), 1);
    ASSERT_EQ(f.Type(1, ZBLXY_COL_L, "129.2900"), 1);
    ASSERT_EQ(f.Type(1, ZBLXY_COL_NAME, "K2"), 1);
    ASSERT_EQ(f.Type(2, ZBLXY_COL_B, "33.0200"), 1);
    ASSERT_EQ(f.Type(2, ZBLXY_COL_L, "129.3000"), 1);
    ASSERT_EQ(f.Type(2, ZBLXY_COL_NAME, "N1"), 1);
    ASSERT_EQ(f.Type(3, ZBLXY_COL_B, "33.0300"), 1);
    ASSERT_EQ(f.Type(3, ZBLXY_COL_L, "129.3000"), 1);
    // Asked whether K1, which a point bears, may be used: the answer was yes.
    EXPECT_FALSE(f.boxes.empty());
    f.boxes.clear();
    // No 計算: 確定 converts the rows itself.
    f.Press(VCMDCALC_BTN_OK);
    EXPECT_TRUE(f.boxes.empty());
    t->Init(f.doc.cdb());
    auto& e = static_cast<ZBLXYData&>(f.Dlg().Elm());
    VCalcKeiPrm prm;
    VCalcGetKeiPrm(1, &prm);
    prm.m0 = 0.9999;
    double x = 0, y = 0;
    VCalcBLtoXY(prm, e.Rec(0)->B, e.Rec(0)->L, &x, &y, nullptr, nullptr);
    const int k1 = t->NameToIdx("K1");
    ASSERT_GE(k1, 0);
    EXPECT_EQ(t->GetPtNo(k1), 1u);
    EXPECT_NEAR(t->GetPt(k1)->pt.x, x, 1e-9);
    EXPECT_NEAR(t->GetPt(k1)->pt.y, y, 1e-9);
    ASSERT_NE(t->GetH(k1), nullptr);
    EXPECT_DOUBLE_EQ(*t->GetH(k1), 4.25);
    const int k2 = t->NameToIdx("K2");
    ASSERT_GE(k2, 0);
    EXPECT_EQ(t->GetH(k2), nullptr);
    EXPECT_NEAR(t->GetPt(k2)->pt.x, e.Rec(1)->X, 1e-9);
    const int n1 = t->NameToIdx("N1");
    ASSERT_GE(n1, 0);
    EXPECT_EQ(t->GetPtNo(n1), 3u);
    EXPECT_EQ(t->GetLastPtNo(), 3u);
    // The unnamed row is in the stored calculation.
    ASSERT_EQ(f.doc.calc->GetDataNum(), 1);
    ZBLXYData back;
    ASSERT_EQ(back.GetVGdbRecCalcData(f.doc.calc->TopData()), 1);
    EXPECT_EQ(back.GetRecNum(), 4);
    EXPECT_TRUE(back.CalcFlag & 1);
}

// The point files: a zone's calculation saved with B0 = L0 = 0 and the zone, an own origin's with
// zone 0 and the origin in degrees; the extension replaced only in the file name; the mail file a
// new one at every mailing, handed to the mail service; all read back by the point-file reader.
TEST(ZBLCmd, PointFilesSavedAndMailed)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_TRUE(QDir(tmp.path()).mkpath("a.b"));
    ASSERT_TRUE(QDir(tmp.path()).mkpath("local"));
    VSysSetLocalPath(Cp(tmp.path() + "/local"), 1);
    CString chosen;
    VFileChooserHandler old = VSetFileChooserHandler([&chosen](const VFileChooserRequest& r, CString* path) {
        EXPECT_EQ(r.open, 0);
        EXPECT_EQ(r.defExt, CString("vbl"));
        *path = chosen;
        return 1;
    });
    BLFixture f(ZCOORD_CMD_BLXY);
    ASSERT_TRUE(f.cmd);
    ASSERT_EQ(f.Type(0, ZBLXY_COL_B, "33.0100"), 1);
    ASSERT_EQ(f.Type(0, ZBLXY_COL_L, "129.3100"), 1);
    ASSERT_EQ(f.Type(0, ZBLXY_COL_H, "7.5"), 1);
    ASSERT_EQ(f.Type(1, ZBLXY_COL_B, "33.0200"), 1);
    ASSERT_EQ(f.Type(1, ZBLXY_COL_L, "129.3200"), 1);
    // Completed after 計算: the save converts it too.
    ASSERT_EQ(f.Type(2, ZBLXY_COL_B, "33.0300"), 1);
    f.Press(VCMDCALC_BTN_CALC);
    ASSERT_EQ(f.Type(2, ZBLXY_COL_L, "129.3300"), 1);
    chosen = Cp(tmp.path() + "/a.b/zone.txt");
    f.Press(ZBLDLG_BTN_SAVE);
    VBLXYData zoneFile;
    ASSERT_EQ(zoneFile.readFile(Cp(tmp.path() + "/a.b/zone.vbl")), 1);
    EXPECT_EQ(zoneFile.Kei, 1);
    EXPECT_EQ(zoneFile.Type, 1);
    EXPECT_EQ(zoneFile.B0, 0.0);
    EXPECT_EQ(zoneFile.L0, 0.0);
    EXPECT_DOUBLE_EQ(zoneFile.F0, 0.9999);
    ASSERT_EQ(zoneFile.getElmNum(), 3);
    EXPECT_NEAR(zoneFile.getElm(2)->L, 129.0 + 33.0 / 60.0, 1e-9);
    EXPECT_NEAR(zoneFile.getElm(0)->B, 33.0 + 1.0 / 60.0, 1e-9);
    EXPECT_NEAR(zoneFile.getElm(0)->X, static_cast<ZBLXYData&>(f.Dlg().Elm()).Rec(0)->X, 1e-4);
    EXPECT_EQ(zoneFile.getElm(0)->Flag & 0x02, 0x02);
    EXPECT_DOUBLE_EQ(zoneFile.getElm(0)->H, 7.5);
    EXPECT_EQ(zoneFile.getElm(1)->Flag & 0x02, 0);
    // A name without an extension keeps all of itself.
    chosen = Cp(tmp.path() + "/a.b/plain");
    f.Press(ZBLDLG_BTN_SAVE);
    EXPECT_TRUE(QFile::exists(tmp.path() + "/a.b/plain.vbl"));

    f.Combo(VCALCKEI_ID_ZONE)->setCurrentIndex(0);
    f.Dlg().SetOriginText(VCALCKEI_ID_B0, "35.3000");
    f.Dlg().SetOriginText(VCALCKEI_ID_SCALE, "1.0");
    f.Press(VCMDCALC_BTN_CALC);
    f.Press(ZBLDLG_BTN_MAIL);
    const CString first = f.doc.man.GetMailTo();
    ASSERT_FALSE(first.IsEmpty());
    f.Press(ZBLDLG_BTN_MAIL);
    const CString second = f.doc.man.GetMailTo();
    EXPECT_NE(first.str(), second.str());
    EXPECT_TRUE(Q(first).startsWith(tmp.path() + "/local/VBLTEMP/vbxy-")) << Q(first).toStdString();
    VBLXYData own;
    ASSERT_EQ(own.readFile(second), 1);
    EXPECT_EQ(own.Kei, 0);
    EXPECT_NEAR(own.B0, 35.5, 1e-9);
    EXPECT_NEAR(own.L0, 129.5, 1e-9);
    EXPECT_DOUBLE_EQ(own.F0, 1.0);
    EXPECT_EQ(own.getElmNum(), 3);
    EXPECT_TRUE(f.boxes.empty());

    // A folder that cannot be written: the save says so.
    chosen = Cp(tmp.path() + "/missing/x.vbl");
    f.Press(ZBLDLG_BTN_SAVE);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].caption, CString("VBL保存"));
    VSetFileChooserHandler(old);
    VSysSetLocalPath(CString(), 1);
}

// XYBL変換: a name from the point table with its position, a CTRL+click position, a SHIFT+click on
// a stored point; the XYBL point file with flag 1 and no heights; 確定 enters every named row,
// converted or not; the stored record converts again when reopened.
TEST(ZBLCmd, PlaneToLatLongPicksFilesAndCommit)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    BLFixture f(ZCOORD_CMD_XYBL);
    ASSERT_TRUE(f.cmd);
    EXPECT_EQ(f.cmd->GetStatusText(), CString("[XYBL変換] CTRL+ｸﾘｯｸ:点追加 SHIFT+ｸﾘｯｸ:座標検索。"));
    auto& e = static_cast<ZXYBLData&>(f.Dlg().Elm());
    ASSERT_EQ(f.Type(0, ZXYBL_COL_NAME, "K*"), 1);
    ASSERT_EQ(e.GetRecNum(), 2);
    EXPECT_EQ(e.Rec(0)->PtName, CString("K1"));
    EXPECT_DOUBLE_EQ(e.Rec(1)->X, 500.0);
    EXPECT_EQ(e.Rec(1)->PtNo, 2);
    // An unmatched pattern is refused, and says so.
    EXPECT_EQ(f.Type(2, ZXYBL_COL_NAME, "Q*"), 0);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].text, CString("点名「Q*」に合う点が座標管理にないため、入力できません。点を先に登録するか、"
                                       "点名を確かめて入力して下さい。"));
    f.boxes.clear();
    f.Go(f.Grid(), 2, ZXYBL_COL_X);
    f.Dlg().SetRowFromClick(VPt{123.0, 456.0});
    EXPECT_DOUBLE_EQ(e.Rec(2)->X, 123.0);
    EXPECT_EQ(e.Rec(2)->PtNo, 0);
    EXPECT_EQ(f.Grid()->GetCurRec(), 3);
    VPt k2;
    ASSERT_TRUE(f.PointAt("K2", &k2));
    VPt paper = k2;
    VMatrixUP(paper, f.Dlg().Elm().GetMat()->GetVGMat());
    f.Dlg().SetRowFromZahyo(paper, k2);
    EXPECT_EQ(e.Rec(3)->PtName, CString("K2"));
    EXPECT_DOUBLE_EQ(e.Rec(3)->Y, -700.0);
    ASSERT_EQ(f.Grid()->SetItemText(2, ZXYBL_COL_NAME, "NEW"), 1);

    VFileChooserHandler old = VSetFileChooserHandler([&tmp](const VFileChooserRequest&, CString* path) {
        *path = Cp(tmp.path() + "/xy.vbl");
        return 1;
    });
    f.Press(VCMDCALC_BTN_CALC);
    f.Press(ZBLDLG_BTN_SAVE);
    VSetFileChooserHandler(old);
    QFile written(tmp.path() + "/xy.vbl");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("XYBLDATA"));
    VXYBLData file;
    ASSERT_EQ(file.readFile(Cp(tmp.path() + "/xy.vbl")), 1);
    ASSERT_EQ(file.getElmNum(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(file.getElm(i)->Flag, 1) << i;
        EXPECT_EQ(file.getElm(i)->H, 0.0) << i;
    }

    ASSERT_EQ(f.Type(4, ZXYBL_COL_X, "10.000"), 1);
    ASSERT_EQ(f.Type(4, ZXYBL_COL_Y, "20.000"), 1);
    ASSERT_EQ(f.Grid()->SetItemText(4, ZXYBL_COL_NAME, "NEW2"), 1);
    f.Press(VCMDCALC_BTN_OK);
    EXPECT_TRUE(f.boxes.empty());
    VCadZahyo* t = f.Table();
    t->Init(f.doc.cdb());
    for (const char* name : {"K1", "K2", "NEW", "NEW2"}) EXPECT_GE(t->NameToIdx(name), 0) << name;
    EXPECT_DOUBLE_EQ(t->GetPt(t->NameToIdx("NEW"))->pt.x, 123.0);
    EXPECT_DOUBLE_EQ(t->GetPt(t->NameToIdx("NEW2"))->pt.y, 20.0);
    ASSERT_EQ(f.doc.calc->GetDataNum(), 1);

    // Reopened: the stored rows are converted again with the stored settings.
    VGdbRec* rec = f.doc.calc->TopData();
    const int rows = e.GetRecNum();
    f.Start(ZCOORD_CMD_XYBL, rec);
    ASSERT_TRUE(f.cmd);
    auto& again = static_cast<ZXYBLData&>(f.Dlg().Elm());
    ASSERT_EQ(again.GetRecNum(), rows);
    EXPECT_TRUE(again.Rec(4)->Flag & ZBLREC_CALC);
    EXPECT_TRUE(again.CalcFlag & 1);
}

// A point-file block handed over at the start is taken and converted at once.
TEST(ZBLCmd, HandedOverBlockIsConverted)
{
    VSurvCompDoc doc;
    auto* block = new VBLXYData;
    block->Kei = 9;
    block->Type = 1;
    auto* p = new VBLXYElm;
    p->B = 36.0;
    p->L = 139.0 + 50.0 / 60.0;
    p->H = 3.0;
    p->Flag = 0x02;
    block->addElm(p);
    std::unique_ptr<VCadOpsEvent> ev(
        VCoordCalcCmdEntry(&doc.man, ZCOORD_CMD_BLXY, VSURVCOMP_ENTRY_NEW, reinterpret_cast<LPARAM>(block)));
    auto* cmd = dynamic_cast<VCadOpsZBL*>(ev.get());
    ASSERT_NE(cmd, nullptr);
    const auto& e = static_cast<const ZBLXYData&>(cmd->GetDlg().Elm());
    EXPECT_EQ(e.KeiNo, 9);
    ASSERT_EQ(e.GetRecNum(), 1);
    EXPECT_TRUE(e.Rec(0)->Flag & ZBLREC_CALC);
    EXPECT_TRUE(e.Rec(0)->Flag & ZBLREC_HEIGHT);
    EXPECT_NEAR(e.Rec(0)->X, 0.0, 1e-6);
    EXPECT_NEAR(e.Rec(0)->Y, 0.0, 1e-6);
}

// Latitudes, longitudes and meridian convergences show whole in their cells, the leading digits
// included, as typed and as computed.
TEST(ZBLCmd, AngleCellsHoldTheirWholeText)
{
    BLFixture bl(ZCOORD_CMD_BLXY);
    ASSERT_TRUE(bl.cmd);
    bl.Settings(1, 9);
    ASSERT_EQ(bl.Type(0, ZBLXY_COL_B, "35.5959599999"), 1);
    ASSERT_EQ(bl.Type(0, ZBLXY_COL_L, "139.5959599999"), 1);
    bl.Press(VCMDCALC_BTN_CALC);
    CmdZBLList* grid = bl.Grid();
    const QFontMetrics fm(grid->font());
    for (int column : {ZBLXY_COL_B, ZBLXY_COL_L, ZBLXY_COL_GAMMA}) {
        const CString text = bl.Cell(0, column);
        ASSERT_FALSE(text.IsEmpty()) << column;
        EXPECT_LT(fm.horizontalAdvance(VToQString(text)), grid->columnWidth(column)) << text.GetString();
    }
}
