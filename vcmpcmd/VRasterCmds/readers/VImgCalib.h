#pragma once
// The camera calibration: the printed chessboard chart, the corner grid found in photographs of
// it, the camera and its distortion fitted to them, and the calibration file that keeps them
// (an OpenCV file storage in XML with the nodes "camera", "rotation", "translation" and
// "distortion", single precision).

#include "CString.h"
#include "VRect.h"

#include <opencv2/core.hpp>

#include <memory>
#include <string>
#include <vector>

class VCImage;
class VImageBitmap;

// The inner corners of the chart: 10 to a row, 7 rows, 24 mm apart.
constexpr int VIMGCALIB_COLS = 10;
constexpr int VIMGCALIB_ROWS = 7;
constexpr double VIMGCALIB_SQUARE = 24.0;
// Photographs beyond this many are not used.
constexpr int VIMGCALIB_MAX_PHOTOS = 25;

struct VImgCalib {
    cv::Mat camera;      // 3 x 3
    cv::Mat rotation;    // 1 x 3, Rodrigues form, of the chart in the first photograph
    cv::Mat translation; // 1 x 3
    cv::Mat distortion;  // 1 x 4: k1, k2, p1, p2
};

// The corners' places on the chart: row k, column l at (24k, 24l, 0), row by row.
std::vector<cv::Point3f> VImgChartObjectPoints();
// The 70 corners of the chart in a colour photograph, refined to sub-pixel; 0 when the grid is
// not there.
int VImgFindChart(const cv::Mat& colour, std::vector<cv::Point2f>* corners);
// The camera fitted to the photographs' corners at the image size; the rotation and translation
// are the chart's in the first photograph. 0 when it yields no finite result.
int VImgCalibrate(const std::vector<std::vector<cv::Point2f>>& views, const cv::Size& size, VImgCalib* out);

// The four nodes as the file's text.
std::string VImgCalibText(const VImgCalib& calib);
// Written beside the target and renamed over it when complete; 0 (the target untouched) on failure.
int VImgWriteCalibFile(const CString& path, const VImgCalib& calib);
// The camera (3 x 3) and distortion (4, 5, 8, 12 or 14 values) of a calibration file's text, as
// doubles; 0 when either is missing, of another size, not finite or the text is damaged.
int VImgReadCalibText(const std::string& text, cv::Mat* camera, cv::Mat* distortion);
int VImgReadCalibFile(const CString& path, cv::Mat* camera, cv::Mat* distortion);

// src corrected by the calibration file as a bitmap of the depth; null when the file gives no
// camera or distortion.
std::unique_ptr<VImageBitmap> VImageHoseiCalib(const cv::Mat& src, const CString& calibPath, int bitsPixel);
// The record's bitmap replaced by the corrected pixels of the image file, keeping its resolution
// (and the palette between 1-bit bitmaps); 0, the record unchanged, when the file does not load
// or the calibration gives nothing.
int VImgLoadUndistorted(VCImage* rec, const CString& imagePath, const CString& calibPath);
// The same from the record's own pixels, through the JPEG step the other corrections take.
int VImgUndistortRecord(VCImage* rec, const CString& calibPath);

// The filled squares of the chart in paper millimetres: 8 columns by 11 rows of 24 mm from
// (10, 15), those whose row and column add up to an even number.
std::vector<VRect> VImgChartSquares();
