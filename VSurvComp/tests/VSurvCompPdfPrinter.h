#pragma once
// The program's printer set to write a PDF, and a wait for the print dialog it opens, for the
// end-to-end tests that print a calculation's figure and report from its dialog.

#include "VTestWindows.h"

#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTimer>

#include <functional>
#include <memory>

// The program's kept printer as a PDF file of A4 landscape with 5 mm unprintable edges.
inline void VSurvCompPdfPrinter(QPrinter* printer, const QString& path)
{
    QFile::remove(path);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
}

// Runs f on the window of type Dlg once it shows, polling, so that a dialog that opens only after
// a menu has closed is found too; one that never opens fails the test.
template <class Dlg> void VSurvCompWhenShown(std::function<void(Dlg*)> f)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, f] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<Dlg*>(w); d && d->isVisible()) {
                timer->stop();
                timer->deleteLater();
                f(d);
                return;
            }
        if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the window did not open";
        }
    });
    timer->start(10);
}
