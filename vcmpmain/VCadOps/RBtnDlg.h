#pragma once
// The small floating window that offers a command's eight right-button gesture items as buttons.
// It belongs to one command, which creates, shows, refreshes and destroys it; the window asks the
// command for each item and passes key presses to it. Its position is kept per user.

#include "CPoint.h"
#include "VCadDlgBase.h"

class QPushButton;
class VCadOpsEvent;

constexpr UINT RBTNDLG_FIRST_BTN = 19001;
constexpr int RBTNDLG_BTN_NUM = 8;

class RBtnDlg : public VCadDlgBase {
    Q_OBJECT
public:
    RBtnDlg(VCadOpsEvent* event, CWnd* view);
    ~RBtnDlg() override;

    // Re-reads every item's id and title from the command.
    void ResetBtn();
    const CPoint& GetPos() const { return m_Pos; }
    // The button of item i (0 to 7); null before the window is created.
    QPushButton* GetBtn(int i) const;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(UINT id) override;

private:
    VCadOpsEvent* m_pEvent;
    CPoint m_Pos;
    QWidget* m_pView;
};
