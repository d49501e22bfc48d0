#include "VCadPaneScroll.h"

VCadPaneScroll::VCadPaneScroll(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("cmdPaneScroll"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
}

QSize VCadPaneScroll::sizeHint() const
{
    const QWidget* w = widget();
    if (!w) return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    return w->sizeHint().expandedTo(w->minimumSize()) + QSize(f, f);
}
