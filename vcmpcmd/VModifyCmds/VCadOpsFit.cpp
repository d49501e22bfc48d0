/*
 * Moves the ends of lines, arcs and polylines to where they meet a reference, with a line or arc
 * reference extended first. The first click runs PickRef, which keeps a paper copy in m_ref and
 * the record in m_refRec; later clicks and drags set m_area and reach Fit through
 * ButtonMouseMoveRun. Fit copies each target, brings it to paper, lets VFitShape change it and
 * converts it back before storing it. A box without extent stands for a click and any other for a
 * drag, in Fit, Moving and FitPolyRow alike. Tables indexed by shape id choose how a kind is
 * extended, copied and fitted.
 */
#include "VCadOpsFit.h"

#include "VArc.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadOpsKindSrch.h"
#include "VCanvas.h"
#include "VCircle.h"
#include "VDocMgr.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGCross.h"
#include "VGDist.h"
#include "VGInside.h"
#include "VGeom.h"
#include "VLine.h"
#include "VModifyEdit.h"
#include "VModifyPath.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VShapeKinds.h"

#include <cmath>

namespace {

constexpr UINT kIdRepaint = 3;
constexpr UINT kIdDrag = 5;
constexpr UINT kIdFit = 10;

// The reference taken extended: a line unbounded, an arc as its circle, an elliptic arc as its
// ellipse.
struct Extended {
    // isLine tells which member counts: line when it is set, shape when it is not. CrossLine and
    // CrossShape rely on shape being filled in the second case.
    bool isLine = false;
    VLine line;
    std::unique_ptr<VShape> shape;
};

Extended ExtendLine(const VShape& ref)
{
    Extended e;
    e.isLine = true;
    e.line = static_cast<const VLine&>(ref);
    return e;
}

Extended ExtendArc(const VShape& ref)
{
    Extended e;
    const auto& a = static_cast<const VArc&>(ref);
    e.shape = std::make_unique<VCircle>(a.GetCenter(), a.GetR());
    return e;
}

Extended ExtendArcAng(const VShape& ref)
{
    Extended e;
    const auto& a = static_cast<const VArcAng&>(ref);
    e.shape = std::make_unique<VCircle>(a.center, a.radius);
    return e;
}

Extended ExtendEllipseArc(const VShape& ref)
{
    Extended e;
    const auto& a = static_cast<const VEllipseArc&>(ref);
    e.shape = std::make_unique<VEllipse>(a.corner1, a.corner2, a.tilt);
    return e;
}

Extended AsItIs(const VShape& ref)
{
    Extended e;
    e.shape.reset(ref.Clone());
    return e;
}

// Indexed by VShapeID.
constexpr Extended (*kExtend[])(const VShape&) = {
    AsItIs, AsItIs, ExtendLine, AsItIs,           AsItIs, ExtendArc, ExtendArcAng, AsItIs, AsItIs, AsItIs,
    AsItIs, AsItIs, AsItIs,     ExtendEllipseArc, AsItIs, AsItIs,    AsItIs,       AsItIs, AsItIs,
};

Extended Extend(const VShape* ref) { return VShapeKindRow(kExtend, ref, AsItIs)(*ref); }

// The meeting points of the extended reference with the unbounded line a-b.
void CrossLine(const Extended& ref, const VPt& a, const VPt& b, VPtBuff* out)
{
    if (ref.isLine)
        VGGetCrossST(ref.line.start, ref.line.end, a, b, out);
    else
        VGGetCrossST(ref.shape.get(), a, b, out);
}

void CrossShape(const Extended& ref, const VShape* g, VPtBuff* out)
{
    if (ref.isLine)
        VGGetCrossST(g, ref.line.start, ref.line.end, out);
    else
        VGGetCross(ref.shape.get(), g, out);
}

// Which ends move: every end inside a dragged area, else the one nearer to the point.
void Moving(const VPt& s, const VPt& e, const VRect& area, bool* ms, bool* me)
{
    // A box with height but no width is still a drag. In a drag both ends may move, or neither.
    if (area.x1 != area.x2 || area.y1 != area.y2) {
        *ms = VGAreaIn(&s, &area) != 0;
        *me = VGAreaIn(&e, &area) != 0;
        return;
    }
    // For a click exactly one end moves; at equal distances it is e.
    const VPt c{area.x1, area.y1};
    *ms = VGGetDist(s, c) < VGGetDist(e, c);
    *me = !*ms;
}

// The point an end moves to: the nearest meeting point straight ahead of it, else the nearest one.
bool LineTarget(const VPt& other, const VPt& end, const VPtBuff& pts, VPt* out)
{
    // The direction that lengthens the piece. With other at (0, 0), end at (10, 0) and meeting
    // points at (8, 0) and (20, 0), the second is chosen although the first is nearer, because it
    // lies ahead.
    const double outward = VGGetAngle(other, end);
    bool found = false, ahead = false;
    double best = 0;
    for (int i = 0; i < pts.GetNum(); ++i) {
        const VPt& x = *pts.Get(i);
        const double d = VGGetDist(end, x);
        double diff = VGetAngle2Pi(VGGetAngle(end, x) - outward);
        // Brings the difference into the range from -pi to pi, so that one just under 2 pi counts
        // as almost zero.
        if (diff > M_PI) diff -= 2 * M_PI;
        // A meeting point on the end itself gives no direction and so does not count as ahead.
        const bool isAhead = !VIsZero(d) && VIsZero(diff);
        if (isAhead) {
            // The first point ahead replaces whatever was found before at any distance; from then
            // on only a nearer point ahead can take its place.
            if (!ahead || d < best) *out = x, best = d;
            ahead = found = true;
        } else if (!ahead && (!found || d < best)) {
            *out = x, best = d, found = true;
        }
    }
    return found;
}

// Rule for a straight piece s-e; the moved ends are written back.
bool FitLine(const Extended& ref, VPt* s, VPt* e, const VRect& area)
{
    VPtBuff pts;
    CrossLine(ref, *s, *e, &pts);
    if (pts.GetNum() == 0) return false;
    bool ms, me;
    Moving(*s, *e, area, &ms, &me);
    // Both targets are found from the original ends, so moving s does not turn the direction used
    // for e.
    const VPt s0 = *s, e0 = *e;
    VPt to;
    bool changed = false;
    // An end that already lies on its target counts as unchanged.
    if (ms && LineTarget(e0, s0, pts, &to) && to != s0) *s = to, changed = true;
    if (me && LineTarget(s0, e0, pts, &to) && to != e0) *e = to, changed = true;
    return changed;
}

// One pass over the arc's moving ends: the longest (or shortest) non-zero arc that a meeting
// point leaves.
bool FitArcPass(const Extended& ref, VArc* arc, const VRect& area, bool onCircle)
{
    // Without onCircle the meeting points lie on the arc itself and the longest remaining piece
    // wins. With it they lie on the arc's full circle and the shortest resulting arc wins.
    VPtBuff pts;
    if (onCircle) {
        const VCircle circle(arc->GetCenter(), arc->GetR());
        CrossShape(ref, &circle, &pts);
    } else {
        CrossShape(ref, arc, &pts);
    }
    if (pts.GetNum() == 0) return false;
    bool ms, me;
    Moving(arc->start, arc->end, area, &ms, &me);
    bool changed = false;
    for (int which = 0; which < 2; ++which) {
        if ((which == 0 && !ms) || (which == 1 && !me)) continue;
        bool found = false;
        double best = 0;
        VArc chosen;
        for (int i = 0; i < pts.GetNum(); ++i) {
            // Each meeting point is tried on a fresh copy, so one trial does not affect the next.
            VArc trial(*arc);
            if (which == 0)
                trial.ChgStart(*pts.Get(i));
            else
                trial.ChgEnd(*pts.Get(i));
            const double len = VGGetLength(&trial);
            // Skips points that would leave no arc, and those where the end already lies, which
            // would report a change where there is none.
            if (VIsZero(len) || (which == 0 ? trial.start == arc->start : trial.end == arc->end)) continue;
            if (!found || (onCircle ? len < best : len > best)) chosen = trial, best = len, found = true;
        }
        // The new start is stored before the end has its turn, so the second round builds on the
        // first.
        if (found) *arc = chosen, changed = true;
    }
    return changed;
}

} // namespace

namespace {

// The fit of a shape of each kind that fits: a line's ends, an arc's, a polyline's sides.
int NoFit(VShape&, const Extended&, const VRect&) { return 0; }

int FitLineRow(VShape& g, const Extended& ext, const VRect& area)
{
    auto* l = static_cast<VLine*>(&g);
    return FitLine(ext, &l->start, &l->end, area) ? 1 : 0;
}

int FitArcRow(VShape& g, const Extended& ext, const VRect& area)
{
    auto* a = static_cast<VArc*>(&g);
    // The full circle is tried only when the arc's own meeting points changed nothing.
    if (FitArcPass(ext, a, area, false)) return 1;
    return FitArcPass(ext, a, area, true) ? 1 : 0;
}

int FitPolyRow(VShape& g, const Extended& ext, const VRect& area)
{
    auto* p = static_cast<VPoly*>(&g);
    const int n = p->GetPtNum();
    const bool point = area.x1 == area.x2 && area.y1 == area.y2;
    int changed = 0;
    auto fitSeg = [&](int k) {
        // The ends are read from p on each call, so a side sees a vertex already moved by the side
        // before it. In a closed polyline the modulo joins the last side to vertex 0.
        VPt s = *p->Pt(k), e = *p->Pt((k + 1) % n);
        if (!FitLine(ext, &s, &e, area)) return;
        p->SetPt(k, s);
        p->SetPt((k + 1) % n, e);
        changed = 1;
    };
    if (point) {
        const VPt c{area.x1, area.y1};
        int best = -1;
        double d0 = 0;
        // A click fits just the side nearest to it, the first one on a tie.
        for (int k = 0; k < p->GetElmNum(); ++k) {
            const VLine seg = p->GetLine(k);
            const double dist = VGGetDist(&seg, c);
            if (best < 0 || dist < d0) best = k, d0 = dist;
        }
        if (best >= 0) fitSeg(best);
    } else {
        // In a drag each side is tried; one with neither end in the area is left alone by Moving.
        for (int k = 0; k < p->GetElmNum(); ++k) fitSeg(k);
    }
    return changed;
}

// Indexed by VShapeID.
constexpr int (*kFit[])(VShape&, const Extended&, const VRect&) = {
    NoFit, NoFit, FitLineRow, NoFit, NoFit, FitArcRow, NoFit, NoFit, NoFit, FitPolyRow,
    NoFit, NoFit, NoFit,      NoFit, NoFit, NoFit,     NoFit, NoFit, NoFit,
};

} // namespace

// Changes g in place; g, ref and area must be in the same coordinates. Returns 0 for a null shape,
// a kind that is not fitted, or when no end moved.
int VFitShape(VShape* g, const VShape* ref, const VRect& area)
{
    if (!g || !ref) return 0;
    const Extended ext = Extend(ref);
    return VShapeKindRow(kFit, g, NoFit)(*g, ext, area);
}

VCadOpsFit::VCadOpsFit(VDocMgr* manager) : VCadOpsPtCmd(manager, "フィット") {}

CString VCadOpsFit::GetPrompt()
{
    return m_ref ? "[フィット] フィットする図形点を指定してください。"
                 : "[フィット] フィットする為の基準図形を指定してください。";
}

void VCadOpsFit::End()
{
    if (m_ref) {
        // The order matters: the flag goes first so the reference is no longer drawn, and m_ref
        // last, since InvalidateRef needs the shape for its box.
        m_showRef = 0;
        InvalidateRef();
        m_ref.reset();
    }
    VCadOpsPtCmd::End();
}

void VCadOpsFit::InvalidateRef()
{
    VDocMgr* man = GetCmdMan();
    VRect box;
    if (man && m_ref && VShapeToVRect(m_ref.get(), &box)) man->InvalidateRect(box);
}

void VCadOpsFit::DropRef()
{
    m_showRef = 0;
    InvalidateRef();
    m_ref.reset();
    m_refRec = nullptr;
    // Comes after m_ref is cleared, because GetPrompt chooses its text by it.
    ShowPrompt();
}

void VCadOpsFit::OnPaint(CDC* dc)
{
    VCadOpsPtCmd::OnPaint(dc);
    VCanvas* view = GetView();
    if (!dc || !view || !m_showRef || !m_ref) return;
    const int saved = dc->SaveDC();
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    dc->SelectObject(&red);
    dc->SelectStockObject(NULL_BRUSH);
    DrawShape(m_ref.get(), dc, view->PCMat());
    dc->RestoreDC(saved);
}

// Looks for the reference in two stages: first the first record of the selection, accepted only if
// it lies within the aperture around the click, then a search at the click itself. The loop stops
// once m_ref is set.
int VCadOpsFit::PickRef(const VPt& c)
{
    m_ref.reset();
    m_refRec = nullptr;
    VCadOpsKindSrch srch(GetCmdMan(), {5, 6, 3, 4, 2, 9, 7, 8, 10, 11, 12, 13});
    if (!srch.IsValid()) return 0;
    srch.Srch().SetSrchFlag(VCSRCH_FLAG20 | VCSRCH_FLAG80, 1);
    VCBuff* sel = GetCmdMan()->GetSelBuff();
    for (int stage = 0; stage < 2 && !m_ref; ++stage) {
        VGdbRec* rec = nullptr;
        if (stage == 0) {
            if (!sel || sel->GetNum() == 0) continue;
            rec = sel->Get(0);
        } else {
            rec = srch.At(c);
        }
        if (!rec || rec->GetID() != VGDBID_ELM) continue;
        std::unique_ptr<VShape> shape = VModifyPaperShape(rec);
        if (!shape) continue;
        const int id = shape->GetID();
        // Of a polyline or rectangle only the side nearest to the click is kept, as a VLine, which
        // Extend later treats as unbounded.
        if (id == VShapeIDPoly || id == VShapeIDRect || id == VShapeIDRectAng) {
            VPoly poly;
            if (!VShapeToVPoly(shape.get(), &poly) || poly.GetElmNum() == 0) continue;
            int best = -1;
            double d0 = 0;
            for (int k = 0; k < poly.GetElmNum(); ++k) {
                const std::unique_ptr<VShape> seg = VModifySegment(poly, k);
                // A side that yields no shape counts as infinitely far, so any measurable side is
                // preferred to it.
                const double d = seg ? VGGetDist(seg.get(), c) : INFINITY;
                if (best < 0 || d < d0) best = k, d0 = d;
            }
            shape = std::make_unique<VLine>(poly.GetLine(best));
        }
        if (stage == 0 && VGGetDist(shape.get(), c) > srch.Aperture()) continue;
        m_ref = std::move(shape);
        // Kept so that Fit can leave out the reference itself.
        m_refRec = rec;
    }
    return m_ref ? 1 : 0;
}

namespace {

// The form a shape of each kind is fitted in; rect: a rectangle, fitted as its polyline.
std::unique_ptr<VShape> NotFitted(const VShape&, bool*) { return nullptr; }
std::unique_ptr<VShape> FitAsIs(const VShape& own, bool*) { return std::unique_ptr<VShape>(own.Clone()); }
// kFit has no rule for VArcAng, so such an arc is fitted, and stored, as a VArc.
std::unique_ptr<VShape> FitAsArc(const VShape& own, bool*)
{
    return std::make_unique<VArc>(static_cast<const VArcAng&>(own));
}

std::unique_ptr<VShape> FitAsPoly(const VShape& own, bool*)
{
    auto p = std::make_unique<VPoly>();
    if (!VShapeToVPoly(&own, p.get())) return nullptr;
    return p;
}

std::unique_ptr<VShape> FitRect(const VShape& own, bool* rect)
{
    *rect = true;
    return FitAsPoly(own, rect);
}

// Indexed by VShapeID.
constexpr std::unique_ptr<VShape> (*kFitForm[])(const VShape&, bool*) = {
    NotFitted, NotFitted, FitAsIs,   NotFitted, NotFitted, FitAsIs,   FitAsArc,  FitRect,   FitRect,   FitAsPoly,
    NotFitted, NotFitted, NotFitted, NotFitted, NotFitted, NotFitted, NotFitted, NotFitted, NotFitted,
};

} // namespace

int VCadOpsFit::Fit(const VRect& area)
{
    if (!m_ref) return 0;
    VDocMgr* man = GetCmdMan();
    VCadOpsKindSrch srch(man, {9, 7, 8, 2, 5, 6});
    if (!srch.IsValid()) return 0;
    VCBuff targets;
    // A drag collects all records the search finds for the box, a click at most the one at its
    // point.
    if (area.x1 != area.x2 || area.y1 != area.y2) {
        srch.In(&area, VCSRCH_CROSS | VCSRCH_IN | VCSRCH_FACE, &targets);
    } else if (VGdbRec* rec = srch.At(VPt{area.x1, area.y1})) {
        targets.Add(rec);
    }
    if (targets.GetNum() == 0) return 0;
    VModifyEdit edit(man, "フィット");
    VRect box;
    if (targets.GetRect(&box)) edit.TouchBox(box);
    for (int i = 0; i < targets.GetNum(); ++i) {
        VGdbRec* rec = targets.Get(i);
        if (rec == m_refRec || !rec->IsOKRec()) continue;
        const VShape* own = VModifyShapeOf(rec);
        if (!own) continue;
        bool rect = false;
        std::unique_ptr<VShape> g = VShapeKindRow(kFitForm, own, NotFitted)(*own, &rect);
        if (!g) continue;
        // m_ref and area are in paper coordinates, so the copy is brought there first; without a
        // matrix it is used as it is.
        std::unique_ptr<VShape> paper(g->Clone());
        if (const VCMat* mat = rec->GetMat()) paper->MatrixUP(mat->GetVGMat());
        // A target that the fit leaves alone is not written to the edit.
        if (!VFitShape(paper.get(), m_ref.get(), area)) continue;
        VModifyToRecord(rec, paper.get());
        // Fitting can close a piece up. A line from (0, 0) to (10, 0) wholly inside the area, with
        // its one meeting point at (4, 0), has both ends moved there, and its record is deleted.
        const bool zero = paper->GetID() == VShapeIDLine
                              ? static_cast<VLine*>(paper.get())->start == static_cast<VLine*>(paper.get())->end
                              : VIsZero(VGGetLength(paper.get())) != 0;
        if (zero) {
            edit.Delete(rec);
            continue;
        }
        edit.SetShape(rec, std::move(paper));
        if (rect) edit.KeepArrows(rec, false, false);
    }
    return edit.IsChanged();
}

void VCadOpsFit::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        if (m_ref) {
            // The click is passed on as a box without extent, which the fitting code reads as a
            // point.
            m_area = VRect(p.x, p.y, p.x, p.y);
            ButtonMouseMoveRun(kIdFit);
        } else if (PickRef(p)) {
            m_showRef = 1;
            ButtonMouseMoveRun(kIdRepaint);
            ShowPrompt();
        }
    } else if (IsRClick(msg)) {
        // A right click leaves the command even with a reference held; the back id below only
        // drops the reference first.
        Quit();
    }
}

// Without a reference no drag is offered, as there would be nothing to fit to.
UINT VCadOpsFit::GetLButtonMouseMoveCmdID(int) { return m_ref ? kIdDrag : 0; }

void VCadOpsFit::LButtonMouseMoveRubber(int, CDC* dc, const VPt& press, const VPt& current)
{
    VCanvas* view = GetView();
    if (!dc || !view || !m_ref) return;
    const int saved = dc->SaveDC();
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    // With this mode, drawing the same band a second time restores the screen beneath it.
    dc->SetROP2(R2_NOTXORPEN);
    dc->SelectObject(&red);
    // The drag may run in any direction, so the corners are sorted into minimum and maximum.
    const VRect band(std::min(press.x, current.x), std::min(press.y, current.y), std::max(press.x, current.x),
                     std::max(press.y, current.y));
    DrawShape(&band, dc, view->PCMat());
    dc->RestoreDC(saved);
}

void VCadOpsFit::ButtonMouseMoveRun(UINT cmdId)
{
    VCanvas* view = GetView();
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT: Quit(); break;
    case VCADOPS_PT_ID_BACK:
        if (m_ref)
            DropRef();
        else
            Quit();
        break;
    // Falls through on purpose; the drag case then acts only if the view reports a drag.
    case kIdRepaint: InvalidateRef(); [[fallthrough]];
    case kIdDrag:
        if (m_ref && view && view->IsLButtonMouseMoveModeOk()) {
            VPt a, b;
            view->GetLButtonMouseMoveModePos(&a, &b);
            // Sorted as in the rubber band, so the area fitted is the one that was shown.
            m_area = VRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
            ButtonMouseMoveRun(kIdFit);
        }
        break;
    case kIdFit: Fit(m_area); break;
    default: VCadOpsPtCmd::ButtonMouseMoveRun(cmdId); break;
    }
}
