#pragma once
// The typed value of an edit field (text, integer, number or angle in radians): the typing rule,
// the clamped and rounded text it shows, the dialog variable it keeps up to date, and the input
// method switched off while a number is typed. VEdit and VComboBox put it on their Qt control.

#include "CString.h"
#include "VInputRule.h"

#include <memory>

class QString;
class QWidget;

class VTypedBox {
public:
    VTypedBox();
    VTypedBox(const VTypedBox&) = delete;
    VTypedBox& operator=(const VTypedBox&) = delete;
    virtual ~VTypedBox();

    void SetInitStr(int maxLength);
    void SetInitInt(int minimum, int maximum);
    void SetInitDouble(const double& minimum, const double& maximum, int digits, int round);
    void SetInitAngle(int display, int round);

    void SetInt(int value);
    void SetDouble(const double& value);
    void SetAngle(const double& radians);
    void SetText(const CString& text);
    // Binding: the variable follows every accepted change; a null pointer unbinds.
    void SetInt(int* bound);
    void SetDouble(double* bound);
    void SetAngle(double* bound);
    void SetText(CString* bound);

    int GetInt();
    double GetDouble();
    double GetAngle();
    CString GetText();

protected:
    int IsOk(const CString& text);

    // The control's side: its edit field's text and selection (in Qt's character positions).
    virtual QString BoxText() const = 0;
    virtual void SetBoxText(const QString& text) = 0;
    virtual void GetBoxSel(int* start, int* end) const = 0;
    virtual void SetBoxSel(int start, int end) = 0;
    virtual void SetBoxIme(bool enabled) = 0;

    // Events the control hands over.
    void TypedKey();
    void TypedKeyDone();
    void TextChanged();
    void ListChoice();
    void FocusIn();
    void FocusOut();
    bool ImeDetached() const;
    QWidget* m_field = nullptr; // where messages about refused text are anchored

private:
    struct Record;
    std::unique_ptr<Record> m_p;
    void ShowText(const CString& text, int selStart, int selEnd);
    void Commit();
};
