// The IP route's command driven headless as a surveyor uses it: its panels, typing IP rows (names
// from the point table, wildcards, automatic names, the 線種 drop-down), 計算 into the element list,
// 確定 into the point table and the calc works, 転送 to the route by elements, and the plug-in's
// entry over its six commands.

#include "RosenIPTestData.h"
#include "RosenTestData.h"
#include "RosenTyping.h"

#include "RosenCmd.h"
#include "RosenIPCmd.h"
#include "VBuffer.h"
#include "VCBuff.h"
#include "VCadZahyo.h"
#include "VChooser.h"
#include "VLCombo.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompElmEntry.h"
#include "VSurvCompOutputs.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace rosentest;

namespace {

CString Cell(VEditList* g, int row, int column)
{
    CString t;
    g->GetItemText(row, column, t);
    return t;
}

// A manager that starts the route by elements with what 転送 hands over, as the program does, or
// (refuse) one that cannot start it.
struct Receiver : VDocMgr {
    bool refuse = false;
    std::vector<UINT> ids;
    std::unique_ptr<RosenData> route;
    void CmdRun(UINT id, WPARAM, LPARAM l, BYTE) override
    {
        ids.push_back(id);
        if (refuse) return;
        route = std::make_unique<RosenData>();
        route->TakeHandOver(reinterpret_cast<VBuffer*>(l));
    }
};

struct IPFixture {
    VSurvCompDoc doc;
    std::unique_ptr<VCadOpsRosenIP> cmd;
    std::vector<VMessageBoxRequest> boxes;
    VMessageBoxHandler previous;
    VDocMgr* man = nullptr;

    explicit IPFixture(VDocMgr* manager = nullptr)
    {
        man = manager ? manager : &doc.man;
        previous = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return IDOK;
        });
        const struct {
            int no;
            const char* name;
            VPt at;
        } pts[] = {
            {1, "BP", {0, 0}}, {2, "EP", {100, 100}}, {3, "P1", {10, 0}}, {4, "P2", {20, 0}}, {5, "P3", {30, 5}}};
        for (const auto& p : pts)
            doc.zahyo->AddData(VCadCreateZahyo(p.no, p.name, doc.matNo, &p.at, nullptr, nullptr, nullptr));
        if (manager) {
            manager->SetCadData(&doc.doc);
            manager->SetCalcWork(&doc.work);
        }
        Start(nullptr);
    }
    ~IPFixture()
    {
        if (cmd) cmd->End();
        cmd.reset();
        VSetMessageBoxHandler(previous);
    }
    void Start(VGdbRec* rec)
    {
        if (cmd) cmd->End();
        cmd.reset(static_cast<VCadOpsRosenIP*>(
            RouteCalcEntry(man, 6, rec ? VSURVCOMP_ENTRY_EDIT : VSURVCOMP_ENTRY_NEW, reinterpret_cast<LPARAM>(rec))));
        if (!cmd) return;
        cmd->Begin();
        CmdRosenIPDlg& d = Dlg();
        d.resize(700, 640);
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    CmdRosenIPDlg& Dlg() const { return cmd->GetDlg(); }
    RosenIPData& Data() const { return Dlg().Data(); }
    CmdRosenIPList* List() const { return Dlg().GetList(); }
    CmdRosenIPList2* Elms() const { return Dlg().GetElmList(); }
    void Press(UINT id)
    {
        auto* button = dynamic_cast<QAbstractButton*>(Dlg().GetDlgItem(static_cast<int>(id)));
        // 転送 shows a picture of its own.
        if (id == ROSENIPDLG_BTN_TRANS) {
            EXPECT_FALSE(button->icon().isNull());
        }
        button->click();
    }
    // The 線種 drop-down of a row, opened and chosen as with the keyboard.
    void ChooseType(int row, int type)
    {
        Go(List(), row, 4);
        QTest::keyClick(List(), Qt::Key_F2);
        auto* combo = List()->findChild<VLCombo*>();
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->isVisible());
        combo->setCurrentIndex(type);
        QTest::keyClick(combo, Qt::Key_Return);
    }
    // BP from the table, IP1 typed at (100, 0) as a single curve of R 50, EP from the table.
    void TypeRoute()
    {
        Go(List(), 0, 1);
        Cells({"BP"});
        if (List()->GetCnt() < 2) List()->AddRec(1);
        Go(List(), 1, 1);
        Cells({"IP1", "100", "0"});
        ChooseType(1, ROSENIP_SIMPLE);
        Go(List(), 1, 5);
        Cells({"50"});
        if (List()->GetCnt() < 3) List()->AddRec(1);
        Go(List(), 2, 1);
        Cells({"EP"});
    }
};

} // namespace

TEST(RosenIPDlg, NewRouteOpensWithItsPanels)
{
    IPFixture f;
    ASSERT_TRUE(f.cmd);
    EXPECT_EQ(f.doc.man.GetPanel(VDOCMGR_PANEL_CMD2), static_cast<CWnd*>(&f.Dlg()));
    EXPECT_EQ(f.doc.man.GetPanel(VDOCMGR_PANEL_CMD1), static_cast<CWnd*>(&f.cmd->GetElmDlg()));
    // Each pane is titled by its role after the name, so that tabbed together they tell apart.
    EXPECT_EQ(f.doc.man.GetPanelText(VDOCMGR_PANEL_CMD2), CString("路線IP座標計算"));
    EXPECT_EQ(f.doc.man.GetPanelText(VDOCMGR_PANEL_CMD1), CString("路線IP座標計算 - 要素"));
    EXPECT_EQ(f.doc.man.GetPanelText(VDOCMGR_PANEL_CMD4), CString("路線IP座標計算 - 計算図"));
    EXPECT_EQ(f.cmd->GetCmdPanelType(VDOCMGR_PANEL_CMD3), VCMDCALC_PANEL_NONE);
    EXPECT_EQ(f.cmd->GetStatusText(), CString("[路線IP座標計算] CTRL+ｸﾘｯｸ:点追加 SHIFT+ｸﾘｯｸ:座標検索。"));
    EXPECT_EQ(f.cmd->GetLayoutKey(), CString("CmdRosenIP1"));
    EXPECT_EQ(f.Dlg().GetPrintChoice(), VSURVCOMP_PRINT_MENU);
    EXPECT_EQ(Cell(f.Dlg().GetList0(), 0, 0), CString("20.000"));
    EXPECT_EQ(Cell(f.Dlg().GetList0(), 0, 4), CString("0+0"));
    EXPECT_EQ(f.List()->GetCnt(), 1);
    EXPECT_EQ(f.Elms()->GetCnt(), 0);
    for (int id : {4001, 4002, 4006, 4007, 4033, 4030, 4026}) EXPECT_NE(f.Dlg().GetDlgItem(id), nullptr) << id;
    // Row 0 never takes a type; the cell is grey.
    EXPECT_EQ(f.List()->GetItemEditMode(0, 4), 0);
    COLORREF c = 0;
    ASSERT_EQ(f.List()->GetItemBackColor(0, 4, &c), 1);
    EXPECT_EQ(c, RGB(192, 192, 192));
    EXPECT_TRUE(f.Dlg().grab().save(VTestShotPath("CmdRosenIPDlg")));
}

TEST(RosenIPDlg, TypedRouteComputesIntoTheElementList)
{
    IPFixture f;
    f.TypeRoute();
    RosenIPData& d = f.Data();
    ASSERT_EQ(d.m_IPList.size(), 3u);
    EXPECT_EQ(d.m_IPList[0]->m_PtNo, 1);
    EXPECT_EQ(d.m_IPList[1]->m_PtNo, 0);
    EXPECT_EQ(d.m_IPList[1]->m_Type, ROSENIP_SIMPLE);
    EXPECT_NEAR(d.m_IPList[1]->m_R1, 50.0, 1e-9);
    EXPECT_NEAR(d.m_IPList[2]->m_X, 100.0, 1e-9);
    EXPECT_EQ(Cell(f.List(), 1, 4), CString("単曲線"));
    // R2 does not apply to a single curve: grey and not editable.
    EXPECT_EQ(f.List()->GetItemEditMode(1, 6), 0);
    f.Press(VCMDCALC_BTN_CALC);
    EXPECT_TRUE(f.boxes.empty());
    ASSERT_EQ(f.Elms()->GetCnt(), 3);
    EXPECT_EQ(Cell(f.Elms(), 1, 1), CString("IP1En"));
    EXPECT_EQ(Cell(f.Elms(), 1, 2), CString("2+10"));
    EXPECT_EQ(Cell(f.Elms(), 1, 3), CString("円"));
    EXPECT_EQ(Cell(f.Elms(), 1, 8), CString("右"));
    EXPECT_EQ(Cell(f.Elms(), 2, 2), CString("6+8.54"));
    COLORREF c = 0;
    f.Elms()->GetItemBackColor(0, 10, &c);
    EXPECT_EQ(c, RGB(192, 192, 192));
    f.Elms()->GetItemBackColor(1, 9, &c);
    EXPECT_EQ(c, RGB(200, 230, 255));
    EXPECT_TRUE(f.cmd->GetElmDlg().grab().save(VTestShotPath("CmdRosenIPDlg2")));

    // A route without a finite result: named, and no element row kept.
    Go(f.List(), 2, 2);
    Cells({"200", "0"});
    f.Press(VCMDCALC_BTN_CALC);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].caption, CString("路線IP座標計算ERROR"));
    EXPECT_GE(f.boxes[0].text.Find("IP「IP1」"), 0);
    EXPECT_EQ(f.Elms()->GetCnt(), 0);
}

TEST(RosenIPList, NamesWildcardsAndTypes)
{
    IPFixture f;
    // A wildcard fills the edited row and the rows after it, appending grid rows.
    Go(f.List(), 0, 1);
    Cells({"P*"});
    RosenIPData& d = f.Data();
    ASSERT_EQ(d.m_IPList.size(), 3u);
    EXPECT_EQ(f.List()->GetCnt(), 3);
    EXPECT_EQ(Text(d.m_IPList[2]->m_Name), "P3");
    EXPECT_EQ(d.m_IPList[2]->m_Y, 5.0);
    // No match for a wildcard: refused, the row keeps its name.
    EXPECT_EQ(f.List()->SetItemText(1, 1, "Q*"), 0);
    EXPECT_EQ(Text(d.m_IPList[1]->m_Name), "P2");
    // A type chosen for a row without a point leaves it without one.
    f.List()->AddRec(1);
    f.ChooseType(3, ROSENIP_CLOTHOID);
    EXPECT_EQ(d.m_IPList[3]->m_Type, ROSENIP_CLOTHOID);
    EXPECT_EQ(d.m_IPList[3]->m_Flag & ROSENIP_VALID, 0);
    EXPECT_EQ(Cell(f.List(), 3, 2), CString(""));
    // Pasted type texts: exact names, anything else a straight.
    f.List()->SetClipboardItem(1, 4, "クロソイド凸");
    EXPECT_EQ(d.m_IPList[1]->m_Type, ROSENIP_CLOCONVEX);
    f.List()->SetClipboardItem(1, 4, "曲線");
    EXPECT_EQ(d.m_IPList[1]->m_Type, ROSENIP_LINE);
    // A change of type keeps the values of the other types.
    f.List()->SetItemSelIdx(2, 4, ROSENIP_SIMPLE);
    f.List()->SetItemText(2, 5, "80");
    f.List()->SetItemSelIdx(2, 4, ROSENIP_COMPOUND);
    f.List()->SetItemText(2, 9, "12");
    f.List()->SetItemSelIdx(2, 4, ROSENIP_SIMPLE);
    EXPECT_EQ(Cell(f.List(), 2, 5), CString("80.000"));
    EXPECT_EQ(Cell(f.List(), 2, 9), CString(""));
    EXPECT_NEAR(d.m_IPList[2]->m_TL, 12.0, 1e-9);
    // Clearing X keeps the row valid.
    f.List()->InitCol(2, 2);
    EXPECT_EQ(d.m_IPList[2]->m_X, 0.0);
    EXPECT_NE(d.m_IPList[2]->m_Flag & ROSENIP_VALID, 0);
}

TEST(RosenIPList, InsertedRowsAreNamedByTheStep)
{
    IPFixture f;
    f.doc.man.GetCalcJkn()->ptNameStep = 1;
    Go(f.List(), 0, 1);
    Cells({"IP3"});
    f.List()->InsRec(1, 1);
    EXPECT_EQ(Text(f.Data().m_IPList[1]->m_Name), "IP4");
    f.doc.man.GetCalcJkn()->ptNameStep = 0;
    f.List()->InsRec(2, 1);
    EXPECT_EQ(Text(f.Data().m_IPList[2]->m_Name), "");
}

TEST(RosenIPDlg, CommitStoresThePointsAndTheRoute)
{
    IPFixture f;
    f.TypeRoute();
    VSetDlgItemText(&f.Dlg(), VCMDCALC_ID_NAME, "道路A");
    // 確定 computes first: the stored rows match the IP rows without a 計算 of the user's.
    f.Press(VCMDCALC_BTN_OK);
    VGdbRec* rec = f.Dlg().GetRec();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->GetName(), CString("道路A"));
    RosenIPData back;
    back.Init(&f.doc.man, nullptr);
    ASSERT_EQ(back.GetVGdbRecCalcData(rec), 1);
    EXPECT_EQ(back.m_ElmList.size(), 3u);
    // IP1 was not in the point table: it is now, numbered after the largest.
    VCadZahyo* table = f.Data().GetZahyo();
    const int idx = table->NameToIdx("IP1");
    ASSERT_GE(idx, 0);
    EXPECT_EQ(table->GetPtNo(idx), 6u);
    EXPECT_NEAR(table->GetPt(idx)->pt.x, 100.0, 1e-9);
    EXPECT_EQ(f.Data().m_IPList[1]->m_PtNo, 6);
}

TEST(RosenIPDlg, TransferHandsTheRouteOverAndStoresIt)
{
    Receiver recv;
    IPFixture f(&recv);
    f.TypeRoute();
    f.Press(ROSENIPDLG_BTN_TRANS);
    ASSERT_EQ(recv.ids.size(), 1u);
    EXPECT_EQ(recv.ids[0], 20227u);
    ASSERT_TRUE(recv.route);
    EXPECT_EQ(recv.route->m_ElmList.size(), 1u + 3u + 1u);
    EXPECT_EQ(recv.route->m_ElmList[4]->m_Kind, ROSEN_KIND_IPEND);
    EXPECT_EQ(recv.route->m_IPList.size(), 3u);
    EXPECT_NE(f.Dlg().GetRec(), nullptr);
    EXPECT_TRUE(f.boxes.empty());

    // A route by elements that cannot start: the buffer is freed and the user told.
    Receiver refuse;
    refuse.refuse = true;
    IPFixture g(&refuse);
    g.TypeRoute();
    g.Press(ROSENIPDLG_BTN_TRANS);
    ASSERT_EQ(g.boxes.size(), 1u);
    EXPECT_GE(g.boxes[0].text.Find("路線座標計算を開始できません"), 0);
}

TEST(RouteCalcEntry, SixCommandsOfWhichTwoAreBuilt)
{
    VSurvCompDoc doc;
    for (UINT n : {0u, 7u}) EXPECT_EQ(RouteCalcEntry(&doc.man, n, VSURVCOMP_ENTRY_NEW, 0), nullptr) << n;
    VSurvCompEntryElmPrm slot;
    EXPECT_EQ(RouteCalcEntry(&doc.man, 6, VSURVCOMP_ENTRY_CREATEELM, reinterpret_cast<LPARAM>(&slot)), nullptr);
    ASSERT_NE(slot.elm, nullptr);
    std::unique_ptr<VSurvCompElm> own(slot.elm);
    EXPECT_EQ(slot.elm->GetID(), ROSENIP_ID);
    EXPECT_EQ(slot.elm->GetCalcName(), CString("路線IP座標計算"));

    RosenIPData d;
    ASSERT_EQ(d.Init(&doc.man, nullptr), 1);
    SimpleRoute(d);
    d.Calc();
    std::unique_ptr<VGdbRec> rec(d.CreateVGdbRec());
    VCBuff buff;
    VSurvCompEntryPrintElmPrm req{rec.get(), &buff};
    EXPECT_EQ(RouteCalcEntry(&doc.man, 6, VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&req)), nullptr);
    EXPECT_EQ(buff.GetNum(), 1);
    buff.Clear(1);
    // The six rows of the table.
    const char* keys[] = {"CmdYousoA1", "CmdYousoC1", "CmdJDan1", "CmdOffset1", "CmdRosen1", "CmdRosenIP1"};
    for (UINT n = 1; n <= 6; ++n) EXPECT_STREQ(RouteCalcFindDef(n)->layoutKey, keys[n - 1]);
    EXPECT_EQ(RouteCalcFindDef(1)->printChoice, VSURVCOMP_PRINT_MENU_LIST);
    EXPECT_EQ(RouteCalcFindDef(7), nullptr);
}

// Clicks in the view: CTRL+click takes the position into the current IP row and steps on, a plain
// click selects the nearest IP row that holds a point; with the settings row active nothing is taken.
TEST(RosenIPDlg, PicksFillAndSelectIPRows)
{
    IPFixture f;
    RosenIPData& d = f.Data();
    Go(f.List(), 0, 1);
    f.Dlg().SetRowFromClick(VPt{12.5, -3});
    ASSERT_EQ(d.m_IPList.size(), 2u);
    EXPECT_EQ(d.m_IPList[0]->m_X, 12.5);
    EXPECT_NE(d.m_IPList[0]->m_Flag & ROSENIP_VALID, 0);
    EXPECT_EQ(f.List()->GetCnt(), 2);
    EXPECT_EQ(f.List()->GetCurRec(), 1);
    f.Dlg().SetRowFromClick(VPt{200, 0});
    EXPECT_EQ(d.m_IPList.size(), 3u);
    f.Dlg().SelectNearestRow(VPt{15, 0});
    EXPECT_EQ(f.List()->GetCurRec(), 0);
    f.Dlg().SelectNearestRow(VPt{500, 0});
    EXPECT_EQ(f.List()->GetCurRec(), 1);
    Go(f.Dlg().GetList0(), 0, 0);
    f.Dlg().SetRowFromClick(VPt{7, 7});
    EXPECT_EQ(d.m_IPList.size(), 3u);
}

// The figure before 計算 is the polyline through the valid IP points; after it, the route.
TEST(RosenIPDataUi, FigureOfPointsThenOfTheRoute)
{
    BoundIP b;
    Ip(b.d, "BP", 0, 0);
    std::unique_ptr<VCParts> rec(VCadCreateCalcWork(ROSENIP_ID));
    auto count = [&](int type) {
        b.d.SetVGdbRecCalcVShape(rec.get());
        int n = 0;
        for (int i = 0; i < rec->GetDataNum(); ++i)
            if (rec->GetData(i)->GetTypeNo(0) == type) ++n;
        return n;
    };
    // Point records and polylines only. The counts come first: each one draws the figure again,
    // and the element count is read after it.
    const int drawn = count(100) + count(107);
    EXPECT_EQ(drawn, rec->GetDataNum());
    EXPECT_EQ(count(107), 0);
    Ip(b.d, "IP1", 100, 0, ROSENIP_SIMPLE, 50);
    Ip(b.d, "EP", 100, 100);
    Ip(b.d, "none", 9, 9)->m_Flag = 0;
    EXPECT_EQ(count(107), 1);
    b.d.Calc();
    EXPECT_EQ(count(107), 3);
}

// A 線種 picked in a row's drop-down counts at once, before the cell is left: 計算 pressed straight
// after it computes the picked type, and the CSV written straight after a pick has it.
TEST(RosenIPDlg, TypePickedInTheDropDownIsTakenAtOnce)
{
    IPFixture f;
    f.TypeRoute();
    f.Press(VCMDCALC_BTN_CALC);
    ASSERT_EQ(f.Elms()->GetCnt(), 3);
    ASSERT_EQ(Cell(f.Elms(), 1, 3), CString("円"));

    Go(f.List(), 1, 4);
    QTest::keyClick(f.List(), Qt::Key_F2);
    auto* combo = f.List()->findChild<VLCombo*>();
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isVisible());
    QTest::keyClick(combo, Qt::Key_Home);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(f.Data().m_IPList[1]->m_Type, 0);
    f.Press(VCMDCALC_BTN_CALC);
    EXPECT_TRUE(f.boxes.empty());
    for (int row = 0; row < f.Elms()->GetCnt(); ++row) EXPECT_NE(Cell(f.Elms(), row, 3), CString("円")) << row;

    // EP picked for the last row, and the CSV written at once.
    Go(f.List(), 2, 4);
    QTest::keyClick(f.List(), Qt::Key_F2);
    combo = f.List()->findChild<VLCombo*>();
    ASSERT_TRUE(combo && combo->isVisible());
    QTest::keyClick(combo, Qt::Key_End);
    EXPECT_EQ(f.Data().m_IPList[2]->m_Type, ROSENIP_EP);
    QTemporaryDir dir;
    const std::string csv = VSurvCompCsvByButton(f.Dlg(), dir.filePath("ip.csv"));
    const std::string line = VSurvCompCsvLine(csv, "EP,");
    ASSERT_FALSE(line.empty()) << csv;
    EXPECT_EQ(line.find("直線"), std::string::npos) << line;
}

// 転送 straight after a 線種 pick, with the drop-down still open: the route handed over and stored
// is the one the rows now give, a straight without its curve.
TEST(RosenIPDlg, TransferAfterAnEditHandsOverTheEditedRoute)
{
    Receiver recv;
    IPFixture f(&recv);
    f.TypeRoute();
    f.Press(VCMDCALC_BTN_CALC);
    ASSERT_EQ(Cell(f.Elms(), 1, 3), CString("円"));
    Go(f.List(), 1, 4);
    QTest::keyClick(f.List(), Qt::Key_F2);
    auto* combo = f.List()->findChild<VLCombo*>();
    ASSERT_TRUE(combo && combo->isVisible());
    QTest::keyClick(combo, Qt::Key_Home);
    f.Press(ROSENIPDLG_BTN_TRANS);
    ASSERT_TRUE(recv.route);
    for (const auto& e : recv.route->m_ElmList) EXPECT_NE(e->m_Kind, ROSEN_KIND_ARC);
    EXPECT_TRUE(f.boxes.empty());
    RosenIPData back;
    ASSERT_NE(f.Dlg().GetRec(), nullptr);
    ASSERT_EQ(back.GetVGdbRecCalcData(f.Dlg().GetRec()), 1);
    ASSERT_EQ(back.m_IPList.size(), 3u);
    EXPECT_EQ(back.m_IPList[1]->m_Type, 0);
}

// The IP route computed, then 直線 picked for IP1 without 計算: the CSV button writes, and 確定
// stores, the route of two straights the rows now give, the second from IP1 (100, 0) to EP
// (100, 100): 100 m due east from station 5+0.
TEST(RosenIPDlg, OutputsAfterAPickGiveTheEditedRoute)
{
    IPFixture f;
    f.TypeRoute();
    QTemporaryDir dir;
    std::string stored;
    VSurvCompExpectOutputsFollowEdit(
        f.Dlg(), [&] { f.ChooseType(1, 0); }, dir.path(), &stored);
    EXPECT_EQ(VSurvCompCsvLine(stored, "IP1Sen,"), "IP1Sen,5+0,直線,100.000,100.000,0.000,90.0000");
    EXPECT_EQ(VSurvCompCsvLine(stored, "IP1,"), "IP1,100.000,0.000,直線");
    EXPECT_TRUE(f.boxes.empty());
}
