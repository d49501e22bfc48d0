// The printed lists: titles, header rows repeated over a page break, totals after the last main
// row, and one page of each record rendered to a PNG for a person to look at.

#include "CDC.h"
#include "MenZData.h"
#include "MenZRData.h"
#include "SDanData.h"
#include "SDistData.h"
#include "SMenData.h"
#include "TRIPolyData.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCadDraw.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintJkn.h"
#include "VGdbTbl.h"
#include "VMatrix.h"
#include "VRect.h"
#include "VString.h"
#include "VSurvDataTestUtil.h"
#include "VTextCodec.h"
#include "ZBLXYData.h"

#include <QDir>
#include <QImage>

#include <memory>

#include <algorithm>

using namespace vsurvdatatest;

namespace {

// Lays out a record's list into pages, reads the texts back from them and counts or orders those
// texts, so the tests see what a reader of the printed list would see. Layout runs the steps the
// list needs in their order (form, column sizes, pages) and can also draw the first page into an
// image. PageTexts then gives one vector of UTF-8 strings per page in stored order, and Count
// searches it for whole strings. The tests own the page buffers and clear them when done. The last
// test also draws a cross-section's figure straight to an image.
std::vector<std::vector<std::string>> PageTexts(const VCBuff& pages)
{
    std::vector<std::vector<std::string>> out;
    for (int i = 0; i < pages.GetNum(); ++i) {
        // A page gets its entry even if it holds no text, so indexes into the result match page
        // numbers.
        out.emplace_back();
        const auto* t = static_cast<const VGdbTbl*>(pages.Get(i));
        for (int k = 0; k < t->GetDataNum(); ++k)
            if (const auto* e = dynamic_cast<const VCElm*>(t->GetData(k)))
                if (const auto* s = dynamic_cast<const VString*>(e->GetVShape()))
                    out.back().push_back(VCp932ToUtf8(s->text));
    }
    return out;
}

// A text counts only when it is equal as a whole: the name "地番1" does not add to the count of the
// header "地番". The literal goes through the same conversion as the page texts, so both sides
// compare as UTF-8.
int Count(const std::vector<std::string>& v, const char* cp932)
{
    return static_cast<int>(std::count(v.begin(), v.end(), VCp932ToUtf8(cp932)));
}

// The ASSERT checks need a void function and leave only this helper, not the test that called it.
// Callers therefore check the page count or the number of texts themselves where a missing page
// would matter. A null png skips the drawing.
void Layout(VSurvCompElm& e, VSurvCompDoc& d, VCBuff* pages, double paperH, const char* png)
{
    // A copy, because the column sizing below is handed its address and the document's own
    // settings should stay as they are.
    VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, jkn.rowHeight);
    const double paperW = 297.0;
    ASSERT_EQ(e.CreateVGdbRecPrintList(VRect(0, 0, paperW, paperH), pages, &jkn), 1);
    if (!png || pages->GetNum() == 0) return;
    QDir().mkpath("screenshots");
    QImage img(static_cast<int>(paperW * 4), static_cast<int>(paperH * 4), QImage::Format_RGB32);
    img.fill(Qt::white);
    VMatrix m;
    m.Init();
    // The page has its origin at the bottom and y going up, the image its origin at the top. For a
    // height of 210, the top edge y = 210 becomes -210, then 0, and the bottom edge y = 0 becomes
    // 210, then pixel 840. The flip has to come before the move, and the scale to 4 pixels per
    // unit last.
    m.Scale(1.0, -1.0);
    m.Move(0.0, paperH);
    m.Scale(4.0);
    VCadDraw* draw = d.man.GetDraw(-1);
    ASSERT_TRUE(draw);
    {
        // The painter works on img, so it is ended and destroyed in this scope before the image is
        // saved.
        VPainterDC dc(&img);
        draw->Begin(&dc, m);
        draw->Draw(pages->Get(0));
        draw->End();
        dc.End();
    }
    EXPECT_TRUE(img.save(QDir("screenshots").absoluteFilePath(png)));
}

// Puts n corners evenly on a circle of radius 100 about the origin, starting with P0 at (100, 0).
// No radius is set, so the sides are straight until a test changes a row.
template <class E> void AreaRows(E& e, int n)
{
    for (int i = 0; i < n; ++i) {
        MenZRRec* r = e.AddRec();
        r->PtName.Format("P%d", i);
        const double a = 2 * M_PI * i / n;
        r->X = 100 * std::cos(a);
        r->Y = 100 * std::sin(a);
        r->Flag = MENZREC_POINT;
    }
}

} // namespace

// Eighty corners on a short page: both header rows on every page, the totals once, after the last
// corner, on the last page.
TEST(VSurvDataSheet, AreaHeaderRepeatsTotalsLast)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    MenZData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.Name = "地番1";
    AreaRows(e, 80);
    e.ReCalcMen();
    VCBuff pages;
    Layout(e, d, &pages, 210.0, "VSurvData_sheet_252.png");
    ASSERT_GE(pages.GetNum(), 2);
    const auto texts = PageTexts(pages);
    for (const auto& page : texts) {
        EXPECT_EQ(Count(page, "地番"), 1);
        EXPECT_EQ(Count(page, "Yr(Xr+1-Xr-1)"), 1);
    }
    EXPECT_EQ(Count(texts.front(), "座標求積表"), 1);
    EXPECT_EQ(Count(texts.back(), "地　積"), 1);
    // Comparing p + 1 with the size leaves out the last page without subtracting from an unsigned
    // size. The totals' label must be missing from all pages before it.
    for (size_t p = 0; p + 1 < texts.size(); ++p) EXPECT_EQ(Count(texts[p], "倍面積"), 0);
    const auto& last = texts.back();
    const auto at = std::find(last.begin(), last.end(), VCp932ToUtf8("倍面積"));
    const auto p79 = std::find(last.begin(), last.end(), "P79");
    // If P79 were not on the last page, p79 would equal last.end() and this comparison would fail.
    EXPECT_TRUE(p79 < at);
    // The stored area carries a sign that depends on the direction of the corners, while the list
    // prints its absolute value, so the expected text is made from fabs with the document's own
    // rounding.
    EXPECT_NE(std::find(last.begin(), last.end(), VCp932ToUtf8(e.GetDocMgr()->MRndText(std::fabs(e.Menseki)))),
              last.end());
    pages.Clear(1);
}

// An arc side adds its row before the totals; the element without points prints its title only.
TEST(VSurvDataSheet, ArcRowsAndEmpty)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    MenZRData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    AreaRows(e, 4);
    // Row 3 starts the closing side, hence the label P3-P0. Its chord is 141.42, so a radius of
    // 100 makes a quarter circle.
    e.Rec(3)->R = -100.0;
    e.ReCalcMen();
    e.InitListForm(nullptr);
    // The footer is asked for directly, before Layout has run, so the form and the row cache are
    // prepared here. Row 3 is the last corner; the 4 footer rows include the one for the arc.
    e.SetListFormMainRecCache(0);
    EXPECT_EQ(e.GetListFormFooterRecNum(0, 3), 4);
    VCBuff pages;
    Layout(e, d, &pages, 297.0, "VSurvData_sheet_293.png");
    const auto texts = PageTexts(pages);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Count(texts[0], "P3-P0"), 1);
    MenZData none;
    ASSERT_EQ(none.Init(&d.man, nullptr), 1);
    VCBuff empty;
    Layout(none, d, &empty, 297.0, nullptr);
    const auto t = PageTexts(empty);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0], std::vector<std::string>{VCp932ToUtf8("座標求積表")});
    pages.Clear(1);
    empty.Clear(1);
}

// The other three lists: their titles, the closing "合 計" row with the total, a failed triangle
// not printed, and a page each as PNG.
TEST(VSurvDataSheet, TriangleSlopeDistanceLists)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    TRIPolyData t;
    ASSERT_EQ(t.Init(&d.man, nullptr), 1);
    t.Name = "網1";
    t.X2 = 10.0;
    // The three triangles stand on the same base from (0, 0) to (10, 0), with a second side of 8.
    // Side 6 gives a right triangle of area 24 and 6.5 gives about 25.95, but 0.5 + 8 is shorter
    // than 10, so T0.5 cannot close and must not be listed.
    for (double s : {6.0, 0.5, 6.5}) {
        TRIPolyRec* r = t.AddRec();
        r->Side1 = s;
        r->Side2 = 8;
        r->Label.Format("T%.1f", s);
        r->Flag = TRIPOLYREC_LABEL | TRIPOLYREC_SIDE1 | TRIPOLYREC_SIDE2;
        r->PNo1 = 0;
        r->PNo2 = 1;
    }
    // Each triangle is solved before the total is taken over them.
    for (int i = 0; i < 3; ++i) t.ReCalcElm(i);
    t.ReCalcMen();
    VCBuff tp;
    Layout(t, d, &tp, 297.0, "VSurvData_sheet_290.png");
    auto texts = PageTexts(tp);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Count(texts[0], "ヘロン法面積計算"), 1);
    EXPECT_EQ(Count(texts[0], "網1"), 1);
    EXPECT_EQ(Count(texts[0], "合 計"), 1);
    EXPECT_EQ(Count(texts[0], "T0.5"), 0);
    EXPECT_EQ(Count(texts[0], "T6.5"), 1);

    SMenData s;
    ASSERT_EQ(s.Init(&d.man, nullptr), 1);
    const double p[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (const auto& q : p) {
        SMenRec* r = s.AddRec();
        r->X = q[0];
        r->Y = q[1];
        // Without the height flag the square stays flat, so its area is the plan area of 10 by 10.
        r->Flag = SMENREC_POINT;
    }
    s.ReCalcMen();
    VCBuff sp;
    Layout(s, d, &sp, 297.0, "VSurvData_sheet_267.png");
    texts = PageTexts(sp);
    EXPECT_EQ(Count(texts[0], "斜面積表"), 1);
    // A single parcel: its last row's area stays empty, the total stands for it.
    EXPECT_EQ(Count(texts[0], "100.00㎡"), 1);

    SDistData dd;
    ASSERT_EQ(dd.Init(&d.man, nullptr), 1);
    for (const auto& q : p) {
        SDistRec* r = dd.AddRec();
        r->X = q[0];
        r->Y = q[1];
        r->Flag = SDISTREC_POINT;
    }
    // The flag ends the first segment at row 1, and the next starts at row 2. The step between
    // them is not measured, so the total is 10 + 10 = 20 and not 30.
    dd.Rec(1)->Flag |= SDISTREC_UP;
    dd.ReCalcDist();
    VCBuff dp;
    Layout(dd, d, &dp, 297.0, "VSurvData_sheet_268.png");
    texts = PageTexts(dp);
    EXPECT_EQ(Count(texts[0], "斜面距離表"), 1);
    // Two segments on one page: the second's length shows in its last row as well as the total.
    EXPECT_EQ(Count(texts[0], "10.000m"), 2);
    EXPECT_EQ(Count(texts[0], "20.000m"), 1);
    tp.Clear(1);
    sp.Clear(1);
    dp.Clear(1);
}

// The cross-section's list: the GH/DL table, then each side under its own title row above the
// column titles; the conversion's list: the origin line and the point rows.
TEST(VSurvDataSheet, CrossSectionAndConversionLists)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    SDanData c;
    ASSERT_EQ(c.Init(&d.man, nullptr), 1);
    c.Name = "No.12+5.0";
    c.GH = 25.3;
    c.DL = 20;
    for (int i = 0; i < 4; ++i) {
        for (auto* side : {&c.LData, &c.RData}) {
            side->push_back(std::make_unique<SDanRec>());
            SDanRec& r = *side->back();
            r.PtName.Format("%c%d", side == &c.LData ? 'L' : 'R', i + 1);
            r.Dist = 2.5 + i;
            // The ground falls to the left and rises to the right: L1 to L4 go from 24.9 down to
            // 23.7, R1 to R4 from 25.7 up to 26.9.
            r.Height = 25.3 - 0.4 * (i + 1) * (side == &c.LData ? 1 : -1);
            r.Flag = SDANREC_DATA;
        }
    }
    c.ReCalcAllDataL(0);
    c.ReCalcAllDataR(0);
    VCBuff pages;
    Layout(c, d, &pages, 210.0, "sdan_list.png");
    ASSERT_EQ(pages.GetNum(), 1);
    const auto texts = PageTexts(pages)[0];
    EXPECT_EQ(Count(texts, "左断面"), 1);
    EXPECT_EQ(Count(texts, "右断面"), 1);
    EXPECT_EQ(Count(texts, "測点名"), 2);
    EXPECT_EQ(Count(texts, "ＧＨ"), 1);
    const auto left = std::find(texts.begin(), texts.end(), VCp932ToUtf8("左断面"));
    // A missing "左断面" would give the size of the list as its position, which is never less than
    // that of "L1", so the check also fails when the title is absent.
    EXPECT_LT(left - texts.begin(), std::find(texts.begin(), texts.end(), "L1") - texts.begin());
    // The same buffer takes the conversion's list further down, where exactly one page is expected
    // again.
    pages.Clear(1);

    // The figure itself, printed in paper axes, for a person to look at.
    VCmdCalcPrintElmJkn jkn;
    VCmdCalcPrintElmJknInit(&jkn);
    c.HFlag1 = 0xFF;
    c.HFlag2 = 1;
    c.PosX = 60;
    c.PosY = 20;
    std::unique_ptr<VGdbRec> fig(c.CreateVGdbRecPrintElm(&jkn, 0));
    QDir().mkpath("screenshots");
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(Qt::white);
    VMatrix m;
    m.Init();
    m.Scale(1.0, -1.0);
    // 150 units at 4 pixels each fill the image's 600 rows, and its 800 columns cover 200 units.
    m.Move(0.0, 150.0);
    m.Scale(4.0);
    VCadDraw* draw = d.man.GetDraw(-1);
    ASSERT_TRUE(draw);
    {
        VPainterDC dc(&img);
        draw->Begin(&dc, m);
        draw->Draw(fig.get());
        draw->End();
        dc.End();
    }
    EXPECT_TRUE(img.save(QDir("screenshots").absoluteFilePath("sdan_figure.png")));

    ZBLXYData z;
    ASSERT_EQ(z.Init(&d.man, nullptr), 1);
    z.Name = "BL変換1";
    for (int i = 0; i < 3; ++i) {
        ZBLXYRec* r = z.AddRec();
        r->PtName.Format("T%d", i + 1);
        r->B = (35.5 + i * 0.01) * M_PI / 180;
        r->L = (139.7 + i * 0.01) * M_PI / 180;
        r->X = -35000.123 + i;
        r->Y = -5000.25 - i;
        r->Gamma = -0.002;
        // The middle row is in use but not marked as calculated. It still has to appear in the
        // list, which the count of "T2" checks.
        r->Flag = i == 1 ? ZBLREC_USED : ZBLREC_USED | ZBLREC_CALC;
    }
    Layout(z, d, &pages, 210.0, "zblxy_list.png");
    ASSERT_EQ(pages.GetNum(), 1);
    const auto zt = PageTexts(pages)[0];
    EXPECT_EQ(Count(zt, "座標系 1系"), 1);
    EXPECT_EQ(Count(zt, "-->"), 1);
    EXPECT_EQ(Count(zt, "T2"), 1);
    pages.Clear(1);
}
