#pragma once
// A dialog's typed edit box: text, integer, number or angle, refusing keystrokes that would make
// the text invalid and keeping a dialog variable equal to its value.

#include "CObject.h"
#include "CWnd.h"
#include "VTypedBox.h"

#include <QLineEdit>

class VEdit : public QLineEdit, public CObject, public CWnd, public VTypedBox {
    Q_OBJECT
    V_DECLARE_DYNAMIC(VEdit)
public:
    explicit VEdit(QWidget* parent = nullptr);
    ~VEdit() override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    QString BoxText() const override;
    void SetBoxText(const QString& text) override;
    void GetBoxSel(int* start, int* end) const override;
    void SetBoxSel(int start, int end) override;
    void SetBoxIme(bool enabled) override;
};
