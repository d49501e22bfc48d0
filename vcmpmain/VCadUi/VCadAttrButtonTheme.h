#pragma once
// A button face that shows the current entry of an attribute table (pen, colour, line style, font,
// layer, start or end arrow, display number). The tables and the index are read anew at every paint;
// the caller keeps *value current and repaints the button after a change.

#include "VCadButtonTheme.h"

class VGdbAttr;

class VCadAttrButtonTheme : public VCadButtonTheme {
public:
    // kind: 0 pen, 1 colour, 2 line style, 3 font, 4 layer, 5 start arrow, 6 end arrow, 7 display number.
    VCadAttrButtonTheme(const VGdbAttr* attr, unsigned char kind, int* value);

    const VGdbAttr* m_pAttr;
    unsigned char m_Kind;
    int* m_pValue;

    // Public for the attribute bars, which paint their combo faces the same way.
    void DrawData(CDC* dc, CRect& rect, QAbstractButton* button) override;
    COLORREF GetBackColor() override;
};
