#include "TravCmd.h"

#include "CDC.h"
#include "CRect.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCadDocRect.h"
#include "VCadDraw.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGdbRec.h"
#include "VMessageBox.h"
#include "VPt.h"
#include "VRect.h"
#include "VSurvCompCalcEntry.h"

#include <QWidget>

namespace {

constexpr UINT kLButtonDown = 513;
constexpr int kCtrl = 17;
constexpr int kShift = 16;

VRect Mapped(const VMatrix& m, const VRect& r)
{
    double xs[2] = {r.x1, r.x2}, ys[2] = {r.y1, r.y2};
    VRect out;
    bool first = true;
    for (double x : xs)
        for (double y : ys) {
            double px = x, py = y;
            m.ConvXY(&px, &py);
            if (first) {
                out.x1 = out.x2 = px;
                out.y1 = out.y2 = py;
                first = false;
            } else {
                out.x1 = std::min(out.x1, px);
                out.x2 = std::max(out.x2, px);
                out.y1 = std::min(out.y1, py);
                out.y2 = std::max(out.y2, py);
            }
        }
    return out;
}

VRect FromCRect(const CRect& r) { return VRect(r.left, r.top, r.right, r.bottom); }

} // namespace

VCadOpsTrav::VCadOpsTrav(VDocMgr* manager, std::unique_ptr<VTravDlg> dlg, VGdbRec* rec)
    : VCmdCalcEventBase(manager), m_pRec(rec), m_pDlg(std::move(dlg))
{
    SetCEFlag(static_cast<BYTE>(GetCEFlag() | 1));
    m_pDlg->SetDocMgr(manager);
    m_pDlg->SetRec(rec);
    m_pDlg->SetCmd(this);
}

VCadOpsTrav::~VCadOpsTrav()
{
    // The window goes before the dialog object; the dialog deletes its work figure itself.
    if (m_pDlg && m_pDlg->IsCreated()) m_pDlg->DestroyWindow();
}

CString VCadOpsTrav::GetLayoutKey() const { return VTravFindPanelDesc(m_pDlg->Desc().id)->layoutKey; }

CString VCadOpsTrav::GetCalcName() { return m_pDlg->Elm().GetCalcName(); }

void VCadOpsTrav::Begin()
{
    VDocMgr* man = GetCmdMan();
    VCanvas* view = man ? man->GetView() : nullptr;
    CWnd* parent = man ? man->GetFrameWnd() : nullptr;
    if (!man || !m_pDlg->Elm().Init(man, parent)) {
        if (view) view->CmdQuit(-1);
        return;
    }
    man->DelSelBuff(nullptr, 1, man->GetAttr(-1), view ? &view->CPMat() : nullptr);
    m_SavedMatNo = man->GetNowMatNo();
    man->SetNowMatNo(VCadGetCalcMatNo(man->GetCdb(-1)));
    VCmdCalcEventBase::Begin();
    m_Begun = true;
    man->LoadRegLayout(GetLayoutKey(), CString());
    const CString title = GetCalcName();
    man->SetPanelText(VDOCMGR_PANEL_CMD1, title);
    man->SetPanelText(VDOCMGR_PANEL_CMD4, title);
    man->SetMessageText("[" + title + "] CTRL+ｸﾘｯｸ:点追加 SHIFT+ｸﾘｯｸ:座標検索。");
    m_pDlg->UpdateCalcFigure(-1);
    m_pDlg->setFocus();
}

void VCadOpsTrav::End()
{
    // A command that quit in Begin took no panes and saved no attributes to put back.
    if (!m_Begun) return;
    m_Begun = false;
    VDocMgr* man = GetCmdMan();
    VCanvas* view = man ? man->GetView() : nullptr;
    if (man) {
        man->DelSelBuff(nullptr, 1, man->GetAttr(-1), view ? &view->CPMat() : nullptr);
        man->SaveRegLayout(GetLayoutKey());
    }
    VCmdCalcEventBase::End();
    if (m_pDlg->IsCreated()) m_pDlg->DestroyWindow();
    if (man && m_SavedMatNo != -2) man->SetNowMatNo(m_SavedMatNo);
}

void VCadOpsTrav::OnPaint(CDC* dc)
{
    VCmdCalcEventBase::OnPaint(dc);
    VDocMgr* man = GetCmdMan();
    VGdbRec* fig = m_pDlg->GetWorkFigure();
    VCadDraw* draw = man ? man->GetDraw(-1) : nullptr;
    VCanvas* view = man ? man->GetView() : nullptr;
    if (!fig || !draw || !view || !dc) return;
    CRect clip;
    VRect area;
    dc->GetClipBox(&clip);
    if (!clip.IsRectEmpty())
        area = Mapped(view->CPMat(), FromCRect(clip));
    else
        area = view->IsZoom() ? view->GetZoomRect() : view->GetRect();
    const int saved = dc->SaveDC();
    draw->SetColorPaperReverseMode(1);
    draw->SetColor(VCD_COLID_PAPER, view->GetPaperCol());
    draw->Begin(dc, view->PCMat());
    draw->SetArea(area);
    draw->Draw(fig);
    draw->End();
    dc->RestoreDC(saved);
}

void VCadOpsTrav::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VCmdCalcEventBase::OnMouseEvent(msg, keys, paper, user);
    if (msg != kLButtonDown) return;
    VDocMgr* man = GetCmdMan();
    VCanvas* view = man ? man->GetView() : nullptr;
    const VDOCMGR_EXEMSGID_GetLBDInfoDef* lbd = man ? man->GetLBDInfo() : nullptr;
    const bool ctrl = view && view->IsKeyDown(kCtrl);
    const bool shift = view && view->IsKeyDown(kShift);
    if (ctrl || (lbd && lbd->found && (lbd->flags & VDOCMGR_LBD_CTRL)))
        m_pDlg->SetRowFromClick(user);
    else if (shift || (lbd && lbd->found && (lbd->flags & VDOCMGR_LBD_SHIFT)))
        m_pDlg->SetRowFromZahyo(paper, user);
    else
        m_pDlg->SelectNearestRow(user);
}

void VCadOpsTrav::OnViewCommand(UINT id)
{
    if (m_pDlg->OnListCommand(id)) return;
    VCmdCalcEventBase::OnViewCommand(id);
}

void VCadOpsTrav::OnUpdateViewCommand(CCmdUI* ui)
{
    if (!ui) return;
    switch (ui->m_nID) {
    case 33024:
    case 33025: {
        const VTravObsList* obs = m_pDlg->GetObsList();
        const bool ok = m_pDlg->GetActive() == 0 && obs && obs->GetCnt() > 0 &&
                        (obs->GetCurRec() >= 0 || obs->GetSelectCnt() > 0);
        if (ok)
            ui->Enable(TRUE);
        else
            VCmdCalcEventBase::OnUpdateViewCommand(ui);
        break;
    }
    case 57634:
    case 57635:
    case 57637: ui->Enable(TRUE); break;
    default: VCmdCalcEventBase::OnUpdateViewCommand(ui); break;
    }
}

void VCadOpsTrav::OnCmdMessage(UINT code, WPARAM w, LPARAM l)
{
    // The rounding rules changed: the observation grid shows its values anew.
    if (code == 1001 && m_pDlg->GetObsList()) m_pDlg->GetObsList()->viewport()->update();
    VCmdCalcEventBase::OnCmdMessage(code, w, l);
}

UINT VCadOpsTrav::GetRButtonMouseMoveCmdID(int item)
{
    switch (item) {
    case 0: return 2;
    case 1: return 1;
    case 3: return 3;
    default: return 0;
    }
}

CString VCadOpsTrav::GetRButtonMouseMoveCmdTitle(int item)
{
    switch (item) {
    case 0: return "取消";
    case 1: return "確定";
    case 3: return "計算";
    default: return CString();
    }
}

void VCadOpsTrav::ButtonMouseMoveRun(UINT id)
{
    switch (id) {
    case 1: m_pDlg->RunButton(TRAVDLG_BTN_OK); break;
    case 2: m_pDlg->RunButton(TRAVDLG_BTN_CANCEL); break;
    case 3: m_pDlg->RunButton(TRAVDLG_BTN_CALC); break;
    default: VCmdCalcEventBase::ButtonMouseMoveRun(id); break;
    }
}

int VCadOpsTrav::GetCmdPanelType(UINT pane)
{
    if (pane == VDOCMGR_PANEL_CMD1) return VCMDCALC_PANEL_USER;
    if (pane == VDOCMGR_PANEL_CMD4) return VCMDCALC_PANEL_MONI;
    return VCMDCALC_PANEL_NONE;
}

CWnd* VCadOpsTrav::GetCmdPanelAttachUserWnd(UINT pane)
{
    if (pane != VDOCMGR_PANEL_CMD1) return nullptr;
    if (!m_pDlg->Create()) return nullptr;
    return m_pDlg.get();
}

void VCadOpsTrav::OnMoniWndPaint(UINT pane, CDC* dc, const CRect& client)
{
    VDocMgr* man = GetCmdMan();
    VGdbRec* fig = m_pDlg->GetWorkFigure();
    if (pane != VDOCMGR_PANEL_CMD4 || !fig || !man || !dc) return;
    VCadDraw* draw = man->GetDraw(-1);
    if (!draw) return;
    const VGdbAttr* attr = man->GetAttr(-1);
    const VRect box = FromCRect(client);
    VRect ext;
    if (!VCadDocGetRect(fig, &ext, attr, nullptr)) return;
    VCmdCalcEventBaseCreatePCMat(ext, box, &m_MoniMat);
    // Measured once more at the window's scale, so that the texts are sized for it.
    const VMatrix back = ~m_MoniMat;
    VRect sized;
    if (VCadDocGetRect(fig, &sized, attr, &back)) VCmdCalcEventBaseCreatePCMat(sized, box, &m_MoniMat);
    const VRect area = Mapped(~m_MoniMat, box);
    VCadSw* sw = draw->GetVCadSw();
    draw->SetVCadSw(nullptr);
    const int saved = dc->SaveDC();
    draw->SetColorPaperReverseMode(1);
    if (VCanvas* view = man->GetView()) draw->SetColor(VCD_COLID_PAPER, view->GetPaperCol());
    draw->Begin(dc, m_MoniMat);
    draw->SetArea(area);
    draw->Draw(fig);
    draw->End();
    dc->RestoreDC(saved);
    draw->SetVCadSw(sw);
}

void VCadOpsTrav::OnMoniWndMouseEvent(UINT pane, UINT message, UINT, const CPoint& point)
{
    if (pane != VDOCMGR_PANEL_CMD4 || message != kLButtonDown) return;
    double x = point.x, y = point.y;
    (~m_MoniMat).ConvXY(&x, &y);
    VPt p{x, y};
    if (const VCMat* mat = m_pDlg->Elm().GetMat()) VMatrixPU(p, mat->GetVGMat());
    m_pDlg->SelectNearestRow(p);
}

VCadOpsTravC::VCadOpsTravC(VDocMgr* manager, VGdbRec* rec) : VCadOpsTrav(manager, std::make_unique<CmdTravCDlg>(), rec) {}
VCadOpsTravJ::VCadOpsTravJ(VDocMgr* manager, VGdbRec* rec) : VCadOpsTrav(manager, std::make_unique<CmdTravJDlg>(), rec) {}
VCadOpsTravO::VCadOpsTravO(VDocMgr* manager, VGdbRec* rec) : VCadOpsTrav(manager, std::make_unique<CmdTravODlg>(), rec) {}

// ======================================================================== entries

namespace {

template <class Cmd, class Elm>
VCadOpsEvent* TravEntry(VDocMgr* manager, WPARAM op, LPARAM l)
{
    if (op == VSURVCOMP_ENTRY_NEW) return new Cmd(manager, nullptr);
    if (op == VSURVCOMP_ENTRY_EDIT) {
        auto* rec = reinterpret_cast<VGdbRec*>(l);
        if (!rec) return nullptr;
        auto cmd = std::make_unique<Cmd>(manager, rec);
        // A record that cannot be read is not opened, so confirming can never overwrite it.
        if (!cmd->GetDlg().Elm().GetVGdbRecCalcData(rec)) {
            VMessageBox(manager ? manager->GetFrameWnd() : nullptr, "計算データを読み込めません。データが壊れています。",
                        cmd->GetCalcName(), MB_OK | MB_ICONWARNING);
            return nullptr;
        }
        return cmd.release();
    }
    return VSurvCompAnswerCalcEntry(manager, op, l, [] { return std::make_unique<Elm>(); });
}

} // namespace

VCadOpsEvent* CmdTravCEntry(VDocMgr* manager, UINT, WPARAM op, LPARAM l)
{
    return TravEntry<VCadOpsTravC, TravCData>(manager, op, l);
}

VCadOpsEvent* CmdTravJEntry(VDocMgr* manager, UINT, WPARAM op, LPARAM l)
{
    return TravEntry<VCadOpsTravJ, TravJData>(manager, op, l);
}

VCadOpsEvent* CmdTravOEntry(VDocMgr* manager, UINT, WPARAM op, LPARAM l)
{
    return TravEntry<VCadOpsTravO, TravOData>(manager, op, l);
}

VCadOpsEvent* VTravCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    switch (command) {
    case 1: return CmdTravCEntry(manager, command, op, l);
    case 2: return CmdTravJEntry(manager, command, op, l);
    case 3: return CmdTravOEntry(manager, command, op, l);
    // 4 to 8 are the radial and inverse calculations, whose commands are not in this plug-in yet.
    default: return nullptr;
    }
}
