// The filters and the raster-to-vector tracing on a small scanned plan (lines, circles, text,
// specks, holed blocks) give exactly the pixels and polylines kept in tests/data/filters, which
// were written by the plain implementations they replace: a faster way must not change a pixel.

#include "VCmdProgressDlg.h"
#include "VGBuff.h"
#include "VImgFilters.h"
#include "VPoly.h"
#include "VRasToVec.h"
#include "VThinImage.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kDir = std::string(ALVANE_TEST_DATA) + "/filters/";

cv::Mat Load(const std::string& name, int flags)
{
    const cv::Mat m = cv::imread(kDir + name, flags);
    EXPECT_FALSE(m.empty()) << name;
    return m;
}

// The count of differing pixels, or -1 when the sizes or types differ.
long Differ(const cv::Mat& a, const cv::Mat& b)
{
    if (a.size() != b.size() || a.type() != b.type()) return -1;
    cv::Mat d;
    cv::absdiff(a, b, d);
    return cv::countNonZero(d.reshape(1));
}

} // namespace

TEST(VImgFilters, MorphologyGivesThePixelsOfThePassByPassFilter)
{
    const cv::Mat plan = Load("plan.png", cv::IMREAD_GRAYSCALE);
    const cv::Mat colour = Load("plan_colour.png", cv::IMREAD_COLOR);
    for (int n : {1, 3, 10}) {
        const std::string k = std::to_string(n);
        EXPECT_EQ(0, Differ(VImageDilateBin(plan, n), Load("dilate" + k + ".png", cv::IMREAD_GRAYSCALE))) << n;
        EXPECT_EQ(0, Differ(VImageErodeBin(plan, n), Load("erode" + k + ".png", cv::IMREAD_GRAYSCALE))) << n;
        if (n == 1) continue;
        EXPECT_EQ(0, Differ(VImageDilateColor(colour, n), Load("dilate_colour" + k + ".png", cv::IMREAD_COLOR))) << n;
        EXPECT_EQ(0, Differ(VImageErodeColor(colour, n), Load("erode_colour" + k + ".png", cv::IMREAD_COLOR))) << n;
    }
}

TEST(VImgFilters, NoiseRemovalGivesThePixelsOfTheOutlineByOutlineFill)
{
    const cv::Mat plan = Load("plan.png", cv::IMREAD_GRAYSCALE);
    for (int t : {0, 10, 30}) {
        const cv::Mat want = Load("noizu" + std::to_string(t) + ".png", cv::IMREAD_GRAYSCALE);
        EXPECT_EQ(0, Differ(VImageNoizu(plan, t), want)) << "threshold " << t;
    }
}

// As the command runs it, with its progress window open, and without one.
TEST(VRasToVec, PlanGivesTheCornersAndPolylinesOfTheWholeImageSearch)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "with a progress window" : "without a progress window");
        cv::Mat work = Load("plan.png", cv::IMREAD_GRAYSCALE);
        VCmdProgressDlg progress;
        if (shown) {
            ASSERT_EQ(1, progress.Begin("ラスベク変換", 1, nullptr));
        }
        VThinImageInPlace(work, shown ? &progress : nullptr);
        VGBuff lines;
        ASSERT_EQ(1, VImageRasToVec(work, lines, 5, shown ? &progress : nullptr));
        EXPECT_EQ(0, progress.m_Abort);
        // The corner marks the search left on the thinned pixels.
        EXPECT_EQ(0, Differ(work, Load("rasvec_marked.png", cv::IMREAD_GRAYSCALE)));
        std::ifstream in(kDir + "rasvec5.txt");
        ASSERT_TRUE(in.good());
        std::string line;
        int i = 0;
        for (; std::getline(in, line); ++i) {
            ASSERT_LT(i, lines.GetNum()) << "fewer polylines than kept";
            const VPoly* p = static_cast<const VPoly*>(lines.Get(i));
            std::ostringstream got;
            char buf[80];
            got << static_cast<int>(p->closed);
            for (int k = 0; k < p->GetPtNum(); ++k) {
                std::snprintf(buf, sizeof buf, " %.17g,%.17g", p->Pt(k)->x, p->Pt(k)->y);
                got << buf;
            }
            ASSERT_EQ(line, got.str()) << "polyline " << i;
        }
        EXPECT_EQ(i, lines.GetNum());
    }
}

namespace {

// The removal as it was first written: the outline search and fill, then the same once more over
// the marks grown by one pixel.
cv::Mat TwoPassNoizu(const cv::Mat& bin, int threshold)
{
    cv::Mat work = bin.clone();
    cv::Mat mask;
    cv::bitwise_not(bin, mask);
    for (int pass = 0; pass < 2; ++pass) {
        bool found = false;
        cv::bitwise_not(work, work);
        std::vector<std::vector<cv::Point>> outlines;
        cv::findContours(work, outlines, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
        cv::threshold(work, work, 0, 1, cv::THRESH_BINARY);
        for (const auto& o : outlines)
            if (threshold >= std::fabs(cv::contourArea(o))) {
                cv::drawContours(mask, std::vector<std::vector<cv::Point>>{o}, 0, cv::Scalar::all(0), cv::FILLED, 8);
                found = true;
            }
        cv::bitwise_not(work, work);
        cv::erode(work, work, cv::Mat());
        if (!found) break;
    }
    cv::bitwise_not(mask, mask);
    return mask;
}

} // namespace

// Seeded drawings of specks in clusters, rings with specks in their holes, holed blocks and thin
// lines: one outline search gives what the two searches gave, for thresholds small and large.
TEST(VImgFilters, NoiseRemovalOfOneSearchEqualsTheTwoPassRemoval)
{
    std::mt19937 gen(1050);
    for (int round = 0; round < 8; ++round) {
        cv::Mat m(120 + int(gen() % 80), 150 + int(gen() % 80), CV_8UC1, cv::Scalar(255));
        auto at = [&] { return cv::Point(int(gen() % m.cols), int(gen() % m.rows)); };
        for (int k = 0; k < 12; ++k) {
            const cv::Point c = at();
            const int r = 3 + int(gen() % 9);
            cv::circle(m, c, r, cv::Scalar(0), 1 + int(gen() % 2));
            if (gen() % 2) m.at<uchar>(c) = 0;
        }
        for (int k = 0; k < 8; ++k) {
            const cv::Point p = at();
            cv::rectangle(m, p, p + cv::Point(3 + int(gen() % 8), 3 + int(gen() % 8)), cv::Scalar(0), -1);
            m.at<uchar>(std::min(p.y + 2, m.rows - 1), std::min(p.x + 2, m.cols - 1)) = 255;
        }
        for (int k = 0; k < 6; ++k) cv::line(m, at(), at(), cv::Scalar(0), 1);
        for (int k = 0; k < 40; ++k) {
            // Clusters: specks a pixel or two apart.
            const cv::Point c = at();
            for (int j = 0; j < 4; ++j)
                cv::circle(m, c + cv::Point(int(gen() % 7) - 3, int(gen() % 7) - 3), int(gen() % 2), cv::Scalar(0), -1);
        }
        // Grey ink counts as ink.
        if (round % 3 == 0) m.setTo(cv::Scalar(60), m == 0);
        for (int t : {0, 2, 5, 10, 30, 100, 400}) {
            const long d = Differ(VImageNoizu(m, t), TwoPassNoizu(m, t));
            EXPECT_EQ(0, d) << "round " << round << " threshold " << t;
        }
    }
}
