/*
 * Moves one image at a time, in two stages: first an image becomes the target, then points are
 * entered until they define a matrix. The base class runs the target, the events and the preview,
 * while the derived classes decide through TakePoint and RubberMatrix how many points are needed
 * and what matrix they give. Hold and Release bracket the time an image is the target, covering
 * its flag, the undo lock and the redraw of its area. After a move the target is released and the
 * command waits for the next image. The display mode is kept in the user registry under an entry
 * for each command.
 */
#include "VCadOpsMoveGX.h"

#include "CmdMoveDlg.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCExDrawRec.h"
#include "VCImage.h"
#include "VCadOpsMove.h"
#include "VCadOpsPickImages.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VLine.h"
#include "VReviseMoveSel.h"
#include "VSysReg.h"

namespace {

constexpr DWORD kSelFlag = 0x100000;
constexpr int kItemDisplay = 2;

} // namespace

VCadOpsMoveGX::VCadOpsMoveGX(VDocMgr* manager, const CString& title, const CString& undoTitle, const CString& regEntry)
    : VCadOpsPtCmd(manager, undoTitle), m_title(title), m_regEntry(regEntry)
{
    DWORD v = 0;
    // Any nonzero stored value becomes 1, and if nothing can be read the member's default stays.
    // The size 4 matches the DWORD.
    if (VSysGetUserReg("AlvaneCAD", m_regEntry, "m_IsReadDraw", &v, 4)) m_realDraw = v ? 1 : 0;
}

VCadOpsMoveGX::~VCadOpsMoveGX()
{
    const DWORD v = static_cast<DWORD>(m_realDraw);
    VSysSetUserReg("AlvaneCAD", m_regEntry, "m_IsReadDraw", &v, 4);
}

CString VCadOpsMoveGX::GetPrompt()
{
    CString s;
    s.Format("[%s] ", m_title.GetString());
    // Without a target the prompt asks for an image; after that the derived class words it from
    // the number of points.
    s += m_target ? PointPrompt(GetPtNum()) : CString("画像を指定してください。");
    return s;
}

void VCadOpsMoveGX::Begin()
{
    VCadOpsEvent::Begin();
    m_rubberOn = 0;
    VDocMgr* man = GetCmdMan();
    VCBuff* sel = man ? man->GetSelBuff() : nullptr;
    if (sel && sel->GetNum() > 0) {
        // Only the first image in the selection becomes the target. It has to be found before
        // DelSelBuff, because the loop reads it from the buffer being cleared.
        for (int i = 0; i < sel->GetNum() && !m_target; ++i)
            if (VGdbRec* r = sel->Get(i); r && r->GetID() == VGDBID_IMAGE) m_target = r;
        VCanvas* view = GetView();
        // The selection is dropped even if it held no image; the command then waits for a click on
        // one.
        man->DelSelBuff(nullptr, 1, man->GetAttr(-1), view ? &view->CPMat() : nullptr);
    }
    // Hold follows the clearing of the selection, so the flag it sets on the target is not
    // affected by that step.
    if (m_target) Hold();
    ShowPrompt();
}

void VCadOpsMoveGX::End()
{
    // Covers quitting while an image is still held, so that its flag and the undo lock do not
    // outlast the command. Without a target, Release does nothing.
    Release();
    VCadOpsEvent::End();
}

// Needs m_target to be set already. The image's area is invalidated so that it is redrawn with the
// new flag.
void VCadOpsMoveGX::Hold()
{
    VDocMgr* man = GetCmdMan();
    if (!m_target || !man) return;
    m_rubberOn = 1;
    m_target->SetFlag(kSelFlag, 1);
    man->SetLock(VDOCMGR_LOCK_UNDO, VDOCMGR_LOCK_ADD);
    VRect box;
    if (m_target->GetRect().Get(&box)) man->InvalidateEdit(box);
}

// Undoes Hold and forgets the target, so a second call returns at the first test and cannot remove
// the lock twice.
void VCadOpsMoveGX::Release()
{
    VDocMgr* man = GetCmdMan();
    if (!m_target || !man) return;
    m_rubberOn = 0;
    m_target->SetFlag(kSelFlag, 3);
    man->SetLock(VDOCMGR_LOCK_UNDO, VDOCMGR_LOCK_REMOVE);
    VRect box;
    if (m_target->GetRect().Get(&box)) man->InvalidateEdit(box);
    m_target = nullptr;
}

// Takes the first image found at the point. On a miss the target stays null, and the next click
// tries again.
void VCadOpsMoveGX::Pick(const VPt& paper)
{
    if (!m_target) {
        const std::vector<VCImage*> hits = VCadOpsPickImages(GetCmdMan(), paper);
        if (!hits.empty()) m_target = hits.front();
    }
    if (m_target) Hold();
}

void VCadOpsMoveGX::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsRClick(msg)) {
        // A right click goes back one stage at a time: with points entered it steps back in them,
        // with only a target it releases the image, and with neither it quits.
        if (m_target)
            ButtonMouseMoveRun(VCADOPS_PT_ID_BACK);
        else
            Quit();
        return;
    }
    if (!IsLClick(msg)) return;
    if (!m_target) {
        Pick(p);
        ShowPrompt();
        return;
    }
    VMatrix t;
    // TakePoint returns true only when t is complete. Until then it has either stored the point or
    // turned it down, and the prompt is simply shown again.
    if (TakePoint(p, u, &t)) {
        ClearPoints();
        VReviseMoveRec(GetCmdMan(), m_target, t, GetUndoTitle());
        // Release must come after the move because it sets m_target to null. The rectangle it
        // invalidates is also read after the move, whereas Hold invalidated the one before it.
        Release();
    }
    ShowPrompt();
}

void VCadOpsMoveGX::DrawTarget(CDC* dc, const VMatrix& m)
{
    VDocMgr* man = GetCmdMan();
    if (!m_target || !man) return;
    // The cast relies on the target being an image: Begin accepts only records with VGDBID_IMAGE,
    // and Pick takes VCImage pointers.
    if (m_realDraw)
        VCExDrawVCRecRubberImage(man->GetDraw(-1), dc, nullptr, &m, static_cast<const VCImage*>(m_target));
    else
        VReviseDrawRec(dc, man, m_target, m);
}

void VCadOpsMoveGX::DrawExtra(CDC*, const VMatrix&) {}

void VCadOpsMoveGX::DrawRubber(CDC* dc, const VMatrix& paperToClient)
{
    if (!m_rubberOn || !m_target) return;
    VMatrix t;
    if (RubberMatrix(&t)) DrawTarget(dc, t * paperToClient);
    // Called even when there is no matrix yet, since the two-point command has a reference line to
    // show after its first point.
    DrawExtra(dc, paperToClient);
}

UINT VCadOpsMoveGX::GetRButtonMouseMoveCmdID(int item)
{
    if (item == kItemDisplay) return VREVISE_GX_ID_DISPLAY;
    // Typed input is switched off at this level by id 0 and an empty title; a derived class that
    // wants it has to answer both itself.
    if (item == VCADOPS_PT_ITEM_TYPED) return 0;
    return VCadOpsPtCmd::GetRButtonMouseMoveCmdID(item);
}

CString VCadOpsMoveGX::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == kItemDisplay) return m_realDraw ? "簡易表示" : "リアル表示";
    if (item == VCADOPS_PT_ITEM_TYPED) return CString();
    return VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item);
}

// Shows the mode in force, where the mouse-move title shows the mode a click would switch to. With
// m_realDraw at 1 this one reads "リアル表示" and the other "簡易表示".
CString VCadOpsMoveGX::GetRButtonWndCmdTitle(int item)
{
    if (item == kItemDisplay) return m_realDraw ? "リアル表示" : "簡易表示";
    return GetRButtonMouseMoveCmdTitle(item);
}

void VCadOpsMoveGX::ButtonMouseMoveRun(UINT cmdId)
{
    VCanvas* view = GetView();
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT: Quit(); return;
    case VCADOPS_PT_ID_BACK:
        // Same steps as for a right click, which arrives here whenever there is a target.
        if (!m_target) {
            Quit();
            return;
        }
        if (GetPtNum() == 0)
            Release();
        else
            BackPoint();
        ShowPrompt();
        return;
    case VREVISE_GX_ID_DISPLAY:
        if (view) view->MoveMonitorOFF();
        m_realDraw = m_realDraw ? 0 : 1;
        m_rubberOn = 1;
        if (view) view->MoveMonitorON();
        ResetRButtonWnd();
        return;
    case VREVISE_GX_ID_HOLD: Hold(); return;
    case VREVISE_GX_ID_RELEASE: Release(); return;
    // Goes directly to VCadOpsEvent, past VCadOpsPtCmd, since back and quit are already dealt with
    // above.
    default: VCadOpsEvent::ButtonMouseMoveRun(cmdId); return;
    }
}

// ---------------------------------------------------------------- one-point

VCadOpsMoveGX1::VCadOpsMoveGX1(VDocMgr* manager) : VCadOpsMoveGX(manager, "画像１点移動", "画像移動", "VCadOpsMoveGX1")
{}

CString VCadOpsMoveGX1::PointPrompt(int n)
{
    return n == 0 ? "移動基準を入力してください。" : "移動先を入力してください。";
}

// The second point completes the move. A destination equal to the base is accepted, as scale and
// rotation can still change the image.
bool VCadOpsMoveGX1::TakePoint(const VPt& paper, const VPt& user, VMatrix* t)
{
    if (GetPtNum() == 0) {
        EnterPoint(paper, user);
        return false;
    }
    *t = VReviseMoveT1(*GetPPt(0), m_scale, m_rotate, paper);
    return true;
}

// Uses the same formula as TakePoint with the cursor as destination, so the preview shows what a
// click there would do. The two must be changed together.
bool VCadOpsMoveGX1::RubberMatrix(VMatrix* t)
{
    if (GetPtNum() != 1) return false;
    *t = VReviseMoveT1(*GetPPt(0), m_scale, m_rotate, GetCurPt());
    return true;
}

UINT VCadOpsMoveGX1::GetRButtonMouseMoveCmdID(int item)
{
    return item == VREVISE_ITEM_PARAM ? VREVISE_ID_PARAM : VCadOpsMoveGX::GetRButtonMouseMoveCmdID(item);
}

CString VCadOpsMoveGX1::GetRButtonMouseMoveCmdTitle(int item)
{
    return item == VREVISE_ITEM_PARAM ? CString("パラメータ設定") : VCadOpsMoveGX::GetRButtonMouseMoveCmdTitle(item);
}

void VCadOpsMoveGX1::ButtonMouseMoveRun(UINT cmdId)
{
    if (cmdId != VREVISE_ID_PARAM) {
        VCadOpsMoveGX::ButtonMouseMoveRun(cmdId);
        return;
    }
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    m_rubberOn = 0;
    // The dialog changes the scale and rotation in place, and they stay set for later images in
    // the same run of the command.
    CmdMoveDlg::Run(&m_scale, &m_rotate, 1, view);
    m_rubberOn = 1;
    if (view) view->MoveMonitorON();
}

// ---------------------------------------------------------------- two-point

VCadOpsMoveGX2::VCadOpsMoveGX2(VDocMgr* manager)
    : VCadOpsMoveGX(manager, "画像２点移動", "画像２点移動", "VCadOpsMoveGX2")
{}

CString VCadOpsMoveGX2::PointPrompt(int n)
{
    static const char* const kAsk[] = {"移動基準始点を入力してください。", "移動基準終点を入力してください。",
                                       "移動先始点を入力してください。", "移動先終点を入力してください。"};
    // The cap at 3 keeps the index inside the four prompts.
    return kAsk[std::min(n, 3)];
}

bool VCadOpsMoveGX2::TakePoint(const VPt& paper, const VPt& user, VMatrix* t)
{
    const int n = GetPtNum();
    // A second point equal to the first falls through to the final return false and is not stored,
    // as it would leave the reference line without a direction. A fourth equal to the third is
    // turned down likewise.
    if (n == 0 || (n == 1 && paper != *GetPPt(0)) || n == 2) {
        EnterPoint(paper, user);
        return false;
    }
    if (n == 3 && paper != *GetPPt(2)) {
        *t = VReviseMoveT2(*GetPPt(0), *GetPPt(1), *GetPPt(2), paper, m_scaleOn);
        return true;
    }
    return false;
}

bool VCadOpsMoveGX2::RubberMatrix(VMatrix* t)
{
    // The cursor on the third point gives no destination line, so no preview is drawn there,
    // matching the test in TakePoint.
    if (GetPtNum() != 3 || GetCurPt() == *GetPPt(2)) return false;
    *t = VReviseMoveT2(*GetPPt(0), *GetPPt(1), *GetPPt(2), GetCurPt(), m_scaleOn);
    return true;
}

void VCadOpsMoveGX2::DrawExtra(CDC* dc, const VMatrix& paperToClient)
{
    // With one point, shows the reference line being drawn and its start. With three, marks the
    // start of the destination line beside the moving preview.
    if (GetPtNum() == 1) {
        const VLine band(*GetPPt(0), GetCurPt());
        DrawShape(&band, dc, paperToClient);
        DrawMark(*GetPPt(0), dc, paperToClient);
    } else if (GetPtNum() == 3 && GetCurPt() != *GetPPt(2)) {
        DrawMark(*GetPPt(2), dc, paperToClient);
    }
}

UINT VCadOpsMoveGX2::GetRButtonMouseMoveCmdID(int item)
{
    if (item == VREVISE_ITEM_PARAM) return VREVISE_ID_PARAM;
    // Typed input is offered only once an image is held, and the id carries the number of points
    // still missing: FIRST + 4 at the start, FIRST + 1 when three are stored.
    if (item == VCADOPS_PT_ITEM_TYPED && GetTarget())
        return static_cast<UINT>(VCADOPS_INPUTPOS_FIRST + 4 - std::min(GetPtNum(), 4));
    return VCadOpsMoveGX::GetRButtonMouseMoveCmdID(item);
}

CString VCadOpsMoveGX2::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == VREVISE_ITEM_PARAM) return m_scaleOn ? "倍率固定" : "倍率有効";
    if (item == VCADOPS_PT_ITEM_TYPED && GetTarget()) return "Edit点入力";
    return VCadOpsMoveGX::GetRButtonMouseMoveCmdTitle(item);
}

CString VCadOpsMoveGX2::GetRButtonWndCmdTitle(int item)
{
    if (item == VREVISE_ITEM_PARAM) return m_scaleOn ? "倍率有効" : "倍率固定";
    // The base version handles the display item and otherwise calls the virtual mouse-move title,
    // which leads back to this class for typed input.
    return VCadOpsMoveGX::GetRButtonWndCmdTitle(item);
}

void VCadOpsMoveGX2::ButtonMouseMoveRun(UINT cmdId)
{
    if (cmdId != VREVISE_ID_PARAM) {
        VCadOpsMoveGX::ButtonMouseMoveRun(cmdId);
        return;
    }
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    // Flips the scale setting for the points already entered as well, since the matrix is worked
    // out anew for each preview and click.
    m_scaleOn = m_scaleOn ? 0 : 1;
    m_rubberOn = 1;
    if (view) view->MoveMonitorON();
    ResetRButtonWnd();
}
