/*
 * Runs the print dialogs modally and hands the calculation framework a plotter object that leads
 * back to the figure and report entries here. The drawing print first builds one output record per
 * page from the page's paper, then lends settings and records to its dialog by pointer, so both
 * stay alive on this stack until DoModal returns. The results of the three prints are dropped, so
 * a caller cannot tell a cancelled print from a finished one.
 */
#include "VCadPlot.h"

#include "CVCadPlotApp.h"
#include "VCadPage.h"
#include "VCadPlotJkn.h"
#include "VCmdCalcPrintOut.h"
#include "VPaper.h"
#include "VPrintCDlg.h"
#include "VPrintDlg.h"
#include "VPrintLDlg.h"

#include <vector>

namespace {

class VCadPlotter : public VCmdCalcPlotter {
public:
    int CalcOut(const CString& name, VCadPlotCalcPrm* prm, CWnd* parent) override
    {
        return VCadPlotCalcOut(name, prm, parent);
    }
    int CalcListOut(const CString& name, VCadPlotCalcListPrm* prm, CWnd* parent) override
    {
        return VCadPlotCalcListOut(name, prm, parent);
    }
};

} // namespace

int VCadSetPrint(CWnd* parent) { return CVCadPlotApp::Get().DoPrintDialog(parent); }

int VCadPlotOut(const CString& name, int count, VCadPage** pages, int current, CWnd* parent)
{
    VCadPlotJkn jkn;
    jkn.name = name;
    jkn.pageMode = 1;
    jkn.curPage = current;
    jkn.fromPage = 0;
    // Page numbers are 0-based: 5 pages give 4, and an empty drawing gives 0 instead of -1.
    jkn.toPage = count > 0 ? count - 1 : 0;
    std::vector<VPrintPageRec> recs(count > 0 ? static_cast<size_t>(count) : 0);
    for (int i = 0; i < count; ++i) {
        VPrintPageRec& r = recs[static_cast<size_t>(i)];
        r.page = pages ? pages[i] : nullptr;
        // A null page, or one without paper, keeps the zero origin and size of a new record.
        if (r.page && r.page->paper) {
            const VPaper& p = *r.page->paper;
            r.originX = p.LOff();
            r.originY = p.BOff();
            r.width = p.Dx();
            r.height = p.Dy();
        }
    }
    VPrintDlg dlg(parent);
    dlg.m_pSettings = &jkn;
    dlg.m_PageNum = count;
    dlg.m_pPageRec = recs.empty() ? nullptr : recs.data();
    dlg.m_IsDrawPage = 1;
    dlg.m_IsAllPage = 1;
    dlg.m_IsCursorOrg = 0;
    dlg.DoModal();
    return 1;
}

int VCadPlotCalcOut(const CString& name, VCadPlotCalcPrm* prm, CWnd* parent)
{
    if (!prm) return 1;
    VCadPlotJkn jkn;
    jkn.name = name;
    jkn.pageMode = 1;
    jkn.toPage = 1;
    VPrintCDlg dlg(&jkn, prm, parent);
    dlg.DoModal();
    return 1;
}

int VCadPlotCalcListOut(const CString& name, VCadPlotCalcListPrm* prm, CWnd* parent)
{
    if (!prm) return 1;
    VPrintLDlg dlg(name, prm, parent);
    dlg.DoModal();
    return 1;
}

void VCadPlotInstall()
{
    // Static, so that the address handed over stays valid after this function returns.
    static VCadPlotter plotter;
    VCmdCalcSetPlotter(&plotter);
}
