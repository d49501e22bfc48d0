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
class VCImage;
class VImageBitmap;

// Ids of the filter commands.
constexpr UINT VIMGFILTER_ID_MODE = 3;
constexpr UINT VIMGFILTER_ID_MODE_CURSOR = 4;
constexpr UINT VIMGFILTER_ID_TAKE = 9;
constexpr UINT VIMGFILTER_ID_FIXED = 10;
constexpr UINT VIMGFILTER_ID_RESET = 11;
constexpr UINT VIMGFILTER_ID_REDRAW = 12;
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

protected:
    // The working image of the held record: binary (one channel, 0 and 255) or three channels.
    virtual cv::Mat Load(VCImage* held);
    // The filter on the working image or its cut-out; empty when it yields nothing.
    virtual cv::Mat Filter(const cv::Mat& img, int n) = 0;
    // The bitmap of the result for the held record's depth.
    virtual std::unique_ptr<VImageBitmap> ToBitmap(const cv::Mat& img);
    CString GetPrompt() override;

private:
    void Take();
    void Reset();
    void ChooseMode(int atCursor);
    void Fixed();
    void Preview();
    void Apply();
    int ApplyStep();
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
    cv::Mat m_full;
    cv::Mat m_sub;
    int m_locked = 0;
    int m_shown = 0;
    int m_mode = VIMGFILTER_AREA_NONE;
    int m_savedMode = VIMGFILTER_AREA_NONE;
    VPt m_lastRubber{0.0, 0.0};
    VRect m_rect;
    VPoly m_poly;
    VPoly m_pixPoly;
};
