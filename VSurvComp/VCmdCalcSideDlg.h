#pragma once
// A side panel of a calculation command: one grid, over the command's panel dialog's element,
// filling the panel. Enter moves the focus on and nothing closes it; the command's panel dialog
// keeps the buttons. A calculation says which grid it shows and how it is set up.

#include "CmdCalcBaseList.h"
#include "VCmdCalcDlgBase.h"

#include <QPointer>

class VCmdCalcSideDlg : public VCmdCalcDlgBase {
    Q_OBJECT
public:
    VCmdCalcSideDlg();
    ~VCmdCalcSideDlg() override;
    BOOL DestroyWindow() override;
    CmdCalcBaseList* GetGrid() const { return m_Grid.data(); }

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
};
