#pragma once
// The file chooser: the files of one folder, filtered by the chosen file type; a file is picked
// from the list or typed, and listed files may be renamed in place or deleted. The dialog never
// leaves its folder and gives back the name alone.

#include "CObject.h"
#include "CString.h"
#include "CWnd.h"
#include "VFileList.h"

#include <QDialog>

#include <vector>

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

// The call's arguments, shared by VFileDialog and the dialog.
struct VFileDlgParam {
    CString name;     // the initial name; the chosen one on OK
    CString title;    // window title and caption of its messages
    int mustExist = 0;   // non-zero: opening, the file must exist; 0: saving, overwriting asks
    int allowRename = 0; // listed files may be renamed in place
    int allowDelete = 0; // the Delete button is enabled
    CString folder;
    CString fixedExt; // when set, replaces the extension of a typed name (no dot added)
    int count = 0;
    std::vector<CString> titles;
    std::vector<CString> patterns;
    int initialIndex = 0;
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

// Shows the chooser for the files of folder under the file types of filter (title|pattern|...).
// 1 when the user confirmed, with *name the chosen file name (no folder); 0 otherwise, *name
// unchanged. 0 at once, without a dialog, for a filter without any entry.
int VFileDialog(CWnd* parent, CString* name, const CString& title, int mustExist, int allowRename, int allowDelete,
                const CString& folder, const CString& fixedExt, const CString& filter, int initialIndex);
