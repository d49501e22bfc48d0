// Where the data sit on the screen: the fit of the bounds, the data-to-GL mapping, and the
// mouse's turning, panning and zooming, checked against the projection worked out by hand.

#include "V3DNav.h"
#include "V3DScene.h"

#include <QSize>

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The window pixel (x right, y down) of a GL point, from the ortho box and the eye directly.
QPointF ByHand(const V3DNav& nav, const QVector3D& gl)
{
    const float x = (gl.x() - nav.m_Eye.x()) * nav.m_Zoom + nav.Width() / 2.0f;
    const float y = nav.Height() / 2.0f - (gl.y() - nav.m_Eye.y()) * nav.m_Zoom;
    return {x, y};
}

QPointF ByMatrices(const V3DNav& nav, const QVector3D& gl)
{
    const QVector3D ndc = (nav.Projection() * nav.ModelView()).map(gl);
    return {(ndc.x() + 1) / 2 * nav.Width(), (1 - ndc.y()) / 2 * nav.Height()};
}

} // namespace

TEST(V3DScene, FitCentresOnTheLowestHeightAndFillsTheDesktopHeight)
{
    struct Case {
        double min[3], max[3];
        double scale, cx, cy, cz;
    } cases[] = {
        {{0, 0, 5}, {100, 50, 25}, 1080 * 0.8 / 100 / 10, 50, 25, 5},
        // An east extent wider than the desktop in GL units fits the width instead.
        {{0, 0, 0}, {10, 4000, 1}, 1920 * 0.8 / 4000 / 10, 5, 2000, 0},
        // All on one northing: the east extent decides.
        {{7, 0, 0}, {7, 200, 0}, 1920 * 0.8 / 200 / 10, 7, 100, 0},
    };
    for (const Case& c : cases) {
        V3DScene s;
        s.AddMinMax(c.min[0], c.min[1], c.min[2]);
        s.AddMinMax(c.max[0], c.max[1], c.max[2]);
        s.FitView(1920, 1080);
        EXPECT_NEAR(s.m_Scale, c.scale, 1e-12);
        EXPECT_DOUBLE_EQ(s.m_Centre[0], c.cx);
        EXPECT_DOUBLE_EQ(s.m_Centre[1], c.cy);
        EXPECT_DOUBLE_EQ(s.m_Centre[2], c.cz);
    }
}

// The first view shows every point: fitted to a view of the viewer's first size and seen at the
// start zoom, each corner of the data's box projects inside the view, whichever way the data
// extend (north, east, both, a long east-west route).
TEST(V3DScene, FirstViewShowsEveryPoint)
{
    const struct {
        double min[3], max[3];
    } cases[] = {
        {{0, 0, 5}, {100, 50, 25}}, {{0, 0, 0}, {100, 300, 10}}, {{-35000, 12000, 40}, {-34990, 12800, 60}},
        {{0, 0, 0}, {10, 4000, 1}}, {{7, 0, 0}, {7, 200, 0}},
    };
    for (const QSize view : {QSize(800, 600), QSize(600, 800), QSize(1900, 1000)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << view.width() << "x" << view.height() << " east " << c.max[1] - c.min[1]);
            V3DScene s;
            s.AddMinMax(c.min[0], c.min[1], c.min[2]);
            s.AddMinMax(c.max[0], c.max[1], c.max[2]);
            s.FitView(view.width(), view.height());
            V3DNav nav;
            nav.SetClientSize(view.width(), view.height());
            nav.ResetView();
            for (int k = 0; k < 8; ++k) {
                const V3DGLPt g =
                    s.ToGL(k & 1 ? c.max[0] : c.min[0], k & 2 ? c.max[1] : c.min[1], k & 4 ? c.max[2] : c.min[2]);
                const QPointF px = ByMatrices(nav, QVector3D(g.x, g.y, g.z));
                EXPECT_GE(px.x(), 0);
                EXPECT_LE(px.x(), view.width());
                EXPECT_GE(px.y(), 0);
                EXPECT_LE(px.y(), view.height());
            }
        }
    }
}

// Nothing to fit leaves the start values; a single point is centred at the scale there was.
TEST(V3DScene, FitOfNoExtentDividesByNothing)
{
    V3DScene s;
    s.m_Scale = 3;
    s.FitView(1920, 1080);
    EXPECT_EQ(s.m_Scale, 1);
    EXPECT_EQ(s.m_Centre[0], 0);
    s.m_Scale = 2.5;
    s.AddMinMax(-35000.25, 12000.5, 41.0);
    s.FitView(1920, 1080);
    EXPECT_EQ(s.m_Scale, 2.5);
    EXPECT_TRUE(std::isfinite(s.m_Centre[0]));
    const V3DGLPt g = s.ToGL(-35000.25, 12000.5, 41.0);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.z, 0);
}

// GL coordinates are (y - cy, x - cx, z - cz) x scale: east across, north up, height out.
TEST(V3DScene, DataToGLSwapsNorthAndEast)
{
    V3DScene s;
    s.m_Centre[0] = 1000;
    s.m_Centre[1] = 2000;
    s.m_Centre[2] = 10;
    s.m_Scale = 0.5;
    const V3DGLPt g = s.ToGL(1010, 1980, 14);
    EXPECT_FLOAT_EQ(g.x, -10);
    EXPECT_FLOAT_EQ(g.y, 5);
    EXPECT_FLOAT_EQ(g.z, 2);
    s.ClearData();
    EXPECT_EQ(s.m_Scale, 1);
    EXPECT_EQ(s.m_Centre[1], 2000); // the centre stays
    EXPECT_TRUE(s.IsEmpty());
}

TEST(V3DNav, MatricesPlaceGLPointsAsTheBoxAndEyeSay)
{
    V3DNav nav;
    nav.SetClientSize(640, 480);
    for (const QVector3D p : {QVector3D(0, 0, 0), QVector3D(10, 0, 0), QVector3D(-7.5f, 20, 3)}) {
        const QPointF a = ByHand(nav, p), b = ByMatrices(nav, p);
        EXPECT_NEAR(a.x(), b.x(), 1e-3);
        EXPECT_NEAR(a.y(), b.y(), 1e-3);
    }
    // The axis of 10 units is 100 pixels long at the start zoom.
    EXPECT_NEAR(ByMatrices(nav, QVector3D(10, 0, 0)).x() - 320, 100, 1e-3);
}

// A plain drag of 100 pixels at zoom 10 moves the eye 10 units the other way: the picture
// follows the mouse by 100 pixels.
TEST(V3DNav, PanFollowsTheMouse)
{
    V3DNav nav;
    nav.SetClientSize(640, 480);
    const QVector3D p(3, 4, 0);
    const QPointF before = ByMatrices(nav, p);
    nav.ButtonDown(QPoint(100, 100), false);
    EXPECT_TRUE(nav.Motion(QPoint(150, 120)));
    EXPECT_TRUE(nav.Motion(QPoint(200, 130)));
    nav.ButtonUp();
    EXPECT_FLOAT_EQ(nav.m_Eye.x(), -10);
    EXPECT_FLOAT_EQ(nav.m_Eye.y(), 3);
    const QPointF after = ByMatrices(nav, p);
    EXPECT_NEAR(after.x() - before.x(), 100, 1e-3);
    EXPECT_NEAR(after.y() - before.y(), 30, 1e-3);
    // Without a button the mouse changes nothing and asks for no repaint.
    EXPECT_FALSE(nav.Motion(QPoint(0, 0)));
    EXPECT_FLOAT_EQ(nav.m_Eye.x(), -10);
}

TEST(V3DNav, WheelNotchScalesByTwoToTheEightHundredths)
{
    V3DNav nav;
    nav.SetClientSize(640, 480);
    EXPECT_TRUE(nav.Wheel(QPoint(10, 10), 120));
    EXPECT_NEAR(nav.m_Zoom, 10 * std::pow(2.0, 0.08), 1e-5);
    EXPECT_EQ(nav.m_Mode, V3DNav::None);
    nav.Wheel(QPoint(10, 10), -120);
    nav.Wheel(QPoint(10, 10), -120);
    EXPECT_NEAR(nav.m_Zoom, 10 * std::pow(2.0, -0.08), 1e-5);
    // The box shrinks with the zoom: a unit covers zoom pixels.
    EXPECT_NEAR(ByMatrices(nav, QVector3D(1, 0, 0)).x() - 320, nav.m_Zoom, 1e-3);
}

// The trackball starts straight out of the screen; a drag to the right turns the data about the
// screen's vertical axis, by |v - w| x 180 degrees.
TEST(V3DNav, ShiftDragTurnsAboutTheScreensAxis)
{
    V3DNav nav;
    nav.SetClientSize(400, 300);
    nav.ButtonDown(QPoint(200, 150), true);
    EXPECT_EQ(nav.m_Mode, V3DNav::Rotate);
    EXPECT_FLOAT_EQ(nav.m_Track.z(), 1);
    const QVector3D w = nav.m_Track;
    // Ten pixels of 400: x = pi/40 before normalising.
    const QVector3D v = nav.GetTrackVec(QPoint(210, 150));
    const double x = 3.14159265358979 / 40, z = std::cos(x * 3.14159265358979 / 2), n = std::hypot(x, z);
    EXPECT_NEAR(v.x(), x / n, 1e-6);
    EXPECT_NEAR(v.z(), z / n, 1e-6);
    nav.Motion(QPoint(210, 150));
    const float angle = (v - w).length() * 180;
    const QVector3D up = nav.m_Rotation.map(QVector3D(0, 1, 0));
    EXPECT_NEAR(up.y(), 1, 1e-5); // the vertical axis stays put
    const QVector3D east = nav.m_Rotation.map(QVector3D(1, 0, 0));
    EXPECT_NEAR(std::acos(east.x()) * 180 / 3.14159265358979, angle, 1e-3);
    EXPECT_LT(east.z(), 0); // the right side turns away from the viewer
    // A second step applies in front of the first.
    nav.m_Rotation.setToIdentity();
    nav.RotateView(90, QVector3D(0, 1, 0));
    nav.RotateView(90, QVector3D(1, 0, 0));
    const QVector3D r = nav.m_Rotation.map(QVector3D(0, 0, 1));
    EXPECT_NEAR(r.x(), 1, 1e-5);
    nav.ResetView();
    EXPECT_TRUE(nav.m_Rotation.isIdentity());
    EXPECT_EQ(nav.m_Zoom, 10);
}
