#pragma once
// The marks of a one-channel 8-bit image (ink: any value but 255, joined to all eight neighbours)
// and its holes (background joined to four neighbours, away from the edge), as runs of its rows
// joined from row to row. Every mark has an outline through the centres of its outermost pixels
// and every hole one through the centres of the ink around it; the area each outline encloses is
// summed from the 2 x 2 cells of pixels, each of which splits between the marks and the
// background by its corners alone. Rows are read in bands on OpenCV's threads and the bands
// joined at their edges, so no outline is ever followed pixel by pixel.

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

class VInkRuns {
public:
    // img: 8-bit, one channel.
    explicit VInkRuns(const cv::Mat& img);

    // The image with every mark whose outline encloses at most threshold square pixels painted
    // white with everything inside it, and every hole of at most that area painted white with
    // the ink that borders it on four sides, as filling each such outline would paint it.
    cv::Mat WithoutSmall(int threshold) const;

private:
    static constexpr int kBandRows = 64;
    static constexpr std::uint8_t kEdge = 1;     // background touching the image's edge
    static constexpr std::uint8_t kBandRoot = 2; // the first run of its part within its band

    int Kind(int y, int run) const
    {
        return (m_firstInk[static_cast<size_t>(y)] ^ (run - m_rowFirst[static_cast<size_t>(y)])) & 1;
    }
    int RunEnd(int y, int run) const;
    int RowOf(int run) const;
    // The run of row y that holds column x.
    int RunAt(int y, int x) const;
    int Find(int run);
    void Join(int a, int b);
    void CountRuns(int y0, int y1);
    void BandRuns(int y0, int y1, std::vector<int>& roots);
    void JoinRows(int y);
    struct Cells;
    // The half squares each run of row y takes of the cells above and below it.
    void RowHalves(int y, const Cells* above, const Cells* below);
    // Roots, the mark or hole each lies in, and the areas with what lies inside them.
    void Nest();
    void PaintRows(cv::Mat& out, int y0, int y1, const std::vector<std::uint8_t>& gone) const;

    cv::Mat m_img;
    int m_width = 0;
    int m_height = 0;
    int m_words = 0;
    std::vector<std::uint64_t> m_ink;     // one bit a pixel, m_words a row
    std::vector<int> m_rowFirst;          // the first run of each row, and the count at the end
    std::vector<std::uint8_t> m_firstInk; // whether each row begins with ink
    std::vector<int> m_start;             // each run's first column
    std::vector<int> m_parent;            // each run's root once joined: the first run of its part
    std::vector<std::int64_t> m_twice;    // per run its cells' half squares; per root the area's
    std::vector<std::uint8_t> m_flags;    // kEdge and kBandRoot of each run
    std::vector<int> m_bandRoots;         // the bands' roots in order
    std::vector<int> m_roots;             // marks and holes in the order of their first run
    std::vector<int> m_around;            // per root in m_roots: the root it lies in, or -1
};
