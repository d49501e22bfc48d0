#pragma once
// The command object of every traverse: it shows the traverse dialog in the command pane, draws
// the work figure in the view and in the monitor window, and turns clicks in the drawing into
// known points (CTRL+click, SHIFT+click) or a choice of computed row (plain click). The Parts'
// command classes are this command with their dialog.

#include "TravDlg.h"
#include "VCmdCalcEventBase.h"
#include "VMatrix.h"

#include <memory>

class VGdbRec;

class VCadOpsTrav : public VCmdCalcEventBase {
public:
    // rec: the stored calculation to edit (already read into the dialog's element), null for a
    // new one.
    VCadOpsTrav(VDocMgr* manager, std::unique_ptr<VTravDlg> dlg, VGdbRec* rec);
    ~VCadOpsTrav() override;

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
    void OnMoniWndPaint(UINT pane, CDC* dc, const CRect& client) override;
    void OnMoniWndMouseEvent(UINT pane, UINT message, UINT keyFlags, const CPoint& point) override;

    VTravDlg& GetDlg() const { return *m_pDlg; }
    VGdbRec* GetRec() const { return m_pRec; }
    int GetSavedMatNo() const { return m_SavedMatNo; }
    // Paper to monitor-window device, as fitted by the last monitor paint.
    const VMatrix& GetMoniMat() const { return m_MoniMat; }
    // The layout key of the command's panes ("CmdTravC1" ...).
    CString GetLayoutKey() const;

private:
    VGdbRec* m_pRec = nullptr;
    std::unique_ptr<VTravDlg> m_pDlg;
    int m_SavedMatNo = -2;
    // Begin bound the element and took the panes; End undoes only what Begin did.
    bool m_Begun = false;
    VMatrix m_MoniMat;
};

class VCadOpsTravC : public VCadOpsTrav {
public:
    VCadOpsTravC(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsTravJ : public VCadOpsTrav {
public:
    VCadOpsTravJ(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsTravO : public VCadOpsTrav {
public:
    VCadOpsTravO(VDocMgr* manager, VGdbRec* rec);
};

// The per-command entries of the plug-in factory (operations 0, 1, 30, 31, 40).
VCadOpsEvent* CmdTravCEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
VCadOpsEvent* CmdTravJEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
VCadOpsEvent* CmdTravOEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);

// The plug-in factory's routing: commands 1 to 3 to their entries, any other command null.
VCadOpsEvent* VTravCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
