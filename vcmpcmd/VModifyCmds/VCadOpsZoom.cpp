#include "VCadOpsZoom.h"

#include "CPoint.h"
#include "VCArrowData.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCEx.h"
#include "VCMat.h"
#include "VCadOps.h"
#include "VCadOpsPtCmd.h"
#include "VCadOpsUserBlock.h"
#include "VCadPage.h"
#include "VCadSrch.h"
#include "VCanvas.h"
#include "VCircle.h"
#include "VDialogTemplate.h"
#include "VDocMgr.h"
#include "VEdit.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGCross.h"
#include "VGCut.h"
#include "VGInside.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"
#include "VModifyEdit.h"
#include "VPoly.h"
#include "VRectAng.h"
#include "VSetInstance.h"
#include "VShapeDraw.h"
#include "VString.h"
#include "VSysReg.h"
#include "VWidgetMonitor.h"

#include <QAbstractButton>
#include <QCursor>

namespace {

constexpr int kItemScale = 1;
constexpr int kItemTyped = 6;

const VDlgItem kZoomItems[] = {
    {0, VDlgKind::Static, 7, 9, 30, 8, "縮尺 1/", 0},
    {ZOOMDLG_SCALE, VDlgKind::Custom, 38, 7, 60, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {ZOOMDLG_KEEPSIZE, VDlgKind::CheckBox, 7, 24, 110, 10, "文字サイズを固定する", VDS_TABSTOP},
    {ZOOMDLG_DELSOURCE, VDlgKind::CheckBox, 7, 37, 110, 10, "拡大元の文字を削除する", VDS_TABSTOP},
    {ZOOMDLG_INSIDEONLY, VDlgKind::CheckBox, 7, 50, 110, 10, "領域内に入る文字のみ", VDS_TABSTOP},
    {IDOK, VDlgKind::Button, 122, 7, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 122, 24, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kZoomTemplate = VMakeDlgTemplate(180, 66, "拡大図", "MS Shell Dlg", 8, 0, kZoomItems);

const struct {
    int id;
    BYTE bit;
} kFlagBoxes[] = {
    {ZOOMDLG_KEEPSIZE, VZOOM_KEEPSIZE}, {ZOOMDLG_DELSOURCE, VZOOM_DELSOURCE}, {ZOOMDLG_INSIDEONLY, VZOOM_INSIDEONLY}};

} // namespace

VCadOpsZoomPrm VCadOpsZoomPrmRead()
{
    VCadOpsZoomPrm prm;
    double scale;
    BYTE flag;
    if (VCadOpsReadUserBlock("VCadOpsZoom", "Scale", &scale, sizeof scale)) prm.scale = scale;
    if (VCadOpsReadUserBlock("VCadOpsZoom", "Flag", &flag, sizeof flag)) prm.flag = flag;
    return prm;
}

int VCadOpsZoomPrmWrite(const VCadOpsZoomPrm& prm)
{
    const int a = VSysSetUserReg("AlvaneCAD", "VCadOpsZoom", "Scale", &prm.scale, sizeof prm.scale);
    const int b = VSysSetUserReg("AlvaneCAD", "VCadOpsZoom", "Flag", &prm.flag, sizeof prm.flag);
    return a && b;
}

VCadOpsZoom::VCadOpsZoom(VDocMgr* manager, int cmdId)
    : VModifyAreaCmd(manager, cmdId, false), m_prm(VCadOpsZoomPrmRead())
{
    m_circleOk = 1;
}

VCadOpsZoom::~VCadOpsZoom() { VCadOpsZoomPrmWrite(m_prm); }

double VCadOpsZoom::Factor()
{
    double k = 1000.0;
    VDocMgr* man = GetCmdMan();
    if (const VCMat* mat = man ? man->GetMat(-1, -2) : nullptr) {
        const double sx = mat->GetVGMat().GetScaleX();
        if (!VIsZero(sx)) k = 1000.0 / sx;
    }
    return m_prm.scale > 0 ? k / m_prm.scale : 1.0;
}

VMatrix VCadOpsZoom::Transform(const VPt& to)
{
    VMatrix m;
    m.Move(-m_center.x, -m_center.y);
    m.Scale(Factor());
    m.Move(to.x, to.y);
    return m;
}

std::unique_ptr<VShape> VCadOpsZoom::Outline() const
{
    switch (m_areaMode) {
    case VCADOPS_AREA_POLYGON: return std::make_unique<VPoly>(m_areaPoly);
    case VCADOPS_AREA_CIRCLE: return std::make_unique<VCircle>(m_areaCircle);
    default: {
        const VRect& r = m_areaRect;
        return std::make_unique<VRectAng>(VPt{std::min(r.x1, r.x2), std::min(r.y1, r.y2)}, std::fabs(r.x2 - r.x1),
                                          std::fabs(r.y2 - r.y1), 0.0);
    }
    }
}

void VCadOpsZoom::InvalidateArea()
{
    VRect box;
    VDocMgr* man = GetCmdMan();
    if (man && VShapeToVRect(AreaShape(), &box)) man->InvalidateRect(box);
}

void VCadOpsZoom::End()
{
    m_showOutline = 0;
    InvalidateArea();
    VModifyAreaCmd::End();
}

UINT VCadOpsZoom::GetCmdRButtonMouseMoveCmdID(int item)
{
    if (item == kItemScale) return ZOOM_ID_SCALE;
    return item == kItemTyped && m_inputState == VCADOPS_AREA_NONE ? VCADOPS_INPUTPOS_FIRST + 2 : 0;
}

UINT VCadOpsZoom::GetRButtonMouseMoveCmdID(int item) { return VCadOpsEventBase::GetRButtonMouseMoveCmdID(item); }

CString VCadOpsZoom::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item != kItemScale) return VCadOpsEventBase::GetRButtonMouseMoveCmdTitle(item);
    CString t;
    t.Format("1/%.03lf", m_prm.scale);
    return t;
}

CString VCadOpsZoom::GetRButtonWndCmdTitle(int item)
{
    return item == kItemScale ? GetRButtonMouseMoveCmdTitle(item) : VCadOpsEventBase::GetRButtonWndCmdTitle(item);
}

void VCadOpsZoom::ButtonMouseMoveRun(UINT id)
{
    if (id != ZOOM_ID_SCALE) {
        VCadOpsEventBase::ButtonMouseMoveRun(id);
        return;
    }
    {
        VSetInstance module(VCadOpsGetInstance());
        CmdZoomDlg dlg(GetView(), &m_prm, 1);
        dlg.DoModal();
    }
    ResetRButtonWnd();
}

void VCadOpsZoom::SetCmdMessage(int step, const CString& title, CString* text) { SourceDestMessage(step, title, text); }

void VCadOpsZoom::OnAreaEnd()
{
    m_showOutline = 1;
    InvalidateArea();
    if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 1);
    VRect box;
    if (VShapeToVRect(AreaShape(), &box)) m_center = box.GetCenter();
    EnterPaperPoint(m_center);
    SetStepMessage(GetPtNum());
}

void VCadOpsZoom::OnAreaStart()
{
    DropPoints();
    m_showOutline = 0;
    InvalidateArea();
    m_cmdWnd = nullptr;
    RestoreLock();
}

void VCadOpsZoom::StepBack(int code)
{
    if (code == 2) StepBackPoint();
}

int VCadOpsZoom::OnCmdMouseEvent(UINT msg, UINT, const VPt& paper, const VPt& user)
{
    if (msg == WM_LBUTTONDOWN) {
        if (GetPtNum() == 1) {
            m_dest = paper;
            DropPoints();
            RunCmd();
        } else {
            m_center = paper;
            EnterPoint(paper, user);
        }
    } else if (msg == WM_RBUTTONDOWN) {
        StepBack(2);
    }
    SetStepMessage(GetPtNum());
    return 1;
}

void VCadOpsZoom::OnCmdPaint(CDC* dc)
{
    VCanvas* view = GetView();
    if (!dc || !view || !m_showOutline) return;
    VCadOpsRubberPen pen(dc);
    dc->SelectStockObject(NULL_BRUSH);
    VCadOpsPtCmd::DrawShape(AreaShape(), dc, view->PCMat());
}

void VCadOpsZoom::OnCmdRubber(CDC* dc, const VPt& paper, const VPt&, int erase)
{
    VCanvas* view = GetView();
    if (!dc || !view || GetPtNum() != 1) return;
    if (!erase) m_lastPt = paper;
    std::unique_ptr<VShape> band(AreaShape()->Clone());
    band->Matrix(Transform(m_lastPt));
    VCadOpsRubberPen pen(dc);
    dc->SelectStockObject(NULL_BRUSH);
    VCadOpsPtCmd::DrawShape(band.get(), dc, view->PCMat());
    VPtDraw(m_center * view->PCMat(), dc, 6, 10);
}

void VCadOpsZoom::Copy(VGdbRec* rec, const VMatrix& m, VCBuff* copies, VCBuff* texts)
{
    VDocMgr* man = GetCmdMan();
    if (!rec || !rec->IsOKRec() || !VIsVCadSrchOK(rec, man->GetSrch(-1), 0)) return;
    const VCMat* cur = man->GetMat(-1, -2);
    auto toCurrent = [cur](VShape* s) {
        if (cur) s->MatrixPU(~cur->GetVGMat());
    };
    // Copies go into the current matrix, as the enlarged outline does.
    auto place = [&](VGdbRec* copy) {
        copy->SetMatNo(man->GetNowMatNo());
        copies->Add(copy);
    };
    const VShape* area = AreaShape();
    if (rec->GetID() == VGDBID_ELM) {
        std::unique_ptr<VShape> s = VModifyPaperShape(rec);
        if (!s) return;
        const bool text = s->GetID() == VShapeIDString;
        bool inside = false;
        if (VGIsCross(s.get(), area)) {
            if (text) {
                if (m_prm.flag & VZOOM_INSIDEONLY) return;
                inside = true;
            } else {
                VGBuff pieces;
                const BYTE face = IsVCElmNotFace(static_cast<VCElm*>(rec)) ? 0 : 6;
                VSHAPECUTRES res = VSHAPECUTRES_IN;
                switch (m_areaMode) {
                case VCADOPS_AREA_POLYGON: res = VGCut(s.get(), m_areaPoly, VSHAPECUT_KEEPIN, face, &pieces); break;
                case VCADOPS_AREA_CIRCLE: res = VGCut(s.get(), m_areaCircle, VSHAPECUT_KEEPIN, face, &pieces); break;
                default: res = VGCut(s.get(), m_areaRect, VSHAPECUT_KEEPIN, face, &pieces); break;
                }
                if (res == VSHAPECUTRES_OUT) return;
                if (res == VSHAPECUTRES_CUT) {
                    VPt e1, e2;
                    const bool ends = GetVCArrowDataPt(s.get(), &e1, &e2) != 0;
                    const VCElmAttr* attr = static_cast<VCElm*>(rec)->ElmAttr();
                    for (int i = 0; i < pieces.GetNum(); ++i) {
                        std::unique_ptr<VShape> piece(pieces.Get(i)->Clone());
                        VPt p1, p2;
                        const bool pe = GetVCArrowDataPt(piece.get(), &p1, &p2) != 0;
                        piece->Matrix(m);
                        toCurrent(piece.get());
                        auto* copy = static_cast<VCElm*>(rec->Clone());
                        if (copy->SetVShape(piece.get())) piece.release();
                        if (attr && (attr->arrowS || attr->arrowE)) {
                            VCElmAttr* a = VCElmAttrClone(attr);
                            if (!(ends && pe && p1 == e1)) a->arrowS = 0;
                            if (!(ends && pe && p2 == e2)) a->arrowE = 0;
                            copy->SetElmAttr(a);
                        }
                        place(copy);
                    }
                    pieces.Clear(1);
                    return;
                }
                pieces.Clear(1);
                inside = true;
            }
        } else {
            inside = AreaHolds(s.get());
        }
        if (!inside) return;
        if (text && (m_prm.flag & VZOOM_KEEPSIZE)) {
            auto* str = static_cast<VString*>(s.get());
            str->p1 = str->p1 * m;
            str->p2 = str->p2 * m;
        } else {
            s->Matrix(m);
        }
        toCurrent(s.get());
        auto* copy = static_cast<VCElm*>(rec->Clone());
        if (copy->SetVShape(s.get())) s.release();
        place(copy);
        if (text) texts->Add(rec);
        return;
    }
    if (rec->GetID() == VGDBID_PARTSELM && rec->GetTypeNo(0) == 102) {
        VRect box;
        if (!VCExGetRectRealP(rec, nullptr, nullptr, &box)) return;
        const VPt c = box.GetCenter();
        if (!AreaHas(c)) return;
        const VPt to = c * m;
        VMatrix shift;
        shift.Move(to.x - c.x, to.y - c.y);
        // Each element moves through its own matrix, which the part keeps: the current matrix would
        // misplace a part drawn in another matrix or in none, and a detached copy no longer finds
        // its own, so the shapes are moved while copying from the source.
        VGdbRec* copy = VCExCopy2(rec, nullptr, &shift, nullptr);
        if (!copy) return;
        copies->Add(copy);
        return;
    }
    if (IsVCTblGrp(rec) && rec->GetID() != VGDBID_IMAGE) {
        auto* tbl = dynamic_cast<VGdbTbl*>(rec);
        for (VGdbRec* child = tbl ? tbl->TopData() : nullptr; child; child = tbl->NextData(child))
            Copy(child, m, copies, texts);
    }
}

void VCadOpsZoom::RunCmd()
{
    VDocMgr* man = GetCmdMan();
    VCGrp* grp = man ? man->GetGrp(-1) : nullptr;
    VCadPage* page = man ? man->GetCadPage(-1) : nullptr;
    if (grp && page) {
        const VMatrix m = Transform(m_dest);
        const VCMat* cur = man->GetMat(-1, -2);
        auto outlineRec = [&](std::unique_ptr<VShape> s) {
            if (cur) s->MatrixPU(~cur->GetVGMat());
            VCElm* rec = VCElmClone(s.release(), &page->curAttr);
            rec->SetMatNo(man->GetNowMatNo());
            rec->SetLayerNo(man->GetNowLayerNo());
            SetVCElmFaceFlag(rec->GetElmAttr(), 0);
            return rec;
        };
        std::unique_ptr<VShape> enlarged = Outline();
        enlarged->Matrix(m);
        VCElm* source = outlineRec(Outline());
        VCElm* target = outlineRec(std::move(enlarged));

        VCBuff copies, texts;
        VCBuff* sel = man->GetSelBuff();
        if (sel && sel->GetNum() > 0) {
            VCBuff work;
            work.Add(sel, 0);
            work.SetFlag(0x100000, 3);
            sel->Clear();
            for (int i = 0; i < work.GetNum(); ++i) Copy(work.Get(i), m, &copies, &texts);
            if ((m_prm.flag & VZOOM_DELSOURCE) && texts.GetNum() > 0) work.Del(&texts);
            sel->Add(&work, 0);
            sel->SetFlag(0x100000, 1);
        } else if (VCCdb* root = man->GetCdb(-1)) {
            for (VGdbRec* r = root->TopData(); r; r = root->NextData(r))
                if (r->GetID() == VGDBID_GRP) Copy(r, m, &copies, &texts);
        }
        {
            VModifyEdit edit(man, "拡大図");
            if ((m_prm.flag & VZOOM_DELSOURCE) && texts.GetNum() > 0)
                for (int i = 0; i < texts.GetNum(); ++i) edit.Delete(texts.Get(i));
            edit.Add(grp, source);
            for (int i = 0; i < copies.GetNum(); ++i) edit.Add(grp, copies.Get(i));
            edit.Add(grp, target);
        }
    }
    m_showOutline = 0;
    InvalidateArea();
    Restart();
}

// ---------------------------------------------------------------- dialog

CmdZoomDlg::CmdZoomDlg(CWnd* parent, VCadOpsZoomPrm* prm, int atCursor)
    : VCadDlgBase(kZoomTemplate, parent), m_prm(prm), m_atCursor(atCursor)
{}

QWidget* CmdZoomDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    return item.id == ZOOMDLG_SCALE ? new VEdit(parent) : nullptr;
}

BOOL CmdZoomDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(ZOOMDLG_SCALE))) {
        e->SetInitDouble(0.001, 10000000.0, 3, 3);
        e->SetDouble(m_prm->scale);
    }
    for (const auto& box : kFlagBoxes) SetButtonChecked(box.id, (m_prm->flag & box.bit) != 0);
    if (m_atCursor) {
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    }
    return TRUE;
}

// Enter moves the focus on; only the OK button takes the values.
void CmdZoomDlg::OnOK()
{
    if (IsOkFocused()) {
        if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(ZOOMDLG_SCALE))) m_prm->scale = e->GetDouble();
        for (const auto& box : kFlagBoxes)
            m_prm->flag =
                static_cast<BYTE>(IsButtonChecked(box.id) ? (m_prm->flag | box.bit) : (m_prm->flag & ~box.bit));
        EndDialog(IDOK);
        return;
    }
    focusNextChild();
}
