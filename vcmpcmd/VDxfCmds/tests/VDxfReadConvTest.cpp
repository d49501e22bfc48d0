// The import's conversion of parsed DXF records: worked examples of texts, polylines,
// solids, inserts and attributes, and the limits that refuse a file outright.

#include "VDxfCmdsTestUtil.h"
#include "VDxfSubstitute.h"

#include "VArc.h"
#include "VCadData.h"
#include "VCircle.h"
#include "VDxfBlock.h"
#include "VDxfEllipse.h"
#include "VDxfHatch.h"
#include "VDxfHatchPath.h"
#include "VDxfInsert.h"
#include "VDxfLine.h"
#include "VDxfPoly.h"
#include "VDxfTables.h"
#include "VDxfText.h"
#include "VEllipse.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoly.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

using namespace dxftest;

namespace {

const VString& TextOf(const VCElm* e) { return *static_cast<const VString*>(e->GetVShape()); }

VDxfText* Text(VDxfObject& doc, const char* text, double h)
{
    auto* t = Add(doc, new VDxfText);
    t->Text = text;
    t->Height = h;
    t->X = 10;
    t->Y = 20;
    return t;
}

} // namespace

TEST(VDxfReadConv, TextLengthsHeightsAndJustifications)
{
    VDxfObject doc;
    Text(doc, "ABC", 2.5)->WidthFactor = 0;
    Text(doc, "測点", 3);
    Text(doc, "x", 2.345);
    Text(doc, "x", 2.344);
    VDxfText* centred = Text(doc, "AB", 2);
    centred->HAlign = 1;
    centred->AlignX = 20;
    centred->AlignY = 20;
    Text(doc, "AB", 2)->Rotation = 90;
    Text(doc, "AB", 2)->Oblique = 15;
    Imported im;
    im.Run(doc);
    const auto e = im.Elms();
    ASSERT_EQ(e.size(), 7u);
    EXPECT_NEAR(TextOf(e[0]).p2.x - TextOf(e[0]).p1.x, 3.75, 1e-9);
    EXPECT_NEAR(TextOf(e[1]).p2.x - TextOf(e[1]).p1.x, 6.0, 1e-9);
    EXPECT_EQ(TextOf(e[1]).text, CString("測点"));
    EXPECT_DOUBLE_EQ(TextOf(e[2]).prm.height, 2.35);
    EXPECT_DOUBLE_EQ(TextOf(e[3]).prm.height, 2.34);
    EXPECT_EQ(TextOf(e[4]).prm.hAlign, 2);
    // It hangs on its second alignment point.
    EXPECT_NEAR((TextOf(e[4]).p1.x + TextOf(e[4]).p2.x) / 2, 20, 1e-9);
    EXPECT_NEAR(TextOf(e[5]).p2.x, 10, 1e-9);
    EXPECT_NEAR(TextOf(e[5]).p2.y, 22, 1e-9);
    EXPECT_FALSE(e[5]->GetElmAttr()->flags & VCELMATTR_ITALIC);
    EXPECT_TRUE(e[6]->GetElmAttr()->flags & VCELMATTR_ITALIC);
}

TEST(VDxfReadConv, MTextAnchorsAndDirections)
{
    struct Case {
        int attachment;
        double ax, ay;
        int anchor;
        double turn; // degrees the reference line ends up turned by
    };
    const Case cases[] = {{5, 0, 0, 8, 0}, {7, 0, 0, 0, 0}, {1, 0, -1, 6, 270}, {1, 0, 1, 6, 90}};
    for (const Case& c : cases) {
        VDxfObject doc;
        auto* m = Add(doc, new VDxfMText);
        m->Text = "一行目";
        m->Height = 3;
        m->Width = 10;
        m->X = 5;
        m->Y = 5;
        m->Attachment = c.attachment;
        m->AxisX = c.ax;
        m->AxisY = c.ay;
        Imported im;
        im.Run(doc);
        const auto e = im.Elms();
        ASSERT_EQ(e.size(), 1u);
        const VString& s = TextOf(e[0]);
        EXPECT_EQ(VGGetVStrPosMode(&s.prm), c.anchor) << c.attachment;
        const double a = VRadToDeg(VGetAngle(s.p1.x, s.p1.y, s.p2.x, s.p2.y));
        EXPECT_NEAR(std::fmod(a + 360.0, 360.0), c.turn, 1e-6) << c.attachment;
        EXPECT_EQ(s.text, CString("一行目"));
    }
}

TEST(VDxfReadConv, PolylinesSolidsAndHeights)
{
    VDxfObject doc;
    auto* lw = Add(doc, new VDxfLWPoly);
    lw->AddX(0), lw->AddY(0), lw->AddX(10), lw->AddY(0);
    lw->SetF(0, 1.0);
    auto* cw = Add(doc, new VDxfLWPoly);
    cw->AddX(0), cw->AddY(0), cw->AddX(10), cw->AddY(0);
    cw->SetF(0, -1.0);
    auto* solid = Add(doc, new VDxfSolid);
    const double xs[4] = {0, 4, 0, 0}, ys[4] = {0, 0, 3, 3}, zs[4] = {1, 2, 3, 9};
    for (int i = 0; i < 4; ++i) solid->X[i] = xs[i], solid->Y[i] = ys[i], solid->Z[i] = zs[i];
    solid->Enti.Color = 255;
    auto* line = Add(doc, new VDxfLine);
    line->EndX = 5;
    line->StartZ = 1.5;
    line->EndZ = 2.5;
    Imported im;
    im.Run(doc);
    const auto e = im.Elms();
    ASSERT_EQ(e.size(), 4u);
    const auto* ccw = static_cast<const VPoly*>(e[0]->GetVShape());
    ASSERT_TRUE(ccw->IsArc(0));
    EXPECT_TRUE(ccw->GetArc(0).IsTurnLeft());
    EXPECT_NEAR(ccw->GetArc(0).GetR(), 5, 1e-9);
    EXPECT_FALSE(static_cast<const VPoly*>(e[1]->GetVShape())->GetArc(0).IsTurnLeft());
    const auto* tri = static_cast<const VPoly*>(e[2]->GetVShape());
    EXPECT_EQ(tri->GetPtNum(), 3);
    EXPECT_TRUE(tri->closed);
    EXPECT_TRUE(IsVCElmFacePaper(e[2]->GetElmAttr()->flags));
    double z = 0;
    ASSERT_TRUE(VCDataGetH(e[2], &z, 2));
    EXPECT_DOUBLE_EQ(z, 3);
    ASSERT_TRUE(VCDataGetH(e[3], &z, 1));
    EXPECT_DOUBLE_EQ(z, 2.5);
}

TEST(VDxfReadConv, InsertsPlaceTheirBlocks)
{
    VDxfObject doc;
    auto* blk = Add(doc.BlockTbl, new VDxfBlock);
    blk->Name = "杭";
    blk->BaseX = 1;
    blk->BaseY = 1;
    auto* l = Add(*blk, new VDxfLine);
    l->StartX = 1, l->StartY = 1, l->EndX = 2, l->EndY = 1;
    // The block inserts itself: what was built so far is copied and the conversion ends.
    Add(*blk, new VDxfInsert)->BlockName = "杭";
    auto* grid = Add(doc, new VDxfInsert);
    grid->BlockName = "杭";
    grid->X = 100, grid->Y = 50;
    grid->Rotation = 90;
    grid->ColCount = 3, grid->RowCount = 2;
    grid->ColSpacing = 10, grid->RowSpacing = 20;
    Add(doc, new VDxfInsert)->BlockName = "ない";
    auto* scaled = Add(doc, new VDxfInsert);
    scaled->BlockName = "杭";
    scaled->ScaleX = scaled->ScaleY = 0;
    Imported im;
    im.Run(doc);
    ASSERT_FALSE(im.conv.IsRefused());
    // Six placed parts records of the grid, the missing block nothing, the unscaled one more.
    int parts = 0;
    for (VGdbRec* r = im.grp->TopData(); r; r = im.grp->NextData(r)) parts += r->GetID() == VGDBID_PARTS;
    EXPECT_EQ(parts, 7);
    std::vector<VPt> starts;
    for (const VCElm* e : im.Elms())
        if (e->GetVShape()->GetID() == VShapeIDLine) starts.push_back(static_cast<const VLine*>(e->GetVShape())->start);
    ASSERT_GE(starts.size(), 7u);
    // The base point lands on the insertion point; the grid runs along the turned axes.
    EXPECT_NEAR(starts[0].x, 100, 1e-9);
    EXPECT_NEAR(starts[0].y, 50, 1e-9);
    bool found = false;
    for (const VPt& p : starts) found |= std::fabs(p.x - 80) < 1e-9 && std::fabs(p.y - 70) < 1e-9;
    EXPECT_TRUE(found) << "column 2 row 1 at (100 - 20, 50 + 20)";
}

// Stretched 2 x 1, a circle of radius 20 is an ellipse of 40 by 20 and a mirrored uniform insert
// keeps it a circle; a POLYLINE's half-round becomes chords on the stretched half-ellipse, each
// at the polyline's elevation.
TEST(VDxfReadConv, StretchedInsertsMakeCirclesEllipses)
{
    VDxfObject doc;
    auto* blk = Add(doc.BlockTbl, new VDxfBlock);
    blk->Name = "丸";
    auto* c = Add(*blk, new VDxfCircle);
    c->Radius = 20;
    auto* poly = Add(*blk, new VDxfPoly);
    for (double x : {0.0, 20.0}) {
        auto* v = Add(*poly, new VDxfVertex);
        v->X = x, v->Y = -30, v->Z = 7;
        v->Bulge = x ? 0 : 1;
    }
    auto* wide = Add(doc, new VDxfInsert);
    wide->BlockName = "丸", wide->ScaleX = 2, wide->ScaleY = 1;
    auto* mirrored = Add(doc, new VDxfInsert);
    mirrored->BlockName = "丸", mirrored->ScaleX = -1.5, mirrored->ScaleY = 1.5, mirrored->X = 200;
    Imported im;
    im.Run(doc);
    const auto e = im.Elms();
    ASSERT_EQ(e.size(), 4u);
    ASSERT_EQ(e[0]->GetVShape()->GetID(), VShapeIDEllipse);
    const auto* el = static_cast<const VEllipse*>(e[0]->GetVShape());
    EXPECT_NEAR(std::max(el->GetR1(), el->GetR2()), 40, 1e-9);
    EXPECT_NEAR(std::min(el->GetR1(), el->GetR2()), 20, 1e-9);
    ASSERT_EQ(e[1]->GetVShape()->GetID(), VShapeIDPoly);
    const auto* chords = static_cast<const VPoly*>(e[1]->GetVShape());
    ASSERT_GT(chords->GetPtNum(), 10);
    EXPECT_FALSE(chords->IsRPoly());
    for (int i = 0; i < chords->GetPtNum(); ++i) {
        // On the half-ellipse about (20, -30) of semi-axes 20 and 10, below its centre.
        const VPt p = *chords->Pt(i);
        EXPECT_NEAR(std::pow((p.x - 20) / 20, 2) + std::pow((p.y + 30) / 10, 2), 1, 1e-9) << i;
        EXPECT_LE(p.y, -30 + 1e-9) << i;
        double z = 0;
        EXPECT_TRUE(VCDataGetH(e[1], &z, i) && z == 7) << i;
    }
    ASSERT_EQ(e[2]->GetVShape()->GetID(), VShapeIDCircle);
    EXPECT_NEAR(static_cast<const VCircle*>(e[2]->GetVShape())->radius, 30, 1e-9);
    EXPECT_EQ(e[3]->GetVShape()->GetID(), VShapeIDPoly);

    // Half-rounds of a thousand kilometres are held to a bounded count of chords.
    VDxfObject huge;
    auto* big = Add(huge.BlockTbl, new VDxfBlock);
    big->Name = "大";
    auto* lw = Add(*big, new VDxfLWPoly);
    for (int i = 0; i < 4; ++i) lw->AddX(i * 1e9), lw->AddY(0), lw->SetF(i, 1);
    auto* stretched = Add(huge, new VDxfInsert);
    stretched->BlockName = "大", stretched->ScaleX = 2;
    Imported im2;
    im2.Run(huge);
    ASSERT_EQ(im2.Elms().size(), 1u);
    EXPECT_LE(static_cast<const VPoly*>(im2.Elms()[0]->GetVShape())->GetPtNum(), 100000 + 4);
}

TEST(VDxfReadConv, DeepNestingAndHugeArraysAreRefused)
{
    {
        VDxfObject doc;
        for (int i = 0; i < 18; ++i) {
            auto* b = Add(doc.BlockTbl, new VDxfBlock);
            b->Name.Format("B%d", i);
            if (i + 1 < 18)
                Add(*b, new VDxfInsert)->BlockName.Format("B%d", i + 1);
            else
                Add(*b, new VDxfLine)->EndX = 1;
        }
        Add(doc, new VDxfInsert)->BlockName = "B0";
        Imported im;
        im.Run(doc);
        EXPECT_TRUE(im.conv.IsRefused());
        EXPECT_NE(std::string(im.conv.Refusal().GetString()).find("16"), std::string::npos);
    }
    for (int cols : {1001, 2000000}) {
        VDxfObject doc;
        auto* b = Add(doc.BlockTbl, new VDxfBlock);
        b->Name = "P";
        Add(*b, new VDxfLine)->EndX = 1;
        auto* ins = Add(doc, new VDxfInsert);
        ins->BlockName = "P";
        ins->ColCount = cols;
        ins->RowCount = 1000;
        Imported im;
        im.Run(doc);
        EXPECT_TRUE(im.conv.IsRefused()) << cols;
        EXPECT_EQ(im.grp->GetDataNum(), 0) << cols;
    }
}

TEST(VDxfReadConv, AttributesTakeAndAddPensAndLayers)
{
    VDxfObject doc;
    BoundaryTables(doc);
    for (int i = 0; i < 2; ++i) {
        auto* l = Add(doc, new VDxfLine);
        l->Enti.Layer = "境界";
        l->Enti.LineWeight = 35;
    }
    VDxfText* vertical = Text(doc, "縦", 2);
    vertical->StyleName = "ＭＳ ゴシック";
    vertical->Enti.Layer = "文字";
    Imported im;
    VCLine dashed;
    dashed.num = 1;
    im.attr.AddLine(dashed);
    const int pens = im.attr.GetPenNum();
    const int layers = im.attr.GetLayerNum();
    im.Run(doc);
    const auto e = im.Elms();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(im.attr.GetLayerNum(), layers + 2) << "境界 once, and the text's layer";
    EXPECT_EQ(im.attr.GetPenNum(), pens + 1) << "0.35 mm once";
    EXPECT_NEAR(im.attr.GetPen(e[0]->GetElmAttr()->pen)->width, 0.35, 1e-12);
    EXPECT_EQ(e[0]->GetElmAttr()->pen, e[1]->GetElmAttr()->pen);
    EXPECT_EQ(e[0]->GetElmAttr()->color, 3) << "by layer";
    EXPECT_EQ(e[0]->GetElmAttr()->line, im.attr.GetLineNum() - 1) << "DASHED: one length";
    EXPECT_EQ(im.attr.GetLayer(e[0]->GetLayerNo(0))->name, CString("境界"));
    EXPECT_EQ(TextOf(e[2]).prm.style, VSTRSTYLE_VERT);
}

// A true colour without an index is the nearest colour, on a layer of another colour and in a
// block on layer "0", where "by layer" would take the insert's; an index beside it still wins.
TEST(VDxfReadConv, TrueColoursWithoutAnIndexAreTheirOwnColour)
{
    VDxfObject doc;
    auto* red = Add(doc.LayerTbl, new VDxfLayer);
    red->Name = "赤";
    red->Color = 1;
    const struct {
        int index, trueColor, expected;
    } rows[] = {{256, 0x0000FF, 5}, {-1, 0x00FF00, 3}, {256, 0x7F7F7F, 8}, {2, 0x0000FF, 2}, {256, -1, 1}};
    for (const auto& row : rows) {
        auto* l = Add(doc, new VDxfLine);
        l->Enti.Layer = "赤";
        l->Enti.Color = row.index;
        l->Enti.TrueColor = row.trueColor;
    }
    auto* block = Add(doc.BlockTbl, new VDxfBlock);
    block->Name = "青線";
    auto* inBlock = Add(*block, new VDxfLine);
    inBlock->Enti.Layer = "0";
    inBlock->Enti.TrueColor = 0x0000FF;
    auto* ins = Add(doc, new VDxfInsert);
    ins->BlockName = "青線";
    ins->Enti.Layer = "赤";
    Imported im;
    im.Run(doc);
    const auto e = im.Elms();
    ASSERT_EQ(e.size(), std::size(rows) + 1);
    for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(e[i]->GetElmAttr()->color, rows[i].expected) << i;
    EXPECT_EQ(e.back()->GetElmAttr()->color, 5) << "the block's blue line stays blue on the insert's red layer";
}

// A hatch boundary of two points encloses nothing: it is left out and counted among the damaged,
// and the hatch's other boundaries still come in.
TEST(VDxfReadConv, HatchBoundariesThatEncloseNothingAreCounted)
{
    VDxfObject doc;
    auto* h = Add(doc, new VDxfHatch);
    h->SolidFill = 1;
    h->PatternName = "SOLID";
    auto* flat = Add(h->PolyPaths, new VDxfHPoly);
    flat->AddX(0), flat->AddY(0), flat->AddX(5), flat->AddY(0);
    auto* square = Add(h->PolyPaths, new VDxfHPoly);
    for (VPt p : {VPt{0, 0}, VPt{5, 0}, VPt{5, 5}, VPt{0, 5}}) square->AddX(p.x), square->AddY(p.y);
    Imported im;
    im.Run(doc);
    EXPECT_EQ(im.conv.Damaged().Count("囲む範囲のないハッチング境界 (2点以下)"), 1);
    ASSERT_EQ(im.Elms().size(), 1u);
    EXPECT_EQ(static_cast<const VPoly*>(im.Elms()[0]->GetVShape())->GetPtNum(), 4);
}

// The points of the one outline a hatch of curved edges imports as: its edges' chords and the
// closing line's end back at the first; none when the import made another number of records.
namespace {

std::vector<VPt> ImportedOutline(VDxfObject& doc)
{
    Imported im;
    im.Run(doc);
    const auto elms = im.Elms();
    EXPECT_EQ(elms.size(), 1u);
    std::vector<VPt> pts;
    if (elms.size() != 1) return pts;
    const auto* p = static_cast<const VPoly*>(elms[0]->GetVShape());
    for (int k = 0; k < p->GetPtNum(); ++k) pts.push_back(*p->Pt(k));
    return pts;
}

} // namespace

// Layer names that the drawing's characters fold into one stay three layers, each with its own
// colour and line type: the name written as it is keeps it, the changed ones take a number, and
// the notice shows each change, the lost character by its code point.
// A half ellipse in a hatch's boundary takes the chords that keep within the tolerance of it, up
// to the limit; past it (an ellipse twice as far round) the limit's chords, four times as far off.
TEST(VDxfReadConv, EllipticHatchEdgesTakeChordsUpToTheLimit)
{
    const double kPi = VGetPi();
    const int limit = VDxfReadConv::kMaxEdgeChords;
    const double tol = VDxfReadConv::kCurveTolerance;
    // The major axis at which the tolerance needs that many chords: a step du strays a du^2 / 8.
    const auto axisFor = [&](double chords) { return 8 * tol / ((kPi / chords) * (kPi / chords)); };
    const struct {
        double chords, farthest;
    } cases[] = {{limit - 0.5, tol}, {limit + 0.5, tol * 1.0001}, {limit * 2.0, tol * 4.0001}};
    for (const auto& c : cases) {
        const double a = axisFor(c.chords);
        VDxfObject doc;
        auto* h = Add(doc, new VDxfHatch);
        h->SolidFill = 1;
        auto* e = Add(h->Edges, new VDxfHEllipse);
        e->MajorX = a, e->Ratio = 0.5, e->StartAngle = 0, e->EndAngle = 180;
        auto* l = Add(h->Edges, new VDxfHLine);
        l->StartX = -a, l->EndX = a;
        const std::vector<VPt> p = ImportedOutline(doc);
        ASSERT_EQ(p.size(), static_cast<size_t>(limit + 2)) << c.chords;
        // Each chord against the curve halfway along its step.
        double worst = 0;
        for (int k = 0; k < limit; ++k) {
            const double u = kPi * (k + 0.5) / limit;
            const VPt m = (p[k] + p[k + 1]) * 0.5;
            worst = std::max(worst, std::hypot(a * std::cos(u) - m.x, 0.5 * a * std::sin(u) - m.y));
        }
        EXPECT_LE(worst, c.farthest) << c.chords;
        if (c.chords > limit * 1.5) {
            EXPECT_GT(worst, tol * 3.9) << c.chords;
        }
    }
}

// A spline edge takes chords up to the same limit: a parabola of height H over one cubic piece
// strays H / (2 m^2) from m chords, which the import keeps within half the tolerance (the other
// half is the pieces' own, for curves it cannot take exactly). At the limit it takes that many
// chords; past it no more, farther off in proportion.
TEST(VDxfReadConv, SplineHatchEdgesTakeChordsUpToTheLimit)
{
    const int limit = VDxfReadConv::kMaxEdgeChords;
    const double tol = VDxfReadConv::kCurveTolerance;
    const struct {
        double chords, farthest;
    } cases[] = {{limit - 0.5, tol * 0.5}, {limit + 0.5, tol * 0.5001}, {limit * 2.0, tol * 2.0001}};
    for (const auto& c : cases) {
        // The steps a piece needs are the root of H / tol.
        const double h = tol * c.chords * c.chords, w = 1000.0;
        VDxfObject doc;
        auto* hatch = Add(doc, new VDxfHatch);
        hatch->SolidFill = 1;
        auto* e = Add(hatch->Edges, new VDxfHSpline);
        for (int k = 0; k < 4; ++k) e->AddNot(0), e->AddNot(1);
        std::sort(e->KnotArray.begin(), e->KnotArray.end());
        for (const VPt& q : {VPt{0, 0}, VPt{w / 3, 2 * h / 3}, VPt{2 * w / 3, 2 * h / 3}, VPt{w, 0}})
            e->AddX(q.x), e->AddY(q.y);
        auto* l = Add(hatch->Edges, new VDxfHLine);
        l->StartX = w, l->EndX = 0;
        const std::vector<VPt> p = ImportedOutline(doc);
        ASSERT_EQ(p.size(), static_cast<size_t>(limit + 2)) << c.chords;
        double worst = 0;
        for (int k = 0; k < limit; ++k) {
            const double t = (k + 0.5) / limit;
            const VPt m = (p[k] + p[k + 1]) * 0.5;
            worst = std::max(worst, std::hypot(w * t - m.x, 2 * h * t * (1 - t) - m.y));
        }
        EXPECT_LE(worst, c.farthest) << c.chords;
        if (c.chords > limit * 1.5) {
            EXPECT_GT(worst, tol * 1.9) << c.chords;
        }
    }
}

TEST(VDxfReadConv, NamesThatFoldIntoOneStayApart)
{
    const QString path = QStringLiteral(ALVANE_TEST_DATA "/folded_names.dxf");
    VDxfObject doc;
    ASSERT_EQ(doc.Read(Cp(path), nullptr), 1);
    Imported im;
    VCLine dashed;
    dashed.num = 1;
    im.attr.AddLine(VCLine());
    const int dashedNo = im.attr.AddLine(dashed);
    im.Run(doc);
    const std::vector<const VCElm*> e = im.Elms();
    ASSERT_EQ(e.size(), 3u);
    const struct {
        const char* layer;
        int color;
        int line;
    } expect[] = {{"管_300_2", 3, dashedNo}, {"管_300_3", 5, 0}, {"管_300", 1, 0}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expect[i].layer);
        const VCLayer* layer = im.attr.GetLayer(e[i]->GetLayerNo(0));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->name, CString(expect[i].layer));
        EXPECT_EQ(layer->color, expect[i].color);
        EXPECT_EQ(e[i]->GetElmAttr()->color, expect[i].color);
        EXPECT_EQ(e[i]->GetElmAttr()->line, expect[i].line);
    }
    const CString notice = VDxfSubstitutedNotice(doc.Substituted);
    EXPECT_GE(notice.Find("管<U+00D8>300 → 管_300_2"), 0) << VToQString(notice).toStdString();
    EXPECT_GE(notice.Find("管<U+00D6>300 → 管_300_3"), 0) << VToQString(notice).toStdString();
    EXPECT_LT(notice.Find("管_300 →"), 0) << "the name written as it is was not changed";
}
