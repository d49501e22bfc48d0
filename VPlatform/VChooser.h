#pragma once
// The system's file, folder and colour choosers. A handler installed by tests answers instead of a
// dialog, as with message boxes, so no test needs a screen; without a handler the dialog is the one
// the user interface installed (Qt's, once the UI half of the platform is loaded), and without
// either the chooser gives 0 as if cancelled.

#include "CString.h"
#include "VTypes.h"

#include <functional>

class CWnd;

// Option flags of the file chooser.
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

struct VFileChooserRequest {
    CWnd* parent = nullptr;
    int open = 1;          // 1 an open dialog (the file must exist), 0 a save dialog
    CString title;         // empty: the dialog's own title
    CString filter;        // "title (*.ext)|*.ext|...|" pairs ending with "||"
    CString defExt;        // added, with a dot, to a name typed without extension
    CString initialName;   // a name or a full path
    CString initialFolder; // empty: the folder of the initial name, else the current folder
    DWORD flags = 0;
    int* filterIndex = nullptr; // the filter shown first (from 0), and on OK the one chosen
};

// Answers a request instead of a dialog: 1 with the chosen full path in *path, 0 for cancel.
using VFileChooserHandler = std::function<int(const VFileChooserRequest& request, CString* path)>;
VFileChooserHandler VSetFileChooserHandler(VFileChooserHandler handler);
// The real dialogs, answering as the handlers do; each setter gives the one installed before.
using VFileChooserUi = int (*)(const VFileChooserRequest& request, CString* path);
VFileChooserUi VSetFileChooserUi(VFileChooserUi ui);

// 1 with the chosen file's full path in *path (the default extension added when the typed name has
// none); 0 when cancelled, *path unchanged.
int VFileChooser(const VFileChooserRequest& request, CString* path);
// The extension a default-extension text stands for, without dot: "csv" for "csv", ".csv" and
// "*.csv"; empty for one that names none ("*", "*.*").
CString VFileChooserSuffix(const CString& defExt);
// Where a file dialog opens: the request's folder (a stored file path stands for its folder), else
// the folder of an absolute initial name, else the folder the last dialog was confirmed in, else
// the user's documents; never the process's current folder, which is the program's.
CString VFileChooserStartFolder(const VFileChooserRequest& request);
// Keeps the folder of a path confirmed in a file dialog for the next dialog without one.
void VFileChooserKeepFolder(const CString& path);

// The folder browser: 1 with the chosen folder's full path in *folder, 0 when cancelled.
using VFolderChooserHandler = std::function<int(const CString& title, const CString& start, CString* folder)>;
VFolderChooserHandler VSetFolderChooserHandler(VFolderChooserHandler handler);
using VFolderChooserUi = int (*)(CWnd* parent, const CString& title, const CString& start, CString* folder);
VFolderChooserUi VSetFolderChooserUi(VFolderChooserUi ui);
int VFolderChooser(CWnd* parent, const CString& title, const CString& start, CString* folder);

// The colour selection: 1 with the chosen colour in *chosen, 0 when cancelled (*chosen unchanged).
using VColorChooserHandler = std::function<int(COLORREF current, COLORREF* chosen)>;
VColorChooserHandler VSetColorChooserHandler(VColorChooserHandler handler);
using VColorChooserUi = int (*)(CWnd* parent, COLORREF current, COLORREF* chosen);
VColorChooserUi VSetColorChooserUi(VColorChooserUi ui);
int VColorChooser(CWnd* parent, COLORREF current, COLORREF* chosen);
