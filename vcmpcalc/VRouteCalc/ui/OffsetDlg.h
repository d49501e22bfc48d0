#pragma once
// オフセット: the dialog (title, the signless-offset check box, the baseline grid of the IP and
// the origin, the point grid) on the frame's panel, and its two grids. The grids keep no data of
// their own: cells are read from the element and entries written straight into it.

#include "CmdCalcBaseList.h"
#include "OffsetData.h"
#include "RouteCalcCmd.h"

#include <QPointer>

class CmdOffsetDlg;

enum : int {
    OFFSETDLG_ID_LIST0 = 3000,
    OFFSETDLG_ID_LIST = 3001,
    OFFSETDLG_ID_UNSIGNED = 14008,
};

// Row 0 the IP, row 1 the origin.
class CmdOffsetList0 : public CmdCalcBaseList {
    Q_OBJECT
public:
    explicit CmdOffsetList0(CmdOffsetDlg* dlg, QWidget* parent = nullptr);
    void InitList();

    int GetItemDrawMode(int, int column) override { return column >= 1 && column <= 5 ? 1 : 0; }
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int, int column) override { return column >= 2 ? 3 : 1; }
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int, int, int& maxLength) override { maxLength = -1; }
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void ReturnClick(int row, int column) override;
    void InitCol(int row, int column) override;
    int IsInsert() override { return 0; }
    int IsDelete() override { return 0; }
    int IsMove() override { return 0; }
    int IsClipboard() override { return 1; }

private:
    CmdOffsetDlg* m_Dlg;
    OffsetPtRec* Row(int row) const;
    int SetName(int row, const CString& text);
};

class CmdOffsetList : public CmdCalcBaseList {
    Q_OBJECT
public:
    explicit CmdOffsetList(CmdOffsetDlg* dlg, QWidget* parent = nullptr);
    void InitList();

    int GetItemDrawMode(int, int column) override { return column >= 1 && column <= 5 ? 1 : 0; }
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int, int column) override { return column == 1 ? 1 : 3; }
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int, int, int& maxLength) override { maxLength = -1; }
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void ReturnClick(int row, int column) override;
    void InitRec(int row) override;
    void InitCol(int row, int column) override;
    int IsInsert() override { return 1; }
    int IsDelete() override { return 1; }
    int IsClipboard() override { return 1; }
    int IsMove() override { return 0; }

private:
    CmdOffsetDlg* m_Dlg;
    OffsetData& Data() const;
    int SetName(int row, const CString& text);
};

class CmdOffsetDlg : public RouteCalcPanelDlg {
    Q_OBJECT
public:
    CmdOffsetDlg();
    ~CmdOffsetDlg() override;

    OffsetData& Data() const { return static_cast<OffsetData&>(CalcElm()); }
    CmdOffsetList0* GetList0() const { return m_List0; }
    CmdOffsetList* GetList() const { return m_List; }
    // 1 the baseline grid, 0 the point grid: the grid used last.
    void SetActiveList(int n) { m_ActiveList = n; }
    int GetActiveList() const { return m_ActiveList; }
    void UpdatePreview(int row) { UpdateCalcFigure(row); }
    // A baseline value changed: the results shown no longer belong to it.
    void BaselineChanged();
    // 計算: 0 when the baseline cannot be built (after the message).
    int Compute();
    void OnRoundingChanged() override;

protected:
    int OnCompute() override { return Compute(); }
    int HasInput() const override;
    void CommitPoints() override;
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;
    void InitGrids() override;
    BOOL OnCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    QPointer<CmdOffsetList0> m_List0;
    QPointer<CmdOffsetList> m_List;
    int m_ActiveList = 1;
};
