#pragma once
// A calculation command with a side panel beside its panel dialog: the side panel's window on its
// own pane, captioned with the calculation's name, made when the pane asks for it and gone when
// the command ends. While the side panel's grid has the keyboard the row and clipboard commands
// are its own.

#include "VCmdCalcCmd.h"
#include "VCmdCalcSideDlg.h"

#include <memory>

class VCmdCalcSideCmd : public VCmdCalcCmd {
public:
    VCmdCalcSideCmd(VDocMgr* manager, std::unique_ptr<VCmdCalcPanelDlg> dlg, VGdbRec* rec, const CString& layoutKey,
                    UINT sidePane);
    ~VCmdCalcSideCmd() override;

    // The side panel, made over the panel dialog once the command has it.
    void SetSide(std::unique_ptr<VCmdCalcSideDlg> side) { m_Side = std::move(side); }
    VCmdCalcSideDlg& GetSide() const { return *m_Side; }

    void Begin() override;
    void End() override;
    int GetCmdPanelType(UINT pane) override;
    CWnd* GetCmdPanelAttachUserWnd(UINT pane) override;
    void OnViewCommand(UINT id) override;
    void OnUpdateViewCommand(CCmdUI* ui) override;

protected:
    // The side panel's grid while it has the keyboard; null otherwise.
    CmdCalcBaseList* FocusedSide() const;

private:
    UINT m_SidePane;
    std::unique_ptr<VCmdCalcSideDlg> m_Side;

    void CloseSide();
};
