#pragma once
// Lighter, darker and inverted variants of a colour (0x00BBGGRR); every result has a zero top byte.

#include "VTypes.h"

// Each channel scaled towards black: amount 0 keeps the colour, 255 gives black.
COLORREF VWidgetChgColorDarke(long amount, COLORREF colour);
// Each channel moved towards white: amount 0 keeps the colour, 255 gives white.
COLORREF VWidgetChgColorLighte(long amount, COLORREF colour);
// 50 keeps the colour; above it darkens by 3 per step, below it lightens by 150 - 3 x percent.
void VWidgetChgColorPercent(COLORREF* colour, BYTE percent);
void VWidgetChgColorReverse(COLORREF* colour);
