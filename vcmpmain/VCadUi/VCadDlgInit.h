#pragma once
// The initialisation the dialog bases share after their base's: tooltips, the theme of the buttons,
// the background colour taken once and its brush. Internal to the dialog library.

#include "CGdiObject.h"
#include "VCadToolTip.h"
#include "VTypes.h"

#include <memory>

class QWidget;

void VCadDlgInitCommon(QWidget* dialog, VCadToolTip* toolTip, COLORREF* background, std::unique_ptr<CBrush>* brush);
