// The records an import makes, byte for byte as the drawing stores them: a document holding every
// entity kind the conversion knows (with blocks, attributes, a grid insert, a dimension, hatch
// edges of each kind and an image) and a file of another writer. The digests are those of the
// stored records as the conversion has always made them, so any change to what an import stores
// shows here, record by record.

#include "VDxfCmdsTestUtil.h"

#include "CMemFile.h"
#include "VDxfEllipse.h"
#include "VDxfHatch.h"
#include "VDxfHatchPath.h"
#include "VDxfImage.h"
#include "VDxfInsert.h"
#include "VDxfLine.h"
#include "VDxfPoly.h"
#include "VDxfSpline.h"
#include "VDxfTables.h"
#include "VDxfText.h"
#include "VFilePath.h"
#include "VPt.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

using namespace dxftest;

namespace {

std::uint64_t Fnv(const std::vector<BYTE>& bytes)
{
    std::uint64_t h = 1469598103934665603ull;
    for (BYTE b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// The stored bytes of each top-level record of the group, then of the page's attribute tables.
std::vector<std::string> Digests(const Imported& im)
{
    std::vector<std::string> out;
    auto put = [&out](const CMemFile& f) {
        char text[24];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Fnv(f.Bytes())));
        out.emplace_back(text);
    };
    for (VGdbRec* r = im.grp->TopData(); r; r = im.grp->NextData(r)) {
        CMemFile f;
        EXPECT_EQ(r->Write(&f, nullptr), 1);
        put(f);
    }
    CMemFile f;
    EXPECT_EQ(im.attr.Write(&f), 1);
    put(f);
    return out;
}

void Enti(VDxfEnti* e, const char* layer, int color, const char* ltype = "", int weight = -1)
{
    e->Layer = layer;
    e->Color = color;
    e->LType = ltype;
    e->LineWeight = weight;
}

// One of each kind, with the variants that take their own path through the conversion.
void EveryKind(VDxfObject& doc, const QString& folder)
{
    BoundaryTables(doc);

    auto* blk = Add(doc.BlockTbl, new VDxfBlock);
    blk->Name = "杭";
    blk->BaseX = 1, blk->BaseY = 1;
    auto* bl = Add(*blk, new VDxfLine);
    Enti(&bl->Enti, "0", 256);
    bl->StartX = 1, bl->StartY = 1, bl->EndX = 2, bl->EndY = 1;
    auto* bc = Add(*blk, new VDxfCircle);
    Enti(&bc->Enti, "境界", 0, "ByBlock", -2);
    bc->X = 1, bc->Y = 1, bc->Radius = 0.5;
    auto* dimBlk = Add(doc.BlockTbl, new VDxfBlock);
    dimBlk->Name = "*D1";
    auto* dl = Add(*dimBlk, new VDxfLine);
    dl->EndX = 30;
    auto* dt = Add(*dimBlk, new VDxfText);
    dt->Text = "30.00", dt->Height = 2.5, dt->X = 12, dt->Y = 1;

    auto* line = Add(doc, new VDxfLine);
    Enti(&line->Enti, "境界", 256, "", 35);
    line->StartX = 10, line->StartY = 20, line->StartZ = 1.5, line->EndX = 110.5, line->EndY = 70.25, line->EndZ = 2.5;
    auto* arc = Add(doc, new VDxfArc);
    Enti(&arc->Enti, "LINE", 5, "DASHED");
    arc->X = 50, arc->Y = 50, arc->Z = 3, arc->Radius = 12.5, arc->StartAngle = 30, arc->EndAngle = 120;
    auto* circle = Add(doc, new VDxfCircle);
    circle->X = 80, circle->Y = 40, circle->Radius = 5;
    auto* ell = Add(doc, new VDxfEllipse);
    ell->X = 200, ell->Y = 100, ell->MajorX = 30, ell->Ratio = 0.5;
    auto* ellArc = Add(doc, new VDxfEllipse);
    ellArc->X = 250, ellArc->Y = 100, ellArc->MajorX = 10, ellArc->MajorY = 10, ellArc->Ratio = 0.4;
    ellArc->StartParam = 0.5, ellArc->EndParam = 4;
    auto* point = Add(doc, new VDxfPoint);
    point->X = 1.5, point->Y = 2.5, point->Z = 7;
    auto* lw = Add(doc, new VDxfLWPoly);
    for (const VPt& v : {VPt{200, 200}, VPt{300, 200}, VPt{300, 250}}) lw->AddX(v.x), lw->AddY(v.y);
    lw->SetF(0, 0.25);
    lw->Flags = 1;
    // Polylines: plain with bulges, spline-fit, and the two Bezier kinds.
    for (int kind : {0, 4, 5, 6}) {
        auto* poly = Add(doc, new VDxfPoly);
        poly->Flags = kind ? 4 : 1;
        poly->CurveType = kind;
        const double xs[4] = {0, 100, 100, 40}, ys[4] = {200, 200, 250, 270};
        for (int i = 0; i < 4; ++i) {
            auto* v = Add(*poly, new VDxfVertex);
            v->X = xs[i] + kind * 10, v->Y = ys[i], v->Z = i;
            v->Bulge = i == 1 && !kind ? 0.5 : 0;
        }
    }
    auto* fit = Add(doc, new VDxfSpline);
    for (int i = 0; i < 4; ++i) fit->AddFX(300 + 10 * i), fit->AddFY(i % 2 * 10), fit->AddFZ(i);
    auto* ctl = Add(doc, new VDxfSpline);
    ctl->Degree = 3;
    for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 2.0, 2.0, 2.0, 2.0}) ctl->AddNot(k);
    for (int i = 0; i < 5; ++i) ctl->AddX(400 + 10 * i), ctl->AddY(i % 2 * 15), ctl->AddZ(0);
    for (int path : {0, 1}) {
        auto* leader = Add(doc, new VDxfLeader);
        leader->ArrowFlag = 1 - path;
        leader->PathType = path;
        for (int i = 0; i < 3; ++i) leader->AddX(500 + 5 * i + path), leader->AddY(i * i), leader->AddZ(0);
    }
    for (double x3 : {0.0, 10.0}) {
        auto* solid = Add(doc, new VDxfSolid);
        const double xs[4] = {0, 10, 0, x3}, ys[4] = {0, 0, 10, 10};
        for (int i = 0; i < 4; ++i) solid->X[i] = xs[i] + 600, solid->Y[i] = ys[i], solid->Z[i] = i;
        solid->Enti.Color = x3 ? 255 : 2;
    }
    // Texts: left on the base line, each justification kind, spread, mirrored, vertical, turned.
    const struct {
        int h, v, gen;
        double rot, width;
        const char* style;
    } texts[] = {{0, 0, 0, 0, 1, ""},
                 {1, 0, 0, 0, 1, ""},
                 {2, 0, 0, 30, 0.8, ""},
                 {4, 0, 0, 0, 1, ""},
                 {0, 3, 0, 0, 1, ""},
                 {3, 0, 0, 0, 1, ""},
                 {5, 0, 0, 0, 1, ""},
                 {0, 0, 2, 0, 1, ""},
                 {0, 0, 4, 45, 1, ""},
                 {0, 0, 0, 0, 1, "ＭＳ ゴシック"},
                 {1, 2, 0, 0, 1, "ＭＳ ゴシック"}};
    int k = 0;
    for (const auto& t : texts) {
        auto* text = Add(doc, new VDxfText);
        text->Text = k % 2 ? "測点 No.1" : "ABC";
        text->Height = 2.345 + k % 3;
        text->X = 700 + k * 20, text->Y = 5;
        text->AlignX = text->X + 15, text->AlignY = k % 4 ? 5 : 9;
        text->HAlign = t.h, text->VAlign = t.v, text->Generation = t.gen;
        text->Rotation = t.rot, text->WidthFactor = t.width, text->StyleName = t.style;
        text->Oblique = k == 3 ? 15 : 0;
        text->Z = k;
        ++k;
    }
    const struct {
        int attachment;
        double ax, ay, rot, spacing;
        const char* style;
    } mtexts[] = {{1, 0, 0, 0, 0, ""}, {5, 1, 1, 0, 1.5, ""}, {9, 0, -1, 0, 0, ""}, {7, 0, 0, 20, 0, "ＭＳ ゴシック"}};
    for (const auto& m : mtexts) {
        auto* text = Add(doc, new VDxfMText);
        text->Text = "長い文字列\\P二行目";
        text->Height = 2.5, text->Width = 40;
        text->X = 900, text->Y = 30 + 20 * m.attachment;
        text->Attachment = m.attachment, text->AxisX = m.ax, text->AxisY = m.ay;
        text->Rotation = m.rot, text->LineSpacing = m.spacing, text->StyleName = m.style;
    }
    // Hatches: solid with two polyline paths, patterned with edges of every kind in two paths.
    auto* solidHatch = Add(doc, new VDxfHatch);
    solidHatch->SolidFill = 1;
    solidHatch->Enti.Color = 2;
    for (double inset : {0.0, 20.0}) {
        auto* p = Add(solidHatch->PolyPaths, new VDxfHPoly);
        for (const VPt& v :
             {VPt{400 + inset, 400 + inset}, VPt{500 - inset, 400 + inset}, VPt{500 - inset, 500 - inset}})
            p->AddX(v.x), p->AddY(v.y);
        p->SetF(1, inset ? 0.3 : 0);
    }
    auto* edges = Add(doc, new VDxfHatch);
    edges->PatternName = "ANSI31";
    edges->PatternScale = 2;
    auto* e1 = Add(edges->Edges, new VDxfHLine);
    e1->StartX = 600, e1->StartY = 600, e1->EndX = 610, e1->EndY = 600;
    auto* e2 = Add(edges->Edges, new VDxfHArc);
    e2->X = 610, e2->Y = 605, e2->Radius = 5, e2->StartAngle = -90, e2->EndAngle = 90;
    auto* e3 = Add(edges->Edges, new VDxfHLine);
    e3->StartX = 610, e3->StartY = 610, e3->EndX = 600, e3->EndY = 600;
    auto* e4 = Add(edges->Edges, new VDxfHArc);
    e4->X = 650, e4->Y = 650, e4->Radius = 4, e4->EndAngle = 360, e4->PathNo = 1;
    auto* e5 = Add(edges->Edges, new VDxfHEllipse);
    e5->X = 700, e5->Y = 650, e5->MajorX = 6, e5->MajorY = 2, e5->Ratio = 0.5, e5->PathNo = 2;
    auto* e6 = Add(edges->Edges, new VDxfHSpline);
    for (int i = 0; i < 4; ++i) e6->AddX(720 + 3 * i), e6->AddY(650 + i % 2);
    e6->PathNo = 3;

    auto* ins = Add(doc, new VDxfInsert);
    Enti(&ins->Enti, "境界", 4, "DASHED", 35);
    ins->BlockName = "杭";
    ins->X = 150, ins->Y = 150, ins->Rotation = 90, ins->ScaleX = 2;
    ins->ColCount = 2, ins->RowCount = 2, ins->ColSpacing = 10, ins->RowSpacing = 20;
    for (int hidden : {0, 1}) {
        auto* at = Add(ins->Attribs, new VDxfAttrib);
        at->Tag = "NO", at->Text = hidden ? "隠し" : "P-1", at->Flags = hidden;
        at->Height = 2, at->X = 152, at->Y = 148;
    }
    auto* dim = Add(doc, new VDxfDim);
    dim->BlockName = "*D1";
    dim->PtX[2] = 5, dim->PtY[2] = 300;

    // Beside the file, named as Windows programs store it: the second byte of 表 is a backslash.
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("img")));
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(qRgb(40, 120, 200));
    ASSERT_TRUE(image.save(folder + QStringLiteral("/img/表.png"), "PNG"));
    auto* def = Add(doc.ImageInfoTbl, new VDxfImageInfo);
    def->Handle = 0x2A;
    def->FileName = "img\\表.png";
    for (int display : {1, 4 | 8}) {
        auto* im = Add(doc, new VDxfImage);
        im->DefHandle = 0x2A;
        im->CoordX[0] = 800, im->CoordY[0] = 800 + display;
        im->CoordX[1] = 1, im->CoordY[2] = 1;
        im->SizeU = 8, im->SizeV = 6;
        im->Display = display;
    }
    // A missing image is left out and told.
    auto* gone = Add(doc.ImageInfoTbl, new VDxfImageInfo);
    gone->Handle = 0x2B;
    gone->FileName = "ない.png";
    Add(doc, new VDxfImage)->DefHandle = 0x2B;
}

} // namespace

TEST(VDxfImportRecords, EveryKindStoresTheRecordsItAlwaysStored)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    VDxfObject doc;
    EveryKind(doc, dir.path());
    if (HasFatalFailure()) return;
    Imported im;
    im.Run(doc, Cp(dir.path()));
    ASSERT_FALSE(im.conv.IsRefused());
    ASSERT_EQ(im.conv.MissingImages().size(), 1u);
    EXPECT_EQ(VFileGetPathFromFileName(im.conv.MissingImages()[0]), CString("ない.png"));
    int images = 0;
    for (VGdbRec* r = im.grp->TopData(); r; r = im.grp->NextData(r)) images += r->GetID() == VGDBID_IMAGE;
    EXPECT_EQ(images, 2);
    // The visible attribute of the insert's 2 x 2 grid is shown at every cell (44th to 46th); the
    // grid's cells stretch 杭 2 x 1, and its circle is an ellipse there (39th to 42nd). The spline of
    // control points is the Bezier curve of its two spans, keeping the file's spline (13th); the
    // patterned hatch's boundaries keep the pattern's name (35th to 38th), and its spline edge,
    // given without knots, is the outline of the clamped uniform curve of its points (38th).
    const std::vector<std::string> expected = {
        "29ec233e00d1ce45", "148a7a2173bc73be", "604194af0ac6a442", "9713b4043d3eb925", "7489b8dfebd24e1b",
        "f039c6c160b1c360", "3c27105194b606f0", "a320aa4ccb01798f", "a3feac8bbb62a678", "09655a198277c1e3",
        "5c59352c716b179c", "275988f694337751", "4d2927c145296fc5", "09b85c27078ef66e", "2f7b4dd07cacd2c3",
        "3f3f2d365256b31a", "5393cb78593d3828", "9b744af2b6e81c69", "1a215222c0b09b70", "e7e51bfc2becdf32",
        "dbb21d4184805d5a", "dba65d01efc87079", "2cb6b62035f2cf76", "367a65cbfd8943f0", "0f2b91c2bb43296f",
        "84b37a50a3d7c3f9", "eb54c2f088469b03", "ba4606c86668647e", "10c9bef27eebfd44", "3d385fb796081813",
        "f2181ef73e82f909", "5ac33bf4553d3669", "c89d767ae51e984e", "55a3e6486d14f491", "452a1b61272f972f",
        "fd303ef2eaefef06", "dc553df3a68f82be", "4a46ee07081cfb78", "04263ff0d5c5bfc3", "6313ec0d4cfb2c68",
        "7052531d981f56e9", "a7df56b6b1aba942", "c1393adb3fc45fc6", "6561af97d0fe0b44", "bf4a57471afb5b84",
        "28e5d7a6bda80932", "1a61735ab900a831", "3848f01741067000", "5bd358ccc88eb4a2", "0beaa69651ac5d0e",
    };
    const std::vector<std::string> got = Digests(im);
    EXPECT_EQ(got, expected);
}

TEST(VDxfImportRecords, AFileOfAnotherWriterStoresTheRecordsItAlwaysStored)
{
    VDxfObject doc;
    ASSERT_EQ(doc.Read(Cp(QStringLiteral(ALVANE_TEST_DATA "/../../../../vdxf/tests/data/ezdxf_r2000.dxf")), nullptr),
              1);
    Imported im;
    im.Run(doc);
    // The writer's colour 7 (its layer "0" and the entities on it) is the drawing's black.
    const std::vector<std::string> expected = {
        "6339db86417140b7", "4ca4badd45b44d9b", "1c69a18e92e52a02", "9290a2b3811a404f",
        "3076b6676e7cc24e", "771df62cbb5c2e1d", "dace19e5f16303e0", "c48198f98d8de755",
        "6e96e7835e2921c0", "03101b109566694e", "6d19e75f7dbdd31d", "b36db7b929020ef7",
        "0ff2f1d85058808b", "4397136b0fd2c47f", "31be26128e2ec55c", "412d4b702288951f",
    };
    const std::vector<std::string> got = Digests(im);
    for (size_t i = 0; i < got.size(); ++i)
        std::printf("DIG %zu %s %s\n", i, got[i].c_str(), i < expected.size() ? expected[i].c_str() : "-");
    EXPECT_EQ(got, expected);
}
