#include "VCadPaneScroll.h"

#include "VEditList.h"

namespace {

// The room left round a control Tab brings into view.
constexpr int kFocusMargin = 4;

} // namespace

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

// A scroll area shows the whole of the control Tab reaches with 50 px round it: for a grid taller
// than the rest of the pane that pushed the form's buttons out, its cursor cell in sight already.
bool VCadPaneScroll::focusNextPrevChild(bool next)
{
    if (!QWidget::focusNextPrevChild(next)) return false;
    QWidget* focus = focusWidget();
    if (!focus || !widget() || !widget()->isAncestorOf(focus)) return true;
    // A grid with a cursor brings the cursor's cell into view itself as it takes the focus.
    for (QWidget* w = focus; w && w != widget(); w = w->parentWidget())
        if (auto* grid = qobject_cast<VEditList*>(w))
            if (grid->GetCurRec() >= 0) return true;
    ensureWidgetVisible(focus, kFocusMargin, kFocusMargin);
    return true;
}
