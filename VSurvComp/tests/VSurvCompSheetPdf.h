#pragma once
// The pages of a printed calculation list drawn through Qt's printer into a PDF, one page each,
// for a person to look at; paper sizes in millimetres, the sheet's y axis upwards.

#include "CDC.h"
#include "VCBuff.h"
#include "VCadDraw.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VMatrix.h"
#include "VRect.h"
#include "VSurvCompElm.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QString>

#include <string>

// 1 when the file was written and begins as a PDF does.
inline int VSurvCompPagesToPdf(VCadDraw* draw, const VCBuff& pages, const QString& path, QPageSize::PageSizeId size,
                               QPageLayout::Orientation orientation, double paperH)
{
    if (!draw) return 0;
    QFile::remove(path);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(size));
    printer.setPageOrientation(orientation);
    printer.setFullPage(true);
    VMatrix m;
    m.Init();
    m.Scale(1.0, -1.0);
    m.Move(0.0, paperH);
    m.Scale(printer.resolution() / 25.4);
    {
        VPainterDC dc(&printer);
        for (int p = 0; p < pages.GetNum(); ++p) {
            if (p > 0) printer.newPage();
            draw->Begin(&dc, m);
            draw->Draw(pages.Get(p));
            draw->End();
        }
        dc.End();
    }
    QFile pdf(path);
    return pdf.open(QIODevice::ReadOnly) && pdf.read(5).startsWith("%PDF-") ? 1 : 0;
}

// A PDF's text as pdftotext reads it, in its layout; empty when the reader did not end.
inline std::string VSurvCompPdfText(const QString& path)
{
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    if (!text.waitForFinished(30000)) return std::string();
    return text.readAllStandardOutput().toStdString();
}

// A calculation's printed list as the print lays it out (A4 landscape, the document's report
// conditions), written to path and read back by pdftotext; empty when nothing was printed.
inline std::string VSurvCompSheetPdfText(VSurvCompElm& e, VDocMgr* man, const QString& path)
{
    VCmdCalcPrintListJkn jkn = *man->GetCalcPrintListJkn();
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, jkn.rowHeight);
    VCBuff pages;
    if (!e.CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn) || pages.GetNum() < 1) return std::string();
    const int ok = VSurvCompPagesToPdf(man->GetDraw(-1), pages, path, QPageSize::A4, QPageLayout::Landscape, 210);
    pages.Clear(1);
    return ok ? VSurvCompPdfText(path) : std::string();
}
