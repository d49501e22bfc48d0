// End to end through the real program, in-process: the eccentric station correction, levelling
// by EDM, the resection and the eccentric target correction started from their command ids; rows
// typed into the real grids, computed and confirmed; the calculation in the calc-work list, the
// fixed sketch drawn in the monitor and left out of the drawing; reopened through the plug-in
// (operation 1), the resection's figure rebuilt (operation 30); the reports as files read by
// independent readers.

#include "MiscEndToEnd.h"

#include "CCmdUI.h"

#include <QClipboard>
#include <QDockWidget>

TEST_F(MiscEndToEnd, EccentricStationFromCommandToReopenedCalculation)
{
    VCmdCalcCmd* cmd = nullptr;
    VMiscDlg* dlg = Open(VCMD_CALC_HENSINK, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    auto& e = static_cast<HensinKData&>(dlg->Elm());
    ASSERT_EQ(dlg->ListNum(), 2);
    // The sketch is in the work figure from the start: shown in the monitor, hidden in the drawing.
    ASSERT_NE(dlg->GetWorkFigure(), nullptr);
    EXPECT_NE(dlg->GetWorkFigure()->GetFlag() & 1, 0u);
    EXPECT_GT(MonitorInk(cmd), 100);
    if (auto* moni = dynamic_cast<QWidget*>(cmd->OnMoniWndGetDrawWnd(343))) {
        EXPECT_TRUE(moni->grab().save(VTestShotPath("MiscEndToEnd_hensink_monitor")));
    }

    TypeAt(dlg->List(0), 0, 1, {"P1", "40", "100", "70", "150", "70", "30", "2"});
    ASSERT_EQ(e.rows.size(), 1u);
    EXPECT_NEAR(e.rows[0].v[HENSINK_ANG_A], 40 * kPi / 180, 1e-9);
    EXPECT_NEAR(e.rows[0].v[HENSINK_ECC_DIST], 2.0, 1e-9);
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(e.rows[0].IsDone());
    EXPECT_NEAR(e.rows[0].v[HENSINK_RES_DIST_A], 98.2730, 5e-5);
    CString text;
    dlg->List(1)->GetItemText(0, 3, text);
    EXPECT_FALSE(text.IsEmpty());
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("MiscEndToEnd_hensink")));

    Button(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    VGdbRec* rec = Stored(HENSINK_ID);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(frame->GetCalcWork()->GetNum(), 1);
    EXPECT_NE(rec->GetFlag() & 1, 0u);
    EXPECT_EQ(dynamic_cast<VGdbTbl*>(rec)->GetDataNum(), 27);

    dlg = Open(VCMD_CALC_HENSINK, rec, &cmd);
    ASSERT_NE(dlg, nullptr);
    auto& r = static_cast<HensinKData&>(dlg->Elm());
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].name, CString("P1"));
    EXPECT_TRUE(r.rows[0].IsDone());
    // A typed value makes that row's results go.
    TypeAt(dlg->List(0), 0, 2, {"41"});
    EXPECT_FALSE(r.rows[0].IsDone());
    dlg->List(1)->GetItemText(0, 2, text);
    EXPECT_TRUE(text.IsEmpty());
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_NEAR(r.rows[0].v[HENSINK_RES_A], (41 - 0.5830) * kPi / 180, 1e-4);

    QTemporaryDir dir;
    const Reports out = Write(r, &Man(), dir, "hensink");
    EXPECT_NE(out.csv.find("測点名,観測角A,観測距離A,観測角B,観測距離B,観測角C,偏心角,偏心距離\r\n"), std::string::npos)
        << out.csv;
    EXPECT_NE(out.csv.find("P1,"), std::string::npos);
    EXPECT_NE(out.html.find("補正角A"), std::string::npos);
    EXPECT_NE(out.pdf.find("P1"), std::string::npos) << out.pdf;
    EXPECT_NE(out.pdf.find("98.273"), std::string::npos) << out.pdf;
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
}

// The reduced values sit in pane 340 beside the observations in 341, both captioned: while they
// have the keyboard they are copied from, never cut, pasted into or given rows.
// Every grid of the small calculations heads, sizes and types its columns as before; the results
// keep a number column's flags.
TEST_F(MiscEndToEnd, GridColumnsOfEveryCalculation)
{
    constexpr BYTE num = CCBLIST_COL_NUMBER;
    constexpr BYTE keta = CCBLIST_COL_KETAKOTEI | CCBLIST_COL_NUMBER | CCBLIST_COL_COORD;
    struct Col {
        const char* title;
        int width;
        BYTE flags;
        bool typed;
    };
    const struct {
        UINT command;
        int grid;
        int first; // the first column checked
        std::vector<Col> cols;
    } cases[] = {
        {VCMD_CALC_HENSINK,
         0,
         1,
         {{"測点名", 100, 0, true},
          {"観測角A", 100, num, true},
          {"観測距離A", 100, num, true},
          {"観測角B", 100, num, true},
          {"観測距離B", 100, num, true},
          {"観測角C", 100, num, true},
          {"偏心角", 100, num, true},
          {"偏心距離", 100, num, true}}},
        {VCMD_CALC_HENSINK,
         1,
         1,
         {{"測点名", 100, 0, false},
          {"補正角A", 100, num, false},
          {"補正距離A", 100, num, false},
          {"補正角B", 100, num, false},
          {"補正距離B", 100, num, false},
          {"補正角C", 100, num, false}}},
        {VCMD_CALC_HENSINM,
         0,
         1,
         {{"測点名", 100, 0, true},
          {"観測角", 100, num, true},
          {"観測距離", 100, num, true},
          {"偏心角", 100, num, true},
          {"偏心距離", 100, num, true},
          {"補正角", 100, num, false},
          {"補正距離", 100, num, false}}},
        {VCMD_CALC_KOUHO,
         0,
         1,
         {{"測点名", 100, 0, true}, {"X座標", 100, keta, true}, {"Y座標", 100, keta, true}, {"距離", 100, num, true}}},
        {VCMD_CALC_SUIJUN,
         1,
         1,
         {{"後視点名", 100, 0, true},
          {"前視点名", 100, 0, true},
          {"鉛直角", 100, num, true},
          {"斜距離", 100, num, true},
          {"器械高", 100, num, false},
          {"後視", 100, num, false},
          {"前視", 100, num, false},
          {"標高", 100, num, true}}},
        {VCMD_CALC_TRI,
         0,
         2,
         {{"区分", 100, 0, true},
          {"辺A", 100, num, true},
          {"辺B", 100, num, true},
          {"辺C", 100, num, true},
          {"角A", 100, num, true},
          {"角B", 100, num, true},
          {"角C", 100, num, true},
          {"面積", 100, num, false}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.command);
        VCmdCalcCmd* cmd = nullptr;
        VMiscDlg* dlg = Open(k.command, nullptr, &cmd);
        ASSERT_NE(dlg, nullptr);
        VMiscList* g = dlg->List(k.grid);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->GetColNum(), k.first + static_cast<int>(k.cols.size()));
        EXPECT_EQ(g->Col(0)->width, k.command == VCMD_CALC_KOUHO ? 60 : 50);
        for (size_t i = 0; i < k.cols.size(); ++i) {
            const Col& want = k.cols[i];
            const VCalcGridCol* c = g->Col(k.first + static_cast<int>(i));
            SCOPED_TRACE(want.title);
            EXPECT_EQ(c->title, CString(want.title));
            EXPECT_EQ(c->width, want.width);
            EXPECT_EQ(c->flags, want.flags);
            EXPECT_EQ(static_cast<bool>(c->set), want.typed);
            EXPECT_EQ(c->align, want.flags ? VCALCGRID_RIGHT : VCALCGRID_LEFT);
        }
        Button(*dlg, VCMDCALC_BTN_CANCEL);
    }
}

TEST_F(MiscEndToEnd, EccentricStationResultsAreOnlyCopied)
{
    VCmdCalcCmd* cmd = nullptr;
    VMiscDlg* dlg = Open(VCMD_CALC_HENSINK, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(frame->GetPane(VDOCMGR_PANEL_CMD2)->isAncestorOf(dlg));
    EXPECT_TRUE(frame->GetPane(VDOCMGR_PANEL_CMD1)->isAncestorOf(dlg->List(1)));
    const struct {
        int pane;
        const char* title;
    } titles[] = {{VDOCMGR_PANEL_CMD2, "偏心補正計算(器械点)"},
                  {VDOCMGR_PANEL_CMD1, "偏心補正計算(器械点) - 計算結果"},
                  {VDOCMGR_PANEL_CMD4, "偏心補正計算(器械点) - 計算図"}};
    for (const auto& t : titles)
        EXPECT_EQ(VFromQString(frame->GetPane(t.pane)->windowTitle()), CString(t.title)) << t.pane;
    TypeAt(dlg->List(0), 0, 1, {"P1", "40", "100", "70", "150", "70", "30", "2"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    VMiscList* results = dlg->List(1);
    results->setFocus();
    results->SetCurPos(0, 3);
    results->SetSelect(0, 3);
    const auto enabled = [cmd](UINT id) {
        CCmdUI ui(id);
        cmd->OnUpdateViewCommand(&ui);
        return ui.m_bEnabled != FALSE;
    };
    EXPECT_TRUE(enabled(VCMD_EDIT_COPY));
    for (UINT id : {VCMD_EDIT_CUT, VCMD_EDIT_PASTE, VCMD_ROW_DELETE, VCMD_ROW_INSERT}) EXPECT_FALSE(enabled(id)) << id;
    CString shown;
    results->GetItemText(0, 3, shown);
    ASSERT_FALSE(shown.IsEmpty());
    cmd->OnViewCommand(VCMD_EDIT_COPY);
    CString copied = VFromQString(QApplication::clipboard()->text());
    copied.TrimRight();
    EXPECT_EQ(copied, shown);
    // Back in the observations, their own commands are there again.
    dlg->List(0)->setFocus();
    EXPECT_TRUE(enabled(VCMD_EDIT_PASTE));
    Button(*dlg, VCMDCALC_BTN_CANCEL);
}

TEST_F(MiscEndToEnd, LevellingFromCommandToReopenedCalculation)
{
    VCmdCalcCmd* cmd = nullptr;
    VMiscDlg* dlg = Open(VCMD_CALC_SUIJUN, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    auto& e = static_cast<SuijunData&>(dlg->Elm());
    EXPECT_GT(MonitorInk(cmd), 50);
    TypeAt(dlg->List(0), 0, 1, {"1.5"});
    EXPECT_NEAR(e.prism, 1.5, 1e-9);
    VMiscList* obs = dlg->List(1);
    // Return skips the foresight name, which row 0 does not have.
    TypeAt(obs, 0, 1, {"A", "60", "10"});
    TypeAt(obs, 0, 8, {"100"});
    TypeAt(obs, 1, 2, {"B", "60", "20"});
    TypeAt(obs, 2, 1, {"B", "", "90", "7"});
    TypeAt(obs, 3, 2, {"C", "120", "4"});
    ASSERT_EQ(e.rows.size(), 4u);
    EXPECT_TRUE(e.rows[1].IsFore());
    EXPECT_FALSE(e.rows[2].IsFore());
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    EXPECT_NEAR(e.rows[0].height, 96.5, 1e-9);
    EXPECT_NEAR(e.rows[1].elevation, 105, 1e-9);
    EXPECT_NEAR(e.rows[2].height, 106.5, 1e-9);
    EXPECT_NEAR(e.rows[3].elevation, 103, 1e-9);
    CString text;
    obs->GetItemText(3, 8, text);
    EXPECT_EQ(text, CString("103.000"));

    Button(*dlg, VCMDCALC_BTN_OK);
    VGdbRec* rec = Stored(SUIJUN_ID);
    ASSERT_NE(rec, nullptr);
    EXPECT_NE(rec->GetFlag() & 1, 0u);

    dlg = Open(VCMD_CALC_SUIJUN, rec, &cmd);
    ASSERT_NE(dlg, nullptr);
    auto& r = static_cast<SuijunData&>(dlg->Elm());
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_TRUE(r.IsCalc());
    // An edited angle leaves the other rows' results stale: shown red, and out of the reports.
    TypeAt(dlg->List(1), 1, 3, {"61"});
    EXPECT_FALSE(r.IsCalc());
    COLORREF colour = 0;
    ASSERT_EQ(dlg->List(1)->GetItemFontColor(3, 8, &colour), 1);
    EXPECT_EQ(colour, GetCCBListFontCol(0));
    QTemporaryDir dir;
    Reports out = Write(r, &Man(), dir, "stale");
    EXPECT_EQ(out.csv.find("103.000"), std::string::npos) << out.csv;
    TypeAt(dlg->List(1), 1, 3, {"60"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    out = Write(r, &Man(), dir, "suijun");
    EXPECT_NE(out.csv.find("プリズム高,1.500"), std::string::npos) << out.csv;
    EXPECT_NE(out.csv.find("103.000"), std::string::npos) << out.csv;
    EXPECT_NE(out.html.find("前視点名"), std::string::npos);
    EXPECT_NE(out.pdf.find("96.500"), std::string::npos) << out.pdf;
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
}

// A backsight renamed after 計算 is a changed input like any value: 確定 stores what the rows give
// now (the backsight no longer closes on B), never the results shown before the rename.
TEST_F(MiscEndToEnd, LevellingBacksightRenamedAfterComputingIsComputedAgainOnConfirm)
{
    VCmdCalcCmd* cmd = nullptr;
    VMiscDlg* dlg = Open(VCMD_CALC_SUIJUN, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    auto& e = static_cast<SuijunData&>(dlg->Elm());
    TypeAt(dlg->List(0), 0, 1, {"1.5"});
    VMiscList* obs = dlg->List(1);
    TypeAt(obs, 0, 1, {"A", "60", "10"});
    TypeAt(obs, 0, 8, {"100"});
    TypeAt(obs, 1, 2, {"B", "60", "20"});
    TypeAt(obs, 2, 1, {"B", "", "90", "7"});
    TypeAt(obs, 3, 2, {"C", "120", "4"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_NEAR(e.rows[3].elevation, 103, 1e-9);
    const auto red = [obs](int row, int column) {
        COLORREF c = 0;
        return obs->GetItemFontColor(row, column, &c) && c == GetCCBListFontCol(0);
    };
    EXPECT_FALSE(red(3, 8));

    TypeAt(obs, 2, 1, {"Z"});
    EXPECT_EQ(e.rows[2].name, CString("Z"));
    EXPECT_TRUE(dlg->IsStale());
    // The rename shows the results stale as a number edit does; the typed elevation is no result.
    EXPECT_TRUE(red(3, 8));
    EXPECT_TRUE(red(2, 5));
    EXPECT_FALSE(red(0, 8));
    EXPECT_FALSE(red(2, 3));
    boxes.clear();
    Button(*dlg, VCMDCALC_BTN_OK);
    VGdbRec* rec = Stored(SUIJUN_ID);
    ASSERT_NE(rec, nullptr);
    dlg = Open(VCMD_CALC_SUIJUN, rec, &cmd);
    ASSERT_NE(dlg, nullptr);
    auto& r = static_cast<SuijunData&>(dlg->Elm());
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[2].name, CString("Z"));
    EXPECT_NEAR(r.rows[2].height, 101.5, 1e-9);
    EXPECT_NEAR(r.rows[3].elevation, 98, 1e-9);
    CString text;
    dlg->List(1)->GetItemText(3, 8, text);
    EXPECT_EQ(text, CString("98.000"));
    Button(*dlg, VCMDCALC_BTN_CANCEL);
}

TEST_F(MiscEndToEnd, ResectionEntersOnlyGivenPointsAndRebuildsItsFigure)
{
    VCmdCalcCmd* cmd = nullptr;
    VMiscDlg* dlg = Open(VCMD_CALC_KOUHO, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    auto& e = static_cast<KouhoData&>(dlg->Elm());
    // The prompt names what the clicks do: CTRL adds a point, SHIFT looks one up.
    EXPECT_EQ(frame->GetMessageString(57345), CString("[後方交会法] CTRL+ｸﾘｯｸ:点追加 SHIFT+ｸﾘｯｸ:座標検索。"));
    VMiscList* grid = dlg->List(0);
    TypeAt(grid, 0, 1, {"KA", "0", "0", "80"});
    TypeAt(grid, 1, 1, {"KB", "100", "0", "60"});
    TypeAt(grid, 2, 1, {"KP"});
    // Solved after every change, 右 first.
    ASSERT_TRUE(e.rows[KOUHO_P].IsSet());
    EXPECT_NEAR(e.rows[KOUHO_P].x, 64, 1e-9);
    EXPECT_NEAR(e.rows[KOUHO_P].y, 48, 1e-9);
    dynamic_cast<QAbstractButton*>(dlg->GetDlgItem(MISCDLG_ID_LEFT))->click();
    EXPECT_NEAR(e.rows[KOUHO_P].y, -48, 1e-9);
    // Circles that do not meet: no station, and 計算 says so.
    TypeAt(grid, 1, 4, {"10"});
    TypeAt(grid, 0, 4, {"10"});
    EXPECT_FALSE(e.rows[KOUHO_P].IsSet());
    boxes.clear();
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(boxes.size(), 1u);
    TypeAt(grid, 0, 4, {"80"});
    TypeAt(grid, 1, 4, {"60"});
    Button(*dlg, VCMDCALC_BTN_OK);
    const VPoint* p = Point("KP");
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->pt.y, -48, 1e-6);
    ASSERT_NE(Point("KA"), nullptr);
    VGdbRec* rec = Stored(KOUHO_ID);
    ASSERT_NE(rec, nullptr);

    // Only a station: A and B never given stay out of the point table.
    dlg = Open(VCMD_CALC_KOUHO, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    TypeAt(dlg->List(0), 2, 1, {"NEVER"});
    Button(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(Point("NEVER"), nullptr);

    // A by the name of a stored point, B by a CTRL+click: the station follows.
    dlg = Open(VCMD_CALC_KOUHO, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    auto& n = static_cast<KouhoData&>(dlg->Elm());
    TypeAt(dlg->List(0), 0, 1, {"KB"});
    ASSERT_TRUE(n.rows[KOUHO_A].IsSet());
    EXPECT_NEAR(n.rows[KOUHO_A].x, 100, 1e-6);
    EXPECT_NE(n.rows[KOUHO_A].number, 0);
    TypeAt(dlg->List(0), 0, 4, {"60"});
    dlg->List(0)->setFocus();
    dlg->List(0)->SetCurPos(KOUHO_B, 1);
    Pick(cmd, VPt{0, 0}, VK_CONTROL);
    ASSERT_TRUE(n.rows[KOUHO_B].IsSet());
    TypeAt(dlg->List(0), KOUHO_B, 4, {"80"});
    ASSERT_TRUE(n.rows[KOUHO_P].IsSet());
    EXPECT_NEAR(std::hypot(n.rows[KOUHO_P].x - 100, n.rows[KOUHO_P].y), 60, 1e-6);
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_EQ(view->GetCmdEventNum(), 0);

    // Operation 30: the stored resection's printable figure (three points, two legs and texts).
    const std::vector<int> figures = PrintFigures(VCMD_CALC_KOUHO, rec);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_GE(figures[0], 5);

    dlg = Open(VCMD_CALC_KOUHO, rec, &cmd);
    ASSERT_NE(dlg, nullptr);
    auto& r = static_cast<KouhoData&>(dlg->Elm());
    EXPECT_TRUE(r.IsLeft());
    EXPECT_EQ(r.rows[KOUHO_A].name, CString("KA"));
    QTemporaryDir dir;
    const Reports out = Write(r, &Man(), dir, "kouho");
    EXPECT_NE(out.csv.find("A点⇒B点,左"), std::string::npos) << out.csv;
    EXPECT_NE(out.html.find("器械点"), std::string::npos);
    EXPECT_NE(out.pdf.find("KP"), std::string::npos) << out.pdf;
    Button(*dlg, VCMDCALC_BTN_CANCEL);
}

TEST_F(MiscEndToEnd, EccentricTargetAndCommandsOutsideThePlugin)
{
    VCmdCalcCmd* cmd = nullptr;
    VMiscDlg* dlg = Open(VCMD_CALC_HENSINM, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    auto& e = static_cast<HensinMData&>(dlg->Elm());
    TypeAt(dlg->List(0), 0, 1, {"T1", "0", "3", "30", "4"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(e.rows[0].IsDone());
    EXPECT_NEAR(e.rows[0].v[HENSINM_RES_ANG] * 180 / kPi, -103.0643, 5e-4);
    Button(*dlg, VCMDCALC_BTN_OK);
    VGdbRec* rec = Stored(HENSINM_ID);
    ASSERT_NE(rec, nullptr);
    // A damaged block is not opened for editing: 確定 could only write the damage back.
    const unsigned char damaged[] = {1, 0, 0, 0, 9, 0, 0, 0, 2};
    rec->SetUserData(VCALC_KEY_DATA, damaged, sizeof damaged);
    boxes.clear();
    view->CmdRun(VCMD_CALC_HENSINM, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_EQ(boxes.size(), 1u);
    // Command numbers outside the plug-in's six.
    EXPECT_EQ(VMiscCmdEntry(&Man(), 0, 0, 0), nullptr);
    EXPECT_EQ(VMiscCmdEntry(&Man(), 7, 0, 0), nullptr);
}

// A numbered range typed as a foresight name fills a row each and keeps them as typed, even with
// the automatic names on; a new line after them is then named from the line above.
TEST_F(MiscEndToEnd, LevellingRangeAndAutomaticNames)
{
    VCmdCalcJkn* jkn = Man().GetCalcJkn();
    ASSERT_NE(jkn, nullptr);
    jkn->ptNameStep = 1;
    VCmdCalcCmd* cmd = nullptr;
    VMiscDlg* dlg = Open(VCMD_CALC_SUIJUN, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    auto& e = static_cast<SuijunData&>(dlg->Elm());
    VMiscList* obs = dlg->List(1);
    TypeAt(obs, 0, 1, {"BM"});
    // The second line, as the row commands open it: the second line gets no automatic name.
    ASSERT_EQ(obs->AddRec(1), 1);
    EXPECT_EQ(e.rows.size(), 1u);
    TypeAt(obs, 1, 2, {"F1~3"});
    ASSERT_EQ(e.rows.size(), 4u);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(e.rows[static_cast<size_t>(i)].IsFore());
        CString want;
        want.Format("F%d", i);
        EXPECT_EQ(e.rows[static_cast<size_t>(i)].name, want);
    }
    // A line inserted at the end is named after F3.
    obs->setFocus();
    obs->SetCurPos(3, 2);
    ASSERT_EQ(obs->AddRec(1), 1);
    ASSERT_EQ(e.rows.size(), 5u);
    EXPECT_EQ(e.rows[4].name, CString("F4"));
    EXPECT_TRUE(e.rows[4].IsFore());
    // A range of more rows than anybody types makes none and is refused with the limit: the row
    // keeps its name.
    boxes.clear();
    TypeAt(obs, 4, 2, {"G1~999999"});
    EXPECT_EQ(e.rows.size(), 5u);
    EXPECT_EQ(e.rows[4].name, CString("F4"));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, CString("点名の範囲「G1~999999」は100000点を超えるため、入力できません。"
                                     "100000点以下の範囲に分けて入力して下さい。"));
    boxes.clear();
    QTest::keyClick(Focus(), Qt::Key_Escape);
    jkn->ptNameStep = 0;
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
}

// Each small calculation typed and computed, then one input typed anew without 計算: the CSV
// button and 確定 hand on what the edited rows give.
TEST_F(MiscEndToEnd, OutputsAfterAnEditGiveTheEditedRows)
{
    struct StaleCase {
        const char* what;
        UINT command;
        void (*type)(VMiscDlg&);
        void (*edit)(VMiscDlg&);
    };
    const StaleCase cases[] = {
        {"偏心(器械点)", VCMD_CALC_HENSINK,
         [](VMiscDlg& d) {
             TypeAt(d.List(0), 0, 1, {"P1", "40", "100", "70", "150", "70", "30", "2"});
         },
         [](VMiscDlg& d) { TypeAt(d.List(0), 0, 2, {"41"}); }},
        {"偏心(目標点)", VCMD_CALC_HENSINM,
         [](VMiscDlg& d) {
             TypeAt(d.List(0), 0, 1, {"T1", "0", "3", "30", "4"});
         },
         [](VMiscDlg& d) { TypeAt(d.List(0), 0, 3, {"31"}); }},
        {"後方交会", VCMD_CALC_KOUHO,
         [](VMiscDlg& d) {
             TypeAt(d.List(0), 0, 1, {"KA", "0", "0", "80"});
             TypeAt(d.List(0), 1, 1, {"KB", "100", "0", "60"});
             TypeAt(d.List(0), 2, 1, {"KP"});
         },
         [](VMiscDlg& d) { TypeAt(d.List(0), 1, 4, {"70"}); }},
        {"水準", VCMD_CALC_SUIJUN,
         [](VMiscDlg& d) {
             TypeAt(d.List(0), 0, 1, {"1.5"});
             TypeAt(d.List(1), 0, 1, {"A", "60", "10"});
             TypeAt(d.List(1), 0, 8, {"100"});
             TypeAt(d.List(1), 1, 2, {"B", "60", "20"});
             TypeAt(d.List(1), 2, 1, {"B", "", "90", "7"});
             TypeAt(d.List(1), 3, 2, {"C", "120", "4"});
         },
         [](VMiscDlg& d) { TypeAt(d.List(1), 1, 3, {"61"}); }},
        {"三角形", VCMD_CALC_TRI,
         [](VMiscDlg& d) {
             TypeAt(d.List(0), 0, 2, {"T1", "3", "4", "5"});
         },
         [](VMiscDlg& d) { TypeAt(d.List(0), 0, 3, {"3.5"}); }},
    };
    QTemporaryDir dir;
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        VCmdCalcCmd* cmd = nullptr;
        VMiscDlg* dlg = Open(c.command, nullptr, &cmd);
        ASSERT_NE(dlg, nullptr);
        c.type(*dlg);
        boxes.clear();
        VSurvCompExpectOutputsFollowEdit(
            *dlg, [&] { c.edit(*dlg); }, dir.path());
        Flush(view);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
        for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
        boxes.clear();
    }
}
