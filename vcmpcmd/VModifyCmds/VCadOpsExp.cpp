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
    if (VCadOpsReadUserBlock("VCadOpsExp", "ExpDlgPrm", &stored, sizeof stored)) prm = stored;
    return prm;
}

int ExpDlgPrmWrite(const ExpDlgPrm& prm)
{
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

int VCadOpsExp::Pick(const VPt& c)
{
    m_segPoly.Clear();
    m_segPoly.closed = 0;
    m_pick = VCExSrchElmPtPrm();
    VGdbRec* rec = VCadOpsPickElm(GetCmdMan(), c, {2, 5, 6, 7, 8, 9}, &m_pick);
    const VShape* own = VModifyShapeOf(rec);
    if (!own) return 0;
    const std::unique_ptr<VShape> shape = VModifyPaperShape(rec);
    auto nearer = [&](const VPt& a, const VPt& b) { return VGGetDist(c, a) < VGGetDist(c, b); };
    m_localSeg = 0;
    switch (shape->GetID()) {
    case VShapeIDLine: {
        const auto* l = static_cast<const VLine*>(shape.get());
        m_segPoly.AddPt(l->start);
        m_segPoly.AddPt(l->end);
        m_pick.m_Kind = VCEXSRCH_KIND_SEGMENT;
        m_moveStart = nearer(l->start, l->end) ? 1 : 0;
        m_vertexIdx = m_localVertex = m_moveStart ? 0 : 1;
        break;
    }
    case VShapeIDArc:
    case VShapeIDArcAng: {
        const VArc a = shape->GetID() == VShapeIDArc ? *static_cast<const VArc*>(shape.get())
                                                     : VArc(*static_cast<const VArcAng*>(shape.get()));
        m_segPoly.AddPt(a.start);
        m_segPoly.AddPt(a.end);
        m_segPoly.SetHalf(0, a.mid);
        m_pick.m_Kind = VCEXSRCH_KIND_SEGMENT;
        m_moveStart = nearer(a.start, a.end) ? 1 : 0;
        m_vertexIdx = m_localVertex = m_moveStart ? 0 : 1;
        break;
    }
    case VShapeIDPoly:
    case VShapeIDRect:
    case VShapeIDRectAng: {
        VPoly poly;
        if (!VShapeToVPoly(shape.get(), &poly)) return 0;
        const int n = poly.GetPtNum();
        if (n < 2) return 0;
        int j = m_pick.m_Idx;
        if (m_pick.m_Kind == VCEXSRCH_KIND_POINT) {
            if (!poly.closed && j == n - 1)
                j = n - 2;
            else if (poly.closed && n < 3)
                return 0;
        }
        if (j < 0 || j >= poly.GetElmNum()) return 0;
        const VPt a = *poly.Pt(j);
        const VPt b = *poly.Pt((j + 1) % n);
        m_segPoly.AddPt(a);
        m_segPoly.AddPt(b);
        if (poly.IsArc(j)) m_segPoly.SetHalf(0, *poly.Half(j));
        m_moveStart = nearer(a, b) ? 1 : 0;
        m_vertexIdx = m_moveStart ? j : j + 1;
        m_localVertex = m_moveStart ? 0 : 1;
        if (n > 2) {
            if (!m_moveStart) {
                // After the closing segment of a closed polyline comes segment 0 again.
                const int next = j + 1 < poly.GetElmNum() ? j + 1 : (poly.closed ? 0 : -1);
                if (next >= 0) {
                    m_segPoly.AddPt(*poly.Pt((next + 1) % n));
                    if (poly.IsArc(next)) m_segPoly.SetHalf(1, *poly.Half(next));
                }
            } else {
                const int prev = j - 1 >= 0 ? j - 1 : (poly.closed ? poly.GetElmNum() - 1 : -1);
                if (prev >= 0) {
                    m_segPoly.InsPt(0, *poly.Pt(prev));
                    if (poly.IsArc(prev)) m_segPoly.SetHalf(0, *poly.Half(prev));
                    m_localVertex = 1;
                    m_localSeg = 1;
                }
            }
        }
        break;
    }
    default: return 0;
    }
    Compute(&c);
    return 1;
}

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
        if (const VCMat* mat = man ? man->GetMat(-1, -2) : nullptr) len = mat->GetVGMat().ConvDist(len);
        if (isArc) {
            if (m_moveStart)
                arc.ChgStart(-len), moved = arc.start;
            else
                arc.ChgEnd(-len), moved = arc.end;
        } else {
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
    m_preview.SetPt(m_localVertex, moved);
    if (isArc) m_preview.SetHalf(m_localSeg, arc.mid);
}

void VCadOpsExp::InvalidatePreview()
{
    VDocMgr* man = GetCmdMan();
    VRect box;
    if (man && m_preview.GetPtNum() > 0 && VShapeToVRect(&m_preview, &box)) man->InvalidateRect(box);
}

void VCadOpsExp::Release()
{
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
    m_pick.m_Kind = VCEXSRCH_KIND_NONE;
    m_showPreview = 0;
    InvalidatePreview();
    VGdbRec* rec = m_pick.m_pRec;
    const VShape* own = VModifyShapeOf(rec);
    VPoly moved(m_preview);
    VModifyToRecord(rec, &moved);
    const VPt end = *moved.Pt(m_localVertex);
    std::unique_ptr<VShape> shape;
    bool rect = false;
    if (own) {
        switch (own->GetID()) {
        case VShapeIDLine: {
            auto l = std::make_unique<VLine>(*static_cast<const VLine*>(own));
            (m_moveStart ? l->start : l->end) = end;
            shape = std::move(l);
            break;
        }
        case VShapeIDArc:
        case VShapeIDArcAng: {
            auto a = std::make_unique<VArc>(own->GetID() == VShapeIDArc ? *static_cast<const VArc*>(own)
                                                                        : VArc(*static_cast<const VArcAng*>(own)));
            (m_moveStart ? a->start : a->end) = end;
            if (moved.IsArc(m_localSeg)) a->mid = *moved.Half(m_localSeg);
            shape = std::move(a);
            break;
        }
        case VShapeIDRect:
        case VShapeIDRectAng: rect = true; [[fallthrough]];
        case VShapeIDPoly: {
            auto p = std::make_unique<VPoly>();
            if (!VShapeToVPoly(own, p.get()) || p->GetPtNum() < 2) break;
            const int n = p->GetPtNum();
            p->SetPt(m_vertexIdx % n, end);
            const int seg = m_moveStart ? m_vertexIdx : m_vertexIdx - 1;
            if (moved.IsArc(m_localSeg)) p->SetHalf(seg, *moved.Half(m_localSeg));
            shape = std::move(p);
            break;
        }
        default: break;
        }
    }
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
    if (!dc || !view || !m_showPreview || m_pick.m_Kind == VCEXSRCH_KIND_NONE || m_prm.fixed != 1) return;
    const int saved = dc->SaveDC();
    dc->SetROP2(R2_COPYPEN);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    dc->SelectObject(&red);
    DrawShape(&m_preview, dc, view->PCMat());
    dc->RestoreDC(saved);
}

void VCadOpsExp::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCadOpsEvent::OnRubber(dc, paper, user, erase);
    VCanvas* view = GetView();
    if (!dc || !view || !m_showPreview || m_pick.m_Kind == VCEXSRCH_KIND_NONE || m_prm.fixed != 0) return;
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
            if (view) view->MoveMonitorOFF();
            const int ok = Pick(p);
            if (ok) {
                if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 1);
                m_showPreview = 1;
                InvalidatePreview();
            }
            if (view) view->MoveMonitorON();
            if (ok && Dlg()) {
                Dlg()->Refresh();
                ShowDlg(EXPDLG_EDIT);
            }
            PromptByKind();
        } else {
            if (view) view->MoveMonitorOFF();
            if (m_prm.fixed == 0) Compute(&p);
            Commit();
            if (view) view->MoveMonitorON();
            PromptByKind();
        }
    } else if (IsRClick(msg)) {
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
    if (!e || !isVisible()) return;
    Send(EXP_ID_PREVIEW_OFF);
    m_prm->size = e->GetDouble();
    Send(EXP_ID_RECOMPUTE);
    Send(EXP_ID_PREVIEW_ON);
}

BOOL ExpDlg::OnCommand(UINT id)
{
    if (id != EXPDLG_FIXED) return VCadDlgBase::OnCommand(id);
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

void ExpDlg::OnCancel() { Send(EXP_ID_BACK); }
