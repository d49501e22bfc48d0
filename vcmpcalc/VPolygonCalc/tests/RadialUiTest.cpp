// The radial and inverse commands driven headless through the plug-in's entry: rows typed and
// picked, 計算, 確定 into the point table, reopening and the stored figure, a free station's side
// and its missing solution, a hand-over list, and a long paste rebuilding the figure once.

#include "TravUiFixture.h"

#include "VCZWorkData.h"
#include "VCadCalcGrp.h"
#include "VGdbTbl.h"

using namespace travui;

namespace {

// A hand-over list that counts how often it is freed.
struct SentList : VCZWorkData {
    int* freed;
    explicit SentList(int* counter) : freed(counter) {}
    ~SentList() override { ++*freed; }
    void Add(const char* name, double x, double y)
    {
        auto* r = new VCZWorkRec;
        r->name = name;
        r->x = x;
        r->y = y;
        r->flags = VCZWORK_REC_PT;
        AddRec(r);
    }
};

VPt Paper(const VTravData& e, const VPt& user)
{
    VPt p = user;
    if (const VCMat* mat = const_cast<VTravData&>(e).GetMat()) VMatrixUP(p, mat->GetVGMat());
    return p;
}

} // namespace

// 逆計算(単点): the station and backsight typed, one target typed, one CTRL-clicked, one SHIFT-
// clicked from the point table; 計算 gives angle, distance and direction; a plain click selects
// the nearest target; 確定 enters every target and the station, and moves a stored point of a
// target's name; reopened, the rows come back; the stored figure is built again.
TEST(RadialUi, SingleStationInverseFromTypingPicksToReopen)
{
    TravFixture f(6);
    ASSERT_TRUE(f.cmd);
    EXPECT_EQ(f.doc.man.GetMessageText(), CString("[逆計算(単点)] CTRL+ｸﾘｯｸ:点追加 SHIFT+ｸﾘｯｸ:座標検索。"));
    EXPECT_EQ(Cell(f.Obs(), 0, 0), CString("1"));
    f.Go(f.Known(), 1, 1);
    Cells({"S0", "0", "0"});
    f.Go(f.Known(), 0, 4);
    Cells({"0"});
    f.Go(f.Obs(), 0, 1);
    Cells({"T1", "0", "1"});
    EXPECT_EQ(Cell(f.Obs(), 0, 4), CString()); // no result before 計算
    f.Go(f.Obs(), 1, 1);
    f.Dlg().SetRowFromClick(VPt{5, 5});
    f.Dlg().SetRowFromZahyo(Paper(f.Elm(), VPt{0, 10}), VPt{0, 10});
    ASSERT_GE(f.Elm().GetNum(), 3);
    EXPECT_EQ(f.Elm().Rec(2)->name, CString("K3"));
    EXPECT_EQ(f.Obs()->GetCurRec(), 3);
    EXPECT_EQ(f.Obs()->GetCnt(), f.Elm().GetNum());
    f.Elm().Rec(1)->name = "T2";
    // A stored point's name brings its position; a new X puts the target elsewhere.
    f.Go(f.Obs(), 3, 1);
    Cells({"K2"});
    EXPECT_EQ(f.Elm().Rec(3)->x, 10);
    f.Go(f.Obs(), 3, 2);
    Cells({"20"});
    f.Press(TRAVDLG_BTN_CALC);
    ASSERT_TRUE(f.Elm().IsCalc());
    EXPECT_TRUE(f.boxes.empty());
    EXPECT_EQ(Cell(f.Obs(), 0, 4), CString("90.0000"));
    EXPECT_EQ(Cell(f.Obs(), 0, 5), CString("1.000"));
    EXPECT_EQ(Cell(f.Obs(), 1, 6), CString("45.0000"));
    f.Dlg().SelectNearestRow(VPt{4, 6});
    EXPECT_EQ(f.Obs()->GetCurRec(), 1);
    // Editing one target leaves the others current.
    f.Go(f.Obs(), 0, 2);
    Cells({"0"});
    EXPECT_TRUE(f.Elm().IsCalc());
    EXPECT_FALSE(f.Elm().Rec(0)->flags & TRAVOBS_CALC);
    f.Press(TRAVDLG_BTN_CALC);
    VSetDlgItemText(&f.Dlg(), TRAVDLG_ID_NAME, "杭出し");
    f.Press(TRAVDLG_BTN_OK);
    ASSERT_EQ(f.doc.work.GetNum(), 1);
    VPt at;
    ASSERT_TRUE(f.PointAt("K2", &at));
    EXPECT_NEAR(at.x, 20, 1e-12); // the stored K2 moved to its row
    ASSERT_TRUE(f.PointAt("T1", &at));
    EXPECT_NEAR(at.y, 1, 1e-12);
    ASSERT_TRUE(f.PointAt("T2", &at));
    EXPECT_NEAR(at.x, 5, 1e-12);
    EXPECT_TRUE(f.PointAt("S0", &at));
    VGdbRec* rec = f.doc.man.GetSelCalcWork();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->GetTypeNo(0), static_cast<int>(RTRAVO_ID));

    const int rows = f.Elm().GetNum();
    f.Start(6, rec);
    ASSERT_TRUE(f.cmd);
    EXPECT_EQ(f.Elm().GetNum(), rows);
    EXPECT_EQ(Cell(f.Obs(), 1, 1), CString("T2"));
    EXPECT_TRUE(f.Elm().IsCalc());
    EXPECT_EQ(f.doc.man.GetPanelText(VDOCMGR_PANEL_CMD1), CString("逆計算(単点)"));

    VCBuff figures;
    VSurvCompEntryPrintElmPrm prm;
    prm.rec = rec;
    prm.out = &figures;
    EXPECT_EQ(VTravCmdEntry(&f.doc.man, 6, VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&prm)), nullptr);
    ASSERT_EQ(figures.GetNum(), 1);
    EXPECT_GT(dynamic_cast<VGdbTbl*>(figures.Get(0))->GetDataNum(), 0);
    figures.Clear(1);
}

// A hand-over list becomes the targets of the inverse calculations, and is freed exactly once,
// also when no command could take it; the radial traverse leaves its block alone.
TEST(RadialUi, HandOverListFillsTheTargetsAndIsFreedOnce)
{
    VSurvCompDoc doc;
    int freed = 0;
    auto* list = new SentList(&freed);
    list->Add("H1", 1, 2);
    list->Add("H2", 3, 4);
    list->Add("H3", 5, 6);
    std::unique_ptr<VCadOpsTrav> cmd(
        static_cast<VCadOpsTrav*>(VTravCmdEntry(&doc.man, 6, VSURVCOMP_ENTRY_NEW, reinterpret_cast<LPARAM>(list))));
    ASSERT_TRUE(cmd);
    EXPECT_EQ(freed, 1);
    const VTravData& e = cmd->GetDlg().Elm();
    ASSERT_EQ(e.GetNum(), 3);
    EXPECT_EQ(e.Rec(2)->name, CString("H3"));
    EXPECT_EQ(e.Rec(2)->x, 5);
    EXPECT_EQ(e.Rec(2)->flags, TRAVOBS_INPUT);
    EXPECT_FALSE(const_cast<VTravData&>(e).IsCalc());
    cmd.reset();
    EXPECT_EQ(freed, 1);

    SentList kept(&freed);
    kept.Add("R1", 1, 1);
    cmd.reset(
        static_cast<VCadOpsTrav*>(VTravCmdEntry(&doc.man, 4, VSURVCOMP_ENTRY_NEW, reinterpret_cast<LPARAM>(&kept))));
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->GetDlg().Elm().GetNum(), 0);
    EXPECT_EQ(freed, 1);
}

// 放射トラバース: a backsight typed by coordinates, side shots typed; 計算 turns them into points;
// 確定 enters them.
TEST(RadialUi, RadialTraverseTypedComputedCommitted)
{
    TravFixture f(4);
    ASSERT_TRUE(f.cmd);
    f.Go(f.Known(), 1, 1);
    Cells({"K1"});
    f.Go(f.Known(), 0, 1);
    Cells({"K2"});
    EXPECT_NEAR(f.Elm().known[0].angle, 0.0, 1e-12);
    f.Go(f.Obs(), 0, 1);
    Cells({"R1", "90", "10", "R2", "180", "5"});
    f.Press(TRAVDLG_BTN_CALC);
    ASSERT_TRUE(f.Elm().IsCalc());
    EXPECT_NEAR(f.Elm().Rec(0)->y, 10, 1e-9);
    EXPECT_NEAR(f.Elm().Rec(1)->x, -5, 1e-9);
    EXPECT_EQ(Cell(f.Obs(), 1, 6), CString("180.0000"));
    // A CTRL+click into the side shots gives no observation.
    const int rows = f.Elm().GetNum();
    f.Go(f.Obs(), 2, 1);
    f.Dlg().SetRowFromClick(VPt{1, 1});
    EXPECT_EQ(f.Elm().GetNum(), rows);
    EXPECT_FALSE(f.Elm().Rec(2) && (f.Elm().Rec(2)->flags & TRAVOBS_INPUT));
    f.Press(TRAVDLG_BTN_OK);
    VPt at;
    ASSERT_TRUE(f.PointAt("R2", &at));
    EXPECT_NEAR(at.x, -5, 1e-9);
}

// 放射(任意点)トラバース: A and B with their distances place the station on the side chosen;
// switching the side moves it and makes the results stale; distances that do not meet leave it
// unsolved, and 計算 says so instead of computing from where it stood.
TEST(RadialUi, FreeStationRadialSideAndMissingSolution)
{
    TravFixture f(5);
    ASSERT_TRUE(f.cmd);
    EXPECT_EQ(Cell(f.Known(), 2, 0), CString("器械点"));
    EXPECT_EQ(f.Known()->GetCurRec(), 0);
    EXPECT_EQ(f.Known()->GetItemEditMode(2, 2), 0); // the station is only solved here
    f.Go(f.Known(), 0, 1);
    Cells({"FA", "0", "0", "70.71067811865476"});
    f.Go(f.Known(), 1, 1);
    Cells({"FB", "100", "0", "70.71067811865476"});
    const TravPtRec* k = f.Elm().known;
    ASSERT_TRUE(k[2].flags & TRAVPT_GIVEN);
    EXPECT_NEAR(k[2].x, 50, 1e-6);
    EXPECT_NEAR(k[2].y, 50, 1e-6);
    EXPECT_EQ(Cell(f.Known(), 2, 3), CString("50.000"));
    f.Go(f.Obs(), 0, 1);
    Cells({"S1", "90", "10"});
    f.Press(TRAVDLG_BTN_CALC);
    ASSERT_TRUE(f.Elm().IsCalc());
    EXPECT_NEAR(f.Elm().Rec(0)->x, 50 + 5 * std::sqrt(2.0), 1e-6);

    EXPECT_TRUE(f.Dlg().grab().save(VTestShotPath("CmdTravRNDlg")));
    f.Press(TRAVDLG_ID_CCW);
    EXPECT_NEAR(k[2].y, -50, 1e-6);
    EXPECT_FALSE(f.Elm().IsCalc());
    COLORREF colour = 0;
    EXPECT_EQ(f.Obs()->GetItemFontColor(0, 4, &colour), 1); // stale results in red

    f.Go(f.Known(), 1, 4);
    Cells({"1"});
    EXPECT_FALSE(k[2].flags & TRAVPT_GIVEN);
    EXPECT_EQ(Cell(f.Known(), 2, 2), CString());
    const double staleX = f.Elm().Rec(0)->x;
    f.Press(TRAVDLG_BTN_CALC);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_NE(std::string(f.boxes[0].text.GetString()).find(VTravStatusText(VTRAV_NOSTATION)), std::string::npos);
    EXPECT_FALSE(f.Elm().IsCalc());
    EXPECT_EQ(f.Elm().Rec(0)->x, staleX);
    // The figure draws the side shot's point but no leg from a station it does not have.
    VGdbTbl* fig = dynamic_cast<VGdbTbl*>(f.Dlg().GetWorkFigure());
    ASSERT_NE(fig, nullptr);
    for (int i = 0; i < fig->GetDataNum(); ++i) EXPECT_NE(fig->GetData(i)->GetTypeNo(0), 107) << i;
}

// 逆計算(任意点): a typed station stands until B is given again; SHIFT and CTRL picks fill A and B.
TEST(RadialUi, FreeStationInverseTypedStationAndPicks)
{
    TravFixture f(8);
    ASSERT_TRUE(f.cmd);
    const TravPtRec* k = f.Elm().known;
    f.Go(f.Known(), 0, 1);
    f.Dlg().SetRowFromZahyo(Paper(f.Elm(), VPt{10, 0}), VPt{10, 0});
    EXPECT_EQ(k[0].name, CString("K2"));
    EXPECT_EQ(f.Known()->GetCurRec(), 1);
    f.Dlg().SetRowFromClick(VPt{0, 10});
    EXPECT_EQ(k[1].flags, TRAVPT_GIVEN);
    f.Go(f.Known(), 0, 4);
    Cells({"10"});
    f.Go(f.Known(), 1, 4);
    Cells({"10"});
    ASSERT_TRUE(k[2].flags & TRAVPT_GIVEN);
    EXPECT_NEAR(std::hypot(k[2].x - 10, k[2].y), 10, 1e-9);
    f.Go(f.Known(), 2, 2);
    Cells({"3", "4"});
    EXPECT_FALSE(k[1].flags & TRAVPT_GIVEN);
    EXPECT_NEAR(k[2].x, 3, 1e-9);
    EXPECT_NEAR(k[2].y, 4, 1e-9);
    EXPECT_TRUE(k[2].flags & TRAVPT_GIVEN);
    f.Go(f.Obs(), 0, 1);
    Cells({"T1", "17", "-4"});
    f.Press(TRAVDLG_BTN_CALC);
    ASSERT_TRUE(f.Elm().IsCalc());
    EXPECT_NEAR(f.Elm().Rec(0)->dist, 2 * std::hypot(7, 4), 1e-9);
    EXPECT_EQ(f.Elm().Rec(0)->hAngle, 0.0); // T1 lies in the direction of A
}

// 逆計算(任意点) typed with Ａ点 alone: 計算 names Ｂ点 and computes nothing from the origin; the
// station typed in, it computes from there; Ａ点 cleared, it names Ａ点.
TEST(RadialUi, FreeStationInverseNamesTheMissingReference)
{
    TravFixture f(8);
    ASSERT_TRUE(f.cmd);
    f.Go(f.Known(), 0, 1);
    Cells({"RA", "0", "0", "10"});
    EXPECT_EQ(Cell(f.Known(), 2, 2), CString()); // the station stands nowhere yet
    f.Go(f.Obs(), 0, 1);
    Cells({"T1", "30", "40"});
    f.Press(TRAVDLG_BTN_CALC);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(std::string(f.boxes[0].text.GetString()).rfind("Ｂ点が入力されていないため", 0), 0u)
        << VCp932ToUtf8(f.boxes[0].text);
    EXPECT_FALSE(f.Elm().IsCalc());
    EXPECT_FALSE(f.Elm().Rec(0)->flags & TRAVOBS_CALC);
    EXPECT_EQ(Cell(f.Obs(), 0, 5), CString());
    f.boxes.clear();

    f.Go(f.Known(), 2, 2);
    Cells({"0", "10"});
    f.Press(TRAVDLG_BTN_CALC);
    EXPECT_TRUE(f.boxes.empty());
    ASSERT_TRUE(f.Elm().IsCalc());
    EXPECT_EQ(Cell(f.Obs(), 0, 5), CString("42.426")); // from (0, 10) to (30, 40)

    f.Go(f.Known(), 0, 1);
    Key(Qt::Key_Delete);
    f.Press(TRAVDLG_BTN_CALC);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(std::string(f.boxes[0].text.GetString()).rfind("Ａ点が入力されていないため", 0), 0u)
        << VCp932ToUtf8(f.boxes[0].text);
    EXPECT_FALSE(f.Elm().IsCalc());
}

// Two thousand pasted target rows: the figure rebuilt after the paste shows them all, and one
// commit enters them all (the time it takes is bench/'s).
TEST(RadialUi, LongPasteRebuildsTheFigureOnce)
{
    TravFixture f(6);
    ASSERT_TRUE(f.cmd);
    std::string clip;
    for (int i = 0; i < 2000; ++i)
        clip += "P" + std::to_string(i) + "\t" + std::to_string(i) + "\t" + std::to_string(2 * i) + "\r\n";
    QApplication::clipboard()->setText(QString::fromStdString(clip));
    f.Go(f.Known(), 1, 2);
    Cells({"0", "0"});
    f.Go(f.Obs(), 0, 1);
    ASSERT_NE(f.Dlg().GetWorkFigure(), nullptr);
    f.Dlg().OnListCommand(57637);
    ASSERT_EQ(f.Elm().GetNum(), 2000);
    EXPECT_NEAR(f.Elm().Rec(1999)->y, 3998, 1e-9);
    auto* fig = dynamic_cast<VGdbTbl*>(f.Dlg().GetWorkFigure());
    ASSERT_NE(fig, nullptr);
    int points = 0;
    for (int i = 0; i < fig->GetDataNum(); ++i)
        if (fig->GetData(i)->GetTypeNo(0) == 100) ++points;
    // The rebuild held back during the paste ran at its end: every target and the station.
    EXPECT_EQ(points, 2000 + 1);
    f.Press(TRAVDLG_BTN_CALC);
    f.Press(TRAVDLG_BTN_OK);
    EXPECT_GE(f.Table()->NameToIdx("P1999"), 0);
}
