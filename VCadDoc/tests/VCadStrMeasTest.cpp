// Measure texts: the parts of a dimension for each layout, with the coordinates worked out by
// hand, the keep-upright swap of the text, the short test, and what gives no dimension at all.

#include "VArc.h"
#include "VCElm.h"
#include "VCadStrMeas.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstddef>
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

Parts Make(VCadStrMeasPrm prm, std::vector<VPt> pts, const VString* text)
{
    VCElmAttr attr;
    attr.arrowS = 1;
    attr.arrowE = 2;
    return Parts(VCadStrCreateMeas(text, 0, 4, &attr, nullptr, &prm, static_cast<int>(pts.size()), pts.data(), nullptr));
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

} // namespace
