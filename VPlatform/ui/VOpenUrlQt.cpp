// The desktop behind VOpenUrl, installed when the UI half of the platform loads.

#include "VOpenUrl.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

int DesktopOpen(const QUrl& url) { return QDesktopServices::openUrl(url) ? 1 : 0; }

[[maybe_unused]] const bool kInstalled = (VSetOpenUrlUi(DesktopOpen), true);

} // namespace
