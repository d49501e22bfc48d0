#pragma once
// The lens correction from a camera calibration file: one image previewed and committed as the
// hand-set correction does; several selected images corrected in one batch.

#include "HHoseiCDlg.h"
#include "VImgPreviewCmd.h"

#include <memory>

class VCadOpsImageHoseiCamera : public VImgPreviewCmd {
public:
    explicit VCadOpsImageHoseiCamera(VDocMgr* manager);
    ~VCadOpsImageHoseiCamera() override;

    HHoseiCPrm& GetPrm() { return m_prm; }
    HHoseiCDlg* GetDlg() const { return m_dlg.get(); }

protected:
    std::unique_ptr<VImageBitmap> Compute(const cv::Mat& src, int bitsPixel) override;
    int IsPreviewOn() const override;
    void ShowDialog() override;
    void HideDialog() override;
    int CanRun() override;
    void TakeSelection() override;

private:
    // 1 when the batch has done its work and ended the command.
    int RunBatch(const std::vector<VCImage*>& images);

    HHoseiCPrm m_prm;
    std::unique_ptr<HHoseiCDlg> m_dlg;
};
