// The latitude/longitude conversions: the stored block byte by byte and its damaged forms, the
// point records and printed marks, the import from point-file blocks and the blocks made from the
// rows, the angle and scale texts, the CSV, the HTML through outside readers and the printed
// list's widths.

#include "VCBuff.h"
#include "VCalcKeiPrm.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintJkn.h"
#include "VGeom.h"
#include "VRect.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvDataTestUtil.h"
#include "VVBLData.h"
#include "ZBLXYData.h"
#include "ZXYBLData.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace vsurvdatatest;

namespace {

const double kDeg = VGetPi() / 180.0;

ZBLXYRec* AddBL(ZBLXYData& e, const char* name, double bDeg, double lDeg, BYTE flag, double x = 0, double y = 0)
{
    ZBLXYRec* r = e.AddRec();
    r->PtName = name;
    r->B = bDeg * kDeg;
    r->L = lDeg * kDeg;
    r->X = x;
    r->Y = y;
    r->Flag = flag;
    return r;
}

} // namespace

// A new element stores 36 bytes; rows add 57 (49) bytes and their names; what is written reads
// back to the same bytes.
TEST(ZBLData, StoredBytes)
{
    VSurvCompDoc d;
    ZBLXYData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e.GetID()));
    ASSERT_EQ(e.SetVGdbRecCalcData(rec.get()), 1);
    Bytes want;
    want.I(1).B(0).B(1).B(1).D(VDegToRad(33.0)).D(VDegToRad(129.5)).D(0.9999).B(0).I(0);
    EXPECT_EQ(want.b.size(), 36u);
    EXPECT_EQ(Block(rec.get()), want.b);

    AddBL(e, "P1", 36, 139, 0x13, 10, 20)->H = 5;
    e.Name = "変換";
    e.CalcFlag = 1;
    ASSERT_EQ(e.SetVGdbRecCalcData(rec.get()), 1);
    EXPECT_EQ(Block(rec.get()).size(), 36u + 57u + 2u);
    EXPECT_EQ(rec->GetName(), CString("変換"));
    ZBLXYData back;
    back.Init(&d.man, nullptr);
    ASSERT_EQ(back.GetVGdbRecCalcData(rec.get()), 1);
    std::unique_ptr<VCParts> again(VCadCreateCalcWork(e.GetID()));
    back.SetVGdbRecCalcData(again.get());
    EXPECT_EQ(Block(again.get()), Block(rec.get()));
    EXPECT_EQ(back.Rec(0)->PtName, CString("P1"));
    EXPECT_EQ(back.Rec(0)->H, 5.0);

    ZXYBLData x;
    x.Init(&d.man, nullptr);
    x.AddRec()->PtName = "A";
    std::unique_ptr<VCParts> xr(VCadCreateCalcWork(x.GetID()));
    x.SetVGdbRecCalcData(xr.get());
    EXPECT_EQ(Block(xr.get()).size(), 36u + 49u + 1u);
}

// Another version, a short block, a count beyond the bytes and a missing block all fail and
// leave the element but its name as it was.
TEST(ZBLData, DamagedBlocksFail)
{
    VSurvCompDoc d;
    ZBLXYData e;
    e.Init(&d.man, nullptr);
    AddBL(e, "A", 35, 135, 0x11);
    std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e.GetID()));
    e.SetVGdbRecCalcData(rec.get());
    const std::vector<BYTE> good = Block(rec.get());
    std::vector<std::vector<BYTE>> bad;
    bad.push_back(good);
    bad.back()[0] = 2;
    bad.emplace_back(good.begin(), good.end() - 1);
    bad.push_back(good);
    bad.back()[32] = 0x7F; // the row count's high byte
    bad.emplace_back(good.begin(), good.begin() + 20);
    for (const auto& b : bad) {
        ZBLXYData t;
        t.Init(&d.man, nullptr);
        AddBL(t, "keep", 1, 2, 0x10);
        rec->SetName("読込");
        SetBlock(rec.get(), b);
        EXPECT_EQ(t.GetVGdbRecCalcData(rec.get()), 0);
        EXPECT_EQ(t.Name, CString("読込"));
        ASSERT_EQ(t.GetRecNum(), 1);
        EXPECT_EQ(t.Rec(0)->PtName, CString("keep"));
    }
    std::unique_ptr<VCParts> none(VCadCreateCalcWork(e.GetID()));
    EXPECT_EQ(e.GetVGdbRecCalcData(none.get()), 0);
}

// The record marks computed plane points (BLXY) or every input point (XYBL), tagged with the
// row's index; the printed figure follows its switches and axes.
TEST(ZBLData, Figures)
{
    VSurvCompDoc d;
    ZBLXYData e;
    e.Init(&d.man, nullptr);
    AddBL(e, "", 35, 135, 0x11, 100, 200);
    AddBL(e, "B", 35, 135, 0x10, 1, 2);
    AddBL(e, "C", 35, 135, 0x11, 300, 400);
    std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e.GetID()));
    ASSERT_EQ(e.SetVGdbRecCalcVShape(rec.get()), 1);
    auto kids = Children(rec.get());
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[0].type, 100);
    EXPECT_EQ(kids[0].tag, 0);
    EXPECT_EQ(kids[1].tag, 2);

    ZXYBLData x;
    x.Init(&d.man, nullptr);
    for (BYTE f : {BYTE(0x10), BYTE(0x00), BYTE(0x11)}) {
        ZXYBLRec* r = x.AddRec();
        r->Flag = f;
        r->X = 5;
        r->Y = 6;
    }
    std::unique_ptr<VCParts> xr(VCadCreateCalcWork(x.GetID()));
    x.SetVGdbRecCalcVShape(xr.get());
    kids = Children(xr.get());
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[1].tag, 2);

    VCmdCalcPrintElmJkn jkn;
    VCmdCalcPrintElmJknInit(&jkn);
    for (BYTE mode : {BYTE(0), BYTE(0x81)}) {
        std::unique_ptr<VGdbRec> fig(e.CreateVGdbRecPrintElm(&jkn, mode));
        const auto all = Children(fig.get());
        const auto count = CountByType(all);
        EXPECT_EQ(count.at(102), 2);
        EXPECT_EQ(Texts(all, 101), (std::vector<std::string>{"C"}));
        const VString* name = nullptr;
        for (const Child& k : all)
            if (k.type == 101) name = TextOf(k);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->p1.x, mode ? 300 : 400);
        EXPECT_EQ(name->p1.y, mode ? 400 : 300);
    }
    jkn.pt.sw = 0;
    std::unique_ptr<VGdbRec> noNames(e.CreateVGdbRecPrintElm(&jkn, 0));
    EXPECT_TRUE(Texts(Children(noNames.get()), 101).empty());
}

// Blocks of a point file: zones take their own origin and 0.9999, a free origin its degrees and
// scale; rows come in as input, not computed, without names.
TEST(ZBLData, ImportFromPointFileBlocks)
{
    VBLXYData b;
    b.Kei = 9;
    b.Type = 0;
    b.F0 = 1.0;
    auto* r1 = new VBLXYElm;
    r1->B = 36;
    r1->L = 139.5;
    r1->X = 1;
    r1->H = 7;
    r1->Flag = 0x02;
    r1->Name = "N";
    b.addElm(r1);
    b.addElm(new VBLXYElm);
    ZBLXYData e;
    e.AddRec();
    e.SetVBLXYData(&b);
    VCalcKeiPrm zone9;
    VCalcGetKeiPrm(9, &zone9);
    EXPECT_EQ(e.Datum, 0);
    EXPECT_EQ(e.KeiNo, 9);
    EXPECT_DOUBLE_EQ(e.B0, zone9.B0);
    EXPECT_DOUBLE_EQ(e.L0, zone9.L0);
    EXPECT_EQ(e.M0, 0.9999);
    ASSERT_EQ(e.GetRecNum(), 3);
    EXPECT_EQ(e.Rec(1)->Flag, 0x12);
    EXPECT_EQ(e.Rec(1)->H, 7.0);
    EXPECT_NEAR(e.Rec(1)->B, 36 * kDeg, 1e-14);
    EXPECT_TRUE(e.Rec(1)->PtName.IsEmpty());
    EXPECT_EQ(e.Rec(2)->Flag, 0x10);
    EXPECT_EQ(e.Rec(2)->H, 0.0);
    e.SetVBLXYData(nullptr);
    EXPECT_EQ(e.GetRecNum(), 3);

    VXYBLData xb;
    xb.Kei = 0;
    xb.B0 = 36;
    xb.L0 = 139.5;
    xb.F0 = 1.0;
    xb.addElm(new VBLXYElm);
    ZXYBLData x;
    x.SetVXYBLData(&xb);
    EXPECT_EQ(x.KeiNo, 0);
    EXPECT_NEAR(x.B0, 36 * kDeg, 1e-14);
    EXPECT_NEAR(x.L0, 139.5 * kDeg, 1e-14);
    EXPECT_EQ(x.M0, 1.0);
    ASSERT_EQ(x.GetRecNum(), 1);
    EXPECT_EQ(x.Rec(0)->Flag, 0x10);
}

// A block made from the element holds the settings and only the rows both entered and computed
// (a zone as zone with no origin, an own origin in degrees), and taken by a fresh element gives
// them back as input, with heights only where the rows have them.
TEST(ZBLData, BlocksMadeFromTheRowsReadBack)
{
    ZBLXYData e;
    e.KeiNo = 0;
    e.Datum = 0;
    e.B0 = 36 * kDeg;
    e.L0 = 139.5 * kDeg;
    e.M0 = 1.0;
    AddBL(e, "A", 36.1, 139.6, ZBLREC_USED | ZBLREC_CALC | ZBLREC_HEIGHT, 100, 200)->H = 7.5;
    AddBL(e, "B", 36.2, 139.7, ZBLREC_USED, 1, 2);
    AddBL(e, "C", 36.3, 139.8, ZBLREC_USED | ZBLREC_CALC, 300, 400)->H = 9;
    const std::unique_ptr<VBLXYData> b = e.MakeBlock("BLXY");
    EXPECT_EQ(b->GetID(), VVBLID_BLXY);
    EXPECT_EQ(b->Name, CString("BLXY"));
    EXPECT_EQ(b->Kei, 0);
    EXPECT_EQ(b->Type, 0);
    EXPECT_NEAR(b->B0, 36, 1e-12);
    EXPECT_NEAR(b->L0, 139.5, 1e-12);
    EXPECT_EQ(b->F0, 1.0);
    ASSERT_EQ(b->getElmNum(), 2);
    EXPECT_NEAR(b->getElm(0)->B, 36.1, 1e-12);
    EXPECT_EQ(b->getElm(0)->X, 100.0);
    EXPECT_EQ(b->getElm(0)->Flag, 0x02);
    EXPECT_EQ(b->getElm(1)->Flag, 0x00);
    ZBLXYData back;
    back.TakeBlock(*b);
    EXPECT_NEAR(back.B0, e.B0, 1e-14);
    EXPECT_EQ(back.M0, 1.0);
    ASSERT_EQ(back.GetRecNum(), 2);
    EXPECT_EQ(back.Rec(0)->Flag, ZBLREC_USED | ZBLREC_HEIGHT);
    EXPECT_EQ(back.Rec(0)->H, 7.5);
    EXPECT_NEAR(back.Rec(1)->L, 139.8 * kDeg, 1e-14);
    EXPECT_EQ(back.Rec(1)->Flag, ZBLREC_USED);

    ZXYBLData x;
    x.KeiNo = 9;
    x.B0 = x.L0 = 0.0; // a zone sends its own origin whatever the element holds
    ZXYBLRec* r = x.AddRec();
    r->X = 10;
    r->Y = 20;
    r->B = 36 * kDeg;
    r->Flag = ZBLREC_USED | ZBLREC_CALC;
    const std::unique_ptr<VBLXYData> xb = x.MakeBlock("XYBL");
    EXPECT_EQ(xb->GetID(), VVBLID_XYBL);
    EXPECT_EQ(xb->Kei, 9);
    EXPECT_EQ(xb->B0, 0.0);
    EXPECT_EQ(xb->F0, 0.9999);
    ASSERT_EQ(xb->getElmNum(), 1);
    EXPECT_EQ(xb->getElm(0)->Flag, 0x01);
    ZXYBLData xback;
    xback.TakeBlock(*xb);
    VCalcKeiPrm zone9;
    VCalcGetKeiPrm(9, &zone9);
    EXPECT_DOUBLE_EQ(xback.B0, zone9.B0);
    ASSERT_EQ(xback.GetRecNum(), 1);
    EXPECT_EQ(xback.Rec(0)->Y, 20.0);
    EXPECT_EQ(xback.Rec(0)->Flag, ZBLREC_USED);
}

TEST(ZBLData, ScaleAndAngleTexts)
{
    ZBLXYData e;
    EXPECT_EQ(e.SRndText(2000000), CString("1000000.0"));
    EXPECT_EQ(e.SRndText(0.9999), CString("0.9999"));
    EXPECT_EQ(e.SRndText(1), CString("1.0"));
    EXPECT_DOUBLE_EQ(e.SRnd("0.99990049"), 0.9999);
    const double a = (33 + 30 / 60.0) * kDeg;
    EXPECT_EQ(e.ARndText(a), CString("33.3000000000"));
    EXPECT_EQ(e.ARndText8(a), CString("33\xDF"
                                      "30'00\"000000"));
    EXPECT_EQ(e.ARndText8(0), CString("0\xDF"
                                      "00'00\"000000"));
    EXPECT_EQ(e.ARndText8(-0.001).Left(1), CString("-"));
    // The packed text gives the angle back to a millionth of a second.
    for (double deg : {0.0, 12.3456789, 135.999999, 45.5}) {
        const double r = deg * kDeg;
        EXPECT_NEAR(e.ARnd(e.ARndText(r)), r, 1.01e-6 / 3600 * kDeg) << deg;
    }
    EXPECT_EQ(e.IsPtName(""), 0);
    AddBL(e, "", 0, 0, 0);
    AddBL(e, "Q", 0, 0, 0);
    EXPECT_EQ(e.IsPtName(""), 0);
    EXPECT_EQ(e.IsPtName("Q"), 1);
}

// CSV lines of both conversions, computed and not; rows not in use are left out.
TEST(ZBLData, CsvLines)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    ZBLXYData e;
    e.Init(&d.man, nullptr);
    AddBL(e, "P", 36, 139.5, 0x11, 1.23456, 2);
    AddBL(e, "Q", 35, 135, 0x10);
    AddBL(e, "R", 35, 135, 0x00);
    const std::string csv = Csv(e);
    EXPECT_EQ(csv, std::string("BLXY変換\r\n\r\n測地系,座標系,原点緯度,原点経度,縮尺係数\r\n世界測地系,1系,\"33ﾟ00'"
                               "00\"\"000000\",\"129ﾟ30'00\"\"000000\"") +
                       ",0.9999\r\n\r\n緯度,経度,測点名,X座標,Y座標,標高,子午線収差角\r\n" +
                       "\"36ﾟ00'00\"\"000000\",\"139ﾟ30'00\"\"000000\",P,1.235,2.000,,\"0ﾟ00'00\"\"000000\"\r\n" +
                       "\"35ﾟ00'00\"\"000000\",\"135ﾟ00'00\"\"000000\"\r\n");

    ZXYBLData x;
    x.Init(&d.man, nullptr);
    x.KeiNo = 0;
    x.Name = "XY";
    ZXYBLRec* r = x.AddRec();
    r->PtName = "A";
    r->X = 1;
    r->Y = 2;
    r->Flag = 0x10;
    const std::string xc = Csv(x);
    EXPECT_NE(xc.find("\r\n測地系,原点緯度,原点経度,縮尺係数\r\n世界測地系,"), std::string::npos) << xc;
    EXPECT_NE(xc.find("測点名,X座標,Y座標,緯度,経度,子午線収差角\r\nA,1.000,2.000\r\n"), std::string::npos) << xc;
}

// The HTML parses and decodes; the origin table is as wide as its columns; an uncomputed row
// shows its inputs and blank cells.
TEST(ZBLData, HtmlThroughOutsideReaders)
{
    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << readers.Missing();
    VSurvCompDoc d;
    FixRounding(d.man);
    ZBLXYData e;
    e.Init(&d.man, nullptr);
    e.Name = "<変換>";
    AddBL(e, "P", 36, 139.5, 0x13, 1, 2)->H = 3;
    AddBL(e, "Q", 35, 135, 0x10);
    QTemporaryDir dir;
    const auto read = readers.Read(dir.filePath("z.html"), Html(e, "/x/fig.png"));
    EXPECT_EQ(read.lintExit, 0);
    EXPECT_EQ(read.lintErrors, "");
    EXPECT_EQ(read.convExit, 0);
    EXPECT_NE(read.utf8.find(VCp932ToUtf8("&lt;変換&gt;")), std::string::npos);
    EXPECT_NE(read.utf8.find("width = \"700\""), std::string::npos) << read.utf8;
    EXPECT_NE(read.utf8.find("fig.png"), std::string::npos);
    EXPECT_EQ(read.utf8.find("/x/"), std::string::npos);
}

// The list's widths at row height 4: the origin line scaled, the name column kept at 20.
TEST(ZBLData, ReportWidths)
{
    VSurvCompDoc d;
    ZBLXYData e;
    e.Init(&d.man, nullptr);
    VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, 4.0);
    ASSERT_EQ(e.GetListFormNum(), 2);
    const double f0[6] = {5, 25, 25, 40, 40, 40};
    const double f1[7] = {20, 20, 20, 10, 20, 20, 20};
    for (int c = 0; c < 6; ++c) EXPECT_DOUBLE_EQ(e.GetListFormColSize(0, c), f0[c]) << c;
    for (int c = 0; c < 7; ++c) EXPECT_DOUBLE_EQ(e.GetListFormColSize(1, c), f1[c]) << c;

    // Without rows in use only the origin line is laid out; a long name widens the name column.
    VCBuff pages;
    ASSERT_EQ(e.CreateVGdbRecPrintList(VRect(0, 0, 210, 297), &pages, &jkn), 1);
    ASSERT_EQ(pages.GetNum(), 1);
    std::vector<std::string> texts;
    for (const Child& c : Children(pages.Get(0)))
        if (const VString* t = TextOf(c)) texts.push_back(VCp932ToUtf8(t->text));
    EXPECT_NE(std::find(texts.begin(), texts.end(), VCp932ToUtf8("座標系 1系")), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), VCp932ToUtf8("子午線収差角")), texts.end());
    pages.Clear(1);
    AddBL(e, "とても長い測点名です", 35, 135, 0x11);
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, 4.0);
    EXPECT_DOUBLE_EQ(e.GetListFormColSize(1, 0), 21 * 2.0);
    ASSERT_EQ(e.CreateVGdbRecPrintList(VRect(0, 0, 210, 297), &pages, &jkn), 1);
    texts.clear();
    for (const Child& c : Children(pages.Get(0)))
        if (const VString* t = TextOf(c)) texts.push_back(VCp932ToUtf8(t->text));
    EXPECT_NE(std::find(texts.begin(), texts.end(), VCp932ToUtf8("子午線収差角")), texts.end());
    pages.Clear(1);
}

// Both conversions list the rows in use: name, the pair the row was given, an arrow, and only on
// computed rows the pair computed from it and the convergence.
TEST(ZBLData, SheetsListGivenThenComputedPairs)
{
    VSurvCompDoc d;
    ZBLXYData bl;
    ZXYBLData xy;
    bl.Init(&d.man, nullptr);
    xy.Init(&d.man, nullptr);
    for (ZBLBase* e : {static_cast<ZBLBase*>(&bl), static_cast<ZBLBase*>(&xy)}) {
        const bool fromLatLong = e == &bl;
        const auto add = [&](const char* name, BYTE flag) {
            ZBLXYRec* r = fromLatLong ? bl.AddRec() : nullptr;
            ZXYBLRec* q = fromLatLong ? nullptr : xy.AddRec();
            auto fill = [&](auto* row) {
                row->PtName = name;
                row->B = 36 * kDeg;
                row->L = 139.5 * kDeg;
                row->X = 1234.5;
                row->Y = -67.25;
                row->Gamma = 0.01;
                row->Flag = flag;
            };
            if (r) fill(r);
            if (q) fill(q);
        };
        add("P1", ZBLREC_USED | ZBLREC_CALC);
        add("unused", 0);
        add("P3", ZBLREC_USED);
        VCalcSheet sheet;
        ASSERT_EQ(e->CreateCalcSheet(&sheet, 0, 0), 1);
        ASSERT_EQ(sheet.FormNum(), 2);
        const VCalcSheetForm& f = sheet.forms[1];
        EXPECT_EQ(f.main, (std::vector<int>{0, 2}));
        const CString lat = e->ARndText8(36 * kDeg), lon = e->ARndText8(139.5 * kDeg);
        const CString x = d.man.ZRndText(1234.5), y = d.man.ZRndText(-67.25);
        const CString given[2] = {fromLatLong ? lat : x, fromLatLong ? lon : y};
        const CString computed[2] = {fromLatLong ? x : lat, fromLatLong ? y : lon};
        const char* heads[7] = {"測点名", "緯度", "経度", "-->", "X座標", "Y座標", "子午線収差角"};
        if (!fromLatLong) {
            std::swap(heads[1], heads[4]);
            std::swap(heads[2], heads[5]);
        }
        ASSERT_EQ(f.header.size(), 7u);
        for (int c = 0; c < 7; ++c) EXPECT_EQ(f.header[static_cast<size_t>(c)].text, CString(heads[c])) << c;
        const CString row0[7] = {"P1", given[0], given[1], "", computed[0], computed[1], e->ARndText8(0.01)};
        const CString row1[7] = {"P3", given[0], given[1], "", "", "", ""};
        for (int c = 0; c < 7; ++c) {
            EXPECT_EQ(sheet.CellText(1, 0, c), row0[c]) << fromLatLong << " " << c;
            EXPECT_EQ(sheet.CellText(1, 1, c), row1[c]) << fromLatLong << " " << c;
        }
        ASSERT_TRUE(sheet.widen);
        std::vector<std::vector<double>> widths = {std::vector<double>(6, 1.0), std::vector<double>(7, 1.0)};
        sheet.widen(4.0, &widths);
        EXPECT_EQ(widths[1][0], 20);
    }
}
