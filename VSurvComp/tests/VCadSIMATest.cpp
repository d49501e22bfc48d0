/*
 * Checks the SIMA reader and writers on files held in memory. Read wraps a text in a memory file,
 * calls one of the two readers and leaves rows, shapes and area elements in a ReadResult, which
 * frees them. The reader gets its area elements from a maker function set for the whole program,
 * so the fixture installs one before each test and takes it away afterwards. The lines passed over
 * are not part of the result: VCadGetSIMASkippedLines tells them for the latest read, so they must
 * be looked at before the next one. The writer tests compare whole files byte for byte, and
 * several read the file back.
 */
#include "VCadSIMA.h"

#include "CMemFile.h"
#include "VBuffer.h"
#include "VCZWorkData.h"
#include "VCadZahyo.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGeom.h"
#include "VPoly.h"
#include "VRect.h"
#include "VRound.h"
#include "VSimaArea.h"
#include "VString.h"
#include "VSurvCompElm.h"
#include "VSurvCompTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// An area element as the survey-data library makes them, reduced to what SIMA sees.
class TestArea : public VSurvCompElm, public VSimaArea {
public:
    explicit TestArea(unsigned int id) : m_id(id) {}
    unsigned int GetID() override { return m_id; }
    CString GetSimaTitle() const override { return title; }
    void SetSimaTitle(const CString& t) override { title = t; }
    int GetSimaRowNum() const override { return static_cast<int>(rows.size()); }
    // The index is not checked; it must lie from 0 to GetSimaRowNum() - 1.
    VSimaAreaRow GetSimaRow(int i) const override { return rows[static_cast<size_t>(i)]; }
    void AddSimaRow(const VSimaAreaRow& r) override { rows.push_back(r); }

    CString title;
    std::vector<VSimaAreaRow> rows;

private:
    // The type the reader asked the maker for. In these tests it is 252 for a parcel with straight
    // sides and 293 for one with an arc.
    unsigned int m_id;
};

// The new element belongs to whoever receives it; after a read that is the ReadResult.
VSurvCompElm* MakeTestArea(unsigned int id) { return new TestArea(id); }

// Owns what a read hands over.
struct ReadResult {
    // Rows are added to what the list already holds, so a test may fill it before the read.
    VCZWorkData list;
    VGBuff shapes;
    // Holds pointers to VSurvCompElm stored as integers, so every use has to cast them back to
    // exactly that type.
    VBuffer elements;
    int result = 0;
    // The element buffer knows only integers and cannot free the objects behind them, so they are
    // deleted one by one here.
    ~ReadResult()
    {
        shapes.Clear(1);
        for (int i = 0; i < elements.GetNum(); ++i) delete reinterpret_cast<VSurvCompElm*>(elements.Get(i));
    }
    // TestArea has two bases, so the integer must first become the VSurvCompElm pointer it was
    // made from; dynamic_cast then finds the whole object, or gives null if it is of another
    // class.
    TestArea* Area(int i) const { return dynamic_cast<TestArea*>(reinterpret_cast<VSurvCompElm*>(elements.Get(i))); }
};

CMemFile FileOf(const std::string& text)
{
    return CMemFile(reinterpret_cast<const BYTE*>(text.data()), static_cast<UINT>(text.size()));
}

// Takes the whole content whatever the file position is, so it can be called right after a write.
std::string TextOf(const CMemFile& f) { return std::string(f.Bytes().begin(), f.Bytes().end()); }

// With asArea the parcels come as elements, otherwise as shapes. A numbering of 0 keeps the names
// of the file; 1 puts the point number in place of the name.
void Read(const std::string& text, ReadResult* r, bool asArea, BYTE numbering = 0)
{
    CMemFile f = FileOf(text);
    r->result = asArea ? VCadReadSIMA2(&f, &r->list, &r->shapes, &r->elements, numbering)
                       : VCadReadSIMA(&f, &r->list, &r->shapes, numbering);
}

// The maker is shared by all tests of the program, so leaving it set would carry over into tests
// that expect none.
class VCadSIMATest : public ::testing::Test {
protected:
    void SetUp() override { VCadSetSIMAAreaMaker(MakeTestArea); }
    void TearDown() override { VCadSetSIMAAreaMaker(nullptr); }
};

const char* const kSite = "G00,01,現場,\r\nA00,\r\n"
                          "A01,1,P1,0.000,0.000,,\r\nA01,2,P2,10.000,0.000,,\r\nA01,3,P3,0.000,10.000,,\r\n"
                          "A99,\r\n";

} // namespace

TEST_F(VCadSIMATest, CoordinateRows)
{
    ReadResult r;
    // Blanks around the record name, number and name are dropped. The rows for 8 and 9 have no
    // name and are left out, while the last one only lacks its Y and is kept with 0.
    Read("A01,5,P5,100.0,200.0,12.5,\r\n"
         "A01,6,P6,1,2,,\r\n"
         "  A01,  7 ,  Q7  ,3,4\r\n"
         "A01,8,\r\n"
         "A01,9\r\n"
         "A01,10,R,5.5\r\n",
         &r, false);
    EXPECT_EQ(r.result, 1);
    ASSERT_EQ(r.list.GetNum(), 4);
    const VCZWorkRec* p5 = r.list.Rec(0);
    EXPECT_EQ(p5->ptNo, 5);
    EXPECT_STREQ(p5->name, "P5");
    EXPECT_DOUBLE_EQ(p5->x, 100);
    EXPECT_DOUBLE_EQ(p5->y, 200);
    EXPECT_DOUBLE_EQ(p5->h, 12.5);
    // Bit 0x01 says the row has a position and 0x02 that it has a height. The next row has an
    // empty height field and so only 0x01.
    EXPECT_EQ(p5->flags, 0x03);
    EXPECT_EQ(r.list.Rec(1)->flags, 0x01);
    EXPECT_EQ(r.list.Rec(2)->ptNo, 7);
    EXPECT_STREQ(r.list.Rec(2)->name, "Q7");
    EXPECT_DOUBLE_EQ(r.list.Rec(3)->x, 5.5);
    EXPECT_DOUBLE_EQ(r.list.Rec(3)->y, 0.0);
    // The two lines without a name field are reported with their line numbers.
    const auto& skipped = VCadGetSIMASkippedLines();
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(skipped[0].line, 4);
    EXPECT_EQ(skipped[1].line, 5);

    ReadResult n;
    // The same kind of row with numbering 1: the name ABC gives way to the number 12.
    Read("A01,12,ABC,1,2,\r\n", &n, false, 1);
    ASSERT_EQ(n.list.GetNum(), 1);
    EXPECT_STREQ(n.list.Rec(0)->name, "12");
}

TEST_F(VCadSIMATest, LineEndsAndEmptyFiles)
{
    const std::string crlf = "G00,01,T,\r\nA01,1,A,1,2,\r\nA01,2,B,3,4,\r\n";
    // The same three records with CR LF, LF, CR and a mixture with an empty line. The last two
    // texts end without a line end, and the very last also without the closing comma.
    for (const std::string& text : {crlf, std::string("G00,01,T,\nA01,1,A,1,2,\nA01,2,B,3,4,\n"),
                                    std::string("G00,01,T,\rA01,1,A,1,2,\rA01,2,B,3,4,"),
                                    std::string("G00,01,T,\r\n\r\nA01,1,A,1,2,\nA01,2,B,3,4")}) {
        ReadResult r;
        Read(text, &r, false);
        EXPECT_EQ(r.result, 1);
        EXPECT_STREQ(r.list.title, "T");
        ASSERT_EQ(r.list.GetNum(), 2);
        EXPECT_DOUBLE_EQ(r.list.Rec(1)->y, 4);
    }
    // No bytes, only line ends, and records without a single point: each is a read that found
    // nothing and answers 0.
    for (const std::string& text : {std::string(), std::string("\r\n\r\n\n"), std::string("Z00,画地,\r\nA00,\r\n")}) {
        ReadResult r;
        Read(text, &r, false);
        EXPECT_EQ(r.result, 0);
    }
}

// The reader takes the file a block of 1 MiB at a time: rows whose line end falls just before,
// on or just after a block's end (a CR LF split between two blocks among them), a line longer than
// a block and a last line without an end are read whole, and a damaged line is reported under its
// own number.
TEST_F(VCadSIMATest, LinesAcrossTheReadsBlocksAreReadWhole)
{
    // Has to equal the reader's own block size. With another value the lines would no longer meet
    // the block's end and the test would pass without testing it.
    constexpr size_t kBlock = size_t(1) << 20;
    for (const char* end : {"\r\n", "\n", "\r"})
        for (long shift = -3; shift <= 2; ++shift) {
            std::string text;
            int rows = 0;
            // Number and X come from one counter, so row 7 reads 7 and 7.5. A lost, doubled or
            // split row then shows up as a wrong value at its index.
            const auto row = [&](const std::string& name) {
                ++rows;
                text += "A01," + std::to_string(rows) + "," + name + "," + std::to_string(rows) + ".5,2," + end;
            };
            while (text.size() + 64 < kBlock) row("P" + std::to_string(rows + 1));
            // A row whose line end starts at the block's end plus shift.
            const std::string head = "A01," + std::to_string(rows + 1) + ",";
            const std::string tail = "," + std::to_string(rows + 1) + ".5,2,";
            // The length of name that puts the line end at the wanted offset. With a shift of -1
            // and CR LF, the CR is the last byte of the first block and the LF the first of the
            // second. The 64 bytes left free above keep this length positive.
            const long room =
                static_cast<long>(kBlock) + shift - static_cast<long>(text.size() + head.size() + tail.size());
            ASSERT_GT(room, 0);
            row(std::string(static_cast<size_t>(room), 'N'));
            // Checks the construction itself: without its line end the text must stop exactly at
            // the block's end plus shift.
            ASSERT_EQ(text.size() - std::strlen(end), static_cast<size_t>(static_cast<long>(kBlock) + shift));
            // Up to here each row is one line, so the next line has the number rows + 1. The
            // damaged line is not counted in rows because the reader must leave it out.
            const int damagedLine = rows + 1;
            text += std::string("A01,x,BAD,1,2,") + end;
            row(std::string(kBlock + 12345, 'L'));
            row("LAST");
            // Cuts off the last line end, so LAST finishes with the file itself.
            text.resize(text.size() - std::strlen(end));
            ReadResult r;
            Read(text, &r, false);
            ASSERT_EQ(r.result, 1);
            ASSERT_EQ(r.list.GetNum(), rows) << "shift " << shift;
            for (int i = 0; i < rows; ++i) {
                ASSERT_EQ(r.list.Rec(i)->ptNo, i + 1) << "shift " << shift;
                ASSERT_DOUBLE_EQ(r.list.Rec(i)->x, i + 1.5) << "shift " << shift;
            }
            // The line longer than a block is the last but one, and its name must come through at
            // full length.
            EXPECT_EQ(r.list.Rec(rows - 2)->name.GetLength(), static_cast<int>(kBlock + 12345));
            EXPECT_STREQ(r.list.Rec(rows - 1)->name, "LAST");
            const auto& skipped = VCadGetSIMASkippedLines();
            ASSERT_EQ(skipped.size(), 1u);
            EXPECT_EQ(skipped[0].line, damagedLine) << "shift " << shift;
        }
}

TEST_F(VCadSIMATest, ParcelAsPolylineAndAsAreaElement)
{
    // The ring names P1 again at its end. The repeated vertex is not kept as a point but closes
    // the ring, so four B01 records give three points.
    const std::string text =
        std::string(kSite) + "D00,1,区画A,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nB01,3,P3,\r\nB01,1,P1,\r\nD99,\r\n";
    ReadResult r;
    Read(text, &r, false);
    EXPECT_EQ(r.result, 1);
    EXPECT_STREQ(r.list.title, "現場");
    EXPECT_EQ(r.list.GetNum(), 3);
    ASSERT_EQ(r.shapes.GetNum(), 2);
    auto* poly = dynamic_cast<VPoly*>(r.shapes.Get(0));
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->GetPtNum(), 3);
    EXPECT_EQ(poly->closed, 1);
    auto* label = dynamic_cast<VString*>(r.shapes.Get(1));
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->text, "区画A");
    // The label stands at the middle of the parcel's box, 0 to 10 both ways. The mean of the three
    // corners would be 3.33.
    EXPECT_DOUBLE_EQ(label->p1.x, 5);
    EXPECT_DOUBLE_EQ(label->p1.y, 5);

    ReadResult a;
    Read(text, &a, true);
    EXPECT_EQ(a.result, 1);
    // As an area element the parcel leaves no shapes behind, neither outline nor label; its name
    // becomes the title.
    EXPECT_EQ(a.shapes.GetNum(), 0);
    ASSERT_EQ(a.elements.GetNum(), 1);
    TestArea* area = a.Area(0);
    EXPECT_EQ(area->GetID(), 252u);
    EXPECT_STREQ(area->title, "区画A");
    ASSERT_EQ(area->rows.size(), 3u);
    EXPECT_STREQ(area->rows[1].name, "P2");
    // The vertex carries name and position but not the number, although the file gave 2.
    EXPECT_EQ(area->rows[1].ptNo, 0);
    EXPECT_EQ(area->rows[1].flags, 0x01);
}

// Rows of the same number are all kept; a vertex takes the first of them, also one the list held
// before the read.
TEST_F(VCadSIMATest, VerticesTakeTheFirstRowOfTheirNumber)
{
    ReadResult r;
    auto* before = new VCZWorkRec;
    before->ptNo = 3;
    before->name = "OLD3";
    before->x = 50;
    before->y = 50;
    before->flags = 0x01;
    r.list.AddRec(before);
    // These vertices have a number and no name, so the number alone decides which row they take.
    Read(std::string(kSite) + "A01,2,P2b,99,99,,\r\nD00,1,A,1,\r\nB01,1,\r\nB01,2,\r\nB01,3,\r\nD99,\r\n", &r, true);
    // One row from before, three of the site and the second row numbered 2: nothing is replaced or
    // merged.
    ASSERT_EQ(r.list.GetNum(), 5);
    ASSERT_EQ(r.elements.GetNum(), 1);
    const auto& rows = r.Area(0)->rows;
    ASSERT_EQ(rows.size(), 3u);
    // Number 2 stands at 10, 0 and again at 99, 99, and the earlier row wins. Number 3 goes to
    // OLD3, which was in the list before the site's P3.
    EXPECT_STREQ(rows[1].name, "P2");
    EXPECT_DOUBLE_EQ(rows[1].x, 10);
    EXPECT_STREQ(rows[2].name, "OLD3");
}

TEST_F(VCadSIMATest, ArcRecords)
{
    // A C01 record bends the side that starts at the vertex before it: 25 belongs to the side from
    // P2 to P3 and 10 to the closing side from P3 to P1.
    const std::string text = std::string(kSite) +
                             "D00,1,区画A,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nC01,1,25.0,\r\nB01,3,P3,\r\n"
                             "C01,0,10.0,\r\nD99,\r\n";
    ReadResult a;
    Read(text, &a, true);
    ASSERT_EQ(a.elements.GetNum(), 1);
    TestArea* area = a.Area(0);
    EXPECT_EQ(area->GetID(), 293u);
    ASSERT_EQ(area->rows.size(), 3u);
    EXPECT_DOUBLE_EQ(area->rows[1].r, 25.0);
    // Bit 0x04 is added to the position bit when the first field of C01 is 1. With 0, as for the
    // next vertex, the radius is stored but the bit stays clear.
    EXPECT_EQ(area->rows[1].flags, 0x05);
    EXPECT_DOUBLE_EQ(area->rows[2].r, 10.0);
    EXPECT_EQ(area->rows[2].flags, 0x01);

    ReadResult r;
    Read(text, &r, false);
    auto* poly = dynamic_cast<VPoly*>(r.shapes.Get(0));
    ASSERT_NE(poly, nullptr);
    EXPECT_FALSE(poly->IsArc(0));
    EXPECT_TRUE(poly->IsArc(1));
    EXPECT_TRUE(poly->IsArc(2)); // the closing segment
    // A two-point line with the same side, P2 to P3, as a measure for the arc. Its segment 0
    // corresponds to segment 1 of the parcel, and the negative radius gives the direction for a
    // first field of 1.
    VPoly expect;
    expect.AddPt(10, 0);
    expect.AddPt(0, 10);
    expect.SetHalf(0, -25.0, 1);
    EXPECT_NEAR(poly->Half(1)->x, expect.Half(0)->x, 1e-9);
    EXPECT_NEAR(poly->Half(1)->y, expect.Half(0)->y, 1e-9);
}

TEST_F(VCadSIMATest, LineBlocks)
{
    ReadResult open;
    // Line blocks become shapes even when parcels are asked for as elements.
    Read(std::string(kSite) + "F00,0,0,道路A,\r\nB01,1,\r\nB01,2,\r\nB01,3,\r\nF99,\r\n", &open, true);
    ASSERT_EQ(open.shapes.GetNum(), 2);
    auto* poly = dynamic_cast<VPoly*>(open.shapes.Get(0));
    EXPECT_EQ(poly->GetPtNum(), 3);
    EXPECT_EQ(poly->closed, 0);
    auto* label = dynamic_cast<VString*>(open.shapes.Get(1));
    EXPECT_STREQ(label->text, "道路A");
    // An open line has its label at the middle one of its three vertices, P2 at 10, 0, and not at
    // the middle of its box.
    EXPECT_DOUBLE_EQ(label->p1.x, 10);
    EXPECT_DOUBLE_EQ(label->p1.y, 0);

    ReadResult closed;
    // Returning to the first vertex closes the line, and its label then goes to the middle of the
    // box as for a parcel.
    Read(std::string(kSite) + "F00,0,0,道路A,\r\nB01,1,\r\nB01,2,\r\nB01,3,\r\nB01,1,\r\nF99,\r\n", &closed, false);
    poly = dynamic_cast<VPoly*>(closed.shapes.Get(0));
    EXPECT_EQ(poly->GetPtNum(), 3);
    EXPECT_EQ(poly->closed, 1);
    label = dynamic_cast<VString*>(closed.shapes.Get(1));
    EXPECT_DOUBLE_EQ(label->p1.x, 5);
}

// Damaged or out-of-order records are passed over and named with their lines; the rest is read.
TEST_F(VCadSIMATest, DamagedLinesAreReportedAndTheRestRead)
{
    ReadResult r;
    Read(std::string(kSite) +                     // lines 1-6
             "B01,1,\r\n"                         // 7: outside a block
             "D00,1,X,1,\r\nB01,1,\r\nB01,9,\r\n" // 8-10: 10 has no coordinates
             "B01,2,\r\nB01,3,\r\n"               // 11-12
             "D00,2,Y,1,\r\nB01,1,\r\n"           // 13-14: the block at 8 was never closed
             "D99,\r\nD99,\r\n",                  // 15: one vertex only; 16: outside
         &r, true);
    // Skipped lines do not fail the read: the three points are enough for a result of 1.
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.list.GetNum(), 3);
    EXPECT_EQ(r.elements.GetNum(), 0);
    std::vector<int> lines;
    for (const auto& s : VCadGetSIMASkippedLines()) lines.push_back(s.line);
    EXPECT_EQ(lines, (std::vector<int>{7, 10, 8, 15, 16}));
}

// A damaged number field would put the point or arc in a wrong place without a word: the line is
// left out and named, the rest is read.
TEST_F(VCadSIMATest, GarbledNumbersLeaveTheLineOut)
{
    // Each line is read after the site: taken says whether it becomes a fourth row, told whether
    // it is named as skipped. A garbled height is the one case with both.
    const struct {
        const char* line;
        bool taken;
        bool told;
    } rows[] = {
        {"A01,4,P4,1O0.0,5.0,,", false, true},
        {"A01,4,P4,100.0,y,,", false, true},
        {"A01,x4,P4,100.0,5.0,,", false, true},
        {"A01,4,P4,100.0m,5.0,,", false, true},
        {"A01,4,P4,100.0,5.0,h,", true, true}, // kept without its height
        {"A01,4,P4, 100.0 ,5.0,,", true, false},
        {"A01,4,P4, ,5.0,,", true, false}, // an empty field is a 0 the file asked for
    };
    for (const auto& row : rows) {
        ReadResult r;
        Read(std::string(kSite) + row.line + "\r\n", &r, false);
        ASSERT_EQ(r.list.GetNum(), row.taken ? 4 : 3) << row.line;
        if (row.taken) {
            // None of the kept rows has a height, so the height bit must be clear, also where the
            // field held a letter.
            EXPECT_EQ(r.list.Rec(3)->flags, 0x01) << row.line;
        }
        const auto& skipped = VCadGetSIMASkippedLines();
        ASSERT_EQ(skipped.size(), row.told ? 1u : 0u) << row.line;
        if (row.told) {
            EXPECT_EQ(skipped[0].line, 7) << row.line;
        }
    }

    // A garbled radius leaves the side straight and says so.
    ReadResult a;
    Read(std::string(kSite) + "D00,1,区画A,1,\r\nB01,1,\r\nB01,2,\r\nC01,1,r25,\r\nB01,3,\r\nD99,\r\n", &a, true);
    ASSERT_EQ(a.elements.GetNum(), 1);
    // With no arc left the parcel is of the straight type, as if the C01 record were not there.
    EXPECT_EQ(a.Area(0)->GetID(), 252u);
    ASSERT_EQ(VCadGetSIMASkippedLines().size(), 1u);
    EXPECT_EQ(VCadGetSIMASkippedLines()[0].line, 10);
}

// Numbers of every length a file may hold, signed, with leading zeros, padded and in exponent
// form, read as strtod reads them to the last bit, and point numbers as atoi reads them.
TEST_F(VCadSIMATest, NumbersReadAsTheCLibraryReadsThem)
{
    // A fixed seed makes a failure repeatable. The values are taken by remainder because the
    // results of the standard distributions differ between libraries.
    std::mt19937 rng(20261219);
    const auto digits = [&rng](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + rng() % 10);
        return s;
    };
    // The kind chooses the form: no decimals for multiples of 4, an exponent from -4 to 4 for
    // multiples of 7, a trailing blank for multiples of 5. Kind 35 has all three parts, as in
    // 12.5e-3 and a blank.
    const auto number = [&](int kind) {
        std::string s = rng() % 3 == 0 ? "-" : "";
        s += digits(1 + static_cast<int>(rng() % 10));
        if (kind % 4 != 0) s += "." + digits(1 + static_cast<int>(rng() % 9));
        if (kind % 7 == 0) s += "e" + std::to_string(static_cast<int>(rng() % 9) - 4);
        if (kind % 5 == 0) s += " ";
        return s;
    };
    std::string text;
    std::vector<std::string> fields;
    for (int i = 0; i < 3000; ++i) {
        std::string no = rng() % 4 == 0 ? "-" : "";
        no += digits(1 + static_cast<int>(rng() % 10));
        // Every third point number has decimals, which the reader must cut off as atoi does.
        if (i % 3 == 0) no += "." + digits(2);
        const std::string x = number(i), y = number(i / 2), h = number(i / 3);
        // Four fields per row, so those of row i start at i * 4. X, Y and height use i, i / 2 and
        // i / 3 as their kinds to mix the forms within a row.
        fields.insert(fields.end(), {no, x, y, h});
        text += "A01," + no + ",P," + x + "," + y + "," + h + ",\r\n";
    }
    ReadResult r;
    Read(text, &r, false);
    ASSERT_EQ(r.list.GetNum(), 3000);
    // Compares the bits, since == would take -0 and 0 for equal and miss a lost sign.
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int i = 0; i < 3000; ++i) {
        const VCZWorkRec* row = r.list.Rec(i);
        const std::string* f = &fields[static_cast<size_t>(i) * 4];
        EXPECT_EQ(row->ptNo, std::atoi(f[0].c_str())) << f[0];
        EXPECT_TRUE(same(row->x, std::strtod(f[1].c_str(), nullptr))) << f[1];
        EXPECT_TRUE(same(row->y, std::strtod(f[2].c_str(), nullptr))) << f[2];
        EXPECT_TRUE(same(row->h, std::strtod(f[3].c_str(), nullptr))) << f[3];
    }
}

TEST_F(VCadSIMATest, ParcelsWithoutAnAreaMakerFailTheRead)
{
    // Undoes what SetUp installed, for this test only.
    VCadSetSIMAAreaMaker(nullptr);
    ReadResult r;
    Read(std::string(kSite) + "D00,1,区画A,1,\r\nB01,1,\r\nB01,2,\r\nB01,3,\r\nD99,\r\n", &r, true);
    // The points alone could have been read, yet a parcel that cannot be made turns the whole read
    // into a 0.
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.elements.GetNum(), 0);
}

TEST_F(VCadSIMATest, ListWriterBytes)
{
    VCZWorkData list;
    list.title = "現場";
    auto add = [&](const char* name, double x, double y, double h, BYTE flags) {
        auto* row = new VCZWorkRec;
        row->name = name;
        row->x = x;
        row->y = y;
        row->h = h;
        row->flags = flags;
        list.AddRec(row);
    };
    add("P1", 1.23456, -2, 0, 0x01);
    // Has no position bit, so no line is written for it, but it still uses up a number: P3 goes
    // out as 3 and not as 2.
    add("", 0, 0, 0, 0x00);
    add("P3", 3, 4, 10.5, 0x03);
    // The first value is the number of decimals: three for the coordinates, so 1.23456 becomes
    // 1.235, and two for the height, so 10.5 becomes 10.50.
    VRound xy(3, 5, 1), h(2, 5, 1);
    CMemFile f;
    ASSERT_EQ(VCadWriteSIMA(&f, &list, &xy, &h), 1);
    EXPECT_EQ(TextOf(f), std::string("G00,01,現場,\r\nA00,\r\nA01,1,P1,1.235,-2.000,,\r\n"
                                     "A01,3,P3,3.000,4.000,10.50,\r\nA99,\r\n"));
    // The title goes out in Shift-JIS, byte for byte.
    EXPECT_EQ(TextOf(f).substr(7, 4), std::string("\x8C\xBB\x8F\xEA"));

    // Read back: the written points, with their heights where they had one.
    ReadResult r;
    // The write leaves the position at the end of the file, so a read without this would find
    // nothing.
    f.Seek(0, CFile::begin);
    r.result = VCadReadSIMA(&f, &r.list, &r.shapes, 0);
    EXPECT_EQ(r.result, 1);
    EXPECT_TRUE(VCadGetSIMASkippedLines().empty());
    EXPECT_STREQ(r.list.title, "現場");
    ASSERT_EQ(r.list.GetNum(), 2);
    EXPECT_STREQ(r.list.Rec(0)->name, "P1");
    // What comes back is the rounded value of the file, not the 1.23456 of the list.
    EXPECT_DOUBLE_EQ(r.list.Rec(0)->x, 1.235);
    EXPECT_DOUBLE_EQ(r.list.Rec(0)->y, -2);
    EXPECT_EQ(r.list.Rec(0)->flags, 0x01);
    EXPECT_STREQ(r.list.Rec(1)->name, "P3");
    EXPECT_DOUBLE_EQ(r.list.Rec(1)->h, 10.5);
    EXPECT_EQ(r.list.Rec(1)->flags, 0x03);
}

TEST_F(VCadSIMATest, PointTableWriterBytes)
{
    CalcPage page;
    // Number 2 is left free. The table then has nothing to write for it, and the points after the
    // gap keep their own numbers.
    page.Add(1, "A1", 10, 20);
    const double h = 5.5;
    const VPt at{30, 40};
    page.Add(3, "A3", &at, &h);
    page.Add(4, "A4", nullptr);
    VCadZahyo table;
    table.Init(page.cdb.get());
    VRound xy(3, 5, 1), hr(3, 5, 1);
    CMemFile f;
    ASSERT_EQ(VCadWriteSIMA(&f, "T", &table, &xy, &hr), 1);
    // A4 has no position, but its line is still written with empty fields so that number and name
    // survive.
    EXPECT_EQ(TextOf(f), std::string("G00,01,T,\r\nA00,\r\nA01,1,A1,10.000,20.000,,\r\n"
                                     "A01,3,A3,30.000,40.000,5.500,\r\nA01,4,A4,,,,\r\nA99,\r\n"));

    // Read back: every point under its own number; the one without position lands at 0, 0.
    ReadResult r;
    f.Seek(0, CFile::begin);
    r.result = VCadReadSIMA(&f, &r.list, &r.shapes, 0);
    ASSERT_EQ(r.list.GetNum(), 3);
    EXPECT_EQ(r.list.Rec(1)->ptNo, 3);
    EXPECT_STREQ(r.list.Rec(1)->name, "A3");
    EXPECT_DOUBLE_EQ(r.list.Rec(1)->x, 30);
    EXPECT_DOUBLE_EQ(r.list.Rec(1)->h, 5.5);
    EXPECT_EQ(r.list.Rec(2)->ptNo, 4);
    // Once read back, the point counts as having a position, because empty coordinate fields read
    // as 0.
    EXPECT_EQ(r.list.Rec(2)->flags, 0x01);
}

TEST_F(VCadSIMATest, ParcelWriterBytesAndRoundTrip)
{
    CalcPage page;
    page.Add(1, "P1", 0, 0);
    page.Add(2, "P2", 10, 0);
    page.Add(3, "P3", 10, 10);
    VCadZahyo table;
    table.Init(page.cdb.get());
    // Points the table lacks are numbered from n + 1, so the expected text is built on the table's
    // own count rather than on the three points added.
    const int n = table.GetNum();

    // The writer takes 252 and 293 and passes over 257. The parcel number is the place in the
    // buffer, so arcs is written as 3 even though the second element gives no parcel.
    TestArea area(252), other(257), arcs(293);
    area.title = "区画1";
    for (auto [name, x, y] :
         {std::tuple<const char*, double, double>{"P1", 0, 0}, {"P2", 10, 0}, {"P3", 10, 10}, {"Q", 0, 10}})
        area.rows.push_back(VSimaAreaRow{0, name, x, y, 0.0, 0x01});
    arcs.title = "区画3";
    arcs.rows.push_back(VSimaAreaRow{0, "P1", 0, 0, 0.0, 0x01});
    // Arc bit and radius on the row of P2 make the writer put a C01 record after that vertex.
    arcs.rows.push_back(VSimaAreaRow{0, "P2", 10, 0, 12.0, 0x05});
    arcs.rows.push_back(VSimaAreaRow{0, "P3", 10, 10, 0.0, 0x01});
    // A row without the position bit ends one ring and starts the next; each ring becomes a parcel
    // with the same number and title.
    arcs.rows.push_back(VSimaAreaRow{0, "", 0, 0, 0.0, 0x00}); // ring break
    arcs.rows.push_back(VSimaAreaRow{0, "P1", 0, 0, 0.0, 0x01});
    arcs.rows.push_back(VSimaAreaRow{0, "Q", 0, 10, 0.0, 0x01});
    arcs.rows.push_back(VSimaAreaRow{0, "P3", 10, 10, 0.0, 0x01});
    VBuffer elements;
    // The cast to VSurvCompElm comes before the one to an integer, as this is the type the pointer
    // is turned back into. The buffer does not own the elements, which live on the stack here.
    elements.Add(reinterpret_cast<LONGLONG>(static_cast<VSurvCompElm*>(&area)));
    elements.Add(reinterpret_cast<LONGLONG>(static_cast<VSurvCompElm*>(&other)));
    elements.Add(reinterpret_cast<LONGLONG>(static_cast<VSurvCompElm*>(&arcs)));

    VRound xy(3, 5, 1);
    CMemFile f;
    ASSERT_EQ(VCadWriteSIMA_KK(&f, "現場", &table, &elements, &xy, &xy), 1);
    CString q1, q2;
    q1.Format("%d", n + 1);
    q2.Format("%d", n + 2);
    // Q stands in both areas and the table lacks it, so it gets two coordinate rows, n + 1 and n +
    // 2. Both parcels still refer to n + 1, the first that matches.
    const std::string expected =
        std::string("G00,01,現場,\r\nA00,\r\n") + "A01,1,P1,0.000,0.000,,\r\n" + "A01,2,P2,10.000,0.000,,\r\n" +
        "A01,3,P3,10.000,10.000,,\r\n" + "A01," + q1.GetString() + ",Q,0.000,10.000,,\r\n" + "A01," + q2.GetString() +
        ",Q,0.000,10.000,,\r\n" + "A99,\r\n" + "Z00,画地,\r\nD00,1,区画1,1,\r\n" +
        "B01,1,P1,\r\nB01,2,P2,\r\nB01,3,P3,\r\nB01," + q1.GetString() + ",Q,\r\nD99,\r\n" +
        "Z00,画地,\r\nD00,3,区画3,1,\r\n" + "B01,1,P1,\r\nB01,2,P2,\r\nC01,1,12.000,\r\n" + "B01,3,P3,\r\nD99,\r\n" +
        "Z00,画地,\r\nD00,3,区画3,1,\r\n" + "B01,1,P1,\r\nB01," + q1.GetString() + ",Q,\r\nB01,3,P3,\r\nD99,\r\n";
    EXPECT_EQ(TextOf(f), expected);

    // Read back: the same points, and every ring as a parcel of its own with its vertices and arc.
    ReadResult r;
    f.Seek(0, CFile::begin);
    r.result = VCadReadSIMA2(&f, &r.list, &r.shapes, &r.elements, 0);
    EXPECT_EQ(r.result, 1);
    EXPECT_TRUE(VCadGetSIMASkippedLines().empty());
    // The three table points and the two rows of Q, which are not merged on reading.
    ASSERT_EQ(r.list.GetNum(), 5);
    EXPECT_STREQ(r.list.Rec(3)->name, "Q");
    // Two elements were written, but the one with a ring break comes back as two.
    ASSERT_EQ(r.elements.GetNum(), 3);
    TestArea* back[3] = {r.Area(0), r.Area(1), r.Area(2)};
    EXPECT_STREQ(back[0]->title, "区画1");
    ASSERT_EQ(back[0]->rows.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_STREQ(back[0]->rows[i].name, area.rows[i].name);
        EXPECT_DOUBLE_EQ(back[0]->rows[i].x, area.rows[i].x);
        EXPECT_DOUBLE_EQ(back[0]->rows[i].y, area.rows[i].y);
    }
    // Only the ring with the arc returns as 293; the other ring of the same element has straight
    // sides and is 252.
    EXPECT_EQ(back[1]->GetID(), 293u);
    ASSERT_EQ(back[1]->rows.size(), 3u);
    EXPECT_DOUBLE_EQ(back[1]->rows[1].r, 12.0);
    EXPECT_EQ(back[1]->rows[1].flags, 0x05);
    EXPECT_EQ(back[2]->GetID(), 252u);
    ASSERT_EQ(back[2]->rows.size(), 3u);
    EXPECT_STREQ(back[2]->rows[1].name, "Q");
}

TEST_F(VCadSIMATest, EmptyTableAndAllBreaks)
{
    TestArea area(252), breaks(252);
    area.title = "A";
    // The last row repeats the first, as a ring closed by hand would.
    for (auto [name, x, y] : {std::tuple<const char*, double, double>{"P1", 0, 0}, {"P2", 1, 0}, {"P1", 0, 0}})
        area.rows.push_back(VSimaAreaRow{0, name, x, y, 0.0, 0x01});
    // An empty row counts as a break, so this element has no vertices and must give no parcel
    // block at all.
    breaks.rows.push_back(VSimaAreaRow{});
    VBuffer elements;
    elements.Add(reinterpret_cast<LONGLONG>(static_cast<VSurvCompElm*>(&area)));
    elements.Add(reinterpret_cast<LONGLONG>(static_cast<VSurvCompElm*>(&breaks)));
    VRound xy(1, 5, 1);
    CMemFile f;
    // Without a table the extra points are numbered from 1. The repeated P1 gets a coordinate row
    // of its own, 3, while its vertex record goes back to 1.
    ASSERT_EQ(VCadWriteSIMA_KK(&f, "T", nullptr, &elements, &xy, &xy), 1);
    EXPECT_EQ(TextOf(f), std::string("G00,01,T,\r\nA00,\r\nA01,1,P1,0.0,0.0,,\r\nA01,2,P2,1.0,0.0,,\r\n"
                                     "A01,3,P1,0.0,0.0,,\r\nA99,\r\nZ00,画地,\r\nD00,1,A,1,\r\n"
                                     "B01,1,P1,\r\nB01,2,P2,\r\nB01,1,P1,\r\nD99,\r\n"));
}

// Every vertex gets the number a scan of the table in slot order, then of the extra points, would
// give it: names repeated at several positions, positions within the tolerance of each other in
// X or in Y, points of the same name and place in several slots, and vertices the table lacks,
// some shared. The expected file is built here by that scan.
TEST_F(VCadSIMATest, ParcelNumbersAreThoseOfTheFirstMatchingPoint)
{
    std::mt19937 rng(20261228);
    const double tol = VGetZero();
    CalcPage page;
    struct Pt {
        std::string name;
        double x, y;
    };
    std::vector<Pt> pts;
    // 600 points share 150 names on a grid of 40 by 40, so a name stands at about four places and
    // now and then twice at the same one.
    for (int i = 0; i < 600; ++i) {
        // Values in braces are worked out from left to right, so the three draws keep their order
        // and the points are the same on every run.
        Pt p{"N" + std::to_string(rng() % 150), static_cast<double>(rng() % 40), static_cast<double>(rng() % 40)};
        if (i % 7 == 0) p.x += tol * 0.25;  // within the tolerance of its neighbour
        if (i % 11 == 0) p.y -= tol * 0.25; // and in Y, on one X
        pts.push_back(p);
        // Point number i + 1 lands in slot i, which lets the scan below use pts in place of the
        // table.
        page.Add(static_cast<unsigned>(i + 1), p.name.c_str(), p.x, p.y);
    }
    VCadZahyo table;
    table.Init(page.cdb.get());
    const int n = table.GetNum();
    ASSERT_EQ(n, 600);
    // The name must be equal and each axis must differ by less than the tolerance on its own; it
    // is not a distance between the points.
    auto same = [&](const VSimaAreaRow& r, const std::string& name, double x, double y) {
        return r.name == CString(name) && std::fabs(r.x - x) < tol && std::fabs(r.y - y) < tol;
    };
    auto inTable = [&](const VSimaAreaRow& r) {
        for (int i = 0; i < n; ++i)
            if (same(r, pts[static_cast<size_t>(i)].name, pts[static_cast<size_t>(i)].x, pts[static_cast<size_t>(i)].y))
                return i + 1;
        // Numbers start at 1, so 0 is free to mean that the table lacks the point.
        return 0;
    };

    std::vector<std::unique_ptr<TestArea>> areas;
    VBuffer elements;
    for (int a = 0; a < 40; ++a) {
        areas.push_back(std::make_unique<TestArea>(252));
        areas.back()->title = CString("A" + std::to_string(a));
        for (int v = 0; v < 12; ++v) {
            VSimaAreaRow r{0, "", 0, 0, 0.0, 0x01};
            const Pt& p = pts[rng() % pts.size()];
            // One vertex in five gets a random name at a place chosen for another point, which
            // mostly leaves it without a match.
            r.name = CString(rng() % 5 == 0 ? "N" + std::to_string(rng() % 150) : p.name);
            // Half the tolerance here and the quarter a point may carry add up to 0.75, so a
            // shifted vertex still matches on X. The move by 1 in Y is far outside.
            r.x = p.x + (rng() % 3 == 0 ? tol * 0.5 : 0.0);
            r.y = rng() % 9 == 0 ? p.y + 1 : p.y;
            areas.back()->rows.push_back(r);
        }
        // The buffer holds the bare address, so areas must keep every element alive until the file
        // is written.
        elements.Add(reinterpret_cast<LONGLONG>(static_cast<VSurvCompElm*>(areas.back().get())));
    }

    // One entry for each vertex the table lacks, in the order of the elements and without merging
    // equal ones, as the coordinate rows are written.
    std::vector<VSimaAreaRow> extra;
    for (const auto& a : areas)
        for (const VSimaAreaRow& r : a->rows)
            if (!inTable(r)) extra.push_back(r);
    // Without such vertices the numbering after the table would not be tested at all.
    ASSERT_FALSE(extra.empty());
    VRound xy(3, 5, 1);
    // Uses the same rounding object as the writer, so a difference in the files comes from the
    // numbers and not from the format.
    auto num = [&](double v) {
        CString s;
        xy.ToText(v, &s);
        return s;
    };
    std::string expected = "G00,01,T,\r\nA00,\r\n";
    char line[128];
    for (int i = 0; i < n; ++i) {
        // The strings made by num live until the end of the whole statement, so their pointers
        // stay valid during the call.
        std::snprintf(line, sizeof line, "A01,%d,%s,%s,%s,,\r\n", i + 1, pts[static_cast<size_t>(i)].name.c_str(),
                      num(pts[static_cast<size_t>(i)].x).GetString(), num(pts[static_cast<size_t>(i)].y).GetString());
        expected += line;
    }
    for (size_t i = 0; i < extra.size(); ++i) {
        std::snprintf(line, sizeof line, "A01,%d,%s,%s,%s,,\r\n", n + 1 + static_cast<int>(i),
                      extra[i].name.GetString(), num(extra[i].x).GetString(), num(extra[i].y).GetString());
        expected += line;
    }
    expected += "A99,\r\n";
    for (size_t a = 0; a < areas.size(); ++a) {
        std::snprintf(line, sizeof line, "Z00,画地,\r\nD00,%d,A%d,1,\r\n", static_cast<int>(a + 1),
                      static_cast<int>(a));
        expected += line;
        for (const VSimaAreaRow& r : areas[a]->rows) {
            int no = inTable(r);
            // Runs only if the table had no match, and stops at the first that fits. A vertex
            // shared by several parcels thus gets the number of its first extra row.
            for (size_t i = 0; !no && i < extra.size(); ++i)
                if (same(r, extra[i].name.GetString(), extra[i].x, extra[i].y)) no = n + 1 + static_cast<int>(i);
            std::snprintf(line, sizeof line, "B01,%d,%s,\r\n", no, r.name.GetString());
            expected += line;
        }
        expected += "D99,\r\n";
    }
    CMemFile f;
    ASSERT_EQ(VCadWriteSIMA_KK(&f, "T", &table, &elements, &xy, &xy), 1);
    // Compared inside EXPECT_TRUE, so a difference prints this message instead of two files of
    // more than a thousand lines.
    EXPECT_TRUE(TextOf(f) == expected) << "the numbers differ from a scan in order";
}
