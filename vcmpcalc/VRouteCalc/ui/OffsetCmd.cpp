/*
 * Builds the command numbered 4 with a CmdOffsetDlg as its panel; a one-row table leads the entry
 * call to command and element.
 */
#include "OffsetCmd.h"

#include "VSurvCompCalcEntry.h"

VCadOpsOffset::VCadOpsOffset(VDocMgr* manager, VGdbRec* rec)
    : RouteCalcCmd(*RouteCalcFindDef(4), manager, std::make_unique<CmdOffsetDlg>(), rec)
{}

namespace {

const VCmdCalcEntryDef kOffset[] = {
    {4, VCmdCalcMakeCmd<VCadOpsOffset>, VCmdCalcMakeElm<OffsetData>},
};

} // namespace

VCadOpsEvent* CmdOffsetEntry(VDocMgr* manager, UINT, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kOffset, manager, 4, op, l);
}
