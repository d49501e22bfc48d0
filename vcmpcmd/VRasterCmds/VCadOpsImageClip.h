#pragma once
// Rectangles dragged over placed images: the clipping blanks the pixels of one held image inside
// each rectangle with white, one undo step a rectangle; the cut-out keeps only what of each
// selected image lies inside one rectangle, in one undo step, and ends.

#include "VImgCmd.h"
#include "VRect.h"

#include <opencv2/core.hpp>

#include <memory>
#include <vector>

class VCImage;
class VImageBitmap;

constexpr UINT VIMGCLIP_ID_HOLD = 10;
constexpr UINT VIMGCLIP_ID_RELEASE = 11;
constexpr UINT VIMGCLIP_ID_REDRAW = 12;
constexpr UINT VIMGCLIP_ID_BLANK = 99;
constexpr UINT VIMGCUT_ID_CUT = 10;

// Pixels (x0, y0) to (x0 + width, y0 + height) of img, white where they fall outside it; the depth
// by bits per pixel as every pixel command converts it. Null when img is empty or the size is not
// positive.
std::unique_ptr<VImageBitmap> VImageShiftCrop(const cv::Mat& img, int width, int height, const double& x0,
                                              const double& y0, int bitsPixel);

class VCadOpsImageClip : public VImgCmd {
public:
    explicit VCadOpsImageClip(VDocMgr* manager);
    ~VCadOpsImageClip() override;

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    VCImage* GetHeld() const { return m_held; }

protected:
    void DrawRubber(CDC* dc, const VMatrix& paperToClient) override;

private:
    void Hold();
    void Release();
    void Blank();
    void GiveUp();
    void Redraw();

    std::vector<VCImage*> m_list;
    VCImage* m_held = nullptr;
    VRect m_clipRect;
    // The held image's working pixels; every blanked rectangle stays in them.
    cv::Mat m_src;
};

class VCadOpsImageCut : public VImgCmd {
public:
    explicit VCadOpsImageCut(VDocMgr* manager);

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    // One result for the image: itself (wholly inside), a new copy of the overlap, or null (wholly
    // outside). 0 when the overlap cannot be made, -1 when the cause has been told.
    int CutByPixels(VCImage* image, std::unique_ptr<VCImage>* result, VCImage** kept);
    int CutByRendering(VCImage* image, std::unique_ptr<VCImage>* result, VCImage** kept);

    void SetCutRect(const VRect& r) { m_cutRect = r; }

protected:
    void DrawRubber(CDC* dc, const VMatrix& paperToClient) override;

private:
    void Cut();
    // The overlap of the image's paper box with the rectangle; 0 when the image lies wholly inside
    // (kept) or the overlap has no area (null result).
    int Overlap(VCImage* image, VRect* overlap, VCImage** kept);
    std::unique_ptr<VCImage> CopyAt(VCImage* image, const VRect& overlap);

    std::vector<VCImage*> m_list;
    VRect m_cutRect;
};
