#pragma once
// Opens a record's link through the desktop. Only web and mail addresses and existing files that
// cannot run are opened, and only after the user confirms; everything else is refused with a
// message.

#include "CString.h"

#include <functional>

class QUrl;

// 1 when the link was handed to the desktop.
int VGdbOpenLink(const CString& link);

// What hands an accepted address to the desktop; tests put their own in place. Gives the
// previous one; an empty function restores the desktop's.
using VGdbLinkOpener = std::function<bool(const QUrl&)>;
VGdbLinkOpener VGdbSetLinkOpener(VGdbLinkOpener opener);
