/*
 * Places short straight lines that start at the end of a picked shape. After the size dialog is
 * accepted, the first left click picks the reference, and the next one stores a line from its
 * nearer end and lets the reference go, ready for another pick. The reference lives in m_ref in
 * paper coordinates, and TickFor builds both the preview and the stored line from it, so the two
 * follow the same length rule. The settings are read when the command is made and written back
 * when it is destroyed.
 */
#include "VCadOpsHige.h"

#include "CPoint.h"
#include "VArc.h"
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
#include "VGDist.h"
#include "VMessageBox.h"
#include "VPoly.h"
#include "VSetInstance.h"
#include "VSysReg.h"
#include "VWidgetMonitor.h"

#include <QAbstractButton>
#include <QCursor>

#include <cmath>

namespace {

// Menu item 2 maps to command id 11, which ButtonMouseMoveRun turns into the size dialog. The id
// must differ from the quit and back ids that share its switch.
constexpr UINT kSizeId = 11;
constexpr int kSizeItem = 2;

const VDlgItem kHigeItems[] = {
    {HIGEDLG_EDIT, VDlgKind::Custom, 5, 5, 60, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT},
    {HIGEDLG_FIXED, VDlgKind::CheckBox, 5, 22, 60, 10, "サイズ固定", VDS_TABSTOP},
    {IDOK, VDlgKind::Button, 70, 4, 45, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 70, 20, 45, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kHigeTemplate = VMakeDlgTemplate(120, 38, "ひげ線", "MS Shell Dlg", 8, 0, kHigeItems);

} // namespace

// The block is read into a separate copy, so a failed read leaves the defaults in prm untouched.
// It is taken as raw bytes of the struct's size, so a change of layout affects settings already
// stored.
VCadOpsHigePrm VCadOpsHigePrmRead()
{
    VCadOpsHigePrm prm;
    VCadOpsHigePrm stored;
    if (VCadOpsReadUserBlock("VCadOpsHige", "HigeDlgPrm", &stored, sizeof stored)) prm = stored;
    return prm;
}

int VCadOpsHigePrmWrite(const VCadOpsHigePrm& prm)
{
    return VSysSetUserReg("AlvaneCAD", "VCadOpsHige", "HigeDlgPrm", &prm, sizeof prm);
}

VCadOpsHige::VCadOpsHige(VDocMgr* manager) : VCadOpsPtCmd(manager, "ひげ線配置"), m_prm(VCadOpsHigePrmRead()) {}

VCadOpsHige::~VCadOpsHige() { VCadOpsHigePrmWrite(m_prm); }

CString VCadOpsHige::GetPrompt()
{
    return IsHeld() ? "[ひげ線] 配置してください。SHIFT+にて図形線上方向を基準に配置します"
                    : "[ひげ線] 基準となる図形を指定してください。";
}

// The dialog writes straight into m_prm, and only on OK, so a cancel keeps the previous settings.
// The module object must stay in scope until DoModal returns.
int VCadOpsHige::RunDialog(int atCursor)
{
    VSetInstance module(VCadOpsGetInstance());
    HigeDlg dlg(GetView(), &m_prm, atCursor);
    return dlg.DoModal() == IDOK ? 1 : 0;
}

void VCadOpsHige::Begin()
{
    VCadOpsPtCmd::Begin();
    if (!RunDialog(0)) Quit();
}

// Sets the same lock values as a finished placement, which covers a command that ends while a
// reference is still held.
void VCadOpsHige::End()
{
    if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 3);
    VCadOpsPtCmd::End();
}

// Without a base point of its own, the base class answer gives way to the picked end. The pointer
// refers to a member that the next call overwrites, so callers must not keep it.
VPt* VCadOpsHige::GetBackPPt() const
{
    if (VPt* p = VCadOpsPtCmd::GetBackPPt()) return p;
    if (!IsHeld()) return nullptr;
    m_back = m_ref.end;
    return &m_back;
}

double VCadOpsHige::GetSnapShiftTurnAng0() { return IsHeld() ? VGGetAngle(m_ref.start, m_ref.end) : 0.0; }

// Takes the shape under p as the reference and returns 1, or returns 0 with m_ref and m_srch
// unchanged, because each failure leaves before either is written.
int VCadOpsHige::Pick(const VPt& p)
{
    VCExSrchElmPtPrm prm;
    VGdbRec* rec = VCadOpsPickElm(GetCmdMan(), p, {2, 5, 6, 7, 8, 9}, &prm);
    if (!rec) return 0;
    const VShape* own = static_cast<const VCElm*>(rec)->GetVShape();
    if (!own) return 0;
    // Work is done on a clone, since the matrix moves the shape to paper coordinates, where p
    // lies, and the record's own shape must not change.
    std::unique_ptr<VShape> shape(own->Clone());
    if (const VCMat* mat = rec->GetMat()) shape->MatrixUP(mat->GetVGMat());
    // The reference runs towards the picked end: p2 is the nearer end, p1 the other.
    auto fromLine = [&](const VPt& a, const VPt& b) {
        // For a line from (0,0) to (10,0) clicked at (8,1), the end is nearer, so m_ref runs from
        // (0,0) to (10,0). On a tie the strict comparison also chooses the end.
        const bool startNearer = VGGetDist(a, p) < VGGetDist(b, p);
        m_ref = startNearer ? VLine(b, a) : VLine(a, b);
    };
    // The arc comes by value because the end is shifted below, and callers pass arcs that must
    // keep their shape.
    auto fromArc = [&](VArc arc) {
        const bool startNearer = VGGetDist(arc.start, p) < VGGetDist(arc.end, p);
        // A point a little along the arc from the picked end, so that the direction is the arc's.
        if (startNearer) {
            arc.ChgStart(0.01);
            m_ref.end = arc.start;
        } else {
            arc.ChgEnd(0.01);
            m_ref.end = arc.end;
        }
        // The Shift steps count from the direction out of the arc through the picked end.
        m_ref.start = arc.mid;
    };
    const int id = shape->GetID();
    if (id == VShapeIDLine) {
        const auto* l = static_cast<const VLine*>(shape.get());
        fromLine(l->start, l->end);
    } else if (id == VShapeIDArc) {
        fromArc(*static_cast<const VArc*>(shape.get()));
    } else if (id == VShapeIDArcAng) {
        VPoly poly;
        if (!VShapeToVPoly(shape.get(), &poly) || !poly.IsArc(0)) return 0;
        VArc arc;
        if (!poly.GetArc(0, &arc)) return 0;
        fromArc(arc);
    } else {
        VPoly poly;
        if (!VShapeToVPoly(shape.get(), &poly)) return 0;
        const int n = poly.GetPtNum();
        if (n < 2) return 0;
        // The index names the segment that starts at that vertex. An open polyline has none after
        // its last vertex, so with 4 points a pick on vertex 3 uses segment 2; a closed one wraps
        // from vertex 3 to 0.
        int idx = prm.m_Idx;
        if (prm.m_Kind == VCEXSRCH_KIND_POINT) {
            if (poly.closed && n < 3) return 0;
            if (!poly.closed && idx == n - 1) idx = n - 2;
        }
        if (idx < 0 || idx >= n) return 0;
        VArc arc;
        if (poly.IsArc(idx) && poly.GetArc(idx, &arc))
            fromArc(arc);
        else
            fromLine(*poly.Pt(idx), *poly.Pt((idx + 1) % n));
    }
    m_srch = prm;
    return 1;
}

// Only the search result is reset. m_ref and m_tick keep their old values, so their users check
// IsHeld first.
void VCadOpsHige::Release()
{
    m_srch.m_Kind = VCEXSRCH_KIND_NONE;
    m_srch.m_pRec = nullptr;
    m_srch.m_Idx = -1;
}

// Builds the line from the picked end towards q. With fixed size the stored length is converted to
// paper units and q gives only the direction: from (10,0) with length 5 and q at (10,20), the end
// is (10,5). Otherwise the line ends at q itself.
VLine VCadOpsHige::TickFor(const VPt& q)
{
    VLine tick;
    tick.start = m_ref.end;
    if (m_prm.fixed == 1) {
        double len = m_prm.size;
        VDocMgr* man = GetCmdMan();
        if (const VCMat* mat = man ? man->GetMat(-1, -2) : nullptr) len = mat->GetVGMat().ConvDist(len);
        const double a = VGGetAngle(m_ref.end, q);
        tick.end = VPt{tick.start.x + len * std::cos(a), tick.start.y + len * std::sin(a)};
    } else {
        tick.end = q;
    }
    return tick;
}

void VCadOpsHige::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    VCanvas* view = GetView();
    VDocMgr* man = GetCmdMan();
    if (IsLClick(msg)) {
        if (!IsHeld()) {
            if (Pick(p)) {
                if (man) man->SetLock(1, 1);
                // The preview is switched off before its state changes and on again after, so that
                // what is on the view is removed with the geometry it was drawn with.
                if (view) view->MoveMonitorOFF();
                m_tick = TickFor(p);
                m_drawn = 1;
                if (view) view->MoveMonitorON();
            }
        } else {
            if (view) view->MoveMonitorOFF();
            m_drawn = 0;
            if (view) view->MoveMonitorON();
            // The line is computed afresh from the click point, as m_tick holds the last preview
            // position. The inverse matrix then takes it from paper back to the group's
            // coordinates.
            VLine tick = TickFor(p);
            if (man && man->GetGrp(-1)) {
                if (const VCMat* mat = man->GetMat(-1, -2)) tick.MatrixPU(~mat->GetVGMat());
                Commit(std::make_unique<VLine>(tick), false);
            }
            // The reference is released even when there is no group to store into, so each line
            // needs a new pick.
            Release();
            if (man) man->SetLock(1, 3);
        }
        ShowPrompt();
    } else if (IsRClick(msg)) {
        if (!IsHeld()) {
            Quit();
            return;
        }
        ButtonMouseMoveRun(VCADOPS_PT_ID_BACK);
    }
}

void VCadOpsHige::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCadOpsEvent::OnRubber(dc, paper, user, erase);
    VCanvas* view = GetView();
    if (!dc || !view || !IsHeld() || !m_drawn) return;
    // An erase pass must repeat the line last drawn, so m_tick changes only on a drawing pass.
    if (!erase) m_tick = TickFor(paper);
    VCadOpsRubberPen pen(dc);
    DrawShape(&m_tick, dc, view->PCMat());
    DrawMark(m_tick.start, dc, view->PCMat());
}

UINT VCadOpsHige::GetRButtonMouseMoveCmdID(int item)
{
    if (item == kSizeItem) return kSizeId;
    return item == VCADOPS_PT_ITEM_TYPED ? 0 : VCadOpsPtCmd::GetRButtonMouseMoveCmdID(item);
}

CString VCadOpsHige::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == kSizeItem) return "サイズ設定";
    return item == VCADOPS_PT_ITEM_TYPED ? CString() : VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item);
}

void VCadOpsHige::ButtonMouseMoveRun(UINT cmdId)
{
    VCanvas* view = GetView();
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT: Quit(); break;
    case VCADOPS_PT_ID_BACK:
        if (!IsHeld()) {
            Quit();
            return;
        }
        // Switching off comes first, while the reference is still held and m_drawn is set;
        // otherwise OnRubber would return early and leave the old line on the view.
        if (view) view->MoveMonitorOFF();
        Release();
        m_drawn = 0;
        if (view) view->MoveMonitorON();
        ShowPrompt();
        if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 3);
        break;
    case kSizeId:
        if (view) view->MoveMonitorOFF();
        // The result is not needed: a cancel leaves m_prm alone, and new values take effect at the
        // next preview through TickFor.
        RunDialog(1);
        if (view) view->MoveMonitorON();
        break;
    default: VCadOpsPtCmd::ButtonMouseMoveRun(cmdId); break;
    }
}

// ---------------------------------------------------------------- size dialog

HigeDlg::HigeDlg(CWnd* parent, VCadOpsHigePrm* prm, int atCursor)
    : VCadDlgBase(kHigeTemplate, parent), m_prm(prm), m_atCursor(atCursor)
{}

QWidget* HigeDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != HIGEDLG_EDIT) return nullptr;
    return new VEdit(parent);
}

BOOL HigeDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (QWidget* b = GetDlgItem(IDOK)) m_ToolTip.AddTool(b, "変更をします");
    if (QWidget* b = GetDlgItem(IDCANCEL)) m_ToolTip.AddTool(b, "キャンセルをします");
    auto* edit = dynamic_cast<VEdit*>(GetDlgItem(HIGEDLG_EDIT));
    if (edit) {
        edit->SetInitDouble(-100000000.0, 100000000.0, 3, 3);
        edit->SetDouble(m_prm->size);
        // The size can be edited only while the fixed box is checked; OnCommand keeps this in step
        // when the box changes.
        edit->setEnabled(m_prm->fixed == 1);
    }
    SetButtonChecked(HIGEDLG_FIXED, m_prm->fixed == 1);
    // Opened from the menu, the dialog is placed by the cursor; the one shown by Begin passes 0
    // and skips this.
    if (m_atCursor) {
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    }
    return TRUE;
}

BOOL HigeDlg::OnCommand(UINT id)
{
    if (id == HIGEDLG_FIXED) {
        if (QWidget* edit = GetDlgItem(HIGEDLG_EDIT)) edit->setEnabled(IsButtonChecked(HIGEDLG_FIXED));
        return TRUE;
    }
    return VCadDlgBase::OnCommand(id);
}

// Enter moves the focus on; only the OK button takes the values.
void HigeDlg::OnOK()
{
    const bool onOk = IsOkFocused();
    if (onOk) {
        // The size is stored even if the fixed box is off, so it is there when the box is next
        // checked.
        if (auto* edit = dynamic_cast<VEdit*>(GetDlgItem(HIGEDLG_EDIT))) m_prm->size = edit->GetDouble();
        m_prm->fixed = IsButtonChecked(HIGEDLG_FIXED) ? 1 : 0;
        EndDialog(IDOK);
        return;
    }
    focusNextChild();
}
