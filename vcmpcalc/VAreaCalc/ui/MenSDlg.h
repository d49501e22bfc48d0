#pragma once
// 三斜法面積計算: the panel with the name, the area and the grid of triangles, each with its two
// base points and its apex (name, X, Y) and the base and height computed.

#include "AreaDlg.h"
#include "CmdCalcBaseList.h"
#include "MenSData.h"

// The grid's columns: per point (base 1, base 2, apex) its name, X and Y, then the results.
enum : int {
    MENSCOL_POINT0 = 1,  // name of point j at 1 + 3j, X and Y after it
    MENSCOL_BASE = 10,
    MENSCOL_HEIGHT = 11,
    MENSCOL_COUNT = 12,
};

extern const VDlgTemplate kAreaMenSTemplate;

class CmdMenSDlg;

class CmdMenSList : public CmdCalcBaseList {
public:
    CmdMenSList(CmdMenSDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_pDlg(dlg) {}
    void InitList();
    // The row's triangle, made (with any before it) when missing; the grid follows.
    MenSRow* Need(int row);
    // As many grid rows as the element has.
    void Grow();

    int GetItemDrawMode(int, int column) override { return column >= 1 && column < MENSCOL_COUNT ? 1 : 0; }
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
    CmdMenSDlg* m_pDlg;
    int SetPointName(int row, int slot, const CString& text);
};

class CmdMenSDlg : public VCmdCalcPanelDlg {
public:
    explicit CmdMenSDlg(const VAreaCmdDef& def);

    MenSData& Elm() const { return static_cast<MenSData&>(CalcElm()); }
    CmdMenSList* List() const { return m_pList; }
    void ShowTotal();
    void OnRoundingChanged() override;

protected:
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void InitGrids() override;
    void OnCompute() override;
    // The stored results and totals always match the rows: 確定 computes first.
    int CanCommit() override;
    void CommitPoints() override;
    int HasInput() const override;
    int PrintMenuMode() const override { return m_Def.menuMode; }
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;

private:
    const VAreaCmdDef& m_Def;
    CmdMenSList* m_pList = nullptr;
};
