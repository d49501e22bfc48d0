#pragma once
// The base of the system's fixed-size dialogs: the shared background colour taken when the dialog is initialised, themed buttons,
// tooltips on m_ToolTip, and the mouse wheel sent to the control under the cursor rather than
// the focused one.

#include "CGdiObject.h"
#include "VCadDialog.h"
#include "VCadToolTip.h"

#include <memory>

class VCadDlgBase : public VCadDialog {
    Q_OBJECT
    V_DECLARE_DYNAMIC(VCadDlgBase)
public:
    VCadDlgBase(UINT templateId, CWnd* parent);
    VCadDlgBase(const VDlgTemplate& t, CWnd* parent);
    // The dialog keeps the table it is given, so a temporary one would be read after it is gone.
    VCadDlgBase(VDlgTemplate&&, CWnd*) = delete;
    ~VCadDlgBase() override;

    static const CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(VCadDlgBase); }
    BOOL PreTranslateMessage(MSG* msg) override;
    COLORREF GetBkColor() const { return m_BkColor; }
    const CBrush* GetBkBrush() const { return m_pBkBrush.get(); }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    std::unique_ptr<CBrush> m_pBkBrush;
    COLORREF m_BkColor = 0;
    VCadToolTip m_ToolTip;
};
