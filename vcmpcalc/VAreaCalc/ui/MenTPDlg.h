#pragma once
// 三角多角計算: a network of triangles measured in the field. Two known points start it (the first
// grid); every triangle (the second grid) stands on two points already in the network and is given
// by its two other sides, and the computation places its apex and takes its area. Network points
// are numbered from 1 in the grids: the two base points, then each triangle's apex.

#include "AreaDlg.h"
#include "AreaRecList.h"
#include "TRIPolyData.h"

enum : int {
    MENTPDLG_ID_BASEGRID = 2002,
};

// The triangle grid's columns.
enum : int {
    MENTPCOL_LABEL = 1,
    MENTPCOL_PNO1 = 2,
    MENTPCOL_PNO2 = 3,
    MENTPCOL_SIDE1 = 4,
    MENTPCOL_SIDE2 = 5,
    MENTPCOL_NAME = 6,
    MENTPCOL_X = 7,
    MENTPCOL_Y = 8,
    MENTPCOL_BASE = 9,
    MENTPCOL_HEIGHT = 10,
    MENTPCOL_AREA = 11,
    MENTPCOL_COUNT = 12,
};

extern const VDlgTemplate kAreaMenTPTemplate;

class CmdMenTPDlg;

// The two base points, one row each.
class CmdMenTPList0 : public VCalcGrid {
public:
    CmdMenTPList0(CmdMenTPDlg* dlg, QWidget* parent);
    void InitList();

private:
    CmdMenTPDlg* m_pDlg;
    int SetName(int row, const CString& text);
};

class CmdMenTPList : public VAreaRecList<TRIPolyData> {
public:
    CmdMenTPList(CmdMenTPDlg* dlg, QWidget* parent);
    void InitList();

private:
    CmdMenTPDlg* m_pDlg;
    void SetLabel(int row, const CString& text);
    int SetApexName(int row, const CString& text);
};

class CmdMenTPDlg : public VAreaGridDlg<CmdMenTPDlg, CmdMenTPList, TRIPolyData> {
public:
    using VAreaGridDlg::VAreaGridDlg;

    CmdMenTPList0* BaseList() const { return m_pBase; }
    // The total into 5001 and the triangles repainted.
    void ShowTotal() override;
    // A base point changed: the network's results no longer hold.
    void BaseChanged();

protected:
    void Rounded() override { Elm().ReCalcMen(); }
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void InitGrids() override;
    int OnCompute() override;
    void CommitPoints() override;
    int HasInput() const override;
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;

private:
    CmdMenTPList0* m_pBase = nullptr;
};
