#pragma once
// Points, lines, circles, arcs, rectangles, polylines and polygons painted into an image record.
// Each finished shape is drawn at once into the working image and shown through a working copy in
// the record's place; the painted copy replaces the record in one undo job on OK, on stepping back
// past the first point, or when the command ends. キャンセル drops what was painted.

#include "PaintDlg.h"
#include "VArc.h"
#include "VImgCmd.h"
#include "VImgWorkCopy.h"
#include "VLine.h"
#include "VPoly.h"
#include "VPt.h"
#include "VRectAng.h"

#include <opencv2/core.hpp>

#include <memory>

class VCImage;
class VMatrix;

// The shape kinds, as the dialog's buttons order them.
constexpr int VIMGPAINT_POINT = 0;
constexpr int VIMGPAINT_LINE = 1;
constexpr int VIMGPAINT_CIRCLE = 2;
constexpr int VIMGPAINT_ARC = 3;
constexpr int VIMGPAINT_RECT = 4;
constexpr int VIMGPAINT_POLYLINE = 5;
constexpr int VIMGPAINT_POLYGON = 6;

// Ids of the paint command beyond quit and back.
constexpr UINT VIMGPAINT_ID_TAKE = 10;
constexpr UINT VIMGPAINT_ID_RELEASE = 11;
constexpr UINT VIMGPAINT_ID_REDRAW = 12;
constexpr UINT VIMGPAINT_ID_PAINT = 88;
constexpr UINT VIMGPAINT_ID_COMMIT = 99;
// The right-button item that finishes a polyline or polygon.
constexpr int VIMGPAINT_ITEM_FIX = 2;

class VCadOpsImagePaint : public VImgCmd {
public:
    explicit VCadOpsImagePaint(VDocMgr* manager);
    ~VCadOpsImagePaint() override;

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void OnCmdMessage(UINT code, WPARAM w, LPARAM l) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    VCImage* GetHeld() const { return m_held; }
    VCImage* GetWorkCopy() const { return m_copy.Get(); }
    const cv::Mat& GetWorkImage() const { return m_img; }
    VImgPaintPrm& GetPrm() { return m_prm; }
    PaintDlg* GetDlg() const { return m_dlg.get(); }
    int IsPainted() const { return m_painted; }

protected:
    CString GetPrompt() override;

private:
    void Hold(VCImage* image);
    void Unlock();
    void Take();
    void Release();
    void Redraw();
    void Paint();
    // The pixels of the current figure painted and shown in the working copy; 0 when nothing was drawn.
    int PaintPixels();
    int Commit();
    void CommitByOK();
    void BackStep();
    void ChangeMode(int mode);
    void TakeColour();
    bool Filled() const { return (m_prm.option & PAINTDLG_OPT_FILL) != 0; }
    // The paper-to-pixel matrix of the held record; the identity without one.
    VMatrix ToPixel() const;
    // The square of a point of the stroke width, in paper coordinates.
    VRectAng DotSquare(const VMatrix& toPixel) const;

    VCImage* m_held = nullptr;
    VImgWorkCopy m_copy;
    VImgPaintPrm m_prm;
    std::unique_ptr<PaintDlg> m_dlg;
    cv::Mat m_img;
    int m_painted = 0;
    int m_rubberWidth = 1;
    VPt m_pt{0.0, 0.0};
    VLine m_line;
    VRectAng m_rect;
    VArc m_arc;
    VPoly m_poly;
};
