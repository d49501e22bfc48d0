#pragma once
// Raster to vector: the dark lines of an image record, in the whole image, a rectangle or a
// polygon, thinned and traced into polylines of the drawing, added to the current group in one
// undo job. The image record itself is never changed and stays held for the next region.

#include "VImgFilterCmd.h"

class VCadOpsImageRasVec : public VImgFilterCmd {
public:
    explicit VCadOpsImageRasVec(VDocMgr* manager);

protected:
    int UsesWorkCopy() const override { return 0; }
    cv::Mat Load(VCImage* held) override;
    // Ink outside the polygon is not traced.
    cv::Mat Cut(const cv::Mat& full, const VPoly& pixelPolygon) override;
    cv::Mat Filter(const cv::Mat& img, int n) override;
    int ApplyStep() override;
};
