#pragma once
// The four-point correction: four pairs of a point of the image and the place it belongs to,
// checked in a list, then the image warped by the perspective that maps the one onto the other
// and replaced so that the first point lands on its place. Images queued from the selection or
// picked are corrected one after the other.

#include "VImgCmd.h"
#include "XYListDlg.h"

#include <memory>
#include <vector>

class VCImage;
class VGdbRec;

// Ids of the command's own steps.
constexpr UINT VIMGCHG4_ID_MARK = 10;
constexpr UINT VIMGCHG4_ID_UNMARK = 11;
constexpr UINT VIMGCHG4_ID_ARROWS = 21;
constexpr UINT VIMGCHG4_ID_CORRECT = 99;

class VCadOpsImageChg4 : public VImgCmd {
public:
    explicit VCadOpsImageChg4(VDocMgr* manager);
    ~VCadOpsImageChg4() override;

    void Begin() override;
    void End() override;
    void OnPaint(CDC* dc) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    // Replaces the image by its copy warped so that the four sources (paper coordinates) land on
    // the four targets, in one undo job; 0 with the image unchanged, -1 when the cause (a result
    // too large, memory) has been told.
    int CorrectImage(VCImage* image, const XYListData& pairs);

    const std::vector<VCImage*>& GetImages() const { return m_images; }
    int GetArrowNum() const { return static_cast<int>(m_arrows.size()); }

protected:
    CString GetPrompt() override;

private:
    void Mark(int on);
    void RedrawArrows();
    void Back();
    void Correct();
    void DropCurrent();
    void Grab(const std::vector<VCImage*>& images);

    int m_arrowsVisible = 1;
    std::vector<std::unique_ptr<VGdbRec>> m_arrows;
    std::unique_ptr<VGdbRec> m_rubberArrow;
    std::vector<VCImage*> m_images;
    int m_correcting = 0;
};
