#include "VCmdCalcCmd.h"

#include "CmdCalcBaseList.h"

#include "VCZWorkData.h"

#include "CDC.h"
#include "CRect.h"
#include "VCMat.h"
#include "VCalcFigMarker.h"
#include "VCalcFigPicture.h"
#include "VCadDocRect.h"
#include "VCadDraw.h"
#include "VCanvas.h"
#include "VCmdIds.h"
#include "VDocMgr.h"
#include "VGdbRec.h"
#include "VMessageBox.h"
#include "VPt.h"
#include "VRect.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompElm.h"
#include "VSysReg.h"
#include "VWinMsg.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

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

bool SameMatrix(const VMatrix& a, const VMatrix& b)
{
    return a.m11 == b.m11 && a.m12 == b.m12 && a.m21 == b.m21 && a.m22 == b.m22 && a.dx == b.dx && a.dy == b.dy;
}

// The pixels round a part's box that its pens may reach.
constexpr int kMarkMargin = 3;

// The right-button items every calculation offers: 取消, 確定 and 計算, as the panel's buttons.
struct RItem {
    int item;
    UINT id;
    const char* title;
    UINT button;
};
const RItem kRItems[] = {
    {0, 2, "取消", VCMDCALC_BTN_CANCEL},
    {1, 1, "確定", VCMDCALC_BTN_OK},
    {3, 3, "計算", VCMDCALC_BTN_CALC},
};

} // namespace

VCmdCalcCmd::VCmdCalcCmd(VDocMgr* manager, std::unique_ptr<VCmdCalcPanelDlg> dlg, VGdbRec* rec,
                         const CString& layoutKey)
    : VCmdCalcEventBase(manager), m_pRec(rec), m_pDlg(std::move(dlg)), m_LayoutKey(layoutKey),
      m_Pane(VDOCMGR_PANEL_CMD1)
{
    SetCEFlag(static_cast<BYTE>(GetCEFlag() | 1));
    m_pDlg->SetDocMgr(manager);
    m_pDlg->SetRec(rec);
    m_pDlg->SetCmd(this);
}

VCmdCalcCmd::~VCmdCalcCmd()
{
    // The window goes before the dialog object; the dialog deletes its work figure itself.
    if (m_pDlg && m_pDlg->IsCreated()) m_pDlg->DestroyWindow();
}

CString VCmdCalcCmd::GetCalcName() { return m_pDlg->CalcElm().GetCalcName(); }

CString VCmdCalcCmd::GetStatusText() { return "[" + GetCalcName() + "] CTRL+ｸﾘｯｸ:点追加 SHIFT+ｸﾘｯｸ:座標検索。"; }

void VCmdCalcCmd::Begin()
{
    VDocMgr* man = GetCmdMan();
    VCanvas* view = man ? man->GetView() : nullptr;
    CWnd* parent = man ? man->GetFrameWnd() : nullptr;
    if (!man || !m_pDlg->CalcElm().Init(man, parent)) {
        if (view) view->CmdQuit(-1);
        return;
    }
    BeginOnCalcMat(m_LayoutKey);
    for (UINT pane = VDOCMGR_PANEL_CMD1; pane <= VDOCMGR_PANEL_CMD4; ++pane) {
        const CString title = GetPanelTitle(pane);
        if (!title.IsEmpty()) man->SetPanelText(pane, title);
    }
    man->SetMessageText(GetStatusText());
    m_pDlg->UpdateCalcFigure(-1);
    // Keys typed as the calculation opens go into the grid whose cursor cell shows, as after a
    // click there.
    CmdCalcBaseList* grid = m_pDlg->GetActiveGrid();
    if (grid && grid->isVisibleTo(m_pDlg.get()) && grid->isEnabled())
        grid->setFocus(Qt::OtherFocusReason);
    else
        m_pDlg->setFocus();
}

void VCmdCalcCmd::End()
{
    // The layout, the drawing settings and the grids' columns the end keeps go to the store in
    // one write.
    const VSysRegBatch batch;
    if (!EndOnCalcMat(m_LayoutKey)) return;
    if (m_pDlg->IsCreated()) m_pDlg->DestroyWindow();
    RestoreMat();
}

void VCmdCalcCmd::OnPaint(CDC* dc)
{
    VCmdCalcEventBase::OnPaint(dc);
    VDocMgr* man = GetCmdMan();
    VGdbRec* fig = m_pDlg->GetWorkFigure();
    VCadDraw* draw = man ? man->GetDraw(-1) : nullptr;
    VCanvas* view = man ? man->GetView() : nullptr;
    if (!fig || !draw || !view || !dc) return;
    CRect client;
    view->GetClientRect(&client);
    CRect clip, inside;
    const bool part = dc->GetClipBox(&clip) != NULLREGION && inside.IntersectRect(clip, client) && inside != client;
    const COLORREF paper = view->GetPaperCol();
    const auto paint = [draw, paper](CDC* d, const VMatrix& mat, const VRect& area,
                                     const std::function<void(VCadDraw*)>& what) {
        const int saved = d->SaveDC();
        draw->SetColorPaperReverseMode(1);
        draw->SetColor(VCD_COLID_PAPER, paper);
        draw->Begin(d, mat);
        draw->SetArea(area);
        what(draw);
        draw->End();
        d->RestoreDC(saved);
    };
    // The picture of the figure serves while it is of this build of it at this scale, and the
    // view has not drawn the drawing under it anew since (what changes how the drawing looks, its
    // switches and attributes, changes how the figure looks).
    const QSize size(client.Width(), client.Height());
    const bool current = m_ViewPicture.Figure() == fig && m_ViewBuilds == m_pDlg->GetFigureBuilds() &&
                         m_ViewRedraws == view->GetDrawingRedraws() && m_ViewPaper == paper &&
                         m_ViewPicture.Size() == size && SameMatrix(m_ViewPicture.Mat(), view->PCMat());
    if (!current) {
        m_ViewPicture.Make(fig, view->PCMat(), size, paint, view->GetDrawingImage());
        m_ViewBuilds = m_pDlg->GetFigureBuilds();
        m_ViewRedraws = view->GetDrawingRedraws();
        m_ViewPaper = paper;
    }
    m_ViewPicture.Show(dc, part ? inside : client, paint);
}

void VCmdCalcCmd::FigureMarksChanged(const std::vector<const VGdbRec*>& parts)
{
    m_ViewPicture.MarksChanged(parts);
}

void VCmdCalcCmd::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VCmdCalcEventBase::OnMouseEvent(msg, keys, paper, user);
    if (msg != WM_LBUTTONDOWN) return;
    switch (GetClickKind()) {
    case CLICK_CTRL: m_pDlg->SetRowFromClick(user); break;
    case CLICK_SHIFT: m_pDlg->SetRowFromZahyo(paper, user); break;
    default: m_pDlg->SelectNearestRow(user); break;
    }
}

void VCmdCalcCmd::OnViewCommand(UINT id)
{
    if (m_pDlg->OnListCommand(id)) return;
    VCmdCalcEventBase::OnViewCommand(id);
}

void VCmdCalcCmd::OnUpdateViewCommand(CCmdUI* ui)
{
    if (!ui || m_pDlg->OnUpdateListCommand(ui)) return;
    VCmdCalcEventBase::OnUpdateViewCommand(ui);
}

void VCmdCalcCmd::OnCmdMessage(UINT code, WPARAM w, LPARAM l)
{
    if (code == VCMD_MSG_ROUNDING) {
        // The rules round what is computed too.
        m_pDlg->MarkStale();
        m_pDlg->OnRoundingChanged();
    }
    VCmdCalcEventBase::OnCmdMessage(code, w, l);
}

UINT VCmdCalcCmd::GetRButtonMouseMoveCmdID(int item)
{
    for (const RItem& r : kRItems)
        if (r.item == item && (m_CalcItem || r.button != VCMDCALC_BTN_CALC)) return r.id;
    return 0;
}

CString VCmdCalcCmd::GetRButtonMouseMoveCmdTitle(int item)
{
    for (const RItem& r : kRItems)
        if (r.item == item && (m_CalcItem || r.button != VCMDCALC_BTN_CALC)) return r.title;
    return CString();
}

void VCmdCalcCmd::ButtonMouseMoveRun(UINT id)
{
    for (const RItem& r : kRItems)
        if (r.id == id && (m_CalcItem || r.button != VCMDCALC_BTN_CALC)) {
            m_pDlg->RunButton(r.button);
            return;
        }
    VCmdCalcEventBase::ButtonMouseMoveRun(id);
}

CString VCmdCalcPaneTitle(const CString& calcName, const char* role) { return calcName + " - " + role; }

CString VCmdCalcCmd::GetPanelTitle(UINT pane)
{
    if (pane == m_Pane) return GetCalcName();
    if (pane == VDOCMGR_PANEL_CMD4) return VCmdCalcPaneTitle(GetCalcName(), "計算図");
    return CString();
}

VGdbRec* VCmdCalcCmd::GetMoniFigure(UINT pane, bool* allSwitches)
{
    if (allSwitches) *allSwitches = true;
    return pane == VDOCMGR_PANEL_CMD4 ? m_pDlg->GetWorkFigure() : nullptr;
}

int VCmdCalcCmd::GetCmdPanelType(UINT pane)
{
    if (pane == m_Pane) return VCMDCALC_PANEL_USER;
    if (pane == VDOCMGR_PANEL_CMD4) return VCMDCALC_PANEL_MONI;
    return VCMDCALC_PANEL_NONE;
}

CWnd* VCmdCalcCmd::GetCmdPanelAttachUserWnd(UINT pane)
{
    if (pane != m_Pane) return nullptr;
    if (!m_pDlg->Create()) return nullptr;
    return m_pDlg.get();
}

VCmdCalcCmd::MoniFit* VCmdCalcCmd::CurrentFit(UINT pane, const VGdbRec* figure, const CRect& client)
{
    const auto it = m_MoniFits.find(pane);
    if (it == m_MoniFits.end()) return nullptr;
    MoniFit& fit = it->second;
    if (fit.picture.Figure() != figure || fit.client != client || fit.invalidations != GetMoniWndInvalidations(pane))
        return nullptr;
    return &fit;
}

void VCmdCalcCmd::OnMoniWndPaint(UINT pane, CDC* dc, const CRect& client)
{
    VDocMgr* man = GetCmdMan();
    bool allSwitches = true;
    VGdbRec* fig = GetMoniFigure(pane, &allSwitches);
    if (!fig || !man || !dc) return;
    VCadDraw* draw = man->GetDraw(-1);
    if (!draw) return;
    // A fixed explanatory sketch is marked to stay out of the drawing; the monitor is where it
    // shows, so the mark is off while it is measured and drawn here.
    const bool hidden = (fig->GetFlag(0) & VCDRAW_REC_HIDE1) != 0;
    if (hidden) fig->SetFlag(VCDRAW_REC_HIDE1, 3);
    std::unique_ptr<VGdbRec, void (*)(VGdbRec*)> rehide(hidden ? fig : nullptr,
                                                        [](VGdbRec* r) { r->SetFlag(VCDRAW_REC_HIDE1, 1); });
    VCanvas* view = man->GetView();
    const COLORREF paper = view ? view->GetPaperCol() : 0;
    const auto paint = [draw, paper, view, allSwitches](CDC* d, const VMatrix& mat, const VRect& area,
                                                        const std::function<void(VCadDraw*)>& what) {
        VCadSw* sw = draw->GetVCadSw();
        if (allSwitches) draw->SetVCadSw(nullptr);
        const int saved = d->SaveDC();
        draw->SetColorPaperReverseMode(1);
        if (view) draw->SetColor(VCD_COLID_PAPER, paper);
        draw->Begin(d, mat);
        draw->SetArea(area);
        what(draw);
        draw->End();
        d->RestoreDC(saved);
        draw->SetVCadSw(sw);
    };
    // A paint of part of the window (a mark that moved) shows the picture of the last whole
    // paint; a whole paint fits the figure to the window again.
    CRect clip, inside;
    const bool part = dc->GetClipBox(&clip) != NULLREGION && inside.IntersectRect(clip, client) && inside != client;
    MoniFit* fit = part ? CurrentFit(pane, fig, client) : nullptr;
    if (!fit) {
        const VGdbAttr* attr = man->GetAttr(-1);
        const VRect box = FromCRect(client);
        VRect ext;
        if (!VCadDocGetRect(fig, &ext, attr, nullptr)) return;
        VMatrix mat;
        VCmdCalcEventBaseCreatePCMat(ext, box, &mat);
        // Measured once more at the window's scale, so that the texts are sized for it.
        const VMatrix back = ~mat;
        VRect sized;
        if (VCadDocGetRect(fig, &sized, attr, &back)) VCmdCalcEventBaseCreatePCMat(sized, box, &mat);
        fit = &m_MoniFits[pane];
        fit->client = client;
        fit->invalidations = GetMoniWndInvalidations(pane);
        fit->mat = mat;
        // Over the window's paper, as its paint fills it.
        QImage paperUnder(client.right, client.bottom, QImage::Format_RGB32);
        paperUnder.fill(QColor(GetRValue(paper), GetGValue(paper), GetBValue(paper)));
        fit->picture.Make(fig, mat, QSize(client.right, client.bottom), paint, view ? &paperUnder : nullptr);
    }
    m_MoniMat = fit->mat;
    // Inside the window's frame, which its paint draws round the picture.
    CRect shown = part ? inside : client, inner = client;
    inner.DeflateRect(1, 1);
    if (shown.IntersectRect(shown, inner)) fit->picture.Show(dc, shown, paint);
}

void VCmdCalcCmd::OnMoniWndMarksChanged(UINT pane, const std::vector<const VGdbRec*>& parts)
{
    auto* window = dynamic_cast<QWidget*>(OnMoniWndGetDrawWnd(pane));
    VDocMgr* man = GetCmdMan();
    if (!window || !man) return;
    const CRect client(0, 0, window->width(), window->height());
    MoniFit* fit = CurrentFit(pane, GetMoniFigure(pane, nullptr), client);
    if (!fit || parts.size() > kVCmdCalcMarkedParts) {
        OnMoniWndInvalidate(pane);
        return;
    }
    fit->picture.MarksChanged(parts);
    // Measured at the window's scale, as the paint measures the figure.
    const VMatrix back = ~fit->mat;
    for (const VGdbRec* part : parts) {
        VRect paper;
        if (!VCadDocGetRect(part, &paper, man->GetAttr(-1), &back)) continue;
        VRect r = Mapped(fit->mat, paper);
        // A text is drawn off its measured box by up to half its size (its gap from the point it
        // names), and the pens reach a pixel or two further.
        const double reach = std::max(r.x2 - r.x1, r.y2 - r.y1) / 2 + kMarkMargin;
        window->update(QRect(QPoint(static_cast<int>(std::floor(r.x1 - reach)), static_cast<int>(std::floor(r.y1 - reach))),
                             QPoint(static_cast<int>(std::ceil(r.x2 + reach)), static_cast<int>(std::ceil(r.y2 + reach)))));
    }
}

// The figure is drawn in paper coordinates, so a click goes back through the monitor matrix to
// paper and then through the inverse of the calculation matrix to the survey position the rows
// hold.
void VCmdCalcCmd::OnMoniWndMouseEvent(UINT pane, UINT message, UINT, const CPoint& point)
{
    if (pane != VDOCMGR_PANEL_CMD4 || (message != WM_LBUTTONDOWN && message != WM_RBUTTONDOWN)) return;
    double x = point.x, y = point.y;
    (~m_MoniMat).ConvXY(&x, &y);
    VPt p{x, y};
    if (const VCMat* mat = m_pDlg->CalcElm().GetMat()) VMatrixPU(p, ~mat->GetVGMat());
    m_pDlg->SelectNearestRow(p);
}

VCadOpsEvent* VCmdCalcEntry(const VCmdCalcEntryDef* defs, size_t count, VDocMgr* manager, UINT command, WPARAM op,
                            LPARAM l)
{
    const VCmdCalcEntryDef* def = nullptr;
    for (size_t i = 0; i < count; ++i)
        if (defs[i].command == command) def = &defs[i];
    if (!def) return nullptr;
    if (op == VSURVCOMP_ENTRY_NEW) {
        std::unique_ptr<VCZWorkData> handOver(def->takesHandOver ? reinterpret_cast<VCZWorkData*>(l) : nullptr);
        VCmdCalcCmd* cmd = def->makeCmd(manager, nullptr);
        if (cmd && handOver) cmd->GetPanel().TakeHandOver(*handOver);
        return cmd;
    }
    if (op == VSURVCOMP_ENTRY_EDIT) {
        auto* rec = reinterpret_cast<VGdbRec*>(l);
        if (!rec) return nullptr;
        std::unique_ptr<VCmdCalcCmd> cmd(def->makeCmd(manager, rec));
        // A calculation an undo took away is not the drawing's any more: confirming it would
        // store into a record nobody sees.
        if (!rec->IsOKRec()) {
            VMessageBox(manager ? manager->GetFrameWnd() : nullptr, "この計算データは図面にありません。",
                        cmd->GetCalcName(), MB_OK | MB_ICONWARNING);
            return nullptr;
        }
        // A record that cannot be read is not opened, so confirming can never overwrite it.
        if (!cmd->GetPanel().CalcElm().GetVGdbRecCalcData(rec)) {
            VMessageBox(manager ? manager->GetFrameWnd() : nullptr,
                        "計算データを読み込めません。データが壊れています。", cmd->GetCalcName(),
                        MB_OK | MB_ICONWARNING);
            return nullptr;
        }
        return cmd.release();
    }
    return VSurvCompAnswerCalcEntry(manager, op, l, def->makeElm);
}
