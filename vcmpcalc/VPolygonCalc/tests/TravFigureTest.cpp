// The traverse figures as records in a real drawing: the on-drawing figure of a stored calc work
// with its item tags, and the printable figure under the item switches.

#include "TravFigure.h"
#include "TravImageCheck.h"
#include "TravTestData.h"

#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VCadZahyo.h"
#include "VCircle.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintJkn.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VString.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <memory>
#include <vector>

using namespace travtest;

namespace {

struct Child {
    int type;
    int tag;
    const VGdbRec* rec;
};

std::vector<Child> Children(const VGdbRec* rec)
{
    std::vector<Child> out;
    const auto* t = static_cast<const VGdbTbl*>(rec);
    for (int i = 0; i < t->GetDataNum(); ++i) {
        const VGdbRec* c = t->GetData(i);
        out.push_back({c->TypeNo(), VSurvCompElmGetNo(c), c});
    }
    return out;
}

std::vector<Child> OfTag(const std::vector<Child>& all, int tag)
{
    std::vector<Child> out;
    for (const Child& c : all)
        if (c.tag == tag) out.push_back(c);
    return out;
}

const VLine* LineOf(const Child& c)
{
    return dynamic_cast<const VLine*>(static_cast<const VCElm*>(c.rec)->GetVShape());
}
const VString* TextOf(const Child& c)
{
    return dynamic_cast<const VString*>(static_cast<const VCElm*>(c.rec)->GetVShape());
}

// The figure a stored calc work of the element gets in the document's calc block.
template <class E> VCParts* Store(VSurvCompDoc& d, E& e)
{
    EXPECT_EQ(e.Init(&d.man, nullptr), 1);
    VGdbRec* work = e.StoreCalcWork(nullptr);
    EXPECT_TRUE(work);
    return static_cast<VCParts*>(work);
}

} // namespace

// The computed square: per row its point record, leg, distance, direction and angle texts, all
// tagged with the row; the backsight's point record and an untagged orientation line of the
// backsight's distance; nothing for the empty last row; the closing leg ends on the station.
TEST(TravFigure, ClosedSquareOnTheDrawing)
{
    VSurvCompDoc d;
    TravCData e;
    Square(e);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    const VCParts* work = Store(d, e);
    ASSERT_TRUE(work);
    const std::vector<Child> all = Children(work);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        std::vector<int> types;
        for (const Child& c : OfTag(all, i)) types.push_back(c.type);
        EXPECT_EQ(types, (std::vector<int>{VCALC_TYPE_ZAHYO, 107, 103, 104, 105}));
        EXPECT_EQ(OfTag(all, i)[0].rec->MatNo(), d.matNo);
    }
    EXPECT_TRUE(OfTag(all, 4).empty());
    EXPECT_TRUE(OfTag(all, VTRAVFIG_KNOWN_TAG + 1).empty()); // row 0 is the station
    ASSERT_EQ(OfTag(all, VTRAVFIG_KNOWN_TAG).size(), 1u);
    EXPECT_EQ(travtest::Text(OfTag(all, VTRAVFIG_KNOWN_TAG)[0].rec->GetName()), "B1");

    const std::vector<Child> untagged = OfTag(all, -1);
    ASSERT_EQ(untagged.size(), 1u);
    const VLine* orient = LineOf(untagged[0]);
    ASSERT_TRUE(orient);
    EXPECT_NEAR(orient->end.x, -100.0, 1e-9);
    EXPECT_NEAR(orient->end.y, 0.0, 1e-9);

    const VLine* closing = LineOf(OfTag(all, 3)[1]);
    ASSERT_TRUE(closing);
    EXPECT_NEAR(closing->start.x, 100.03, 1e-9);
    EXPECT_NEAR(closing->end.x, 0.0, 1e-9);
    EXPECT_NEAR(closing->end.y, 0.0, 1e-9);

    // The angle at the station sits between the back and forward directions (左回り).
    const VString* angle = TextOf(OfTag(all, 0)[4]);
    ASSERT_TRUE(angle);
    EXPECT_EQ(travtest::Text(angle->text), travtest::Text(d.man.ARndText(kPi / 2, 0)));
    EXPECT_NEAR(angle->p2.x, 0.1 * std::cos(kPi / 4), 1e-9);
    EXPECT_NEAR(angle->p2.y, 0.1 * std::sin(kPi / 4), 1e-9);
    const VCmdCalcPrintElmJkn* jkn = d.man.GetCalcPrintElmJkn(TRAVC_ID);
    EXPECT_DOUBLE_EQ(angle->prm.shift, jkn->dirAng.size + 0.1);
    EXPECT_EQ(angle->prm.flag, VSTRF_READABLE);
    const VString* dist = TextOf(OfTag(all, 3)[2]);
    ASSERT_TRUE(dist);
    EXPECT_EQ(travtest::Text(dist->text), travtest::Text(d.man.DRndText(100.04, 0)));
    EXPECT_DOUBLE_EQ(dist->prm.baseGap, 0.1);

    // Rebuilding replaces the figure rather than adding to it.
    const size_t before = all.size();
    e.SetVGdbRecCalcVShape(const_cast<VCParts*>(work));
    EXPECT_EQ(Children(work).size(), before);
}

// Without rows: the station's and the backsight's point records, and a backsight known by
// direction only gets a line of five marks.
TEST(TravFigure, ClosedWithoutRowsAndBacksightByDirection)
{
    VSurvCompDoc d;
    TravCData e;
    e.known[0] = Pt("B1", 0, 0, kPi / 2, 0);
    e.known[1] = Pt("K1", 10, 20, 0);
    const VCParts* work = Store(d, e);
    const std::vector<Child> all = Children(work);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].tag, VTRAVFIG_KNOWN_TAG + 1);
    const VLine* line = LineOf(all[1]);
    ASSERT_TRUE(line);
    const double mark = d.man.GetCalcPrintElmJkn(TRAVC_ID)->plot.size;
    EXPECT_NEAR(line->end.x, 10.0, 1e-9);
    EXPECT_NEAR(line->end.y, 20.0 + 5 * mark, 1e-9);

    // Printed with option 0: the mark of the point at X 10, Y 20 lands at paper (20, 10).
    std::unique_ptr<VGdbRec> fig(e.CreateVGdbRecPrintElm(nullptr, 0));
    ASSERT_TRUE(fig);
    EXPECT_EQ(fig->TypeNo(), static_cast<int>(TRAVC_ID));
    const std::vector<Child> printed = Children(fig.get());
    ASSERT_FALSE(printed.empty());
    ASSERT_EQ(printed[0].type, 102);
    const auto* circle = dynamic_cast<const VCircle*>(
        static_cast<const VCElm*>(static_cast<const VGdbTbl*>(printed[0].rec)->TopData())->GetVShape());
    ASSERT_TRUE(circle);
    EXPECT_DOUBLE_EQ(circle->center.x, 20.0);
    EXPECT_DOUBLE_EQ(circle->center.y, 10.0);
    EXPECT_EQ(printed[1].type, 101);
    for (const Child& c : printed) EXPECT_EQ(c.tag, -1);
}

// The side shot is drawn from the station it was observed from, and the next traverse point's
// line starts at that same station; no angle texts.
TEST(TravFigure, OpenSideShotSeenFromItsStation)
{
    VSurvCompDoc d;
    TravOData e;
    Radial(e);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    const std::vector<Child> all = Children(Store(d, e));
    for (const Child& c : all) EXPECT_NE(c.type, 105);
    const VLine* side = LineOf(OfTag(all, 1)[1]);
    const VLine* next = LineOf(OfTag(all, 2)[1]);
    ASSERT_TRUE(side && next);
    EXPECT_NEAR(side->start.x, 100.0, 1e-9);
    EXPECT_NEAR(side->end.y, -10.0, 1e-9);
    EXPECT_NEAR(next->start.x, 100.0, 1e-9);
    EXPECT_NEAR(next->end.x, 150.0, 1e-9);
    EXPECT_EQ(OfTag(all, VTRAVFIG_KNOWN_TAG + 1).size(), 1u);
    EXPECT_TRUE(OfTag(all, VTRAVFIG_KNOWN_TAG).empty()); // backsight by direction only
}

// The connecting line: both stations' orientation and reference lines; the end row gets its point
// and angle but no leg leaves the 結合点.
TEST(TravFigure, ConnectingEndsAtTheEndStation)
{
    VSurvCompDoc d;
    TravJData e;
    Line(e);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    const std::vector<Child> all = Children(Store(d, e));
    std::vector<int> endTypes;
    for (const Child& c : OfTag(all, 2)) endTypes.push_back(c.type);
    EXPECT_EQ(endTypes, (std::vector<int>{VCALC_TYPE_ZAHYO, 105}));
    EXPECT_EQ(OfTag(all, -1).size(), 4u);
    EXPECT_EQ(OfTag(all, VTRAVFIG_KNOWN_TAG).size(), 1u);
    EXPECT_EQ(OfTag(all, VTRAVFIG_KNOWN_TAG + 2).size(), 1u);
    EXPECT_TRUE(OfTag(all, VTRAVFIG_KNOWN_TAG + 3).empty()); // the last row is the 結合点

    // Printing with every item switched off draws nothing but names... and those are off too.
    VCmdCalcPrintElmJkn off = *d.man.GetCalcPrintElmJkn(TRAVJ_ID);
    for (int item : {1, 2, 11, 12, 20, 21, 22}) VCmdSetCalcPrintElmJknSw(item, 0, &off);
    off.other.sw &= static_cast<BYTE>(~VCMDCALCPRINT_MASTER);
    std::unique_ptr<VGdbRec> fig(e.CreateVGdbRecPrintElm(&off, 1));
    ASSERT_TRUE(fig);
    EXPECT_EQ(static_cast<VGdbTbl*>(fig.get())->GetDataNum(), 0);
}

// The image beside the HTML report shows the figure: the four legs of the square run dark between
// the corners where the figure is fitted into the image, not only its point marks.
TEST(TravFigure, ReportImageShowsTheLegs)
{
    VSurvCompDoc d;
    TravCData e;
    Square(e);
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fig001n.jpeg"));
    ASSERT_EQ(e.OutputImage(VFromQString(path), 0, 0, 0), 1);
    const QImage img(path);
    ASSERT_EQ(img.size(), QSize(400, 300));
    EXPECT_TRUE(img.save(VTestShotPath("TravReportImage")));
    // The figure (the square and the backsight line 100 m south of K1) fills the image's height:
    // the square's legs are more than a third of it long.
    const SquareLegs legs = FindSquareLegs(img, 100);
    EXPECT_GE(legs.down, 100);
    EXPECT_GE(legs.across, 100);
    EXPECT_GT(legs.right - legs.left, 90);
}

namespace {

// Every text of a figure tree and the centre of every station mark in it.
void Collect(const VGdbRec* rec, std::vector<const VString*>* texts, std::vector<VPt>* marks)
{
    if (rec->TypeNo() == VCMDCALCPRINT_PLOT_TYPE) {
        VRect box;
        if (const_cast<VGdbRec*>(rec)->GetRect().Get(&box))
            marks->push_back(VPt{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2});
        return;
    }
    if (const auto* t = dynamic_cast<const VGdbTbl*>(rec)) {
        for (int i = 0; i < t->GetDataNum(); ++i) Collect(t->GetData(i), texts, marks);
        return;
    }
    if (const auto* e = dynamic_cast<const VCElm*>(rec))
        if (const auto* s = dynamic_cast<const VString*>(e->GetVShape())) texts->push_back(s);
}

// How far p lies from the quadrilateral q (0 inside it).
double DistToQuad(const VPt& p, const VPt* q)
{
    double best = 1e300;
    int side = 0;
    for (int i = 0; i < 4; ++i) {
        const VPt& a = q[i];
        const VPt& b = q[(i + 1) % 4];
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
        const double cross = dx * (p.y - a.y) - dy * (p.x - a.x);
        side += cross > 0 ? 1 : cross < 0 ? -1 : 0;
    }
    return std::abs(side) == 4 ? 0.0 : best;
}

} // namespace

// The figure of the report image has marks of 8 and texts of 10, and its texts clear the station
// marks as those of the printed figure clear theirs: no text's outline comes within half a mark of
// a station's centre.
TEST(TravFigure, ReportImageTextsClearTheStationMarks)
{
    VSurvCompDoc d;
    TravCData e;
    Square(e);
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    VCmdCalcPrintElmJkn printed;
    VCmdCalcPrintElmJknInit(&printed);
    if (const VCmdCalcPrintElmJkn* own = d.man.GetCalcPrintElmJkn(e.GetID())) printed = *own;
    for (const bool image : {false, true}) {
        SCOPED_TRACE(image ? "image" : "printed");
        std::unique_ptr<VGdbRec> fig(image ? e.CreateImageFigure() : e.CreateVGdbRecPrintElm(&printed, 0));
        ASSERT_TRUE(fig);
        const double clear = (image ? 8.0 : printed.plot.size) / 2.0;
        std::vector<const VString*> texts;
        std::vector<VPt> marks;
        Collect(fig.get(), &texts, &marks);
        ASSERT_GE(marks.size(), 4u);
        ASSERT_GE(texts.size(), 8u);
        for (const VString* s : texts) {
            VPt q[4];
            ASSERT_TRUE(s->Get4Pt(q));
            for (const VPt& m : marks)
                EXPECT_GE(DistToQuad(m, q), clear * 0.95)
                    << VFromQString(VToQString(s->text)).str() << " over the mark at " << m.x << "," << m.y;
        }
    }
    if (const VCmdCalcPrintElmJkn* own = d.man.GetCalcPrintElmJkn(e.GetID())) {
        EXPECT_EQ(own->plot.size, printed.plot.size) << "the document's conditions are given back";
    }
}


// In the report image no label touches a station's mark, whatever the figure's shape: a square, a
// pentagon, a sliver with sharp angles, a concave hexagon, a connecting line and an open traverse
// with a side shot, each fitted into the image's 400 x 300 pixels, every label's box clear of the
// circle of every station mark.
TEST(TravFigure, ReportImageLabelsClearEveryStationCircle)
{
    VSurvCompDoc d;
    const auto check = [&](VTravData& e, const char* shot) {
        SCOPED_TRACE(shot);
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        std::unique_ptr<VGdbRec> fig(e.CreateImageLayout(400, 300));
        ASSERT_TRUE(fig);
        std::vector<const VString*> texts;
        std::vector<VPt> centres;
        std::vector<double> radii;
        auto* tbl = static_cast<VGdbTbl*>(fig.get());
        for (VGdbRec* r = tbl->TopData(); r; r = tbl->NextData(r)) {
            if (r->TypeNo() == VCMDCALCPRINT_PLOT_TYPE) {
                VRect box;
                ASSERT_TRUE(r->GetRect().Get(&box));
                box.Sort();
                centres.push_back(VPt{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2});
                radii.push_back(std::max(box.x2 - box.x1, box.y2 - box.y1) / 2);
            } else if (const auto* el = dynamic_cast<const VCElm*>(r)) {
                if (const auto* s = dynamic_cast<const VString*>(el->GetVShape())) texts.push_back(s);
            }
        }
        ASSERT_GE(centres.size(), 3u);
        ASSERT_GE(texts.size(), 6u);
        for (const VString* s : texts) {
            VPt q[4];
            ASSERT_TRUE(s->Get4Pt(q));
            for (size_t m = 0; m < centres.size(); ++m)
                EXPECT_GE(DistToQuad(centres[m], q), radii[m] + 0.5)
                    << VFromQString(VToQString(s->text)).str() << " on the mark at " << centres[m].x << ","
                    << centres[m].y;
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fig.png"));
        ASSERT_EQ(e.OutputImage(VFromQString(path), 0, 0, 0), 1);
        EXPECT_TRUE(QImage(path).save(VTestShotPath(shot)));
    };
    {
        TravCData e;
        Square(e);
        check(e, "TravReportImage_square");
    }
    const struct {
        std::vector<VPt> pts;
        const char* names;
        const char* shot;
    } loops[] = {
        {{{0, 0}, {-20, 90}, {60, 140}, {130, 80}, {100, -10}}, "ABCDE", "TravReportImage_pentagon"},
        {{{0, 0}, {300, 10}, {290, 40}}, "ABC", "TravReportImage_sliver"},
        {{{0, 0}, {0, 120}, {60, 120}, {30, 60}, {90, 40}, {90, 0}}, "ABCDEF", "TravReportImage_concave"},
    };
    for (const auto& l : loops) {
        TravCData e;
        e.name = "外周";
        Loop(e, l.pts, l.names);
        check(e, l.shot);
    }
    {
        TravJData e;
        Line(e);
        check(e, "TravReportImage_line");
    }
    {
        TravOData e;
        Radial(e);
        check(e, "TravReportImage_open");
    }
}
