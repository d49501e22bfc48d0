#pragma once
// The edit box laid over a cell of a VEditList while the cell is edited. It checks each keystroke
// with the cell's typing rule and hands Return, Tab, Escape and the arrows back to the grid.

#include "CObject.h"
#include "CWnd.h"
#include "VInputRule.h"

#include <QLineEdit>

class VEditList;

class VLEdit : public QLineEdit, public CObject, public CWnd {
    Q_OBJECT
    V_DECLARE_DYNAMIC(VLEdit)
public:
    explicit VLEdit(VEditList* list, QWidget* parent);
    ~VLEdit() override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    VInputRule& Rule() { return m_rule; }
    // The text restored when a keystroke is refused, and the selection restored with it.
    void SetLastAccepted(const CString& text, int selStart, int selEnd);
    CString GetCurText() const;
    // Puts text in the box as the grid's own, without the typing check.
    void SetEditText(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SaveTyped();
    void Changed();
    void SetIme(bool enabled);

    VEditList* m_list;
    VInputRule m_rule;
    CString m_lastAccepted;
    int m_selStart = 0, m_selEnd = 0;
    bool m_imeDetached = false;
    bool m_restoring = false;
};
