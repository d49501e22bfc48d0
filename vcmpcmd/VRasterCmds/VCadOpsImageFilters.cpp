/*
 * Gives VImgFilterCmd its definition and pixel routine for each of three filters. The base hands
 * the loaded pixels to Filter with the count n, and the channel count there picks between a binary
 * and a colour routine.
 */
#include "VCadOpsImageFilters.h"

#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VImgFilters.h"

namespace {

const VImgFilterDef kDilate{"画像膨張", "VCadOpsImageDilate", "Dilate", 0, 60, 1};
const VImgFilterDef kErode{"画像収縮", "VCadOpsImageErode", "Erode", 0, 60, 1};
const VImgFilterDef kNoizu{"画像雑音除去", "VCadOpsImageNoizu", "Noizu", 0, 100, 10};

} // namespace

VCadOpsImageDilate::VCadOpsImageDilate(VDocMgr* manager) : VImgFilterCmd(manager, kDilate) {}

cv::Mat VCadOpsImageDilate::Filter(const cv::Mat& img, int n)
{
    return img.channels() == 1 ? VImageErodeBin(img, n) : VImageDilateColor(img, n);
}

VCadOpsImageErode::VCadOpsImageErode(VDocMgr* manager) : VImgFilterCmd(manager, kErode) {}

cv::Mat VCadOpsImageErode::Filter(const cv::Mat& img, int n)
{
    // On one channel the marks are dark on white, so growing the white thins them; hence the
    // binary call is the opposite of the colour one.
    return img.channels() == 1 ? VImageDilateBin(img, n) : VImageErodeColor(img, n);
}

VCadOpsImageNoizu::VCadOpsImageNoizu(VDocMgr* manager) : VImgFilterCmd(manager, kNoizu) {}

cv::Mat VCadOpsImageNoizu::Load(VCImage* held) { return VImgToBinary(held, 1); }

cv::Mat VCadOpsImageNoizu::Filter(const cv::Mat& img, int n) { return VImageNoizu(img, n); }

std::unique_ptr<VImageBitmap> VCadOpsImageNoizu::ToBitmap(const cv::Mat& img) { return VImgIplGrayToBitmap1(img); }
