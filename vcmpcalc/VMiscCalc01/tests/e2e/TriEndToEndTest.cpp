// The triangle solution end to end: started from its command id, a row of each mode typed and
// chosen in the real grid, an empty row made a subtotal by 計算, a row that is no triangle left
// unsolved with a message; confirmed, reopened with its modes, written as CSV, HTML and a printed
// report.

#include "CmdTriDlg.h"
#include "MiscEndToEnd.h"
#include "VCadRnd.h"

TEST_F(MiscEndToEnd, TriangleSolutionFromCommandToReopenedCalculation)
{
    VCmdCalcCmd* cmd = nullptr;
    auto* dlg = dynamic_cast<CmdTriDlg*>(Open(VCMD_CALC_TRI, nullptr, &cmd));
    ASSERT_NE(dlg, nullptr);
    TriData& e = dlg->Data();
    EXPECT_GT(MonitorInk(cmd), 50);
    VMiscList* grid = dlg->List(0);
    TypeAt(grid, 0, 2, {"T1", "3", "4", "5"});
    ChooseAt(grid, 1, 1, 1);
    TypeAt(grid, 1, 2, {"T2", "1", "1"});
    TypeAt(grid, 1, 8, {"60"});
    ChooseAt(grid, 2, 1, 1);
    TypeAt(grid, 2, 2, {"T3", "1"});
    TypeAt(grid, 2, 7, {"60", "60"});
    ChooseAt(grid, 3, 1, -2);
    TypeAt(grid, 3, 2, {"T4", "3", "4", "5"});
    TypeAt(grid, 4, 2, {"T5", "6", "8", "10"});
    TypeAt(grid, 5, 2, {"X", "1", "1", "3"});
    ASSERT_EQ(e.rows.size(), 6u);
    EXPECT_EQ(e.rows[1].mode, TRI_SAS);
    EXPECT_EQ(e.rows[2].mode, TRI_ASA);
    EXPECT_EQ(e.rows[3].mode, TRI_SSS);
    // A ２角夾辺 row takes only side A and angles B and C.
    EXPECT_EQ(grid->GetItemEditMode(2, 4), 0);
    EXPECT_EQ(grid->GetItemEditMode(2, 7), 1);
    // An empty line put in before T4 closes the first group when solved.
    grid->setFocus();
    grid->SetCurPos(3, 2);
    cmd->OnViewCommand(VCMD_ROW_INSERT);
    ASSERT_EQ(e.rows.size(), 7u);
    EXPECT_FALSE(e.rows[3].IsUsed());

    boxes.clear();
    Button(*dlg, VCMDCALC_BTN_CALC);
    // Sides 1, 1, 3 make no triangle: named, left unsolved.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GE(boxes[0].text.Find("7行目"), 0);
    EXPECT_FALSE(e.rows[6].IsDone());
    const double first = 6 + 2 * std::sqrt(3.0) / 4;
    EXPECT_NEAR(e.rows[0].angC, kPi / 2, 1e-12);
    EXPECT_NEAR(e.rows[1].sideC, 1, 1e-12);
    EXPECT_NEAR(e.rows[2].angA, kPi / 3, 1e-12);
    EXPECT_NEAR(e.rows[2].sideB, 1, 1e-12);
    EXPECT_EQ(e.rows[3].mode, TRI_SUBTOTAL);
    EXPECT_NEAR(e.rows[3].area, first, 1e-12);
    EXPECT_NEAR(e.total, first + 6 + 24, 1e-12);
    CString text;
    grid->GetItemText(3, 8, text);
    EXPECT_EQ(text, CString("計"));
    grid->GetItemText(1, 9, text);
    EXPECT_EQ(text, Man().MRndText(std::sqrt(3.0) / 4, 0));
    EXPECT_EQ(VGetDlgItemText(dlg, TRIDLG_ID_AREA), Man().MRndText(e.total, 0));
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("MiscEndToEnd_tri")));
    // An edited side takes that row's results away until the next 計算.
    TypeAt(grid, 4, 3, {"3"});
    grid->GetItemText(4, 9, text);
    EXPECT_TRUE(text.IsEmpty());
    TypeAt(grid, 4, 3, {"3"});
    Button(*dlg, VCMDCALC_BTN_CALC);

    Button(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    VGdbRec* rec = Stored(TRI_ID);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(frame->GetCalcWork()->GetNum(), 1);

    dlg = dynamic_cast<CmdTriDlg*>(Open(VCMD_CALC_TRI, rec, &cmd));
    ASSERT_NE(dlg, nullptr);
    TriData& r = dlg->Data();
    ASSERT_EQ(r.rows.size(), 7u);
    EXPECT_EQ(r.rows[2].mode, TRI_ASA);
    EXPECT_EQ(r.rows[3].mode, TRI_SUBTOTAL);
    EXPECT_NEAR(r.total, first + 6 + 24, 1e-9);
    EXPECT_EQ(VGetDlgItemText(dlg, TRIDLG_ID_AREA), Man().MRndText(r.total, 0));
    // New rounding settings: the total shows by the new rule.
    Man().GetRnd()->disp[VCADRND_AREA].SetRound(1, 5, 1);
    cmd->OnCmdMessage(VCMD_MSG_ROUNDING, 0, 0);
    EXPECT_EQ(VGetDlgItemText(dlg, TRIDLG_ID_AREA), Man().MRndText(r.total, 0));
    EXPECT_EQ(Man().MRndText(r.total, 0).Find('.'), Man().MRndText(r.total, 0).GetLength() - 2);

    QTemporaryDir dir;
    const Reports out = Write(r, &Man(), dir, "tri");
    EXPECT_NE(out.csv.find("区分,辺A,辺B,辺C,角A,角B,角C,面積\r\n"), std::string::npos) << out.csv;
    EXPECT_NE(out.csv.find(",,,,,,計,"), std::string::npos) << out.csv;
    EXPECT_NE(out.csv.find("X,1.000,1.000,3.000\r\n"), std::string::npos) << out.csv;
    EXPECT_NE(out.html.find("２角夾辺"), std::string::npos);
    EXPECT_NE(out.pdf.find(VCp932ToUtf8("小 計")), std::string::npos) << out.pdf;
    EXPECT_NE(out.pdf.find(VCp932ToUtf8("合 計")), std::string::npos) << out.pdf;
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_EQ(view->GetCmdEventNum(), 0);

    // A block that counts a row it does not hold is not opened for editing, and stays as it is.
    const unsigned char damaged[] = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    rec->SetUserData(VCALC_KEY_DATA, damaged, sizeof damaged);
    boxes.clear();
    view->CmdRun(VCMD_CALC_TRI, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(rec->GetUserDataSize(VCALC_KEY_DATA), sizeof damaged);
}

// The grid's own behaviour: a numbered range in 区分 fills a row each, a pasted mode text sets that
// mode and any other text makes a subtotal, whose cells are shaded apart from a triangle's.
TEST_F(MiscEndToEnd, TriangleGridRangesPastedModesAndShading)
{
    VCmdCalcCmd* cmd = nullptr;
    auto* dlg = dynamic_cast<CmdTriDlg*>(Open(VCMD_CALC_TRI, nullptr, &cmd));
    ASSERT_NE(dlg, nullptr);
    TriData& e = dlg->Data();
    VMiscList* grid = dlg->List(0);
    TypeAt(grid, 0, 2, {"T1~5"});
    ASSERT_EQ(e.rows.size(), 5u);
    EXPECT_EQ(e.rows[4].name, CString("T5"));
    EXPECT_TRUE(e.rows[4].IsUsed());
    EXPECT_GE(grid->GetCnt(), 5);

    grid->SetClipboardItem(1, 1, "２辺夾角");
    EXPECT_EQ(e.rows[1].mode, TRI_SAS);
    grid->SetClipboardItem(2, 1, "三辺");
    EXPECT_EQ(e.rows[2].mode, TRI_SUBTOTAL);
    CString text;
    grid->GetClipboardItem(1, 1, text);
    EXPECT_EQ(text, CString("２辺夾角"));
    // A subtotal row takes nothing typed; its cells carry the subtotal shade, a triangle's cells
    // that its mode does not take the result shade.
    EXPECT_EQ(grid->GetItemEditMode(2, 2), 0);
    EXPECT_EQ(grid->GetItemEditMode(2, 1), 3);
    COLORREF colour = 0;
    ASSERT_EQ(grid->GetItemBackColor(2, 4, &colour), 1);
    EXPECT_EQ(colour, GetCCBListBrushCol(1));
    ASSERT_EQ(grid->GetItemBackColor(1, 5, &colour), 1);
    EXPECT_EQ(colour, GetCCBListBrushCol(2));
    EXPECT_EQ(grid->GetItemBackColor(1, 4, &colour), 0);
    ASSERT_EQ(grid->GetItemBackColor(0, 9, &colour), 1);
    EXPECT_EQ(colour, GetCCBListBrushCol(2));
    // A subtotal without a solved triangle above it stays blank after 計算.
    Button(*dlg, VCMDCALC_BTN_CALC);
    grid->GetItemText(2, 8, text);
    EXPECT_TRUE(text.IsEmpty());
    // Clicking in the drawing changes nothing.
    Pick(cmd, VPt{10, 10}, 0);
    EXPECT_EQ(e.rows.size(), 5u);
    boxes.clear();
    answer = IDYES;
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
}

// A mode picked in the row's drop-down counts the moment it is picked: 計算 and 確定 pressed with
// the list still open compute and store the picked mode.
TEST_F(MiscEndToEnd, TriangleModePickedIsTakenAtOnce)
{
    VCmdCalcCmd* cmd = nullptr;
    auto* dlg = dynamic_cast<CmdTriDlg*>(Open(VCMD_CALC_TRI, nullptr, &cmd));
    ASSERT_NE(dlg, nullptr);
    TriData& e = dlg->Data();
    VMiscList* grid = dlg->List(0);
    TypeAt(grid, 0, 2, {"T1", "3", "4", "5"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_EQ(e.rows[0].mode, TRI_SSS);
    ASSERT_TRUE(e.rows[0].IsDone());

    grid->setFocus();
    grid->SetCurPos(0, 1);
    QTest::keyClick(Focus(), Qt::Key_Space);
    QTest::keyClick(Focus(), Qt::Key_Down);
    EXPECT_EQ(e.rows[0].mode, TRI_SAS);
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(e.rows[0].IsDone());
    EXPECT_NEAR(e.rows[0].sideC, 5, 1e-9);
    grid->setFocus();
    grid->SetCurPos(0, 1);
    QTest::keyClick(Focus(), Qt::Key_Space);
    QTest::keyClick(Focus(), Qt::Key_Down);
    EXPECT_EQ(e.rows[0].mode, TRI_ASA);
    Button(*dlg, VCMDCALC_BTN_OK);
    VGdbRec* rec = Stored(TRI_ID);
    ASSERT_NE(rec, nullptr);
    dlg = dynamic_cast<CmdTriDlg*>(Open(VCMD_CALC_TRI, rec, &cmd));
    ASSERT_NE(dlg, nullptr);
    ASSERT_FALSE(dlg->Data().rows.empty());
    EXPECT_EQ(dlg->Data().rows[0].mode, TRI_ASA);
    EXPECT_TRUE(dlg->Data().rows[0].IsDone());
    Button(*dlg, VCMDCALC_BTN_CANCEL);
}

// The flat triangle 1, 2, 3 typed into a new document's grid is solved: angle C is 180 degrees,
// the area 0, and no row is refused.
TEST_F(MiscEndToEnd, TriangleSolutionSolvesTheFlatTriangleAsTyped)
{
    VCmdCalcCmd* cmd = nullptr;
    auto* dlg = dynamic_cast<CmdTriDlg*>(Open(VCMD_CALC_TRI, nullptr, &cmd));
    ASSERT_NE(dlg, nullptr);
    TriData& e = dlg->Data();
    VMiscList* grid = dlg->List(0);
    TypeAt(grid, 0, 2, {"F1", "1", "2", "3"});
    ASSERT_GE(e.rows.size(), 1u);
    EXPECT_EQ(e.rows[0].mode, TRI_SSS);
    boxes.clear();
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.GetString());
    EXPECT_TRUE(e.rows[0].IsDone());
    EXPECT_NEAR(e.rows[0].angC, kPi, 1e-12);
    EXPECT_NEAR(e.rows[0].angA, 0.0, 1e-12);
    EXPECT_NEAR(e.rows[0].area, 0.0, 1e-12);
    CString text;
    grid->GetItemText(0, 9, text);
    EXPECT_EQ(text, Man().MRndText(0.0, 0));
}

// A row switched to ２辺夾角 in its drop-down and given its two sides only: 計算 names the row
// without empty parentheses and says that angle C is missing and wants typing; typed, it solves.
TEST_F(MiscEndToEnd, TriangleSwitchedModeNamesTheMissingAngle)
{
    VCmdCalcCmd* cmd = nullptr;
    auto* dlg = dynamic_cast<CmdTriDlg*>(Open(VCMD_CALC_TRI, nullptr, &cmd));
    ASSERT_NE(dlg, nullptr);
    VMiscList* grid = dlg->List(0);
    ChooseAt(grid, 0, 1, 1);
    TypeAt(grid, 0, 3, {"3", "4"});
    ASSERT_EQ(dlg->Data().rows.at(0).mode, TRI_SAS);
    boxes.clear();
    Button(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("1行目は２辺夾角の角Cが未入力か０のため、計算できません。角Cを入力して下さい。"));
    boxes.clear();
    TypeAt(grid, 0, 8, {"90"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    EXPECT_NEAR(dlg->Data().rows[0].sideC, 5, 1e-9);
    Button(*dlg, VCMDCALC_BTN_CANCEL);
}
