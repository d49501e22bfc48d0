// The printed calculation sheet: its column grid, the cells of its records, its pages, and a PDF
// of it through Qt's printer for a person to look at.

#include "TravSheet.h"
#include "TravTestData.h"

#include "CDC.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCadDraw.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintJkn.h"
#include "VDms.h"
#include "VGdbTbl.h"
#include "VMatrix.h"
#include "VRect.h"
#include "VRound.h"
#include "VString.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace travtest;

namespace {

const double kSec = kPi / 180.0 / 3600.0;

std::string S_(const char* cp932) { return cp932; }

std::map<int, std::string> ByCol(const std::vector<VTravSheetCell>& cells)
{
    std::map<int, std::string> m;
    for (const VTravSheetCell& c : cells) m[c.col] = travtest::Text(c.text);
    return m;
}

VCmdCalcPrintListJkn Conditions(double h)
{
    VCmdCalcPrintListJkn jkn;
    jkn.rowHeight = h;
    return jkn;
}

// Every text of the pages, page by page.
std::vector<std::vector<std::string>> Texts(const VCBuff& pages)
{
    std::vector<std::vector<std::string>> out;
    for (int i = 0; i < pages.GetNum(); ++i) {
        out.emplace_back();
        const auto* page = static_cast<const VGdbTbl*>(pages.Get(i));
        for (int k = 0; k < page->GetDataNum(); ++k)
            if (const auto* s = dynamic_cast<const VString*>(static_cast<const VCElm*>(page->GetData(k))->GetVShape()))
                out.back().push_back(travtest::Text(s->text));
    }
    return out;
}

int Count(const std::vector<std::string>& v, const std::string& s)
{
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

} // namespace

// At 5 mm rows the closed sheet's columns are 10, 25, 25, 23.75, 11.25, ... wide before any
// widening, and start where the ones before them end.
TEST(TravSheet, ColumnGridOfTheClosedSheet)
{
    TravCData e;
    VTravSheet sheet(e, 0);
    ASSERT_EQ(sheet.FormNum(), 2);
    std::vector<double> w = sheet.BaseWidths(0);
    for (double& c : w) c *= 5.0 / 4.0;
    const std::vector<double> want = {10, 25, 25, 23.75, 11.25, 23.75, 20, 20, 20, 25, 25, 11.25, 11.25, 25, 25, 25};
    EXPECT_EQ(w, want);
    const std::vector<double> starts = VCalcSheetColStarts(w, 10.0);
    const std::vector<double> wantStarts = {10,     20,     45,     70,     93.75, 105,    128.75, 148.75,
                                            168.75, 188.75, 213.75, 238.75, 250,   261.25, 286.25, 311.25};
    EXPECT_EQ(starts, wantStarts);
    TravOData o;
    EXPECT_EQ(VTravSheet(o, 0).BaseWidths(0), (std::vector<double>{8, 20, 20, 20, 20, 16, 16, 16, 22, 22, 21, 21, 20}));
    EXPECT_EQ(VTravSheet(o, 0).FormNum(), 1);

    // A long station name widens 器械点, 視準点 and 測点 to (bytes + 1) half rows; εＹ keeps its width
    // and the summary block stands on the same grid.
    e.known[1].name = "とても長い基準点の名前"; // 22 bytes
    VCmdCalcPrintListJkn jkn = Conditions(5.0);
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, 5.0);
    for (int c : {1, 2, 15}) EXPECT_DOUBLE_EQ(e.GetListFormColSize(0, c), 23 * 2.5) << c;
    EXPECT_DOUBLE_EQ(e.GetListFormColSize(0, 12), 11.25);
    for (int c = 0; c < 16; ++c) EXPECT_EQ(e.GetListFormColSize(1, c), e.GetListFormColSize(0, c)) << c;
    EXPECT_EQ(e.GetListFormHeaderRecNum(0, 0), 1);
    EXPECT_EQ(e.GetListFormHeaderRecNum(1, 0), 0);
    EXPECT_EQ(travtest::Text(e.GetPrintListTitle()), "閉合トラバース計算書");
}

// Every column of every traverse's sheet prints something: a column over a member names a field of
// that traverse's own table (one it lacks would print blank cells under an empty head), and a
// computed column has its head.
TEST(TravSheet, EveryColumnIsAFieldOfItsTraverseOrComputed)
{
    int kinds = 0;
    for (unsigned int id = 200; id < 300; ++id) {
        const VTravDesc* d = VTravFindDesc(id);
        if (!d || !d->sheet) continue;
        ++kinds;
        const VTravSheetCols& cols = d->sheet->cols;
        for (int c = 0; c < cols.num; ++c) {
            const VTravSheetCol& col = cols.cols[c];
            EXPECT_TRUE(col.computed || col.Field(d->obsCols)) << "kind " << id << " column " << c;
            EXPECT_STRNE(col.Title(d->obsCols), "") << "kind " << id << " column " << c;
        }
    }
    EXPECT_GT(kinds, 0);
}

// 補正 shows the per-angle correction in whole seconds, the same for a loop turned either way;
// the summary shows the misclosure as observed minus required.
TEST(TravSheet, CorrectionsAndMisclosureForBothTurnDirections)
{
    VSurvCompDoc d;
    const struct {
        bool ccw;
        double angle;
    } loops[] = {{true, kPi / 2}, {false, 3 * kPi / 2}};
    for (const auto& loop : loops) {
        SCOPED_TRACE(loop.ccw);
        TravCData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        e.known[0] = Pt("B1", -100, 0, kPi);
        e.known[1] = Pt("K1", 0, 0, kPi);
        e.flags = loop.ccw ? TRAV_FLAG_CCW : 0;
        const char* names[] = {"K1", "P1", "P2", "P3"};
        for (int i = 0; i < 4; ++i) e.AddRec(Obs(names[i], loop.angle + (i == 0 ? 20 * kSec : 0.0), 100));
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        VTravSheet sheet(e, 2);
        ASSERT_EQ(sheet.MainRecords(0), (std::vector<int>{-1, 0, 1, 2, 3}));
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(ByCol(sheet.Record(0, k))[4], "-5") << k;
        const auto start = ByCol(sheet.Record(0, 0));
        EXPECT_EQ(start.at(0), S_("閉合"));
        EXPECT_EQ(start.at(1), "K1");
        EXPECT_EQ(start.at(2), "B1");
        // The last leg closes on the station's row.
        const auto last = ByCol(sheet.Record(0, 4));
        EXPECT_EQ(last.at(1), "P3");
        EXPECT_EQ(last.at(2), "K1");
        EXPECT_EQ(last.at(15), "K1");
        // The block's records stand alone, so a page break inside it changes no sign.
        const auto mis = ByCol(sheet.Record(1, 3));
        EXPECT_EQ(mis.at(3), travtest::Text(d.man.ARndText(20 * kSec, 12)));
        EXPECT_EQ(mis.at(14), "1/" + travtest::Text([&] {
                                  CString s;
                                  VRound(0, 5, 1).ToText(e.precision, &s);
                                  return s;
                              }()));
        EXPECT_EQ(ByCol(sheet.Record(1, 4)).at(9), "4");
        EXPECT_TRUE(sheet.Record(1, 5).empty());
    }
}

// The connecting sheet's end row: the 結合点, its observed angle and correction, the end
// reference direction and the 視準点; no leg leaves it. A page that starts with it draws it once,
// under a header.
TEST(TravSheet, ConnectingEndRowOnItsOwnPage)
{
    VSurvCompDoc d;
    TravJData e;
    Line(e);
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    VTravSheet sheet(e, 2);
    const auto end = ByCol(sheet.Record(0, 3));
    EXPECT_EQ(end.at(0), S_("結合"));
    EXPECT_EQ(end.at(1), "K2");
    EXPECT_EQ(end.at(2), "B2");
    EXPECT_EQ(end.at(4), "0");
    EXPECT_EQ(end.count(6), 0u);
    EXPECT_EQ(ByCol(sheet.Record(0, 2)).at(2), "K2");
    EXPECT_EQ(ByCol(sheet.Record(1, 4)).at(9), "2");
    EXPECT_EQ(ByCol(sheet.Record(1, 3)).at(2), S_("角結合差　 :"));

    // Whatever the page height, the end row is drawn once, and on a page with a header.
    VCmdCalcPrintListJkn jkn = Conditions(5.0);
    jkn.sw = VCMDCALCLIST_SW_TITLE | VCMDCALCLIST_SW_NAME | VCMDCALCLIST_SW_LINE;
    bool split = false;
    for (double height = 45; height <= 120; height += 5) {
        SCOPED_TRACE(height);
        e.InitListForm(nullptr);
        e.HeightToListFormColSize(&jkn, 5.0);
        VCBuff pages;
        ASSERT_EQ(e.CreateVGdbRecPrintList(VRect(0, 0, 420, height), &pages, &jkn), 1);
        int ends = 0;
        for (const auto& page : Texts(pages)) {
            const int here = Count(page, "B2");
            ends += here;
            if (here) {
                EXPECT_GE(Count(page, S_("器械点")), 1);
            }
            if (here && Count(page, "Q1") == 0) split = true;
        }
        EXPECT_EQ(ends, 1);
        pages.Clear(1);
    }
    EXPECT_TRUE(split); // some height put the end row on a page of its own
}

// The open sheet measures each row from the station it was observed from, also across a page
// break, and a side shot leaves the station where it was.
TEST(TravSheet, OpenStationsAcrossSideShots)
{
    VSurvCompDoc d;
    TravOData e;
    Radial(e);
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    VTravSheet sheet(e, 2);
    const auto side = ByCol(sheet.Record(0, 2));
    EXPECT_EQ(side.at(0), S_("放射"));
    EXPECT_EQ(side.at(1), "T1");
    EXPECT_EQ(side.at(9), travtest::Text(d.man.DRndText(-10.0, 0)));
    const auto next = ByCol(sheet.Record(0, 3));
    EXPECT_EQ(next.at(0), S_("開放"));
    EXPECT_EQ(next.at(1), "T1");
    EXPECT_EQ(next.at(8), travtest::Text(d.man.DRndText(50.0, 0)));
    EXPECT_EQ(ByCol(sheet.Record(0, 0)).at(12), "K1");
}

// A 2D sight sheet's station row: a station far out widens ΔＸ and ΔＹ with Ｘ and Ｙ, and the
// open traverse's long backsight name widens the name columns only once the backsight has a
// position; the sights' own short texts widen nothing.
TEST(TravSheet, StationRowWidensAsItsSheetSays)
{
    VSurvCompDoc d;
    const double h = 4.0, far = -123456.0;           // "-123456.000": 12 half rows, past ΔＸ's 11
    const char* longName = "とても長い後視点の名前"; // 22 bytes
    TravOData direction, placed;
    for (TravOData* e : {&direction, &placed}) {
        Radial(*e);
        e->known[1] = Pt("K1", far, far, 0);
        e->known[0] = e == &placed ? Pt(longName, far - 10, far) : Pt(longName, 0, 0, kPi, 0);
    }
    TravRNData free;
    FreeRefs(free);
    for (TravPtRec* ref : {&free.known[0], &free.known[1]}) ref->x += far, ref->y += far;
    free.AddRec(Obs("S1", kPi / 2, 10));
    const struct {
        VTravData* e;
        double names;
    } cases[] = {{&direction, 20.0}, {&placed, 23 * h / 2}, {&free, 20.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.e->GetID());
        ASSERT_EQ(c.e->Init(&d.man, nullptr), 1);
        c.e->PlaceStation();
        ASSERT_EQ(c.e->ReCalc(), VTRAV_OK);
        const std::vector<double> w = VTravSheet(*c.e, 0).Widths(h)[0];
        EXPECT_DOUBLE_EQ(w[8], 12 * h / 2); // ΔＸ
        EXPECT_DOUBLE_EQ(w[9], 12 * h / 2); // ΔＹ
        EXPECT_DOUBLE_EQ(w[1], c.names);    // 器械点
        EXPECT_DOUBLE_EQ(w[12], c.names);   // 測点
    }
}

// A backsight known by its direction only prints its name on the station row but widens the names
// only once it has a position: the inverse sheets and the 3D sight sheets as the 2D open one.
TEST(TravSheet, BacksightNameWidensOnceItHasAPosition)
{
    VSurvCompDoc d;
    const double h = 4.0;
    const char* longName = "とても長い後視点の名前"; // 22 bytes
    const struct {
        std::function<std::unique_ptr<VTravData>()> make;
        int name; // the name column measured with the backsight's name
    } kinds[] = {
        {[] { return std::unique_ptr<VTravData>(new RTravOData); }, 4},
        {[] { return std::unique_ptr<VTravData>(new RTravPData); }, 4},
        {[] { return std::unique_ptr<VTravData>(new TravO3DData); }, 2},
        {[] { return std::unique_ptr<VTravData>(new TravR3DData); }, 2},
    };
    for (const auto& k : kinds) {
        for (bool placed : {false, true}) {
            std::unique_ptr<VTravData> e = k.make();
            SCOPED_TRACE(std::to_string(e->GetID()) + (placed ? " placed" : " by direction"));
            ASSERT_EQ(e->Init(&d.man, nullptr), 1);
            e->known[1] = Pt("K1", 0, 0, 0);
            e->known[0] = placed ? Pt(longName, 10, 0) : Pt(longName, 0, 0, 0, 0);
            TravObsRec* r = Obs("P1", kPi / 2, 10);
            r->slope = 10;
            r->zenith = kPi / 2;
            r->x = 5; // a target of the inverse calculations
            r->y = 5;
            e->AddRec(r);
            ASSERT_EQ(e->ReCalc(), VTRAV_OK);
            const VTravSheet sheet(*e, 0);
            EXPECT_EQ(ByCol(sheet.Record(0, 0)).at(k.name), longName); // printed either way
            const double want = placed ? 23 * h / 2 : 20 * h / 4;
            EXPECT_DOUBLE_EQ(sheet.Widths(h)[0][static_cast<size_t>(k.name)], want);
        }
    }
}

// A free station's reference rows are printed however little is given, and print only what is:
// with the circles apart the station stands nowhere, so the rows hold the names and the measured
// distances but no direction and no station position (never one from the origin); a reference
// not given holds its name alone; once the station is solved both appear.
TEST(TravSheet, FreeStationRowsShowOnlyWhatIsGiven)
{
    VSurvCompDoc d;
    const struct {
        std::function<std::unique_ptr<VTravData>()> make;
        int dist, dir, x; // the reference's distance, its direction, the station's X
    } kinds[] = {
        {[] { return std::unique_ptr<VTravData>(new TravRNData); }, 5, 4, 10},
        {[] { return std::unique_ptr<VTravData>(new TravRN3DData); }, 5, 4, 9},
        {[] { return std::unique_ptr<VTravData>(new TravRNHAData); }, 7, 6, 12},
        {[] { return std::unique_ptr<VTravData>(new RTravNData); }, 9, 10, 1},
    };
    for (const auto& k : kinds) {
        std::unique_ptr<VTravData> e = k.make();
        SCOPED_TRACE(e->GetID());
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        FreeRefs(*e);
        e->known[0].angle = e->known[1].angle = 30.0; // 100 apart: the circles do not meet
        EXPECT_FALSE(e->PlaceStation());
        {
            const VTravSheet s(*e, 0);
            ASSERT_EQ(s.MainRecords(0).size(), 2u);
            const auto a = ByCol(s.Record(0, 0));
            EXPECT_EQ(a.count(k.dir), 0u);
            EXPECT_EQ(a.count(k.x), 0u);
            EXPECT_EQ(a.count(k.x + 1), 0u);
            EXPECT_EQ(a.at(k.dist), "30.000");
            EXPECT_EQ(ByCol(s.Record(0, 1)).at(k.dist), "30.000");
        }
        e->known[1].flags = 0;
        {
            const auto b = ByCol(VTravSheet(*e, 0).Record(0, 1));
            EXPECT_EQ(b.count(k.dist), 0u);
            EXPECT_EQ(b.at(k.x == 1 ? 4 : 2), "FB");
        }
        FreeRefs(*e);
        ASSERT_TRUE(e->PlaceStation());
        const auto a = ByCol(VTravSheet(*e, 0).Record(0, 0));
        EXPECT_EQ(a.at(k.dir), "225.0000"); // from (50, 50) back to (0, 0)
        EXPECT_EQ(a.at(k.x), "50.000");
        EXPECT_EQ(a.at(k.dist), "70.711");
    }
}

// Laying out and exporting reads the element only: rows edited by hand after the last 計算 stay
// as they are, and so does the computed flag.
TEST(TravSheet, PrintingNeverWritesIntoTheElement)
{
    VSurvCompDoc d;
    TravCData e;
    Square(e);
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    e.Rec(2)->x = 555.0;
    e.Rec(1)->flags &= static_cast<BYTE>(~TRAVOBS_CALC); // an angle typed since
    e.Invalidate();
    const std::vector<TravObsRec> before = e.CopyRows();
    // Three rows are marked, so the sheet recomputes the first three; the fourth's old mark does
    // not bring it into the table.
    EXPECT_EQ(VTravSheet(e, 0).MainRecords(0), (std::vector<int>{-1, 0, 1, 2}));
    VCmdCalcPrintListJkn jkn = Conditions(4.0);
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, 4.0);
    VCBuff pages;
    ASSERT_EQ(e.CreateVGdbRecPrintList(VRect(0, 0, 420, 297), &pages, &jkn), 1);
    pages.Clear(1);
    EXPECT_EQ(e.CopyRows()[2].x, 555.0);
    EXPECT_FALSE(e.IsCalc());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(e.CopyRows()[i].flags, before[i].flags) << i;
}

// The closed, connecting, chained inverse and free-station radial sheets go through Qt's printer into a PDF beside the tests, one
// page per laid-out page.
TEST(TravSheet, WritesAPdfThroughQtsPrinter)
{
    VSurvCompDoc d;
    TravCData c;
    Square(c);
    TravJData j;
    Line(j);
    // The inverse sheet of a chain and the radial sheet of a free station.
    RTravPData p;
    Chain(p);
    TravRNData rn;
    FreeRefs(rn);
    rn.AddRec(Obs("S1", kPi / 2, 10));
    rn.AddRec(Obs("S2", kPi, 20));
    QDir().mkpath("screenshots");
    for (VTravData* e : std::initializer_list<VTravData*>{&c, &j, &p, &rn}) {
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        e->PlaceStation();
        ASSERT_EQ(e->ReCalc(), VTRAV_OK);
        VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
        e->InitListForm(nullptr);
        e->HeightToListFormColSize(&jkn, jkn.rowHeight);
        const double paperW = 420.0, paperH = 297.0; // A3 landscape: the sheet's 16 columns fit
        VCBuff pages;
        ASSERT_EQ(e->CreateVGdbRecPrintList(VRect(0, 0, paperW, paperH), &pages, &jkn), 1);
        ASSERT_GE(pages.GetNum(), 1);
        EXPECT_LE(e->GetListFormWidth(0, -1, -1), paperW - jkn.marginLeft - jkn.marginRight);

        const QString path = QDir("screenshots").absoluteFilePath(QString("VPolygonCalc_sheet_%1.pdf").arg(e->GetID()));
        QFile::remove(path);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A3));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setFullPage(true);
        const double k = printer.resolution() / 25.4;
        VMatrix m;
        m.Init();
        m.Scale(1.0, -1.0);
        m.Move(0.0, paperH);
        m.Scale(k);
        VCadDraw* draw = d.man.GetDraw(-1);
        ASSERT_TRUE(draw);
        {
            VPainterDC dc(&printer);
            for (int p = 0; p < pages.GetNum(); ++p) {
                if (p > 0) printer.newPage();
                draw->Begin(&dc, m);
                draw->Draw(pages.Get(p));
                draw->End();
            }
            dc.End();
        }
        // The first page also as an image, for a quick look without a PDF reader.
        QImage img(static_cast<int>(paperW * 4), static_cast<int>(paperH * 4), QImage::Format_RGB32);
        img.fill(Qt::white);
        VMatrix mi;
        mi.Init();
        mi.Scale(1.0, -1.0);
        mi.Move(0.0, paperH);
        mi.Scale(4.0);
        {
            VPainterDC dc(&img);
            draw->Begin(&dc, mi);
            draw->Draw(pages.Get(0));
            draw->End();
            dc.End();
        }
        EXPECT_TRUE(img.save(QString(path).replace(".pdf", ".png")));
        pages.Clear(1);
        QFile pdf(path);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
        EXPECT_GT(pdf.size(), 2000);
    }
}
