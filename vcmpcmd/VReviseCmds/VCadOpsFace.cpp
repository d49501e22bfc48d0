/*
 * Turns a left click into a colour fill. FillAt gets the outline around the point, builds a face
 * element from it, and then either gives its attributes to an element that already has that
 * outline or adds it to the current group. FindSameOutline makes that choice by comparing the two
 * polygons through SameOutline. The comparison works in paper coordinates, so it has to run before
 * a new face is converted to the coordinates of its matrix. The command keeps no points between
 * clicks; each click is a complete fill with its own undo job.
 */
#include "VCadOpsFace.h"

#include "CDC.h"
#include "CGdiObject.h"
#include "VArc.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadOpsAttr.h"
#include "VCadOpsInArea.h"
#include "VCadOpsPtCmd.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VCanvas.h"
#include "VCmdProgressDlg.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"
#include "VReviseCmds.h"
#include "VShapeDraw.h"
#include "VUndoJob.h"
#include "VWinMsg.h"

#include <cmath>

namespace {

constexpr int kItemBack = 4;
constexpr int kItemQuit = 5;
constexpr int kItemTyped = 6;

// The tolerance applies to each axis separately and is strict: an offset of 0.00005 in x still
// matches, 0.0002 does not.
bool SamePt(const VPt& a, const VPt& b) { return std::fabs(a.x - b.x) < 1e-4 && std::fabs(a.y - b.y) < 1e-4; }

// Centre, radius and end points do not settle an arc, so the direction is compared too. From (1,0)
// to (0,1) about the origin, the counterclockwise arc spans 90 degrees and the clockwise one 270.
bool SameArc(const VArc& a, const VArc& b)
{
    const VArcAng x(a), y(b);
    return SamePt(x.center, y.center) && std::fabs(x.radius - y.radius) < 1e-4 && x.ccw == y.ccw &&
           SamePt(x.GetStart(), y.GetStart()) && SamePt(x.GetEnd(), y.GetEnd());
}

// Compares closed polygons regardless of which vertex each one starts at. Both are taken by value
// because TurnLeft changes them.
bool SameOutline(VPoly a, VPoly b)
{
    const int n = a.GetPtNum();
    // Rejecting n == 0 here also protects the Pt(0) access and the modulo by n below.
    if (n == 0 || n != b.GetPtNum() || !(a.closed & 1) || !(b.closed & 1)) return false;
    const bool arcs = a.IsRPoly() != 0;
    if (arcs != (b.IsRPoly() != 0)) return false;
    a.TurnLeft(1);
    b.TurnLeft(1);
    // k is the vertex of b that matches vertex 0 of a. With a = P0 P1 P2 P3 and b = P2 P3 P0 P1, k
    // is 2, and j = 3 is compared with index (2 + 3) % 4 = 1, which is P3.
    int k = -1;
    for (int i = 0; i < n && k < 0; ++i)
        if (SamePt(*b.Pt(i), *a.Pt(0))) k = i;
    if (k < 0) return false;
    for (int j = 0; j < n; ++j) {
        const int bj = (k + j) % n;
        if (!SamePt(*b.Pt(bj), *a.Pt(j))) return false;
        if (!arcs) continue;
        // Both sides must agree on IsHalf before the arcs are read, so the next line can call
        // GetArc on b after testing only a.
        if ((b.IsHalf(bj) != 0) != (a.IsHalf(j) != 0)) return false;
        if (a.IsHalf(j) && !SameArc(a.GetArc(j), b.GetArc(bj))) return false;
    }
    return true;
}

} // namespace

int VReviseIsFaceOk(const VGdbRec* rec, void* context) { return VCadOpsIsFaceOk(rec, context); }

int VReviseCreateFace(VPoly* candidate, const VShape* elm, void* context)
{
    return VCadOpsCreateFace(candidate, elm, context);
}

VCadOpsFace::VCadOpsFace(VDocMgr* manager, int cmdId) : VCadOpsEvent(manager), m_cmdId(cmdId) {}

VCadOpsFace::~VCadOpsFace() = default;

void VCadOpsFace::Quit()
{
    if (VCanvas* view = GetView()) view->CmdQuit(view->GetCmdEventNum() - 1);
}

// Kept apart from SetCmdMessage because FillAt needs the busy and the idle text as strings at the
// same time, to hand both to the boundary search.
CString VCadOpsFace::GetPromptText(int busy)
{
    CString title, text;
    title.Format("[%s]", GetCmdTitle().GetString());
    text.Format(busy ? "%s 処理中・・・・。(ESCキー：キャンセル)" : "%s 色塗り領域を指定してください。",
                title.GetString());
    return text;
}

void VCadOpsFace::SetCmdMessage(int busy)
{
    if (VDocMgr* man = GetCmdMan()) man->SetMessageText(GetPromptText(busy));
}

void VCadOpsFace::Begin()
{
    VCadOpsEvent::Begin();
    SetCmdMessage(0);
}

void VCadOpsFace::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (msg == WM_LBUTTONDOWN)
        FillAt(p);
    else if (msg == WM_RBUTTONDOWN)
        Quit();
}

// Searches at the clicked point with the page's own search settings plus the flags for crossing,
// inside and face hits. Returns null when the hit is not an element or either shape cannot be
// turned into a polygon.
VCElm* VCadOpsFace::FindSameOutline(const VPt& paper, const VCElm* face)
{
    VDocMgr* man = GetCmdMan();
    VCanvas* view = GetView();
    VCGrp* grp = man ? man->GetGrp(-1) : nullptr;
    const VCadSrch* pageSrch = man ? man->GetSrch(-1) : nullptr;
    if (!grp || !pageSrch || !view || !face || !face->GetVShape()) return nullptr;
    // The flags are changed on a copy, so the page's search settings stay as they were. The
    // switches are copied as well, and sw has to outlive the Srch call that uses them.
    VCadSrch srch(*pageSrch);
    std::unique_ptr<VCadSw> sw;
    if (VCadSw* pageSw = man->GetCadSw(-1)) {
        sw = std::make_unique<VCadSw>(*pageSw);
        srch.SetVCadSw(sw.get());
    }
    srch.SetSrchFlag(VCSRCH_CROSS | VCSRCH_IN | VCSRCH_FACE, 1);
    VGdbRec* hit = srch.Srch(view->PCMat(), grp, &paper);
    if (!hit || hit->GetID() != VGDBID_ELM) return nullptr;
    auto* elm = static_cast<VCElm*>(hit);
    VPoly a, b;
    if (!elm->GetVShape() || !VShapeToVPoly(elm->GetVShape(), &a) || !VShapeToVPoly(face->GetVShape(), &b))
        return nullptr;
    // The new face is still in paper coordinates, so the found element's polygon is brought there
    // through its own matrix before comparing.
    if (const VCMat* mat = elm->GetMat()) a.MatrixUP(mat->GetVGMat());
    return SameOutline(a, b) ? elm : nullptr;
}

VGdbRec* VCadOpsFace::FillAt(const VPt& paper)
{
    VDocMgr* man = GetCmdMan();
    VCanvas* view = GetView();
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    VCCdb* root = man ? man->GetCdb(-1) : nullptr;
    VCGrp* grp = man ? man->GetGrp(-1) : nullptr;
    const VCadSrch* pageSrch = man ? man->GetSrch(-1) : nullptr;
    if (!doc || !root || !grp || !pageSrch || !view) return nullptr;

    VPoly outline;
    const int found = VCadOpsGetInArea(man, GetCmdTitle(), paper, GetPromptText(1), GetPromptText(0), &outline);
    std::unique_ptr<VCElm> face;
    // The unique_ptr owns the new element until the group accepts it. On the recolour path it is
    // only a source of attributes and is freed on return.
    if (found) face.reset(VCElmClone(outline.Clone(), man->GetEAttr(-1)));
    if (!face) {
        VMessageBox(view, "領域を取得することが出来ませんでした。", GetCmdTitle(), MB_OK | MB_ICONSTOP);
        return nullptr;
    }
    face->SetMatNo(man->GetNowMatNo());
    face->SetLayerNo(man->GetNowLayerNo());
    VCadSetVCElmFaceData(face.get(), man, 0);
    if (VCElmAttr* attr = face->GetElmAttr()) {
        // The element's line colour is set to the face colour, and the arrows at both ends are
        // cleared.
        attr->color = attr->faceColor;
        attr->flags |= VCELMATTR_FRAME;
        attr->arrowS = 0;
        attr->arrowE = 0;
    }
    VGdbRec* changed = nullptr;
    if (VCElm* same = FindSameOutline(paper, face.get())) {
        VUndoJob job(&doc->undo, "色塗り");
        // The existing element receives clones, since face and its attributes go away at the end
        // of the function. A null face record is passed on as null.
        same->SetElmAttr(VCElmAttrClone(face->ElmAttr()));
        same->SetElmFace(face->GetElmFace() ? VCElmFaceClone(face->GetElmFace()) : nullptr);
        changed = same;
    } else {
        // Only a newly added face needs this step: the inverse matrix takes the outline from paper
        // to the coordinates of the current matrix. Without a matrix the paper coordinates are
        // kept.
        if (VCMat* mat = man->GetMat(-1, -2)) face->GetVShape()->MatrixPU(~mat->GetVGMat());
        VUndoJob job(&doc->undo, "色塗り");
        // The old first record is read before adding, because the new face is then moved in front
        // of it. In an empty group it is null and no move is needed.
        VGdbRec* first = grp->TopData();
        if (!grp->AddData(face.get())) return nullptr;
        // Ownership passes to the group only after AddData has succeeded.
        changed = face.release();
        if (first && first != changed) changed->ChgParent(grp, first);
    }
    doc->modified = 1;
    VRect box;
    if (VCadDocGetRect(changed, &box, man->GetAttr(-1), nullptr)) man->InvalidateEdit(box);
    VCadDocSetDispArea(view, man->GetCadPage(-1));
    return changed;
}

UINT VCadOpsFace::GetRButtonMouseMoveCmdID(int item)
{
    switch (item) {
    case kItemBack: return VCADOPS_PT_ID_BACK;
    case kItemQuit: return VCADOPS_PT_ID_QUIT;
    case kItemTyped: return VCADOPS_INPUTPOS_FIRST;
    default: return 0;
    }
}

CString VCadOpsFace::GetRButtonMouseMoveCmdTitle(int item)
{
    switch (item) {
    case kItemBack: return "戻る";
    case kItemQuit: return "終了";
    case kItemTyped: return "Edit点入力";
    default: return CString();
    }
}

void VCadOpsFace::ButtonMouseMoveRun(UINT cmdId)
{
    // Back and quit do the same thing here, as there is never a half-entered point to step back
    // to. Other ids, including typed input, go to the base class.
    if (cmdId == VCADOPS_PT_ID_QUIT || cmdId == VCADOPS_PT_ID_BACK) {
        Quit();
        return;
    }
    VCadOpsEvent::ButtonMouseMoveRun(cmdId);
}
