#pragma once
// A font description resolved to a Qt face, with the metrics that text placement needs.
// Internal to the device context and CFont.

#include "VGdiTypes.h"

#include <QFont>

struct VFontData {
    LOGFONT log;
    QFont font;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    double escapementDegrees = 0.0;
};

// Cell heights, character widths and weights follow the description; a face the machine lacks is
// replaced by a Japanese face of the same kind.
VFontData VMakeFontData(const LOGFONT& log);
