/*
 * Deletes vertices by turning each shape into a VPoly, removing points there and building a shape
 * again from what is left. Delete gathers the candidate records and opens one VModifyEdit; Treat
 * handles each record and goes down into groups with that same edit. The kDelPt table chooses by
 * shape id how points are taken out of a shape and how they are put back. The area is tested in
 * paper coordinates, while the points are removed in the record's own.
 */
#include "VCadOpsDelPt.h"

#include "VBezier.h"
#include "VCBuff.h"
#include "VCMat.h"
#include "VCadData.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGdbTbl.h"
#include "VModifyEdit.h"
#include "VPoly.h"
#include "VShapeKinds.h"
#include "VSpline.h"

int VDelPtPoly(VPoly* poly, const std::function<bool(const VPt&)>& inside, const std::function<void(int)>& removed)
{
    int any = 0;
    // The arcs on both sides of a vertex bend through it, so they go with it.
    auto drop = [&](int i) {
        const int n = poly->GetPtNum();
        // The first vertex of an open polyline has no segment before it, shown by -1; in a closed
        // one of 5 vertices, segment 4 comes before vertex 0.
        const int before = i > 0 ? i - 1 : (poly->closed ? n - 1 : -1);
        // Both halves are cleared before DelPt, while before and i still name the segments that
        // meet at this vertex.
        if (before >= 0) poly->DelHalf(before);
        poly->DelHalf(i);
        poly->DelPt(i);
        if (removed) removed(i);
        any = 1;
    };
    if (poly->GetPtNum() >= 3) {
        // After a removal i stays, because the next vertex has moved into its place, and the bound
        // is read anew. With four vertices and 1 and 2 inside, i = 1 is dropped twice and the two
        // ends remain.
        for (int i = 1; i < poly->GetPtNum() - 1;) {
            if (inside(*poly->Pt(i)))
                drop(i);
            else
                ++i;
        }
    }
    // The ends come last, each needing three vertices still there. If all of three lie inside, the
    // middle one goes and both ends stay.
    if (poly->GetPtNum() >= 3 && inside(*poly->Pt(0))) drop(0);
    if (poly->GetPtNum() >= 3 && inside(*poly->Pt(poly->GetPtNum() - 1))) drop(poly->GetPtNum() - 1);
    return any;
}

VCadOpsDelPt::VCadOpsDelPt(VDocMgr* manager, int cmdId) : VModifyAreaCmd(manager, cmdId, true) {}

void VCadOpsDelPt::OnAreaEnd()
{
    if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 1);
    RunCmd();
}

void VCadOpsDelPt::OnAreaStart()
{
    m_cmdWnd = nullptr;
    RestoreLock();
}

void VCadOpsDelPt::RunCmd()
{
    m_cmdWnd = nullptr;
    if (!Delete()) Error("処理できるデータがありません。");
    Restart();
}

namespace {

// The vertices deleted from of a shape of each kind, and the shape made again from those left.
bool PolyVertices(const VShape& own, VPoly* poly)
{
    *poly = static_cast<const VPoly&>(own);
    return true;
}

bool CornerVertices(const VShape& own, VPoly* poly) { return VShapeToVPoly(&own, poly) != 0; }

template <class T> bool ControlVertices(const VShape& own, VPoly* poly)
{
    *poly = VPoly(*static_cast<const T&>(own).PtBuff());
    return true;
}

std::unique_ptr<VShape> AsPolyline(const VShape&, const VPoly& poly) { return std::make_unique<VPoly>(poly); }

// Just the points come from poly; closed and pitch are carried over from the old spline before
// ResetDivPt is called.
std::unique_ptr<VShape> SplineAgain(const VShape& own, const VPoly& poly)
{
    const auto& old = static_cast<const VSpline&>(own);
    auto s = std::make_unique<VSpline>(*poly.PtBuff());
    s->closed = old.closed;
    s->pitch = old.pitch;
    s->ResetDivPt(-1);
    return s;
}

std::unique_ptr<VShape> BezierAgain(const VShape& own, const VPoly& poly)
{
    const auto& old = static_cast<const VBezier&>(own);
    auto b = std::make_unique<VBezier>(*poly.PtBuff());
    b->mode = old.mode;
    b->closed = old.closed;
    b->tolerance = old.tolerance;
    b->ResetDivPt();
    return b;
}

// One row per shape id: vertices fills a VPoly with the points open to deletion, rebuild makes the
// shape to store. Null pointers mean that the kind is left alone.
struct DelPtKind {
    bool (*vertices)(const VShape&, VPoly*) = nullptr;
    std::unique_ptr<VShape> (*rebuild)(const VShape& own, const VPoly& left) = nullptr;
};

// Indexed by VShapeID; kinds without vertices to delete have an empty row.
constexpr DelPtKind kDelPt[] = {
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {CornerVertices, AsPolyline},
    {CornerVertices, AsPolyline},
    {PolyVertices, AsPolyline},
    {ControlVertices<VSpline>, SplineAgain},
    {ControlVertices<VBezier>, BezierAgain},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
};

} // namespace

int VCadOpsDelPt::Treat(VGdbRec* rec, VModifyEdit* edit)
{
    if (!rec || !rec->IsOKRec()) return 0;
    if (IsVCTblGrp(rec)) {
        int changed = 0;
        auto* tbl = dynamic_cast<VGdbTbl*>(rec);
        // The |= below, unlike ||, goes on calling Treat for later children after one has changed.
        for (VGdbRec* child = tbl ? tbl->TopData() : nullptr; child; child = tbl->NextData(child))
            changed |= Treat(child, edit);
        return changed;
    }
    const VShape* own = VModifyShapeOf(rec);
    if (!own) return 0;
    const int id = own->GetID();
    const DelPtKind kind = VShapeKindRow(kDelPt, id, DelPtKind{});
    VPoly poly;
    if (!kind.vertices || !kind.vertices(*own, &poly)) return 0;
    const VCMat* mat = rec->GetMat();
    auto inside = [&](const VPt& u) {
        VPt p = u;
        if (mat) VMatrixUP(p, mat->GetVGMat());
        return AreaHas(p);
    };
    // The callback removes stored heights in step with the vertices, so each index is the one
    // valid at that moment. With nothing removed, the record is not touched.
    if (!VDelPtPoly(&poly, inside, [rec](int i) { VCDataDelH(rec, i); })) return 0;
    std::unique_ptr<VShape> shape = kind.rebuild(*own, poly);
    edit->SetShape(rec, std::move(shape));
    // The rectangle is now stored as a polyline. The id was read before SetShape, so own is not
    // needed once the record has its new shape.
    if (id == VShapeIDRect || id == VShapeIDRectAng) edit->KeepArrows(rec, false, false);
    return 1;
}

int VCadOpsDelPt::Delete()
{
    VCBuff targets;
    Candidates({9, 7, 8, 10, 11}, &targets);
    if (targets.GetNum() == 0) return 0;
    VModifyEdit edit(GetCmdMan(), "頂点削除");
    // The box is taken before the loop, while the shapes still have their old extent.
    VRect box;
    if (targets.GetRect(&box)) edit.TouchBox(box);
    int changed = 0;
    for (int i = 0; i < targets.GetNum(); ++i) changed |= Treat(targets.Get(i), &edit);
    return changed;
}
