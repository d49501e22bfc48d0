/*
 * Joins the clothoid element panel to definition 2 and answers entry calls from a one-row table,
 * with the number fixed at 2 whatever the caller passes.
 */
#include "YousoCCmd.h"

#include "VSurvCompCalcEntry.h"

VCadOpsYousoC::VCadOpsYousoC(VDocMgr* manager, VGdbRec* rec)
    : RouteCalcCmd(*RouteCalcFindDef(2), manager, std::make_unique<CmdYousoCDlg>(), rec)
{}

namespace {

const VCmdCalcEntryDef kYousoC[] = {
    {2, VCmdCalcMakeCmd<VCadOpsYousoC>, VCmdCalcMakeElm<YousoCData>},
};

} // namespace

VCadOpsEvent* CmdYousoCEntry(VDocMgr* manager, UINT, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kYousoC, manager, 2, op, l);
}
