/*
 * Keeps one process-wide pair of replaceable hooks and sends address opening and program starts
 * through them, falling back to Qt while a hook is empty.
 */
#include "VCadDesktop.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>

namespace {

struct Hooks {
    VCadFrameUrlOpener open;
    VCadDetachedRunner run;
};

Hooks& TheHooks()
{
    // Built on the first call, so a setter may already run while other source files initialise
    // their statics.
    static Hooks hooks;
    return hooks;
}

} // namespace

VCadFrameUrlOpener VCadFrameSetUrlOpener(VCadFrameUrlOpener opener)
{
    VCadFrameUrlOpener old = std::move(TheHooks().open);
    TheHooks().open = std::move(opener);
    return old;
}

int VCadFrameOpenUrl(const QUrl& url)
{
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    // A file URL whose file is gone gives 0 before the hook is asked, as does another scheme such
    // as ftp.
    const bool file = url.isLocalFile() && QFile::exists(url.toLocalFile());
    if (!web && !file) return 0;
    const VCadFrameUrlOpener& open = TheHooks().open;
    return (open ? open(url) : QDesktopServices::openUrl(url)) ? 1 : 0;
}

VCadDetachedRunner VCadSetDetachedRunner(VCadDetachedRunner runner)
{
    VCadDetachedRunner old = std::move(TheHooks().run);
    TheHooks().run = std::move(runner);
    return old;
}

bool VCadStartDetached(const QString& program, const QStringList& args)
{
    if (const VCadDetachedRunner& run = TheHooks().run) return run(program, args);
    return QProcess::startDetached(program, args);
}
