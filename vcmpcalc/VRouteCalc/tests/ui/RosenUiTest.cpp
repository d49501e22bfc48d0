// The route command, its main dialog and its two side panels driven headless over a document
// with a point table: a route of straight, clothoid, arc, clothoid and straight typed into the
// grids, 計算, 単路線 and 全路線 with width stakes, 確定 into the point table and the calc-work
// list, reopening, 転送 to an inverse calculation, and the plug-in entry's operations.

#include "RosenIPTestData.h"
#include "RosenTestData.h"
#include "RosenTyping.h"

#include "CCmdUI.h"
#include "RosenCmd.h"
#include "RosenIPCmd.h"
#include "VCBuff.h"
#include "VCZWorkData.h"
#include "VCadZahyo.h"
#include "VCmdIds.h"
#include "VGeom.h"
#include "VLCombo.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompOutputs.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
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

// The end of a clothoid of length L and parameter A from its origin, along and across its start
// tangent, by its series in tau = L / 2R.
VPt ClothoidEnd(double L, double A)
{
    const double tau = L * L / (2.0 * A * A);
    return VPt{L * (1 - tau * tau / 10 + std::pow(tau, 4) / 216 - std::pow(tau, 6) / 9360),
               L * (tau / 3 - std::pow(tau, 3) / 42 + std::pow(tau, 5) / 1320)};
}

// A manager that takes what 転送 hands to another command, as the inverse calculation will.
struct Receiver : VDocMgr {
    std::vector<std::pair<UINT, std::unique_ptr<VCZWorkData>>> got;
    void CmdRun(UINT id, WPARAM, LPARAM l, BYTE) override
    {
        got.emplace_back(id, std::unique_ptr<VCZWorkData>(reinterpret_cast<VCZWorkData*>(l)));
    }
};

struct RosenFixture {
    VSurvCompDoc doc;
    std::unique_ptr<VCadOpsRosen> cmd;
    std::vector<VMessageBoxRequest> boxes;
    VMessageBoxHandler previous;
    VDocMgr* man = nullptr;

    explicit RosenFixture(VDocMgr* manager = nullptr)
    {
        man = manager ? manager : &doc.man;
        previous = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return r.caption == CString("同一点名確認") ? IDYES : IDOK;
        });
        const VPt bp{0, 0};
        doc.zahyo->AddData(VCadCreateZahyo(1, "BP", doc.matNo, &bp, nullptr, nullptr, nullptr));
        const VPt ep{500, 500};
        doc.zahyo->AddData(VCadCreateZahyo(2, "EP", doc.matNo, &ep, nullptr, nullptr, nullptr));
        if (!manager) Start(nullptr);
    }
    ~RosenFixture()
    {
        if (cmd) cmd->End();
        cmd.reset();
        VSetMessageBoxHandler(previous);
    }
    void Start(VGdbRec* rec, VBuffer* buffer = nullptr)
    {
        if (cmd) cmd->End();
        cmd.reset(static_cast<VCadOpsRosen*>(
            RouteCalcEntry(man, 5, rec ? VSURVCOMP_ENTRY_EDIT : VSURVCOMP_ENTRY_NEW,
                           rec ? reinterpret_cast<LPARAM>(rec) : reinterpret_cast<LPARAM>(buffer))));
        if (!cmd) return;
        cmd->Begin();
        CmdRosenDlg& d = Dlg();
        d.resize(900, 640);
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    CmdRosenDlg& Dlg() const { return cmd->GetDlg(); }
    RosenData& Data() const { return Dlg().Data(); }
    CmdRosenList* List() const { return Dlg().GetList(); }
    void Press(UINT id) { dynamic_cast<QAbstractButton*>(Dlg().GetDlgItem(static_cast<int>(id)))->click(); }
    void Go(VEditList* g, int row, int column) { rosentest::Go(g, row, column); }
    void TypeRoute() { rosentest::TypeRoute(Dlg()); }
};

} // namespace

TEST(RosenDlg, NewRouteOpensWithItsPanels)
{
    RosenFixture f;
    ASSERT_TRUE(f.cmd);
    CmdRosenDlg& d = f.Dlg();
    EXPECT_EQ(f.List()->GetCnt(), 2);
    EXPECT_EQ(Cell(f.List(), 0, 0), CString("IP"));
    EXPECT_EQ(Cell(f.List(), 1, 0), CString("1"));
    EXPECT_EQ(f.List()->GetCurRec(), 1);
    EXPECT_EQ(f.List()->GetCurCol(), 1);
    EXPECT_EQ(f.doc.man.GetPanel(VDOCMGR_PANEL_CMD2), static_cast<CWnd*>(&d));
    EXPECT_EQ(f.doc.man.GetPanel(VDOCMGR_PANEL_CMD1), static_cast<CWnd*>(&f.cmd->GetPtDlg()));
    EXPECT_EQ(f.doc.man.GetPanel(VDOCMGR_PANEL_CMD3), static_cast<CWnd*>(&f.cmd->GetStaDlg()));
    EXPECT_EQ(f.doc.man.GetPanelText(VDOCMGR_PANEL_CMD2), CString("路線座標計算"));
    EXPECT_EQ(f.doc.man.GetPanelText(VDOCMGR_PANEL_CMD1), CString("路線座標計算 - 計算結果"));
    EXPECT_EQ(f.doc.man.GetPanelText(VDOCMGR_PANEL_CMD3), CString("路線座標計算 - 追加測点"));
    EXPECT_EQ(f.doc.man.GetPanelText(VDOCMGR_PANEL_CMD4), CString("路線座標計算 - 計算図"));
    // ｽﾃｰｼｮﾝから求めた距離を使用 starts unticked; the IP sheets need a route from IP points.
    auto* box = dynamic_cast<QAbstractButton*>(d.GetDlgItem(14006));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(d.GetDlgItem(14000)->isEnabled());
    box->click();
    EXPECT_EQ(f.Data().m_OutFlag & ROSEN_OUT_NOSTADIST, 0);
    EXPECT_TRUE(d.grab().save(VTestShotPath("CmdRosenDlg")));
}

// Zero radius, parameter and intervals are refused as typed, with a message.
TEST(RosenList, ZeroValuesRefusedAsTyped)
{
    RosenFixture f;
    f.Go(f.Dlg().GetList0(), 0, 0);
    Cells({"0"});
    EXPECT_EQ(f.Data().m_StaPitch, 20.0);
    ASSERT_EQ(f.boxes.size(), 1u);
    f.List()->SetItemSelIdx(1, 3, ROSEN_KIND_ARC);
    f.Go(f.List(), 1, 10);
    Cells({"0"});
    EXPECT_EQ(f.Data().Elm(1)->m_R, 100.0);
    EXPECT_EQ(f.boxes.size(), 2u);
}

// A name matching several points fills the element rows from the edited one on with their names
// and positions; the rows it makes keep the names found although new rows are named by the step.
TEST(RosenList, WildcardRowsKeepTheNamesFound)
{
    RosenFixture f;
    for (unsigned no : {3u, 4u}) {
        const VPt p{100.0 * no, 10.0 * no};
        VCPartsElm* point = VCadCreateZahyo(no, no == 3 ? "K1" : "K5", f.doc.matNo, &p, nullptr, nullptr, nullptr);
        ASSERT_TRUE(f.doc.zahyo->AddData(point));
        f.Data().GetZahyo()->SetData(point);
    }
    f.doc.man.GetCalcJkn()->ptNameStep = 1;
    f.Go(f.List(), 1, 1);
    Cells({"K*"});
    const RosenData& d = f.Data();
    ASSERT_EQ(d.m_ElmList.size(), 3u);
    EXPECT_EQ(f.List()->GetCnt(), 3);
    EXPECT_EQ(Cell(f.List(), 1, 1), CString("K1"));
    EXPECT_EQ(Cell(f.List(), 2, 1), CString("K5"));
    EXPECT_EQ(d.m_ElmList[2]->m_PtNo, 4);
    EXPECT_EQ(d.m_ElmList[2]->m_X, 400.0);
    EXPECT_NE(d.m_ElmList[2]->m_Flag & ROSENELM_GIVEN, 0);
    // A wildcard no point matches is refused and leaves the row as it was.
    EXPECT_EQ(f.List()->SetItemText(2, 1, "Q*"), 0);
    EXPECT_EQ(Cell(f.List(), 2, 1), CString("K5"));
}

// The computed points take no cut or paste: their own menu offers copy alone, and while they have
// the focus the panel's row and clipboard commands stay with the element rows.
TEST(RosenDlg, ComputedPointsOfferOnlyCopy)
{
    RosenFixture f;
    ASSERT_TRUE(f.cmd);
    const auto enabled = [&f](UINT id) {
        CCmdUI ui(id);
        f.cmd->OnUpdateViewCommand(&ui);
        return ui.m_bEnabled;
    };
    CmdRosenList2* pts = f.Dlg().GetPtList();
    ASSERT_NE(pts, nullptr);
    f.Go(pts, 0, 1);
    pts->ChgItemFocus(0, 1);
    EXPECT_EQ(pts->RClickIsPupupMenu(0, 1, CCBLIST_ID_COPY), 1);
    EXPECT_EQ(pts->RClickIsPupupMenu(0, 1, CCBLIST_ID_CUT), 0);
    EXPECT_EQ(pts->RClickIsPupupMenu(0, 1, CCBLIST_ID_PASTE), 0);
    EXPECT_EQ(f.Dlg().GetActiveGrid(), f.List());
    EXPECT_TRUE(enabled(VCMD_EDIT_CUT));
    EXPECT_TRUE(enabled(VCMD_EDIT_PASTE));
    EXPECT_TRUE(enabled(VCMD_EDIT_COPY));
}

TEST(RosenDlg, TypedRouteComputesLaysOutCommitsAndReopens)
{
    RosenFixture f;
    f.TypeRoute();
    RosenData& d = f.Data();
    ASSERT_GE(d.m_ElmList.size(), 7u);
    EXPECT_EQ(d.Elm(1)->m_PtNo, 1);
    f.Press(VCMDCALC_BTN_CALC);
    ASSERT_TRUE(d.IsCalc());
    EXPECT_TRUE(f.boxes.empty());
    EXPECT_EQ(d.Elm(6)->m_Kind, ROSEN_KIND_END);
    // The exit clothoid leaves the circle's radius and the route ends heading on.
    EXPECT_NEAR(d.Elm(4)->m_R, 160, 1e-9);
    const double turn = 40.0 / (2 * 160) * 2 + 60.0 / 160;
    EXPECT_NEAR(d.Elm(6)->m_Dir, turn, 1e-9);
    EXPECT_EQ(Cell(f.List(), 6, 8), f.doc.man.ARndText(turn, 0));
    // "Clo(in)" typed "LA" shows no radius; "Clo(out)" shows the derived one in a silver cell.
    COLORREF bg = 0;
    EXPECT_EQ(Cell(f.List(), 2, 10), CString());
    EXPECT_EQ(Cell(f.List(), 4, 10), f.doc.man.DRndText(160, 0));
    ASSERT_EQ(f.List()->GetItemBackColor(4, 10, &bg), 1);
    EXPECT_EQ(bg, GetCCBListBrushCol(4));

    // 単路線 on the circle lays out that element alone.
    f.Go(f.List(), 3, 1);
    f.Press(ROSENDLG_BTN_ONE);
    EXPECT_EQ(d.m_SelElm, 3);
    ASSERT_FALSE(d.m_PtList.empty());
    EXPECT_EQ(Text(d.m_PtList[0]->m_Sta), "4+10");
    // 全路線: every element, each centre point with its right and left stake.
    f.Press(ROSENDLG_BTN_ALL);
    EXPECT_EQ(d.m_SelElm, -1);
    ASSERT_EQ(d.m_PtList.size() % 3, 0u);
    EXPECT_EQ(d.m_PtList[1]->m_Kind, ROSENPT_RIGHT);
    EXPECT_EQ(Text(d.m_PtList[1]->m_Name), "BPR5");
    EXPECT_EQ(Text(d.m_PtList[2]->m_Name), "BPL3");
    CmdRosenList2* pts = f.Dlg().GetPtList();
    ASSERT_NE(pts, nullptr);
    EXPECT_EQ(pts->GetCnt(), static_cast<int>(d.m_PtList.size()));

    // An edit in the station grid turns the result panel red until the points are laid out again.
    COLORREF c = 0;
    EXPECT_EQ(pts->GetItemFontColor(0, 1, &c), 0);
    CmdRosenList3* sta = f.Dlg().GetStaList();
    ASSERT_NE(sta, nullptr);
    sta->AddRec(1);
    sta->SetItemText(0, 2, "5+5");
    ASSERT_EQ(pts->GetItemFontColor(0, 1, &c), 1);
    EXPECT_EQ(c, GetCCBListFontCol(0));
    f.Press(ROSENDLG_BTN_ALL);
    EXPECT_EQ(pts->GetItemFontColor(0, 1, &c), 0);
    const size_t n = d.m_PtList.size();

    // 確定: the named points go into the point table, BP keeps its number, the record is listed.
    f.Press(VCMDCALC_BTN_OK);
    VCadZahyo* table = d.GetZahyo();
    const int last = table->NameToIdx("№5+5");
    ASSERT_GE(last, 0);
    EXPECT_EQ(table->NameToIdx("BP"), table->PtNoToIdx(1));
    ASSERT_EQ(f.doc.work.GetNum(), 1);
    auto* rec = const_cast<VGdbRec*>(f.doc.work.GetRec(0));
    ASSERT_NE(rec, nullptr);

    // Reopened from its record: the same rows and points, the figure built again.
    f.Start(rec);
    ASSERT_TRUE(f.cmd);
    EXPECT_EQ(f.Data().m_PtList.size(), n);
    EXPECT_TRUE(f.Data().IsCalc());
    ASSERT_NE(f.Dlg().GetWorkFigure(), nullptr);
    EXPECT_GT(static_cast<VGdbTbl*>(f.Dlg().GetWorkFigure())->GetDataNum(), 0);
}

// Copying an element row and pasting it into another restores its kind, input mode and side.
TEST(RosenList, PastedRowRestoresChoices)
{
    RosenFixture f;
    CmdRosenList* l = f.List();
    l->SetItemSelIdx(1, 3, ROSEN_KIND_CLOOUT);
    l->SetItemSelIdx(1, 4, ROSEN_INMODE_AR);
    l->SetItemSelIdx(1, 9, 1);
    l->AddRec(1);
    for (int c = 3; c <= 11; ++c) {
        CString text;
        l->GetClipboardItem(1, c, text);
        l->SetClipboardItem(2, c, text);
    }
    const RosenElmRec* r = f.Data().Elm(2);
    EXPECT_EQ(r->m_Kind, ROSEN_KIND_CLOOUT);
    EXPECT_EQ(r->m_InMode, ROSEN_INMODE_AR);
    EXPECT_TRUE(r->m_Flag & ROSENELM_LEFT);
}

// 転送 hands every laid-out point to the chosen inverse calculation in order, then commits.
TEST(RosenDlg, TransferHandsPointsOverAndCommits)
{
    Receiver recv;
    RosenFixture f(&recv);
    recv.SetCadData(&f.doc.doc);
    recv.SetCalcWork(&f.doc.work);
    f.Start(nullptr);
    f.TypeRoute();
    f.Press(VCMDCALC_BTN_CALC);
    f.Press(ROSENDLG_BTN_ALL);
    RosenData& d = f.Data();
    std::vector<std::string> names;
    for (const auto& p : d.m_PtList) names.push_back(Text(p->m_Name));
    f.Dlg().TransferTo(VCMD_CALC_INVERSE_SINGLE);
    ASSERT_EQ(recv.got.size(), 1u);
    EXPECT_EQ(recv.got[0].first, 20207u);
    VCZWorkData& list = *recv.got[0].second;
    ASSERT_EQ(list.GetNum(), static_cast<int>(names.size()));
    for (int i = 0; i < list.GetNum(); ++i) EXPECT_EQ(Text(list.Rec(i)->name), names[static_cast<size_t>(i)]);
    EXPECT_EQ(f.doc.work.GetNum(), 1);
    recv.SetCadData(nullptr);
}

// The entry's other operations: a bare element (31) and the printable figure of a record (30).
TEST(RosenEntry, ElementAndFigureOperations)
{
    VSurvCompDoc doc;
    VSurvCompEntryElmPrm slot;
    EXPECT_EQ(RouteCalcEntry(&doc.man, 5, VSURVCOMP_ENTRY_CREATEELM, reinterpret_cast<LPARAM>(&slot)), nullptr);
    ASSERT_NE(slot.elm, nullptr);
    std::unique_ptr<VSurvCompElm> own(slot.elm);
    EXPECT_EQ(slot.elm->GetID(), ROSEN_ID);
    EXPECT_EQ(RouteCalcEntry(&doc.man, 7, VSURVCOMP_ENTRY_NEW, 0), nullptr);

    RosenData d;
    ASSERT_EQ(d.Init(&doc.man, nullptr), 1);
    Bp(d, 0, 0, 0);
    Row(d, 1, ROSEN_KIND_LINE, 30);
    d.ElmAt(2);
    ASSERT_EQ(d.Calc(), ROSEN_OK);
    std::unique_ptr<VGdbRec> rec(d.CreateVGdbRec());
    VCBuff buff;
    VSurvCompEntryPrintElmPrm req{rec.get(), &buff};
    EXPECT_EQ(RouteCalcEntry(&doc.man, 5, VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&req)), nullptr);
    EXPECT_EQ(buff.GetNum(), 1);
    buff.Clear(1);
}

// The first straight typed longer after the points were made: 転送 hands over the points of the
// route as it now stands, the ones 計算 and 全路線 then make again.
TEST(RosenDlg, TransferAfterAnEditHandsOverTheEditedRoutesPoints)
{
    Receiver recv;
    RosenFixture f(&recv);
    recv.SetCadData(&f.doc.doc);
    recv.SetCalcWork(&f.doc.work);
    f.Start(nullptr);
    f.TypeRoute();
    f.Press(VCMDCALC_BTN_CALC);
    f.Press(ROSENDLG_BTN_ALL);
    RosenData& d = f.Data();
    ASSERT_FALSE(d.m_PtList.empty());
    const VPt before{d.m_PtList.back()->m_X, d.m_PtList.back()->m_Y};
    f.Go(f.List(), 1, 5);
    rosentest::Cells({"60"});
    f.Dlg().TransferTo(VCMD_CALC_INVERSE_SINGLE);
    ASSERT_EQ(recv.got.size(), 1u);
    const VCZWorkData& handed = *recv.got[0].second;
    f.Press(VCMDCALC_BTN_CALC);
    f.Press(ROSENDLG_BTN_ALL);
    ASSERT_EQ(handed.GetNum(), static_cast<int>(d.m_PtList.size()));
    for (int i = 0; i < handed.GetNum(); ++i) {
        EXPECT_EQ(Text(handed.Rec(i)->name), Text(d.m_PtList[static_cast<size_t>(i)]->m_Name)) << i;
        EXPECT_NEAR(handed.Rec(i)->x, d.m_PtList[static_cast<size_t>(i)]->m_X, 1e-9) << i;
        EXPECT_NEAR(handed.Rec(i)->y, d.m_PtList[static_cast<size_t>(i)]->m_Y, 1e-9) << i;
    }
    EXPECT_TRUE(d.m_PtList.back()->m_X != before.x || d.m_PtList.back()->m_Y != before.y);
    EXPECT_TRUE(f.boxes.empty());
    recv.SetCadData(nullptr);
}

// The route computed and laid out, then the first straight typed longer without 計算: the CSV
// button writes, and 確定 stores, the route as it now stands: the circle starts where the entry
// clothoid (A 80 over 40, turning right) ends when it starts 60 m north of BP.
TEST(RosenDlg, OutputsAfterAnEditGiveTheEditedRoute)
{
    RosenFixture f;
    f.TypeRoute();
    f.Press(VCMDCALC_BTN_CALC);
    f.Press(ROSENDLG_BTN_ALL);
    QTemporaryDir dir;
    std::string stored;
    VSurvCompExpectOutputsFollowEdit(
        f.Dlg(),
        [&] {
            f.Go(f.List(), 1, 5);
            rosentest::Cells({"60"});
        },
        dir.path(), &stored);
    const VPt end = ClothoidEnd(40.0, 80.0);
    CString circle;
    circle.Format(",№5,円,60.000,%.3f,%.3f,", 60.0 + end.x, end.y);
    EXPECT_EQ(VSurvCompCsvLine(stored, ",№5,").rfind(circle.GetString(), 0), 0u) << VSurvCompCsvLine(stored, ",№5,");
    EXPECT_TRUE(f.boxes.empty());
}

// The points laid out, then "中間点を…(№***)で作成" unticked with the mouse without 計算: the CSV
// button writes, and 確定 stores, the points named by their stations alone, laid out again as
// 全路線 laid them out.
TEST(RosenDlg, OutputsAfterAnUntickGiveThePointsNamedAnew)
{
    RosenFixture f;
    f.TypeRoute();
    f.Press(VCMDCALC_BTN_CALC);
    f.Press(ROSENDLG_BTN_ALL);
    auto* box = dynamic_cast<QAbstractButton*>(f.Dlg().GetDlgItem(14009));
    ASSERT_NE(box, nullptr);
    QTemporaryDir dir;
    std::string stored;
    VSurvCompExpectOutputsFollowEdit(
        f.Dlg(),
        [&] {
            if (box->isChecked()) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        },
        dir.path(), &stored);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(VSurvCompCsvLine(stored, "№0+10,"), "№0+10,№0+10,0.000,10.000,10.000,0.000,0.0000") << stored;
    EXPECT_EQ(stored.find("BP№"), std::string::npos);
    EXPECT_TRUE(f.boxes.empty());
}

// The points laid out, then an extra station typed in the station panel without 全路線: the CSV
// button writes, and 確定 stores, the points with the station's point among them, 15 m into the
// circle that starts where the entry clothoid ends 50 m north of BP.
TEST(RosenDlg, OutputsAfterAnExtraStationGiveItsPoint)
{
    RosenFixture f;
    f.TypeRoute();
    f.Press(VCMDCALC_BTN_CALC);
    f.Press(ROSENDLG_BTN_ALL);
    CmdRosenList3* sta = f.Dlg().GetStaList();
    ASSERT_NE(sta, nullptr);
    sta->AddRec(1);
    QTemporaryDir dir;
    std::string stored;
    VSurvCompExpectOutputsFollowEdit(
        f.Dlg(),
        [&] {
            // The station panel is a window of its own: the keys go to it once it is active.
            QApplication::setActiveWindow(sta->window());
            f.Go(sta, 0, 2);
            ASSERT_EQ(QApplication::focusWidget(), sta);
            rosentest::Cells({"5+5"});
        },
        dir.path(), &stored);
    const VPt start = ClothoidEnd(40.0, 80.0);
    const double R = 160.0, tau = 40.0 / (2.0 * R), phi = 15.0 / R, chord = 2.0 * R * std::sin(phi / 2.0);
    CString point;
    point.Format("№5+5,№5+5,0.000,15.000,%.3f,%.3f,", 50.0 + start.x + chord * std::cos(tau + phi / 2.0),
                 start.y + chord * std::sin(tau + phi / 2.0));
    EXPECT_EQ(VSurvCompCsvLine(stored, "№5+5,").rfind(point.GetString(), 0), 0u)
        << VCp932ToUtf8(CString(VSurvCompCsvLine(stored, "№5+5,").c_str()));
    EXPECT_TRUE(f.boxes.empty());
}

// The points laid out, then the right width typed anew without 全路線: the CSV button writes, and
// 確定 stores, the right stakes at the new width.
TEST(RosenDlg, OutputsAfterAWidthEditGiveTheNewStakes)
{
    RosenFixture f;
    f.TypeRoute();
    f.Press(VCMDCALC_BTN_CALC);
    f.Press(ROSENDLG_BTN_ALL);
    QTemporaryDir dir;
    std::string stored;
    VSurvCompExpectOutputsFollowEdit(
        f.Dlg(),
        [&] {
            f.Go(f.Dlg().GetList0(), 0, 3);
            rosentest::Cells({"6"});
        },
        dir.path(), &stored);
    EXPECT_EQ(VSurvCompCsvLine(stored, "BPR"), "BPR6,№0R6,6.000,0.000,0.000,6.000,0.0000");
    EXPECT_TRUE(f.boxes.empty());
}

// A route handed over by the IP route (computed there, so fixed here), laid out, then the left
// width typed anew: the CSV button writes, and 確定 stores, the left stakes at the new width.
TEST(RosenDlg, HandedOverRouteOutputsAfterAWidthEditGiveTheNewStakes)
{
    RosenFixture f;
    RosenIPData ip;
    ASSERT_EQ(ip.Init(&f.doc.man, nullptr), 1);
    SimpleRoute(ip);
    ip.Calc();
    f.Start(nullptr, ip.CreateHandOver());
    ASSERT_TRUE(f.Data().m_Flag & ROSEN_FLAG_FIXED);
    f.Press(ROSENDLG_BTN_ALL);
    ASSERT_FALSE(f.Data().m_PtList.empty());
    QTemporaryDir dir;
    std::string stored;
    VSurvCompExpectOutputsFollowEdit(
        f.Dlg(),
        [&] {
            f.Go(f.Dlg().GetList0(), 0, 2);
            rosentest::Cells({"4"});
        },
        dir.path(), &stored);
    // Heading north from BP the left stake lies west; past the curve, heading east, it lies north.
    EXPECT_EQ(VSurvCompCsvLine(stored, "BPSenL"), "BPSenL4,№0L4,-4.000,0.000,0.000,-4.000,0.0000");
    EXPECT_EQ(VSurvCompCsvLine(stored, "IP1SenL"), "IP1SenL4,№6+8.54L4,-4.000,0.000,104.000,50.000,0.0000");
    // The route ends elsewhere than the stored EP: 確定 asked before moving it (answered yes).
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].text, CString("点名( EP )はすでに存在しています。よろしいですか。"));
}

// The route computed and laid out, then 左 picked in the circle's 向き drop-down, left open: the
// CSV button writes, and 確定 stores, the route turning left from the circle on.
TEST(RosenDlg, OutputsAfterASidePickGiveTheRouteTurningTheOtherWay)
{
    RosenFixture f;
    f.TypeRoute();
    f.Press(VCMDCALC_BTN_CALC);
    f.Press(ROSENDLG_BTN_ALL);
    QTemporaryDir dir;
    std::string stored;
    VSurvCompExpectOutputsFollowEdit(
        f.Dlg(),
        [&] {
            f.Go(f.List(), 3, 9);
            QTest::keyClick(f.List(), Qt::Key_F2);
            auto* combo = f.List()->findChild<VLCombo*>();
            ASSERT_TRUE(combo && combo->isVisible());
            QTest::keyClick(combo, Qt::Key_End);
        },
        dir.path(), &stored);
    // The circle (R 160 over 60) starts where the entry clothoid ends, heading tau to the right,
    // and now bends back left: the exit clothoid starts at the end of its chord.
    const VPt start = ClothoidEnd(40.0, 80.0);
    const double R = 160.0, tau = 40.0 / (2.0 * R), phi = 60.0 / R, chord = 2.0 * R * std::sin(phi / 2.0);
    CString exit;
    exit.Format(",№7+10,Clo(Out),40.000,%.3f,%.3f,", 50.0 + start.x + chord * std::cos(tau - phi / 2.0),
                start.y + chord * std::sin(tau - phi / 2.0));
    EXPECT_EQ(VSurvCompCsvLine(stored, ",№7+10,").rfind(exit.GetString(), 0), 0u)
        << VCp932ToUtf8(CString(VSurvCompCsvLine(stored, ",№7+10,").c_str()));
    EXPECT_NE(VSurvCompCsvLine(stored, ",№4+10,").find(",左,"), std::string::npos);
    EXPECT_TRUE(f.boxes.empty());
}

// The points laid out, then an extra station typed in the station panel: 転送 straight after
// hands over the points with the station's own among them.
TEST(RosenDlg, TransferAfterAnExtraStationHandsOverItsPoint)
{
    Receiver recv;
    RosenFixture f(&recv);
    recv.SetCadData(&f.doc.doc);
    recv.SetCalcWork(&f.doc.work);
    f.Start(nullptr);
    f.TypeRoute();
    f.Press(VCMDCALC_BTN_CALC);
    f.Press(ROSENDLG_BTN_ALL);
    CmdRosenList3* sta = f.Dlg().GetStaList();
    ASSERT_NE(sta, nullptr);
    sta->AddRec(1);
    QApplication::setActiveWindow(sta->window());
    f.Go(sta, 0, 2);
    ASSERT_EQ(QApplication::focusWidget(), sta);
    rosentest::Cells({"5+5"});
    f.Dlg().TransferTo(VCMD_CALC_INVERSE_SINGLE);
    ASSERT_EQ(recv.got.size(), 1u);
    const VCZWorkData& handed = *recv.got[0].second;
    int found = 0;
    for (int i = 0; i < handed.GetNum(); ++i)
        if (Text(handed.Rec(i)->name) == "№5+5") ++found;
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(f.boxes.empty());
    recv.SetCadData(nullptr);
}
