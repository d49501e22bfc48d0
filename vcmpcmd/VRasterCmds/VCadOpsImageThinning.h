#pragma once
// The thinning command: the dark lines of an image record reduced to skeletons one pixel wide by a
// number of passes, on the whole image or inside a region. Works on the black-and-white form of
// any record, so the result is always 1 bit per pixel.

#include "VImgFilterCmd.h"

class VCadOpsImageThinning : public VImgFilterCmd {
public:
    explicit VCadOpsImageThinning(VDocMgr* manager);

protected:
    cv::Mat Load(VCImage* held) override;
    cv::Mat Filter(const cv::Mat& img, int n) override;
    std::unique_ptr<VImageBitmap> ToBitmap(const cv::Mat& img) override;
};
