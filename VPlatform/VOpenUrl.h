#pragma once
// Handing a file or an address to the desktop's application for it. Code without a user
// interface asks through here; the UI half of the platform installs the desktop when it loads, and
// without it nothing opens.

class QUrl;

using VOpenUrlUi = int (*)(const QUrl& url);
// Installs what opens URLs (null: nothing does); gives the previous one.
VOpenUrlUi VSetOpenUrlUi(VOpenUrlUi ui);

// 1 when the desktop took the URL; 0 when it refused or no user interface is installed.
int VOpenUrl(const QUrl& url);
