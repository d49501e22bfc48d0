/*
 * Turns pairs of clicks into stored lines. The first click is kept as a point, DrawRubber
 * stretches a band from it to the cursor, and the second click builds the line, clears the points
 * and commits it, so the next click starts afresh. StartOf applies m_mode to both the band and the
 * stored line, which keeps the two in agreement.
 */
#include "VCadOpsLine.h"

#include "VCanvas.h"
#include "VLine.h"

namespace {

constexpr int kModeItem = 3;
constexpr UINT kModeId = 3;

// In the centre mode the start is the end mirrored through the centre.
VPt StartOf(int mode, const VPt& first, const VPt& end) { return mode == 1 ? first * 2.0 - end : first; }

} // namespace

VCadOpsLine::VCadOpsLine(VDocMgr* manager) : VCadOpsPtCmd(manager, "線分配置") {}

CString VCadOpsLine::GetPrompt()
{
    if (GetPtNum() > 0) return "[線分配置] 終点を入力してください。";
    return m_mode == 1 ? "[線分配置] 中心点を入力してください。" : "[線分配置] 始点を入力してください。";
}

void VCadOpsLine::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        if (GetPtNum() == 0) {
            EnterPoint(p, u);
        } else {
            const VPt first = GetUPt(0) ? *GetUPt(0) : u;
            // With the centre at (10, 10) and the end at (13, 14), mode 1 gives the start (7, 6).
            // The line is built in user coordinates, while the band uses paper coordinates.
            auto line = std::make_unique<VLine>(StartOf(m_mode, first, u), u);
            ClearPoints();
            Commit(std::move(line), false);
        }
        ShowPrompt();
    } else if (IsRClick(msg)) {
        StepBack();
    }
}

void VCadOpsLine::DrawRubber(CDC* dc, const VMatrix& pc)
{
    const VPt first = *GetPPt(0);
    const VLine band(StartOf(m_mode, first, GetCurPt()), GetCurPt());
    DrawShape(&band, dc, pc);
    DrawMark(first, dc, pc);
}

UINT VCadOpsLine::GetRButtonMouseMoveCmdID(int item)
{
    return item == kModeItem ? kModeId : VCadOpsPtCmd::GetRButtonMouseMoveCmdID(item);
}

CString VCadOpsLine::GetRButtonMouseMoveCmdTitle(int item)
{
    // This title names the mode the item switches to; GetRButtonWndCmdTitle names the one in
    // force.
    if (item == kModeItem) return m_mode == 0 ? "中心終点" : "始点終点";
    return VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item);
}

CString VCadOpsLine::GetRButtonWndCmdTitle(int item)
{
    if (item == kModeItem) return m_mode == 0 ? "始点終点" : "中心終点";
    return VCadOpsPtCmd::GetRButtonWndCmdTitle(item);
}

void VCadOpsLine::ButtonMouseMoveRun(UINT cmdId)
{
    // Quit and back are the base's: a line holds at most its first point before it is stored.
    switch (cmdId) {
    case kModeId: {
        // DrawRubber reads m_mode, so the monitor is off while it changes. A first point already
        // entered stays and changes its role between start and centre.
        VCanvas* view = GetView();
        if (view) view->MoveMonitorOFF();
        m_mode = 1 - m_mode;
        if (view) view->MoveMonitorON();
        ShowPrompt();
        ResetRButtonWnd();
        break;
    }
    default: VCadOpsPtCmd::ButtonMouseMoveRun(cmdId); break;
    }
}
