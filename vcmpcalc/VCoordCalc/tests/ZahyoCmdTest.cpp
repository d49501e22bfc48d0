// 座標管理 driven headless over a document's point table: the rows a table gives, names typed
// (ranges, a name another point bears), coordinates and heights, CTRL+ and SHIFT+clicks,
// hiding and showing, deleting (the rows stay), and the document without a point table.

#include "../../../VSurvComp/tests/VSurvCompDocFixture.h"

#include "VBuffer.h"
#include "VCadData.h"
#include "VCadZahyo.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompCalcEntry.h"
#include "ZCoordCmd.h"
#include "ZahyoCmd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct ZahyoFixture {
    std::unique_ptr<VSurvCompDoc> doc;
    std::unique_ptr<VCadOpsZahyo> cmd;
    std::vector<VMessageBoxRequest> boxes;
    int answer = IDOK;
    VMessageBoxHandler previous;

    explicit ZahyoFixture(int storage = 1) : doc(std::make_unique<VSurvCompDoc>(storage))
    {
        previous = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return answer;
        });
    }
    ~ZahyoFixture()
    {
        if (cmd) cmd->End();
        cmd.reset();
        VSetMessageBoxHandler(previous);
    }
    void Add(unsigned no, const char* name, double x, double y)
    {
        const VPt p{x, y};
        doc->zahyo->AddData(VCadCreateZahyo(no, name, doc->matNo, &p, nullptr, nullptr, nullptr));
    }
    bool Start()
    {
        cmd.reset(static_cast<VCadOpsZahyo*>(VCoordCalcCmdEntry(&doc->man, ZCOORD_CMD_ZAHYO, VSURVCOMP_ENTRY_NEW, 0)));
        if (!cmd) return false;
        cmd->Begin();
        CmdZahyoDlg& d = cmd->Dlg();
        if (!d.IsCreated() && !cmd->GetCmdPanelAttachUserWnd(VDOCMGR_PANEL_CMD1)) return false;
        d.resize(600, 700);
        d.show();
        QApplication::setActiveWindow(&d);
        return QTest::qWaitForWindowActive(&d) && Grid();
    }
    CmdZahyoList* Grid() const { return cmd->Dlg().GetList(); }
    VCadZahyo& Table() const { return cmd->Dlg().Zahyo(); }
    CString Cell(int row, int column) const
    {
        CString t;
        Grid()->GetItemText(row, column, t);
        return t;
    }
    void Press(UINT id)
    {
        auto* button = dynamic_cast<QAbstractButton*>(cmd->Dlg().GetDlgItem(static_cast<int>(id)));
        // 表示 and 非表示 show pictures of their own.
        if (id == ZAHYO_BTN_SHOW || id == ZAHYO_BTN_HIDE) {
            EXPECT_FALSE(button->icon().isNull());
        }
        button->click();
    }
    void Select(std::initializer_list<int> rows)
    {
        for (int r : rows) Grid()->SetSelect(r, 1);
    }
};

} // namespace

TEST(Zahyo, EntryAnswersOnlyANewCommand)
{
    VSurvCompDoc d;
    std::unique_ptr<VCadOpsEvent> made(VCoordCalcCmdEntry(&d.man, ZCOORD_CMD_ZAHYO, VSURVCOMP_ENTRY_NEW, 0));
    ASSERT_NE(dynamic_cast<VCadOpsZahyo*>(made.get()), nullptr);
    EXPECT_EQ(made->GetRButtonMouseMoveCmdTitle(1), CString("終了"));
    EXPECT_TRUE(made->GetRButtonMouseMoveCmdTitle(0).IsEmpty());
    for (WPARAM op : {WPARAM(1), WPARAM(30), WPARAM(31)}) {
        VSurvCompEntryElmPrm prm;
        EXPECT_EQ(VCoordCalcCmdEntry(&d.man, ZCOORD_CMD_ZAHYO, op, reinterpret_cast<LPARAM>(&prm)), nullptr);
        EXPECT_EQ(prm.elm, nullptr);
    }
}

TEST(Zahyo, NoPointTableSaysSoAndQuits)
{
    ZahyoFixture f(0);
    f.cmd.reset(static_cast<VCadOpsZahyo*>(VCoordCalcCmdEntry(&f.doc->man, ZCOORD_CMD_ZAHYO, VSURVCOMP_ENTRY_NEW, 0)));
    ASSERT_TRUE(f.cmd);
    f.cmd->Begin();
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].text, CString("座標データが存在しません？"));
    EXPECT_EQ(f.boxes[0].caption, CString("座標管理"));
    EXPECT_FALSE(f.cmd->Dlg().IsCreated());
}

// One row per number up to the largest, at least one; room for 1,000 rows or 100 beyond.
TEST(Zahyo, RowsFollowTheLargestNumber)
{
    struct Case {
        unsigned last;
        int rows, max;
    };
    for (const Case& c : {Case{0, 1, 1000}, Case{7, 7, 1000}, Case{1500, 1500, 1600}}) {
        SCOPED_TRACE(c.last);
        ZahyoFixture f;
        if (c.last) f.Add(c.last, "L", 1, 2);
        ASSERT_TRUE(f.Start());
        EXPECT_EQ(f.Grid()->GetCnt(), c.rows);
        EXPECT_EQ(f.Grid()->GetMax(), c.max);
        EXPECT_EQ(f.Cell(c.rows - 1, 0), CString(std::to_string(c.rows).c_str()));
    }
}

TEST(Zahyo, NamesTyped)
{
    ZahyoFixture f;
    f.Add(1, "A", 0, 0);
    f.Add(2, "B", 10, 0);
    f.Add(4, "D", 30, 0);
    f.doc->man.GetCalcJkn()->ptNameStep = 1;
    ASSERT_TRUE(f.Start());
    ASSERT_EQ(f.Grid()->GetCnt(), 4);
    // A range fills the rows from the edited one on, number by number: the empty row gets a new
    // point, the point already in the next row takes its name, and a row is added for the last.
    EXPECT_EQ(f.Grid()->SetItemText(2, 1, "P1~P3"), 1);
    EXPECT_EQ(f.Table().GetName(2), CString("P1"));
    EXPECT_EQ(f.Table().GetName(3), CString("P2"));
    EXPECT_EQ(f.Table().GetName(4), CString("P3"));
    EXPECT_EQ(f.Table().GetLastPtNo(), 5u);
    EXPECT_EQ(f.Grid()->GetCnt(), 5);
    EXPECT_EQ(f.Cell(4, 1), CString("P3"));
    EXPECT_TRUE(f.Cell(4, 2).IsEmpty()); // a new point has no position yet
    EXPECT_TRUE(f.boxes.empty());

    // A name another point bears is refused with the message; the row keeps its name.
    f.Grid()->SetCurPos(1, 1);
    EXPECT_EQ(f.Grid()->SetItemText(1, 1, "P3"), 0);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].caption, CString("新点登録"));
    EXPECT_GE(f.boxes[0].text.Find("P3"), 0);
    EXPECT_EQ(f.Table().GetName(1), CString("B"));
    EXPECT_EQ(f.Grid()->GetCurRec(), 1);
}

TEST(Zahyo, CoordinatesAndHeights)
{
    ZahyoFixture f;
    f.Add(1, "A", 1, 2);
    ASSERT_TRUE(f.Start());
    EXPECT_EQ(f.Grid()->GetItemEditMode(1, 2), 0); // no point in row 2: nothing to type into
    EXPECT_EQ(f.Grid()->SetItemText(0, 2, "123.456"), 1);
    EXPECT_EQ(f.Table().GetPt(0)->pt.x, 123.456);
    EXPECT_EQ(f.Table().GetPt(0)->pt.y, 2.0);
    EXPECT_EQ(f.Grid()->SetItemText(0, 3, ""), 1); // an empty coordinate changes nothing
    EXPECT_EQ(f.Table().GetPt(0)->pt.y, 2.0);
    EXPECT_EQ(f.Grid()->SetItemText(0, 4, "45.5"), 1);
    ASSERT_NE(f.Table().GetH(0), nullptr);
    EXPECT_EQ(*f.Table().GetH(0), 45.5);
    EXPECT_EQ(f.Cell(0, 4), f.doc->man.ZRndText(45.5, 0));
    EXPECT_EQ(f.Grid()->SetItemText(0, 4, ""), 1); // an emptied height is removed
    EXPECT_EQ(f.Table().GetH(0), nullptr);
    EXPECT_TRUE(f.Cell(0, 4).IsEmpty());
}

TEST(Zahyo, ClicksAddAndMovePoints)
{
    ZahyoFixture f;
    f.Add(1, "A", 0, 0);
    f.Add(3, "C", 0, 0);
    ASSERT_TRUE(f.Start());
    // On an empty row the click makes that row's point, with no name.
    f.Grid()->SetCurPos(1, 1);
    f.cmd->Dlg().AddPtFromClick(VPt{5, 6});
    int i = f.Table().PtNoToIdx(2);
    ASSERT_NE(f.Table().GetPt(i), nullptr);
    EXPECT_EQ(f.Table().GetPt(i)->pt.x, 5.0);
    EXPECT_TRUE(f.Table().GetName(i).IsEmpty());
    // On a used row, the next number after the largest.
    f.cmd->Dlg().AddPtFromClick(VPt{7, 8});
    ASSERT_NE(f.Table().GetPt(3), nullptr);
    EXPECT_EQ(f.Table().GetPt(3)->pt.y, 8.0);
    EXPECT_EQ(f.Grid()->GetCnt(), 4);
    EXPECT_EQ(f.Grid()->GetCurRec(), 3);
    // SHIFT+click moves the cursor row's point; on a row without one nothing happens.
    f.Grid()->SetCurPos(0, 1);
    f.cmd->Dlg().ChgPtFromClick(VPt{50, 60});
    EXPECT_EQ(f.Table().GetPt(0)->pt.x, 50.0);
    EXPECT_EQ(f.Table().GetPt(0)->pt.y, 60.0);
    EXPECT_EQ(f.Cell(0, 2), f.doc->man.ZRndText(50, 0));
    f.Grid()->SetCnt(6);
    f.Grid()->SetCurPos(5, 1);
    f.cmd->Dlg().ChgPtFromClick(VPt{1, 1});
    EXPECT_EQ(f.Table().GetRec(5), nullptr);
}

TEST(Zahyo, HideShowAndDelete)
{
    ZahyoFixture f;
    for (unsigned n = 1; n <= 4; ++n) f.Add(n, ("P" + std::to_string(n)).c_str(), n, n);
    ASSERT_TRUE(f.Start());
    f.Select({0, 1, 2});
    f.Press(ZAHYO_BTN_HIDE);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(f.Cell(r, 5), CString("×"));
        EXPECT_TRUE(f.Table().GetRec(r)->IsFlagOk(ZAHYO_FLAG_HIDE));
    }
    EXPECT_EQ(f.Cell(3, 5), CString("○"));
    f.Press(ZAHYO_BTN_SHOW);
    EXPECT_EQ(f.Cell(0, 5), CString("○"));
    f.Grid()->LDblClick(3, 5);
    EXPECT_EQ(f.Cell(3, 5), CString("×"));
    // The highlight of selected rows never outlives the command.
    EXPECT_TRUE(f.Table().GetRec(0)->IsFlagOk(ZAHYO_FLAG_HILITE));

    // The grid's own row delete deletes nothing: only 削除 does, after asking.
    f.Select({3});
    EXPECT_EQ(f.Grid()->IsDelete(), 0);
    f.Grid()->DeleteRec();
    EXPECT_EQ(f.doc->zahyo->GetDataNum(), 4);
    // Cancel keeps everything; OK deletes the points, not the rows.
    f.answer = IDCANCEL;
    f.Press(ZAHYO_BTN_DELETE);
    EXPECT_EQ(f.doc->zahyo->GetDataNum(), 4);
    for (int r = 0; r < 4; ++r) f.Grid()->ResetSelect(r, -1);
    f.Select({3});
    f.answer = IDOK;
    f.Press(ZAHYO_BTN_DELETE);
    EXPECT_EQ(f.doc->zahyo->GetDataNum(), 3);
    EXPECT_EQ(f.Grid()->GetCnt(), 4);
    EXPECT_EQ(f.Cell(3, 0), CString("4"));
    EXPECT_TRUE(f.Cell(3, 1).IsEmpty());
    EXPECT_EQ(f.Table().GetLastPtNo(), 3u);
    // The next CTRL+click from a used row takes the freed number again.
    f.Grid()->SetCurPos(0, 1);
    f.cmd->Dlg().AddPtFromClick(VPt{9, 9});
    EXPECT_NE(f.Table().GetRec(3), nullptr);

    VCadZahyo& table = f.Table();
    VGdbRec* first = const_cast<VGdbRec*>(table.GetRec(0));
    f.cmd->End();
    EXPECT_FALSE(first->IsFlagOk(ZAHYO_FLAG_HILITE));
    f.cmd.reset();
}

// Points entered by a calculation's 確定 (one step of the history) and then deleted here, where
// nothing is recorded: undoing the calculation afterwards must not touch the deleted point.
TEST(Zahyo, UndoAfterDeletingACommittedPoint)
{
    ZahyoFixture f;
    f.Add(1, "A", 0, 0);
    {
        std::unique_ptr<VCadOpsEvent> cmd(VCoordCalcCmdEntry(&f.doc->man, ZCOORD_CMD_ZMAT1, VSURVCOMP_ENTRY_NEW, 0));
        auto* mat = static_cast<VCadOpsZPair*>(cmd.get());
        mat->Begin();
        CmdZPairDlg& dlg = mat->GetDlg();
        dlg.GetPtList()->AddRec(1);
        ASSERT_EQ(dlg.GetPtList()->SetItemText(0, 1, "A"), 1);
        ASSERT_EQ(dlg.GetPtList()->SetItemText(0, 4, "B"), 1);
        dlg.RunButton(VCMDCALC_BTN_OK);
        mat->End();
    }
    ASSERT_EQ(f.doc->zahyo->GetDataNum(), 2);
    ASSERT_TRUE(f.Start());
    f.Grid()->ResetSelect(-1, -1);
    f.Select({1});
    f.Press(ZAHYO_BTN_DELETE);
    ASSERT_EQ(f.doc->zahyo->GetDataNum(), 1);
    f.cmd->End();
    f.cmd.reset();
    VBuffer redraw;
    f.doc->undo.ExecuteUndo(&redraw);
    EXPECT_EQ(f.doc->calc->GetDataNum(), 0);
    EXPECT_EQ(f.doc->zahyo->GetDataNum(), 1); // A was there before
}

// Texts typed into the coordinate cells as a user types them: what is no number, or no
// coordinate a plane rectangular system holds (beyond ±10,000 km), is refused and the point keeps
// its position; a well-formed value is stored.
TEST(Zahyo, TypedCoordinatesAreRefusedWhole)
{
    ZahyoFixture f;
    f.Add(1, "A", 1080.25, 2.5);
    ASSERT_TRUE(f.Start());
    struct Row {
        int column;
        const char* typed;
        double stored; // the X or Y the point holds afterwards
    } rows[] = {
        {2, "12a", 1080.25}, {3, "abc", 2.5},         {2, "xyz", 1080.25},           {2, "123456789012345678", 1080.25},
        {3, "1e20", 2.5},    {3, "-10000000.5", 2.5}, {2, "-9999999.5", -9999999.5}, {3, "12.5", 12.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        f.Grid()->setFocus();
        f.Grid()->SetCurPos(0, row.column);
        for (const char* c = row.typed; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const VPt& at = f.Table().GetPt(0)->pt;
        EXPECT_NEAR(row.column == 2 ? at.x : at.y, row.stored, 1e-6);
        EXPECT_EQ(f.Cell(0, row.column), f.doc->man.ZRndText(row.stored, 0));
    }
    EXPECT_NEAR(f.Table().GetPt(0)->pt.x, -9999999.5, 1e-6);
}
