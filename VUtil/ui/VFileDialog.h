#pragma once
// The file chooser: the files of one folder, filtered by the chosen file type; a file is picked
// from the list or typed, and listed files may be renamed in place or deleted. The dialog never
// leaves its folder and gives back the name alone. It is the dialog VFileDialog shows: this
// library installs it when it loads.

#include "CObject.h"
#include "CString.h"
#include "CWnd.h"
#include "VFileDlgParam.h"
#include "VFileList.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// Control ids of the dialog.
enum : int {
    IDC_VFILEDLG_DELETE = 19000,
    IDC_VFILEDLG_NAME = 19001,
    IDC_VFILEDLG_TYPE = 19002,
    IDC_VFILEDLG_LIST = 19003,
};

class VFileDlg : public QDialog, public CObject {
    Q_OBJECT
    V_DECLARE_DYNAMIC(VFileDlg)
public:
    VFileDlg(VFileDlgParam* param, QWidget* parent = nullptr);
    ~VFileDlg() override;

protected:
    void FillFileList(int entry);
    CString GetInputName() const;
    void OnOK();
    void OnClickFileList();
    void OnDblClkFileList();
    void OnSelChangeFileType();
    void OnDeleteFile();
    // Gives true when the edited name is taken; text is null when the edit was cancelled.
    bool OnEndLabelEditFileList(int item, const CString* text);

private:
    CString PathOf(const CString& name) const;
    // A name with a folder in it is refused with a message under caption.
    bool RefuseOutsideName(const CString& name, const CString& caption);
    int Ask(const CString& text, const CString& caption, unsigned type);

    VFileDlgParam* m_param;
    VFileList m_files;
    CWnd m_wnd;
    QLineEdit* m_name = nullptr;
    QComboBox* m_type = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_delete = nullptr;
    bool m_dblClk = false;
};
