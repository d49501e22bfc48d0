// End to end through the real program, in-process: records selected in the view, the edit
// commands started from their command ids and driven by real mouse events; each action is one
// undo job and the program's undo puts the drawing back exactly.

#include "MainFrm.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCExChgPt.h"
#include "VCImage.h"
#include "VCadApp.h"
#include "VCadAreaEventBase.h"
#include "VCadDoc.h"
#include "VCadOpsChgPt.h"
#include "VCadOpsClipping.h"
#include "VCadOpsFace.h"
#include "VCadOpsMove.h"
#include "VCadPage.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCircle.h"
#include "VCmdIds.h"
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
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace vcadtest;

namespace {

class ReviseEndToEnd : public ::testing::Test, protected VCadTestFolders {
protected:
    std::unique_ptr<CVCadApp> app;
    CMainFrame* frame = nullptr;
    CVCadView* view = nullptr;
    VMessageBoxHandler previous;
    std::vector<CString> boxes;

    void SetUp() override
    {
        ASSERT_TRUE(IsValid());
        ASSERT_TRUE(CopyLists(ALVANE_BIN_DIR));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VREVISECMDS_PLUGIN), prog + "/VReviseCmds.so"));
        previous = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
        app = std::make_unique<CVCadApp>();
        app->SetProgramFolder(Cp(prog));
        ASSERT_TRUE(app->InitInstance(QStringList{QStringLiteral("AlvaneCAD")}));
        QApplication::processEvents();
        frame = app->GetMainFrame();
        frame->resize(1000, 700);
        QApplication::setActiveWindow(frame);
        view = frame->GetActiveView();
        Flush(view);
    }
    void TearDown() override
    {
        if (view) view->CmdQuit(-101);
        if (app) app->ExitInstance();
        app.reset();
        VSetMessageBoxHandler(previous);
    }

    VDocMgr& Man() { return view->m_docMgr; }
    VCadDoc* Doc() { return Man().GetCadData(); }
    VCGrp* Grp() { return Man().GetGrp(-1); }
    std::vector<VCElm*> Live()
    {
        std::vector<VCElm*> out;
        VCGrp* g = Grp();
        for (VGdbRec* r = g ? g->TopData() : nullptr; r; r = g->NextData(r))
            if (r->IsOKRec() && IsVCElmGrp(r)) out.push_back(static_cast<VCElm*>(r));
        return out;
    }
    VCanvasEvent* Running() const
    {
        return view->GetCmdEventNum() > 0 ? view->GetCmdEvent(view->GetCmdEventNum() - 1) : nullptr;
    }
    bool Start(UINT id)
    {
        view->CmdRun(id, 0, 0, 0);
        Flush(view);
        return Running() != nullptr;
    }
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held, Qt::KeyboardModifiers mods = {})
    {
        QWidget* vp = view->viewport();
        const QPoint g = vp->mapToGlobal(p);
        QCursor::setPos(g);
        QMouseEvent e(type, QPointF(p), QPointF(g), b, held, mods);
        QApplication::sendEvent(vp, &e);
    }
    void Move(QPoint p)
    {
        Send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        Flush(view);
    }
    void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        Send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        Send(QEvent::MouseButtonPress, p, b, b);
        Send(QEvent::MouseButtonRelease, p, b, Qt::NoButton);
        Flush(view);
    }
    // The client point of a paper point.
    QPoint At(VPt paper)
    {
        const VPt c = paper * view->PCMat();
        return QPoint(static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)));
    }
    // The paper point a client point stands for.
    VPt PaperOf(QPoint c)
    {
        return VPt{static_cast<double>(c.x()), static_cast<double>(c.y())} * view->CPMat();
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
    for (VCElm* e : Live())
        if (e != l1 && e != l2) EXPECT_FALSE(e->IsFlagOk(0x100000));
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
    EXPECT_EQ(boxes.back(), CString("選択データがありません、選択後に処理してください。"));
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
    EXPECT_EQ(boxes.back(), CString("領域を取得することが出来ませんでした。"));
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
    VCElm* e = AddShape(new VPoly(p));
    Select({e});
    view->Invalidate();
    Flush(view);

    // Over vertex 1 the view offers a move grip and a click starts the vertex change.
    const QPoint v1 = At(*p.Pt(1));
    Move(v1);
    Click(v1);
    auto* chg = dynamic_cast<VCadOpsChgPt*>(Running());
    ASSERT_NE(chg, nullptr);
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
    Move(v1);
    Click(v1);
    ASSERT_NE(dynamic_cast<VCadOpsChgPt*>(Running()), nullptr);
    QTest::keyClick(view->viewport(), Qt::Key_Delete);
    Flush(view);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(static_cast<const VPoly*>(e->GetVShape())->GetPtNum(), 2);
    Undo();
    EXPECT_EQ(static_cast<const VPoly*>(e->GetVShape())->GetPtNum(), 3);
    QImage shot = view->GetScreenImage();
    shot.save(VTestShotPath("revise_grips"));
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
    EXPECT_EQ(boxes.back(), CString("領域を取得することが出来ませんでした。"));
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
