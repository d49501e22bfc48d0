/*
 * Holds a horizontal or vertical mode and the record last picked as reference, and lets the user
 * flip the mode from the right-button menu. The mode is read from the user's settings when the
 * command is constructed and written back when it is destroyed, so a toggle in between lives in
 * m_IsVert alone. Clicks and menu choices take separate paths: a left click replaces m_ref, while
 * menu ids arrive in ButtonMouseMoveRun.
 */
#include "VCadOpsChgHV.h"

#include "VCExSrchElmPt.h"
#include "VCadOpsPickElm.h"
#include "VGdbRec.h"
#include "VSysReg.h"

namespace {

constexpr int kItemMode = 3;
constexpr UINT kIdMode = 3;
constexpr UINT kIdTyped = VCADOPS_INPUTPOS_FIRST;

} // namespace

// The mode lives under the section the command has always used.
std::int32_t VCadOpsChgHVRead()
{
    // The default of 1 (vertical) stands when nothing is stored, when the stored size is not four
    // bytes, or when the read fails.
    std::int32_t v = 1;
    std::int32_t stored = 0;
    if (VSysSizeUserReg("WCAD", "VCadOpsChgHV", "m_IsVert") == sizeof stored &&
        VSysGetUserReg("WCAD", "VCadOpsChgHV", "m_IsVert", &stored, sizeof stored))
        v = stored;
    return v;
}

int VCadOpsChgHVWrite(std::int32_t isVert)
{
    return VSysSetUserReg("WCAD", "VCadOpsChgHV", "m_IsVert", &isVert, sizeof isVert);
}

VCadOpsChgHV::VCadOpsChgHV(VDocMgr* manager) : VCadOpsPtCmd(manager, "水平垂直"), m_IsVert(VCadOpsChgHVRead()) {}

VCadOpsChgHV::~VCadOpsChgHV() { VCadOpsChgHVWrite(m_IsVert); }

CString VCadOpsChgHV::GetPrompt()
{
    return m_IsVert ? "[水平垂直] 垂直処理する基準点(図形)を指定してください。"
                    : "[水平垂直] 水平処理する基準点(図形)を指定してください。";
}

void VCadOpsChgHV::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        VCExSrchElmPtPrm prm;
        // A click that hits nothing keeps the earlier reference.
        if (VGdbRec* rec = VCadOpsPickElm(GetCmdMan(), p, {2, 7, 8, 9}, &prm)) m_ref = rec;
    } else if (IsRClick(msg)) {
        Quit();
    }
}

UINT VCadOpsChgHV::GetRButtonMouseMoveCmdID(int item)
{
    switch (item) {
    case kItemMode: return kIdMode;
    case VCADOPS_PT_ITEM_BACK: return VCADOPS_PT_ID_BACK;
    case VCADOPS_PT_ITEM_QUIT: return VCADOPS_PT_ID_QUIT;
    case VCADOPS_PT_ITEM_TYPED: return kIdTyped;
    default: return 0;
    }
}

// The menu offers the mode a click switches to; the window shows the current one.
CString VCadOpsChgHV::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == kItemMode) return m_IsVert ? "水平" : "垂直";
    return VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item);
}

CString VCadOpsChgHV::GetRButtonWndCmdTitle(int item)
{
    if (item == kItemMode) return m_IsVert ? "垂直" : "水平";
    return VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item);
}

void VCadOpsChgHV::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT:
    case VCADOPS_PT_ID_BACK: Quit(); break;
    case kIdMode:
        m_IsVert = m_IsVert ? 0 : 1;
        // Prompt and button window both spell out the mode, so both are renewed after m_IsVert has
        // changed.
        ShowPrompt();
        ResetRButtonWnd();
        break;
    default: VCadOpsPtCmd::ButtonMouseMoveRun(cmdId); break;
    }
}
