#pragma once
// The pages of a printed calculation list drawn through Qt's printer into a PDF, one page each,
// for a person to look at; paper sizes in millimetres, the sheet's y axis upwards.

#include "CDC.h"
#include "VCBuff.h"
#include "VCadDraw.h"
#include "VMatrix.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>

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
