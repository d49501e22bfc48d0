/*
 * Asks for several files from the first source that is set: the installed handler, then the user
 * interface's function, then the single-file chooser, whose one path becomes a list of one.
 */
#include "VFilesChooser.h"

namespace {

VFilesChooserHandler& FilesHandler()
{
    static VFilesChooserHandler handler;
    return handler;
}
VFilesChooserUi g_filesUi = nullptr;

} // namespace

VFilesChooserHandler VSetFilesChooserHandler(VFilesChooserHandler handler)
{
    VFilesChooserHandler old = FilesHandler();
    FilesHandler() = std::move(handler);
    return old;
}

VFilesChooserUi VSetFilesChooserUi(VFilesChooserUi ui)
{
    VFilesChooserUi old = g_filesUi;
    g_filesUi = ui;
    return old;
}

int VFilesChooser(const VFileChooserRequest& request, std::vector<CString>* paths)
{
    // Answers gather in a local list, so a cancelled or empty one leaves the caller's paths alone.
    if (!paths) return 0;
    std::vector<CString> chosen;
    int ok = 0;
    if (FilesHandler()) {
        ok = FilesHandler()(request, &chosen);
    } else if (g_filesUi) {
        ok = g_filesUi(request, &chosen);
    } else {
        CString one;
        ok = VFileChooser(request, &one);
        if (ok) chosen.push_back(one);
    }
    if (!ok || chosen.empty()) return 0;
    *paths = std::move(chosen);
    return 1;
}
