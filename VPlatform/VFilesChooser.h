#pragma once
// The open-file chooser that takes several files at once. As with the single chooser, a handler
// installed by tests answers instead of a dialog; without one the user interface's dialog answers,
// and without either the single chooser's answer (one file) stands.

#include "VChooser.h"

#include <functional>
#include <vector>

// 1 with every chosen path in the dialog's order, 0 for cancel.
using VFilesChooserHandler = std::function<int(const VFileChooserRequest& request, std::vector<CString>* paths)>;
VFilesChooserHandler VSetFilesChooserHandler(VFilesChooserHandler handler);
using VFilesChooserUi = int (*)(const VFileChooserRequest& request, std::vector<CString>* paths);
VFilesChooserUi VSetFilesChooserUi(VFilesChooserUi ui);

// 1 with at least one chosen file's full path in *paths (replaced); 0 when cancelled, *paths
// unchanged.
int VFilesChooser(const VFileChooserRequest& request, std::vector<CString>* paths);
