#pragma once
// Scales the selected records, each about the centre of its own box, by one factor: typed, or
// measured from two clicked points and the distance they should have, or from a source pair and a
// target pair of points. Only the placing changes; the pixels stay.

#include "ImgSizeDlg.h"
#include "VImgCmd.h"
#include "VPt.h"

#include <vector>

class VGdbRec;

constexpr UINT VIMGSIZE_ID_DIALOG = 3;
constexpr UINT VIMGSIZE_ID_DIALOG_AGAIN = 4;
constexpr UINT VIMGSIZE_ID_MEASURE2 = 5;
constexpr UINT VIMGSIZE_ID_MEASURE4 = 6;

class VCadOpsImageSize : public VImgCmd {
public:
    explicit VCadOpsImageSize(VDocMgr* manager);
    ~VCadOpsImageSize() override;

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    const ImgSizePrm& GetPrm() const { return m_prm; }

protected:
    void DrawRubber(CDC* dc, const VMatrix& paperToClient) override;

private:
    void RunDialog();
    void Measure2();
    void Measure4();
    void Apply();
    void Prompt();
    void Back();

    ImgSizePrm m_prm;
    std::vector<VGdbRec*> m_recs;
    // Mode 2: 0 and 1 the paper points, 2 and 3 the same points in user coordinates. Mode 3: the
    // source pair 0-1 and the target pair 2-3, all paper points.
    VPt m_inputPt[4] = {};
};
