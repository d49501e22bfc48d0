// Element and text records on the device: the special forms of points, survey point names and
// tiny circles on screen and in print, and the four ways a text is drawn (outline box, nothing,
// plain text output, full drawing), checked on the calls the device receives.

#include "VCadDrawTestUtil.h"
#include "VCircle.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRecordDC.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <string>

using namespace rendertest;

namespace {

// The calls of one pass over the page, one per line.
std::string Calls(Page& pg)
{
    VRecordDC dc(400, 300);
    pg.draw.Begin(&dc, VMatrix());
    pg.draw.Draw(pg.root.get());
    pg.draw.End();
    return dc.Text();
}

VString* Text(const char* s, double h)
{
    auto* t = new VString;
    t->text = s;
    t->p1 = VPt{100, 100};
    t->p2 = VPt{110, 100};
    t->prm.height = h;
    t->prm.width = h;
    return t;
}

bool Has(const std::string& calls, const char* part) { return calls.find(part) != std::string::npos; }

} // namespace

// On screen a point is an upright cross of size 4 and a survey point shows its name 17 pixels
// above its mark; in print a point is a circle of radius 0.1 (a one-pixel line when that rounds
// to nothing), and a circle of device radius 0.3 becomes one pixel at its centre.
TEST(VCadDrawElm, PointsAndTinyShapes)
{
    for (int print : {0, 1}) {
        Page pg;
        pg.Add(new VPoint(VPt{50, 50}));
        pg.Add(new VCircle(VPt{100, 100}, 0.3));
        VCBlk* sp = VCBlkClone();
        pg.grp->AddData(sp);
        sp->SetTypeNo(100);
        sp->SetName("P1");
        pg.Add(new VPoint(VPt{150, 150}), Page::Attr(), sp);
        if (print) pg.draw.SetFlag(VCDRAW_FLAG_PRINT, 1);
        const std::string c = Calls(pg);
        SCOPED_TRACE(c);
        EXPECT_EQ(Has(c, "MoveTo(50,48)\nLineTo(50,52)\nMoveTo(48,50)\nLineTo(52,50)"), !print);
        EXPECT_EQ(Has(c, "MoveTo(50,50)\nLineTo(51,50)"), print == 1);
        EXPECT_EQ(Has(c, "MoveTo(100,100)\nLineTo(101,100)"), print == 1);
        EXPECT_EQ(Has(c, "TextOut(150,133,\"P1\")"), !print);
        // In print the name is a text element beside the point.
        EXPECT_EQ(Has(c, "TextOut(0,-4,\"P\")"), print == 1);
    }
}

// With a name height set (the figure conditions' 5.00 mm), a survey point's name on screen is that
// height on paper and stands as far above its mark; below 10 pixels it stays at 10.
TEST(VCadDrawElm, SurveyNamesTakeTheirPaperHeight)
{
    struct Row {
        double size;
        const char* call;
    } rows[] = {{0.0, "TextOut(150,133,\"P1\")"},
                {5.0, "TextOut(150,133,\"P1\")"},
                {30.0, "TextOut(150,113,\"P1\")"},
                {1e300, "TextOut(150,-1857,\"P1\")"}};
    for (const Row& row : rows) {
        Page pg;
        VCBlk* sp = VCBlkClone();
        pg.grp->AddData(sp);
        sp->SetTypeNo(100);
        sp->SetName("P1");
        pg.Add(new VPoint(VPt{150, 150}), Page::Attr(), sp);
        pg.draw.SetSurveyNameSize(row.size);
        const std::string c = Calls(pg);
        EXPECT_TRUE(Has(c, row.call)) << row.size << "\n" << c;
        // A copy of the renderer draws the same.
        VCadDraw copy(pg.draw);
        EXPECT_EQ(copy.GetSurveyNameSize(), pg.draw.GetSurveyNameSize());
    }
}

// In print a survey point's name is as high as the figure conditions give names (10 here), not
// the mark's 4; without a height set it keeps the mark's.
TEST(VCadDrawElm, PrintedSurveyNamesTakeTheConditionsHeight)
{
    for (double size : {0.0, 10.0}) {
        Page pg;
        VCBlk* sp = VCBlkClone();
        pg.grp->AddData(sp);
        sp->SetTypeNo(100);
        sp->SetName("P1");
        pg.Add(new VPoint(VPt{150, 150}), Page::Attr(), sp);
        pg.draw.SetFlag(VCDRAW_FLAG_PRINT, 1);
        pg.draw.SetSurveyNameSize(size);
        const std::string c = Calls(pg);
        EXPECT_TRUE(Has(c, size > 0 ? "TextOut(0,-10,\"P\")" : "TextOut(0,-4,\"P\")")) << size << "\n" << c;
    }
}

// Texts: two device units high on screen they are their outline box; in print they are drawn in
// full. A one-line text of 9 units goes through one plain text output, a second line sends it
// through the full drawing; a fixed-size text too small draws nothing; with renderer flag 0x2000
// every text is a 12-unit plain output 12 units above its outline's fourth point.
TEST(VCadDrawElm, TheFourWaysOfDrawingAText)
{
    struct Row {
        const char* what;
        const char* text;
        double height;
        WORD drawFlags;
        DWORD recFlags;
        const char* expect; // a run of calls that must appear; null: no drawing call at all
    } rows[] = {
        {"tiny on screen", "AB", 2, 0, 0, "Polygon(100,100 102,100 102,102 100,102)"},
        {"tiny in print", "AB", 2, VCDRAW_FLAG_PRINT, 0, "TextOut(0,-2,\"A\")"},
        {"one small line", "AB", 9, 0, 0, "TextOut(100,91,\"AB\")"},
        {"two small lines", "A\r\nB", 9, 0, 0, "SetWorldTransform(1,0,0,1,100,109)\nTextOut(0,-9,\"A\")"},
        {"fixed and tiny", "AB", 2, 0, 0x4000, nullptr},
        {"flag 0x2000", "AB", 30, 0x2000, 0, "TextOut(100,118,\"AB\")"},
    };
    for (const Row& r : rows) {
        Page pg;
        VCElm* e = pg.Add(Text(r.text, r.height));
        if (r.recFlags) e->SetFlag(r.recFlags, 1);
        if (r.drawFlags) pg.draw.SetFlag(r.drawFlags, 1);
        const std::string c = Calls(pg);
        SCOPED_TRACE(std::string(r.what) + "\n" + c);
        if (!r.expect) {
            EXPECT_FALSE(Has(c, "TextOut") || Has(c, "Polygon") || Has(c, "LineTo"));
            continue;
        }
        EXPECT_TRUE(Has(c, r.expect));
        if (r.drawFlags == 0x2000) {
            EXPECT_TRUE(Has(c, "SelectFont(12,0,"));
        }
        // Only the plain output writes a whole line at once.
        EXPECT_EQ(Has(c, "\"AB\")"), (r.height == 9 && r.text[1] == 'B') || r.drawFlags == 0x2000);
    }
}

// A hatched closed polyline with the no-outline bit: the hatch only on screen, the outline too
// when it is highlighted (in colour entry 4), and never an outline in print.
TEST(VCadDrawElm, NoOutlineBitAfterAFill)
{
    struct Row {
        const char* what;
        DWORD recFlags;
        WORD drawFlags;
        bool outline;
    } rows[] = {
        {"screen", 0, 0, false},
        {"highlighted", 0x100000, 0, true},
        {"highlighted in print", 0x100000, VCDRAW_FLAG_PRINT, false},
    };
    for (const Row& r : rows) {
        Page pg;
        auto* p = new VPoly;
        p->AddPt(10, 10);
        p->AddPt(60, 10);
        p->AddPt(60, 40);
        p->closed = 1;
        VCElmAttr a = Page::Attr(1);
        a.flags = 0x80;
        VCElm* e = pg.Add(p, a);
        VCElmFace f;
        f.type = 2;
        f.hatch = 3;
        e->SetElmFace(VCElmFaceClone(&f));
        if (r.recFlags) e->SetFlag(r.recFlags, 1);
        if (r.drawFlags) pg.draw.SetFlag(r.drawFlags, 1);
        const std::string c = Calls(pg);
        SCOPED_TRACE(std::string(r.what) + "\n" + c);
        EXPECT_TRUE(Has(c, "GdipFillPolygon()"));
        EXPECT_EQ(Has(c, "Polygon(10,10 60,10 60,40)"), r.outline);
        if (r.outline) {
            EXPECT_TRUE(Has(c, "SelectPen(0,1,2105599)")); // colour entry 4, 0x2020FF
        }
    }
}
