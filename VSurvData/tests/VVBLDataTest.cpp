// Point files: the blocks' text line by line, reading of both line ends, the lines a reader
// skips, names in UTF-8 beside row names in Shift-JIS, triangle base points, block shapes, and
// damaged or truncated files that read as far as they are whole.

#include "CMemFile.h"
#include "VGBuff.h"
#include "VPoly.h"
#include "VSJISUTF8.h"
#include "VSurvDataTestUtil.h"
#include "VTRIPOLYData.h"
#include "VTextCodec.h"
#include "VVBLDataBuff.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

using namespace vsurvdatatest;

namespace {

int ReadText(VVBLDataBuff& b, const std::string& text) { return b.ReadBytes(text.data(), text.size()); }

const char* kTwoBlocks = "BLXYDATA\n$NAME,A\n$KEI,9\n$E,36,139.5,1,2,3,2,P1\nBLXYDATAEND\n"
                         "TRIPOLYDATA\n$POS1,0,0\n$POS2,10,0\n$E,-1,-1,6,8,3.6,4.8,0\nTRIPOLYDATAEND\n";

} // namespace

// Blocks of kinds 1 and 5 come in file order, the same with CR LF line ends.
TEST(VVBLData, BlocksInOrderWithEitherLineEnd)
{
    for (bool crlf : {false, true}) {
        std::string text = kTwoBlocks;
        if (crlf)
            for (size_t p = 0; (p = text.find('\n', p)) != std::string::npos; p += 2) text.replace(p, 1, "\r\n");
        VVBLDataBuff b;
        ASSERT_EQ(ReadText(b, text), 1);
        ASSERT_EQ(b.GetNum(), 2);
        EXPECT_EQ(b.Get(0)->GetID(), VVBLID_BLXY);
        EXPECT_EQ(b.Get(1)->GetID(), VVBLID_TRIPOLY);
        auto* xy = static_cast<VBLXYData*>(b.Get(0));
        EXPECT_EQ(xy->Name, "A");
        EXPECT_EQ(xy->Kei, 9);
        ASSERT_EQ(xy->getElmNum(), 1);
        EXPECT_EQ(xy->getElm(0)->Name, "P1");
        EXPECT_EQ(xy->getElm(0)->Flag, 2);
        EXPECT_DOUBLE_EQ(xy->getElm(0)->H, 3.0);
        EXPECT_EQ(static_cast<VTRIPOLYData*>(b.Get(1))->getElmNum(), 1);
        EXPECT_EQ(b.Get(2), nullptr);
    }
}

// What the parser does with each kind of line (a table of single lines on a fresh block).
TEST(VVBLData, LineRules)
{
    struct Case {
        const char* line;
        std::int32_t kei;
        const char* name;
        int rows;
    };
    const Case cases[] = {
        {"$KEI", 1, "", 0},   {"$KEI,", 1, "", 0},      {"$KEI,abc", 0, "", 0},    {"   $KEI,7", 7, "", 0},
        {"$kei,7", 1, "", 0}, {"$NAME,X,Y", 1, "X", 0}, {"$NAME,", 1, "", 0},      {"$E,1.5,2.5", 1, "", 1},
        {"$E", 1, "", 1},     {"BLMENDATA", 1, "", 0},  {"$KEI,12abc", 12, "", 0},
    };
    for (const Case& c : cases) {
        VBLXYData d;
        EXPECT_EQ(d.setStringLine(c.line), 1) << c.line;
        EXPECT_EQ(d.Kei, c.kei) << c.line;
        EXPECT_EQ(d.Name, c.name) << c.line;
        EXPECT_EQ(d.getElmNum(), c.rows) << c.line;
    }
    VBLXYData d;
    d.setStringLine("$E,1.5,2.5");
    EXPECT_DOUBLE_EQ(d.getElm(0)->B, 1.5);
    EXPECT_DOUBLE_EQ(d.getElm(0)->L, 2.5);
    EXPECT_EQ(d.getElm(0)->X, 0.0);
    EXPECT_EQ(d.getElm(0)->Flag, 0);
    EXPECT_TRUE(d.getElm(0)->Name.IsEmpty());
    EXPECT_EQ(d.setStringLine("BLXYDATAEND"), -1);
    VSMenData m;
    EXPECT_EQ(m.setStringLine("BLXYDATAEND"), 1);
    EXPECT_EQ(m.setStringLine("BLMENDATAEND"), -1);
    // Numbers that are no finite value read as 0, in any locale.
    d.setStringLine("$E,nan,1e999,-inf,0x10,+2");
    EXPECT_EQ(d.getElm(1)->B, 0.0);
    EXPECT_EQ(d.getElm(1)->L, 0.0);
    EXPECT_EQ(d.getElm(1)->X, 0.0);
    EXPECT_EQ(d.getElm(1)->Y, 0.0);
    EXPECT_EQ(d.getElm(1)->H, 2.0);
}

// Keyword lines must be exact; a block without its closing line takes every later line.
TEST(VVBLData, KeywordsAndMissingClosingLine)
{
    VVBLDataBuff b;
    ReadText(b, "BLXYDATA \n$E,1,1\nblxydata\n$E,2,2\nXYBLDATA\n$E,3,3\nBLMENDATA\n$E,4,4\nBLMENDATAEND\n");
    ASSERT_EQ(b.GetNum(), 1);
    auto* d = static_cast<VBLXYData*>(b.Get(0));
    EXPECT_EQ(d->GetID(), VVBLID_XYBL);
    ASSERT_EQ(d->getElmNum(), 2);
    EXPECT_DOUBLE_EQ(d->getElm(1)->B, 4.0);
    VVBLDataBuff none;
    EXPECT_EQ(ReadText(none, "hello\n\n"), 1);
    EXPECT_EQ(none.GetNum(), 0);
    EXPECT_EQ(none.ReadBytes("", 0), 0);
}

// The exact text of a block, and setString of it giving the same block back.
TEST(VVBLData, TextAndRoundTrip)
{
    VSDistData d;
    d.Kei = 0;
    d.B0 = 36;
    d.L0 = 139.5;
    auto* e = new VBLXYElm;
    e->B = 1;
    e->Flag = 0x0C;
    e->Name = "点";
    d.addElm(e);
    const std::string want = "BLDISTDATA\n$KEI,0\n$TYPE,1\n$B0,36.000000000000000\n$L0,139.500000000000000\n"
                             "$F0,0.999900000000000\n$E,1.000000000000000,0.000000000000000,0.000000000000000,"
                             "0.000000000000000,0.000000000000000,12," +
                             std::string("点") + "\nBLDISTDATAEND\n";
    EXPECT_EQ(d.toString().str(), want);
    VSDistData back;
    ASSERT_EQ(back.setString(d.toString()), 1);
    EXPECT_EQ(back.toString(), d.toString());
    EXPECT_EQ(back.setString(""), 0);

    VTRIPOLYData t;
    t.Pos2X = 10;
    t.MRndType = 3;
    auto* r = new VTRIPOLYElm;
    r->Len1 = 6;
    r->Val = 0.5;
    t.addElm(r);
    EXPECT_EQ(t.toString().str(),
              "TRIPOLYDATA\n$POS1,0.000000000000000,0.000000000000000\n$POS2,10.000000000000000,0.000000000000000\n"
              "$ZRND,4,1\n$DRND,4,1\n$MRND,4,3\n$E,-1,-1,6.000000000000000,0.000000000000000,0.000000000000000,"
              "0.000000000000000,0.500000000000000\nTRIPOLYDATAEND\n");
    VTRIPOLYData tb;
    tb.setString(t.toString());
    EXPECT_EQ(tb.toString(), t.toString());
}

// A file written reads back the same; its block name is UTF-8 (with iconv -f UTF-8), its row names
// Shift-JIS (iconv -f CP932); an empty container writes an empty file.
TEST(VVBLData, FileRoundTripAndCodes)
{
    QTemporaryDir dir;
    VVBLDataBuff b;
    auto* d = new VBLXYData;
    d->Name = "路線①";
    auto* e = new VBLXYElm;
    e->Name = "杭,1";
    e->X = 5;
    d->addElm(e);
    b.Add(d);
    auto* t = new VTRIPOLYData;
    t->addElm(new VTRIPOLYElm);
    b.Add(t);
    const CString path = VPathFromNative(dir.filePath("a.vbl").toStdString());
    ASSERT_EQ(b.WriteFile(path), 1);
    const std::string bytes = FileBytes(dir.filePath("a.vbl"));
    EXPECT_NE(bytes.find("$NAME," + VCp932ToUtf8("路線①") + "\n"), std::string::npos);
    EXPECT_NE(bytes.find(",0," + std::string("杭,1") + "\n"), std::string::npos);

    VVBLDataBuff back;
    ASSERT_EQ(back.ReadFile(path), 1);
    ASSERT_EQ(back.GetNum(), 2);
    auto* bd = static_cast<VBLXYData*>(back.Get(0));
    EXPECT_EQ(bd->Name, d->Name);
    // The row name is cut at its comma, as other tools read this layout.
    EXPECT_EQ(bd->getElm(0)->Name, "杭");
    bd->getElm(0)->Name = "杭,1";
    CMemFile again;
    ASSERT_EQ(back.WriteFile(&again), 1);
    EXPECT_EQ(std::string(again.Bytes().begin(), again.Bytes().end()), bytes);

    if (!QStandardPaths::findExecutable("iconv").isEmpty()) {
        QProcess p;
        p.start("sh", {"-c", QString("grep '^\\$NAME,' '%1' | iconv -f UTF-8 -t UTF-8 && grep -a '^\\$E,' '%1' | "
                                     "head -1 | iconv -f CP932 -t UTF-8")
                                 .arg(dir.filePath("a.vbl"))});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const std::string out = p.readAllStandardOutput().toStdString();
        EXPECT_NE(out.find(VCp932ToUtf8("路線①")), std::string::npos) << out;
        EXPECT_NE(out.find(VCp932ToUtf8("杭,1")), std::string::npos) << out;
    }

    VVBLDataBuff empty;
    const CString ep = VPathFromNative(dir.filePath("e.vbl").toStdString());
    EXPECT_EQ(empty.WriteFile(ep), 1);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("e.vbl")));
    EXPECT_EQ(QFileInfo(dir.filePath("e.vbl")).size(), 0);
    EXPECT_EQ(empty.ReadFile(ep), 0);
    EXPECT_EQ(empty.ReadFile(VPathFromNative(dir.filePath("none.vbl").toStdString())), 0);
}

// Characters code page 932 cannot hold become one "?" each; the reverse is exact.
TEST(VVBLData, CodePageConversions)
{
    CString out = "old";
    ASSERT_EQ(VUTF8ToShiftJIS(CString(VCp932ToUtf8("点A")) + "\xF0\x9F\x98\x80" + "\xE2\x82\xAC", &out), 1);
    EXPECT_EQ(out, CString("点A??"));
    ASSERT_EQ(VUTF8ToShiftJIS("", &out), 1);
    EXPECT_TRUE(out.IsEmpty());
    ASSERT_EQ(VShiftJISToUTF8("測点", &out), 1);
    EXPECT_EQ(out.str(), VCp932ToUtf8("測点"));
}

// Resolved base points of triangle rows and row access outside the list.
TEST(VVBLData, TriangleBasePoints)
{
    VTRIPOLYData t;
    const std::int32_t p[5][2] = {{-1, -1}, {2, 3}, {1, -1}, {9, 0}, {-5, 7}};
    for (const auto& q : p) {
        auto* e = new VTRIPOLYElm;
        e->PNo1 = q[0];
        e->PNo2 = q[1];
        t.addElm(e);
    }
    EXPECT_EQ(t.GetPNo1(0), 0);
    EXPECT_EQ(t.GetPNo2(0), 1);
    EXPECT_EQ(t.GetPNo2(2), 3);
    EXPECT_EQ(t.GetPNo1(3), 4);
    EXPECT_EQ(t.GetPNo2(3), 0);
    EXPECT_EQ(t.GetPNo1(4), 5);
    EXPECT_EQ(t.GetPNo2(4), 0);
    // A damaged index is answered, never thrown.
    EXPECT_EQ(t.GetPNo1(5), -1);
    EXPECT_EQ(t.GetPNo2(-1), -1);
    EXPECT_EQ(t.getElm(5), nullptr);
    EXPECT_EQ(t.delElm(-1), 0);
    EXPECT_EQ(t.delElm(0), 1);
    EXPECT_EQ(t.getElmNum(), 4);
    VBLXYData d;
    EXPECT_EQ(d.getElm(0), nullptr);
    EXPECT_EQ(d.delElm(0), 0);
}

// Runs split at 0x04 make closed polylines; a one-point run makes none; triangles join their
// base points and apex.
TEST(VVBLData, Shapes)
{
    VBLXYData d;
    const BYTE flags[7] = {0, 0, 0, 4, 0, 0, 4};
    for (int i = 0; i < 7; ++i) {
        auto* e = new VBLXYElm;
        e->X = i;
        e->Y = i * i;
        e->Flag = flags[i];
        d.addElm(e);
    }
    VGBuff out;
    ASSERT_EQ(d.createGElm(&out), 1);
    ASSERT_EQ(out.GetNum(), 2);
    for (int k = 0; k < 2; ++k) {
        auto* p = dynamic_cast<VPoly*>(out.Get(k));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->closed, 1);
        EXPECT_EQ(p->GetPtNum(), 3);
        EXPECT_EQ(p->Pt(0)->x, k * 3.0);
    }
    VTRIPOLYData t;
    t.Pos2X = 10;
    auto* e = new VTRIPOLYElm;
    e->X = 3.6;
    e->Y = 4.8;
    t.addElm(e);
    VGBuff tri;
    t.createGElm(&tri);
    ASSERT_EQ(tri.GetNum(), 1);
    auto* p = static_cast<VPoly*>(tri.Get(0));
    ASSERT_EQ(p->GetPtNum(), 3);
    EXPECT_EQ(p->Pt(1)->x, 10.0);
    EXPECT_EQ(p->Pt(2)->y, 4.8);
}

// Truncated and mutated copies of a point file read as far as they go: never a crash, and what
// reads writes out and reads again to the same text.
TEST(VVBLData, TruncatedAndMutatedCopies)
{
    const std::string base =
        kTwoBlocks + std::string("XYBLDATA\n$NAME,") + VCp932ToUtf8("名") + "\n$E,1,2,3,4,5,6,N\nXYBLDATAEND\n";
    std::mt19937 rng(38);
    for (int n = 0; n < 3000; ++n) {
        std::string s = base;
        if (n < static_cast<int>(base.size())) {
            s.resize(static_cast<size_t>(n));
        } else {
            for (int k = 0; k < 4; ++k) s[rng() % s.size()] = static_cast<char>(rng() & 0xFF);
        }
        VVBLDataBuff b;
        b.ReadBytes(s.data(), s.size());
        CMemFile out;
        ASSERT_EQ(b.WriteFile(&out), 1);
        VVBLDataBuff again;
        const auto& bytes = out.Bytes();
        again.ReadBytes(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        CMemFile out2;
        again.WriteFile(&out2);
        ASSERT_EQ(out2.Bytes(), out.Bytes()) << n;
    }
}
