#include "ChoCmd.h"

#include "ChoData.h"
#include "VDocMgr.h"

namespace {

// The key each command's pane layout is kept under.
const char* const kLayoutKeys[] = {"CmdCho11", "CmdCho21", "CmdCho31"};

template <UINT N> VCmdCalcCmd* Make(VDocMgr* manager, VGdbRec* rec) { return new VCadOpsCho(manager, rec, N); }

const VCmdCalcEntryDef kCommands[] = {
    {1, Make<1>, VCmdCalcMakeElm<Cho1Data>},
    {2, Make<2>, VCmdCalcMakeElm<Cho2Data>},
    {3, Make<3>, VCmdCalcMakeElm<Cho3Data>},
};

} // namespace

VCadOpsCho::VCadOpsCho(VDocMgr* manager, VGdbRec* rec, UINT command)
    : VCmdCalcCmd(manager, std::make_unique<CmdChoDlg>(command), rec, kLayoutKeys[command - 1])
{
    DropCalcItem();
}

CString VCadOpsCho::GetPanelTitle(UINT pane)
{
    // The panel, then the profile, the correction and the plan.
    static const char* const kSuffixes[] = {"", "(縦断図)", "(補正図)", "(平面図)"};
    if (pane < VDOCMGR_PANEL_CMD1 || pane > VDOCMGR_PANEL_CMD4) return CString();
    return GetCalcName() + kSuffixes[pane - VDOCMGR_PANEL_CMD1];
}

int VCadOpsCho::GetCmdPanelType(UINT pane)
{
    if (pane == VDOCMGR_PANEL_CMD1) return VCMDCALC_PANEL_USER;
    if (pane >= VDOCMGR_PANEL_CMD2 && pane <= VDOCMGR_PANEL_CMD4) return VCMDCALC_PANEL_MONI;
    return VCMDCALC_PANEL_NONE;
}

// The profile is a sketch of the calculation's own, drawn whatever the draw switches hide; the
// correction and plan figures follow them.
VGdbRec* VCadOpsCho::GetMoniFigure(UINT pane, bool* allSwitches)
{
    if (allSwitches) *allSwitches = pane == VDOCMGR_PANEL_CMD2;
    switch (pane) {
    case VDOCMGR_PANEL_CMD2: return Dlg().Judan();
    case VDOCMGR_PANEL_CMD3: return Dlg().Hosei();
    case VDOCMGR_PANEL_CMD4: return Dlg().GetWorkFigure();
    default: return nullptr;
    }
}

void VCadOpsCho::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VCmdCalcEventBase::OnMouseEvent(msg, keys, paper, user);
}

// No typed point is taken either.
void VCadOpsCho::ButtonMouseMoveRun(UINT id)
{
    if (id == 1 || id == 2) VCmdCalcCmd::ButtonMouseMoveRun(id);
}

VCadOpsEvent* VChoCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
