#include "VCanvasTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct Fixture {
    CallLog log;
    std::unique_ptr<TestView> v = MakeView(400, 300);
    LogEvent* e = nullptr;
    Mouse m{nullptr};

    explicit Fixture(bool withCommand)
    {
        m.view = v.get();
        if (withCommand) {
            e = new LogEvent("C", &log);
            e->view = v.get();
            v->CmdRun(e, 1);
            Flush(v.get());
        }
        log.clear();
        v->log.clear();
    }
    VPt Paper(int x, int y) const { return VPtCopy(x, y) * v->CPMat(); }
};

std::string PaperOf(const Fixture& f, int x, int y) { return Pt(f.Paper(x, y)); }

} // namespace

// A click with a command: 12000 at the press, then at the release the snap and 513 with the
// points of the last move, then 12003 with the release point and no flags.
TEST(VCanvasInput, LeftClickWithACommand)
{
    Fixture f(true);
    f.m.Move(100, 100);
    f.m.Press(100, 100);
    f.m.Release(104, 102);
    EXPECT_EQ(f.log, (CallLog{"C mouse 512 0", "C mouse 12000 1", "C snap", "C mouse 513 0", "C mouse 12003 0"}));
    ASSERT_EQ(f.e->mousePapers.size(), 4u);
    EXPECT_EQ(Pt(f.e->mousePapers[2]), PaperOf(f, 100, 100));
    EXPECT_EQ(Pt(f.e->mousePapers[3]), PaperOf(f, 104, 102));
    EXPECT_EQ(f.v->IsLButtonMouseMoveModeOk(), 0);

    // The snapped pair is what the click delivers, whatever OnSnap answers.
    const VPt snapped{1, 2};
    f.e->snapTo = &snapped;
    f.e->snapResult = 0;
    f.m.Move(100, 100);
    f.m.Press(100, 100);
    f.m.Release(100, 100);
    EXPECT_EQ(Pt(f.e->mousePapers[6]), Pt(snapped));
}

TEST(VCanvasInput, LeftClickWithoutACommand)
{
    Fixture f(false);
    f.m.Move(100, 100);
    f.m.Press(100, 100);
    f.m.Release(104, 102);
    EXPECT_EQ(f.v->log, (CallLog{"view 512 100,100", "view 12000 100,100", "view 513 100,100", "view 12003 104,102"}));
}

// A press in an edge zone scrolls one step and starts nothing; its release does nothing.
TEST(VCanvasInput, EdgeZonePressScrolls)
{
    Fixture f(true);
    f.m.Move(100, 100);
    f.m.Move(2, 150);
    const VRect disp = f.v->GetDispRect();
    f.m.Press(2, 150);
    EXPECT_EQ(f.v->IsZoom(), 1);
    EXPECT_NEAR(f.v->GetZoomRect().x1, disp.x1 - disp.GetDx() * 0.2, 1e-6);
    f.m.Release(2, 150);
    for (const std::string& s : f.log) EXPECT_EQ(s.find("mouse 12"), std::string::npos) << s;
    for (const std::string& s : f.log) EXPECT_EQ(s.find("mouse 513"), std::string::npos) << s;
}

// After a popup menu the next press is swallowed and its release only ends; a move re-enables.
TEST(VCanvasInput, ClickSwallowedAfterAMenu)
{
    Fixture f(true);
    f.m.Move(100, 100);
    f.v->SetStopButtonClk(1);
    EXPECT_EQ(f.v->IsStopButtonClk(), 1);
    f.v->SetStopButtonClk(0);
    EXPECT_EQ(f.v->IsStopButtonClk(), 0);
    f.log.clear();
    f.m.Press(100, 100);
    f.m.Release(100, 100);
    EXPECT_EQ(f.log, (CallLog{"C mouse 12003 0"}));

    f.v->SetStopButtonClk(1);
    f.v->SetStopButtonClk(0);
    f.m.Move(101, 100);
    f.log.clear();
    f.m.Press(101, 100);
    f.m.Release(101, 100);
    EXPECT_EQ(f.log, (CallLog{"C mouse 12000 1", "C snap", "C mouse 513 0", "C mouse 12003 0"}));
}

// Both buttons: the second press is 12002; releasing the left keeps the gesture; the right
// release ends it as a right click, with no 12003.
TEST(VCanvasInput, TwoButtonGesture)
{
    Fixture f(true);
    f.m.Move(100, 100);
    f.log.clear();
    f.m.Press(100, 100, Qt::RightButton);
    f.m.Press(100, 100, Qt::LeftButton);
    f.m.Release(100, 100, Qt::LeftButton);
    f.m.Release(100, 100, Qt::RightButton);
    EXPECT_EQ(f.log, (CallLog{"C mouse 12001 2", "C mouse 12002 3", "C mouse 516 0"}));
}

// Sectors: just over 10 pixels picks one, exactly 10 is a click; the view's own gestures apply
// where the command defines none, the command's where it does.
TEST(VCanvasInput, GestureSectorsRunTheirCommands)
{
    Fixture f(true);
    f.v->lSectors = 4;
    f.e->rSectors = 8;
    struct Row {
        Qt::MouseButton button;
        int dx, dy;
        const char* expected;
    };
    const Row rows[] = {
        {Qt::LeftButton, 11, 0, "viewrun 703"},  // right: sector 4
        {Qt::LeftButton, -11, 0, "viewrun 700"}, // left: sector 1
        {Qt::LeftButton, 10, 0, ""},             // no sector: a click
        {Qt::RightButton, 0, 12, "C run 606"},   // down in eight sectors: sector 7
        {Qt::RightButton, 0, -12, "C run 602"},  // up: sector 3
    };
    for (const Row& r : rows) {
        f.v->log.clear();
        f.log.clear();
        f.m.Move(200, 150);
        f.m.Press(200, 150, r.button);
        f.m.Send(QEvent::MouseMove, QPoint(200 + r.dx, 150 + r.dy), Qt::NoButton);
        f.m.Release(200 + r.dx, 150 + r.dy, r.button);
        std::string got;
        for (const std::string& s : f.v->log)
            if (s.rfind("viewrun", 0) == 0) got = s;
        for (const std::string& s : f.log)
            if (s.find(" run ") != std::string::npos) got = s;
        EXPECT_EQ(got, r.expected) << r.dx << "," << r.dy;
        if (!*r.expected) {
            EXPECT_NE(std::find(f.log.begin(), f.log.end(), "C mouse 513 0"), f.log.end());
        }
    }
}

// A gesture with a title shows the hint; the figure is erased when the gesture ends.
TEST(VCanvasInput, GestureFigureAndHint)
{
    Fixture f(false);
    f.v->lSectors = 4;
    f.m.Move(-30, -30);
    f.v->viewport()->repaint();
    const QImage base = f.v->GetScreenImage().copy();
    const auto hintVisible = [&]() {
        bool shown = false;
        for (QWidget* w : f.v->findChildren<QWidget*>())
            if (w->windowFlags() & Qt::ToolTip) shown = shown || w->isVisible();
        return shown;
    };
    f.m.Move(200, 150);
    f.m.Press(200, 150);
    f.m.Send(QEvent::MouseMove, QPoint(230, 170), Qt::NoButton);
    EXPECT_NE(f.v->GetScreenImage(), base);
    EXPECT_TRUE(hintVisible());
    // A repaint in the middle keeps the figure.
    const QImage during = f.v->GetScreenImage().copy();
    f.v->Invalidate(TRUE);
    f.v->viewport()->repaint();
    EXPECT_EQ(f.v->GetScreenImage(), during);
    f.m.Release(230, 170);
    EXPECT_FALSE(hintVisible());
    EXPECT_EQ(f.v->GetScreenImage(), base);
    EXPECT_EQ(f.v->log.back(), "view 12003 230,170");
}

TEST(VCanvasInput, KeysGoToTheCommandOrTheView)
{
    Fixture f(true);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.v.get(), &down);
    EXPECT_FALSE(down.isAccepted()); // left to the default processing
    f.e->consumeKeys = 1;
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(f.v.get(), &a);
    EXPECT_TRUE(a.isAccepted());
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(f.v.get(), &up);
    EXPECT_EQ(f.log, (CallLog{"C keydown 27", "C keydown 65", "C keyup 65"}));

    // While a gesture button is held keys are ignored.
    f.m.Move(100, 100);
    f.m.Press(100, 100);
    f.log.clear();
    QKeyEvent held(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QApplication::sendEvent(f.v.get(), &held);
    EXPECT_TRUE(f.log.empty());
    f.m.Release(100, 100);

    Fixture g(false);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(g.v.get(), &tab);
    EXPECT_EQ(g.v->log, (CallLog{"viewkey 256 9"}));
}

TEST(VCanvasInput, LatchedKeys)
{
    Fixture f(false);
    EXPECT_EQ(f.v->IsKeyDown(VK_INSERT), 0);
    f.v->SetLockKey(VK_INSERT);
    f.v->SetLockKey('A'); // not a latchable key
    EXPECT_EQ(f.v->IsKeyDown(VK_INSERT), 1);
    EXPECT_EQ(f.v->IsLockKey('A'), 0);
    f.v->UnLockKey(VK_INSERT);
    EXPECT_EQ(f.v->IsKeyDown(VK_INSERT), 0);
}

// Mouse set 1: a press within the zone of the centre clicks at the centre; 10 pixels off pans;
// a pan released within the zone of its press clicks at the release point.
TEST(VCanvasInput, FixedCentreSet)
{
    Fixture f(true);
    f.v->SetMouseType(1);
    f.m.Move(150, 100);
    f.log.clear();
    f.m.Press(209, 150);
    f.m.Release(209, 150);
    EXPECT_EQ(f.log, (CallLog{"C snap", "C mouse 513 1", "C mouse 12003 0"}));
    EXPECT_EQ(Pt(f.e->mousePapers.back()), PaperOf(f, 200, 150));

    f.log.clear();
    f.m.Press(210, 150);
    f.m.Release(219, 150);
    // The zoom the pan starts with refreshes the command at the centre (flags 100).
    CallLog clicks;
    for (const std::string& s : f.log)
        if (s != "C mouse 512 100") clicks.push_back(s);
    EXPECT_EQ(clicks, (CallLog{"C snap", "C mouse 513 0"}));
    EXPECT_EQ(Pt(f.e->lastPaper), PaperOf(f, 219, 150));
    EXPECT_EQ(f.v->GetMouseType(), 1u);

    f.log.clear();
    const VRect before = f.v->GetDispRect();
    f.m.Press(300, 150);
    f.m.Send(QEvent::MouseMove, QPoint(250, 150), Qt::NoButton);
    f.m.Release(250, 150);
    for (const std::string& s : f.log) EXPECT_EQ(s.find("513"), std::string::npos) << s;
    EXPECT_GT(f.v->GetDispRect().x1, before.x1); // the paper followed the drag to the left

    // A wider zone: 29 pixels off the centre is still a centre click.
    f.v->SetPosAreaSize(30);
    CRect client;
    f.v->GetClientRect(&client);
    const CPoint c = client.CenterPoint();
    f.log.clear();
    f.m.Press(c.x + 29, c.y);
    f.m.Release(c.x + 29, c.y);
    EXPECT_EQ(f.log, (CallLog{"C snap", "C mouse 513 1", "C mouse 12003 0"}));
}

// Mouse set 2: every left drag pans and no command sees the mouse.
TEST(VCanvasInput, HandSetPans)
{
    Fixture f(true);
    f.v->SetMouseType(2);
    const VRect before = f.v->GetDispRect();
    f.m.Move(200, 150);
    f.m.Press(200, 150);
    f.m.Send(QEvent::MouseMove, QPoint(150, 120), Qt::NoButton);
    f.m.Release(150, 120);
    EXPECT_TRUE(f.log.empty());
    const VRect after = f.v->GetDispRect();
    EXPECT_GT(after.x1, before.x1);
    EXPECT_LT(after.y2, before.y2);
}

// Zoom window with the centre rule: the press point is the middle of the rectangle shown. A right
// press during the drag erases the preview and zooms nowhere.
TEST(VCanvasInput, ZoomWindow)
{
    Fixture f(false);
    f.v->zoomRectMode = 1;
    f.m.Move(-30, -30);
    f.v->viewport()->repaint();
    const QImage base = f.v->GetScreenImage().copy();
    f.v->ViewCommandRun(22);
    f.m.Move(100, 100);
    f.m.Press(100, 100);
    f.m.Send(QEvent::MouseMove, QPoint(150, 130), Qt::NoButton);
    EXPECT_NE(f.v->GetScreenImage(), base);
    f.m.Press(150, 130, Qt::RightButton);
    EXPECT_EQ(f.v->GetScreenImage(), base);
    EXPECT_EQ(f.v->IsZoom(), 0);
    f.m.Release(150, 130, Qt::RightButton);
    f.m.Release(150, 130, Qt::LeftButton);

    f.v->ViewCommandRun(22);
    const VPt s = f.Paper(100, 100), c = f.Paper(150, 130);
    f.m.Move(100, 100);
    f.m.Press(100, 100);
    f.m.Send(QEvent::MouseMove, QPoint(150, 130), Qt::NoButton);
    f.m.Release(150, 130);
    ASSERT_EQ(f.v->IsZoom(), 1);
    VRect expected(VPtCopy(2 * s.x - c.x, 2 * s.y - c.y), c);
    expected.Sort();
    EXPECT_TRUE(f.v->GetZoomRect() == expected);
}

// Losing the capture to another window ends a gesture at once.
TEST(VCanvasInput, CaptureLostEndsTheGesture)
{
    Fixture f(true);
    f.m.Move(100, 100);
    f.m.Press(100, 100);
    QWidget other;
    SetCapture(&other);
    ReleaseCapture();
    f.log.clear();
    f.m.Release(100, 100);
    EXPECT_TRUE(f.log.empty()); // the view no longer holds the capture: nothing
}

// The middle button pans in set 0: the paper follows the cursor by whole scroll positions.
TEST(VCanvasInput, MiddleButtonPan)
{
    Fixture f(true);
    f.m.Move(200, 150);
    f.m.Press(200, 150, Qt::MiddleButton);
    ASSERT_EQ(f.v->IsZoom(), 1); // widened by 7.5 pixels so that it can scroll
    const VPt under = f.Paper(200, 150);
    f.m.Send(QEvent::MouseMove, QPoint(180, 140), Qt::NoButton);
    const VPt now = f.Paper(180, 140);
    EXPECT_NEAR(now.x, under.x, 1.0 / f.v->PCMat().GetScaleX());
    EXPECT_NEAR(now.y, under.y, 1.0 / f.v->PCMat().GetScaleY());
    f.m.Release(180, 140, Qt::MiddleButton);
    const VRect after = f.v->GetZoomRect();
    f.m.Move(150, 120);
    EXPECT_TRUE(f.v->GetZoomRect() == after);
}

// A command that starts another from inside its click, and one that quits itself from a key: the
// engine's notices come in the order of the stack while real mouse and key events drive it, and
// only the top object hears input; a covered one still paints.
TEST(VCanvasInput, StackedCommandsDrivenByRealEvents)
{
    CallLog log;
    auto v = MakeView(400, 300);
    struct Starter : LogEvent {
        using LogEvent::LogEvent;
        LogEvent* next = nullptr;
        void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override
        {
            LogEvent::OnMouseEvent(msg, keys, paper, user);
            if (msg == WM_LBUTTONDOWN && next) {
                view->CmdRun(next, 1);
                next = nullptr;
                Add("started");
            }
        }
    };
    struct SelfQuit : LogEvent {
        using LogEvent::LogEvent;
        int OnKeyDown(UINT key, UINT repeat, UINT flags) override
        {
            LogEvent::OnKeyDown(key, repeat, flags);
            if (key == VK_ESCAPE) view->CmdQuit(view->GetCmdEventToIdx(this));
            return 1;
        }
    };
    auto* a = new Starter("A", &log);
    a->view = v.get();
    auto* b = new SelfQuit("B", &log);
    b->view = v.get();
    a->next = b;
    v->CmdRun(a, 1);
    Flush(v.get());
    EXPECT_EQ(log, (CallLog{"A Begin"}));
    Mouse m(v.get());
    m.Move(100, 100);
    m.Press(100, 100);
    m.Release(100, 100);
    // B waits for its message; A's click finishes first.
    EXPECT_EQ(log, (CallLog{"A Begin", "A mouse 512 0", "A mouse 12000 1", "A snap", "A mouse 513 0", "A started",
                            "A mouse 12003 0"}));
    log.clear();
    Flush(v.get());
    EXPECT_EQ(log, (CallLog{"A msg 10001", "B Begin"}));

    log.clear();
    const int aPaints = a->paints;
    m.Move(120, 110);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(v.get(), &esc);
    EXPECT_TRUE(esc.isAccepted());
    v->Invalidate(TRUE);
    v->viewport()->repaint();
    EXPECT_GT(a->paints, aPaints); // a covered object still paints
    // The quit waits for its message: B still has the input until then.
    EXPECT_EQ(log, (CallLog{"B mouse 512 0", "B keydown 27"}));
    log.clear();
    Flush(v.get());
    EXPECT_EQ(log, (CallLog{"B End", "A msg 10002", "B delete"}));

    // The matrix notice reaches the one left, and the input is A's again.
    log.clear();
    v->SetUPMat(VGMatrix());
    m.Move(130, 110);
    EXPECT_EQ(log, (CallLog{"A msg 10003", "A mouse 512 0"}));
}

// An object that overrides nothing runs through every event; the view's own gestures and the
// window's default key processing apply while it runs.
TEST(VCanvasInput, AnObjectThatOverridesNothing)
{
    auto v = MakeView(400, 300);
    v->lSectors = 4;
    v->CmdRun(new VCanvasEvent, 1);
    Flush(v.get());
    ASSERT_EQ(v->GetCmdEventNum(), 1);
    Mouse m(v.get());
    m.Move(200, 150);
    m.Press(200, 150);
    m.Send(QEvent::MouseMove, QPoint(220, 150), Qt::NoButton);
    m.Release(220, 150);
    EXPECT_EQ(v->log.back(), "viewrun 703");
    m.Press(200, 150, Qt::RightButton);
    m.Release(200, 150, Qt::RightButton);
    QKeyEvent k(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(v.get(), &k);
    EXPECT_FALSE(k.isAccepted());
    v->Invalidate(TRUE);
    v->viewport()->repaint();
    EXPECT_EQ(v->CmdQuit(-101), 1);
    Flush(v.get());
    EXPECT_EQ(v->GetCmdEventNum(), 0);
}

// Mouse set 1: moves without a pan reach nobody; a command in raw mode gets the real points,
// 12000 at the press and 513 at the release, without snapping.
TEST(VCanvasInput, FixedCentreMovesAndRawMode)
{
    Fixture f(true);
    f.v->SetMouseType(1);
    f.m.Move(150, 100);
    f.log.clear();
    f.v->log.clear();
    f.m.Move(160, 110);
    f.m.Move(90, 40);
    EXPECT_TRUE(f.log.empty());

    struct Raw : LogEvent {
        using LogEvent::LogEvent;
        UINT GetLButtonMouseMoveCmdID(int sector) override { return sector == 100 ? 100 : 0; }
    };
    auto* raw = new Raw("R", &f.log);
    raw->view = f.v.get();
    f.v->CmdRun(raw, 1);
    Flush(f.v.get());
    f.log.clear();
    f.m.Move(120, 90);
    f.m.Press(120, 90);
    f.m.Release(126, 95);
    EXPECT_EQ(f.log, (CallLog{"R mouse 512 0", "R mouse 12000 1", "R mouse 513 0"}));
    const std::vector<VPt>& seen = raw->mousePapers;
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(Pt(seen[seen.size() - 2]), PaperOf(f, 120, 90));
    EXPECT_EQ(Pt(seen.back()), PaperOf(f, 126, 95));
}
