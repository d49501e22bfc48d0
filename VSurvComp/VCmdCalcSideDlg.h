#pragma once
// A side panel of a calculation command: one grid, over the command's panel dialog's element,
// filling the panel. Enter moves the focus on and nothing closes it; the command's panel dialog
// keeps the buttons. A calculation says which grid it shows and how it is set up; the grid's
// columns widen to their texts when the panel opens. A command's own panel of one grid below its
// buttons is the same panel on a template of its own.

#include "CmdCalcBaseList.h"
#include "VCmdCalcDlgBase.h"

#include <QPointer>

// The grid's item on a side panel's template.
constexpr int kVCmdCalcSideGridId = 3000;

class VCmdCalcSideDlg : public VCmdCalcDlgBase {
    Q_OBJECT
public:
    VCmdCalcSideDlg();
    // A template whose grid is item kVCmdCalcSideGridId, anywhere on it: the grid keeps its
    // corner and fills the panel down and across to a margin as wide as its left one.
    explicit VCmdCalcSideDlg(const VDlgTemplate& tmpl);
    ~VCmdCalcSideDlg() override;
    BOOL DestroyWindow() override;
    CmdCalcBaseList* GetGrid() const { return m_Grid.data(); }
    // As wide as every column of the grid asks, as high as the panel was designed: a docked pane
    // opens at the size its grid needs, as the panel dialog's does.
    QSize sizeHint() const override;

protected:
    virtual CmdCalcBaseList* MakeGrid(QWidget* parent) = 0;
    virtual void InitGrid() = 0;
    BOOL OnInitDialog() override;
    void OnOK() override { focusNextChild(); }
    void OnCancel() override {}
    void OnVCCDBaseCommand(UINT) override {}
    void OnUpdateVCCDBaseCommand(CCmdUI*) override {}
    void resizeEvent(QResizeEvent* event) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    QPointer<CmdCalcBaseList> m_Grid;
    QSize m_DesignSize;
};

// A side panel over one grid of its own class, made as Grid(dlg, args..., parent) over the panel
// dialog dlg; the cursor starts on the first row after the row number.
template <class Grid, class Dlg, auto... Args> class VCmdCalcGridSide : public VCmdCalcSideDlg {
public:
    explicit VCmdCalcGridSide(Dlg* dlg) : m_Dlg(dlg) {}
    Grid* GetList() const { return static_cast<Grid*>(GetGrid()); }

protected:
    CmdCalcBaseList* MakeGrid(QWidget* parent) override { return new Grid(m_Dlg, Args..., parent); }
    void InitGrid() override
    {
        GetList()->InitList();
        GetList()->SetCurPos(0, 1);
    }

private:
    Dlg* m_Dlg;
};
