#include "VLEdit.h"

#include "VEditList.h"
#include "VEditListRecord.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>

V_IMPLEMENT_DYNAMIC(VLEdit, CObject)

VLEdit::VLEdit(VEditList* list, QWidget* parent) : QLineEdit(parent), CWnd(this), m_list(list)
{
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    connect(this, &QLineEdit::textChanged, this, [this] { Changed(); });
}

VLEdit::~VLEdit() = default;

void VLEdit::SetLastAccepted(const CString& text, int selStart, int selEnd)
{
    m_lastAccepted = text;
    m_selStart = selStart;
    m_selEnd = selEnd;
}

CString VLEdit::GetCurText() const { return VFromQString(text()); }

void VLEdit::SetEditText(const QString& value)
{
    m_restoring = true;
    setText(value);
    m_restoring = false;
}

void VLEdit::SaveTyped()
{
    m_lastAccepted = VFromQString(text());
    if (hasSelectedText()) {
        m_selStart = selectionStart();
        m_selEnd = selectionEnd();
    } else {
        m_selStart = m_selEnd = cursorPosition();
    }
}

void VLEdit::Changed()
{
    if (m_restoring) return;
    // The note spoke of the text that was there.
    m_list->HideRefusal();
    CString typed;
    const bool lossless = VTypedText(text(), &typed);
    // Nothing is committed while typing. A number that is not well formed yet stays as typed and
    // is judged whole when the cell is left; only what the cell can never hold is undone at once.
    const bool tooLong = m_rule.maxLength != -1 && typed.GetLength() > m_rule.maxLength;
    if (lossless && !tooLong && (m_rule.mode != VINPUT_TEXT || m_rule.IsOk(typed))) return;
    m_restoring = true;
    setText(VToQString(m_lastAccepted));
    const int n = text().size();
    const int a = std::clamp(m_selStart, 0, n), b = std::clamp(m_selEnd, 0, n);
    if (a == b)
        setCursorPosition(b);
    else
        setSelection(a, b - a);
    m_restoring = false;
    if (!lossless) VTypedTextRefused(this);
}

bool VLEdit::event(QEvent* e)
{
    // Tab and Shift+Tab belong to the grid's navigation, not to the dialog's focus chain.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void VLEdit::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    const bool shown = isVisible();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // Closed without taking its text: whatever was refused of it is over.
    auto close = [this] {
        m_list->setFocus(Qt::OtherFocusReason);
        hide();
        setEnabled(false);
        m_list->HideRefusal();
    };
    if (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Tab && !shift)) {
        VEditListShared::commitOnFocusLoss = 0;
        m_list->SetEditReturn();
        VEditListShared::commitOnFocusLoss = 1;
        e->accept();
        return;
    }
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && shift)) {
        VEditListShared::commitOnFocusLoss = 0;
        if (shown) {
            close();
            m_list->SetBackPos();
        }
        VEditListShared::commitOnFocusLoss = 1;
        e->accept();
        return;
    }
    if (key == Qt::Key_Escape || key == Qt::Key_Up || key == Qt::Key_Down) {
        VEditListShared::commitOnFocusLoss = 0;
        if (shown) {
            close();
            int row = -1, column = -1;
            m_list->GetCurPos(&row, &column);
            if (key == Qt::Key_Up && row > 0) m_list->SetCurPos(row - 1, column);
            if (key == Qt::Key_Down && row >= 0 && row + 1 < m_list->GetCnt()) m_list->SetCurPos(row + 1, column);
        }
        VEditListShared::commitOnFocusLoss = 1;
        e->accept();
        return;
    }
    SaveTyped();
    QLineEdit::keyPressEvent(e);
}

void VLEdit::inputMethodEvent(QInputMethodEvent* e)
{
    if (!e->commitString().isEmpty() || e->replacementLength() != 0) SaveTyped();
    QLineEdit::inputMethodEvent(e);
}

void VLEdit::SetIme(bool enabled)
{
    m_imeDetached = !enabled;
    setAttribute(Qt::WA_InputMethodEnabled, enabled);
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

QVariant VLEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled && m_imeDetached) return false;
    return QLineEdit::inputMethodQuery(query);
}

void VLEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (e->reason() == Qt::PopupFocusReason || m_imeDetached) return;
    if (m_rule.mode == VINPUT_TEXT) {
        int row = -1, column = -1;
        m_list->GetCurPos(&row, &column);
        if (m_list->GetImmAssociateContextMode(row, column) != 0) return;
    }
    SetIme(false);
}

void VLEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (e->reason() == Qt::PopupFocusReason) return;
    if (m_imeDetached) SetIme(true);
    const CString typed = VFromQString(text());
    const CString normal = m_rule.IsValue(typed) ? m_rule.Normalize(typed) : typed;
    SetEditText(VToQString(normal));
    const int n = text().size();
    if (m_rule.mode == VINPUT_ANGLE)
        SetLastAccepted(normal, n, n);
    else
        SetLastAccepted(normal, 0, n);
    const bool committing = VEditListShared::commitOnFocusLoss != 0;
    if (committing) {
        VEditListShared::advanceAfterCommit = 0;
        m_list->SetEditReturn();
    }
    VEditListShared::commitOnFocusLoss = 1;
    QWidget* to = QApplication::focusWidget();
    if (to && (to == m_list || m_list->isAncestorOf(to))) return;
    // The focus went on past the grid (another control, pane or tab, another window or program):
    // a text refused there is dropped, never left half-typed in a box to be found again when the
    // focus comes back, showing what the cell does not hold while 計算 takes what it does.
    const bool refused = committing && !isHidden() && isEnabled();
    if (refused)
        m_list->DropRefusedEdit();
    else
        m_list->HideRefusal();
}
