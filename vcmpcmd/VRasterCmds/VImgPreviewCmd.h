#pragma once
// What the trapezoid and lens corrections share: an image taken from the selection or picked, a
// working copy drawn in its place with the correction of the dialog's values, recomputed when the
// values have settled, and OK replacing the image by the corrected copy in one undo job. The
// dialog never calls the command: it sends 10 (OK), 11 (cancel) and 12 (a value changed).

#include "VImgCmd.h"
#include "VImgWorkCopy.h"

#include <opencv2/core.hpp>

#include <memory>
#include <vector>

class CWnd;
class QTimer;
class VCImage;
class VImageBitmap;

constexpr UINT VIMGPREVIEW_MSG_OK = 10;
constexpr UINT VIMGPREVIEW_MSG_CANCEL = 11;
constexpr UINT VIMGPREVIEW_MSG_CHANGED = 12;

constexpr UINT VIMGPREVIEW_ID_TAKE = 10;
constexpr UINT VIMGPREVIEW_ID_RELEASE = 11;
constexpr UINT VIMGPREVIEW_ID_REDRAW = 12;
constexpr UINT VIMGPREVIEW_ID_PREVIEW = 88;
constexpr UINT VIMGPREVIEW_ID_RUN = 99;

class VImgPreviewCmd : public VImgCmd {
public:
    // title heads the status texts and captions the failure; job names the undo job and the
    // instruction.
    VImgPreviewCmd(VDocMgr* manager, const CString& title, const CString& job);
    ~VImgPreviewCmd() override;

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnCmdMessage(UINT code, WPARAM w, LPARAM l) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    const std::vector<VCImage*>& GetImages() const { return m_images; }
    VCImage* GetWorkCopy() const { return m_copy.Get(); }
    // The result of the last run: the stored image, or null.
    VCImage* GetResult() const { return m_result; }

protected:
    CString GetPrompt() override;
    // The corrected pixels as a bitmap of the depth; null when the correction yields nothing.
    virtual std::unique_ptr<VImageBitmap> Compute(const cv::Mat& src, int bitsPixel) = 0;
    virtual int IsPreviewOn() const = 0;
    // The dialog for a taken image, and after it is given up or corrected.
    virtual void ShowDialog() = 0;
    virtual void HideDialog() = 0;
    // 0 when the run cannot start (the command has said why).
    virtual int CanRun() { return 1; }
    // The images of the selection the command takes at Begin: the first by default.
    virtual void TakeSelection();

    void Queue(const std::vector<VCImage*>& images);
    // The modeless dialog on the block: made on first use, else moved next to the cursor; shown.
    template <class Dlg, class Block> void ShowModeless(std::unique_ptr<Dlg>& dlg, Block* block)
    {
        if (!dlg) {
            dlg = MakeModeless<Dlg>(block);
        } else {
            MoveToCursor(dlg.get());
        }
        dlg->show();
    }
    std::vector<VCImage*>& Images() { return m_images; }
    const CString& GetJob() const { return m_job; }

    template <class Dlg, class Block> std::unique_ptr<Dlg> MakeModeless(Block* block);
    static void MoveToCursor(CWnd* dlg);

private:
    void Take();
    void Release();
    void Preview();
    void Redraw();
    void Back();
    void Run();

    CString m_job;
    std::vector<VCImage*> m_images;
    VImgWorkCopy m_copy;
    cv::Mat m_src;
    VCImage* m_result = nullptr;
    std::unique_ptr<QTimer> m_previewTimer;
};

#include "VCadOps.h"
#include "VCanvas.h"
#include "VSetInstance.h"

template <class Dlg, class Block> std::unique_ptr<Dlg> VImgPreviewCmd::MakeModeless(Block* block)
{
    VSetInstance module(VCadOpsGetInstance());
    auto dlg = std::make_unique<Dlg>(block, GetView());
    dlg->Create();
    return dlg;
}
