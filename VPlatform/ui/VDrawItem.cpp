/*
 * Answers system colour indexes from the application's palette, read anew on each call, so a
 * palette change shows in the next result.
 */
#include "VDrawItem.h"

#include <QApplication>
#include <QPalette>

COLORREF GetSysColor(int index)
{
    const QPalette pal = QApplication::palette();
    QColor c;
    switch (index) {
    case COLOR_WINDOW: c = pal.color(QPalette::Base); break;
    case COLOR_WINDOWTEXT: c = pal.color(QPalette::Text); break;
    case COLOR_HIGHLIGHT: c = pal.color(QPalette::Highlight); break;
    case COLOR_HIGHLIGHTTEXT: c = pal.color(QPalette::HighlightedText); break;
    case COLOR_BTNFACE: c = pal.color(QPalette::Button); break;
    case COLOR_BTNSHADOW: c = pal.color(QPalette::Dark); break;
    // The one entry taken from the Disabled group; the others use the palette's current group.
    case COLOR_GRAYTEXT: c = pal.color(QPalette::Disabled, QPalette::Text); break;
    case COLOR_BTNTEXT: c = pal.color(QPalette::ButtonText); break;
    case COLOR_BTNHIGHLIGHT: c = pal.color(QPalette::Light); break;
    // 0 equals RGB(0, 0, 0), so callers cannot tell an unknown index from a black element.
    default: return 0;
    }
    return RGB(c.red(), c.green(), c.blue());
}
