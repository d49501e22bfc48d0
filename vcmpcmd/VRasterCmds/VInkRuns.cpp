#include "VInkRuns.h"

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The cells between two rows as bit planes, bit x of a plane for the cell whose corners are
// pixels x and x + 1 of both rows.
struct VInkRuns::Cells {
    std::vector<std::uint64_t> four;     // four ink corners
    std::vector<std::uint64_t> three;    // exactly three
    std::vector<std::uint64_t> diagonal; // two ink corners facing each other across the cell
    std::vector<std::uint64_t> topInk;   // both upper corners ink
    bool valid = false;

    void Make(const std::uint64_t* top, const std::uint64_t* bottom, int words)
    {
        four.resize(size_t(words));
        three.resize(size_t(words));
        diagonal.resize(size_t(words));
        topInk.resize(size_t(words));
        for (int k = 0; k < words; ++k) {
            const std::uint64_t tl = top[k], bl = bottom[k];
            const std::uint64_t tr = (tl >> 1) | (k + 1 < words ? top[k + 1] << 63 : 0);
            const std::uint64_t br = (bl >> 1) | (k + 1 < words ? bottom[k + 1] << 63 : 0);
            four[size_t(k)] = tl & tr & bl & br;
            three[size_t(k)] = (tl & tr & (bl ^ br)) | (bl & br & (tl ^ tr));
            diagonal[size_t(k)] = (tl & br & ~tr & ~bl) | (tr & bl & ~tl & ~br);
            topInk[size_t(k)] = tl & tr;
        }
        valid = true;
    }
};

namespace {

// The set bits of word(k) from bit lo to bit hi, both included.
template <typename Word> int CountBits(int lo, int hi, Word word)
{
    if (lo > hi) return 0;
    const int k0 = lo >> 6, k1 = hi >> 6;
    const std::uint64_t first = ~std::uint64_t{0} << (lo & 63);
    const std::uint64_t last = ~std::uint64_t{0} >> (63 - (hi & 63));
    if (k0 == k1) return __builtin_popcountll(word(k0) & first & last);
    int n = __builtin_popcountll(word(k0) & first) + __builtin_popcountll(word(k1) & last);
    for (int k = k0 + 1; k < k1; ++k) n += __builtin_popcountll(word(k));
    return n;
}

// Pixel x of the row is ink (any value but 255) at bit x % 64 of word x / 64.
void InkBits(const std::uint8_t* px, int width, std::uint64_t* out)
{
    int x = 0;
#ifdef __SSE2__
    const __m128i white = _mm_set1_epi8(static_cast<char>(255));
    for (; x + 16 <= width; x += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x));
        const unsigned ink = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, white))) & 0xFFFFu;
        if (ink) out[x >> 6] |= std::uint64_t{ink} << (x & 63);
    }
#endif
    for (; x < width; ++x)
        if (px[x] != 255) out[x >> 6] |= std::uint64_t{1} << (x & 63);
}

// The columns where a run begins after column 0, one bit each, as word k of the row.
std::uint64_t Changes(const std::uint64_t* row, int k, int width)
{
    const std::uint64_t w = row[k];
    std::uint64_t t = w ^ ((w << 1) | (k > 0 ? row[k - 1] >> 63 : (w & 1)));
    const int rest = width - (k << 6);
    if (rest < 64) t &= (std::uint64_t{1} << rest) - 1;
    return t;
}

} // namespace

VInkRuns::VInkRuns(const cv::Mat& img) : m_img(img), m_width(img.cols), m_height(img.rows)
{
    CV_Assert(img.type() == CV_8UC1);
    m_words = (m_width + 63) / 64;
    m_ink.assign(size_t(m_words) * size_t(m_height), 0);
    m_rowFirst.assign(size_t(m_height) + 1, 0);
    m_firstInk.assign(size_t(m_height), 0);
    if (m_width == 0 || m_height == 0) return;
    const int bands = (m_height + kBandRows - 1) / kBandRows;
    auto rows = [this](int b, int* y0, int* y1) {
        *y0 = b * kBandRows;
        *y1 = std::min(m_height, *y0 + kBandRows);
    };
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& r) {
        for (int b = r.start; b < r.end; ++b) {
            int y0, y1;
            rows(b, &y0, &y1);
            CountRuns(y0, y1);
        }
    });
    for (int y = 0; y < m_height; ++y) m_rowFirst[size_t(y) + 1] += m_rowFirst[size_t(y)];
    const size_t n = size_t(m_rowFirst.back());
    m_start.resize(n);
    m_parent.resize(n);
    m_twice.resize(n);
    m_flags.resize(n);
    std::vector<std::vector<int>> roots(static_cast<size_t>(bands));
    // Each band joins its own rows, touching only its own runs; the bands' edges are joined after.
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& r) {
        for (int b = r.start; b < r.end; ++b) {
            int y0, y1;
            rows(b, &y0, &y1);
            BandRuns(y0, y1, roots[size_t(b)]);
        }
    });
    for (const std::vector<int>& band : roots) m_bandRoots.insert(m_bandRoots.end(), band.begin(), band.end());
    for (int b = 1; b < bands; ++b) JoinRows(b * kBandRows);
    // Each band's roots now point at what they were joined to across the edges; the other runs
    // take their root from their band's root, and only the bands' roots are read meanwhile.
    for (int r : m_bandRoots) {
        const int root = Find(r);
        if (root == r) continue;
        m_twice[size_t(root)] += m_twice[size_t(r)];
        m_flags[size_t(root)] |= m_flags[size_t(r)] & kEdge;
    }
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& r) {
        const int y0 = r.start * kBandRows, y1 = std::min(m_height, r.end * kBandRows);
        for (int run = m_rowFirst[size_t(y0)]; run < m_rowFirst[size_t(y1)]; ++run)
            if (!(m_flags[size_t(run)] & kBandRoot)) m_parent[size_t(run)] = m_parent[size_t(m_parent[size_t(run)])];
    });
    Nest();
}

int VInkRuns::RunEnd(int y, int run) const
{
    return run + 1 < m_rowFirst[size_t(y) + 1] ? m_start[size_t(run) + 1] : m_width;
}

int VInkRuns::RowOf(int run) const
{
    return int(std::upper_bound(m_rowFirst.begin(), m_rowFirst.end(), run) - m_rowFirst.begin()) - 1;
}

int VInkRuns::RunAt(int y, int x) const
{
    const auto first = m_start.begin() + m_rowFirst[size_t(y)];
    const auto last = m_start.begin() + m_rowFirst[size_t(y) + 1];
    return int(std::upper_bound(first, last, x) - m_start.begin()) - 1;
}

int VInkRuns::Find(int run)
{
    int root = run;
    while (m_parent[size_t(root)] != root) root = m_parent[size_t(root)];
    while (m_parent[size_t(run)] != root) {
        const int next = m_parent[size_t(run)];
        m_parent[size_t(run)] = root;
        run = next;
    }
    return root;
}

void VInkRuns::Join(int a, int b)
{
    // The earlier root stays, so that a part's root is its first run and every run's parent
    // comes before it.
    a = Find(a);
    b = Find(b);
    if (a < b)
        m_parent[size_t(b)] = a;
    else if (b < a)
        m_parent[size_t(a)] = b;
}

void VInkRuns::CountRuns(int y0, int y1)
{
    for (int y = y0; y < y1; ++y) {
        std::uint64_t* row = m_ink.data() + size_t(y) * size_t(m_words);
        InkBits(m_img.ptr<std::uint8_t>(y), m_width, row);
        int count = 1;
        for (int k = 0; k < m_words; ++k) count += __builtin_popcountll(Changes(row, k, m_width));
        m_rowFirst[size_t(y) + 1] = count;
        m_firstInk[size_t(y)] = static_cast<std::uint8_t>(row[0] & 1);
    }
}

void VInkRuns::BandRuns(int y0, int y1, std::vector<int>& roots)
{
    Cells above, below;
    for (int y = y0; y < y1; ++y) {
        const std::uint64_t* row = m_ink.data() + size_t(y) * size_t(m_words);
        int run = m_rowFirst[size_t(y)];
        m_start[size_t(run)] = 0;
        m_parent[size_t(run)] = run;
        for (int k = 0; k < m_words; ++k)
            for (std::uint64_t t = Changes(row, k, m_width); t; t &= t - 1) {
                ++run;
                m_start[size_t(run)] = (k << 6) + __builtin_ctzll(t);
                m_parent[size_t(run)] = run;
            }
        if (y > y0) {
            std::swap(above, below);
        } else if (y > 0) {
            above.Make(row - m_words, row, m_words);
        }
        below.valid = false;
        if (y + 1 < m_height) below.Make(row, row + m_words, m_words);
        RowHalves(y, y > 0 ? &above : nullptr, below.valid ? &below : nullptr);
        if (y > y0) JoinRows(y);
    }
    // Parents come first, so each parent already points at the band's root when its runs are
    // reached; the areas and the edge are gathered on the roots.
    for (int y = y0; y < y1; ++y)
        for (int r = m_rowFirst[size_t(y)]; r < m_rowFirst[size_t(y) + 1]; ++r) {
            const int root = m_parent[size_t(m_parent[size_t(r)])];
            m_parent[size_t(r)] = root;
            std::uint8_t flags = 0;
            if (!Kind(y, r) && (y == 0 || y + 1 == m_height || m_start[size_t(r)] == 0 || RunEnd(y, r) == m_width))
                flags = kEdge;
            if (root == r) {
                flags |= kBandRoot;
                roots.push_back(r);
            } else {
                m_twice[size_t(root)] += m_twice[size_t(r)];
                m_flags[size_t(root)] |= flags;
            }
            m_flags[size_t(r)] = flags;
        }
}

void VInkRuns::RowHalves(int y, const Cells* above, const Cells* below)
{
    // A cell of four ink corners is a square of its mark, one of three a half square, and the
    // rest of each cell belongs to the background at its other corners, shared half and half
    // where ink crosses it diagonally. Each share goes to a run that holds a corner it covers:
    // ink to the upper run, background to the upper run where it has a corner there, else below.
    for (int run = m_rowFirst[size_t(y)]; run < m_rowFirst[size_t(y) + 1]; ++run) {
        const int lo = std::max(m_start[size_t(run)] - 1, 0), hi = RunEnd(y, run) - 1;
        std::int64_t halves = 0;
        if (Kind(y, run)) {
            if (below) {
                halves += 2 * CountBits(lo, hi, [below](int k) { return below->four[size_t(k)]; });
                halves += CountBits(lo, hi, [below](int k) { return below->three[size_t(k)]; });
            }
        } else {
            if (below)
                halves += 2 * (hi - lo + 1) - CountBits(lo, hi, [below](int k) {
                              return below->three[size_t(k)] | below->diagonal[size_t(k)];
                          });
            if (above) {
                halves += 2 * CountBits(lo, hi, [above](int k) { return above->topInk[size_t(k)]; });
                halves -=
                    CountBits(lo, hi, [above](int k) { return above->topInk[size_t(k)] & above->three[size_t(k)]; });
                halves += CountBits(lo, hi, [above](int k) { return above->diagonal[size_t(k)]; });
            }
        }
        m_twice[size_t(run)] = halves;
    }
}

void VInkRuns::JoinRows(int y)
{
    const int aEnd = m_rowFirst[size_t(y)], bEnd = m_rowFirst[size_t(y) + 1];
    int i = m_rowFirst[size_t(y) - 1];
    for (int j = aEnd; j < bEnd; ++j) {
        const int ink = Kind(y, j);
        // Ink touches the runs above it corner to corner, background only side to side.
        const int lo = ink ? m_start[size_t(j)] - 1 : m_start[size_t(j)];
        const int hi = ink ? RunEnd(y, j) : RunEnd(y, j) - 1;
        while (i < aEnd && RunEnd(y - 1, i) <= lo) ++i;
        for (int k = i; k < aEnd && m_start[size_t(k)] <= hi; ++k)
            if (Kind(y - 1, k) == ink) Join(k, j);
    }
}

void VInkRuns::Nest()
{
    // A part's first run is its top left; the pixel above it belongs to what the part lies in:
    // background around a mark, the mark around a hole.
    for (int r : m_bandRoots) {
        if (m_parent[size_t(r)] != r || (m_flags[size_t(r)] & kEdge)) continue;
        const int y = RowOf(r);
        int around = -1;
        if (y > 0) {
            const int up = m_parent[size_t(RunAt(y - 1, m_start[size_t(r)]))];
            if (!(m_flags[size_t(up)] & kEdge)) around = up;
        }
        m_roots.push_back(r);
        m_around.push_back(around);
    }
    // What lies inside comes later in the order of first runs: adding from the end gives each
    // area all that it encloses before it is added in turn.
    for (size_t i = m_roots.size(); i-- > 0;)
        if (m_around[i] >= 0) m_twice[size_t(m_around[i])] += m_twice[size_t(m_roots[i])];
}

cv::Mat VInkRuns::WithoutSmall(int threshold) const
{
    cv::Mat out(m_img.size(), CV_8UC1);
    std::vector<std::uint8_t> gone(m_start.size(), 0);
    const std::int64_t limit = 2 * std::int64_t{threshold};
    bool any = false;
    for (size_t i = 0; i < m_roots.size(); ++i) {
        const size_t r = size_t(m_roots[i]);
        gone[r] = limit >= m_twice[r] || (m_around[i] >= 0 && gone[size_t(m_around[i])]);
        any = any || gone[r];
    }
    const int bands = (m_height + kBandRows - 1) / kBandRows;
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& r) {
        const int y0 = r.start * kBandRows, y1 = std::min(m_height, r.end * kBandRows);
        m_img.rowRange(y0, y1).copyTo(out.rowRange(y0, y1));
        if (any) PaintRows(out, y0, y1, gone);
    });
    return out;
}

void VInkRuns::PaintRows(cv::Mat& out, int y0, int y1, const std::vector<std::uint8_t>& gone) const
{
    // Background is white already: a gone hole whitens the ink beside it in its rows and the
    // pixels above and below it.
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* px = out.ptr<std::uint8_t>(y);
        auto white = [px, this](int x0, int x1) {
            x0 = std::max(x0, 0);
            x1 = std::min(x1, m_width);
            if (x1 > x0) std::memset(px + x0, 255, size_t(x1 - x0));
        };
        for (int r = m_rowFirst[size_t(y)]; r < m_rowFirst[size_t(y) + 1]; ++r) {
            if (!gone[size_t(m_parent[size_t(r)])]) continue;
            const int s = m_start[size_t(r)], e = RunEnd(y, r);
            if (Kind(y, r))
                white(s, e);
            else
                white(s - 1, e + 1);
        }
        for (int v : {y - 1, y + 1}) {
            if (v < 0 || v >= m_height) continue;
            for (int r = m_rowFirst[size_t(v)]; r < m_rowFirst[size_t(v) + 1]; ++r)
                if (!Kind(v, r) && gone[size_t(m_parent[size_t(r)])]) white(m_start[size_t(r)], RunEnd(v, r));
        }
    }
}
