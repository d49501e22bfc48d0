// Measure texts: the parts of a dimension for each layout, with the coordinates worked out by
// hand, the keep-upright swap of the text, the short test, and what gives no dimension at all.

#include "VCadStrMeas.h"
#include "VArc.h"
#include "VCElm.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Parts {
    std::unique_ptr<VCParts> parts;
    std::vector<const VLine*> lines;
    std::vector<const VCElm*> lineRecs;
    std::vector<const VArc*> arcs;
    std::vector<const VString*> texts;
    explicit Parts(VCParts* p) : parts(p)
    {
        if (!p) return;
        for (VGdbRec* r = p->TopData(); r; r = p->NextData(r)) {
            const auto* e = static_cast<const VCElm*>(r);
            const VShape* s = e->GetVShape();
            if (s->GetID() == VShapeIDLine) {
                lines.push_back(static_cast<const VLine*>(s));
                lineRecs.push_back(e);
            } else if (s->GetID() == VShapeIDArc) {
                arcs.push_back(static_cast<const VArc*>(s));
            } else if (s->GetID() == VShapeIDString) {
                texts.push_back(static_cast<const VString*>(s));
            }
        }
    }
};

VString Template()
{
    VString t;
    t.text = "100.00";
    t.prm.height = 2.0;
    t.prm.width = 2.0;
    return t;
}

Parts Make(VCadStrMeasPrm prm, std::vector<VPt> pts, const VString* text, const VGMatrix* pu = nullptr)
{
    VCElmAttr attr;
    attr.arrowS = 1;
    attr.arrowE = 2;
    return Parts(VCadStrCreateMeas(text, 0, 4, &attr, nullptr, &prm, static_cast<int>(pts.size()), pts.data(), pu));
}

void ExpectLine(const VLine* l, VPt a, VPt b)
{
    ASSERT_NE(l, nullptr);
    EXPECT_NEAR(l->start.x, a.x, 1e-9);
    EXPECT_NEAR(l->start.y, a.y, 1e-9);
    EXPECT_NEAR(l->end.x, b.x, 1e-9);
    EXPECT_NEAR(l->end.y, b.y, 1e-9);
}

TEST(VCadStrMeas, StoredBlockIs96BytesWithTheFieldsAtTheirOffsets)
{
    EXPECT_EQ(offsetof(VCadStrMeasPrm, shortTest), 1u);
    EXPECT_EQ(offsetof(VCadStrMeasPrm, shortLen), 8u);
    EXPECT_EQ(offsetof(VCadStrMeasPrm, bits), 16u);
    EXPECT_EQ(offsetof(VCadStrMeasPrm, shortBits), 17u);
    EXPECT_EQ(offsetof(VCadStrMeasPrm, gap1), 24u);
    EXPECT_EQ(offsetof(VCadStrMeasPrm, over2), 64u);
    EXPECT_EQ(offsetof(VCadStrMeasPrm, outEnd), 80u);
    EXPECT_EQ(offsetof(VCadStrMeasPrm, flags), 88u);
    unsigned char bytes[96] = {3, 1};
    bytes[16] = 0x24;
    bytes[88] = 0x10;
    VCadStrMeasPrm p;
    ASSERT_EQ(VCadStrMeasPrmFromBytes(bytes, sizeof bytes, &p), 1);
    EXPECT_EQ(p.kind, 3);
    EXPECT_EQ(p.bits, 0x24);
    EXPECT_EQ(p.flags, 0x10);
    EXPECT_EQ(VCadStrMeasPrmFromBytes(bytes, 95, &p), 0);
    // A length that is not a number is refused.
    const double nan = std::nan("");
    std::memcpy(bytes + 24, &nan, 8);
    EXPECT_EQ(VCadStrMeasPrmFromBytes(bytes, sizeof bytes, &p), 0);
}

TEST(VCadStrMeas, PointToPointHoldsTheLineWithItsArrowsAndTheTextAlongIt)
{
    const VString t = Template();
    VCadStrMeasPrm prm;
    prm.kind = 3;
    prm.bits = VCADSTRMEAS_LINE | VCADSTRMEAS_TEXT;
    Parts p = Make(prm, {{0, 0}, {100, 0}}, &t);
    ASSERT_TRUE(p.parts);
    ASSERT_EQ(p.lines.size(), 1u);
    ExpectLine(p.lines[0], {0, 0}, {100, 0});
    EXPECT_EQ(p.lineRecs[0]->GetElmAttr()->arrowS, 1);
    EXPECT_EQ(p.lineRecs[0]->GetElmAttr()->arrowE, 2);
    EXPECT_EQ(p.lineRecs[0]->LayerNo(), 4);
    ASSERT_EQ(p.texts.size(), 1u);
    EXPECT_NEAR(p.texts[0]->p1.x, 0.0, 1e-9);
    EXPECT_NEAR(p.texts[0]->p2.x, 100.0, 1e-9);
    EXPECT_EQ(t.p1.x, 0.0) << "the template stays as it was";

    // Given right to left, the text still reads left to right and keeps upright.
    Parts r = Make(prm, {{100, 0}, {0, 0}}, &t);
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_NEAR(r.texts[0]->p1.x, 0.0, 1e-9);
    EXPECT_NEAR(r.texts[0]->p2.x, 100.0, 1e-9);
    EXPECT_TRUE(r.texts[0]->prm.flag & VSTRF_READABLE);
    // Read from the other side: the opposite order, no keep-upright, bottom alignment turned top.
    prm.flags = VCADSTRMEAS_F_OPPOSITE;
    Parts o = Make(prm, {{0, 0}, {100, 0}}, &t);
    ASSERT_EQ(o.texts.size(), 1u);
    EXPECT_NEAR(o.texts[0]->p1.x, 100.0, 1e-9);
    EXPECT_FALSE(o.texts[0]->prm.flag & VSTRF_READABLE);
    EXPECT_EQ(o.texts[0]->prm.vAlign, t.prm.vAlign == 1 ? 0 : t.prm.vAlign);
}

TEST(VCadStrMeas, AlignedDimensionSquareToTheThirdPoint)
{
    const VString t = Template();
    VCadStrMeasPrm prm;
    prm.kind = 0;
    prm.flags = VCADSTRMEAS_F_SQUARE;
    prm.bits = 0x27;
    prm.gap1 = prm.gap2 = 5.0;
    prm.over1 = prm.over2 = 5.0;
    Parts p = Make(prm, {{0, 0}, {100, 0}, {50, 20}}, &t);
    ASSERT_EQ(p.lines.size(), 3u);
    ExpectLine(p.lines[0], {0, 5}, {0, 25});
    ExpectLine(p.lines[1], {100, 5}, {100, 25});
    ExpectLine(p.lines[2], {0, 20}, {100, 20});
    ASSERT_EQ(p.texts.size(), 1u);
    EXPECT_NEAR(p.texts[0]->p1.y, 20.0, 1e-9);
}

TEST(VCadStrMeas, ShortDimensionTakesTheShortPartsAndOuterLinesPointInward)
{
    const VString t = Template();
    VCadStrMeasPrm prm;
    prm.kind = 3;
    prm.shortTest = 1;
    prm.shortLen = 30.0;
    prm.bits = VCADSTRMEAS_LINE | VCADSTRMEAS_TEXT;
    prm.shortBits = VCADSTRMEAS_LINE | VCADSTRMEAS_OUT_START | VCADSTRMEAS_OUT_END;
    prm.outStart = prm.outEnd = 4.0;
    Parts p = Make(prm, {{0, 0}, {20, 0}}, &t);
    EXPECT_TRUE(p.texts.empty()) << "the short part bits hold no text";
    ASSERT_EQ(p.lines.size(), 3u);
    ExpectLine(p.lines[0], {0, 0}, {20, 0});
    EXPECT_EQ(p.lineRecs[0]->GetElmAttr()->arrowS, 0) << "both outer lines: the dimension line has no heads";
    EXPECT_EQ(p.lineRecs[0]->GetElmAttr()->arrowE, 0);
    ExpectLine(p.lines[1], {-4, 0}, {0, 0});
    EXPECT_EQ(p.lineRecs[1]->GetElmAttr()->arrowS, 0);
    EXPECT_EQ(p.lineRecs[1]->GetElmAttr()->arrowE, 1) << "the start head moved to the end at A'";
    ExpectLine(p.lines[2], {20, 0}, {24, 0});
    EXPECT_EQ(p.lineRecs[2]->GetElmAttr()->arrowS, 2);
    EXPECT_EQ(p.lineRecs[2]->GetElmAttr()->arrowE, 0);
    // 40 long is not short.
    Parts longer = Make(prm, {{0, 0}, {40, 0}}, &t);
    EXPECT_EQ(longer.texts.size(), 1u);
    EXPECT_EQ(longer.lines.size(), 1u);
}

TEST(VCadStrMeas, DiameterCrossesTheWholeCircle)
{
    const VString t = Template();
    VCadStrMeasPrm prm;
    prm.kind = 6;
    prm.bits = VCADSTRMEAS_LINE;
    Parts p = Make(prm, {{0, 0}, {10, 0}}, &t);
    ASSERT_EQ(p.lines.size(), 1u);
    ExpectLine(p.lines[0], {-10, 0}, {10, 0});
}

TEST(VCadStrMeas, ArcDimensionRunsClockwiseBetweenTheTwoDirections)
{
    const VString t = Template();
    VCadStrMeasPrm prm;
    prm.kind = 4;
    prm.bits = VCADSTRMEAS_LINE | VCADSTRMEAS_TEXT;
    Parts p = Make(prm, {{0, 0}, {0, 10}, {10, 0}}, &t);
    ASSERT_EQ(p.arcs.size(), 1u);
    const double h = 10.0 / std::sqrt(2.0);
    EXPECT_NEAR(p.arcs[0]->mid.x, h, 1e-9);
    EXPECT_NEAR(p.arcs[0]->mid.y, h, 1e-9);
    ASSERT_EQ(p.texts.size(), 1u);
    // Along the tangent at the mid point, one radius either side, read left to right.
    const VString* s = p.texts[0];
    EXPECT_NEAR(std::hypot(s->p2.x - s->p1.x, s->p2.y - s->p1.y), 20.0, 1e-9);
    EXPECT_NEAR((s->p1.x + s->p2.x) / 2.0, h, 1e-9);
    EXPECT_LT(s->p1.x, s->p2.x);
}

TEST(VCadStrMeas, OnePointGivesTheTextAloneAndUnknownKindsNothing)
{
    const VString t = Template();
    VCadStrMeasPrm prm;
    prm.kind = 0;
    Parts one = Make(prm, {{7, 8}}, &t);
    ASSERT_TRUE(one.parts);
    EXPECT_TRUE(one.lines.empty());
    ASSERT_EQ(one.texts.size(), 1u);
    EXPECT_EQ(one.texts[0]->p1.x, 7.0);
    EXPECT_EQ(one.texts[0]->p2.y, 8.0);
    prm.kind = 9;
    EXPECT_FALSE(Make(prm, {{0, 0}, {10, 0}}, &t).parts);
    prm.kind = 3;
    EXPECT_FALSE(Make(prm, {}, &t).parts);
    EXPECT_FALSE(Make(prm, {{0, 0}, {10, 0}}, nullptr).parts) << "the part bits ask for a text";
}

// Horizontal and vertical dimensions: where the dimension line lies for each way of giving it.
// Expected ends are worked out from the axis rule by hand: square lines drop each measured point
// onto the level of T; otherwise the line starts at T and runs the measured distance along the axis.
TEST(VCadStrMeas, HorizontalAndVerticalDimensionLines)
{
    const VString tpl = Template(); // the short part bits ask for a text
    struct Case {
        const char* name;
        int kind;
        BYTE flags;
        std::vector<VPt> pts;
        VPt a, b;
    };
    const VPt p0{0, 0}, p1{40, 30}, t{10, 50};
    const std::vector<Case> cases = {
        {"horizontal square", 1, VCADSTRMEAS_F_SQUARE, {p0, p1, t}, {p0.x, t.y}, {p1.x, t.y}},
        {"horizontal from T", 1, 0, {p0, p1, t}, t, {t.x + p1.x - p0.x, t.y}},
        {"horizontal two points", 1, VCADSTRMEAS_F_SQUARE, {p0, p1}, {p0.x, p0.y}, {p1.x, p0.y}},
        {"vertical square", 2, VCADSTRMEAS_F_SQUARE, {p0, p1, t}, {t.x, p0.y}, {t.x, p1.y}},
        {"vertical from T", 2, 0, {p0, p1, t}, t, {t.x, t.y + p1.y - p0.y}},
        {"horizontal four points", 1, VCADSTRMEAS_F_SQUARE, {p0, p1, {3, 4}, {5, 6}}, {3, 4}, {5, 6}},
        {"vertical four points", 2, 0, {p0, p1, {3, 4}, {5, 6}}, {3, 4}, {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VCadStrMeasPrm prm;
        prm.kind = static_cast<BYTE>(c.kind);
        prm.flags = c.flags;
        prm.bits = VCADSTRMEAS_LINE;
        Parts p = Make(prm, c.pts, &tpl);
        ASSERT_TRUE(p.parts);
        ASSERT_EQ(p.lines.size(), 1u);
        ExpectLine(p.lines[0], c.a, c.b);
    }
}

TEST(VCadStrMeas, HorizontalDimensionWithFixedExtensionLines)
{
    const VString tpl = Template(); // the short part bits ask for a text
    // The dimension line lies gap + length from P0 toward T's level, and ends square below it at P1's x.
    VCadStrMeasPrm prm;
    prm.kind = 1;
    prm.flags = VCADSTRMEAS_F_SQUARE | VCADSTRMEAS_F_FIXED;
    prm.bits = VCADSTRMEAS_EXT1 | VCADSTRMEAS_EXT2 | VCADSTRMEAS_LINE;
    prm.gap1 = prm.gap2 = 2.0;
    prm.len1 = 8.0;
    prm.over1 = prm.over2 = 1.0;
    Parts p = Make(prm, {{0, 0}, {40, 30}, {10, 50}}, &tpl);
    ASSERT_EQ(p.lines.size(), 3u);
    ExpectLine(p.lines[0], {0, 2}, {0, 11});
    // P1 lies above the line, so its extension line runs down to it and one overshoot beyond.
    ExpectLine(p.lines[1], {40, 28}, {40, 9});
    ExpectLine(p.lines[2], {0, 10}, {40, 10});
}

TEST(VCadStrMeas, HorizontalDimensionFollowsTheUserAxesOfTheMatrix)
{
    const VString tpl = Template(); // the short part bits ask for a text
    const VPt p0{0, 0}, p1{40, 30}, t{10, 50};
    VCadStrMeasPrm prm;
    prm.kind = 1;
    prm.flags = VCADSTRMEAS_F_SQUARE;
    prm.bits = VCADSTRMEAS_LINE;

    // A turned user system: the line is level in user coordinates, where it is also stored.
    const double th = 0.5;
    VGMatrix rot;
    rot.m11 = std::cos(th);
    rot.m12 = -std::sin(th);
    rot.m21 = std::sin(th);
    rot.m22 = std::cos(th);
    const auto toUser = [&](VPt q) {
        return VPt{std::cos(th) * q.x - std::sin(th) * q.y, std::sin(th) * q.x + std::cos(th) * q.y};
    };
    Parts r = Make(prm, {p0, p1, t}, &tpl, &rot);
    ASSERT_EQ(r.lines.size(), 1u);
    const VPt u0 = toUser(p0), u1 = toUser(p1), ut = toUser(t);
    ExpectLine(r.lines[0], {u0.x, ut.y}, {u1.x, ut.y});

    // With x and y exchanged on the user side the axes exchange too: the line stays level on paper.
    VGMatrix swap;
    swap.swapXY = 1;
    Parts s = Make(prm, {p0, p1, t}, &tpl, &swap);
    ASSERT_EQ(s.lines.size(), 1u);
    ExpectLine(s.lines[0], {t.y, p0.x}, {t.y, p1.x});
}

// Radial text stands outside the arc's mid point, pointing away from the centre, middle-left, and
// still reads left to right when the mid point lies on the left of the centre.
TEST(VCadStrMeas, ArcTextStandsRadiallyOutsideTheMidPoint)
{
    struct Case {
        const char* name;
        VPt a1, a2; // clockwise from a1 to a2 about (0, 0), radius 10
        double out; // direction from the centre to the arc's mid point
    };
    const double pi = std::acos(-1.0);
    const std::vector<Case> cases = {
        {"mid upper right", {0, 10}, {10, 0}, pi / 4.0},
        {"mid on the left", {0, -10}, {0, 10}, pi},
    };
    VString t = Template();
    t.prm.baseGap = 1.5;
    t.prm.shift = 3.0;
    const double w = t.GetDx(-1);
    ASSERT_GT(w, 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VCadStrMeasPrm prm;
        prm.kind = 4;
        prm.flags = VCADSTRMEAS_F_RADIAL;
        prm.bits = VCADSTRMEAS_LINE | VCADSTRMEAS_TEXT;
        Parts p = Make(prm, {{0, 0}, c.a1, c.a2}, &t);
        ASSERT_EQ(p.arcs.size(), 1u);
        EXPECT_NEAR(p.arcs[0]->mid.x, 10.0 * std::cos(c.out), 1e-9);
        EXPECT_NEAR(p.arcs[0]->mid.y, 10.0 * std::sin(c.out), 1e-9);
        ASSERT_EQ(p.texts.size(), 1u);
        const VString* s = p.texts[0];
        const VPt nearEnd{(10.0 + 1.5) * std::cos(c.out), (10.0 + 1.5) * std::sin(c.out)};
        const VPt farEnd{(10.0 + 1.5 + w) * std::cos(c.out), (10.0 + 1.5 + w) * std::sin(c.out)};
        const bool left = std::cos(c.out) < 0.0;
        const VPt e1 = left ? farEnd : nearEnd;
        const VPt e2 = left ? nearEnd : farEnd;
        EXPECT_NEAR(s->p1.x, e1.x, 1e-9);
        EXPECT_NEAR(s->p1.y, e1.y, 1e-9);
        EXPECT_NEAR(s->p2.x, e2.x, 1e-9);
        EXPECT_NEAR(s->p2.y, e2.y, 1e-9);
        EXPECT_EQ(s->prm.shift, 0.0);
        EXPECT_EQ(s->prm.hAlign, 0) << "middle-left";
        EXPECT_EQ(s->prm.vAlign, 2);
        EXPECT_TRUE(s->prm.flag & VSTRF_READABLE);
    }
}

// The arc variant centred on its first point: both extension lines run out from the centre toward
// the second point, the arc itself has no length, and a third point changes nothing.
TEST(VCadStrMeas, ArcVariantFromTheCentre)
{
    const VString tpl = Template(); // the short part bits ask for a text
    VCadStrMeasPrm prm;
    prm.kind = 7;
    prm.bits = VCADSTRMEAS_EXT1 | VCADSTRMEAS_EXT2 | VCADSTRMEAS_LINE;
    prm.gap1 = prm.gap2 = 1.0;
    prm.over1 = prm.over2 = 2.0;
    const double a = std::atan2(8.0, 6.0);
    for (const std::vector<VPt>& pts : {std::vector<VPt>{{0, 0}, {6, 8}}, std::vector<VPt>{{0, 0}, {6, 8}, {-5, 3}}}) {
        SCOPED_TRACE(pts.size());
        Parts p = Make(prm, pts, &tpl);
        ASSERT_TRUE(p.parts);
        EXPECT_TRUE(p.arcs.empty());
        ASSERT_EQ(p.lines.size(), 2u);
        for (const VLine* l : p.lines)
            ExpectLine(l, {std::cos(a), std::sin(a)}, {12.0 * std::cos(a), 12.0 * std::sin(a)});
    }
    // A fourth point sets the radius along the same direction.
    Parts four = Make(prm, {{0, 0}, {6, 8}, {-5, 3}, {0, 20}}, &tpl);
    ASSERT_EQ(four.lines.size(), 2u);
    ExpectLine(four.lines[0], {std::cos(a), std::sin(a)}, {22.0 * std::cos(a), 22.0 * std::sin(a)});
}

} // namespace
