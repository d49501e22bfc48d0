/*
 * Deletes the part of a clicked element between the crossings nearest to the click on either side.
 * Run picks the record, brings its shape into a form that can be cut (line, circle, arc or
 * polyline), collects the points where other elements cross it and hands them to VBBDelPieces,
 * which returns what is left. The first remaining piece replaces the record's shape, a second
 * becomes a new record, and an empty result deletes the record. Without crossings a polyline loses
 * the segment nearest to the click, while the other kinds go whole.
 */
#include "VCadOpsBBDel.h"

#include "VArc.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCMat.h"
#include "VCadOpsPickElm.h"
#include "VCadSrch.h"
#include "VCanvas.h"
#include "VCircle.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGCross.h"
#include "VGDist.h"
#include "VGeom.h"
#include "VLine.h"
#include "VModifyEdit.h"
#include "VModifyPath.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VShapeKinds.h"

#include <cmath>

namespace {

// Turns a piece of no length into null. A crossing on the element's own end point would otherwise
// leave a dot there.
std::unique_ptr<VShape> NonZero(std::unique_ptr<VShape> s)
{
    if (!s || VIsZero(VGGetLength(s.get()))) return nullptr;
    return s;
}

std::vector<std::unique_ptr<VShape>> CirclePieces(const VCircle& circle, const VPt& c, const VPt& f, const VPtBuff& x)
{
    std::vector<std::unique_ptr<VShape>> pieces;
    const int n = x.GetNum();
    // Fewer than two crossings do not bound a part of a circle; the empty list makes Run delete
    // all of it.
    if (n < 2) return pieces;
    VPt b = *x.Get(0);
    VPt a = *x.Get(1);
    // Angles about the centre, measured from the foot f, find the neighbours of the click.
    // Crossings at 30°, 100° and 200° give b at 30° and a at 200°, so the arc through 100° stays
    // and the part around f goes.
    if (n > 2) {
        double least = 0, most = 0;
        for (int i = 0; i < n; ++i) {
            const double t = VGGetInAngle(f, *x.Get(i), circle.center, 1);
            if (i == 0 || t < least) {
                least = t;
                b = *x.Get(i);
            }
            if (i == 0 || t > most) {
                most = t;
                a = *x.Get(i);
            }
        }
    }
    const double ab = VGGetAngle(circle.center, b);
    const double aa = VGGetAngle(circle.center, a);
    auto first = std::make_unique<VArc>(circle.center, circle.radius, ab, aa, 1);
    auto second = std::make_unique<VArc>(circle.center, circle.radius, aa, ab, 1);
    // With just two crossings, a and b come in list order and either arc may hold the click, so
    // the arc farther from c is kept.
    if (VGGetDist(second.get(), c) > VGGetDist(first.get(), c))
        pieces.push_back(std::move(second));
    else
        pieces.push_back(std::move(first));
    pieces.push_back(nullptr);
    return pieces;
}

} // namespace

std::vector<std::unique_ptr<VShape>> VBBDelPieces(const VShape* e, const VPt& c, const VPtBuff& x)
{
    std::vector<std::unique_ptr<VShape>> pieces;
    if (!e) return pieces;
    const int id = e->GetID();
    if (x.GetNum() == 0) {
        if (id != VShapeIDPoly) return pieces;
        const auto& poly = *static_cast<const VPoly*>(e);
        int k = -1;
        double best = 0;
        for (int j = 0; j < poly.GetElmNum(); ++j) {
            const std::unique_ptr<VShape> seg = VModifySegment(poly, j);
            // A segment that cannot be built counts as infinitely far and never wins over one with
            // a finite distance.
            const double d = seg ? VGGetDist(seg.get(), c) : INFINITY;
            if (k < 0 || d < best) {
                k = j;
                best = d;
            }
        }
        if (k < 0) return pieces;
        const int n = poly.GetPtNum();
        if (poly.closed) {
            // A ring loses the one segment: what is left runs from its end round to its start.
            auto open = std::make_unique<VPoly>();
            for (int j = 0; j < n; ++j) {
                // For n = 4 and k = 1 the vertices come in the order 2, 3, 0, 1. The last one, v =
                // k, starts the removed segment, so its arc point is not copied.
                const int v = (k + 1 + j) % n;
                open->AddPt(*poly.Pt(v));
                if (j < n - 1 && poly.IsArc(v)) open->SetHalf(j, *poly.Half(v));
            }
            pieces.push_back(NonZero(std::move(open)));
            pieces.push_back(nullptr);
            return pieces;
        }
        // Vertices 0 to k form one piece and k + 1 to n - 1 the other. With five vertices and k =
        // 1 these are 0, 1 and 2, 3, 4, and the arc point of segment 3 moves to index 3 - 1 - 1 =
        // 1.
        auto before = std::make_unique<VPoly>();
        for (int j = 0; j <= k; ++j) {
            before->AddPt(*poly.Pt(j));
            if (j < k && poly.IsArc(j)) before->SetHalf(j, *poly.Half(j));
        }
        auto after = std::make_unique<VPoly>();
        for (int j = k + 1; j < n; ++j) {
            after->AddPt(*poly.Pt(j));
            if (j < n - 1 && poly.IsArc(j)) after->SetHalf(j - k - 1, *poly.Half(j));
        }
        pieces.push_back(before->GetPtNum() >= 2 ? std::move(before) : nullptr);
        pieces.push_back(after->GetPtNum() >= 2 ? std::move(after) : nullptr);
        return pieces;
    }
    VPt f;
    if (!VGGetVert(e, c, &f)) return pieces;
    if (id == VShapeIDCircle) return CirclePieces(*static_cast<const VCircle*>(e), c, f, x);
    VPoly path;
    if (id == VShapeIDPoly)
        path = *static_cast<const VPoly*>(e);
    else if (!VShapeToVPoly(e, &path))
        return pieces;
    // Foot and crossings are compared by position along the path. With the foot at 6 and crossings
    // at 2, 5 and 9, the part from 5 to 9 goes. A crossing exactly at the foot counts as after it.
    double b = 0;
    int kf = 0;
    if (!VModifyPathPos(path, f, &b, &kf)) return pieces;
    bool hasB = false, hasA = false;
    double sb = 0, sa = 0;
    VPt pb, pa;
    int kb = 0, ka = 0;
    for (int i = 0; i < x.GetNum(); ++i) {
        double s;
        int k;
        if (!VModifyPathPos(path, *x.Get(i), &s, &k)) continue;
        if (s < b && (!hasB || s > sb)) {
            hasB = true, sb = s, pb = *x.Get(i), kb = k;
        } else if (s >= b && (!hasA || s < sa)) {
            hasA = true, sa = s, pa = *x.Get(i), ka = k;
        }
    }
    std::unique_ptr<VShape> before, after;
    if (hasB) {
        if (id == VShapeIDLine)
            before = std::make_unique<VLine>(static_cast<const VLine*>(e)->start, pb);
        else if (id == VShapeIDArc) {
            auto arc = std::make_unique<VArc>(*static_cast<const VArc*>(e));
            arc->ChgEnd(pb);
            before = std::move(arc);
        } else
            before = std::make_unique<VPoly>(VModifyPathTo(path, pb, kb));
    }
    // The piece from the start takes the first place even when null, because Run knows it by index
    // 0.
    pieces.push_back(NonZero(std::move(before)));
    if (hasA) {
        if (id == VShapeIDLine)
            after = std::make_unique<VLine>(pa, static_cast<const VLine*>(e)->end);
        else if (id == VShapeIDArc) {
            auto arc = std::make_unique<VArc>(*static_cast<const VArc*>(e));
            arc->ChgStart(pa);
            after = std::move(arc);
        } else
            after = std::make_unique<VPoly>(VModifyPathFrom(path, pa, ka));
        pieces.push_back(NonZero(std::move(after)));
    }
    return pieces;
}

VCadOpsBBDel::VCadOpsBBDel(VDocMgr* manager) : VCadOpsPtCmd(manager, "部分削除") {}

void VCadOpsBBDel::Begin()
{
    VCadOpsEvent::Begin();
    VDocMgr* man = GetCmdMan();
    VCBuff* sel = man ? man->GetSelBuff() : nullptr;
    if (sel && sel->GetNum() > 0) {
        // The extent and the flag change both need the records, so they come before Clear empties
        // the buffer.
        VRect box;
        const bool hasBox = sel->GetRect(&box) != 0;
        sel->SetFlag(0x100000, 3);
        sel->Clear();
        if (hasBox) man->InvalidateEdit(box);
    }
    ShowPrompt();
}

UINT VCadOpsBBDel::GetRButtonMouseMoveCmdID(int item) { return item == VCADOPS_PT_ITEM_QUIT ? VCADOPS_PT_ID_QUIT : 0; }

CString VCadOpsBBDel::GetRButtonMouseMoveCmdTitle(int item)
{
    return item == VCADOPS_PT_ITEM_QUIT ? VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item) : CString();
}

void VCadOpsBBDel::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg))
        Run(p);
    else if (IsRClick(msg))
        Quit();
}

namespace {

// The form a picked shape of each kind is cut in, and whether it is open (its pieces keep its
// arrows); null for a kind that is not cut.
using CutFormRow = std::unique_ptr<VShape> (*)(const VShape&, int* open);

std::unique_ptr<VShape> NotCut(const VShape&, int*) { return nullptr; }
std::unique_ptr<VShape> CutAsIs(const VShape& own, int*) { return std::unique_ptr<VShape>(own.Clone()); }

template <class T> std::unique_ptr<VShape> CutAsCircle(const VShape& own, int* open)
{
    *open = 0;
    return std::make_unique<VCircle>(static_cast<const T&>(own));
}

std::unique_ptr<VShape> CutAsArc(const VShape& own, int*)
{
    return std::make_unique<VArc>(static_cast<const VArcAng&>(own));
}

std::unique_ptr<VShape> CutAsPoly(const VShape& own, int* open)
{
    auto poly = std::make_unique<VPoly>();
    if (!VShapeToVPoly(&own, poly.get())) return nullptr;
    *open = 0;
    return poly;
}

// Indexed by VShapeID.
constexpr CutFormRow kCutForm[] = {
    NotCut,
    NotCut,
    CutAsIs,
    CutAsCircle<VCircle>,
    CutAsCircle<VCir3Pt>,
    CutAsIs,
    CutAsArc,
    CutAsPoly,
    CutAsPoly,
    CutAsIs,
    NotCut,
    NotCut,
    NotCut,
    NotCut,
    NotCut,
    NotCut,
    NotCut,
    NotCut,
    NotCut,
};

} // namespace

// Returns 1 after a change and 0 when nothing that can be cut lies at c. The returns of 0 come
// before the edit is opened, so the record is then untouched.
int VCadOpsBBDel::Run(const VPt& c)
{
    VDocMgr* man = GetCmdMan();
    m_pick = VCExSrchElmPtPrm();
    VGdbRec* rec = VCadOpsPickElm(man, c, {2, 3, 4, 5, 6, 7, 8, 9}, &m_pick);
    const VShape* own = VModifyShapeOf(rec);
    if (!own) return 0;
    int open = 1;
    std::unique_ptr<VShape> e = VShapeKindRow(kCutForm, own, NotCut)(*own, &open);
    if (!e) return 0;
    if (e->GetID() == VShapeIDPoly && static_cast<VPoly*>(e.get())->GetPtNum() < 2) return 0;
    // The matrix takes the copy to paper coordinates, where c and the other shapes are;
    // VModifyToRecord takes each piece back.
    if (const VCMat* mat = rec->GetMat()) e->MatrixUP(mat->GetVGMat());

    // The records whose outline crosses the element, by the page's own engine with its options
    // changed for the call.
    VPtBuff x;
    VCadSrch* srch = man->GetSrch(-1);
    VCanvas* view = man->GetView();
    if (srch && view) {
        const unsigned short saved = srch->GetSrchFlag();
        srch->SetSrchFlag(VCSRCH_CROSS, 1);
        srch->SetSrchFlag(VCSRCH_IN | VCSRCH_FACE, 3);
        VCBuff found;
        srch->Srch(view->PCMat(), man->GetCdb(-1), e.get(), &found);
        // The search object belongs to the page, so options left changed would affect later
        // searches.
        srch->SetSrchFlag(saved, 0);
        for (int i = 0; i < found.GetNum(); ++i) {
            VGdbRec* other = found.Get(i);
            // The picked element's own outline must not count as a crossing.
            if (other == rec || !IsVCElmGrp(other)) continue;
            if (const std::unique_ptr<VShape> s = VModifyPaperShape(other)) VGGetCross(e.get(), s.get(), &x);
        }
    }
    std::vector<std::unique_ptr<VShape>> pieces = VBBDelPieces(e.get(), c, x);

    VModifyEdit edit(man, "部分削除");
    const VCElmAttr* attr = static_cast<VCElm*>(rec)->ElmAttr();
    // Copied before the loop, since the record is altered there for the first piece and the second
    // needs the attributes as they were.
    const std::unique_ptr<VCElmAttr> before(attr ? VCElmAttrClone(attr) : nullptr);
    bool first = true;
    const int last = static_cast<int>(pieces.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        if (!pieces[i]) continue;
        VModifyToRecord(rec, pieces[i].get());
        if (first) {
            edit.SetShape(rec, std::move(pieces[i]));
            edit.KeepArrows(rec, open && i == 0, false);
            first = false;
        } else {
            edit.AddPiece(rec, std::move(pieces[i]), before.get(), false, open && i == last);
        }
    }
    if (first) edit.Delete(rec);
    return 1;
}
