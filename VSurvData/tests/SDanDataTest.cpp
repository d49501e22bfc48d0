// The cross-section record: distances and heights accumulated from the centre line, the four
// ways a break point is given (checked against Pythagoras), rows that cannot be completed, the
// stored block in its four versions, the figure and the outputs.

#include "SDanData.h"
#include "VCBuff.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintJkn.h"
#include "VLine.h"
#include "VPoly.h"
#include "VRect.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvDataTestUtil.h"

#include <QTemporaryDir>

#include <cmath>

using namespace vsurvdatatest;

namespace {

SDanRec* Add(std::vector<std::unique_ptr<SDanRec>>& side, BYTE mode, double dist, double height, double sd = 0,
             double slope = 0, const char* name = "", BYTE flag = SDANREC_DATA)
{
    side.push_back(std::make_unique<SDanRec>());
    SDanRec* r = side.back().get();
    r->Mode = mode;
    r->Dist = dist;
    r->Height = height;
    r->SlopeDist = sd;
    r->Slope = slope;
    r->PtName = name;
    r->Flag = flag;
    return r;
}

template <class T> std::vector<const T*> Shapes(const VGdbRec* rec)
{
    std::vector<const T*> out;
    for (const Child& c : Children(rec))
        if (c.type != 100 && c.type != 102)
            if (const auto* s = dynamic_cast<const T*>(static_cast<const VCElm*>(c.rec)->GetVShape())) out.push_back(s);
    return out;
}

} // namespace

TEST(SDanData, Accumulation)
{
    SDanData e;
    e.BaseH = 50;
    EXPECT_EQ(e.GetTotalDistL(0), 0.0);
    for (BYTE m : {BYTE(0), BYTE(1)}) {
        e.HMode = m;
        EXPECT_EQ(e.GetTotalHeightL(0), 50.0);
        EXPECT_EQ(e.GetTotalHeightR(-1), 50.0);
    }
    e.HMode = 0;
    Add(e.LData, 0, 3, 52);
    Add(e.LData, 0, 7, 51);
    EXPECT_EQ(e.GetHeightL(0), 2.0);
    EXPECT_EQ(e.GetHeightL(1), -1.0);
    EXPECT_EQ(e.GetTotalDistL(1), 10.0);
    e.DMode = 1;
    EXPECT_EQ(e.GetDistL(0), 3.0);
    EXPECT_EQ(e.GetDistL(1), 4.0);
    EXPECT_EQ(e.GetTotalDistL(1), 7.0);
    EXPECT_EQ(e.GetDistL(5), 0.0);
    e.HMode = 1;
    EXPECT_EQ(e.GetTotalHeightL(1), 50.0 + 52 + 51);
}

// Each mode completes its row so that distance, height, slope distance and slope agree.
TEST(SDanData, ModesAgreeWithPythagoras)
{
    struct Case {
        BYTE mode, dMode, hMode;
        double dist, height, sd, slope; // as given
        double wantD, wantH;            // the section distance and height difference that result
    };
    const Case cases[] = {
        {0, 0, 1, 3, 4, 0, 0, 3, 4},      {1, 0, 1, 0, 3, 5, 0, 4, 3},  {2, 0, 0, 10, 0, 0, 5, 10, 0.5},
        {3, 0, 1, 0, 0, 13, 0, 13, 0},    {3, 1, 0, 0, 0, 5, 75, 4, 3}, {1, 1, 0, 0, 103, 5, 0, 4, 3},
        {2, 1, 1, 10, 0, 0, -20, 10, -2},
    };
    for (const Case& c : cases) {
        SDanData e;
        e.BaseH = 100;
        e.DMode = c.dMode;
        e.HMode = c.hMode;
        SDanRec* r = Add(e.RData, c.mode, c.dist, c.height, c.sd, c.slope);
        e.ReCalcAllDataR(0);
        EXPECT_NEAR(e.GetDistR(0), c.wantD, 1e-12) << int(c.mode);
        EXPECT_NEAR(e.GetHeightR(0), c.wantH, 1e-12) << int(c.mode);
        EXPECT_NEAR(r->SlopeDist, std::hypot(c.wantD, c.wantH), 1e-12) << int(c.mode);
        EXPECT_NEAR(r->Slope, c.wantH * 100 / c.wantD, 1e-12) << int(c.mode);
        EXPECT_FALSE(r->Flag & SDANREC_NOCALC);
    }
    // Mode 2 with elevations: the elevation and the slope distance of the worked example.
    SDanData e;
    e.BaseH = 20;
    SDanRec* r = Add(e.LData, 2, 10, 0, 0, 5);
    e.ReCalcDataL(0);
    EXPECT_DOUBLE_EQ(r->Height, 20.5);
    EXPECT_DOUBLE_EQ(r->SlopeDist, std::sqrt(100.25));
}

// Zero distances and heights beyond the slope distance store no NaN or infinity; rows past the
// end and unknown modes change nothing.
TEST(SDanData, RowsThatCannotBeCompleted)
{
    SDanData e;
    SDanRec* zero = Add(e.LData, 0, 0, 5);
    SDanRec* steep = Add(e.LData, 1, 0, 20, 5);
    SDanRec* odd = Add(e.LData, 4, 1, 2, 3, 4);
    e.ReCalcAllDataL(0);
    for (const SDanRec* r : {zero, steep}) {
        EXPECT_TRUE(r->Flag & SDANREC_NOCALC);
        for (double v : {r->Dist, r->Height, r->SlopeDist, r->Slope}) EXPECT_TRUE(std::isfinite(v));
    }
    EXPECT_EQ(zero->Height, 5.0);
    EXPECT_EQ(steep->SlopeDist, 5.0);
    EXPECT_EQ(odd->Slope, 4.0);
    EXPECT_FALSE(odd->Flag & SDANREC_NOCALC);
    e.ReCalcDataL(7);
    // Given a distance the row completes and loses the mark.
    zero->Dist = 5;
    e.ReCalcDataL(0);
    EXPECT_FALSE(zero->Flag & SDANREC_NOCALC);
    EXPECT_DOUBLE_EQ(zero->Slope, 100.0);
}

TEST(SDanData, StoredVersions)
{
    VSurvCompDoc d;
    SDanData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.Name = "No.5";
    e.Reserved = 9;
    e.GH = 12.5;
    e.HFlag2 = 1;
    e.RRange = 3;
    Add(e.LData, 1, 2, 3, 4, 5, "L1");
    Add(e.RData, 0, 1, 1, 0, 0, "", 0);
    std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e.GetID()));
    ASSERT_EQ(e.SetVGdbRecCalcData(rec.get()), 1);
    Bytes want;
    want.I(4).B(9).B(0).B(0).D(12.5).D(0).D(20).D(0).D(10).D(10).D(0).D(0).B(0xD7);
    want.D(1).B(0).D(1).D(1).B(1).D(0).B(0).D(0).B(0).D(3);
    want.I(1).B(1).S("L1").D(2).D(3).D(4).D(5).B(0x10).I(1).B(0).S("").D(1).D(1).D(0).D(0).B(0);
    EXPECT_EQ(Block(rec.get()), want.b);
    SDanData back;
    back.Init(&d.man, nullptr);
    ASSERT_EQ(back.GetVGdbRecCalcData(rec.get()), 1);
    std::unique_ptr<VCParts> again(VCadCreateCalcWork(e.GetID()));
    back.SetVGdbRecCalcData(again.get());
    EXPECT_EQ(Block(again.get()), want.b);
    EXPECT_EQ(back.Name, CString("No.5"));

    // Version 1: no names and no later fields; version 2: factors stored as 1000 divided by them.
    Bytes v1;
    v1.I(1).B(0).B(1).B(1).D(1).D(2).D(20).D(0).D(10).D(10).D(0).D(0).B(0xD7);
    v1.I(1).B(0).D(2).D(3).D(4).D(5).B(0x10).I(0);
    SDanData o;
    o.CenOff = 7;
    o.BaseH = 8;
    SetBlock(rec.get(), v1.b);
    ASSERT_EQ(o.GetVGdbRecCalcData(rec.get()), 1);
    EXPECT_EQ(o.CenOff, 7.0);
    EXPECT_EQ(o.BaseH, 8.0);
    EXPECT_EQ(o.DMode, 1);
    ASSERT_EQ(o.LData.size(), 1u);
    EXPECT_TRUE(o.LData[0]->PtName.IsEmpty());
    EXPECT_EQ(o.LData[0]->SlopeDist, 4.0);
    Bytes v2;
    v2.I(2).B(0).B(0).B(0).D(1).D(2).D(20).D(0).D(10).D(10).D(0).D(0).B(0xD7);
    v2.D(1).B(1).D(500).D(250).B(0).D(0).I(0).I(0);
    SetBlock(rec.get(), v2.b);
    ASSERT_EQ(o.GetVGdbRecCalcData(rec.get()), 1);
    EXPECT_EQ(o.XScaleA, 2.0);
    EXPECT_EQ(o.YScaleA, 4.0);
    EXPECT_EQ(o.PosMode, 1);

    // Version 5, a short block and an absurd count fail; only the name is taken.
    std::vector<std::vector<BYTE>> bad{want.b, std::vector<BYTE>(want.b.begin(), want.b.end() - 1), want.b};
    bad[0][0] = 5;
    bad[2][want.b.size() - 38 - 1] = 0x40;
    for (const auto& b : bad) {
        SDanData t;
        t.GH = 77;
        Add(t.LData, 0, 1, 1);
        rec->SetName("X");
        SetBlock(rec.get(), b);
        EXPECT_EQ(t.GetVGdbRecCalcData(rec.get()), 0);
        EXPECT_EQ(t.Name, CString("X"));
        EXPECT_EQ(t.GH, 77.0);
        EXPECT_EQ(t.LData.size(), 1u);
    }
}

// Both stored forms of a row give every position once; version 1's has no name.
TEST(SDanData, RowTablesStateEachStoredPositionOnce)
{
    for (std::int32_t v : {1, 2, 4}) {
        const VCalcFields<SDanRec> t = SDanRecFields(v);
        EXPECT_TRUE(t.Complete()) << v;
        EXPECT_EQ(VCalcFieldsMinBytes(t), v < 2 ? 34u : 38u) << v;
        const int name = t.Nth(VCalcFieldKind::Name, 0);
        ASSERT_GE(name, 0);
        EXPECT_EQ(t[name].at, v < 2 ? VCALCFIELD_NOTSTORED : 1) << v;
    }
}

// Every version the reader takes, with a distinct value in every field, rewritten as the current
// one: the fields an older version lacks keep a fresh element's values, version 2's factors are
// turned back from 1000 divided by them, version 1's rows have no names.
TEST(SDanData, OlderVersionsRewriteAsCurrent)
{
    struct Case {
        std::int32_t version;
        double xs, ys; // as stored
    };
    const Case cases[] = {{1, 0, 0}, {2, 500, 250}, {3, 2, 4}, {4, 2, 4}};
    // version 0 stands for what the current writer gives after reading `from`.
    auto make = [](std::int32_t v, std::int32_t from, double xs, double ys) {
        Bytes b;
        b.I(v == 0 ? 4 : v).B(3).B(1).B(1).D(12.5).D(2.25).D(21).D(0.5).D(11).D(9).D(100.5).D(-50.25).B(0xC1);
        const std::int32_t has = v == 0 ? from : v;
        if (v == 0 && from < 2)
            b.D(1).B(0).D(1).D(1).B(0).D(0);
        else if (v == 0 || v >= 2)
            b.D(1.5).B(1).D(v == 0 ? 2 : xs).D(v == 0 ? 4 : ys).B(3).D(7.75);
        if (v == 0 && from < 4)
            b.B(0).D(0).B(0).D(0);
        else if (v == 0 || v >= 4)
            b.B(1).D(5.5).B(1).D(6.5);
        const bool names = v == 0 || v >= 2;
        b.I(2).B(1);
        if (names) b.S(has >= 2 ? "L1" : "");
        b.D(2).D(3).D(4).D(5).B(0x10).B(3);
        if (names) b.S(has >= 2 ? "左2" : "");
        b.D(6).D(7).D(8).D(9).B(0x30);
        b.I(1).B(2);
        if (names) b.S(has >= 2 ? "R1" : "");
        b.D(1.5).D(2.5).D(3.5).D(4.5).B(0x10);
        return b.b;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        std::unique_ptr<VCParts> rec(VCadCreateCalcWork(SDanData().GetID()));
        SetBlock(rec.get(), make(c.version, 0, c.xs, c.ys));
        SDanData e;
        ASSERT_EQ(e.GetVGdbRecCalcData(rec.get()), 1);
        std::unique_ptr<VCParts> out(VCadCreateCalcWork(e.GetID()));
        ASSERT_EQ(e.SetVGdbRecCalcData(out.get()), 1);
        EXPECT_EQ(Block(out.get()), make(0, c.version, 0, 0));
    }
}

// The record figure: point records per drawn row, the ground line from the outermost left point
// to the outermost right one, the DL line's outer start on the placement point (mode 0) or the
// centre line's middle there (mode 1), the default switches.
TEST(SDanData, RecordFigure)
{
    VSurvCompDoc d;
    SDanData e;
    e.Init(&d.man, nullptr);
    std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e.GetID()));
    ASSERT_EQ(e.SetVGdbRecCalcVShape(rec.get()), 1);
    EXPECT_TRUE(Children(rec.get()).empty());

    e.GH = 10;
    e.DL = 5;
    e.PosX = 1000;
    e.PosY = 2000;
    e.PosMode = 1;
    Add(e.LData, 0, 3, 12, 0, 0, "L1");
    Add(e.LData, 0, 4, 11, 0, 0, "", 0);
    Add(e.LData, 0, 5, 9, 0, 0, "L3");
    Add(e.RData, 0, 6, 10, 0, 0, "R1");
    ASSERT_EQ(e.SetVGdbRecCalcVShape(rec.get()), 1);
    const auto all = Children(rec.get());
    std::vector<int> tags;
    for (const Child& c : all)
        if (c.type == 100) tags.push_back(c.tag);
    EXPECT_EQ(tags, (std::vector<int>{0, 1, 2}));
    const auto polys = Shapes<VPoly>(rec.get());
    ASSERT_EQ(polys.size(), 1u);
    ASSERT_EQ(polys[0]->GetPtNum(), 3);
    EXPECT_EQ(polys[0]->Pt(0)->x, 999.0);
    EXPECT_EQ(polys[0]->Pt(0)->y, 1992.0);
    EXPECT_EQ(polys[0]->Pt(1)->x, 1002.0);
    EXPECT_EQ(polys[0]->Pt(2)->y, 2006.0);
    const auto lines = Shapes<VLine>(rec.get());
    ASSERT_EQ(lines.size(), 2u); // centre line and the left DL line (the right one is off)
    EXPECT_EQ(lines[0]->start.x + lines[0]->end.x, 2000.0);
    EXPECT_EQ(lines[0]->start.y, 2000.0);
    EXPECT_EQ(lines[1]->start.x, 995.0);
    EXPECT_EQ(lines[1]->start.y, 1992.0 - 20.0);
    std::vector<std::string> texts;
    for (const Child& c : all)
        if (const VString* s = c.type == 100 ? nullptr : TextOf(c)) texts.push_back(VCp932ToUtf8(s->text));
    EXPECT_EQ(texts, (std::vector<std::string>{"C", "L", "DL=5.000", VCp932ToUtf8("横断成果図"), "GH=10.000"}));

    e.PosMode = 0;
    e.SetVGdbRecCalcVShape(rec.get());
    const auto moved = Shapes<VLine>(rec.get());
    EXPECT_EQ(moved[1]->start.x, 1000.0);
    EXPECT_EQ(moved[1]->start.y, 2000.0);
}

// A click finds a row where the work figure draws its ground point: placed by DL after the left
// side is cut at its range, the rows keep the figure's own shift, and the row beyond the range
// keeps its point.
TEST(SDanData, GroundPointsLieOnTheWorkFigure)
{
    VSurvCompDoc d;
    SDanData e;
    e.Init(&d.man, nullptr);
    e.GH = 10;
    e.DL = 5;
    e.PosX = 1000;
    e.PosY = 2000;
    e.LRangeFlag = 1;
    e.LRange = 5;
    Add(e.LData, 0, 3, 12, 0, 0, "L1");
    Add(e.LData, 0, 4, 11, 0, 0, "L2");
    Add(e.LData, 0, 1, 11, 0, 0, "", 0);
    Add(e.RData, 0, 6, 10, 0, 0, "R1");
    const std::vector<SDanGround> g = e.GroundPoints();
    ASSERT_EQ(g.size(), 3u);
    const VPt want[] = {{1007, 2022}, {1006, 2018}, {1005, 2031}};
    for (size_t i = 0; i < g.size(); ++i) {
        EXPECT_EQ(g[i].left, i < 2) << i;
        EXPECT_EQ(g[i].row, i == 1 ? 1 : 0) << i;
        EXPECT_NEAR(g[i].at.x, want[i].x, 1e-9) << i;
        EXPECT_NEAR(g[i].at.y, want[i].y, 1e-9) << i;
    }
    std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e.GetID()));
    ASSERT_EQ(e.SetVGdbRecCalcVShape(rec.get()), 1);
    const auto polys = Shapes<VPoly>(rec.get());
    ASSERT_EQ(polys.size(), 1u);
    ASSERT_EQ(polys[0]->GetPtNum(), 3);
    EXPECT_NEAR(polys[0]->Pt(1)->x, g[0].at.x, 1e-9);
    EXPECT_NEAR(polys[0]->Pt(1)->y, g[0].at.y, 1e-9);
    EXPECT_NEAR(polys[0]->Pt(2)->y, g[2].at.y, 1e-9);
}

// A right side only starts the record's ground line at the placement point, the printed one at
// the first right point; a drawing range cuts a side at its limit; printed marks need names.
TEST(SDanData, OneSideCutsAndPrintedFigure)
{
    VSurvCompDoc d;
    SDanData e;
    e.Init(&d.man, nullptr);
    e.PosMode = 1;
    e.HFlag2 = 1;
    Add(e.RData, 0, 10, 0, 0, 0, "R1");
    Add(e.RData, 0, 10, 10, 0, 0, "R2");
    std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e.GetID()));
    e.SetVGdbRecCalcVShape(rec.get());
    auto polys = Shapes<VPoly>(rec.get());
    ASSERT_EQ(polys.size(), 1u);
    ASSERT_EQ(polys[0]->GetPtNum(), 3);
    EXPECT_EQ(polys[0]->Pt(0)->y, 0.0);

    e.RRangeFlag = 1;
    e.RRange = 15;
    e.SetVGdbRecCalcVShape(rec.get());
    polys = Shapes<VPoly>(rec.get());
    EXPECT_EQ(CountByType(Children(rec.get()))[100], 1);
    EXPECT_NEAR(polys[0]->Pt(2)->y, 15.0, 1e-12);
    EXPECT_NEAR(polys[0]->Pt(2)->x, 5.0, 1e-12);

    VCmdCalcPrintElmJkn jkn;
    VCmdCalcPrintElmJknInit(&jkn);
    std::unique_ptr<VGdbRec> fig(e.CreateVGdbRecPrintElm(&jkn, 0));
    const auto all = Children(fig.get());
    EXPECT_EQ(CountByType(all)[102], 1);
    EXPECT_EQ(Texts(all, 101), (std::vector<std::string>{"R1"}));
    polys = Shapes<VPoly>(fig.get());
    ASSERT_EQ(polys.size(), 1u);
    ASSERT_EQ(polys[0]->GetPtNum(), 2);
    // Paper axes: distance along x.
    EXPECT_EQ(polys[0]->Pt(0)->x, 10.0);
    e.HFlag2 = 0;
    std::unique_ptr<VGdbRec> bare(e.CreateVGdbRecPrintElm(&jkn, 0x81));
    EXPECT_EQ(CountByType(Children(bare.get()))[102], 0);
    SDanData empty;
    empty.Init(&d.man, nullptr);
    std::unique_ptr<VGdbRec> none(empty.CreateVGdbRecPrintElm(nullptr, 0));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(Children(none.get()).empty());
}

TEST(SDanData, CsvHtmlAndList)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    SDanData e;
    e.Init(&d.man, nullptr);
    e.GH = 10;
    e.DL = 5;
    Add(e.LData, 0, 3, 14, 5, 133.3333, "A,1");
    Add(e.LData, 0, 1, 1, 0, 0, "skip", 0);
    Add(e.LData, 0, 0, 14, 0, 0, "Z")->Flag |= SDANREC_NOCALC;
    // Every column name ends with a comma; a row keeps the fields of the values it does not show.
    EXPECT_EQ(Csv(e), std::string("横断成果入力\r\n\r\nGH,DL\r\n10.000,5.000\r\n\r\n左断面\r\n") +
                          "測点名,距離,標高,斜距離,勾配(％),\r\n\"A,1\",3.000,14.000,5.000,133.333\r\n" +
                          "Z,0.000,14.000,,\r\n\r\n右断面\r\n測点名,距離,標高,斜距離,勾配(％),\r\n");
    e.HMode = 1;
    e.BaseH = 2;
    EXPECT_NE(Csv(e).find("GH,DL,基準標高\r\n10.000,5.000,2.000\r\n"), std::string::npos);

    const VSurvCompHtmlReaders readers;
    if (readers.Found()) {
        QTemporaryDir dir;
        const auto read = readers.Read(dir.filePath("s.html"), Html(e));
        EXPECT_EQ(read.lintExit, 0);
        EXPECT_EQ(read.lintErrors, "");
        EXPECT_NE(read.utf8.find("width = \"600\""), std::string::npos);
        EXPECT_NE(read.utf8.find(VCp932ToUtf8("高低差")), std::string::npos);
        EXPECT_NE(read.utf8.find(">3<BR>"), std::string::npos);
        EXPECT_EQ(read.utf8.find(">2<BR>"), std::string::npos);
    }

    VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, 4.0);
    ASSERT_EQ(e.GetListFormNum(), 3);
    EXPECT_EQ(e.GetListFormHeaderRecNum(0, 0), 1);
    EXPECT_EQ(e.GetListFormHeaderRecNum(1, 0), 2);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(e.GetListFormColSize(1, c), e.GetListFormColSize(2, c));
    EXPECT_EQ(e.GetListFormColSize(1, 1), e.GetListFormColSize(1, 4));
    e.HMode = 0;
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, 4.0);
    EXPECT_EQ(e.GetListFormColSize(0, 2), 0.0);
    VCBuff pages;
    ASSERT_EQ(e.CreateVGdbRecPrintList(VRect(0, 0, 210, 297), &pages, &jkn), 1);
    EXPECT_GE(pages.GetNum(), 1);
    pages.Clear(1);
}
