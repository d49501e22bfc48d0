// The corrections' pixel work against computations of the test's own: the perspective of four
// pairs against a direct solution of its eight equations, a dot grid warped by a known
// perspective and rectified back, the trapezoid and lens warps at zero, and the lens model's
// enlargement, distortion and rotation against the formulas they stand for.

#include "VImgCorrect.h"
#include "VImageBitmap.h"
#include "VPoint.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// The eight unknowns of h (h33 = 1) from x' (h31 x + h32 y + 1) = h11 x + h12 y + h13 and the same
// for y', by Gaussian elimination with partial pivoting.
cv::Matx33d SolveHomography(const VPt s[4], const VPt t[4])
{
    double a[8][9] = {};
    for (int i = 0; i < 4; ++i) {
        const double x = s[i].x, y = s[i].y, X = t[i].x, Y = t[i].y;
        const double r1[9] = {x, y, 1, 0, 0, 0, -X * x, -X * y, X};
        const double r2[9] = {0, 0, 0, x, y, 1, -Y * x, -Y * y, Y};
        std::copy(r1, r1 + 9, a[2 * i]);
        std::copy(r2, r2 + 9, a[2 * i + 1]);
    }
    for (int c = 0; c < 8; ++c) {
        int p = c;
        for (int r = c + 1; r < 8; ++r)
            if (std::abs(a[r][c]) > std::abs(a[p][c])) p = r;
        std::swap(a[c], a[p]);
        for (int r = 0; r < 8; ++r) {
            if (r == c) continue;
            const double f = a[r][c] / a[c][c];
            for (int k = c; k < 9; ++k) a[r][k] -= f * a[c][k];
        }
    }
    double h[9];
    for (int i = 0; i < 8; ++i) h[i] = a[i][8] / a[i][i];
    h[8] = 1;
    return cv::Matx33d(h);
}

VPt Apply(const cv::Matx33d& h, const VPt& p)
{
    const double z = h(2, 0) * p.x + h(2, 1) * p.y + h(2, 2);
    return {(h(0, 0) * p.x + h(0, 1) * p.y + h(0, 2)) / z, (h(1, 0) * p.x + h(1, 1) * p.y + h(1, 2)) / z};
}

// Dark 3 x 3 dots every 20 pixels on white.
cv::Mat Dots(int w, int h, std::vector<cv::Point2d>* centres)
{
    cv::Mat img(h, w, CV_8UC3, cv::Scalar::all(255));
    for (int y = 20; y < h - 10; y += 20)
        for (int x = 20; x < w - 10; x += 20) {
            img(cv::Rect(x - 1, y - 1, 3, 3)).setTo(cv::Scalar::all(0));
            centres->emplace_back(x, y);
        }
    return img;
}

// The centroids of the dark blobs.
std::vector<cv::Point2d> Blobs(const cv::Mat& img)
{
    cv::Mat grey, bin, labels, stats, cents;
    cv::cvtColor(img, grey, cv::COLOR_BGR2GRAY);
    cv::threshold(grey, bin, 128, 255, cv::THRESH_BINARY_INV);
    const int n = cv::connectedComponentsWithStats(bin, labels, stats, cents);
    std::vector<cv::Point2d> out;
    for (int i = 1; i < n; ++i) out.emplace_back(cents.at<double>(i, 0), cents.at<double>(i, 1));
    return out;
}

cv::Mat Gradient(int w, int h)
{
    cv::Mat img(h, w, CV_8UC3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.at<cv::Vec3b>(y, x) = cv::Vec3b(x * 255 / w, y * 255 / h, 128);
    return img;
}

} // namespace

// Random quadrilaterals: the transform agrees with the direct solution and with the library's own
// four-point transform, and maps every source onto its target.
TEST(VImgCorrect, PerspectiveOfFourPairsAgreesWithTheEquations)
{
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> jitter(-60, 60);
    for (int round = 0; round < 50; ++round) {
        VPt s[4] = {{0, 0}, {400, 0}, {400, 300}, {0, 300}}, t[4];
        for (int i = 0; i < 4; ++i) {
            s[i] = VPt{s[i].x + jitter(gen), s[i].y + jitter(gen)};
            t[i] = VPt{s[i].x * 1.3 + jitter(gen), s[i].y * 0.8 + jitter(gen)};
        }
        const cv::Mat m = VImgPerspective(s, t);
        ASSERT_FALSE(m.empty());
        const cv::Matx33d direct = SolveHomography(s, t);
        std::vector<cv::Point2f> sf, tf;
        for (int i = 0; i < 4; ++i) {
            sf.emplace_back(float(s[i].x), float(s[i].y));
            tf.emplace_back(float(t[i].x), float(t[i].y));
        }
        const cv::Mat lib = cv::getPerspectiveTransform(sf, tf);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(direct(r, c), m.at<double>(r, c), 1e-4 * (1 + std::abs(direct(r, c))));
                EXPECT_NEAR(lib.at<double>(r, c), m.at<double>(r, c), 1e-12);
            }
        VPoint from[4], to[4], pts[4];
        for (int i = 0; i < 4; ++i) {
            from[i] = VPoint(s[i]);
            to[i] = VPoint(t[i]);
            pts[i] = VPoint(s[i]);
        }
        ASSERT_EQ(1, VImgPerspectivePoints(from, to, pts, 4));
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(t[i].x, pts[i].pt.x, 1e-3);
            EXPECT_NEAR(t[i].y, pts[i].pt.y, 1e-3);
        }
    }
}

// Three points on a line admit no perspective: no matrix, nothing mapped, no warp.
TEST(VImgCorrect, CollinearPointsGiveNoTransform)
{
    const VPt good[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const VPt line[4] = {{0, 0}, {5, 0}, {10, 0}, {0, 10}};
    const VPt same[4] = {{3, 3}, {3, 3}, {3, 3}, {3, 3}};
    EXPECT_TRUE(VImgPerspective(good, line).empty());
    EXPECT_TRUE(VImgPerspective(line, good).empty());
    EXPECT_TRUE(VImgPerspective(same, good).empty());
    VPoint from[4], to[4], p(1, 1);
    for (int i = 0; i < 4; ++i) {
        from[i] = VPoint(good[i]);
        to[i] = VPoint(line[i]);
    }
    EXPECT_EQ(0, VImgPerspectivePoints(from, to, &p, 1));
    EXPECT_EQ(1.0, p.pt.x);
    EXPECT_TRUE(VImgWarpPerspectiveMat(cv::Mat(20, 20, CV_8UC3), good, line, 20, 20).empty());
}

// A dot grid warped by a known perspective and rectified by the four pairs it moved: every dot
// comes back within one pixel; areas from outside the photograph are white.
TEST(VImgCorrect, RectifiesAWarpedGridWithinOnePixel)
{
    std::vector<cv::Point2d> dots;
    const cv::Mat grid = Dots(400, 300, &dots);
    const VPt corners[4] = {{0, 0}, {400, 0}, {400, 300}, {0, 300}};
    const VPt moved[4] = {{30, 20}, {360, 45}, {390, 280}, {10, 250}};
    const cv::Matx33d h = SolveHomography(corners, moved);
    cv::Mat photo;
    cv::warpPerspective(grid, photo, cv::Mat(h), grid.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                        cv::Scalar::all(255));
    // Four interior points of the photograph and where they belong.
    const VPt where[4] = {{60, 40}, {340, 60}, {320, 240}, {80, 260}};
    VPt seen[4];
    for (int i = 0; i < 4; ++i) seen[i] = Apply(h, where[i]);
    const cv::Mat back = VImgWarpPerspectiveMat(photo, seen, where, 400, 300);
    ASSERT_EQ(400, back.cols);
    const std::vector<cv::Point2d> found = Blobs(back);
    int matched = 0;
    for (const cv::Point2d& d : dots) {
        double best = 1e9;
        for (const cv::Point2d& f : found) best = std::min(best, cv::norm(f - d));
        EXPECT_LT(best, 1.0) << d;
        matched += best < 1.0;
    }
    EXPECT_EQ(static_cast<int>(dots.size()), matched);
    // The photograph's own white border aside, the area beyond its corner is white.
    const VPt far[4] = {{0, 0}, {200, 0}, {200, 150}, {0, 150}};
    const VPt to[4] = {{100, 100}, {300, 100}, {300, 250}, {100, 250}};
    const cv::Mat shifted = VImgWarpPerspectiveMat(grid, far, to, 400, 300);
    EXPECT_EQ(cv::Vec3b(255, 255, 255), shifted.at<cv::Vec3b>(50, 50));
}

// Zero offsets give the image back; x1 = 100 and x2 = -100 pull the upper edge in by 100 pixels
// on each side and leave the upper corners white.
TEST(VImgCorrect, TrapezoidOffsets)
{
    const cv::Mat src = Gradient(320, 200);
    const int zero[8] = {};
    EXPECT_EQ(0, cv::norm(src, VImgWarpTrapezoidMat(src, zero, 320, 200), cv::NORM_INF));
    const int in[8] = {100, 0, -100, 0, 0, 0, 0, 0};
    const cv::Mat out = VImgWarpTrapezoidMat(src, in, 320, 200);
    EXPECT_EQ(cv::Vec3b(255, 255, 255), out.at<cv::Vec3b>(2, 50));
    EXPECT_EQ(cv::Vec3b(255, 255, 255), out.at<cv::Vec3b>(2, 270));
    // Inside, each pixel shows the source where the inverse of the corners' perspective sends it.
    const VPt moved[4] = {{100, 0}, {220, 0}, {320, 200}, {0, 200}},
              corners[4] = {{0, 0}, {320, 0}, {320, 200}, {0, 200}};
    const cv::Matx33d back = SolveHomography(moved, corners);
    for (const VPt& p : {VPt{160, 10}, VPt{40, 150}, VPt{250, 120}}) {
        const VPt q = Apply(back, p);
        const cv::Vec3b got = out.at<cv::Vec3b>(int(p.y), int(p.x));
        EXPECT_NEAR(q.x * 255 / 320, got[0], 2) << p.x << "," << p.y;
        EXPECT_NEAR(q.y * 255 / 200, got[1], 2) << p.x << "," << p.y;
    }
    const int offsets[8] = {};
    EXPECT_EQ(nullptr, VImgWarpTrapezoid(cv::Mat(), offsets, 10, 10, 24));
}

// Distortion, enlargement and rotation of 0 give the image back; each value alone does what its
// formula says.
TEST(VImgCorrect, LensModel)
{
    const int w = 320, h = 240;
    const cv::Mat src = Gradient(w, h);
    EXPECT_LE(cv::norm(src, VImageHoseiLensMat(src, 0, 0, 0), cv::NORM_INF), 1);

    // Enlargement 100 doubles about the centre: the output at c + d is the source at c + d / 2.
    const cv::Mat big = VImageHoseiLensMat(src, 0, 100, 0);
    for (const cv::Point& d : {cv::Point(60, 40), cv::Point(-80, 30), cv::Point(20, -50)}) {
        const cv::Point out(w / 2 + d.x, h / 2 + d.y), in(w / 2 + d.x / 2, h / 2 + d.y / 2);
        EXPECT_NEAR(src.at<cv::Vec3b>(in)[0], big.at<cv::Vec3b>(out)[0], 2) << d;
        EXPECT_NEAR(src.at<cv::Vec3b>(in)[1], big.at<cv::Vec3b>(out)[1], 2) << d;
    }
    // -100 shrinks to two thirds with a white border.
    const cv::Mat small = VImageHoseiLensMat(src, 0, -100, 0);
    EXPECT_EQ(cv::Vec3b(255, 255, 255), small.at<cv::Vec3b>(5, 5));

    // Distortion 30: a pixel u shows the source at f * xn * (1 + k1 r^2) + c with k1 = -0.3 and the
    // focal length 1000.
    const cv::Mat bent = VImageHoseiLensMat(src, 30, 0, 0);
    for (const cv::Point& u : {cv::Point(10, 10), cv::Point(300, 30), cv::Point(200, 200)}) {
        const double xn = (u.x - w / 2) / 1000.0, yn = (u.y - h / 2) / 1000.0, r2 = xn * xn + yn * yn;
        const double f = 1 - 0.3 * r2;
        const double sx = 1000.0 * xn * f + w / 2, sy = 1000.0 * yn * f + h / 2;
        EXPECT_NEAR(sx * 255.0 / w, bent.at<cv::Vec3b>(u)[0], 2) << u;
        EXPECT_NEAR(sy * 255.0 / h, bent.at<cv::Vec3b>(u)[1], 2) << u;
    }
    // The 24-bit bitmap is filled band by band straight into its rows: the same pixels.
    const std::unique_ptr<VImageBitmap> bmp = VImageHoseiLens(src, 30, 0, 0, 24);
    ASSERT_TRUE(bmp);
    const cv::Mat rgb(h, w, CV_8UC3, bmp->image.bits(), static_cast<size_t>(bmp->image.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    EXPECT_EQ(0, cv::norm(bent, bgr, cv::NORM_INF));

    // Rotation 90 turns the content clockwise on the screen: a mark above the centre goes right.
    cv::Mat mark(200, 200, CV_8UC3, cv::Scalar::all(255));
    mark(cv::Rect(95, 20, 10, 10)).setTo(cv::Scalar::all(0));
    const cv::Mat turned = VImageHoseiLensMat(mark, 0, 0, 90);
    EXPECT_LT(turned.at<cv::Vec3b>(100, 175)[0], 50);
    EXPECT_EQ(255, turned.at<cv::Vec3b>(25, 100)[0]);
    EXPECT_TRUE(VImageHoseiLensMat(src, std::nan(""), 0, 0).empty());
}

// The result takes the record's depth: one bit where all three channels are above 128, 8 bits grey.
TEST(VImgCorrect, ResultsTakeTheRecordsDepth)
{
    cv::Mat img(2, 2, CV_8UC3, cv::Scalar(200, 200, 200));
    img.at<cv::Vec3b>(0, 1) = cv::Vec3b(200, 100, 200);
    auto one = VImgCorrectToBitmap(img, 1);
    ASSERT_TRUE(one);
    EXPECT_EQ(1, one->image.depth());
    EXPECT_EQ(qRgb(255, 255, 255), one->image.pixel(0, 0));
    EXPECT_EQ(qRgb(0, 0, 0), one->image.pixel(1, 0));
    auto eight = VImgCorrectToBitmap(img, 8);
    ASSERT_TRUE(eight);
    EXPECT_EQ(QImage::Format_Indexed8, eight->image.format());
    auto full = VImgCorrectToBitmap(img, 24);
    ASSERT_TRUE(full);
    EXPECT_EQ(qRgb(200, 100, 200), full->image.pixel(1, 0));
}
