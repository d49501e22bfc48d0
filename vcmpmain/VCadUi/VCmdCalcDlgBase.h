#pragma once
// The panel dialog of every calculation command: a row of up to ten picture buttons with tooltips,
// whose commands (ids 4000 to 4100) all arrive at OnVCCDBaseCommand. Return and Escape never close
// a panel; the command that owns it ends it.

#include "CCmdUI.h"
#include "CGdiObject.h"
#include "VCadDialog.h"
#include "VCadPictureButton.h"
#include "VCadToolTip.h"

#include <memory>

constexpr UINT VCMDCALC_BTN_FIRST = 4000;
constexpr UINT VCMDCALC_BTN_LAST = 4100;
constexpr int VCMDCALC_BTN_SLOTS = 10;
// The extended style of every panel button.
constexpr DWORD VCMDCALC_BTN_STYLE = 0x12;

class VCmdCalcDlgBase : public VCadDialog {
    Q_OBJECT
    V_DECLARE_DYNAMIC(VCmdCalcDlgBase)
public:
    VCmdCalcDlgBase(UINT templateId, CWnd* parent);
    VCmdCalcDlgBase(const VDlgTemplate& t, CWnd* parent);
    // The dialog keeps the table it is given, so a temporary one would be read after it is gone.
    VCmdCalcDlgBase(VDlgTemplate&&, CWnd*) = delete;
    ~VCmdCalcDlgBase() override;

    static const CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(VCmdCalcDlgBase); }
    // The tooltip of a panel button; empty for an id without one.
    virtual CString GetBtnHintText(UINT id);
    BOOL PreTranslateMessage(MSG* msg) override;
    // Asks OnUpdateVCCDBaseCommand about every panel button and applies the answers.
    void UpdateDialogControls();

    COLORREF GetBkColor() const { return m_BkColor; }
    const VCadToolTip& GetToolTip() const { return m_ToolTip; }
    const VCadPictureButton& GetBtn(int slot) const { return m_Btn[slot]; }

protected:
    virtual void OnVCCDBaseCommand(UINT id);
    virtual void OnUpdateVCCDBaseCommand(CCmdUI* cmdUI);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(UINT id) override;

    UINT m_BtnId[VCMDCALC_BTN_SLOTS];
    VCadPictureButton m_Btn[VCMDCALC_BTN_SLOTS];
    std::unique_ptr<CBrush> m_pBkBrush;
    COLORREF m_BkColor = 0;
    VCadToolTip m_ToolTip;
};
