// The hatch kinds against their DXF pattern lines: every kind read back as itself, and lines
// written by other programs mapped to the nearest kind.

#include "VDxfHatchMap.h"

#include "VDxfHatch.h"
#include "VDxfHatchPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

// One pattern line as a test case gives it: its angle in degrees, the offset to the next parallel
// line and its number of dash entries, where 0 makes a solid line.
struct LineSpec {
    double angle, ox, oy;
    int dashes;
    // Length of each dash and also of each gap.
    double spacingDash = 1.0;
};

int KindOf(std::initializer_list<LineSpec> lines)
{
    VDxfHatch h;
    for (const LineSpec& l : lines) {
        auto* p = new VDxfHPtrn;
        p->Angle = l.angle;
        p->OffsetX = l.ox;
        p->OffsetY = l.oy;
        // Entries alternate in sign, dash positive and gap negative: three entries at 1.0 become
        // 1, -1, 1.
        for (int i = 0; i < l.dashes; ++i) p->AddD(i % 2 ? -l.spacingDash : l.spacingDash);
        h.PatternDefs.AddData(p);
    }
    return HatchKindFromPattern(h);
}

} // namespace

TEST(VDxfHatchMap, EveryKindReadsBackAsItself)
{
    for (int kind = 0; kind <= 52; ++kind) {
        VDxfHatch h;
        const CString name = HatchPatternFromKind(h, kind);
        CString want;
        // Kinds count from 0 but names from 1, so kind 0 is HATCH1 and kind 52 is HATCH53.
        want.Format("HATCH%d", kind + 1);
        EXPECT_EQ(name, want);
        EXPECT_GT(h.PatternDefs.Count, 0) << kind;
        EXPECT_EQ(HatchKindFromPattern(h), kind) << "kind " << kind;
    }
}

TEST(VDxfHatchMap, LinesOfOtherProgramsMapToTheNearestKind)
{
    struct Case {
        // Holds no copy of the lines; their storage lasts as long as the array because cases is
        // brace-initialised in place.
        std::initializer_list<LineSpec> lines;
        int kind;
    };
    const Case cases[] = {
        {{}, 3},
        {{{0, 0, 3.0, 0}}, 25},
        {{{0, 0, 1.0, 0}}, 27},
        {{{0, 0, 5.0, 0}}, 0},
        {{{90, 3.0, 0, 0}}, 24},
        {{{90, 1.0, 0, 0}}, 26},
        {{{45, 1.0, 0, 3}, {135, 1.0, 0, 3}}, 15},
        {{{45, 0.2, 0, 3}, {135, 0.2, 0, 3}}, 6},
        {{{45, 3.6, 0, 0}, {135, 3.6, 0, 0}}, 5},
        {{{30, 1, 0, 0}}, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(KindOf(c.lines), c.kind) << "kind " << c.kind;
}

TEST(VDxfHatchMap, ChosenLinesOfTheKinds)
{
    // 24 vertical and 25 horizontal at the light spacing.
    VDxfHatch v, hz, other;
    HatchPatternFromKind(v, 24);
    HatchPatternFromKind(hz, 25);
    const auto* pv = static_cast<const VDxfHPtrn*>(v.PatternDefs.TopData());
    const auto* ph = static_cast<const VDxfHPtrn*>(hz.PatternDefs.TopData());
    EXPECT_DOUBLE_EQ(pv->Angle, 90);
    EXPECT_NEAR(pv->OffsetX, 2.1, 1e-12);
    EXPECT_DOUBLE_EQ(ph->Angle, 0);
    EXPECT_NEAR(ph->OffsetY, 2.1, 1e-12);
    // A kind the drawing does not know is one 45-degree line under its own number.
    EXPECT_EQ(HatchPatternFromKind(other, 60), CString("HATCH61"));
    // Ends the test here on any other count, as the first line is dereferenced next.
    ASSERT_EQ(other.PatternDefs.Count, 1);
    const auto* p = static_cast<const VDxfHPtrn*>(other.PatternDefs.TopData());
    EXPECT_DOUBLE_EQ(p->Angle, 45);
    // The offset is at right angles to the 45-degree line, so the spacing is 3.6 × √2, about 5.09.
    EXPECT_NEAR(p->OffsetX, -3.6, 1e-12);
    EXPECT_NEAR(p->OffsetY, 3.6, 1e-12);
    EXPECT_EQ(p->DCnt(), 0);
}
