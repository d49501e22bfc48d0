// The pixel filters of the image commands on a scanned plan of 10 megapixels (3650 x 2740: grid,
// lines and text-like strokes on white, with specks; once more under 100,000 specks), each beside
// plain OpenCV doing the same work in the same run: one cv::dilate or cv::erode for the
// morphology, a labelling of the marks with their areas for the speck removal, and 8-bit
// hit-or-miss passes with the same masks for the thinning. The corrections (four points,
// trapezoid, lens) warp the colour plan as a 10-megapixel photograph into the record's bitmap,
// beside one cv::warpPerspective or cv::undistort of the same pixels. Prints the time and the peak
// memory above the start of each figure, and their ratios, on one core and with the threads OpenCV
// takes; the time's ratio is the median of the runs' own, each run taken beside its peer's.

#include "VCmdProgressDlg.h"
#include "VGBuff.h"
#include "VImageBitmap.h"
#include "VImgCorrect.h"
#include "VImgFilters.h"
#include "VRasToVec.h"
#include "VThinImage.h"

#include <QApplication>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>

namespace {

long StatusKiB(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string k(key);
    while (std::getline(in, line))
        if (line.rfind(k, 0) == 0) return std::stol(line.substr(k.size()));
    return 0;
}

using Work = std::function<cv::Mat()>;

double Once(const Work& work)
{
    const auto t0 = std::chrono::steady_clock::now();
    const cv::Mat result = work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The high-water mark of the resident size above what was in use at the start, in MB.
double PeakMB(const Work& work)
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long base = StatusKiB("VmRSS:");
    {
        const cv::Mat result = work();
    }
    return (StatusKiB("VmHWM:") - base) / 1024.0;
}

struct Figure {
    const char* name;
    Work work;
    const char* baseName;
    Work base;
    int reps;
};

// Black strokes 1 to 5 pixels wide on white, as a scanned survey plan shows them.
cv::Mat Plan()
{
    cv::Mat img(2740, 3650, CV_8UC1, cv::Scalar(255));
    std::mt19937 gen(20261217);
    for (int x = 100; x < img.cols; x += 250) cv::line(img, {x, 0}, {x, img.rows - 1}, cv::Scalar(0), 1);
    for (int y = 100; y < img.rows; y += 250) cv::line(img, {0, y}, {img.cols - 1, y}, cv::Scalar(0), 1);
    auto at = [&] { return cv::Point(static_cast<int>(gen() % img.cols), static_cast<int>(gen() % img.rows)); };
    for (int i = 0; i < 150; ++i) cv::line(img, at(), at(), cv::Scalar(0), 1 + static_cast<int>(gen() % 4));
    for (int i = 0; i < 100; ++i) cv::circle(img, at(), 10 + static_cast<int>(gen() % 200), cv::Scalar(0), 2);
    const char* words[] = {"No.12+3.45", "BM-3 H=12.345", "KP 105", "X=-12345.678", "T-17"};
    for (int i = 0; i < 2000; ++i)
        cv::putText(img, words[gen() % 5], at(), cv::FONT_HERSHEY_SIMPLEX, 0.5 + (gen() % 8) / 10.0, cv::Scalar(0),
                    1 + static_cast<int>(gen() % 2));
    for (int i = 0; i < 5000; ++i) cv::circle(img, at(), static_cast<int>(gen() % 3), cv::Scalar(0), -1);
    return img;
}

// The same eight mask pairs as the thinning, each pair removing its matches at once.
cv::Mat HitMissThin(const cv::Mat& src, int passes)
{
    static const char* const pics[8][3] = {
        {"BB.", "BFF", ".F."}, {"BBB", ".F.", "FF."}, {".BB", "FFB", ".F."}, {"F.B", "FFB", "..B"},
        {".F.", "FFB", ".BB"}, {".FF", ".F.", "BBB"}, {".F.", "BFF", "BB."}, {"B..", "BFF", "B.F"},
    };
    cv::Mat kernels[8];
    for (int j = 0; j < 8; ++j) {
        kernels[j].create(3, 3, CV_32S);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                kernels[j].at<int>(r, c) = pics[j][r][c] == 'F' ? 1 : pics[j][r][c] == 'B' ? -1 : 0;
    }
    cv::Mat ink = src <= 127, hit;
    for (int p = 0; p < passes; ++p) {
        int removed = 0;
        for (const cv::Mat& k : kernels) {
            cv::morphologyEx(ink, hit, cv::MORPH_HITMISS, k);
            removed += cv::countNonZero(hit);
            ink.setTo(0, hit);
        }
        if (!removed) break;
    }
    return ink == 0;
}

cv::Mat RemoveSmallMarks(const cv::Mat& bin, int threshold)
{
    cv::Mat labels, stats, centroids;
    const int n = cv::connectedComponentsWithStats(bin == 0, labels, stats, centroids, 8, CV_32S);
    std::vector<uchar> small(static_cast<size_t>(n), 0);
    for (int i = 1; i < n; ++i) small[static_cast<size_t>(i)] = stats.at<int>(i, cv::CC_STAT_AREA) <= threshold;
    cv::Mat out = bin.clone();
    for (int y = 0; y < out.rows; ++y) {
        const int* l = labels.ptr<int>(y);
        uchar* o = out.ptr<uchar>(y);
        for (int x = 0; x < out.cols; ++x)
            if (small[static_cast<size_t>(l[x])]) o[x] = 255;
    }
    return out;
}

// Thinning in place, then the tracing, in the progress window when one is given; the polylines
// counted when asked.
cv::Mat RasVec(const cv::Mat& bin, int* count, VCmdProgressDlg* dlg = nullptr)
{
    cv::Mat work = bin.clone();
    VThinImageInPlace(work, dlg);
    VGBuff lines;
    VImageRasToVec(work, lines, 5, dlg);
    if (count) *count = lines.GetNum();
    return work;
}

// The contours of the same thinned image, as the tracing's peer.
cv::Mat ThinContours(const cv::Mat& bin)
{
    cv::Mat work = bin.clone();
    VThinImageInPlace(work, nullptr);
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(work <= 128, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    return work;
}

} // namespace

int main(int argc, char** argv)
{
    // The command runs the conversion under its progress window, which needs the application.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    VCmdProgressDlg progress;
    if (!progress.Begin("ラスベク変換", 1, nullptr)) return 1;
    const cv::Mat bin = Plan();
    cv::Mat colour;
    cv::cvtColor(bin, colour, cv::COLOR_GRAY2BGR);
    colour.setTo(cv::Scalar(40, 90, 200), bin == 0);
    std::printf("image %d x %d (%.1f megapixels), ink %.1f %%\n", bin.cols, bin.rows, bin.total() / 1e6,
                100.0 * cv::countNonZero(bin == 0) / bin.total());

    // A poor scan: the same plan under 100,000 specks.
    cv::Mat speckled = bin.clone();
    std::mt19937 gen(7);
    for (int i = 0; i < 100000; ++i)
        cv::circle(speckled, cv::Point(static_cast<int>(gen() % bin.cols), static_cast<int>(gen() % bin.rows)),
                   static_cast<int>(gen() % 3), cv::Scalar(0), -1);
    const cv::Mat none;
    auto once = [&none](bool dilate, const cv::Mat& src, int n) {
        cv::Mat out;
        if (dilate)
            cv::dilate(src, out, none, cv::Point(-1, -1), n);
        else
            cv::erode(src, out, none, cv::Point(-1, -1), n);
        return out;
    };
    // The corrections' pairs: a perspective that a photograph taken at a slant needs, the trapezoid
    // pulling the upper corners in by 200 pixels, and the lens's distortion 20.
    const double pw = colour.cols, ph = colour.rows;
    const VPt seen[4] = {{120, 80}, {pw - 300, 40}, {pw - 60, ph - 90}, {200, ph - 150}};
    const VPt meant[4] = {{0, 0}, {pw, 0}, {pw, ph}, {0, ph}};
    const int pulled[8] = {200, 0, -200, 0, 0, 0, 0, 0};
    auto warped = [&](const VPt* s, const VPt* t) {
        cv::Mat out;
        cv::warpPerspective(colour, out, VImgPerspective(s, t), colour.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                            cv::Scalar::all(255));
        return out;
    };
    const VPt trapS[4] = {{0, 0}, {pw, 0}, {pw, ph}, {0, ph}};
    const VPt trapT[4] = {{200, 0}, {pw - 200, 0}, {pw, ph}, {0, ph}};
    cv::Mat lensCamera = (cv::Mat_<double>(3, 3) << 1000, 0, colour.cols / 2, 0, 1000, colour.rows / 2, 0, 0, 1);
    cv::Mat lensDist = (cv::Mat_<double>(1, 4) << -0.2, 0, 0, 0);
    // The bitmap is the result the command keeps; it stays until the next figure's run begins.
    std::unique_ptr<VImageBitmap> last;
    auto kept = [&last](std::unique_ptr<VImageBitmap> bmp) {
        last = std::move(bmp);
        return cv::Mat();
    };

    const Figure figures[] = {
        {"VImageDilateBin n=1", [&] { return VImageDilateBin(bin, 1); }, "cv::dilate",
         [&] { return once(true, bin, 1); }, 3},
        {"VImageErodeBin n=1", [&] { return VImageErodeBin(bin, 1); }, "cv::erode", [&] { return once(false, bin, 1); },
         3},
        {"VImageDilateBin n=10", [&] { return VImageDilateBin(bin, 10); }, "cv::dilate 10 iterations",
         [&] { return once(true, bin, 10); }, 3},
        {"VImageDilateColor n=1", [&] { return VImageDilateColor(colour, 1); }, "cv::dilate colour",
         [&] { return once(true, colour, 1); }, 3},
        {"VImageErodeColor n=1", [&] { return VImageErodeColor(colour, 1); }, "cv::erode colour",
         [&] { return once(false, colour, 1); }, 3},
        {"VImageNoizu 10", [&] { return VImageNoizu(bin, 10); }, "labelled areas <= 10",
         [&] { return RemoveSmallMarks(bin, 10); }, 1},
        {"VImageNoizu 10 specked", [&] { return VImageNoizu(speckled, 10); }, "labelled areas <= 10",
         [&] { return RemoveSmallMarks(speckled, 10); }, 1},
        {"VThinImage 10 passes", [&] { return VThinImage(bin, 10, nullptr); }, "8-bit hit-or-miss 10",
         [&] { return HitMissThin(bin, 10); }, 1},
        // Raster to vector beside the contours of the same thinned image, without a progress window
        // and as the command runs it, with one; the best of five, as a single run of a third of a
        // second on a loaded machine is mostly the load.
        {"RasVec thin+trace", [&] { return RasVec(bin, nullptr); }, "thin + cv::findContours",
         [&] { return ThinContours(bin); }, 5},
        {"RasVec with progress", [&] { return RasVec(bin, nullptr, &progress); }, "thin + cv::findContours",
         [&] { return ThinContours(bin); }, 5},
        {"VImgWarpPerspective4",
         [&] {
             last.reset();
             return kept(VImgWarpPerspective4(seen, meant, colour.cols, colour.rows, 24, colour));
         },
         "cv::warpPerspective", [&] { return warped(seen, meant); }, 3},
        {"VImgWarpTrapezoid",
         [&] {
             last.reset();
             return kept(VImgWarpTrapezoid(colour, pulled, colour.cols, colour.rows, 24));
         },
         "cv::warpPerspective", [&] { return warped(trapS, trapT); }, 3},
        {"VImageHoseiLens 20,0,0",
         [&] {
             last.reset();
             return kept(VImageHoseiLens(colour, 20, 0, 0, 24));
         },
         "cv::undistort",
         [&] {
             cv::Mat out;
             cv::undistort(colour, out, lensCamera, lensDist);
             return out;
         },
         3},
    };
    constexpr size_t kCount = sizeof(figures) / sizeof(figures[0]);
    // Each figure on one core, then with every thread OpenCV takes by default, both sides alike: the
    // library's filters run in parallel where they can, so a figure without a thread count set
    // depends on the machine's load.
    const int cores = cv::getNumThreads();
    // Each side's best run, and the ratio as the median of the runs' ratios, each run beside its
    // peer's: the machine's other work slows both alike for seconds at a time, so a ratio of bests
    // taken apart moved by a third from the load alone.
    double secs[kCount][3], wide[kCount][3], peaks[kCount][2];
    auto best = [&figures](size_t i, double* out) {
        std::vector<double> ratios;
        for (int r = 0; r < figures[i].reps; ++r) {
            const double w = Once(figures[i].work), b = Once(figures[i].base);
            out[0] = r == 0 ? w : std::min(out[0], w);
            out[1] = r == 0 ? b : std::min(out[1], b);
            ratios.push_back(w / b);
        }
        std::sort(ratios.begin(), ratios.end());
        const size_t n = ratios.size();
        out[2] = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    };
    cv::setNumThreads(1);
    for (size_t i = 0; i < kCount; ++i) best(i, secs[i]);
    cv::setNumThreads(cores);
    for (size_t i = 0; i < kCount; ++i) best(i, wide[i]);
    // Peaks apart from the timings: with large blocks always mapped and unmapped the resident size
    // follows what is in use, but every buffer then pays its page faults again.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    for (size_t i = 0; i < kCount; ++i) {
        peaks[i][0] = PeakMB(figures[i].work);
        peaks[i][1] = PeakMB(figures[i].base);
    }
    std::printf("one core:\n");
    for (size_t i = 0; i < kCount; ++i)
        std::printf("%-22s %7.3f s  peak %6.1f MB | %-26s %7.3f s  peak %6.1f MB | ratio %5.2f time, %5.2f memory\n",
                    figures[i].name, secs[i][0], peaks[i][0], figures[i].baseName, secs[i][1], peaks[i][1], secs[i][2],
                    peaks[i][1] > 0 ? peaks[i][0] / peaks[i][1] : 0.0);
    std::printf("%d threads:\n", cores);
    for (size_t i = 0; i < kCount; ++i)
        std::printf("%-22s %7.3f s | %-26s %7.3f s | ratio %5.2f time\n", figures[i].name, wide[i][0],
                    figures[i].baseName, wide[i][1], wide[i][2]);
    int polylines = 0;
    RasVec(bin, &polylines);
    int shown = 0;
    RasVec(bin, &shown, &progress);
    std::printf("raster to vector: %d polylines, %d with the progress window%s\n", polylines, shown,
                progress.m_Abort ? " (stopped)" : "");
    return 0;
}
