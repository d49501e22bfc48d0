#pragma once
// A button face with a sample area and, at its right edge, a drop-down arrow strip: the base of the
// attribute sample buttons. A theme is attached to buttons by their owner and paints them from then
// on; derived themes paint the sample (DrawData) and choose its background (GetBackColor).

#include "CDC.h"
#include "CRect.h"
#include "VDrawItem.h"
#include "VTypes.h"

#include <memory>

class QAbstractButton;

class VCadButtonTheme {
public:
    VCadButtonTheme();
    VCadButtonTheme(const VCadButtonTheme&) = delete;
    VCadButtonTheme& operator=(const VCadButtonTheme&) = delete;
    virtual ~VCadButtonTheme();

    // Paints button through this theme until the theme or the button goes.
    void Attach(QAbstractButton* button);
    void Detach(QAbstractButton* button);
    // Paints button on dc as its paint does: face, sample, focus frame.
    void DrawItem(QAbstractButton* button, CDC* dc);

    // While set, the face shows the drop-down arrow strip.
    BOOL m_bShowArrow;

    // The face; 0 when nothing was drawn. Both then draw the sample area.
    virtual BOOL DrawWinThemeBackground(DRAWITEMSTRUCT* item, QAbstractButton* button);
    virtual BOOL DrawButtonThemeBackground(DRAWITEMSTRUCT* item, QAbstractButton* button);
    virtual void DrawFocusRect(CDC* dc, UINT state, CRect& rect, QAbstractButton* button);

    // The width of the arrow strip in pixels.
    static int GetArrowWidth();

protected:
    // The sample in rect; the base draws nothing.
    virtual void DrawData(CDC* dc, CRect& rect, QAbstractButton* button);
    // The sample area's fill; the base gives white.
    virtual COLORREF GetBackColor();

    // The arrow triangle centred in rect.
    void DrawArrow(CDC* dc, CRect& rect, COLORREF colour);

private:
    void DrawColorPicker(DRAWITEMSTRUCT* item, QAbstractButton* button);

    class Painter;
    std::unique_ptr<Painter> m_painter;
};
