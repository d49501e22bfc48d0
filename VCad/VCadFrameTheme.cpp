/*
 * Derives every theme shade from one background colour and applies them in two ways.
 * VCadFrameThemeColorsOf makes the set of shades; VCadFrameThemeStyleSheet writes them into a
 * style sheet that VCadFrameInstallTheme puts on the frame, and VCadSlidersTheme paints with them
 * where group captions need lines, grip dots and a triangle. Both take the dialog background at
 * the moment they are set up, so a later change of that colour needs a new install and a new
 * delegate.
 */
#include "VCadFrameTheme.h"

#include "VCadDlgColor.h"
#include "VWidgetColor.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTreeView>
#include <QWidget>

namespace {

QColor Qc(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// COLORREF keeps red in its low byte, while a style sheet wants red first: RGB(0xCC, 0xE4, 0xF7)
// is the number 0xF7E4CC and becomes "#cce4f7".
QString Css(COLORREF c)
{
    return QString::asprintf("#%02x%02x%02x", static_cast<unsigned>(GetRValue(c)), static_cast<unsigned>(GetGValue(c)),
                             static_cast<unsigned>(GetBValue(c)));
}

// The direction is given in fractions of the painted box, so "x1:0, y1:0, x2:0, y2:1" runs from
// the top edge to the bottom edge whatever the size.
QString Gradient(const char* dir, COLORREF from, COLORREF to)
{
    return QString::fromLatin1("qlineargradient(%1, stop:0 %2, stop:1 %3)")
        .arg(QString::fromLatin1(dir), Css(from), Css(to));
}

} // namespace

VCadFrameThemeColors VCadFrameThemeColorsOf(COLORREF back)
{
    VCadFrameThemeColors c;
    c.back = back;
    c.barDark = VWidgetChgColorDarke(30, back);
    c.barLight = VWidgetChgColorLighte(30, back);
    c.capDark = VWidgetChgColorDarke(70, back);
    // Still darker than the background, though it is the light end: the caption gradient runs from
    // dark 70 to dark 40.
    c.capLight = VWidgetChgColorDarke(40, back);
    c.panel = VWidgetChgColorDarke(10, back);
    c.tab = VWidgetChgColorLighte(10, back);
    return c;
}

QString VCadFrameThemeStyleSheet(COLORREF back)
{
    const VCadFrameThemeColors c = VCadFrameThemeColorsOf(back);
    const char* down = "x1:0, y1:0, x2:0, y2:1";
    const char* across = "x1:0, y1:0, x2:1, y2:0";
    QString css;
    // Command bars: a gradient from dark 30 to light 30 with a light line along the far edge;
    // the dock areas and the status bar run from light 30 to dark 30.
    css += QString::fromLatin1("QToolBar[orientation=\"1\"] { background: %1; border-bottom: 1px solid %2; }\n")
               .arg(Gradient(down, c.barDark, c.barLight), Css(c.barLight));
    // The selector compares the number of Qt's orientation value: 1 is horizontal, 2 is vertical.
    // A vertical bar shades from left to right and has its line on the right.
    css += QString::fromLatin1("QToolBar[orientation=\"2\"] { background: %1; border-right: 1px solid %2; }\n")
               .arg(Gradient(across, c.barDark, c.barLight), Css(c.barLight));
    css +=
        QString::fromLatin1("QToolBar::separator { background: %1; width: 2px; height: 2px; }\n").arg(Css(c.barDark));
    css +=
        QString::fromLatin1("QMainWindow, QStatusBar { background: %1; }\n").arg(Gradient(down, c.barLight, c.barDark));
    // The item under the pointer keeps dark text on a pale highlight, so that it never reads as a
    // disabled one.
    const QString selection = QString::fromLatin1("selection-background-color: %1; selection-color: %2;")
                                  .arg(Css(kMenuHighlight), Css(kMenuHighlightText));
    css +=
        QString::fromLatin1("QMenuBar { background: %1; %2 }\n").arg(Gradient(down, c.barDark, c.barLight), selection);
    css += QString::fromLatin1("QMenu { background: %1; %2 }\n").arg(Css(c.barLight), selection);
    // Docking panes: captions from dark 70 to dark 40 over the background B.
    css += QString::fromLatin1("QDockWidget::title { background: %1; padding: 3px; }\n")
               .arg(Gradient(down, c.capDark, c.capLight));
    css += QString::fromLatin1("QDockWidget { color: #ffffff; }\n");
    // Tabs of panes docked together: selected dark 30, the others light 10, on B.
    css += QString::fromLatin1("QTabBar { background: %1; } QTabBar::tab { background: %2; padding: 3px 8px; }"
                               " QTabBar::tab:selected { background: %3; }\n")
               .arg(Css(c.back), Css(c.tab), Css(c.barDark));
    // Task panels: a dark 10 background with group captions from dark 70 to dark 40.
    css +=
        QString::fromLatin1("QTreeWidget[taskPanel=\"true\"] { background: %1; color: #000000; }\n").arg(Css(c.panel));
    return css;
}

void VCadFrameInstallTheme(QWidget* frame)
{
    if (frame) frame->setStyleSheet(VCadFrameThemeStyleSheet(VCadGetDlgBkColor()));
}

VCadSlidersTheme::VCadSlidersTheme(QObject* parent)
    : QStyledItemDelegate(parent), m_colors(VCadFrameThemeColorsOf(VCadGetDlgBkColor()))
{}

QSize VCadSlidersTheme::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A row without a parent is a group caption and gets the fixed height; the rows below a group
    // keep the size Qt gives them.
    if (!index.parent().isValid()) size.setHeight(kCaptionHeight);
    return size;
}

void VCadSlidersTheme::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.parent().isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const COLORREF back = m_colors.back;
    // The caption spans the whole row, also where the view would indent it.
    QRect r = option.rect;
    // Without a tree view as the option's widget the rectangle stays as it was handed in.
    if (const auto* view = qobject_cast<const QTreeView*>(option.widget)) r.setLeft(view->viewport()->rect().left());
    painter->save();
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, Qc(m_colors.capDark));
    fill.setColorAt(1, Qc(m_colors.capLight));
    painter->fillRect(r, fill);
    const auto line = [&](int y, COLORREF c) {
        painter->setPen(Qc(c));
        painter->drawLine(r.left(), y, r.right(), y);
    };
    // The bottom of a QRect is its last pixel row, so a caption 23 high that starts at 0 has its
    // lines at 0, 1, 21 and 22.
    line(r.top(), VWidgetChgColorDarke(60, back));
    line(r.top() + 1, VWidgetChgColorDarke(50, back));
    line(r.bottom() - 1, VWidgetChgColorLighte(30, back));
    line(r.bottom(), VWidgetChgColorLighte(40, back));
    const int mid = r.top() + r.height() / 2;
    // Each grip dot is a dark pixel with a pale one to its lower right. With mid at 11 the dark
    // pixels of both columns stand at 6, 8, 10, 12 and 14.
    for (int x : {4, 7}) {
        for (int k = 0; k < 5; ++k) {
            const int y = mid - 5 + 2 * k;
            painter->fillRect(r.left() + x, y, 1, 1, QColor(0x59, 0x62, 0x6D));
            painter->fillRect(r.left() + x + 1, y + 1, 1, 1, QColor(0xDE, 0xED, 0xFF));
        }
    }
    const QColor text = (option.state & QStyle::State_Enabled) ? QColor(Qt::white) : Qc(m_colors.barLight);
    const auto* view = qobject_cast<const QTreeView*>(option.widget);
    const bool expandable = index.model() && index.model()->hasChildren(index);
    if (expandable) {
        // With no tree view to ask, a group counts as closed.
        const bool open = view && view->isExpanded(index);
        const int x = r.left() + 14;
        QPolygon mark;
        // With r.left() at 0 and mid at 11 the open mark is (14, 9), (22, 9), (18, 13), pointing
        // down; the closed one is (16, 7), (20, 11), (16, 15), pointing right.
        if (open)
            mark << QPoint(x, mid - 2) << QPoint(x + 8, mid - 2) << QPoint(x + 4, mid + 2);
        else
            mark << QPoint(x + 2, mid - 4) << QPoint(x + 6, mid) << QPoint(x + 2, mid + 4);
        painter->setPen(Qt::NoPen);
        painter->setBrush(text);
        painter->drawPolygon(mark);
    }
    // The triangle may have left the painter without a pen, which would make the caption
    // invisible.
    painter->setPen(text);
    painter->setFont(option.font);
    // The text starts 27 pixels in, clear of the mark that ends at 22, and keeps that place when
    // the group has no children and no mark.
    const QRect caption = r.adjusted(14 + 13, 5, -13, 0);
    painter->drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(text, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(caption.adjusted(-2, -2, 1, -2));
    }
    painter->restore();
}
