/*
 * Edits one grip of one record: a point is moved, inserted or deleted, or the shape is resized or
 * rotated. The constructor takes a snapshot through m_rubber and derives a reference point and
 * angle from it, using a table of functions by shape kind. OnRubber previews the edit; a left
 * click or a drop point goes to Apply, a delete request to DeleteVertex. Both change the record
 * inside an undo job and repaint its extents. Once Quit has set m_done, later events no longer
 * edit the record.
 */
#include "VCadOpsChgPt.h"

#include "CCmdUI.h"
#include "VArc.h"
#include "VBezier.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCEx.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadOpsPtCmd.h"
#include "VCanvas.h"
#include "VCircle.h"
#include "VCmdIds.h"
#include "VDocMgr.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGMatrix.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRectAng.h"
#include "VShapeKinds.h"
#include "VSpline.h"
#include "VString.h"
#include "VUndoJob.h"
#include "VWinMsg.h"

namespace {

constexpr int kItemDelete = 3;
constexpr int kItemBack = 4;
constexpr int kItemQuit = 5;
constexpr int kItemTyped = 6;

VPt Mid(const VPt& a, const VPt& b) { return VPt{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// A zero point with a zero angle stands for no reference; the functions below return it for grips
// they do not cover.
struct Ref {
    VPt pt{0, 0};
    double ang = 0;
};

// Grips 0 to 3 are the corners, 4 to 7 the edges. A corner's angle runs from the opposite corner
// to it, so k = 1 measures from Pt(3) to Pt(1). When rotating, the reference point is the centre
// instead of the corner.
Ref RectRef(const VPoly& v, int k, int mode)
{
    Ref r;
    if (v.GetPtNum() < 4) return r;
    const VPt cen = Mid(*v.Pt(0), *v.Pt(2));
    if (k >= 0 && k < 4) {
        r.pt = mode == VCEXCHGPT_MODE_ROTATE ? cen : *v.Pt(k);
        r.ang = VGGetAngle(*v.Pt((k + 2) % 4), *v.Pt(k));
    } else if (k >= 4 && k < 8) {
        r.pt = cen;
        // Edge k joins corners k - 4 and (k - 3) % 4: k = 4 gives 0 and 1, k = 7 wraps round to 3
        // and 0. The angle points from the centre to the middle of that edge.
        r.ang = VGGetAngle(cen, Mid(*v.Pt(k - 4), *v.Pt((k - 3) % 4)));
    }
    return r;
}

template <typename Pts> Ref ChainRef(const Pts& pts, int k, int mode, bool half)
{
    Ref r;
    const int n = static_cast<int>(pts.size());
    if (n == 0) return r;
    if (mode == VCEXCHGPT_MODE_MOVE) {
        if (half) {
            if (k >= 0 && k < n) r.pt = pts[static_cast<size_t>(k)];
            return r;
        }
        if (k < 0 || k >= n) return r;
        // The chain is treated as closed: with four points, k = 0 refers to point 3 and k = 2 to
        // point 1. The angle is the direction of the segment that arrives at the grip.
        const int j = k == 0 ? n - 1 : k - 1;
        r.pt = pts[static_cast<size_t>(j)];
        r.ang = VGGetAngle(r.pt, pts[static_cast<size_t>(k)]);
    } else if (mode == VCEXCHGPT_MODE_INSERT) {
        if (half) {
            if (k >= 0 && k < n) r.pt = pts[static_cast<size_t>(k)];
            return r;
        }
        // An index outside the chain is wrapped, not refused: below 0 takes the last point, n or
        // more takes the first.
        int j = k < 0 ? n - 1 : k;
        if (j >= n) j = 0;
        r.pt = pts[static_cast<size_t>(j)];
    }
    return r;
}

Ref ShapeRef(const VShape* s, int k, int mode, int flag);

// The reference point, and angle, of grip k on a shape of each kind.
using RefRow = Ref (*)(const VShape& s, int k, int mode, int flag);

Ref NoRef(const VShape&, int, int, int) { return Ref{}; }

Ref PointRef(const VShape& s, int, int, int)
{
    Ref r;
    r.pt = static_cast<const VPoint&>(s).pt;
    return r;
}

Ref CircleRef(const VShape& s, int, int, int)
{
    Ref r;
    r.pt = static_cast<const VCircle&>(s).center;
    return r;
}

Ref Cir3PtRef(const VShape& s, int, int, int)
{
    Ref r;
    r.pt = static_cast<const VCir3Pt&>(s).GetCenter();
    return r;
}

Ref BoxRef(const VShape& s, int k, int mode, int) { return RectRef(VShapeToVPoly(&s), k, mode); }

// Lines, arcs and polylines by their vertices; a half grip is the vertex itself.
Ref VertexRef(const VShape& s, int k, int mode, int flag)
{
    Ref r;
    VPoly p;
    if (s.GetID() == VShapeIDPoly)
        p = static_cast<const VPoly&>(s);
    else if (s.GetID() == VShapeIDLine) {
        p.AddPt(static_cast<const VLine&>(s).start);
        p.AddPt(static_cast<const VLine&>(s).end);
    } else if (!VShapeToVPoly(&s, &p))
        return r;
    std::vector<VPt> pts;
    for (int i = 0; i < p.GetPtNum(); ++i) pts.push_back(*p.Pt(i));
    const bool half = (flag & VCEXCHGPT_FLAG_HALF) != 0;
    if (half && k >= 0 && k < p.GetPtNum()) {
        r.pt = *p.Pt(k);
        return r;
    }
    return ChainRef(pts, k, mode, false);
}

template <class T> Ref ControlRef(const VShape& s, int k, int mode, int)
{
    const auto& c = static_cast<const T&>(s);
    std::vector<VPt> pts;
    for (int i = 0; i < c.GetPtNum(); ++i) pts.push_back(*c.Pt(i));
    return ChainRef(pts, k, mode, false);
}

Ref EllipseRef(const VShape& shape, int k, int mode, int)
{
    const VShape* s = &shape;
    Ref r;
    const bool arc = s->GetID() == VShapeIDEllipseArc;
    const VRectAng box =
        arc ? VRectAng(*static_cast<const VEllipseArc*>(s)) : VRectAng(*static_cast<const VEllipse*>(s));
    // Grips 2 and 3 are handled before the box, so they refer to the centre and not to box
    // corners. On an arc they stand for its start and end, and the angle is the ray from the
    // centre to that end.
    if (k == 2 || k == 3) {
        r.pt = arc ? static_cast<const VEllipseArc*>(s)->GetCenter() : static_cast<const VEllipse*>(s)->GetCenter();
        if (arc) {
            const auto* a = static_cast<const VEllipseArc*>(s);
            r.ang = VGGetAngle(r.pt, k == 2 ? a->GetStart() : a->GetEnd());
        }
        return r;
    }
    return RectRef(VShapeToVPoly(&box), k, mode);
}

Ref StringRef(const VShape& s, int k, int, int)
{
    Ref r;
    VPt q[4];
    if (!static_cast<const VString&>(s).Get4Pt(q)) return r;
    // Grips 0 and 1 each refer to the other's corner, q[1] for grip 0 and q[0] for grip 1, with
    // the angle pointing back at the grip. Grip 2 uses the centre, halfway along the diagonal from
    // q[0] to q[2].
    if (k == 0) {
        r.pt = q[1];
        r.ang = VGGetAngle(q[1], q[0]);
    } else if (k == 1) {
        r.pt = q[0];
        r.ang = VGGetAngle(q[0], q[1]);
    } else if (k == 2) {
        r.pt = Mid(q[0], q[2]);
        r.ang = VGGetAngle(r.pt, q[2]);
    }
    return r;
}

Ref MixRef(const VShape& s, int k, int mode, int flag)
{
    const auto& m = static_cast<const VMix&>(s);
    // The lookup works on a copy and leaves the const shape alone. It turns the grip index of the
    // whole into element j and an index within that element; going back through ShapeRef lets an
    // element be a mix itself.
    VMix copy(m);
    int j = -1, local = -1;
    if (!VMixGetAllPosIdx(&copy, k, &j, &local)) return Ref{};
    return ShapeRef(m.Elm(j), local, mode, flag);
}

// Indexed by VShapeID.
constexpr RefRow kRef[] = {
    NoRef,
    PointRef,
    VertexRef,
    CircleRef,
    Cir3PtRef,
    VertexRef,
    VertexRef,
    BoxRef,
    BoxRef,
    VertexRef,
    ControlRef<VSpline>,
    ControlRef<VBezier>,
    EllipseRef,
    EllipseRef,
    StringRef,
    NoRef,
    BoxRef,
    MixRef,
    NoRef,
};

Ref ShapeRef(const VShape* s, int k, int mode, int flag)
{
    if (!s) return Ref{};
    return VShapeKindRow(kRef, s, NoRef)(*s, k, mode, flag);
}

} // namespace

VCadOpsChgPt::VCadOpsChgPt(VDocMgr* manager, VCExChgPtPrm* prm, const VPt* droppedAt)
    : VCadOpsEvent(manager), m_prm(prm)
{
    // Must come before SetReference, which reads the snapshot and the grip held by m_rubber.
    m_rubber.Reset(m_prm);
    if (droppedAt) {
        m_dropped = 1;
        m_dropPt = *droppedAt;
    }
    SetReference();
}

VCadOpsChgPt::~VCadOpsChgPt() = default;

// If the snapshot is missing or is not an element, the reference keeps its initial zero point and
// angle.
void VCadOpsChgPt::SetReference()
{
    const VGdbRec* snapshot = m_rubber.Snapshot();
    if (!snapshot || !IsVCElmGrp(snapshot)) return;
    const VShape* s = static_cast<const VCElm*>(snapshot)->GetVShape();
    const VCExChgPtPrm& grip = m_rubber.Grip();
    const Ref r = ShapeRef(s, grip.m_Idx, grip.m_Mode, grip.m_Flag);
    m_refPt = r.pt;
    m_refAng = r.ang;
}

void VCadOpsChgPt::Quit()
{
    // The stack ends the command later: the key release of the same Delete press, or a second
    // click, must not edit the record again meanwhile.
    m_done = 1;
    m_rubberOn = 0;
    // The index passed is the event count less one: with three events on the view it is 2.
    if (VCanvas* view = GetView()) view->CmdQuit(view->GetCmdEventNum() - 1);
}

void VCadOpsChgPt::Begin()
{
    VCadOpsEvent::Begin();
    VDocMgr* man = GetCmdMan();
    // Paired with the removal in End.
    if (man) man->SetLock(VDOCMGR_LOCK_UNDO, VDOCMGR_LOCK_ADD);
    CString text = "[構成点変更]";
    switch (m_prm ? m_prm->m_Mode : 0) {
    case VCEXCHGPT_MODE_MOVE: text += " 点移動をしてください。Deleteキーにて点削除。"; break;
    case VCEXCHGPT_MODE_INSERT: text += " 点挿入をしてください。"; break;
    case VCEXCHGPT_MODE_SIZE: text += " サイズ変更をしてください。"; break;
    case VCEXCHGPT_MODE_ROTATE: text += " 回転をしてください。"; break;
    default: break;
    }
    if (man) man->SetMessageText(text);
    m_rubberOn = 1;
    if (m_dropped && m_prm && m_prm->m_pRec) {
        // The release of a grip drag is the click of click, move, click: snapped as a click is.
        VPt paper = m_dropPt, user = m_dropPt;
        // The user point starts as a copy of the paper point and is carried over by the inverse
        // matrix; without a matrix the two stay equal.
        if (VCMat* mat = man ? man->GetMat(-1, -2) : nullptr) VMatrixPU(user, ~mat->GetVGMat());
        OnSnap(&paper, &user);
        VCanvas* view = GetView();
        Apply(paper, !(view && view->IsKeyDown(VK_CONTROL)));
    }
}

void VCadOpsChgPt::End()
{
    if (VDocMgr* man = GetCmdMan()) man->SetLock(VDOCMGR_LOCK_UNDO, VDOCMGR_LOCK_REMOVE);
    VCadOpsEvent::End();
}

void VCadOpsChgPt::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCadOpsEvent::OnRubber(dc, paper, user, erase);
    if (!m_rubberOn) return;
    VCanvas* view = GetView();
    // The erase pass skips Edit, so Draw repeats the figure of the pass before. Holding Ctrl gives
    // up the aspect ratio, as it does on the click.
    if (!erase) m_rubber.Edit(paper, !(view && view->IsKeyDown(VK_CONTROL)));
    if (!dc || !view) return;
    VDocMgr* man = GetCmdMan();
    m_rubber.Draw(dc, view->PCMat(), man ? man->GetAttr(-1) : nullptr);
}

void VCadOpsChgPt::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    // A right click ends the command with the record unchanged.
    if (msg == WM_RBUTTONDOWN) {
        Quit();
        return;
    }
    if (msg != WM_LBUTTONDOWN) return;
    Apply(p, !(keys & MK_CONTROL));
}

void VCadOpsChgPt::Apply(const VPt& paper, bool keepAspect)
{
    if (m_done || !m_prm || !m_prm->m_pRec) return;
    VDocMgr* man = GetCmdMan();
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    VCanvas* view = GetView();
    if (!doc) return;
    // Switched off before the record changes, so that OnRubber draws no more previews from here
    // on.
    m_rubberOn = 0;
    if (view) view->MoveMonitorOFF();
    const VGdbAttr* attr = man->GetAttr(-1);
    VRect before, after;
    // Measured before the edit, because the old extent cannot be read from the record afterwards.
    const int hadBox = VCadDocGetRect(m_prm->m_pRec, &before, attr, nullptr);
    {
        VUndoJob job(&doc->undo, "構成点変更");
        // Insertion alone has its own operation here; resizing and rotating are passed as a move,
        // with m_Mode left as it was.
        m_prm->m_Ope = m_prm->m_Mode == VCEXCHGPT_MODE_INSERT ? VCEXCHGPT_OPE_INSERT : VCEXCHGPT_OPE_MOVE;
        // The bit is cleared as well as set, since m_Flag may still carry it from earlier.
        if (keepAspect)
            m_prm->m_Flag |= VCEXCHGPT_FLAG_ASPECT;
        else
            m_prm->m_Flag &= static_cast<BYTE>(~VCEXCHGPT_FLAG_ASPECT);
        // The record's own coordinates: the current matrix may not be the record's.
        VPt own = paper;
        if (const VCMat* mat = m_prm->m_pRec->GetMat()) VMatrixPU(own, mat->GetVGMat());
        VCExChgPt(m_prm, &own);
    }
    doc->modified = 1;
    const int hasBox = VCadDocGetRect(m_prm->m_pRec, &after, attr, nullptr);
    // The old and new extents are repainted together: a vertex moved from x = 10 to x = 50 would
    // otherwise leave its old line on the screen at 10. An extent that could not be read is left
    // out.
    if (hadBox || hasBox) man->InvalidateEdit(hadBox ? (hasBox ? (before | after) : before) : after);
    if (view) VCadDocSetDispArea(view, man->GetCadPage(-1));
    Quit();
}

// Does not end the command itself: the callers call Quit when the result is not 0. A deletion
// needs no target point, so VCExChgPt gets null.
int VCadOpsChgPt::DeleteVertex()
{
    VDocMgr* man = GetCmdMan();
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    VCanvas* view = GetView();
    if (m_done || !doc || !m_prm || !m_prm->m_pRec) return 0;
    m_rubberOn = 0;
    if (view) view->Invalidate(TRUE);
    const VGdbAttr* attr = man->GetAttr(-1);
    VRect box;
    int hasBox = VCadDocGetRect(m_prm->m_pRec, &box, attr, nullptr);
    int r = 0;
    {
        VUndoJob job(&doc->undo, "構成点削除");
        m_prm->m_Ope = VCEXCHGPT_OPE_DELETE;
        r = VCExChgPt(m_prm, nullptr);
    }
    // The whole record goes in this case. It leaves the selection first, so that the selection
    // does not hold a deleted record, and m_pRec is cleared so that nothing edits through it
    // later. This removal is an undo job of its own, after the one for the vertex.
    if (r == VCEXCHGPT_VOID) {
        VGdbRec* rec = m_prm->m_pRec;
        man->DelSelBuff(rec, 1, nullptr, nullptr);
        m_prm->m_pRec = nullptr;
        VUndoJob job(&doc->undo, "削除");
        rec->DelData();
    }
    doc->modified = 1;
    VRect after;
    // When the record itself is gone, the old extent alone is repainted.
    if (m_prm->m_pRec && VCadDocGetRect(m_prm->m_pRec, &after, attr, nullptr)) {
        box = hasBox ? (box | after) : after;
        hasBox = 1;
    }
    if (hasBox) man->InvalidateEdit(box);
    if (view) VCadDocSetDispArea(view, man->GetCadPage(-1));
    return r;
}

int VCadOpsChgPt::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    // The key counts as handled while the command waits to be taken off the stack.
    if (m_done) return 1;
    if (static_cast<int>(key) == VK_DELETE && m_prm && m_prm->m_Mode == VCEXCHGPT_MODE_MOVE) {
        if (DeleteVertex()) {
            Quit();
            return 1;
        }
    }
    return VCadOpsEvent::OnKeyUp(key, repeat, flags);
}

void VCadOpsChgPt::OnViewCommand(UINT id)
{
    // Cut acts like Clear here: it deletes the vertex. The id is consumed even when the deletion
    // returns 0, so the base class does not act on it as well.
    if ((id == VCMD_EDIT_CLEAR || id == VCMD_EDIT_CUT) && m_prm && m_prm->m_Mode == VCEXCHGPT_MODE_MOVE) {
        if (DeleteVertex()) Quit();
        return;
    }
    VCadOpsEvent::OnViewCommand(id);
}

void VCadOpsChgPt::OnUpdateViewCommand(CCmdUI* ui)
{
    // The condition has to match the one in OnViewCommand, or an enabled menu entry would lead
    // somewhere else.
    if (ui && (ui->m_nID == VCMD_EDIT_CLEAR || ui->m_nID == VCMD_EDIT_CUT) && m_prm &&
        m_prm->m_Mode == VCEXCHGPT_MODE_MOVE) {
        ui->Enable(TRUE);
        return;
    }
    VCadOpsEvent::OnUpdateViewCommand(ui);
}

UINT VCadOpsChgPt::GetRButtonMouseMoveCmdID(int item)
{
    switch (item) {
    // Available for a move grip only; the 0 returned otherwise also empties the title below.
    case kItemDelete: return m_prm && m_prm->m_Mode == VCEXCHGPT_MODE_MOVE ? VREVISE_CHGPT_ID_DELETE : 0;
    case kItemBack: return VCADOPS_PT_ID_BACK;
    case kItemQuit: return VCADOPS_PT_ID_QUIT;
    // ButtonMouseMoveRun has no case for this id and passes it to the base class.
    case kItemTyped: return VCADOPS_INPUTPOS_FIRST + 1;
    default: return 0;
    }
}

CString VCadOpsChgPt::GetRButtonMouseMoveCmdTitle(int item)
{
    switch (item) {
    case kItemDelete: return GetRButtonMouseMoveCmdID(item) ? "構成点削除" : "";
    case kItemBack: return "戻る";
    case kItemQuit: return "終了";
    case kItemTyped: return "Edit点入力";
    default: return CString();
    }
}

void VCadOpsChgPt::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT:
    case VCADOPS_PT_ID_BACK: Quit(); return;
    case VREVISE_CHGPT_ID_DELETE:
        if (m_prm && m_prm->m_Mode == VCEXCHGPT_MODE_MOVE && DeleteVertex()) Quit();
        return;
    default: VCadOpsEvent::ButtonMouseMoveRun(cmdId); return;
    }
}

// m_refPt is mutable because this const method returns a writable pointer to it. The pointer is
// valid no longer than the command.
VPt* VCadOpsChgPt::GetBackPPt() const { return &m_refPt; }
double VCadOpsChgPt::GetSnapShiftTurnAng0() { return m_refAng; }
