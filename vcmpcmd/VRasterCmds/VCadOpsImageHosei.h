#pragma once
// The lens correction by hand-set values: distortion, enlargement and rotation, previewed on a
// copy in the image's place while the dialog is open.

#include "HHoseiDlg.h"
#include "VImgPreviewCmd.h"

#include <memory>

class VCadOpsImageHosei : public VImgPreviewCmd {
public:
    explicit VCadOpsImageHosei(VDocMgr* manager);
    ~VCadOpsImageHosei() override;

    HHoseiPrm& GetPrm() { return m_prm; }
    HHoseiDlg* GetDlg() const { return m_dlg.get(); }

protected:
    std::unique_ptr<VImageBitmap> Compute(const cv::Mat& src, int bitsPixel) override;
    int IsPreviewOn() const override { return m_prm.isDispSw; }
    void ShowDialog() override;
    void HideDialog() override;

private:
    HHoseiPrm m_prm;
    std::unique_ptr<HHoseiDlg> m_dlg;
};
