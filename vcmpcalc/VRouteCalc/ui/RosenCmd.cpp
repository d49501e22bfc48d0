#include "RosenCmd.h"

#include "VBuffer.h"
#include "VDocMgr.h"
#include "VSurvCompCalcEntry.h"


namespace {

// The main dialog's pane is the frame's top pane, which a first run (no layout stored yet) opens
// collapsed: every input of the route would be out of sight.
constexpr int kMainPaneHeight = 330;

std::unique_ptr<CmdRosenDlg> MakeDlg(VBuffer* buffer)
{
    auto dlg = std::make_unique<CmdRosenDlg>();
    dlg->SetData(buffer);
    return dlg;
}

} // namespace

VCadOpsRosen::VCadOpsRosen(VDocMgr* manager, VGdbRec* rec, VBuffer* buffer)
    : VCmdCalcCmd(manager, MakeDlg(buffer), rec, "CmdRosen1")
{
    m_PtDlg = std::make_unique<CmdRosenDlg2>(&GetDlg());
    m_StaDlg = std::make_unique<CmdRosenDlg3>(&GetDlg());
    GetDlg().SetPanels(m_PtDlg.get(), m_StaDlg.get());
}

VCadOpsRosen::~VCadOpsRosen()
{
    GetDlg().SetPanels(nullptr, nullptr);
    if (m_StaDlg && m_StaDlg->IsCreated()) m_StaDlg->DestroyWindow();
    if (m_PtDlg && m_PtDlg->IsCreated()) m_PtDlg->DestroyWindow();
}

void VCadOpsRosen::Begin()
{
    VCmdCalcCmd::Begin();
    if (VDocMgr* man = GetCmdMan()) {
        const CString title = GetCalcName();
        man->SetPanelText(VDOCMGR_PANEL_CMD2, title);
        man->SetPanelText(VDOCMGR_PANEL_CMD3, title);
    }
    if (GetDlg().IsCreated()) VCmdCalcOpenPane(&GetDlg(), kMainPaneHeight);
}

void VCadOpsRosen::End()
{
    VCmdCalcCmd::End();
    if (m_PtDlg && m_PtDlg->IsCreated()) m_PtDlg->DestroyWindow();
    if (m_StaDlg && m_StaDlg->IsCreated()) m_StaDlg->DestroyWindow();
}

int VCadOpsRosen::GetCmdPanelType(UINT pane)
{
    switch (pane) {
    case VDOCMGR_PANEL_CMD1:
    case VDOCMGR_PANEL_CMD2:
    case VDOCMGR_PANEL_CMD3: return VCMDCALC_PANEL_USER;
    case VDOCMGR_PANEL_CMD4: return VCMDCALC_PANEL_MONI;
    default: return VCMDCALC_PANEL_NONE;
    }
}

CWnd* VCadOpsRosen::GetCmdPanelAttachUserWnd(UINT pane)
{
    switch (pane) {
    case VDOCMGR_PANEL_CMD1: return m_PtDlg->Create() ? m_PtDlg.get() : nullptr;
    case VDOCMGR_PANEL_CMD2: return VCmdCalcCmd::GetCmdPanelAttachUserWnd(VDOCMGR_PANEL_CMD1);
    case VDOCMGR_PANEL_CMD3: return m_StaDlg->Create() ? m_StaDlg.get() : nullptr;
    default: return nullptr;
    }
}

namespace {

const VCmdCalcEntryDef kCommands[] = {
    {5, VCmdCalcMakeCmd<VCadOpsRosen>, VCmdCalcMakeElm<RosenData>},
};

} // namespace

// A new route may come with the IP route's hand-over; everything else is the frame's entry.
VCadOpsEvent* CmdRosenEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    if (command == 5 && op == VSURVCOMP_ENTRY_NEW) return new VCadOpsRosen(manager, nullptr, reinterpret_cast<VBuffer*>(l));
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
