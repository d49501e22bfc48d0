// The pixel filters of the image commands on a scanned plan of 10 megapixels (3650 x 2740: grid,
// lines and text-like strokes on white, with specks), each beside plain OpenCV doing the same
// work in the same run: one cv::dilate or cv::erode for the morphology, a labelling of the marks
// with their areas for the speck removal, and 8-bit hit-or-miss passes with the same masks for the
// thinning. Prints the time and the peak memory above the start of each figure, and their ratios.

#include "VGBuff.h"
#include "VImgFilters.h"
#include "VRasToVec.h"
#include "VThinImage.h"

#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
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

struct Figure {
    double seconds = 0;
    double peakMB = 0;
};

// The best of reps runs; the peak is the high-water mark above the memory in use at the start.
Figure Measure(int reps, const std::function<void()>& work)
{
    Figure f;
    for (int i = 0; i < reps; ++i) {
        std::ofstream("/proc/self/clear_refs") << "5";
        const long base = StatusKiB("VmRSS:");
        const auto t0 = std::chrono::steady_clock::now();
        work();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double peak = (StatusKiB("VmHWM:") - base) / 1024.0;
        if (i == 0 || s < f.seconds) f.seconds = s;
        if (peak > f.peakMB) f.peakMB = peak;
    }
    return f;
}

void Print(const char* name, const Figure& f, const char* baseName, const Figure& b)
{
    std::printf("%-22s %7.3f s  peak %7.1f MB | %-24s %7.3f s  peak %7.1f MB | ratio %5.2f time, %5.2f memory\n", name,
                f.seconds, f.peakMB, baseName, b.seconds, b.peakMB, f.seconds / b.seconds,
                b.peakMB > 0 ? f.peakMB / b.peakMB : 0.0);
}

// Black strokes 1 to 5 pixels wide on white, as a scanned survey plan shows them.
cv::Mat Plan()
{
    cv::Mat img(2740, 3650, CV_8UC1, cv::Scalar(255));
    std::mt19937 gen(20261217);
    for (int x = 100; x < img.cols; x += 250) cv::line(img, {x, 0}, {x, img.rows - 1}, cv::Scalar(0), 1);
    for (int y = 100; y < img.rows; y += 250) cv::line(img, {0, y}, {img.cols - 1, y}, cv::Scalar(0), 1);
    auto at = [&] { return cv::Point(static_cast<int>(gen() % img.cols), static_cast<int>(gen() % img.rows)); };
    for (int i = 0; i < 600; ++i) cv::line(img, at(), at(), cv::Scalar(0), 1 + static_cast<int>(gen() % 5));
    for (int i = 0; i < 200; ++i) cv::circle(img, at(), 10 + static_cast<int>(gen() % 200), cv::Scalar(0), 2);
    const char* words[] = {"No.12+3.45", "BM-3 H=12.345", "KP 105", "X=-12345.678", "T-17"};
    for (int i = 0; i < 3000; ++i)
        cv::putText(img, words[gen() % 5], at(), cv::FONT_HERSHEY_SIMPLEX, 0.6 + (gen() % 10) / 10.0, cv::Scalar(0),
                    1 + static_cast<int>(gen() % 3));
    for (int i = 0; i < 20000; ++i) cv::circle(img, at(), static_cast<int>(gen() % 3), cv::Scalar(0), -1);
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

} // namespace

int main()
{
    const cv::Mat bin = Plan();
    cv::Mat colour;
    cv::cvtColor(bin, colour, cv::COLOR_GRAY2BGR);
    colour.setTo(cv::Scalar(40, 90, 200), bin == 0);
    std::printf("image %d x %d (%.1f megapixels), ink %.1f %%\n", bin.cols, bin.rows, bin.total() / 1e6,
                100.0 * cv::countNonZero(bin == 0) / bin.total());

    cv::Mat out;
    Print("VImageDilateBin n=1", Measure(3, [&] { out = VImageDilateBin(bin, 1); }), "cv::dilate",
          Measure(3, [&] { cv::dilate(bin, out, cv::Mat()); }));
    Print("VImageErodeBin n=1", Measure(3, [&] { out = VImageErodeBin(bin, 1); }), "cv::erode",
          Measure(3, [&] { cv::erode(bin, out, cv::Mat()); }));
    Print("VImageDilateBin n=10", Measure(3, [&] { out = VImageDilateBin(bin, 10); }), "10 x cv::dilate",
          Measure(3, [&] {
              bin.copyTo(out);
              for (int i = 0; i < 10; ++i) cv::dilate(out, out, cv::Mat());
          }));
    Print("VImageDilateColor n=1", Measure(3, [&] { out = VImageDilateColor(colour, 1); }), "cv::dilate colour",
          Measure(3, [&] { cv::dilate(colour, out, cv::Mat()); }));
    Print("VImageErodeColor n=1", Measure(3, [&] { out = VImageErodeColor(colour, 1); }), "cv::erode colour",
          Measure(3, [&] { cv::erode(colour, out, cv::Mat()); }));
    Print("VImageNoizu 10", Measure(1, [&] { out = VImageNoizu(bin, 10); }), "labelled areas <= 10",
          Measure(1, [&] { out = RemoveSmallMarks(bin, 10); }));
    Print("VThinImage 10 passes", Measure(1, [&] { out = VThinImage(bin, 10, nullptr); }), "8-bit hit-or-miss 10",
          Measure(1, [&] { out = HitMissThin(bin, 10); }));
    // Raster to vector: thinning in place then the tracing, against the contours of the same
    // thinned image.
    cv::Mat work;
    int polylines = 0;
    Print("RasVec thin+trace", Measure(1, [&] {
              work = bin.clone();
              VThinImageInPlace(work, nullptr);
              VGBuff lines;
              VImageRasToVec(work, lines, 5, nullptr);
              polylines = lines.GetNum();
          }),
          "thin + cv::findContours", Measure(1, [&] {
              work = bin.clone();
              VThinImageInPlace(work, nullptr);
              std::vector<std::vector<cv::Point>> contours;
              cv::Mat ink = work <= 128;
              cv::findContours(ink, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
          }));
    std::printf("raster to vector: %d polylines\n", polylines);
    return 0;
}
