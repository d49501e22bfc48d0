// End to end through the real program, in-process: records selected in the view, the edit
// commands started from their command ids and driven by real mouse events; each action is one
// undo job and the program's undo puts the drawing back exactly.

#include "CmdMoveDlg.h"
#include "MainFrm.h"
#include "VArc.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCExChgPt.h"
#include "VCExClipBord.h"
#include "VCImage.h"
#include "VCMat.h"
#include "VCadApp.h"
#include "VCadAreaEventBase.h"
#include "VCadDoc.h"
#include "VCadOpsChgPt.h"
#include "VCadOpsClipB.h"
#include "VCadOpsClipping.h"
#include "VCadOpsFace.h"
#include "VCadOpsMove.h"
#include "VCadPage.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCircle.h"
#include "VCmdIds.h"
#include "VEdit.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VPoly.h"
#include "VPostMessage.h"
#include "VRectAng.h"
#include "VTestWindows.h"
#include "VWinMsg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace vcadtest;

namespace {

class ReviseEndToEnd : public ProgramTest {
protected:
    ReviseEndToEnd() : ProgramTest(QStringLiteral(VREVISECMDS_PLUGIN), QStringLiteral("VReviseCmds.so")) {}

    bool Start(UINT id)
    {
        view->CmdRun(id, 0, 0, 0);
        Flush(view);
        return Running() != nullptr;
    }
    VCElm* AddLine(VPt a, VPt b)
    {
        VCadPage* page = Man().GetCadPage(-1);
        VCElm* e = VCElmClone(new VLine(a, b), &page->curAttr);
        e->SetMatNo(-1);
        Grp()->AddData(e);
        return e;
    }
    VCElm* AddShape(VShape* s)
    {
        VCadPage* page = Man().GetCadPage(-1);
        VCElm* e = VCElmClone(s, &page->curAttr);
        e->SetMatNo(-1);
        Grp()->AddData(e);
        return e;
    }
    // An open polyline through the points, alone in the selection and drawn with its grips.
    VCElm* SelectedPolyline(const VPoly& p)
    {
        VCElm* e = AddShape(new VPoly(p));
        Select({e});
        view->Invalidate();
        Flush(view);
        return e;
    }
    // A click on a grip: the view starts the vertex change.
    VCadOpsChgPt* GripAt(const VPt& paper)
    {
        const QPoint at = At(paper);
        Move(at);
        Click(at);
        return dynamic_cast<VCadOpsChgPt*>(Running());
    }
    void Select(const std::vector<VCElm*>& recs)
    {
        view->ClearSelection();
        for (VCElm* r : recs) {
            Man().GetSelBuff()->Add(r);
            r->SetFlag(0x100000, 1);
        }
    }
    // A paper point in the middle of the view, in whole client pixels.
    VPt Centre(int dx = 0, int dy = 0)
    {
        return PaperOf(QPoint(view->viewport()->width() / 2 + dx, view->viewport()->height() / 2 + dy));
    }
    void Undo()
    {
        frame->OnMenuCommand(VCMD_EDIT_UNDO);
        Flush(view);
    }
    static VLine LineOf(const VCElm* e) { return *static_cast<const VLine*>(e->GetVShape()); }
    // The line in paper coordinates, through the record's matrix when it has one.
    static VLine PaperLineOf(const VCElm* e)
    {
        VLine l = LineOf(e);
        if (const VCMat* mat = e->GetMat()) {
            VMatrixUP(l.start, mat->GetVGMat());
            VMatrixUP(l.end, mat->GetVGMat());
        }
        return l;
    }
};

void ExpectPt(const VPt& a, const VPt& b, double tol = 1e-6)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

} // namespace

TEST_F(ReviseEndToEnd, OnePointMoveAndCopyWithUndo)
{
    const VPt c = Centre();
    VCElm* l1 = AddLine(c, VPt{c.x + 10, c.y});
    VCElm* l2 = AddLine(c, VPt{c.x, c.y + 10});
    Select({l1, l2});
    const VLine before = LineOf(l1);

    ASSERT_TRUE(Start(VCMD_EDIT_MOVE1));
    EXPECT_NE(dynamic_cast<VCadOpsMove*>(Running()), nullptr);
    EXPECT_EQ(Man().GetMessageText(), CString("[１点移動] 移動基準を入力してください。"));
    const QPoint base = At(c), dest = base + QPoint(40, -30);
    Click(base);
    EXPECT_EQ(Man().GetMessageText(), CString("[１点移動] 移動先を入力してください。"));
    Move(dest);
    Click(dest);
    EXPECT_EQ(Running(), nullptr); // a move ends the command
    const VPt d = PaperOf(dest) - PaperOf(base);
    ExpectPt(LineOf(l1).start, before.start + d);
    ExpectPt(LineOf(l1).end, before.end + d);
    EXPECT_EQ(Man().GetSelBuff()->GetNum(), 2); // the records stay selected
    Undo();
    ExpectPt(LineOf(l1).start, before.start);
    ExpectPt(LineOf(l1).end, before.end);

    // Copies: each click one more copy from the same base, none of them selected.
    Select({l1, l2});
    ASSERT_TRUE(Start(VCMD_EDIT_COPY1));
    Click(base);
    Click(dest);
    Click(base + QPoint(-20, 50));
    ASSERT_NE(Running(), nullptr);
    Click(dest, Qt::RightButton);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Live().size(), 6u);
    EXPECT_EQ(Man().GetSelBuff()->GetNum(), 2);
    for (VCElm* e : Live()) {
        if (e != l1 && e != l2) {
            EXPECT_FALSE(e->IsFlagOk(0x100000));
        }
    }
    Undo();
    EXPECT_EQ(Live().size(), 4u);
    Undo();
    EXPECT_EQ(Live().size(), 2u);
}

TEST_F(ReviseEndToEnd, EmptySelectionIsRefused)
{
    view->ClearSelection();
    Start(VCMD_EDIT_MOVE2);
    EXPECT_EQ(Running(), nullptr);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, CString("選択データがありません、選択後に処理してください。"));
}

TEST_F(ReviseEndToEnd, TwoPointMoveScalesOnlyWhenEnabled)
{
    const VPt c = Centre();
    VCElm* l = AddLine(c, VPt{c.x + 10, c.y});
    Select({l});
    const QPoint p0 = At(c), p1 = p0 + QPoint(50, 0), p2 = p0 + QPoint(0, -40), p3 = p2 + QPoint(0, -100);
    ASSERT_TRUE(Start(VCMD_EDIT_MOVE2));
    Click(p0);
    Click(p0); // a second click on the first point adds nothing
    EXPECT_EQ(Man().GetMessageText(), CString("[２点移動] 移動基準終点を入力してください。"));
    Click(p1);
    Click(p2);
    Click(p3);
    EXPECT_EQ(Running(), nullptr);
    // p0->p1 along +x mapped onto p2->p3 turned a quarter and twice as long.
    const VLine moved = LineOf(l);
    const double len = std::hypot(moved.end.x - moved.start.x, moved.end.y - moved.start.y);
    const double ratio = std::hypot((PaperOf(p3) - PaperOf(p2)).x, (PaperOf(p3) - PaperOf(p2)).y) /
                         std::hypot((PaperOf(p1) - PaperOf(p0)).x, (PaperOf(p1) - PaperOf(p0)).y);
    EXPECT_NEAR(len, 10 * ratio, 1e-6);
    ExpectPt(moved.start, PaperOf(p2));
    Undo();

    // Scale off: the same points keep the length.
    ASSERT_TRUE(Start(VCMD_EDIT_MOVE2));
    Running()->ButtonMouseMoveRun(VREVISE_ID_PARAM);
    Click(p0);
    Click(p1);
    Click(p2);
    Click(p3);
    const VLine kept = LineOf(l);
    EXPECT_NEAR(std::hypot(kept.end.x - kept.start.x, kept.end.y - kept.start.y), 10.0, 1e-6);
}

TEST_F(ReviseEndToEnd, ClippingARectangleCutsTheLineAndUndoRestoresIt)
{
    const VPt c = Centre();
    VCElm* l = AddLine(VPt{c.x - 20, c.y}, VPt{c.x + 20, c.y});
    const VLine before = LineOf(l);
    view->ClearSelection();
    VTestWhenShown<VRevise::ModeDlg>([](VRevise::ModeDlg* d) {
        if (auto* b = dynamic_cast<QAbstractButton*>(d->GetDlgItem(VRevise::MODEDLG_RECT))) b->click();
    });
    ASSERT_TRUE(Start(VCMD_EDIT_CLIPPING));
    auto* clip = dynamic_cast<VCadOpsClipping*>(Running());
    ASSERT_NE(clip, nullptr);
    if (!clip->IsClipIn()) clip->ButtonMouseMoveRun(VREVISE_CLIP_ID_TOGGLE);
    // A rectangle over the right half: the left piece stays in the line's own record.
    Click(At(VPt{c.x, c.y - 5}));
    Click(At(VPt{c.x + 30, c.y + 5}));
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_EQ(Live()[0], l);
    const VLine cut = LineOf(l);
    EXPECT_NEAR(std::max(cut.start.x, cut.end.x), PaperOf(At(VPt{c.x, c.y - 5})).x, 1e-6);
    EXPECT_NE(Running(), nullptr); // waits for the next area
    // A right click with no corner entered ends the command.
    Click(At(c), Qt::RightButton);
    EXPECT_EQ(Running(), nullptr);
    Undo();
    ASSERT_EQ(Live().size(), 1u);
    ExpectPt(LineOf(l).start, before.start);
    ExpectPt(LineOf(l).end, before.end);
}

TEST_F(ReviseEndToEnd, FillInsideFourLinesAddsOneFaceFirstInTheGroup)
{
    const VPt c = Centre();
    AddLine(VPt{c.x - 10, c.y - 10}, VPt{c.x + 10, c.y - 10});
    AddLine(VPt{c.x + 10, c.y - 10}, VPt{c.x + 10, c.y + 10});
    AddLine(VPt{c.x + 10, c.y + 10}, VPt{c.x - 10, c.y + 10});
    AddLine(VPt{c.x - 10, c.y + 10}, VPt{c.x - 10, c.y - 10});
    ASSERT_TRUE(Start(VCMD_EDIT_FACE));
    EXPECT_EQ(Man().GetMessageText(), CString("[色塗り] 色塗り領域を指定してください。"));
    Click(At(VPt{c.x + 1, c.y + 2}));
    ASSERT_EQ(Live().size(), 5u);
    VCElm* face = Live()[0];
    ASSERT_EQ(face->GetVShape()->GetID(), VShapeIDPoly);
    EXPECT_EQ(static_cast<const VPoly*>(face->GetVShape())->GetPtNum(), 4);
    ASSERT_NE(face->GetElmAttr(), nullptr);
    EXPECT_TRUE(face->GetElmAttr()->flags & VCELMATTR_FRAME);
    EXPECT_EQ(face->GetElmAttr()->color, face->GetElmAttr()->faceColor);
    EXPECT_EQ(face->GetElmAttr()->arrowS, 0);
    frame->grab().save(VTestShotPath("revise_fill"));

    // The same region again recolours that face instead of stacking another.
    Click(At(VPt{c.x - 3, c.y - 1}));
    EXPECT_EQ(Live().size(), 5u);
    EXPECT_NE(Running(), nullptr);

    // Outside every figure there is no region.
    Click(At(VPt{c.x + 60, c.y + 60}));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, CString("領域を取得することが出来ませんでした。"));
    EXPECT_EQ(Live().size(), 5u);
    Click(At(c), Qt::RightButton);
    Undo();
    Undo();
    EXPECT_EQ(Live().size(), 4u);
}

TEST_F(ReviseEndToEnd, GripDragInTheViewAndDeleteKey)
{
    const VPt c = Centre();
    VPoly p;
    p.AddPt(c);
    p.AddPt(VPt{c.x + 20, c.y});
    p.AddPt(VPt{c.x + 20, c.y + 20});
    VCElm* e = SelectedPolyline(p);

    // Over vertex 1 the view offers a move grip and a click starts the vertex change.
    const QPoint v1 = At(*p.Pt(1));
    ASSERT_NE(GripAt(*p.Pt(1)), nullptr);
    EXPECT_EQ(Man().GetMessageText(), CString("[構成点変更] 点移動をしてください。Deleteキーにて点削除。"));
    const QPoint to = v1 + QPoint(15, 25);
    Move(to);
    Click(to);
    EXPECT_EQ(Running(), nullptr);
    const auto* moved = static_cast<const VPoly*>(e->GetVShape());
    ASSERT_EQ(moved->GetPtNum(), 3);
    ExpectPt(*moved->Pt(1), PaperOf(to), 1e-6);
    Undo();
    ExpectPt(*static_cast<const VPoly*>(e->GetVShape())->Pt(1), *p.Pt(1));

    // The Delete key on a move grip takes the vertex out.
    ASSERT_NE(GripAt(*p.Pt(1)), nullptr);
    QTest::keyClick(view->viewport(), Qt::Key_Delete);
    Flush(view);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(static_cast<const VPoly*>(e->GetVShape())->GetPtNum(), 2);
    Undo();
    EXPECT_EQ(static_cast<const VPoly*>(e->GetVShape())->GetPtNum(), 3);
    QImage shot = view->GetScreenImage();
    shot.save(VTestShotPath("revise_grips"));
}

// Press on a grip, drag with the button held and release: the record is edited as a click on the
// grip and a click at the release point edit it, as one undo step, and no command is left waiting
// for a second click. While the button is held the edited record follows the cursor.
TEST_F(ReviseEndToEnd, DraggingAGripEditsAsClickMoveClickDoes)
{
    const QPoint mid(view->viewport()->width() / 2, view->viewport()->height() / 2);
    const VPt c = PaperOf(mid);
    const double r = VGGetDist(c, PaperOf(mid + QPoint(40, 0)));
    VCElm* circle = AddShape(new VCircle(c, r));
    VPoly p;
    p.AddPt(PaperOf(mid + QPoint(-150, 60)));
    p.AddPt(PaperOf(mid + QPoint(-100, 60)));
    p.AddPt(PaperOf(mid + QPoint(-100, 110)));
    VCElm* poly = AddShape(new VPoly(p));
    const QPoint away = mid + QPoint(200, -150);
    const auto drag = [&](VCElm* e, QPoint from, QPoint to, const char* shotName) {
        Select({e});
        view->Invalidate();
        Flush(view);
        Move(from);
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        const QPoint step = (to - from) / 4;
        for (int k = 1; k <= 4; ++k) {
            Send(QEvent::MouseMove, k == 4 ? to : from + step * k, Qt::NoButton, Qt::LeftButton);
            QApplication::processEvents();
        }
        if (shotName) view->GetScreenImage().save(VTestShotPath(shotName));
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        Flush(view);
        EXPECT_EQ(view->GetCmdEventNum(), 0) << shotName;
        // Nothing is pending: a click on empty paper neither edits nor starts anything.
        Click(away);
        EXPECT_EQ(view->GetCmdEventNum(), 0) << shotName;
    };

    // A circle's grip on top resizes it through the release point.
    const QPoint top = At(VPt{c.x, c.y + r});
    const QPoint out = top + (top - mid) * 3 / 4;
    drag(circle, top, out, "revise_gripDragging");
    const auto* resized = static_cast<const VCircle*>(circle->GetVShape());
    ExpectPt(resized->center, c);
    EXPECT_NEAR(resized->radius, VGGetDist(c, PaperOf(out)), 1e-6);
    const double dragged = resized->radius;
    // The drag's rubber band is gone with the release: the screen is what a fresh paint gives.
    const QImage left = view->GetScreenImage();
    view->Invalidate();
    Flush(view);
    EXPECT_EQ(left, view->GetScreenImage());
    Undo();
    EXPECT_NEAR(static_cast<const VCircle*>(circle->GetVShape())->radius, r, 1e-9);
    frame->OnMenuCommand(VCMD_EDIT_REDO);
    Flush(view);
    EXPECT_NEAR(static_cast<const VCircle*>(circle->GetVShape())->radius, dragged, 1e-9);

    // A polyline's vertex goes where the drag ends, as after click, move, click.
    const QPoint v1 = At(*p.Pt(1));
    drag(poly, v1, v1 + QPoint(30, -45), nullptr);
    const auto* moved = static_cast<const VPoly*>(poly->GetVShape());
    ASSERT_EQ(moved->GetPtNum(), 3);
    ExpectPt(*moved->Pt(0), *p.Pt(0));
    ExpectPt(*moved->Pt(1), PaperOf(v1 + QPoint(30, -45)));
    ExpectPt(*moved->Pt(2), *p.Pt(2));

    // A drag that does not start on a grip still searches the rectangle it spans.
    view->ClearSelection();
    Move(mid + QPoint(-170, 40));
    Send(QEvent::MouseButtonPress, mid + QPoint(-170, 40), Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, mid + QPoint(-80, 130), Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, mid + QPoint(-80, 130), Qt::LeftButton, Qt::NoButton);
    Flush(view);
    ASSERT_EQ(Man().GetSelBuff()->GetNum(), 1);
    EXPECT_EQ(Man().GetSelBuff()->Get(0), poly);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
}

TEST_F(ReviseEndToEnd, StoppingTheBoundarySearchChangesNothing)
{
    const VPt c = Centre();
    AddLine(VPt{c.x - 10, c.y - 10}, VPt{c.x + 10, c.y - 10});
    AddLine(VPt{c.x + 10, c.y - 10}, VPt{c.x + 10, c.y + 10});
    AddLine(VPt{c.x + 10, c.y + 10}, VPt{c.x - 10, c.y + 10});
    AddLine(VPt{c.x - 10, c.y + 10}, VPt{c.x - 10, c.y - 10});
    const int jobs = Doc()->undo.GetNum();
    ASSERT_TRUE(Start(VCMD_EDIT_FACE));
    // The stop button of the progress window, pressed as soon as the search lets events through.
    int stopped = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&stopped, &poll] {
        for (QWidget* w : QApplication::topLevelWidgets())
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (w->isVisible() && b->text() == VToQString(CString("中止"))) {
                    poll.stop();
                    b->click();
                    ++stopped;
                    return;
                }
    });
    const QPoint inside = At(VPt{c.x + 1, c.y + 2});
    Move(inside);
    poll.start(0);
    Click(inside);
    poll.stop();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(Live().size(), 4u);
    EXPECT_EQ(Doc()->undo.GetNum(), jobs);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, CString("領域を取得することが出来ませんでした。"));
    // The command is still there for the next fill, which runs to its end.
    ASSERT_NE(Running(), nullptr);
    Click(At(VPt{c.x + 1, c.y + 2}));
    EXPECT_EQ(Live().size(), 5u);
}

TEST_F(ReviseEndToEnd, PolygonSearchSelectsWhatTheViewFinds)
{
    const VPt c = Centre();
    VCElm* inside = AddLine(VPt{c.x - 2, c.y}, VPt{c.x + 2, c.y});
    AddLine(VPt{c.x + 50, c.y}, VPt{c.x + 60, c.y});
    view->ClearSelection();
    ASSERT_TRUE(Start(VCMD_EDIT_SRCHPOLY));
    EXPECT_EQ(Man().GetMessageText(),
              CString("[検索(多角指定)] 1点目を入力してください。 (左ｸﾘｯｸ:点入力、右ｸﾘｯｸ:処理、SHEFT+右ｸﾘｯｸ:戻る)"));
    EXPECT_EQ(Running()->GetRButtonMouseMoveCmdID(2), 0u);
    Click(At(VPt{c.x - 10, c.y - 10}));
    Click(At(VPt{c.x + 10, c.y - 10}));
    Click(At(VPt{c.x, c.y + 10}));
    Click(At(c), Qt::RightButton);
    ASSERT_EQ(Man().GetSelBuff()->GetNum(), 1);
    EXPECT_EQ(Man().GetSelBuff()->Get(0), inside);
    // The next polygon counts from one again.
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Man().GetMessageText(),
              CString("[検索(多角指定)] 1点目を入力してください。 (左ｸﾘｯｸ:点入力、右ｸﾘｯｸ:処理、SHEFT+右ｸﾘｯｸ:戻る)"));
    Click(At(c), Qt::RightButton);
    EXPECT_EQ(Running(), nullptr);
}

TEST_F(ReviseEndToEnd, ImageTwoPointMoveTakesTheSelectedImage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("photo.png");
    QImage pic(40, 30, QImage::Format_RGB32);
    pic.fill(Qt::darkGreen);
    ASSERT_TRUE(pic.save(file, "PNG"));
    const VPt c = Centre();
    auto* image = new VCImage();
    ASSERT_TRUE(image->ReadImage(Cp(file)));
    image->SetVShape(new VRectAng(VPt{c.x - 10, c.y - 8}, VPt{c.x + 10, c.y + 7}, 0.0));
    image->SetMatNo(-1);
    Grp()->AddData(image);
    VCElm* line = AddLine(VPt{c.x + 30, c.y}, VPt{c.x + 40, c.y});
    view->ClearSelection();
    Man().GetSelBuff()->Add(line);
    Man().GetSelBuff()->Add(image);
    const VRectAng before = *static_cast<const VRectAng*>(image->GetVShape());

    ASSERT_TRUE(Start(VCMD_EDIT_IMAGEMOVE2));
    // The image in the selection is the target, and the selection is emptied.
    EXPECT_EQ(Man().GetSelBuff()->GetNum(), 0);
    EXPECT_EQ(Man().GetMessageText(), CString("[画像２点移動] 移動基準始点を入力してください。"));
    const QPoint p0 = At(VPt{c.x - 10, c.y - 8}), p1 = p0 + QPoint(40, 0), p2 = p0 + QPoint(60, 20);
    Click(p0);
    Click(p1);
    Click(p2);
    Move(p2 + QPoint(40, 0));
    Click(p2 + QPoint(40, 0));
    const auto* moved = static_cast<const VRectAng*>(image->GetVShape());
    const VPt d = PaperOf(p2) - PaperOf(p0);
    ExpectPt(moved->corner1, before.corner1 + d, 1e-6);
    ExpectPt(moved->corner2, before.corner2 + d, 1e-6);
    EXPECT_FALSE(image->IsFlagOk(0x100000));
    // The command waits for the next image.
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Man().GetMessageText(), CString("[画像２点移動] 画像を指定してください。"));
    Click(At(c), Qt::RightButton);
    EXPECT_EQ(Running(), nullptr);
    Undo();
    ExpectPt(static_cast<const VRectAng*>(image->GetVShape())->corner1, before.corner1);
}

namespace {

// One area drawn by clicks, in client pixels about the view's middle: two corners, a polygon
// closed by a right click, or a centre and a point on the circle.
struct ClipCase {
    const char* name;
    int modeButton;
    int clipIn;
    std::vector<QPoint> clicks;
    // What stays of the line from -100 to +100 (clicks outside the paper are not taken): x ranges in client pixels, in child order.
    std::vector<std::pair<int, int>> kept;
};

} // namespace

TEST_F(ReviseEndToEnd, ClippingKeepsThePiecesOnTheKeptSideWithTheirArrows)
{
    const std::vector<ClipCase> cases = {
        {"rectangle inside", VRevise::MODEDLG_RECT, 1, {{0, -40}, {130, 40}}, {{-100, 0}}},
        {"rectangle outside", VRevise::MODEDLG_RECT, 0, {{0, -40}, {130, 40}}, {{0, 100}}},
        {"polygon inside", VRevise::MODEDLG_POLYGON, 1, {{0, -40}, {130, -40}, {130, 40}, {0, 40}}, {{-100, 0}}},
        {"polygon outside", VRevise::MODEDLG_POLYGON, 0, {{0, -40}, {130, -40}, {130, 40}, {0, 40}}, {{0, 100}}},
        // A circle across the middle cuts the line twice: the second piece is a new record
        // standing before the line's own.
        {"circle inside", VRevise::MODEDLG_CIRCLE, 1, {{0, 0}, {60, 0}}, {{60, 100}, {-100, -60}}},
        {"circle outside", VRevise::MODEDLG_CIRCLE, 0, {{0, 0}, {60, 0}}, {{-60, 60}}},
    };
    for (const ClipCase& k : cases) {
        SCOPED_TRACE(k.name);
        for (VCElm* e : Live()) e->DelData();
        // Pixel offsets become paper points once: the view may scroll between clicks.
        const QPoint o(view->viewport()->width() / 2, view->viewport()->height() / 2);
        const VPt origin = PaperOf(o), pixel = PaperOf(o + QPoint(1, 0)) - origin;
        auto x = [&](int dx) { return origin.x + dx * pixel.x; };
        VCElm* line = AddLine(PaperOf(o + QPoint(-100, 0)), PaperOf(o + QPoint(100, 0)));
        line->GetElmAttr()->arrowS = 1;
        line->GetElmAttr()->arrowE = 2;
        view->ClearSelection();
        view->Invalidate();
        Flush(view);
        const int button = k.modeButton;
        VTestWhenShown<VRevise::ModeDlg>([button](VRevise::ModeDlg* d) {
            if (auto* b = dynamic_cast<QAbstractButton*>(d->GetDlgItem(button))) b->click();
        });
        ASSERT_TRUE(Start(VCMD_EDIT_CLIPPING));
        auto* clip = dynamic_cast<VCadOpsClipping*>(Running());
        ASSERT_NE(clip, nullptr);
        if (clip->IsClipIn() != k.clipIn) clip->ButtonMouseMoveRun(VREVISE_CLIP_ID_TOGGLE);
        EXPECT_EQ(clip->GetRButtonWndCmdTitle(1), CString(k.clipIn ? "内抜き" : "外抜き"));
        std::vector<VPt> area;
        for (const QPoint& c : k.clicks) area.push_back(PaperOf(o + c));
        for (const VPt& a : area) Click(At(a));
        if (k.modeButton == VRevise::MODEDLG_POLYGON) Click(At(origin), Qt::RightButton);

        const std::vector<VCElm*> live = Live();
        ASSERT_EQ(live.size(), k.kept.size());
        EXPECT_EQ(live.back(), line); // the line's own record holds the first piece, last in order
        for (size_t i = 0; i < live.size(); ++i) {
            ASSERT_EQ(live[i]->GetVShape()->GetID(), VShapeIDLine);
            const VLine piece = LineOf(live[i]);
            EXPECT_NEAR(std::min(piece.start.x, piece.end.x), x(k.kept[i].first), 1e-6);
            EXPECT_NEAR(std::max(piece.start.x, piece.end.x), x(k.kept[i].second), 1e-6);
            // Arrow heads stay only at the line's own ends.
            EXPECT_EQ(live[i]->GetElmAttr()->arrowS, k.kept[i].first == -100 ? 1 : 0);
            EXPECT_EQ(live[i]->GetElmAttr()->arrowE, k.kept[i].second == 100 ? 2 : 0);
        }
        ASSERT_NE(Running(), nullptr); // waits for the next area of the same kind
        Click(At(origin), Qt::RightButton);
        EXPECT_EQ(Running(), nullptr);
        Undo();
        ASSERT_EQ(Live().size(), 1u);
        EXPECT_NEAR(LineOf(line).start.x, x(-100), 1e-9);
        EXPECT_NEAR(LineOf(line).end.x, x(100), 1e-9);
        EXPECT_EQ(line->GetElmAttr()->arrowE, 2);
    }
}

TEST_F(ReviseEndToEnd, ClippingAFilledPolygonKeepsAFaceAnUnfilledOneALine)
{
    const QPoint o(view->viewport()->width() / 2, view->viewport()->height() / 2);
    auto square = [&](int dy, int faceMode) {
        VPoly p;
        for (QPoint c : {QPoint(-60, -30), QPoint(60, -30), QPoint(60, 30), QPoint(-60, 30)})
            p.AddPt(PaperOf(o + c + QPoint(0, dy)));
        p.closed = 1;
        VCElm* e = AddShape(new VPoly(p));
        SetVCElmFaceFlag(e->GetElmAttr(), faceMode);
        return e;
    };
    VCElm* filled = square(-60, 2);
    VCElm* plain = square(60, 0);
    ASSERT_EQ(IsVCElmNotFace(filled), 0);
    ASSERT_EQ(IsVCElmNotFace(plain), 1);
    view->ClearSelection();
    VTestWhenShown<VRevise::ModeDlg>([](VRevise::ModeDlg* d) {
        if (auto* b = dynamic_cast<QAbstractButton*>(d->GetDlgItem(VRevise::MODEDLG_RECT))) b->click();
    });
    ASSERT_TRUE(Start(VCMD_EDIT_CLIPPING));
    auto* clip = dynamic_cast<VCadOpsClipping*>(Running());
    ASSERT_NE(clip, nullptr);
    if (!clip->IsClipIn()) clip->ButtonMouseMoveRun(VREVISE_CLIP_ID_TOGGLE);
    // The right half of both squares goes.
    const double cut = PaperOf(o).x, left = PaperOf(o + QPoint(-60, 0)).x;
    const VPt a = PaperOf(o + QPoint(0, -150)), b = PaperOf(o + QPoint(130, 150));
    Click(At(a));
    Click(At(b));
    const std::vector<VCElm*> live = Live();
    ASSERT_EQ(live.size(), 3u);
    EXPECT_TRUE(filled->IsOKRec());
    EXPECT_TRUE(plain->IsOKRec());
    for (VCElm* e : live) {
        ASSERT_EQ(e->GetVShape()->GetID(), VShapeIDPoly);
        const auto* p = static_cast<const VPoly*>(e->GetVShape());
        double lo = 1e300, hi = -1e300;
        for (int i = 0; i < p->GetPtNum(); ++i) {
            lo = std::min(lo, p->Pt(i)->x);
            hi = std::max(hi, p->Pt(i)->x);
        }
        EXPECT_NEAR(lo, left, 1e-6);
        EXPECT_NEAR(hi, cut, 1e-6);
    }
    // The face stays a closed region, its edge along the cut included; the outline opens up
    // (cut through its first vertex it comes in two pieces, which together keep five points).
    const auto* face = static_cast<const VPoly*>(filled->GetVShape());
    EXPECT_TRUE(face->closed);
    EXPECT_EQ(face->GetPtNum(), 4);
    int outlinePts = 0;
    for (VCElm* e : live)
        if (e != filled) {
            const auto* piece = static_cast<const VPoly*>(e->GetVShape());
            EXPECT_FALSE(piece->closed);
            outlinePts += piece->GetPtNum();
        }
    EXPECT_EQ(outlinePts, 5);
    Click(At(a), Qt::RightButton);
}

TEST_F(ReviseEndToEnd, FillInsideALineAndAnArcKeepsTheArc)
{
    const VPt c = Centre();
    AddLine(VPt{c.x - 20, c.y}, VPt{c.x + 20, c.y});
    AddShape(new VArc(VPt{c.x + 20, c.y}, VPt{c.x, c.y + 20}, VPt{c.x - 20, c.y}));
    ASSERT_TRUE(Start(VCMD_EDIT_FACE));
    Click(At(VPt{c.x + 1, c.y + 8}));
    ASSERT_EQ(Live().size(), 3u);
    VCElm* face = Live()[0];
    ASSERT_EQ(face->GetVShape()->GetID(), VShapeIDPoly);
    // The face is stored in the user coordinates of the current matrix; drawn, it is on paper.
    VPoly paper(*static_cast<const VPoly*>(face->GetVShape()));
    if (const VCMat* mat = face->GetMat()) paper.MatrixUP(mat->GetVGMat());
    const VPoly* p = &paper;
    EXPECT_TRUE(p->closed);
    EXPECT_TRUE(p->IsRPoly());
    // Every vertex lies on the line or on the circle of the arc.
    for (int i = 0; i < p->GetPtNum(); ++i) {
        const VPt v = *p->Pt(i);
        const bool onLine = std::abs(v.y - c.y) < 1e-6;
        const bool onArc = std::abs(std::hypot(v.x - c.x, v.y - c.y) - 20) < 1e-6;
        EXPECT_TRUE(onLine || onArc) << v.x << "," << v.y;
    }
    // The region's area is that of the half disc: the arc is kept, not replaced by its chord.
    VRect box;
    ASSERT_TRUE(VShapeToVRect(p, &box));
    EXPECT_NEAR(std::abs(box.y2 - box.y1), 20.0, 1e-6);
    // Filling it again finds the same outline, arcs included, and recolours that face.
    Click(At(VPt{c.x - 2, c.y + 5}));
    EXPECT_EQ(Live().size(), 3u);
    Click(At(c), Qt::RightButton);
}

// The rubber band draws up to 99 selected records themselves; from 100 on only their outline.
TEST_F(ReviseEndToEnd, DragShowsTheRecordsUpTo99AndTheOutlineFrom100)
{
    for (int count : {99, 100}) {
        SCOPED_TRACE(count);
        view->ClearSelection();
        for (VCElm* e : Live()) e->DelData();
        // Short lines two pixels apart, from (260, 120) down, clear of the command window in the
        // view's corner; the drag moves them 250 pixels right.
        std::vector<VCElm*> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back(AddLine(PaperOf(QPoint(260, 120 + 2 * i)), PaperOf(QPoint(340, 120 + 2 * i))));
        Select(lines);
        view->Invalidate();
        Flush(view);
        ASSERT_TRUE(Start(VCMD_EDIT_MOVE1));
        const VPt basePaper = PaperOf(QPoint(260, 120));
        Click(At(basePaper));
        ASSERT_EQ(static_cast<VCadOpsEvent*>(Running())->GetPtNum(), 1);
        const QPoint base = At(basePaper); // where the view shows it after the click
        Move(base + QPoint(10, 0));
        const QImage before = view->GetScreenImage().copy();
        Move(base + QPoint(250, 0));
        const QImage after = view->GetScreenImage();
        ASSERT_EQ(before.size(), after.size());
        // Inside the moved block, on a line; and on the block's right edge between two lines.
        const QPoint onLine = base + QPoint(290, 2 * 50), onEdge = base + QPoint(330, 1 + 2 * 50);
        EXPECT_EQ(before.pixel(onLine) != after.pixel(onLine), count == 99);
        EXPECT_EQ(before.pixel(onEdge) != after.pixel(onEdge), count == 100);
        Click(base + QPoint(250, 0), Qt::RightButton);
        EXPECT_EQ(Running(), nullptr);
    }
}

namespace {

// Where the Shift lock puts a cursor: at its distance from the reference, turned to the nearest
// step counted from the reference angle.
VPt Locked(VPt ref, double ang0, double step, VPt cursor)
{
    const double a = std::atan2(cursor.y - ref.y, cursor.x - ref.x) - ang0;
    const double k = std::round(a / step);
    const double d = std::hypot(cursor.x - ref.x, cursor.y - ref.y);
    return VPt{ref.x + d * std::cos(ang0 + k * step), ref.y + d * std::sin(ang0 + k * step)};
}

} // namespace

TEST_F(ReviseEndToEnd, ShiftLocksTheMoveAboutTheBaseAndTheGripAboutItsNeighbour)
{
    const double step = Man().GetCadJkn()->snapShiftTurnAng;
    ASSERT_GT(step, 0.0);
    const VPt c = Centre();
    VCElm* l = AddLine(c, VPt{c.x + 10, c.y});
    Select({l});
    view->SetLockKey(VK_SHIFT);

    // Move: the destination turns about the base point, the steps counted from 0.
    ASSERT_TRUE(Start(VCMD_EDIT_MOVE1));
    const QPoint base = At(c), dest = base + QPoint(70, -23);
    Click(base);
    Click(dest);
    ASSERT_EQ(Running(), nullptr);
    const VPt want = Locked(PaperOf(base), 0.0, step, PaperOf(dest));
    ExpectPt(LineOf(l).start, want, 1e-6);
    EXPECT_GT(std::abs(want.y - PaperOf(dest).y) + std::abs(want.x - PaperOf(dest).x), 1e-3);
    Undo();

    // A polyline's move grip: the vertex turns about the one before it, the steps counted from
    // the direction of that segment.
    view->ClearSelection();
    l->DelData();
    VPoly p;
    p.AddPt(c);
    p.AddPt(VPt{c.x + 20, c.y + 7});
    p.AddPt(VPt{c.x + 20, c.y + 20});
    view->UnLockKey(VK_SHIFT);
    VCElm* e = SelectedPolyline(p);
    const QPoint v1 = At(*p.Pt(1));
    VCadOpsChgPt* chg = GripAt(*p.Pt(1));
    ASSERT_NE(chg, nullptr);
    ASSERT_NE(chg->GetBackPPt(), nullptr);
    ExpectPt(*chg->GetBackPPt(), *p.Pt(0), 1e-9);
    const double ang0 = std::atan2(p.Pt(1)->y - p.Pt(0)->y, p.Pt(1)->x - p.Pt(0)->x);
    EXPECT_NEAR(chg->GetSnapShiftTurnAng0(), ang0, 1e-9);
    view->SetLockKey(VK_SHIFT);
    const QPoint to = v1 + QPoint(31, 17);
    Move(to);
    Click(to);
    view->UnLockKey(VK_SHIFT);
    EXPECT_EQ(Running(), nullptr);
    ExpectPt(*static_cast<const VPoly*>(e->GetVShape())->Pt(1), Locked(*p.Pt(0), ang0, step, PaperOf(to)), 1e-6);
}

// Deleting a vertex of a two-point polyline leaves nothing that can stand: the record goes as
// well, in a second undo step, and leaves the selection.
TEST_F(ReviseEndToEnd, DeletingTheLastSegmentsVertexDeletesTheRecord)
{
    const VPt c = Centre();
    VPoly p;
    p.AddPt(c);
    p.AddPt(VPt{c.x + 20, c.y});
    VCElm* e = SelectedPolyline(p);
    ASSERT_NE(GripAt(*p.Pt(1)), nullptr);
    QTest::keyClick(view->viewport(), Qt::Key_Delete);
    Flush(view);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_FALSE(e->IsOKRec());
    EXPECT_EQ(Man().GetSelBuff()->GetNum(), 0);
    EXPECT_EQ(Doc()->undo.GetJobTitle(Doc()->undo.GetUndoNum() - 1), CString("削除"));
    Undo();
    EXPECT_TRUE(e->IsOKRec());
    Undo();
    ASSERT_EQ(static_cast<const VPoly*>(e->GetVShape())->GetPtNum(), 2);
    ExpectPt(*static_cast<const VPoly*>(e->GetVShape())->Pt(1), *p.Pt(1));
}

TEST_F(ReviseEndToEnd, CopyWithTheFrameThenPasteScaledAndTurnedAndUndo)
{
    const VPt c = Centre(-60, 40);
    VCElm* l1 = AddLine(c, VPt{c.x + 10, c.y});
    VCElm* l2 = AddLine(VPt{c.x, c.y + 4}, VPt{c.x + 5, c.y + 4});
    Select({l1, l2});
    frame->OnMenuCommand(VCMD_EDIT_COPY);
    ASSERT_EQ(VCExIsClipBord(), 1);
    VCadDoc* doc = frame->GetCadData();
    const int undoBefore = doc->undo.GetUndoNum();

    ASSERT_TRUE(Start(VCMD_EDIT_PASTECMD));
    auto* paste = dynamic_cast<VCadOpsClipB*>(Running());
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(Man().GetMessageText(), CString("[貼り付け] 配置してください。"));
    // Scale 2 and a quarter turn from the parameter dialog, taken with its OK button.
    VTestWhenShown<CmdMoveDlg>([](CmdMoveDlg* d) {
        dynamic_cast<VEdit*>(d->GetDlgItem(CMDMOVEDLG_SCALE))->SetDouble(2.0);
        dynamic_cast<VEdit*>(d->GetDlgItem(CMDMOVEDLG_ROTATE))->SetAngle(M_PI / 2.0);
        QApplication::setActiveWindow(d);
        QWidget* ok = d->GetDlgItem(IDOK);
        ok->setFocus();
        dynamic_cast<QAbstractButton*>(ok)->click();
        // A dialog that did not take the answer must not hold the test up.
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            static_cast<QDialog*>(d)->reject();
        }
    });
    paste->ButtonMouseMoveRun(paste->GetRButtonMouseMoveCmdID(3));
    const QPoint dest = At(Centre(60, -40));
    Move(dest);
    Flush(view);
    frame->grab().save(VTestShotPath("paste-preview"));
    Click(dest);
    EXPECT_EQ(Running(), nullptr);
    ASSERT_EQ(Live().size(), 4u);
    // The lower-left corner of the copies (the first line's start) lands on the click; the
    // 10-long line along +x becomes 20 long along +y.
    // The click lands on the snapped point, within a hundredth of the pixel's paper point.
    const VLine p1 = PaperLineOf(Live()[2]);
    ExpectPt(p1.start, PaperOf(dest), 0.01);
    const VPt d = p1.start;
    ExpectPt(p1.end, VPt{d.x, d.y + 20});
    const VLine p2 = PaperLineOf(Live()[3]);
    ExpectPt(p2.start, VPt{d.x - 8, d.y});
    EXPECT_EQ(doc->undo.GetUndoNum(), undoBefore + 1);
    EXPECT_EQ(doc->undo.GetJobTitle(doc->undo.GetNowIdx()), CString("貼り付け"));
    Undo();
    EXPECT_EQ(Live().size(), 2u);

    // Cancelled: nothing pasted, no undo step.
    const int undoNow = doc->undo.GetUndoNum();
    ASSERT_TRUE(Start(VCMD_EDIT_PASTECMD));
    Click(dest, Qt::RightButton);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Live().size(), 2u);
    EXPECT_EQ(doc->undo.GetUndoNum(), undoNow);
}

TEST_F(ReviseEndToEnd, CutKeepsWhatItDeletesOnTheClipboard)
{
    const VPt c = Centre();
    VCElm* l1 = AddLine(c, VPt{c.x + 10, c.y});
    Select({l1});
    frame->OnMenuCommand(VCMD_EDIT_CUT);
    EXPECT_EQ(Live().size(), 0u);
    frame->OnMenuCommand(VCMD_EDIT_PASTE);
    Flush(view);
    ASSERT_NE(dynamic_cast<VCadOpsClipB*>(Running()), nullptr);
    Click(At(c));
    ASSERT_EQ(Live().size(), 1u);
    const VLine pasted = PaperLineOf(Live()[0]);
    ExpectPt(pasted.start, PaperOf(At(c)), 0.01);
    ExpectPt(pasted.end, VPt{pasted.start.x + 10, pasted.start.y});
}
