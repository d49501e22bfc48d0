#pragma once
// Metafiles drawn for the converter's tests by an independent writer of the format. Kept apart
// from the system's own headers: the writer brings its own definitions of the platform's types.

#include <cstdint>
#include <vector>

enum class EmfScene {
    LineHimetric, // solid red pen 35 units, (0,0)-(1000,0)
    LineNoPen,    // the same line before any pen is selected
    Shapes,       // dash-dot pen, cross-hatched brush: rectangle, circle, ellipse, arc, polylines
    FilledPath,   // a triangle path with three LineTo, closed and filled without outline
    Texts,        // a Japanese wide text in an italic bold font and a Western narrow text
    LineMmText,   // MM_TEXT, (0,0)-(0,96): y down in the metafile
};

std::vector<std::uint8_t> EmfDraw(EmfScene scene);
