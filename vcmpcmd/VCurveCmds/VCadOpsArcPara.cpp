/*
 * Turns a picked arc, or the arc side of a polyline, into a new concentric arc. A left click runs
 * Pick, which stores the source in paper coordinates and opens the dialog; the next click, or the
 * dialog's commit, runs CommitArc. GetOffset derives the result from m_source and m_prm for the
 * preview and the commit alike, so both show the same arc. The kind in m_srch is the held state,
 * and it has to be cleared only after the preview's area has been invalidated.
 */
#include "VCadOpsArcPara.h"

#include "VCElm.h"
#include "VCMat.h"
#include "VCadOps.h"
#include "VCadOpsPickElm.h"
#include "VCadOpsUserBlock.h"
#include "VCanvas.h"
#include "VCurveArc.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VMessageBox.h"
#include "VPoly.h"
#include "VSetInstance.h"
#include "VShapeKinds.h"
#include "VSysReg.h"

ArcParaDlgPrm VCadOpsArcParaPrmRead()
{
    ArcParaDlgPrm prm;
    ArcParaDlgPrm stored;
    // Read into a separate block, so that prm keeps its defaults when nothing usable is stored.
    if (VCadOpsReadUserBlock("VCadOpsPara", "ArcParaDlgPrm", &stored, sizeof stored)) prm = stored;
    prm.reverse = 0;
    prm.reserved = 0;
    return prm;
}

int VCadOpsArcParaPrmWrite(const ArcParaDlgPrm& prm)
{
    ArcParaDlgPrm out = prm;
    out.reserved = 0;
    return VSysSetUserReg("AlvaneCAD", "VCadOpsPara", "ArcParaDlgPrm", &out, sizeof out);
}

VCadOpsArcPara::VCadOpsArcPara(VDocMgr* manager) : VCurveDlgCmd(manager, "円弧平行"), m_prm(VCadOpsArcParaPrmRead()) {}

VCadOpsArcPara::~VCadOpsArcPara()
{
    VCadOpsArcParaPrmWrite(m_prm);
    if (m_dlg && m_dlg->IsCreated()) m_dlg->DestroyWindow();
}

CString VCadOpsArcPara::GetPrompt()
{
    return IsHeld() ? "[円弧平行] 離れを設定してください。" : "[円弧平行] 設定する図形を指定してください。";
}

void VCadOpsArcPara::Begin()
{
    VCadOpsPtCmd::Begin();
    VSetInstance module(VCadOpsGetInstance());
    m_dlg = std::make_unique<ArcParaDlg>(GetView(), &m_prm, this);
    m_dlg->Create();
    m_dlg->hide();
}

void VCadOpsArcPara::End()
{
    if (m_dlg && m_dlg->IsCreated()) m_dlg->DestroyWindow();
    // Pairs with the SetLock(1, 1) made on a pick, so ending the command while an arc is held
    // undoes that too.
    if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 3);
    VCadOpsPtCmd::End();
}

namespace {

// The arc a pick holds on a shape of each kind: an arc itself, or the arc side of a polyline.
bool NoArc(const VShape&, const VCExSrchElmPtPrm&, VArc*) { return false; }

bool ArcItself(const VShape& shape, const VCExSrchElmPtPrm&, VArc* arc)
{
    *arc = static_cast<const VArc&>(shape);
    return true;
}

bool ArcOfAngles(const VShape& shape, const VCExSrchElmPtPrm&, VArc* arc)
{
    *arc = VArc(static_cast<const VArcAng&>(shape));
    return true;
}

// A vertex pick stands for the segment that starts at the vertex. The last vertex of an open
// polyline starts none, so it takes the segment before it: with 4 points, vertex 3 gives segment
// 2. A straight segment yields no arc.
bool PolyArc(const VShape& shape, const VCExSrchElmPtPrm& prm, VArc* arc)
{
    const auto& poly = static_cast<const VPoly&>(shape);
    const int n = poly.GetPtNum();
    if (n < 2) return false;
    int i = prm.m_Idx;
    if (prm.m_Kind == VCEXSRCH_KIND_POINT) {
        if (poly.closed && n < 3) return false;
        if (!poly.closed && i == n - 1) i = n - 2;
    }
    return !(i < 0 || i >= poly.GetElmNum() || !poly.IsArc(i) || !poly.GetArc(i, arc));
}

// Indexed by VShapeID.
constexpr bool (*kArcOf[])(const VShape&, const VCExSrchElmPtPrm&, VArc*) = {
    NoArc, NoArc, NoArc, NoArc, NoArc, ArcItself, ArcOfAngles, NoArc, NoArc, PolyArc,
    NoArc, NoArc, NoArc, NoArc, NoArc, NoArc,     NoArc,       NoArc, NoArc,
};

} // namespace

int VCadOpsArcPara::Pick(const VPt& p)
{
    VCExSrchElmPtPrm prm;
    // The kinds 5, 6 and 9 are the entries of kArcOf that can yield an arc; the list and the table
    // must change together, since the casts there rely on the index.
    VGdbRec* rec = VCadOpsPickElm(GetCmdMan(), p, {5, 6, 9}, &prm);
    if (!rec) return 0;
    const VShape* shape = static_cast<const VCElm*>(rec)->GetVShape();
    if (!shape) return 0;
    VArc arc;
    if (!VShapeKindRow(kArcOf, shape, NoArc)(*shape, prm, &arc)) return 0;
    // The shape is in its record's coordinates; the source is kept in paper coordinates.
    if (const VCMat* mat = rec->GetMat()) arc.MatrixUP(mat->GetVGMat());
    m_source = arc;
    m_srch = prm;
    // IsHeld reads the NONE kind as nothing picked, so a successful pick must not leave it there.
    if (m_srch.m_Kind == VCEXSRCH_KIND_NONE) m_srch.m_Kind = VCEXSRCH_KIND_SEGMENT;
    return 1;
}

int VCadOpsArcPara::GetOffset(VArc* out)
{
    // The sign carries the direction: with a radius of 50 and a distance of 10, outward gives 60
    // and reverse gives 40. The typed distance is then scaled to paper units to match m_source.
    double d = m_prm.reverse ? -m_prm.dist : m_prm.dist;
    VDocMgr* man = GetCmdMan();
    if (const VCMat* mat = man ? man->GetMat(-1, -2) : nullptr) d = mat->GetVGMat().ConvDist(d);
    return VCurveArcParallel(m_source, d, out);
}

void VCadOpsArcPara::InvalidatePreview()
{
    VDocMgr* man = GetCmdMan();
    VArc arc;
    VRect box;
    // m_preview is not tested, so the same call serves to paint the arc and to wipe it once the
    // flag is off.
    if (man && IsHeld() && GetOffset(&arc) && VShapeToVRect(&arc, &box)) man->InvalidateRect(box);
}

void VCadOpsArcPara::OnPaint(CDC* dc)
{
    VCadOpsPtCmd::OnPaint(dc);
    VCanvas* view = GetView();
    VArc arc;
    if (!m_preview || !IsHeld() || !dc || !view || !GetOffset(&arc)) return;
    const int saved = dc->SaveDC();
    dc->SetROP2(R2_COPYPEN);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    dc->SelectObject(&red);
    DrawShape(&arc, dc, view->PCMat());
    // Restoring the context deselects the red pen before its destructor deletes it.
    dc->RestoreDC(saved);
}

void VCadOpsArcPara::Release()
{
    // The flag goes off first so that the repaint leaves the arc out, and the area is invalidated
    // while m_srch still counts as held. The prompt comes after the reset because its text depends
    // on IsHeld.
    m_preview = 0;
    InvalidatePreview();
    m_srch = VCExSrchElmPtPrm();
    ShowPrompt();
    if (m_dlg) m_dlg->hide();
    if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 3);
}

void VCadOpsArcPara::CommitArc()
{
    VArc arc;
    if (!IsHeld()) return;
    if (!GetOffset(&arc)) {
        // An inward distance at or beyond the radius, or a circle clear of the chord line.
        VMessageBox(GetView(), "その離れでは円弧を作成できません。離れを確認して下さい。", "円弧平行",
                    MB_OK | MB_ICONWARNING);
        // The arc stays held and the dialog open, so another distance can be tried.
        return;
    }
    VDocMgr* man = GetCmdMan();
    // The offset arc is in paper coordinates; the inverse matrix takes it back to user coordinates
    // for the new element.
    if (const VCMat* mat = man ? man->GetMat(-1, -2) : nullptr) arc.MatrixPU(~mat->GetVGMat());
    m_preview = 0;
    InvalidatePreview();
    m_srch = VCExSrchElmPtPrm();
    Commit(std::make_unique<VArc>(arc), false);
    if (m_dlg) m_dlg->hide();
    if (man) man->SetLock(1, 3);
}

void VCadOpsArcPara::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        if (IsHeld()) {
            CommitArc();
        } else if (Pick(p)) {
            if (m_dlg) m_dlg->ShowAtCursor();
            if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 1);
            m_preview = 1;
            InvalidatePreview();
        }
        ShowPrompt();
    } else if (IsRClick(msg)) {
        StepBackHeld();
    }
}

void VCadOpsArcPara::CommitHeld() { CommitArc(); }
