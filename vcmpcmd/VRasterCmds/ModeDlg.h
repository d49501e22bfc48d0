#pragma once
// The area mode of the image commands: the output form (paper area, rectangle, image) and the
// filter form (rectangle, polygon, whole image). Three buttons and キャンセル.

#include "VCadDlgBase.h"

constexpr int MODEDLG_FORM_OUTPUT = 0;
constexpr int MODEDLG_FORM_FILTER = 1;
constexpr int MODEDLG_BTN1 = 27015;
constexpr int MODEDLG_BTN2 = 27019;
constexpr int MODEDLG_BTN3 = 27020;

// In a namespace of its own: the edit commands' base has an area-mode dialog of the same name, and
// both reach one process.
namespace VRaster {

class ModeDlg : public VCadDlgBase {
    Q_OBJECT
public:
    ModeDlg(int form, int atCursor, CWnd* parent);

    int GetResult() const { return m_result; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    void OnCancel() override;

private:
    int m_form;
    int m_atCursor;
    int m_result = -1;
};

} // namespace VRaster

// -1 when cancelled, else 0, 1 or 2 for the first, second or third button.
int ShowModeDlg(int form, int atCursor, CWnd* parent);
