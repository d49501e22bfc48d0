#pragma once
// 縦断曲線計算: the dialog (title, the parameter row, the start and end rows, the computed rows)
// on the frame's panel, and its three grids, which read and write the element directly.

#include "JDanData.h"
#include "RouteCalcCmd.h"
#include "VCalcGrid.h"

#include <QPointer>

class CmdJDanDlg;

enum : int {
    JDANDLG_ID_LIST0 = 3000,
    JDANDLG_ID_LIST1 = 3001,
    JDANDLG_ID_LIST = 3002,
};

class CmdJDanList0 : public VCalcGrid {
    Q_OBJECT
public:
    explicit CmdJDanList0(CmdJDanDlg* dlg, QWidget* parent = nullptr);
    void InitList();

private:
    CmdJDanDlg* m_Dlg;
};

// Row 0 the start point, row 1 the end point.
class CmdJDanList1 : public VCalcGrid {
    Q_OBJECT
public:
    explicit CmdJDanList1(CmdJDanDlg* dlg, QWidget* parent = nullptr);
    void InitList();

private:
    CmdJDanDlg* m_Dlg;
    JDanPtRec* Row(int row) const;
    int SetName(int row, const CString& text);
};

class CmdJDanList : public VCalcGrid {
    Q_OBJECT
public:
    explicit CmdJDanList(CmdJDanDlg* dlg, QWidget* parent = nullptr);
    void InitList();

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
    // An input that the rows depend on changed: they no longer belong to the inputs.
    void InputChanged();
    // The result grid follows the element's rows.
    void RefreshResultList();

protected:
    int OnCompute() override;
    int HasInput() const override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;
    void InitGrids() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    QPointer<CmdJDanList0> m_List0;
    QPointer<CmdJDanList1> m_List1;
    QPointer<CmdJDanList> m_List;
};

// 縦断曲線計算: the plug-in's command 3 with the vertical-curve dialog on the frame's panel.
using VCadOpsJDan = RouteCalcDlgCmd<CmdJDanDlg, 3>;
