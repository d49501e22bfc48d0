// Files as other programs draw them, read into the plan and compared with ezdxf's reading of the
// same file: every text at its point with its text, the count of every kind the plan maps, and
// what the import leaves out, by kind and count. The files and the peer's reading come from the
// scripts beside them (make_read_fixtures.py, peer_read.py).

#include "VDxfCmdsTestUtil.h"
#include "VDxfTestUtil.h"

#include "VDxfImportNotice.h"
#include "VDxfInsert.h"
#include "VDxfText.h"
#include "VGMatrix.h"
#include "VLine.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

using namespace dxftest;

namespace {

struct Text {
    double x = 0, y = 0;
    std::string text;
};

// The kinds the import maps to records; every other kind is left out.
const std::set<std::string> kMapped{"ARC",      "CIRCLE", "ELLIPSE", "LINE",  "POINT",  "LWPOLYLINE",
                                    "POLYLINE", "SPLINE", "LEADER",  "SOLID", "INSERT", "DIMENSION",
                                    "TEXT",     "MTEXT",  "HATCH",   "IMAGE"};

struct Reading {
    std::vector<Text> texts;
    // Entities of each kind drawn, every insert placed.
    std::map<std::string, int> counts;
    // Left out, by kind (paper space as the import names it).
    std::map<std::string, int> leftOut;
};

void Sort(std::vector<Text>& t)
{
    std::sort(t.begin(), t.end(), [](const Text& a, const Text& b) {
        return std::make_tuple(a.text, std::lround(a.x * 1e4), std::lround(a.y * 1e4)) <
               std::make_tuple(b.text, std::lround(b.x * 1e4), std::lround(b.y * 1e4));
    });
}

QString Fixture(const char* name) { return QStringLiteral(ALVANE_TEST_DATA "/read/") + name; }

Reading Peer(const QString& path)
{
    Reading r;
    const VDxfToolRun run = VDxfRunTool(VDxfPython(), {QStringLiteral(ALVANE_TEST_DATA "/peer_read.py"), path});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(' ');
        if (f[0] == "text" && f.size() >= 3) {
            Text t{f[1].toDouble(), f[2].toDouble(), line.section(' ', 3).replace("\\n", "\n").toStdString()};
            r.texts.push_back(t);
        } else if (f[0] == "drawn" && f.size() == 3) {
            r.counts[f[1].toStdString()] = f[2].toInt();
        } else if (f[0] == "count" && f.size() == 3) {
            if (!kMapped.count(f[1].toStdString())) r.leftOut[f[1].toStdString()] = f[2].toInt();
        } else if (f[0] == "paper" && f.size() == 2 && f[1].toInt() > 0) {
            r.leftOut[VCp932ToUtf8(kVDxfPaperSpace)] = f[1].toInt();
        }
    }
    Sort(r.texts);
    return r;
}

struct Ours {
    VDxfObject doc;
    Imported im;
    Reading r;
    std::vector<const VString*> strings;

    explicit Ours(const QString& path)
    {
        EXPECT_EQ(doc.Read(Cp(path), nullptr), 1) << path.toStdString();
        im.Run(doc);
        EXPECT_FALSE(im.conv.IsRefused());
        for (const VCElm* e : im.Elms()) {
            const VShape* s = e->GetVShape();
            if (s->GetID() == VShapeIDLine) ++r.counts["LINE"];
            if (s->GetID() == VShapeIDCircle) ++r.counts["CIRCLE"];
            if (s->GetID() != VShapeIDString) continue;
            const auto* t = static_cast<const VString*>(s);
            strings.push_back(t);
            r.texts.push_back({t->p1.x, t->p1.y, VCp932ToUtf8(t->text)});
        }
        Sort(r.texts);
        VDxfLeftOut all = doc.Skipped;
        all.Add(im.conv.LeftOut());
        for (const auto& k : all.Kinds()) r.leftOut[VCp932ToUtf8(k.first)] = k.second;
    }
};

// Our reading against the peer's: texts in place and equal, the mapped kinds counted alike, and
// the left-out report naming what the peer holds that the plan has no kind for.
void Compare(const char* name)
{
    SCOPED_TRACE(name);
    const QString path = Fixture(name);
    const Reading peer = Peer(path);
    Ours ours(path);
    ASSERT_EQ(ours.r.texts.size(), peer.texts.size());
    for (size_t i = 0; i < peer.texts.size(); ++i) {
        EXPECT_EQ(ours.r.texts[i].text, peer.texts[i].text);
        EXPECT_NEAR(ours.r.texts[i].x, peer.texts[i].x, 1e-6) << peer.texts[i].text;
        EXPECT_NEAR(ours.r.texts[i].y, peer.texts[i].y, 1e-6) << peer.texts[i].text;
    }
    for (const char* kind : {"LINE", "CIRCLE"}) {
        const auto it = peer.counts.find(kind);
        EXPECT_EQ(ours.r.counts[kind], it == peer.counts.end() ? 0 : it->second) << kind;
    }
    EXPECT_EQ(ours.r.leftOut, peer.leftOut);
}

} // namespace

TEST(VDxfPeerRead, EveryFixtureReadsAsThePeerReadsIt)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    for (const char* name : {"mtext_columns.dxf", "mtext_linked.dxf", "carets.dxf", "layout.dxf", "table_solid.dxf",
                             "solids_only.dxf", "minsert.dxf", "codes_curves.dxf"})
        Compare(name);
}

// What the peer cannot be asked: the embedded object's points and the column groups never reach
// the text's own place, direction, size or line type scale.
TEST(VDxfPeerRead, EmbeddedObjectAndColumnGroupsAreNotTheTextsOwn)
{
    VDxfObject doc;
    ASSERT_EQ(doc.Read(Cp(Fixture("mtext_columns.dxf")), nullptr), 1);
    std::vector<const VDxfMText*> m;
    for (VDxfRec* r = doc.TopData(); r; r = doc.NextData(r))
        if (r->GetID() == VDXF_MTEXT) m.push_back(static_cast<const VDxfMText*>(r));
    ASSERT_EQ(m.size(), 2u);
    EXPECT_DOUBLE_EQ(m[0]->X, 10.0);
    EXPECT_DOUBLE_EQ(m[0]->Y, 20.0);
    EXPECT_DOUBLE_EQ(m[0]->AxisX, 0.0) << "the embedded object's place is no direction";
    EXPECT_DOUBLE_EQ(m[0]->AxisY, 0.0);
    EXPECT_DOUBLE_EQ(m[0]->Width, 30.0);
    EXPECT_DOUBLE_EQ(m[0]->Height, 2.5);
    EXPECT_DOUBLE_EQ(m[1]->Rotation, 30.0) << "a column height is no rotation";
    EXPECT_DOUBLE_EQ(m[1]->Enti.LTypeScale, 0.0) << "the column width is no line type scale";
    EXPECT_DOUBLE_EQ(m[1]->Width, 25.0);
    Imported im;
    im.Run(doc);
    for (const VCElm* e : im.Elms()) {
        if (e->GetVShape()->GetID() != VShapeIDString) continue;
        const auto* t = static_cast<const VString*>(e->GetVShape());
        const double a = std::atan2(t->p2.y - t->p1.y, t->p2.x - t->p1.x) * 180.0 / M_PI;
        EXPECT_NEAR(a, t->text.Find("旧形式") == 0 ? 30.0 : 0.0, 1e-6) << VCp932ToUtf8(t->text);
    }
}

// Caret codes in names: the control character no name can hold becomes "_", and the import's
// notice of substitutes names the values it changed, each as it was and as it became: a text's
// carets of a tab or a caret on both sides as what they stand for, its control caret as written.
TEST(VDxfPeerRead, CaretCodesInNamesAndTextsAreSubstitutedVisibly)
{
    VDxfObject doc;
    ASSERT_EQ(doc.Read(Cp(Fixture("carets.dxf")), nullptr), 1);
    bool layer = false;
    for (VDxfRec* r = doc.LayerTbl.TopData(); r; r = doc.LayerTbl.NextData(r))
        layer |= static_cast<VDxfLayer*>(r)->Name == CString("区画_外周");
    EXPECT_TRUE(layer);
    std::set<std::string> changed;
    for (size_t i = 0; i < doc.Substituted.size(); ++i) changed.insert(VCp932ToUtf8(doc.Substituted[i]));
    EXPECT_EQ(changed, (std::set<std::string>{u8"区画^I外周 → 区画_外周", u8"幅\t杭^記号^A終 → 幅\t杭^記号〓終"}));
}

// The notice: nothing when nothing was left out, the kinds and counts when something was, and a
// file of nothing but left-out kinds said to have nothing the drawing can show.
TEST(VDxfPeerRead, TheImportNoticeSaysWhatWasLeftOut)
{
    VDxfLeftOut none, some, damaged;
    EXPECT_TRUE(VDxfImportNotice(none, none, {}, false).IsEmpty());
    EXPECT_TRUE(VDxfImportNotice(none, none, {}, true).IsEmpty()) << "an empty file says nothing";
    some.Add("ACAD_TABLE", 3);
    some.Add("3DSOLID", 6);
    some.Add(kVDxfPaperSpace, 16);
    some.Add("ACAD_TABLE");
    const std::string partly = VCp932ToUtf8(VDxfImportNotice(some, none, {}, false));
    EXPECT_NE(partly.find(u8"ACAD_TABLE 4、3DSOLID 6、ペーパー空間 16"), std::string::npos) << partly;
    EXPECT_EQ(partly.find(u8"図形がありません"), std::string::npos) << partly;
    EXPECT_NE(VCp932ToUtf8(VDxfImportNotice(some, none, {}, true)).find(u8"読み込める図形がありません"),
              std::string::npos);
    damaged.Add("存在しないブロックの挿入", 2);
    const std::string both = VCp932ToUtf8(VDxfImportNotice(some, damaged, {CString("a.png")}, false));
    for (const char* part : {u8"ACAD_TABLE 4", u8"壊れているため", u8"存在しないブロックの挿入 2", u8"a.png"})
        EXPECT_NE(both.find(part), std::string::npos) << part << "\n" << both;
}

// An insert of a block the file lacks is damage the import names; its visible attribute still
// shows where the file puts it, and a dimension without its picture is left out by kind.
TEST(VDxfPeerRead, AnInsertOfAMissingBlockIsToldAsDamage)
{
    VDxfObject doc;
    auto* ins = Add(doc, new VDxfInsert);
    ins->BlockName = "ない";
    auto* at = Add(ins->Attribs, new VDxfAttrib);
    at->Text = "P-1";
    at->Height = 2;
    at->X = 5, at->Y = 6;
    Add(doc, new VDxfDim)->BlockName = "*D9";
    Imported im;
    im.Run(doc);
    EXPECT_EQ(im.conv.Damaged().Count("存在しないブロックの挿入"), 1);
    EXPECT_EQ(im.conv.LeftOut().Count("DIMENSION"), 1);
    const std::vector<const VCElm*> elms = im.Elms();
    ASSERT_EQ(elms.size(), 1u);
    const auto* t = static_cast<const VString*>(elms[0]->GetVShape());
    EXPECT_EQ(t->text, CString("P-1"));
    EXPECT_DOUBLE_EQ(t->p1.x, 5.0);
}

namespace {

// A LINE of the given start and end values, as a file writes them.
std::string LineOf(const char* x0, const char* y0, const char* x1, const char* y1)
{
    return std::string("  0\nLINE\n  8\n0\n 10\n") + x0 + "\n 20\n" + y0 + "\n 11\n" + x1 + "\n 21\n" + y1 + "\n";
}

std::string Entities(const std::string& body)
{
    return "  0\nSECTION\n  2\nENTITIES\n" + body + "  0\nENDSEC\n  0\nEOF\n";
}

} // namespace

// The peer reads the four entities of the file of not-a-number and infinite values; the import
// keeps the one good line and tells the three others as damage, by kind and what they held,
// where it used to draw them at the 0 that stood for the values. An entity holding such a value
// in a part of its own (a polyline's vertex, an insert's attribute, a hatch's edge, an entity of
// a block) is told alike.
TEST(VDxfPeerRead, ValuesThatAreNoNumbersAreToldAsDamage)
{
    if (VDxfHaveEzdxf()) {
        const VDxfToolRun peer = Ezdxf("import sys, ezdxf\nprint(len(ezdxf.readfile(sys.argv[1]).modelspace()))",
                                       {Fixture("nan_coordinates.dxf")});
        EXPECT_EQ(peer.out.trimmed(), QStringLiteral("4")) << peer.err.toStdString();
    }
    Ours ours(Fixture("nan_coordinates.dxf"));
    EXPECT_EQ(ours.doc.Count, 4);
    const std::vector<const VCElm*> elms = ours.im.Elms();
    ASSERT_EQ(elms.size(), 1u);
    const auto* good = static_cast<const VLine*>(elms[0]->GetVShape());
    EXPECT_EQ(good->end.x, 100.0);
    EXPECT_EQ(good->end.y, 50.0);
    const std::string told = VCp932ToUtf8(VDxfImportNotice(VDxfLeftOut(), ours.im.conv.Damaged(), {}, false));
    EXPECT_NE(
        told.find(u8"次のデータは壊れているため読み込みませんでした:\n"
                  u8"NaN（数値でない値）を含む LINE 1、無限大の値を含む LINE 1、NaN（数値でない値）を含む CIRCLE 1"),
        std::string::npos)
        << told;

    const std::string parts =
        "  0\nPOLYLINE\n  8\n0\n 66\n1\n 70\n0\n  0\nVERTEX\n  8\n0\n 10\n0\n 20\n0\n  0\nVERTEX\n  8\n0\n 10\n-nan\n"
        " 20\n5\n  0\nSEQEND\n"
        "  0\nINSERT\n  8\n0\n  2\nB\n 66\n1\n 10\n0\n 20\n0\n  0\nATTRIB\n  8\n0\n  1\nP-1\n  2\nNO\n 40\n1e999\n"
        " 10\n1\n 20\n1\n  0\nSEQEND\n"
        "  0\nHATCH\n  8\n0\n  2\nSOLID\n 70\n1\n 91\n1\n 92\n1\n 93\n2\n 72\n1\n 10\n0\n 20\n0\n 11\n5\n 21\nNaN\n"
        " 72\n1\n 10\n5\n 20\n5\n 11\n0\n 21\n0\n 97\n0\n 75\n1\n 76\n1\n 98\n0\n";
    const std::string block = "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n 10\n0\n 20\n0\n" +
                              LineOf("0", "0", "inf", "1") + LineOf("0", "0", "1", "1") + "  0\nENDBLK\n  0\nENDSEC\n";
    VDxfObject doc;
    ASSERT_EQ(VDxfReadText(doc, block + Entities(parts)), 1);
    Imported im;
    im.Run(doc);
    const VDxfLeftOut& d = im.conv.Damaged();
    EXPECT_EQ(d.Count("NaN（数値でない値）を含む POLYLINE"), 1);
    EXPECT_EQ(d.Count("無限大の値を含む ATTRIB"), 1);
    EXPECT_EQ(d.Count("NaN（数値でない値）を含む HATCH"), 1);
    EXPECT_EQ(d.Count("無限大の値を含む LINE"), 1) << "the block's line, told once";
    ASSERT_EQ(im.Elms().size(), 1u) << "the block's good line, placed";
    EXPECT_EQ(im.Elms()[0]->GetVShape()->GetID(), VShapeIDLine);
}

// Values past the coordinate range are read and kept, and counted by kind; a value the sheet's
// scale takes past the doubles reaches no place at all and is told as damage, as the good line
// beside it is kept.
TEST(VDxfPeerRead, EntitiesPastTheRangeAreCountedAndKept)
{
    VDxfObject doc;
    ASSERT_EQ(VDxfReadText(doc, Entities(LineOf("0", "0", "100", "50") + LineOf("1e300", "0", "1e300", "10") +
                                         LineOf("0", "10000000", "0", "10000000.5") +
                                         "  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n-2e7\n 40\n1\n" +
                                         LineOf("0", "9999999", "0", "10000000"))),
              1);
    Imported im;
    im.Run(doc);
    EXPECT_EQ(im.Elms().size(), 5u) << "every entity kept";
    im.conv.CountPastRange(im.grp.get(), VGMatrix());
    EXPECT_EQ(im.conv.PastRange().Count("LINE"), 2);
    EXPECT_EQ(im.conv.PastRange().Count("CIRCLE"), 1);
    EXPECT_TRUE(im.conv.Damaged().IsEmpty());

    VDxfObject scaled;
    ASSERT_EQ(VDxfReadText(scaled, Entities(LineOf("0", "0", "100", "50") + LineOf("1e306", "0", "1e306", "10"))), 1);
    VGMatrix sheet;
    sheet.Scale(1000.0);
    Imported on;
    on.conv.ConvertEntities(on.grp.get(), 0, &sheet, scaled);
    EXPECT_EQ(on.Elms().size(), 1u);
    EXPECT_EQ(on.conv.Damaged().Count("扱える大きさを超える値を含む LINE"), 1);
}
