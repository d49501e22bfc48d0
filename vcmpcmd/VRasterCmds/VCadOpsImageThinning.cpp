#include "VCadOpsImageThinning.h"

#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VThinImage.h"

namespace {

const VImgFilterDef kThinning{"画像細線化", "VCadOpsImageThinning", "Thinning", 0, 100, 10, 0, "細線化中........"};

} // namespace

VCadOpsImageThinning::VCadOpsImageThinning(VDocMgr* manager) : VImgFilterCmd(manager, kThinning) {}

cv::Mat VCadOpsImageThinning::Load(VCImage* held) { return VImgToBinary(held, 1); }

// A stop in the progress window only shortens the work: what is thinned so far is the result.
cv::Mat VCadOpsImageThinning::Filter(const cv::Mat& img, int n) { return VThinImage(img, n, GetProgress()); }

std::unique_ptr<VImageBitmap> VCadOpsImageThinning::ToBitmap(const cv::Mat& img) { return VImgIplGrayToBitmap1(img); }
