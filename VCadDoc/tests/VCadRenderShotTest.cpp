// Reference-image tests of the renderer: fixture pages drawn in display order with masks, colour
// and attribute modes and every face fill, compared with the committed images within a small
// tolerance. The images drawn are saved under screenshots/ for a person to look at; with
// ALVANE_UPDATE_SHOTS=1 they replace the references.

#include "VArc.h"
#include "VCadDrawTestUtil.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VString.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace rendertest;

namespace {

// Draws fixture pages with the renderer and holds each picture against a stored PNG. Small
// builders make shapes and attributes, page builders place them at fixed paper coordinates, and
// each test owns the returned page, sets the modes it wants on the page's draw object, renders and
// hands the image to Check. Modes have to be set before RenderImage, because the picture is
// finished when it returns. Moving a shape or changing an attribute here changes the pictures of
// the tests that use that page.
constexpr double kPi = 3.14159265358979323846;

VCElmAttr A(BYTE color, BYTE pen = 0, BYTE dispNo = 0)
{
    VCElmAttr a = Page::Attr(color, dispNo);
    a.pen = pen;
    return a;
}

VCElmAttr Face(BYTE color, BYTE faceColor, BYTE dispNo = 0)
{
    VCElmAttr a = A(color, 0, dispNo);
    a.faceColor = faceColor;
    // Starts from no flags at all, so a caller that wants the paper face or alpha has to set its
    // bits on the returned attribute.
    a.flags = 0;
    return a;
}

VPoly* Poly(std::initializer_list<VPt> pts, bool closed)
{
    auto* p = new VPoly;
    for (const VPt& q : pts) p->AddPt(q);
    p->closed = closed ? 1 : 0;
    return p;
}

VString* Text(const char* s, double x, double y, double h, double angle = 0)
{
    auto* t = new VString;
    t->text = s;
    t->p1 = VPt{x, y};
    // The second point lies ten units along the angle whatever the text length: "turned" at (150,
    // 60) with 0.4 radians gets about (159.2, 63.9).
    t->p2 = VPt{x + 10 * std::cos(angle), y + 10 * std::sin(angle)};
    t->prm.height = h;
    t->prm.width = h;
    return t;
}

void Lines(Page& pg)
{
    // Seven lines from y = 164 down to 128 use colours 1 to 7, while the pen runs 1, 2, 3, 0, 1,
    // 2, 3.
    for (int i = 1; i < 8; ++i)
        pg.Add(new VLine(10, 170 - 6 * i, 70, 170 - 6 * i), A(static_cast<BYTE>(i), static_cast<BYTE>(i % 4)));
    VCElmAttr dashed = A(3);
    dashed.line = 1;
    pg.Add(new VLine(10, 120, 110, 120), dashed);
    pg.Add(new VCircle(100, 150, 15), A(1));
    pg.Add(new VArc(VPt{130, 140}, VPt{145, 160}, VPt{160, 140}), A(3, 3));
    pg.Add(new VEllipse(VPt{195, 150}, 25.0, 10.0, 0.5), A(2));
    VPoly* p = Poly({{10, 100}, {40, 110}, {70, 95}, {100, 105}}, false);
    // Bends the segment that starts at vertex 1, from (40, 110) to (70, 95), into an arc through
    // the given point; the other segments stay straight.
    p->SetHalf(1, VPt{55, 110});
    pg.Add(p, A(7, 2));
}

void Texts(Page& pg)
{
    VCElmAttr big = A(3);
    big.font = 1;
    pg.Add(Text("測量 CAD 2024", 120, 95, 10), big);
    pg.Add(Text("turned", 150, 60, 6, 0.4), A(1));
    pg.Add(Text("tiny text is a box", 120, 80, 0.8), A(2));
    VString* framed = Text("枠付き", 120, 65, 6);
    framed->prm.sou = VSTRSOU_BOX;
    framed->prm.souGap = 1;
    // Face, frame and text get separate colour entries, so a mix-up between them shows in the
    // image.
    VCElmAttr fa = Face(0, 5);
    fa.textColor = 3;
    pg.Add(framed, fa);
    VString* under = Text("下線", 180, 65, 6);
    under->prm.sou = VSTRSOU_UNDER;
    pg.Add(under, A(1));
}

void Order(Page& pg)
{
    // Display number 2 over 1 over 0, whatever the tree order.
    pg.Add(new VRect(20, 20, 60, 50), Face(0, 1, 2));
    pg.Add(new VRect(35, 10, 75, 40), Face(0, 3, 1));
    // The area x 50 to 60, y 25 to 40 lies in all three rectangles. They are added from the
    // highest display number to the lowest, so drawing in plain tree order would wrongly leave
    // this last one on top.
    pg.Add(new VRect(50, 25, 90, 55), Face(0, 2, 0));
    // A highlighted line goes on top of everything in colour entry 4.
    pg.Add(new VLine(15, 15, 95, 60), A(0, 3))->SetFlag(VCDRAW_REC_HILITE1, 1);
    // A mask clips the later members of its block.
    VCBlk* blk = VCBlkClone();
    pg.grp->AddData(blk);
    // The mask has to be added before the rectangle, as it acts on later members only. The circle
    // lies wholly inside the rectangle, so a disc of radius 12 is what remains of it.
    pg.Add(new VCircle(120, 35, 12), A(0), blk)->SetFlag(VCDRAW_REC_MASK, 1);
    pg.Add(new VRect(100, 20, 140, 50), Face(0, 6), blk);
    // Points: a plain point and a survey point named by its block.
    pg.Add(new VPoint(VPt{160, 30}), A(0));
    VCBlk* sp = VCBlkClone();
    pg.grp->AddData(sp);
    sp->SetTypeNo(100);
    sp->SetName("P1");
    pg.Add(new VPoint(VPt{180, 30}), A(3), sp);
}

// Three tests share this page, so their pictures differ only by the modes, layers and paper colour
// each one sets. The caller owns the result.
Page* Basic()
{
    auto* pg = new Page;
    Lines(*pg);
    Texts(*pg);
    Order(*pg);
    return pg;
}

Page* Fills()
{
    auto* pg = new Page;
    // Cells run left to right, six to a row, and downwards: cell 0 is at (5, 155), cell 6 at (5,
    // 105), cell 23 at (255, 5). The page uses exactly 24; one more would land at y = -45, below
    // the drawn area.
    int cell = 0;
    const auto next = [&](double* x, double* y) {
        *x = 5 + (cell % 6) * 50;
        *y = 155 - (cell / 6) * 50;
        ++cell;
    };
    const auto face = [&](VShape* s, const VCElmAttr& a, const VCElmFace* f) {
        VCElm* r = pg->Add(s, a);
        // The element gets its own clone, so the loop-local faces may go out of scope and the
        // border face can serve three shapes. With null the attribute alone decides the fill.
        if (f) r->SetElmFace(VCElmFaceClone(f));
        return r;
    };
    double x, y;
    // Solid, paper and the device hatches.
    next(&x, &y);
    face(new VRect(x, y, x + 40, y + 40), Face(0, 3), nullptr);
    next(&x, &y);
    VCElmAttr paper = Face(0, 3);
    SetVCElmFaceFlag(&paper, 1);
    face(new VCircle(x + 20, y + 20, 20), paper, nullptr);
    for (BYTE k : {1, 3, 6}) {
        next(&x, &y);
        VCElmFace f;
        f.type = 1;
        f.style = k;
        face(new VRect(x, y, x + 40, y + 40), Face(0, 1), &f);
    }
    // Platform hatches on paper and on a colour, one aligned with its turned first edge.
    for (BYTE s : {0, 9, 21, 38, 46, 50}) {
        next(&x, &y);
        VCElmFace f;
        // Splits the six hatches evenly: 0, 9 and 21 take type 2, and 38, 46 and 50 take type 3.
        f.type = s < 30 ? 2 : 3;
        f.hatch = s;
        f.color = 5;
        face(new VRect(x, y, x + 40, y + 40), Face(0, 3), &f);
    }
    next(&x, &y);
    {
        VCElmFace f;
        f.type = 2;
        f.hatch = 4;
        f.flags = 1;
        face(new VRectAng(VPt{x + 5, y + 5}, 35.0, 20.0, 0.5), Face(0, 7), &f);
    }
    // Gradients: kinds 1 to 8 with their variants.
    const BYTE kinds[][3] = {{1, 1, 100}, {2, 2, 100}, {3, 3, 80}, {4, 4, 100},
                             {5, 1, 100}, {6, 2, 50},  {7, 2, 60}, {8, 1, 50}};
    for (const auto& g : kinds) {
        next(&x, &y);
        // Each row holds style, hatch and scale in that order, so {3, 3, 80} is style 3, variant 3
        // at scale 80.
        VCElmFace f;
        f.type = 11;
        f.style = g[0];
        f.hatch = g[1];
        f.scale = g[2];
        f.color = 5;
        if (g[0] == 7)
            face(Poly({{x, y}, {x + 40, y + 10}, {x + 30, y + 40}, {x + 5, y + 30}}, true), Face(0, 3), &f);
        else if (g[0] == 8)
            face(new VCircle(x + 20, y + 20, 20), Face(0, 1), &f);
        else
            face(new VRect(x, y, x + 40, y + 40), Face(0, 3), &f);
    }
    // Border gradients: a square, a circle and a polyline with an arc.
    next(&x, &y);
    VCElmFace border;
    border.type = 10;
    border.style = 9;
    border.scale = 60;
    face(new VRect(x, y, x + 40, y + 40), Face(0, 3), &border);
    next(&x, &y);
    face(new VCircle(x + 20, y + 20, 20), Face(0, 1), &border);
    next(&x, &y);
    VPoly* arcPoly = Poly({{x, y}, {x + 40, y}, {x + 40, y + 25}, {x, y + 25}}, true);
    // Segment 2 runs from (x + 40, y + 25) back to (x, y + 25); the point 15 units above its
    // middle turns it into an arc.
    arcPoly->SetHalf(2, VPt{x + 20, y + 40});
    face(arcPoly, Face(0, 2), &border);
    // Translucent faces over each other.
    next(&x, &y);
    VCElmAttr t1 = Face(0, 1);
    t1.flags = VCELMATTR_ALPHA;
    t1.alpha = 140;
    // Copied after the flag and alpha are set, so the two circles differ in face colour alone.
    // Their centres are 12 apart with radius 15, which leaves a wide shared area.
    VCElmAttr t2 = t1;
    t2.faceColor = 3;
    face(new VCircle(x + 15, y + 20, 15), t1, nullptr);
    face(new VCircle(x + 27, y + 20, 15), t2, nullptr);
    return pg;
}

Page* Overlaps()
{
    auto* pg = new Page;
    pg->Add(new VLine(10, 10, 60, 10), A(0));
    // Shares the stretch from x = 30 to 60 with the line before it.
    pg->Add(new VLine(30, 10, 90, 10), A(0));
    pg->Add(new VRect(10, 30, 60, 60), A(0));
    // Lies on the top edge of the rectangle, so a line is also checked against a side of another
    // kind of shape.
    pg->Add(new VLine(20, 60, 50, 60), A(0));
    pg->Add(new VArc(VPt{100, 30}, VPt{120, 50}, VPt{140, 30}), A(0));
    // Has the same centre and radius as the arc above, which it covers completely.
    pg->Add(new VCircle(120, 30, 20), A(0));
    // Touches none of the others and serves as the case without an overlap.
    pg->Add(new VLine(150, 20, 200, 70), A(0));
    return pg;
}

// Compares with the reference: no more than 0.3 % of the pixels may differ by more than 64 levels.
void Check(const QImage& img, const char* name)
{
    QDir().mkpath("screenshots");
    img.save(QString("screenshots/%1.png").arg(name));
    const QString ref = QString(ALVANE_TEST_DATA) + "/" + name + ".png";
    // Any value of the variable counts, even 0 or an empty one. The reference is written before it
    // is read back, so an updating run compares the image with itself.
    if (std::getenv("ALVANE_UPDATE_SHOTS")) img.save(ref);
    QImage want(ref);
    ASSERT_FALSE(want.isNull()) << "missing reference " << name;
    want = want.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(want.size(), img.size()) << name;
    int bad = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb a = img.pixel(x, y), b = want.pixel(x, y);
            const int d =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            if (d > 64) ++bad;
        }
    // Integer arithmetic rounds the limit down: a 480 by 360 image allows 518 differing pixels, a
    // 440 by 160 one 211.
    EXPECT_LE(bad, img.width() * img.height() * 3 / 1000) << name << ": " << bad << " pixels differ";
}

} // namespace

TEST(VCadRenderShot, BasicPage)
{
    std::unique_ptr<Page> pg(Basic());
    Check(RenderImage(pg->draw, pg->root.get(), PaperToImage(2, 360), 480, 360), "render_basic");
}

TEST(VCadRenderShot, BasicPageInBlackOnGreyPaper)
{
    std::unique_ptr<Page> pg(Basic());
    pg->draw.SetColorMode(VCD_COLOR_BLACK);
    pg->draw.SetColor(VCD_COLID_PAPER, RGB(230, 230, 210));
    Check(RenderImage(pg->draw, pg->root.get(), PaperToImage(2, 360), 480, 360, RGB(230, 230, 210)), "render_black");
}

// Attribute mode 1 takes colours from the layers: layer 1 is blue.
TEST(VCadRenderShot, LayerColours)
{
    std::unique_ptr<Page> pg(Basic());
    for (const VGdbRec* r = pg->grp->TopData(); r; r = pg->grp->NextData(r)) const_cast<VGdbRec*>(r)->SetLayerNo(1);
    pg->draw.SetAttrMode(1);
    pg->draw.SetColorPaperReverseMode(1);
    pg->draw.SetColor(VCD_COLID_PAPER, RGB(0, 0, 0));
    Check(RenderImage(pg->draw, pg->root.get(), PaperToImage(2, 360), 480, 360, RGB(0, 0, 0)), "render_layers");
}

TEST(VCadRenderShot, FaceFills)
{
    std::unique_ptr<Page> pg(Fills());
    Check(RenderImage(pg->draw, pg->root.get(), PaperToImage(2, 400), 600, 400), "render_fills");
}

TEST(VCadRenderShot, OverlapCheck)
{
    std::unique_ptr<Page> pg(Overlaps());
    pg->draw.SetDrawMode(VCD_DRAW_ELMOVERLAP);
    Check(RenderImage(pg->draw, pg->root.get(), PaperToImage(2, 160), 440, 160), "render_overlap");
}
