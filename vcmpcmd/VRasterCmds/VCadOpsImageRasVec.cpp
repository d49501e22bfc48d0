#include "VCadOpsImageRasVec.h"

#include "VCElm.h"
#include "VCImage.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCanvas.h"
#include "VCmdProgressDlg.h"
#include "VDocMgr.h"
#include "VGBuff.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VImgBridge.h"
#include "VImgMask.h"
#include "VRasToVec.h"
#include "VShape.h"
#include "VThinImage.h"
#include "VUndoJob.h"

#include <memory>

namespace {

const VImgFilterDef kRasVec{"ラスベク変換", "VCadOpsImageRasVec", "RasVec", 1, 10, 5, 1, nullptr, NOISEDLG_NOPREVIEW};
constexpr DWORD kHeldMark = 0x100000;

} // namespace

VCadOpsImageRasVec::VCadOpsImageRasVec(VDocMgr* manager) : VImgFilterCmd(manager, kRasVec) {}

cv::Mat VCadOpsImageRasVec::Load(VCImage* held) { return VImgToBinary(held, 1); }

cv::Mat VCadOpsImageRasVec::Cut(const cv::Mat& full, const VPoly& pixelPolygon)
{
    return VImageCutPoly(full, &pixelPolygon);
}

// The conversion makes drawing elements, not a new image.
cv::Mat VCadOpsImageRasVec::Filter(const cv::Mat&, int) { return {}; }

int VCadOpsImageRasVec::ApplyStep()
{
    VCImage* held = GetHeld();
    VDocMgr* man = GetCmdMan();
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    cv::Mat& full = GetFull();
    cv::Mat& sub = GetSub();
    if (!held || !doc || full.empty()) return 0;
    cv::Mat& img = sub.empty() ? full : sub;
    // The cut-out's pixel (0, 0) is this pixel of the image, so its lines land where the same
    // lines of the whole image would.
    int x0 = 0, y0 = 0;
    if (!sub.empty() && !VImageCutOrigin(full, &GetPixPoly(), &x0, &y0)) return 0;

    VGBuff lines;
    {
        VCmdProgressDlg progress;
        progress.Begin(GetTitle(), 1, GetView());
        progress.SetMessageText("解析中(Ａ)........");
        VThinImageInPlace(img, &progress);
        if (!progress.m_Abort) VImageRasToVec(img, lines, GetPrm().value, &progress);
        progress.End();
        // A stop at any stage adds nothing.
        if (progress.m_Abort) return 1;
    }

    VRect r;
    held->GetRect().Get(&r);
    if (GetSavedMode() == VIMGFILTER_AREA_ALL) held->SetFlag(kHeldMark, 3);
    VCMat* mat = man->GetMat(-1, -2);
    VGMatrix toUser;
    if (mat) toUser = ~mat->GetVGMat();
    VMatrix toPixel;
    if (!held->GetPToImageMat(nullptr, &toPixel)) return 0;
    const VMatrix toPaper = ~toPixel;
    VMatrix shift;
    shift.Move(x0, y0);
    VCGrp* grp = man->GetGrp(-1);
    if (!grp) return 0;
    {
        VUndoJob job(&doc->undo, GetTitle());
        for (int i = 0; i < lines.GetNum(); ++i) {
            VShape* line = lines.Get(i);
            if (!line) continue;
            if (!sub.empty()) line->Matrix(shift);
            line->Matrix(toPaper);
            if (mat) line->MatrixPU(toUser);
            std::unique_ptr<VCElm> elm(VCElmClone(line, man->GetEAttr(-1)));
            lines.Set(i, nullptr, 0);
            elm->SetMatNo(man->GetNowMatNo());
            elm->SetLayerNo(man->GetNowLayerNo());
            if (grp->AddData(elm.get())) elm.release();
        }
    }
    doc->modified = 1;
    man->InvalidateEdit(r);
    if (VCanvas* view = GetView()) VCadDocSetDispArea(view, man->GetCadPage(-1));
    return 1;
}
