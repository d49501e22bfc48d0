/*
 * Gathers the arguments of a chooser call into one VFileDlgParam and hands it to the installed
 * dialog function, through which the chosen name also comes back.
 */
#include "VFileDlgParam.h"

#include "VFileFilter.h"

#include <utility>

namespace {

// A plain pointer, set before any static constructor of a later library can install one.
VFileDialogUi g_ui = nullptr;

} // namespace

VFileDialogUi VSetFileDialogUi(VFileDialogUi ui) { return std::exchange(g_ui, ui); }

int VFileDialog(CWnd* parent, CString* name, const CString& title, int mustExist, int allowRename, int allowDelete,
                const CString& folder, const CString& fixedExt, const CString& filter, int initialIndex)
{
    VFileDlgParam param;
    param.name = name ? *name : CString();
    param.title = title;
    param.mustExist = mustExist;
    param.allowRename = allowRename;
    param.allowDelete = allowDelete;
    param.folder = folder;
    param.fixedExt = fixedExt;
    param.count = VFileGetExtCnt(filter);
    if (param.count == 0) return 0;
    // Both lists grow in step, so index i means the same file type in each.
    for (int i = 0; i < param.count; ++i) {
        param.titles.push_back(VFileGetExtTitle(filter, i));
        param.patterns.push_back(VFileGetExt(filter, i));
    }
    param.initialIndex = initialIndex;
    // The dialog works on the copy in param, so a cancel leaves *name as it was.
    if (!g_ui || !g_ui(parent, &param)) return 0;
    if (name) *name = param.name;
    return 1;
}
