#pragma once
// 縦断曲線計算: the dialog (title, the parameter row, the start and end rows, the computed rows)
// on the frame's panel, and its three grids, which read and write the element directly.

#include "CmdCalcBaseList.h"
#include "JDanData.h"
#include "RouteCalcCmd.h"

#include <QPointer>

class CmdJDanDlg;

enum : int {
    JDANDLG_ID_LIST0 = 3000,
    JDANDLG_ID_LIST1 = 3001,
    JDANDLG_ID_LIST = 3002,
};

class CmdJDanList0 : public CmdCalcBaseList {
    Q_OBJECT
public:
    explicit CmdJDanList0(CmdJDanDlg* dlg, QWidget* parent = nullptr);
    void InitList();

    int GetItemDrawMode(int, int column) override { return column >= 0 && column <= 4 ? 1 : 0; }
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int, int column) override { return column >= 0 && column <= 4 ? 3 : 1; }
    void GetItemTextMinMax(int, int, int& maxLength) override { maxLength = -1; }
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void InitCol(int row, int column) override;
    int IsInsert() override { return 0; }
    int IsDelete() override { return 0; }
    int IsMove() override { return 0; }
    int IsClipboard() override { return 1; }

private:
    CmdJDanDlg* m_Dlg;
    double* Value(int column) const;
};

// Row 0 the start point, row 1 the end point.
class CmdJDanList1 : public CmdCalcBaseList {
    Q_OBJECT
public:
    explicit CmdJDanList1(CmdJDanDlg* dlg, QWidget* parent = nullptr);
    void InitList();

    int GetItemDrawMode(int, int column) override { return column >= 1 && column <= 4 ? 1 : 0; }
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int, int column) override { return column == 1 || column == 2 ? 1 : 3; }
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
    CmdJDanDlg* m_Dlg;
    JDanPtRec* Row(int row) const;
};

class CmdJDanList : public CmdCalcBaseList {
    Q_OBJECT
public:
    explicit CmdJDanList(CmdJDanDlg* dlg, QWidget* parent = nullptr);
    void InitList();

    int GetItemDrawMode(int, int column) override { return column >= 1 && column <= 5 ? 1 : 0; }
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int, int column) override { return column == 1 || column == 2 ? 1 : 3; }
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int, int, int& maxLength) override { maxLength = -1; }
    int SetItemText(int, int, const CString&) override { return 1; }
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void InitRec(int) override {}
    void InitCol(int, int) override {}
    int IsInsert() override { return 0; }
    int IsDelete() override { return 0; }
    int IsMove() override { return 0; }
    int IsClipboard() override { return 0; }
    int RClickIsPupupMenu(int, int, int id) override { return id == 103 ? 1 : 0; }

private:
    CmdJDanDlg* m_Dlg;
};

class CmdJDanDlg : public RouteCalcPanelDlg {
    Q_OBJECT
public:
    CmdJDanDlg();
    ~CmdJDanDlg() override;

    JDanData& Data() const { return static_cast<JDanData&>(CalcElm()); }
    CmdJDanList0* GetList0() const { return m_List0; }
    CmdJDanList1* GetList1() const { return m_List1; }
    CmdJDanList* GetList() const { return m_List; }
    void SetActiveList(int n) { m_ActiveList = n; }
    int GetActiveList() const { return m_ActiveList; }
    void UpdatePreview(int row) { UpdateCalcFigure(row); }
    // An input that the rows depend on changed: they no longer belong to the inputs.
    void InputChanged();
    // The result grid follows the element's rows.
    void RefreshResultList();
    int Compute();
    void OnRoundingChanged() override;

protected:
    int OnCompute() override { return Compute(); }
    int HasInput() const override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;
    void InitGrids() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    QPointer<CmdJDanList0> m_List0;
    QPointer<CmdJDanList1> m_List1;
    QPointer<CmdJDanList> m_List;
    int m_ActiveList = 1;
};
