#include "VCadOpsMovePt.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCMat.h"
#include "VCadOpsPtCmd.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VLine.h"
#include "VModifyEdit.h"
#include "VPoly.h"
#include "VShapeDraw.h"
#include "VShapeKinds.h"
#include "VSpline.h"

namespace {

// The control points of a spline or a Bezier curve, set back with the curve recomputed.
template <typename Curve, typename Visit> void VisitControl(Curve* c, Visit visit)
{
    for (int i = 0; i < c->GetPtNum(); ++i) {
        VPt q = *c->Pt(i);
        const VPt was = q;
        if (visit(q, true)) return;
        if (q != was) c->SetPt(i, q, 1);
    }
}

// Each point of a shape of each kind in turn, by reference, with whether it may move; a visit
// that gives true ends the walk.
template <typename Visit> struct PointKinds {
    using Row = void (*)(VShape&, bool keepMid, Visit& visit);

    static void None(VShape&, bool, Visit&) {}

    static void Line(VShape& s, bool, Visit& visit)
    {
        auto& l = static_cast<VLine&>(s);
        if (visit(l.start, true)) return;
        visit(l.end, true);
    }

    static void Arc(VShape& s, bool keepMid, Visit& visit)
    {
        auto& a = static_cast<VArc&>(s);
        if (visit(a.start, true) || visit(a.end, true)) return;
        if (!keepMid) visit(a.mid, true);
    }

    // An arc by angles is held by its ends, which do not move.
    static void ArcAng(VShape& s, bool, Visit& visit)
    {
        const VArc a(static_cast<VArcAng&>(s));
        VPt p = a.start, q = a.end;
        if (!visit(p, false)) visit(q, false);
    }

    static void Corners(VShape& s, bool, Visit& visit)
    {
        VPoly poly;
        if (!VShapeToVPoly(&s, &poly)) return;
        for (int i = 0; i < poly.GetPtNum(); ++i)
            if (visit(*poly.pt(i), false)) return;
    }

    static void Poly(VShape& s, bool, Visit& visit)
    {
        auto& p = static_cast<VPoly&>(s);
        if (p.IsRPoly())
            for (int k = 0; k < p.GetPtNum(); ++k)
                if (p.IsHalf(k) && visit(*p.half(k), true)) return;
        for (int i = 0; i < p.GetPtNum(); ++i)
            if (visit(*p.pt(i), true)) return;
    }

    template <class T> static void Control(VShape& s, bool, Visit& visit) { VisitControl(static_cast<T*>(&s), visit); }

    // Indexed by VShapeID.
    static constexpr Row rows[] = {
        None, None, Line, None, None, Arc,  ArcAng, Corners, Corners, Poly, Control<VSpline>, Control<VBezier>,
        None, None, None, None, None, None, None,
    };
};

template <typename Visit> void VisitPoints(VShape* s, bool keepMid, Visit visit)
{
    using Kinds = PointKinds<Visit>;
    VShapeKindRow(Kinds::rows, s, &Kinds::None)(*s, keepMid, visit);
}

} // namespace

int VMovePtShape(VShape* shape, const VGMatrix* recMat, const std::function<bool(const VPt&)>& inside,
                 const VMatrix* move, bool keepMid)
{
    if (!shape) return 0;
    int hit = 0;
    VisitPoints(shape, keepMid, [&](VPt& u, bool movable) {
        VPt p = u;
        if (recMat) VMatrixUP(p, *recMat);
        if (!inside(p)) return false;
        if (!move) {
            hit = 1;
            return true;
        }
        if (!movable) return false;
        p = p * *move;
        if (recMat) VMatrixPU(p, ~*recMat);
        u = p;
        hit = 1;
        return false;
    });
    return hit;
}

VCadOpsMovePt::VCadOpsMovePt(VDocMgr* manager, int cmdId) : VModifyAreaCmd(manager, cmdId, true) {}

UINT VCadOpsMovePt::GetCmdRButtonMouseMoveCmdID(int item)
{
    return item == 6 && m_inputState == VCADOPS_AREA_NONE ? VCADOPS_INPUTPOS_FIRST + 2 : 0;
}

void VCadOpsMovePt::SetCmdMessage(int step, const CString& title, CString* text)
{
    SourceDestMessage(step, title, text);
}

void VCadOpsMovePt::OnAreaEnd()
{
    m_targets.Clear();
    m_preview.Clear(1);
    VCBuff candidates;
    Candidates({2, 5, 6, 9, 7, 8, 10, 11}, &candidates);
    auto inside = [this](const VPt& p) { return AreaHas(p); };
    for (int i = 0; i < candidates.GetNum(); ++i) {
        VGdbRec* rec = candidates.Get(i);
        const VShape* own = VModifyShapeOf(rec);
        if (!own || rec->GetID() != VGDBID_ELM || !rec->IsOKRec()) continue;
        std::unique_ptr<VShape> copy(own->Clone());
        const VCMat* mat = rec->GetMat();
        if (VMovePtShape(copy.get(), mat ? &mat->GetVGMat() : nullptr, inside, nullptr, false)) m_targets.Add(rec);
    }
    if (m_targets.GetNum() > 0) {
        if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 1);
        if (m_areaMode == VCADOPS_AREA_POINT && !m_fromDrag) {
            m_src = m_pickPt;
            EnterPaperPoint(m_pickPt);
        }
    } else {
        Error("処理できるデータがありません。");
        Restart();
    }
    SetStepMessage(GetPtNum());
}

void VCadOpsMovePt::OnAreaStart()
{
    DropPoints();
    m_targets.Clear();
    m_preview.Clear(1);
    m_cmdWnd = nullptr;
    RestoreLock();
}

void VCadOpsMovePt::StepBack(int code)
{
    if (code != 2) return;
    if (GetPtNum() == 0) m_targets.Clear();
    StepBackPoint();
}

int VCadOpsMovePt::OnCmdMouseEvent(UINT msg, UINT, const VPt& paper, const VPt& user)
{
    if (msg == WM_LBUTTONDOWN) {
        if (GetPtNum() == 0) {
            m_src = paper;
            EnterPoint(paper, user);
        } else {
            m_dst = paper;
            DropPoints();
            RunCmd();
        }
    } else if (msg == WM_RBUTTONDOWN) {
        StepBack(2);
    }
    SetStepMessage(GetPtNum());
    return 1;
}

void VCadOpsMovePt::RunCmd()
{
    VMatrix m;
    m.Move(-m_src.x, -m_src.y);
    m.Move(m_dst.x, m_dst.y);
    auto inside = [this](const VPt& p) { return AreaHas(p); };
    {
        VModifyEdit edit(GetCmdMan(), "構成点変更");
        for (int i = 0; i < m_targets.GetNum(); ++i) {
            VGdbRec* rec = m_targets.Get(i);
            const VShape* own = VModifyShapeOf(rec);
            if (!own || !rec->IsOKRec()) continue;
            std::unique_ptr<VShape> shape;
            bool keep = false;
            const int id = own->GetID();
            if (id == VShapeIDArcAng) {
                shape = std::make_unique<VArc>(*static_cast<const VArcAng*>(own));
                keep = true;
            } else if (id == VShapeIDRect || id == VShapeIDRectAng) {
                auto p = std::make_unique<VPoly>();
                if (VShapeToVPoly(own, p.get())) {
                    shape = std::move(p);
                    keep = true;
                } else {
                    shape.reset(own->Clone());
                }
            } else {
                shape.reset(own->Clone());
            }
            const VCMat* mat = rec->GetMat();
            VMovePtShape(shape.get(), mat ? &mat->GetVGMat() : nullptr, inside, &m, keep);
            edit.SetShape(rec, std::move(shape));
            if (keep && id != VShapeIDArcAng) edit.KeepArrows(rec, false, false);
        }
    }
    m_targets.Clear();
    m_preview.Clear(1);
    Restart();
}

void VCadOpsMovePt::OnCmdRubber(CDC* dc, const VPt& paper, const VPt&, int erase)
{
    VCanvas* view = GetView();
    if (!dc || !view) return;
    if (!erase) {
        m_preview.Clear(1);
        VMatrix m;
        if (GetPtNum() > 0) {
            m.Move(-m_src.x, -m_src.y);
            m.Move(paper.x, paper.y);
        }
        auto inside = [this](const VPt& p) { return AreaHas(p); };
        for (int i = 0; i < m_targets.GetNum(); ++i) {
            std::unique_ptr<VShape> s = VModifyPaperShape(m_targets.Get(i));
            if (!s) continue;
            if (s->GetID() == VShapeIDArcAng)
                s = std::make_unique<VArc>(*static_cast<VArcAng*>(s.get()));
            else if (s->GetID() == VShapeIDRect || s->GetID() == VShapeIDRectAng) {
                auto p = std::make_unique<VPoly>();
                if (VShapeToVPoly(s.get(), p.get())) s = std::move(p);
            }
            VMovePtShape(s.get(), nullptr, inside, &m, false);
            m_preview.Add(s.release());
        }
    }
    VCadOpsRubberPen pen(dc);
    dc->SelectStockObject(NULL_BRUSH);
    for (int i = 0; i < m_preview.GetNum(); ++i) VCadOpsPtCmd::DrawShape(m_preview.Get(i), dc, view->PCMat());
    if (GetPtNum() > 0) VPtDraw(m_src * view->PCMat(), dc, 6, 10);
}
