// The limits of what a calculation grid takes, typed into the real program at 1366×768 as a
// surveyor types, each at the limit and one past it: a coordinate of 10,000 km, a number of 15
// digits before its point, a station as far from the start as a coordinate reaches (by the
// interval typed), and a range of 100,000 point names; and a range or pattern that names no point
// at all. What is past a limit is refused with the limit in the message, the cell keeping its
// value; nothing is dropped without a word.

#include "CalcProgramTest.h"
#include "MainFrm.h"
#include "VCadCalcGrp.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCalcGrid.h"
#include "VGdbTbl.h"
#include "VLEdit.h"
#include "VTestWindows.h"

#include <QApplication>
#include <QDockWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

using namespace vcadtest;

namespace {

constexpr int kClosedTraverse = 20202;
constexpr int kRouteByIP = 20232;
constexpr int kAreaByCoords = 20252;
constexpr int kKnownGrid = 2001;
constexpr int kObsGrid = 2002;
constexpr int kSettingsGrid = 3000;
constexpr int kAreaGrid = 2001;
// 路線IP座標計算's settings: 測点間隔 first, スタート測点 last.
constexpr int kInterval = 0;
constexpr int kStartStation = 4;

class CalcTypedLimits : public CalcProgramTest {
protected:
    // The running command's grid of id, in whichever of its panes holds it.
    VCalcGrid* Grid(int id, int columns = -1) const
    {
        for (int p : {340, 341, 342, 343}) {
            QDockWidget* dock = frame->GetPane(p);
            QWidget* w = dock && !dock->isHidden() ? CMainFrame::PaneWindow(dock) : nullptr;
            if (!w) continue;
            for (VCalcGrid* g : w->findChildren<VCalcGrid*>())
                if (VGetDlgCtrlID(g) == id && (columns < 0 || g->GetColNum() == columns)) return g;
        }
        return nullptr;
    }
    static CString Cell(VCalcGrid* g, int row, int column)
    {
        CString t;
        g->GetItemText(row, column, t);
        return t;
    }
    // typed into the cell with keys, entered with Return; an empty text is the cell's box opened
    // and emptied.
    void Type(VCalcGrid* g, int row, int column, const char* typed)
    {
        QApplication::setActiveWindow(frame);
        g->setFocus(Qt::TabFocusReason);
        g->SetCurPos(row, column);
        QApplication::processEvents();
        if (!*typed) {
            QTest::keyClick(Focus(), Qt::Key_F2);
            QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(Focus(), Qt::Key_Backspace);
        }
        Cells({typed});
    }
    // Taken: the cell shows what was typed (as its number, where the cell writes numbers its way).
    void ExpectTaken(VCalcGrid* g, int row, int column, const char* typed)
    {
        Type(g, row, column, typed);
        EXPECT_EQ(g->GetRefusal(), CString()) << typed;
        const CString shown = Cell(g, row, column);
        EXPECT_TRUE(shown == CString(typed) || std::atof(shown.GetString()) == std::atof(typed))
            << typed << " shown as " << VToQString(shown).toStdString();
    }
    // Refused with reason, the cell as it was.
    void ExpectRefused(VCalcGrid* g, int row, int column, const char* typed, const CString& reason)
    {
        const CString before = Cell(g, row, column);
        Type(g, row, column, typed);
        EXPECT_EQ(VToQString(g->GetRefusal()).toStdString(), VToQString(reason).toStdString()) << typed;
        EXPECT_EQ(Cell(g, row, column), before) << typed;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
};

CString Formatted(const char* format, const char* typed)
{
    CString s;
    s.Format(format, typed);
    return s;
}

} // namespace

// A coordinate of ±10,000 km and a distance of 15 digits are taken, one past either is refused.
TEST_F(CalcTypedLimits, CoordinatesAndDigitsAtTheirLimits)
{
    ASSERT_TRUE(StartFromMenu(kClosedTraverse));
    VCalcGrid* known = Grid(kKnownGrid);
    VCalcGrid* obs = Grid(kObsGrid);
    ASSERT_NE(known, nullptr);
    ASSERT_NE(obs, nullptr);
    const char* const tooFar = "「%s」は座標として大きすぎます（±10,000km まで）。元の値のままです。";
    ExpectTaken(known, 1, 2, "10000000");
    ExpectTaken(known, 1, 3, "-10000000");
    ExpectRefused(known, 1, 2, "10000000.001", Formatted(tooFar, "10000000.001"));
    ExpectRefused(known, 1, 3, "-10000000.001", Formatted(tooFar, "-10000000.001"));
    Type(obs, 0, 1, "P1");
    ExpectTaken(obs, 0, 3, "123456789012345");
    ExpectRefused(obs, 0, 3, "1234567890123456",
                  "「1234567890123456」は桁数が多すぎるため、入力できません（整数部は15桁まで）。元の値のままです。");
    view->CmdQuit(-1);
    Flush(view);
}

// A station reaches as far from the start as a coordinate does, by the interval in force: 500,000
// stations of 20 m, then 250,000 once the interval is 40 m; a hair past either is refused.
TEST_F(CalcTypedLimits, StationsReachAsFarAsCoordinates)
{
    ASSERT_TRUE(StartFromMenu(kRouteByIP));
    VCalcGrid* g = Grid(kSettingsGrid, 5);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->IsItemTextStation(0, kStartStation));
    const char* const tooFar = "「%s」は測点として大きすぎます（起点から±10,000km まで）。元の値のままです。";
    ExpectTaken(g, 0, kStartStation, "500000+0");
    ExpectTaken(g, 0, kStartStation, "-500000+0");
    ExpectTaken(g, 0, kStartStation, "0+10000000");
    ExpectRefused(g, 0, kStartStation, "500000+0.001", Formatted(tooFar, "500000+0.001"));
    ExpectRefused(g, 0, kStartStation, "0+10000000.001", Formatted(tooFar, "0+10000000.001"));
    ExpectRefused(g, 0, kStartStation, "0+999999999999999", Formatted(tooFar, "0+999999999999999"));
    Type(g, 0, kInterval, "40");
    ExpectTaken(g, 0, kStartStation, "250000+0");
    ExpectRefused(g, 0, kStartStation, "250000+0.5", Formatted(tooFar, "250000+0.5"));
    // An emptied station over a value is refused as a station, not as a number.
    ExpectRefused(g, 0, kStartStation, "",
                  "測点が入力されていません。元の値のままです。測点を消すときは Delete キーを押してください。");
    view->CmdQuit(-1);
    Flush(view);
}

// A range of names typed into 座標法面積計算 before its points are registered says it names no
// point and leaves the grid as it was; registered, a range of 100,000 fills as many rows, and
// one of 100,001 is refused with the limit.
TEST_F(CalcTypedLimits, NameRangesNamingNothingOrTooMany)
{
    ASSERT_TRUE(StartFromMenu(kAreaByCoords));
    VCalcGrid* g = Grid(kAreaGrid);
    ASSERT_NE(g, nullptr);
    boxes.clear();
    Type(g, 0, 1, "P1~P100000");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              CString("点名「P1~P100000」に合う点が座標管理にないため、入力できません。点を先に登録するか、"
                      "点名を確かめて入力して下さい。"));
    EXPECT_EQ(Cell(g, 0, 1), CString());
    EXPECT_EQ(g->GetCnt(), 1);
    // The same for a pattern.
    Type(g, 0, 1, "Q*");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].text.Find("「Q*」に合う点"), -1);
    view->CmdQuit(-1);
    Flush(view);

    constexpr int kLimit = 100000;
    AddPoints(kLimit + 1);
    ASSERT_TRUE(StartFromMenu(kAreaByCoords));
    g = Grid(kAreaGrid);
    ASSERT_NE(g, nullptr);
    boxes.clear();
    Type(g, 0, 1, "P1~P100001");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("点名の範囲「P1~P100001」は100000点を超えるため、入力できません。100000点以下の"
                                     "範囲に分けて入力して下さい。"));
    EXPECT_EQ(g->GetCnt(), 1);
    Type(g, 0, 1, "P1~P100000");
    EXPECT_EQ(boxes.size(), 1u);
    ASSERT_GE(g->GetCnt(), kLimit);
    EXPECT_EQ(Cell(g, kLimit - 1, 1), CString("P100000"));
    view->CmdQuit(-1);
    Flush(view);
}
