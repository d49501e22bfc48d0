#pragma once
// The holder of the calculation framework's two modeless calculator windows, the arc-triangle and
// the triangle calculator: each is made on first use and kept, with its values, until the holder
// goes; its window comes and goes with ShowWindow.

#include "CString.h"
#include "VCmdCalcHelper.h"
#include "VTypes.h"

#include <memory>

class CWnd;
class VCadDialog;

class VCmdCalcDoDialog {
public:
    VCmdCalcDoDialog();
    VCmdCalcDoDialog(const VCmdCalcDoDialog&) = delete;
    VCmdCalcDoDialog& operator=(const VCmdCalcDoDialog&) = delete;
    virtual ~VCmdCalcDoDialog();

    // parent becomes the calculators' parent; the name is only kept.
    void Init(const CString& name, CWnd* parent);
    // which 1: the arc-triangle calculator, 2: the triangle calculator; other values do nothing.
    // show 0 destroys a visible window (the calculator keeps its values); non-zero shows it,
    // creating it first when it has no window.
    void ShowWindow(BYTE which, int show);
    // 1 when that calculator's window exists and is visible.
    int IsShowWindow(BYTE which);

protected:
    // The calculator object; null when not made yet, and for other values of which.
    VCadDialog* GetCDialog(BYTE which);

private:
    struct Data;
    std::unique_ptr<Data> m_p;
};

// A number typed into a calculator's field, read as every calculation reads its quantity (angles
// in radians from packed degrees, minutes and seconds). False, with the user told, when the text
// is no number: the value stays as it was and the field keeps the text to be corrected.
bool VCmdCalcDoTypedNum(CWnd* dlg, const CString& text, VCmdCalcNum kind, double* value);
