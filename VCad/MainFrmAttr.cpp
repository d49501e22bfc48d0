#include "MainFrmAttr.h"

#include "MainFrm.h"
#include "MainFrmPanes.h"
#include "VCadAttrPane.h"
#include "VCadCalcList.h"
#include "VCadCalcPreview.h"
#include "VCadCalcWork.h"
#include "VCadDoc.h"
#include "VCadFrameMenu.h"
#include "VCadJkn.h"
#include "VCadLayerPane.h"
#include "VCadPage.h"
#include "VCadSettingDlg.h"
#include "VCadTextPane.h"
#include "VCadView.h"
#include "VCmdIds.h"
#include "VMessageBox.h"
#include "VSysReg.h"

#include <QDockWidget>
#include <QToolBar>
#include <QWidgetAction>

namespace {

// Which bar holds which controls, in order.
struct BarRow {
    int bar;
    VCADATTRKIND kinds[7];
    int count;
};
constexpr BarRow kBarRows[] = {
    {VCADBAR_ATTR,
     {VCADATTR_LAYER, VCADATTR_PEN, VCADATTR_LINE, VCADATTR_COLOR, VCADATTR_DISPNO, VCADATTR_ARROWS, VCADATTR_ARROWE},
     7},
    {VCADBAR_FACE, {VCADATTR_FACE1, VCADATTR_FACE2, VCADATTR_HATCH, VCADATTR_GRAD1, VCADATTR_GRAD2}, 5},
    {VCADBAR_TEXT, {VCADATTR_FONT, VCADATTR_STRSTYLE, VCADATTR_STRPOS, VCADATTR_STRHAITIW, VCADATTR_STRSOU}, 5},
};

VCadAttrCtrl* MakeCtrl(VCADATTRKIND kind)
{
    switch (kind) {
    case VCADATTR_LAYER: return new AttrLayerCtrl;
    case VCADATTR_PEN: return new AttrPenCtrl;
    case VCADATTR_LINE: return new AttrLineCtrl;
    case VCADATTR_COLOR: return new AttrColCtrl;
    case VCADATTR_DISPNO: return new AttrDispNoCtrl;
    case VCADATTR_ARROWS: return new AttrArrowCtrl(1);
    case VCADATTR_ARROWE: return new AttrArrowCtrl(0);
    case VCADATTR_FONT: return new AttrFontCtrl;
    case VCADATTR_FACE1: return new AttrFaceCtrl(0);
    case VCADATTR_FACE2: return new AttrFaceCtrl(1);
    case VCADATTR_HATCH: return new AttrHatchCtrl;
    case VCADATTR_GRAD1: return new AttrGrad1Ctrl;
    case VCADATTR_GRAD2: return new AttrGrad2Ctrl;
    case VCADATTR_STRSTYLE: return new AttrStyleCtrl;
    case VCADATTR_STRPOS: return new AttrPosModeCtrl;
    case VCADATTR_STRHAITIW: return new AttrHaitiWCtrl;
    default: return new AttrSouCtrl;
    }
}

// The list pane of each docking pane id.
struct ListPaneDef {
    int pane;
    VCADATTRKIND kind;
};
constexpr ListPaneDef kListPanes[] = {
    {307, VCADATTR_PEN},  {308, VCADATTR_COLOR},  {309, VCADATTR_FACE1},  {310, VCADATTR_DISPNO}, {311, VCADATTR_LINE},
    {312, VCADATTR_FONT}, {314, VCADATTR_ARROWS}, {315, VCADATTR_ARROWE}, {318, VCADATTR_HATCH},  {320, VCADATTR_FACE2},
};

std::unique_ptr<VCadAttrPane> MakeListPane(VCADATTRKIND kind)
{
    switch (kind) {
    case VCADATTR_PEN: return std::make_unique<AttrPenDlg>();
    case VCADATTR_COLOR: return std::make_unique<AttrColDlg>();
    case VCADATTR_FACE1: return std::make_unique<AttrFaceDlg>(0);
    case VCADATTR_FACE2: return std::make_unique<AttrFaceDlg>(1);
    case VCADATTR_DISPNO: return std::make_unique<AttrDispNoDlg>();
    case VCADATTR_LINE: return std::make_unique<AttrLineDlg>();
    case VCADATTR_FONT: return std::make_unique<AttrFontDlg>();
    case VCADATTR_ARROWS: return std::make_unique<AttrArrowDlg>(1);
    case VCADATTR_ARROWE: return std::make_unique<AttrArrowDlg>(0);
    default: return std::make_unique<AttrHatchDlg>();
    }
}

// The dialog becomes the dock's content; the dock owns it from here on.
template <typename D> D* Dock(QDockWidget* dock, std::unique_ptr<D> dlg)
{
    dlg->setParent(dock, Qt::Widget);
    dlg->Create();
    D* raw = dlg.release();
    dock->setWidget(raw);
    raw->show();
    return raw;
}

} // namespace

CMainFrameAttr::~CMainFrameAttr()
{
    for (const QMetaObject::Connection& c : m_shown) QObject::disconnect(c);
    m_frame->RemoveServiceListener(this);
    if (m_calcDisp && m_calcDisp->GetStatic()) {
        m_calcDisp->GetStatic()->m_pOwner = nullptr;
        m_calcDisp->GetStatic()->m_pMan = nullptr;
    }
    if (CMainFramePanes* panes = m_frame->GetPaneParts())
        if (CalcListDlg* list = panes->GetCalcListDlg()) list->SetDispDlg(nullptr);
    // The controls and panes outlive this part inside the frame's bars and docks; unlink them.
    for (VCadAttrCtrl*& c : m_bars.ctrl)
        if (c) c->m_pBars = nullptr, c->m_pMan = nullptr;
    for (VCadAttrPane*& p : m_bars.pane)
        if (p) p->m_pBars = nullptr, p->m_pMan = nullptr;
    if (m_bars.grad) m_bars.grad->m_pBars = nullptr, m_bars.grad->m_pMan = nullptr;
    if (m_bars.str) m_bars.str->m_pBars = nullptr, m_bars.str->m_pMan = nullptr;
    if (m_bars.layer) m_bars.layer->m_pBars = nullptr, m_bars.layer->m_pMan = nullptr;
    if (m_gauge) m_gauge->m_pBars = nullptr, m_gauge->m_pMan = nullptr;
    m_bars = VCadAttrBars();
}

VDocMgr* CMainFrameAttr::Man() const
{
    CVCadView* view = m_frame->GetActiveView();
    return view ? &view->m_docMgr : nullptr;
}

void CMainFrameAttr::CreateControls()
{
    for (const BarRow& row : kBarRows) {
        QToolBar* bar = m_frame->GetToolBar(row.bar);
        if (!bar) continue;
        for (int i = 0; i < row.count; ++i) {
            VCadAttrCtrl* ctrl = MakeCtrl(row.kinds[i]);
            ctrl->m_pBars = &m_bars;
            ctrl->m_pMan = Man();
            bar->addAction(ctrl->MakeAction(bar));
            m_bars.ctrl[row.kinds[i]] = ctrl;
        }
    }
    // The gauge closes the face bar, after the gradient it strengthens.
    if (QToolBar* faces = m_frame->GetToolBar(VCADBAR_FACE)) {
        m_gauge = new VCadGradGauge;
        m_gauge->m_pBars = &m_bars;
        m_gauge->m_pMan = Man();
        faces->addAction(m_gauge->MakeAction(faces));
        m_gauge->ResetSel();
    }
}

void CMainFrameAttr::Create()
{
    CreateControls();
    m_frame->AddServiceListener(this);
    if (CMainFramePanes* panes = m_frame->GetPaneParts()) {
        if (CalcListDlg* list = panes->GetCalcListDlg()) {
            // The pane's "HTML" button is answered here; its other outputs go where they went.
            std::function<void(UINT)> previous = list->onOutput;
            list->onOutput = [list, previous](UINT id) {
                if (id == 1045)
                    VCadCalcListOutputHtml(list);
                else if (previous)
                    previous(id);
            };
        }
    }
    for (int id : m_frame->GetPaneIds()) {
        QDockWidget* dock = m_frame->GetPane(id);
        if (!dock) continue;
        m_shown.push_back(QObject::connect(dock, &QDockWidget::visibilityChanged, dock, [this, id](bool shown) {
            if (shown) EnsurePane(id);
        }));
        if (dock->isVisible()) EnsurePane(id);
    }
}

QWidget* CMainFrameAttr::EnsurePane(int id)
{
    QDockWidget* dock = m_frame->GetPane(id);
    VDocMgr* man = Man();
    if (!dock || !man) return nullptr;
    if (id == 313) {
        if (!m_calcDisp) {
            auto dlg = std::make_unique<CalcDispDlg>();
            dlg->m_pMan = man;
            CMainFramePanes* panes = m_frame->GetPaneParts();
            dlg->m_pListDlg = panes ? panes->GetCalcListDlg() : nullptr;
            m_calcDisp = Dock(dock, std::move(dlg));
            if (m_calcDisp->m_pListDlg) m_calcDisp->m_pListDlg->SetDispDlg(m_calcDisp->GetStatic());
        }
        return m_calcDisp;
    }
    if (id == 306) {
        if (!m_bars.layer) {
            auto dlg = std::make_unique<AttrLayerDlg>();
            dlg->m_pMan = man;
            dlg->m_pBars = &m_bars;
            m_bars.layer = Dock(dock, std::move(dlg));
            m_bars.layer->ResetList();
        }
        return m_bars.layer;
    }
    if (id == 317) {
        if (!m_bars.str) {
            auto dlg = std::make_unique<AttrStrDlg>();
            dlg->m_pMan = man;
            dlg->m_pBars = &m_bars;
            m_bars.str = Dock(dock, std::move(dlg));
            m_bars.str->Refresh();
        }
        return m_bars.str;
    }
    if (id == 319) {
        if (!m_bars.grad) {
            auto dlg = std::make_unique<AttrGradDlg>();
            dlg->m_pMan = man;
            dlg->m_pBars = &m_bars;
            m_bars.grad = Dock(dock, std::move(dlg));
            m_bars.grad->ResetList();
        }
        return m_bars.grad;
    }
    for (const ListPaneDef& def : kListPanes) {
        if (def.pane != id) continue;
        if (!m_bars.pane[def.kind]) {
            std::unique_ptr<VCadAttrPane> dlg = MakeListPane(def.kind);
            dlg->m_pMan = man;
            dlg->m_pBars = &m_bars;
            m_bars.pane[def.kind] = Dock(dock, std::move(dlg));
            m_bars.pane[def.kind]->ResetList();
        }
        return m_bars.pane[def.kind];
    }
    return nullptr;
}

void CMainFrameAttr::UpdateAttrBars()
{
    VDocMgr* man = Man();
    for (VCadAttrPane* p : m_bars.pane)
        if (p) p->ResetList();
    if (m_bars.grad) m_bars.grad->ResetList();
    if (m_bars.layer) m_bars.layer->ResetList();
    if (m_bars.str) m_bars.str->Refresh();
    if (m_gauge) {
        if (!m_gauge->m_pMan) m_gauge->m_pMan = man;
        m_gauge->ResetSel();
    }
    for (VCadAttrCtrl* c : m_bars.ctrl) {
        if (!c) continue;
        if (!c->m_pMan) c->m_pMan = man;
        c->update();
    }
}

void CMainFrameAttr::OnResetPage()
{
    UpdateAttrBars();
    InvalidateCalcPreview();
}

void CMainFrameAttr::OnSelectionChanged() { InvalidateCalcPreview(); }

void CMainFrameAttr::InvalidateCalcPreview()
{
    if (m_calcDisp && m_calcDisp->GetStatic()) m_calcDisp->GetStatic()->update();
}

void CMainFrameAttr::ResetKind(int kind)
{
    auto reload = [this](VCADATTRKIND k) {
        if (m_bars.pane[k]) m_bars.pane[k]->ResetList();
    };
    auto select = [this](VCADATTRKIND k) {
        if (m_bars.pane[k]) m_bars.pane[k]->ResetSel();
    };
    auto text = [this] {
        if (m_bars.str) m_bars.str->Refresh();
        for (VCADATTRKIND k : {VCADATTR_STRSTYLE, VCADATTR_STRPOS, VCADATTR_STRHAITIW, VCADATTR_STRSOU})
            m_bars.RedrawCtrl(k);
    };
    auto faces = [&] {
        select(VCADATTR_FACE1);
        select(VCADATTR_FACE2);
        select(VCADATTR_HATCH);
        if (m_bars.grad) m_bars.grad->ResetSel();
        // The gauge shows the gradient record the face bars now show.
        if (m_gauge) m_gauge->ResetSel();
    };
    switch (kind) {
    case 1: UpdateAttrBars(); break;
    case 2:
    case 3:
    case 4:
    case 17:
        if (m_bars.layer) m_bars.layer->ResetList();
        break;
    case 7:
        for (VCADATTRKIND k : {VCADATTR_COLOR, VCADATTR_LINE, VCADATTR_DISPNO, VCADATTR_PEN, VCADATTR_ARROWS,
                               VCADATTR_ARROWE, VCADATTR_FONT})
            select(k);
        if (m_bars.layer) m_bars.layer->ResetSel();
        text();
        faces();
        break;
    case 8:
    case 9: faces(); break;
    case 10:
        select(VCADATTR_FONT);
        text();
        break;
    case 11: reload(VCADATTR_COLOR); break;
    case 12: reload(VCADATTR_LINE); break;
    case 13: reload(VCADATTR_DISPNO); break;
    case 14: reload(VCADATTR_PEN); break;
    case 15: reload(VCADATTR_ARROWS); break;
    case 16: reload(VCADATTR_ARROWE); break;
    case 18:
        reload(VCADATTR_FONT);
        text();
        break;
    case 19:
        reload(VCADATTR_FACE1);
        reload(VCADATTR_FACE2);
        select(VCADATTR_HATCH);
        if (m_bars.grad) m_bars.grad->ResetList();
        if (m_gauge) m_gauge->ResetSel();
        break;
    default: break;
    }
}

void CMainFrameAttr::OnFrameService(UINT code, LPARAM arg)
{
    if (code == VDOCMGR_EXEMSGID_ResetData) {
        ResetKind(static_cast<int>(arg));
        return;
    }
    if (code != VDOCMGR_EXEMSGID_MailTo || !arg) return;
    CMainFramePanes* panes = m_frame->GetPaneParts();
    // The hand-over belongs to the calc-work pane and acts only while its window exists.
    if (!panes || !panes->IsCalcListWindow()) return;
    VCadCalcListMailTo(*reinterpret_cast<const CString*>(arg));
}

void CMainFrameAttr::TransferHtml()
{
    CVCadView* view = m_frame->GetActiveView();
    CMainFramePanes* panes = m_frame->GetPaneParts();
    if (view && !view->IsCmdBusy() && panes && panes->IsCalcListWindow())
        VCadCalcListTransferHtml(panes->GetCalcListDlg());
}

int CMainFrameAttr::CanTransferHtml() const
{
    // The transfer sends the calc-work list's rows, so it needs the pane and a row in it.
    CVCadView* view = m_frame->GetActiveView();
    CMainFramePanes* panes = m_frame->GetPaneParts();
    const CalcListDlg* dlg = panes && panes->IsCalcListWindow() ? panes->GetCalcListDlg() : nullptr;
    return view && !view->IsCmdBusy() && dlg && dlg->GetList() && dlg->GetList()->GetCnt() > 0 ? 1 : 0;
}

void CMainFrameAttr::OnSetting(UINT id)
{
    CVCadView* view = m_frame->GetActiveView();
    VCadDoc* doc = m_frame->GetCadData();
    VCadJkn* jkn = m_frame->GetCadJkn();
    auto tellCommands = [view](UINT code) {
        if (view && view->IsCmdBusy()) view->CmdViewMessage(-1, code, 0, 0);
    };
    // While a settings dialog is open, help opens at its command.
    struct HelpMark {
        CMainFrame* frame;
        HelpMark(CMainFrame* f, UINT id) : frame(f) { frame->SetHelpInProgress(id); }
        ~HelpMark() { frame->SetHelpInProgress(0); }
    } mark(m_frame, id);
    switch (id) {
    case VCMD_SET_ROUNDING: {
        if (!doc) return;
        SetRndDlg dlg(m_frame);
        dlg.m_pRnd = &doc->rnd;
        if (dlg.DoModal() != IDOK) return;
        VCadRndSetUserReg("ALVANECAD2", &doc->rnd);
        tellCommands(1001);
        return;
    }
    case VCMD_SET_ENVIRONMENT: {
        if (!doc || !view) return;
        DWORD splash = 1;
        VSysGetUserReg("ALVANECAD", "VFRAME", "IsSplash", &splash);
        int show = splash ? 1 : 0;
        SetProcDlg dlg(m_frame);
        dlg.m_pJkn = jkn;
        dlg.m_pSplash = &show;
        if (dlg.DoModal() != IDOK) return;
        VSysSetUserReg("ALVANECAD", "VFRAME", "IsSplash", static_cast<DWORD>(show));
        view->SetPosAreaSize(jkn->srchPosAreaSize);
        if (jkn->flag & 0x20) {
            view->SetMouseType(2);
            view->SetCursorType(0);
        } else {
            view->SetMouseType((jkn->flag & 0x02) ? 1 : 0);
            view->SetCursorType(1);
        }
        InvalidateCalcPreview();
        m_frame->UpdateRuler();
        view->UpdataDrawDataBmp(1);
        view->UpdateView();
        tellCommands(1002);
        return;
    }
    case VCMD_SET_DISPLAY: {
        VCadPage* page = view ? view->GetCurrentPage() : nullptr;
        if (!page || !page->draw) return;
        SetDispDlg dlg(m_frame);
        dlg.m_pDraw = page->draw.get();
        dlg.m_pJkn = jkn;
        if (dlg.DoModal() != IDOK) return;
        view->UpdataDrawDataBmp(1);
        view->UpdateView();
        tellCommands(1002);
        return;
    }
    case VCMD_SET_DATUM: {
        if (!doc) return;
        BYTE zone = doc->keiNo;
        VCalcKeiPrm prm = doc->keiPrm;
        int result = 0;
        {
            SetZKeiDlg dlg(&zone, &prm, m_frame);
            result = dlg.DoModal();
        }
        if (result != IDOK) return;
        doc->keiNo = zone;
        doc->keiPrm = prm;
        VCadZKeiSetUserReg("ALVANECAD", &doc->keiNo, &doc->keiPrm);
        m_frame->UpdateStatusInfo();
        return;
    }
    default: return;
    }
}
