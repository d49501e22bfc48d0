// The filters that share their work among OpenCV's threads give the same pixels, corners and
// polylines on one thread as on several, on a drawing large enough to be cut into many bands with
// marks across the bands' edges; and the tracer's thinning by direction keeps the points that the
// plain formula keeps.

#include "VGBuff.h"
#include "VGeom.h"
#include "VImgFilters.h"
#include "VPoly.h"
#include "VRasToVec.h"
#include "VSpeckReference.h"
#include "VThinImage.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using speckref::Differ;
using speckref::ThreadCount;

cv::Mat Drawing(int w, int h, unsigned seed)
{
    cv::Mat m(h, w, CV_8UC1, cv::Scalar(255));
    std::mt19937 gen(seed);
    auto at = [&] { return cv::Point(int(gen() % w), int(gen() % h)); };
    for (int x = 40; x < w; x += 150) cv::line(m, {x, 0}, {x, h - 1}, cv::Scalar(0), 1);
    for (int k = 0; k < 60; ++k) cv::line(m, at(), at(), cv::Scalar(0), 1 + int(gen() % 3));
    for (int k = 0; k < 40; ++k) cv::circle(m, at(), 4 + int(gen() % 80), cv::Scalar(0), 1 + int(gen() % 2));
    for (int k = 0; k < 150; ++k)
        cv::putText(m, "No.3+4.5", at(), cv::FONT_HERSHEY_SIMPLEX, 0.4 + (gen() % 5) / 10.0, cv::Scalar(0), 1);
    for (int k = 0; k < 3000; ++k) cv::circle(m, at(), int(gen() % 3), cv::Scalar(0), -1);
    // Specks and small rings on the rows where bands of 64 and 128 rows meet.
    for (int y = 64; y < h; y += 64)
        for (int x = 7; x < w; x += 23) cv::circle(m, {x, y - int(gen() % 3)}, int(gen() % 4), cv::Scalar(0), 1);
    // Grey ink counts as ink for the removal.
    cv::Mat left = m(cv::Rect(0, 0, w / 3, h));
    left.setTo(cv::Scalar(70), left == 0);
    return m;
}

struct Traced {
    cv::Mat marked;
    std::vector<std::vector<VPt>> lines;
};

Traced RasVec(const cv::Mat& bin)
{
    Traced t;
    t.marked = VThinImage(bin, 100, nullptr);
    VGBuff out;
    VImageRasToVec(t.marked, out, 5, nullptr);
    for (int i = 0; i < out.GetNum(); ++i) {
        const VPoly* p = static_cast<const VPoly*>(out.Get(i));
        std::vector<VPt> pts;
        for (int k = 0; k < p->GetPtNum(); ++k) pts.push_back(*p->Pt(k));
        t.lines.push_back(pts);
    }
    out.Clear(1);
    return t;
}

bool Same(const std::vector<std::vector<VPt>>& a, const std::vector<std::vector<VPt>>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return false;
        for (size_t k = 0; k < a[i].size(); ++k)
            if (a[i][k].x != b[i][k].x || a[i][k].y != b[i][k].y) return false;
    }
    return true;
}

void ExpectPoints(const std::vector<VPt>& want, const VPoly& got, const std::string& what)
{
    ASSERT_EQ(want.size(), size_t(got.GetPtNum())) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(want[i].x, got.Pt(int(i))->x) << what << " point " << i;
        EXPECT_EQ(want[i].y, got.Pt(int(i))->y) << what << " point " << i;
    }
}

} // namespace

TEST(VImgFilterThreads, SpeckRemovalCornersAndTracingDoNotDependOnTheThreadCount)
{
    ThreadCount keep;
    const cv::Mat bin = Drawing(1100, 900, 116);
    const int thresholds[] = {0, 10, 100};
    cv::setNumThreads(1);
    std::vector<cv::Mat> removed;
    for (int t : thresholds) removed.push_back(VImageNoizu(bin, t));
    const cv::Mat thin = VThinImage(bin, 100, nullptr);
    const std::vector<cv::Point2f> corners = VRasToVecCorners(thin, 1000);
    const Traced traced = RasVec(bin);
    ASSERT_GT(corners.size(), 20u);
    ASSERT_GT(traced.lines.size(), 100u);
    for (size_t i = 0; i < removed.size(); ++i)
        EXPECT_EQ(0, Differ(removed[i], speckref::FilledOutlines(bin, thresholds[i]))) << "threshold " << thresholds[i];

    for (int threads : {2, 3, 8}) {
        cv::setNumThreads(threads);
        for (size_t i = 0; i < removed.size(); ++i)
            EXPECT_EQ(0, Differ(removed[i], VImageNoizu(bin, thresholds[i])))
                << threads << " threads, threshold " << thresholds[i];
        EXPECT_EQ(corners, VRasToVecCorners(thin, 1000)) << threads << " threads";
        const Traced again = RasVec(bin);
        EXPECT_EQ(0, Differ(traced.marked, again.marked)) << threads << " threads";
        EXPECT_TRUE(Same(traced.lines, again.lines)) << threads << " threads";
    }
}

// Seeded chains of pixel steps that turn by small and large angles, straight runs long and short,
// thinned by direction beside the plain formula with hypot, and by angle (on every few points of
// them, and on points that fold back) beside the plain formula with the angle between the ways.
TEST(VImgFilterThreads, ThinningByDirectionAndAngleKeepsThePointsOfThePlainFormula)
{
    std::mt19937 gen(2026);
    const int steps[8][2] = {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    const double c = std::cos(std::acos(-1.0) * 20 / 180.0);
    for (int round = 0; round < 200; ++round) {
        VPoly poly;
        std::vector<VPt> pts;
        VPt p{double(gen() % 500), double(gen() % 500)};
        int dir = int(gen() % 8);
        for (int i = 0; i < 300; ++i) {
            pts.push_back(p);
            poly.AddPt(p);
            if (gen() % 6 == 0) dir = (dir + (gen() % 2 ? 1 : 7)) % 8;
            const int k = gen() % 4 == 0 ? (dir + 1) % 8 : dir; // jitter: lines at shallow slopes
            p = VPt{p.x + steps[k][0], p.y + steps[k][1]};
        }
        std::vector<VPt> want{pts.front()};
        VPt prev = pts.front();
        for (size_t i = 1; i + 1 < pts.size(); ++i) {
            const VPt d1{pts[i].x - prev.x, pts[i].y - prev.y}, d2{pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y};
            const double l1 = std::hypot(d1.x, d1.y);
            const double ca = (d1.x * d2.x + d1.y * d2.y) / (std::hypot(d2.x, d2.y) * l1);
            if (ca >= c || std::isnan(ca) || l1 < 5) continue;
            want.push_back(pts[i]);
            prev = pts[i];
        }
        want.push_back(pts.back());
        VRasToVec t;
        t.ThinOutByDir(&poly);
        ExpectPoints(want, poly, "by direction, round " + std::to_string(round));

        VPoly sparse;
        std::vector<VPt> some;
        for (size_t i = 0; i < pts.size(); i += 1 + gen() % 7) some.push_back(pts[i]);
        some.push_back(some.front());
        some.push_back(some[some.size() / 2]);
        for (const VPt& q : some) sparse.AddPt(q);
        std::vector<VPt> kept{some.front()};
        for (size_t i = 1; i + 1 < some.size(); ++i) {
            const VPt& a = kept.back();
            const VPt& q = some[i];
            const VPt& b = some[i + 1];
            const double d = VRadToDeg(VGetInAngle(a.x, a.y, b.x, b.y, q.x, q.y, 1));
            if (10 > (d >= 180.0 ? d - 180.0 : 180.0 - d) * 0.5) continue;
            kept.push_back(q);
        }
        kept.push_back(some.back());
        t.ThinOutByAngle(&sparse);
        ExpectPoints(kept, sparse, "by angle, round " + std::to_string(round));
    }
}
