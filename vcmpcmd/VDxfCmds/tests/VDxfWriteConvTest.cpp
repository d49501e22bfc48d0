// The export's conversion of a page: the fixed tables, every element kind in the four area
// modes accepted by ezdxf's audit and listed by GDAL with Japanese names, the area cut with its
// arrowheads, and the round trip through the import.

#include "VDxfWriteConv.h"
#include "VDxfCmdsTestUtil.h"
#include "VDxfExportPage.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCCdb.h"
#include "VCadData.h"
#include "VCadStrMeas.h"
#include "VCadSw.h"
#include "VCircle.h"
#include "VDxfBlock.h"
#include "VDxfLayerState.h"
#include "VDxfLine.h"
#include "VDxfPoly.h"
#include "VDxfTables.h"
#include "VEllipse.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRect.h"
#include "VSaveFile.h"
#include "VSpline.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>

using namespace dxftest;

namespace {

// The header test expects LimMaxX to equal the right side, 420. The paper run of the audit test
// spells the same corners out by hand, so the two must change together.
const VRect kPaper(0, 0, 420, 297);

// A page holding one record of every kind the export writes, on a Japanese layer.
struct Page : ExportPage {
    // Twelve records go in, and three tests depend on exactly this set: the list of entity types,
    // the ogrinfo strings and the round trip. A new record needs its entry in those expectations
    // as well.
    void Fill()
    {
        Add(new VPoint(10, 10));
        VCElm* line = Add(new VLine(0, 0, 100, 0));
        // The last argument is the index of the end that takes the height, so this line climbs
        // from 1.5 at x = 0 to 2.5 at x = 100.
        VCDataSetH(line, 1.5, 0);
        VCDataSetH(line, 2.5, 1);
        Add(new VCircle(50, 50, 10));
        Add(new VArcAng(80, 80, 10, 0, 1.5, static_cast<unsigned char>(1)));
        Add(new VRect(200, 10, 240, 40));
        // Left open and with three points. The round trip finds this record by its point count, so
        // no other polyline here may have three.
        auto* poly = new VPoly;
        poly->AddPt(120, 120), poly->AddPt(160, 120), poly->AddPt(160, 160);
        // With index -1 the one height covers the whole polyline: the round trip reads 3.0 back at
        // vertex 2, which is never set by itself.
        VCDataSetH(Add(poly), 3.0, -1);
        auto* sp = new VSpline;
        sp->AddPt(10, 200, 1), sp->AddPt(30, 220, 1), sp->AddPt(50, 200, 1);
        Add(sp);
        auto* bz = new VBezier;
        bz->AddPt(300, 200, 1), bz->AddPt(320, 240, 1), bz->AddPt(340, 200, 1);
        Add(bz);
        Add(new VEllipse(VPt{300, 100}, 20, 10, 0.3));
        Add(new VEllipseArc(VPt{350, 100}, 20, 10, 0.0, 2.0, static_cast<unsigned char>(1), 0.0));
        auto* text = new VString;
        text->text = "測点 No.1";
        text->p1 = {30, 250};
        text->p2 = {60, 250};
        text->prm.height = text->prm.width = 2.5;
        Add(text);
        // A patterned face without its outline: only the hatch is written.
        VCElmAttr faceAttr = a;
        faceAttr.flags = VCELMATTR_FRAME;
        auto* face = new VPoly;
        face->closed = 1;
        face->AddPt(250, 250), face->AddPt(280, 250), face->AddPt(280, 280), face->AddPt(250, 280);
        VCElm* f = Add(face, &faceAttr);
        // This is a local that ends with Fill, so the element is handed a clone instead of its
        // address. The pattern number 25 is what the round trip looks for.
        VCElmFace hatch;
        hatch.type = 2;
        hatch.hatch = 25;
        f->SetElmFace(VCElmFaceClone(&hatch));
    }
};

// Gives 0 when the tables or the records fail, otherwise the result of the write. The tables have
// to be made before the records are converted, and the area is set before both. In mode kAll the
// area argument is ignored. A caller that passes out can inspect the converted records afterwards;
// without it they end with the call.
int Export(const Page& page, int mode, const VPoly& area, const QString& path, VDxfObject* out = nullptr)
{
    VDxfObject local;
    VDxfObject& doc = out ? *out : local;
    VDxfWriteConv conv(const_cast<VGdbAttr*>(&page.attr), nullptr, &doc, nullptr);
    if (mode != VDxfWriteConv::kAll) conv.SetArea(mode, area);
    if (!conv.CreateDxfTables(kPaper, &page.root) || !conv.ConvertRecords()) return 0;
    return doc.Write(Cp(path), nullptr);
}

// The closed flag joins the last point to the first, so callers list each corner once: four points
// for a rectangle, three for a triangle.
VPoly PolyOf(std::initializer_list<VPt> pts)
{
    VPoly p;
    p.closed = 1;
    for (const VPt& q : pts) p.AddPt(q);
    return p;
}

// An empty string means that the file loaded and the audit found no errors. A load failure gives a
// text of its own, so comparing with "" fails in both cases. Only errors are printed, not the
// repairs the audit made. Callers check VDxfHaveEzdxf first.
QString AuditOf(const QString& path)
{
    const VDxfToolRun r = Ezdxf("import sys, ezdxf\n"
                                "doc = ezdxf.readfile(sys.argv[1])\n"
                                "a = doc.audit()\n"
                                "for e in a.errors: print('error', e.message)\n",
                                {path});
    if (r.code != 0) return "failed to load: " + r.err;
    return r.out.trimmed();
}

} // namespace

TEST(VDxfWriteConv, AnEmptyDrawingGivesTheFixedTables)
{
    // ConvertRecords is not called here, so whatever the document holds comes from CreateDxfTables
    // alone.
    VGdbAttr attr;
    VCCdb root;
    VDxfObject doc;
    VDxfWriteConv conv(&attr, nullptr, &doc, nullptr);
    ASSERT_EQ(conv.CreateDxfTables(kPaper, &root), 1);
    // The four tables are walked into one list, blocks, line types, layers and styles in turn, so
    // the expected value fixes the order within each table too.
    std::vector<std::string> names;
    for (VDxfRec* r = doc.BlockTbl.TopData(); r; r = doc.BlockTbl.NextData(r))
        names.push_back(static_cast<VDxfBlock*>(r)->Name.GetString());
    for (VDxfRec* r = doc.LTypeTbl.TopData(); r; r = doc.LTypeTbl.NextData(r))
        names.push_back(static_cast<VDxfLType*>(r)->Name.GetString());
    for (VDxfRec* r = doc.LayerTbl.TopData(); r; r = doc.LayerTbl.NextData(r))
        names.push_back(static_cast<VDxfLayer*>(r)->Name.GetString());
    for (VDxfRec* r = doc.StyleTbl.TopData(); r; r = doc.StyleTbl.NextData(r))
        names.push_back(static_cast<VDxfStyle*>(r)->Name.GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"*MODEL_SPACE", "*PAPER_SPACE", "BYBLOCK", "BYLAYER", "no_name",
                                               "Solidline", "0", "STANDARD", "STANDARDT"}));
    // The paper gives the drawing limits, but it is no entity and does not count towards the
    // extents, which stay at 0.
    EXPECT_EQ(doc.Count, 0);
    EXPECT_DOUBLE_EQ(doc.Header.LimMaxX, 420);
    EXPECT_DOUBLE_EQ(doc.Header.ExtMaxX, 0);
}

TEST(VDxfWriteConv, EveryKindInEveryAreaModePassesTheAudit)
{
    // A machine without the tool skips the test instead of failing it.
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    Page page;
    page.Fill();
    QTemporaryDir dir;
    // The right side x = 250 runs along the left edge of the hatched face, and the ellipses and
    // the Bezier lie wholly outside, so this run has touching and dropped records as well as kept
    // ones.
    const VPoly rect = PolyOf({{0, 0}, {250, 0}, {250, 260}, {0, 260}});
    // The slanted side passes through the text: above x = 30 it is at y = 268.25, over the text's
    // start at 250, and above x = 60 it is at 246.5, below the text's end.
    const VPoly tri = PolyOf({{0, 0}, {400, 0}, {0, 290}});
    const struct {
        int mode;
        VPoly area;
        const char* name;
    } runs[] = {{VDxfWriteConv::kPaper, PolyOf({{0, 0}, {420, 0}, {420, 297}, {0, 297}}), "paper.dxf"},
                {VDxfWriteConv::kRect, rect, "rect.dxf"},
                {VDxfWriteConv::kPoly, tri, "poly.dxf"},
                {VDxfWriteConv::kAll, VPoly(), "all.dxf"}};
    for (const auto& run : runs) {
        const QString path = dir.filePath(run.name);
        // A failed export ends the test, since there would be no file to audit; an audit error is
        // only recorded, so the remaining modes still run.
        ASSERT_EQ(Export(page, run.mode, run.area, path), 1) << run.name;
        EXPECT_EQ(AuditOf(path).toStdString(), "") << run.name;
    }
    // ezdxf decodes the names and texts through the file's code page.
    const VDxfToolRun r = Ezdxf("import sys, ezdxf\n"
                                "doc = ezdxf.readfile(sys.argv[1])\n"
                                "msp = doc.modelspace()\n"
                                "print(sorted(set(e.dxf.layer for e in msp)))\n"
                                "print([e.dxf.text for e in msp.query('TEXT')])\n"
                                "print(sorted(e.dxftype() for e in msp))\n",
                                {dir.filePath("all.dxf")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Each print in the script gives one line, and the checks below index them in that order:
    // layers, texts, entity types.
    const QStringList lines = r.out.split('\n');
    ASSERT_GE(lines.size(), 3);
    // The script collects the layers in a set, so a single name shows that no entity landed on
    // another layer.
    EXPECT_EQ(lines[0], QString::fromUtf8(u8"['境界線']"));
    EXPECT_EQ(lines[1], QString::fromUtf8(u8"['測点 No.1']"));
    // The Bezier is a spline of its cubic pieces.
    EXPECT_EQ(lines[2], QStringLiteral("['ARC', 'CIRCLE', 'ELLIPSE', 'ELLIPSE', 'HATCH', 'LINE', 'POINT', 'POLYLINE', "
                                       "'POLYLINE', 'SPLINE', 'SPLINE', 'TEXT']"));
}

TEST(VDxfWriteConv, OgrinfoListsTheGeometryAndJapaneseNames)
{
    const QString ogrinfo = VDxfGdalTool("ogrinfo");
    if (ogrinfo.isEmpty()) GTEST_SKIP() << "needs GDAL's ogrinfo";
    Page page;
    page.Fill();
    QTemporaryDir dir;
    const QString path = dir.filePath("page.dxf");
    ASSERT_EQ(Export(page, VDxfWriteConv::kAll, VPoly(), path), 1);
    // The option -al lists every feature with its geometry and fields, which is where the strings
    // below are searched for, in any order.
    const VDxfToolRun r = VDxfRunTool(ogrinfo, {"-al", "-q", path});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const std::string out = r.out.toStdString();
    // The two heights given in Fill appear as the Z of each end. The point was given no height and
    // is written with Z 0.
    for (const char* e : {u8"Layer (String) = 境界線", u8"Text (String) = 測点 No.1",
                          "LINESTRING Z (0 0 1.5,100 0 2.5)", "POINT Z (10 10 0)"})
        EXPECT_NE(out.find(e), std::string::npos) << e << "\n" << out;
}

TEST(VDxfWriteConv, RoundTripGivesTheSameElements)
{
    Page page;
    page.Fill();
    QTemporaryDir dir;
    const QString path = dir.filePath("trip.dxf");
    ASSERT_EQ(Export(page, VDxfWriteConv::kAll, VPoly(), path), 1);
    VDxfObject doc;
    ASSERT_EQ(doc.Read(Cp(path), nullptr), 1);
    Imported im;
    im.Run(doc);
    // A multiset, because Fill adds two VPoly records, the open one and the face: a plain set
    // would not notice the loss of one of them.
    std::multiset<int> before, after;
    for (const VCElm* e : Elements(&page.root)) before.insert(e->GetVShape()->GetID());
    for (const VCElm* e : im.Elms()) after.insert(e->GetVShape()->GetID());
    // A rectangle comes back as the polyline of its corners.
    before.erase(before.find(VShapeIDRect));
    // Erasing through find() takes out one entry, and it relies on Fill adding a rectangle. With
    // this insert there are three polylines to match: the open one, the face and the former
    // rectangle.
    before.insert(VShapeIDPoly);
    EXPECT_EQ(after, before);
    for (const VCElm* e : im.Elms()) {
        // Layer and pen numbers of imported elements index the tables of im.attr, not those of the
        // exported page, so names and widths are compared instead of numbers.
        EXPECT_EQ(im.attr.GetLayer(e->GetLayerNo(0))->name, CString("境界線"));
        const VShape* s = e->GetVShape();
        if (s->GetID() == VShapeIDString) {
            EXPECT_EQ(static_cast<const VString*>(s)->text, CString("測点 No.1"));
            EXPECT_DOUBLE_EQ(static_cast<const VString*>(s)->prm.height, 2.5);
            // The text is expected in 7 while the line work below is expected in 5.
            EXPECT_EQ(e->GetElmAttr()->color, 7);
        } else if (e->GetElmFace()) {
            EXPECT_EQ(e->GetElmFace()->hatch, 25);
        } else {
            EXPECT_NEAR(im.attr.GetPen(e->GetElmAttr()->pen)->width, 0.5, 1e-12);
            EXPECT_EQ(e->GetElmAttr()->color, 5);
        }
        double z = 0;
        if (s->GetID() == VShapeIDLine) {
            // Index 1 is the end of the line, so a height copied from the start, 1.5, would be
            // caught.
            ASSERT_TRUE(VCDataGetH(e, &z, 1));
            EXPECT_DOUBLE_EQ(z, 2.5);
        }
        // The face and the former rectangle have four points, so three picks out the open
        // polyline. Index 2 is its last vertex.
        if (s->GetID() == VShapeIDPoly && static_cast<const VPoly*>(s)->GetPtNum() == 3) {
            ASSERT_TRUE(VCDataGetH(e, &z, 2));
            EXPECT_DOUBLE_EQ(z, 3.0);
        }
    }
}

TEST(VDxfWriteConv, TheAreaCutKeepsArrowheadsOnlyAtTheShapesOwnEnds)
{
    Page page;
    VCArrow arrow;
    arrow.name = "矢印";
    arrow.type = 1;
    arrow.size1 = arrow.size2 = 30;
    VCElmAttr a = page.a;
    // The same arrow is set for both ends of each line, so six arrowheads are possible and the
    // area alone decides which are written.
    a.arrowS = a.arrowE = static_cast<BYTE>(page.attr.AddArrow(arrow));
    page.Add(new VLine(-10, 10, 10, 10), &a);    // crosses once: its end stays inside
    page.Add(new VLine(-10, 20, 60, 20), &a);    // crosses twice: neither end inside
    page.Add(new VLine(100, 100, 120, 100), &a); // outside
    VDxfObject doc;
    QTemporaryDir dir;
    // The document is passed in so that its records can be counted below; the file itself is not
    // read again.
    ASSERT_EQ(
        Export(page, VDxfWriteConv::kRect, PolyOf({{0, 0}, {50, 0}, {50, 50}, {0, 50}}), dir.filePath("cut.dxf"), &doc),
        1);
    std::vector<const VDxfLine*> lines;
    int solids = 0;
    for (VDxfRec* r = doc.TopData(); r; r = doc.NextData(r)) {
        if (r->GetID() == VDXF_LINE) lines.push_back(static_cast<VDxfLine*>(r));
        if (r->GetID() == VDXF_SOLID) ++solids;
    }
    std::vector<std::pair<double, double>> spans;
    // Only horizontal lines longer than 5 are taken, which keeps out short strokes. The smaller x
    // goes first, so the direction a line was written in does not matter.
    for (const VDxfLine* l : lines)
        if (std::fabs(l->StartY - l->EndY) < 1e-9 && std::fabs(std::fabs(l->EndX - l->StartX) - 0) > 5)
            spans.push_back({std::min(l->StartX, l->EndX), std::max(l->StartX, l->EndX)});
    // Two and not three, as the line at y = 100 lies outside. This has to stop the test on
    // failure, because the spans are indexed next.
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_NEAR(spans[0].first, 0, 1e-9);
    // The line from -10 to 10 is cut at x = 0 and keeps 0 to 10: the arrowhead at its end does not
    // shorten it. The one from -10 to 60 is cut at both borders and keeps 0 to 50.
    EXPECT_NEAR(spans[0].second, 10, 1e-9);
    EXPECT_NEAR(spans[1].first, 0, 1e-9);
    EXPECT_NEAR(spans[1].second, 50, 1e-9);
    // One arrowhead: at the end of the first line, the only uncut end inside the area.
    EXPECT_EQ(solids, 1);
}

// A calculation's figure: named points marked and labelled as the figure conditions say, a leg
// and its distance text, all in the calculation's colour. Through the export and back into a new
// drawing, record by record: the marks at the conditions' size, the names at their height, the
// texts at the height they were drawn and every record in its colour.
TEST(VDxfWriteConv, ACalculationFigureComesBackAtItsSizesAndColours)
{
    Page page;
    VCElmAttr calc = page.a;
    calc.color = 2;
    calc.textColor = 2;
    const VPt at[] = {{100, 100}, {160, 130}};
    const char* names[] = {"A1", "A2"};
    // The name belongs to the part and the mark is a bare point inside it. No text record is added
    // for A1 or A2, so the labels found after the import were made by the export.
    for (int i = 0; i < 2; ++i) {
        VCPartsElm* point = VCPartsElmClone();
        point->SetTypeNo(100);
        point->SetName(names[i]);
        page.grp->AddData(point);
        VCElm* mark = VCElmClone(new VPoint(at[i]), &calc);
        point->AddData(mark);
    }
    page.Add(new VLine(at[0].x, at[0].y, at[1].x, at[1].y), &calc);
    auto* dist = new VString;
    // The length of the leg, the root of 60² + 30², written out by hand. The same string later
    // tells this text from the point names.
    dist->text = "67.082";
    dist->p1 = {120, 118};
    dist->p2 = {150, 133};
    dist->prm.height = dist->prm.width = 3.5;
    page.Add(dist, &calc);

    VDxfObject doc;
    VDxfWriteConv conv(&page.attr, nullptr, &doc, nullptr);
    // Set on the converter before the tables and records are made, which is why this test does not
    // go through Export. The 3.0 is the mark size and the 5.0 the name height checked at the end.
    conv.SetSurveyPoints(1, 3.0, 5.0);
    ASSERT_EQ(conv.CreateDxfTables(kPaper, &page.root), 1);
    ASSERT_EQ(conv.ConvertRecords(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath("figure.dxf");
    ASSERT_EQ(doc.Write(Cp(path), nullptr), 1);

    VDxfObject back;
    ASSERT_EQ(back.Read(Cp(path), nullptr), 1);
    Imported im;
    im.Run(back);
    // Any text other than the distance goes into names2, so a stray label makes that list too long
    // and fails the comparison.
    std::vector<double> radii, names2, texts;
    for (const VCElm* e : im.Elms()) {
        EXPECT_EQ(e->GetElmAttr()->color, 2) << e->GetVShape()->GetID();
        const VShape* s = e->GetVShape();
        if (s->GetID() == VShapeIDCircle) radii.push_back(static_cast<const VCircle*>(s)->radius);
        if (s->GetID() == VShapeIDString) {
            const auto* t = static_cast<const VString*>(s);
            EXPECT_EQ(e->GetElmAttr()->textColor, 2) << t->text.GetString();
            (t->text == "67.082" ? texts : names2).push_back(t->prm.height);
        }
    }
    // The marks went in as points and come back as circles, whose radius is half the mark size:
    // 3.0 / 2 = 1.5. The comparison is exact.
    EXPECT_EQ(radii, (std::vector<double>{1.5, 1.5})) << "marks 3 mm across";
    EXPECT_EQ(names2, (std::vector<double>{5.0, 5.0})) << "names at the conditions' height";
    EXPECT_EQ(texts, (std::vector<double>{3.5}));
}

// The drawing's colour 0, its black, is DXF's colour 7: a line, a text and a dimension of that
// colour on a layer of that colour reach a peer as 7, never as 0 ("by block"), and the program
// reads them back black.
TEST(VDxfWriteConv, TheDrawingsBlackGoesOutAsColourSevenNeverByBlock)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    Page page;
    VCLayer plain;
    plain.name = "寸法";
    plain.color = 0;
    const int layer = page.attr.AddLayer(plain);
    VCElmAttr black = page.a;
    black.color = black.textColor = 0;
    // Add returns the element, so the layer can be set on it afterwards.
    page.Add(new VLine(0, 0, 100, 0), &black)->SetLayerNo(layer);
    auto* label = new VString;
    label->text = "A1";
    label->p1 = label->p2 = {10, 10};
    label->prm.height = label->prm.width = 3.0;
    page.Add(label, &black)->SetLayerNo(layer);
    VString figure;
    figure.text = "100.00";
    figure.prm.height = figure.prm.width = 2.5;
    VCadStrMeasPrm prm;
    const VPt ends[] = {{0, 20}, {100, 20}, {0, 30}};
    // The measure function builds a group with its own lines and figure from the three points. It
    // takes the layer and the attribute directly, so the dimension is as black as the line and the
    // label.
    VCParts* dim = VCadStrCreateMeas(&figure, 0, layer, &black, nullptr, &prm, 3, ends, nullptr);
    ASSERT_NE(dim, nullptr);
    page.grp->AddData(dim);

    VDxfObject doc;
    VDxfWriteConv conv(&page.attr, nullptr, &doc, nullptr);
    ASSERT_EQ(conv.CreateDxfTables(kPaper, &page.root), 1);
    ASSERT_EQ(conv.ConvertRecords(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath("black.dxf");
    ASSERT_EQ(doc.Write(Cp(path), nullptr), 1);
    EXPECT_EQ(AuditOf(path), "");
    // The types and colours are collected in sets, so each distinct value is printed once. The
    // layer name travels as an argument, which keeps the script itself plain ASCII.
    const VDxfToolRun r = Ezdxf("import sys, ezdxf\n"
                                "doc = ezdxf.readfile(sys.argv[1])\n"
                                "msp = doc.modelspace()\n"
                                "print(sorted({e.dxftype() for e in msp}), sorted({e.dxf.color for e in msp}),"
                                " doc.layers.get(sys.argv[2]).dxf.color)\n",
                                {path, QString::fromUtf8(u8"寸法")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The dimension leaves as plain lines and text, with no DIMENSION entity. ezdxf reports 256
    // for an entity without a colour of its own, so [7] also shows that each one carries its
    // colour explicitly.
    EXPECT_EQ(r.out.trimmed(), "['LINE', 'TEXT'] [7] 7") << "the dimension's lines and its figure";

    VDxfObject back;
    ASSERT_EQ(back.Read(Cp(path), nullptr), 1);
    Imported im;
    im.Run(back);
    // Without this check an import that brought nothing would pass the loop below.
    ASSERT_FALSE(im.Elms().empty());
    for (const VCElm* e : im.Elms()) {
        EXPECT_EQ(e->GetElmAttr()->color, 0) << e->GetVShape()->GetID();
        EXPECT_EQ(e->GetElmAttr()->textColor, 0) << e->GetVShape()->GetID();
    }
}

// Every colour of the drawing, 0 to 255, comes back as it went out, the drawing's own white 7
// apart from its black; records of the drawing's nameless layers share one layer " ", and
// layers whose names differ only in case stay two. The file passes ezdxf's audit, and ezdxf sees
// no colour 0 ("by block") and the white as a true colour.
TEST(VDxfWriteConv, EveryColourComesBackAndNamelessLayersAreOne)
{
    Page page;
    VCLayer nameless;
    nameless.color = 4;
    const int first = page.attr.AddLayer(nameless);
    const int second = page.attr.AddLayer(nameless);
    VCLayer upper, lower;
    upper.name = "Road";
    lower.name = "ROAD";
    // DXF layer names do not distinguish case, so the two would collide in the file. The one added
    // first keeps its name and the second goes out as ROAD_2.
    const int road = page.attr.AddLayer(upper), roadUpper = page.attr.AddLayer(lower);
    const int layers[] = {first, second, road, roadUpper};
    // The x position of each line is its colour number, so a line can be checked after the import
    // whatever order it comes back in. The remainder by 4 spreads the colours over the layers:
    // colour 7 is on ROAD, colour 8 on the first nameless one.
    for (int c = 0; c < 256; ++c) {
        VCElmAttr a = page.a;
        a.color = a.textColor = static_cast<BYTE>(c);
        page.Add(new VLine(c, 0, c, 10), &a)->SetLayerNo(layers[c % 4]);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("colours.dxf");
    VDxfObject doc;
    ASSERT_EQ(Export(page, VDxfWriteConv::kAll, VPoly(), path, &doc), 1);
    std::vector<std::string> names;
    for (VDxfRec* r = doc.LayerTbl.TopData(); r; r = doc.LayerTbl.NextData(r))
        names.push_back(static_cast<VDxfLayer*>(r)->Name.str());
    // Four drawing layers give three entries besides the fixed "0", as both nameless ones go to "
    // ".
    EXPECT_EQ(names, (std::vector<std::string>{"0", " ", "Road", "ROAD_2"}));

    VDxfObject back;
    ASSERT_EQ(back.Read(Cp(path), nullptr), 1);
    Imported im;
    im.Run(back);
    std::vector<int> wrong;
    int lines = 0;
    for (const VCElm* e : im.Elms()) {
        // The cast needs no check of the shape's ID, because the page holds nothing but lines.
        const auto* l = static_cast<const VLine*>(e->GetVShape());
        const int c = static_cast<int>(std::lround(l->start.x));
        ++lines;
        if (e->GetElmAttr()->color != c) wrong.push_back(c);
    }
    EXPECT_EQ(lines, 256);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(wrong.empty()) << "first wrong colour " << wrong.front();

    // GDAL reads every line, the white one too.
    const QString ogrinfo = VDxfGdalTool("ogrinfo");
    // An if and not a skip, because a skip would leave the test before the ezdxf checks, which do
    // not need GDAL.
    if (!ogrinfo.isEmpty()) {
        const VDxfToolRun o = VDxfRunTool(ogrinfo, {"-al", "-so", path});
        ASSERT_EQ(o.code, 0) << o.err.toStdString();
        EXPECT_NE(o.out.indexOf("Feature Count: 256"), -1) << o.out.toStdString();
        // A warning on the error stream fails the test too, even when all 256 features are
        // counted.
        EXPECT_EQ(o.err.trimmed(), "");
    }
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    EXPECT_EQ(AuditOf(path), "");
    // The recover module hands back its auditor, so repairs are counted here as well as errors.
    const VDxfToolRun r = Ezdxf("import sys, ezdxf\n"
                                "from ezdxf import recover\n"
                                "doc, auditor = recover.readfile(sys.argv[1])\n"
                                "msp = doc.modelspace()\n"
                                "print(len(auditor.errors), len(auditor.fixes), min(e.dxf.color for e in msp), "
                                "[hex(e.dxf.true_color) for e in msp if e.dxf.hasattr('true_color')])\n",
                                {path});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // No errors, no fixes, a lowest colour of 1, and a single true colour: the line at x = 7. The
    // black line at x = 0 carries plain 7 without one.
    EXPECT_EQ(r.out.trimmed(), "0 0 1 ['0xffffff']");
}

// A peer's colour 7 is the drawing's black on its white paper; a peer's layer that is off, its
// colour written negative, comes in off in the colour it has when turned on.
TEST(VDxfWriteConv, APeersSevenIsBlackAndAnOffLayerKeepsItsColour)
{
    // Code 62 is the colour, negative for a layer that is off. The first two lines have no 62 and
    // take the colour of their layer, while the third states 7 itself on layer "0", which the
    // table does not list.
    const char* text = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n"
                       "0\nLAYER\n2\nOFF\n70\n0\n62\n-1\n6\nCONTINUOUS\n"
                       "0\nLAYER\n2\nBLUE\n70\n0\n62\n-5\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
                       "0\nSECTION\n2\nENTITIES\n"
                       "0\nLINE\n8\nOFF\n10\n0\n20\n0\n11\n1\n21\n0\n"
                       "0\nLINE\n8\nBLUE\n10\n1\n20\n0\n11\n2\n21\n0\n"
                       "0\nLINE\n8\n0\n62\n7\n10\n2\n20\n0\n11\n3\n21\n0\n"
                       "0\nENDSEC\n0\nEOF\n";
    QTemporaryDir dir;
    const QString path = dir.filePath("peer.dxf");
    ASSERT_EQ(VSaveFileBytes(Cp(path), text, std::strlen(text)), 1);
    VDxfObject doc;
    ASSERT_EQ(doc.Read(Cp(path), nullptr), 1);
    Imported im;
    im.Run(doc);
    VCadSw sw;
    // The import command passes the number of layers the drawing had before the import as the
    // third argument; 0 stands for a drawing that had none.
    VDxfApplyLayerStates(doc, im.attr, 0, &sw);
    const std::vector<const VCElm*> e = im.Elms();
    // The elements are compared by index with the table below, which follows the order of the
    // lines in the file.
    ASSERT_EQ(e.size(), 3u);
    const struct {
        const char* layer;
        int color;
        bool off;
    } expect[] = {{"OFF", 1, true}, {"BLUE", 5, true}, {"0", 0, false}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expect[i].layer);
        // For BLUE the file says -5: the line comes in as 5, the sign having only turned the layer
        // off. The third line's 7 becomes 0.
        EXPECT_EQ(e[i]->GetElmAttr()->color, expect[i].color);
        const int no = im.attr.GetLayerNameToIdx(expect[i].layer);
        ASSERT_GE(no, 0);
        // The file gives layer "0" no colour, so only the two listed layers have one to compare.
        if (i < 2) {
            EXPECT_EQ(im.attr.GetLayer(no)->color, expect[i].color);
        }
        EXPECT_EQ(sw.IsDrawOK(VCADSWID_LAYER, no) == VCADSW_OFF, expect[i].off);
    }
}
