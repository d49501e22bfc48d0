#pragma once
// What the program hands to the desktop: an existing file or a web address to open, and another
// program to start on its own. Both go through these hooks so that tests put their own in place
// and record the calls; setting an empty function restores the desktop's. Each setter gives the
// previous hook.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

using VCadFrameUrlOpener = std::function<bool(const QUrl&)>;
VCadFrameUrlOpener VCadFrameSetUrlOpener(VCadFrameUrlOpener opener);
// 1 when url went to the desktop: only an existing local file or an http(s) address does.
int VCadFrameOpenUrl(const QUrl& url);

// Starts program with its arguments apart from this one, never through a shell; true when it
// started.
using VCadDetachedRunner = std::function<bool(const QString& program, const QStringList& args)>;
VCadDetachedRunner VCadSetDetachedRunner(VCadDetachedRunner runner);
bool VCadStartDetached(const QString& program, const QStringList& args);
