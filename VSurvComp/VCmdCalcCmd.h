#pragma once
// The command object of every calculation: it shows the calculation's panel dialog in the command
// pane, draws the work figure in the view and in the monitor window, and turns clicks in the
// drawing into picks for the dialog (CTRL+click a position, SHIFT+click a stored point, a plain
// click the nearest row). A calculation's command is this command with its dialog and layout key.

#include "VCmdCalcEventBase.h"
#include "VCmdCalcPanelDlg.h"
#include "CRect.h"
#include "VCalcFigPicture.h"
#include "VMatrix.h"

#include <map>
#include <memory>
#include <vector>

class VGdbRec;

class VCmdCalcCmd : public VCmdCalcEventBase {
public:
    // rec: the stored calculation to edit (read into the dialog's element by the entry), null for a
    // new one. layoutKey: the key the command's pane layout is saved under.
    VCmdCalcCmd(VDocMgr* manager, std::unique_ptr<VCmdCalcPanelDlg> dlg, VGdbRec* rec, const CString& layoutKey);
    ~VCmdCalcCmd() override;

    void Begin() override;
    void End() override;
    void OnPaint(CDC* dc) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnViewCommand(UINT id) override;
    void OnUpdateViewCommand(CCmdUI* ui) override;
    void OnCmdMessage(UINT code, WPARAM w, LPARAM l) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT id) override;

    CString GetCalcName() override;
    int GetCmdPanelType(UINT pane) override;
    CWnd* GetCmdPanelAttachUserWnd(UINT pane) override;
    // A paint of part of the window (a mark moved) draws what lies there at the fit of the last
    // whole paint; a whole paint fits the figure to the window again.
    void OnMoniWndPaint(UINT pane, CDC* dc, const CRect& client) override;
    void OnMoniWndMarksChanged(UINT pane, const std::vector<const VGdbRec*>& parts) override;
    void OnMoniWndMouseEvent(UINT pane, UINT message, UINT keyFlags, const CPoint& point) override;

    // The status-bar text while the command runs.
    virtual CString GetStatusText();
    // The caption of a command pane the command uses; empty leaves the pane's caption alone. The
    // panel dialog's pane has the calculation's name, every other pane its role after the name,
    // so that panes tabbed together tell apart.
    virtual CString GetPanelTitle(UINT pane);
    // The figure a monitor pane shows, null for none; *allSwitches says whether it is drawn whatever
    // the drawing's draw switches hide (a sketch of the calculation's own).
    virtual VGdbRec* GetMoniFigure(UINT pane, bool* allSwitches);

    VCmdCalcPanelDlg& GetPanel() const { return *m_pDlg; }
    // The command pane the panel dialog shows in (the first by default), titled with the
    // calculation's name as the monitor pane is.
    void SetPanelPane(UINT pane) { m_Pane = pane; }
    VGdbRec* GetRec() const { return m_pRec; }
    // These parts of the work figure changed their mark: the view draws them anew over its
    // picture of the figure.
    void FigureMarksChanged(const std::vector<const VGdbRec*>& parts);
    // Paper to monitor-window device, as fitted by the last monitor paint.
    const VMatrix& GetMoniMat() const { return m_MoniMat; }
    const CString& GetLayoutKey() const { return m_LayoutKey; }

protected:
    // The right-button menu without 計算: the calculation computes by buttons of its own.
    void DropCalcItem() { m_CalcItem = false; }

private:
    VGdbRec* m_pRec = nullptr;
    bool m_CalcItem = true;
    std::unique_ptr<VCmdCalcPanelDlg> m_pDlg;
    CString m_LayoutKey;
    UINT m_Pane;
    VMatrix m_MoniMat;
    // A monitor's figure as its last whole paint fitted it to the window, and its picture.
    struct MoniFit {
        CRect client;
        int invalidations = -1;
        VMatrix mat;
        VCalcFigPicture picture;
    };
    std::map<UINT, MoniFit> m_MoniFits;
    // The work figure as the view last drew it whole, with the figure's build, the view's redraw
    // of the drawing and the paper colour it was drawn for.
    VCalcFigPicture m_ViewPicture;
    int m_ViewBuilds = -1;
    int m_ViewRedraws = -1;
    COLORREF m_ViewPaper = 0;
    // The fit of pane's figure when it still holds for that window, else null.
    MoniFit* CurrentFit(UINT pane, const VGdbRec* figure, const CRect& client);
};

// The caption of a calculation's pane other than its panel dialog's: "name - role".
CString VCmdCalcPaneTitle(const CString& calcName, const char* role);

// A calculation plug-in's commands, as one table: the plug-in's command number, the command object
// for a new or a stored calculation, and a bare element of the command's type.
struct VCmdCalcEntryDef {
    UINT command;
    VCmdCalcCmd* (*makeCmd)(VDocMgr* manager, VGdbRec* rec);
    std::unique_ptr<VSurvCompElm> (*makeElm)();
    // Operation 0 takes a hand-over point list (VCZWorkData*) as its block: the panel receives the
    // points, and the entry frees the list, also when no command could be made. Commands without it
    // leave the block alone.
    bool takesHandOver = false;
};

template <class Cmd> VCmdCalcCmd* VCmdCalcMakeCmd(VDocMgr* manager, VGdbRec* rec) { return new Cmd(manager, rec); }
template <class Elm> std::unique_ptr<VSurvCompElm> VCmdCalcMakeElm() { return std::make_unique<Elm>(); }

// The plug-in entry over its table: operation 0 a command for a new calculation, 1 one that edits
// the stored record (null, after a message, when the record cannot be read), 30, 31 and 40 the
// element operations; any command number not in the table gives null.
VCadOpsEvent* VCmdCalcEntry(const VCmdCalcEntryDef* defs, size_t count, VDocMgr* manager, UINT command, WPARAM op,
                            LPARAM l);
template <size_t N>
VCadOpsEvent* VCmdCalcEntry(const VCmdCalcEntryDef (&defs)[N], VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(defs, N, manager, command, op, l);
}
