#pragma once
// 法面面積計算: the panel with the name, the total and the grid of triangles, each with its two
// base points and its apex (name, X, Y, elevation) and the slope sides and height computed.

#include "AreaDlg.h"
#include "CmdCalcBaseList.h"
#include "MenSZData.h"

// The grid's columns: the label, then per point (base 1, base 2, apex) its name, X, Y and
// elevation, then the results.
enum : int {
    MENSZCOL_LABEL = 1,
    MENSZCOL_POINT0 = 2,  // name of point j at 2 + 4j, X, Y, elevation after it
    MENSZCOL_SIDEA = 14,
    MENSZCOL_HEIGHT = 17,
    MENSZCOL_COUNT = 18,
};

extern const VDlgTemplate kAreaMenSZTemplate;

class CmdMenSZDlg;

class CmdMenSZList : public CmdCalcBaseList {
public:
    CmdMenSZList(CmdMenSZDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_pDlg(dlg) {}
    void InitList();
    // The row's triangle, made (with any before it) when missing; the grid follows.
    MenSZRec* Need(int row);

    int GetItemDrawMode(int, int column) override { return column >= 1 && column < MENSZCOL_COUNT ? 1 : 0; }
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int, int column) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void ReturnClick(int row, int column) override;
    void InitRec(int row) override;
    void InitCol(int row, int column) override;
    int AddRec(int count) override;
    int InsRec(int row, int count) override;
    int DelRec(int row, int count) override;
    int IsInsert() override { return 1; }
    int IsDelete() override { return 1; }
    int IsClipboard() override { return 1; }
    int IsMove() override { return 0; }

private:
    CmdMenSZDlg* m_pDlg;
    void Grow();
    void SetLabel(int row, const CString& text);
    int SetPointName(int row, int slot, const CString& text);
};

class CmdMenSZDlg : public VCmdCalcPanelDlg {
public:
    explicit CmdMenSZDlg(const VAreaCmdDef& def);

    MenSZData& Elm() const { return static_cast<MenSZData&>(CalcElm()); }
    CmdMenSZList* List() const { return m_pList; }
    void ShowTotal();
    void OnRoundingChanged() override;

protected:
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void InitGrids() override;
    void OnCompute() override;
    // The stored sides and total always match the rows: 確定 computes first.
    int CanCommit() override;
    void CommitPoints() override;
    int HasInput() const override;
    int PrintMenuMode() const override { return m_Def.menuMode; }
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;

private:
    const VAreaCmdDef& m_Def;
    CmdMenSZList* m_pList = nullptr;
};
