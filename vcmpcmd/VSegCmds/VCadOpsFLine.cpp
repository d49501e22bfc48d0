#include "VCadOpsFLine.h"

#include "VCMat.h"
#include "VCadJkn.h"
#include "VCanvas.h"
#include "VDocMgr.h"

namespace {

constexpr UINT kCommitId = 3;

} // namespace

VCadOpsFLine::VCadOpsFLine(VDocMgr* manager) : VCadOpsPtCmd(manager, "[FREE線分配置]") {}

CString VCadOpsFLine::GetPrompt()
{
    return "[FREE線分配置] FREE線分を配置してください。 (左DOWN:開始、左UP:登録、右ｸﾘｯｸ:終了)";
}

void VCadOpsFLine::Begin()
{
    VCadOpsPtCmd::Begin();
    if (VCanvas* view = GetView()) {
        m_savedMoveKill = view->IsMouseMoveKill();
        view->SetMouseMoveKill(0);
        m_savedCursor = view->GetCursorType();
        view->SetCursorType(0);
    }
}

void VCadOpsFLine::End()
{
    if (VCanvas* view = GetView()) {
        view->SetMouseMoveKill(m_savedMoveKill);
        view->SetCursorType(m_savedCursor);
    }
    VCadOpsPtCmd::End();
}

void VCadOpsFLine::DrawStroke(CDC* dc)
{
    VCanvas* view = GetView();
    if (!dc || !view || m_stroke.GetPtNum() == 0) return;
    VCadOpsRubberPen pen(dc);
    DrawShape(&m_stroke, dc, view->PCMat());
}

void VCadOpsFLine::DrawStrokeOnView()
{
    VCanvas* view = GetView();
    if (!view) return;
    std::unique_ptr<CDC> dc = view->GetDC();
    DrawStroke(dc.get());
}

void VCadOpsFLine::OnPaint(CDC* dc)
{
    VCadOpsPtCmd::OnPaint(dc);
    if (m_open) DrawStroke(dc);
}

// Only the coordinate read-out: the stroke is drawn as it grows.
void VCadOpsFLine::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCadOpsEvent::OnRubber(dc, paper, user, erase);
}

void VCadOpsFLine::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    switch (msg) {
    case VCANVAS_MOUSE_LDOWN:
        if (m_open) break;
        m_open = 1;
        m_stroke.AddPt(p);
        DrawStrokeOnView();
        break;
    case WM_MOUSEMOVE:
        if (!m_open) break;
        DrawStrokeOnView();
        if (m_stroke.GetPtNum() == 0 || *m_stroke.Pt(m_stroke.GetPtNum() - 1) != p) m_stroke.AddPt(p);
        DrawStrokeOnView();
        break;
    case WM_LBUTTONDOWN:
        if (!m_open) break;
        m_open = 0;
        DrawStrokeOnView();
        m_stroke.AddPt(p);
        ButtonMouseMoveRun(kCommitId);
        break;
    case VCANVAS_MOUSE_RDOWN:
    case VCANVAS_MOUSE_BOTHDOWN:
    case VCANVAS_MOUSE_LEND:
        if (m_open) DrawStrokeOnView();
        m_open = 0;
        m_stroke.Clear();
        break;
    case WM_RBUTTONDOWN: Quit(); break;
    default: break;
    }
}

// The view hands a left drag over as its drag gesture, whose band sees every move and whose end
// stores the stroke, with or without the user's press-on switch.
UINT VCadOpsFLine::GetLButtonMouseMoveCmdID(int) { return kCommitId; }

// The view draws each gesture position twice (off at the old, on at the new), so a position
// equal to the stroke's last vertex adds nothing.
void VCadOpsFLine::LButtonMouseMoveRubber(int, CDC* dc, const VPt&, const VPt& current)
{
    if (!m_open) return;
    DrawStroke(dc);
    if (m_stroke.GetPtNum() == 0 || *m_stroke.Pt(m_stroke.GetPtNum() - 1) != current) m_stroke.AddPt(current);
    DrawStroke(dc);
}

UINT VCadOpsFLine::GetRButtonMouseMoveCmdID(int item)
{
    return item == VCADOPS_PT_ITEM_TYPED ? 0 : VCadOpsPtCmd::GetRButtonMouseMoveCmdID(item);
}

void VCadOpsFLine::Store()
{
    m_open = 0;
    VPoly copy(m_stroke);
    m_stroke.Clear();
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    if (copy.GetPtNum() > 1) {
        VDocMgr* man = GetCmdMan();
        if (const VCMat* mat = man ? man->GetMat(-1, -2) : nullptr) copy.MatrixPU(~mat->GetVGMat());
        Commit(std::make_unique<VPoly>(copy), false);
    }
    if (view) view->MoveMonitorON();
}

void VCadOpsFLine::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT:
    case VCADOPS_PT_ID_BACK: Quit(); break;
    case kCommitId:
        // A drag gesture ends here without a click: its release point ends the stroke.
        if (VCanvas* view = GetView(); view && m_open && view->IsLButtonMouseMoveModeOk()) {
            VPt press, release;
            view->GetLButtonMouseMoveModePos(&press, &release);
            if (m_stroke.GetPtNum() == 0 || *m_stroke.Pt(m_stroke.GetPtNum() - 1) != release) m_stroke.AddPt(release);
        }
        Store();
        break;
    default: VCadOpsPtCmd::ButtonMouseMoveRun(cmdId); break;
    }
}
