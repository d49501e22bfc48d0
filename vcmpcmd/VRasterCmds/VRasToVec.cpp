#include "VRasToVec.h"

#include "VCmdProgressDlg.h"
#include "VGeom.h"
#include "VPoly.h"
#include "VPt.h"
#include "VPtBuff.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The eight directions in bit order: bit k joins (x + dx[k], y + dy[k]); its opposite is bit (k + 4) % 8.
constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDy[8] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr int kMaxCorners = 1000;
constexpr int kBandRows = 64;

// The number of links of each link byte, looked up: the tracer asks it of every pixel it passes.
struct BitCounts {
    unsigned char n[256];
    constexpr BitCounts() : n()
    {
        for (int b = 0; b < 256; ++b)
            for (int k = 0; k < 8; ++k) n[b] += static_cast<unsigned char>((b >> k) & 1);
    }
};
constexpr BitCounts kBitCounts;

int Bits(BYTE b) { return kBitCounts.n[b]; }

// The pixels of a row whose first byte is ink (at most 128) as bits, pixel x at bit x % 64 of word
// x / 64; words beyond the row stay as they are.
void InkBits(const BYTE* px, int width, int pixelBytes, std::uint64_t* out)
{
    if (pixelBytes != 1) {
        for (int x = 0; x < width; ++x)
            if (px[size_t(x) * size_t(pixelBytes)] <= 128) out[x >> 6] |= std::uint64_t{1} << (x & 63);
        return;
    }
    int x = 0;
#ifdef __SSE2__
    const __m128i mark = _mm_set1_epi8(static_cast<char>(128));
    for (; x + 16 <= width; x += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x));
        const unsigned ink = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, mark), v)));
        if (ink) out[x >> 6] |= std::uint64_t{ink} << (x & 63);
    }
#endif
    for (; x < width; ++x)
        if (px[x] <= 128) out[x >> 6] |= std::uint64_t{1} << (x & 63);
}

// Keeps both ends and each inner vertex for which keep(previous kept, vertex, next vertex) holds,
// so a dropped vertex's successor is compared with the last one kept; in place, in one pass.
template <typename KeepIf> void ThinOut(std::vector<VPt>& pts, KeepIf keep)
{
    const size_t n = pts.size();
    if (n < 3) return;
    size_t kept = 1;
    VPt prev = pts[0];
    for (size_t i = 1; i < n - 1; ++i) {
        const VPt cur = pts[i];
        if (!keep(prev, cur, pts[i + 1])) continue;
        pts[kept++] = cur;
        prev = cur;
    }
    pts[kept++] = pts[n - 1];
    pts.resize(kept);
}

// Whether every point lies on a pixel of an image under 50,000 pixels a side: whole numbers,
// whose differences, squares and their sums are exact.
bool PixelPoints(const std::vector<VPt>& pts)
{
    for (const VPt& p : pts) {
        if (!(std::fabs(p.x) < 5e4 && std::fabs(p.y) < 5e4)) return false;
        if (double(static_cast<int>(p.x)) != p.x || double(static_cast<int>(p.y)) != p.y) return false;
    }
    return true;
}

std::vector<VPt> PointsOf(const VPoly& poly)
{
    std::vector<VPt> pts(static_cast<size_t>(poly.GetPtNum()));
    for (size_t i = 0; i < pts.size(); ++i) pts[i] = *poly.Pt(static_cast<int>(i));
    return pts;
}

void SetPoints(VPoly* poly, const std::vector<VPt>& pts)
{
    poly->Clear();
    for (const VPt& p : pts) poly->AddPt(p);
}

} // namespace

VRasToVec::VRasToVec() = default;

VRasToVec::~VRasToVec() { m_out.Clear(1); }

BYTE VRasToVec::GetLinks(int x, int y) const { return m_map && Inside(x, y) ? m_map[size_t(y) * m_width + x] : 0; }

int VRasToVec::LinkCount(int x, int y) const { return Bits(m_map[size_t(y) * m_width + x]); }

int VRasToVec::ShowRows(int rows)
{
    if (!m_dlg) return 1;
    m_dlg->SetProcessPos(rows);
    return m_dlg->m_Abort ? 0 : 1;
}

void VRasToVec::Analyze(int width, int height, int step, int depth, int channels, BYTE* data, int prm,
                        VCmdProgressDlg* dlg)
{
    m_minDist = 5;
    m_straight = 20;
    m_angleTol = 2 * prm;
    m_dlg = dlg;
    m_map.reset();
    m_linked.clear();
    m_starts.clear();
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_step = step;
    m_depth = depth;
    m_channels = channels;
    m_data = data;
    m_pixelBytes = depth / 8 * channels;
    const size_t total = size_t(m_width) * size_t(m_height);
    // Zeroed pages from the system where the map is large, with no pass of its own to clear them.
    m_map.reset(static_cast<BYTE*>(std::calloc(total ? total : 1, 1)));
    if (!m_map) throw std::bad_alloc();
    if (!data || total == 0) return;
    // The bar counts rows, which an int holds for any image whose map could be had.
    if (m_dlg) {
        m_dlg->SetProcessMax(m_height);
        m_dlg->SetMessageText("解析中(Ｂ).....");
    }
    m_rowWords = (m_width + 63) / 64;
    m_linked.assign(size_t(m_rowWords) * size_t(m_height), 0);
    m_starts.assign(m_linked.size(), 0);
    // The rows are independent of one another: bands of them run on the threads OpenCV takes, each
    // writing only its own rows of the map. With a progress window, as many bands at a time as there
    // are threads, so that the bar moves and a stop is seen between them on the calling thread.
    const int bands = (m_height + kBandRows - 1) / kBandRows;
    const int perStep = m_dlg ? std::max(1, cv::getNumThreads()) : bands;
    for (int b = 0; b < bands; b += perStep) {
        if (m_dlg && m_dlg->m_Abort) return;
        const int e = std::min(bands, b + perStep);
        cv::parallel_for_(cv::Range(b, e), [this](const cv::Range& r) {
            LinkRows(r.start * kBandRows, std::min(m_height, r.end * kBandRows));
        });
        ShowRows(std::min(m_height, e * kBandRows));
    }
}

void VRasToVec::LinkRows(int y0, int y1)
{
    // One bit a pixel, 64 to a word: the links of a whole word of pixels are a few shifts and
    // masks, and only ink pixels have a byte of the map to write.
    const int nw = (m_width + 63) / 64;
    std::vector<std::uint64_t> bits(static_cast<size_t>(nw) * 3);
    std::uint64_t* rows[3] = {bits.data(), bits.data() + nw, bits.data() + 2 * nw};
    auto inkRow = [this, nw](int y, std::uint64_t* out) {
        std::fill(out, out + nw, 0);
        if (y >= 0 && y < m_height) InkBits(m_data + size_t(y) * m_step, m_width, m_pixelBytes, out);
    };
    inkRow(y0 - 1, rows[0]);
    inkRow(y0, rows[1]);
    for (int y = y0; y < y1; ++y) {
        inkRow(y + 1, rows[2]);
        const std::uint64_t* up = rows[0];
        const std::uint64_t* cur = rows[1];
        const std::uint64_t* down = rows[2];
        BYTE* out = m_map.get() + size_t(y) * m_width;
        for (int k = 0; k < nw; ++k) {
            const std::uint64_t c = cur[k];
            if (!c) continue;
            // Each row seen from the pixel's right (bit x holds x + 1) and left neighbour.
            auto right = [k, nw](const std::uint64_t* r) { return (r[k] >> 1) | (k + 1 < nw ? r[k + 1] << 63 : 0); };
            auto left = [k](const std::uint64_t* r) { return (r[k] << 1) | (k > 0 ? r[k - 1] >> 63 : 0); };
            const std::uint64_t e = c & right(cur), w = c & left(cur), n = c & up[k], s = c & down[k];
            const std::uint64_t ne = c & right(up) & ~(e | n), nwd = c & left(up) & ~(n | w);
            const std::uint64_t sw = c & left(down) & ~(w | s), se = c & right(down) & ~(e | s);
            const std::uint64_t planes[8] = {e, ne, n, nwd, w, sw, s, se};
            // Which pixels have a link, and which at least three: each plane in turn raises the
            // pixels it links from one count to the next.
            std::uint64_t one = 0, two = 0, three = 0;
            for (const std::uint64_t p : planes) {
                three |= two & p;
                two |= one & p;
                one |= p;
            }
            m_linked[size_t(y) * m_rowWords + k] = one;
            m_starts[size_t(y) * m_rowWords + k] = three;
            // Link by link, plane by plane: an ink pixel of a thinned drawing has two links of its
            // eight, and its byte starts blank.
            for (int j = 0; j < 8; ++j)
                for (std::uint64_t rest = planes[j]; rest; rest &= rest - 1)
                    out[(k << 6) + __builtin_ctzll(rest)] |= static_cast<BYTE>(1 << j);
        }
        std::rotate(rows, rows + 1, rows + 3);
    }
}

void VRasToVec::SetCorner(int x, int y)
{
    if (!m_map || !m_data || !Inside(x, y)) return;
    auto mark = [this](int px, int py) {
        if (!Inside(px, py) || !m_map[size_t(py) * m_width + px]) return false;
        *(m_data + ptrdiff_t(py) * m_step + ptrdiff_t(px) * m_pixelBytes) = 128;
        if (!m_starts.empty()) m_starts[size_t(py) * m_rowWords + (px >> 6)] |= std::uint64_t{1} << (px & 63);
        return true;
    };
    if (mark(x, y)) return;
    for (int j = 1; j <= 5; ++j) {
        const int cand[8][2] = {{x + j, y + j}, {x + j, y}, {x + j, y - j}, {x, y - j},
                                {x - j, y - j}, {x - j, y}, {x - j, y + j}, {x, y + j}};
        for (const auto& c : cand)
            if (mark(c[0], c[1])) return;
    }
}

int VRasToVec::GetNextPt(int x, int y, int* nx, int* ny)
{
    BYTE& b = m_map[size_t(y) * m_width + x];
    if (!b) return 0;
    // The links in bit order, the first leading to a corner mark or a junction, else the first.
    int pick = __builtin_ctz(b);
    // A single link is taken whatever it leads to, as it is on the way along a chain.
    for (unsigned bits = b & (b - 1) ? b : 0u; bits; bits &= bits - 1) {
        const int k = __builtin_ctz(bits);
        if (IsCorner(x + kDx[k], y + kDy[k]) || LinkCount(x + kDx[k], y + kDy[k]) >= 3) {
            pick = k;
            break;
        }
    }
    const int tx = x + kDx[pick], ty = y + kDy[pick];
    b &= static_cast<BYTE>(~(1 << pick));
    m_map[size_t(ty) * m_width + tx] &= static_cast<BYTE>(~(1 << ((pick + 4) % 8)));
    *nx = tx;
    *ny = ty;
    return 1;
}

int VRasToVec::TraceLine(int x, int y, VPoly* poly)
{
    std::vector<VPt> pts;
    const int added = TraceLine(x, y, pts);
    for (const VPt& p : pts) poly->AddPt(p);
    return added;
}

int VRasToVec::TraceLine(int x, int y, std::vector<VPt>& pts)
{
    int added = 0;
    for (;;) {
        BYTE& b = m_map[size_t(y) * m_width + x];
        if (!b || (b & (b - 1)) || IsCorner(x, y)) break;
        // The one link is taken, as GetNextPt takes a single link, without its search for a
        // junction: this step is most of the tracing.
        const int k = __builtin_ctz(b);
        b = 0;
        x += kDx[k];
        y += kDy[k];
        m_map[size_t(y) * m_width + x] &= static_cast<BYTE>(~(1 << ((k + 4) % 8)));
        pts.push_back(VPt{double(x), double(y)});
        added = 1;
    }
    return added;
}

void VRasToVec::ThinOutByDir(VPoly* poly)
{
    std::vector<VPt> pts = PointsOf(*poly);
    ThinOutByDir(pts, Limits(PixelPoints(pts)));
    SetPoints(poly, pts);
}

void VRasToVec::ThinOutByAngle(VPoly* poly)
{
    std::vector<VPt> pts = PointsOf(*poly);
    ThinOutByAngle(pts, Limits(PixelPoints(pts)));
    SetPoints(poly, pts);
}

VRasToVec::ThinLimits VRasToVec::Limits(bool pixels) const
{
    ThinLimits lim;
    lim.straight = std::cos(VGetPi() * m_straight / 180.0);
    lim.turn = std::cos(VGetPi() * (2.0 * m_angleTol) / 180.0);
    lim.pixels = pixels;
    return lim;
}

void VRasToVec::ThinOutByDir(std::vector<VPt>& pts, const ThinLimits& lim) const
{
    const double c = lim.straight;
    const double minDist2 = double(m_minDist) * m_minDist;
    const bool pixels = lim.pixels && m_minDist >= 0 && m_minDist < 1000;
    ThinOut(pts, [&](const VPt& prev, const VPt& cur, const VPt& next) {
        const VPt d1{cur.x - prev.x, cur.y - prev.y}, d2{next.x - cur.x, next.y - cur.y};
        const double dot = d1.x * d2.x + d1.y * d2.y;
        const double n1 = d1.x * d1.x + d1.y * d1.y, n2 = d2.x * d2.x + d2.y * d2.y;
        // hypot rounds differently from a square root and the decisions must stay its own, but
        // on pixel steps the squares are exact: where they are clear of the limits by far more than
        // any rounding, they decide alone.
        if (pixels && n2 > 0 && n2 <= 2) {
            if (n1 < minDist2) return false;
            if (n1 > minDist2) {
                const double approx = dot / std::sqrt(n1 * n2);
                if (approx > c + 1e-9) return false;
                if (approx < c - 1e-9) return true;
            }
        }
        const double l1 = std::hypot(d1.x, d1.y);
        const double ca = dot / (std::hypot(d2.x, d2.y) * l1);
        return !(ca >= c || std::isnan(ca)) && !(l1 < m_minDist);
    });
}

void VRasToVec::ThinOutByAngle(std::vector<VPt>& pts, const ThinLimits& lim) const
{
    // The turn at a vertex is the angle between the way in and the way out, and the vertex stays
    // when it turns by at least twice the tolerance. On pixel steps its cosine, from exact squares,
    // decides alone where it is clear of the limit by far more than the angles' rounding; the
    // process-wide zero snaps angles only within it, which such steps never come near.
    const double limit = 2.0 * m_angleTol;
    const bool quick = VGetZero() <= 1e-6 && limit > 0 && limit < 180;
    const double cosLimit = lim.turn;
    const bool pixels = quick && lim.pixels;
    ThinOut(pts, [&](const VPt& prev, const VPt& cur, const VPt& next) {
        const double ux = prev.x - cur.x, uy = prev.y - cur.y, vx = next.x - cur.x, vy = next.y - cur.y;
        if (pixels && (ux || uy) && (vx || vy)) {
            const double cosTurn = -(ux * vx + uy * vy) / std::sqrt((ux * ux + uy * uy) * (vx * vx + vy * vy));
            if (cosTurn < cosLimit - 1e-6) return true;
            if (cosTurn > cosLimit + 1e-6) return false;
        }
        const double d = VRadToDeg(VGetInAngle(prev.x, prev.y, next.x, next.y, cur.x, cur.y, 1));
        const double dev = (d >= 180.0 ? d - 180.0 : 180.0 - d) * 0.5;
        return !(m_angleTol > dev);
    });
}

void VRasToVec::CloseChain(std::vector<VPt>& pts)
{
    if (pts.size() >= 2) {
        const auto limits = [this, &pts] { return m_limits.pixels ? m_limits : Limits(PixelPoints(pts)); };
        if (pts.size() >= 3) ThinOutByDir(pts, limits());
        if (pts.size() >= 3) ThinOutByAngle(pts, limits());
        auto poly = std::make_unique<VPoly>();
        poly->ptBuff()->AddBlock(pts.data(), static_cast<int>(pts.size()));
        m_out.Add(poly.release());
    }
    pts.clear();
}

int VRasToVec::TracePhase(int phase, std::vector<VPt>& work)
{
    if (m_dlg) {
        m_dlg->SetMessageText(phase == 0 ? "追尾(Ａ)処理中....." : "追尾(Ｂ)処理中.....");
        m_dlg->SetProcessMax(m_height);
        if (m_dlg->m_Abort) return 0;
    }
    // Every chain that leaves (x, y), each closed as it ends.
    auto walkFrom = [&](int x, int y) {
        const int links = LinkCount(x, y);
        if (links == 0) return;
        if (phase == 0 && links < 3 && !IsCorner(x, y)) return;
        work.clear();
        work.push_back(VPt{double(x), double(y)});
        int nx = 0, ny = 0;
        while (GetNextPt(x, y, &nx, &ny)) {
            work.push_back(VPt{double(nx), double(ny)});
            int mx = 0, my = 0;
            if (LinkCount(nx, ny) == 1 && !IsCorner(nx, ny) && GetNextPt(nx, ny, &mx, &my)) {
                work.push_back(VPt{double(mx), double(my)});
                TraceLine(mx, my, work);
            }
            CloseChain(work);
        }
        work.clear();
    };
    // The pixels a pass can start from, in the order of the image: junctions and corners first,
    // then any pixel that had a link.
    const std::vector<std::uint64_t>& marks = phase == 0 ? m_starts : m_linked;
    if (marks.empty()) return 1;
    for (int y0 = 0; y0 < m_height; y0 += kBandRows) {
        const int y1 = std::min(m_height, y0 + kBandRows);
        for (int y = y0; y < y1; ++y) {
            const std::uint64_t* words = marks.data() + size_t(y) * m_rowWords;
            const BYTE* row = m_map.get() + size_t(y) * m_width;
            // A walk takes links from pixels further on as well: each is looked at when reached.
            for (int k = 0; k < m_rowWords; ++k)
                for (std::uint64_t word = words[k]; word; word &= word - 1) {
                    const int x = k * 64 + __builtin_ctzll(word);
                    if (row[x]) walkFrom(x, y);
                }
        }
        if (!ShowRows(y1)) return 0;
    }
    return 1;
}

int VRasToVec::Trace()
{
    if (!m_map || !m_data) return 1;
    // Every point of a chain is a pixel; where the image is too large for the filters' exact
    // squares on every chain, each chain is looked at on its own.
    m_limits = Limits(m_width <= 50000 && m_height <= 50000);
    std::vector<VPt> work;
    // Junctions and corners first, so that lines are cut there; then free-standing lines and rings.
    if (TracePhase(0, work)) TracePhase(1, work);
    return 1;
}

namespace {

std::vector<cv::Point2f> CornersOf(const cv::Mat& img)
{
    std::vector<cv::Point2f> corners;
    try {
        cv::Mat grey = img;
        if (img.channels() != 1)
            cv::cvtColor(img, grey, img.channels() == 4 ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGR2GRAY);
        corners = VRasToVecCorners(grey, kMaxCorners);
        if (!corners.empty())
            cv::cornerSubPix(grey, corners, cv::Size(3, 3), cv::Size(-1, -1),
                             cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.03));
    } catch (const cv::Exception&) {
        // An image too small for the corner window has no corners; the tracing still runs.
        corners.clear();
    }
    return corners;
}

} // namespace

int VImageRasToVec(cv::Mat& img, VGBuff& out, int prm, VCmdProgressDlg* dlg)
{
    if (img.empty() || img.depth() != CV_8U) return 1;
    // The link map and then the corner search, each on the threads OpenCV takes. Not side by side:
    // the library runs a parallel loop that starts while another thread's is running on one
    // thread, and the search would then now and again take four times as long.
    VRasToVec tracer;
    tracer.Analyze(img.cols, img.rows, int(img.step[0]), 8 * int(img.elemSize1()), img.channels(), img.data, prm, dlg);
    if (dlg && dlg->m_Abort) return 1;
    const std::vector<cv::Point2f> corners = CornersOf(img);
    for (const cv::Point2f& c : corners) tracer.SetCorner(static_cast<int>(c.x), static_cast<int>(c.y));
    const int result = tracer.Trace();
    VGBuff& list = tracer.GetOutput();
    for (int i = 0; i < list.GetNum(); ++i) out.Add(list.Get(i));
    list.Clear(0);
    return result;
}
