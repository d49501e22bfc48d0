// Clip regions reaching far past the device: cut to a bound before Qt's clipper, every point of
// the bound inside or outside as the whole figure has it, and the device's clip made from them.

#include "VClipBound.h"
#include "CDC.h"

#include <QImage>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Figure = std::vector<QPointF>;

// The winding number of p about the closed figure, in long double so that edges 1e300 long still
// give the side p lies on.
int Winding(const Figure& f, const QPointF& p)
{
    int w = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        const QPointF& a = f[i];
        const QPointF& b = f[(i + 1) % f.size()];
        const long double side = (static_cast<long double>(b.x()) - a.x()) * (static_cast<long double>(p.y()) - a.y()) -
                                 (static_cast<long double>(p.x()) - a.x()) * (static_cast<long double>(b.y()) - a.y());
        if (a.y() <= p.y() && b.y() > p.y() && side > 0) ++w;
        if (a.y() > p.y() && b.y() <= p.y() && side < 0) --w;
    }
    return w;
}

QPainterPath PathOf(const std::vector<Figure>& figures, Qt::FillRule rule)
{
    QPainterPath p;
    p.setFillRule(rule);
    for (const Figure& f : figures) {
        p.moveTo(f[0]);
        for (size_t i = 1; i < f.size(); ++i) p.lineTo(f[i]);
        p.closeSubpath();
    }
    return p;
}

} // namespace

// Every sample point of the bound is inside the cut region exactly when the whole figures hold
// it by their fill rule.
TEST(VClipBound, PointsOfTheBoundKeepTheirSideUnderBothFillRules)
{
    // Qt's path takes no point past 1e128 from a line's end: only a transform makes those.
    const double far = 1e120;
    const struct {
        const char* name;
        std::vector<Figure> figures;
    } cases[] = {
        {"band", {{{-far, 10}, {far, 10}, {far, 20}, {-far, 20}}}},
        {"steep wedge", {{{5, 5}, {far, far / 3}, {5, 40}}}},
        {"two overlapping",
         {{{-far, 0}, {30, 0}, {30, 30}, {-far, 30}}, {{10, -far}, {40, far}, {50, far}, {20, -far}}}},
        {"turning twice", {{{0, 0}, {far, 0}, {far, far}, {-far, far}, {-far, 2}, {0, 2}, {0, 0}, {25, 25}}}},
        {"inside", {{{2, 2}, {20, 3}, {10, 30}}}},
    };
    const QRectF bound(0, 0, 60, 40);
    for (const auto& c : cases) {
        for (Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill}) {
            const QPainterPath cut = VClipBound(PathOf(c.figures, rule), bound);
            EXPECT_EQ(rule, cut.fillRule()) << c.name;
            const QRectF box = cut.controlPointRect();
            if (!cut.isEmpty()) {
                EXPECT_TRUE(bound.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(box)) << c.name;
            }
            for (double y = 0.5; y < 40; y += 1.0) {
                for (double x = 0.5; x < 60; x += 1.0) {
                    int w = 0;
                    for (const Figure& f : c.figures) {
                        bool finite = true;
                        for (const QPointF& q : f) finite = finite && std::isfinite(q.x()) && std::isfinite(q.y());
                        if (finite) w += Winding(f, QPointF(x, y));
                    }
                    const bool inside = rule == Qt::WindingFill ? w != 0 : (w % 2) != 0;
                    ASSERT_EQ(inside, cut.contains(QPointF(x, y))) << c.name << " at " << x << ", " << y;
                }
            }
        }
    }
}

// Figures a transform overflowed into coordinates that are no number are dropped; the others
// are cut as ever.
TEST(VClipBound, FiguresThatAreNoNumberAreDropped)
{
    QPainterPath kept;
    kept.addRect(QRectF(5, 5, 20, 10));
    QPainterPath over;
    over.addEllipse(QRectF(10, 2, 30, 30));
    over.addRect(QRectF(0, 0, 8, 8));
    const double inf = std::numeric_limits<double>::infinity();
    for (const QTransform& t : {QTransform(1, 0, 0, -inf, 0, 0), QTransform(inf, 0, 0, 1, 0, 0)}) {
        QPainterPath region = kept;
        region.addPath(t.map(over));
        const QPainterPath cut = VClipBound(region, QRectF(0, 0, 60, 40));
        for (double y = 0.5; y < 40; y += 1.0)
            for (double x = 0.5; x < 60; x += 1.0)
                ASSERT_EQ(kept.contains(QPointF(x, y)), cut.contains(QPointF(x, y))) << x << ", " << y;
    }
}

// A region wholly inside the bound comes back as it was, curves and all.
TEST(VClipBound, ARegionInsideTheBoundIsKept)
{
    QPainterPath p;
    p.addEllipse(QRectF(5, 5, 20, 10));
    EXPECT_EQ(p, VClipBound(p, QRectF(0, 0, 60, 40)));
}

// A mask taken away from the clip through world transforms, a band across the device 1e30 long
// and, as a text far out gives them, figures whose coordinates overflowed: the device draws as
// around the band alone, and the overflowed figures leave the clip as it was (Qt's clipper read
// past its buffers on them).
TEST(VClipBound, FarAndOverflowedMasksCutTheDeviceClipWhereTheyMeetIt)
{
    const auto draw = [](bool far) {
        QImage img(80, 60, QImage::Format_RGB32);
        img.fill(Qt::white);
        // A text one pixel high, as a far text's cell comes on a small scale.
        CFont font;
        font.CreateFont(1, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
        VPainterDC dc(&img);
        CBrush black(RGB(0, 0, 0));
        dc.SetGraphicsMode(GM_ADVANCED);
        dc.BeginPath();
        if (far) {
            XFORM overflowed;
            overflowed.eM22 = -std::numeric_limits<float>::infinity();
            dc.SetWorldTransform(&overflowed);
            dc.SelectObject(&font);
            dc.TextOut(10, 30, CString("境界点 A-1"));
            dc.Ellipse(3, 1, 10, 5);
            dc.EndPath();
            EXPECT_TRUE(dc.SelectClipPath(RGN_DIFF));
            dc.BeginPath();
            XFORM wide;
            wide.eM11 = 1e30f;
            dc.SetWorldTransform(&wide);
            dc.Rectangle(-1, 10, 2, 20);
            dc.ModifyWorldTransform(nullptr, MWT_IDENTITY);
        } else {
            dc.Rectangle(-10, 10, 100, 20);
        }
        dc.EndPath();
        EXPECT_TRUE(dc.SelectClipPath(RGN_DIFF));
        const CRect all(0, 0, 80, 60);
        dc.FillRect(&all, &black);
        dc.End();
        return img;
    };
    const QImage band = draw(false);
    EXPECT_EQ(0xFFFFFFFFu, band.pixel(40, 15));
    EXPECT_EQ(0xFF000000u, band.pixel(40, 5));
    EXPECT_EQ(band, draw(true));
}
