// User settings in the registry and the histories of recent texts.

#include "VCadJkn.h"
#include "VCadRnd.h"
#include "VCadTextRec.h"
#include "VSysReg.h"

#include <gtest/gtest.h>

#include <cmath>

// Room for three: adding a, b, c, d drops the oldest and leaves d, c, b. Adding c again moves it
// to the front, giving c, d, b, so the count stays at 3. An empty text is refused with 0 and
// changes nothing.
TEST(VCadTextRec, MostRecentFirstWithDuplicatesRemoved)
{
    VCadTextRec r(3);
    for (const char* t : {"a", "b", "c", "d"}) EXPECT_EQ(r.AddText(t), 1);
    ASSERT_EQ(r.GetNum(), 3);
    EXPECT_STREQ(r.GetText(0).GetString(), "d");
    EXPECT_STREQ(r.GetText(1).GetString(), "c");
    EXPECT_STREQ(r.GetText(2).GetString(), "b");
    r.AddText("c");
    EXPECT_STREQ(r.GetText(0).GetString(), "c");
    EXPECT_STREQ(r.GetText(1).GetString(), "d");
    EXPECT_STREQ(r.GetText(2).GetString(), "b");
    EXPECT_EQ(r.AddText(""), 0);
    EXPECT_EQ(r.GetNum(), 3);

    // A size of 0 still gives a usable history: of the fifteen texts added, ten are kept.
    VCadTextRec ten(0);
    for (int i = 0; i < 15; ++i) {
        CString t;
        t.Format("t%d", i);
        ten.AddText(t);
    }
    EXPECT_EQ(ten.GetNum(), 10);
}

// Reading goes from VTRec1 upwards with the most recent text first. The text in slot 3 repeats
// slot 1, so two entries are left and the repeated one keeps its earlier place.
TEST(VCadTextRec, RegistryRoundTrip)
{
    VSysSetUserReg("TRECSEC", "TREC", "VTRec1", CString("同じ"));
    VSysSetUserReg("TRECSEC", "TREC", "VTRec2", CString("別"));
    VSysSetUserReg("TRECSEC", "TREC", "VTRec3", CString("同じ"));
    VCadTextRec r(20);
    r.Read("TRECSEC", "TREC");
    ASSERT_EQ(r.GetNum(), 2);
    EXPECT_STREQ(r.GetText(0).GetString(), "同じ");
    EXPECT_STREQ(r.GetText(1).GetString(), "別");

    VCadTextRec w(20);
    w.AddText("x");
    w.AddText("y");
    // Writing covers the full capacity of 20, not just the two texts held: VTRec1 gets the newest,
    // VTRec20 exists but is empty, and VTRec21 is not created.
    w.Write("TRECSEC", "W");
    CString v;
    ASSERT_EQ(VSysGetUserReg("TRECSEC", "W", "VTRec1", &v), 1);
    EXPECT_STREQ(v.GetString(), "y");
    ASSERT_EQ(VSysGetUserReg("TRECSEC", "W", "VTRec20", &v), 1);
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_EQ(VSysGetUserReg("TRECSEC", "W", "VTRec21", &v), 0);
}

// The expected numbers are the ones a newly built VCadJkn holds, because reading an entry without
// values must leave the caller's fields as they were.
TEST(VCadJkn, MissingValuesKeepTheCallersDefaults)
{
    VCadJkn j;
    VCadJknGetUserReg("JKN_EMPTY", &j);
    EXPECT_EQ(j.flag, 28);
    EXPECT_EQ(j.srchPosAreaSize, 10);
    EXPECT_NEAR(j.snapShiftTurnAng, M_PI / 4, 1e-15);
}

TEST(VCadJkn, RoundTripAndValueForms)
{
    VCadJkn j;
    j.backCol = 0x123456;
    j.mouseWheelCtrl = 5;
    j.lrBtnCmdId[3] = 40001;
    j.snapShiftTurnAng = 0.5;
    j.attrFile = "図形属性.vea";
    j.flag2 = 6;
    j.srchElmFlag = 9;
    VCadJknSetUserReg("JKN", &j);
    // The stored sizes are part of the format: 4 bytes for the colour, 1 for the wheel setting, 8
    // for the angle as a double. Reading checks the size, so a field stored with another width
    // would no longer be taken.
    EXPECT_EQ(VSysSizeUserReg("VCADDOC", "JKN", "CJ_BackCol"), 4u);
    EXPECT_EQ(VSysSizeUserReg("VCADDOC", "JKN", "CJ_MouseWheelCtrl"), 1u);
    EXPECT_EQ(VSysSizeUserReg("VCADDOC", "JKN", "CJ_SnapShiftTurnAng"), 8u);
    VCadJkn r;
    // Cleared first, so that the 28 expected below can only come from the registry and not from
    // the constructor.
    r.flag = 0;
    VCadJknGetUserReg("JKN", &r);
    EXPECT_EQ(r.backCol, 0x123456u);
    EXPECT_EQ(r.mouseWheelCtrl, 5);
    EXPECT_EQ(r.lrBtnCmdId[3], 40001);
    EXPECT_EQ(r.snapShiftTurnAng, 0.5);
    EXPECT_STREQ(r.attrFile.GetString(), "図形属性.vea");
    EXPECT_EQ(r.flag, 28);
    EXPECT_EQ(r.flag2, 6);
    EXPECT_EQ(r.srchElmFlag, 9);
    // A value of another size is not taken.
    const BYTE two[2] = {1, 2};
    VSysSetUserReg("VCADDOC", "JKN", "CJ_SrchPosAreaSize", two, 2);
    // r still holds 10 from the previous read, and the two-byte value must not replace it.
    VCadJknGetUserReg("JKN", &r);
    EXPECT_EQ(r.srchPosAreaSize, 10);
}

TEST(VCadJkn, RoundingTableAndZone)
{
    VCadRnd rnd;
    rnd.disp[3].SetRound(6, 0, 1);
    rnd.calc[9].SetRound(2, 10, 0);
    rnd.angTextMode = 2;
    VCadRndSetUserReg("RNDENTRY", &rnd);
    BYTE b = 0;
    ASSERT_EQ(VSysGetUserReg("VCADDOC", "VCadRnd", "AngTextMode", &b, 1), 1);
    EXPECT_EQ(b, 2);
    // Value names count from 1 while the arrays count from 0, so disp[3] is found under RD_Keta4.
    ASSERT_EQ(VSysGetUserReg("VCADDOC", "RNDENTRY", "RD_Keta4", &b, 1), 1);
    EXPECT_EQ(b, 6);
    VCadRnd r;
    VCadRndGetUserReg("RNDENTRY", &r);
    EXPECT_EQ(r.disp[3].digits, 6);
    EXPECT_EQ(r.disp[3].mode, 0);
    EXPECT_EQ(r.calc[9].mode, 10);
    EXPECT_EQ(r.calc[9].unit, 0);
    EXPECT_EQ(r.angTextMode, 2);
    // The angle text mode comes from "VCadRnd" whatever entry is asked.
    VCadRnd other;
    VCadRndGetUserReg("NOSUCHENTRY", &other);
    EXPECT_EQ(other.angTextMode, 2);
    // 4 is the constructor's value for disp[3], not the 6 stored under RNDENTRY, which shows that
    // an absent entry leaves the rounding table alone.
    EXPECT_EQ(other.disp[3].digits, 4);

    BYTE zone = 9;
    VCalcKeiPrm prm;
    prm.datum = 0;
    prm.B0 = 0.6;
    prm.L0 = 2.4;
    prm.m0 = 0.9999;
    VCadZKeiSetUserReg("ZONE", &zone, &prm);
    // The projection parameters are stored as a single value of 48 bytes, so a change to the
    // stored layout shows up here.
    EXPECT_EQ(VSysSizeUserReg("VCADDOC", "ZONE", "VCalcKeiPrm"), 48u);
    // Starts at something other than 9, so the check below proves that the zone was read.
    BYTE z = 1;
    VCalcKeiPrm p;
    VCadZKeiGetUserReg("ZONE", &z, &p);
    EXPECT_EQ(z, 9);
    EXPECT_EQ(p.datum, 0);
    EXPECT_EQ(p.B0, 0.6);
    EXPECT_EQ(p.L0, 2.4);
}

TEST(VCadRnd, Defaults)
{
    VCadRnd r;
    // Display digits by index. The 4 at index 3 is also what the registry test expects when an
    // entry is missing, so the two have to change together.
    const BYTE digits[10] = {3, 3, 3, 4, 7, 6, 3, 2, 3, 3};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(r.disp[i].digits, digits[i]) << i;
        EXPECT_EQ(r.disp[i].mode, i == 7 ? 0 : 5) << i;
        EXPECT_EQ(r.disp[i].unit, 1);
        EXPECT_EQ(r.calc[i].digits, 15);
        EXPECT_EQ(r.calc[i].mode, 5);
    }
    EXPECT_EQ(r.angTextMode, 0);
}
