// The attribute file: the exact lines written and the overlaying reader.

#include "VGdbAttr.h"

#include "CMemFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
std::string Text(const VGdbAttr& a)
{
    CMemFile f;
    EXPECT_EQ(a.WriteT(&f), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

// Reads the text into a set that may already hold data. The reader overlays, so what the set held
// before is part of the result.
int ReadText(VGdbAttr* a, const std::string& s)
{
    CMemFile f(reinterpret_cast<const BYTE*>(s.data()), static_cast<UINT>(s.size()));
    return a->ReadT(&f);
}

// Spells the expected file out by hand instead of taking it from WriteT, so a change of format
// shows. The 24 lines are 8 up to the line style, 10 for display numbers and 6 for arrow, font and
// layer. Display numbers have no count line.
std::string DefaultFile()
{
    std::string s = "VV,VGdbAttr1.0,\r\nVN,,\r\nPC,1,\r\nP0,,0.100000,0,0,0,\r\nCC,1,\r\nC0,,0,0,0,\r\nSC,1,\r\n";
    s += "S0,,0";
    for (int i = 0; i < 10; ++i) s += ",0.000000";
    s += ",0,\r\n";
    for (int i = 0; i < 10; ++i) s += "D" + std::to_string(i) + ",,\r\n";
    s += "AC,1,\r\nA0,,0,0,0,\r\nFC,1,\r\nF0,,,\r\nLC,1,\r\nL0,,0,0,0,\r\n";
    return s;
}
} // namespace

TEST(VGdbAttrText, NewSetWritesTheTwentyFourDefaultLines)
{
    VGdbAttr a;
    const std::string t = Text(a);
    EXPECT_EQ(t, DefaultFile());
    size_t lines = 0;
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i] == '\r' && t[i + 1] == '\n') ++lines;
    EXPECT_EQ(lines, 24u);
}

TEST(VGdbAttrText, DefaultFileReadsBackToDefaults)
{
    VGdbAttr a;
    a.name() = "old";
    for (int i = 0; i < 4; ++i) a.AddPen();
    a.AddDispNo();
    a.DispNo(3)->name = "x";
    // The five pens shrink to one because the file says PC,1, and the empty VN and D3 fields clear
    // the names instead of leaving them.
    ASSERT_EQ(ReadText(&a, DefaultFile()), 1);
    EXPECT_TRUE(a.Name().IsEmpty());
    EXPECT_EQ(a.GetPenNum(), 1);
    EXPECT_DOUBLE_EQ(a.GetPen(0)->width, 0.1);
    EXPECT_EQ(a.GetDispNoNum(), 11); // the text form never changes how many there are
    EXPECT_TRUE(a.GetDispNo(3)->name.IsEmpty());
}

TEST(VGdbAttrText, FullSetRoundTrips)
{
    VGdbAttr a;
    a.name() = "測量図";
    VCPen pen;
    pen.name = "細線";
    pen.width = 0.18;
    pen.color = RGB(255, 128, 1);
    a.AddPen(pen);
    VCLine line;
    line.name = "一点鎖線";
    line.num = 4;
    line.size[0] = 2.5;
    line.size[3] = 0.25;
    line.flags = 0x81; // only bit 0 travels
    a.AddLine(line);
    VCArrow arrow;
    arrow.name = "矢印";
    arrow.type = 21;
    arrow.size1 = 300;
    arrow.size2 = 45;
    a.AddArrow(arrow);
    VCFont font;
    font.name = "明朝";
    font.font.face = "@ＭＳ 明朝";
    a.AddFont(font);
    VCLayer layer;
    layer.name = "道路";
    layer.pen = 1;
    layer.color = 2;
    layer.line = 3;
    a.AddLayer(layer);
    VGdbAttr b;
    // Count lines come before their entries and grow these tables to two; in the other order the
    // entry lines would lie past the end and be dropped.
    ASSERT_EQ(ReadText(&b, Text(a)), 1);
    EXPECT_EQ(b.Name(), a.Name());
    EXPECT_EQ(b.GetPen(1)->color, RGB(255, 128, 1));
    EXPECT_DOUBLE_EQ(b.GetPen(1)->width, 0.18);
    EXPECT_EQ(b.GetLine(1)->flags, 1);
    EXPECT_DOUBLE_EQ(b.GetLine(1)->size[3], 0.25);
    EXPECT_EQ(b.GetArrow(1)->size1, 300);
    EXPECT_EQ(b.GetFont(1)->font.face, CString("@ＭＳ 明朝"));
    // A font line holds just a name and a face, so this bit has to come from the @ that opens the
    // face.
    EXPECT_TRUE(b.GetFont(1)->font.flags & 0x02);
    EXPECT_EQ(b.GetLayer(1)->name, CString("道路"));
    EXPECT_EQ(b.GetLayer(1)->line, 3);
    // Gives the source the flag values the reader ended with, since the file does not carry either
    // field in full; the whole texts can then be compared.
    a.Line(1)->flags = 1;
    a.Font(1)->font.flags = b.GetFont(1)->font.flags;
    EXPECT_EQ(Text(b), Text(a));
}

// Names with commas are quoted so that they come back whole; other names stay as they are.
TEST(VGdbAttrText, NamesWithCommasSurviveTheRoundTrip)
{
    VGdbAttr a;
    a.name() = "A,B";
    VCLayer l;
    l.name = "道路,歩道";
    l.pen = 2;
    a.SetLayer(0, l);
    VCPen p;
    // A name that begins with a quote could be mistaken for a quoted field, so it has to survive
    // the round trip. The colour name below has quotes only inside and is written unchanged.
    p.name = "\"quoted\" pen";
    a.SetPen(0, p);
    VCColor c;
    c.name = "say \"hi\"";
    a.SetColor(0, c);
    const std::string t = Text(a);
    EXPECT_NE(t.find("VN,\"A,B\",\r\n"), std::string::npos);
    EXPECT_NE(t.find("L0,\"道路,歩道\",2,0,0,\r\n"), std::string::npos);
    EXPECT_NE(t.find("C0,say \"hi\",0,0,0,\r\n"), std::string::npos);
    VGdbAttr b;
    ASSERT_EQ(ReadText(&b, t), 1);
    EXPECT_EQ(b.Name(), CString("A,B"));
    EXPECT_EQ(b.GetLayer(0)->name, CString("道路,歩道"));
    EXPECT_EQ(b.GetLayer(0)->pen, 2);
    EXPECT_EQ(b.GetPen(0)->name, CString("\"quoted\" pen"));
    EXPECT_EQ(b.GetColor(0)->name, CString("say \"hi\""));
}

TEST(VGdbAttrText, ReaderOverlaysOnlyWhatTheFileMentions)
{
    const struct {
        const char* what;
        std::string text;
        std::function<void(const VGdbAttr&)> check;
    } rows[] = {
        {"layers only", "LC,3,\r\nL2,road,1,2,3,\r\n",
         [](const VGdbAttr& a) {
             // LC,3 is read first, which puts L2 in range. The two pens from the loop's setup
             // stay, as no line mentions pens.
             EXPECT_EQ(a.GetLayerNum(), 3);
             EXPECT_EQ(a.GetLayer(2)->name, CString("road"));
             EXPECT_EQ(a.GetLayer(2)->color, 2);
             EXPECT_EQ(a.GetPenNum(), 2);
         }},
        {"two colour parts", "P0,thin,0.25,10,20,\r\n",
         [](const VGdbAttr& a) {
             EXPECT_EQ(a.GetPen(0)->name, CString("thin"));
             EXPECT_DOUBLE_EQ(a.GetPen(0)->width, 0.25);
             // A colour needs all three parts: with two, the name and width are still taken but
             // the earlier colour stays whole.
             EXPECT_EQ(a.GetPen(0)->color, RGB(9, 9, 9));
         }},
        {"index past the end", "P7,x,9,1,1,1,\r\n",
         [](const VGdbAttr& a) { EXPECT_EQ(a.GetPen(0)->name, CString("p")); }},
        {"count tag with a trailing blank", "PC ,5,\r\n", [](const VGdbAttr& a) { EXPECT_EQ(a.GetPenNum(), 2); }},
        {"blanks around a name", "C0,  red  ,1,2,3,\r\n",
         [](const VGdbAttr& a) { EXPECT_EQ(a.GetColor(0)->name, CString("red")); }},
        {"comma cuts an unquoted name", "C0,red,green,1,2,3\r\n",
         [](const VGdbAttr& a) { EXPECT_EQ(a.GetColor(0)->name, CString("red")); }},
        {"last line without an end", "VN,last", [](const VGdbAttr& a) { EXPECT_EQ(a.Name(), CString("last")); }},
        {"other version", "VV,Other9,\nVN,n,\n", [](const VGdbAttr& a) { EXPECT_EQ(a.Name(), CString("n")); }},
        {"line style sizes", "S0,dash,2,1.5,0.5,,,,,,,,,1\r\n",
         [](const VGdbAttr& a) {
             // Ten size fields lie between the number and the flag. Two are filled here and the
             // eight empty ones read as 0.
             const VCLine* l = a.GetLine(0);
             EXPECT_EQ(l->num, 2);
             EXPECT_DOUBLE_EQ(l->size[0], 1.5);
             EXPECT_DOUBLE_EQ(l->size[1], 0.5);
             EXPECT_DOUBLE_EQ(l->size[9], 0.0);
             EXPECT_EQ(l->flags, 1);
         }},
        {"numbers keep their low bits", "L0,x,257,-1,3,\r\nA0,a,1,70000,5,\r\n",
         [](const VGdbAttr& a) {
             // A layer's pen and colour keep 8 bits, so 257 becomes 1 and -1 becomes 255; an arrow
             // size keeps 16, so 70000 becomes 4464.
             EXPECT_EQ(a.GetLayer(0)->pen, 1);
             EXPECT_EQ(a.GetLayer(0)->color, 255);
             EXPECT_EQ(a.GetArrow(0)->size1, 70000 & 0xFFFF);
         }},
        {"numbers are read in the C way", "P0,x,1.5e1junk,1,2,3,\r\nP1,y,nan,1,2,3,\r\n",
         [](const VGdbAttr& a) {
             // Parsing stops at the first character that cannot belong to the number, so 1.5e1junk
             // gives 15, while nan is stored as 0.
             EXPECT_DOUBLE_EQ(a.GetPen(0)->width, 15.0);
             EXPECT_DOUBLE_EQ(a.GetPen(1)->width, 0.0);
         }},
        {"count of 0 empties", "FC,0,\r\n", [](const VGdbAttr& a) { EXPECT_EQ(a.GetFontNum(), 0); }},
        {"absurd count ignored", "LC,2000000000,\r\n", [](const VGdbAttr& a) { EXPECT_EQ(a.GetLayerNum(), 1); }},
        {"display-number count ignored", "DC,3,\r\n", [](const VGdbAttr& a) { EXPECT_EQ(a.GetDispNoNum(), 10); }},
    };
    for (const auto& r : rows) {
        // Each row gets a new set with two pens, the first named and coloured, so there are known
        // values that must survive a skipped or incomplete line.
        VGdbAttr a;
        VCPen p;
        p.name = "p";
        p.color = RGB(9, 9, 9);
        a.SetPen(0, p);
        a.AddPen();
        // Ignored lines do not make the read fail: 1 is expected even where nothing is applied.
        ASSERT_EQ(ReadText(&a, r.text), 1) << r.what;
        SCOPED_TRACE(r.what);
        r.check(a);
    }
}

TEST(VGdbAttrText, EmptyOrMissingFilesFail)
{
    VGdbAttr a;
    // Input with no bytes fails, unlike a text whose lines are all ignored, which returns 1.
    EXPECT_EQ(ReadText(&a, ""), 0);
    QTemporaryDir dir;
    const CString path = (dir.path() + "/attr.vea").toLocal8Bit().constData();
    EXPECT_EQ(a.ReadT(path), 0);
    a.name() = "file";
    ASSERT_EQ(a.WriteT(path), 1);
    VGdbAttr b;
    ASSERT_EQ(b.ReadT(path), 1);
    EXPECT_EQ(b.Name(), CString("file"));
    // WriteT does not create missing directories; it returns 0.
    EXPECT_EQ(a.WriteT(CString((dir.path() + "/no/such/dir/a.vea").toLocal8Bit().constData())), 0);
}
