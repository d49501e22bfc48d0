#pragma once
// The arguments of the file chooser of one folder, and the call that shows it. The dialog itself
// is the user interface's (VFileDlg, which the UI half of this library installs when it loads):
// without one the call gives 0 as if cancelled.

#include "CString.h"

#include <vector>

class CWnd;

// The call's arguments, shared by VFileDialog and the dialog.
struct VFileDlgParam {
    CString name;        // the initial name; the chosen one on OK
    CString title;       // window title and caption of its messages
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

// Shows the dialog owned by parent for param; 1 when the user confirmed, param->name then chosen.
using VFileDialogUi = int (*)(CWnd* parent, VFileDlgParam* param);
// Installs the dialog (null: none); gives the previous one.
VFileDialogUi VSetFileDialogUi(VFileDialogUi ui);

// Shows the chooser for the files of folder under the file types of filter (title|pattern|...).
// 1 when the user confirmed, with *name the chosen file name (no folder); 0 otherwise, *name
// unchanged. 0 at once, without a dialog, for a filter without any entry.
int VFileDialog(CWnd* parent, CString* name, const CString& title, int mustExist, int allowRename, int allowDelete,
                const CString& folder, const CString& fixedExt, const CString& filter, int initialIndex);
