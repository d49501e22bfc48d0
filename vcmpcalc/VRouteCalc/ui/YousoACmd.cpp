/*
 * Joins the circle element panel to definition 1 and answers entry calls from a one-row table,
 * with the number fixed at 1 whatever the caller passes.
 */
#include "YousoACmd.h"

#include "VSurvCompCalcEntry.h"

VCadOpsYousoA::VCadOpsYousoA(VDocMgr* manager, VGdbRec* rec)
    : RouteCalcCmd(*RouteCalcFindDef(1), manager, std::make_unique<CmdYousoADlg>(), rec)
{}

namespace {

const VCmdCalcEntryDef kYousoA[] = {
    {1, VCmdCalcMakeCmd<VCadOpsYousoA>, VCmdCalcMakeElm<YousoAData>},
};

} // namespace

VCadOpsEvent* CmdYousoAEntry(VDocMgr* manager, UINT, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kYousoA, manager, 1, op, l);
}
