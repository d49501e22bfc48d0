#include "MainFrmPanes.h"

#include "MainFrm.h"
#include "VCadCalcWork.h"
#include "VCadEdit.h"
#include "VCadView.h"

#include "VCElm.h"
#include "VCadDraw.h"
#include "VCadPage.h"

#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QMouseEvent>

// A drawing that input cancelled is drawn again at the next mouse move or button release anywhere
// in the program, so the view never stays half drawn.
class CMainFramePanes::RedrawFilter : public QObject {
public:
    explicit RedrawFilter(CMainFrame* frame) : m_frame(frame) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::MouseButtonRelease:
            if (CVCadView* view = m_frame->GetActiveView()) {
                VCadPage* page = view->GetCurrentPage();
                if (page && page->draw && page->draw->IsCanDraw()) view->ViewCommandRun(1);
            }
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CMainFrame* m_frame;
};

CMainFramePanes::CMainFramePanes(CMainFrame* frame) : m_frame(frame) {}

CMainFramePanes::~CMainFramePanes()
{
    m_frame->RemoveServiceListener(this);
    // The docks outlive these parts while the frame goes.
    for (const QMetaObject::Connection& c : m_connections) QObject::disconnect(c);
    // The pane keeps its column widths when its window goes with the frame.
    if (m_calcList && m_calcList->IsCreated()) m_calcList->DestroyWindow();
    if (m_calcList && m_calcList->parentWidget()) {
        // The dock owns its widget; take ours back so it is deleted once.
        m_calcList->setParent(nullptr);
    }
}

void CMainFramePanes::Create()
{
    m_calcList = std::make_unique<CalcListDlg>();
    m_calcList->conditionPath = [this](UINT cmdId) {
        VCmdCalcPrintElmJknWork* list = m_frame->GetCalcPrintElmJknWork();
        const CString* path = list->Path(list->IdToIdx(cmdId));
        return path ? *path : CString();
    };
    m_calcList->onCondition = [this](UINT cmdId) { VCadWorkFigureConditions(m_frame, static_cast<int>(cmdId)); };
    m_frame->AddServiceListener(this);
    m_redraw = std::make_unique<RedrawFilter>(m_frame);
    qApp->installEventFilter(m_redraw.get());
    for (int id : {301}) {
        QDockWidget* pane = m_frame->GetPane(id);
        if (!pane) continue;
        m_connections.push_back(QObject::connect(pane, &QDockWidget::visibilityChanged, pane, [this, id](bool visible) {
            if (visible) OnPaneShown(id);
        }));
        if (pane->isVisible() || !pane->isHidden()) OnPaneShown(id);
    }
}

int CMainFramePanes::IsCalcListWindow() const { return m_calcList && m_calcList->IsCreated(); }

void CMainFramePanes::OnPaneShown(int id)
{
    QDockWidget* pane = m_frame->GetPane(id);
    if (!pane || id != 301) return;
    if (pane->widget() == m_calcList.get() && m_calcList->IsCreated()) return;
    CVCadView* view = m_frame->GetActiveView();
    // Without a view the pane stays empty; the next show tries again.
    if (!view) return;
    if (!m_calcList->IsCreated()) {
        if (!view->m_docMgr.GetView()) view->m_docMgr.Init(view);
        m_calcList->SetDocMgr(&view->m_docMgr);
        m_calcList->SetCmnList(const_cast<VCadOpsList*>(&m_frame->GetOpsList(VCADFRAME_CMN)));
        if (!m_calcList->Create()) return;
    }
    pane->setWidget(m_calcList.get());
    m_calcList->show();
}

void CMainFramePanes::OnFrameService(UINT code, LPARAM arg)
{
    if (code == VDOCMGR_EXEMSGID_ClickRec) {
        // The record's element becomes the search area of one left click.
        auto* rec = reinterpret_cast<VGdbRec*>(arg);
        CVCadView* view = m_frame->GetActiveView();
        if (!view || !rec || rec->GetID() != VGDBID_ELM) return;
        const VShape* area = static_cast<const VCElm*>(rec)->GetVShape();
        if (!area) return;
        view->SetSearchArea(area);
        view->OnVCVMouseEvent(WM_LBUTTONDOWN, 0, CPoint(0, 0));
        view->SetSearchArea(nullptr);
        return;
    }
    if (!IsCalcListWindow()) return;
    switch (code) {
    case VDOCMGR_EXEMSGID_InitCalcWork:
    case VDOCMGR_EXEMSGID_ResetCalcWorkList: m_calcList->ResetCalcWorkList(); break;
    case VDOCMGR_EXEMSGID_SetSelCalcWork: m_calcList->SetSelCalcWork(reinterpret_cast<VGdbRec*>(arg)); break;
    case VDOCMGR_EXEMSGID_GetSelCalcWork:
        if (arg) *reinterpret_cast<VGdbRec**>(arg) = m_calcList->GetSelCalcWork();
        break;
    default: break;
    }
}

void CMainFramePanes::OnResetPage()
{
    if (IsCalcListWindow()) m_calcList->ResetCalcWorkList();
}

void CMainFramePanes::OnSelectionChanged() {}

