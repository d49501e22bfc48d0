// The traverse command, its dialog and its two grids driven headless over a document with a
// point table: typed rows, 計算, 確定 into the point table and the calc-work list, reopening,
// picks in the drawing and the plug-in entry's operations.

#include "CMemFile.h"
#include "TravUiFixture.h"
#include "VOpenUrl.h"

#include <QUrl>

using namespace travui;

// A new closed traverse opens counter-clockwise, unnamed, with the two labelled known-point rows,
// one empty observation row numbered 1 and the cursor on the 基準点's name.
TEST(TravDlg, NewClosedTraverseOpensAsTheDialogDescribes)
{
    TravFixture f;
    ASSERT_TRUE(f.cmd);
    VTravDlg& d = f.Dlg();
    EXPECT_TRUE(dynamic_cast<QAbstractButton*>(d.GetDlgItem(TRAVDLG_ID_CCW))->isChecked());
    EXPECT_FALSE(dynamic_cast<QAbstractButton*>(d.GetDlgItem(TRAVDLG_ID_CW))->isChecked());
    EXPECT_EQ(VGetDlgItemText(&d, TRAVDLG_ID_NAME), CString());
    EXPECT_EQ(f.Known()->GetCnt(), 2);
    EXPECT_EQ(Cell(f.Known(), 0, 0), CString("後視点"));
    EXPECT_EQ(Cell(f.Known(), 1, 0), CString("基準点"));
    EXPECT_EQ(f.Known()->GetCurRec(), 1);
    EXPECT_EQ(f.Known()->GetCurCol(), 1);
    EXPECT_EQ(d.GetActive(), 1);
    EXPECT_EQ(f.Obs()->GetCnt(), 1);
    EXPECT_EQ(Cell(f.Obs(), 0, 0), CString("1"));
    EXPECT_EQ(f.Elm().GetNum(), 0);
    EXPECT_EQ(f.doc.man.GetPanel(VDOCMGR_PANEL_CMD1), static_cast<CWnd*>(&d));
    EXPECT_EQ(f.doc.man.GetPanelText(VDOCMGR_PANEL_CMD1), CString("閉合トラバース"));
    EXPECT_EQ(f.doc.man.GetMessageText(), CString("[閉合トラバース] CTRL+ｸﾘｯｸ:点追加 SHIFT+ｸﾘｯｸ:座標検索。"));
    // The computations run in the calculation matrix while the command runs.
    EXPECT_EQ(f.doc.man.GetNowMatNo(), f.doc.matNo);
    EXPECT_TRUE(d.grab().save(VTestShotPath("CmdTravCDlg")));

    // Enter in the name field moves the focus on and Escape does nothing: the panel stays open.
    QWidget* name = d.GetDlgItem(TRAVDLG_ID_NAME);
    name->setFocus();
    ASSERT_EQ(Focus(), name);
    Key(Qt::Key_Return);
    EXPECT_NE(Focus(), name);
    EXPECT_TRUE(d.isVisible());
    Key(Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
}

// Known points: a wildcard name fills the edited row and then the other one from the point table;
// coordinates typed on the backsight give its direction from the station; a typed direction
// replaces coordinates; an empty X is no longer given; an unknown name keeps the coordinates.
TEST(TravList, KnownPointsFromNamesCoordinatesAndDirections)
{
    TravFixture f;
    const TravPtRec* k = f.Elm().known;
    f.Go(f.Known(), 1, 1);
    Cells({"K*"});
    EXPECT_EQ(k[1].name, CString("K1"));
    EXPECT_EQ(k[1].ptNo, 1);
    EXPECT_EQ(k[0].name, CString("K2"));
    EXPECT_EQ(k[0].flags, TRAVPT_X | TRAVPT_Y);
    EXPECT_NEAR(k[0].x, 10, 1e-12);
    EXPECT_NEAR(k[0].angle, 0.0, 1e-12); // K2 lies due north of K1

    f.Go(f.Known(), 0, 2);
    Cells({"0", "-5"});
    EXPECT_NEAR(k[0].angle, 1.5 * kPi, 1e-12);
    EXPECT_EQ(Cell(f.Known(), 0, 4), f.doc.man.ARndText(1.5 * kPi, 0));

    f.Go(f.Known(), 0, 4);
    Cells({"45"});
    EXPECT_EQ(k[0].flags, 0);
    EXPECT_EQ(Cell(f.Known(), 0, 2), CString());
    EXPECT_EQ(Cell(f.Known(), 0, 3), CString());
    EXPECT_NEAR(k[0].angle, kPi / 4, 1e-9);

    // An emptied X on the station is no longer given, and shows nothing: a 0.000 would read as a
    // value.
    f.Known()->InitCol(1, 2);
    EXPECT_EQ(k[1].flags & TRAVPT_X, 0);
    EXPECT_TRUE(Cell(f.Known(), 1, 2).IsEmpty());
    EXPECT_FALSE(Cell(f.Known(), 1, 3).IsEmpty());

    f.Go(f.Known(), 0, 1);
    Cells({"NEW1"});
    EXPECT_EQ(k[0].name, CString("NEW1"));
    EXPECT_EQ(k[0].ptNo, 0);
    EXPECT_NEAR(k[0].angle, kPi / 4, 1e-9);
    // A pattern that matches nothing is refused and the cursor stays.
    f.Go(f.Known(), 0, 1);
    Cells({"ZZ*"});
    EXPECT_EQ(k[0].name, CString("NEW1"));
    EXPECT_EQ(f.Known()->GetCurCol(), 1);
    // The known-point grid takes no row commands.
    EXPECT_EQ(f.Dlg().OnListCommand(33025), 1);
    EXPECT_EQ(f.Known()->GetCnt(), 2);
    EXPECT_EQ(f.Dlg().OnListCommand(12345), 0);
}

// The closed square typed row by row: 計算 gives the computations' results in the grid and the
// precision field; an edited angle turns the other results red and blanks the edited row's;
// 右回り then 左回り without 計算 changes nothing more.
TEST(TravDlg, TypedSquareComputesAndEditsInvalidate)
{
    TravFixture f;
    f.TypeSquare();
    ASSERT_EQ(f.Elm().GetNum(), 5); // four rows and the empty row the grid added
    EXPECT_EQ(f.Obs()->GetCnt(), 5);
    f.Press(TRAVDLG_BTN_CALC);
    ASSERT_TRUE(f.Elm().IsCalc());
    EXPECT_TRUE(f.boxes.empty());
    const double xs[4] = {0, 0.01, 100.02, 100.03}, ys[4] = {0, 100, 100, 0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(f.Elm().Rec(i)->x, xs[i], 1e-9);
        EXPECT_NEAR(f.Elm().Rec(i)->y, ys[i], 1e-9);
        EXPECT_EQ(Cell(f.Obs(), i, 4), f.doc.man.ZRndText(xs[i], 0));
    }
    EXPECT_EQ(f.Elm().Rec(4)->flags & TRAVOBS_CALC, 0);
    EXPECT_EQ(Cell(f.Obs(), 4, 4), CString());
    EXPECT_EQ(VGetDlgItemText(&f.Dlg(), TRAVDLG_ID_PRECISION), f.doc.man.DRndText(10001.0, 0));
    COLORREF c = 0;
    EXPECT_EQ(f.Obs()->GetItemFontColor(1, 4, &c), 0); // black: computed

    f.Go(f.Obs(), 2, 2);
    Cells({"91"});
    EXPECT_FALSE(f.Elm().IsCalc());
    EXPECT_EQ(f.Obs()->GetItemFontColor(1, 4, &c), 1);
    EXPECT_EQ(c, GetCCBListFontCol(0));
    EXPECT_EQ(Cell(f.Obs(), 2, 4), CString());
    f.Go(f.Obs(), 2, 2);
    Cells({"90"});
    f.Press(TRAVDLG_BTN_CALC);
    ASSERT_TRUE(f.Elm().IsCalc());

    // 右回り makes the angle sum a whole turn off: not computed, and the user is told why.
    f.Press(TRAVDLG_ID_CW);
    EXPECT_FALSE(f.Elm().IsCalc());
    EXPECT_EQ(f.Elm().flags & TRAV_FLAG_CCW, 0);
    f.Press(TRAVDLG_BTN_CALC);
    EXPECT_FALSE(f.Elm().IsCalc());
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].text, CString(VTravStatusText(VTRAV_WHOLETURN)));
    f.Press(TRAVDLG_ID_CCW);
    EXPECT_NE(f.Elm().flags & TRAV_FLAG_CCW, 0);
    f.Press(TRAVDLG_BTN_CALC);
    EXPECT_TRUE(f.Elm().IsCalc());
    EXPECT_TRUE(f.Dlg().grab().save(VTestShotPath("CmdTravCDlg_computed")));
}

// 確定 writes the station and the computed rows into the point table (a stored name is moved, a
// new one numbered after the highest), stores the calculation, enters it in the calc-work list
// and selects it; reopening it through the entry edits the same record in place.
TEST(TravDlg, CommitStoresPointsAndCalculationAndReopens)
{
    TravFixture f;
    f.TypeSquare();
    f.Press(TRAVDLG_BTN_CALC);
    VSetDlgItemText(&f.Dlg(), TRAVDLG_ID_NAME, "外周");
    f.Press(TRAVDLG_BTN_OK);
    EXPECT_TRUE(f.boxes.empty());
    ASSERT_EQ(f.doc.work.GetNum(), 1);
    VGdbRec* rec = f.doc.man.GetSelCalcWork();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->GetName(), CString("外周"));
    EXPECT_EQ(rec->GetTypeNo(0), 202);
    VPt at;
    ASSERT_TRUE(f.PointAt("P3", &at));
    EXPECT_NEAR(at.x, 100.02, 1e-9);
    EXPECT_NEAR(at.y, 100, 1e-9);
    EXPECT_EQ(f.Table()->GetPtNo(f.Table()->NameToIdx("P2")), 4u);
    EXPECT_EQ(f.Table()->GetPtNo(f.Table()->NameToIdx("P4")), 6u);
    EXPECT_EQ(f.Elm().Rec(1)->ptNo, 4);
    ASSERT_TRUE(f.PointAt("K1", &at));
    EXPECT_NEAR(at.x, 0, 1e-12);
    ASSERT_EQ(rec->GetUserDataSize(VCALC_KEY_TIME_C), 8u);
    const std::int64_t created = *reinterpret_cast<const std::int64_t*>(rec->GetUserDataPtr(VCALC_KEY_TIME_C));
    ASSERT_EQ(rec->GetUserDataSize(VCALC_KEY_TIME_U), 8u);
    EXPECT_EQ(*reinterpret_cast<const std::int64_t*>(rec->GetUserDataPtr(VCALC_KEY_TIME_U)), created);

    // Reopened: the stored rows come back; a new name is stored into the same record.
    f.Start(1, rec);
    ASSERT_TRUE(f.cmd);
    EXPECT_EQ(f.cmd->GetRec(), rec);
    EXPECT_EQ(VGetDlgItemText(&f.Dlg(), TRAVDLG_ID_NAME), CString("外周"));
    EXPECT_EQ(f.Elm().GetNum(), 5);
    EXPECT_EQ(Cell(f.Obs(), 2, 1), CString("P3"));
    EXPECT_TRUE(f.Elm().IsCalc());
    VSetDlgItemText(&f.Dlg(), TRAVDLG_ID_NAME, "外周2");
    f.Press(TRAVDLG_BTN_OK);
    EXPECT_EQ(f.doc.work.GetNum(), 1);
    EXPECT_EQ(rec->GetName(), CString("外周2"));
    EXPECT_EQ(*reinterpret_cast<const std::int64_t*>(rec->GetUserDataPtr(VCALC_KEY_TIME_C)), created);
}

// 確定 without 計算 computes first and enters the computed points; a record whose data cannot be
// read is not opened (a message, no command).
TEST(TravDlg, CommitComputesFirstAndDamagedRecordIsNotOpened)
{
    TravFixture f;
    f.TypeSquare();
    const int before = f.Table()->GetNum();
    f.Press(TRAVDLG_BTN_OK);
    EXPECT_EQ(f.doc.work.GetNum(), 1);
    EXPECT_TRUE(f.Elm().IsCalc());
    EXPECT_GT(f.Table()->GetNum(), before);
    VGdbRec* rec = f.doc.man.GetSelCalcWork();
    ASSERT_NE(rec, nullptr);
    const std::int32_t wrongVersion = 7;
    rec->SetUserData(VCALC_KEY_DATA, &wrongVersion, sizeof wrongVersion);
    f.Start(1, rec);
    EXPECT_FALSE(f.cmd);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].caption, CString("閉合トラバース"));
}

// Observation names: a numbered range fills one row per name; a name another point bears asks,
// and No leaves the row as it was; automatic names step the previous row's number.
TEST(TravList, ObservationNamesRangesQuestionsAndAutomaticNames)
{
    TravFixture f;
    f.Go(f.Obs(), 0, 1);
    Cells({"P1~5"});
    ASSERT_EQ(f.Elm().GetNum(), 5);
    EXPECT_EQ(f.Obs()->GetCnt(), 5);
    for (int i = 0; i < 5; ++i) {
        CString want;
        want.Format("P%d", i + 1);
        EXPECT_EQ(f.Elm().Rec(i)->name, want);
    }
    f.answer = IDNO;
    f.Go(f.Obs(), 1, 1);
    Cells({"K2"});
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].caption, CString("同一点名確認"));
    EXPECT_EQ(f.Elm().Rec(1)->name, CString("P2"));
    EXPECT_EQ(f.Obs()->GetCurCol(), 1);

    f.doc.man.GetCalcJkn()->ptNameStep = -1;
    f.Obs()->InitCol(4, 1);
    EXPECT_TRUE(f.Elm().Rec(4)->name.IsEmpty());
    f.Go(f.Obs(), 4, 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(f.Elm().Rec(4)->name, CString("P3"));

    // Row commands act on the observation grid while it is the active grid, and are offered then.
    f.Go(f.Obs(), 1, 1);
    EXPECT_EQ(f.Dlg().GetActive(), 0);
    CCmdUI del(33024);
    del.m_bEnabled = FALSE;
    f.cmd->OnUpdateViewCommand(&del);
    EXPECT_TRUE(del.m_bEnabled);
    f.Obs()->SetSelect(1, -1);
    f.Dlg().OnListCommand(33024);
    EXPECT_EQ(f.Elm().GetNum(), 4);
    EXPECT_EQ(f.Elm().Rec(1)->name, CString("P3"));
    f.Go(f.Obs(), 1, 1);
    f.Dlg().OnListCommand(33025);
    EXPECT_EQ(f.Elm().GetNum(), 5);
    // The inserted row is named from the row above it, counting down.
    EXPECT_EQ(f.Elm().Rec(1)->name, CString("P0"));
    EXPECT_EQ(f.Elm().Rec(2)->name, CString("P3"));
}

// Picks in the drawing: CTRL+click fills the current known-point row with the position and moves
// to the other row; SHIFT+click takes the nearest stored point; a plain click selects the nearest
// computed row; nothing changes while the observation grid is active.
TEST(TravDlg, PicksFillKnownRowsAndSelectRows)
{
    TravFixture f;
    VTravDlg& d = f.Dlg();
    f.Go(f.Known(), 0, 1);
    d.SetRowFromClick(VPt{3, 4});
    const TravPtRec* k = f.Elm().known;
    EXPECT_NEAR(k[0].x, 3, 1e-12);
    EXPECT_EQ(k[0].ptNo, 0);
    EXPECT_TRUE(k[0].name.IsEmpty());
    EXPECT_EQ(f.Known()->GetCurRec(), 1);
    const VCMat* mat = f.Elm().GetMat();
    ASSERT_NE(mat, nullptr);
    VPt paper{10, 0};
    VMatrixUP(paper, mat->GetVGMat());
    d.SetRowFromZahyo(paper, VPt{10, 0});
    EXPECT_EQ(k[1].name, CString("K2"));
    EXPECT_EQ(k[1].ptNo, 2);
    EXPECT_NEAR(k[0].angle, VGetAngle(10, 0, 3, 4), 1e-12);

    f.TypeSquare();
    f.Press(TRAVDLG_BTN_CALC);
    ASSERT_TRUE(f.Elm().IsCalc());
    d.SelectNearestRow(VPt{99, 98});
    EXPECT_EQ(f.Obs()->GetCurRec(), 2);
    EXPECT_EQ(d.GetActive(), 0);
    const TravPtRec before = k[0];
    d.SetRowFromClick(VPt{50, 50});
    EXPECT_NEAR(k[0].x, before.x, 0);
    EXPECT_TRUE(f.Elm().IsCalc());
}

// The plug-in's routing: commands 1 to 3 only; operation 31 hands back a bound element or null;
// operation 30 appends nothing for a record it cannot read. The command's right-button items.
TEST(TravEntry, CommandsOperationsAndRightButtonItems)
{
    VSurvCompDoc doc;
    EXPECT_EQ(VTravCmdEntry(&doc.man, 0, 0, 0), nullptr);
    EXPECT_EQ(VTravCmdEntry(&doc.man, 9, 0, 0), nullptr);
    EXPECT_EQ(VTravCmdEntry(&doc.man, 1, 99, 0), nullptr);
    for (UINT command : {1u, 2u, 3u}) {
        SCOPED_TRACE(command);
        VSurvCompEntryElmPrm prm;
        EXPECT_EQ(VTravCmdEntry(&doc.man, command, VSURVCOMP_ENTRY_CREATEELM, reinterpret_cast<LPARAM>(&prm)), nullptr);
        ASSERT_NE(prm.elm, nullptr);
        EXPECT_EQ(prm.elm->GetID(), 201 + command);
        delete prm.elm;
        std::unique_ptr<VCadOpsEvent> cmd(VTravCmdEntry(&doc.man, command, VSURVCOMP_ENTRY_NEW, 0));
        ASSERT_NE(cmd, nullptr);
        EXPECT_EQ(cmd->GetCEFlag() & 1, 1);
        auto* trav = dynamic_cast<VCadOpsTrav*>(cmd.get());
        ASSERT_NE(trav, nullptr);
        EXPECT_EQ(trav->GetSavedMatNo(), -2);
    }
    VSurvCompDoc bare(0);
    VSurvCompEntryElmPrm none;
    VTravCmdEntry(&bare.man, 1, VSURVCOMP_ENTRY_CREATEELM, reinterpret_cast<LPARAM>(&none));
    EXPECT_EQ(none.elm, nullptr);

    std::unique_ptr<VCadOpsTrav> cmd(static_cast<VCadOpsTrav*>(VTravCmdEntry(&doc.man, 2, 0, 0)));
    const struct {
        int item;
        UINT id;
        const char* title;
    } items[] = {{0, 2, "取消"}, {1, 1, "確定"}, {2, 0, ""}, {3, 3, "計算"}, {4, 0, ""}};
    for (const auto& r : items) {
        EXPECT_EQ(cmd->GetRButtonMouseMoveCmdID(r.item), r.id) << r.item;
        EXPECT_EQ(cmd->GetRButtonMouseMoveCmdTitle(r.item), CString(r.title)) << r.item;
    }
    EXPECT_EQ(cmd->GetCmdPanelType(340), 1);
    EXPECT_EQ(cmd->GetCmdPanelType(343), 2);
    EXPECT_EQ(cmd->GetCmdPanelType(341), 0);
    EXPECT_EQ(cmd->GetLayoutKey(), CString("CmdTravJ1"));
    // A command whose element cannot be bound ends at once and restores no matrix.
    std::unique_ptr<VCadOpsTrav> lost(static_cast<VCadOpsTrav*>(VTravCmdEntry(&bare.man, 1, 0, 0)));
    std::vector<VMessageBoxRequest> boxes;
    VMessageBoxHandler old = VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        boxes.push_back(r);
        return IDOK;
    });
    lost->Begin();
    lost->End();
    VSetMessageBoxHandler(old);
    EXPECT_EQ(lost->GetSavedMatNo(), -2);
}

// The connecting traverse's four known points: stations always show their position, the
// foresight's direction comes from the end station, and picks walk the rows and wrap to 後視点.
TEST(TravList, ConnectingKnownPointsAndPickOrder)
{
    TravFixture f(2);
    ASSERT_TRUE(f.cmd);
    const char* labels[4] = {"後視点", "基準点", "視準点", "結合点"};
    ASSERT_EQ(f.Known()->GetCnt(), 4);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Cell(f.Known(), r, 0), CString(labels[r])) << r;
    // Nothing is given yet: no row shows a position.
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(Cell(f.Known(), r, 2).IsEmpty()) << r;
    EXPECT_EQ(f.Dlg().GetDlgItem(TRAVDLG_ID_CW), nullptr);

    f.Go(f.Known(), 3, 2);
    Cells({"200", "0"});
    f.Go(f.Known(), 2, 2);
    Cells({"300", "0"});
    EXPECT_NEAR(f.Elm().known[2].angle, 0.0, 1e-12);
    EXPECT_NEAR(f.Elm().known[0].angle, 0.0, 1e-12); // the backsight is not given yet
    f.Go(f.Known(), 3, 1);
    f.Dlg().SetRowFromClick(VPt{200, 50});
    EXPECT_NEAR(f.Elm().known[2].angle, VGetAngle(200, 50, 300, 0), 1e-12);
    EXPECT_EQ(f.Known()->GetCurRec(), 0);
    EXPECT_TRUE(f.Dlg().grab().save(VTestShotPath("CmdTravJDlg")));
}

// The open traverse: the station has no direction (empty, grey, pasted text ignored); a name under
// 放射点 makes the row a side shot and one under 開放点 a station again.
TEST(TravList, OpenTraverseStationDirectionAndSideShots)
{
    TravFixture f(3);
    ASSERT_TRUE(f.cmd);
    EXPECT_EQ(f.Dlg().GetDlgItem(TRAVDLG_ID_PRECISION), nullptr);
    EXPECT_TRUE(Cell(f.Known(), 1, 4).IsEmpty());
    EXPECT_EQ(f.Known()->GetItemEditMode(1, 4), 0);
    COLORREF c = 0;
    EXPECT_EQ(f.Known()->GetItemBackColor(1, 4, &c), 1);
    EXPECT_EQ(c, GetCCBListBrushCol(4));
    EXPECT_EQ(f.Known()->SetItemText(1, 4, "10"), 0);
    EXPECT_EQ(f.Elm().known[1].angle, 0.0);

    EXPECT_EQ(f.Obs()->GetColNum(), 8);
    f.Go(f.Obs(), 0, 2);
    Cells({"S1"});
    ASSERT_EQ(f.Elm().GetNum(), 1);
    EXPECT_NE(f.Elm().Rec(0)->flags & TRAVOBS_SIDE, 0);
    EXPECT_EQ(Cell(f.Obs(), 0, 2), CString("S1"));
    EXPECT_TRUE(Cell(f.Obs(), 0, 1).IsEmpty());
    f.Go(f.Obs(), 0, 1);
    Cells({"T1"});
    EXPECT_EQ(f.Elm().Rec(0)->flags & TRAVOBS_SIDE, 0);
    EXPECT_EQ(Cell(f.Obs(), 0, 1), CString("T1"));
    EXPECT_TRUE(Cell(f.Obs(), 0, 2).IsEmpty());
    EXPECT_TRUE(f.Dlg().grab().save(VTestShotPath("CmdTravODlg")));
}

// The monitor window shows the work figure fitted into its client area, and a click there on a
// computed point makes that row the observation grid's current row.
TEST(TravDlg, MonitorWindowDrawsTheFigureAndPicksRows)
{
    TravFixture f;
    f.TypeSquare();
    f.Press(TRAVDLG_BTN_CALC);
    ASSERT_TRUE(f.Elm().IsCalc());
    ASSERT_NE(f.Dlg().GetWorkFigure(), nullptr);
    QImage shot(300, 200, QImage::Format_RGB32);
    shot.fill(Qt::white);
    VRecordDC dc(&shot);
    f.cmd->OnMoniWndPaint(VDOCMGR_PANEL_CMD4, &dc, CRect(0, 0, 300, 200));
    EXPECT_FALSE(dc.Calls().empty());
    EXPECT_TRUE(shot.save(VTestShotPath("CmdTravC_monitor")));

    VPt p{f.Elm().Rec(2)->x, f.Elm().Rec(2)->y};
    VMatrixUP(p, f.Elm().GetMat()->GetVGMat());
    double x = p.x, y = p.y;
    f.cmd->GetMoniMat().ConvXY(&x, &y);
    f.Go(f.Obs(), 0, 1);
    f.cmd->OnMoniWndMouseEvent(VDOCMGR_PANEL_CMD4, 513, 0,
                               CPoint(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5)));
    EXPECT_EQ(f.Obs()->GetCurRec(), 2);
}

// The CSV and HTML buttons write the calculation's files where the user chooses.
TEST(TravDlg, CsvAndHtmlButtonsWriteTheChosenFiles)
{
    TravFixture f;
    f.TypeSquare();
    f.Press(TRAVDLG_BTN_CALC);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CString answer;
    VFileChooserHandler old = VSetFileChooserHandler([&](const VFileChooserRequest&, CString* out) {
        *out = answer;
        return 1;
    });
    answer = VFromQString(dir.filePath("trav.csv"));
    f.Press(TRAVDLG_BTN_CSV);
    answer = VFromQString(dir.filePath("trav.html"));
    // The desktop shows the report when the conditions ask for it; here it takes it quietly.
    static int shown = 0;
    shown = 0;
    const VOpenUrlUi before = VSetOpenUrlUi([](const QUrl&) { return ++shown; });
    f.Press(TRAVDLG_BTN_HTML);
    VSetOpenUrlUi(before);
    VSetFileChooserHandler(old);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(f.boxes.empty());
    EXPECT_GT(QFile(dir.filePath("trav.csv")).size(), 0);
    EXPECT_GT(QFile(dir.filePath("trav.html")).size(), 0);
}

// The print button offers the figure and the sheet; each reaches the printing dialogs with the
// calculation as the dialog holds it, the figure titled with the name in the name box.
TEST(TravDlg, PrintButtonHandsFigureAndSheetToThePrinter)
{
    VSurvCompFakePlotter plot;
    TravFixture f;
    f.TypeSquare();
    f.Press(TRAVDLG_BTN_CALC);
    VSetDlgItemText(&f.Dlg(), TRAVDLG_ID_NAME, "外周");
    {
        VSurvCompMenuAnswer answer("図形印刷");
        f.Press(TRAVDLG_BTN_PRINT);
        EXPECT_EQ(answer.shown, 1);
        EXPECT_EQ(answer.texts, (std::vector<std::string>{CString("図形印刷").str(), CString("帳票印刷").str()}));
    }
    ASSERT_EQ(plot.figs.size(), 1u);
    EXPECT_EQ(plot.figs[0]->name, CString("閉合トラバース"));
    EXPECT_EQ(plot.figs[0]->seen.title, CString("外周"));
    EXPECT_FALSE(plot.figs[0]->recs.empty());
    {
        VSurvCompMenuAnswer answer("帳票印刷");
        f.Press(TRAVDLG_BTN_PRINT);
    }
    ASSERT_EQ(plot.lists.size(), 1u);
    EXPECT_EQ(plot.lists[0].first, CString("閉合トラバース"));
    EXPECT_EQ(plot.lists[0].second, &f.Elm());
    EXPECT_EQ(f.Elm().name, CString("外周"));
    EXPECT_TRUE(f.boxes.empty());
}

// 確定 is one undo step titled with the calculation's name: undoing it takes back the new points,
// the moved point and the stored calculation together.
TEST(TravDlg, CommitIsOneUndoStep)
{
    TravFixture f;
    f.TypeSquare();
    f.Press(TRAVDLG_BTN_CALC);
    const int jobs = f.doc.undo.GetUndoNum();
    f.Press(TRAVDLG_BTN_OK);
    ASSERT_EQ(f.doc.undo.GetUndoNum(), jobs + 1);
    EXPECT_EQ(f.doc.undo.GetJobTitle(f.doc.undo.GetNowIdx()), CString("閉合トラバース"));
    f.cmd->End();
    f.cmd.reset();
    ASSERT_TRUE(f.doc.undo.ExecuteUndo(nullptr));
    VCadZahyo table;
    table.Init(f.doc.cdb());
    EXPECT_EQ(table.NameToIdx("P3"), -1);
    EXPECT_GE(table.NameToIdx("K1"), 0);
    EXPECT_EQ(f.doc.calc->GetDataNum() > 0 ? f.doc.calc->GetData(0)->IsOKRec() : 0, 0);
}

// The connecting traverse computes only from two rows on; then the straight line of the
// computations' own example comes out through the dialog, the end station's distance set to 0.
TEST(TravDlg, ConnectingTraverseComputesFromTwoRows)
{
    TravFixture f(2);
    ASSERT_TRUE(f.cmd);
    f.Go(f.Known(), 0, 2);
    Cells({"-10", "0"});
    f.Go(f.Known(), 1, 2);
    Cells({"0", "0", "0"});
    f.Go(f.Known(), 2, 2);
    Cells({"210", "0"});
    f.Go(f.Known(), 3, 2);
    Cells({"200", "0", "0"});
    EXPECT_NEAR(f.Elm().known[0].angle, kPi, 1e-12);
    EXPECT_NEAR(f.Elm().known[2].angle, 0.0, 1e-12);
    f.Go(f.Obs(), 0, 1);
    Cells({"Q1", "180", "100"});
    f.Press(TRAVDLG_BTN_CALC);
    EXPECT_FALSE(f.Elm().IsCalc());
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].text, CString("結合トラバースには測点が2点以上必要です（入力されているのは1点です）。"
                                       "測点の行を追加してください。"));
    f.boxes.clear();
    f.Go(f.Obs(), 1, 1);
    Cells({"Q2", "180", "100.02", "Q3", "180", "33"});
    f.Press(TRAVDLG_BTN_CALC);
    ASSERT_TRUE(f.Elm().IsCalc());
    EXPECT_NEAR(f.Elm().Rec(1)->x, 99.99, 1e-9);
    EXPECT_NEAR(f.Elm().Rec(2)->x, 200.0, 1e-9);
    EXPECT_EQ(f.Elm().Rec(2)->dist, 0.0);
    EXPECT_EQ(VGetDlgItemText(&f.Dlg(), TRAVDLG_ID_PRECISION), f.doc.man.DRndText(10001.0, 0));
}

// A connecting traverse typed without its end (視準点 and 結合点 left empty): 計算 names the
// missing 結合点 and computes nothing, and 確定 says so again and stores neither the calculation
// nor a point.
TEST(TravDlg, ConnectingTraverseWithoutItsEndStoresNothing)
{
    TravFixture f(2);
    ASSERT_TRUE(f.cmd);
    f.Go(f.Known(), 1, 1);
    Cells({"Q", "50", "60", "0"});
    f.Go(f.Obs(), 0, 1);
    Cells({"R1", "180", "100", "R2", "180", "50"});
    const CString why = "結合点の座標が入力されていないため、計算できません。結合点のX座標とY座標を入力するか、"
                        "図面の点を選んでください。";
    f.Press(TRAVDLG_BTN_CALC);
    EXPECT_FALSE(f.Elm().IsCalc());
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].text, why);
    EXPECT_FALSE(f.Elm().Rec(1)->flags & TRAVOBS_CALC);
    f.boxes.clear();
    f.Press(TRAVDLG_BTN_OK);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].text, why);
    EXPECT_EQ(f.Table()->NameToIdx("R1"), -1);
    EXPECT_EQ(f.Table()->NameToIdx("R2"), -1);
    EXPECT_EQ(f.Table()->NameToIdx("Q"), -1);
    for (int i = 0; i < f.doc.calc->GetDataNum(); ++i) EXPECT_FALSE(f.doc.calc->GetData(i)->IsOKRec()) << i;
}

// Coordinates, angles and distances take only numbers: a typed or pasted text that is no number
// never becomes 0 in the computation; the cell keeps its value and the main window's status bar
// says why.
// An angle's minutes still carry as typed: 90.6100 is 91°01'00".
TEST(TravList, NumberCellsRefuseLettersTypedOrPasted)
{
    QMainWindow main;
    main.statusBar();
    main.show();
    TravFixture f;
    const TravPtRec* k = f.Elm().known;

    f.Go(f.Known(), 1, 2);
    const double oldX = k[1].x;
    Type("1a2.b5x");
    Key(Qt::Key_Return);
    EXPECT_EQ(k[1].x, oldX);
    EXPECT_TRUE(main.statusBar()->currentMessage().contains(VToQString("数値として正しくない")));
    Key(Qt::Key_Escape);
    f.Go(f.Known(), 1, 2);
    Type("12.5");
    Key(Qt::Key_Return);
    EXPECT_NEAR(k[1].x, 12.5, 1e-9);
    // A coordinate too large is refused by the coordinate limit, 15 digits or more of them.
    for (const char* big : {"123456789012345", "1234567890123456", "-123456789012345678901.5"}) {
        f.Go(f.Known(), 1, 2);
        Type(big);
        Key(Qt::Key_Return);
        EXPECT_NEAR(k[1].x, 12.5, 1e-9) << big;
        EXPECT_EQ(main.statusBar()->currentMessage(),
                  VToQString(CString("「") + big + "」は座標として大きすぎます（±10,000km まで）。元の値のままです。"));
        Key(Qt::Key_Escape);
    }
    // A second sign or point is refused as well.
    const double oldY = k[1].y;
    f.Go(f.Known(), 1, 3);
    Cells({"-3.2.5-"});
    EXPECT_EQ(k[1].y, oldY);
    Key(Qt::Key_Escape);

    f.Go(f.Obs(), 0, 1);
    Cells({"P1"});
    f.Go(f.Obs(), 0, 2);
    Type("abc");
    Key(Qt::Key_Escape);
    EXPECT_EQ(f.Elm().Rec(0)->flags & TRAVOBS_INPUT, 0) << "nothing typed, nothing entered";
    f.Go(f.Obs(), 0, 2);
    Cells({"90.6100", "100"});
    const TravObsRec* r = f.Elm().Rec(0);
    EXPECT_NEAR(r->hAngle, (91.0 + 1.0 / 60.0) * kPi / 180.0, 1e-9);
    EXPECT_NEAR(r->dist, 100.0, 1e-9);

    // Pasted: the name cell takes any text, the distance refuses a word and keeps its 100.
    f.Go(f.Obs(), 0, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("P9\t89.5959\tabout 100"));
    f.Obs()->Paste();
    EXPECT_EQ(r->name, CString("P9"));
    EXPECT_NEAR(r->hAngle, (89.0 + 59.0 / 60.0 + 59.0 / 3600.0) * kPi / 180.0, 1e-9);
    EXPECT_NEAR(r->dist, 100.0, 1e-9);
    EXPECT_TRUE(main.statusBar()->currentMessage().contains(QStringLiteral("about 100")));
    EXPECT_TRUE(main.statusBar()->currentMessage().contains(VToQString("数値ではない")));
    EXPECT_TRUE(f.Dlg().grab().save(VTestShotPath("CmdTravCDlg_numberCells")));
}

// A name holds what the drawing can store, a comma or an asterisk included: the values typed after
// it land in their own cells, and the CSV quotes the name.
TEST(TravList, NamesWithCommasAreNamesAndTheNextKeysLandInTheirCells)
{
    TravFixture f;
    f.Go(f.Obs(), 0, 1);
    Cells({"A1,X", "90", "100", "P*2", "90", "50"});
    ASSERT_GE(f.Elm().GetNum(), 2);
    EXPECT_EQ(f.Elm().Rec(0)->name, CString("A1,X"));
    EXPECT_NEAR(f.Elm().Rec(0)->hAngle, kPi / 2, 1e-12);
    EXPECT_EQ(f.Elm().Rec(0)->dist, 100.0);
    EXPECT_EQ(f.Elm().Rec(1)->name, CString("P*2"));
    EXPECT_EQ(f.Elm().Rec(1)->dist, 50.0);
    EXPECT_EQ(Cell(f.Obs(), 0, 1), CString("A1,X"));
    CMemFile csv;
    ASSERT_EQ(f.Elm().OutputCSV(&csv), 1);
    const std::string text(csv.Bytes().begin(), csv.Bytes().end());
    EXPECT_NE(text.find("\"A1,X\""), std::string::npos) << text;

    // The known points take such a name too, stored or new, and the X typed next is the X.
    f.Go(f.Known(), 1, 1);
    Cells({"A1,BM", "5", "6"});
    EXPECT_EQ(f.Elm().known[1].name, CString("A1,BM"));
    EXPECT_EQ(f.Elm().known[1].x, 5.0);
    EXPECT_EQ(f.Elm().known[1].y, 6.0);
    EXPECT_EQ(Cell(f.Known(), 1, 1), CString("A1,BM"));
    CMemFile csv2;
    ASSERT_EQ(f.Elm().OutputCSV(&csv2), 1);
    const std::string text2(csv2.Bytes().begin(), csv2.Bytes().end());
    EXPECT_NE(text2.find("\"A1,BM\""), std::string::npos) << text2;
    // A stored point bearing such a name is that point.
    f.AddPoint(4, "B1,BM", 30, 40);
    f.Start(1, nullptr);
    f.Go(f.Known(), 0, 1);
    Cells({"B1,BM"});
    EXPECT_EQ(f.Elm().known[0].name, CString("B1,BM"));
    EXPECT_EQ(f.Elm().known[0].x, 30.0);
    EXPECT_EQ(f.Elm().known[0].y, 40.0);
}
