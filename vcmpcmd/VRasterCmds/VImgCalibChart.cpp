/*
 * Builds a page in memory that holds the chart squares as filled rectangles and hands it to the
 * drawing print. The page belongs to no document, so printing leaves the open drawing untouched.
 */
#include "VImgCalibChart.h"

#include "VCCdb.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCadDraw.h"
#include "VCadPage.h"
#include "VCadPlot.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VImgCalib.h"
#include "VPaper.h"
#include "VRectAng.h"

std::unique_ptr<VCadPage> VImgMakeChartPage(const CString& title)
{
    auto page = std::make_unique<VCadPage>();
    page->name = title;
    page->cdb = std::make_unique<VCCdb>();
    page->attr = std::make_unique<VGdbAttr>();
    page->sw = std::make_unique<VCadSw>();
    page->draw = std::make_unique<VCadDraw>();
    page->srch = std::make_unique<VCadSrch>();
    page->paper = std::make_unique<VPaper>(CString("A4T"), 0.0, 0.0, 0.0, 0.0);
    page->Link();
    VCGrp* grp = VCGrpClone();
    grp->SetName("用紙");
    grp->SetTypeNo(10);
    page->cdb->AddData(grp);
    VCElmAttr attr;
    // Set here and not taken from a drawing's current attributes, so the chart looks the same
    // whatever is being edited.
    attr.flags = 0;
    attr.alpha = 128;
    // A filled face: the squares print black.
    SetVCElmFaceFlag(&attr, 2);
    for (const VRect& square : VImgChartSquares()) grp->AddData(VCElmClone(new VRectAng(square), &attr));
    return page;
}

void VImagePrintChart(const CString& title, CWnd* parent)
{
    std::unique_ptr<VCadPage> page = VImgMakeChartPage(title);
    // The array only borrows the page; the unique_ptr keeps it alive until VCadPlotOut returns.
    VCadPage* pages[1] = {page.get()};
    VCadPlotOut(CString(), 1, pages, 0, parent);
}
