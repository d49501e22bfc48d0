#pragma once
// A set of image files placed side by side in a grid: every image scaled to one height, stacked
// top-down in columns of a fixed count with a fixed gap, the columns following each other to the
// right of the clicked point; one undo step.

#include "AutoPosDlg.h"
#include "VImgCmd.h"
#include "VPt.h"

#include <vector>

constexpr UINT VIMGAUTOPOS2_ID_CHOOSE = 3;
constexpr UINT VIMGAUTOPOS2_ID_PLACE = 4;

// The lower-left corner of each image in a grid of columns of count images of one height and the
// given widths, the first top edge at top.y, the first column at top.x.
std::vector<VPt> VImgGridCorners(const VPt& top, const std::vector<double>& widths, double height, double gap,
                                 int count);

class VCadOpsImageAutoPos2 : public VImgCmd {
public:
    explicit VCadOpsImageAutoPos2(VDocMgr* manager);
    ~VCadOpsImageAutoPos2() override;

    void Begin() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    const std::vector<CString>& GetFileList() const { return m_fileList; }
    AutoPos2Setting& GetSetting() { return m_setting; }
    const VPt& GetPlacePt() const { return m_placePt; }

private:
    void Choose();
    void Place();

    AutoPos2Setting m_setting;
    std::vector<CString> m_fileList;
    VPt m_placePt{0.0, 0.0};
};
