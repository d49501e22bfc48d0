// The warps of the corrections and cut-outs on sides the image library's own warps refuse: every
// result pixel is the bilinear sample of the source where the matrix (or the lens model) sends
// it, worked out here pixel by pixel, white beyond the source; the library's own warp on a small
// picture agrees with the same reckoning, so the tolerance means what it says.

#include "VImgWarp.h"
#include "VImgCorrect.h"
#include "VImgLimits.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace {

// Slow colour waves along both sides, so that a sample a thirty-second of a pixel off (the
// library's fixed point) moves a channel by well under a level.
cv::Mat Ramp(int w, int h)
{
    cv::Mat m(h, w, CV_8UC3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            m.at<cv::Vec3b>(y, x) = cv::Vec3b(static_cast<uchar>(128 + 100 * std::sin(x / 40.0)),
                                              static_cast<uchar>(128 + 100 * std::sin(y / 35.0)),
                                              static_cast<uchar>(128 + 100 * std::cos((x + 3 * y) / 57.0)));
    return m;
}

// The bilinear sample of src at (sx, sy), white beyond it.
cv::Vec3d Sample(const cv::Mat& src, double sx, double sy)
{
    const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
    const double tx = sx - x0, ty = sy - y0;
    cv::Vec3d out(0, 0, 0);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int x = x0 + i, y = y0 + j;
            const double wgt = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            const cv::Vec3b v =
                x >= 0 && y >= 0 && x < src.cols && y < src.rows ? src.at<cv::Vec3b>(y, x) : cv::Vec3b(255, 255, 255);
            for (int c = 0; c < 3; ++c) out[c] += wgt * v[c];
        }
    return out;
}

// Over random result pixels, out against the sample of src where back sends each: within the
// library's fixed point (weights in 32nds of a pixel, some 4 levels where a ramp meets the white
// border) and right on average.
void ExpectSamples(const cv::Mat& src, const cv::Mat& out, const std::function<cv::Point2d(double, double)>& back)
{
    std::mt19937 rng(7);
    double worst = 0, sum = 0;
    constexpr int kSamples = 400;
    for (int k = 0; k < kSamples; ++k) {
        const int x = static_cast<int>(rng() % static_cast<unsigned>(out.cols));
        const int y = static_cast<int>(rng() % static_cast<unsigned>(out.rows));
        const cv::Point2d s = back(x, y);
        const cv::Vec3d want = Sample(src, s.x, s.y);
        const cv::Vec3b got = out.at<cv::Vec3b>(y, x);
        for (int c = 0; c < 3; ++c) {
            worst = std::max(worst, std::fabs(want[c] - got[c]));
            sum += std::fabs(want[c] - got[c]);
        }
    }
    EXPECT_LE(worst, 4.5);
    EXPECT_LE(sum / (3 * kSamples), 0.5);
}

cv::Point2d Apply(const cv::Matx33d& m, double x, double y)
{
    const double w = m(2, 0) * x + m(2, 1) * y + m(2, 2);
    return {(m(0, 0) * x + m(0, 1) * y + m(0, 2)) / w, (m(1, 0) * x + m(1, 1) * y + m(1, 2)) / w};
}

} // namespace

// Perspectives and affine maps, from a sub-pixel shift (as the cut-out makes) to a reduction of
// two thousand to one, whose tiles reach more source than the library takes at once.
TEST(VImgWarp, TilesSampleWhereTheMatrixSendsEachPixel)
{
    const cv::Scalar white = cv::Scalar::all(255);
    const struct Row {
        const char* name;
        int sw, sh, ow, oh;
        cv::Matx33d forward; // source to result pixels
        bool affine;
    } rows[] = {
        {"small, the library's own", 300, 40, 280, 40, {1, 0.02, -3.25, 0.01, 0.97, 1.5, 0, 0, 1}, true},
        {"small perspective", 300, 40, 300, 40, {1.02, 0.01, -2, 0.004, 1, 0.5, 2e-5, 1e-4, 1}, false},
        {"shift past the side", kVImgWarpSide + 40, 7, kVImgWarpSide + 10, 7, {1, 0, -0.37, 0, 1, 0.61, 0, 0, 1}, true},
        {"perspective past the side",
         kVImgWarpSide,
         9,
         kVImgWarpSide,
         9,
         {1.01, 0.02, -20, 0.0001, 1, 0.3, 1e-7, 0, 1},
         false},
        {"tall past the side",
         5,
         kVImgWarpSide + 3,
         6,
         kVImgWarpSide + 3,
         {1, 0.05, 0.2, -0.001, 1, 7.5, 0, 0, 1},
         true},
        {"reduced two thousand to one", 40000, 40, 20, 2, {0.0005, 0, 0, 0, 0.05, 0, 0, 0, 1}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const cv::Mat src = Ramp(r.sw, r.sh);
        cv::Mat out(r.oh, r.ow, CV_8UC3, cv::Scalar(1, 2, 3));
        const cv::Mat forward(r.affine ? 2 : 3, 3, CV_64F, const_cast<double*>(r.forward.val));
        if (r.affine)
            VImgWarpAffine(src, forward.clone(), out, white);
        else
            VImgWarpPerspective(src, forward.clone(), out, white);
        const cv::Matx33d back = r.forward.inv();
        ExpectSamples(src, out, [&](double x, double y) { return Apply(back, x, y); });
    }
}

// What no source pixel reaches is the border, also in a tile that lies wholly outside the source.
TEST(VImgWarp, BeyondTheSourceIsTheBorder)
{
    const cv::Mat src = Ramp(kVImgWarpSide + 1, 3);
    cv::Mat out(3, kVImgWarpSide + 1, CV_8UC3, cv::Scalar(1, 2, 3));
    // Half the width to the right: the left half of the result has no source.
    const cv::Mat shift = (cv::Mat_<double>(2, 3) << 1, 0, (kVImgWarpSide + 1) / 2, 0, 1, 0);
    VImgWarpAffine(src, shift, out, cv::Scalar::all(255));
    EXPECT_EQ(cv::Vec3b(255, 255, 255), out.at<cv::Vec3b>(1, 0));
    EXPECT_EQ(cv::Vec3b(255, 255, 255), out.at<cv::Vec3b>(2, kVImgWarpSide / 2 - 2));
    EXPECT_EQ(src.at<cv::Vec3b>(1, 100), out.at<cv::Vec3b>(1, 100 + (kVImgWarpSide + 1) / 2));
}

// The lens correction's undistortion past the side, against the lens model reckoned here.
TEST(VImgWarp, UndistortionPastTheSideFollowsTheLensModel)
{
    for (const cv::Size size : {cv::Size(300, 40), cv::Size(kVImgWarpSide + 5, 9), cv::Size(9, kVImgWarpSide + 5)}) {
        SCOPED_TRACE(size.width);
        const cv::Mat src = Ramp(size.width, size.height);
        const double f = 1000, cx = size.width / 2, cy = size.height / 2, k1 = -1e-4;
        const cv::Mat camera = (cv::Mat_<double>(3, 3) << f, 0, cx, 0, f, cy, 0, 0, 1);
        const cv::Mat dist = (cv::Mat_<double>(1, 4) << k1, 0, 0, 0);
        const cv::Mat out = VImgUndistortWhite(src, camera, dist);
        ASSERT_EQ(src.size(), out.size());
        ExpectSamples(src, out, [&](double u, double v) {
            const double x = (u - cx) / f, y = (v - cy) / f, k = 1 + k1 * (x * x + y * y);
            return cv::Point2d(f * x * k + cx, f * y * k + cy);
        });
    }
}
