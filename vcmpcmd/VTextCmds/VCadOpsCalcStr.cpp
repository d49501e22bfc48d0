#include "VCadOpsCalcStr.h"

#include "StrCalcDlg.h"
#include "VCadOpsAddStr.h"
#include "VCadOpsCalcText.h"
#include "VCadSrch.h"
#include "VCanvas.h"
#include "VCanvasEvent.h"
#include "VDocMgr.h"
#include "VMessageBox.h"
#include "VString.h"
#include "VTextPick.h"

namespace {

constexpr UINT kIdPlace = 4;
constexpr int kItemPlace = 3;
// Records flagged 0x20 or 0x80 (calculation figures) count as texts to read from.
constexpr unsigned short kPickFlags = 0x2E00;

} // namespace

VCadOpsCalcStr::VCadOpsCalcStr(VDocMgr* manager) : VCadOpsPtCmd(manager, "文字計算") {}

CString VCadOpsCalcStr::GetPrompt()
{
    CString p = "[文字計算] ";
    if (m_running.IsEmpty()) return p + "文字を選択してください。";
    CString rest;
    rest.Format("( %s ) 文字を選択してください。", m_running.GetString());
    return p + (m_mode == VCALCSTR_MODE_DMS ? "角度DMS" : "数値") + rest;
}

void VCadOpsCalcStr::AskMode(int nearCursor)
{
    m_mode = StrCalcMDlg::Show(nearCursor, GetView());
    if (m_mode == 0) {
        Quit();
        return;
    }
    ShowPrompt();
}

void VCadOpsCalcStr::Begin()
{
    VCadOpsEvent::Begin();
    AskMode(0);
}

void VCadOpsCalcStr::OnCmdMessage(UINT code, WPARAM w, LPARAM l)
{
    VCadOpsPtCmd::OnCmdMessage(code, w, l);
    if (code == VCANVAS_CMD_UNCOVERED) AskMode(1);
}

void VCadOpsCalcStr::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        const VString* str = VTextOf(VTextPickText(GetCmdMan(), p, kPickFlags));
        if (str) {
            CString operand =
                m_mode == VCALCSTR_MODE_DMS ? VCadOpsCalcReadDms(str->text) : VCadOpsCalcReadNumber(str->text);
            const int op = StrCalcDlg::Show(m_running, &operand, 1, GetView());
            CString error;
            if (!VCadOpsCalcApply(m_mode, &m_running, operand, op, &error))
                VMessageBox(GetView(), error, "文字計算", MB_OK | MB_ICONEXCLAMATION);
        }
        ShowPrompt();
    } else if (IsRClick(msg)) {
        if (!m_running.IsEmpty())
            ButtonMouseMoveRun(kIdPlace);
        else
            Quit();
    }
}

UINT VCadOpsCalcStr::GetRButtonMouseMoveCmdID(int item)
{
    if (item == kItemPlace) return kIdPlace;
    if (item == VCADOPS_PT_ITEM_BACK) return VCADOPS_PT_ID_BACK;
    if (item == VCADOPS_PT_ITEM_QUIT) return VCADOPS_PT_ID_QUIT;
    return 0;
}

CString VCadOpsCalcStr::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == kItemPlace) return "文字配置";
    return GetRButtonMouseMoveCmdID(item) ? VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item) : CString();
}

void VCadOpsCalcStr::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT:
    case VCADOPS_PT_ID_BACK: Quit(); break;
    case kIdPlace: PlaceRunning(); break;
    default: VCadOpsEvent::ButtonMouseMoveRun(cmdId); break;
    }
}

void VCadOpsCalcStr::PlaceRunning()
{
    VDocMgr* man = GetCmdMan();
    VCanvas* view = GetView();
    if (m_running.IsEmpty() || !man || !view) return;
    if (m_mode == VCALCSTR_MODE_DMS) m_running = man->ARndText2(man->ARnd(m_running, 0), 0);
    auto* place = new VCadOpsAddStr1(man, &m_running);
    m_running.Empty();
    view->CmdRun(place, 1);
}
