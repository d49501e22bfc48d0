#pragma once
// Thinning of dark lines to skeletons one pixel wide by eight pairs of 3 x 3 hit-or-miss masks,
// applied in turn until a pass removes nothing or the pass limit is reached. Input and result are
// 8-bit one-channel images with ink 0 and background 255. A stop request in the progress window
// ends the work early and its partial result is handed back like a finished one.

#include <opencv2/core.hpp>

#include <memory>

class VCmdProgressDlg;
class VImageBitmap;

// Empty when the source is not 8-bit with one channel.
cv::Mat VThinImage(const cv::Mat& src, int maxPass, VCmdProgressDlg* dlg);
// The result as a 1-bit bitmap (set where the value exceeds 128); null when there is none.
std::unique_ptr<VImageBitmap> VThinImageToBitmap(const cv::Mat& src, int maxPass, VCmdProgressDlg* dlg);
// At most 100 passes; an image that is not 8-bit with one channel is left as it is.
void VThinImageInPlace(cv::Mat& img, VCmdProgressDlg* dlg);
