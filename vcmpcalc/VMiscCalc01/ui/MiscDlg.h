#pragma once
// The dialogs of the small calculations on the calculation frame's panel: the frame does the
// buttons, 確定, CSV, HTML and printing; these add their grids (each a column table on the one
// grid of the plug-in), 計算 and, for the resection, the side and the points 確定 enters.

#include "MiscData.h"
#include "MiscList.h"
#include "VCmdCalcPanelDlg.h"
#include "VCmdCalcSideDlg.h"

#include <QPointer>

#include <memory>
#include <vector>

// Control ids of the templates: the grids from 3001 on, the side buttons of the resection.
enum : int {
    MISCDLG_ID_GRID = 3001,
    MISCDLG_ID_RIGHT = 5002,
    MISCDLG_ID_LEFT = 5003,
};

class VMiscDlg : public VCmdCalcPanelDlg {
    Q_OBJECT
public:
    // figure: the calculation has a printed figure (else 印刷 offers the report only).
    VMiscDlg(const VDlgTemplate& t, std::unique_ptr<VSurvCompElm> elm, bool figure);

    VSurvCompElm& Elm() const { return CalcElm(); }
    // The dialog's own grids in grid order, then those of its side panels.
    VMiscList* List(int i) const;
    int ListNum() const { return GetGridNum() + static_cast<int>(m_Side.size()); }
    // A grid of a side panel over this dialog's element: it follows every change as the own do.
    void AddSideList(VMiscList* list) { m_Side.emplace_back(list); }

    // Something was typed: inputs (not only a name) make the results out of date.
    virtual void Changed(bool inputs);
    void RedrawGrids();

    // The name a new line row of rows takes: the one after the line above's in the user's
    // numbering; empty while the numbering is off or there is no line above.
    template <class Row> CString NameAfterRow(const std::vector<Row>& rows, int row)
    {
        return row > 0 && row <= static_cast<int>(rows.size()) ? NameAfter(rows[static_cast<size_t>(row) - 1].name)
                                                               : CString();
    }
    CString NameAfter(const CString& above);

protected:
    // The grid a template control id stands for, -1 for none.
    virtual int GridIndex(int id) const { return id - MISCDLG_ID_GRID; }
    // Grid i of the template, in control order.
    virtual VMiscGridDef GridDef(int i) = 0;
    // Inputs changed: the calculation marks its results out of date.
    virtual void Invalidate() {}
    // The reduction; a message, when not empty, names the rows it could not compute.
    virtual VMiscOutcome Compute() = 0;

    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void InitGrids() override;
    int OnCompute() override;

private:
    std::vector<QPointer<VMiscList>> m_Side;
};

class CmdHensinKDlg : public VMiscDlg {
    Q_OBJECT
public:
    CmdHensinKDlg();
    HensinKData& Data() const { return static_cast<HensinKData&>(CalcElm()); }
    // The reduced values, shown in the result panel.
    VMiscGridDef ResultGrid();

protected:
    VMiscGridDef GridDef(int i) override;
    VMiscOutcome Compute() override { return Data().Compute(); }
};

// The eccentric station's result panel: the reduced values of the rows the input grid enters.
class CmdHensinKDlg2 : public VCmdCalcSideDlg {
    Q_OBJECT
public:
    explicit CmdHensinKDlg2(CmdHensinKDlg* dlg) : m_Dlg(dlg) {}
    VMiscList* GetList() const { return static_cast<VMiscList*>(GetGrid()); }

protected:
    CmdCalcBaseList* MakeGrid(QWidget* parent) override;
    void InitGrid() override;

private:
    CmdHensinKDlg* m_Dlg;
};

class CmdHensinMDlg : public VMiscDlg {
    Q_OBJECT
public:
    CmdHensinMDlg();
    HensinMData& Data() const { return static_cast<HensinMData&>(CalcElm()); }

protected:
    VMiscGridDef GridDef(int i) override;
    VMiscOutcome Compute() override { return Data().Compute(); }
};

class CmdKouhoDlg : public VMiscDlg {
    Q_OBJECT
public:
    CmdKouhoDlg();
    KouhoData& Data() const { return static_cast<KouhoData&>(CalcElm()); }
    void SetLeft(bool left);
    // The station anew from A and B, after every change.
    void Changed(bool inputs) override;

protected:
    VMiscGridDef GridDef(int i) override;
    VMiscOutcome Compute() override;
    void InitGrids() override;
    BOOL OnCommand(UINT id) override;
    void CommitPoints() override;
    void FillPickedRow(const VCmdCalcPick& pick) override;

private:
    // A name typed into row: A or B take the stored point of that name.
    int NamePoint(int row, const CString& text);
};

class CmdSuijunDlg : public VMiscDlg {
    Q_OBJECT
public:
    CmdSuijunDlg();
    SuijunData& Data() const { return static_cast<SuijunData&>(CalcElm()); }

protected:
    VMiscGridDef GridDef(int i) override;
    void Invalidate() override { Data().Invalidate(); }
    VMiscOutcome Compute() override { return Data().Compute(); }

private:
    VMiscGridDef SightGrid();
};
