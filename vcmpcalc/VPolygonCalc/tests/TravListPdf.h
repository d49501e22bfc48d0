#pragma once
// A traverse's printed list as the print dialog lays it out on A3 landscape, drawn into a PDF and
// read back with pdftotext.

#include "VCBuff.h"
#include "VCmdCalcPrintJkn.h"
#include "VRect.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompSheetPdf.h"
#include "VTestTool.h"

#include <QDir>

#include <gtest/gtest.h>

namespace travreport {

inline QString PrintedText(VSurvCompDoc& d, VSurvCompElm& e, const char* file)
{
    VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, jkn.rowHeight);
    VCBuff pages;
    EXPECT_EQ(e.CreateVGdbRecPrintList(VRect(0, 0, 420, 297), &pages, &jkn), 1);
    QDir().mkpath("screenshots");
    const QString pdf = QDir("screenshots").absoluteFilePath(file);
    EXPECT_EQ(VSurvCompPagesToPdf(d.man.GetDraw(-1), pages, pdf, QPageSize::A3, QPageLayout::Landscape, 297.0), 1);
    pages.Clear(1);
    QByteArray text;
    EXPECT_TRUE(VTestTool("pdftotext", {"-layout", pdf, "-"}, &text));
    return QString::fromUtf8(text);
}

} // namespace travreport
