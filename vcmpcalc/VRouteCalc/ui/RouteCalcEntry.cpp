// The plug-in's six commands as one table of the calculation frame's entry.

#include "JDanDlg.h"
#include "OffsetDlg.h"
#include "RosenCmd.h"
#include "RosenIPCmd.h"
#include "VBuffer.h"
#include "VSurvCompCalcEntry.h"
#include "YousoADlg.h"
#include "YousoCDlg.h"

namespace {

const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VCadOpsYousoA>, VCmdCalcMakeElm<YousoAData>},
    {2, VCmdCalcMakeCmd<VCadOpsYousoC>, VCmdCalcMakeElm<YousoCData>},
    {3, VCmdCalcMakeCmd<VCadOpsJDan>, VCmdCalcMakeElm<JDanData>},
    {4, VCmdCalcMakeCmd<VCadOpsOffset>, VCmdCalcMakeElm<OffsetData>},
    {5, VCmdCalcMakeCmd<VCadOpsRosen>, VCmdCalcMakeElm<RosenData>},
    {6, VCmdCalcMakeCmd<VCadOpsRosenIP>, VCmdCalcMakeElm<RosenIPData>},
};

} // namespace

VCadOpsEvent* RouteCalcEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    // A new route by elements may come with the IP route's hand-over.
    if (command == 5 && op == VSURVCOMP_ENTRY_NEW)
        return new VCadOpsRosen(manager, nullptr, reinterpret_cast<VBuffer*>(l));
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
