#include "VThinImage.h"

#include "VCmdProgressDlg.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <limits>

namespace {

using Cells = std::array<cv::Point, 3>; // (column, row) of the three cells a mask lists

struct VThinPair {
    Cells back; // must be background
    Cells fore; // must be ink, the centre always among them
};

// Even pairs: the background is a corner of the neighbourhood; odd pairs: a whole side.
constexpr int kPairs = 8;
const VThinPair kThinPairs[kPairs] = {
    {{{{0, 0}, {1, 0}, {0, 1}}}, {{{1, 1}, {2, 1}, {1, 2}}}},
    {{{{0, 0}, {1, 0}, {2, 0}}}, {{{1, 1}, {0, 2}, {1, 2}}}},
    {{{{1, 0}, {2, 0}, {2, 1}}}, {{{0, 1}, {1, 1}, {1, 2}}}},
    {{{{2, 0}, {2, 1}, {2, 2}}}, {{{0, 0}, {0, 1}, {1, 1}}}},
    {{{{2, 1}, {2, 2}, {1, 2}}}, {{{1, 0}, {1, 1}, {0, 1}}}},
    {{{{0, 2}, {1, 2}, {2, 2}}}, {{{2, 0}, {1, 0}, {1, 1}}}},
    {{{{0, 1}, {0, 2}, {1, 2}}}, {{{1, 0}, {1, 1}, {2, 1}}}},
    {{{{0, 0}, {0, 1}, {0, 2}}}, {{{1, 1}, {2, 1}, {2, 2}}}},
};

cv::Mat Mask(const Cells& cells)
{
    cv::Mat m = cv::Mat::zeros(3, 3, CV_8UC1);
    for (const cv::Point& c : cells) m.at<uchar>(c.y, c.x) = 1;
    return m;
}

// Sum of the listed neighbours of every pixel; beyond the image's edge the edge pixel repeats.
void Sum3(cv::Mat& img, const cv::Mat& mask)
{
    cv::filter2D(img, img, -1, mask, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
}

// The step counter of the progress window; 1 when a stop was asked for where it is looked at.
struct VThinProgress {
    VCmdProgressDlg* dlg;
    int last;
    int step = 0;

    bool Next()
    {
        if (!dlg) return false;
        ++step;
        if (step % 2 != 0 && step != last) return false;
        dlg->SetProcessPos(step);
        return dlg->m_Abort != 0;
    }
    void RunOut()
    {
        if (!dlg) return;
        while (step < last) {
            ++step;
            if (step % 10 == 0 || step == last) dlg->SetProcessPos(step);
        }
    }
};

} // namespace

cv::Mat VThinImage(const cv::Mat& src, int maxPass, VCmdProgressDlg* dlg)
{
    if (src.empty() || src.type() != CV_8UC1) return {};
    cv::Mat fore[kPairs], back[kPairs];
    for (int j = 0; j < kPairs; ++j) {
        fore[j] = Mask(kThinPairs[j].fore);
        back[j] = Mask(kThinPairs[j].back);
    }
    cv::Mat inverted;
    cv::bitwise_not(src, inverted);

    // X is 1 on ink; A and B start as X and 1 - X before every pair.
    cv::Mat x, a, b;
    inverted.convertTo(x, CV_32F, 1.0 / 255.0, 0);
    cv::threshold(x, x, 0.5, 1, cv::THRESH_BINARY);
    cv::threshold(x, a, 0.5, 1, cv::THRESH_BINARY);
    cv::threshold(x, b, 0.5, 1, cv::THRESH_BINARY_INV);

    // Every pass but the last removes an ink pixel, so a limit beyond the ink (and beyond the
    // dialog's 100) changes nothing but the length of the progress bar.
    const double most = std::min(std::max(cv::sum(x)[0] + 1, 100.0), static_cast<double>(std::numeric_limits<int>::max() / 8));
    const int passes = static_cast<int>(std::min<double>(std::max(maxPass, 0), most));
    VThinProgress progress{dlg, 8 * passes};
    if (dlg) dlg->SetProcessMax(progress.last);
    bool stop = false;
    for (int pass = 0; pass < passes && !stop; ++pass) {
        double removed = 0;
        for (int j = 0; j < kPairs && !stop; ++j) {
            Sum3(a, fore[j]);
            Sum3(b, back[j]);
            cv::threshold(a, a, 2.99, 1, cv::THRESH_BINARY);
            cv::threshold(b, b, 2.99, 1, cv::THRESH_BINARY);
            // Float 0 and 1 combine bit by bit as the values do: 1 & 1 = 1, 1 ^ 1 = 0.
            cv::bitwise_and(a, b, a);
            removed += cv::sum(a)[0];
            cv::bitwise_xor(x, a, x);
            x.copyTo(a);
            cv::threshold(x, b, 0.5, 1, cv::THRESH_BINARY_INV);
            stop = progress.Next();
        }
        if (!(removed > 0)) break;
    }
    progress.RunOut();

    cv::Mat out;
    cv::convertScaleAbs(x, out, 255, 0);
    cv::bitwise_not(out, out);
    return out;
}

std::unique_ptr<VImageBitmap> VThinImageToBitmap(const cv::Mat& src, int maxPass, VCmdProgressDlg* dlg)
{
    const cv::Mat out = VThinImage(src, maxPass, dlg);
    return out.empty() ? nullptr : VImgIplGrayToBitmap1(out);
}

void VThinImageInPlace(cv::Mat& img, VCmdProgressDlg* dlg)
{
    const cv::Mat out = VThinImage(img, 100, dlg);
    if (!out.empty()) out.copyTo(img);
}
