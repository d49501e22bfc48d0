#pragma once
// Measuring text in the faces that drawings name, without a window. The Windows Japanese faces of
// stored drawings are served by installed fonts of the same pitch (fixed or proportional).

#include "CString.h"

#include <QString>

// The installed family that stands for a stored face name; a leading "@" (vertical face) is ignored.
// A face not in the table is handed to the font system as it is, which picks its own substitute.
QString VFontFamilyFor(const CString& face);

// True while there is a font system to measure with (an application object of Qt's GUI kind).
bool VFontCanMeasure();

// 1 when the face is of variable pitch, 0 when fixed (a full-width character taking two half-width
// cells counts as fixed), -1 when it cannot be told because there is no font system.
int VFontIsVariablePitch(const CString& face);

// A face set up at a cell height and an average (half-width cell) width, measuring advances as a
// Windows font created at that height and width would: advances scale with height, and across
// the line by width ÷ (height ÷ 2). Measured advances are cached per family.
class VFontMeasurer {
public:
    VFontMeasurer() = default;

    // False when there is no font system or the face is empty.
    bool Create(const CString& face, double height, double averageWidth);
    void Release();
    bool IsCreated() const { return m_created; }

    // The advance of text (code-page 932 bytes, count of bytes) as the sum of its characters'
    // advances, without kerning.
    double GetTextExtent(const char* text, int bytes) const;
    double GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }

private:
    bool m_created = false;
    QString m_family;
    double m_scaleY = 0;
    double m_scaleX = 0;
};
