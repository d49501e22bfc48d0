#include "VCadPaneScroll.h"

#include "VEditList.h"

#include <algorithm>

namespace {

// The room left round a control Tab brings into view.
constexpr int kFocusMargin = 4;

} // namespace

VCadPaneScroll::VCadPaneScroll(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("cmdPaneScroll"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The scroll area is no stop of Tab: it shows nothing that takes keys, and the focus on it
    // looked lost to the user.
    setFocusPolicy(Qt::NoFocus);
}

QSize VCadPaneScroll::sizeHint() const
{
    const QWidget* w = widget();
    if (!w) return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    return w->sizeHint().expandedTo(w->minimumSize()) + QSize(f, f);
}

// Qt's own scroll area shows the whole of the control Tab reaches with 50 px round it: for a grid
// taller than the rest of the pane that pushed the form's buttons out. A grid needs only its
// keyboard place in view, any other control itself; focus that went to another pane is not this
// pane's to follow.
bool VCadPaneScroll::focusNextPrevChild(bool next)
{
    if (!QWidget::focusNextPrevChild(next)) return false;
    QWidget* focus = focusWidget();
    if (!focus || !widget() || !widget()->isAncestorOf(focus)) return true;
    QRect place(focus->mapTo(widget(), QPoint(0, 0)), focus->size());
    for (QWidget* w = focus; w && w != widget(); w = w->parentWidget())
        if (auto* grid = qobject_cast<VEditList*>(w)) {
            // A grid with a cursor brings the cursor's cell into view itself as it takes the focus.
            if (grid->GetCurRec() >= 0) return true;
            const QRect own = grid->KeyboardPlace();
            place = QRect(grid->mapTo(widget(), own.topLeft()), own.size());
            break;
        }
    const QRect shown(widget()->mapFrom(viewport(), QPoint(0, 0)), viewport()->size());
    if (shown.contains(place)) return true;
    // A control taller or wider than the pane needs only its top left, where its text starts, as
    // far as the pane shows it from there.
    if (place.height() > shown.height() - 2 * kFocusMargin)
        place.setHeight(std::max(1, std::min(place.height(), shown.bottom() - kFocusMargin - place.top())));
    if (place.width() > shown.width() - 2 * kFocusMargin)
        place.setWidth(std::max(1, std::min(place.width(), shown.right() - kFocusMargin - place.left())));
    if (shown.contains(place)) return true;
    const QPoint middle = place.center();
    ensureVisible(middle.x(), middle.y(), place.width() / 2 + kFocusMargin, place.height() / 2 + kFocusMargin);
    return true;
}
