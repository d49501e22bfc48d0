// The coordinate list as a stored calculation: its record, its figure, its report pages, CSV and
// HTML.

#include "VCZWorkData.h"
#include "CMemFile.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCadJkn.h"
#include "VCadZahyo.h"
#include "VChooser.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintJkn.h"
#include "VMessageBox.h"
#include "VOpenUrl.h"
#include "VRect.h"
#include "VString.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompHtmlReaders.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include "VTestBytes.h"
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class ByteBuilder : public VByteBuilderT<ByteBuilder> {};

// Allocates a row with new for AddRec to take; no test deletes one. The height comes by pointer so
// that null can mean "no height": h then keeps its constructed value and the height bit stays off.
// A non-null height is copied at once, so a loop local may be passed, and VCZWORK_REC_H is added
// to whatever flags were given. Flags of 0 make a row that holds no point.
VCZWorkRec* Row(const char* name, double x, double y, const double* h = nullptr, const char* remark = "",
                BYTE flags = VCZWORK_REC_PT, std::int32_t ptNo = 0)
{
    auto* r = new VCZWorkRec;
    r->name = name;
    r->x = x;
    r->y = y;
    r->remark = remark;
    r->flags = flags;
    r->ptNo = ptNo;
    if (h) {
        r->h = *h;
        r->flags |= VCZWORK_REC_H;
    }
    return r;
}

// The length is passed explicitly, so the copy does not stop at an embedded zero byte.
std::string Text(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

// Runs the writer against a memory file and hands back its raw bytes, so line ends and encoding
// can be compared exactly. The check inside is non-fatal: after a failed write the caller still
// gets what was written so far.
std::string Csv(VCZWorkData& z)
{
    CMemFile f;
    EXPECT_EQ(z.OutputCSV(&f), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

std::string Html(VCZWorkData& z, const CString& image = CString())
{
    CMemFile f;
    EXPECT_EQ(z.OutputHtml(&f, image), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

// Copies the bytes out of the record, so the result stays valid when the record's data is later
// replaced. The record must hold VCALC_KEY_DATA.
Bytes StoredData(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    return Bytes(p, p + rec->GetUserDataSize(VCALC_KEY_DATA));
}

// The list is a member of the derived struct, so it is built after the document it is initialised
// with and destroyed before it. The constructor uses EXPECT because the ASSERT macros return from
// the function, which a constructor does not allow.
struct ListDoc : VSurvCompDoc {
    VCZWorkData z;
    ListDoc() { EXPECT_EQ(z.Init(&man, nullptr), 1); }
};

// A named constant rather than a literal, because Row takes the height by address.
const double kH1 = 10.0;

} // namespace

// The stored form of version 4, byte for byte; it reloads, its check bits are not stored back,
// and the calc work is registered with its figure and its times.
TEST(VCZWorkData, StoresAndReloadsAsCalcRecord)
{
    ListDoc d;
    d.z.title = "街区A";
    d.z.SetZWFlag(0x05);
    d.z.AddRec(Row("P1", 100.5, 200.25, &kH1, "杭", VCZWORK_REC_PT | VCZWORK_REC_NONAME | 0x04, 7));
    d.z.AddRec(Row("P2", -1.0, 2.0));
    d.z.AddRec(Row("", 0.0, 0.0, nullptr, "", 0));
    // Sorting before storing fixes the row numbers the figure is tagged with: the nameless row
    // moves to 0, P1 to 1 and P2 to 2.
    d.z.Sort(0);

    // Null asks for a new record; further down an existing record is passed and comes back itself.
    VGdbRec* rec = d.z.StoreCalcWork(nullptr);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->TypeNo(), 257);
    EXPECT_EQ(rec->GetName(), CString("街区A"));
    // The mask picks three bits that must all be set; other flag bits may have any value.
    EXPECT_EQ(rec->GetFlag() & 0x1A0, 0x1A0u);
    EXPECT_EQ(rec->GetParent(), d.calc);
    EXPECT_TRUE(rec->IsUserData(VCALC_KEY_TIME_C));
    EXPECT_TRUE(rec->IsUserData(VCALC_KEY_TIME_U));
    EXPECT_EQ(d.work.RecToIdx(rec), 0);

    ByteBuilder e;
    // Header: version, sort mode, list flag byte, row count. The rows follow directly, with no
    // padding.
    e.i32(4).u8(0).u8(0x05).i32(3);
    // Sort mode 0 puts the empty name first.
    e.i32(0).str("").f64(0).f64(0).f64(0).u8(0).str("");
    // 0x17 joins the point bit, the height bit Row added, the 0x04 and the no-name bit. Loading
    // keeps just the low three bits, so the same row comes back below as 0x07.
    e.i32(7).str("P1").f64(100.5).f64(200.25).f64(10.0).u8(0x17).str("杭");
    e.i32(0).str("P2").f64(-1.0).f64(2.0).f64(0.0).u8(0x01).str("");
    EXPECT_EQ(StoredData(rec), e.get());

    // The figure: one point record per row that holds a point, tagged with its row.
    auto* work = static_cast<VGdbTbl*>(rec);
    // Three rows but two point records, since the nameless row has flags 0 and draws nothing.
    ASSERT_EQ(work->GetDataNum(), 2);
    EXPECT_EQ(work->GetData(0)->TypeNo(), VCALC_TYPE_ZAHYO);
    // The tag is the row's index in the sorted list, not the point's position in the figure: the
    // first point belongs to row 1.
    EXPECT_EQ(VSurvCompElmGetNo(work->GetData(0)), 1);
    EXPECT_EQ(VSurvCompElmGetNo(work->GetData(1)), 2);

    // A second list does the reading, so nothing left in the first can hide a field that was not
    // stored.
    VCZWorkData back;
    ASSERT_EQ(back.Init(&d.man, nullptr), 1);
    ASSERT_EQ(back.GetVGdbRecCalcData(rec), 1);
    EXPECT_EQ(back.title, CString("街区A"));
    EXPECT_EQ(back.GetZWFlag(), 0x05);
    ASSERT_EQ(back.GetNum(), 3);
    EXPECT_EQ(back.Rec(1)->flags, 0x07);
    EXPECT_EQ(back.Rec(1)->ptNo, 7);
    EXPECT_EQ(back.Rec(1)->remark, CString("杭"));

    // Rewritten in place: the same record, new data, the figure rebuilt.
    back.DelRec(0);
    // With the nameless row deleted, P1 is row 0. The point count staying at 2 shows that the old
    // figure was replaced rather than added to, and the first tag dropping from 1 to 0 shows that
    // it was rebuilt from the new rows.
    ASSERT_EQ(back.StoreCalcWork(rec), rec);
    EXPECT_EQ(d.calc->GetDataNum(), 1);
    EXPECT_EQ(work->GetDataNum(), 2);
    EXPECT_EQ(VSurvCompElmGetNo(work->GetData(0)), 0);
}

// A list longer than the figure is drawn at a time still gets one point record per point row,
// in row order, each with its row, name and height; rows without a point get none.
TEST(VCZWorkData, LongListDrawsEveryPointOnceInRowOrder)
{
    ListDoc d;
    const int rows = 9000;
    for (int i = 0; i < rows; ++i) {
        const double h = i * 0.5;
        const CString name = CString("P") + std::to_string(i).c_str();
        // Rows 2, 5, 8 and so on hold no point, and odd rows that do hold one also get a height.
        // Of 9000 rows, 3000 are blank and 6000 must be drawn.
        d.z.AddRec(i % 3 == 2 ? Row("", 0, 0, nullptr, "", 0) : Row(name.GetString(), i, -i, i % 2 ? &h : nullptr));
    }
    VGdbRec* rec = d.z.StoreCalcWork(nullptr);
    ASSERT_TRUE(rec);
    auto* work = static_cast<VGdbTbl*>(rec);
    ASSERT_EQ(work->GetDataNum(), rows - rows / 3);
    // k counts points while i counts rows. They part at the first blank row: row 3 is point 2.
    int k = 0;
    for (int i = 0; i < rows; ++i) {
        if (i % 3 == 2) continue;
        const VGdbRec* point = work->GetData(k++);
        ASSERT_EQ(VSurvCompElmGetNo(point), i);
        EXPECT_EQ(point->GetName(), CString("P") + std::to_string(i).c_str());
        // IsUserData is compared with i % 2 directly, so it must give exactly 1 for an odd row,
        // which has a height, and 0 for an even one.
        EXPECT_EQ(point->IsUserData(VCALC_KEY_H), i % 2);
    }
}

// A list let go as its points are drawn gives the same record, byte for byte with its figure,
// as one that keeps its rows, over several of the figure's batches; it is empty afterwards.
TEST(VCZWorkData, RecordOfAListLetGoIsTheSameRecord)
{
    ListDoc kept, released;
    for (int i = 0; i < 9000; ++i) {
        const double h = i * 0.25;
        const CString name = CString("P") + std::to_string(i).c_str();
        // Both lists get the same values but separate Row objects, because one list lets its rows
        // go while the other must still hold all of its own. Blank rows, remarks, heights and
        // point numbers recur at different intervals, so the rows differ in more than their names.
        for (VCZWorkData* z : {&kept.z, &released.z})
            z->AddRec(i % 5 == 4
                          ? Row("", 0, 0, nullptr, "", 0)
                          : Row(name.GetString(), i, -i, i % 2 ? &h : nullptr, i % 7 ? "" : "r", VCZWORK_REC_PT, i));
    }
    // Neither record is added to a document, so the test owns both and the smart pointers delete
    // them.
    const std::unique_ptr<VGdbRec> a(kept.z.CreateVGdbRec());
    const std::unique_ptr<VGdbRec> b(released.z.CreateVGdbRecReleasingRows());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(released.z.GetNum(), 0);
    EXPECT_EQ(kept.z.GetNum(), 9000);
    CMemFile fa, fb;
    ASSERT_EQ(a->Write(&fa, nullptr), 1);
    ASSERT_EQ(b->Write(&fb, nullptr), 1);
    // Every fifth row is blank: 9000 - 1800 = 7200 points.
    EXPECT_EQ(static_cast<const VGdbTbl*>(b.get())->GetDataNum(), 9000 - 9000 / 5);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both buffers, which hold
    // thousands of points.
    EXPECT_TRUE(fa.Bytes() == fb.Bytes());
}

// Every version the reader knows loads; what it lacks takes its defaults; it goes back as 4.
TEST(VCZWorkData, ReadsEveryStoredVersion)
{
    for (std::int32_t version = 1; version <= 3; ++version) {
        ListDoc d;
        ByteBuilder e;
        // The layout grew by version: the list flag byte is there from 3 on and the point number
        // from 2 on. None of these three versions has a remark, so it must load as empty.
        e.i32(version).u8(2);
        if (version >= 3) e.u8(0x02);
        e.i32(1);
        if (version >= 2) e.i32(12);
        // The flag byte has high bits set on purpose; loading must cut 0xF3 down to 0x03.
        e.str("A7").f64(1.5).f64(2.5).f64(3.5).u8(0xF3);
        VGdbRec* rec = VCadCreateCalcWork(257);
        rec->SetName("old");
        rec->SetUserData(VCALC_KEY_DATA, e.get().data(), static_cast<DWORD>(e.get().size()));
        d.calc->AddData(rec);

        ASSERT_EQ(d.z.GetVGdbRecCalcData(rec), 1) << version;
        EXPECT_EQ(d.z.GetSortMode(), 2);
        EXPECT_EQ(d.z.GetZWFlag(), version >= 3 ? 0x02 : 0x00);
        ASSERT_EQ(d.z.GetNum(), 1);
        EXPECT_EQ(d.z.Rec(0)->ptNo, version >= 2 ? 12 : 0);
        EXPECT_EQ(d.z.Rec(0)->flags, 0x03);
        EXPECT_TRUE(d.z.Rec(0)->remark.IsEmpty());

        // Stores into the same record, replacing the old-version bytes that were just read.
        ASSERT_EQ(d.z.SetVGdbRecCalcData(rec), 1);
        const Bytes now = StoredData(rec);
        std::int32_t v = 0;
        // The version is the first four bytes of the data; memcpy reads it without relying on the
        // buffer's alignment.
        std::memcpy(&v, now.data(), 4);
        EXPECT_EQ(v, 4);
    }
}

// A damaged record is refused and the list keeps what it held.
TEST(VCZWorkData, DamagedRecordsAreRefused)
{
    ListDoc d;
    d.z.AddRec(Row("KEEP", 1, 2));
    d.z.title = "keep";
    VGdbRec* rec = VCadCreateCalcWork(257);
    d.calc->AddData(rec);
    EXPECT_EQ(d.z.GetVGdbRecCalcData(rec), 0); // no data at all

    ByteBuilder good;
    // A well-formed record of two rows that the damaged ones are made from. It is not loaded
    // itself, as that would replace the KEEP row the checks below look for.
    good.i32(4).u8(0).u8(0).i32(2);
    for (const char* n : {"A", "B"}) good.i32(0).str(n).f64(1).f64(2).f64(3).u8(1).str("r");
    std::vector<Bytes> bad;
    // The versions just outside the readable range of 1 to 4.
    for (std::int32_t v : {0, 5}) {
        Bytes b = good.get();
        std::memcpy(b.data(), &v, 4);
        bad.push_back(b);
    }
    // The header takes 4 + 1 + 1 + 4 = 10 bytes, so the cuts fall inside the version, inside the
    // row count, inside the first row, and one byte before the end of the last remark.
    for (size_t cut : {size_t(3), size_t(8), size_t(20), good.get().size() - 1})
        bad.emplace_back(good.get().begin(), good.get().begin() + static_cast<long>(cut));
    ByteBuilder huge;
    // Announces over two thousand million rows and supplies none; the count has to be refused, not
    // believed.
    huge.i32(4).u8(0).u8(0).i32(0x7FFFFFFF);
    bad.push_back(huge.get());
    ByteBuilder longName;
    // One row whose name claims a length of 1 << 30 bytes, with nothing after it.
    longName.i32(4).u8(0).u8(0).i32(1).i32(0).i32(1 << 30);
    bad.push_back(longName.get());
    // The same list takes all the damaged records in turn, so a load that emptied or half filled
    // it before failing shows up at once.
    for (size_t i = 0; i < bad.size(); ++i) {
        rec->SetUserData(VCALC_KEY_DATA, bad[i].data(), static_cast<DWORD>(bad[i].size()));
        EXPECT_EQ(d.z.GetVGdbRecCalcData(rec), 0) << i;
        ASSERT_EQ(d.z.GetNum(), 1) << i;
        EXPECT_EQ(d.z.Rec(0)->name, CString("KEEP"));
        EXPECT_EQ(d.z.title, CString("keep"));
    }
}

// Rows without a point are left out, and an empty title falls back to the default heading. Without
// the remark column a row that has no height simply ends after Y; with it the empty height keeps
// its comma, as in "P2,1.000,2.000,,R", so that the remark stays in its own column. Inside a
// quoted field each quote is doubled.
TEST(VCZWorkData, CsvIsWrittenByteForByte)
{
    ListDoc d;
    d.z.AddRec(Row("P1", 100.5, 200.25, &kH1));
    d.z.AddRec(Row("P2", 1, 2));
    d.z.AddRec(Row("skip", 1, 2, nullptr, "", 0));
    EXPECT_EQ(Csv(d.z), "座標リスト\r\n\r\n測点名,X座標,Y座標,標高\r\n"
                        "P1,100.500,200.250,10.000\r\n"
                        "P2,1.000,2.000\r\n");

    // With the remark column; a field holding a separator or a quote is quoted.
    d.z.title = "一覧";
    d.z.SetZWFlag(VCZWORK_FLAG_REMARK);
    d.z.Rec(1)->remark = "R";
    d.z.Rec(0)->name = "A,1";
    d.z.Rec(0)->remark = "he said \"x\"";
    EXPECT_EQ(Csv(d.z), "一覧\r\n\r\n測点名,X座標,Y座標,標高,備考\r\n"
                        "\"A,1\",100.500,200.250,10.000,\"he said \"\"x\"\"\"\r\n"
                        "P2,1.000,2.000,,R\r\n");
}

// Unlike the CSV, the table keeps a row that holds no point: it gets its number and four empty
// cells, so P3 is still number 3. Empty cells are centred while filled ones are aligned left for
// the name and right for numbers.
TEST(VCZWorkData, HtmlIsWrittenByteForByte)
{
    ListDoc d;
    d.z.title = "T1";
    d.z.AddRec(Row("P1", 100.5, 200.25, &kH1));
    d.z.AddRec(Row("", 0, 0, nullptr, "", 0));
    d.z.AddRec(Row("P3", 1, 2));
    const std::string th = "      <TH valign = \"bottom\"";
    const std::string thTail = " align = \"center\" bgcolor = \"#00cccc\" text = \"#000000\"><BIG>";
    auto td = [](const char* align, const char* text) {
        return std::string("      <TD valign = \"middle\" align = \"") + align +
               "\" bgcolor = \"#ffffff\" text = \"#000000\">" + text + "<BR></TD>\r\n";
    };
    std::string e = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<HTML>\r\n"
                    "<HEAD>\r\n"
                    "<META http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
                    "<META http-equiv=\"Content-Style-Type\" content=\"text/css\">\r\n"
                    "<TITLE>T1</TITLE>\r\n</HEAD>\r\n"
                    "<BODY bgcolor = \"#ffffff\" text = \"#000000\" link = \"#0000ff\" vlink = \"#000099\" alink = "
                    "\"#ff0000\">\r\n"
                    "<P align = \"center\"><FONT color = \"#000000\"><BIG><BIG>T1</BIG></BIG></FONT></P>\r\n"
                    "<TABLE width = \"95%\" border = \"1\" cellspacing = \"2\" cellpadding = \"2\" bgcolor = "
                    "\"#ffffcc\">\r\n"
                    "  <TBODY>\r\n    <TR>\r\n";
    e += th + " width = \"40\"" + thTail + "&#8470;<BR></BIG></TH>\r\n";
    e += th + thTail + "測点名<BR></BIG></TH>\r\n";
    for (const char* h : {"X座標", "Y座標", "標高"}) e += th + " width = \"120\"" + thTail + h + "<BR></BIG></TH>\r\n";
    e += "    </TR>\r\n    <TR>\r\n";
    e += td("right", "1") + td("left", "P1") + td("right", "100.500") + td("right", "200.250") + td("right", "10.000");
    e += "    </TR>\r\n    <TR>\r\n";
    e += td("right", "2") + td("center", "") + td("center", "") + td("center", "") + td("center", "");
    e += "    </TR>\r\n    <TR>\r\n";
    e += td("right", "3") + td("left", "P3") + td("right", "1.000") + td("right", "2.000") + td("center", "");
    e += "    </TR>\r\n  </TBODY>\r\n</TABLE>\r\n";
    // Of the image path given below, just the file name reaches the page, so the report finds its
    // picture in its own folder.
    e += "<P align = \"center\"><IMG src = \"T1001n.jpeg\" border = \"0\" ismap></P>\r\n";
    e += "</BODY>\r\n</HTML>";
    EXPECT_EQ(Html(d.z, "/some/folder/T1001n.jpeg"), e);
}

// A real parser reads the report without complaint, the declared Shift_JIS decodes, and texts
// from survey files cannot inject markup.
TEST(VCZWorkData, HtmlPassesAnHtmlParser)
{
    // The test needs outside reader programs and is skipped, with the missing ones named, where
    // they are not installed.
    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << readers.Missing();
    ListDoc d;
    d.z.title = "<script>alert(1)</script> & \"街区\"";
    d.z.SetZWFlag(VCZWORK_FLAG_REMARK);
    // Markup characters are placed in the title, a name and the remarks, next to a circled digit
    // and, in the last row, half-width kana, which test the declared encoding.
    d.z.AddRec(Row("P<1>", 100.5, 200.25, &kH1, "境界 ① 'x'"));
    d.z.AddRec(Row("", 0, 0, nullptr, "", 0));
    d.z.AddRec(Row("ﾃｽﾄ", 1, 2, nullptr, "a&b"));
    const std::string html = Html(d.z, "r001n.jpeg");
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("P&lt;1&gt;"), std::string::npos);
    EXPECT_NE(html.find("charset=Shift_JIS"), std::string::npos);

    QTemporaryDir dir;
    const auto read = readers.Read(dir.filePath("r.html"), html);
    EXPECT_EQ(read.lintExit, 0);
    EXPECT_EQ(read.lintErrors, "");
    EXPECT_EQ(read.convExit, 0) << read.convErrors;
    // The expected literals are CP932 bytes, so they are converted before being looked for in the
    // reader's UTF-8 output.
    EXPECT_NE(read.utf8.find(VCp932ToUtf8("測点名")), std::string::npos);
    EXPECT_NE(read.utf8.find(VCp932ToUtf8("ﾃｽﾄ")), std::string::npos);
}

// The printed figure: marks, the coordinate text of three lines and the name above it.
TEST(VCZWorkData, PrintedFigureCarriesMarksLabelsAndNames)
{
    ListDoc d;
    VCmdCalcPrintElmJkn jkn;
    VCmdCalcPrintElmJknInit(&jkn);
    jkn.coord.size = 2.0;
    d.z.SetZWFlag(VCZWORK_FLAG_XY | VCZWORK_FLAG_Z);
    d.z.AddRec(Row("P1", 100.0, 200.0, &kH1));
    d.z.AddRec(Row("P2", 1.0, 2.0, nullptr, "", 0));
    std::unique_ptr<VGdbRec> fig(d.z.CreateVGdbRecPrintElm(&jkn, 0));
    ASSERT_TRUE(fig);
    EXPECT_EQ(fig->TypeNo(), 257);
    auto* parts = static_cast<VGdbTbl*>(fig.get());
    // P1 gives three parts in this order: mark, coordinate text, name. P2 has flags 0 and adds
    // none.
    ASSERT_EQ(parts->GetDataNum(), 3);
    EXPECT_EQ(parts->GetData(0)->TypeNo(), 102);
    const auto* coord = static_cast<VCElm*>(parts->GetData(1));
    EXPECT_EQ(coord->TypeNo(), 108);
    const auto* ct = dynamic_cast<const VString*>(coord->GetVShape());
    ASSERT_TRUE(ct);
    EXPECT_EQ(ct->text, CString("X=100.000\r\nY=200.000\r\nZ=10.000"));
    EXPECT_DOUBLE_EQ(ct->p1.x, 200.0); // mode 0 draws (Y, X)
    EXPECT_DOUBLE_EQ(ct->p1.y, 100.0);
    const auto* name = static_cast<VCElm*>(parts->GetData(2));
    EXPECT_EQ(name->TypeNo(), 101);
    const auto* nt = dynamic_cast<const VString*>(name->GetVShape());
    ASSERT_TRUE(nt);
    EXPECT_EQ(nt->text, CString("P1"));
    const double r = jkn.plot.size / 2.0;
    // The coordinate text starts 0.5 beyond the mark's radius r. The name must clear its three
    // lines of size 2.0 as well, so its gap is r + 0.5 + 6.
    EXPECT_DOUBLE_EQ(nt->prm.baseGap, r + 0.5 + 3 * 2.0);
    EXPECT_DOUBLE_EQ(ct->prm.baseGap, r + 0.5);

    // Items off: nothing but the mark.
    VCmdSetCalcPrintElmJknSw(12, 0, &jkn);
    VCmdSetCalcPrintElmJknSw(13, 0, &jkn);
    VCmdSetCalcPrintElmJknSw(14, 0, &jkn);
    std::unique_ptr<VGdbRec> bare(d.z.CreateVGdbRecPrintElm(&jkn, 1));
    ASSERT_EQ(static_cast<VGdbTbl*>(bare.get())->GetDataNum(), 1);
}

namespace {

struct Report {
    int pages = 0;
    std::vector<std::string> texts;
};

// Lays the list out on the given paper and gathers the page count and all the texts. The form is
// reset and the column widths are set from the row height first, so that one layout's widths do
// not carry over into the next. Shapes other than text are passed over, and the texts are copied
// before the pages are cleared.
Report Lay(VCZWorkData& z, VCmdCalcPrintListJkn* jkn, const VRect& paper)
{
    z.InitListForm(nullptr);
    z.HeightToListFormColSize(jkn, jkn->rowHeight);
    VCBuff pages;
    EXPECT_EQ(z.CreateVGdbRecPrintList(paper, &pages, jkn), 1);
    Report r;
    r.pages = pages.GetNum();
    for (int i = 0; i < pages.GetNum(); ++i) {
        auto* page = static_cast<VGdbTbl*>(pages.Get(i));
        EXPECT_EQ(page->TypeNo(), 24);
        for (int k = 0; k < page->GetDataNum(); ++k) {
            const auto* e = static_cast<VCElm*>(page->GetData(k));
            if (const auto* s = dynamic_cast<const VString*>(e->GetVShape())) r.texts.push_back(Text(s->text));
        }
    }
    pages.Clear(1);
    return r;
}

// Matches whole texts, so counting "P1" does not pick up "P10" or "P100".
int Count(const Report& r, const std::string& text)
{
    return static_cast<int>(std::count(r.texts.begin(), r.texts.end(), text));
}

} // namespace

TEST(VCZWorkData, ReportLaysRowsOutOnPages)
{
    ListDoc d;
    VCmdCalcPrintListJkn jkn;
    VCmdCalcPrintListJknInit(&jkn);
    d.z.title = "名";
    for (int i = 0; i < 100; ++i) {
        CString n;
        n.Format("P%d", i + 1);
        d.z.AddRec(Row(n.GetString(), i, i));
    }
    // Widths: the unit widths times h/8, widened to the widest texts; no heights, no 標高 column.
    d.z.InitListForm(nullptr);
    // A row height of 4 gives a factor of 4 / 8 = 0.5. The number column would be 15 * 0.5 = 7.5
    // wide, but "100" needs 8.
    d.z.HeightToListFormColSize(&jkn, 4.0);
    EXPECT_DOUBLE_EQ(d.z.GetListFormColSize(0, 0), 8.0); // "100" is wider than 15 / 2
    EXPECT_DOUBLE_EQ(d.z.GetListFormColSize(0, 1), 20.0);
    EXPECT_DOUBLE_EQ(d.z.GetListFormColSize(0, 2), d.z.GetListFormColSize(0, 3));
    EXPECT_EQ(d.z.GetListFormColSize(0, 4), 0.0);

    // One unlimited page holds everything.
    const Report one = Lay(d.z, &jkn, VRect(0, 0, 210, 0));
    EXPECT_EQ(one.pages, 1);
    EXPECT_EQ(Count(one, "座標リスト"), 1);
    EXPECT_EQ(Count(one, "名"), 1);
    EXPECT_EQ(Count(one, "番号"), 1);
    EXPECT_EQ(Count(one, "標高"), 0);
    EXPECT_EQ(Count(one, "P100"), 1);

    // A4 upright: 297 - 15 of margins, 4 mm rows. Every row lands once; every page has its header,
    // and by default the title and the name on every page.
    const Report a4 = Lay(d.z, &jkn, VRect(0, 0, 210, 297));
    // 297 - 15 leaves 282 mm, room for at most 70 rows of 4 mm, so 100 rows need a second page.
    EXPECT_EQ(a4.pages, 2);
    EXPECT_EQ(Count(a4, "番号"), 2);
    EXPECT_EQ(Count(a4, "座標リスト"), 2);
    EXPECT_EQ(Count(a4, "名"), 2);
    for (int i = 1; i <= 100; ++i) EXPECT_EQ(Count(a4, "P" + std::to_string(i)), 1) << i;

    // Clears one switch bit and leaves the others. The name then appears once, while the title
    // stays on both pages. The cast is there because ~ works on an int.
    jkn.sw &= static_cast<BYTE>(~VCMDCALCLIST_SW_NAMEALL);
    const Report once = Lay(d.z, &jkn, VRect(0, 0, 210, 297));
    EXPECT_EQ(Count(once, "座標リスト"), 2);
    EXPECT_EQ(Count(once, "名"), 1);

    // With a height the column and its heading appear.
    d.z.Rec(5)->flags |= VCZWORK_REC_H;
    // Setting the height bit on a single row is enough to bring the column in; the height value
    // itself was not touched.
    EXPECT_EQ(Count(Lay(d.z, &jkn, VRect(0, 0, 210, 0)), "標高"), 1);

    // No rows that hold a point: the title block only.
    VCZWorkData empty;
    // This list is never initialised with a document, and an empty one still gives one page.
    empty.title = "x";
    const Report none = Lay(empty, &jkn, VRect(0, 0, 210, 297));
    EXPECT_EQ(none.pages, 1);
    EXPECT_EQ(Count(none, "番号"), 0);
}

TEST(VCZWorkData, NamesSortNaturally)
{
    const struct {
        const char* a;
        const char* b;
        int sign;
    } rows[] = {{"P2", "P10", -1}, {"10", "A1", -1}, {"A", "A0", -1},         {"A10", "B1", -1},
                {"P01", "P1", 0},  {"a", "B", 1},    {"測点2", "測点10", -1}, {"P99999999999999999999", "P1", 1}};
    // Runs of digits compare as numbers: 2 comes before 10, 01 equals 1, and a value of twenty
    // digits, too large for 64 bits, still sorts after 1. Letters compare with case, so "a"
    // follows "B". Results are reduced to -1, 0 or 1 because just the sign matters, and swapping
    // the two names must flip it, or sorting would be unreliable.
    for (const auto& r : rows) {
        const int c = VComparePtName(r.a, r.b);
        EXPECT_EQ((c > 0) - (c < 0), r.sign) << r.a << " " << r.b;
        const int back = VComparePtName(r.b, r.a);
        EXPECT_EQ((back > 0) - (back < 0), -r.sign) << r.a << " " << r.b;
    }

    VCZWorkData z;
    for (const char* n : {"P10", "P2", "A1", "B", "10"}) z.AddRec(Row(n, 0, 0));
    auto names = [&z]() {
        std::string s;
        for (int i = 0; i < z.GetNum(); ++i) s += Text(z.Rec(i)->name) + " ";
        return s;
    };
    z.Sort(0);
    EXPECT_EQ(names(), "10 A1 B P2 P10 ");
    // Adding 50 to a sort mode reverses it: 50 is names descending, and 53 further down is heights
    // descending.
    z.Sort(50);
    EXPECT_EQ(names(), "P10 P2 B A1 10 ");

    VCZWorkData hz;
    const double five = 5, two = 2;
    hz.AddRec(Row("a", 0, 0, &five));
    hz.AddRec(Row("b", 0, 0));
    hz.AddRec(Row("c", 0, 0, &two));
    auto order = [&hz]() {
        std::string s;
        for (int i = 0; i < hz.GetNum(); ++i) s += Text(hz.Rec(i)->name);
        return s;
    };
    // The row without a height counts as the highest: last when ascending (2, 5, none) and first
    // when descending.
    hz.Sort(3);
    EXPECT_EQ(order(), "cab");
    hz.Sort(53);
    EXPECT_EQ(order(), "bac");
    EXPECT_EQ(hz.GetSortMode(), 53);
}

TEST(VCZWorkData, CheckAgainstThePointTable)
{
    ListDoc d;
    const VPt at{10, 20};
    d.zahyo->AddData(VCadCreateZahyo(1, "K1", d.matNo, &at, nullptr, nullptr, nullptr));
    // ListDoc's own Init ran before K1 was in the table, so the list is initialised again.
    ASSERT_EQ(d.z.Init(&d.man, nullptr), 1);
    const double h = 3;
    d.z.AddRec(Row("NONE", 10, 20));
    d.z.AddRec(Row("K1", 10, 20, &h));
    d.z.AddRec(Row("K1", 11, 20));
    d.z.AddRec(Row("K1", 10, 20, nullptr, "", 0));
    d.z.CheckZahyo();
    // One row for each outcome: an unknown name, a height that does not agree with K1, an X of 11
    // against 10, and a row without a point, which is not compared and keeps flags 0 although its
    // name is known.
    EXPECT_EQ(d.z.Rec(0)->flags, VCZWORK_REC_PT | VCZWORK_REC_NONAME);
    EXPECT_EQ(d.z.Rec(1)->flags, VCZWORK_REC_PT | VCZWORK_REC_H | VCZWORK_REC_DIFFH);
    EXPECT_EQ(d.z.Rec(2)->flags, VCZWORK_REC_PT | VCZWORK_REC_DIFFX);
    EXPECT_EQ(d.z.Rec(3)->flags, 0);
    EXPECT_EQ(d.z.IsPtName("K1"), 1);
    EXPECT_EQ(d.z.IsPtName(""), 0);
}

// The figure image of the HTML report: 400 by 300 by default, the figure drawn into it.
TEST(VCZWorkData, ImageOfTheFigure)
{
    ListDoc d;
    d.z.AddRec(Row("P1", 0, 0));
    d.z.AddRec(Row("P2", 100, 50));
    d.z.AddRec(Row("P3", 40, 120));
    QTemporaryDir dir;
    const QString path = dir.filePath("fig.jpeg");
    // Zeros for both sizes select the default of 400 by 300.
    ASSERT_EQ(d.z.OutputImage(VFromQString(path), 0, 0, 0), 1);
    QImage img(path);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), 400);
    EXPECT_EQ(img.height(), 300);
    // Counts pixels darker than mid grey; a blank picture has none and so fails the check below.
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(dark, 20);
    QDir().mkpath("screenshots");
    img.save("screenshots/VCZWorkData_figure.png");
    // The height is passed before the width: 120, 160 gives a picture 160 wide and 120 high.
    EXPECT_EQ(d.z.OutputImage(VFromQString(dir.filePath("small.png")), 0, 120, 160), 1);
    EXPECT_EQ(QImage(dir.filePath("small.png")).size(), QSize(160, 120));

    VCZWorkData none;
    // A list with no rows has no figure to draw, and the call reports 0.
    EXPECT_EQ(none.OutputImage(VFromQString(dir.filePath("none.jpeg")), 0, 0, 0), 0);
}

// With the image option the report R.html gets R001n.jpeg beside it; when the report cannot be
// written the image goes too. The dialog proposes the path written last.
TEST(VCZWorkData, HtmlDialogWritesTheImageBeside)
{
    ListDoc d;
    VCadJkn jkn;
    jkn.flag = 0x08;
    d.man.SetCadJkn(&jkn);
    d.z.title = "T";
    d.z.AddRec(Row("P1", 0, 0));
    d.z.AddRec(Row("P2", 10, 10));
    QTemporaryDir dir;
    CString answer = VFromQString(dir.filePath("R.html"));
    CString proposed;
    // The handler captures answer by reference, so assigning to it later steers the next dialog.
    // An empty answer stands for the user cancelling.
    VSetFileChooserHandler([&](const VFileChooserRequest& r, CString* path) {
        proposed = r.initialName;
        if (answer.IsEmpty()) return 0;
        *path = answer;
        return 1;
    });
    EXPECT_EQ(d.z.OutputHtmlDialog(CString(), 1), 1);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("R001n.jpeg")));
    std::ifstream in(dir.filePath("R.html").toStdString(), std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(html.find("<IMG src = \"R001n.jpeg\""), std::string::npos);

    EXPECT_EQ(d.z.OutputHtmlDialog(CString(), 1), 1);
    // The second run must propose the path that the first one wrote.
    EXPECT_EQ(proposed, answer);

    // A folder in the report's place: the report fails, its image is removed, the user is told.
    QDir(dir.path()).mkdir("S.html");
    answer = VFromQString(dir.filePath("S.html"));
    std::vector<CString> shown;
    VSetMessageBoxHandler([&shown](const VMessageBoxRequest& r) {
        shown.push_back(r.caption + ":" + r.text);
        return IDOK;
    });
    EXPECT_EQ(d.z.OutputHtmlDialog("x", 1), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("S001n.jpeg")));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], CString("Html出力(座標ﾘｽﾄ):ファイルのオープンに失敗しました。"));

    // Shown after writing when the user asked for it; with no program to show it, the user is told
    // where the report is.
    jkn.flag = 0x10;
    answer = VFromQString(dir.filePath("U.html"));
    shown.clear();
    // The handler below captures nothing, so the list it fills has to be static. It is cleared
    // first because a static keeps its contents if the test runs again in the same process.
    static std::vector<QUrl> asked;
    asked.clear();
    // Returning 0 plays a system with no program for the file. The report counts as written all
    // the same: the call still returns 1, and the message gives its path.
    const VOpenUrlUi before = VSetOpenUrlUi([](const QUrl& url) {
        asked.push_back(url);
        return 0;
    });
    EXPECT_EQ(d.z.OutputHtmlDialog("x", 1), 1);
    VSetOpenUrlUi(before);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QUrl::fromLocalFile(dir.filePath("U.html")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("U.html")));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], CString("Html出力(座標ﾘｽﾄ):HTMLファイルを開くプログラムが見つかりません。"
                                "ファイルは次の場所に出力しました。\n") +
                            answer);

    answer.Empty();
    // Cancelling is not a failure, so the result is 1, the same as for a written report.
    EXPECT_EQ(d.z.OutputHtmlDialog("x", 1), 1); // cancelled
    VSetFileChooserHandler(nullptr);
    // The previous handler refers to the local list of messages, so it must be replaced before
    // that list goes out of scope.
    VSetMessageBoxHandler([](const VMessageBoxRequest& r) { return VMessageBoxDefaultAnswer(r.type); });
    // The flag changes above took effect without another SetCadJkn call, so the manager works from
    // this very object. It is detached here because jkn is destroyed before the document.
    d.man.SetCadJkn(nullptr);
}

// The CSV dialog writes the same bytes as the file form, remembers the path and reports a file it
// cannot open under the calculation's caption.
TEST(VCZWorkData, CsvDialogWritesAndRemembers)
{
    ListDoc d;
    d.z.AddRec(Row("P1", 1, 2));
    QTemporaryDir dir;
    CString answer = VFromQString(dir.filePath("list.csv"));
    VSetFileChooserHandler([&](const VFileChooserRequest& r, CString* path) {
        // Zero in open marks the dialog as one for saving.
        EXPECT_EQ(r.open, 0);
        EXPECT_EQ(r.filter, CString("csv (*.csv)|*.csv||"));
        *path = answer;
        return 1;
    });
    ASSERT_EQ(d.z.OutputCSVDialog("list", 1), 1);
    std::ifstream in(dir.filePath("list.csv").toStdString(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), Csv(d.z));
    CString stored;
    ASSERT_EQ(VSysGetUserReg("計算共通", "CSVFILE", "PATH01", &stored), 1);
    EXPECT_EQ(stored, answer);

    // The folder does not exist, so the file cannot be created.
    answer = VFromQString(dir.filePath("no/such/folder/x.csv"));
    std::vector<CString> shown;
    VSetMessageBoxHandler([&shown](const VMessageBoxRequest& r) {
        shown.push_back(r.caption + ":" + r.text);
        return IDOK;
    });
    EXPECT_EQ(d.z.OutputCSVDialog("x", 1), 0);
    // With 0 as its second argument the direct form fails without a message, which is why one box,
    // from the dialog call before it, is expected in all.
    EXPECT_EQ(d.z.OutputCSV(answer, 0), 0);
    VSetFileChooserHandler(nullptr);
    VSetMessageBoxHandler([](const VMessageBoxRequest& r) { return VMessageBoxDefaultAnswer(r.type); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], CString("CSV出力(座標ﾘｽﾄ):ファイルのオープンに失敗しました。"));
}
