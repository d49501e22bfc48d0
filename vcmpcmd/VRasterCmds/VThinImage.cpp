#include "VThinImage.h"

#include "VCmdProgressDlg.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using Cells = std::array<cv::Point, 3>; // (column, row) of the three cells a mask lists

struct VThinPair {
    Cells back; // must be background
    Cells fore; // must be ink, the centre always among them
};

// Even pairs: the background is a corner of the neighbourhood; odd pairs: a whole side.
constexpr int kPairs = 8;
const VThinPair kThinPairs[kPairs] = {
    {{{{0, 0}, {1, 0}, {0, 1}}}, {{{1, 1}, {2, 1}, {1, 2}}}}, {{{{0, 0}, {1, 0}, {2, 0}}}, {{{1, 1}, {0, 2}, {1, 2}}}},
    {{{{1, 0}, {2, 0}, {2, 1}}}, {{{0, 1}, {1, 1}, {1, 2}}}}, {{{{2, 0}, {2, 1}, {2, 2}}}, {{{0, 0}, {0, 1}, {1, 1}}}},
    {{{{2, 1}, {2, 2}, {1, 2}}}, {{{1, 0}, {1, 1}, {0, 1}}}}, {{{{0, 2}, {1, 2}, {2, 2}}}, {{{2, 0}, {1, 0}, {1, 1}}}},
    {{{{0, 1}, {0, 2}, {1, 2}}}, {{{1, 0}, {1, 1}, {2, 1}}}}, {{{{0, 0}, {0, 1}, {0, 2}}}, {{{1, 1}, {2, 1}, {2, 2}}}},
};

// The image as bits, 64 pixels a word (pixel x at bit x % 64 of word x / 64), 1 on ink; the bits
// beyond the last column stay 0.
struct VThinBits {
    int w = 0, h = 0, nw = 0;
    std::vector<std::uint64_t> words;

    std::uint64_t* Row(int y) { return words.data() + static_cast<size_t>(y) * nw; }
};

// A row seen one column to the left (each pixel gets its left neighbour's bit) or to the right,
// the edge pixel repeating beyond the edge.
void Shifted(const std::uint64_t* r, int nw, int w, std::uint64_t* left, std::uint64_t* right)
{
    const int last = (w - 1) & 63;
    for (int k = 0; k < nw; ++k) {
        left[k] = (r[k] << 1) | (k > 0 ? r[k - 1] >> 63 : r[0] & 1);
        right[k] = (r[k] >> 1) | (k + 1 < nw ? r[k + 1] << 63 : 0);
    }
    const std::uint64_t edge = std::uint64_t{1} << last;
    right[nw - 1] = (right[nw - 1] & ~edge) | (r[nw - 1] & edge);
}

// One mask pair: every pixel whose fore cells are all ink and back cells all background is
// removed, all of them judged on the image as the pair found it (rows against a copy of the row
// above as it was). The edge repeats beyond the image. Whether any pixel was removed back: a
// pass only needs to know that, and counting costs a call a word where the processor has no
// population count of its own.
bool ApplyPair(VThinBits& img, const VThinPair& pair, std::vector<std::uint64_t>& scratch)
{
    const int nw = img.nw;
    // Per row above, this and below: the row to the left, as it is, to the right.
    scratch.resize(static_cast<size_t>(nw) * 10);
    std::uint64_t* above = scratch.data() + 9 * nw;
    std::uint64_t* view[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) view[r][c] = scratch.data() + (3 * r + c) * nw;
    std::uint64_t removed = 0;
    std::memcpy(above, img.Row(0), sizeof(std::uint64_t) * nw);
    for (int y = 0; y < img.h; ++y) {
        std::uint64_t* cur = img.Row(y);
        const std::uint64_t* rows[3] = {above, cur, img.Row(std::min(y + 1, img.h - 1))};
        for (int r = 0; r < 3; ++r) {
            std::memcpy(view[r][1], rows[r], sizeof(std::uint64_t) * nw);
            Shifted(rows[r], nw, img.w, view[r][0], view[r][2]);
        }
        std::memcpy(above, cur, sizeof(std::uint64_t) * nw);
        for (int k = 0; k < nw; ++k) {
            std::uint64_t hit = cur[k];
            if (!hit) continue;
            for (const cv::Point& f : pair.fore) hit &= view[f.y][f.x][k];
            for (const cv::Point& b : pair.back) hit &= ~view[b.y][b.x][k];
            cur[k] &= ~hit;
            removed |= hit;
        }
    }
    return removed != 0;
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
    // Ink where the inverted value is above 127.5; one bit a pixel, so 64 pixels are judged at once.
    VThinBits img;
    img.w = src.cols;
    img.h = src.rows;
    img.nw = (src.cols + 63) / 64;
    img.words.assign(static_cast<size_t>(img.nw) * img.h, 0);
    long ink = 0;
    for (int y = 0; y < src.rows; ++y) {
        const uchar* s = src.ptr<uchar>(y);
        std::uint64_t* d = img.Row(y);
        for (int c = 0; c < src.cols; ++c)
            if (255 - s[c] > 127) {
                d[c >> 6] |= std::uint64_t{1} << (c & 63);
                ++ink;
            }
    }

    // Every pass but the last removes an ink pixel, so a limit beyond the ink (and beyond the
    // dialog's 100) changes nothing but the length of the progress bar.
    const double most = std::min(std::max(static_cast<double>(ink) + 1, 100.0),
                                 static_cast<double>(std::numeric_limits<int>::max() / 8));
    const int passes = static_cast<int>(std::min<double>(std::max(maxPass, 0), most));
    VThinProgress progress{dlg, 8 * passes};
    if (dlg) dlg->SetProcessMax(progress.last);
    std::vector<std::uint64_t> scratch;
    bool stop = false;
    for (int pass = 0; pass < passes && !stop; ++pass) {
        bool removed = false;
        for (int j = 0; j < kPairs && !stop; ++j) {
            removed |= ApplyPair(img, kThinPairs[j], scratch);
            stop = progress.Next();
        }
        if (!removed) break;
    }
    progress.RunOut();

    cv::Mat out(src.rows, src.cols, CV_8UC1);
    for (int y = 0; y < src.rows; ++y) {
        const std::uint64_t* s = img.Row(y);
        uchar* d = out.ptr<uchar>(y);
        for (int c = 0; c < src.cols; ++c) d[c] = (s[c >> 6] >> (c & 63)) & 1 ? 0 : 255;
    }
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
