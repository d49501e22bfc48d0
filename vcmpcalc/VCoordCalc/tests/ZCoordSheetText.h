#pragma once
// A calculation's printed sheet laid out on A4 landscape pages, printed through Qt's printer into
// a PDF, and its text as pdftotext reads it back (empty when any step fails).

#include "../../../VSurvComp/tests/VSurvCompSheetPdf.h"

#include "VCBuff.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VRect.h"
#include "VSurvCompElm.h"
#include "VTestTool.h"

#include <QString>

#include <string>

inline std::string ZCoordSheetText(VSurvCompElm& e, VDocMgr& man, const QString& path)
{
    VCmdCalcPrintListJkn jkn = *man.GetCalcPrintListJkn();
    if (!e.InitListForm(nullptr)) return std::string();
    e.HeightToListFormColSize(&jkn, jkn.rowHeight);
    VCBuff pages;
    if (!e.CreateVGdbRecPrintList(VRect(0, 0, 297.0, 210.0), &pages, &jkn)) return std::string();
    const int ok = VSurvCompPagesToPdf(man.GetDraw(-1), pages, path, QPageSize::A4, QPageLayout::Landscape, 210.0);
    pages.Clear(1);
    if (!ok) return std::string();
    QByteArray text;
    if (!VTestTool("pdftotext", {"-layout", path, "-"}, &text)) return std::string();
    return text.toStdString();
}
