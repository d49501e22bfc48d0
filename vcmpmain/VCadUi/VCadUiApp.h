#pragma once
// The dialog library's own module: the handle under which its templates and pictures are kept.

#include "VResModule.h"

HINSTANCE VCadUiGetInstance();

// Qt's own texts (file dialogs with the kinds of their entries, message-box buttons, standard
// context menus) in Japanese, from the translations installed with Qt, and Japanese as the default
// locale; 1 once they are in place, 0 when none are installed.
int VCadInstallQtTranslations();
