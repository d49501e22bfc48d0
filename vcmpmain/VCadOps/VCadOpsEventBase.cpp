/*
 * Lets the user mark an area as a point, rectangle, polygon, polyline or circle and then hands it
 * to the derived command. m_areaMode keeps the chosen kind, while m_inputState tells what a click
 * means now: it follows the mode during area input and is VCADOPS_AREA_NONE once the area is
 * confirmed, when clicks, painting and ids go to the command's hooks. Finishing clicks, menu items
 * and messages meet in ButtonMouseMoveRun, which leads to Confirm, Back or Quit. Confirm calls
 * OnAreaEnd with the shape ready, and RestartArea returns to input in the same mode.
 */
#include "VCadOpsEventBase.h"

#include "CPoint.h"
#include "VCadOps.h"
#include "VCadOpsPtCmd.h"
#include "VCadSrch.h"
#include "VCanvas.h"
#include "VDialogTemplate.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VShapeDraw.h"
#include "VTextCodec.h"
#include "VWidgetMonitor.h"

#include <QCursor>
#include <QPushButton>
#include <QWidget>

namespace {

// Item numbers shared by GetRButtonMouseMoveCmdID and GetRButtonMouseMoveCmdTitle; a new item
// needs a case in both.
constexpr int kItemMode = 2;
constexpr int kItemConfirm = 3;
constexpr int kItemBack = 4;
constexpr int kItemQuit = 5;
constexpr int kItemTyped = 6;

// Accepts the corners in any order: (5, 1) and (2, 8) give the box 2, 1, 5, 8.
VRect Box(const VPt& a, const VPt& b)
{
    return VRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

} // namespace

VCadOpsEventBase::VCadOpsEventBase(VDocMgr* manager, int cmdId) : VCadOpsEvent(manager), m_cmdId(cmdId)
{
    m_areaPoly.closed = 1;
}

VCadOpsEventBase::~VCadOpsEventBase() = default;

// ---------------------------------------------------------------- lifecycle

void VCadOpsEventBase::Begin()
{
    VDocMgr* man = GetCmdMan();
    // The lock is copied before the command does anything and written back in End, so changes made
    // to it last only as long as the command.
    if (man && man->GetLock()) m_saveLock = *man->GetLock();
    VCadOpsEvent::Begin();
    SetStepMessage(0);
    ButtonMouseMoveRun(VCADOPS_AREA_ID_FIRSTMODE);
    // A cancelled mode dialog leaves no mode, and without an area to enter the command ends at
    // once.
    if (m_areaMode == VCADOPS_AREA_NONE) Quit();
    ResetRButtonWnd();
}

// The restart id runs first, so a derived command gets OnAreaStart on closing too, unless its own
// id hook takes the id. At that point the base's window and message are still in place.
void VCadOpsEventBase::End()
{
    ButtonMouseMoveRun(VCADOPS_AREA_ID_RESTART);
    if (VDocMgr* man = GetCmdMan()) man->SetLock(m_saveLock, 0);
    VCadOpsEvent::End();
}

void VCadOpsEventBase::Quit()
{
    // The index is the last in the view's list, for example 2 when there are three commands, so
    // this command has to be the last one when it quits.
    if (VCanvas* view = GetView()) view->CmdQuit(view->GetCmdEventNum() - 1);
}

void VCadOpsEventBase::EnterMode(int mode)
{
    m_inputState = mode;
    // Only the outline modes touch the flag; a polygon closes back to its first vertex and a
    // polyline stays open.
    if (IsPolyState(mode)) m_areaPoly.closed = mode == VCADOPS_AREA_POLYGON ? 1 : 0;
}

void VCadOpsEventBase::RestartArea()
{
    switch (m_areaMode) {
    case VCADOPS_AREA_POINT:
    case VCADOPS_AREA_RECT:
    case VCADOPS_AREA_CIRCLE: EnterMode(m_areaMode); break;
    case VCADOPS_AREA_POLYGON:
    case VCADOPS_AREA_POLYLINE:
        // Confirm leaves the outline filled for the command, so the old vertices must go before
        // new ones are added. A rectangle or circle needs no clearing, as the next one overwrites
        // it.
        m_areaPoly.Clear();
        EnterMode(m_areaMode);
        break;
    default: Quit(); return;
    }
    OnAreaStart();
    ResetRButtonWnd();
}

// ---------------------------------------------------------------- hooks

void VCadOpsEventBase::SetAreaDisp(int show)
{
    // Requests a repaint of the area's box and draws nothing itself. Callers put a call with 0
    // before a change and one with 1 after it, so both the old and the new extent are repainted;
    // with the second call alone, a removed vertex could leave its segments on screen.
    m_areaDisp = show;
    VDocMgr* man = GetCmdMan();
    if (!man) return;
    // During input only an outline is painted by OnPaint. An unfinished rectangle or circle exists
    // just as a rubber band, so nothing is invalidated for it. After the confirm the mode selects
    // the shape.
    int which = VCADOPS_AREA_NONE;
    if (IsPolyState(m_inputState))
        which = m_inputState;
    else if (m_inputState == VCADOPS_AREA_NONE)
        which = m_areaMode;
    VRect box;
    switch (which) {
    case VCADOPS_AREA_POINT:
    case VCADOPS_AREA_RECT: man->InvalidateRect(m_areaRect); break;
    case VCADOPS_AREA_POLYGON:
    case VCADOPS_AREA_POLYLINE:
        if (m_areaPoly.GetPtNum() > 0 && VShapeToVRect(&m_areaPoly, &box)) man->InvalidateRect(box);
        break;
    case VCADOPS_AREA_CIRCLE:
        if (VShapeToVRect(&m_areaCircle, &box)) man->InvalidateRect(box);
        break;
    default: break;
    }
}

CString VCadOpsEventBase::GetCmdTitle() { return CString(); }
void VCadOpsEventBase::OnAreaEnd() {}
void VCadOpsEventBase::OnAreaStart() {}
void VCadOpsEventBase::RunCmd() {}
void VCadOpsEventBase::OnCmdPaint(CDC*) {}
// A nonzero return keeps the click with the command; after 0, a right click quits.
int VCadOpsEventBase::OnCmdMouseEvent(UINT, UINT, const VPt&, const VPt&) { return 0; }
void VCadOpsEventBase::OnCmdRubber(CDC*, const VPt&, const VPt&, int) {}
int VCadOpsEventBase::CmdButtonMouseMoveRun(UINT) { return 0; }
void VCadOpsEventBase::SetCmdMessage(int, const CString&, CString*) {}
UINT VCadOpsEventBase::GetCmdRButtonMouseMoveCmdID(int) { return 0; }
void VCadOpsEventBase::OnCmdMessageHook(UINT, WPARAM, LPARAM) {}
// The title is the first format argument and the step number the second, so an override needs %s
// ahead of any %d.
CString VCadOpsEventBase::GetPointPromptFormat() { return "%s 点を入力してください。"; }

CString VCadOpsEventBase::GetCirclePromptFormat(int step)
{
    return step == 0 ? "%s 中心点を入力してください。" : step == 1 ? "%s 円周点を入力してください。" : "";
}

int VCadOpsEventBase::ChooseMode(int atCursor)
{
    return ModeDlg::Choose(GetCmdTitle(), m_circleOk, atCursor, GetView());
}

// step is the number of points already entered, except that 99 asks for the mode prompt. Once no
// area input is running, the command may replace the text through SetCmdMessage.
void VCadOpsEventBase::SetStepMessage(int step)
{
    VDocMgr* man = GetCmdMan();
    if (!man) return;
    CString title;
    title.Format("[%s]", GetCmdTitle().GetString());
    CString format;
    if (step == 99) {
        format = "%s 選択モードを選択してください。";
    } else {
        switch (m_inputState) {
        case VCADOPS_AREA_NONE: format = "%s 処理を実行してください。"; break;
        case VCADOPS_AREA_POINT: format = GetPointPromptFormat(); break;
        case VCADOPS_AREA_RECT:
            format = step == 0 ? "%s 始点を入力してください。" : step == 1 ? "%s 終点を入力してください。" : "";
            break;
        case VCADOPS_AREA_POLYGON:
        case VCADOPS_AREA_POLYLINE:
            format = "%s %d点目を入力してください。 (左ｸﾘｯｸ:点入力、右ｸﾘｯｸ:処理、SHEFT+右ｸﾘｯｸ:戻る)";
            break;
        case VCADOPS_AREA_CIRCLE: format = GetCirclePromptFormat(step); break;
        default: break;
        }
    }
    CString text;
    // The prompt counts from one: with two vertices entered, step is 2 and the text asks for point
    // 3. Formats without %d ignore the extra argument.
    if (!format.IsEmpty()) text.Format(format.GetString(), title.GetString(), step + 1);
    if (step != 99 && m_inputState == VCADOPS_AREA_NONE) SetCmdMessage(step, title, &text);
    man->SetMessageText(text);
}

// ---------------------------------------------------------------- painting and bands

void VCadOpsEventBase::OnPaint(CDC* dc)
{
    VCadOpsEvent::OnPaint(dc);
    VCanvas* view = GetView();
    if (!dc || !view) return;
    if (m_inputState == VCADOPS_AREA_NONE) {
        OnCmdPaint(dc);
        return;
    }
    if (!IsPolyState(m_inputState) || !m_areaDisp || GetPtNum() == 0) return;
    // A closed outline of one straight segment would draw it twice and cancel itself out.
    VPoly shown(m_areaPoly);
    // The flag is changed on a copy, so the stored outline stays closed. An arc is left closed
    // because its closing line takes a different path.
    if (shown.closed && shown.GetPtNum() == 2 && !shown.IsArc(0)) shown.closed = 0;
    VCadOpsRubberPen pen(dc);
    VCadOpsPtCmd::DrawShape(&shown, dc, view->PCMat());
}

void VCadOpsEventBase::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCadOpsEvent::OnRubber(dc, paper, user, erase);
    if (m_inputState == VCADOPS_AREA_NONE) {
        OnCmdRubber(dc, paper, user, erase);
        return;
    }
    VCanvas* view = GetView();
    const int n = GetPtNum();
    if (!dc || !view || n == 0 || m_inputState == VCADOPS_AREA_POINT) return;
    // An erase call must repeat the band exactly as last drawn, so it keeps the stored point and
    // ignores the new cursor position.
    if (!erase) m_lastPt = paper;
    const VMatrix& pc = view->PCMat();
    VCadOpsRubberPen pen(dc);
    // The rectangle and the circle hang on the first point, the outline on its newest vertex. The
    // circle's radius is the distance to the cursor: centre (0, 0) and cursor (3, 4) give 5.
    if (m_inputState == VCADOPS_AREA_RECT) {
        const VRect band = Box(*GetPPt(0), m_lastPt);
        VCadOpsPtCmd::DrawShape(&band, dc, pc);
        VCadOpsPtCmd::DrawMark(*GetPPt(0), dc, pc);
    } else if (IsPolyState(m_inputState)) {
        const VLine band(*GetPPt(n - 1), m_lastPt);
        VCadOpsPtCmd::DrawShape(&band, dc, pc);
        VCadOpsPtCmd::DrawMark(*GetPPt(n - 1), dc, pc);
    } else if (m_inputState == VCADOPS_AREA_CIRCLE) {
        const VCircle band(*GetPPt(0), VGGetDist(*GetPPt(0), m_lastPt));
        VCadOpsPtCmd::DrawShape(&band, dc, pc);
        VCadOpsPtCmd::DrawMark(*GetPPt(0), dc, pc);
    }
}

UINT VCadOpsEventBase::GetLButtonMouseMoveCmdID(int)
{
    return m_areaMode == VCADOPS_AREA_POINT && m_dragOk ? VCADOPS_AREA_ID_DRAG : 0;
}

void VCadOpsEventBase::LButtonMouseMoveRubber(int, CDC* dc, const VPt& press, const VPt& current)
{
    VCanvas* view = GetView();
    if (!dc || !view || m_areaMode != VCADOPS_AREA_POINT || !m_dragOk) return;
    const int saved = dc->SaveDC();
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    // With this mode, drawing the same band a second time brings the pixels back, so no repaint is
    // needed to remove it.
    dc->SetROP2(R2_NOTXORPEN);
    dc->SelectObject(&red);
    const VRect band = Box(press, current);
    VCadOpsPtCmd::DrawShape(&band, dc, view->PCMat());
    // Takes the red pen out of the device context before its destructor runs; a GDI pen must not
    // be deleted while selected.
    dc->RestoreDC(saved);
}

// ---------------------------------------------------------------- mouse

void VCadOpsEventBase::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    // The base may move the points it is given onto a stored coordinate point, so it gets local
    // copies, and everything below uses these instead of the arguments.
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    const bool left = msg == WM_LBUTTONDOWN;
    const bool right = msg == WM_RBUTTONDOWN;
    if (!left && !right) return;
    if (m_inputState == VCADOPS_AREA_NONE) {
        if (OnCmdMouseEvent(msg, keys, p, u)) return;
        if (right) Quit();
        return;
    }
    VCanvas* view = GetView();
    // OnRubber draws from the point list and m_lastPt, so both change only between MoveMonitorOFF
    // and MoveMonitorON. A band erased after the change would start from another point than the
    // one it was drawn from.
    auto enter = [&] {
        if (view) view->MoveMonitorOFF();
        AddPt(&p, &u);
        m_lastPt = p;
        if (view) view->MoveMonitorON();
    };
    const int n = GetPtNum();
    if (left) {
        switch (m_inputState) {
        case VCADOPS_AREA_POINT: {
            m_pickPt = p;
            VDocMgr* man = GetCmdMan();
            const VCadSrch* srch = man ? man->GetSrch(-1) : nullptr;
            const double h = srch && view ? srch->GetPosAreaSizeP(view->PCMat()) : 0.0;
            // One click makes a square around the point, with h as half its side: a click at (100,
            // 50) with h = 2 gives 98, 48, 102, 52. Without search settings or a view, h is 0 and
            // the box shrinks to the point.
            m_areaRect = VRect(p.x - h, p.y - h, p.x + h, p.y + h);
            ButtonMouseMoveRun(VCADOPS_AREA_ID_CONFIRM);
            return;
        }
        case VCADOPS_AREA_RECT:
            if (n == 0) {
                enter();
                break;
            }
            // The first corner is read before Confirm empties the point list. The second corner
            // never enters the list.
            m_areaRect = Box(*GetPPt(0), p);
            ButtonMouseMoveRun(VCADOPS_AREA_ID_CONFIRM);
            return;
        case VCADOPS_AREA_POLYGON:
        case VCADOPS_AREA_POLYLINE:
            // The vertex goes into both the point list and the outline, and Back removes one from
            // each, so the two have to grow together.
            SetAreaDisp(0);
            enter();
            m_areaPoly.AddPt(p);
            SetAreaDisp(1);
            break;
        case VCADOPS_AREA_CIRCLE:
            if (n == 0) {
                enter();
                break;
            }
            m_areaCircle = VCircle(*GetPPt(0), VGGetDist(*GetPPt(0), p));
            ButtonMouseMoveRun(VCADOPS_AREA_ID_CONFIRM);
            return;
        default: break;
        }
    } else {
        switch (m_inputState) {
        case VCADOPS_AREA_POINT: Quit(); return;
        case VCADOPS_AREA_RECT:
        case VCADOPS_AREA_CIRCLE:
            if (n == 0) {
                Quit();
                return;
            }
            // With a first point entered, a right click only takes that point back and input goes
            // on; the next right click quits.
            if (view) view->MoveMonitorOFF();
            DelPt(-1);
            if (view) view->MoveMonitorON();
            break;
        case VCADOPS_AREA_POLYGON:
        case VCADOPS_AREA_POLYLINE:
            if (keys & MK_SHIFT) {
                ButtonMouseMoveRun(VCADOPS_AREA_ID_BACK);
                return;
            }
            if (n == 0) {
                Quit();
                return;
            }
            ButtonMouseMoveRun(VCADOPS_AREA_ID_CONFIRM);
            return;
        default: break;
        }
    }
    // Reached only while input goes on. The branches that return early have quit or gone through
    // ButtonMouseMoveRun, which sees to the message.
    SetStepMessage(GetPtNum());
}

// ---------------------------------------------------------------- messages and items

void VCadOpsEventBase::OnCmdMessage(UINT code, WPARAM w, LPARAM l)
{
    switch (code) {
    case VCADOPS_AREA_MSG_RUN: ButtonMouseMoveRun(VCADOPS_AREA_ID_RUN); break;
    case VCADOPS_AREA_MSG_RESTART: RestartArea(); break;
    case VCADOPS_AREA_MSG_12: ButtonMouseMoveRun(12); break;
    case VCANVAS_CMD_COVERED:
        // This w hides the message argument only within the if, so the hook and the base below
        // still receive the original value.
        if (QWidget* w = m_cmdWnd ? m_cmdWnd->GetWidget() : nullptr) w->hide();
        break;
    case VCANVAS_CMD_UNCOVERED:
        if (QWidget* w = m_cmdWnd ? m_cmdWnd->GetWidget() : nullptr) w->show();
        break;
    default: break;
    }
    // The hook hears each message, including those handled above, and hears it before the base
    // does.
    OnCmdMessageHook(code, w, l);
    VCadOpsEvent::OnCmdMessage(code, w, l);
}

UINT VCadOpsEventBase::GetRButtonMouseMoveCmdID(int item)
{
    // A nonzero id from the command replaces the standard one for that item, even during area
    // input.
    if (const UINT own = GetCmdRButtonMouseMoveCmdID(item)) return own;
    switch (item) {
    case kItemMode: return m_inputState != VCADOPS_AREA_NONE ? VCADOPS_AREA_ID_MODE : 0;
    case kItemConfirm: return IsPolyState(m_inputState) ? VCADOPS_AREA_ID_CONFIRM : 0;
    case kItemBack: return VCADOPS_AREA_ID_BACK;
    case kItemQuit: return VCADOPS_AREA_ID_QUIT;
    case kItemTyped:
        switch (m_inputState) {
        case VCADOPS_AREA_POINT: return VCADOPS_INPUTPOS_FIRST + 1;
        case VCADOPS_AREA_RECT:
        // Offers just the points still needed: with none entered the id is 202, for two points,
        // and with one entered it is 201. An outline has no fixed count and uses 200, which sets
        // no limit.
        case VCADOPS_AREA_CIRCLE: return static_cast<UINT>(VCADOPS_INPUTPOS_FIRST + 2 - std::min(GetPtNum(), 2));
        case VCADOPS_AREA_POLYGON:
        case VCADOPS_AREA_POLYLINE: return VCADOPS_INPUTPOS_FIRST;
        default: return 0;
        }
    default: return 0;
    }
}

CString VCadOpsEventBase::GetRButtonMouseMoveCmdTitle(int item)
{
    switch (item) {
    case kItemMode: return "選択モード";
    case kItemConfirm: return "確定";
    case kItemBack: return "戻る";
    case kItemQuit: return "終了";
    // Asking for the id first leaves the title empty when typed entry is not on offer.
    case kItemTyped: return GetRButtonMouseMoveCmdID(item) ? "Edit点入力" : "";
    default: return CString();
    }
}

// An outline loses one vertex per call. A rectangle or circle holds only its first point, so
// emptying the list is the same single step. With nothing left to take back, the command ends.
void VCadOpsEventBase::Back()
{
    VCanvas* view = GetView();
    const int n = GetPtNum();
    switch (m_inputState) {
    case VCADOPS_AREA_NONE:
    case VCADOPS_AREA_POINT: Quit(); return;
    case VCADOPS_AREA_RECT:
    case VCADOPS_AREA_CIRCLE:
        if (n == 0) {
            Quit();
            return;
        }
        if (view) view->MoveMonitorOFF();
        DelPt(-1);
        if (view) view->MoveMonitorON();
        break;
    default:
        if (n == 0) {
            Quit();
            return;
        }
        SetAreaDisp(0);
        if (view) view->MoveMonitorOFF();
        DelPt(n - 1);
        if (m_areaPoly.GetPtNum() > 0) m_areaPoly.DelPt(m_areaPoly.GetPtNum() - 1);
        if (view) view->MoveMonitorON();
        SetAreaDisp(1);
        break;
    }
    SetStepMessage(GetPtNum());
}

void VCadOpsEventBase::Confirm()
{
    VCanvas* view = GetView();
    const int state = m_inputState;
    if (state == VCADOPS_AREA_NONE) return;
    if (state == VCADOPS_AREA_POINT) {
        ResetRButtonWnd();
    } else {
        const bool poly = IsPolyState(state);
        if (poly) SetAreaDisp(0);
        if (view) view->MoveMonitorOFF();
        // The entered points go, but the shape stays for OnAreaEnd. OnPaint shows an outline only
        // while there are points, so emptying the list also removes the preview.
        DelPt(-1);
        if (view) view->MoveMonitorON();
        if (poly) SetAreaDisp(1);
        ResetRButtonWnd();
    }
    SetStepMessage(GetPtNum());
    // Set before OnAreaEnd, so a hook that calls RestartArea keeps the state it sets. The calls
    // after the hook work with whatever state it left; after a restart, the message prompts for a
    // new area.
    m_inputState = VCADOPS_AREA_NONE;
    OnAreaEnd();
    // The flag is raised just before Confirm in the drag case, so OnAreaEnd is where a command can
    // tell a dragged box from a clicked point.
    m_fromDrag = 0;
    SetAreaDisp(1);
    SetStepMessage(GetPtNum());
}

void VCadOpsEventBase::ButtonMouseMoveRun(UINT id)
{
    // Once the area is set, the command is offered each id first, quit and back included; a
    // nonzero return ends the handling here.
    if (m_inputState == VCADOPS_AREA_NONE && CmdButtonMouseMoveRun(id)) return;
    VCanvas* view = GetView();
    switch (id) {
    case VCADOPS_AREA_ID_QUIT: Quit(); break;
    case VCADOPS_AREA_ID_BACK: Back(); break;
    case VCADOPS_AREA_ID_CONFIRM: Confirm(); break;
    case VCADOPS_AREA_ID_DRAG:
        if (m_dragOk && view && view->IsLButtonMouseMoveModeOk()) {
            VPt a, b;
            view->GetLButtonMouseMoveModePos(&a, &b);
            // The dragged box takes the place of the square around a click, and the point mode is
            // confirmed with it.
            m_areaRect = Box(a, b);
            m_fromDrag = 1;
            Confirm();
        }
        break;
    case VCADOPS_AREA_ID_MODE: {
        SetStepMessage(99);
        const int mode = ChooseMode(1);
        if (mode != VCADOPS_AREA_NONE) {
            // Must come before the mode, points and outline change, because SetAreaDisp works out
            // the box to repaint from them. A cancelled dialog skips this block and keeps the
            // entry so far.
            SetAreaDisp(0);
            m_areaMode = mode;
            if (view) view->MoveMonitorOFF();
            DelPt(-1);
            m_areaPoly.Clear();
            EnterMode(mode);
            if (view) view->MoveMonitorON();
            SetAreaDisp(1);
            ResetRButtonWnd();
        }
        SetStepMessage(GetPtNum());
        break;
    }
    case VCADOPS_AREA_ID_FIRSTMODE:
        SetStepMessage(99);
        m_areaMode = ChooseMode(0);
        if (m_areaMode != VCADOPS_AREA_NONE) EnterMode(m_areaMode);
        ResetRButtonWnd();
        SetStepMessage(GetPtNum());
        break;
    case VCADOPS_AREA_ID_RESTART:
        // Unlike RestartArea, this leaves the mode, the input state and the outline as they are.
        SetAreaDisp(0);
        OnAreaStart();
        break;
    case VCADOPS_AREA_ID_RUN:
        SetAreaDisp(0);
        RunCmd();
        break;
    // Typed entry ids reach the base here, and the points it reads come back to OnMouseEvent as
    // left clicks.
    default: VCadOpsEvent::ButtonMouseMoveRun(id); break;
    }
}

// ---------------------------------------------------------------- mode dialog

namespace {

// The rows are 17 units apart, 16 for the button and 1 for the gap. The last ends at 58 + 16 = 74
// in a dialog 80 high, so another row needs a taller template.
const VDlgItem kModeItems[] = {
    {MODEDLG_BTN_POINT, VDlgKind::Button, 7, 7, 58, 16, "点", VDS_TABSTOP},
    {MODEDLG_BTN_RECT, VDlgKind::Button, 7, 24, 58, 16, "四角形", VDS_TABSTOP},
    {MODEDLG_BTN_POLYGON, VDlgKind::Button, 7, 41, 58, 16, "多角形", VDS_TABSTOP},
    {IDCANCEL, VDlgKind::Button, 7, 58, 58, 16, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kModeTemplate = VMakeDlgTemplate(72, 80, "モード設定", "MS Shell Dlg", 8, 0, kModeItems);

} // namespace

ModeDlg::ModeDlg(CWnd* parent) : VCadDlgBase(kModeTemplate, parent) {}

int ModeDlg::Choose(const CString& title, int circleOk, int atCursor, CWnd* parent)
{
    // Declared before the dialog, so it is still in force when the dialog is destroyed.
    VSetInstance module(VCadOpsGetInstance());
    ModeDlg dlg(parent);
    dlg.m_title = title;
    dlg.m_circleOk = circleOk;
    dlg.m_atCursor = atCursor;
    // Only the three mode buttons change this, so a cancelled or closed dialog returns 0.
    dlg.m_result = 0;
    dlg.DoModal();
    return dlg.m_result;
}

BOOL ModeDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    setWindowTitle(VToQString(m_title));
    struct Tip {
        int id;
        const char* text;
    } tips[] = {{MODEDLG_BTN_POINT, m_circleOk ? "指定円形領域を処理します" : "指定点領域を処理します"},
                {MODEDLG_BTN_RECT, "指定四角形領域を処理します"},
                {MODEDLG_BTN_POLYGON, "指定多角形領域を処理します"}};
    for (const Tip& t : tips)
        if (QWidget* b = GetDlgItem(t.id)) m_ToolTip.AddTool(b, t.text);
    // The circle has no button of its own; the point button is relabelled for it, and OnCommand
    // reads the same flag to return the matching mode.
    if (m_circleOk)
        if (QWidget* b = GetDlgItem(MODEDLG_BTN_POINT)) VSetWindowText(b, "円形");
    if (m_atCursor) {
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    }
    return TRUE;
}

BOOL ModeDlg::OnCommand(UINT id)
{
    switch (id) {
    case MODEDLG_BTN_POINT: m_result = m_circleOk ? VCADOPS_AREA_CIRCLE : VCADOPS_AREA_POINT; break;
    case MODEDLG_BTN_RECT: m_result = VCADOPS_AREA_RECT; break;
    case MODEDLG_BTN_POLYGON: m_result = VCADOPS_AREA_POLYGON; break;
    default: return VCadDlgBase::OnCommand(id);
    }
    // The result is stored before this, because Choose reads it as soon as DoModal returns.
    EndDialog(IDOK);
    return TRUE;
}

// Enter moves on instead of closing.
void ModeDlg::OnOK() { focusNextChild(); }
