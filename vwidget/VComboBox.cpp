/*
 * Puts an editable combo box under the typing rules of VTypedBox. Keys and committed input method
 * text are passed to Qt between TypedKey and TypedKeyDone, changes of the text go to TextChanged
 * and a choice from the list to ListChoice. The Box methods are the other direction, through which
 * the shared rules read and set the inner line edit.
 */
#include "VComboBox.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>

V_IMPLEMENT_DYNAMIC(VComboBox, CObject)

VComboBox::VComboBox(QWidget* parent) : QComboBox(parent), CWnd(this)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    m_field = this;
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { TextChanged(); });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { ListChoice(); });
}

VComboBox::~VComboBox() = default;

void VComboBox::keyPressEvent(QKeyEvent* event)
{
    TypedKey();
    QComboBox::keyPressEvent(event);
    TypedKeyDone();
}

void VComboBox::inputMethodEvent(QInputMethodEvent* event)
{
    // A mere preview of the composition changes no text yet and stays outside the typed-key
    // bracket; a replacement of existing text counts even with nothing committed.
    const bool commits = !event->commitString().isEmpty() || event->replacementLength() != 0;
    if (commits) TypedKey();
    QComboBox::inputMethodEvent(event);
    if (commits) TypedKeyDone();
}

void VComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    // Opening the drop-down list moves the focus only for the list's time on screen.
    if (event->reason() != Qt::PopupFocusReason) FocusIn();
}

void VComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) FocusOut();
}

QVariant VComboBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled && ImeDetached()) return false;
    return QComboBox::inputMethodQuery(query);
}

QString VComboBox::BoxText() const { return lineEdit()->text(); }
void VComboBox::SetBoxText(const QString& text) { lineEdit()->setText(text); }

void VComboBox::GetBoxSel(int* start, int* end) const
{
    const QLineEdit* e = lineEdit();
    // Without a selection selectionStart gives -1, so the cursor serves as both ends.
    if (e->hasSelectedText()) {
        *start = e->selectionStart();
        *end = e->selectionEnd();
    } else {
        *start = *end = e->cursorPosition();
    }
}

void VComboBox::SetBoxSel(int start, int end)
{
    QLineEdit* e = lineEdit();
    // Limits the ends to the text: with 3 characters, 0 to 99 selects 0 to 3.
    const int n = e->text().size();
    start = std::clamp(start, 0, n);
    end = std::clamp(end, 0, n);
    if (start == end)
        e->setCursorPosition(end);
    else
        e->setSelection(start, end - start);
}

void VComboBox::SetBoxIme(bool enabled)
{
    setAttribute(Qt::WA_InputMethodEnabled, enabled);
    // The inner edit has its own attribute, so both are set.
    lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, enabled);
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}
