#pragma once
// The base of the correction dialogs that set values by hand: OK and Cancel sent to the top
// command (the dialog never closes itself), the preview switch 21029 and the reset 21030 with
// its question, tooltips, and the place next to the cursor.

#include "VCadDlgBase.h"

class VDocMgr;

constexpr int VIMGVALUEDLG_PREVIEW = 21029;
constexpr int VIMGVALUEDLG_RESET = 21030;

class VImgValueDlg : public VCadDlgBase {
    Q_OBJECT
public:
    VImgValueDlg(const VDlgTemplate& t, CWnd* parent, VDocMgr* manager, int* preview);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    void OnCancel() override;
    // Every value 0, shown.
    virtual void Reset() = 0;
    // A value changed: the command recomputes its preview.
    void Changed();

private:
    VDocMgr* m_man;
    int* m_preview;
};
