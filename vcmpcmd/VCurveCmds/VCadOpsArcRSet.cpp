/*
 * Gives a picked segment or circle a typed radius by working out one point it must pass through
 * and reshaping the stored element through that point. A pick fills m_seg, FillFromSegment loads
 * the dialog's values from it, and a second click or the dialog's commit runs CommitShape.
 * GetResult supplies the point to both the preview and the commit. m_seg is also the held state,
 * so whatever needs the old segment must run before it is reset.
 */
#include "VCadOpsArcRSet.h"

#include "VArc.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadOps.h"
#include "VCadOpsUserBlock.h"
#include "VCanvas.h"
#include "VCircle.h"
#include "VCurveArc.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VSetInstance.h"
#include "VSysReg.h"

#include <cmath>

ArcRSetDlgPrm VCadOpsArcRSetPrmRead()
{
    ArcRSetDlgPrm prm;
    ArcRSetDlgPrm stored;
    if (VCadOpsReadUserBlock("VCadOpsRSet", "ArcRSetDlgPrm", &stored, sizeof stored)) prm = stored;
    return prm;
}

int VCadOpsArcRSetPrmWrite(const ArcRSetDlgPrm& prm)
{
    return VSysSetUserReg("AlvaneCAD", "VCadOpsRSet", "ArcRSetDlgPrm", &prm, sizeof prm);
}

VCadOpsArcRSet::VCadOpsArcRSet(VDocMgr* manager) : VCurveDlgCmd(manager, "半径設定"), m_prm(VCadOpsArcRSetPrmRead()) {}

VCadOpsArcRSet::~VCadOpsArcRSet()
{
    VCadOpsArcRSetPrmWrite(m_prm);
    if (m_dlg && m_dlg->IsCreated()) m_dlg->DestroyWindow();
}

CString VCadOpsArcRSet::GetPrompt()
{
    return IsHeld() ? "[半径設定] 半径を設定してください。" : "[半径設定] 設定する図形を指定してください。";
}

void VCadOpsArcRSet::Begin()
{
    VCadOpsPtCmd::Begin();
    VSetInstance module(VCadOpsGetInstance());
    // The dialog is handed pointers into m_prm, which is declared before m_dlg and so outlives it.
    m_dlg = std::make_unique<ArcRSetDlg>(GetView(), &m_prm.radius, &m_prm.reverse, &m_prm.large, this);
    m_dlg->Create();
    m_dlg->hide();
}

void VCadOpsArcRSet::End()
{
    if (m_dlg && m_dlg->IsCreated()) m_dlg->DestroyWindow();
    if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 3);
    VCadOpsPtCmd::End();
}

int VCadOpsArcRSet::GetResult(VPt* out)
{
    VDocMgr* man = GetCmdMan();
    const VCMat* mat = man ? man->GetMat(-1, -2) : nullptr;
    // For a circle the chord runs from the centre to the circumference. The point returned is one
    // radius along y from the centre: centre (10, 20) and radius 5 give (10, 25).
    if (IsCircle()) {
        const double r = mat ? mat->GetVGMat().ConvDist(m_prm.radius) : m_prm.radius;
        *out = VPt{m_seg.chord.start.x, m_seg.chord.start.y + r};
        return 1;
    }
    // The arc is built in user coordinates, where the radius is typed, and its mid point is
    // brought back to paper. For a chord from (0, 0) to (8, 0) and radius 5, the mid is (4, -2),
    // with large (4, -8), and with reverse (4, 2).
    VLine chord(m_seg.chord);
    if (mat) chord.MatrixPU(~mat->GetVGMat());
    VArc arc;
    const int ok =
        VCurveArcBySER(chord.start, chord.end, m_prm.reverse ? -m_prm.radius : m_prm.radius, m_prm.large, &arc);
    // Also done when no arc fits: out then receives the chord's midpoint along with the 0.
    if (mat) arc.MatrixUP(mat->GetVGMat());
    *out = arc.mid;
    return ok;
}

std::unique_ptr<VShape> VCadOpsArcRSet::Preview()
{
    VPt q;
    // The return value can be ignored because q is filled in either case.
    GetResult(&q);
    if (IsCircle()) return std::make_unique<VCircle>(m_seg.chord.start, VGGetDist(m_seg.chord.start, q));
    return std::make_unique<VArc>(m_seg.chord.start, q, m_seg.chord.end);
}

void VCadOpsArcRSet::InvalidatePreview()
{
    VDocMgr* man = GetCmdMan();
    if (!man || !IsHeld()) return;
    VRect box;
    const std::unique_ptr<VShape> s = Preview();
    if (VShapeToVRect(s.get(), &box)) man->InvalidateRect(box);
}

void VCadOpsArcRSet::OnPaint(CDC* dc)
{
    VCadOpsPtCmd::OnPaint(dc);
    VCanvas* view = GetView();
    if (!m_preview || !IsHeld() || !dc || !view) return;
    const std::unique_ptr<VShape> s = Preview();
    const int saved = dc->SaveDC();
    dc->SetROP2(R2_COPYPEN);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    dc->SelectObject(&red);
    // Keeps a previewed circle an outline instead of a filled disc.
    dc->SelectStockObject(NULL_BRUSH);
    DrawShape(s.get(), dc, view->PCMat());
    dc->RestoreDC(saved);
}

// The dialog starts from the picked arc's own radius, turn and size.
void VCadOpsArcRSet::FillFromSegment()
{
    VDocMgr* man = GetCmdMan();
    const VCMat* mat = man ? man->GetMat(-1, -2) : nullptr;
    VLine chord(m_seg.chord);
    VPt mid = m_seg.mid;
    if (mat) {
        chord.MatrixPU(~mat->GetVGMat());
        VMatrixPU(mid, ~mat->GetVGMat());
    }
    if (IsCircle()) {
        m_prm.radius = VGGetDist(chord.start, chord.end);
        return;
    }
    // A straight segment has no radius of its own, so the dialog keeps the values it had.
    if (!m_seg.arc) return;
    const VArc a(chord.start, mid, chord.end);
    m_prm.radius = a.GetR();
    // A left turn is counter-clockwise, which VCurveArcBySER expects as a positive radius, hence
    // reverse 0. An arc of 270 degrees sets large, one of 90 clears it.
    m_prm.reverse = a.IsTurnLeft() ? 0 : 1;
    m_prm.large = std::fabs(a.GetInAngle()) > M_PI ? 1 : 0;
}

void VCadOpsArcRSet::Release()
{
    m_preview = 0;
    // Must precede the reset of m_seg, from which the preview's area is computed.
    InvalidatePreview();
    m_seg = VCurveSegment();
    ShowPrompt();
    if (m_dlg) m_dlg->hide();
    if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 3);
}

void VCadOpsArcRSet::CommitShape()
{
    VPt q;
    if (!IsHeld() || !GetResult(&q)) return;
    // The point goes from paper into the record's own coordinates, those of the shape being
    // reshaped.
    if (const VCMat* mat = m_seg.rec->GetMat()) VMatrixPU(q, ~mat->GetVGMat());
    std::unique_ptr<VShape> shape = VCurveReshape(static_cast<const VCElm*>(m_seg.rec)->GetVShape(), m_seg.idx, q);
    // Saved because m_seg is cleared before the store; a null shape from the reshape stores
    // nothing.
    VGdbRec* rec = m_seg.rec;
    m_preview = 0;
    InvalidatePreview();
    m_seg = VCurveSegment();
    if (shape) VCurveStoreShape(GetCmdMan(), rec, std::move(shape), "半径設定");
    if (m_dlg) m_dlg->hide();
}

void VCadOpsArcRSet::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    VDocMgr* man = GetCmdMan();
    if (IsLClick(msg)) {
        if (IsHeld()) {
            CommitShape();
            if (man) man->SetLock(1, 3);
        } else if (VCurvePickSegment(man, p, 0, &m_seg)) {
            // Whatever kind the pick reported, the command treats it as a held segment.
            m_seg.kind = VCEXSRCH_KIND_SEGMENT;
            // Has to run before the dialog is shown and the preview invalidated, as both use the
            // values it sets.
            FillFromSegment();
            if (m_dlg) m_dlg->ShowAtCursor();
            if (man) man->SetLock(1, 1);
            m_preview = 1;
            InvalidatePreview();
        }
        ShowPrompt();
    } else if (IsRClick(msg)) {
        StepBackHeld();
    }
}

void VCadOpsArcRSet::CommitHeld()
{
    CommitShape();
    if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 3);
}
