#pragma once
// The background colour every dialog of the system shares, and the look derived from it: the
// buttons' face is the colour darkened by 40, a grid's empty area lightened by 40 and its
// header-style cells darkened by 10. A dialog takes the colour once when it is initialised.

#include "VTypes.h"

class QWidget;

COLORREF VCadGetDlgBkColor();
// Gives the previous colour.
COLORREF VCadSetDlgBkColor(COLORREF colour);

// The face of the buttons on a background.
COLORREF VCadDlgButtonFace(COLORREF background);

// Gives dialog and its controls the look over background: the dialog, its texts and frames on the
// background, the buttons on their face colour; edit fields keep their own.
void VCadDlgSetTheme(QWidget* dialog, COLORREF background);
