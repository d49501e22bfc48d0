// Independent readers and writers: files of ezdxf read into the expected records, and what we
// write accepted by ezdxf's audit and by GDAL's ogrinfo. The tools run as subprocesses and the
// tests skip when they are not installed.

#include "VDxfSample.h"
#include "VDxfTestUtil.h"
#include "VDxfTools.h"

#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>

namespace {

// Reads DXF files made by ezdxf into our records, and has ezdxf and GDAL read the sample document
// that we write. The R2000 and R12 files come from one script, so CheckCommon holds the values
// both must give, and the tests of the two versions add what differs. Reading the committed files
// needs no tool and is tested on any machine; the fresh fixtures, the audit and the ogrinfo
// listing skip without theirs.
const char* const kPython = VDxfPython();
using ToolRun = VDxfToolRun;

ToolRun RunTool(const QString& program, const QStringList& args) { return VDxfRunTool(program, args); }

bool HaveEzdxf() { return VDxfHaveEzdxf(); }

QString Ogrinfo() { return VDxfGdalTool("ogrinfo"); }

// Writes the sample document into dir and gives the file's path.
QString WriteSample(const QTemporaryDir& dir, bool fitSpline)
{
    VDxfObject doc;
    // fitSpline decides whether the sample has a spline given by fit points alone. The audit test
    // asks for one, while the GDAL test has to do without.
    VDxfFillSample(doc, true, fitSpline);
    const QString path = dir.filePath("sample.dxf");
    EXPECT_EQ(doc.Write(VFromQString(path), nullptr), 1);
    return path;
}

// Counts the records of a table by kind. A kind that does not occur has no key, so comparing whole
// maps also catches kinds that nobody expected.
std::map<int, int> Kinds(const VDxfTbl& t)
{
    std::map<int, int> k;
    for (VDxfRec* r = t.TopData(); r; r = t.NextData(r)) ++k[r->GetID()];
    return k;
}

// Gives the n-th record of a kind, counted from 0, or null when there are fewer. The cast is
// unchecked, so T must be the type that belongs to id.
template <class T> const T* Nth(const VDxfTbl& t, VDxfID id, int n = 0)
{
    for (VDxfRec* r = t.TopData(); r; r = t.NextData(r))
        if (r->GetID() == id && n-- == 0) return static_cast<const T*>(r);
    return nullptr;
}

// Null when no block has the name; the result points into doc and is good only while doc lives.
const VDxfBlock* BlockNamed(const VDxfObject& doc, const char* name)
{
    for (VDxfRec* r = doc.BlockTbl.TopData(); r; r = doc.BlockTbl.NextData(r))
        if (static_cast<VDxfBlock*>(r)->Name == name) return static_cast<VDxfBlock*>(r);
    return nullptr;
}

// The records every ezdxf fixture holds, written by the same script for both versions.
void CheckCommon(const VDxfObject& doc)
{
    // A failed ASSERT in this helper ends the helper and not the test that called it, so the
    // checks after the call still run.
    const VDxfLine* line = Nth<VDxfLine>(doc, VDXF_LINE);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Enti.Layer, "境界");
    EXPECT_DOUBLE_EQ(line->EndX, 110.5);
    EXPECT_DOUBLE_EQ(line->EndY, 70.25);
    const VDxfCircle* circle = Nth<VDxfCircle>(doc, VDXF_CIRCLE);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Enti.Layer, "LINE");
    EXPECT_DOUBLE_EQ(circle->Radius, 5.0);
    const VDxfArc* arc = Nth<VDxfArc>(doc, VDXF_ARC);
    ASSERT_NE(arc, nullptr);
    EXPECT_DOUBLE_EQ(arc->EndAngle, 120.0);
    const VDxfText* text = Nth<VDxfText>(doc, VDXF_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, "測点 No.1");
    EXPECT_DOUBLE_EQ(text->Height, 2.5);
    const VDxfSolid* solid = Nth<VDxfSolid>(doc, VDXF_SOLID);
    ASSERT_NE(solid, nullptr);
    // Corners are indexed from 0, so this is the fourth one.
    EXPECT_DOUBLE_EQ(solid->Y[3], 10.0);
    const VDxfInsert* insert = Nth<VDxfInsert>(doc, VDXF_INSERT);
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->BlockName, "杭");
    const VDxfPoly* poly = Nth<VDxfPoly>(doc, VDXF_POLYLINE);
    ASSERT_NE(poly, nullptr);
    ASSERT_EQ(poly->Count, 3);
    // Bit 1 of the DXF polyline flags marks a closed polyline. It is masked out so that other bits
    // do not disturb the check.
    EXPECT_EQ(poly->Flags & 1, 1);
    // The second vertex exists, since the count of 3 was asserted above. Its bulge of 0.5 means an
    // arc of about 106 degrees, counter-clockwise.
    const auto* v1 = static_cast<const VDxfVertex*>(poly->NextData(poly->TopData()));
    EXPECT_DOUBLE_EQ(v1->X, 100.0);
    EXPECT_DOUBLE_EQ(v1->Bulge, 0.5);
    const VDxfBlock* block = BlockNamed(doc, "杭");
    ASSERT_NE(block, nullptr);
    // The whole map is compared, so the block must hold its circle and nothing else.
    EXPECT_EQ(Kinds(*block), (std::map<int, int>{{VDXF_CIRCLE, 1}}));
    // Counts the matches instead of stopping at the first, so that a layer entered twice fails as
    // well.
    int layers = 0;
    for (VDxfRec* r = doc.LayerTbl.TopData(); r; r = doc.LayerTbl.NextData(r))
        layers += static_cast<VDxfLayer*>(r)->Name == "境界";
    EXPECT_EQ(layers, 1);
}

} // namespace

TEST(VDxfExternal, EzdxfR2000FileReadsIntoTheExpectedRecords)
{
    VDxfObject doc;
    ASSERT_EQ(doc.Read(CString(ALVANE_TEST_DATA "/ezdxf_r2000.dxf"), nullptr), 1);
    EXPECT_EQ(doc.Header.Version, "AC1015");
    // The polyline counts as one record: its vertices are in its own list and do not turn up among
    // the entities.
    EXPECT_EQ(Kinds(doc), (std::map<int, int>{{VDXF_LINE, 1},
                                              {VDXF_CIRCLE, 1},
                                              {VDXF_ARC, 1},
                                              {VDXF_POINT, 1},
                                              {VDXF_TEXT, 1},
                                              {VDXF_SOLID, 1},
                                              {VDXF_INSERT, 1},
                                              {VDXF_POLYLINE, 1},
                                              {VDXF_LWPOLYLINE, 1},
                                              {VDXF_ELLIPSE, 1},
                                              {VDXF_SPLINE, 1},
                                              {VDXF_MTEXT, 1},
                                              {VDXF_HATCH, 2}}));
    CheckCommon(doc);
    const VDxfLWPoly* lw = Nth<VDxfLWPoly>(doc, VDXF_LWPOLYLINE);
    ASSERT_EQ(lw->PtCnt(), 3);
    EXPECT_DOUBLE_EQ(lw->F(0), 0.25);
    EXPECT_DOUBLE_EQ(lw->Y(2), 250.0);
    const VDxfEllipse* ellipse = Nth<VDxfEllipse>(doc, VDXF_ELLIPSE);
    EXPECT_DOUBLE_EQ(ellipse->MajorX, 30.0);
    EXPECT_DOUBLE_EQ(ellipse->Ratio, 0.5);
    const VDxfSpline* spline = Nth<VDxfSpline>(doc, VDXF_SPLINE);
    EXPECT_EQ(spline->FPtCnt(), 4);
    EXPECT_DOUBLE_EQ(spline->FX(3), 330.0);
    // The long text comes in group 3 pieces and a last group 1; all of it is kept.
    const VDxfMText* mtext = Nth<VDxfMText>(doc, VDXF_MTEXT);
    // 60 times 5 characters makes 300, more than the 250 that one DXF text group may carry, so the
    // text is certain to be split in the file.
    std::string expect;
    for (int i = 0; i < 60; ++i) expect += "長い文字列";
    EXPECT_EQ(mtext->Text.str(), expect + "\n二行目");
    // Two polyline paths stay two: the island is not merged into the outer boundary.
    const VDxfHatch* islands = Nth<VDxfHatch>(doc, VDXF_HATCH, 0);
    EXPECT_EQ(islands->PolyPaths.Count, 2);
    EXPECT_EQ(static_cast<VDxfHPoly*>(islands->PolyPaths.TopData())->PtCnt(), 4);
    const VDxfHatch* edges = Nth<VDxfHatch>(doc, VDXF_HATCH, 1);
    // The edges of the second hatch stay separate records in file order, and the arc comes second.
    ASSERT_EQ(edges->Edges.Count, 4);
    EXPECT_EQ(edges->Edges.NextData(edges->Edges.TopData())->GetID(), VDXF_HARC);
    EXPECT_EQ(doc.ImageInfoTbl.Count, 0);
    EXPECT_GT(doc.DicTbl.Count, 0);
}

TEST(VDxfExternal, EzdxfR12FileReadsIntoTheExpectedRecords)
{
    VDxfObject doc;
    ASSERT_EQ(doc.Read(CString(ALVANE_TEST_DATA "/ezdxf_r12.dxf"), nullptr), 1);
    EXPECT_EQ(doc.Header.Version, "AC1009");
    // The list is shorter than for R2000 because R12 has no LWPOLYLINE, ELLIPSE, SPLINE, MTEXT or
    // HATCH.
    EXPECT_EQ(Kinds(doc), (std::map<int, int>{{VDXF_LINE, 1},
                                              {VDXF_CIRCLE, 1},
                                              {VDXF_ARC, 1},
                                              {VDXF_POINT, 1},
                                              {VDXF_TEXT, 1},
                                              {VDXF_SOLID, 1},
                                              {VDXF_INSERT, 1},
                                              {VDXF_POLYLINE, 1}}));
    CheckCommon(doc);
}

// The fixtures come from this script; when ezdxf is here the test makes them afresh and reads them.
TEST(VDxfExternal, FreshEzdxfFilesReadAsTheFixtures)
{
    if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed; the committed fixtures are still read";
    QTemporaryDir dir;
    // The script writes both versions into the temporary folder, under the same names as the
    // committed files.
    const ToolRun r = RunTool(kPython, {ALVANE_TEST_DATA "/make_ezdxf_fixtures.py", dir.path()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    for (const char* name : {"ezdxf_r2000.dxf", "ezdxf_r12.dxf"}) {
        VDxfObject fresh, fixture;
        ASSERT_EQ(fresh.Read(VFromQString(dir.filePath(name)), nullptr), 1);
        ASSERT_EQ(fixture.Read(CString(ALVANE_TEST_DATA "/") + name, nullptr), 1);
        // Kinds are compared between the two files, so this holds for any set of entities the
        // script writes; CheckCommon then checks the values in the fresh one.
        EXPECT_EQ(Kinds(fresh), Kinds(fixture)) << name;
        CheckCommon(fresh);
    }
}

// ezdxf's audit finds no error. The only fixes it may make concern the two dictionaries of the
// fixed OBJECTS section whose owners (1F, 1B) lie outside the file.
TEST(VDxfExternal, EzdxfAuditAcceptsWhatWeWrite)
{
    if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (apt-get install python3-ezdxf)";
    QTemporaryDir dir;
    const QString path = WriteSample(dir, true);
    const ToolRun r = RunTool(kPython, {"-m", "ezdxf", "audit", path});
    // Only the start is asserted, not the exit code: the verdict is read from the printed text
    // below, in either of two wordings.
    ASSERT_TRUE(r.started);
    const std::string out = (r.out + r.err).toStdString();
    EXPECT_TRUE(r.out.contains("No errors found") || r.out.contains("Found 0 errors")) << out;
    // Captures the line that follows an "Issue [n] fixed." line, which tells what was fixed.
    // Without such lines the loop does not run, and the test passes on this point.
    const QRegularExpression issue("Issue \\[\\d+\\] fixed\\.\\s*\\n\\s*(.*)\\n");
    for (auto it = issue.globalMatch(r.out); it.hasNext();) {
        const QString what = it.next().captured(1);
        EXPECT_TRUE(what.contains("DICTIONARY(#72)") || what.contains("DICTIONARY(#70)")) << what.toStdString();
    }

    // ezdxf sees every entity we wrote, but the IMAGE, whose definition the fixed OBJECTS section cannot hold.
    const ToolRun list = RunTool(kPython, {"-c",
                                           "import sys, ezdxf\n"
                                           "doc = ezdxf.readfile(sys.argv[1])\n"
                                           "print(' '.join(e.dxftype() for e in doc.modelspace()))\n"
                                           "print(doc.encoding, ' '.join(l.dxf.name for l in doc.layers))\n"
                                           "print(' '.join(b.name for b in doc.blocks))\n",
                                           path});
    ASSERT_EQ(list.code, 0) << list.err.toStdString();
    const QStringList lines = list.out.split('\n');
    // Makes sure that the three lines read below are there.
    ASSERT_GE(lines.size(), 3);
    // The exact order is compared, so an entity that is lost, doubled or moved in writing shows up
    // here.
    EXPECT_EQ(lines[0].toStdString(), "LINE ARC CIRCLE POINT ELLIPSE SOLID TEXT MTEXT INSERT POLYLINE LWPOLYLINE "
                                      "SPLINE SPLINE LEADER HATCH HATCH HATCH DIMENSION");
    EXPECT_TRUE(lines[1].startsWith("cp932 0 " + QString::fromUtf8(u8"境界線 文字"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QString::fromUtf8(u8"杭"))) << lines[2].toStdString();
}

TEST(VDxfExternal, OgrinfoListsOurEntities)
{
    const QString ogrinfo = Ogrinfo();
    if (ogrinfo.isEmpty()) GTEST_SKIP() << "GDAL's ogrinfo is not installed (apt-get install gdal-bin)";
    QTemporaryDir dir;
    // GDAL cannot draw a spline given by fit points alone, so this file's splines carry control points.
    const QString path = WriteSample(dir, false);
    const ToolRun r = RunTool(ogrinfo, {"-al", "-q", path});
    // ogrinfo may end with code 0 though it printed errors, so its error text is checked next.
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("ERROR")) << r.err.toStdString();
    const std::string out = r.out.toStdString();
    // Pieces looked for anywhere in the listing, in no order. The entry that ends in a comma gives
    // just the first point, leaving the rest of the line open. The polygon with two rings shows
    // that the island is kept as a hole.
    const char* const expect[] = {
        u8"Layer (String) = 境界線",
        "LINESTRING Z (10 20 0,110.5 70.25 0)",
        "POINT Z (1.5 2.5 0)",
        u8"Layer (String) = 文字",
        u8"Text (String) = 測点 No.1",
        u8"Text (String) = 一行目\n二行目",
        "POLYGON ((0 0,10 0,10 10,0 10,0 0))",
        ("POLYGON Z ((400 400 0,500 400 0,500 500 0,400 500 0,400 400 0),(420 420 0,480 420 0,480 480 0,420 480 0,420 "
         "420 0))"),
        "POLYGON ((600 600,610 600,610 610,600 610,600 600))",
        "LINESTRING (200 200,",
        "SubClasses (String) = AcDbEntity:AcDbSpline",
        "SubClasses (String) = AcDbEntity:AcDbBlockReference",
        "SubClasses (String) = AcDbEntity:AcDbEllipse",
    };
    for (const char* e : expect) EXPECT_NE(out.find(e), std::string::npos) << e;
    // Counts the heading that ogrinfo prints for a feature. The audit test lists 18 entities for
    // the sample; the leader gives one feature more, which makes 19.
    int features = 0;
    for (size_t at = out.find("OGRFeature("); at != std::string::npos; at = out.find("OGRFeature(", at + 1)) ++features;
    // The leader gives a line and its arrowhead; the image is not drawn by GDAL.
    EXPECT_EQ(features, 19);
}
