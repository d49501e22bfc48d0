#include "VCanvasTestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

#include <gtest/gtest.h>

namespace {

void Repaint(VCanvas* v)
{
    v->Invalidate(TRUE);
    v->viewport()->repaint();
}

// Pixels of a row that differ between two images.
std::vector<int> ChangedInRow(const QImage& a, const QImage& b, int y)
{
    std::vector<int> xs;
    for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) xs.push_back(x);
    return xs;
}

} // namespace

// The cross-hair and the rubber band are drawn inverting on the window; taking the live layer off
// restores every pixel, and a second switch-off erases nothing more.
TEST(VCanvasPaint, LiveLayerOffRestoresEveryPixel)
{
    CallLog log;
    auto v = MakeView();
    auto* e = new LogEvent("C", &log);
    e->view = v.get();
    e->drawRubber = true;
    v->CmdRun(e, 1);
    Flush(v.get());
    Repaint(v.get());
    Mouse m(v.get());
    m.Move(-20, -20); // outside: nothing live on the screen
    Repaint(v.get());
    const QImage base = v->GetScreenImage().copy();

    m.Move(120, 90);
    const QImage live = v->GetScreenImage().copy();
    EXPECT_NE(live, base);
    EXPECT_FALSE(ChangedInRow(base, live, 90).empty());

    v->MoveMonitorOFF();
    EXPECT_EQ(v->GetScreenImage(), base);
    v->MoveMonitorOFF();
    EXPECT_EQ(v->GetScreenImage(), base);
    v->MoveMonitorON();
    EXPECT_EQ(v->GetScreenImage(), live);

    // A repaint draws the live layer again from the stored points.
    Repaint(v.get());
    EXPECT_EQ(v->GetScreenImage(), live);

    // Moving on erases the old band and draws the new one.
    m.Move(200, 150);
    v->MoveMonitorOFF();
    EXPECT_EQ(v->GetScreenImage(), base);
}

// Cross-hair type 1 spans the window; type 2 is 101 pixels long each way.
TEST(VCanvasPaint, CrossHairTypes)
{
    CallLog log;
    auto v = MakeView();
    auto* e = new LogEvent("C", &log);
    e->view = v.get();
    v->CmdRun(e, 1);
    Flush(v.get());
    Mouse m(v.get());
    m.Move(-20, -20);
    Repaint(v.get());
    const QImage base = v->GetScreenImage().copy();

    m.Move(100, 120);
    std::vector<int> row = ChangedInRow(base, v->GetScreenImage(), 120);
    ASSERT_FALSE(row.empty());
    EXPECT_LE(row.front(), 5);
    EXPECT_GE(row.back(), 390);

    v->MoveMonitorOFF();
    v->SetCursorType(2);
    v->MoveMonitorON();
    row = ChangedInRow(base, v->GetScreenImage(), 120);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row.front(), 50);
    EXPECT_LE(row.back(), 150);
    EXPECT_GE(row.back(), 145);
    v->MoveMonitorOFF();
    EXPECT_EQ(v->GetScreenImage(), base);

    v->SetCursorType(0);
    v->MoveMonitorON();
    EXPECT_EQ(v->GetScreenImage(), base);
}

// Stop paint leaves background and paper only: no drawing hooks, no command marks.
TEST(VCanvasPaint, StopPaintSkipsHooksAndMarks)
{
    CallLog log;
    auto v = MakeView();
    auto* e = new LogEvent("C", &log);
    v->CmdRun(e, 1);
    Flush(v.get());
    Repaint(v.get());
    const int draws = v->draws, paints = e->paints;
    EXPECT_GT(draws, 0);
    EXPECT_GT(paints, 0);
    v->SetStopPaint(1);
    Repaint(v.get());
    EXPECT_EQ(v->draws, draws);
    EXPECT_EQ(e->paints, paints);
    v->SetStopPaint(0);
    Repaint(v.get());
    EXPECT_EQ(e->paints, paints + 1);
}

// A pending rebuild of mode 1 wins over mode 2 in either order; mode 2 alone rebuilds without the
// progressive display; a plain repaint only copies the bitmap.
TEST(VCanvasPaint, RebuildRequests)
{
    auto v = MakeView();
    Repaint(v.get());
    v->drawOK.clear();
    Repaint(v.get());
    EXPECT_TRUE(v->drawOK.empty()); // only the copy

    v->UpdataDrawDataBmp(2);
    v->UpdataDrawDataBmp(1);
    Repaint(v.get());
    v->UpdataDrawDataBmp(1);
    v->UpdataDrawDataBmp(2);
    Repaint(v.get());
    v->UpdataDrawDataBmp(2);
    Repaint(v.get());
    Repaint(v.get());
    EXPECT_EQ(v->drawOK, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(v->IsBmpDrawOK(), 0);

    // In the hooks of a mode-1 rebuild the paint DC draws into the bitmap, the rubber DC on the window.
    CDC* paint = nullptr;
    CDC* rubber = nullptr;
    v->drawHook = [&](CDC*) {
        paint = v->GetPaintDC();
        rubber = v->GetRubberDC();
    };
    v->UpdataDrawDataBmp(1);
    Repaint(v.get());
    EXPECT_NE(paint, nullptr);
    EXPECT_NE(rubber, nullptr);
    EXPECT_NE(paint, rubber);
    EXPECT_EQ(v->GetPaintDC(), nullptr);
    EXPECT_NE(v->GetViewBmp(), nullptr);
    EXPECT_EQ(v->GetViewBmpRect(), CRect(0, 0, 400, 300));
}

TEST(VCanvasPaint, PaperAndBackground)
{
    auto v = MakeView();
    v->backCol = RGB(255, 0, 0);
    v->paperCol = RGB(0, 255, 0);
    v->ViewCommandRun(1);
    v->viewport()->repaint();
    const QImage& img = v->GetScreenImage();
    EXPECT_EQ(QColor(img.pixel(200, 150)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(img.pixel(2, 2)), QColor(255, 0, 0));
    // The outline is grey.
    const VPt corner = VPt{0, 0} * v->PCMat();
    EXPECT_EQ(QColor(img.pixel(static_cast<int>(corner.x) + 20, static_cast<int>(corner.y))), QColor(128, 128, 128));

    // A paper wholly outside the window is neither filled nor outlined.
    v->SetZoomRect(VRect(1000, 1000, 1100, 1075));
    v->viewport()->repaint();
    const QImage& far = v->GetScreenImage();
    for (const QPoint p : {QPoint(2, 2), QPoint(150, 100), QPoint(300, 200)})
        EXPECT_EQ(QColor(far.pixel(p)), QColor(255, 0, 0));
}

// A client area of 16 pixels or less across paints nothing at all.
TEST(VCanvasPaint, TinyClientPaintsNothing)
{
    auto v = MakeView(16, 200);
    v->draws = 0;
    Repaint(v.get());
    EXPECT_EQ(v->draws, 0);
}

namespace {

// A rubber rectangle from a fixed paper corner to the cursor, drawn inverting so that drawing it
// again removes it.
class RubberBox : public VCanvasEvent {
public:
    explicit RubberBox(VCanvas* v) : view(v) {}
    void OnRubber(CDC* dc, const VPt& paper, const VPt&, int) override
    {
        if (!dc) return;
        const int saved = dc->SaveDC();
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        dc->SelectObject(&pen);
        dc->SelectStockObject(NULL_BRUSH);
        dc->SetROP2(R2_NOTXORPEN);
        const VPt a = anchor * view->PCMat(), b = paper * view->PCMat();
        dc->Rectangle(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y));
        dc->RestoreDC(saved);
    }
    VCanvas* view;
    VPt anchor{40, 40};
};

} // namespace

// The view with a drawn grid, the cross-hair and a rubber band is saved as a PNG for a person to
// look at; what the file holds is what the window shows, live layer included.
TEST(VCanvasPaint, ScreenshotWithGridCrossHairAndRubberBand)
{
    auto v = MakeView(480, 340);
    const COLORREF gridCol = RGB(0, 160, 0);
    v->drawHook = [&](CDC* dc) {
        const VMatrix m = v->CreateViewBmpDCPCMat();
        const VRect out = v->GetPaper().GetOutRect(0);
        CPen pen(PS_SOLID, 1, gridCol);
        CPen* old = dc->SelectObject(&pen);
        const auto line = [&](const VPt& p, const VPt& q) {
            const VPt a = p * m, b = q * m;
            dc->MoveTo(static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)));
            dc->LineTo(static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)));
        };
        for (double x = out.x1; x <= out.x2 + 1e-9; x += 20) line(VPtCopy(x, out.y1), VPtCopy(x, out.y2));
        for (double y = out.y1; y <= out.y2 + 1e-9; y += 20) line(VPtCopy(out.x1, y), VPtCopy(out.x2, y));
        dc->SelectObject(old);
    };
    auto* box = new RubberBox(v.get());
    v->CmdRun(box, 1);
    Flush(v.get());
    Mouse m(v.get());
    m.Move(-20, -20);
    v->ViewCommandRun(1); // the document layer is rebuilt with the grid
    v->viewport()->repaint();
    const QImage base = v->GetScreenImage().copy();

    // A grid line of the document layer.
    const VPt g = VPtCopy(100, 50) * v->PCMat();
    EXPECT_EQ(QColor(base.pixel(static_cast<int>(std::lround(g.x)), static_cast<int>(std::lround(g.y)) + 3)),
              QColor(0, 160, 0));

    const int cx = 300, cy = 120;
    m.Move(cx, cy);
    const QImage shown = v->GetScreenImage().copy();
    // The cross-hair spans the window on the cursor's row and column.
    EXPECT_GE(ChangedInRow(base, shown, cy).size(), 150u);
    int column = 0;
    for (int y = 0; y < shown.height(); ++y) column += shown.pixel(cx, y) != base.pixel(cx, y);
    EXPECT_GE(column, 100);
    // The rubber band's corner at the anchor.
    const VPt a = box->anchor * v->PCMat();
    const int ax = static_cast<int>(a.x), ay = static_cast<int>(a.y);
    const auto changedNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (shown.pixel(x + dx, y + dy) != base.pixel(x + dx, y + dy)) return true;
        return false;
    };
    EXPECT_TRUE(changedNear(ax, ay - 20));       // its left edge
    EXPECT_TRUE(changedNear(ax + 20, ay));       // its bottom edge
    EXPECT_FALSE(changedNear(ax - 20, ay + 20)); // nothing outside it

    const QString path = QStringLiteral(ALVANE_BIN_DIR "/../tests/screenshots/vcanvas_view.png");
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(shown.save(path));
    const QImage back(path);
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));

    // Taking the live layer off gives the document layer back, pixel for pixel.
    v->MoveMonitorOFF();
    EXPECT_EQ(v->GetScreenImage(), base);
}
