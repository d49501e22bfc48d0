// The tracer on small drawn figures, and on seeded grids of lines against a brute-force check of
// its own: every vertex is an ink pixel, every ink pixel with an ink neighbour lies on a traced
// polyline, and no link is left unconsumed; on seeded thinned drawings against a plain walk.

#include "VRasToVec.h"
#include "VCmdProgressDlg.h"
#include "VPoly.h"
#include "VSpeckReference.h"
#include "VTextCodec.h"
#include "VThinImage.h"

#include <QLabel>
#include <QProgressBar>

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

struct Px {
    int x, y;
};

cv::Mat Ink(int w, int h, std::initializer_list<Px> pts)
{
    cv::Mat m(h, w, CV_8UC1, cv::Scalar(255));
    for (const Px& p : pts) m.at<uchar>(p.y, p.x) = 0;
    return m;
}

// Runs the tracer without the corner search; corners are marked as given.
std::vector<VPoly> Trace(cv::Mat& img, const std::vector<Px>& corners = {}, int prm = 5, VRasToVec* keep = nullptr)
{
    VRasToVec local;
    VRasToVec& t = keep ? *keep : local;
    t.Analyze(img.cols, img.rows, int(img.step[0]), 8, img.channels(), img.data, prm, nullptr);
    for (const Px& c : corners) t.SetCorner(c.x, c.y);
    EXPECT_EQ(1, t.Trace());
    std::vector<VPoly> out;
    for (int i = 0; i < t.GetOutput().GetNum(); ++i) out.push_back(*static_cast<VPoly*>(t.GetOutput().Get(i)));
    return out;
}

std::vector<Px> Points(const VPoly& p)
{
    std::vector<Px> v;
    for (int i = 0; i < p.GetPtNum(); ++i) v.push_back({int(p.Pt(i)->x), int(p.Pt(i)->y)});
    return v;
}

bool operator==(const Px& a, const Px& b) { return a.x == b.x && a.y == b.y; }

double DistToSegment(double px, double py, const VPt& a, const VPt& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0.0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

} // namespace

// The figures whose chains are known pixel for pixel.
TEST(VRasToVec, SmallFiguresGiveTheirChains)
{
    std::vector<Px> line20, ring;
    for (int x = 2; x < 22; ++x) line20.push_back({x, 3});
    // A diamond ring: its first pixel in row order is the top one.
    for (int i = 0; i < 4; ++i) {
        ring.push_back({5 + i, 1 + i});
        ring.push_back({9 - i, 5 + i});
        ring.push_back({5 - i, 9 - i});
        ring.push_back({1 + i, 5 - i});
    }
    struct Case {
        const char* what;
        cv::Mat img;
        std::vector<std::vector<Px>> expected;
    };
    std::vector<Case> cases;
    cases.push_back({"isolated pixel", Ink(5, 5, {{2, 2}}), {}});
    cases.push_back({"two side by side", Ink(5, 5, {{1, 2}, {2, 2}}), {{{1, 2}, {2, 2}}}});
    cases.push_back({"diagonal pair", Ink(5, 5, {{1, 3}, {2, 2}}), {{{2, 2}, {1, 3}}}});
    {
        cv::Mat m(8, 25, CV_8UC1, cv::Scalar(255));
        for (const Px& p : line20) m.at<uchar>(p.y, p.x) = 0;
        cases.push_back({"20-pixel line", m, {{{2, 3}, {21, 3}}}});
    }
    {
        cv::Mat m(11, 11, CV_8UC1, cv::Scalar(255));
        for (const Px& p : ring) m.at<uchar>(p.y, p.x) = 0;
        cases.push_back({"ring", m, {{{5, 1}, {1, 5}, {5, 9}, {9, 5}, {5, 1}}}});
    }
    {
        // A T: the bar along row 2 from column 0 to 10, the stem down from (5, 3) to (5, 9).
        cv::Mat m(12, 12, CV_8UC1, cv::Scalar(255));
        for (int x = 0; x <= 10; ++x) m.at<uchar>(2, x) = 0;
        for (int y = 3; y <= 9; ++y) m.at<uchar>(y, 5) = 0;
        cases.push_back({"T-junction", m, {{{5, 2}, {10, 2}}, {{4, 2}, {0, 2}}, {{5, 3}, {5, 9}}}});
    }
    for (Case& c : cases) {
        const std::vector<VPoly> got = Trace(c.img);
        ASSERT_EQ(c.expected.size(), got.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(c.expected[i], Points(got[i])) << c.what << " chain " << i;
    }
}

TEST(VRasToVec, LinkMapJoinsDiagonalsOnlyWhereNoStraightPairTurnsTheCorner)
{
    cv::Mat l = Ink(5, 5, {{1, 1}, {2, 1}, {2, 2}});
    VRasToVec t;
    t.Analyze(l.cols, l.rows, int(l.step[0]), 8, 1, l.data, 5, nullptr);
    EXPECT_EQ(0x01, t.GetLinks(1, 1)); // east only, no south-east
    EXPECT_EQ(0x10 | 0x40, t.GetLinks(2, 1));
    EXPECT_EQ(0x04, t.GetLinks(2, 2));
    cv::Mat d = Ink(5, 5, {{1, 3}, {2, 2}});
    t.Analyze(d.cols, d.rows, int(d.step[0]), 8, 1, d.data, 5, nullptr);
    EXPECT_EQ(0x02, t.GetLinks(1, 3));
    EXPECT_EQ(0x20, t.GetLinks(2, 2));
}

TEST(VRasToVec, CornerMarksCutLinesAndAreFoundWithinFivePixelsInsideTheImage)
{
    // A mark in the middle of a line starts two chains there.
    cv::Mat m(5, 30, CV_8UC1, cv::Scalar(255));
    for (int x = 0; x < 30; ++x) m.at<uchar>(2, x) = 0;
    std::vector<VPoly> got = Trace(m, {{12, 2}});
    EXPECT_EQ(128, m.at<uchar>(2, 12));
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ((std::vector<Px>{{12, 2}, {29, 2}}), Points(got[0]));
    EXPECT_EQ((std::vector<Px>{{11, 2}, {0, 2}}), Points(got[1]));

    // Near the border only positions inside are looked at; the first linked one in order is marked.
    struct Case {
        Px corner;
        Px marked; // {-1, -1}: nothing
    };
    const Case cases[] = {
        {{0, 0}, {3, 0}},    // j = 3 reaches (3, 0) after (3, 3), which is background
        {{1, 4}, {4, 1}},    // (x + j, y - j)
        {{10, 6}, {-1, -1}}, // farther than 5 pixels
        {{-1, 0}, {-1, -1}}, // outside the image
    };
    for (const Case& c : cases) {
        cv::Mat img(7, 12, CV_8UC1, cv::Scalar(255));
        for (int x = 3; x < 8; ++x) img.at<uchar>(0, x) = 0;
        img.at<uchar>(1, 4) = 0;
        VRasToVec t;
        t.Analyze(img.cols, img.rows, int(img.step[0]), 8, 1, img.data, 5, nullptr);
        t.SetCorner(c.corner.x, c.corner.y);
        std::vector<Px> marks;
        for (int y = 0; y < img.rows; ++y)
            for (int x = 0; x < img.cols; ++x)
                if (img.at<uchar>(y, x) == 128) marks.push_back({x, y});
        if (c.marked.x < 0)
            EXPECT_TRUE(marks.empty()) << c.corner.x << "," << c.corner.y;
        else
            EXPECT_EQ(std::vector<Px>{c.marked}, marks) << c.corner.x << "," << c.corner.y;
    }
}

TEST(VRasToVec, FiltersDropStraightAndShallowPoints)
{
    VRasToVec t;
    cv::Mat none(1, 1, CV_8UC1, cv::Scalar(255));
    t.Analyze(1, 1, 1, 8, 1, none.data, 5, nullptr);
    // A right angle 10 pixels from each end stays; a 15-degree kink goes; a sharp turn 3 pixels
    // after the last kept point goes.
    VPoly p;
    for (const VPt& q : {VPt{0, 0}, VPt{10, 0}, VPt{10, 10}}) p.AddPt(q);
    t.ThinOutByDir(&p);
    EXPECT_EQ(3, p.GetPtNum());
    VPoly k;
    const double a = 15.0 * std::acos(-1.0) / 180.0;
    for (const VPt& q : {VPt{0, 0}, VPt{10, 0}, VPt{10 + 10 * std::cos(a), 10 * std::sin(a)}}) k.AddPt(q);
    t.ThinOutByDir(&k);
    EXPECT_EQ(2, k.GetPtNum());
    VPoly s;
    for (const VPt& q : {VPt{0, 0}, VPt{3, 0}, VPt{3, 10}}) s.AddPt(q);
    t.ThinOutByDir(&s);
    EXPECT_EQ(2, s.GetPtNum());
    // By angle with parameter 5: a point whose angle differs from straight by less than 20 degrees goes.
    for (const double deg : {10.0, 19.0, 21.0, 90.0}) {
        VPoly v;
        const double r = deg * std::acos(-1.0) / 180.0;
        for (const VPt& q : {VPt{0, 0}, VPt{10, 0}, VPt{10 + 10 * std::cos(r), -10 * std::sin(r)}}) v.AddPt(q);
        t.ThinOutByAngle(&v);
        EXPECT_EQ(deg < 20 ? 2 : 3, v.GetPtNum()) << deg;
    }
}

// A serpentine of a quarter of a million pixels is one chain, walked without exhausting the stack.
TEST(VRasToVec, LongChainIsWalkedInALoop)
{
    const int w = 1000, rows = 250;
    cv::Mat m(2 * rows, w, CV_8UC1, cv::Scalar(255));
    for (int r = 0; r < rows; ++r) {
        for (int x = 0; x < w; ++x) m.at<uchar>(2 * r, x) = 0;
        if (r + 1 < rows) m.at<uchar>(2 * r + 1, (r % 2) ? 0 : w - 1) = 0;
    }
    VRasToVec t;
    const std::vector<VPoly> got = Trace(m, {}, 5, &t);
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ((Px{0, 0}), Points(got[0]).front());
    // An even number of rows ends on the left.
    EXPECT_EQ((Px{0, 2 * (rows - 1)}), Points(got[0]).back());
    // About two vertices where each row turns into the next.
    EXPECT_GE(Points(got[0]).size(), size_t(rows));
    EXPECT_LE(Points(got[0]).size(), size_t(2 * rows + 2));
}

// Seeded grids of horizontal and vertical lines, crossing and touching one another.
TEST(VRasToVec, EveryInkPixelWithANeighbourLiesOnATracedPolyline)
{
    std::mt19937 gen(4711);
    for (int round = 0; round < 12; ++round) {
        const int w = 60 + int(gen() % 40), h = 50 + int(gen() % 40);
        cv::Mat m(h, w, CV_8UC1, cv::Scalar(255));
        for (int k = 0; k < 8; ++k) {
            const bool horizontal = gen() % 2;
            const int at = 7 * int(gen() % ((horizontal ? h : w) / 7));
            const int len = horizontal ? w : h;
            int a = int(gen() % len), b = int(gen() % len);
            if (a > b) std::swap(a, b);
            for (int i = a; i <= b; ++i) (horizontal ? m.at<uchar>(at, i) : m.at<uchar>(i, at)) = 0;
        }
        std::vector<Px> corners;
        for (int c = 0; c < 3; ++c) corners.push_back({int(gen() % w), int(gen() % h)});
        cv::Mat orig = m.clone();
        VRasToVec t;
        const std::vector<VPoly> got = Trace(m, corners, 1 + int(gen() % 10), &t);
        for (const VPoly& p : got)
            for (int i = 0; i < p.GetPtNum(); ++i) {
                const VPt q = *p.Pt(i);
                ASSERT_EQ(q.x, std::floor(q.x));
                ASSERT_EQ(0, orig.at<uchar>(int(q.y), int(q.x)))
                    << "round " << round << " vertex " << q.x << "," << q.y;
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                EXPECT_EQ(0, t.GetLinks(x, y)) << "link left at " << x << "," << y;
                if (orig.at<uchar>(y, x)) continue;
                bool neighbour = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int xx = x + dx, yy = y + dy;
                        if ((dx || dy) && xx >= 0 && yy >= 0 && xx < w && yy < h && !orig.at<uchar>(yy, xx))
                            neighbour = true;
                    }
                if (!neighbour) continue;
                double best = 1e9;
                for (const VPoly& p : got)
                    for (int i = 0; i + 1 < p.GetPtNum(); ++i)
                        best = std::min(best, DistToSegment(x, y, *p.Pt(i), *p.Pt(i + 1)));
                // Chains that start beside a junction leave the junction pixel one step away.
                EXPECT_LE(best, 1.5) << "round " << round << " pixel " << x << "," << y;
            }
    }
}

// The corner search taken tile by tile finds what OpenCV's search of the whole image finds, in its
// order, on seeded drawings with blank and busy stretches, ink at the edges, thick strokes and
// grey levels, on sizes that cut the tiles at odd places.
TEST(VRasToVec, CornersAreThoseOfTheWholeImageSearch)
{
    std::mt19937 gen(105);
    for (int round = 0; round < 6; ++round) {
        const int w = 256 + int(gen() % 400), h = 256 + int(gen() % 300);
        cv::Mat m(h, w, CV_8UC1, cv::Scalar(255));
        auto at = [&] { return cv::Point(int(gen() % w), int(gen() % h)); };
        for (int k = 0; k < 30; ++k) cv::line(m, at(), at(), cv::Scalar(int(gen() % 2) * 90), 1 + int(gen() % 3));
        for (int k = 0; k < 10; ++k) cv::rectangle(m, at(), at(), cv::Scalar(0), 1);
        cv::line(m, {0, 0}, {w - 1, 0}, cv::Scalar(0), 1);
        cv::line(m, {w - 1, 0}, {w - 1, h - 1}, cv::Scalar(0), 1);
        if (round % 2) m(cv::Rect(0, 0, w / 3, h / 3)).setTo(cv::Scalar(255));
        const int most = round == 5 ? 7 : 1000;
        // As drawn, and in black and white as the thinning leaves a drawing, whose search looks
        // only near the ink.
        cv::Mat bw = m.clone();
        bw.setTo(cv::Scalar(255), m >= 128);
        bw.setTo(cv::Scalar(0), m < 128);
        for (const cv::Mat& img : {m, bw}) {
            std::vector<cv::Point2f> want;
            cv::goodFeaturesToTrack(img, want, most, 0.2, 15.0, cv::noArray(), 3, false, 0.04);
            const std::vector<cv::Point2f> got = VRasToVecCorners(img, most);
            ASSERT_EQ(want.size(), got.size()) << "round " << round;
            for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(want[i], got[i]) << "round " << round << " corner " << i;
        }
    }
    // Black and white drawings with junctions, zigzags, single pixels, ink at every edge, a
    // blank one and one of straight lines alone, whose values are only rounding.
    for (int round = 0; round < 8; ++round) {
        const int w = 256 + int(gen() % 300), h = 256 + int(gen() % 300);
        cv::Mat m(h, w, CV_8UC1, cv::Scalar(255));
        if (round == 6) {
            cv::line(m, {0, h / 2}, {w - 1, h / 2}, cv::Scalar(0), 1);
        } else if (round < 6) {
            auto at = [&] { return cv::Point(int(gen() % w), int(gen() % h)); };
            for (int k = 0; k < 40; ++k) cv::line(m, at(), at(), cv::Scalar(0), 1);
            for (int k = 0; k < 15; ++k) cv::circle(m, at(), 3 + int(gen() % 60), cv::Scalar(0), 1);
            for (int k = 0; k < 300; ++k) m.at<uchar>(int(gen() % h), int(gen() % w)) = 0;
            for (int x = 0; x < w; x += 2) m.at<uchar>(x % 3 == 0 ? 0 : h - 1, x) = 0;
            for (int y = 0; y < h; y += 3) m.at<uchar>(y, y % 2 ? 0 : w - 1) = 0;
        }
        std::vector<cv::Point2f> want;
        cv::goodFeaturesToTrack(m, want, 0, 0.2, 15.0, cv::noArray(), 3, false, 0.04);
        const std::vector<cv::Point2f> got = VRasToVecCorners(m, 0);
        ASSERT_EQ(want.size(), got.size()) << "black and white round " << round;
        for (size_t i = 0; i < want.size(); ++i)
            ASSERT_EQ(want[i], got[i]) << "black and white round " << round << " corner " << i;
    }
}

namespace {

int LinkBits(BYTE b)
{
    int n = 0;
    for (; b; b &= static_cast<BYTE>(b - 1)) ++n;
    return n;
}

// The whole tracing as a plain walk over every pixel in order, one link at a time through the
// public steps: what Trace must give, chain for chain and point for point.
std::vector<VPoly> PlainTrace(VRasToVec& t, const cv::Mat& img)
{
    auto corner = [&img](int x, int y) { return img.at<uchar>(y, x) == 128; };
    std::vector<VPoly> out;
    for (int phase = 0; phase < 2; ++phase)
        for (int y = 0; y < img.rows; ++y)
            for (int x = 0; x < img.cols; ++x) {
                const int links = LinkBits(t.GetLinks(x, y));
                if (links == 0 || (phase == 0 && links < 3 && !corner(x, y))) continue;
                // Only the first chain from a pixel begins with it; the others begin one step away.
                VPoly p;
                p.AddPt(VPt{double(x), double(y)});
                int nx = 0, ny = 0;
                while (t.GetNextPt(x, y, &nx, &ny)) {
                    p.AddPt(VPt{double(nx), double(ny)});
                    int cx = nx, cy = ny, mx = 0, my = 0;
                    while (LinkBits(t.GetLinks(cx, cy)) == 1 && !corner(cx, cy) && t.GetNextPt(cx, cy, &mx, &my)) {
                        p.AddPt(VPt{double(mx), double(my)});
                        cx = mx;
                        cy = my;
                    }
                    if (p.GetPtNum() >= 3) t.ThinOutByDir(&p);
                    if (p.GetPtNum() >= 3) t.ThinOutByAngle(&p);
                    if (p.GetPtNum() >= 2) out.push_back(p);
                    p.Clear();
                }
            }
    return out;
}

} // namespace

// Seeded drawings, thinned, with the corners the search finds and at widths that end rows inside a
// word of pixels: the link map is the neighbour rule pixel by pixel, and the tracing gives the plain
// walk's chains.
TEST(VRasToVec, TracingIsThePlainWalkOverEveryPixel)
{
    std::mt19937 gen(126);
    for (int round = 0; round < 10; ++round) {
        const int w = 70 + int(gen() % 500), h = 60 + int(gen() % 400);
        cv::Mat m(h, w, CV_8UC1, cv::Scalar(255));
        auto at = [&] { return cv::Point(int(gen() % w), int(gen() % h)); };
        for (int k = 0; k < 25; ++k) cv::line(m, at(), at(), cv::Scalar(0), 1 + int(gen() % 3));
        for (int k = 0; k < 8; ++k) cv::circle(m, at(), 3 + int(gen() % 40), cv::Scalar(0), 1 + int(gen() % 2));
        for (int k = 0; k < 20; ++k)
            cv::putText(m, "No.12+3", at(), cv::FONT_HERSHEY_SIMPLEX, 0.4 + (gen() % 6) / 10.0, cv::Scalar(0), 1);
        cv::rectangle(m, {0, 0}, {w - 1, h - 1}, cv::Scalar(0), 1);
        cv::Mat thin = m.clone();
        VThinImageInPlace(thin, nullptr);
        std::vector<cv::Point2f> corners;
        if (w >= 256 && h >= 256) corners = VRasToVecCorners(thin, 1000);
        for (int c = 0; c < 5; ++c) corners.push_back(cv::Point2f(float(gen() % w), float(gen() % h)));
        cv::Mat a = thin.clone(), b = thin.clone();
        VRasToVec fast, plain;
        const int prm = 1 + int(gen() % 10);
        fast.Analyze(a.cols, a.rows, int(a.step[0]), 8, 1, a.data, prm, nullptr);
        plain.Analyze(b.cols, b.rows, int(b.step[0]), 8, 1, b.data, prm, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto ink = [&](int dx, int dy) {
                    const int xx = x + dx, yy = y + dy;
                    return xx >= 0 && yy >= 0 && xx < w && yy < h && thin.at<uchar>(yy, xx) <= 128;
                };
                BYTE want = 0;
                if (ink(0, 0)) {
                    const bool e = ink(1, 0), n = ink(0, -1), wst = ink(-1, 0), s = ink(0, 1);
                    want = BYTE(e | n << 2 | wst << 4 | s << 6);
                    if (!e && !n && ink(1, -1)) want |= 0x02;
                    if (!n && !wst && ink(-1, -1)) want |= 0x08;
                    if (!wst && !s && ink(-1, 1)) want |= 0x20;
                    if (!e && !s && ink(1, 1)) want |= 0x80;
                }
                ASSERT_EQ(int(want), int(fast.GetLinks(x, y))) << "round " << round << " at " << x << "," << y;
            }
        for (const cv::Point2f& c : corners) {
            fast.SetCorner(int(c.x), int(c.y));
            plain.SetCorner(int(c.x), int(c.y));
        }
        ASSERT_EQ(1, fast.Trace());
        const std::vector<VPoly> want = PlainTrace(plain, b);
        VGBuff& got = fast.GetOutput();
        ASSERT_EQ(int(want.size()), got.GetNum()) << "round " << round;
        for (int i = 0; i < got.GetNum(); ++i)
            ASSERT_EQ(Points(want[size_t(i)]), Points(*static_cast<const VPoly*>(got.Get(i))))
                << "round " << round << " chain " << i;
    }
}

namespace {

struct Conversion {
    cv::Mat marked;
    std::vector<std::vector<Px>> lines;
};

// The whole conversion of a copy of img, as the command calls it.
Conversion Convert(const cv::Mat& img, VCmdProgressDlg* dlg)
{
    Conversion r;
    r.marked = img.clone();
    VGBuff out;
    EXPECT_EQ(1, VImageRasToVec(r.marked, out, 5, dlg));
    for (int i = 0; i < out.GetNum(); ++i) r.lines.push_back(Points(*static_cast<const VPoly*>(out.Get(i))));
    out.Clear(1);
    return r;
}

// A thinned drawing of lines, rings and text with ink on every edge.
cv::Mat ThinDrawing(int w, int h, std::mt19937& gen)
{
    cv::Mat m(h, w, CV_8UC1, cv::Scalar(255));
    auto at = [&] { return cv::Point(int(gen() % w), int(gen() % h)); };
    for (int k = 0; k < 30; ++k) cv::line(m, at(), at(), cv::Scalar(0), 1 + int(gen() % 3));
    for (int k = 0; k < 10; ++k) cv::circle(m, at(), 3 + int(gen() % 60), cv::Scalar(0), 1 + int(gen() % 2));
    for (int k = 0; k < 30; ++k)
        cv::putText(m, "No.12+3", at(), cv::FONT_HERSHEY_SIMPLEX, 0.4 + (gen() % 6) / 10.0, cv::Scalar(0), 1);
    cv::rectangle(m, {0, 0}, {w - 1, h - 1}, cv::Scalar(0), 1);
    VThinImageInPlace(m, nullptr);
    return m;
}

QLabel* Message(VCmdProgressDlg& dlg) { return dlg.GetWindow()->findChild<QLabel*>(); }

} // namespace

// The conversion with its progress window open gives the marks and polylines of the one without,
// on one thread and on several, on thinned drawings cut into many bands of rows, and on drawings
// of three and four bytes a pixel whose first byte is the ink.
TEST(VRasToVec, AProgressWindowChangesNothing)
{
    speckref::ThreadCount keep;
    std::mt19937 gen(2612);
    std::vector<cv::Mat> images;
    for (int round = 0; round < 4; ++round)
        images.push_back(ThinDrawing(200 + int(gen() % 500), 130 + int(gen() % 600), gen));
    for (const int type : {CV_8UC3, CV_8UC4}) {
        cv::Mat m(300 + int(gen() % 100), 280 + int(gen() % 100), type, cv::Scalar::all(255));
        auto at = [&] { return cv::Point(int(gen() % m.cols), int(gen() % m.rows)); };
        for (int k = 0; k < 40; ++k) cv::line(m, at(), at(), cv::Scalar(int(gen() % 2) * 200, 30, 60, 0), 1);
        images.push_back(m);
    }
    for (const int threads : {1, 4}) {
        cv::setNumThreads(threads);
        for (size_t i = 0; i < images.size(); ++i) {
            const Conversion plain = Convert(images[i], nullptr);
            VCmdProgressDlg dlg;
            ASSERT_EQ(1, dlg.Begin("ラスベク変換", 1, nullptr));
            const Conversion shown = Convert(images[i], &dlg);
            EXPECT_EQ(0, dlg.m_Abort);
            ASSERT_FALSE(plain.lines.empty()) << "image " << i;
            EXPECT_EQ(0, cv::norm(plain.marked, shown.marked, cv::NORM_INF)) << threads << " threads, image " << i;
            EXPECT_EQ(plain.lines, shown.lines) << threads << " threads, image " << i;
        }
    }
}

// A stop asked while the link map is built leaves it unfinished and traces nothing; one asked once
// the tracing has shown its first position keeps the chains traced up to there, the first ones of
// the whole conversion, and goes no further. On one thread the map is built a band at a time.
TEST(VRasToVec, AStopInTheProgressWindowEndsTheWorkWhereItIsSeen)
{
    speckref::ThreadCount keep;
    cv::setNumThreads(1);
    std::mt19937 gen(7);
    const cv::Mat img = ThinDrawing(400, 700, gen);
    const Conversion whole = Convert(img, nullptr);
    ASSERT_GT(whole.lines.size(), 50u);
    struct Case {
        const char* what;
        const char* stage;
        bool traced;
    };
    for (const Case& c : {Case{"link map", "解析中(Ｂ).....", false}, Case{"tracing", "追尾(Ａ)処理中.....", true}}) {
        SCOPED_TRACE(c.what);
        VCmdProgressDlg dlg;
        ASSERT_EQ(1, dlg.Begin("ラスベク変換", 1, nullptr));
        auto* bar = dlg.GetWindow()->findChild<QProgressBar*>();
        ASSERT_TRUE(bar && Message(dlg));
        int seen = -1, most = 0;
        QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
            if (Message(dlg)->text() != VToQString(c.stage) || value <= 0) return;
            if (seen < 0) seen = value;
            most = std::max(most, value);
            dlg.m_Abort = 1;
        });
        const Conversion stopped = Convert(img, &dlg);
        ASSERT_GT(seen, 0);
        // Nothing of the stage was done after the position the stop was asked at.
        EXPECT_EQ(seen, most);
        EXPECT_LT(most, img.rows);
        if (!c.traced) {
            EXPECT_TRUE(stopped.lines.empty());
            continue;
        }
        ASSERT_FALSE(stopped.lines.empty());
        ASSERT_LT(stopped.lines.size(), whole.lines.size());
        for (size_t i = 0; i < stopped.lines.size(); ++i) EXPECT_EQ(whole.lines[i], stopped.lines[i]) << "chain " << i;
    }
}
