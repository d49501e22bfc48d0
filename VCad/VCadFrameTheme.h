#pragma once
// The frame's themes: command bars, task panels, docking panes and their tabs painted in shades
// of the dialog background colour B that all dialogs share. Dark n and light n are B darkened or
// lightened by n on the 0 to 255 scale.

#include "VTypes.h"

#include <QString>
#include <QStyledItemDelegate>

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

// The highlight of the menu item under the pointer and its text.
constexpr COLORREF kMenuHighlight = RGB(0xCC, 0xE4, 0xF7);
constexpr COLORREF kMenuHighlightText = RGB(0x00, 0x00, 0x00);

// Qt's form of the four themes (bars, task panels, docking panes, tabs) for a background.
QString VCadFrameThemeStyleSheet(COLORREF back);
// Installs the themes on the frame from the dialog background colour.
void VCadFrameInstallTheme(QWidget* frame);

// The task panels' theme: group captions on a gradient from dark 70 to dark 40 with lines in
// dark 60 and dark 50 along the top and light 30 and light 40 along the bottom, two columns of
// grip dots, the expand triangle and the caption 23 pixels high; items are drawn as Qt draws them
// on the panel's dark 10 background.
class VCadSlidersTheme : public QStyledItemDelegate {
public:
    static constexpr int kCaptionHeight = 23;

    explicit VCadSlidersTheme(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    VCadFrameThemeColors m_colors;
};
