/*
 * Creates the tooltip, then derives palette and brush from one copy of the shared background
 * colour.
 */
#include "VCadDlgInit.h"

#include "VCadDlgColor.h"

#include <new>

void VCadDlgInitCommon(QWidget* dialog, VCadToolTip* toolTip, COLORREF* background, std::unique_ptr<CBrush>* brush)
{
    toolTip->Create(dialog, 0);
    *background = VCadGetDlgBkColor();
    VCadDlgSetTheme(dialog, *background);
    brush->reset(new (std::nothrow) CBrush(*background));
}
