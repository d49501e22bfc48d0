#pragma once
// 座標管理: the document's coordinate points in one grid, a row per point number up to the
// largest, edited in place. Names, coordinates and heights typed go straight into the point
// records; rows can be hidden, shown and emptied; CTRL+click adds a point at the click and
// SHIFT+click moves the current row's point there. No calculation and no record of its own.

#include "VCadZahyo.h"
#include "VCalcGrid.h"
#include "VCmdCalcEventBase.h"
#include "VCmdCalcRedrawArea.h"
#include "VCmdCalcSideDlg.h"

class CmdZahyoDlg;
class VCPartsElm;
struct VPt;

// The dialog's buttons.
enum : UINT {
    ZAHYO_BTN_END = 4000,
    ZAHYO_BTN_DELETE = 4005,
    ZAHYO_BTN_SHOW = 4031,
    ZAHYO_BTN_HIDE = 4032,
};
// Record flags: hidden (not drawn) and the first transient highlight.
constexpr DWORD ZAHYO_FLAG_HIDE = 0x1;
constexpr DWORD ZAHYO_FLAG_HILITE = 0x100000;

class CmdZahyoList : public VCalcGrid {
    Q_OBJECT
public:
    explicit CmdZahyoList(CmdZahyoDlg* dlg, QWidget* parent = nullptr);
    void InitList();

    void RClick(int row, int column) override;
    void ChgSelect(int row, int selected) override;
    void VListJobStart(int job) override;
    void VListJobEnd(int job) override;

private:
    CmdZahyoDlg* m_pDlg;
    // While the grid runs a job of many rows, the selection's highlights wait.
    bool m_InJob = false;
    CString NextName(int row);
    int SetName(int row, const CString& text);
    int SetCoord(int row, int column, const CString& text);
    int SetHeight(int row, const CString& text);
    int ToggleShown(int row);
    // The rows stay, so that each keeps its number; only their points go.
    void ErasePoints(int row, int count);
};

// The panel: the buttons above the grid, which fills the rest.
class CmdZahyoDlg : public VCmdCalcSideDlg {
    Q_OBJECT
public:
    CmdZahyoDlg();

    void SetDocMgr(VDocMgr* manager) { m_pDocMgr = manager; }
    VDocMgr* GetDocMgr() const { return m_pDocMgr; }
    VCadZahyo& Zahyo() { return m_Zahyo; }
    CmdZahyoList* GetList() const { return static_cast<CmdZahyoList*>(GetGrid()); }

    // The point record of a row (index), null for a row without a point.
    VCPartsElm* Point(int row);
    // The paper area a change of points touches, measured as the view draws them.
    VCmdCalcRedrawArea Area() const;
    // Into area: the point as drawn, with the marks around it.
    void AddMarks(VCmdCalcRedrawArea* area, VCPartsElm* point) const;
    // A position set with the figure conditions' point style, and the point drawn anew.
    void MovePoint(VCPartsElm* point, const VPt& pos);

    // CTRL+click and SHIFT+click in the view.
    void AddPtFromClick(const VPt& user);
    void ChgPtFromClick(const VPt& user);
    // The row of point number index + 1 under the cursor.
    void GoRow(int row);
    // 表示 (show 1) and 非表示 (show 0) on the selected rows.
    void ShowRows(bool show);
    void DeleteRows();
    // Ends every highlight.
    void ClearHighlights();

    void RunButton(UINT id) { OnCommand(id); }

protected:
    CmdCalcBaseList* MakeGrid(QWidget* parent) override;
    void InitGrid() override;
    // The buttons are the panel's own, Enter and Escape act as on any command panel.
    void OnVCCDBaseCommand(UINT id) override;
    void OnUpdateVCCDBaseCommand(CCmdUI* ui) override { VCmdCalcDlgBase::OnUpdateVCCDBaseCommand(ui); }
    void OnOK() override { VCmdCalcDlgBase::OnOK(); }
    void OnCancel() override { VCmdCalcDlgBase::OnCancel(); }

private:
    VCadZahyo m_Zahyo;
    VDocMgr* m_pDocMgr = nullptr;
};

class VCadOpsZahyo : public VCmdCalcEventBase {
public:
    explicit VCadOpsZahyo(VDocMgr* manager);
    ~VCadOpsZahyo() override;

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnViewCommand(UINT id) override;
    void OnUpdateViewCommand(CCmdUI* ui) override;
    void OnCmdMessage(UINT code, WPARAM w, LPARAM l) override;
    UINT GetRButtonMouseMoveCmdID(int item) override { return item == 1 ? 1 : 0; }
    CString GetRButtonMouseMoveCmdTitle(int item) override { return item == 1 ? CString("終了") : CString(); }
    void ButtonMouseMoveRun(UINT id) override;
    CString GetCalcName() override { return "座標管理"; }
    int GetCmdPanelType(UINT pane) override;
    CWnd* GetCmdPanelAttachUserWnd(UINT pane) override;

    CmdZahyoDlg& Dlg() { return m_Dlg; }

private:
    CmdZahyoDlg m_Dlg;
};
