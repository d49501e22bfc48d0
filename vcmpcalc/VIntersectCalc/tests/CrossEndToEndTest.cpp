// End to end through the real program, in-process: the circle-circle and the clothoid-circle
// intersections started from their command ids; rows typed, others filled by CTRL+click (the
// clicked position), SHIFT+click (a stored point) and a plain click (the nearest row); computed and
// confirmed; the points in the point table, the calculation stored and listed; reopened through the
// plug-in (operation 1), its figure rebuilt (operation 30); CSV, HTML and the printed report as PDF.

#include "CrossEndToEndUtil.h"

using namespace crosse2e;

TEST_F(CrossEndToEnd, CircleCircleFromCommandToReopenedFigure)
{
    Program p = Prog();
    ASSERT_NE(p.frame, nullptr);
    VCmdCalcCmd* cmd = nullptr;
    auto* dlg = p.Open<CmdCrossCCDlg>(20243, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(boxes.empty());
    VCrossList* grid = dlg->List(0);

    // Row 0 typed; row 1 by a CTRL+click at its centre, its radius typed.
    TypeAt(grid, 0, 1, {"K1", "0", "0", "5"});
    FocusAt(grid, 1, 1);
    p.Click(cmd, VPt{6, 0}, VK_CONTROL);
    EXPECT_EQ(dlg->Elm().rows[1].X, 6.0);
    EXPECT_EQ(grid->GetCurRec(), 0); // on to the other circle
    TypeAt(grid, 1, 4, {"5"});
    TypeAt(grid, 2, 1, {"P1"});
    TypeAt(grid, 3, 1, {"P2"});
    p.Press(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(dlg->Elm().IsFound(2) && dlg->Elm().IsFound(3));
    EXPECT_NEAR(dlg->Elm().rows[2].Y, -4, 1e-9);
    EXPECT_NEAR(dlg->Elm().rows[3].Y, 4, 1e-9);
    // A plain click near the second intersection selects its row.
    p.Click(cmd, VPt{3.2, 3.9});
    EXPECT_EQ(grid->GetCurRec(), 3);
    QApplication::processEvents();
    EXPECT_TRUE(p.frame->grab().save(VTestShotPath("CrossEndToEnd_circles")));
    p.Press(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(p.view->GetCmdEventNum(), 0);
    EXPECT_TRUE(boxes.empty());
    ASSERT_NE(p.Point("P1"), nullptr);
    EXPECT_NEAR(p.Point("P1")->pt.x, 3, 1e-9);
    EXPECT_NEAR(p.Point("P2")->pt.y, 4, 1e-9);
    ASSERT_NE(p.Point("K1"), nullptr);
    VGdbRec* rec = p.Stored(243);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(p.frame->GetCalcWork()->GetNum(), 1);

    // A second calculation takes a stored point by SHIFT+click.
    dlg = p.Open<CmdCrossCCDlg>(20243, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    FocusAt(dlg->List(0), 0, 1);
    p.Click(cmd, VPt{3.1, -3.9}, VK_SHIFT);
    EXPECT_EQ(dlg->Elm().rows[0].name, CString("P1"));
    EXPECT_NEAR(dlg->Elm().rows[0].Y, -4, 1e-9);
    p.Press(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_EQ(p.view->GetCmdEventNum(), 0);

    // Reopened through the plug-in: the stored rows and results.
    dlg = p.Open<CmdCrossCCDlg>(20243, rec, &cmd);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->Elm().rows[3].name, CString("P2"));
    EXPECT_TRUE(dlg->Elm().IsFound(3));

    // The reports of the reopened calculation.
    QTemporaryDir dir;
    const QString csv = dir.filePath("cc.csv");
    ASSERT_EQ(dlg->Elm().OutputCSV(Cp(csv), 0), 1);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_NE(f.readAll().toStdString().find("交点２,P2,3.000,4.000,\r\n"), std::string::npos);
    const VSurvCompHtmlReaders readers;
    if (readers.Found()) {
        CMemFile m;
        ASSERT_EQ(dlg->Elm().OutputHtml(&m, CString()), 1);
        const auto read = readers.Read(dir.filePath("cc.html"), std::string(m.Bytes().begin(), m.Bytes().end()));
        EXPECT_EQ(read.lintExit, 0) << read.lintErrors;
    }
    const std::string pdf =
        SheetPdf(dlg->Elm(), &p.view->m_docMgr, VTestShotPath("CrossEndToEnd_ccSheet").replace(".png", ".pdf"));
    EXPECT_NE(pdf.find(VCp932ToUtf8("交点計算(円と円)")), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("-4.000"), std::string::npos) << pdf;
    p.Press(*dlg, VCMDCALC_BTN_CANCEL);

    // Operation 30: the figure of the stored record, rebuilt.
    EXPECT_GT(RebuiltFigure(p, 20243, rec), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CrossEndToEnd, ClothoidCircleFromCommandToReopenedFigure)
{
    Program p = Prog();
    ASSERT_NE(p.frame, nullptr);
    VCmdCalcCmd* cmd = nullptr;
    auto* dlg = p.Open<CmdCrossCloCDlg>(20245, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    VCrossList* grid = dlg->List(0);
    // The IP north of the start by a CTRL+click; the start typed with A 100; the circle typed.
    FocusAt(grid, 0, 1);
    p.Click(cmd, VPt{50, 0}, VK_CONTROL);
    EXPECT_EQ(grid->GetCurRec(), 1);
    TypeAt(grid, 1, 1, {"KA1", "0", "0", "100"});
    TypeAt(grid, 2, 1, {"O1", "0", "0", "98.893294"});
    TypeAt(grid, 3, 1, {"X1"});
    p.Press(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(dlg->Elm().IsFound());
    EXPECT_NEAR(dlg->Elm().curveLength, 100.0, 5e-5);
    EXPECT_EQ(VGetDlgItemText(dlg, CROSSDLG_ID_LENGTH), CString("100.000"));
    QApplication::processEvents();
    EXPECT_TRUE(p.frame->grab().save(VTestShotPath("CrossEndToEnd_clothoidCircle")));
    // 左 clears the result; 右 again and 計算 find it once more.
    dynamic_cast<QAbstractButton*>(dlg->GetDlgItem(CROSSDLG_ID_LEFT))->click();
    EXPECT_FALSE(dlg->Elm().IsFound());
    dynamic_cast<QAbstractButton*>(dlg->GetDlgItem(CROSSDLG_ID_RIGHT))->click();
    p.Press(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(dlg->Elm().IsFound());
    p.Press(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(p.view->GetCmdEventNum(), 0);
    ASSERT_NE(p.Point("X1"), nullptr);
    EXPECT_NEAR(p.Point("X1")->pt.x, 97.528769, 1e-4);
    EXPECT_NE(p.Point("KA1"), nullptr);
    EXPECT_NE(p.Point("O1"), nullptr);
    VGdbRec* rec = p.Stored(245);
    ASSERT_NE(rec, nullptr);

    dlg = p.Open<CmdCrossCloCDlg>(20245, rec, &cmd);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->Elm().IsFound());
    EXPECT_EQ(dlg->Elm().rows[CROSSCLOC_ROW_CLO].name, CString("KA1"));
    // A plain click by the circle's centre selects its row.
    p.Click(cmd, VPt{0.5, 0.5});
    EXPECT_EQ(dlg->List(0)->GetCurRec(), CROSSCLOC_ROW_CLO); // the start shares the centre; the first wins
    const std::string pdf =
        SheetPdf(dlg->Elm(), &p.view->m_docMgr, VTestShotPath("CrossEndToEnd_cloSheet").replace(".png", ".pdf"));
    EXPECT_NE(pdf.find("98.893"), std::string::npos) << pdf;
    p.Press(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_GT(RebuiltFigure(p, 20245, rec), 0);
    EXPECT_TRUE(boxes.empty());
}

// The chained circles: rows typed in groups of three, the grid and the rows in step through insert
// and delete, points registered from what 確定 computes.
TEST_F(CrossEndToEnd, ChainedCirclesRegisterOnlyComputedPoints)
{
    Program p = Prog();
    ASSERT_NE(p.frame, nullptr);
    VCmdCalcCmd* cmd = nullptr;
    auto* dlg = p.Open<CmdCrossCC2Dlg>(20261, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    VCrossList* base = dlg->List(0);
    VCrossList* list = dlg->List(1);
    TypeAt(base, 0, 1, {"B", "0", "0", "5"});
    TypeAt(list, 0, 1, {"C1"});
    TypeAt(list, 0, 2, {"6", "0", "5"});
    p.Press(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(dlg->Elm().IsCalc());
    EXPECT_EQ(list->GetCnt(), dlg->Elm().rows.Size());
    EXPECT_EQ(dlg->Elm().rows.Size(), 3);
    // A row inserted at the top: every row moves one kind on, and the grid follows.
    FocusAt(list, 0, 1);
    dlg->OnListCommand(VCMD_ROW_INSERT);
    EXPECT_EQ(dlg->Elm().rows.Size(), 4);
    EXPECT_EQ(list->GetCnt(), 4);
    EXPECT_EQ(dlg->Elm().rows.At(1)->name, CString("C1"));
    EXPECT_FALSE(dlg->Elm().IsCalc());
    FocusAt(list, 0, 1);
    list->SetSelect(0, -1);
    dlg->OnListCommand(VCMD_ROW_DELETE);
    EXPECT_EQ(dlg->Elm().rows.Size(), list->GetCnt());
    EXPECT_EQ(dlg->Elm().rows.At(0)->name, CString("C1"));
    // Not computed again by the user: 確定 computes the rows as they now stand first.
    p.Press(*dlg, VCMDCALC_BTN_OK);
    EXPECT_NE(p.Point("B"), nullptr);
    EXPECT_NE(p.Point("C1"), nullptr);
    VGdbRec* rec = p.Stored(261);
    ASSERT_NE(rec, nullptr);
    dlg = p.Open<CmdCrossCC2Dlg>(20261, rec, &cmd);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->List(1)->GetCnt(), dlg->Elm().rows.Size());
    p.Press(*dlg, VCMDCALC_BTN_CALC);
    p.Press(*dlg, VCMDCALC_BTN_OK);
    EXPECT_NE(p.Point("B"), nullptr);
    EXPECT_NE(p.Point("C1"), nullptr);
    EXPECT_GT(RebuiltFigure(p, 20261, rec), 0);
    EXPECT_TRUE(boxes.empty());
}

// The plug-in's entry answers its commands with operations 0, 1, 30 and 31 and nothing else.
TEST(CrossEntry, AnswersItsCommandsOnly)
{
    for (UINT c : {0u, 9u}) EXPECT_EQ(VCrossCmdEntry(nullptr, c, 0, 0), nullptr) << c;
    for (UINT c : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(c);
        std::unique_ptr<VCadOpsEvent> cmd(VCrossCmdEntry(nullptr, c, 0, 12345));
        EXPECT_NE(dynamic_cast<VCmdCalcCmd*>(cmd.get()), nullptr);
        EXPECT_EQ(VCrossCmdEntry(nullptr, c, 2, 0), nullptr);
        EXPECT_EQ(VCrossCmdEntry(nullptr, c, 40, 0), nullptr);
    }
}

// The clothoid-line dialog: a typed direction switches its IP row out of use (blank and shaded,
// left out of 確定); typing the IP again switches it back; the intersection found is entered.
TEST_F(CrossEndToEnd, ClothoidLineDirectionsByAngleOrIp)
{
    Program p = Prog();
    ASSERT_NE(p.frame, nullptr);
    VCmdCalcCmd* cmd = nullptr;
    auto* dlg = p.Open<CmdCrossCloLDlg>(20244, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    VCrossList* grid = dlg->List(0);
    TypeAt(grid, 0, 1, {"IPA", "50", "0"});
    TypeAt(grid, 1, 1, {"KA", "0", "0", "100"});
    TypeAt(grid, 2, 1, {"IPB", "97.528769", "10"});
    TypeAt(grid, 3, 1, {"L1", "97.528769", "0"});
    TypeAt(grid, 4, 1, {"X"});
    p.Press(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(dlg->Data().IsFound());
    EXPECT_NEAR(dlg->Data().rows[CROSSCLOL_ROW_LINE].angle, crosstest::kPi / 2, 1e-12);
    EXPECT_NEAR(dlg->Data().curveLength, 100.0, 5e-4);

    // The line's direction typed: IP2 blank and shaded, the result cleared.
    TypeAt(grid, 3, 5, {"90"});
    EXPECT_TRUE(dlg->Data().IsLineAngle());
    EXPECT_FALSE(dlg->Data().IsFound());
    CString text;
    grid->GetItemText(2, 2, text);
    EXPECT_TRUE(text.IsEmpty());
    COLORREF colour = 0;
    ASSERT_EQ(grid->GetItemBackColor(2, 2, &colour), 1);
    EXPECT_EQ(colour, GetCCBListBrushCol(1));
    p.Press(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(dlg->Data().IsFound());
    p.Press(*dlg, VCMDCALC_BTN_OK);
    EXPECT_NE(p.Point("X"), nullptr);
    EXPECT_NE(p.Point("IPA"), nullptr);
    EXPECT_EQ(p.Point("IPB"), nullptr);
    EXPECT_TRUE(boxes.empty());
}
