// The thinning against a hit-or-miss thinning of its own: OpenCV's MORPH_HITMISS with the eight
// mask pairs drawn here as pictures, applied pair after pair until a pass removes nothing.

#include "VThinImage.h"
#include "VCmdProgressDlg.h"
#include "VImageBitmap.h"

#include <QProgressBar>

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

// F must be ink, B background, '.' either; row 0 is the row above the pixel.
const char* const kPictures[8][3] = {
    {"BB.", "BFF", ".F."}, {"BBB", ".F.", "FF."}, {".BB", "FFB", ".F."}, {"F.B", "FFB", "..B"},
    {".F.", "FFB", ".BB"}, {".FF", ".F.", "BBB"}, {".F.", "BFF", "BB."}, {"B..", "BFF", "B.F"},
};

cv::Mat HitMissKernel(int pair)
{
    cv::Mat k(3, 3, CV_32S);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const char ch = kPictures[pair][r][c];
            k.at<int>(r, c) = ch == 'F' ? 1 : ch == 'B' ? -1 : 0;
        }
    return k;
}

// ink 0 on 255 in, the same out; pairsLeft limits the number of pairs applied in all.
cv::Mat ReferenceThin(const cv::Mat& src, int passes, int pairsLeft = -1)
{
    cv::Mat ink = src <= 127; // 255 on ink
    for (int p = 0; p < passes; ++p) {
        int removed = 0;
        for (int j = 0; j < 8; ++j) {
            if (pairsLeft == 0) return ink == 0;
            if (pairsLeft > 0) --pairsLeft;
            cv::Mat hit;
            cv::morphologyEx(ink, hit, cv::MORPH_HITMISS, HitMissKernel(j));
            removed += cv::countNonZero(hit);
            ink.setTo(0, hit);
        }
        if (removed == 0) break;
    }
    return ink == 0;
}

cv::Mat White(int rows, int cols) { return cv::Mat(rows, cols, CV_8UC1, cv::Scalar(255)); }

// Thick strokes, blobs and rings kept two pixels clear of the edge.
cv::Mat Strokes(unsigned seed)
{
    std::mt19937 gen(seed);
    cv::Mat img = White(60 + gen() % 40, 70 + gen() % 50);
    auto px = [&](int n) { return 3 + static_cast<int>(gen() % static_cast<unsigned>(n - 6)); };
    for (int i = 0; i < 6; ++i) {
        const cv::Point a(px(img.cols), px(img.rows)), b(px(img.cols), px(img.rows));
        switch (gen() % 3) {
        case 0: cv::line(img, a, b, cv::Scalar(0), 1 + gen() % 6); break;
        case 1: cv::circle(img, a, 3 + gen() % 8, cv::Scalar(0), gen() % 2 ? -1 : 3); break;
        default: cv::rectangle(img, a, a + cv::Point(2 + gen() % 9, 2 + gen() % 7), cv::Scalar(0), -1); break;
        }
    }
    cv::rectangle(img, cv::Rect(0, 0, img.cols, img.rows), cv::Scalar(255), 2);
    return img;
}

int Diff(const cv::Mat& a, const cv::Mat& b) { return a.size() == b.size() ? cv::countNonZero(a != b) : -1; }

// The masks' neighbour sums as filters over the whole image, the edge pixel repeating beyond it.
cv::Mat ReplicatedThin(const cv::Mat& src, int passes)
{
    cv::Mat x = src <= 127, hit, fore, back;
    x.convertTo(x, CV_32F, 1.0 / 255);
    for (int p = 0; p < passes; ++p) {
        double removed = 0;
        for (int j = 0; j < 8; ++j) {
            cv::Mat kf = cv::Mat::zeros(3, 3, CV_32F), kb = cv::Mat::zeros(3, 3, CV_32F);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    kf.at<float>(r, c) = kPictures[j][r][c] == 'F';
                    kb.at<float>(r, c) = kPictures[j][r][c] == 'B';
                }
            cv::filter2D(x, fore, -1, kf, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
            cv::filter2D(1 - x, back, -1, kb, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
            hit = (fore > 2.5) & (back > 2.5);
            removed += cv::countNonZero(hit);
            x.setTo(0, hit);
        }
        if (removed == 0) break;
    }
    cv::Mat out;
    x.convertTo(out, CV_8U, 255);
    return out == 0;
}

} // namespace

// A bar 3 high and 10 long loses its outline in one pass, leaving 9 pixels in its middle row,
// and a second pass finds nothing more to take.
TEST(VThinImage, BarBecomesALineInOnePass)
{
    cv::Mat bar = White(13, 20);
    bar(cv::Rect(5, 5, 10, 3)).setTo(0);
    const cv::Mat one = VThinImage(bar, 1, nullptr);
    ASSERT_EQ(CV_8UC1, one.type());
    const cv::Mat ink = one == 0;
    EXPECT_EQ(9, cv::countNonZero(ink));
    const cv::Rect box = cv::boundingRect(ink);
    EXPECT_EQ(1, box.height);
    EXPECT_EQ(9, box.width);
    EXPECT_EQ(6, box.y);
    EXPECT_EQ(0, Diff(one, VThinImage(bar, 2, nullptr)));
    EXPECT_EQ(0, Diff(one, VThinImage(bar, 100, nullptr)));
    VCmdProgressDlg dlg;
    EXPECT_EQ(0, Diff(one, VThinImage(bar, std::numeric_limits<int>::max(), &dlg)));
}

TEST(VThinImage, NoPassNoInkAndWrongInputs)
{
    // No pass: the two-valued form of the input, grey at 127.5.
    cv::Mat grey = White(9, 9);
    grey.at<uchar>(4, 4) = 127;
    grey.at<uchar>(4, 5) = 128;
    const cv::Mat none = VThinImage(grey, 0, nullptr);
    EXPECT_EQ(0, none.at<uchar>(4, 4));
    EXPECT_EQ(255, none.at<uchar>(4, 5));
    EXPECT_EQ(1, cv::countNonZero(none == 0));
    EXPECT_EQ(0, Diff(none, VThinImage(grey, -3, nullptr)));
    EXPECT_EQ(0, Diff(White(7, 8), VThinImage(White(7, 8), 10, nullptr)));
    EXPECT_TRUE(VThinImage(cv::Mat(5, 5, CV_8UC3, cv::Scalar::all(0)), 3, nullptr).empty());
    EXPECT_TRUE(VThinImage(cv::Mat(), 3, nullptr).empty());
    EXPECT_EQ(nullptr, VThinImageToBitmap(cv::Mat(), 3, nullptr));
    cv::Mat colour(4, 4, CV_8UC3, cv::Scalar::all(7));
    VThinImageInPlace(colour, nullptr);
    EXPECT_EQ(7, colour.at<cv::Vec3b>(2, 2)[1]);
}

// Ink reaching the image's edge: beyond it the edge pixel counts again, as for the neighbour sums.
TEST(VThinImage, InkAtTheEdgeSeesTheEdgeRepeated)
{
    for (unsigned seed : {11u, 12u, 13u, 14u}) {
        std::mt19937 gen(seed);
        cv::Mat src = White(20 + gen() % 30, 20 + gen() % 30);
        for (int i = 0; i < 8; ++i) {
            const cv::Point a(gen() % src.cols, gen() % src.rows), b(gen() % src.cols, gen() % src.rows);
            cv::line(src, a, b, cv::Scalar(0), 1 + gen() % 5);
        }
        src(cv::Rect(0, 0, 4 + gen() % 5, src.rows)).setTo(0); // a band along the left edge
        for (int passes : {1, 2, 100})
            EXPECT_EQ(0, Diff(ReplicatedThin(src, passes), VThinImage(src, passes, nullptr))) << seed << " " << passes;
    }
}

TEST(VThinImage, MatchesAHitOrMissThinning)
{
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        const cv::Mat src = Strokes(seed);
        for (int passes : {1, 3, 100}) {
            const cv::Mat got = VThinImage(src, passes, nullptr);
            EXPECT_EQ(0, Diff(ReferenceThin(src, passes), got)) << seed << " " << passes;
        }
        // In place takes up to 100 passes; the bitmap has its bit set on the background.
        cv::Mat inPlace = src.clone();
        VThinImageInPlace(inPlace, nullptr);
        EXPECT_EQ(0, Diff(ReferenceThin(src, 100), inPlace)) << seed;
        const std::unique_ptr<VImageBitmap> bmp = VThinImageToBitmap(src, 3, nullptr);
        ASSERT_TRUE(bmp);
        ASSERT_EQ(QImage::Format_Mono, bmp->image.format());
        const cv::Mat three = ReferenceThin(src, 3);
        int wrong = 0;
        for (int y = 0; y < three.rows; ++y)
            for (int x = 0; x < three.cols; ++x)
                wrong += (qGray(bmp->image.pixel(x, y)) > 128) != (three.at<uchar>(y, x) > 128);
        EXPECT_EQ(0, wrong) << seed;
    }
}

// The stop flag is looked at every second pair: a stop asked before the work starts is seen
// after pair 1, and the image has had exactly pairs 0 and 1; the bar still runs to its end.
TEST(VThinImage, StopIsSeenEverySecondPairAndKeepsThePartialResult)
{
    const cv::Mat src = Strokes(11);
    VCmdProgressDlg dlg;
    ASSERT_EQ(1, dlg.Begin("細線化", 1, nullptr));
    dlg.m_Abort = 1;
    const cv::Mat got = VThinImage(src, 10, &dlg);
    EXPECT_EQ(0, Diff(ReferenceThin(src, 10, 2), got));
    EXPECT_NE(0, Diff(ReferenceThin(src, 10, 1), got));
    auto* bar = dlg.GetWindow()->findChild<QProgressBar*>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(80, bar->maximum());
    EXPECT_EQ(80, bar->value());
    dlg.End();

    // Without a stop the progress dialog changes nothing.
    VCmdProgressDlg quiet;
    ASSERT_EQ(1, quiet.Begin("細線化", 1, nullptr));
    EXPECT_EQ(0, Diff(ReferenceThin(src, 10), VThinImage(src, 10, &quiet)));
}
