/*
 * Runs the stretch in two steps, told apart by m_pick.m_Kind: a first click picks an element and
 * copies the segment concerned into m_segPoly, then a second click or the dialog's OK commits.
 * Compute derives m_preview afresh from m_segPoly, and Commit writes the moved end into a copy of
 * the record's shape. Picking and preview work on paper, and Commit converts to record
 * coordinates. Two tables indexed by shape id choose how a kind is held and how it is moved. The
 * dialog shares m_prm by pointer and steers the command through ids sent to ButtonMouseMoveRun.
 */
#include "VCadOpsExp.h"

#include "CPoint.h"
#include "VArc.h"
#include "VCMat.h"
#include "VCadOps.h"
#include "VCadOpsPickElm.h"
#include "VCadOpsUserBlock.h"
#include "VCanvas.h"
#include "VCircle.h"
#include "VDialogTemplate.h"
#include "VDocMgr.h"
#include "VEdit.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGeom.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VModifyEdit.h"
#include "VSetInstance.h"
#include "VShapeKinds.h"
#include "VSysReg.h"
#include "VWidgetMonitor.h"

#include <QAbstractButton>
#include <QCursor>
#include <QLineEdit>

#include <cmath>

namespace {

const VDlgItem kExpItems[] = {
    {EXPDLG_EDIT, VDlgKind::Custom, 3, 3, 63, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {IDOK, VDlgKind::Button, 69, 2, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 69, 17, 50, 14, "キャンセル", VDS_TABSTOP},
    {EXPDLG_FIXED, VDlgKind::CheckBox, 10, 19, 51, 10, "サイズ固定", VDS_TABSTOP},
};
const VDlgTemplate kExpTemplate = VMakeDlgTemplate(121, 33, "伸縮", "MS Shell Dlg", 8, 0, kExpItems);

// Goes len beyond to, on the ray that starts at from; a negative len comes back towards from. From
// (0, 0) to (3, 4) with len 10, d is 5 and the result is (9, 12). Two equal points give no
// direction, so to is returned unchanged.
VPt Along(const VPt& from, const VPt& to, double len)
{
    const double d = VGGetDist(from, to);
    if (VIsZero(d)) return to;
    return VPt{to.x + (to.x - from.x) / d * len, to.y + (to.y - from.y) / d * len};
}

} // namespace

ExpDlgPrm ExpDlgPrmRead()
{
    ExpDlgPrm prm;
    ExpDlgPrm stored;
    // The block is read into a separate object, so a failed read cannot disturb the defaults in
    // prm.
    if (VCadOpsReadUserBlock("VCadOpsExp", "ExpDlgPrm", &stored, sizeof stored)) prm = stored;
    return prm;
}

int ExpDlgPrmWrite(const ExpDlgPrm& prm)
{
    // The struct is stored byte for byte: reordering its fields would misread blocks already
    // saved.
    return VSysSetUserReg("AlvaneCAD", "VCadOpsExp", "ExpDlgPrm", &prm, sizeof prm);
}

VCadOpsExp::VCadOpsExp(VDocMgr* manager) : VModifyDlgCmd(manager, "伸縮"), m_prm(ExpDlgPrmRead()) {}

VCadOpsExp::~VCadOpsExp() { ExpDlgPrmWrite(m_prm); }

std::unique_ptr<VCadDlgBase> VCadOpsExp::MakeDlg() { return std::make_unique<ExpDlg>(GetView(), &m_prm, this); }

ExpDlg* VCadOpsExp::Dlg() const { return static_cast<ExpDlg*>(DlgBase()); }

CString VCadOpsExp::GetPrompt()
{
    return m_pick.m_Kind == VCEXSRCH_KIND_NONE ? "[伸縮] 設定する図形を指定してください。"
                                               : "[伸縮] サイズを設定してください。";
}

void VCadOpsExp::PromptByKind()
{
    if (m_pick.m_Kind != VCEXSRCH_KIND_SEGMENT) ShowPrompt();
}

namespace {

// The held segment of a stretch and where its moving end lies: the members of the command.
struct Held {
    // These refer to the command's members, so the free functions below can fill them. moveStart
    // is 1 when the segment's start moves and 0 when its end does. vertexIdx counts vertices in
    // the whole shape, localVertex and localSeg count within segPoly.
    VPoly& segPoly;
    VCExSrchElmPtPrm& pick;
    int& moveStart;
    int& vertexIdx;
    int& localVertex;
    int& localSeg;
};

// How a picked shape of each kind (on paper) is held at c: a line or arc whole, a side of a
// polyline or rectangle with its neighbour; false for a kind that is not stretched.
bool NotHeld(const VShape&, const VPt&, const Held&) { return false; }

bool Nearer(const VPt& c, const VPt& a, const VPt& b) { return VGGetDist(c, a) < VGGetDist(c, b); }

bool HoldLine(const VShape& shape, const VPt& c, const Held& h)
{
    const auto& l = static_cast<const VLine&>(shape);
    h.segPoly.AddPt(l.start);
    h.segPoly.AddPt(l.end);
    // Whatever kind the search reported, a line is held as a segment, which makes PromptByKind
    // leave the prompt alone.
    h.pick.m_Kind = VCEXSRCH_KIND_SEGMENT;
    // The end nearer to the click moves; at equal distances it is the end point, not the start.
    h.moveStart = Nearer(c, l.start, l.end) ? 1 : 0;
    h.vertexIdx = h.localVertex = h.moveStart ? 0 : 1;
    return true;
}

bool HoldArc(const VArc& a, const VPt& c, const Held& h)
{
    h.segPoly.AddPt(a.start);
    h.segPoly.AddPt(a.end);
    // The arc becomes a polyline of one segment with its mid as the half point, from which Compute
    // gets a VArc back.
    h.segPoly.SetHalf(0, a.mid);
    h.pick.m_Kind = VCEXSRCH_KIND_SEGMENT;
    h.moveStart = Nearer(c, a.start, a.end) ? 1 : 0;
    h.vertexIdx = h.localVertex = h.moveStart ? 0 : 1;
    return true;
}

bool HoldArcRow(const VShape& shape, const VPt& c, const Held& h)
{
    return HoldArc(static_cast<const VArc&>(shape), c, h);
}
bool HoldArcAng(const VShape& shape, const VPt& c, const Held& h)
{
    return HoldArc(VArc(static_cast<const VArcAng&>(shape)), c, h);
}

// Holds side j together with the neighbour that shares the moving vertex, so the preview shows
// both sides that change. In a closed shape of 4 vertices with side 3 held by its end, segPoly
// gets vertices 3, 0 and 1, vertexIdx is 4 and localVertex is 1.
bool HoldSide(const VShape& shape, const VPt& c, const Held& h)
{
    auto nearer = [&](const VPt& a, const VPt& b) { return Nearer(c, a, b); };
    VPoly poly;
    if (!VShapeToVPoly(&shape, &poly)) return false;
    const int n = poly.GetPtNum();
    if (n < 2) return false;
    int j = h.pick.m_Idx;
    if (h.pick.m_Kind == VCEXSRCH_KIND_POINT) {
        // For a hit on a vertex, j is a vertex index. The last vertex of an open polyline starts
        // no side, so the one before is taken: with n = 4, j goes from 3 to 2.
        if (!poly.closed && j == n - 1)
            j = n - 2;
        else if (poly.closed && n < 3)
            return false;
    }
    if (j < 0 || j >= poly.GetElmNum()) return false;
    const VPt a = *poly.Pt(j);
    const VPt b = *poly.Pt((j + 1) % n);
    h.segPoly.AddPt(a);
    h.segPoly.AddPt(b);
    if (poly.IsArc(j)) h.segPoly.SetHalf(0, *poly.Half(j));
    h.moveStart = nearer(a, b) ? 1 : 0;
    // In a closed shape j + 1 may equal n. It is kept unwrapped, because MoveVertex finds the side
    // from it as well as the vertex.
    h.vertexIdx = h.moveStart ? j : j + 1;
    h.localVertex = h.moveStart ? 0 : 1;
    if (n > 2) {
        if (!h.moveStart) {
            // After the closing segment of a closed polyline comes segment 0 again.
            const int next = j + 1 < poly.GetElmNum() ? j + 1 : (poly.closed ? 0 : -1);
            if (next >= 0) {
                h.segPoly.AddPt(*poly.Pt((next + 1) % n));
                if (poly.IsArc(next)) h.segPoly.SetHalf(1, *poly.Half(next));
            }
        } else {
            const int prev = j - 1 >= 0 ? j - 1 : (poly.closed ? poly.GetElmNum() - 1 : -1);
            if (prev >= 0) {
                // The previous side goes in front, which pushes the held one from index 0 to 1;
                // localVertex and localSeg follow. With side 2 of an open polyline held by its
                // start, segPoly becomes vertices 1, 2, 3 and vertex 2 moves.
                h.segPoly.InsPt(0, *poly.Pt(prev));
                // Set after the insertion, since only then does index 0 name the previous side.
                if (poly.IsArc(prev)) h.segPoly.SetHalf(0, *poly.Half(prev));
                h.localVertex = 1;
                h.localSeg = 1;
            }
        }
    }
    return true;
}

// Indexed by VShapeID.
constexpr bool (*kExpPick[])(const VShape&, const VPt&, const Held&) = {
    NotHeld, NotHeld, HoldLine, NotHeld, NotHeld, HoldArcRow, HoldArcAng, HoldSide, HoldSide, HoldSide,
    NotHeld, NotHeld, NotHeld,  NotHeld, NotHeld, NotHeld,    NotHeld,    NotHeld,  NotHeld,
};

// The record's own shape of each kind with its held end moved to end (moved: the held segment
// moved, in the record's coordinates); rect: a rectangle, now a polyline. Null for none.
using MoveRow = std::unique_ptr<VShape> (*)(const VShape& own, const VPoly& moved, const VPt& end, const Held& h,
                                            bool* rect);

std::unique_ptr<VShape> NotMoved(const VShape&, const VPoly&, const VPt&, const Held&, bool*) { return nullptr; }

std::unique_ptr<VShape> MoveLine(const VShape& own, const VPoly&, const VPt& end, const Held& h, bool*)
{
    auto l = std::make_unique<VLine>(static_cast<const VLine&>(own));
    (h.moveStart ? l->start : l->end) = end;
    return l;
}

std::unique_ptr<VShape> MoveArc(const VArc& arc, const VPoly& moved, const VPt& end, const Held& h)
{
    auto a = std::make_unique<VArc>(arc);
    (h.moveStart ? a->start : a->end) = end;
    // A changed arc needs a new mid as well as a new end. Compute left it in the preview's half,
    // and moved holds it in record coordinates.
    if (moved.IsArc(h.localSeg)) a->mid = *moved.Half(h.localSeg);
    return a;
}

std::unique_ptr<VShape> MoveArcRow(const VShape& own, const VPoly& moved, const VPt& end, const Held& h, bool*)
{
    return MoveArc(static_cast<const VArc&>(own), moved, end, h);
}

// The result is a VArc, so a record holding a VArcAng changes its kind when stretched.
std::unique_ptr<VShape> MoveArcAng(const VShape& own, const VPoly& moved, const VPt& end, const Held& h, bool*)
{
    return MoveArc(VArc(static_cast<const VArcAng&>(own)), moved, end, h);
}

std::unique_ptr<VShape> MoveVertex(const VShape& own, const VPoly& moved, const VPt& end, const Held& h, bool*)
{
    auto p = std::make_unique<VPoly>();
    if (!VShapeToVPoly(&own, p.get()) || p->GetPtNum() < 2) return nullptr;
    const int n = p->GetPtNum();
    p->SetPt(h.vertexIdx % n, end);
    // vertexIdx is the far vertex of its side unless the start moves, hence the step back: 4 with
    // the end moving gives side 3, while the vertex set above is 4 % 4 = 0.
    const int seg = h.moveStart ? h.vertexIdx : h.vertexIdx - 1;
    if (moved.IsArc(h.localSeg)) p->SetHalf(seg, *moved.Half(h.localSeg));
    return p;
}

std::unique_ptr<VShape> MoveCorner(const VShape& own, const VPoly& moved, const VPt& end, const Held& h, bool* rect)
{
    *rect = true;
    // Corners are moved one at a time, so a rectangle need not stay one; it is stored as a
    // polyline, and the flag tells Commit to see to the arrows.
    return MoveVertex(own, moved, end, h, rect);
}

// Indexed by VShapeID.
constexpr MoveRow kExpMove[] = {
    NotMoved, NotMoved, MoveLine, NotMoved, NotMoved, MoveArcRow, MoveArcAng, MoveCorner, MoveCorner, MoveVertex,
    NotMoved, NotMoved, NotMoved, NotMoved, NotMoved, NotMoved,   NotMoved,   NotMoved,   NotMoved,
};

} // namespace

int VCadOpsExp::Pick(const VPt& c)
{
    m_segPoly.Clear();
    m_segPoly.closed = 0;
    m_pick = VCExSrchElmPtPrm();
    VGdbRec* rec = VCadOpsPickElm(GetCmdMan(), c, {2, 5, 6, 7, 8, 9}, &m_pick);
    const VShape* own = VModifyShapeOf(rec);
    if (!own) return 0;
    // The click is in paper coordinates, so the segment is held from the paper shape and not from
    // own.
    const std::unique_ptr<VShape> shape = VModifyPaperShape(rec);
    // HoldSide writes this only when it puts a side in front, so it has to start from 0 at each
    // pick.
    m_localSeg = 0;
    if (!VShapeKindRow(kExpPick, shape.get(), NotHeld)(
            *shape, c, Held{m_segPoly, m_pick, m_moveStart, m_vertexIdx, m_localVertex, m_localSeg}))
        return 0;
    Compute(&c);
    return 1;
}

// Starts again from m_segPoly each time, so calls repeated while the cursor moves do not add up. q
// matters only in free mode; if it is null there, the vertex returns to where it was picked.
void VCadOpsExp::Compute(const VPt* q)
{
    if (m_pick.m_Kind == VCEXSRCH_KIND_NONE) return;
    m_preview = m_segPoly;
    VArc arc;
    const bool isArc = m_preview.IsArc(m_localSeg) && m_preview.GetArc(m_localSeg, &arc);
    const VPt s = *m_preview.Pt(m_localSeg);
    const VPt e = *m_preview.Pt(m_localSeg + 1);
    VPt moved = m_moveStart ? s : e;
    if (m_prm.fixed == 1) {
        double len = m_prm.size;
        VDocMgr* man = GetCmdMan();
        // The size set in the dialog goes through the matrix, because the segment it is applied to
        // lies on paper; without a matrix it is used as it stands.
        if (const VCMat* mat = man ? man->GetMat(-1, -2) : nullptr) len = mat->GetVGMat().ConvDist(len);
        if (isArc) {
            if (m_moveStart)
                arc.ChgStart(-len), moved = arc.start;
            else
                arc.ChgEnd(-len), moved = arc.end;
        } else {
            // The direction runs from the fixed end through the moving one, so a positive size
            // lengthens the line and a negative one shortens it. From (0, 0) to (10, 0) with len
            // 5, a moving end lands at (15, 0) and a moving start at (-5, 0).
            moved = m_moveStart ? Along(e, s, len) : Along(s, e, len);
        }
    } else if (q) {
        if (isArc) {
            if (m_moveStart)
                arc.ChgStart(*q), moved = arc.start;
            else
                arc.ChgEnd(*q), moved = arc.end;
        } else {
            VGGetVertST(s, e, *q, &moved);
        }
    }
    // A neighbour side in the preview shares this vertex and follows with it.
    m_preview.SetPt(m_localVertex, moved);
    if (isArc) m_preview.SetHalf(m_localSeg, arc.mid);
}

// Covers the preview as it is now. Code about to change m_preview must call this before the change
// and again after it, or the old drawing stays on the screen.
void VCadOpsExp::InvalidatePreview()
{
    VDocMgr* man = GetCmdMan();
    VRect box;
    if (man && m_preview.GetPtNum() > 0 && VShapeToVRect(&m_preview, &box)) man->InvalidateRect(box);
}

void VCadOpsExp::Release()
{
    // Cleared before ShowPrompt, because GetPrompt picks its text by this value.
    m_pick.m_Kind = VCEXSRCH_KIND_NONE;
    m_showPreview = 0;
    InvalidatePreview();
    ShowPrompt();
    HideDlg();
    if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 3);
}

void VCadOpsExp::Commit()
{
    if (m_pick.m_Kind == VCEXSRCH_KIND_NONE) return;
    ClearPoints();
    // From here painting and IsHeld treat the pick as over, but m_pRec stays valid for the edit
    // below.
    m_pick.m_Kind = VCEXSRCH_KIND_NONE;
    m_showPreview = 0;
    InvalidatePreview();
    VGdbRec* rec = m_pick.m_pRec;
    const VShape* own = VModifyShapeOf(rec);
    // A copy is converted, so m_preview itself stays in paper coordinates.
    VPoly moved(m_preview);
    VModifyToRecord(rec, &moved);
    const VPt end = *moved.Pt(m_localVertex);
    std::unique_ptr<VShape> shape;
    bool rect = false;
    if (own) {
        shape = VShapeKindRow(kExpMove, own, NotMoved)(
            *own, moved, end, Held{m_segPoly, m_pick, m_moveStart, m_vertexIdx, m_localVertex, m_localSeg}, &rect);
    }
    // A record without a shape, or a kind with no move of its own, gets no edit; the dialog is
    // hidden and the lock set all the same.
    if (shape) {
        VModifyEdit edit(GetCmdMan(), "伸縮");
        edit.SetShape(rec, std::move(shape));
        if (rect) edit.KeepArrows(rec, false, false);
    }
    HideDlg();
    if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 3);
}

void VCadOpsExp::OnPaint(CDC* dc)
{
    VModifyDlgCmd::OnPaint(dc);
    VCanvas* view = GetView();
    // The fixed-length preview does not follow the cursor, so it belongs to normal painting. The
    // free one is drawn by OnRubber, whose test for 0 against 1 here keeps both from drawing at
    // once.
    if (!dc || !view || !m_showPreview || m_pick.m_Kind == VCEXSRCH_KIND_NONE || m_prm.fixed != 1) return;
    const int saved = dc->SaveDC();
    dc->SetROP2(R2_COPYPEN);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    dc->SelectObject(&red);
    DrawShape(&m_preview, dc, view->PCMat());
    // The pen is a local object and must be out of the DC before it is destroyed.
    dc->RestoreDC(saved);
}

void VCadOpsExp::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCadOpsEvent::OnRubber(dc, paper, user, erase);
    VCanvas* view = GetView();
    if (!dc || !view || !m_showPreview || m_pick.m_Kind == VCEXSRCH_KIND_NONE || m_prm.fixed != 0) return;
    // The erasing call has to repeat the shape drawn last, so m_preview is left as it was; a new
    // position would leave the old trace behind.
    if (!erase) Compute(&paper);
    VCadOpsRubberPen pen(dc);
    dc->SelectStockObject(NULL_BRUSH);
    DrawShape(&m_preview, dc, view->PCMat());
}

void VCadOpsExp::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    VCanvas* view = GetView();
    if (IsLClick(msg)) {
        if (m_pick.m_Kind == VCEXSRCH_KIND_NONE) {
            // MoveMonitorOFF and MoveMonitorON bracket the change on both click paths; an early
            // return between them would skip the second call.
            if (view) view->MoveMonitorOFF();
            const int ok = Pick(p);
            if (ok) {
                if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 1);
                m_showPreview = 1;
                InvalidatePreview();
            }
            if (view) view->MoveMonitorON();
            if (ok && Dlg()) {
                // Refreshed before it is shown, so the dialog opens with the values now in m_prm.
                Dlg()->Refresh();
                ShowDlg(EXPDLG_EDIT);
            }
            PromptByKind();
        } else {
            if (view) view->MoveMonitorOFF();
            // In free mode the end is taken from this click, not from the last rubber drawing.
            // With a fixed size the place of the second click does not matter.
            if (m_prm.fixed == 0) Compute(&p);
            Commit();
            if (view) view->MoveMonitorON();
            PromptByKind();
        }
    } else if (IsRClick(msg)) {
        // A right click acts as back: the first lets go of a held segment, the next one leaves the
        // command.
        ButtonMouseMoveRun(VCADOPS_PT_ID_BACK);
    }
}

void VCadOpsExp::ButtonMouseMoveRun(UINT cmdId)
{
    VCanvas* view = GetView();
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT: Quit(); break;
    case VCADOPS_PT_ID_BACK:
    case EXP_ID_BACK:
        if (m_pick.m_Kind == VCEXSRCH_KIND_NONE)
            Quit();
        else
            Release();
        break;
    case EXP_ID_COMMIT:
        Commit();
        PromptByKind();
        break;
    case EXP_ID_PREVIEW_OFF:
    case EXP_ID_PREVIEW_ON:
        if (view) view->MoveMonitorOFF();
        m_showPreview = cmdId == EXP_ID_PREVIEW_ON ? 1 : 0;
        InvalidatePreview();
        if (view) view->MoveMonitorON();
        break;
    // No cursor position comes with a change in the dialog, so a fixed size is applied and free
    // mode shows the segment unmoved until the next rubber drawing.
    case EXP_ID_RECOMPUTE: Compute(nullptr); break;
    default: VModifyDlgCmd::ButtonMouseMoveRun(cmdId); break;
    }
}

// ---------------------------------------------------------------- dialog

ExpDlg::ExpDlg(CWnd* parent, ExpDlgPrm* prm, VCadOpsEvent* cmd)
    : VCadDlgBase(kExpTemplate, parent), m_prm(prm), m_cmd(cmd)
{}

QWidget* ExpDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != EXPDLG_EDIT) return nullptr;
    auto* edit = new VEdit(parent);
    // The signal comes on Enter or when the field loses focus, so the preview is not recomputed at
    // each keystroke.
    QObject::connect(edit, &QLineEdit::editingFinished, this, [this] { TakeSize(); });
    return edit;
}

void ExpDlg::Send(UINT id)
{
    if (m_cmd) m_cmd->ButtonMouseMoveRun(id);
}

BOOL ExpDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (QWidget* b = GetDlgItem(IDOK)) m_ToolTip.AddTool(b, "変更をします");
    if (QWidget* b = GetDlgItem(IDCANCEL)) m_ToolTip.AddTool(b, "キャンセルをします");
    // Negative sizes are allowed; they shorten the segment.
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(EXPDLG_EDIT))) e->SetInitDouble(-100000000.0, 100000000.0, 3, -1);
    Refresh();
    return TRUE;
}

void ExpDlg::Refresh()
{
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(EXPDLG_EDIT))) {
        e->SetDouble(m_prm->size);
        e->setEnabled(m_prm->fixed == 1);
    }
    SetButtonChecked(EXPDLG_FIXED, m_prm->fixed == 1);
}

void ExpDlg::TakeSize()
{
    auto* e = dynamic_cast<VEdit*>(GetDlgItem(EXPDLG_EDIT));
    // The field can also lose focus while the dialog is being hidden, and then nothing may be
    // sent.
    if (!e || !isVisible()) return;
    // The order matters: OFF invalidates the old preview, the size changes and is recomputed, then
    // ON invalidates the new one.
    Send(EXP_ID_PREVIEW_OFF);
    m_prm->size = e->GetDouble();
    Send(EXP_ID_RECOMPUTE);
    Send(EXP_ID_PREVIEW_ON);
}

BOOL ExpDlg::OnCommand(UINT id)
{
    if (id != EXPDLG_FIXED) return VCadDlgBase::OnCommand(id);
    // The same order as in TakeSize, with the switch changed while the preview is off.
    Send(EXP_ID_PREVIEW_OFF);
    m_prm->fixed = IsButtonChecked(EXPDLG_FIXED) ? 1 : 0;
    if (QWidget* e = GetDlgItem(EXPDLG_EDIT)) e->setEnabled(m_prm->fixed == 1);
    Send(EXP_ID_RECOMPUTE);
    Send(EXP_ID_PREVIEW_ON);
    return TRUE;
}

// Enter takes the value and moves the focus on; only the OK button commits.
void ExpDlg::OnOK()
{
    if (IsOkFocused()) Send(EXP_ID_COMMIT);
    focusNextChild();
}

// The dialog does not close itself: the command lets go of the segment and hides it.
void ExpDlg::OnCancel() { Send(EXP_ID_BACK); }
