// The report image's labels against what the image draws: the layout the image is drawn from is
// read back (its station marks, its lines and the outline of every text), every label is checked
// clear of every mark's circle and of every line, and the drawn picture is checked to put its ink
// only where that layout says, so that the outlines checked are those the reader sees.

#include "TravTestData.h"

#include "VCEx.h"
#include "VCElm.h"
#include "VCalcImageLabels.h"
#include "VCmdCalcPrintElmJkn.h"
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
#include <random>
#include <string>
#include <vector>

using namespace travtest;

namespace {

struct Drawn {
    struct Mark {
        VPt c;
        double r;
    };
    struct Text {
        std::string text;
        VPt q[4];
    };
    std::vector<Mark> marks;
    std::vector<std::pair<VPt, VPt>> lines;
    std::vector<Text> texts;
};

void Read(const VGdbRec* rec, Drawn* d)
{
    const auto* t = static_cast<const VGdbTbl*>(rec);
    for (int i = 0; i < t->GetDataNum(); ++i) {
        const VGdbRec* c = t->GetData(i);
        if (c->TypeNo() == VCMDCALCPRINT_PLOT_TYPE) {
            VRect b;
            VCExGetRectP(c, nullptr, nullptr, &b);
            b.Sort();
            d->marks.push_back({VPt{(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2}, std::max(b.x2 - b.x1, b.y2 - b.y1) / 2});
        } else if (const auto* e = dynamic_cast<const VCElm*>(c)) {
            if (const auto* s = dynamic_cast<const VString*>(e->GetVShape())) {
                Drawn::Text x;
                x.text = VCp932ToUtf8(s->text);
                if (s->Get4Pt(x.q)) d->texts.push_back(x);
            } else if (const auto* l = dynamic_cast<const VLine*>(e->GetVShape())) {
                d->lines.emplace_back(l->start, l->end);
            }
        } else if (dynamic_cast<const VGdbTbl*>(c)) {
            Read(c, d);
        }
    }
}

// The quadrilateral q drawn inward by by on every side (a parallelogram's, as a text's is).
void Shrunk(const VPt (&q)[4], double by, VPt (&out)[4])
{
    const VPt c{(q[0].x + q[2].x) / 2, (q[0].y + q[2].y) / 2};
    for (int i = 0; i < 4; ++i) {
        const double dx = q[i].x - c.x, dy = q[i].y - c.y, len = std::hypot(dx, dy);
        const double f = len > by ? (len - by * std::sqrt(2.0)) / len : 0.0;
        out[i] = VPt{c.x + dx * std::max(0.0, f), c.y + dy * std::max(0.0, f)};
    }
}

// Every label of the image of e, 400 x 300 pixels, clear of the marks and the lines; the picture's
// ink where the layout has a mark, a line or a text.
void CheckImage(VTravData& e, const char* shot)
{
    SCOPED_TRACE(shot);
    std::unique_ptr<VGdbRec> fig(e.CreateImageLayout(400, 300));
    ASSERT_TRUE(fig);
    Drawn d;
    Read(fig.get(), &d);
    ASSERT_FALSE(d.marks.empty());
    ASSERT_FALSE(d.texts.empty());
    for (const Drawn::Text& t : d.texts) {
        for (const Drawn::Mark& m : d.marks)
            EXPECT_GE(VCalcQuadDistance(m.c, t.q), m.r + 1.5)
                << t.text << " on the circle at " << m.c.x << "," << m.c.y;
        // A line crosses a label when it passes through the label's inside; the distance and
        // direction of a leg sit on that leg by design.
        VPt inner[4];
        Shrunk(t.q, 0.5, inner);
        for (const auto& l : d.lines)
            EXPECT_GT(VCalcQuadDistance(l.first, l.second, inner), 0.0)
                << t.text << " crossed by the line " << l.first.x << "," << l.first.y << " - " << l.second.x << ","
                << l.second.y;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fig.png"));
    ASSERT_EQ(e.OutputImage(VFromQString(path), 0, 0, 0), 1);
    const QImage img(path);
    ASSERT_EQ(img.size(), QSize(400, 300));
    EXPECT_TRUE(img.save(VTestShotPath(shot)));
    // The image is centred on the layout's box, y down.
    VRect box;
    VCExGetRectP(fig.get(), nullptr, nullptr, &box);
    box.Sort();
    const double cx = (box.x1 + box.x2) / 2, cy = (box.y1 + box.y2) / 2;
    // A drawn line or glyph may reach a pixel and a little past where its geometry ends.
    constexpr double kSlack = 2.0;
    int stray = 0;
    for (int py = 0; py < img.height(); ++py) {
        for (int px = 0; px < img.width(); ++px) {
            if (qGray(img.pixel(px, py)) >= 128) continue;
            const VPt p{px + 0.5 - 200.0 + cx, -(py + 0.5 - 150.0) + cy};
            bool explained = false;
            for (const Drawn::Mark& m : d.marks)
                explained = explained || std::hypot(p.x - m.c.x, p.y - m.c.y) <= m.r + kSlack;
            for (const auto& l : d.lines)
                explained = explained || VCalcQuadDistance(l.first, l.second, {p, p, p, p}) <= kSlack;
            for (const Drawn::Text& t : d.texts) explained = explained || VCalcQuadDistance(p, t.q) <= kSlack;
            if (!explained && ++stray <= 5) ADD_FAILURE() << "ink outside the layout at pixel " << px << "," << py;
        }
    }
    EXPECT_EQ(stray, 0);
}

// A closed loop round random corners about a middle (a polygon each of whose corners the middle
// sees, so it never crosses itself), from three to nine stations, sides from a few metres to a few
// hundred.
std::vector<VPt> RandomLoop(std::mt19937& rng)
{
    std::uniform_int_distribution<int> count(3, 9);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = count(rng);
    const double scale = 5.0 + 400.0 * unit(rng);
    // Each corner in its own sector, jittered less than half of it: no gap reaches half a turn.
    std::vector<VPt> pts;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * kPi * (k + 0.4 * unit(rng)) / n;
        const double r = scale * (0.3 + 0.7 * unit(rng));
        pts.push_back(VPt{1000 + r * std::cos(a), 2000 + r * std::sin(a)});
    }
    return pts;
}

} // namespace

TEST(TravImageLabels, ClearOfMarksAndLegsInEveryShape)
{
    VSurvCompDoc d;
    const auto bound = [&d](VTravData& e) {
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    };
    {
        TravCData e;
        Square(e);
        bound(e);
        CheckImage(e, "TravImageLabels_square");
    }
    const struct {
        std::vector<VPt> pts;
        const char* shot;
    } loops[] = {
        {{{0, 0}, {-20, 90}, {60, 140}, {130, 80}, {100, -10}}, "TravImageLabels_pentagon"},
        {{{0, 0}, {300, 10}, {290, 40}}, "TravImageLabels_sliver"},
        {{{0, 0}, {0, 120}, {60, 120}, {30, 60}, {90, 40}, {90, 0}}, "TravImageLabels_concave"},
        // Inner angles near those of a surveyed plot (98°, 108°, 113°): labels inside narrow corners.
        {{{0, 0}, {15, 98}, {95, 118}, {130, 40}, {70, -20}}, "TravImageLabels_plot"},
    };
    for (const auto& l : loops) {
        TravCData e;
        Loop(e, l.pts, "ABCDEF");
        bound(e);
        CheckImage(e, l.shot);
    }
    {
        TravJData e;
        Line(e);
        bound(e);
        CheckImage(e, "TravImageLabels_line");
    }
    {
        TravOData e;
        Radial(e);
        bound(e);
        CheckImage(e, "TravImageLabels_open");
    }
    std::mt19937 rng(124);
    for (int trial = 0; trial < 24; ++trial) {
        SCOPED_TRACE(trial);
        TravCData e;
        Loop(e, RandomLoop(rng), "ABCDEFGHI");
        bound(e);
        CheckImage(e, ("TravImageLabels_random" + std::to_string(trial)).c_str());
    }
}
