#pragma once
// 座標法面積計算: the panel with the name, the remark, the absolute total and the grid of corners.
// Blank rows split the corners into rings; each ring's signed area goes into its closing row and
// the total is their sum, so that a ring running the other way is taken off.

#include "AreaDlg.h"
#include "CmdCalcBaseList.h"
#include "MenZData.h"

enum : int {
    MENZDLG_ID_INFO = 7004,
};

extern const VDlgTemplate kAreaMenZTemplate;

class CmdMenZDlg;

class CmdMenZList : public CmdCalcBaseList {
public:
    CmdMenZList(CmdMenZDlg* dlg, QWidget* parent);

    MenZBase& Elm() const;
    void InitList();

    int GetItemDrawMode(int, int column) override { return column > 0 ? 1 : 0; }
    int GetItemEditMode(int row, int column) override
    {
        return CmdCalcBaseList::GetItemEditMode(row, column) && column >= 1 && column <= 3 ? 1 : 0;
    }
    int GetItemPosMode(int, int column) override { return column == 1 ? 1 : 3; }
    int GetItemBackColor(int row, int column, COLORREF* colour) override
    {
        return CmdCalcBaseList::GetItemBackColor(row, column, colour) ? 1 : 0;
    }
    void GetItemText(int row, int column, CString& text) override;
    int SetItemText(int row, int column, const CString& text) override;
    void InitCol(int row, int column) override;
    void InitRec(int row) override;
    void ReturnClick(int row, int column) override;
    void ChgItemFocus(int row, int column) override;
    int AddRec(int count) override;
    int InsRec(int row, int count) override;
    int DelRec(int row, int count) override;
    int IsInsert() override { return 1; }
    int IsDelete() override { return 1; }
    int IsClipboard() override { return 1; }
    int IsMove() override { return 0; }

    // The record of the row, made (with any rows before it) when missing; the count made into
    // *made.
    MenZRRec* Need(int row, int* made = nullptr);

private:
    CmdMenZDlg* m_pDlg;
};

class CmdMenZDlg : public VCmdCalcPanelDlg {
public:
    explicit CmdMenZDlg(const VAreaCmdDef& def);

    MenZData& Elm() const { return static_cast<MenZData&>(CalcElm()); }
    CmdMenZList* List() const { return m_pList; }
    void ShowTotal();
    void OnRoundingChanged() override;

protected:
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void InitGrids() override;
    void OnCompute() override;
    // The stored areas and points always match the rows: 確定 computes first.
    int CanCommit() override;
    void CommitPoints() override;
    int HasInput() const override;
    int PrintMenuMode() const override { return m_Def.menuMode; }
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;

private:
    const VAreaCmdDef& m_Def;
    CmdMenZList* m_pList = nullptr;
    void TakeInfo();
};
