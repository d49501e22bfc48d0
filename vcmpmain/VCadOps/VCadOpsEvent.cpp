/*
 * Holds a command's working state while points are being entered: two lists with matching indices,
 * one of paper points and one of user points, plus the latest snap and the right-button window.
 * The paper list is the reference; once the view has taken a new matrix, the user list is rebuilt
 * from it on the next access. Begin saves the message text and End puts it back, so the two belong
 * together. Typed points are sent through the virtual OnMouseEvent, so a command handles them just
 * as it handles the mouse.
 */
#include "VCadOpsEvent.h"

#include "InputDlg.h"
#include "RBtnDlg.h"
#include "VCMat.h"
#include "VCadJkn.h"
#include "VCadOps.h"
#include "VCadOpsEventData.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VSetInstance.h"

#include <algorithm>

VCadOpsEvent::VCadOpsEvent(VDocMgr* manager) : m_pData(std::make_unique<VCadOpsEventData>())
{
    m_pData->manager = manager;
}

VCadOpsEvent::~VCadOpsEvent()
{
    // End destroys only the created window and keeps the RBtnDlg object, so the object itself is
    // deleted here. The pointer is null if the window was never shown.
    if (RBtnDlg* wnd = m_pData->rbtnWnd.data()) {
        if (wnd->IsCreated()) wnd->DestroyWindow();
        delete wnd;
    }
    m_pData->paperPts.Clear(1);
    m_pData->userPts.Clear(1);
}

// ---- lifecycle

void VCadOpsEvent::Begin()
{
    if (VDocMgr* man = GetCmdMan()) m_pData->savedStatus = man->GetMessageText();
    ShowRButtonWndByRule();
}

void VCadOpsEvent::End()
{
    if (VDocMgr* man = GetCmdMan()) man->SetMessageText(m_pData->savedStatus);
    if (RBtnDlg* wnd = m_pData->rbtnWnd.data()) {
        if (wnd->IsCreated()) wnd->DestroyWindow();
    }
}

void VCadOpsEvent::OnPaint(CDC*) {}
int VCadOpsEvent::OnSetCursor(CWnd*, UINT, UINT) { return 0; }
int VCadOpsEvent::OnKeyDown(UINT, UINT, UINT) { return 0; }
int VCadOpsEvent::OnKeyUp(UINT, UINT, UINT) { return 0; }
void VCadOpsEvent::OnViewCommand(UINT) {}
void VCadOpsEvent::OnUpdateViewCommand(CCmdUI*) {}

void VCadOpsEvent::OnCmdMessage(UINT code, WPARAM, LPARAM)
{
    switch (code) {
    case VCANVAS_CMD_COVERED:
        if (VCanvas* view = GetView()) view->MoveMonitorOFF();
        m_pData->snapValid = 0;
        ShowRButtonWnd(0);
        break;
    case VCANVAS_CMD_UNCOVERED: ShowRButtonWndByRule(); break;
    case VCANVAS_CMD_UPMAT:
        // The view tells before it takes the new matrix; the points follow once it has.
        if (VCanvas* view = GetView()) {
            // Several notices can arrive before a sync. Only the first one records the matrix,
            // because the stored user points still belong to that one.
            if (!m_pData->userPtsStale) m_pData->staleMat = view->UPMat();
            m_pData->userPtsStale = true;
        }
        break;
    default: break;
    }
}

// Can be const because only the data behind m_pData changes. An index with a null entry in either
// list is skipped, so a user point entered without a paper point keeps its value.
void VCadOpsEvent::SyncUserPts() const
{
    VCadOpsEventData& s = *m_pData;
    if (!s.userPtsStale) return;
    VCanvas* view = GetView();
    if (!view) return;
    const VGMatrix& now = view->UPMat();
    const VGMatrix& old = s.staleMat;
    // An equal matrix means the view has not taken the new one yet, so the flag stays set and the
    // next access tries again. Clearing it here would leave the user points on the old matrix
    // after the change.
    if (now.m11 == old.m11 && now.m12 == old.m12 && now.m21 == old.m21 && now.m22 == old.m22 && now.dx == old.dx &&
        now.dy == old.dy && now.swapXY == old.swapXY)
        return;
    s.userPtsStale = false;
    // The view's matrix leads from user to paper, so its inverse is needed to get the user points
    // back.
    const VGMatrix inv = ~now;
    const int n = s.paperPts.GetNum();
    for (int i = 0; i < n; ++i) {
        const VPt* p = s.paperPts.Get(i);
        VPt* u = s.userPts.Get(i);
        if (!p || !u) continue;
        *u = *p;
        VMatrixPU(*u, inv);
    }
}

// ---- gestures

int VCadOpsEvent::GetLButtonMouseMoveMode(int) { return 0; }
UINT VCadOpsEvent::GetLButtonMouseMoveMode() { return 1; }
UINT VCadOpsEvent::GetLButtonMouseMoveCmdID(int) { return 0; }
CString VCadOpsEvent::GetLButtonMouseMoveCmdTitle(int) { return CString(); }
void VCadOpsEvent::LButtonMouseMoveRubber(int, CDC*, const VPt&, const VPt&) {}

int VCadOpsEvent::GetRButtonMouseMoveMode(int) { return 0; }
UINT VCadOpsEvent::GetRButtonMouseMoveMode() { return 8; }
UINT VCadOpsEvent::GetRButtonMouseMoveCmdID(int) { return 0; }
CString VCadOpsEvent::GetRButtonMouseMoveCmdTitle(int) { return CString(); }
void VCadOpsEvent::RButtonMouseMoveRubber(int, CDC*, const VPt&, const VPt&) {}

void VCadOpsEvent::ButtonMouseMoveRun(UINT cmdId)
{
    if (cmdId >= VCADOPS_INPUTPOS_FIRST && cmdId <= VCADOPS_INPUTPOS_LAST) TypedPointEntry(cmdId);
}

// ---- the framework's own virtual operations

VPt* VCadOpsEvent::GetBackPPt() const
{
    const int n = m_pData->paperPts.GetNum();
    return n > 0 ? m_pData->paperPts.Get(n - 1) : nullptr;
}

int VCadOpsEvent::IsSnap() { return 1; }
int VCadOpsEvent::IsSnapShiftTurnAng() { return 1; }
double VCadOpsEvent::GetSnapShiftTurnAng0() { return 0.0; }

double VCadOpsEvent::GetSnapShiftTurnAng()
{
    VDocMgr* man = GetCmdMan();
    const VCadJkn* jkn = man ? man->GetCadJkn() : nullptr;
    return jkn ? jkn->snapShiftTurnAng : 0.0;
}

int VCadOpsEvent::IsCursorTextDraw() { return 1; }
// The window and the right-button gesture share their titles unless a command overrides this.
CString VCadOpsEvent::GetRButtonWndCmdTitle(int item) { return GetRButtonMouseMoveCmdTitle(item); }

int VCadOpsEvent::GetRButtonWndType()
{
    VDocMgr* man = GetCmdMan();
    const VCadJkn* jkn = man ? man->GetCadJkn() : nullptr;
    return jkn && (jkn->flag & 0x04) ? 2 : 1;
}

// ---- manager and view

VDocMgr* VCadOpsEvent::GetCmdMan() const { return m_pData->manager; }
VCanvas* VCadOpsEvent::GetView() const { return m_pData->manager ? m_pData->manager->GetView() : nullptr; }

// ---- entered points

namespace {

VPt* CopyOf(const VPt* p) { return p ? new VPt(*p) : nullptr; }

} // namespace

int VCadOpsEvent::GetPtNum() const { return m_pData->paperPts.GetNum(); }

int VCadOpsEvent::AddPt(const VPt* paper, const VPt* user)
{
    // Older user points are brought up to date first, so the list does not mix values from two
    // matrices. Both lists grow on each call, which keeps an index pointing at the same point in
    // both.
    SyncUserPts();
    const int idx = m_pData->paperPts.Add(CopyOf(paper));
    m_pData->userPts.Add(CopyOf(user));
    return idx;
}

int VCadOpsEvent::InsPt(int idx, const VPt* paper, const VPt* user)
{
    SyncUserPts();
    m_pData->paperPts.Ins(idx, CopyOf(paper));
    return m_pData->userPts.Ins(idx, CopyOf(user));
}

void VCadOpsEvent::DelPt(int idx)
{
    if (idx == -1) {
        m_pData->paperPts.Clear(1);
        m_pData->userPts.Clear(1);
        return;
    }
    m_pData->paperPts.Del(idx, 1);
    m_pData->userPts.Del(idx, 1);
}

VPt* VCadOpsEvent::GetPPt(int idx) const { return m_pData->paperPts.Get(idx); }

VPt* VCadOpsEvent::GetUPt(int idx) const
{
    SyncUserPts();
    return m_pData->userPts.Get(idx);
}

UINT VCadOpsEvent::GetHelpId() const { return m_pData->helpId; }
void VCadOpsEvent::SetHelpId(UINT id) { m_pData->helpId = id; }
BYTE VCadOpsEvent::GetCEFlag() const { return m_pData->ceFlag; }
void VCadOpsEvent::SetCEFlag(BYTE flags) { m_pData->ceFlag = flags; }

// ---- snap state

int VCadOpsEvent::IsSnapValid() const { return m_pData->snapValid; }
const VPt& VCadOpsEvent::GetSnapRawPt() const { return m_pData->rawPt; }
const VPt& VCadOpsEvent::GetSnapPPt() const { return m_pData->snapPt; }
const VPt& VCadOpsEvent::GetSnapUPt() const { return m_pData->snapUPt; }
const VCadSnapRes& VCadOpsEvent::GetSnapRes() const { return m_pData->snapRes; }
const CString& VCadOpsEvent::GetCursorLabel() const { return m_pData->cursorLabel; }

// Sets the state of a snap that caught nothing: the raw point is its own result, and the value and
// point index are -1.
void VCadOpsEvent::ResetSnap(const VPt& paper, const VPt& user)
{
    VCadOpsEventData& s = *m_pData;
    s.snapRes.kind = 1;
    s.snapRes.recs.Clear(0);
    s.snapRes.value = -1;
    s.snapRes.ptIdx = -1;
    s.snapValid = 1;
    s.rawPt = paper;
    s.snapPt = paper;
    s.snapUPt = user;
}

// ---- right-button command window

void VCadOpsEvent::ShowRButtonWndByRule()
{
    // This only shows the window. When the rule does not hold, a window already on screen stays as
    // it is; hiding it takes ShowRButtonWnd(0).
    const int type = GetRButtonWndType();
    VCanvas* view = GetView();
    if (type == 2 || (type == 1 && view && view->GetMouseType() == 1)) ShowRButtonWnd(1);
}

void VCadOpsEvent::ShowRButtonWnd(int show)
{
    VCadOpsEventData& s = *m_pData;
    if (!show) {
        if (s.rbtnWnd && s.rbtnWnd->IsCreated()) s.rbtnWnd->hide();
        return;
    }
    VCanvas* view = GetView();
    if (!view) return;
    if (!s.rbtnWnd) s.rbtnWnd = new RBtnDlg(this, view);
    // True on the first showing and again after End. If Create fails, the object stays uncreated
    // and the next call tries again.
    if (!s.rbtnWnd->IsCreated()) {
        VSetInstance module(VCadOpsGetInstance());
        if (!s.rbtnWnd->Create()) return;
    }
    s.rbtnWnd->show();
}

void VCadOpsEvent::ResetRButtonWnd()
{
    if (RBtnDlg* wnd = m_pData->rbtnWnd.data()) {
        if (wnd->IsCreated()) wnd->ResetBtn();
    }
}

RBtnDlg* VCadOpsEvent::GetRButtonWnd() const { return m_pData->rbtnWnd.data(); }

// The typed points reach the command as left clicks; the command's own last points are seeded
// first so that relative forms continue from them, and are not fed again.
void VCadOpsEvent::TypedPointEntry(UINT id)
{
    VDocMgr* man = GetCmdMan();
    VCanvas* view = GetView();
    const VCMat* mat = man ? man->GetMat(-1, -2) : nullptr;
    // Without a matrix, points pass unchanged in both directions.
    const VGMatrix up = mat ? mat->GetVGMat() : VGMatrix();
    const VGMatrix pu = ~up;
    auto toUser = [&](VPt p) {
        if (mat) VMatrixPU(p, pu);
        return p;
    };
    VPtBuff typed;
    VPt base{0.0, 0.0};
    const int n = GetPtNum();
    VPt* back = GetBackPPt();
    if (n == 0) {
        // The base's GetBackPPt gives null for an empty list, so a point here comes from a
        // command's override.
        if (back) base = toUser(*back);
    } else if (n == 1) {
        const VPt* u = GetUPt(0);
        const VPt* p = GetPPt(0);
        if (u)
            typed.Add(new VPt(*u));
        else if (p)
            typed.Add(new VPt(toUser(*p)));
        // An override may put the back point elsewhere than the single entered point. It then goes
        // in front, so the entered point stays the last seed.
        if (back && p && *back != *p) typed.Ins(0, new VPt(toUser(*back)));
    } else {
        // The newest point is taken first and the older one inserted before it: with n = 4,
        // indices 3 and then 2 end up in the order 2, 3. The newest point's user entry decides for
        // both; if it is null, both seeds are converted from paper.
        for (int i : {n - 1, n - 2}) {
            const VPt* u = GetUPt(n - 1) ? GetUPt(i) : nullptr;
            const VPt* p = GetPPt(i);
            VPt* seed = u ? new VPt(*u) : p ? new VPt(toUser(*p)) : nullptr;
            if (!seed) continue;
            if (i == n - 1)
                typed.Add(seed);
            else
                typed.Ins(0, seed);
        }
    }
    const int seeded = typed.GetNum();
    {
        VSetInstance module(VCadOpsGetInstance());
        if (!VCadOpsGetTextToPos(view, 1, &base, &typed, man, nullptr)) return;
    }
    int total = typed.GetNum();
    // The first id sets no limit, and each higher id allows as many new points as its distance
    // from it. With id 202, one seed and four points in the list, total is min(1 + 2, 4) = 3, so
    // indices 1 and 2 are fed.
    if (id > VCADOPS_INPUTPOS_FIRST) total = std::min(seeded + static_cast<int>(id - VCADOPS_INPUTPOS_FIRST), total);
    for (int i = seeded; i < total; ++i) {
        const VPt user = *typed.Get(i);
        VPt paper = user;
        if (mat) VMatrixUP(paper, up);
        OnMouseEvent(WM_LBUTTONDOWN, 0, paper, user);
    }
}
