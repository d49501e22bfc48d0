#pragma once
// A combo box with an edit field holding a typed value, with the rules of VEdit; a choice from
// its drop-down list is committed at once.

#include "CObject.h"
#include "CWnd.h"
#include "VTypedBox.h"

#include <QComboBox>

class VComboBox : public QComboBox, public CObject, public CWnd, public VTypedBox {
    Q_OBJECT
    V_DECLARE_DYNAMIC(VComboBox)
public:
    explicit VComboBox(QWidget* parent = nullptr);
    ~VComboBox() override;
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
