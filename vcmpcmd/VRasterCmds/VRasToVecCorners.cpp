#include "VRasToVec.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The eigenvalues are compared bit for bit, so no multiply and add may be fused in them. GCC takes
// that as a function's attribute; clang has no such attribute but a pragma at the body's start.
#if defined(__clang__)
#define VRAS_NO_FMA_FUNCTION
#define VRAS_NO_FMA_BODY _Pragma("clang fp contract(off)")
#else
#define VRAS_NO_FMA_FUNCTION __attribute__((optimize("fp-contract=off")))
#define VRAS_NO_FMA_BODY
#endif

// The corner search of cv::goodFeaturesToTrack (minimum eigenvalue, block 3, gradient 3) on a large
// image is taken in tiles of kTile, each from a frame kFrame wider, and a tile whose frame is all
// one value is passed: a line drawing is mostly blank. Which corners come out depends on the last
// bit of each eigenvalue, and OpenCV sums the blocks down each column of a frame with a running
// total, so a value carries the rounding of the rows above it in its frame. The search of a
// thinned drawing, whose pixels are black or white, gives the same values, frame for frame, from
// the pixels near ink alone.

namespace {

constexpr int kTile = 128;
constexpr int kRing = 1, kFrame = kRing + 2;

struct Candidate {
    float value;
    int at; // y * w + x: equal values keep the whole image's order, the later pixel first
};

// The strongest candidates over the quality share of the best, each at least minDistance from
// those kept before it, as goodFeaturesToTrack chooses them.
std::vector<cv::Point2f> Choose(std::vector<Candidate>& found, float maxVal, int w, int h, int maxCorners,
                                double quality, double minDistance)
{
    std::vector<cv::Point2f> corners;
    // Values at or below the quality share of the best are no corners, as the threshold leaves them.
    const float thresh = static_cast<float>(maxVal * quality);
    found.erase(
        std::remove_if(found.begin(), found.end(), [thresh](const Candidate& c) { return !(c.value > thresh); }),
        found.end());
    // Taken strongest first from a heap: the corners wanted are found long before the candidates
    // run out, and sorting them all took longer than the rest of the choice.
    const auto weaker = [](const Candidate& a, const Candidate& b) {
        return a.value < b.value || (a.value == b.value && a.at < b.at);
    };
    std::make_heap(found.begin(), found.end(), weaker);
    const int cell = cvRound(minDistance);
    const int gw = (w + cell - 1) / cell, gh = (h + cell - 1) / cell;
    std::vector<std::vector<cv::Point2f>> grid(static_cast<size_t>(gw) * gh);
    const double minDist2 = minDistance * minDistance;
    for (auto end = found.end(); end != found.begin(); --end) {
        std::pop_heap(found.begin(), end, weaker);
        const Candidate& c = *(end - 1);
        const int y = c.at / w, x = c.at % w;
        const int cx = x / cell, cy = y / cell;
        bool good = true;
        for (int yy = std::max(cy - 1, 0); good && yy <= std::min(cy + 1, gh - 1); ++yy)
            for (int xx = std::max(cx - 1, 0); good && xx <= std::min(cx + 1, gw - 1); ++xx)
                for (const cv::Point2f& m : grid[static_cast<size_t>(yy) * gw + xx]) {
                    const float dx = static_cast<float>(x) - m.x, dy = static_cast<float>(y) - m.y;
                    if (dx * dx + dy * dy < minDist2) {
                        good = false;
                        break;
                    }
                }
        if (!good) continue;
        const cv::Point2f p(static_cast<float>(x), static_cast<float>(y));
        grid[static_cast<size_t>(cy) * gw + cx].push_back(p);
        corners.push_back(p);
        if (maxCorners > 0 && static_cast<int>(corners.size()) == maxCorners) break;
    }
    return corners;
}

// The share of the best value a candidate must exceed, as Choose takes it. The best value found so
// far is never above the final one, so a value at or below its share is no corner either and need
// not be tested against its neighbours: on a line drawing almost every value is such.
float Floor(float maxVal, double quality) { return static_cast<float>(maxVal * quality); }

// Keeps the local maxima of one tile's eigenvalues, and the largest value, as the whole image's
// dilation test finds them. eig(y, x) is the frame's value at the image's (x, y).
template <typename Eig>
void Collect(const cv::Rect& tile, int w, int h, Eig eig, double quality, std::vector<Candidate>& found, float& maxVal)
{
    float least = Floor(maxVal, quality);
    for (int y = tile.y; y < tile.y + tile.height; ++y)
        for (int x = tile.x; x < tile.x + tile.width; ++x) {
            const float v = eig(y, x);
            if (v > maxVal) {
                maxVal = v;
                least = Floor(maxVal, quality);
            }
            if (!(v > least) || v <= 0 || y == 0 || y + 1 == h || x == 0 || x + 1 == w) continue;
            if (v < eig(y, x - 1) || v < eig(y, x + 1) || v < eig(y - 1, x - 1) || v < eig(y - 1, x) ||
                v < eig(y - 1, x + 1) || v < eig(y + 1, x - 1) || v < eig(y + 1, x) || v < eig(y + 1, x + 1))
                continue;
            found.push_back({v, y * w + x});
        }
}

// The tiles through OpenCV: any image.
bool TileCandidates(const cv::Mat& grey, double quality, std::vector<Candidate>& found, float& maxVal)
{
    const int w = grey.cols, h = grey.rows;
    bool any = false;
    cv::Mat eig;
    for (int ty = 0; ty < h; ty += kTile)
        for (int tx = 0; tx < w; tx += kTile) {
            const cv::Rect tile(tx, ty, std::min(kTile, w - tx), std::min(kTile, h - ty));
            const cv::Rect frame =
                cv::Rect(tile.x - kFrame, tile.y - kFrame, tile.width + 2 * kFrame, tile.height + 2 * kFrame) &
                cv::Rect(0, 0, w, h);
            double lo = 0, hi = 0;
            cv::minMaxLoc(grey(frame), &lo, &hi);
            if (lo == hi) continue;
            cv::cornerMinEigenVal(grey(frame), eig, 3, 3);
            any = true;
            Collect(
                tile, w, h, [&](int y, int x) { return eig.at<float>(y - frame.y, x - frame.x); }, quality, found,
                maxVal);
        }
    return any;
}

// The gradients OpenCV gives at a pixel of a black and white image, by the ink of its 3 x 3
// neighbours (bit 3 * row + column): taken from OpenCV itself, once, so they stay its own.
struct Gradients {
    float dx[512], dy[512];
    Gradients()
    {
        cv::Mat m(3, 3 * 512, CV_8UC1);
        for (int k = 0; k < 512; ++k)
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) m.at<uchar>(j, 3 * k + i) = (k >> (3 * j + i)) & 1 ? 0 : 255;
        const double scale = 1.0 / (4.0 * 3 * 255.0);
        cv::Mat gx, gy;
        cv::Sobel(m, gx, CV_32F, 1, 0, 3, scale, 0);
        cv::Sobel(m, gy, CV_32F, 0, 1, 3, scale, 0);
        for (int k = 0; k < 512; ++k) {
            dx[k] = gx.at<float>(1, 3 * k + 1);
            dy[k] = gy.at<float>(1, 3 * k + 1);
        }
    }
};

const Gradients& TheGradients()
{
    static const Gradients g;
    return g;
}

// The three block-sum terms of one row at a pixel two or more columns from either edge, by the
// ink of the 5 x 3 pixels around it (bits 0 to 4 the columns x - 2 to x + 2 of the row above,
// 5 to 9 of the row, 10 to 14 of the row below): the products of the gradients at x - 1, x and
// x + 1 added left to right in double, as the row's sum takes them. One load in place of three
// gradient lookups, nine products and six additions a pixel.
struct RowTerms {
    std::vector<double> sum; // three a window

    RowTerms() : sum(size_t{3} << 15)
    {
        const Gradients& g = TheGradients();
        for (unsigned key = 0; key < (1u << 15); ++key) {
            float p[3][3];
            for (unsigned j = 0; j < 3; ++j) {
                const unsigned k = ((key >> j) & 7) | ((key >> (5 + j)) & 7) << 3 | ((key >> (10 + j)) & 7) << 6;
                // No ink near a column: its products are the zeros the totals start from.
                const float dx = k ? g.dx[k] : 0.0f, dy = k ? g.dy[k] : 0.0f;
                p[j][0] = k ? dx * dx : 0.0f;
                p[j][1] = k ? dx * dy : 0.0f;
                p[j][2] = k ? dy * dy : 0.0f;
            }
            for (int i = 0; i < 3; ++i)
                sum[size_t{3} * key + i] =
                    static_cast<double>(p[0][i]) + static_cast<double>(p[1][i]) + static_cast<double>(p[2][i]);
        }
    }
};

const RowTerms& TheRowTerms()
{
    static const RowTerms t;
    return t;
}

int Reflect(int i, int n) { return i < 0 ? -i : i >= n ? 2 * n - 2 - i : i; }

// OpenCV's minimum eigenvalue of one block sum, operation for operation (no fused multiply-add).
VRAS_NO_FMA_FUNCTION float MinEigen(double s0, double s1, double s2)
{
    VRAS_NO_FMA_BODY
    const float a = static_cast<float>(s0) * 0.5f, b = static_cast<float>(s1), c = static_cast<float>(s2) * 0.5f;
    const float d = a - c;
    const float sq = d * d;
    const float bb = b * b;
    return (a + c) - std::sqrt(sq + bb);
}

// A black and white image, as the thinning leaves it, as bits: ink, and the columns where a row's
// values may be nonzero (64 columns a word). Everything else is exactly zero, and a running total
// through zeros stays as it is, so only the marked columns are walked, with OpenCV's sums in
// OpenCV's order.
struct BinaryBits {
    int w = 0, h = 0, nw = 0;
    std::vector<std::uint64_t> ink, z2;

    const std::uint64_t* Ink(int y) const { return &ink[static_cast<size_t>(y) * nw]; }
    const std::uint64_t* Z2(int y) const { return &z2[static_cast<size_t>(y) * nw]; }

    // The bits and their neighbours left and right; none beyond the last column.
    void Dilate(const std::uint64_t* in, std::uint64_t* out) const
    {
        for (int k = 0; k < nw; ++k) {
            std::uint64_t v = in[k] | (in[k] << 1) | (in[k] >> 1);
            if (k > 0) v |= in[k - 1] >> 63;
            if (k + 1 < nw) v |= in[k + 1] << 63;
            out[k] = v;
        }
        const int tail = w & 63;
        if (tail) out[nw - 1] &= (std::uint64_t{1} << tail) - 1;
    }

    // The ink of rows [y0, y1); false when a pixel is neither black nor white.
    bool InkRows(const cv::Mat& g, int y0, int y1)
    {
        for (int y = y0; y < y1; ++y) {
            const uchar* s = g.ptr<uchar>(y);
            std::uint64_t* d = &ink[static_cast<size_t>(y) * nw];
            int x = 0;
#ifdef __SSE2__
            // Sixteen pixels at a time: which are black, and whether all are black or white.
            const __m128i black = _mm_setzero_si128(), white = _mm_set1_epi8(-1);
            for (; x + 16 <= w; x += 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
                const unsigned inked = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, black)));
                const unsigned paper = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, white)));
                if ((inked | paper) != 0xFFFFu) return false;
                if (inked) d[x >> 6] |= std::uint64_t{inked} << (x & 63);
            }
#endif
            for (; x < w; ++x) {
                if (s[x] == 0)
                    d[x >> 6] |= std::uint64_t{1} << (x & 63);
                else if (s[x] != 255)
                    return false;
            }
        }
        return true;
    }

    // Products beside ink (one pixel), block sums one further along the row, for rows [y0, y1).
    void MarkRows(int y0, int y1)
    {
        std::vector<std::uint64_t> rows(static_cast<size_t>(nw)), near(static_cast<size_t>(nw));
        for (int y = y0; y < y1; ++y) {
            for (int k = 0; k < nw; ++k) {
                std::uint64_t v = Ink(y)[k];
                if (y > 0) v |= Ink(y - 1)[k];
                if (y + 1 < h) v |= Ink(y + 1)[k];
                rows[static_cast<size_t>(k)] = v;
            }
            Dilate(rows.data(), near.data());
            Dilate(near.data(), &z2[static_cast<size_t>(y) * nw]);
        }
    }

    // Bands of rows may run on the threads OpenCV takes; each writes its own rows only.
    bool Prepare(const cv::Mat& g)
    {
        w = g.cols;
        h = g.rows;
        nw = (w + 63) / 64;
        ink.assign(static_cast<size_t>(nw) * h, 0);
        z2.assign(ink.size(), 0);
        const int bands = (h + kTile - 1) / kTile;
        std::atomic<bool> binary{true};
        cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& r) {
            if (!InkRows(g, r.start * kTile, std::min(h, r.end * kTile))) binary = false;
        });
        if (!binary) return false;
        cv::parallel_for_(cv::Range(0, bands),
                          [&](const cv::Range& r) { MarkRows(r.start * kTile, std::min(h, r.end * kTile)); });
        return true;
    }
};

// The values of the tile rows from the bits, with buffers of its own: each band of tile rows
// starts its running totals afresh, so bands may be searched side by side.
class BinarySearch {
public:
    BinarySearch(const BinaryBits& bits, double quality)
        : m_b(bits), m_w(bits.w), m_h(bits.h), m_nw(bits.nw), m_quality(quality)
    {
        for (auto& r : m_rs) r.assign(static_cast<size_t>(m_w) * 3, 0.0);
        m_sum.assign(static_cast<size_t>(m_w) * 3, 0.0);
        for (auto& v : m_val) v.assign(static_cast<size_t>(m_w), 0.0f);
    }

    // The tiles whose rows begin at ty0 up to ty1 (multiples of kTile).
    VRAS_NO_FMA_FUNCTION void Candidates(int ty0, int ty1, std::vector<Candidate>& found, float& maxVal)
    {
        VRAS_NO_FMA_BODY
        for (int ty = ty0; ty < std::min(ty1, m_h); ty += kTile) {
            const int fy0 = std::max(0, ty - kFrame), fy1 = std::min(m_h, ty + kTile + kFrame);
            const int last = std::min(ty + kTile, m_h - 1); // the last row whose values are wanted
            std::fill(m_sum.begin(), m_sum.end(), 0.0);
            m_rsRow[0] = m_rsRow[1] = m_rsRow[2] = -1;
            m_valRow[0] = m_valRow[1] = m_valRow[2] = -1;
            // The running total begins with the row above the frame, reflected, and its first row.
            const int above = FrameRow(fy0 - 1, fy0, fy1);
            AddRow(above);
            AddRow(fy0);
            for (int y = fy0; y <= last; ++y) {
                const int down = FrameRow(y + 1, fy0, fy1), up = FrameRow(y - 1, fy0, fy1);
                const double* rd = RowSums(down);
                const double* ru = RowSums(up);
                const bool wanted = y >= ty - kRing;
                float* val = wanted ? ValueRow(y) : nullptr;
                const std::uint64_t* zd = Z2(down);
                const std::uint64_t* zy = Z2(y);
                const std::uint64_t* zu = Z2(up);
                for (int k = 0; k < m_nw; ++k) {
                    std::uint64_t bits = zd[k] | zy[k] | zu[k];
                    while (bits) {
                        const int x = (k << 6) + __builtin_ctzll(bits);
                        bits &= bits - 1;
                        double* s = &m_sum[static_cast<size_t>(x) * 3];
                        const double* a = rd + static_cast<size_t>(x) * 3;
                        const double* b = ru + static_cast<size_t>(x) * 3;
                        const double s0 = s[0] + a[0], s1 = s[1] + a[1], s2 = s[2] + a[2];
                        if (val) val[x] = MinEigen(s0, s1, s2);
                        s[0] = s0 - b[0];
                        s[1] = s1 - b[1];
                        s[2] = s2 - b[2];
                    }
                }
                // A tile row's maxima are known once the row below has its values.
                if (y - 1 >= ty && y - 1 < ty + kTile) CollectRow(y - 1, found, maxVal);
            }
            if (last == m_h - 1 && last < ty + kTile) CollectRow(last, found, maxVal);
            ClearRings();
        }
    }

private:
    const std::uint64_t* Ink(int y) const { return m_b.Ink(y); }
    const std::uint64_t* Z2(int y) const { return m_b.Z2(y); }

    // A row of the frame [fy0, fy1), reflected at its edges as the block sums reflect there.
    static int FrameRow(int y, int fy0, int fy1) { return fy0 + Reflect(y - fy0, fy1 - fy0); }

    int InkAt(int x, int y) const { return static_cast<int>((Ink(y)[x >> 6] >> (x & 63)) & 1); }

    // The ink of columns x - 1, x and x + 1 of row y (bits 0 to 2), reflected at the edges.
    int Bits3(int y, int x) const
    {
        if (x == 0 || x + 1 == m_w)
            return InkAt(Reflect(x - 1, m_w), y) | InkAt(x, y) << 1 | InkAt(Reflect(x + 1, m_w), y) << 2;
        const int i = x - 1;
        const std::uint64_t* row = Ink(y);
        std::uint64_t v = row[i >> 6] >> (i & 63);
        if ((i & 63) > 61) v |= row[(i >> 6) + 1] << (64 - (i & 63));
        return static_cast<int>(v & 7);
    }

    // The products of the gradients at (x, y) by its 3 x 3 neighbours' ink, reflected at the edges;
    // zeros where no ink is near, as the running totals start from.
    void Products(int ym, int y, int yp, int x, float* p) const
    {
        const int key = Bits3(ym, x) | Bits3(y, x) << 3 | Bits3(yp, x) << 6;
        const Gradients& g = TheGradients();
        const float dx = key ? g.dx[key] : 0.0f, dy = key ? g.dy[key] : 0.0f;
        p[0] = key ? dx * dx : 0.0f;
        p[1] = key ? dx * dy : 0.0f;
        p[2] = key ? dy * dy : 0.0f;
    }

    // The block sums of one row along it, on its marked columns: the products of the gradients
    // summed left to right in double, as OpenCV sums a row of a float image.
    const double* RowSums(int y)
    {
        for (int i = 0; i < 3; ++i)
            if (m_rsRow[i] == y) return m_rs[i].data();
        // The slot of the row furthest from y goes.
        int slot = 0;
        for (int i = 1; i < 3; ++i)
            if (m_rsRow[i] < m_rsRow[slot]) slot = i;
        std::vector<double>& rs = m_rs[slot];
        if (m_rsRow[slot] >= 0) ClearMarked(rs.data(), Z2(m_rsRow[slot]), 3);
        m_rsRow[slot] = y;
        const double* terms = TheRowTerms().sum.data();
        const int ym = Reflect(y - 1, m_h), yp = Reflect(y + 1, m_h);
        const std::uint64_t* rows[3] = {Ink(ym), Ink(y), Ink(yp)};
        const std::uint64_t* z2 = Z2(y);
        for (int k = 0; k < m_nw; ++k) {
            std::uint64_t bits = z2[k];
            if (!bits) continue;
            // Each row's bits from two columns before the word to two after it, so that the five
            // columns around bit j of the word are bits j to j + 4 of lo, continued in hi.
            const auto lo = [k, this](const std::uint64_t* row) {
                return (row[k] << 2) | (k > 0 ? row[k - 1] >> 62 : 0);
            };
            const auto hi = [k, this](const std::uint64_t* row) {
                return (((k + 1 < m_nw ? row[k + 1] : 0) << 2) | (row[k] >> 62)) << 1;
            };
            const std::uint64_t la = lo(rows[0]), lb = lo(rows[1]), lc = lo(rows[2]);
            const std::uint64_t ha = hi(rows[0]), hb = hi(rows[1]), hc = hi(rows[2]);
            // Only the first and last words hold columns whose sums reflect at the edges.
            const bool edges = k == 0 || (k << 6) + 66 > m_w;
            while (bits) {
                const int j = __builtin_ctzll(bits);
                const int x = (k << 6) + j;
                bits &= bits - 1;
                double* d = &rs[static_cast<size_t>(x) * 3];
                if (edges && (x < 2 || x + 2 >= m_w)) {
                    float l[3], c[3], r[3];
                    Products(ym, y, yp, Reflect(x - 1, m_w), l);
                    Products(ym, y, yp, x, c);
                    Products(ym, y, yp, Reflect(x + 1, m_w), r);
                    for (int i = 0; i < 3; ++i)
                        d[i] = static_cast<double>(l[i]) + static_cast<double>(c[i]) + static_cast<double>(r[i]);
                    continue;
                }
                const int back = 63 - j;
                const unsigned key = static_cast<unsigned>(((la >> j) | (ha << back)) & 31) |
                                     static_cast<unsigned>(((lb >> j) | (hb << back)) & 31) << 5 |
                                     static_cast<unsigned>(((lc >> j) | (hc << back)) & 31) << 10;
                const double* t = terms + size_t{3} * key;
                d[0] = t[0];
                d[1] = t[1];
                d[2] = t[2];
            }
        }
        return rs.data();
    }

    // Adds one row's block sums to the running totals (the start of a frame).
    void AddRow(int y)
    {
        const double* rs = RowSums(y);
        const std::uint64_t* z2 = Z2(y);
        for (int k = 0; k < m_nw; ++k) {
            std::uint64_t bits = z2[k];
            while (bits) {
                const int x = (k << 6) + __builtin_ctzll(bits);
                bits &= bits - 1;
                for (int i = 0; i < 3; ++i) m_sum[static_cast<size_t>(x) * 3 + i] += rs[static_cast<size_t>(x) * 3 + i];
            }
        }
    }

    float* ValueRow(int y)
    {
        const int slot = y % 3;
        std::vector<float>& v = m_val[static_cast<size_t>(slot)];
        if (m_valRow[slot] != y) {
            if (m_valRow[slot] >= 0) ClearValues(v.data(), m_valRow[slot]);
            m_valRow[slot] = y;
        }
        return v.data();
    }

    const float* ValueAt(int y) const
    {
        const int slot = y % 3;
        return m_valRow[slot] == y ? m_val[static_cast<size_t>(slot)].data() : nullptr;
    }

    // The values of a row stand on the columns marked in it or in the rows beside it.
    void ClearValues(float* v, int y)
    {
        const std::uint64_t* a = Z2(y);
        const std::uint64_t* b = Z2(Reflect(y - 1, m_h));
        const std::uint64_t* c = Z2(Reflect(y + 1, m_h));
        for (int k = 0; k < m_nw; ++k)
            if (a[k] | b[k] | c[k]) std::fill(v + (k << 6), v + std::min(m_w, (k + 1) << 6), 0.0f);
    }

    template <typename T> void ClearMarked(T* row, const std::uint64_t* marks, int n) const
    {
        for (int k = 0; k < m_nw; ++k)
            if (marks[k])
                std::fill(row + static_cast<size_t>(k << 6) * n,
                          row + static_cast<size_t>(std::min(m_w, (k + 1) << 6)) * n, T(0));
    }

    void ClearRings()
    {
        for (int i = 0; i < 3; ++i) {
            if (m_rsRow[i] >= 0) ClearMarked(m_rs[i].data(), Z2(m_rsRow[i]), 3);
            if (m_valRow[i] >= 0) ClearValues(m_val[i].data(), m_valRow[i]);
            m_rsRow[i] = m_valRow[i] = -1;
        }
    }

    // Raises maxVal to the largest of the n values; the values over its share then as bits.
    std::uint64_t Over(const float* v, int n, float& maxVal) const
    {
        int i = 0;
#ifdef __SSE2__
        if (n == 64) {
            __m128 m = _mm_set1_ps(maxVal);
            for (; i < 64; i += 4) m = _mm_max_ps(m, _mm_loadu_ps(v + i));
            m = _mm_max_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 0, 3, 2)));
            m = _mm_max_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1)));
            maxVal = _mm_cvtss_f32(m);
            const __m128 least = _mm_set1_ps(Floor(maxVal, m_quality));
            std::uint64_t over = 0;
            for (i = 0; i < 64; i += 4)
                over |= std::uint64_t(_mm_movemask_ps(_mm_cmpgt_ps(_mm_loadu_ps(v + i), least))) << i;
            return over;
        }
#endif
        for (i = 0; i < n; ++i) maxVal = std::max(maxVal, v[i]);
        const float least = Floor(maxVal, m_quality);
        std::uint64_t over = 0;
        for (i = 0; i < n; ++i)
            if (v[i] > least) over |= std::uint64_t{1} << i;
        return over;
    }

    void CollectRow(int y, std::vector<Candidate>& found, float& maxVal)
    {
        const float* row = ValueAt(y);
        if (!row) return;
        const float* up = y > 0 ? ValueAt(y - 1) : nullptr;
        const float* down = y + 1 < m_h ? ValueAt(y + 1) : nullptr;
        const std::uint64_t* a = Z2(y);
        const std::uint64_t* b = Z2(Reflect(y - 1, m_h));
        const std::uint64_t* c = Z2(Reflect(y + 1, m_h));
        for (int k = 0; k < m_nw; ++k) {
            std::uint64_t bits = a[k] | b[k] | c[k];
            if (!bits) continue;
            // The values off the marked columns are zeros, which change neither the best value nor
            // which values exceed its share: a whole word is taken at once where it can be.
            bits &= Over(row + (k << 6), std::min(64, m_w - (k << 6)), maxVal);
            while (bits) {
                const int x = (k << 6) + __builtin_ctzll(bits);
                bits &= bits - 1;
                const float v = row[x];
                if (v <= 0 || !up || !down || x == 0 || x + 1 == m_w) continue;
                if (v < row[x - 1] || v < row[x + 1] || v < up[x - 1] || v < up[x] || v < up[x + 1] ||
                    v < down[x - 1] || v < down[x] || v < down[x + 1])
                    continue;
                found.push_back({v, y * m_w + x});
            }
        }
    }

    const BinaryBits& m_b;
    int m_w, m_h, m_nw;
    double m_quality;
    std::vector<double> m_rs[3];
    int m_rsRow[3] = {-1, -1, -1};
    std::vector<double> m_sum;
    std::vector<float> m_val[3];
    int m_valRow[3] = {-1, -1, -1};
};

} // namespace

std::vector<cv::Point2f> VRasToVecCorners(const cv::Mat& grey, int maxCorners)
{
    constexpr double quality = 0.2, minDistance = 15.0;
    const int w = grey.cols, h = grey.rows;
    std::vector<cv::Point2f> corners;
    // A small image costs little either way, and OpenCV's own limits on it stay as they were.
    if (w < 2 * kTile || h < 2 * kTile) {
        cv::goodFeaturesToTrack(grey, corners, maxCorners, quality, minDistance, cv::noArray(), 3, false, 0.04);
        return corners;
    }
    std::vector<Candidate> found;
    float maxVal = 0; // a blank tile holds zeros, and so does every image with one
    BinaryBits bits;
    if (bits.Prepare(grey)) {
        // Bands of tile rows on the threads OpenCV takes, each with its own candidates and best
        // value: Choose orders the candidates wholly by value and place, so the bands' order and
        // split leave the corners as they are.
        const int tileRows = (h + kTile - 1) / kTile;
        const int bands = std::min(tileRows, std::max(1, cv::getNumThreads()) * 2);
        std::vector<std::vector<Candidate>> bandFound(static_cast<size_t>(bands));
        std::vector<float> bandMax(static_cast<size_t>(bands), 0.0f);
        cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& r) {
            BinarySearch search(bits, quality);
            for (int b = r.start; b < r.end; ++b) {
                const int t0 = tileRows * b / bands, t1 = tileRows * (b + 1) / bands;
                search.Candidates(t0 * kTile, t1 * kTile, bandFound[static_cast<size_t>(b)],
                                  bandMax[static_cast<size_t>(b)]);
            }
        });
        for (int b = 0; b < bands; ++b) {
            found.insert(found.end(), bandFound[static_cast<size_t>(b)].begin(),
                         bandFound[static_cast<size_t>(b)].end());
            maxVal = std::max(maxVal, bandMax[static_cast<size_t>(b)]);
        }
        // Ink whose strongest value is rounding alone (straight lines only) is left to OpenCV,
        // whose totals of the blank columns carry rounding too.
        if (maxVal >= 1e-5f) return Choose(found, maxVal, w, h, maxCorners, quality, minDistance);
        found.clear();
        maxVal = 0;
    }
    if (!TileCandidates(grey, quality, found, maxVal)) return corners;
    return Choose(found, maxVal, w, h, maxCorners, quality, minDistance);
}

#undef VRAS_NO_FMA_FUNCTION
#undef VRAS_NO_FMA_BODY
