/*
 * Cuts the corner between two picked sides with a straight chamfer line, previewing the result in
 * red before writing it to the drawing. A click goes through PickSides, which turns the picked
 * record into one or two VMentoriSide values in paper coordinates; Rebuild passes these and the
 * dialog's lengths to VMentoriBuild, which fills m_preview. Apply reads the cut points back from
 * that preview, converts them to each record's own coordinates and edits the records. The dialog
 * writes straight into the command's m_prm and reaches the command through ButtonMouseMoveRun ids.
 * Whoever replaces the preview sends PREVIEW_OFF before Rebuild and PREVIEW_ON after it, so that
 * both the old and the new area are repainted.
 */
#include "VCadOpsMentori.h"

#include "CPoint.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadOps.h"
#include "VCadOpsPickElm.h"
#include "VCadOpsUserBlock.h"
#include "VCanvas.h"
#include "VDialogTemplate.h"
#include "VDocMgr.h"
#include "VEdit.h"
#include "VGBounds.h"
#include "VGCross.h"
#include "VGDist.h"
#include "VGMove.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VMessageBox.h"
#include "VModifyEdit.h"
#include "VPoly.h"
#include "VSetInstance.h"
#include "VShapeDraw.h"
#include "VShapeKinds.h"
#include "VSysReg.h"
#include "VTextCodec.h"
#include "VWidgetMonitor.h"

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>

#include <cmath>

namespace {

// The two value boxes are Custom items, so CreateCustomControl supplies their widgets; the ids
// here and the ids tested there have to agree.
const VDlgItem kMentoriItems[] = {
    {MENTORIDLG_MODE, VDlgKind::ComboBox, 3, 3, 70, 60, nullptr, VDS_TABSTOP | VDS_VSCROLL},
    {MENTORIDLG_VALUE1, VDlgKind::Custom, 3, 19, 70, 12, nullptr,
     VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {MENTORIDLG_VALUE2, VDlgKind::Custom, 3, 34, 70, 12, nullptr,
     VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {IDOK, VDlgKind::Button, 77, 3, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 77, 19, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kMentoriTemplate = VMakeDlgTemplate(130, 50, "面取り", "MS Shell Dlg", 8, 0, kMentoriItems);

// What a pick yields: nothing usable, one side that still needs a partner, or two sides of one
// shape that share a corner.
constexpr int kHitNone = 0;
constexpr int kHitOne = 1;
constexpr int kHitCorner = 2;

// The sides a pick at p holds on a shape of each kind (on paper): a line or an arc alone, or a
// side of a polyline or rectangle and the side that meets it at the corner nearer to p.
using SidesRow = int (*)(const VShape& shape, const VPt& p, const VCExSrchElmPtPrm& pick, VMentoriSide* s1,
                         VMentoriSide* s2);

// Gives the endFlag of a side: 1 when the start is the end to be cut, 0 when it is the end point.
// A pick exactly halfway counts as the end point.
int NearStart(const VPt& p, const VPt& a, const VPt& b) { return VGGetDist(p, a) < VGGetDist(p, b) ? 1 : 0; }

int NoSides(const VShape&, const VPt&, const VCExSrchElmPtPrm&, VMentoriSide*, VMentoriSide*) { return kHitNone; }

int LineSide(const VShape& shape, const VPt& p, const VCExSrchElmPtPrm&, VMentoriSide* s1, VMentoriSide*)
{
    s1->line = static_cast<const VLine&>(shape);
    s1->endFlag = NearStart(p, s1->line.start, s1->line.end);
    return kHitOne;
}

int ArcSide(const VArc& arc, const VPt& p, VMentoriSide* s1)
{
    s1->arc = arc;
    s1->isArc = 1;
    // The chord stands in for the arc from here on: the crossing test and the directions in
    // VMentoriBuild use this line, while the arc itself is kept for cutting and drawing.
    s1->line = VLine(s1->arc.start, s1->arc.end);
    s1->endFlag = NearStart(p, s1->line.start, s1->line.end);
    return kHitOne;
}

int ArcRowSide(const VShape& shape, const VPt& p, const VCExSrchElmPtPrm&, VMentoriSide* s1, VMentoriSide*)
{
    return ArcSide(static_cast<const VArc&>(shape), p, s1);
}

int ArcAngSide(const VShape& shape, const VPt& p, const VCExSrchElmPtPrm&, VMentoriSide* s1, VMentoriSide*)
{
    return ArcSide(VArc(static_cast<const VArcAng&>(shape)), p, s1);
}

// Side 1 is the picked segment and side 2 the neighbour at the corner nearer to p. Segment i runs
// from point i to point i + 1, and a segment number is also the index of its first point, which
// CutBackPoly and Apply rely on.
int CornerSides(const VShape& shape, const VPt& p, const VCExSrchElmPtPrm& pick, VMentoriSide* s1, VMentoriSide* s2)
{
    VPoly poly;
    if (!VShapeToVPoly(&shape, &poly)) return kHitNone;
    const int n = poly.GetPtNum();
    if (n < 2) return kHitNone;
    // A closed shape with only two points is handled as open, since it has no separate neighbour
    // on each side.
    const bool ring = poly.closed && n >= 3;
    int i = pick.m_Idx;
    // On an open polyline no segment starts at the last point, so a pick on that point is moved to
    // the segment that ends there: with 4 points, index 3 becomes segment 2.
    if (!ring && pick.m_Kind == VCEXSRCH_KIND_POINT && i == n - 1) i = n - 2;
    if (i < 0 || i >= n || (!ring && i > n - 2)) return kHitNone;
    const VPt a = *poly.Pt(i);
    const VPt b = *poly.Pt((i + 1) % n);
    s1->line = VLine(a, b);
    s1->seg = i;
    int j;
    // Near b the shared corner is the end of side 1 and the start of side 2; near a it is the
    // other way round. The two endFlags therefore always differ.
    if (VGGetDist(p, b) <= VGGetDist(p, a)) {
        s1->endFlag = 0;
        j = (i + 1) % n;
        s2->line = VLine(b, *poly.Pt((i + 2) % n));
        s2->endFlag = 1;
    } else {
        s1->endFlag = 1;
        j = i - 1 < 0 ? i - 1 + n : i - 1;
        s2->line = VLine(*poly.Pt(j), a);
        s2->endFlag = 0;
    }
    s2->seg = j;
    for (VMentoriSide* s : {s1, s2})
        if (poly.IsArc(s->seg) && poly.GetArc(s->seg, &s->arc)) s->isArc = 1;
    // An open polyline has no segment n - 1, so that value of j means the pick was at a free end.
    // With 4 points, segment 2 picked near point 3 gives j = 3, and segment 0 picked near point 0
    // wraps to 3 as well; side 2 is then meaningless and only side 1 counts.
    return ring || j != n - 1 ? kHitCorner : kHitOne;
}

// Indexed by VShapeID.
constexpr SidesRow kSides[] = {
    NoSides, NoSides, LineSide, NoSides, NoSides, ArcRowSide, ArcAngSide, CornerSides, CornerSides, CornerSides,
    NoSides, NoSides, NoSides,  NoSides, NoSides, NoSides,    NoSides,    NoSides,     NoSides,
};

// A side's shape of each kind (the record's own) cut back to u at its end that the side names;
// null when it has no such end.
using CutBackRow = std::unique_ptr<VShape> (*)(const VShape& s, const VMentoriSide& side, const VPt& u);

std::unique_ptr<VShape> CutBackLine(const VShape& s, const VMentoriSide& side, const VPt& u)
{
    auto l = std::make_unique<VLine>(static_cast<const VLine&>(s));
    (side.endFlag ? l->start : l->end) = u;
    return l;
}

// Only the named end moves; everything else in the arc stays as it was. An angle-defined arc comes
// here already converted, so its record ends up holding a VArc.
std::unique_ptr<VShape> CutBackArc(const VArc& arc, const VMentoriSide& side, const VPt& u)
{
    auto a = std::make_unique<VArc>(arc);
    (side.endFlag ? a->start : a->end) = u;
    return a;
}

std::unique_ptr<VShape> CutBackArcRow(const VShape& s, const VMentoriSide& side, const VPt& u)
{
    return CutBackArc(static_cast<const VArc&>(s), side, u);
}

std::unique_ptr<VShape> CutBackArcAng(const VShape& s, const VMentoriSide& side, const VPt& u)
{
    return CutBackArc(VArc(static_cast<const VArcAng&>(s)), side, u);
}

std::unique_ptr<VShape> CutBackPoly(const VShape& s, const VMentoriSide& side, const VPt& u)
{
    auto poly = std::make_unique<VPoly>();
    if (!VShapeToVPoly(&s, poly.get()) || poly->GetPtNum() < 2) return nullptr;
    const int n = poly->GetPtNum();
    // Moves the one point at the cut end. For segment 2 of a 4-point open polyline, endFlag 0
    // gives point 3; the modulo matters only where the last segment of a closed shape ends at
    // point 0.
    poly->SetPt(side.endFlag == 0 ? (side.seg + 1) % n : side.seg, u);
    return poly;
}

// Indexed by VShapeID.
constexpr CutBackRow kCutBack[] = {
    CutBackPoly, CutBackPoly, CutBackLine, CutBackPoly, CutBackPoly, CutBackArcRow, CutBackArcAng,
    CutBackPoly, CutBackPoly, CutBackPoly, CutBackPoly, CutBackPoly, CutBackPoly,   CutBackPoly,
    CutBackPoly, CutBackPoly, CutBackPoly, CutBackPoly, CutBackPoly,
};

// The far end of a side: the one that is not cut.
VPt FarEnd(const VMentoriSide& s) { return s.endFlag ? s.line.end : s.line.start; }

// A copy of the side (its arc or its line) whose cut end is the point.
VShape* CutSide(const VMentoriSide& s, const VPt& c)
{
    if (s.isArc) {
        auto* a = new VArc(s.arc);
        (s.endFlag ? a->start : a->end) = c;
        return a;
    }
    auto* l = new VLine(s.line);
    (s.endFlag ? l->start : l->end) = c;
    return l;
}

// Tests the sides' straight lines, so for an arc it is the chord that has to cross.
bool Meet(const VLine& a, const VLine& b) { return VGIsCrossST(a.start, a.end, b.start, b.end) != 0; }

} // namespace

MentoriDlgPrm MentoriDlgPrmRead()
{
    MentoriDlgPrm prm;
    MentoriDlgPrm stored;
    // Read into a separate struct so that a failed read leaves the defaults in prm untouched. A
    // stored mode other than 0 or 1 falls back to 0.
    if (VCadOpsReadUserBlock("VCadOpsChg", "MentoriDlgPrm", &stored, sizeof stored)) prm = stored;
    if (prm.mode != 0 && prm.mode != 1) prm.mode = 0;
    return prm;
}

int MentoriDlgPrmWrite(const MentoriDlgPrm& prm)
{
    // The struct is stored as raw bytes, so its layout is the storage format: changing its fields
    // affects blocks that were saved earlier. The section and key must match those in
    // MentoriDlgPrmRead.
    return VSysSetUserReg("AlvaneCAD", "VCadOpsChg", "MentoriDlgPrm", &prm, sizeof prm);
}

// Appends exactly three shapes in a fixed order, the chamfer, cut side 1 and cut side 2, or none
// when it returns 0. Apply depends on that count and on the chamfer being first. The buffer is not
// cleared here, so the caller has to do it.
int VMentoriBuild(const VMentoriSide& s1, const VMentoriSide& s2, int mode, double len1, double len2, VGBuff* out)
{
    if (!out) return 0;
    const VPt p1 = FarEnd(s1);
    const VPt p2 = FarEnd(s2);
    VPt x;
    if (!VGetCrossSS(s1.line.start.x, s1.line.start.y, s1.line.end.x, s1.line.end.y, s2.line.start.x, s2.line.start.y,
                     s2.line.end.x, s2.line.end.y, &x.x, &x.y))
        return 0;
    // Directions run from the crossing point towards the ends that stay, so the lengths are
    // measured from the corner itself, even when a side stops short of it or runs past it.
    const double a1 = VGGetAngle(x, p1);
    const double a2 = VGGetAngle(x, p2);
    double d1 = len1;
    double d2 = len2;
    // In mode 0 len1 is the length of the chamfer line itself and len2 is ignored; in mode 1 len1
    // and len2 are the distances from the corner along side 1 and side 2.
    if (mode == 0) {
        double b = VGetAngle2Pi(a2 - a1);
        // Takes the inner angle of the corner: a difference of 270 degrees becomes 90.
        if (b >= M_PI) b = 2 * M_PI - b;
        const double half = len1 / 2;
        // Half the chamfer and the bisector of the corner form a right triangle whose hypotenuse
        // is the distance along each side. For a 90 degree corner and len1 = 10, half is 5, t is 5
        // and both distances are about 7.07, which puts the cut points 10 apart; at 60 degrees t
        // is about 8.66 and the distances are 10.
        const double t = std::tan((M_PI - b) / 2) * half;
        d1 = d2 = std::sqrt(t * t + half * half);
    }
    if (!std::isfinite(d1) || !std::isfinite(d2)) return 0;
    VPt c1, c2;
    VGMove(x, d1, a1, &c1);
    VGMove(x, d2, a2, &c2);
    out->Add(new VLine(c1, c2));
    out->Add(CutSide(s1, c1));
    out->Add(CutSide(s2, c2));
    return 1;
}

VCadOpsMentori::VCadOpsMentori(VDocMgr* manager) : VModifyDlgCmd(manager, "面取り"), m_prm(MentoriDlgPrmRead()) {}

// The last used mode and lengths are saved when the command goes away, whether or not a chamfer
// was applied.
VCadOpsMentori::~VCadOpsMentori()
{
    MentoriDlgPrmWrite(m_prm);
    m_preview.Clear(1);
}

// The dialog keeps a pointer to m_prm and edits it in place, so the command must outlive the
// dialog.
std::unique_ptr<VCadDlgBase> VCadOpsMentori::MakeDlg() { return std::make_unique<MentoriDlg>(GetView(), &m_prm, this); }

// The static cast holds because MakeDlg creates no other dialog type.
MentoriDlg* VCadOpsMentori::Dlg() const { return static_cast<MentoriDlg*>(DlgBase()); }

CString VCadOpsMentori::GetPrompt()
{
    if (!m_fig1) return "[面取り] 基準になる図形1を指定してください。";
    if (!m_fig2) return "[面取り] 基準になる図形2を指定してください。";
    return "[面取り] 面取り処理をしてください。";
}

int VCadOpsMentori::PickSides(const VPt& p, VGdbRec** rec, VMentoriSide* s1, VMentoriSide* s2)
{
    m_pick = VCExSrchElmPtPrm();
    // The kinds allowed here are the rows of kSides that yield sides; a new kind has to be added
    // in both places.
    VGdbRec* found = VCadOpsPickElm(GetCmdMan(), p, {2, 5, 6, 7, 8, 9}, &m_pick);
    if (!found) return kHitNone;
    const std::unique_ptr<VShape> shape = VModifyPaperShape(found);
    if (!shape) return kHitNone;
    *rec = found;
    *s1 = VMentoriSide();
    *s2 = VMentoriSide();
    // The sides hold copies of the geometry, so they stay valid after the temporary paper shape is
    // destroyed.
    return VShapeKindRow(kSides, shape.get(), NoSides)(*shape, p, m_pick, s1, s2);
}

void VCadOpsMentori::Pick(const VPt& p)
{
    VGdbRec* rec = nullptr;
    VMentoriSide s1, s2;
    const int hit = PickSides(p, &rec, &s1, &s2);
    if (hit == kHitNone) return;
    VDocMgr* man = GetCmdMan();
    if (!m_fig1) {
        m_fig1 = rec;
        m_side1 = s1;
        if (hit == kHitCorner) {
            m_side2 = s2;
            // A corner of one polyline or rectangle supplies both sides with a single click, so
            // both figures become the same record. If the two sides do not cross, for example
            // because they lie in one line, the pick is dropped.
            if (Meet(s1.line, s2.line))
                m_fig2 = rec;
            else
                m_fig1 = nullptr;
        }
        if (!m_fig1) return;
        if (man) man->SetLock(1, 1);
    } else {
        // The second figure must offer a single side, so a pick at a polyline corner is ignored
        // here, as is a side that does not cross the first; the first pick stays in place.
        if (hit != kHitOne || !Meet(m_side1.line, s1.line)) return;
        m_side2 = s1;
        m_fig2 = rec;
    }
    ButtonMouseMoveRun(MENTORI_ID_PREVIEW_OFF);
    Rebuild();
    ButtonMouseMoveRun(MENTORI_ID_PREVIEW_ON);
    if (m_fig2) ShowDialog();
}

void VCadOpsMentori::ShowDialog()
{
    if (!Dlg()) return;
    Dlg()->Refresh();
    ShowDlg(MENTORIDLG_VALUE1);
}

void VCadOpsMentori::Rebuild()
{
    m_preview.Clear(1);
    if (!m_fig1) return;
    if (!m_fig2) {
        // With one figure picked, the preview is just that side, which shows the user what was
        // chosen.
        m_preview.Add(m_side1.isArc ? static_cast<VShape*>(new VArc(m_side1.arc)) : new VLine(m_side1.line));
        return;
    }
    double l1 = m_prm.value1;
    double l2 = m_prm.value2;
    // The lengths are entered in the first figure's units and scaled by its matrix to paper
    // lengths, for both sides, even if the second figure has another matrix.
    if (const VCMat* mat = m_fig1->GetMat()) {
        l1 = mat->GetVGMat().ConvDist(l1);
        l2 = mat->GetVGMat().ConvDist(l2);
    }
    VMentoriBuild(m_side1, m_side2, m_prm.mode, l1, l2, &m_preview);
}

void VCadOpsMentori::InvalidatePreview()
{
    VDocMgr* man = GetCmdMan();
    VRect box;
    if (man && m_preview.GetNum() > 0 && m_preview.GetRect(&box)) man->InvalidateRect(box);
}

void VCadOpsMentori::OnPaint(CDC* dc)
{
    VModifyDlgCmd::OnPaint(dc);
    VCanvas* view = GetView();
    if (!m_showPreview || !dc || !view) return;
    const int saved = dc->SaveDC();
    dc->SetROP2(R2_COPYPEN);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    dc->SelectObject(&red);
    // The shapes are in paper coordinates and are mapped to the view while drawing. RestoreDC then
    // takes the pen out of the DC before the CPen is destroyed.
    for (int i = 0; i < m_preview.GetNum(); ++i) DrawShape(m_preview.Get(i), dc, view->PCMat());
    dc->RestoreDC(saved);
}

void VCadOpsMentori::Reset()
{
    m_showPreview = 0;
    // Has to come before the buffer is cleared, because the area to repaint is computed from the
    // shapes still in it.
    InvalidatePreview();
    m_fig1 = m_fig2 = nullptr;
    m_side1 = m_side2 = VMentoriSide();
    m_preview.Clear(1);
    HideDlg();
    if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 3);
    ShowPrompt();
}

void VCadOpsMentori::Apply()
{
    // Fewer than three shapes means VMentoriBuild found no chamfer; the picks and the dialog then
    // stay as they are, so the lengths can still be changed.
    if (!m_fig1 || !m_fig2 || m_preview.GetNum() < 3) return;
    VDocMgr* man = GetCmdMan();
    VRect box;
    const bool hasBox = m_preview.GetRect(&box) != 0;
    const VPt c1 = static_cast<const VLine*>(m_preview.Get(0))->start;
    const VPt c2 = static_cast<const VLine*>(m_preview.Get(0))->end;
    {
        // The inner block destroys the edit before Reset drops the figures and clears the preview.
        VModifyEdit edit(man, "面取り");
        if (hasBox) edit.TouchBox(box);
        // Each cut point goes into its own record's coordinates, so that figures in different
        // matrices both end on the chamfer.
        auto own = [](const VGdbRec* rec, VPt p) {
            if (const VCMat* mat = rec->GetMat()) VMatrixPU(p, ~mat->GetVGMat());
            return p;
        };
        const VShape* shape1 = VModifyShapeOf(m_fig1);
        // Both sides belong to one polyline, so the corner point is replaced by two points and no
        // separate line is added. The new points have to follow the direction of the outline, or
        // it would cross itself.
        if (m_fig1 == m_fig2) {
            VPoly poly;
            if (shape1 && VShapeToVPoly(shape1, &poly)) {
                const VPt u1 = own(m_fig1, c1);
                const VPt u2 = own(m_fig1, c2);
                const int n = poly.GetPtNum();
                const int s1 = m_side1.seg;
                const int s2 = m_side2.seg;
                // The shared corner is point 0, where the last segment meets the first. On a
                // square with side 1 = segment 0 and side 2 = segment 3, point 0 becomes u1 and u2
                // is appended after point 3, so the closing segment from u2 to u1 is the chamfer.
                if (s1 == 0 && s2 == n - 1) {
                    poly.SetPt(0, u1);
                    poly.AddPt(u2);
                } else if (s2 == 0 && s1 == n - 1) {
                    poly.SetPt(0, u2);
                    poly.AddPt(u1);
                } else if (s1 < s2) {
                    // k is the shared corner, and the cut on the earlier segment has to come
                    // first. With segments 1 and 2, k is 2: point 2 becomes u2 and u1 goes in
                    // ahead of it, giving 0, 1, u1, u2, 3.
                    const int k = m_side1.endFlag == 0 ? (s1 + 1) % n : s1;
                    poly.SetPt(k, u2);
                    poly.InsPt(k, u1);
                } else {
                    const int k = m_side2.endFlag == 0 ? (s2 + 1) % n : s2;
                    poly.SetPt(k, u1);
                    poly.InsPt(k, u2);
                }
                edit.SetShape(m_fig1, std::make_unique<VPoly>(poly));
            }
        } else {
            auto cut = [&](VGdbRec* rec, const VMentoriSide& side, const VPt& c) {
                const VShape* s = VModifyShapeOf(rec);
                if (!s) return;
                const VPt u = own(rec, c);
                if (std::unique_ptr<VShape> shape = VShapeKindRow(kCutBack, s, CutBackPoly)(*s, side, u))
                    edit.SetShape(rec, std::move(shape));
            };
            cut(m_fig1, m_side1, c1);
            cut(m_fig2, m_side2, c2);
            // With two separate figures the chamfer becomes a new element. It is taken from paper
            // to the first figure's coordinates and gets that figure's attributes, matrix, layer
            // and parent.
            std::unique_ptr<VShape> chamfer(m_preview.Get(0)->Clone());
            VModifyToRecord(m_fig1, chamfer.get());
            const VCElmAttr* attr = static_cast<VCElm*>(m_fig1)->ElmAttr();
            VCElm* rec = VCElmClone(chamfer.release(), attr);
            rec->SetMatNo(m_fig1->MatNo());
            rec->SetLayerNo(m_fig1->GetLayerNo(0));
            edit.Add(m_fig1->GetParent(-1), rec);
        }
    }
    Reset();
}

void VCadOpsMentori::Back()
{
    if (!m_fig1) {
        Quit();
        return;
    }
    // When one click supplied both sides there is no second pick to undo on its own, so going back
    // starts over. With two figures only the second is dropped, and the preview shrinks to the
    // first side.
    if (!m_fig2 || m_fig1 == m_fig2) {
        Reset();
        return;
    }
    ButtonMouseMoveRun(MENTORI_ID_PREVIEW_OFF);
    m_fig2 = nullptr;
    Rebuild();
    ButtonMouseMoveRun(MENTORI_ID_PREVIEW_ON);
    HideDlg();
    ShowPrompt();
}

void VCadOpsMentori::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    // Calls VCadOpsEvent directly, so no override in the classes between runs. The pick then uses
    // p as it stands after this call.
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        // Once both sides are known, a left click anywhere applies the chamfer: the third click
        // for two lines, the second for a polyline corner.
        if (m_fig1 && m_fig2)
            Apply();
        else
            Pick(p);
        ShowPrompt();
    } else if (IsRClick(msg)) {
        Back();
    }
}

void VCadOpsMentori::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT: Quit(); break;
    case VCADOPS_PT_ID_BACK:
    case MENTORI_ID_BACK: Back(); break;
    case MENTORI_ID_APPLY: Apply(); break;
    case MENTORI_ID_PREVIEW_OFF:
    case MENTORI_ID_PREVIEW_ON:
        // Both ids repaint the area of the current preview, OFF for the shapes about to be
        // replaced and ON for the new ones, so Rebuild itself does not repaint.
        m_showPreview = cmdId == MENTORI_ID_PREVIEW_ON ? 1 : 0;
        InvalidatePreview();
        break;
    case MENTORI_ID_REBUILD: Rebuild(); break;
    default: VModifyDlgCmd::ButtonMouseMoveRun(cmdId); break;
    }
}

// ---------------------------------------------------------------- dialog

MentoriDlg::MentoriDlg(CWnd* parent, MentoriDlgPrm* prm, VCadOpsEvent* cmd)
    : VCadDlgBase(kMentoriTemplate, parent), m_prm(prm), m_cmd(cmd)
{}

QWidget* MentoriDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != MENTORIDLG_VALUE1 && item.id != MENTORIDLG_VALUE2) return nullptr;
    auto* edit = new VEdit(parent);
    const int which = item.id == MENTORIDLG_VALUE1 ? 1 : 2;
    // Qt emits editingFinished on Enter and when the box loses focus, so a typed value is taken
    // without pressing OK.
    QObject::connect(edit, &QLineEdit::editingFinished, this, [this, which] { TakeValue(which); });
    return edit;
}

void MentoriDlg::Send(UINT id)
{
    if (m_cmd) m_cmd->ButtonMouseMoveRun(id);
}

BOOL MentoriDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (QWidget* b = GetDlgItem(IDOK)) m_ToolTip.AddTool(b, "変更をします");
    if (QWidget* b = GetDlgItem(IDCANCEL)) m_ToolTip.AddTool(b, "キャンセルをします");
    if (auto* list = dynamic_cast<QComboBox*>(GetDlgItem(MENTORIDLG_MODE))) {
        // The order of the entries is the mode number, since TakeMode stores the chosen index as
        // the mode: 0 for the chamfer's own length, 1 for two distances along the sides.
        list->addItem(VToQString("面長(線)"));
        list->addItem(VToQString("隅切長(線)"));
        // The activated signal comes only from a choice by the user, so setCurrentIndex in Refresh
        // does not lead back into TakeMode.
        QObject::connect(list, QOverload<int>::of(&QComboBox::activated), this, [this](int i) { TakeMode(i); });
    }
    for (int id : {MENTORIDLG_VALUE1, MENTORIDLG_VALUE2})
        if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(id))) e->SetInitDouble(0.01, 100000000.0, 3, 3);
    Refresh();
    return TRUE;
}

void MentoriDlg::Refresh()
{
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(MENTORIDLG_VALUE1))) e->SetDouble(m_prm->value1);
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(MENTORIDLG_VALUE2))) {
        e->SetDouble(m_prm->value2);
        // The second length is used only in mode 1, so its box is disabled otherwise; TakeMode
        // applies the same rule when the mode changes.
        e->setEnabled(m_prm->mode == 1);
    }
    if (auto* list = dynamic_cast<QComboBox*>(GetDlgItem(MENTORIDLG_MODE)))
        list->setCurrentIndex(m_prm->mode == 1 ? 1 : 0);
}

void MentoriDlg::TakeValue(int which)
{
    auto* e = dynamic_cast<VEdit*>(GetDlgItem(which == 1 ? MENTORIDLG_VALUE1 : MENTORIDLG_VALUE2));
    if (!e) return;
    // Sent before Rebuild runs, while the preview still holds the old shapes whose area has to be
    // repainted.
    Send(MENTORI_ID_PREVIEW_OFF);
    (which == 1 ? m_prm->value1 : m_prm->value2) = e->GetDouble();
    Send(MENTORI_ID_REBUILD);
    Send(MENTORI_ID_PREVIEW_ON);
}

void MentoriDlg::TakeMode(int index)
{
    if (index < 0) return;
    Send(MENTORI_ID_PREVIEW_OFF);
    m_prm->mode = index;
    Send(MENTORI_ID_REBUILD);
    Send(MENTORI_ID_PREVIEW_ON);
    if (QWidget* e = GetDlgItem(MENTORIDLG_VALUE2)) e->setEnabled(m_prm->mode == 1);
}

// Enter moves the focus on (taking the value of the box it leaves); only the OK button applies.
void MentoriDlg::OnOK()
{
    const bool onOk = IsOkFocused();
    if (onOk) Send(MENTORI_ID_APPLY);
    focusNextChild();
}

// Cancel is a step back rather than a close: it drops the second of two figures, or starts over
// when both sides came from one.
void MentoriDlg::OnCancel() { Send(MENTORI_ID_BACK); }
