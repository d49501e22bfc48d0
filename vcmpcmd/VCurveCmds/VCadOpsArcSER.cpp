/*
 * Builds an arc or a sector from two clicked ends and a radius typed into a floating dialog. The
 * second click fixes m_chord in paper coordinates, turns the preview on and opens the dialog; a
 * third click or the dialog's commit runs CommitArc. GetMid turns the chord and m_prm into the
 * arc's mid point for painting, invalidating and committing. Because m_chord is separate from the
 * entered points, the preview's area can still be found after those are cleared.
 */
#include "VCadOpsArcSER.h"

#include "VArc.h"
#include "VCMat.h"
#include "VCadOps.h"
#include "VCadOpsArcSEH.h"
#include "VCadOpsUserBlock.h"
#include "VCanvas.h"
#include "VCurveArc.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VSysReg.h"

ArcRSetDlgPrm VCadOpsArcSERPrmRead()
{
    ArcRSetDlgPrm prm;
    ArcRSetDlgPrm stored;
    // When the read fails, prm goes back with its default values.
    if (VCadOpsReadUserBlock("VCadOpsArcSER", "ArcRSetDlgPrm", &stored, sizeof stored)) prm = stored;
    return prm;
}

int VCadOpsArcSERPrmWrite(const ArcRSetDlgPrm& prm)
{
    return VSysSetUserReg("AlvaneCAD", "VCadOpsArcSER", "ArcRSetDlgPrm", &prm, sizeof prm);
}

VCadOpsArcSER::VCadOpsArcSER(VDocMgr* manager, UINT subId)
    : VCadOpsPtCmd(manager, subId > 10 ? "扇形(始点と終点と半径)配置" : "円弧(始点と終点と半径)配置"), m_subId(subId),
      m_prm(VCadOpsArcSERPrmRead())
{}

VCadOpsArcSER::~VCadOpsArcSER()
{
    // Radius, turn and size are stored when the command object goes, whether or not an arc was
    // committed.
    VCadOpsArcSERPrmWrite(m_prm);
    if (m_dlg && m_dlg->IsCreated()) m_dlg->DestroyWindow();
}

CString VCadOpsArcSER::GetPrompt()
{
    const char* format = GetPtNum() == 0   ? "[%s] 始点を入力してください。"
                         : GetPtNum() == 1 ? "[%s] 終点を入力してください。"
                                           : "[%s] 半径を入力してください。";
    CString text;
    text.Format(format, GetUndoTitle().GetString());
    return text;
}

void VCadOpsArcSER::Begin()
{
    VCadOpsPtCmd::Begin();
    VSetInstance module(VCadOpsGetInstance());
    // The dialog gets pointers to the fields of m_prm that GetMid reads, so the two share one set
    // of values.
    m_dlg = std::make_unique<ArcRSetDlg>(GetView(), &m_prm.radius, &m_prm.reverse, &m_prm.large, this);
    m_dlg->Create();
    m_dlg->hide();
}

void VCadOpsArcSER::End()
{
    if (m_dlg && m_dlg->IsCreated()) m_dlg->DestroyWindow();
    VCadOpsPtCmd::End();
}

// Works in user coordinates, the units of the typed radius, and returns the mid in paper
// coordinates. A chord of 10 with radius 4 has no arc, since 10 exceeds twice 4: the result is 0
// and mid is the chord's midpoint. With radius 5 it is a half circle.
int VCadOpsArcSER::GetMid(VPt* mid)
{
    VLine chord(m_chord);
    VDocMgr* man = GetCmdMan();
    const VCMat* mat = man ? man->GetMat(-1, -2) : nullptr;
    if (mat) chord.MatrixPU(~mat->GetVGMat());
    const double r = m_prm.reverse ? -m_prm.radius : m_prm.radius;
    VArc arc;
    const int ok = VCurveArcBySER(chord.start, chord.end, r, m_prm.large, &arc);
    if (mat) arc.MatrixUP(mat->GetVGMat());
    if (mid) *mid = arc.mid;
    return ok;
}

void VCadOpsArcSER::InvalidatePreview()
{
    VDocMgr* man = GetCmdMan();
    if (!man) return;
    VPt mid;
    GetMid(&mid);
    // Depends on m_chord alone and not on the number of points or m_preview, so it also works for
    // removing a preview.
    const VArc arc(m_chord.start, mid, m_chord.end);
    VRect box;
    if (VShapeToVRect(&arc, &box)) man->InvalidateRect(box);
}

void VCadOpsArcSER::OnPaint(CDC* dc)
{
    VCadOpsPtCmd::OnPaint(dc);
    VCanvas* view = GetView();
    if (!m_preview || GetPtNum() != 2 || !dc || !view) return;
    VPt mid;
    GetMid(&mid);
    const std::unique_ptr<VShape> shape = VCurveShapeOf(VArc(m_chord.start, mid, m_chord.end), IsSector());
    const int saved = dc->SaveDC();
    dc->SetROP2(R2_COPYPEN);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    dc->SelectObject(&red);
    // A sector is a closed shape; without a brush only its outline is drawn.
    dc->SelectStockObject(NULL_BRUSH);
    DrawShape(shape.get(), dc, view->PCMat());
    dc->RestoreDC(saved);
}

void VCadOpsArcSER::DrawRubber(CDC* dc, const VMatrix& pc)
{
    // With both ends entered the painted preview takes the band's place.
    if (GetPtNum() != 1) return;
    const VLine band(*GetPPt(0), GetCurPt());
    DrawShape(&band, dc, pc);
    DrawMark(*GetPPt(0), dc, pc);
}

void VCadOpsArcSER::StepBack()
{
    BackPoint();
    // Going from two points to one withdraws the preview and the dialog. Going from one to none
    // has neither to remove.
    if (GetPtNum() == 1) {
        m_preview = 0;
        InvalidatePreview();
        if (m_dlg) m_dlg->hide();
    }
}

void VCadOpsArcSER::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        if (GetPtNum() < 2) {
            EnterPoint(p, u);
            if (GetPtNum() == 2) {
                // Set before the preview is invalidated and the dialog shown, as GetMid starts
                // from this chord.
                m_chord = VLine(*GetPPt(0), *GetPPt(1));
                m_preview = 1;
                InvalidatePreview();
                if (m_dlg) m_dlg->ShowAtCursor();
            }
        } else {
            CommitArc();
        }
        ShowPrompt();
    } else if (IsRClick(msg)) {
        // With no point left to take back, a right click ends the command.
        if (GetPtNum() == 0) {
            Quit();
            return;
        }
        StepBack();
        // Moves the band's free end to the cursor, so that it starts from the right place after
        // the step back.
        SetCurPt(p);
        ShowPrompt();
    }
}

void VCadOpsArcSER::CommitArc()
{
    VPt mid;
    const int ok = GetMid(&mid);
    // The mid is already computed and the ends are in m_chord, so the points can go. This happens
    // on failure too: after the message, entry starts again from the start point.
    ClearPoints();
    if (!ok) {
        m_preview = 0;
        InvalidatePreview();
        if (m_dlg) m_dlg->hide();
        VMessageBox(GetView(), "その半径では始点と終点を結ぶ円弧になりません。半径を確認して下さい。", GetUndoTitle(),
                    MB_OK | MB_ICONWARNING);
        return;
    }
    VArc arc(m_chord.start, mid, m_chord.end);
    VDocMgr* man = GetCmdMan();
    // Chord and mid are in paper coordinates; the committed shape needs user coordinates.
    if (const VCMat* mat = man ? man->GetMat(-1, -2) : nullptr) arc.MatrixPU(~mat->GetVGMat());
    m_preview = 0;
    InvalidatePreview();
    Commit(VCurveShapeOf(arc, IsSector()), false);
    if (m_dlg) m_dlg->hide();
}

void VCadOpsArcSER::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT: Quit(); break;
    case VCADOPS_PT_ID_BACK:
    case ARCDLG_BACK:
        if (GetPtNum() == 0) {
            Quit();
            return;
        }
        StepBack();
        ShowPrompt();
        break;
    case ARCDLG_COMMIT:
        // A commit from the dialog counts only with both ends entered, because before that m_chord
        // does not hold the current pair.
        if (GetPtNum() == 2) CommitArc();
        ShowPrompt();
        break;
    case ARCDLG_PREVIEW_OFF:
    case ARCDLG_PREVIEW_ON:
        // The flag is set before invalidating, so the repaint already follows the new state.
        m_preview = cmdId == ARCDLG_PREVIEW_ON ? 1 : 0;
        InvalidatePreview();
        break;
    default: VCadOpsPtCmd::ButtonMouseMoveRun(cmdId); break;
    }
}
