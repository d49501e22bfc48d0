/*
 * Turns a command number and operation from the plug-in's entry into work on one of five
 * calculations. A table pairs each number with a maker for the command and a maker for its data
 * element, and each command's constructor builds its own dialog, which in turn creates the
 * matching data.
 */
#include "ShiftCmd.h"

#include "VDocMgr.h"

namespace {

// Both makers in a row must belong to the same calculation: row 2 pairs VCadOpsPMove, whose dialog
// holds a PMoveData, with a maker of PMoveData.
const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VCadOpsVMove>, VCmdCalcMakeElm<VMoveData>},
    {2, VCmdCalcMakeCmd<VCadOpsPMove>, VCmdCalcMakeElm<PMoveData>},
    {3, VCmdCalcMakeCmd<VCadOpsVert>, VCmdCalcMakeElm<VertData>},
    {4, VCmdCalcMakeCmd<VCadOpsAtoD>, VCmdCalcMakeElm<AtoDData>},
    {5, VCmdCalcMakeCmd<VCadOpsDivPt>, VCmdCalcMakeElm<DivPtData>},
};

} // namespace

VShiftCmd::VShiftCmd(VDocMgr* manager, std::unique_ptr<VShiftDlg> dlg, VGdbRec* rec, const char* layout, UINT pane)
    : VCmdCalcCmd(manager, std::move(dlg), rec, layout)
{
    // By now dlg has been handed on to the base, so code here must not use it.
    SetPanelPane(pane);
}

VCadOpsVMove::VCadOpsVMove(VDocMgr* m, VGdbRec* rec)
    : VShiftCmd(m, std::make_unique<CmdVMoveDlg>(), rec, "CmdVMove1", VDOCMGR_PANEL_CMD1)
{}
VCadOpsPMove::VCadOpsPMove(VDocMgr* m, VGdbRec* rec)
    : VShiftCmd(m, std::make_unique<CmdPMoveDlg>(), rec, "CmdPMove1", VDOCMGR_PANEL_CMD1)
{}
VCadOpsVert::VCadOpsVert(VDocMgr* m, VGdbRec* rec)
    : VShiftCmd(m, std::make_unique<CmdVertDlg>(), rec, "CmdVert1", VDOCMGR_PANEL_CMD1)
{}
VCadOpsAtoD::VCadOpsAtoD(VDocMgr* m, VGdbRec* rec)
    : VShiftCmd(m, std::make_unique<CmdAtoDDlg>(), rec, "CmdAtoD1", VDOCMGR_PANEL_CMD2)
{}
VCadOpsDivPt::VCadOpsDivPt(VDocMgr* m, VGdbRec* rec)
    : VShiftCmd(m, std::make_unique<CmdDivPtDlg>(), rec, "CmdDivPt1", VDOCMGR_PANEL_CMD1)
{}

VCadOpsEvent* VShiftCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
