#pragma once
// A calculation's figure and report printed from its dialog's 印刷 button as a user does: the
// print menu answered, the real print dialogs shown and confirmed, the program's printer writing
// PDFs. For the end-to-end tests of the calculations.

#include "CVCadPlotApp.h"
#include "VCadTestProgram.h"
#include "VPrintCDlg.h"
#include "VPrintLDlg.h"
#include "VSurvCompPdfPrinter.h"
#include "VSurvCompPrintFixture.h"

#include <QAbstractButton>
#include <QPrinter>
#include <QString>

// 1 when the print dialog of the figure (図形印刷) showed and was confirmed.
inline int VSurvCompPrintFigure(QAbstractButton* print, const QString& pdf)
{
    VSurvCompPdfPrinter(CVCadPlotApp::Get().GetPrinter(), pdf);
    bool shown = false;
    VSurvCompWhenShown<VPrintCDlg>([&](VPrintCDlg* p) {
        shown = true;
        vcadtest::Press(p, IDOK);
    });
    {
        VSurvCompMenuAnswer menu("図形印刷");
        print->click();
    }
    return shown ? 1 : 0;
}

// 1 when the print dialog of the report (帳票印刷) showed and was confirmed.
inline int VSurvCompPrintList(QAbstractButton* print, const QString& pdf)
{
    VSurvCompPdfPrinter(CVCadPlotApp::Get().GetPrinter(), pdf);
    bool shown = false;
    VSurvCompWhenShown<VPrintLDlg>([&](VPrintLDlg* p) {
        shown = true;
        vcadtest::Press(p, 3002);
        vcadtest::Press(p, IDOK);
    });
    {
        VSurvCompMenuAnswer menu("帳票印刷");
        print->click();
    }
    return shown ? 1 : 0;
}
