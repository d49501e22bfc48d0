#include "VCadDrawTestUtil.h"
#include "VCircle.h"
#include "VGBounds.h"
#include "VGdiPlus.h"
#include "VPoly.h"
#include "VRect.h"
#include "VRectAng.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace rendertest;

namespace {

constexpr int kW = 200, kH = 200;

// A square from (20, 20) to (80, 80) paper units, drawn at 2 pixels a unit: pixels 40..160.
VCElm* Square(Page& pg, const VCElmAttr& a, const VCElmFace* face)
{
    VCElm* r = pg.Add(new VRect(20, 20, 80, 80), a);
    if (face) r->SetElmFace(VCElmFaceClone(face));
    return r;
}

VCElmAttr FaceAttr(BYTE faceColor, BYTE flags = 0)
{
    VCElmAttr a = Page::Attr(0);
    a.faceColor = faceColor;
    a.flags = flags;
    return a;
}

QImage Draw(Page& pg) { return RenderImage(pg.draw, pg.root.get(), PaperToImage(2, kH), kW, kH); }

int Diff(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

} // namespace

// Face type 2 hatches on the paper colour, type 3 on the colour of face byte 3.
TEST(VCadDrawFace, HatchBackgrounds)
{
    for (BYTE type : {2, 3}) {
        Page pg;
        VCElmFace f;
        f.type = type;
        f.hatch = 4; // cross
        f.color = 3; // blue background for type 3
        Square(pg, FaceAttr(1), &f);
        const QImage img = Draw(pg);
        int fore = 0, back = 0, other = 0;
        for (int y = 60; y < 140; ++y)
            for (int x = 60; x < 140; ++x) {
                const COLORREF c = Pixel(img, x, y);
                if (Diff(c, kColors[1]) < 40)
                    ++fore;
                else if (Diff(c, type == 2 ? RGB(255, 255, 255) : kColors[3]) < 40)
                    ++back;
                else
                    ++other;
            }
        EXPECT_GT(fore, 400) << int(type);
        EXPECT_GT(back, 2000) << int(type);
        EXPECT_LT(other, 200) << int(type);
    }
}

// Kind 1 runs from the face colour at the top to the second colour at the bottom: fully at 100
// percent, half way at 50.
TEST(VCadDrawFace, LinearGradientStrength)
{
    for (BYTE p : {100, 50}) {
        Page pg;
        VCElmFace f;
        f.type = 11;
        f.style = 1;
        f.hatch = 1;
        f.color = 4; // white
        f.scale = p;
        Square(pg, FaceAttr(3), &f); // blue to white
        const QImage img = Draw(pg);
        const COLORREF top = Pixel(img, 100, 42), bottom = Pixel(img, 100, 157);
        EXPECT_LT(GetRValue(top), 20) << int(p);
        const int expect = p == 100 ? 250 : 127;
        EXPECT_NEAR(GetRValue(bottom), expect, 12) << int(p);
        EXPECT_EQ(GetBValue(bottom), 255);
    }
}

// Kind 5 with variant 2 puts the centre colour at the top-left device corner.
TEST(VCadDrawFace, PathGradientCentre)
{
    Page pg;
    VCElmFace f;
    f.type = 11;
    f.style = 5;
    f.hatch = 2;
    f.color = 4;
    f.scale = 100;
    Square(pg, FaceAttr(1), &f); // red centre, white surround
    const QImage img = Draw(pg);
    const COLORREF corner = Pixel(img, 42, 42), far = Pixel(img, 157, 157);
    EXPECT_GT(GetRValue(corner), 200);
    EXPECT_LT(GetGValue(corner), 60);
    EXPECT_GT(GetGValue(far), GetGValue(corner) + 100);
}

// A translucent face: alpha 0 shows nothing; without the flag the face is opaque; the check modes
// paint no translucent face.
TEST(VCadDrawFace, TranslucentFaces)
{
    const auto centre = [](BYTE flags, BYTE alpha, VCD_DRAW_MODE mode) {
        Page pg;
        VCElmAttr a = FaceAttr(3, flags);
        a.alpha = alpha;
        VCElm* r = pg.Add(new VPoly, a);
        auto* poly = new VPoly;
        poly->AddPt(20, 20);
        poly->AddPt(80, 20);
        poly->AddPt(80, 80);
        poly->AddPt(20, 80);
        poly->closed = 1;
        r->SetVShape(poly);
        pg.draw.SetDrawMode(mode);
        return Pixel(Draw(pg), 100, 100);
    };
    EXPECT_EQ(centre(VCELMATTR_ALPHA, 0, VCD_DRAW_NORMAL), RGB(255, 255, 255));
    const COLORREF half = centre(VCELMATTR_ALPHA, 128, VCD_DRAW_NORMAL);
    EXPECT_NEAR(GetRValue(half), 127, 3);
    EXPECT_EQ(GetBValue(half), 255);
    EXPECT_EQ(centre(VCELMATTR_ALPHA, 128, VCD_DRAW_ELMOVERLAP), RGB(255, 255, 255));
}

// A rotated rectangle turned by 30 degrees is filled over its outline, and only there.
TEST(VCadDrawFace, TurnedRectangleFillsItsOutline)
{
    Page pg;
    VCElmAttr a = FaceAttr(2, VCELMATTR_ALPHA);
    a.alpha = 255;
    const double t = 30 * 3.14159265358979323846 / 180;
    pg.Add(new VRectAng(VPt{50, 30}, 40.0, 20.0, t), a);
    const QImage img = Draw(pg);
    // The middle of the turned box is filled, a point just beyond its first corner is not.
    VRectAng box(VPt{50, 30}, 40.0, 20.0, t);
    VPoly corners;
    ASSERT_TRUE(VShapeToVPoly(&box, &corners));
    VPt mid{0, 0};
    for (int i = 0; i < 4; ++i) mid = mid + *corners.Pt(i);
    mid = mid / 4.0;
    EXPECT_EQ(Pixel(img, static_cast<int>(mid.x * 2), static_cast<int>(kH - mid.y * 2)), kColors[2]);
    const VPt c0 = *corners.Pt(0);
    const VPt outside{c0.x + (c0.x - mid.x) * 0.2, c0.y + (c0.y - mid.y) * 0.2};
    EXPECT_EQ(Pixel(img, static_cast<int>(outside.x * 2), static_cast<int>(kH - outside.y * 2)), RGB(255, 255, 255));
}

// The 53 hatch patterns exist, differ from each other, and style 53 is refused.
TEST(VCadDrawFace, HatchPatternTable)
{
    BYTE rows[8];
    std::vector<std::vector<BYTE>> seen;
    for (int s = 0; s < VGpHatchStyleCount; ++s) {
        ASSERT_TRUE(VGpHatchPattern(s, rows)) << s;
        std::vector<BYTE> v(rows, rows + 8);
        for (const auto& o : seen) EXPECT_NE(o, v) << s;
        seen.push_back(v);
    }
    EXPECT_FALSE(VGpHatchPattern(53, rows));
    EXPECT_FALSE(VGpHatchPattern(-1, rows));
}
