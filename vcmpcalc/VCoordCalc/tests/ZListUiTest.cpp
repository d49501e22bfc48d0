// The coordinate list's command driven headless over a document with a point table: typing and
// picking rows, the check against the point table, taking its coordinates, registering into it,
// sorting, the SIMA save, the empty send, and 確定 into a calculation that reopens the same.

#include "../../../VSurvComp/tests/VSurvCompCmdFixture.h"
#include "../../../VSurvComp/tests/VSurvCompPrintFixture.h"

#include "CFile.h"
#include "CMemFile.h"
#include "CMenu.h"
#include "VBuffer.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCadData.h"
#include "VCadSIMA.h"
#include "VCadZahyo.h"
#include "VChooser.h"
#include "VCmdIds.h"
#include "VDocMgr.h"
#include "VPoint.h"
#include "VSurvCompCalcEntry.h"
#include "ZCoordCmd.h"
#include "ZListCmd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Cell(VEditList* g, int row, int column)
{
    CString t;
    g->GetItemText(row, column, t);
    return t.str();
}

// K1 (10, 20, height 5), K2 (30, 40) and K3 (50, 60, height 7) in the point table; the list's
// command running over them.
struct ZListFixture : VSurvCompCmdFixture<VCadOpsZList> {
    explicit ZListFixture(VGdbRec* rec = nullptr) : VSurvCompCmdFixture(VCoordCalcCmdEntry, QSize(900, 640))
    {
        Point(1, "K1", 10, 20, 5.0);
        AddPoint(2, "K2", 30, 40);
        Point(3, "K3", 50, 60, 7.0);
        Start(ZCOORD_CMD_ZLIST, rec);
    }
    void Point(unsigned no, const char* name, double x, double y, double h)
    {
        const VPt p{x, y};
        doc.zahyo->AddData(VCadCreateZahyo(no, name, doc.matNo, &p, &h, nullptr, nullptr));
    }
    CmdZListDlg& Dlg() const { return cmd->GetDlg(); }
    VCZWorkData& Elm() const { return Dlg().Elm(); }
    CmdZListList* List() const { return Dlg().GetList(); }
    void Type(int row, int column, const char* text)
    {
        if (row >= List()->GetCnt()) List()->AddRec(row + 1 - List()->GetCnt());
        List()->SetItemText(row, column, text);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < Elm().GetNum(); ++i) out.push_back(Elm().Rec(i)->name.str());
        return out;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& b : boxes) out.push_back(b.text.str());
        return out;
    }
    const double* StoredH(const char* name) const
    {
        const int i = Table()->NameToIdx(name);
        return i >= 0 ? Table()->GetH(i) : nullptr;
    }
};

} // namespace

TEST(ZListCmd, EntryTitleAndPanel)
{
    ZListFixture f;
    ASSERT_TRUE(f.cmd);
    EXPECT_EQ(f.cmd->GetCalcName(), CString("座標リスト"));
    EXPECT_EQ(f.cmd->GetStatusText(), CString("[座標リスト] CTRL+ｸﾘｯｸ:点追加 SHIFT+ｸﾘｯｸ:座標検索。"));
    EXPECT_EQ(f.cmd->GetLayoutKey(), CString("CmdZList1"));
    EXPECT_EQ(f.Elm().GetCalcName(), CString("座標ﾘｽﾄ"));
    EXPECT_EQ(f.Dlg().GetBtnHintText(ZLISTDLG_BTN_REGIST), CString("座標管理に登録を行います"));
    // The list has no 計算 button, and 4006 from the right-button items does nothing.
    EXPECT_EQ(f.Dlg().GetDlgItem(VCMDCALC_BTN_CALC), nullptr);
    f.cmd->ButtonMouseMoveRun(3);
    EXPECT_TRUE(f.boxes.empty());
    EXPECT_EQ(f.List()->GetColNum(), ZLIST_COLS);
    EXPECT_EQ(f.List()->GetKey(), CString("座標リストb"));
    // The main menu's SIMA import is off and its save on while the list runs.
    CCmdUI import(VCMD_FILE_SIMA_IMPORT), save(VCMD_FILE_SIMA_SAVE);
    import.m_bEnabled = TRUE;
    f.cmd->OnUpdateViewCommand(&import);
    f.cmd->OnUpdateViewCommand(&save);
    EXPECT_FALSE(import.m_bEnabled);
    EXPECT_TRUE(save.m_bEnabled);
    // The cell menu (with the sort items) needs a cell.
    CCmdUI menu(VCMD_ROW_MENU);
    menu.m_bEnabled = TRUE;
    if (f.List()->GetCnt() == 0) {
        f.cmd->OnUpdateViewCommand(&menu);
        EXPECT_FALSE(menu.m_bEnabled);
    }
    f.Type(0, ZLIST_COL_NAME, "K1");
    f.Go(f.List(), 0, ZLIST_COL_X);
    f.cmd->OnUpdateViewCommand(&menu);
    EXPECT_TRUE(menu.m_bEnabled);
}

// 印刷 prints under the list's report title, not its calculation name, with the title typed.
TEST(ZListCmd, PrintsUnderTheListTitle)
{
    VSurvCompFakePlotter plot;
    ZListFixture f;
    ASSERT_TRUE(f.cmd);
    f.Type(0, ZLIST_COL_NAME, "K1");
    VSetDlgItemText(&f.Dlg(), VCMDCALC_ID_NAME, "外周");
    {
        VSurvCompMenuAnswer answer("図形印刷");
        f.Press(VCMDCALC_BTN_PRINT);
        EXPECT_EQ(answer.shown, 1);
    }
    {
        VSurvCompMenuAnswer answer("帳票印刷");
        f.Press(VCMDCALC_BTN_PRINT);
    }
    ASSERT_EQ(plot.figs.size(), 1u);
    EXPECT_EQ(plot.figs[0]->name, CString("座標リスト"));
    EXPECT_EQ(plot.figs[0]->seen.title, CString("外周"));
    ASSERT_EQ(plot.lists.size(), 1u);
    EXPECT_EQ(plot.lists[0].first, CString("座標リスト"));
    EXPECT_EQ(plot.lists[0].second, &f.Elm());
}

// Typing: a stored name brings its position and height, a pattern fills a row per match, typed
// coordinates, heights and remarks mark the row in use, and clearing the height cell drops it.
TEST(ZListCmd, TypingRows)
{
    ZListFixture f;
    ASSERT_TRUE(f.cmd);
    f.Type(0, ZLIST_COL_NAME, "K1");
    EXPECT_EQ(Cell(f.List(), 0, ZLIST_COL_X), "10.000");
    EXPECT_EQ(Cell(f.List(), 0, ZLIST_COL_Y), "20.000");
    EXPECT_EQ(Cell(f.List(), 0, ZLIST_COL_H), "5.000");
    f.Type(1, ZLIST_COL_NAME, "K*");
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"K1", "K1", "K2", "K3"}));
    EXPECT_EQ(f.List()->GetCnt(), 4);
    EXPECT_EQ(Cell(f.List(), 2, ZLIST_COL_H), "");
    EXPECT_EQ(f.Elm().Rec(2)->flags, VCZWORK_REC_PT);
    // A name no point bears is taken as it is; nothing but the name is set.
    f.Type(4, ZLIST_COL_NAME, "N1");
    EXPECT_EQ(f.Elm().Rec(4)->flags, 0);
    EXPECT_EQ(Cell(f.List(), 4, ZLIST_COL_X), "");
    f.Type(4, ZLIST_COL_X, "1.5");
    f.Type(4, ZLIST_COL_Y, "2.25");
    EXPECT_EQ(Cell(f.List(), 4, ZLIST_COL_X), "1.500");
    EXPECT_EQ(Cell(f.List(), 4, ZLIST_COL_H), "");
    f.Type(4, ZLIST_COL_H, "3");
    EXPECT_EQ(Cell(f.List(), 4, ZLIST_COL_H), "3.000");
    f.Type(5, ZLIST_COL_REMARK, "杭");
    EXPECT_EQ(f.Elm().Rec(5)->flags, VCZWORK_REC_PT);
    EXPECT_EQ(Cell(f.List(), 5, ZLIST_COL_REMARK), "杭");
    f.List()->InitCol(4, ZLIST_COL_H);
    EXPECT_EQ(f.Elm().Rec(4)->flags, VCZWORK_REC_PT);
    EXPECT_EQ(Cell(f.List(), 0, ZLIST_COL_NO), "1");
    EXPECT_TRUE(f.boxes.empty());
}

// SHIFT+click takes the stored point (name, position, height), CTRL+click the position itself with
// the height kept; each moves the cursor down a row; a plain click finds the nearest row.
TEST(ZListCmd, PicksAndNearestRow)
{
    ZListFixture f;
    ASSERT_TRUE(f.cmd);
    const VCMat* mat = f.Elm().GetMat();
    ASSERT_NE(mat, nullptr);
    VPt paper{50, 60};
    VMatrixUP(paper, mat->GetVGMat());
    f.Go(f.List(), 0, ZLIST_COL_NAME);
    f.Dlg().SetRowFromZahyo(paper, VPt{50, 60});
    ASSERT_EQ(f.Elm().GetNum(), 2);
    const VCZWorkRec* r = f.Elm().Rec(0);
    EXPECT_EQ(r->name, CString("K3"));
    EXPECT_EQ(r->h, 7.0);
    EXPECT_EQ(r->flags, VCZWORK_REC_PT | VCZWORK_REC_H);
    EXPECT_EQ(f.List()->GetCurRec(), 1);
    f.Type(1, ZLIST_COL_H, "9");
    f.Go(f.List(), 1, ZLIST_COL_X);
    f.Dlg().SetRowFromClick(VPt{3, 4});
    r = f.Elm().Rec(1);
    EXPECT_EQ(r->x, 3.0);
    EXPECT_EQ(r->y, 4.0);
    EXPECT_EQ(r->h, 9.0);
    EXPECT_EQ(r->flags, VCZWORK_REC_PT | VCZWORK_REC_H);
    EXPECT_EQ(f.List()->GetCurRec(), 2);
    EXPECT_EQ(f.List()->GetCurCol(), ZLIST_COL_X);
    f.Dlg().SelectNearestRow(VPt{49, 59});
    EXPECT_EQ(f.List()->GetCurRec(), 0);
    f.Dlg().SelectNearestRow(VPt{2, 2});
    EXPECT_EQ(f.List()->GetCurRec(), 1);
}

// The check marks what differs from the point table; taking coordinates clears the marks, takes
// the stored position and height of the names found and tells whether any was found.
TEST(ZListCmd, CheckAndTakeCoordinates)
{
    ZListFixture f;
    ASSERT_TRUE(f.cmd);
    f.Type(0, ZLIST_COL_NAME, "K1");
    f.Type(0, ZLIST_COL_X, "11");
    f.Type(1, ZLIST_COL_NAME, "N9");
    f.Type(1, ZLIST_COL_X, "1");
    f.Press(ZLISTDLG_BTN_CHECK);
    EXPECT_EQ(f.Elm().Rec(0)->flags & 0xF0, VCZWORK_REC_DIFFX);
    EXPECT_EQ(f.Elm().Rec(1)->flags & 0xF0, VCZWORK_REC_NONAME);
    COLORREF back = 0, text = 0;
    EXPECT_EQ(f.List()->GetItemBackColor(0, ZLIST_COL_X, &back), 1);
    EXPECT_EQ(back, GetCCBListBrushCol(5));
    EXPECT_EQ(f.List()->GetItemFontColor(0, ZLIST_COL_X, &text), 1);
    EXPECT_EQ(text, GetCCBListFontCol(1));
    EXPECT_EQ(f.List()->GetItemFontColor(0, ZLIST_COL_Y, &text), 0);
    f.Press(ZLISTDLG_BTN_TAKE);
    EXPECT_EQ(f.Elm().Rec(0)->x, 10.0);
    EXPECT_EQ(f.Elm().Rec(0)->flags, VCZWORK_REC_PT | VCZWORK_REC_H);
    EXPECT_EQ(f.Elm().Rec(1)->flags, VCZWORK_REC_PT); // not stored: marks cleared, position kept
    EXPECT_EQ(f.Elm().Rec(1)->x, 1.0);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].text, CString("座標管理からデータ情報が更新されました。"));
    EXPECT_EQ(f.boxes[0].caption, CString("座標ﾘｽﾄ"));
    f.Elm().Rec(0)->name = "N8";
    f.Press(ZLISTDLG_BTN_TAKE);
    EXPECT_EQ(f.Texts().back(), "座標管理に同じ点名のデータはありません。");
    EXPECT_EQ(f.boxes.back().type & MB_ICONERROR, UINT(MB_ICONERROR));
}

// 登録: new names get the next numbers in list order, stored names move, a row without height
// removes the stored height, and with "同一点名は登録しない" stored names are left alone.
TEST(ZListCmd, RegisterIntoThePointTable)
{
    ZListFixture f;
    ASSERT_TRUE(f.cmd);
    f.Type(0, ZLIST_COL_NAME, "K1");
    f.Type(0, ZLIST_COL_X, "100");
    f.Elm().Rec(0)->flags &= static_cast<BYTE>(~VCZWORK_REC_H);
    f.Type(1, ZLIST_COL_NAME, "N1");
    f.Type(1, ZLIST_COL_X, "1");
    f.Type(1, ZLIST_COL_H, "2");
    f.Type(2, ZLIST_COL_NAME, "N2");
    f.Type(2, ZLIST_COL_Y, "5");
    f.Type(3, ZLIST_COL_NAME, "NOPOS"); // not in use: not registered
    const int jobs = f.doc.undo.GetUndoNum();
    f.Press(ZLISTDLG_BTN_REGIST);
    EXPECT_EQ(f.Texts(), std::vector<std::string>{"座標管理に登録されました。"});
    EXPECT_EQ(f.doc.undo.GetUndoNum(), jobs + 1);
    VPt at;
    unsigned no = 0;
    ASSERT_TRUE(f.PointAt("K1", &at, &no));
    EXPECT_NEAR(at.x, 100.0, 1e-9);
    EXPECT_EQ(no, 1u);
    EXPECT_EQ(f.StoredH("K1"), nullptr);
    ASSERT_TRUE(f.PointAt("N1", &at, &no));
    EXPECT_EQ(no, 4u);
    ASSERT_NE(f.StoredH("N1"), nullptr);
    EXPECT_EQ(*f.StoredH("N1"), 2.0);
    ASSERT_TRUE(f.PointAt("N2", &at, &no));
    EXPECT_EQ(no, 5u);
    EXPECT_EQ(f.Table()->NameToIdx("NOPOS"), -1);
    // The check ran after registering: every registered row matches now.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.Elm().Rec(i)->flags & 0xF0, 0) << i;
    // One step of the history.
    VBuffer redraw;
    f.doc.undo.ExecuteUndo(&redraw);
    f.Table()->Init(f.doc.page->cdb.get());
    EXPECT_EQ(f.Table()->NameToIdx("N1"), -1);
    ASSERT_TRUE(f.PointAt("K1", &at));
    EXPECT_NEAR(at.x, 10.0, 1e-9);

    ZListFixture g;
    ASSERT_TRUE(g.cmd);
    g.Type(0, ZLIST_COL_NAME, "K*");
    dynamic_cast<QAbstractButton*>(g.Dlg().GetDlgItem(ZLISTDLG_ID_NOSAME))->click();
    EXPECT_EQ(g.Elm().GetZWFlag(), VCZWORK_FLAG_NOSAME);
    g.Type(0, ZLIST_COL_X, "999");
    g.Press(ZLISTDLG_BTN_REGIST);
    EXPECT_EQ(g.Texts(), std::vector<std::string>{"座標管理に登録するデータはありません。"});
    ASSERT_TRUE(g.PointAt("K1", &at));
    EXPECT_EQ(at.x, 10.0);
}

// The sort items of a cell's menu sort by the column (▼ modes 0 to 3, ▲ 50 to 53).
TEST(ZListCmd, SortItems)
{
    ZListFixture f;
    ASSERT_TRUE(f.cmd);
    f.Type(0, ZLIST_COL_NAME, "K*");
    CMenu menu;
    menu.CreatePopupMenu();
    f.List()->RClickPupupMenu(0, ZLIST_COL_X, &menu);
    ASSERT_EQ(menu.GetMenuItemCount(), 2);
    EXPECT_EQ(menu.GetMenuString(0), CString("X座標ソート [▼]"));
    EXPECT_EQ(menu.GetMenuItemID(1), 251u);
    CMenu none;
    none.CreatePopupMenu();
    f.List()->RClickPupupMenu(0, ZLIST_COL_REMARK, &none);
    EXPECT_EQ(none.GetMenuItemCount(), 0);
    f.List()->RClickPupupMenuCommand(0, ZLIST_COL_X, 251);
    EXPECT_EQ(f.Elm().GetSortMode(), 51);
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"K3", "K2", "K1"}));
    f.List()->RClickPupupMenuCommand(0, ZLIST_COL_NAME, 200);
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"K1", "K2", "K3"}));
}

// The SIMA save replaces only the file name's own extension, and the file reads back as the list.
TEST(ZListCmd, SimaSave)
{
    ZListFixture f;
    ASSERT_TRUE(f.cmd);
    f.Type(0, ZLIST_COL_NAME, "K*");
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("site.v2"));
    const QString chosen = dir.path() + "/site.v2/points.txt";
    VFileChooserRequest asked;
    auto previous = VSetFileChooserHandler([&](const VFileChooserRequest& r, CString* path) {
        asked = r;
        *path = QFile::encodeName(chosen).constData();
        return 1;
    });
    f.cmd->OnViewCommand(VCMD_FILE_SIMA_SAVE);
    VSetFileChooserHandler(previous);
    EXPECT_EQ(asked.filter, CString("sima (*.sim)|*.sim||"));
    EXPECT_EQ(asked.open, 0);
    const QString written = dir.path() + "/site.v2/points.sim";
    ASSERT_TRUE(QFile::exists(written));
    EXPECT_FALSE(QFile::exists(chosen));
    CFile in;
    ASSERT_TRUE(in.Open(QFile::encodeName(written).constData(), CFile::modeRead));
    VCZWorkData back;
    ASSERT_EQ(VCadReadSIMA(&in, &back, nullptr, 0), 1);
    ASSERT_EQ(back.GetNum(), 3);
    EXPECT_EQ(back.Rec(2)->name, CString("K3"));
    EXPECT_EQ(back.Rec(2)->x, 50.0);
    EXPECT_EQ(back.Rec(2)->h, 7.0);
    EXPECT_TRUE(f.boxes.empty());

    // A folder that cannot take the file.
    previous = VSetFileChooserHandler([&](const VFileChooserRequest&, CString* path) {
        *path = QFile::encodeName(dir.path() + "/missing/x.sim").constData();
        return 1;
    });
    f.cmd->OnViewCommand(VCMD_FILE_SIMA_SAVE);
    VSetFileChooserHandler(previous);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].text, CString("書き込みに失敗しました。"));
    EXPECT_EQ(f.boxes[0].caption, CString("SIMA保存"));
}

// Sending an empty list says so and opens neither the settings nor the port.
TEST(ZListCmd, EmptySendOpensNothing)
{
    ZListFixture f;
    ASSERT_TRUE(f.cmd);
    bool dialog = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            dialog = true;
            m->close();
        }
    });
    f.Dlg().RunTotalStation(ZLIST_TS_SEND);
    QApplication::processEvents();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(f.Texts(), std::vector<std::string>{"転送するデータがありません。"});
    EXPECT_EQ(f.boxes[0].caption, CString("座標ﾘｽﾄ"));
}

// 確定 stores the list with its switches; reopened, the same rows and switches come back.
TEST(ZListCmd, CommitAndReopen)
{
    VGdbRec* stored = nullptr;
    {
        ZListFixture f;
        ASSERT_TRUE(f.cmd);
        f.Type(0, ZLIST_COL_NAME, "K*");
        f.Type(0, ZLIST_COL_REMARK, "基準");
        dynamic_cast<QAbstractButton*>(f.Dlg().GetDlgItem(ZLISTDLG_ID_XY))->click();
        dynamic_cast<QAbstractButton*>(f.Dlg().GetDlgItem(ZLISTDLG_ID_REMARK))->click();
        VSetDlgItemText(&f.Dlg(), VCMDCALC_ID_NAME, "現場A");
        f.Press(VCMDCALC_BTN_OK);
        stored = f.Dlg().GetRec();
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->GetName(), CString("現場A"));
        // Nothing entered into the point table.
        EXPECT_EQ(f.Table()->GetLastPtNo(), 3u);

        f.Start(ZCOORD_CMD_ZLIST, stored);
        ASSERT_TRUE(f.cmd);
        EXPECT_EQ(f.Names(), (std::vector<std::string>{"K1", "K2", "K3"}));
        EXPECT_EQ(f.Elm().Rec(0)->remark, CString("基準"));
        EXPECT_EQ(f.Elm().GetZWFlag(), VCZWORK_FLAG_XY | VCZWORK_FLAG_REMARK);
        EXPECT_TRUE(dynamic_cast<QAbstractButton*>(f.Dlg().GetDlgItem(ZLISTDLG_ID_XY))->isChecked());
        EXPECT_FALSE(dynamic_cast<QAbstractButton*>(f.Dlg().GetDlgItem(ZLISTDLG_ID_Z))->isChecked());
        EXPECT_EQ(VGetDlgItemText(&f.Dlg(), VCMDCALC_ID_NAME), CString("現場A"));
    }
}
