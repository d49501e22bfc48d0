// End to end through the real program, in-process: two lines drawn with the line command are
// chamfered, one is trimmed with the partial delete, a line is stretched, lines are fitted to a
// reference, the vertices in a rectangle are moved and a detail is enlarged, each from its menu
// id with real clicks in the view. Every action is one undo job with its own title, and the
// program's undo gives the drawing back exactly as it was.

#include "CMemFile.h"
#include "MainFrm.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadApp.h"
#include "VCadDoc.h"
#include "VCadOpsEventBase.h"
#include "VCadOpsExp.h"
#include "VCadOpsFit.h"
#include "VCadOpsMentori.h"
#include "VCadOpsZoom.h"
#include "VCadPage.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCmdIds.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VModifyTestModal.h"
#include "VPoly.h"
#include "VRect.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vcadtest;

namespace {

class ModifyEndToEnd : public ProgramTest {
protected:
    ModifyEndToEnd()
        : ProgramTest({{QStringLiteral(VMODIFYCMDS_PLUGIN), QStringLiteral("VModifyCmds.so")},
                       {QStringLiteral(ALVANE_BIN_DIR "/VSegCmds.so"), QStringLiteral("VSegCmds.so")}})
    {}

    // The drawing as bytes: every live element's shape and arrows, in order.
    std::vector<BYTE> Snapshot()
    {
        CMemFile f;
        for (VCElm* e : Live()) {
            e->GetVShape()->Write(&f);
            const BYTE arrows[2] = {e->GetElmAttr()->arrowS, e->GetElmAttr()->arrowE};
            f.Write(arrows, 2);
        }
        return f.Bytes();
    }
    VCadOpsEvent* Running() const
    {
        return view->GetCmdEventNum() > 0 ? dynamic_cast<VCadOpsEvent*>(view->GetCmdEvent(view->GetCmdEventNum() - 1))
                                          : nullptr;
    }
    bool Start(UINT id)
    {
        if (!StartFromMenu(static_cast<int>(id))) return false;
        // The right-button window floats over the view where the user left it; it must not
        // take the clicks meant for the drawing.
        if (VCadOpsEvent* cmd = Running()) cmd->ShowRButtonWnd(0);
        return Running() != nullptr;
    }
    void Quit()
    {
        view->CmdQuit(-101);
        Flush(view);
    }
    CString LastJob() { return Doc()->undo.GetJobTitle(Doc()->undo.GetUndoNum() - 1); }
    void Undo()
    {
        frame->UpdateCommandUI();
        QAction* undo = MenuAction(frame, VCMD_EDIT_UNDO);
        ASSERT_TRUE(undo && undo->isEnabled());
        undo->trigger();
        Flush(view);
    }
    // The action's job is titled as given, and undo restores the drawing it started from.
    void ExpectUndoable(const std::vector<BYTE>& before, const char* title)
    {
        EXPECT_EQ(LastJob(), CString(title));
        EXPECT_NE(Snapshot(), before) << title;
        const std::vector<BYTE> after = Snapshot();
        Undo();
        EXPECT_EQ(Snapshot(), before) << title;
        frame->UpdateCommandUI();
        QAction* redo = MenuAction(frame, VCMD_EDIT_REDO);
        ASSERT_TRUE(redo && redo->isEnabled());
        redo->trigger();
        Flush(view);
        EXPECT_EQ(Snapshot(), after) << title;
    }
    VPt UserOf(QPoint client)
    {
        VPt p{static_cast<double>(client.x()), static_cast<double>(client.y())};
        p = p * view->CPMat();
        if (const VCMat* mat = Man().GetMat(-1, -2)) VMatrixPU(p, ~mat->GetVGMat());
        return p;
    }
    // A line stored as the line command stores it, for the drawing the later actions work on.
    void StoreLine(QPoint a, QPoint b)
    {
        VCElm* e = VCElmClone(new VLine(UserOf(a), UserOf(b)), &Man().GetCadPage(-1)->curAttr);
        e->SetMatNo(Man().GetNowMatNo());
        e->SetLayerNo(Man().GetNowLayerNo());
        Grp()->AddData(e);
    }
    void DrawLine(QPoint a, QPoint b)
    {
        ASSERT_TRUE(Start(VCMD_DRAW_LINE));
        Click(a);
        Click(b);
        Quit();
    }
};

} // namespace

TEST_F(ModifyEndToEnd, ChangeCommandsFromTheirIds)
{
    // Two lines meeting at a right angle, a line across one of them, a line to stretch and one
    // to fit.
    DrawLine({200, 400}, {400, 400});
    DrawLine({400, 400}, {400, 200});
    StoreLine({300, 300}, {500, 300});
    StoreLine({150, 250}, {300, 250});
    StoreLine({450, 350}, {600, 350});
    ASSERT_EQ(Live().size(), 5u);
    std::vector<BYTE> before = Snapshot();
    ASSERT_TRUE(Start(VCMD_MOD_MENTORI));
    auto* chamfer = dynamic_cast<VCadOpsMentori*>(Running());
    ASSERT_NE(chamfer, nullptr);
    chamfer->Prm().mode = 0;
    chamfer->Prm().value1 = 5;
    Click({380, 400});
    EXPECT_NE(chamfer->Figure1(), nullptr);
    Click({400, 380});
    EXPECT_NE(chamfer->Figure2(), nullptr);
    EXPECT_EQ(chamfer->Preview().GetNum(), 3);
    ASSERT_NE(chamfer->Dlg(), nullptr);
    EXPECT_TRUE(chamfer->Dlg()->isVisible());
    EXPECT_TRUE(frame->grab().save(VTestShotPath("ModifyEndToEnd_chamfer")));
    EXPECT_TRUE(chamfer->Dlg()->grab().save(VTestShotPath("ModifyEndToEnd_chamferDlg")));
    Click({300, 250});
    Quit();
    EXPECT_EQ(Live().size(), 6u);
    ExpectUndoable(before, "面取り");

    // The line across the vertical one, trimmed beyond the crossing with the partial delete.
    before = Snapshot();
    ASSERT_TRUE(Start(VCMD_MOD_BBDEL));
    Click({450, 300});
    Quit();
    ExpectUndoable(before, "部分削除");

    // A line stretched by the fixed size.
    before = Snapshot();
    ASSERT_TRUE(Start(VCMD_MOD_EXP));
    auto* exp = dynamic_cast<VCadOpsExp*>(Running());
    ASSERT_NE(exp, nullptr);
    exp->Prm().fixed = 1;
    Click({295, 250});
    EXPECT_TRUE(frame->grab().save(VTestShotPath("ModifyEndToEnd_stretch")));
    ASSERT_NE(exp->Dlg(), nullptr);
    EXPECT_TRUE(exp->Dlg()->isVisible());
    EXPECT_TRUE(exp->Dlg()->grab().save(VTestShotPath("ModifyEndToEnd_stretchDlg")));
    Click({295, 250});
    Quit();
    ExpectUndoable(before, "伸縮");

    // A line fitted to the vertical side as reference.
    before = Snapshot();
    ASSERT_TRUE(Start(VCMD_MOD_FIT));
    Click({400, 250});
    ASSERT_NE(dynamic_cast<VCadOpsFit*>(Running()), nullptr);
    EXPECT_NE(dynamic_cast<VCadOpsFit*>(Running())->GetRef(), nullptr);
    Click({460, 350});
    Quit();
    ExpectUndoable(before, "フィット");

    // The vertices in a rectangle area moved.
    before = Snapshot();
    AnswerModal("四角形");
    ASSERT_TRUE(Start(VCMD_MOD_MOVEPT));
    auto* move = dynamic_cast<VCadOpsEventBase*>(Running());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->GetInputState(), VCADOPS_AREA_RECT);
    Click({380, 180});
    EXPECT_EQ(move->GetPtNum(), 1);
    Click({420, 220});
    EXPECT_EQ(move->GetInputState(), VCADOPS_AREA_NONE);
    EXPECT_EQ(Man().GetMessageText(), CString("[構成点移動] 移動元を入力してください。"));
    Click({400, 200});
    Click({430, 190});
    Quit();
    ExpectUndoable(before, "構成点変更");

    // A detail of the corner enlarged.
    before = Snapshot();
    AnswerModal("四角形");
    ASSERT_TRUE(Start(VCMD_MOD_ZOOM));
    Click({350, 350});
    Click({420, 420});
    Send(QEvent::MouseMove, {200, 480}, Qt::NoButton, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("ModifyEndToEnd_zoomBand")));
    Click({200, 480});
    Quit();
    EXPECT_GT(Live().size(), 5u);
    EXPECT_TRUE(frame->grab().save(VTestShotPath("ModifyEndToEnd_zoomed")));
    ExpectUndoable(before, "拡大図");
}
