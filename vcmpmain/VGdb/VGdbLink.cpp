/*
 * Takes a link from its text to the desktop in steps: Accepted turns it into a URL or refuses it,
 * a message box reports the refusal or asks the user, and the installed opener or VOpenUrl
 * receives the URL. The opener is one static object that VGdbSetLinkOpener swaps and VGdbOpenLink
 * reads at each call.
 */
#include "VGdbLink.h"

#include "VMessageBox.h"
#include "VOpenUrl.h"
#include "VTextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace {
VGdbLinkOpener& Opener()
{
    static VGdbLinkOpener opener;
    return opener;
}

// Files that start a program or a script when the desktop opens them.
bool IsRunnable(const QFileInfo& fi)
{
    static const QStringList kinds = {
        "exe", "com",  "bat", "cmd", "scr",      "pif",     "msi", "msp", "vbs", "vbe",     "js",  "jse", "wsf", "wsh",
        "ps1", "psm1", "hta", "cpl", "lnk",      "reg",     "inf", "jar", "sh",  "bash",    "csh", "ksh", "zsh", "py",
        "pl",  "rb",   "run", "bin", "appimage", "desktop", "deb", "rpm", "app", "command", "url", "dll", "so"};
    // Execute permission decides first; the suffix list catches scripts without it. Only the last
    // suffix counts, in lower case: notes.txt.EXE is tested as exe.
    if (fi.isExecutable()) return true;
    return kinds.contains(fi.suffix().toLower());
}

// The address the desktop may open, or an invalid one when the link is refused.
QUrl Accepted(const CString& link)
{
    const QString text = VToQString(link).trimmed();
    // The lower-case copy serves just the scheme tests; URLs are built from the text as typed,
    // since paths can depend on case.
    const QString lower = text.toLower();
    if (lower.startsWith("http://") || lower.startsWith("https://")) {
        // Strict mode rejects malformed text instead of repairing it.
        const QUrl url(text, QUrl::StrictMode);
        return url.isValid() && !url.host().isEmpty() ? url : QUrl();
    }
    if (lower.startsWith("mailto:")) {
        const QUrl url(text, QUrl::StrictMode);
        return url.isValid() && url.path().size() > 0 ? url : QUrl();
    }
    QString path;
    if (lower.startsWith("file:")) {
        const QUrl url(text);
        if (!url.isValid() || !url.isLocalFile()) return QUrl();
        path = url.toLocalFile();
    } else {
        CString trimmed = link;
        trimmed.Trim();
        path = QFile::decodeName(QByteArray::fromStdString(VPathToNative(trimmed)));
    }
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists() || !fi.isFile() || IsRunnable(fi)) return QUrl();
    return QUrl::fromLocalFile(fi.absoluteFilePath());
}
} // namespace

VGdbLinkOpener VGdbSetLinkOpener(VGdbLinkOpener opener)
{
    VGdbLinkOpener old = std::move(Opener());
    Opener() = std::move(opener);
    return old;
}

int VGdbOpenLink(const CString& link)
{
    if (link.IsEmpty()) return 0;
    const QUrl url = Accepted(link);
    if (!url.isValid()) {
        VMessageBox(nullptr,
                    "このリンクは開けません。\nWebページ(http, https)、メールアドレス(mailto)、"
                    "または実行形式でない既存のファイルだけを開けます。\n\n" +
                        link,
                    "リンク", MB_OK | MB_ICONWARNING);
        return 0;
    }
    // No is the default button, so pressing Enter does not open the link.
    if (VMessageBox(nullptr, "次のリンクを開きますか？\n\n" + link, "リンク",
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return 0;
    const VGdbLinkOpener& open = Opener();
    return open ? (open(url) ? 1 : 0) : VOpenUrl(url);
}
