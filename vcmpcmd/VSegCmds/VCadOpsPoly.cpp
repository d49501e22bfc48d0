/*
 * Collects clicked points into a polyline, polygon or spline and stores the shape on confirmation.
 * VCadOpsCollectCmd translates clicks and menu ids into AddWorkPt, Back, SwitchClose and Confirm,
 * which the two derived commands implement. Points are held twice: the base's list has paper and
 * user coordinates, and m_work is the paper shape used for display, so both must grow and shrink
 * together. Confirm builds the stored shape from the user coordinates, empties both and leaves the
 * command ready for the next shape.
 */
#include "VCadOpsPoly.h"

#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VLine.h"
#include "VRect.h"
#include "VSegCmds.h"

// ---------------------------------------------------------------- shared collecting

VCadOpsCollectCmd::VCadOpsCollectCmd(VDocMgr* manager, const CString& undoTitle) : VCadOpsPtCmd(manager, undoTitle) {}

CString VCadOpsCollectCmd::GetPrompt()
{
    CString text;
    // The number is that of the point about to be entered, so with 2 points in, the prompt asks
    // for point 3.
    text.Format("%s %d点目を入力してください。 (左ｸﾘｯｸ:点入力、右ｸﾘｯｸ:登録、SHEFT+右ｸﾘｯｸ:戻る)", GetHead().GetString(),
                GetPtNum() + 1);
    return text;
}

void VCadOpsCollectCmd::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        AddWorkPt(p, u);
        ShowPrompt();
    } else if (IsRClick(msg)) {
        // A right click has three meanings: with Shift it takes back a point, with no points it
        // quits, and otherwise it confirms. The first two return at once, as the back command
        // shows its own prompt and nothing should follow Quit.
        if (IsShift(keys)) {
            ButtonMouseMoveRun(VCADOPS_PT_ID_BACK);
            return;
        }
        if (GetPtNum() == 0) {
            Quit();
            return;
        }
        ButtonMouseMoveRun(VCADOPS_POLY_ID_CONFIRM);
        ShowPrompt();
    }
}

UINT VCadOpsCollectCmd::GetRButtonMouseMoveCmdID(int item)
{
    if (item == VCADOPS_POLY_ITEM_CONFIRM) return VCADOPS_POLY_ID_CONFIRM;
    // A polygon has nothing to switch, so the item is not offered.
    if (item == VCADOPS_POLY_ITEM_CLOSE) return CanSwitchClose() ? VCADOPS_POLY_ID_CLOSE : 0;
    return VCadOpsPtCmd::GetRButtonMouseMoveCmdID(item);
}

CString VCadOpsCollectCmd::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == VCADOPS_POLY_ITEM_CONFIRM) return "確定";
    if (item == VCADOPS_POLY_ITEM_CLOSE) {
        if (!CanSwitchClose()) return CString();
        // This title names what choosing the item would do; the one in GetRButtonWndCmdTitle names
        // the present state.
        return IsClosed() ? "閉じない" : "閉じる";
    }
    return VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item);
}

CString VCadOpsCollectCmd::GetRButtonWndCmdTitle(int item)
{
    if (item == VCADOPS_POLY_ITEM_CLOSE) {
        if (!CanSwitchClose()) return CString();
        return IsClosed() ? "閉じる" : "閉じない";
    }
    return VCadOpsPtCmd::GetRButtonWndCmdTitle(item);
}

void VCadOpsCollectCmd::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT: Quit(); break;
    case VCADOPS_PT_ID_BACK:
        // With no point left, going back quits, so Back always finds a point to remove.
        if (GetPtNum() == 0) {
            Quit();
            return;
        }
        Back();
        ShowPrompt();
        break;
    case VCADOPS_POLY_ID_CONFIRM: Confirm(); break;
    case VCADOPS_POLY_ID_CLOSE:
        if (!CanSwitchClose()) break;
        SwitchClose();
        ResetRButtonWnd();
        break;
    default: VCadOpsPtCmd::ButtonMouseMoveRun(cmdId); break;
    }
}

// ---------------------------------------------------------------- polyline and polygon

VCadOpsPoly::VCadOpsPoly(VDocMgr* manager, UINT subId)
    : VCadOpsCollectCmd(manager, subId == VSEGCMD_POLYGON ? "[多角形配置]" : "[連続線配置]"),
      m_fixedClosed(subId == VSEGCMD_POLYGON ? 1 : 0)
{
    m_work.closed = static_cast<BYTE>(m_fixedClosed);
}

CString VCadOpsPoly::GetHead() const { return m_work.closed ? "[多角形配置]" : "[連続線配置]"; }

void VCadOpsPoly::OnPaint(CDC* dc)
{
    VCadOpsCollectCmd::OnPaint(dc);
    VCanvas* view = GetView();
    if (!m_preview || !dc || !view || m_work.GetPtNum() == 0) return;
    // A closed outline of one straight segment would draw it twice and cancel itself out.
    VPoly shown(m_work);
    if (shown.closed && shown.GetPtNum() == 2 && !shown.IsArc(0)) shown.closed = 0;
    VCadOpsRubberPen pen(dc);
    DrawShape(&shown, dc, view->PCMat());
}

void VCadOpsPoly::InvalidateWork()
{
    VDocMgr* man = GetCmdMan();
    VRect box;
    // The area comes from the points now in m_work, so it must be requested before they are
    // cleared.
    if (man && m_work.GetPtNum() > 0 && VShapeToVRect(&m_work, &box)) man->InvalidateRect(box);
}

template <typename Change> void VCadOpsPoly::ChangeWork(Change change)
{
    // The area is redrawn twice: before the change for what disappears and after it for what
    // appears. Removing an outer point shrinks the box, so the second request alone would leave
    // the old segment on screen. The monitor is off during the change because DrawRubber reads the
    // points.
    m_preview = 0;
    InvalidateWork();
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    change();
    if (view) view->MoveMonitorON();
    m_preview = 1;
    InvalidateWork();
}

void VCadOpsPoly::AddWorkPt(const VPt& paper, const VPt& user)
{
    ChangeWork([&] {
        AddPt(&paper, &user);
        m_work.AddPt(paper);
        // The cursor point is moved to the new point, so the band starts with no length instead of
        // running to an older position.
        SetCurPt(paper);
    });
}

void VCadOpsPoly::Back()
{
    ChangeWork([&] {
        DelPt(GetPtNum() - 1);
        if (m_work.GetPtNum() > 0) m_work.DelPt(m_work.GetPtNum() - 1);
    });
}

void VCadOpsPoly::SwitchClose()
{
    ChangeWork([&] { m_work.closed = m_work.closed ? 0 : 1; });
}

void VCadOpsPoly::Confirm()
{
    // The shape is copied out before the points are dropped below.
    auto poly = std::make_unique<VPoly>();
    poly->closed = m_work.closed;
    for (int i = 0; i < GetPtNum(); ++i)
        if (const VPt* u = GetUPt(i)) poly->AddPt(*u);
    m_preview = 0;
    InvalidateWork();
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    m_work.Clear();
    DelPt(-1);
    if (view) view->MoveMonitorON();
    const int n = poly->GetPtNum();
    // An open line needs 2 points and a closed one 3. With fewer, the input is discarded and
    // nothing is stored.
    if (poly->closed ? n < 3 : n < 2) return;
    // Read before the pointer is moved away. The title follows this flag and not the starting
    // command, since a polyline may have been closed meanwhile.
    const bool closed = poly->closed != 0;
    Commit(std::move(poly), closed, closed ? "[多角形配置]" : "[連続線配置]");
}

void VCadOpsPoly::DrawRubber(CDC* dc, const VMatrix& pc)
{
    // Needs at least one point, as the last one is dereferenced.
    const VPt last = *GetPPt(GetPtNum() - 1);
    const VLine band(last, GetCurPt());
    DrawShape(&band, dc, pc);
    DrawMark(last, dc, pc);
}

// ---------------------------------------------------------------- spline

VCadOpsSpline::VCadOpsSpline(VDocMgr* manager) : VCadOpsCollectCmd(manager, "スプライン配置") {}

void VCadOpsSpline::AddWorkPt(const VPt& paper, const VPt& user)
{
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    AddPt(&paper, &user);
    m_work.AddPt(paper, 1);
    SetCurPt(paper);
    if (view) view->MoveMonitorON();
}

void VCadOpsSpline::Back()
{
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    DelPt(GetPtNum() - 1);
    if (m_work.GetPtNum() > 0) m_work.DelPt(m_work.GetPtNum() - 1, 1);
    if (view) view->MoveMonitorON();
}

void VCadOpsSpline::SwitchClose()
{
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    m_work.closed = m_work.closed ? 0 : 1;
    if (view) view->MoveMonitorON();
}

void VCadOpsSpline::Confirm()
{
    auto spline = std::make_unique<VSpline>();
    spline->closed = m_work.closed;
    for (int i = 0; i < GetPtNum(); ++i)
        if (const VPt* u = GetUPt(i)) spline->AddPt(*u, 1);
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    // Replacing m_work resets its closed flag, so the flag is carried over and the next spline
    // starts with the same choice.
    const BYTE closed = m_work.closed;
    m_work = VSpline();
    m_work.closed = closed;
    DelPt(-1);
    if (view) view->MoveMonitorON();
    const int n = spline->GetPtNum();
    if (spline->closed ? n < 3 : n < 2) return;
    Commit(std::move(spline), false);
}

void VCadOpsSpline::DrawRubber(CDC* dc, const VMatrix& pc)
{
    // A further point can bend the curve before it, so the band is the whole spline through the
    // cursor, drawn from a copy that leaves m_work alone.
    VSpline band(m_work);
    const int n = band.GetPtNum();
    // Right after a click the cursor point equals the last point; adding it again would put a
    // duplicate into the curve.
    if (n == 0 || *band.Pt(n - 1) != GetCurPt()) band.AddPt(GetCurPt(), 1);
    DrawShape(&band, dc, pc);
    for (int i = 0; i < m_work.GetPtNum(); ++i) DrawMark(*m_work.Pt(i), dc, pc);
}
