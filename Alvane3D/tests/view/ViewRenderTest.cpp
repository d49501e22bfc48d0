// The view under a real OpenGL context (Mesa's software renderer): the axes, the colour rule,
// labels, lines and filled polygons land on the pixels the projection gives.

#include "CAlvane3DView.h"
#include "V3DElm.h"
#include "ViewTestUtil.h"

#include <QOpenGLContext>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

using v3dview::ColourAt;
using v3dview::Project;

namespace {

constexpr QRgb kRed = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF, kBlack = 0x000000;

struct ViewFixture : ::testing::Test {
    CAlvane3DView view;
    void SetUp() override
    {
        view.resize(480, 360);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, v3dview::kShowWait));
    }
    QImage Frame() { return view.grabFramebuffer().convertToFormat(QImage::Format_RGB32); }
};

} // namespace

// With no data only the three axes show, 100 pixels long, crossing at the middle.
TEST_F(ViewFixture, EmptyViewShowsTheAxes)
{
    const QImage img = Frame();
    ASSERT_TRUE(view.context() && view.context()->isValid());
    const QPoint mid(240, 180);
    EXPECT_TRUE(v3dview::HasColour(img, mid + QPoint(50, 0), kRed));    // east
    EXPECT_TRUE(v3dview::HasColour(img, mid + QPoint(0, -50), kGreen)); // north
    EXPECT_FALSE(v3dview::HasColour(img, mid + QPoint(50, 0), kGreen));
    EXPECT_EQ(ColourAt(img, mid + QPoint(120, 0), 0), kBlack);
    EXPECT_EQ(ColourAt(img, mid + QPoint(0, -120), 0), kBlack);
    v3dview::Keep(img, "alvane3d_axes.png");
}

// A fixture scene: points in the colour rule, a labelled point, a line and a filled triangle.
TEST_F(ViewFixture, SceneDrawsAtTheProjectedPixels)
{
    V3DScene& s = view.Scene();
    auto* grp = new V3DGrp;
    auto point = [&](float x, float y, BYTE r, BYTE g, BYTE b, const char* name) {
        auto* p = new V3DPoint;
        p->m_Pt = V3DPt(x, y, 0);
        p->m_R = r;
        p->m_G = g;
        p->m_B = b;
        p->m_Size = 9;
        p->m_Name = name;
        grp->AddElm(p);
        s.AddMinMax(x, y, 0);
    };
    point(100, 10, 255, 0, 0, "");    // red
    point(100, 90, 0, 0, 0, "");      // black data draws white
    point(20, 90, 255, 255, 255, ""); // white data draws black
    point(60, 50, 0, 0, 255, "BP 1"); // labelled
    auto* line = new V3DLine;
    line->m_P1 = V3DPt(20, 10, 0);
    line->m_P2 = V3DPt(20, 60, 0);
    line->m_G = 255;
    line->m_Width = 3;
    grp->AddElm(line);
    auto* tri = new V3DPoly;
    tri->m_Flag = 2;
    tri->m_R = 200;
    tri->m_G = 100;
    tri->m_B = 0;
    for (const V3DPt& p : {V3DPt(40, 70, 0), V3DPt(40, 95, 0), V3DPt(80, 95, 0)}) tri->Vertices().AddElm(new V3DPt(p));
    grp->AddElm(tri);
    s.m_Root.AddElm(grp);
    s.AddMinMax(0, 0, 0);
    s.AddMinMax(120, 100, 0);
    // Fitted to the view's own height here, so the scene fills the window.
    s.FitView(view.width(), view.height());
    view.ResetView();

    const QImage img = Frame();
    v3dview::Keep(img, "alvane3d_scene.png");
    EXPECT_EQ(ColourAt(img, Project(view, 100, 10, 0)), kRed);
    EXPECT_EQ(ColourAt(img, Project(view, 100, 90, 0)), kWhite);
    const QPoint black = Project(view, 20, 90, 0);
    EXPECT_EQ(ColourAt(img, black), kBlack);
    EXPECT_TRUE(v3dview::HasColour(img, Project(view, 20, 35, 0), kGreen));
    const QRgb orange = qRgb(200, 100, 0) & 0xFFFFFF;
    EXPECT_EQ(ColourAt(img, Project(view, 53, 87, 0)), orange);
    // The label starts at the point, its lower edge the point's size above it.
    const QPoint lp = Project(view, 60, 50, 0);
    int blue = 0;
    for (int y = lp.y() - 30; y < lp.y() - 9; ++y)
        for (int x = lp.x(); x < lp.x() + 40; ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == 0x0000FF) ++blue;
    EXPECT_GT(blue, 5);
    int below = 0;
    for (int y = lp.y() + 6; y < lp.y() + 20; ++y)
        for (int x = lp.x(); x < lp.x() + 40; ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == 0x0000FF) ++below;
    EXPECT_EQ(below, 0);

    // A pan moves the picture with the mouse.
    const QPointF before = v3dview::ProjectF(view, 100, 10, 0);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    QMouseEvent move(QEvent::MouseMove, QPointF(240, 210), QPointF(240, 210), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(240, 210));
    const QPointF after = v3dview::ProjectF(view, 100, 10, 0);
    EXPECT_NEAR(after.x() - before.x(), 40, 1e-3);
    EXPECT_NEAR(after.y() - before.y(), 10, 1e-3);
    EXPECT_EQ(ColourAt(Frame(), Project(view, 100, 10, 0)), kRed);
}

// The text bitmap: rows bottom-up, padded to 32 bits, set bits where the text is.
TEST(CAlvane3DView, TextBitmapsAreBottomUpAndPadded)
{
    int w = 0, h = 0;
    const QFont font = CAlvane3DView::LabelFont(10, 96);
    const std::vector<unsigned char> bits = CAlvane3DView::MakeStrBitmap(font, "測点A", &w, &h);
    ASSERT_GT(h, 0);
    EXPECT_EQ(w % 32, 0);
    EXPECT_EQ(bits.size(), static_cast<size_t>(w / 8 * h));
    int set = 0;
    for (unsigned char b : bits) set += __builtin_popcount(b);
    EXPECT_GT(set, 20);
    int none = 0;
    CAlvane3DView::MakeStrBitmap(font, "", &w, &none);
    EXPECT_EQ(none, 0);
}

// A label of any stored length costs a bounded bitmap: 100,000 characters at the largest size
// are cut to the label limits.
TEST(CAlvane3DView, LongLabelsAreCutToTheirLimits)
{
    const CString text(std::string(100000, 'W').c_str());
    int w = 0, h = 0;
    const std::vector<unsigned char> bits =
        CAlvane3DView::MakeStrBitmap(CAlvane3DView::LabelFont(255, 96), text, &w, &h);
    ASSERT_GT(h, 0);
    EXPECT_LE(w, CAlvane3DView::kLabelMaxPixels);
    EXPECT_LE(h, CAlvane3DView::kLabelMaxPixels);
    EXPECT_EQ(bits.size(), static_cast<size_t>(w / 8 * h));
}

// Labels beyond the budget are left out of the lists; the frame still draws the rest.
TEST_F(ViewFixture, LabelsStayWithinTheirBudget)
{
    auto* grp = new V3DGrp;
    const CString text(std::string(CAlvane3DView::kLabelMaxChars, 'W').c_str());
    for (int i = 0; i < 400; ++i) {
        auto* s = new V3DString;
        s->m_P1 = V3DPt(float(i), 0, 0);
        s->m_P2 = V3DPt(float(i) + 1, 0, 0);
        s->m_Text = text;
        s->m_Size = 255;
        s->m_R = 255;
        grp->AddElm(s);
        view.Scene().AddMinMax(float(i), 0, 0);
    }
    view.Scene().m_Root.AddElm(grp);
    view.FitView();
    view.ResetView();
    const QImage img = Frame();
    EXPECT_FALSE(img.isNull());
    EXPECT_GT(view.LabelBytes(), size_t(0));
    EXPECT_LE(view.LabelBytes(), CAlvane3DView::kLabelBudgetBytes);
}
