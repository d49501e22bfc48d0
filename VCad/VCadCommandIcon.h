#pragma once
// The icons of the commands, their pictures drawn when a menu, bar or list first shows them: the
// frame makes an action for every command of its menus, bars and group popups, and drawing every
// picture at once took a fifth of the start, most of them for commands no bar shows. Once drawn,
// an icon is the pictures of VCadCommandPicture at 16, 24 and 32 pixels, as QIcon picks among
// pictures it is given; each picture is drawn when a size asked for first picks it.

#include "CString.h"
#include "VTypes.h"

#include <QIcon>

// The icon of command id, with the caption's tile where the command has no drawing.
QIcon VCadCommandIcon(UINT id, const CString& caption);

// How many command icons have taken their pictures so far in this process, each the first time
// it was shown (drawn then, or found drawn for another icon of the same command).
long VCadCommandIconsShown();
