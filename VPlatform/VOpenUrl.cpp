#include "VOpenUrl.h"

#include <utility>

namespace {

// A plain pointer, set before any static constructor of a later library can install one.
VOpenUrlUi g_ui = nullptr;

} // namespace

VOpenUrlUi VSetOpenUrlUi(VOpenUrlUi ui) { return std::exchange(g_ui, ui); }

int VOpenUrl(const QUrl& url) { return g_ui ? g_ui(url) : 0; }
