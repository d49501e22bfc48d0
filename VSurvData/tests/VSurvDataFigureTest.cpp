// The figures of the records as child records: type numbers, row tags, the item switches of the
// printed figure and its swapped axes.

#include "MenZData.h"
#include "SDistData.h"
#include "SMenData.h"
#include "TRIPolyData.h"
#include "VCElm.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VGdbTbl.h"
#include "VString.h"
#include "VSurvDataTestUtil.h"
#include "VTextCodec.h"

#include <map>

using namespace vsurvdatatest;

namespace {

void Square(MenZData& e)
{
    const double p[4][2] = {{0, 0}, {0, 100}, {100, 100}, {100, 200}};
    for (int i = 0; i < 4; ++i) {
        MenZRRec* r = e.AddRec();
        r->PtName.Format("P%d", i);
        r->X = p[i][0];
        r->Y = p[i][1];
        r->Flag = MENZREC_POINT;
    }
}

} // namespace

// One ring: a point record per corner tagged with its row, the outline, name, information and
// the absolute total, and a length and direction per side including the closing one.
TEST(VSurvDataFigure, AreaRecordFigure)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    MenZData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.Name = "地番";
    e.Info = "情報";
    Square(e);
    e.ReCalcMen();
    std::unique_ptr<VCParts> w(VCadCreateCalcWork(252));
    ASSERT_EQ(e.SetVGdbRecCalcVShape(w.get()), 1);
    const auto all = Children(w.get());
    auto n = CountByType(all);
    EXPECT_EQ(n[100], 4);
    EXPECT_EQ(n[103], 4);
    EXPECT_EQ(n[104], 4);
    EXPECT_EQ(n[106], 1);
    EXPECT_EQ(n[111], 1);
    EXPECT_EQ(n[112], 1);
    for (const Child& c : all)
        if (c.type == 100) {
            EXPECT_GE(c.tag, 0);
        }
    EXPECT_EQ(Texts(all, 106),
              std::vector<std::string>{VCp932ToUtf8(e.GetDocMgr()->MRndText(std::fabs(e.Menseki)) + "㎡")});

    // Printed with mode 0: marks and names instead of point records, nothing tagged, (Y, X).
    std::unique_ptr<VGdbRec> p(e.CreateVGdbRecPrintElm(nullptr, 0));
    ASSERT_TRUE(p);
    const auto printed = Children(p.get());
    auto m = CountByType(printed);
    EXPECT_EQ(m[100], 0);
    EXPECT_EQ(m[102], 4);
    EXPECT_EQ(m[101], 4);
    EXPECT_EQ(m[107], 1);
    for (const Child& c : printed) EXPECT_LT(c.tag, 0);
    for (const Child& c : printed)
        if (c.type == 101) {
            const VString* s = TextOf(c);
            if (s->text == CString("P3")) {
                EXPECT_DOUBLE_EQ(s->p1.x, 200.0);
                EXPECT_DOUBLE_EQ(s->p1.y, 100.0);
            }
        }
    // Every switch off, the master bit clear: an empty record.
    VCmdCalcPrintElmJkn off;
    VCmdCalcPrintElmJknInit(&off);
    for (int item : {1, 2, 11, 12, 13, 14, 20, 21, 22, 23, 30}) VCmdSetCalcPrintElmJknSw(item, 0, &off);
    off.other.sw &= static_cast<BYTE>(~VCMDCALCPRINT_MASTER);
    std::unique_ptr<VGdbRec> none(e.CreateVGdbRecPrintElm(&off, 0x81));
    EXPECT_TRUE(Children(none.get()).empty());
}

// Two triangles sharing a side: the stored figure draws it twice, each tagged with its row; the
// printed one draws it and its length once; an apex on POS2 gets one mark.
TEST(VSurvDataFigure, TriangleSharedSides)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    TRIPolyData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    AddTwoTrianglesOnOneSide(e);
    std::unique_ptr<VCParts> w(VCadCreateCalcWork(290));
    e.SetVGdbRecCalcVShape(w.get());
    auto n = CountByType(Children(w.get()));
    EXPECT_EQ(n[103], 6);
    EXPECT_EQ(n[110], 2);
    EXPECT_EQ(n[100], 4);
    EXPECT_EQ(n[111], 1);
    std::unique_ptr<VGdbRec> p(e.CreateVGdbRecPrintElm(nullptr, 0x81));
    auto m = CountByType(Children(p.get()));
    EXPECT_EQ(m[107], 5);
    EXPECT_EQ(m[103], 5);
    EXPECT_EQ(m[102], 4);
}

// Slope distance: a section label per leg, the polyline and the segment label; in print the
// segment label follows the plot-mark switch, not the distance switch.
TEST(VSurvDataFigure, DistanceSegmentLabelFollowsPlotSwitch)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    SDistData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    for (double y : {0.0, 10.0, 20.0}) {
        SDistRec* r = e.AddRec();
        r->Y = y;
        r->Flag = SDISTREC_POINT;
    }
    e.ReCalcDist();
    std::unique_ptr<VCParts> w(VCadCreateCalcWork(268));
    e.SetVGdbRecCalcVShape(w.get());
    EXPECT_EQ(CountByType(Children(w.get()))[103], 3);
    VCmdCalcPrintElmJkn c;
    VCmdCalcPrintElmJknInit(&c);
    c.other.sw &= static_cast<BYTE>(~VCMDCALCPRINT_MASTER);
    VCmdSetCalcPrintElmJknSw(VCMDCALCPRINT_DIST, 0, &c);
    VCmdSetCalcPrintElmJknSw(VCMDCALCPRINT_PLOT, 1, &c);
    std::unique_ptr<VGdbRec> p(e.CreateVGdbRecPrintElm(&c, 0x81));
    const auto texts = Texts(Children(p.get()), 103);
    EXPECT_EQ(texts, std::vector<std::string>{"20.000"});
    VCmdSetCalcPrintElmJknSw(VCMDCALCPRINT_PLOT, 0, &c);
    std::unique_ptr<VGdbRec> q(e.CreateVGdbRecPrintElm(&c, 0x81));
    EXPECT_TRUE(Texts(Children(q.get()), 103).empty());
}

// Slope area: the parcel's area with its unit, plan side lengths also in slope mode.
TEST(VSurvDataFigure, SlopeAreaLabels)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    SMenData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.MenType = 8;
    const double p[4][3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 10}, {0, 10, 10}};
    for (const auto& q : p) {
        SMenRec* r = e.AddRec();
        r->X = q[0];
        r->Y = q[1];
        r->H = q[2];
        r->Flag = SMENREC_POINT | SMENREC_HEIGHT;
    }
    e.ReCalcMen();
    std::unique_ptr<VCParts> w(VCadCreateCalcWork(267));
    e.SetVGdbRecCalcVShape(w.get());
    const auto all = Children(w.get());
    EXPECT_EQ(Texts(all, 106), std::vector<std::string>{VCp932ToUtf8("42.78坪")});
    EXPECT_EQ(Texts(all, 103), (std::vector<std::string>{"10.000", "10.000", "10.000", "10.000"}));
    EXPECT_EQ(CountByType(all)[104], 4);
}
