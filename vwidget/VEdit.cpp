/*
 * Puts a line edit under the typing rules of VTypedBox. A key or committed text first passes
 * TypedKey, then Qt changes the edit and TextChanged hears of it, and TypedKeyDone closes the
 * step. The Box methods let the shared rules read and set text, selection and input method without
 * knowing which widget they serve.
 */
#include "VEdit.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>

V_IMPLEMENT_DYNAMIC(VEdit, CObject)

VEdit::VEdit(QWidget* parent) : QLineEdit(parent), CWnd(this)
{
    m_field = this;
    connect(this, &QLineEdit::textChanged, this, [this] { TextChanged(); });
}

VEdit::~VEdit() = default;

void VEdit::keyPressEvent(QKeyEvent* event)
{
    TypedKey();
    QLineEdit::keyPressEvent(event);
    TypedKeyDone();
}

void VEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // A string committed by the input method is typed text like a key's character.
    const bool commits = !event->commitString().isEmpty() || event->replacementLength() != 0;
    if (commits) TypedKey();
    QLineEdit::inputMethodEvent(event);
    if (commits) TypedKeyDone();
}

void VEdit::focusInEvent(QFocusEvent* event)
{
    // Qt handles the focus first, so FocusIn finds the cursor and selection as Qt leaves them.
    QLineEdit::focusInEvent(event);
    // The edit's own context menu takes the focus only for a moment; that is no visit of the box.
    if (event->reason() != Qt::PopupFocusReason) FocusIn();
}

void VEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) FocusOut();
}

QVariant VEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Answers for a detached input method even while the widget's attribute still allows one.
    if (query == Qt::ImEnabled && ImeDetached()) return false;
    return QLineEdit::inputMethodQuery(query);
}

QString VEdit::BoxText() const { return text(); }
void VEdit::SetBoxText(const QString& text) { setText(text); }

void VEdit::GetBoxSel(int* start, int* end) const
{
    if (hasSelectedText()) {
        *start = selectionStart();
        *end = selectionEnd();
    } else {
        *start = *end = cursorPosition();
    }
}

void VEdit::SetBoxSel(int start, int end)
{
    const int n = text().size();
    start = std::clamp(start, 0, n);
    end = std::clamp(end, 0, n);
    // An empty range only moves the cursor; a real one leaves it at the end.
    if (start == end)
        setCursorPosition(end);
    else
        setSelection(start, end - start);
}

void VEdit::SetBoxIme(bool enabled)
{
    setAttribute(Qt::WA_InputMethodEnabled, enabled);
    // Without the focus there is no input session to tell.
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}
