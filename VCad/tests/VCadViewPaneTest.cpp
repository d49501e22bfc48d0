// The calc-work pane, the element context menu, the frame's edit commands and the selection
// rules of the drawing view, driven through the real program started in-process.

#include "VCadViewFixture.h"

#include "VCadActions.h"

#include "CCmdUI.h"
#include "MainFrm.h"
#include "MainFrmPanes.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCPack.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
#include "VCadCalcWork.h"
#include "VCadCtxMenu.h"
#include "VCadData.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadEdit.h"
#include "VCadJkn.h"
#include "VCadOpsEvent.h"
#include "VCadPage.h"
#include "VCadSrch.h"
#include "VCadView.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VString.h"
#include "VSurvCompWork.h"
#include "VSysReg.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace vcadviewtest;

namespace {

using VCadPaneTest = VCadViewFixture;

// The ids and texts of a menu in order; separators as "-", submenus by their caption and "[...]".
std::vector<std::string> Flatten(const VCadPopup& menu)
{
    std::vector<std::string> out;
    for (const VCadPopupItem& item : menu) {
        if (item.IsSeparator())
            out.push_back("-");
        else if (!item.items.empty())
            out.push_back(std::string("[") + item.text.GetString() + "]");
        else
            out.push_back(std::to_string(item.id));
    }
    return out;
}

UINT Ticked(CMainFrame* frame, UINT id, BOOL* enabled = nullptr)
{
    CCmdUI ui(id);
    EXPECT_NE(VCadFindAction(id), nullptr) << id;
        VCadUpdateAction(frame, &ui);
    if (enabled) *enabled = ui.m_bEnabled;
    return static_cast<UINT>(ui.m_nCheck);
}

} // namespace

// The pane lists the page's calc works with their texts, and the cursor row's record carries the
// highlight of the paper colour; moving the cursor takes it off the previous record.
TEST_F(VCadPaneTest, CalcWorkListShowsRowsAndHighlightsTheCursorRecord)
{
    ASSERT_TRUE(frame->GetPaneParts()->IsCalcListWindow());
    EXPECT_EQ(frame->GetPane(301)->widget(), Pane());
    EXPECT_EQ(Pane()->GetList()->GetCnt(), 0);

    VGdbRec* a = AddWork(202, "A1", 1000000000);
    VGdbRec* b = AddWork(201, "B2", 1100000000);
    AddWork(219, "C3", 1200000000);
    view->m_docMgr.ResetCalcWorkList();
    ASSERT_EQ(Pane()->GetList()->GetCnt(), 3);
    EXPECT_EQ(Cell(0, 0), CString("1"));
    EXPECT_EQ(Cell(0, 1), CString("閉合トラバース"));
    EXPECT_EQ(Cell(0, 2), CString("A1"));
    EXPECT_EQ(Cell(0, 3), FormatCalcTime(1000000000));
    EXPECT_EQ(Cell(0, 5), CString("○"));
    EXPECT_EQ(Cell(1, 5), CString("－"));
    EXPECT_EQ(Cell(2, 1), CString(""));
    EXPECT_EQ(Pane()->GetSelCalcWork(), a);
    EXPECT_EQ(view->m_docMgr.GetSelCalcWork(), a);

    // Black paper takes the one highlight, any other paper colour the other.
    ASSERT_EQ(view->GetPaperCol(), 0u);
    EXPECT_TRUE(a->IsFlagOk(kCalcWorkHiBlack));
    frame->GetCadJkn()->backCol = RGB(255, 255, 255);
    view->m_docMgr.SetSelCalcWork(b);
    EXPECT_EQ(Pane()->GetSelCalcWork(), b);
    EXPECT_FALSE(a->IsFlagOk(kCalcWorkHiPaper | kCalcWorkHiBlack));
    EXPECT_TRUE(b->IsFlagOk(kCalcWorkHiPaper));
    EXPECT_FALSE(b->IsFlagOk(kCalcWorkHiBlack));

    EXPECT_TRUE(frame->GetPane(301)->grab().save(VTestShotPath("AlvaneCAD_calcwork")));
}

// A double click on a row (not on the display or condition column) reopens its calculation
// through the calculation's own command.
TEST_F(VCadPaneTest, DoubleClickReopensTheCalculation)
{
    AddWork(201, "z", 1);
    AddWork(202, "t", 2);
    view->m_docMgr.ResetCalcWorkList();
    Pane()->GetList()->SetCurPos(1, 2);
    Pane()->GetList()->LDblClick(1, 2);
    QApplication::processEvents();
    EXPECT_EQ(view->m_lastCmdId, 20202u);
    EXPECT_EQ(view->m_docMgr.GetMessageText(), CString("sub 202"));
    EXPECT_TRUE(view->IsCmdBusy());

    // Reopening while another command runs replaces that command.
    frame->OnRunCommand(20003);
    QApplication::processEvents();
    ASSERT_EQ(view->m_lastCmdId, 20003u);
    Pane()->GetList()->LDblClick(1, 2);
    QApplication::processEvents();
    EXPECT_EQ(view->m_lastCmdId, 20202u);
    ASSERT_EQ(view->GetCmdEventNum(), 1);
    EXPECT_EQ(dynamic_cast<VCadOpsEvent*>(view->GetCmdEvent(0))->GetHelpId(), 20202u);
}

// Header clicks: "番号" selects every row; each sortable header flips between its two orders.
TEST_F(VCadPaneTest, HeaderClicksSelectAllAndSortBothWays)
{
    AddWork(203, "B", 3);
    AddWork(202, "C", 1);
    AddWork(204, "A", 2);
    view->m_docMgr.ResetCalcWorkList();
    CalcList* list = Pane()->GetList();
    VSurvCompWork* work = frame->GetCalcWork();
    list->TClick(0);
    EXPECT_EQ(list->GetSelectCnt(), 3);

    struct Case {
        int column;
        BYTE mode;
        const char* first;
    };
    const Case cases[] = {{1, 52, "A"}, {1, 2, "C"}, {2, 51, "C"}, {2, 1, "A"}, {3, 53, "B"}, {4, 4, "C"}};
    for (const Case& c : cases) {
        list->TClick(c.column);
        EXPECT_EQ(work->GetSortMode(), c.mode) << c.column;
        EXPECT_EQ(work->GetName(0), CString(c.first)) << c.column;
    }
}

// Delete asks first and only OK deletes; the cursor goes to the row now at the first deleted
// index, or the new last row, and the drawing is marked modified. Copy appends copies made at one
// time and puts the cursor on the first copy.
TEST_F(VCadPaneTest, DeleteAndCopyAskFirstAndKeepTheCursorSensible)
{
    for (int i = 0; i < 4; ++i) AddWork(202, std::to_string(i).c_str(), 100 + i);
    view->m_docMgr.ResetCalcWorkList();
    CalcList* list = Pane()->GetList();
    VSurvCompWork* work = frame->GetCalcWork();
    frame->GetCadData()->modified = 0;

    list->SetCurPos(2, 1);
    list->SetSelect(3, -1);
    answer = IDCANCEL;
    Pane()->DeleteCalcWork();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("計算ワークを削除してよろしいですか。"));
    EXPECT_EQ(boxes[0].caption, CString("計算ワーク削除"));
    EXPECT_EQ(work->GetNum(), 4);

    answer = IDOK;
    Pane()->DeleteCalcWork();
    EXPECT_EQ(work->GetNum(), 2);
    EXPECT_EQ(list->GetCnt(), 2);
    EXPECT_EQ(list->GetCurRec(), 1);
    EXPECT_EQ(work->GetName(1), CString("1"));
    EXPECT_EQ(frame->GetCadData()->modified, 1);
    EXPECT_EQ(VCadGetCalcBlk(VCadGetCalcGrp(Page()->cdb.get()))->GetDataNum(), 2);

    list->TClick(0);
    boxes.clear();
    Pane()->CopyCalcWork();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("計算ワーク複写"));
    ASSERT_EQ(work->GetNum(), 4);
    EXPECT_EQ(list->GetCurRec(), 2);
    EXPECT_EQ(work->GetName(2), CString("0"));
    EXPECT_EQ(*work->GetTimeC(2), *work->GetTimeU(3));
    EXPECT_GT(*work->GetTimeC(2), 100);
    EXPECT_NE(work->GetRec(2), work->GetRec(0));

    list->TClick(0);
    Pane()->DeleteCalcWork();
    EXPECT_EQ(work->GetNum(), 0);
    EXPECT_EQ(list->GetCnt(), 0);
}

// Moving a selection past either end reports it and changes nothing; otherwise the rows move with
// their selection.
TEST_F(VCadPaneTest, UpAndDownStopAtTheEndsWithAMessage)
{
    for (const char* n : {"a", "b", "c"}) AddWork(202, n, 1);
    view->m_docMgr.ResetCalcWorkList();
    CalcList* list = Pane()->GetList();
    VSurvCompWork* work = frame->GetCalcWork();
    list->SetCurPos(0, 1);
    Pane()->UpCalcWork();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("ワークデータを上へ移動できません。"));
    EXPECT_EQ(boxes[0].caption, CString("上へ"));
    EXPECT_EQ(work->GetName(0), CString("a"));

    Pane()->DownCalcWork();
    EXPECT_EQ(work->GetName(1), CString("a"));
    EXPECT_EQ(list->GetCurRec(), 1);
    list->SetCurPos(2, 1);
    Pane()->DownCalcWork();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, CString("ワークデータを下へ移動できません。"));
}

// Show, hide, the column-5 double click and its menu act only on types that draw a figure.
TEST_F(VCadPaneTest, ShowAndHideLeaveTypesWithoutFigureAlone)
{
    VGdbRec* fig = AddWork(202, "f", 1);
    VGdbRec* none = AddWork(251, "n", 1);
    view->m_docMgr.ResetCalcWorkList();
    CalcList* list = Pane()->GetList();
    list->TClick(0);
    Pane()->ShowCalcWork(0);
    EXPECT_TRUE(fig->IsFlagOk(kCalcWorkHidden));
    EXPECT_FALSE(none->IsFlagOk(kCalcWorkHidden));
    EXPECT_EQ(Cell(0, 5), CString("×"));
    EXPECT_EQ(Cell(1, 5), CString("－"));

    list->LDblClick(0, 5);
    list->LDblClick(1, 5);
    EXPECT_FALSE(fig->IsFlagOk(kCalcWorkHidden));
    EXPECT_FALSE(none->IsFlagOk(kCalcWorkHidden));

    popupAnswer = 1007;
    list->RClick(0, 5);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(Flatten(popups[0]), (std::vector<std::string>{"1006", "1007"}));
    EXPECT_TRUE(fig->IsFlagOk(kCalcWorkHidden));
    EXPECT_FALSE(none->IsFlagOk(kCalcWorkHidden));
}

// A widened column keeps its width the next time the pane is built.
TEST_F(VCadPaneTest, ColumnWidthsAreKept)
{
    Pane()->GetList()->setColumnWidth(2, 177);
    Pane()->DestroyWindow();
    std::int32_t stored = 0;
    ASSERT_TRUE(VSysGetUserReg("計算ﾜｰｸ", "Size", "no3", &stored, sizeof stored));
    EXPECT_EQ(stored, 177);
    CalcListDlg again;
    again.SetDocMgr(&view->m_docMgr);
    ASSERT_TRUE(again.Create());
    EXPECT_EQ(again.GetList()->columnWidth(2), 177);
    again.DestroyWindow();
}

// The context menu follows the selection and the sections between them.
TEST_F(VCadPaneTest, ContextMenuFollowsTheSelection)
{
    using Items = std::vector<std::string>;
    EXPECT_EQ(Flatten(VCadBuildCtxMenu(view)), (Items{"20103", "-", "[外部データの取り込み]"}));

    VGdbRec* line = AddLine(10, 10, 60, 10);
    VGdbRec* other = AddLine(10, 30, 60, 30);
    VCBuff* sel = view->m_docMgr.GetSelBuff();
    sel->Add(line);
    sel->Add(other);
    EXPECT_EQ(Flatten(VCadBuildCtxMenu(view)),
              (Items{"20103", "-", "57635", "57634", "57632", "-", "33660", "-", "[外部データの取り込み]"}));

    // A grouped line alone offers ungrouping but not grouping.
    answer = IDOK;
    ASSERT_EQ(VCadGroupSelection(view), 1);
    sel->Clear();
    sel->Add(line);
    EXPECT_EQ(Flatten(VCadBuildCtxMenu(view)),
              (Items{"20103", "-", "57635", "57634", "57632", "-", "33661", "-", "[外部データの取り込み]"}));

    // A rectangle alone: the explode item follows the clipboard section.
    VCElmAttr attr;
    VGdbRec* rect = VCElmClone(new VRect(0, 0, 5, 5), &attr);
    Drawing()->AddData(rect);
    sel->Clear();
    sel->Add(rect);
    EXPECT_EQ(Flatten(VCadBuildCtxMenu(view)),
              (Items{"20103", "-", "57635", "57634", "57632", "-", "20158", "-", "[外部データの取り込み]"}));

    // Three texts and a line: the alignment items lead.
    sel->Clear();
    for (int i = 0; i < 3; ++i) {
        VGdbRec* text = VCElmClone(new VString(), &attr);
        Drawing()->AddData(text);
        sel->Add(text);
    }
    const Items items = Flatten(VCadBuildCtxMenu(view));
    ASSERT_GE(items.size(), 6u);
    EXPECT_EQ(items[0], "20160");
    EXPECT_EQ(items[4], "20164");
    EXPECT_EQ(items[5], "-");
}

// Grouping three records that already are a group dissolves it first; a click on one member
// selects the whole group, and in delete click mode deletes it under one undo step.
TEST_F(VCadPaneTest, GroupsSelectAndDeleteTogether)
{
    VGdbRec* a = AddLine(20, 100, 80, 100);
    VGdbRec* b = AddLine(20, 120, 80, 120);
    VGdbRec* c = AddLine(20, 140, 80, 140);
    VCBuff* sel = view->m_docMgr.GetSelBuff();
    for (VGdbRec* r : {a, b, c}) sel->Add(r);
    answer = IDOK;
    ASSERT_EQ(VCadGroupSelection(view), 1);
    ASSERT_EQ(VCadGroupSelection(view), 1);
    EXPECT_EQ(boxes.back().text, CString("グループ化しました。"));
    EXPECT_EQ(a->GetPackNum(), 1);
    int groups = 0;
    for (int i = 0; i < Page()->cdb->GetVCPackNum(); ++i)
        if (VCPack* p = Page()->cdb->GetVCPack(i)) groups += p->TypeNo() == 333 && p->GetDataNum() == 3;
    EXPECT_EQ(groups, 1);

    view->ClearSelection();
    Click(VPt{50, 120});
    EXPECT_EQ(sel->GetNum(), 3);
    for (VGdbRec* r : {a, b, c}) EXPECT_TRUE(r->IsFlagOk(CVCadView::kSelFlag));

    view->ClearSelection();
    frame->OnFrameCommand(33018);
    EXPECT_EQ(view->m_clickMode, 1);
    Click(VPt{50, 300});
    EXPECT_TRUE(a->IsOKRec());
    Click(VPt{50, 100});
    EXPECT_FALSE(a->IsOKRec());
    EXPECT_FALSE(b->IsOKRec());
    EXPECT_FALSE(c->IsOKRec());
    frame->OnEditUndo(0);
    EXPECT_TRUE(a->IsOKRec() && b->IsOKRec() && c->IsOKRec());
    frame->OnFrameCommand(33018);
    EXPECT_EQ(view->m_clickMode, 0);

    boxes.clear();
    view->ClearSelection();
    VGdbRec* loose = AddLine(200, 10, 250, 10);
    sel->Add(loose);
    frame->OnFrameCommand(33661);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("グループ解除に出来ませんでした。"));
    sel->Clear();
    sel->Add(a);
    frame->OnFrameCommand(33661);
    EXPECT_EQ(boxes.back().text, CString("グループ解除しました。"));
    EXPECT_EQ(a->GetPackNum(), 0);
}

// Selection keys (latched, as the key lock commands leave them) and search targets: Ctrl alone
// with nothing selected selects as a plain click, Shift adds, and with "文字のみ" a line is not found.
TEST_F(VCadPaneTest, ClickSelectionKeysAndSearchTargets)
{
    VGdbRec* a = AddLine(20, 100, 80, 100);
    VGdbRec* b = AddLine(20, 140, 80, 140);
    VCBuff* sel = view->m_docMgr.GetSelBuff();
    frame->OnFrameCommand(33016);
    Click(VPt{50, 100});
    frame->OnFrameCommand(33016);
    ASSERT_EQ(sel->GetNum(), 1);
    EXPECT_EQ(sel->Get(0), a);
    frame->OnFrameCommand(33015);
    Click(VPt{50, 140});
    frame->OnFrameCommand(33015);
    ASSERT_EQ(sel->GetNum(), 2);
    EXPECT_EQ(sel->Get(1), b);
    // A plain click on a selected record leaves the selection as it is.
    Click(VPt{50, 100});
    EXPECT_EQ(sel->GetNum(), 2);

    frame->OnFrameCommand(33072);
    EXPECT_EQ(Ticked(frame, 33072), 1u);
    EXPECT_EQ(Ticked(frame, 33070), 0u);
    Click(VPt{50, 300});
    Click(VPt{50, 100});
    EXPECT_EQ(sel->GetNum(), 0);
    frame->OnFrameCommand(33070);
    EXPECT_EQ(Ticked(frame, 33070), 1u);
    Click(VPt{50, 100});
    EXPECT_EQ(sel->GetNum(), 1);

    frame->OnFrameCommand(33021);
    EXPECT_EQ(sel->GetNum(), 0);
    EXPECT_FALSE(a->IsFlagOk(CVCadView::kSelFlag));
}

// Switches that only flip a setting, and their ticks.
TEST_F(VCadPaneTest, SwitchCommandsFlipAndTick)
{
    VCmdCalcJkn* calc = frame->GetCalcJkn();
    calc->ptNameStep = 0;
    frame->OnFrameCommand(33011);
    EXPECT_EQ(calc->ptNameStep, 1);
    frame->OnFrameCommand(33012);
    EXPECT_EQ(calc->ptNameStep, -1);
    EXPECT_EQ(Ticked(frame, 33012), 1u);
    frame->OnFrameCommand(33012);
    EXPECT_EQ(calc->ptNameStep, 0);

    frame->OnFrameCommand(33019);
    frame->OnFrameCommand(33019);
    EXPECT_EQ(view->m_clickMode, 0);
    frame->OnFrameCommand(33020);
    EXPECT_EQ(Ticked(frame, 33020), 1u);

    frame->OnFrameCommand(33015);
    EXPECT_TRUE(view->IsLockKey(16));
    frame->OnFrameCommand(33015);
    EXPECT_FALSE(view->IsLockKey(16));

    // Two-colour mode: face 10 and hatch 3 give face 11 and hatch 3, then face 10 and hatch 2.
    Page()->curFace.type = 10;
    Page()->curHatch.type = 3;
    frame->OnFrameCommand(33632);
    EXPECT_EQ(Page()->curFace.type, 11);
    EXPECT_EQ(Page()->curHatch.type, 3);
    EXPECT_EQ(Ticked(frame, 33632), 1u);
    frame->OnFrameCommand(33632);
    EXPECT_EQ(Page()->curFace.type, 10);
    EXPECT_EQ(Page()->curHatch.type, 2);

    frame->OnFrameCommand(33622);
    EXPECT_EQ(Page()->curFaceType, 2);
    EXPECT_EQ(Ticked(frame, 33622), 1u);
    const BYTE flags = Page()->curAttr.flags;
    frame->OnFrameCommand(33646);
    EXPECT_EQ(Page()->curAttr.flags, flags ^ VCELMATTR_BOLD);

    BOOL enabled = TRUE;
    Ticked(frame, 33660, &enabled);
    EXPECT_FALSE(enabled);

    VCBlk* points = VCadGetZahyoBlk(VCadGetCalcGrp(Page()->cdb.get()));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(Ticked(frame, 33040), 1u);
    frame->OnFrameCommand(33040);
    EXPECT_TRUE(points->IsFlagOk(1));
    EXPECT_EQ(Ticked(frame, 33040), 0u);
}

// With grid snap on the cursor lands on the nearest node and the snap text says so.
TEST_F(VCadPaneTest, CursorSnapsToTheGrid)
{
    Page()->gridPrm.pitchX = Page()->gridPrm.pitchY = 10.0;
    frame->OnSnapCommand(32809);
    ASSERT_TRUE(Page()->srch->IsSnapType(VCSNAP_GRID));
    const VPt c = VPt{40.4, 59.7} * view->PCMat();
    const QPoint p(static_cast<int>(c.x + 0.5), static_cast<int>(c.y + 0.5));
    QCursor::setPos(view->viewport()->mapToGlobal(p));
    QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(view->viewport()->mapToGlobal(p)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QApplication::processEvents();
    EXPECT_NEAR(view->GetCursorPt().x, 40, 1e-9);
    EXPECT_NEAR(view->GetCursorPt().y, 60, 1e-9);
    EXPECT_EQ(view->GetSnapRes().kind, VCSNAP_GRID);
    EXPECT_EQ(VFromQString(frame->GetStatusPane(19)->text()), CString("ｸﾞﾘｯﾄﾞ"));
}

// A real right click opens the context menu at the cursor; the chosen item reaches the frame as a
// menu command (here grouping the two selected lines).
TEST_F(VCadPaneTest, RightClickMenuSendsTheChosenCommand)
{
    VGdbRec* a = AddLine(20, 100, 80, 100);
    VGdbRec* b = AddLine(20, 140, 80, 140);
    VCBuff* sel = view->m_docMgr.GetSelBuff();
    sel->Add(a);
    sel->Add(b);
    popupAnswer = 33660;
    QWidget* vp = view->viewport();
    const QPoint p = vp->rect().center();
    QCursor::setPos(vp->mapToGlobal(p));
    QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
    QApplication::processEvents();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_FALSE(view->IsStopButtonClk());
    EXPECT_TRUE(VCadIsGroupedRec(a));
    EXPECT_TRUE(VCadIsGroupedRec(b));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, CString("グループ化しました。"));
}

// The gestures: the left drag searches an area, both buttons take their commands from the user
// conditions (only the zoom rectangle draws one), the right button has none.
TEST_F(VCadPaneTest, GestureSectorsFollowTheUserConditions)
{
    VCadJkn* jkn = frame->GetCadJkn();
    const std::int32_t ids[4] = {32779, 32773, 32772, 32774};
    for (int i = 0; i < 4; ++i) jkn->lrBtnCmdId[i] = ids[i];
    EXPECT_EQ(view->GetLButtonMouseMoveMode(), 1u);
    EXPECT_EQ(view->GetLButtonMouseMoveCmdID(0), 20u);
    EXPECT_EQ(view->GetLButtonMouseMoveCmdTitle(0), CString("領域検索"));
    EXPECT_EQ(view->GetLRButtonMouseMoveMode(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(view->GetLRButtonMouseMoveCmdID(i), static_cast<UINT>(ids[i]));
        EXPECT_EQ(view->GetLRButtonMouseMoveMode(i), ids[i] == 32774 ? 4 : 0);
    }
    EXPECT_FALSE(view->GetLRButtonMouseMoveCmdTitle(3).IsEmpty());
    EXPECT_EQ(view->GetLRButtonMouseMoveCmdTitle(3).Find('\n'), -1);
    EXPECT_EQ(view->GetRButtonMouseMoveMode(), 8u);
    EXPECT_EQ(view->GetRButtonMouseMoveCmdID(2), 0u);
}

// A drawing that input cancelled is drawn again at the next mouse move anywhere in the program.
TEST_F(VCadPaneTest, CancelledDrawingIsRedrawnAtTheNextMouseMove)
{
    Page()->draw->CanDraw();
    ASSERT_TRUE(Page()->draw->IsCanDraw());
    QWidget* pane = frame->GetPane(301);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(pane->mapToGlobal(QPoint(5, 5))), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &move);
    QApplication::processEvents();
    EXPECT_FALSE(Page()->draw->IsCanDraw());
}

// A record sent by code selects what its element's area takes in, as a click would.
TEST_F(VCadPaneTest, RecordSentByCodeSelectsWhatItsAreaTakesIn)
{
    VGdbRec* inside = AddLine(20, 20, 30, 20);
    AddLine(200, 200, 210, 200);
    VCElmAttr attr;
    std::unique_ptr<VGdbRec> area(VCElmClone(new VRect(10, 10, 40, 40), &attr));
    frame->OnCommand(VDOCMGR_EXEMSGID_ClickRec, reinterpret_cast<LPARAM>(area.get()));
    VCBuff* sel = view->m_docMgr.GetSelBuff();
    ASSERT_EQ(sel->GetNum(), 1);
    EXPECT_EQ(sel->Get(0), inside);
}
