#pragma once
// What the calculation plug-ins' end-to-end tests read back of a calculation: its printed list
// forms and printed figure as PDFs, as pdftotext reads them, and the figure the plug-in rebuilds
// for a stored record when the calculation framework asks it (operation 30).

#include "VCBuff.h"
#include "VCEx.h"
#include "VCadDocRect.h"
#include "VCadDraw.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VMatrix.h"
#include "VRect.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompElm.h"
#include "VSurvCompSheetPdf.h"

#include <QProcess>

#include <string>

// The printed figure in the given mode, moved onto an A4 sheet and drawn on white paper, as the
// print does (colours the same as the paper are reversed).
inline std::string VSurvCompFigurePdfText(VSurvCompElm& e, VDocMgr* man, BYTE mode, const QString& path)
{
    VGdbRec* fig = e.CreateVGdbRecPrintElm(nullptr, mode);
    if (!fig) return std::string();
    VRect r;
    VCadDocGetRect(fig, &r, man->GetAttr(-1), nullptr);
    VMatrix m;
    m.Init();
    m.Move(20.0 - r.x1, 20.0 - r.y1);
    VCExMovePtr(fig, nullptr, &m, nullptr);
    VCBuff pages;
    pages.Add(fig, 0);
    VCadDraw* draw = man->GetDraw(-1);
    VCadSw* sw = draw->GetVCadSw();
    draw->SetVCadSw(nullptr);
    const int reverse = draw->IsColorPaperReverseMode();
    const COLORREF paper = draw->GetColor(VCD_COLID_PAPER);
    draw->SetColorPaperReverseMode(1);
    draw->SetColor(VCD_COLID_PAPER, RGB(255, 255, 255));
    const int ok = VSurvCompPagesToPdf(draw, pages, path, QPageSize::A4, QPageLayout::Landscape, 210);
    draw->SetColorPaperReverseMode(reverse);
    draw->SetColor(VCD_COLID_PAPER, paper);
    draw->SetVCadSw(sw);
    pages.Clear(1);
    return ok ? VSurvCompPdfText(path) : std::string();
}

// The stored calculation's figure rebuilt by the plug-in of command id: its number of children,
// -1 when no single figure came back.
inline int VSurvCompRebuiltFigure(VDocMgr* man, const VCadOpsList* ops, UINT id, VGdbRec* rec)
{
    VCBuff figures;
    VSurvCompEntryPrintElmPrm prm;
    prm.rec = rec;
    prm.out = &figures;
    VSurvCompCallCalcEntry(man, ops, id, VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&prm));
    const int n = figures.GetNum() == 1 ? dynamic_cast<VGdbTbl*>(figures.Get(0))->GetDataNum() : -1;
    for (int i = 0; i < figures.GetNum(); ++i) delete figures.Get(i);
    return n;
}
