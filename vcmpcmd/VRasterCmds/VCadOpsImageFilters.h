#pragma once
// The morphology commands: dilate and erode by a repeat count, and the removal of small specks by
// an area threshold.

#include "VImgFilterCmd.h"

// Dilate thickens what is drawn: on the binary form of a 1-bit record the dark marks grow (an
// erosion of the 0/255 image); on colour images the bright areas spread.
class VCadOpsImageDilate : public VImgFilterCmd {
public:
    explicit VCadOpsImageDilate(VDocMgr* manager);

protected:
    cv::Mat Filter(const cv::Mat& img, int n) override;
};

class VCadOpsImageErode : public VImgFilterCmd {
public:
    explicit VCadOpsImageErode(VDocMgr* manager);

protected:
    cv::Mat Filter(const cv::Mat& img, int n) override;
};

// Works on the black-and-white form of any record, so the result is always 1 bit per pixel.
class VCadOpsImageNoizu : public VImgFilterCmd {
public:
    explicit VCadOpsImageNoizu(VDocMgr* manager);

protected:
    cv::Mat Load(VCImage* held) override;
    cv::Mat Filter(const cv::Mat& img, int n) override;
    std::unique_ptr<VImageBitmap> ToBitmap(const cv::Mat& img) override;
};
