/*
 * Maps command numbers to factories for a traverse's command object and its data element, and
 * hands that table to the shared calculation entry. Each concrete command only picks a dialog and
 * a layout key; the rest is the base command's work.
 */
#include "TravCmd.h"

// The dialog passes to the base here, so later code reaches it through GetDlg(), not dlg.
VCadOpsTrav::VCadOpsTrav(VDocMgr* manager, std::unique_ptr<VTravDlg> dlg, VGdbRec* rec, const char* layoutKey)
    : VCmdCalcCmd(manager, std::move(dlg), rec, layoutKey)
{
}

VCadOpsTravC::VCadOpsTravC(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravCDlg>(), rec, "CmdTravC1")
{
}
VCadOpsTravJ::VCadOpsTravJ(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravJDlg>(), rec, "CmdTravJ1")
{
}
VCadOpsTravO::VCadOpsTravO(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsTrav(manager, std::make_unique<CmdTravODlg>(), rec, "CmdTravO1")
{
}

namespace {

// The plug-in's commands. 4 to 8 are the radial and inverse calculations, not in the plug-in yet.
const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VCadOpsTravC>, VCmdCalcMakeElm<TravCData>},
    {2, VCmdCalcMakeCmd<VCadOpsTravJ>, VCmdCalcMakeElm<TravJData>},
    {3, VCmdCalcMakeCmd<VCadOpsTravO>, VCmdCalcMakeElm<TravOData>},
};

} // namespace

VCadOpsEvent* VTravCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
