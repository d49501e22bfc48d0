// The report image's labels against what the image draws: the layout the image is drawn from is
// read back (its station marks, its lines and the outline of every text), every label is checked
// clear of every mark's circle and of every line by a gap the eye sees (the leg it is written
// along too), every station named once, and the drawn picture is checked to put its ink only
// where that layout says, so that the outlines checked are those the reader sees.

#include "TravTestData.h"

#include "../../../VSurvComp/tests/VCalcFigureParts.h"

#include "VCElm.h"
#include "VCEx.h"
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

// Every label of the image of e, 400 x 300 pixels, clear of the marks and the lines, and each of
// the stations named labelled once; the picture's ink where the layout has a mark, a line or a
// text.
void CheckImage(VTravData& e, const char* shot, const std::vector<std::string>& stations = {})
{
    SCOPED_TRACE(shot);
    std::unique_ptr<VGdbRec> fig(e.CreateImageLayout(400, 300));
    ASSERT_TRUE(fig);
    VCalcFigureParts d;
    VReadCalcFigureParts(fig.get(), &d);
    ASSERT_FALSE(d.marks.empty());
    ASSERT_FALSE(d.texts.empty());
    // A line a pixel off a text runs through it to the eye, its own leg's as well.
    VExpectCalcFigureLabelsClear(d);
    for (const std::string& name : stations) EXPECT_EQ(d.Count(name), 1) << name << " labelled other than once";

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
            for (const VCalcFigureParts::Mark& m : d.marks)
                explained = explained || std::hypot(p.x - m.c.x, p.y - m.c.y) <= m.r + kSlack;
            for (const auto& l : d.lines)
                explained = explained || VCalcQuadDistance(l.first, l.second, {p, p, p, p}) <= kSlack;
            for (const VCalcFigureParts::Text& t : d.texts)
                explained = explained || VCalcQuadDistance(p, t.q) <= kSlack;
            if (!explained && ++stray <= 5) ADD_FAILURE() << "ink outside the layout at pixel " << px << "," << py;
        }
    }
    EXPECT_EQ(stray, 0);
}

// A closed loop round random corners about a middle (a polygon each of whose corners the middle
// sees, so it never crosses itself), from three to twelve stations, sides from a few metres to a
// few hundred.
std::vector<VPt> RandomLoop(std::mt19937& rng)
{
    std::uniform_int_distribution<int> count(3, 12);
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
    // Oriented on its last station, as a closed traverse is typed: that station is named once.
    const auto names = [](size_t n) {
        std::vector<std::string> out;
        for (size_t i = 0; i < n; ++i) out.push_back(std::string(1, static_cast<char>('A' + i)));
        return out;
    };
    for (const auto& l : loops) {
        TravCData e;
        const std::vector<std::string> stations = names(l.pts.size());
        Loop(e, l.pts, "ABCDEF", stations.back().c_str());
        bound(e);
        CheckImage(e, l.shot, stations);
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
        const std::vector<VPt> pts = RandomLoop(rng);
        const std::vector<std::string> stations = names(pts.size());
        Loop(e, pts, "ABCDEFGHIJKL", stations.back().c_str());
        bound(e);
        CheckImage(e, ("TravImageLabels_random" + std::to_string(trial)).c_str(), stations);
    }
}
