#pragma once
// The panels of the point calculations on the calculation frame's panel (the frame does the
// buttons, 確定, CSV, HTML and printing): the base-point grid above the row grid for the four
// calculations with a base, the row grid alone for １点方向と距離; 計算, the picks into the base
// points or the given points of the rows, the nearest computed row for a plain click, and the
// points 確定 enters.

#include "ShiftData.h"
#include "ShiftList.h"
#include "VCmdCalcPanelDlg.h"

#include <memory>

enum : int {
    VSHIFTDLG_ID_BASE = 3000,
    VSHIFTDLG_ID_ROWS = 3001,
};

class VShiftDlg : public VCmdCalcPanelDlg {
    Q_OBJECT
public:
    VShiftDlg(const VDlgTemplate& t, std::unique_ptr<VShiftData> elm);
    ~VShiftDlg() override;

    VShiftData& Elm() const { return static_cast<VShiftData&>(CalcElm()); }
    // Null for a calculation without base points.
    VShiftBaseData* BaseElm() const { return dynamic_cast<VShiftBaseData*>(&CalcElm()); }
    VShiftBaseList* BaseList() const { return m_Base; }
    VShiftRowList* RowList() const { return m_Rows; }

    // A base value changed: the results no longer match; the grids and the figure show it.
    void BaseChanged();

protected:
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void InitGrids() override;
    int OnCompute() override;
    void CommitPoints() override;
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;

private:
    VShiftBaseList* m_Base = nullptr;
    VShiftRowList* m_Rows = nullptr;
};

class CmdVMoveDlg : public VShiftDlg {
    Q_OBJECT
public:
    CmdVMoveDlg();
};
class CmdPMoveDlg : public VShiftDlg {
    Q_OBJECT
public:
    CmdPMoveDlg();
};
class CmdVertDlg : public VShiftDlg {
    Q_OBJECT
public:
    CmdVertDlg();
};
class CmdAtoDDlg : public VShiftDlg {
    Q_OBJECT
public:
    CmdAtoDDlg();
};
class CmdDivPtDlg : public VShiftDlg {
    Q_OBJECT
public:
    CmdDivPtDlg();
};
