#pragma once
// A calculation command with side panels beside its panel dialog: each side panel's window on its
// own pane, captioned with its role after the calculation's name, made when the pane asks for it and gone when
// the command ends. While a side panel's grid has the keyboard the row and clipboard commands
// are its own.

#include "VCmdCalcCmd.h"
#include "VCmdCalcSideDlg.h"

#include <memory>
#include <utility>
#include <vector>

class VCmdCalcSideCmd : public VCmdCalcCmd {
public:
    // sidePane: the pane of the side panel SetSide gives; a command of several side panels adds
    // each with AddSide.
    VCmdCalcSideCmd(VDocMgr* manager, std::unique_ptr<VCmdCalcPanelDlg> dlg, VGdbRec* rec, const CString& layoutKey,
                    UINT sidePane = 0);
    ~VCmdCalcSideCmd() override;

    // The side panel, made over the panel dialog once the command has it; role names what it
    // shows in its pane's caption ("計算結果").
    void SetSide(std::unique_ptr<VCmdCalcSideDlg> side, const char* role)
    {
        AddSide(m_SidePane, role, std::move(side));
    }
    VCmdCalcSideDlg& GetSide() const { return *GetSideOn(m_SidePane); }
    // A side panel on pane; null for a pane without one.
    void AddSide(UINT pane, const char* role, std::unique_ptr<VCmdCalcSideDlg> side);
    VCmdCalcSideDlg* GetSideOn(UINT pane) const;
    // A side panel of class S made from args on pane, the command owning it; the panel made.
    template <class S, class... Args> S* MakeSide(UINT pane, const char* role, Args&&... args)
    {
        auto side = std::make_unique<S>(std::forward<Args>(args)...);
        S* made = side.get();
        AddSide(pane, role, std::move(side));
        return made;
    }

    void End() override;
    int GetCmdPanelType(UINT pane) override;
    CWnd* GetCmdPanelAttachUserWnd(UINT pane) override;
    CString GetPanelTitle(UINT pane) override;
    void OnViewCommand(UINT id) override;
    void OnUpdateViewCommand(CCmdUI* ui) override;
    void OnCmdMessage(UINT code, WPARAM w, LPARAM l) override;

protected:
    // The side panel's grid that has the keyboard; null when none has.
    CmdCalcBaseList* FocusedSide() const;

private:
    struct Side {
        UINT pane;
        const char* role;
        std::unique_ptr<VCmdCalcSideDlg> dlg;
    };
    const Side* SideOn(UINT pane) const;
    UINT m_SidePane;
    std::vector<Side> m_Sides;

    void CloseSides();
};
