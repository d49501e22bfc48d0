#pragma once
// The base of the system's resizable dialogs (controls anchored with SetResize, placement kept by name): the shared background colour taken when the dialog is initialised, themed buttons,
// tooltips on m_ToolTip, and the mouse wheel sent to the control under the cursor rather than
// the focused one.

#include "CGdiObject.h"
#include "VCadResizeDialog.h"
#include "VCadToolTip.h"

#include <memory>

class VCadResizeDlgBase : public VCadResizeDialog {
    Q_OBJECT
    V_DECLARE_DYNAMIC(VCadResizeDlgBase)
public:
    VCadResizeDlgBase(UINT templateId, CWnd* parent);
    VCadResizeDlgBase(const VDlgTemplate& t, CWnd* parent);
    // The dialog keeps the table it is given, so a temporary one would be read after it is gone.
    VCadResizeDlgBase(VDlgTemplate&&, CWnd*) = delete;
    ~VCadResizeDlgBase() override;

    static const CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(VCadResizeDlgBase); }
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
