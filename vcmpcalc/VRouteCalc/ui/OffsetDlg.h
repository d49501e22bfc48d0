#pragma once
// オフセット: the dialog (title, the signless-offset check box, the baseline grid of the IP and
// the origin, the point grid) on the frame's panel, and its two grids. The grids keep no data of
// their own: cells are read from the element and entries written straight into it.

#include "OffsetData.h"
#include "RouteCalcCmd.h"
#include "VCalcGrid.h"

#include <QPointer>

class CmdOffsetDlg;

enum : int {
    OFFSETDLG_ID_LIST0 = 3000,
    OFFSETDLG_ID_LIST = 3001,
    OFFSETDLG_ID_UNSIGNED = 14008,
};

// Row 0 the IP, row 1 the origin.
class CmdOffsetList0 : public VCalcGrid {
    Q_OBJECT
public:
    explicit CmdOffsetList0(CmdOffsetDlg* dlg, QWidget* parent = nullptr);
    void InitList();

private:
    CmdOffsetDlg* m_Dlg;
    OffsetPtRec* Row(int row) const;
    int SetName(int row, const CString& text);
};

class CmdOffsetList : public VCalcGrid {
    Q_OBJECT
public:
    explicit CmdOffsetList(CmdOffsetDlg* dlg, QWidget* parent = nullptr);
    void InitList();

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
    // A baseline value changed: the results shown no longer belong to it.
    void BaselineChanged();

protected:
    // 計算: 0 when the baseline cannot be built (after the message).
    int OnCompute() override;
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
};

// オフセット: the plug-in's command 4 with the offset dialog on the frame's panel.
using VCadOpsOffset = RouteCalcDlgCmd<CmdOffsetDlg, 4>;
