#pragma once
// The frame's themes: command bars, task panels, docking panes and their tabs painted in shades
// of the dialog background colour B that all dialogs share. Dark n and light n are B darkened or
// lightened by n on the 0 to 255 scale.

#include "VTypes.h"

#include <QString>

class QWidget;

// The colours the themes are made of.
struct VCadFrameThemeColors {
    COLORREF back = 0;     // B: pane captions' text background, group backgrounds
    COLORREF barDark = 0;  // dark 30: bar gradients' dark end, grips, selected tabs
    COLORREF barLight = 0; // light 30: bar fill, gradients' light end
    COLORREF capDark = 0;  // dark 70: caption gradients' dark end
    COLORREF capLight = 0; // dark 40: caption gradients' light end
    COLORREF panel = 0;    // dark 10: task panel background
    COLORREF tab = 0;      // light 10: tabs that are not selected
};
VCadFrameThemeColors VCadFrameThemeColorsOf(COLORREF back);

// Qt's form of the four themes (bars, task panels, docking panes, tabs) for a background.
QString VCadFrameThemeStyleSheet(COLORREF back);
// Installs the themes on the frame from the dialog background colour.
void VCadFrameInstallTheme(QWidget* frame);
