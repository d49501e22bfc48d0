#include "VCanvasTestSupport.h"

#include "CFrameWnd.h"
#include "VCanvasWnd.h"
#include "VRecordDC.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// A frame that hosts a view and paints its rulers, as the main frame does.
class HostFrame : public CFrameWnd, public VCanvasWnd {
public:
    explicit HostFrame(VCanvas* view)
    {
        resize(500, 400);
        show();
        SetView(view);
        SetupView(this);
        GetView()->SetVCanvasWnd(this);
        GetView()->UpdateView();
        QApplication::processEvents();
    }
    ~HostFrame() override
    {
        // The frame owns the view's window; the host goes first.
        if (GetView()) GetView()->SetVCanvasWnd(nullptr);
    }
    using VCanvasWnd::Paint;

protected:
    void OnPaint(CDC& dc) override { Paint(dc); }
};

std::vector<std::string> Texts(const VRecordDC& dc)
{
    std::vector<std::string> out;
    for (const VDCCall& c : dc.Calls())
        if (c.name == "TextOut") out.emplace_back(c.text.GetString(), c.text.GetLength());
    return out;
}

// Pixels per unit s, paper y up, the paper origin at the client's bottom left.
VMatrix Scale(double s, int height)
{
    VMatrix m;
    m.Scale(s, -s);
    m.Move(0, height);
    return m;
}

} // namespace

// Showing the rulers insets the view by ruler size + 1 on the left and the top; every size
// notice from the frame insets it again from the whole client area.
TEST(VCanvasRuler, RulersInsetTheViewInItsFrame)
{
    auto* view = new TestView;
    HostFrame frame(view);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 500, 400));
    EXPECT_EQ(view->parentWidget(), &frame);
    view->ViewCommandRun(3);
    EXPECT_EQ(view->IsRuler(), 1);
    EXPECT_EQ(view->geometry(), QRect(21, 21, 480, 380)); // one pixel past the frame, as the re-layout grows it
    frame.resize(600, 450);
    QApplication::processEvents();
    EXPECT_EQ(view->geometry(), QRect(21, 21, 579, 429));
    view->ShowRuler(0);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 600, 450));

    // Hidden rulers: the host paints nothing.
    VRecordDC dc(800, 600);
    frame.Paint(dc);
    EXPECT_TRUE(dc.Calls().empty());
}

// Ticks at least 4 pixels apart: at 4 pixels per unit one unit with labels every 20; at 40 pixels
// a tenth with labels every 2; below 0.008 pixels the step is 5000 units.
TEST(VCanvasRuler, TickStepsAndLabels)
{
    auto v = MakeView(400, 300);
    const CRect client(0, 0, 400, 300);
    const CRect outer(-20, -20, 400, 300), left(-21, -21, 0, 300), top(-21, -21, 400, 0);
    {
        VRecordDC dc(800, 600);
        v->PaintRuler(dc, VGMatrix(), Scale(4, 300), outer, client, left, top);
        // Vertical 0..75 units: labels 0, 20, 40, 60; horizontal 0..100: 0 to 100 by 20.
        EXPECT_EQ(Texts(dc), (std::vector<std::string>{"0", "20", "40", "60", "0", "20", "40", "60", "80", "100"}));
        EXPECT_EQ(dc.Count("LineTo"), 2 + 76 + 101);
    }
    {
        VRecordDC dc(800, 600);
        v->PaintRuler(dc, VGMatrix(), Scale(40, 300), outer, CRect(0, 0, 100, 300), left, top);
        // Horizontal 0..2.5 units (ends rounded to 0..3) by tenths: labels at 0 and 2 units, ticks 3, 5 at halves, 6 at wholes.
        const std::vector<std::string> texts = Texts(dc);
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[texts.size() - 2], "0");
        EXPECT_EQ(texts.back(), "2");
        std::vector<int> lengths;
        for (const VDCCall& c : dc.Calls())
            if (c.name == "LineTo" && c.args.size() == 2 && c.args[1] < 0 && c.args[1] > -20)
                lengths.push_back(static_cast<int>(-1 - c.args[1]));
        // The ends are whole units (0 to 3), so 31 ticks.
        ASSERT_EQ(lengths.size(), 31u);
        EXPECT_EQ(lengths[0], 6);
        EXPECT_EQ(lengths[1], 3);
        EXPECT_EQ(lengths[5], 5);
        EXPECT_EQ(lengths[10], 6);
    }
    {
        VRecordDC dc(800, 600);
        v->PaintRuler(dc, VGMatrix(), Scale(0.007, 300), outer, client, left, top);
        // 400 pixels are 57143 units: ticks at 0 .. 55000 by 5000, labels every ten ticks.
        EXPECT_EQ(Texts(dc).back(), "50000");
        EXPECT_EQ(dc.Count("LineTo"), 2 + 9 + 12); // 300 pixels are 42857 units
    }
    // A black ruler gives red lines and white labels.
    struct Black : TestView {
        COLORREF GetRulerCol() override { return 0; }
    } black;
    VRecordDC dc(800, 600);
    black.PaintRuler(dc, VGMatrix(), Scale(4, 300), outer, client, left, top);
    EXPECT_NE(dc.Text().find("FillSolidRect"), std::string::npos);
}

// A view thousands of kilometres out labels its ruler with the coordinates there: a UTM plan of
// Japan, and the same plan read from millimetres, past the range of an int.
TEST(VCanvasRuler, FarViewsAreLabelledWithTheirOwnCoordinates)
{
    auto v = MakeView(400, 300);
    const CRect client(0, 0, 400, 300);
    const CRect outer(-20, -20, 400, 300), left(-21, -21, 0, 300), top(-21, -21, 400, 0);
    for (const long long d : {3900000LL, 3900000000LL, -3900000000LL}) {
        VMatrix m;
        m.Move(-static_cast<double>(d), 0);
        m.Scale(4, -4);
        m.Move(0, 300);
        VRecordDC dc(800, 600);
        v->PaintRuler(dc, VGMatrix(), m, outer, client, left, top);
        std::vector<std::string> want = {"0", "20", "40", "60"};
        for (long long x = 0; x <= 100; x += 20) want.push_back(std::to_string(d + x));
        EXPECT_EQ(Texts(dc), want) << d;
        EXPECT_EQ(dc.Count("LineTo"), 2 + 76 + 101) << d;
    }
}

// The marks on the rulers follow the cursor and are their own inverse; the frame with its rulers
// and a drawing is saved for a person to look at.
TEST(VCanvasRuler, MarksFollowTheCursorAndScreenshot)
{
    CallLog log;
    auto* view = new TestView;
    view->drawHook = [view](CDC* dc) {
        const VMatrix& m = view->CreateViewBmpDCPCMat();
        CPen pen(PS_SOLID, 2, RGB(0, 0, 160));
        dc->SelectObject(&pen);
        const VPt pts[] = {{30, 30}, {120, 60}, {200, 40}, {260, 150}, {150, 180}, {30, 30}};
        for (int i = 0; i < 6; ++i) {
            const VPt p = pts[i] * m;
            if (i == 0)
                dc->MoveTo(static_cast<int>(p.x), static_cast<int>(p.y));
            else
                dc->LineTo(static_cast<int>(p.x), static_cast<int>(p.y));
        }
    };
    HostFrame frame(view);
    VGMatrix ruler;
    ruler.Move(-1000, -2000); // user coordinates 1000, 2000 at the paper origin
    view->SetRulerMat(&ruler);
    view->ViewCommandRun(3);
    auto* e = new LogEvent("C", &log);
    e->view = view;
    e->drawRubber = true;
    view->CmdRun(e, 1);
    Flush(view);
    frame.repaint();
    view->viewport()->repaint();
    Mouse m(view);
    m.Move(-40, -40);
    frame.repaint();
    const QImage before = frame.Surface().Image().copy();
    m.Move(200, 150);
    const QImage marked = frame.Surface().Image().copy();
    EXPECT_NE(marked, before);
    m.Move(250, 180);
    EXPECT_NE(frame.Surface().Image(), marked);
    // Back at the first point: the old marks were erased exactly and drawn again there.
    m.Move(200, 150);
    EXPECT_EQ(frame.Surface().Image(), marked);

    frame.repaint();
    view->viewport()->repaint();
    QDir().mkpath("screenshots");
    const QPixmap shot = frame.grab();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save("screenshots/vcanvas_rulers.png"));
}
