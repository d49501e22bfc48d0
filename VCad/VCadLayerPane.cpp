/*
 * Lists the page's layers in a grid whose row number is the layer number, and turns grid events
 * into changes of the page. Moving the cursor sets the current layer and notifies the commands,
 * while a double click or the menu on the second column switches visibility and ends in
 * RefreshView. In the other direction ResetList takes over the layer count and ResetSel puts the
 * cursor on the current layer. The manager pointer may be null, and the methods then leave the
 * page alone.
 */
#include "VCadLayerPane.h"

#include "VCadCtxMenu.h"
#include "VCadDraw.h"
#include "VCadOpsAttr.h"
#include "VCadPage.h"
#include "VCadSw.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGdbAttr.h"
#include "VTextCodec.h"

#include <QCursor>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <vector>

namespace {

constexpr int kGridId = 1016;
constexpr VDlgItem kItems[] = {{kGridId, VDlgKind::Custom, 2, 2, 96, 76, nullptr, VDS_BORDER}};
constexpr VDlgTemplate kTemplate = VMakeDlgTemplate(100, 80, nullptr, "MS UI Gothic", 9, VDS_RESIZABLE, kItems);
constexpr UINT kShow = 1006;
constexpr UINT kHide = 1007;

} // namespace

AttrLayerList::AttrLayerList(AttrLayerDlg* pane, QWidget* parent) : VEditList(parent), m_pDlg(pane)
{
    setObjectName(QString::fromLatin1("attrLayerList"));
}

int AttrLayerList::GetItemDrawMode(int, int column) { return column == 0 || column == 1 ? 1 : 0; }
int AttrLayerList::GetItemEditMode(int, int column) { return column == 0 || column == 1 ? 2 : 0; }
int AttrLayerList::GetItemPosMode(int, int column) { return column == 0 ? 1 : column == 1 ? 2 : 0; }

void AttrLayerList::GetItemText(int row, int column, CString& text)
{
    VDocMgr* man = m_pDlg->m_pMan;
    if (!man) return;
    if (column == 0) {
        const VGdbAttr* attr = man->GetAttr(-1);
        const VCLayer* layer = attr ? attr->GetLayer(row) : nullptr;
        // Layers count from 0 but are shown from 1: row 0 reads "  1:" and then the name.
        if (layer) text.Format(" %2d:%s", row + 1, layer->name.GetString());
    } else if (column == 1) {
        if (VCadSw* sw = man->GetCadSw(-1)) text = sw->IsDrawOK(VCADSWID_LAYER, row) == VCADSW_ON ? "○" : "×";
    }
}

void AttrLayerList::ChgItemFocus(int row, int)
{
    VDocMgr* man = m_pDlg->m_pMan;
    VCadPage* page = man ? man->GetCadPage(-1) : nullptr;
    // ResetSel moves the cursor to the layer that is already current; stopping here keeps that
    // from being announced as a new choice.
    if (!page || row == man->GetNowLayerNo()) return;
    page->curLayerNo = row;
    if (GetCurRec() != page->curLayerNo) SetCurPos(page->curLayerNo, 0);
    if (m_pDlg->m_pBars) m_pDlg->m_pBars->RedrawCtrl(VCADATTR_LAYER);
    const UINT code = VCADOPS_ATTR_LAYER;
    VCadAttrNotifyApply(man, 1, &code, 0);
}

void AttrLayerList::LDblClick(int row, int column)
{
    VDocMgr* man = m_pDlg->m_pMan;
    VCadSw* sw = man ? man->GetCadSw(-1) : nullptr;
    if (column != 1 || !sw || row < 0) return;
    // Whatever is not reported as on is switched on, so one double click always changes the state.
    sw->SetDrawSw(VCADSWID_LAYER, row, sw->IsDrawOK(VCADSWID_LAYER, row) == VCADSW_ON ? VCADSW_OFF : VCADSW_ON);
    ReDrawRec(row);
    m_pDlg->RefreshView();
}

void AttrLayerList::RClick(int row, int column)
{
    VDocMgr* man = m_pDlg->m_pMan;
    if (column != 1 || !man) return;
    CRect cell;
    QPoint at = QCursor::pos();
    // The menu opens under the cell when its rectangle is known, otherwise at the pointer.
    if (GetRect(row, column, cell)) at = QPoint(cell.left, cell.bottom);
    VCadPopup menu(2);
    menu[0].id = kShow;
    menu[0].text = "表示";
    menu[1].id = kHide;
    menu[1].text = "非表示";
    const int chosen = static_cast<int>(VCadTrackPopupMenu(menu, CPoint(at.x(), at.y()), this));
    // Closing the menu without a choice leaves the layers as they are.
    if (chosen != static_cast<int>(kShow) && chosen != static_cast<int>(kHide)) return;
    const VCADSW target = chosen == static_cast<int>(kShow) ? VCADSW_ON : VCADSW_OFF;
    VCadSw* sw = man->GetCadSw(-1);
    if (!sw) return;
    const int n = GetSelectCnt();
    // The buffer is sized from the selection count before GetSelect fills it, and a count below
    // zero becomes an empty one.
    std::vector<int> rows(static_cast<size_t>(std::max(0, n)));
    if (n > 0) GetSelect(n, rows.data());
    bool changed = false;
    for (int r : rows) {
        // Rows already in the wanted state are passed over, so that only real changes redraw a row
        // and the view is refreshed once, or not at all.
        if (!IsSelect(r, -1) || sw->IsDrawOK(VCADSWID_LAYER, r) == target) continue;
        sw->SetDrawSw(VCADSWID_LAYER, r, target);
        ReDraw(r, 1);
        changed = true;
    }
    if (changed) m_pDlg->RefreshView();
}

AttrLayerDlg::AttrLayerDlg(CWnd* parent) : VCadDlgBase(kTemplate, parent)
{
    setObjectName(QString::fromLatin1("attrPane306"));
}

AttrLayerDlg::~AttrLayerDlg()
{
    // Another pane may have been entered in the bars since, and its entry must stay.
    if (m_pBars && m_pBars->layer == this) m_pBars->layer = nullptr;
}

QWidget* AttrLayerDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != kGridId) return nullptr;
    m_list = new AttrLayerList(this, parent);
    return m_list;
}

BOOL AttrLayerDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (!m_list) return TRUE;
    // The place the template gave the grid serves as its margin in every later resize.
    m_left = m_list->geometry().left();
    m_top = m_list->geometry().top();
    m_list->AddItem("レイヤ", 200, LVCFMT_LEFT);
    m_list->AddItem("表示", 30, LVCFMT_CENTER);
    m_list->SetHeight(18);
    m_list->SetMaxCnt(0, 0);
    return TRUE;
}

void AttrLayerDlg::FitColumn(int paneWidth)
{
    const QScrollBar* bar = m_list->verticalScrollBar();
    // In a pane 200 wide with m_left 4 and a second column of 30, no scroll bar gives d = 3 and a
    // first column of 200 - 8 - 30 - 4 = 158; a bar 16 wide gives 138.
    const int d = bar && bar->isVisible() ? bar->width() : 3;
    m_list->setColumnWidth(0, std::max(10, paneWidth - 2 * m_left - m_list->columnWidth(1) - (d + d / 2)));
}

void AttrLayerDlg::resizeEvent(QResizeEvent* event)
{
    VCadDlgBase::resizeEvent(event);
    // A resize can arrive before the grid has been created.
    if (!m_list) return;
    m_list->setGeometry(m_left, m_top, std::max(0, event->size().width() - 2 * m_left),
                        std::max(0, event->size().height() - m_top));
    FitColumn(event->size().width());
}

void AttrLayerDlg::ResetList()
{
    const VGdbAttr* attr = m_pMan ? m_pMan->GetAttr(-1) : nullptr;
    if (attr && m_list) {
        // The row count comes first, because ResetSel at the end only moves the cursor to a row
        // the grid has.
        m_list->SetMaxCnt(attr->GetLayerNum(), attr->GetLayerNum());
        FitColumn(width());
        m_list->viewport()->update();
    }
    ResetSel();
}

void AttrLayerDlg::ResetSel()
{
    if (!m_list || !m_pMan) return;
    const int cur = m_pMan->GetNowLayerNo();
    if (cur >= 0 && cur < m_list->GetCnt() && cur != m_list->GetCurRec()) m_list->SetCurPos(cur, 0);
    if (m_pBars) m_pBars->RedrawCtrl(VCADATTR_LAYER);
}

void AttrLayerDlg::RefreshView()
{
    if (!m_pMan) return;
    if (VCadDraw* draw = m_pMan->GetDraw(-1)) draw->NoCanDraw();
    if (VCanvas* view = m_pMan->GetView()) {
        view->UpdataDrawDataBmp(1);
        // This only queues a paint, which runs after the drawing above has been renewed.
        view->viewport()->update();
    }
}
