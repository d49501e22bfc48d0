// The figures of the placement commands on the paper: the north arrow, the scale bar and the mesh
// sheet (frames, register marks, grid lines, coordinate ticks and texts), each against positions
// worked out here from the figure's definition.

#include "VSetupFigures.h"
#include "VCadMeshPrm.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoint.h"
#include "VString.h"
#include "VStringPrm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

void ExpectLine(const VLine& l, double x1, double y1, double x2, double y2, const char* what)
{
    EXPECT_NEAR(l.start.x, x1, 1e-9) << what;
    EXPECT_NEAR(l.start.y, y1, 1e-9) << what;
    EXPECT_NEAR(l.end.x, x2, 1e-9) << what;
    EXPECT_NEAR(l.end.y, y2, 1e-9) << what;
}

TEST(NorthArrow, DefaultSizeAtAPoint)
{
    const std::vector<VLine> l = VCadHouiLines(AddHouiDlgPrm{}, 0.0, VPt{100, 100});
    ASSERT_EQ(l.size(), 4u);
    ExpectLine(l[0], 100, 85, 100, 122.5, "shaft");
    ExpectLine(l[1], 100, 122.5, 95, 107.5, "head");
    ExpectLine(l[2], 95, 107.5, 105, 103, "closing line");
    ExpectLine(l[3], 95, 92.5, 105, 92.5, "cross bar");
}

// Turned with the coordinate system: the same figure rotated about the placing point.
TEST(NorthArrow, TurnsWithTheCoordinateSystem)
{
    const double a = VDegToRad(30.0);
    const std::vector<VLine> straight = VCadHouiLines(AddHouiDlgPrm{}, 0.0, VPt{0, 0});
    const std::vector<VLine> turned = VCadHouiLines(AddHouiDlgPrm{}, a, VPt{50, 60});
    ASSERT_EQ(turned.size(), 4u);
    auto rot = [&](const VPt& p) {
        return VPt{50 + p.x * std::cos(a) - p.y * std::sin(a), 60 + p.x * std::sin(a) + p.y * std::cos(a)};
    };
    for (int i = 0; i < 4; ++i) {
        const VPt s = rot(straight[i].start), e = rot(straight[i].end);
        ExpectLine(turned[i], s.x, s.y, e.x, e.y, "turned");
    }
    EXPECT_FALSE(VCadHouiPrmOk(AddHouiDlgPrm{0.0, 30.0}));
    EXPECT_FALSE(VCadHouiPrmOk(AddHouiDlgPrm{10.0, -1.0}));
}

// The half ticks of a bar: every pitch strictly inside the bar, none on the end tick.
std::vector<double> HalfTicks(const std::vector<std::unique_ptr<VShape>>& shapes, double tick)
{
    std::vector<double> xs;
    for (const auto& s : shapes)
        if (s->GetID() == VShapeIDLine) {
            const auto* l = static_cast<const VLine*>(s.get());
            if (std::fabs(l->end.y - tick * 0.5) < 1e-9 && l->start.y == 0.0) xs.push_back(l->start.x);
        }
    return xs;
}

TEST(ScaleBar, TicksAndLabels)
{
    struct Row {
        double length, pitch;
        std::vector<double> half;
    } rows[] = {
        {300, 100, {100, 200}}, {250, 100, {100, 200}}, {50, 100, {}}, {100, 100, {}}, {1000, 300, {300, 600, 900}}};
    for (const Row& r : rows) {
        AddScaleDlgPrm p;
        p.length = r.length;
        p.pitch = r.pitch;
        const auto shapes = VCadScaleShapes(p, 1.0);
        EXPECT_EQ(HalfTicks(shapes, p.tick), r.half) << r.length << "/" << r.pitch;
    }
    AddScaleDlgPrm p;
    const auto shapes = VCadScaleShapes(p, 1.0);
    ASSERT_GE(shapes.size(), 5u);
    ExpectLine(*static_cast<const VLine*>(shapes[0].get()), 0, 0, 300, 0, "bar");
    ExpectLine(*static_cast<const VLine*>(shapes[1].get()), 0, 0, 0, 6, "start tick");
    ExpectLine(*static_cast<const VLine*>(shapes[3].get()), 300, 0, 300, 6, "end tick");
    EXPECT_EQ(static_cast<const VString*>(shapes[2].get())->text, CString("0"));
    EXPECT_EQ(static_cast<const VString*>(shapes[4].get())->text, CString("300m"));
}

// At 1:500 one metre is 2 mm: the bar is 600 mm, the ticks and texts keep their paper sizes.
TEST(ScaleBar, AtOneToFiveHundred)
{
    const auto shapes = VCadScaleShapes(AddScaleDlgPrm{}, 2.0);
    ExpectLine(*static_cast<const VLine*>(shapes[0].get()), 0, 0, 600, 0, "bar");
    EXPECT_EQ(HalfTicks(shapes, 6.0), (std::vector<double>{200, 400}));
    for (int i : {2, 4}) {
        const auto* t = static_cast<const VString*>(shapes[i].get());
        EXPECT_EQ(t->prm.height, 5.0);
        EXPECT_EQ(t->prm.width, 5.0);
        EXPECT_NEAR(t->prm.baseGap, 6.1, 1e-12);
        EXPECT_EQ(VGGetVStrPosMode(&t->prm), 1);
    }
    const auto* half = static_cast<const VLine*>(shapes[5].get());
    EXPECT_NEAR(half->end.y - half->start.y, 3.0, 1e-12);
}

TEST(ScaleBar, RefusesSettingsItCannotLayOut)
{
    const AddScaleDlgPrm bad[] = {{300, 0, 6, 5}, {300, -100, 6, 5}, {0, 100, 6, 5}, {1e9, 1, 6, 5}, {300, 100, 0, 5}};
    for (const AddScaleDlgPrm& p : bad) {
        EXPECT_FALSE(VCadScalePrmError(p).IsEmpty()) << p.length << " " << p.pitch;
        EXPECT_TRUE(VCadScaleShapes(p, 1.0).empty());
    }
}

TEST(MeshText, ValueWithScaleAndDigits)
{
    VCadMeshPrm p;
    EXPECT_EQ(VCadMeshValueText(p, "X:", 1250.0), CString("X:1250.0"));
    p.Zahyo_Scale = 1000.0;
    p.Zahyo_Keta = 3;
    EXPECT_EQ(VCadMeshValueText(p, "X:", 1250.0), CString("X:1.250"));
    p.Zahyo_BStr = "km";
    p.Zahyo_Keta = 0;
    EXPECT_EQ(VCadMeshValueText(p, "Y:", 2500.0), CString("Y:3km"));
}

struct MarkCount {
    int base = 0, division = 0;
};

// Mark centres (the crossing of each pair of lines) by layer.
std::map<std::pair<long, long>, int> MarkCentres(const VCadMeshSheet& s)
{
    std::map<std::pair<long, long>, int> out;
    for (size_t i = 0; i + 1 < s.marks.size(); i += 2) {
        const auto* a = static_cast<const VLine*>(s.marks[i].shape.get());
        const VPt c{(a->start.x + a->end.x) / 2, (a->start.y + a->end.y) / 2};
        out[{std::lround(c.x * 1000), std::lround(c.y * 1000)}] = s.marks[i].layer;
    }
    return out;
}

// The defaults over the paper less 20 mm: marks every 10 units strictly inside the inner frame,
// those on whole multiples of 50 in both directions on the base layer.
TEST(MeshSheet, DefaultMarksOverThePaper)
{
    VCadMeshPrm p;
    EXPECT_EQ(VCadMeshBuild(p, VRect(20, 20, 400, 277), nullptr).frames.size(), 4u); // inner frame only
    p.Waku_Flag = 3;
    const VRect area(20, 20, 400, 277);
    const VCadMeshSheet s = VCadMeshBuild(p, area, nullptr);
    ASSERT_TRUE(s.error.IsEmpty());
    ASSERT_EQ(s.frames.size(), 8u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.frames[i].layer, 10);
    for (int i = 4; i < 8; ++i) EXPECT_EQ(s.frames[i].layer, 11);
    // The outer frame lies on the paper's edge.
    double minX = 1e9, maxX = -1e9;
    for (int i = 4; i < 8; ++i) {
        const auto* l = static_cast<const VLine*>(s.frames[i].shape.get());
        minX = std::min({minX, l->start.x, l->end.x});
        maxX = std::max({maxX, l->start.x, l->end.x});
    }
    EXPECT_NEAR(minX, 0.0, 1e-9);
    EXPECT_NEAR(maxX, 420.0, 1e-9);

    std::map<std::pair<long, long>, int> want;
    for (int x = 30; x < 400; x += 10)
        for (int y = 30; y < 277; y += 10) want[{x * 1000L, y * 1000L}] = (x % 50 == 0 && y % 50 == 0) ? 13 : 14;
    EXPECT_EQ(MarkCentres(s), want);
    // Each mark is a cross of two 2 mm arms.
    const auto* arm = static_cast<const VLine*>(s.marks[0].shape.get());
    EXPECT_NEAR(std::hypot(arm->end.x - arm->start.x, arm->end.y - arm->start.y), 2.0, 1e-9);
}

// Ticks from the inner to the outer frame at every spacing inside the frame, the value texts on
// them; no tick for the line outside the frame.
TEST(MeshSheet, TicksAndTextsAlongTheFrame)
{
    const VCadMeshPrm p;
    const VCadMeshSheet s = VCadMeshBuild(p, VRect(20, 20, 400, 277), nullptr);
    // Lines of constant x at 50..350 (7) and of constant y at 50..250 (5), each with two ends.
    ASSERT_EQ(s.ticks.size(), 24u);
    ASSERT_EQ(s.texts.size(), 24u);
    const auto* first = static_cast<const VLine*>(s.ticks[0].shape.get());
    ExpectLine(*first, 50, 20, 50, 0, "bottom tick of x = 50");
    EXPECT_EQ(s.ticks[0].layer, 13);
    const auto* t0 = static_cast<const VString*>(s.texts[0].shape.get());
    EXPECT_EQ(t0->text, CString("X:50.0"));
    EXPECT_EQ(s.texts[0].layer, 12);
    std::set<CString> texts;
    for (const auto& t : s.texts) texts.insert(static_cast<const VString*>(t.shape.get())->text);
    EXPECT_TRUE(texts.count("Y:250.0"));
    EXPECT_FALSE(texts.count("X:0.0"));
}

// Type A and type B differ only on ticks pointing straight down or up (270° and 90°).
TEST(MeshSheet, PlacementTypesDifferOnVerticalTicks)
{
    VCadMeshPrm a;
    VCadMeshPrm b;
    b.Zahyo_HType = 1;
    const VCadMeshSheet sa = VCadMeshBuild(a, VRect(20, 20, 400, 277), nullptr);
    const VCadMeshSheet sb = VCadMeshBuild(b, VRect(20, 20, 400, 277), nullptr);
    ASSERT_EQ(sa.texts.size(), sb.texts.size());
    for (size_t i = 0; i < sa.texts.size(); ++i) {
        const auto* ta = static_cast<const VString*>(sa.texts[i].shape.get());
        const auto* tb = static_cast<const VString*>(sb.texts[i].shape.get());
        const bool vertical = std::fabs(ta->p1.x - ta->p2.x) < 1e-9;
        if (vertical) {
            EXPECT_NEAR(ta->p1.y, tb->p2.y, 1e-9);
            EXPECT_NEAR(ta->p2.y, tb->p1.y, 1e-9);
        } else {
            EXPECT_NEAR(ta->p1.x, tb->p1.x, 1e-9);
        }
    }
}

// Whiskers of length 0 are not drawn, but their texts start 0.01 mm outside the frame.
TEST(MeshSheet, ZeroWhiskersKeepTheirTexts)
{
    VCadMeshPrm p;
    p.Zahyo_LType = 1;
    p.Zahyo_HigeS = 0.0;
    const VCadMeshSheet s = VCadMeshBuild(p, VRect(20, 20, 400, 277), nullptr);
    EXPECT_TRUE(s.ticks.empty());
    ASSERT_EQ(s.texts.size(), 24u);
    const auto* t = static_cast<const VString*>(s.texts[0].shape.get());
    // The bottom whisker of x = 50 points straight down (270°, not turned in type A): the text
    // starts at the whisker's end.
    EXPECT_NEAR(t->p1.y, 19.99, 1e-9);
    p.Zahyo_Flag = 0x03;
    EXPECT_TRUE(VCadMeshBuild(p, VRect(20, 20, 400, 277), nullptr).texts.empty());
}

// Grid lines start on whole spacings, or at the frame's corner with "原点を基準に配置".
TEST(MeshSheet, GridLinesFromWholeSpacingsOrTheCorner)
{
    VCadMeshPrm p;
    p.TBHG_Type = 2;
    p.TBHG_DxBNum = 0;
    p.TBHG_DyBNum = 0;
    p.Zahyo_Flag = 0;
    auto xs = [](const VCadMeshSheet& s) {
        std::set<long> out;
        for (const auto& m : s.marks) {
            const auto* l = static_cast<const VLine*>(m.shape.get());
            if (std::fabs(l->start.x - l->end.x) < 1e-9) out.insert(std::lround(l->start.x * 10));
        }
        return out;
    };
    const VRect area(123.4, 10, 300, 200);
    EXPECT_EQ(xs(VCadMeshBuild(p, area, nullptr)), (std::set<long>{1500, 2000, 2500}));
    p.Zahyo_Flag = 0x04;
    EXPECT_EQ(xs(VCadMeshBuild(p, area, nullptr)), (std::set<long>{1234, 1734, 2234, 2734}));
}

// Negative coordinates, common in plane rectangular systems, get their first marks as positive
// ones do.
TEST(MeshSheet, NegativeCoordinatesStartBeforeTheFrame)
{
    VCadMeshPrm p;
    p.Zahyo_Flag = 0;
    p.Waku_Flag = 0;
    const VCadMeshSheet s = VCadMeshBuild(p, VRect(-123.4, -80, -10, -20), nullptr);
    const auto centres = MarkCentres(s);
    EXPECT_TRUE(centres.count({-120000L, -70000L}));
    EXPECT_EQ(centres.at({-100000L, -50000L}), 13);
    EXPECT_EQ(centres.at({-120000L, -50000L}), 14);
}

TEST(MeshSheet, RefusalsWithTheirMessages)
{
    VCadMeshPrm none;
    none.Waku_Flag = 0;
    none.TBHG_Type = 0;
    none.Zahyo_Flag = 0;
    const VCadMeshSheet empty = VCadMeshBuild(none, VRect(0, 0, 100, 100), nullptr);
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.error, CString("データが作成されません。パラメータを確認してください。"));

    VCadMeshPrm dense;
    dense.TBHG_Dx = 0.001;
    dense.TBHG_Dy = 0.001;
    const VCadMeshSheet tooMany = VCadMeshBuild(dense, VRect(0, 0, 400, 300), nullptr);
    EXPECT_TRUE(tooMany.Empty());
    EXPECT_FALSE(tooMany.error.IsEmpty());

    VCadMeshPrm negative;
    negative.TBHG_Dx = -50.0;
    EXPECT_TRUE(VCadMeshBuild(negative, VRect(0, 0, 400, 300), nullptr).Empty());
}

// On a rotated, scaled coordinate system the sheet is built on the paper and stored in user
// coordinates: every stored mark centre maps back inside the paper area.
TEST(MeshSheet, StoredInUserCoordinatesOfARotatedSystem)
{
    VGMatrix up;
    up.swapXY = 1;
    up.Scale(2.0);
    up.Turn(VDegToRad(20.0));
    up.Move(50, 40);
    VCadMeshPrm p;
    p.Zahyo_Flag = 0;
    p.Waku_Flag = 0;
    const VRect area(20, 20, 200, 150);
    const VCadMeshSheet s = VCadMeshBuild(p, area, &up);
    ASSERT_FALSE(s.marks.empty());
    for (const auto& m : s.marks) {
        const auto* l = static_cast<const VLine*>(m.shape.get());
        VPt c{(l->start.x + l->end.x) / 2, (l->start.y + l->end.y) / 2};
        VMatrixUP(c, up);
        EXPECT_GT(c.x, 20.0);
        EXPECT_LT(c.x, 200.0);
        EXPECT_GT(c.y, 20.0);
        EXPECT_LT(c.y, 150.0);
    }
}

} // namespace
