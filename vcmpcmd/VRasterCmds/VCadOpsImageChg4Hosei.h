#pragma once
// The trapezoid correction: each corner of the image moved by a pixel offset and the pixels warped
// by the perspective those corners define; the image keeps its size and place. The offsets carry
// over to the next image and the next start.

#include "Chg4HoseiDlg.h"
#include "VImgPreviewCmd.h"

#include <memory>

class VCadOpsImageChg4Hosei : public VImgPreviewCmd {
public:
    explicit VCadOpsImageChg4Hosei(VDocMgr* manager);
    ~VCadOpsImageChg4Hosei() override;

    Chg4HoseiData& GetData() { return m_data; }
    Chg4HoseiDlg* GetDlg() const { return m_dlg.get(); }

protected:
    std::unique_ptr<VImageBitmap> Compute(const cv::Mat& src, int bitsPixel) override;
    int IsPreviewOn() const override { return m_data.IsDispSw; }
    void ShowDialog() override;
    void HideDialog() override;

private:
    Chg4HoseiData m_data;
    std::unique_ptr<Chg4HoseiDlg> m_dlg;
};
