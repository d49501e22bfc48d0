#pragma once
// The base of the setup commands' parameter dialogs: typed number boxes for the template's custom
// rows, tooltips, a place next to the cursor when asked, and the rule that Enter only moves the
// focus on while the OK button alone commits.

#include "VCadDlgBase.h"
#include "VMessageBox.h"

#include <initializer_list>
#include <utility>

class QAbstractButton;
class QComboBox;
class VEdit;

class VSetupDlg : public VCadDlgBase {
    Q_OBJECT
public:
    VSetupDlg(const VDlgTemplate& t, CWnd* parent, int autoPos);

    VEdit* Edit(int id) const;
    QComboBox* Combo(int id) const;
    QAbstractButton* Check(int id) const;
    // The code DoModal gives back; set by the buttons that end the dialog.
    int GetResult() const { return m_result; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

    // Takes the values of the controls; false keeps the dialog open.
    virtual bool Accept() { return true; }
    void Tips(std::initializer_list<std::pair<int, const char*>> tips);
    // Ends the dialog with a result code of its own after Accept.
    void EndWith(int result);
    int IsChecked(int id) const;
    void SetChecked(int id, int on);
    void Enable(int id, bool on);

    int m_autoPos;
    int m_result = 0;
};
