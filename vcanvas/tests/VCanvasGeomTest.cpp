#include "VCanvasTestSupport.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

VRect Around(const VPt& c, double w, double h) { return VRect(c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2); }

void ExpectRect(const VRect& r, double x1, double y1, double x2, double y2, double tol = 1e-6)
{
    EXPECT_NEAR(r.x1, x1, tol);
    EXPECT_NEAR(r.y1, y1, tol);
    EXPECT_NEAR(r.x2, x2, tol);
    EXPECT_NEAR(r.y2, y2, tol);
}

} // namespace

// The normal display fits the A4 outline widened by 10 into 400 x 300, centred, y flipped.
TEST(VCanvasGeom, NormalDisplayFitsThePaperWithItsOffset)
{
    auto v = MakeView(400, 300);
    const double s = 400.0 / 317.0;
    EXPECT_NEAR(v->PCMat().GetScaleX(), s, 1e-9);
    const VPt c = VPt{148.5, 105.0} * v->PCMat();
    EXPECT_NEAR(c.x, 200.0, 1e-9);
    EXPECT_NEAR(c.y, 150.0, 1e-9);
    const VPt up = VPt{148.5, 115.0} * v->PCMat();
    EXPECT_LT(up.y, c.y);
    ExpectRect(v->GetRect(), -10.0, 105.0 - 150.0 / s, 307.0, 105.0 + 150.0 / s);
    ExpectRect(v->GetDispRect(), -10.0, 105.0 - 150.0 / s, 307.0, 105.0 + 150.0 / s);
    EXPECT_EQ(v->IsZoom(), 0);
    EXPECT_FALSE(v->horizontalScrollBar()->isVisible());

    // The normal display of an area: a 100 x 100 square fills the height.
    v->SetNormalDispAreaRect(VRect(0, 0, 100, 100));
    EXPECT_NEAR(v->PCMat().GetScaleY(), 3.0, 1e-9);
}

// Rectangles far larger or smaller than the normal view are brought to 200000 times either way;
// a rectangle without width or height changes nothing.
TEST(VCanvasGeom, ZoomLimits)
{
    auto v = MakeView();
    const VRect n = v->GetRect();
    const VPt c = n.GetCenter();
    v->SetZoomRect(Around(c, n.GetDx() * 1e6, n.GetDy() * 1e6));
    EXPECT_NEAR(v->GetZoomRect().GetDx() / n.GetDx(), 200000.0, 1e-3);
    EXPECT_NEAR(v->GetZoomRect().GetDy() / n.GetDy(), 200000.0, 1e-3);
    EXPECT_NEAR(v->GetZoomRect().GetCenter().x, c.x, 1e-3);
    v->SetZoomRect(Around(c, n.GetDx() * 1e-6, n.GetDy() * 1e-6));
    EXPECT_NEAR(n.GetDx() / v->GetZoomRect().GetDx(), 200000.0, 1e-3);

    const int entries = v->GetIdxRectNum();
    const VRect before = v->GetZoomRect();
    v->SetZoomRect(VRect(10, 10, 10, 50));
    v->SetZoomRect(VRect(10, 10, 60, 10));
    EXPECT_EQ(v->GetIdxRectNum(), entries);
    EXPECT_TRUE(v->GetZoomRect() == before);
}

// Ten zooms are remembered; going back and forth wraps; zooming after going back drops the rest.
TEST(VCanvasGeom, ZoomHistory)
{
    auto v = MakeView();
    v->ChgViewIdxRect(-1);
    v->ChgViewIdxRect(-2);
    EXPECT_EQ(v->GetIdxRectNum(), 0);
    EXPECT_EQ(v->IsZoom(), 0);

    for (int i = 0; i < 12; ++i) v->SetZoomRect(VRect(i, 0, i + 100, 80));
    ASSERT_EQ(v->GetIdxRectNum(), 10);
    EXPECT_EQ(v->GetIdxRectNowIdx(), 9);
    EXPECT_NEAR(v->GetIdxRect(0).x1, 2.0, 1e-9);
    EXPECT_NEAR(v->GetIdxRect(9).x1, 11.0, 1e-9);
    EXPECT_NEAR(v->GetIdxRect(10).x1, v->GetZoomRect().x1, 1e-9);

    v->ChgViewIdxRect(-2); // forward from the newest wraps to the oldest
    EXPECT_EQ(v->GetIdxRectNowIdx(), 0);
    EXPECT_NEAR(v->GetZoomRect().x1, 2.0, 1e-9);
    v->ChgViewIdxRect(-1); // back from 0 while zoomed wraps to the newest
    EXPECT_EQ(v->GetIdxRectNowIdx(), 9);
    EXPECT_NEAR(v->GetZoomRect().x1, 11.0, 1e-9);
    EXPECT_EQ(v->GetIdxRectNum(), 10);

    auto w = MakeView();
    const VRect a(0, 0, 100, 80), b(10, 0, 110, 80), c(20, 0, 120, 80), dd(30, 0, 130, 80);
    w->SetZoomRect(a);
    w->SetZoomRect(b);
    w->SetZoomRect(c);
    w->ViewCommandRun(29);
    w->ViewCommandRun(29);
    EXPECT_EQ(w->GetIdxRectNowIdx(), 0);
    EXPECT_TRUE(w->GetZoomRect() == a);
    w->SetZoomRect(dd);
    ASSERT_EQ(w->GetIdxRectNum(), 2);
    EXPECT_TRUE(w->GetIdxRect(0) == a);
    EXPECT_TRUE(w->GetIdxRect(1) == dd);
}

// Zoomed, normal display with the zoom remembered, and back; a paper change keeps a zoom but
// forgets a remembered one.
TEST(VCanvasGeom, ViewStates)
{
    auto v = MakeView();
    const VRect z(50, 50, 150, 125);
    v->SetZoomRect(z);
    EXPECT_EQ(v->IsZoom(), 1);
    v->ViewCommandRun(2); // to the normal display, zoom remembered
    EXPECT_EQ(v->IsZoom(), 0);
    EXPECT_TRUE(v->GetZoomRect() == z);
    v->ViewCommandRun(2);
    EXPECT_EQ(v->IsZoom(), 1);
    EXPECT_TRUE(v->GetZoomRect() == z);

    v->SetPaper(VPaper("A3", 0, 0, 0, 0));
    EXPECT_EQ(v->IsZoom(), 1);
    EXPECT_TRUE(v->GetZoomRect() == z);
    EXPECT_EQ(v->GetPaper().Name(), CString("A3"));

    v->ChgViewRect(0);
    v->SetPaper(VPaper());
    EXPECT_EQ(v->IsZoom(), 0);
    v->ChgViewRect(1); // nothing remembered any more
    EXPECT_EQ(v->IsZoom(), 0);

    // Whole paper and the stop-update flag.
    v->ViewCommandRun(31);
    EXPECT_TRUE(v->GetZoomRect() == VPaper().GetOutRect(0));
    v->SetStopUpdateView(1);
    const VMatrix before = v->PCMat();
    v->SetZoomRect(VRect(0, 0, 30, 20));
    EXPECT_DOUBLE_EQ(v->PCMat().m11, before.m11);
    v->SetStopUpdateView(0);
    v->UpdateView();
    EXPECT_NE(v->PCMat().m11, before.m11);
}

// While zoomed the bars show the zoom within the paper; a line is a tenth of the page, a scroll
// at the end of the range is cut, and the paper moves by the scrolled pixels.
TEST(VCanvasGeom, ScrollBarsAndScrolling)
{
    auto v = MakeView();
    v->SetZoomRect(VRect(100, 80, 160, 125));
    ASSERT_EQ(v->IsZoom(), 1);
    QScrollBar* h = v->horizontalScrollBar();
    EXPECT_TRUE(h->isVisible());
    const int page = h->pageStep();
    const int pos = h->value();
    ASSERT_GT(page, 10);
    const double scale = v->PCMat().GetScaleX();
    const double x1 = v->GetZoomRect().x1;
    const VPt probe = VPt{120, 100} * v->PCMat();

    v->Scrolling(SB_HORZ, SB_LINEDOWN, 0);
    EXPECT_EQ(h->value(), pos + page / 10);
    EXPECT_NEAR(v->GetZoomRect().x1 - x1, (page / 10) / scale, 1e-6);
    const VPt moved = VPt{120, 100} * v->PCMat();
    EXPECT_NEAR(probe.x - moved.x, page / 10, 1e-6);

    v->Scrolling(SB_HORZ, 0xFFFF, 1000000);
    EXPECT_EQ(h->value(), h->maximum());
    const double atEnd = v->GetZoomRect().x1;
    v->Scrolling(SB_HORZ, SB_LINEDOWN, 0);
    EXPECT_EQ(h->value(), h->maximum());
    EXPECT_DOUBLE_EQ(v->GetZoomRect().x1, atEnd);

    // A line up on the vertical bar shows what lies above: the zoom's y grows.
    QScrollBar* vb = v->verticalScrollBar();
    v->Scrolling(SB_VERT, 0xFFFF, static_cast<UINT>(-1000000));
    EXPECT_EQ(vb->value(), 0);
    const double y2 = v->GetZoomRect().y2;
    v->Scrolling(SB_VERT, SB_LINEDOWN, 0);
    EXPECT_LT(v->GetZoomRect().y2, y2);

    // A scroll-bar arrow clicked through Qt scrolls through the same path.
    const int before = h->value();
    h->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(h->value(), before - page / 10);
}

TEST(VCanvasGeom, MovesAndZoomCommands)
{
    auto v = MakeView();
    const VRect disp = v->GetDispRect();
    double whole = 2.0;
    v->MoveViewRect(1, &whole);
    EXPECT_NEAR(v->GetZoomRect().x1, disp.x1 + disp.GetDx(), 1e-6);
    EXPECT_NEAR(v->GetZoomRect().y1, disp.y1, 1e-6);

    auto w = MakeView();
    const VRect d0 = w->GetDispRect();
    w->ViewCommandRun(23);
    EXPECT_NEAR(w->GetZoomRect().GetDx(), d0.GetDx() / 1.2, 1e-6);
    EXPECT_NEAR(w->GetZoomRect().GetCenter().x, d0.GetCenter().x, 1e-6);
    const VRect d1 = w->GetDispRect();
    w->ViewCommandRun(26);
    EXPECT_NEAR(w->GetZoomRect().GetDx(), d1.GetDx() * 1.2, 1e-6);
    // Direction 8 re-applies the visible area where it is.
    const VRect d2 = w->GetDispRect();
    w->MoveViewRect(8);
    EXPECT_NEAR(w->GetZoomRect().x1, d2.x1, 1e-6);
    EXPECT_NEAR(w->GetZoomRect().y2, d2.y2, 1e-6);
}

TEST(VCanvasGeom, EdgeZones)
{
    auto v = MakeView(400, 300);
    struct Row {
        int x, y, zone;
    };
    const Row rows[] = {{0, 0, 4},     {3, 150, 0}, {5, 299, 5},   {399, 0, 6},    {396, 298, 7},
                        {400, 150, 1}, {200, 5, 2}, {200, 295, 3}, {200, 150, -1}, {6, 150, -1}};
    for (const Row& r : rows) EXPECT_EQ(v->GetViewRectMode(CPoint(r.x, r.y)), r.zone) << r.x << "," << r.y;
    v->ShowScrlBar(0);
    EXPECT_EQ(v->GetViewRectMode(CPoint(0, 0)), -1);
}

// Wheel: Shift (latched or held) picks its action over Ctrl; held buttons or disabled scrolling
// refuse the wheel; zooming out at a cursor outside the view does nothing but is handled.
TEST(VCanvasGeom, WheelActions)
{
    auto v = MakeView();
    Mouse m(v.get());
    m.Move(200, 150);
    v->wheelShift = 3;
    v->SetLockKey(VK_SHIFT);
    const VRect disp = v->GetDispRect();
    EXPECT_TRUE(m.Wheel(120, Qt::ControlModifier));
    EXPECT_LT(v->GetZoomRect().x1, disp.x1); // scrolled towards smaller x
    EXPECT_NEAR(v->GetZoomRect().GetDx(), disp.GetDx(), 1e-6);
    v->UnLockKey(VK_SHIFT);
    EXPECT_EQ(v->IsLockKey(VK_SHIFT), 0);

    auto w = MakeView();
    Mouse mw(w.get());
    mw.Move(100, 100);
    EXPECT_TRUE(mw.Wheel(120)); // the first zoom brings the scroll bars
    mw.Move(100, 100);
    const VPt under = VPtCopy(100, 100) * w->CPMat();
    EXPECT_TRUE(mw.Wheel(120)); // action 1: zoom in at the cursor
    const VPt after = VPtCopy(100, 100) * w->CPMat();
    EXPECT_NEAR(after.x, under.x, 0.5);
    EXPECT_NEAR(after.y, under.y, 0.5);
    const VRect z = w->GetZoomRect();
    QCursor::setPos(w->viewport()->mapToGlobal(QPoint(-50, -50)));
    EXPECT_TRUE(mw.Wheel(-120));
    EXPECT_TRUE(w->GetZoomRect() == z);

    mw.Move(200, 150);
    mw.Press(200, 150);
    EXPECT_FALSE(mw.Wheel(120));
    mw.Release(200, 150);
    w->ShowScrlBar(0);
    EXPECT_FALSE(mw.Wheel(120));
}

// The scroll commands move the visible area by a fifth of its size (the step factor 1.2) or by a
// whole view, in the eight directions; paper y points up, so "up" shows larger y.
TEST(VCanvasGeom, ScrollCommandsInEightDirections)
{
    struct Row {
        UINT command;
        int sx, sy;
        double f;
    };
    const Row rows[] = {
        {6, -1, 0, 0.2},  {7, -1, 1, 0.2},   {8, 0, 1, 0.2},   {9, 1, 1, 0.2},    {10, 1, 0, 0.2}, {11, 1, -1, 0.2},
        {12, 0, -1, 0.2}, {13, -1, -1, 0.2}, {14, -1, 0, 1.0}, {15, -1, 1, 1.0},  {16, 0, 1, 1.0}, {17, 1, 1, 1.0},
        {18, 1, 0, 1.0},  {19, 1, -1, 1.0},  {20, 0, -1, 1.0}, {21, -1, -1, 1.0},
    };
    auto v = MakeView(400, 300);
    for (const Row& r : rows) {
        v->SetZoomRect(VRect(40, 30, 240, 180));
        const VRect d = v->GetDispRect();
        v->ViewCommandRun(r.command);
        ExpectRect(v->GetZoomRect(), d.x1 + r.sx * d.GetDx() * r.f, d.y1 + r.sy * d.GetDy() * r.f,
                   d.x2 + r.sx * d.GetDx() * r.f, d.y2 + r.sy * d.GetDy() * r.f);
        EXPECT_EQ(v->IsZoom(), 1) << r.command;
    }
    // Commands outside 1 to 31 do nothing.
    const VRect z = v->GetZoomRect();
    v->ViewCommandRun(0);
    v->ViewCommandRun(32);
    EXPECT_TRUE(v->GetZoomRect() == z);
}

// Centring on the cursor moves the cursor to the middle of the view and the paper point under it
// along; zooming at the cursor keeps the paper point under the cursor.
TEST(VCanvasGeom, CursorCommands)
{
    auto v = MakeView(400, 300);
    // Zoomed first, so that the scroll bars are already there and the client area stays.
    v->SetZoomRect(VRect(40, 30, 240, 180));
    CRect client;
    v->GetClientRect(&client);
    const QPoint mid((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    Mouse m(v.get());
    m.Move(100, 80);
    const VPt under = VPtCopy(100, 80) * v->CPMat();
    v->ViewCommandRun(5);
    const QPoint c = v->viewport()->mapFromGlobal(QCursor::pos());
    EXPECT_EQ(c, mid);
    const VPt centre = VPtCopy(mid.x(), mid.y()) * v->CPMat();
    EXPECT_NEAR(centre.x, under.x, 1e-6);
    EXPECT_NEAR(centre.y, under.y, 1e-6);

    m.Move(300, 100);
    const VPt at = VPtCopy(300, 100) * v->CPMat();
    const double w = v->GetDispRect().GetDx();
    v->ViewCommandRun(24);
    EXPECT_NEAR(v->GetDispRect().GetDx(), w / 1.2, 1e-6);
    const VPt still = VPtCopy(300, 100) * v->CPMat();
    EXPECT_NEAR(still.x, at.x, 1e-6);
    EXPECT_NEAR(still.y, at.y, 1e-6);
    v->ViewCommandRun(27);
    EXPECT_NEAR(v->GetDispRect().GetDx(), w, 1e-6);

    // 25: centre, then zoom in at the centre.
    m.Move(120, 200);
    const VPt p25 = VPtCopy(120, 200) * v->CPMat();
    v->ViewCommandRun(25);
    EXPECT_NEAR(v->GetDispRect().GetDx(), w / 1.2, 1e-6);
    EXPECT_NEAR(v->GetDispRect().GetCenter().x, p25.x, 1e-6);
    EXPECT_NEAR(v->GetDispRect().GetCenter().y, p25.y, 1e-6);
    v->ViewCommandRun(28);
    EXPECT_NEAR(v->GetDispRect().GetDx(), w, 1e-6);

    // With the cursor outside the view, zooming at the cursor does nothing.
    const VRect z = v->GetZoomRect();
    QCursor::setPos(v->viewport()->mapToGlobal(QPoint(-40, 10)));
    v->ViewCommandRun(24);
    EXPECT_TRUE(v->GetZoomRect() == z);
}

// Pan by dragging: the first press widens the normal view so that it can scroll; a drag of less
// than a scroll position moves nothing, crossing back over the press point moves back; the mode
// stays for a second drag and a right press ends it. No command sees the drags.
TEST(VCanvasGeom, PanByDragCommand)
{
    CallLog log;
    auto v = MakeView(400, 300);
    auto* e = new LogEvent("C", &log);
    e->view = v.get();
    v->CmdRun(e, 1);
    Flush(v.get());
    Mouse m(v.get());
    m.Move(200, 150);
    log.clear();
    const VRect normal = v->GetRect();
    const double margin = 7.5 * v->CPMat().GetScaleX();
    v->ViewCommandRun(4);
    m.Press(200, 150);
    ASSERT_EQ(v->IsZoom(), 1);
    ExpectRect(v->GetZoomRect(), normal.x1 - margin, normal.y1 - margin, normal.x2 + margin, normal.y2 + margin, 1e-3);
    const VMatrix start = v->PCMat();
    m.Send(QEvent::MouseMove, QPoint(200, 150), Qt::NoButton);
    EXPECT_DOUBLE_EQ(v->PCMat().dx, start.dx);
    m.Send(QEvent::MouseMove, QPoint(194, 150), Qt::NoButton);
    EXPECT_LT(v->PCMat().dx, start.dx); // the paper follows the cursor to the left
    m.Send(QEvent::MouseMove, QPoint(200, 150), Qt::NoButton);
    EXPECT_NEAR(v->PCMat().dx, start.dx, 1e-9); // back over the press point
    m.Send(QEvent::MouseMove, QPoint(190, 140), Qt::NoButton);
    m.Release(190, 140);
    const double afterFirst = v->PCMat().dx;
    EXPECT_LT(afterFirst, start.dx);

    m.Press(250, 150);
    m.Send(QEvent::MouseMove, QPoint(240, 150), Qt::NoButton);
    m.Release(240, 150);
    EXPECT_LT(v->PCMat().dx, afterFirst);

    m.Press(240, 150, Qt::RightButton);
    m.Release(240, 150, Qt::RightButton);
    for (const std::string& s : log) EXPECT_EQ(s.find("mouse 12"), std::string::npos) << s;
    for (const std::string& s : log) EXPECT_EQ(s.find("mouse 513"), std::string::npos) << s;
    // Ended: the next left click reaches the command again.
    log.clear();
    m.Move(200, 150);
    m.Press(200, 150);
    m.Release(200, 150);
    EXPECT_NE(std::find(log.begin(), log.end(), "C mouse 513 0"), log.end());
}
