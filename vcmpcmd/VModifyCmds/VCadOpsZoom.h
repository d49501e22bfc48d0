#pragma once
// The enlarged view: everything inside an area (a rectangle, a polygon or a circle), cut at its
// outline, is copied enlarged about the destination at the scale 1/Scale instead of the page's,
// with the outlines of the source and of the enlarged area. Texts are copied whole, may keep their
// size and may be taken out of the source. The scale and the text options are kept per user.

#include "VCadDlgBase.h"
#include "VMatrix.h"
#include "VModifyAreaCmd.h"

#include <memory>

class VCBuff;
class VGdbRec;

// Text options.
constexpr BYTE VZOOM_KEEPSIZE = 1;   // 文字サイズを固定する
constexpr BYTE VZOOM_DELSOURCE = 2;  // 拡大元の文字を削除する
constexpr BYTE VZOOM_INSIDEONLY = 4; // 領域内に入る文字のみ

struct VCadOpsZoomPrm {
    double scale = 500.0;
    BYTE flag = 3;
};
VCadOpsZoomPrm VCadOpsZoomPrmRead();
int VCadOpsZoomPrmWrite(const VCadOpsZoomPrm& prm);

constexpr UINT ZOOM_ID_SCALE = 80;

class VCadOpsZoom : public VModifyAreaCmd {
public:
    VCadOpsZoom(VDocMgr* manager, int cmdId);
    ~VCadOpsZoom() override;

    void End() override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT id) override;
    CString GetRButtonWndCmdTitle(int item) override;
    CString GetCmdTitle() override { return "拡大図"; }
    void OnAreaEnd() override;
    void OnAreaStart() override;
    void RunCmd() override;
    void OnCmdPaint(CDC* dc) override;
    int OnCmdMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnCmdRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void SetCmdMessage(int step, const CString& title, CString* text) override;
    UINT GetCmdRButtonMouseMoveCmdID(int item) override;
    virtual void StepBack(int code);

    VCadOpsZoomPrm& Prm() { return m_prm; }
    // The ratio of the detail's scale to the page's.
    double Factor();

private:
    VMatrix Transform(const VPt& to);
    std::unique_ptr<VShape> Outline() const;
    void InvalidateArea();
    void Copy(VGdbRec* rec, const VMatrix& m, VCBuff* copies, VCBuff* texts);

    VCadOpsZoomPrm m_prm;
    VPt m_center{0.0, 0.0};
    VPt m_dest{0.0, 0.0};
    int m_showOutline = 0;
};

class CmdZoomDlg : public VCadDlgBase {
    Q_OBJECT
public:
    CmdZoomDlg(CWnd* parent, VCadOpsZoomPrm* prm, int atCursor);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    VCadOpsZoomPrm* m_prm;
    int m_atCursor;
};

constexpr int ZOOMDLG_SCALE = 20000;
constexpr int ZOOMDLG_KEEPSIZE = 20001;
constexpr int ZOOMDLG_DELSOURCE = 20002;
constexpr int ZOOMDLG_INSIDEONLY = 20003;
