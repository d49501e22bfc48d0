#pragma once
// The state machine the pixel filters share: an image is taken (from the selection or by a click)
// and locked, the area mode chosen, a rectangle, polygon or the whole image given, the value dialog
// shows a preview on a working copy drawn in the image's place, and OK replaces the image by the
// result in one undo job. Subclasses give the title, the settings and the filter itself.

#include "NoiseDlg.h"
#include "VImgCmd.h"
#include "VImgWorkCopy.h"
#include "VPoly.h"
#include "VPt.h"
#include "VRect.h"

#include <opencv2/core.hpp>

#include <memory>

class QTimer;
class VCmdProgressDlg;
class VCImage;
class VImageBitmap;

// Ids of the filter commands.
constexpr UINT VIMGFILTER_ID_MODE = 3;
constexpr UINT VIMGFILTER_ID_MODE_CURSOR = 4;
constexpr UINT VIMGFILTER_ID_TAKE = 9;
constexpr UINT VIMGFILTER_ID_FIXED = 10;
constexpr UINT VIMGFILTER_ID_RESET = 11;
constexpr UINT VIMGFILTER_ID_REDRAW = 12;
constexpr UINT VIMGFILTER_ID_FORGET = 13;
constexpr UINT VIMGFILTER_ID_PREVIEW = 88;
constexpr UINT VIMGFILTER_ID_APPLY = 99;

// Area modes.
constexpr int VIMGFILTER_AREA_NONE = -1;
constexpr int VIMGFILTER_AREA_RECT = 0;
constexpr int VIMGFILTER_AREA_POLY = 1;
constexpr int VIMGFILTER_AREA_ALL = 2;

struct VImgFilterDef {
    const char* title;
    const char* regEntry;
    const char* regValue;
    int minimum;
    int maximum;
    int value;
    int preview = 1;
    // When set, apply runs inside a progress window with this message and the filter may stop early.
    const char* progressText = nullptr;
    // NOISEDLG_NOPREVIEW: the preview is always on and its switch neither shown nor stored.
    BYTE dlgFlags = 0;
};

class VImgFilterCmd : public VImgCmd {
public:
    VImgFilterCmd(VDocMgr* manager, const VImgFilterDef& def);
    ~VImgFilterCmd() override;

    void Begin() override;
    void End() override;
    void OnPaint(CDC* dc) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void OnCmdMessage(UINT code, WPARAM w, LPARAM l) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    VCImage* GetHeld() const { return m_held; }
    VCImage* GetWorkCopy() const { return m_copy.Get(); }
    VImgFilterPrm& GetPrm() { return m_prm; }
    NoiseDlg* GetDlg() const { return m_dlg.get(); }
    int GetAreaMode() const { return m_mode; }
    int IsBusy() const { return m_busy; }

protected:
    // The working image of the held record: binary (one channel, 0 and 255) or three channels.
    virtual cv::Mat Load(VCImage* held);
    // The filter on the working image or its cut-out; empty when it yields nothing.
    virtual cv::Mat Filter(const cv::Mat& img, int n) = 0;
    // The bitmap of the result for the held record's depth.
    virtual std::unique_ptr<VImageBitmap> ToBitmap(const cv::Mat& img);
    CString GetPrompt() override;
    // 0: the held record itself is marked and worked on, with no working copy drawn in its place;
    // the preview then only redraws, and after OK or Cancel on a rectangle or polygon the same
    // record stays held for the next region.
    virtual int UsesWorkCopy() const { return 1; }
    // The pixels of the region the filter gets; the bounding rectangle unless a command says else.
    virtual cv::Mat Cut(const cv::Mat& full, const VPoly& pixelPolygon);
    // What OK does; 1 on success. By default the image is replaced by the result in one undo job.
    virtual int ApplyStep();

    cv::Mat& GetFull() { return m_full; }
    cv::Mat& GetSub() { return m_sub; }
    const VPoly& GetPixPoly() const { return m_pixPoly; }
    int GetSavedMode() const { return m_savedMode; }
    // The progress window while apply runs one, else null.
    VCmdProgressDlg* GetProgress() const { return m_progress; }

private:
    void Take();
    void Reset();
    void ChooseMode(int atCursor);
    void Fixed();
    void Preview();
    void Apply();
    void ForgetRegion();
    // After OK or Cancel without a working copy: the next region of the same image, or picking.
    void KeepOrDrop();
    std::unique_ptr<VImageBitmap> Result();
    void Redraw();
    void Hold(VCImage* image);
    void Release();
    void SetRegionShown(int on);
    void BackStep();

    VImgFilterDef m_def;
    VCImage* m_held = nullptr;
    VImgWorkCopy m_copy;
    VCImage* m_result = nullptr;
    VImgFilterPrm m_prm;
    std::unique_ptr<NoiseDlg> m_dlg;
    std::unique_ptr<QTimer> m_previewTimer;
    VCmdProgressDlg* m_progress = nullptr;
    // Set while a preview or an apply computes, so that neither starts again inside it.
    int m_busy = 0;
    cv::Mat m_full;
    cv::Mat m_sub;
    int m_shown = 0;
    int m_mode = VIMGFILTER_AREA_NONE;
    int m_savedMode = VIMGFILTER_AREA_NONE;
    VPt m_lastRubber{0.0, 0.0};
    VRect m_rect;
    VPoly m_poly;
    VPoly m_pixPoly;
};
