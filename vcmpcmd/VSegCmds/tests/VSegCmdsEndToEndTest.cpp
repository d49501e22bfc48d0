// End to end through the real program, in-process: the drawing commands started from their
// command ids, real mouse clicks in the view, a right click to end; each stored shape is one undo
// job with the command's title, the current attributes, matrix number and layer, and the program's
// undo takes it away. Typed points from the right-button window's point entry reach the line
// command as clicks.

#include "MainFrm.h"
#include "RBtnDlg.h"
#include "VArc.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadApp.h"
#include "VCadDoc.h"
#include "VCadOpsLine.h"
#include "VCadPage.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCadZahyo.h"
#include "VCircle.h"
#include "VCmdIds.h"
#include "VFilePath.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPostMessage.h"
#include "VSpline.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace vcadtest;

namespace {

class SegEndToEnd : public ProgramTest {
protected:
    SegEndToEnd() : ProgramTest(QStringLiteral(VSEGCMDS_PLUGIN), QStringLiteral("VSegCmds.so")) {}

    VCadOpsEvent* Running() const { return dynamic_cast<VCadOpsEvent*>(ProgramTest::Running()); }
    bool Start(UINT id) { return StartFromMenu(static_cast<int>(id)) && Running() != nullptr; }
    VPt UserOf(QPoint client)
    {
        VPt p{static_cast<double>(client.x()), static_cast<double>(client.y())};
        p = p * view->CPMat();
        VMatrixPU(p, ~view->UPMat());
        return p;
    }
    // The stored record's bookkeeping matches the page's current state.
    void ExpectCurrent(VCElm* e)
    {
        EXPECT_EQ(e->MatNo(), Man().GetNowMatNo());
        EXPECT_EQ(e->GetLayerNo(), Man().GetNowLayerNo());
        EXPECT_EQ(e->GetElmAttr()->color, Man().GetEAttr(-1)->color);
        EXPECT_EQ(e->GetElmAttr()->pen, Man().GetEAttr(-1)->pen);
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
};

void ExpectPt(const VPt& a, const VPt& b, double tol = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

} // namespace

// Line, circle, polyline, spline and arc from their ids: clicks store one shape each as one undo
// job titled as the command, with the current attributes; undo removes it.
TEST_F(SegEndToEnd, CommandsFromTheirIdsStoreUndoableShapes)
{
    struct Row {
        UINT id;
        std::vector<QPoint> clicks;
        bool confirmWithRight;
        VShapeID kind;
        const char* job;
    } rows[] = {
        {VCMD_DRAW_LINE, {{300, 300}, {500, 350}}, false, VShapeIDLine, "線分配置"},
        {VCMD_DRAW_CIRCLE, {{400, 300}, {450, 300}}, false, VShapeIDCircle, "円配置"},
        {VCMD_DRAW_POLYLINE, {{300, 200}, {400, 250}, {500, 200}}, true, VShapeIDPoly, "[連続線配置]"},
        {VCMD_DRAW_SPLINE, {{300, 400}, {400, 380}, {500, 420}}, true, VShapeIDSpline, "スプライン配置"},
        {VCMD_DRAW_ARC3, {{300, 250}, {500, 250}, {400, 200}}, false, VShapeIDArc, "円弧(始点と終点と円周点)配置"},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(Start(r.id)) << r.id;
        for (const QPoint& p : r.clicks) Click(p);
        if (r.kind == VShapeIDSpline) {
            // The band follows the cursor: the curve through the points and the cursor.
            Send(QEvent::MouseMove, QPoint(560, 330), Qt::NoButton, Qt::NoButton);
            QApplication::processEvents();
            EXPECT_TRUE(frame->grab().save(VTestShotPath("SegEndToEnd_splineBand")));
        }
        if (r.confirmWithRight) Click(r.clicks.back(), Qt::RightButton);
        std::vector<VCElm*> recs = Live();
        ASSERT_EQ(recs.size(), 1u) << r.id;
        EXPECT_EQ(recs[0]->GetVShape()->GetID(), r.kind) << r.id;
        ExpectCurrent(recs[0]);
        EXPECT_EQ(LastJob(), CString(r.job)) << r.id;
        if (r.kind == VShapeIDLine) {
            const auto* line = static_cast<const VLine*>(recs[0]->GetVShape());
            ExpectPt(line->start, UserOf(r.clicks[0]), 1e-6);
            ExpectPt(line->end, UserOf(r.clicks[1]), 1e-6);
        }
        // A right click with no point ends the command.
        Click(r.clicks.back(), Qt::RightButton);
        EXPECT_EQ(view->GetCmdEventNum(), 0) << r.id;
        EXPECT_TRUE(frame->grab().save(VTestShotPath("SegEndToEnd_stored")));
        Undo();
        EXPECT_TRUE(Live().empty()) << r.id;
    }
}

// "10,20" then "D10,A90" typed in the right-button window's point entry store a line from
// (10, 20) to (10, 30); "P" with a point name starts at that point; a text yielding no point
// leaves the command waiting for its point.
TEST_F(SegEndToEnd, TypedPointsReachTheLineAsClicks)
{
    ASSERT_TRUE(Start(VCMD_DRAW_LINE));
    auto* line = dynamic_cast<VCadOpsLine*>(Running());
    ASSERT_NE(line, nullptr);
    line->ShowRButtonWnd(1);
    RBtnDlg* wnd = line->GetRButtonWnd();
    ASSERT_NE(wnd, nullptr);
    QPushButton* entry = wnd->GetBtn(6);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(VFromQString(entry->text()), CString("Edit点入力"));

    AnswerPointEntry("10,20");
    entry->click();
    Flush(view);
    EXPECT_EQ(line->GetPtNum(), 1);
    AnswerPointEntry("D10,A90");
    entry->click();
    Flush(view);
    std::vector<VCElm*> recs = Live();
    ASSERT_EQ(recs.size(), 1u);
    const auto* stored = static_cast<const VLine*>(recs[0]->GetVShape());
    ExpectPt(stored->start, {10, 20});
    ExpectPt(stored->end, {10, 30});
    EXPECT_EQ(LastJob(), CString("線分配置"));

    AnswerPointEntry("まだ");
    entry->click();
    Flush(view);
    EXPECT_EQ(line->GetPtNum(), 0);
    EXPECT_EQ(view->GetCmdEventNum(), 1);
    EXPECT_EQ(Man().GetMessageText(), CString("[線分配置] 始点を入力してください。"));

    // A stored coordinate point found by its name.
    VCadZahyo table;
    table.Init(Man().GetCdb(-1));
    VCBlk* blk = table.GetZahyoBlk();
    ASSERT_NE(blk, nullptr);
    VCPartsElm* pt = VCPartsElmClone();
    pt->SetTypeNo(100);
    pt->SetName("K1");
    std::uint32_t no = 1;
    pt->SetUserData("PtNo", &no, sizeof no);
    pt->SetMatNo(table.GetZahyoMatNo());
    const VCElmAttr attr;
    VCElm* e = VCElmClone(new VPoint(VPt{100, 200}), &attr);
    e->SetFlag(0x1000, 0);
    e->SetMatNo(table.GetZahyoMatNo());
    pt->AddData(e);
    pt->SetFlag(0x1A0, 0);
    blk->AddData(pt);
    AnswerPointEntry("PK1");
    entry->click();
    Flush(view);
    ASSERT_EQ(line->GetPtNum(), 1);
    ExpectPt(*line->GetUPt(0), {100, 200});
}

// What a command stores is on screen at once, in every direction: after the last click and a move
// away, the view shows exactly what a full redraw shows. Axis-parallel lines and the rectangle's
// edges lie under the cross-hair at the last click, where the inverting cursor and band meet them.
TEST_F(SegEndToEnd, StoredShapesShowWithoutARedraw)
{
    const QPoint c(380, 300);
    const QPoint dirs[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    struct Row {
        UINT id;
        std::vector<QPoint> clicks;
        const char* what;
    };
    std::vector<Row> rows;
    for (const QPoint& d : dirs) rows.push_back({VCMD_DRAW_LINE, {c, c + d * 80}, "line"});
    rows.push_back({VCMD_DRAW_RECT, {c - QPoint(80, 50), c + QPoint(80, 50)}, "rectangle"});
    rows.push_back({VCMD_DRAW_CIRCLE, {c, c + QPoint(0, 70)}, "circle"});
    for (const Row& r : rows) {
        ASSERT_TRUE(Start(r.id)) << r.what;
        Click(r.clicks[0]);
        // The band follows the cursor on its way to the last point.
        for (int k = 1; k <= 4; ++k) Move(r.clicks[0] + (r.clicks[1] - r.clicks[0]) * k / 4);
        Click(r.clicks[1]);
        Move(QPoint(60, 60));
        ASSERT_EQ(Live().size(), 1u) << r.what;
        const QImage shown = view->GetScreenImage().copy();
        ASSERT_TRUE(StartFromMenu(32772)); // 再描画
        QApplication::processEvents();
        const QImage redrawn = view->GetScreenImage().copy();
        EXPECT_EQ(shown, redrawn) << r.what << " " << r.clicks[1].x() << "," << r.clicks[1].y();
        if (shown != redrawn) {
            EXPECT_TRUE(shown.save(VTestShotPath("SegEndToEnd_storedNotShown")));
        }
        Click(QPoint(60, 60), Qt::RightButton);
        Undo();
        ASSERT_TRUE(Live().empty()) << r.what;
    }
}

// A press at the very spot of the last release, with no move between (a quick second click, a
// right click straight after the last left click, pen input), is taken like any other.
TEST_F(SegEndToEnd, APressWithoutAMoveAfterTheLastReleaseIsTaken)
{
    const auto pressAgain = [this](QPoint p, Qt::MouseButton b) {
        Send(QEvent::MouseButtonPress, p, b, b);
        Send(QEvent::MouseButtonRelease, p, b, Qt::NoButton);
        Flush(view);
    };
    // The polyline ends with a right click where its last point went.
    ASSERT_TRUE(Start(VCMD_DRAW_POLYLINE));
    Click({300, 200});
    Click({400, 250});
    pressAgain({400, 250}, Qt::RightButton);
    std::vector<VCElm*> recs = Live();
    ASSERT_EQ(recs.size(), 1u) << "the right click registered the polyline";
    EXPECT_EQ(static_cast<const VPoly*>(recs[0]->GetVShape())->GetPtNum(), 2);
    pressAgain({400, 250}, Qt::RightButton);
    EXPECT_EQ(view->GetCmdEventNum(), 0) << "a second right click ends the command";

    // Two quick clicks at one spot place two points.
    ASSERT_TRUE(Start(VCMD_DRAW_POINT));
    Click({350, 300});
    pressAgain({350, 300}, Qt::LeftButton);
    EXPECT_EQ(Live().size(), 3u);

    // The end of one line is the start of the next.
    ASSERT_TRUE(Start(VCMD_DRAW_LINE));
    Click({300, 400});
    Click({450, 400});
    pressAgain({450, 400}, Qt::LeftButton);
    Click({450, 300});
    recs = Live();
    ASSERT_EQ(recs.size(), 5u);
    const auto* second = static_cast<const VLine*>(recs.back()->GetVShape());
    ExpectPt(second->start, UserOf({450, 400}), 1e-6);
    ExpectPt(second->end, UserOf({450, 300}), 1e-6);
}

// 平行線 in the real program, its dialog opened as a user opens it, by picking a drawn line: every
// text of it shows whole inside the dialog (追距モード was cut to "追距モー" there by the program's
// own check box, larger than the one the dialog's units were laid out for).
TEST_F(SegEndToEnd, ParallelDialogFromAPickShowsItsTextsWhole)
{
    ASSERT_TRUE(Start(VCMD_DRAW_LINE));
    Click({300, 300});
    Click({500, 300});
    Click({500, 300}, Qt::RightButton);
    ASSERT_EQ(Live().size(), 1u);
    ASSERT_EQ(view->GetCmdEventNum(), 0);
    // The command asks first what it offsets: a drawn element.
    WhenModal([](QWidget* dlg) {
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            if (b->text() == VToQString("図形指定")) b->click();
    });
    ASSERT_TRUE(StartFromMenu(VCMD_DRAW_PARALLEL));
    ASSERT_EQ(view->GetCmdEventNum(), 1);
    Click({400, 300});
    QWidget* dlg = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && VToQString("平行線") == w->windowTitle() && w != frame) dlg = w;
    ASSERT_NE(dlg, nullptr) << "the pick opened no dialog";
    int texts = 0;
    for (QAbstractButton* b : dlg->findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty()) continue;
        ++texts;
        const QRect at = b->geometry();
        EXPECT_GE(at.width(), b->sizeHint().width()) << b->text().toStdString() << " cut";
        EXPECT_TRUE(dlg->rect().contains(at)) << b->text().toStdString() << " outside the dialog";
    }
    EXPECT_GE(texts, 4); // OK, キャンセル, 反転, 追距モード
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    EXPECT_TRUE(dlg->grab().save(VTestShotPath(x11 ? "SegEndToEnd_parallelDialog_xcb" : "SegEndToEnd_parallelDialog")));
    Click({500, 300}, Qt::RightButton);
}
