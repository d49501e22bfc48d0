#pragma once
// Lines one pixel wide into polylines in pixel coordinates (x the column, y the row, row 0 at the
// top). A link map records which of its eight neighbours each ink pixel is joined to; chains of
// links are walked first from junctions and corner marks, then from whatever is left, and each
// chain is thinned out by direction and by angle. Ink is a first byte of at most 128; exactly 128
// marks a corner and stays ink.

#include "VGBuff.h"
#include "VPt.h"
#include "VTypes.h"

#include <opencv2/core.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

class VCmdProgressDlg;
class VPoly;

class VRasToVec {
public:
    VRasToVec();
    VRasToVec(const VRasToVec&) = delete;
    VRasToVec& operator=(const VRasToVec&) = delete;
    virtual ~VRasToVec();

    // Sets the filter values and builds the link map of the pixels; the pixels stay the caller's
    // and receive the corner marks.
    void Analyze(int width, int height, int step, int depth, int channels, BYTE* data, int prm, VCmdProgressDlg* dlg);
    // Marks the ink pixel nearest the detected corner point (within 5 pixels, in a fixed order).
    void SetCorner(int x, int y);
    // Walks every chain into the output list; 1.
    int Trace();
    // Takes one link of (x, y), preferring one that leads to a corner mark or a junction; 0 when the
    // pixel has none left.
    int GetNextPt(int x, int y, int* nx, int* ny);
    // Follows the chain from (x, y) while it runs on without branching; every pixel taken is
    // appended. 1 when at least one pixel was appended.
    int TraceLine(int x, int y, VPoly* poly);
    // Drops points where the direction turns by at most the straightness angle, and sharper turns
    // closer than the minimum distance to the last kept point. Ends stay.
    void ThinOutByDir(VPoly* poly);
    // Drops points whose angle between their neighbours is within twice the tolerance of straight.
    void ThinOutByAngle(VPoly* poly);

    VGBuff& GetOutput() { return m_out; }
    // The link bits of (x, y); 0 outside the image or before the analysis.
    BYTE GetLinks(int x, int y) const;

private:
    const BYTE* Pixel(int x, int y) const { return m_data + ptrdiff_t(y) * m_step + ptrdiff_t(x) * m_pixelBytes; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    bool IsCorner(int x, int y) const { return *Pixel(x, y) == 128; }
    int LinkCount(int x, int y) const;
    // The link bytes of rows [y0, y1) of one byte a pixel, from bits of whole words of pixels.
    void LinkRows(int y0, int y1);
    // The chains are walked into a buffer kept for the whole tracing, and become polylines only
    // once thinned out: most of their pixels never need a vertex of their own.
    int TraceLine(int x, int y, std::vector<VPt>& pts);
    // The cosines the filters compare with, from the filter values; pixels when every point the
    // filters will see is a pixel of an image under 50,000 pixels a side.
    struct ThinLimits {
        double straight = 0;
        double turn = 0;
        bool pixels = false;
    };
    ThinLimits Limits(bool pixels) const;
    void ThinOutByDir(std::vector<VPt>& pts, const ThinLimits& lim) const;
    void ThinOutByAngle(std::vector<VPt>& pts, const ThinLimits& lim) const;
    void CloseChain(std::vector<VPt>& pts);
    // One pass over the image; 0 when the stop flag ended it.
    int TracePhase(int phase, std::vector<VPt>& work);
    // Shows the rows done in the progress window, if any; 0 when the stop flag is set.
    int ShowRows(int rows);

    int m_width = 0;
    int m_height = 0;
    int m_step = 0;
    int m_depth = 8;
    int m_channels = 1;
    BYTE* m_data = nullptr;
    struct FreeMap {
        void operator()(BYTE* p) const { std::free(p); }
    };
    std::unique_ptr<BYTE[], FreeMap> m_map;
    int m_minDist = 5;
    int m_straight = 20;
    int m_angleTol = 10;
    VGBuff m_out;
    ThinLimits m_limits;
    // One bit a pixel (64 to a word, rows of whole words): every pixel with a link, and every
    // junction and corner mark, as the link map was built. Links are only ever taken away, so the
    // tracing's scans need look at these pixels alone.
    std::vector<std::uint64_t> m_linked;
    std::vector<std::uint64_t> m_starts;
    int m_rowWords = 0;
    VCmdProgressDlg* m_dlg = nullptr;
    int m_pixelBytes = 1;
};

// Marks up to 1000 corners found on the image, traces it and appends every polyline to out (which
// takes them). The pixels receive the corner marks. Always 1; a stop shows in the dialog's flag.
int VImageRasToVec(cv::Mat& img, VGBuff& out, int prm, VCmdProgressDlg* dlg);

// The corners the tracing cuts its lines at, strongest first, before their refinement: those of
// cv::goodFeaturesToTrack (minimum eigenvalue, quality 0.2 of the best, 15 pixels apart), at most
// maxCorners, for an 8-bit image of one channel.
std::vector<cv::Point2f> VRasToVecCorners(const cv::Mat& grey, int maxCorners);
