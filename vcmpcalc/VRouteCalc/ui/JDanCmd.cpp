/*
 * Builds the command numbered 3 around a CmdJDanDlg; its entry call goes through a one-row table
 * that pairs command and element.
 */
#include "JDanCmd.h"

#include "VSurvCompCalcEntry.h"

VCadOpsJDan::VCadOpsJDan(VDocMgr* manager, VGdbRec* rec)
    : RouteCalcCmd(*RouteCalcFindDef(3), manager, std::make_unique<CmdJDanDlg>(), rec)
{}

namespace {

const VCmdCalcEntryDef kJDan[] = {
    {3, VCmdCalcMakeCmd<VCadOpsJDan>, VCmdCalcMakeElm<JDanData>},
};

} // namespace

VCadOpsEvent* CmdJDanEntry(VDocMgr* manager, UINT, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kJDan, manager, 3, op, l);
}
