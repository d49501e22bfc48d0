#include "ZahyoCmd.h"

#include "CMenu.h"
#include "VCElmAttr.h"
#include "VCadCalcGrp.h"
#include "VCadData.h"
#include "VCadDocRect.h"
#include "VCanvas.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdIds.h"
#include "VDialogTemplate.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VRect.h"
#include "VSurvCompElmEntry.h"
#include "VSurvCompGetPtName.h"
#include "VWinMsg.h"

#include <QResizeEvent>

#include <vector>

namespace {

constexpr int kIdGrid = 3000;
constexpr int kMenuShow = 101;
constexpr int kMenuHide = 102;

const VDlgItem kItems[] = {
    {ZAHYO_BTN_END, VDlgKind::Button, 7, 3, 38, 22, "終了", VDS_TABSTOP},
    {ZAHYO_BTN_DELETE, VDlgKind::Button, 46, 3, 38, 22, "削除", VDS_TABSTOP},
    {ZAHYO_BTN_SHOW, VDlgKind::Button, 85, 3, 38, 22, "表示", VDS_TABSTOP},
    {ZAHYO_BTN_HIDE, VDlgKind::Button, 124, 3, 38, 22, "非表示", VDS_TABSTOP},
    {kIdGrid, VDlgKind::Custom, 7, 27, 173, 282, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
};
const VDlgTemplate kTemplate{190, 316, nullptr, "MS UI Gothic", 10, 0, kItems, 5};

VCanvas* ViewOf(VDocMgr* man) { return man ? man->GetView() : nullptr; }
const VMatrix* ClientToPaper(VDocMgr* man)
{
    VCanvas* view = ViewOf(man);
    return view ? &view->CPMat() : nullptr;
}

void Unite(VRect* area, int* found, const VRect& r)
{
    *area = *found ? (*area | r) : r;
    *found = 1;
}

} // namespace

// ---- the grid

CmdZahyoList::CmdZahyoList(CmdZahyoDlg* dlg, QWidget* parent)
    : VCalcGrid(dlg->GetDocMgr(), &dlg->Zahyo(), parent), m_pDlg(dlg)
{}

void CmdZahyoList::InitList()
{
    constexpr BYTE kCoord = CCBLIST_COL_KETAKOTEI | CCBLIST_COL_NUMBER | CCBLIST_COL_COORD;
    VCadZahyo& z = m_pDlg->Zahyo();
    auto coord = [this](const double& v) {
        if (VDocMgr* man = m_pDlg->GetDocMgr()) return man->ZRndText(v, 0);
        CString s;
        s.Format("%.3f", v);
        return s;
    };
    auto hasPoint = [this](int row) { return m_pDlg->Point(row) != nullptr; };
    auto xy = [&](const char* title, double VPt::*axis, int column) {
        VCalcGridCol c{title, 100, kCoord};
        c.Shows([&z, coord, axis](int row) {
             const VPoint* p = z.GetRec(row) ? z.GetPt(row) : nullptr;
             return p ? coord(p->pt.*axis) : CString();
         })
            .Takes([this, column](int row, const CString& text) { return SetCoord(row, column, text); })
            .EditableIf(hasPoint);
        return c;
    };
    VCalcGridCol no = VCalcGridRowNo();
    no.title = "点番";
    VCalcGridCol name{"点名"};
    name.Left()
        .Shows([&z](int row) {
            const CString* n = z.GetRec(row) ? z.GetName(row) : nullptr;
            return n ? *n : CString();
        })
        .Takes([this](int row, const CString& text) { return SetName(row, text); })
        .Proposes([this](int row) { return NextName(row); });
    VCalcGridCol height{"標高", 100, static_cast<BYTE>(kCoord | CCBLIST_COL_LOCK)};
    height
        .Shows([&z, coord](int row) {
            const double* h = z.GetRec(row) ? z.GetH(row) : nullptr;
            return h ? coord(*h) : CString();
        })
        .Takes([this](int row, const CString& text) { return SetHeight(row, text); })
        .EditableIf(hasPoint);
    VCalcGridCol shown{"表示", 50};
    shown.Center()
        .Shows([&z](int row) {
            const VGdbRec* rec = z.GetRec(row);
            return rec ? CString(rec->IsFlagOk(ZAHYO_FLAG_HIDE) ? "×" : "○") : CString();
        })
        .Toggles([this](int row) { return ToggleShown(row); });

    VCalcGridRows rows;
    rows.count = [&z] { return static_cast<int>(z.GetLastPtNo()); };
    // A row is a point number: a new one has no point until a name or a click makes it.
    rows.insert = [](int, int) {};
    rows.erase = [this](int row, int count) { ErasePoints(row, count); };
    rows.keep = true;
    const int last = rows.count();
    InitGrid("座標管理", {no, name, xy("X座標", &VPt::x, 2), xy("Y座標", &VPt::y, 3), height, shown}, std::move(rows),
             last < 1000 ? 1000 : last + 100);
}

// A typed name may be a numbered range: each name takes a row from the edited one on; a name
// another point bears is refused with a message and takes no row.
int CmdZahyoList::SetName(int row, const CString& text)
{
    VCadZahyo& z = m_pDlg->Zahyo();
    VSurvCompGetPtName search;
    search.Init(&z);
    search.SrchPtName(text, 0);
    VRect area;
    int found = 0, set = 0;
    int r = row;
    for (int i = 0; i < search.GetNum(); ++i) {
        const CString name = search.GetName(i);
        if (!IsCreatePtNo(name, r + 1, 0)) continue;
        if (!m_pDlg->Point(r)) {
            CreatePtNo(r + 1);
            if (!m_pDlg->Point(r)) break;
        }
        VCPartsElm* point = m_pDlg->Point(r);
        VRect ext;
        if (m_pDlg->Extent(point, &ext)) Unite(&area, &found, ext);
        VCadChgZahyo(point, nullptr, &name, nullptr, nullptr, nullptr, nullptr);
        if (m_pDlg->Extent(point, &ext)) Unite(&area, &found, ext);
        ++set;
        SyncRows();
        ReDraw(r, -1);
        ++r;
    }
    if (!set) return 0;
    if (found) m_pDlg->Redraw(area);
    return 1;
}

int CmdZahyoList::SetCoord(int row, int column, const CString& text)
{
    VCPartsElm* point = m_pDlg->Point(row);
    if (!point || text.IsEmpty()) return 1;
    VPt pos{0, 0};
    if (const VPoint* p = m_pDlg->Zahyo().GetPt(row)) pos = p->pt;
    (column == 2 ? pos.x : pos.y) = VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCmdCalcNum::Coord);
    VRect area;
    int found = 0;
    VRect ext;
    if (m_pDlg->Extent(point, &ext)) Unite(&area, &found, ext);
    m_pDlg->MovePoint(point, pos);
    if (m_pDlg->Extent(point, &ext)) Unite(&area, &found, ext);
    if (found) m_pDlg->Redraw(area, true);
    ReDraw(row, -1);
    return 1;
}

// An emptied height cell removes the height.
int CmdZahyoList::SetHeight(int row, const CString& text)
{
    VCPartsElm* point = m_pDlg->Point(row);
    if (!point) return 1;
    if (text.IsEmpty()) {
        VCDataDelH(point, -1);
    } else {
        const double h = VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCmdCalcNum::Coord);
        VCadChgZahyo(point, nullptr, nullptr, nullptr, &h, nullptr, nullptr);
    }
    ReDraw(row, 4);
    return 1;
}

int CmdZahyoList::ToggleShown(int row)
{
    VCPartsElm* point = m_pDlg->Point(row);
    if (!point) return 0;
    point->SetFlag(ZAHYO_FLAG_HIDE, point->IsFlagOk(ZAHYO_FLAG_HIDE) ? 3 : 1);
    VRect box;
    if (point->GetRect().Get(&box)) m_pDlg->Redraw(m_pDlg->Grown(box));
    ReDraw(row, 5);
    return 1;
}

// The name that follows the one above, where the document names rows on.
CString CmdZahyoList::NextName(int row)
{
    const int step = VCmdCalcPtNameStep(m_pDlg->GetDocMgr());
    if (row <= 0 || step == 0) return CString();
    VCadZahyo& z = m_pDlg->Zahyo();
    const CString* above = z.GetRec(row - 1) ? z.GetName(row - 1) : nullptr;
    return above ? z.NextPtName(*above, step == 1 ? 1 : 0) : CString();
}

// The points of the selected rows stand out in the view while the command runs.
void CmdZahyoList::ChgSelect(int row, int selected)
{
    if (m_pDlg->m_IsListJob) return;
    VCPartsElm* point = m_pDlg->Point(row);
    if (!point) return;
    const bool on = point->IsFlagOk(ZAHYO_FLAG_HILITE) != 0;
    if (selected && !on) point->SetFlag(ZAHYO_FLAG_HILITE, 1);
    if (!selected && on) point->SetFlag(ZAHYO_FLAG_HILITE, 3);
    VSurvCompElmDraw(m_pDlg->GetDocMgr(), point, -1);
}

void CmdZahyoList::RClick(int row, int column)
{
    if (column != 5) return;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kMenuShow, "表示");
    menu.AppendMenu(MF_STRING, kMenuHide, "非表示");
    CRect cell;
    QPoint at = QCursor::pos();
    if (GetRect(row, column, cell)) at = QPoint(cell.left, cell.bottom);
    const int id =
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD, at.x(), at.y(), this);
    if (id == kMenuShow || id == kMenuHide) m_pDlg->ShowRows(id == kMenuShow);
}

int CmdZahyoList::IsDelete() { return m_pDlg->m_IsDelete; }

void CmdZahyoList::ErasePoints(int row, int count)
{
    VCadZahyo& z = m_pDlg->Zahyo();
    VDocMgr* man = m_pDlg->GetDocMgr();
    VCBlk* blk = z.GetZahyoBlk();
    VRect area;
    int found = 0;
    for (int r = row; r < row + count; ++r) {
        VCPartsElm* point = m_pDlg->Point(r);
        if (!point) continue;
        VRect ext;
        if (m_pDlg->Extent(point, &ext)) Unite(&area, &found, ext);
        z.DelData(r);
        if (man) man->DelSelBuff(point, 1, man->GetAttr(-1), ClientToPaper(man));
        if (blk) blk->DelData(point);
    }
    if (found) m_pDlg->Redraw(area, true);
}

void CmdZahyoList::VListJobStart(int) { m_pDlg->m_IsListJob = 1; }
void CmdZahyoList::VListJobEnd(int) { m_pDlg->m_IsListJob = 0; }

// ---- the dialog

CmdZahyoDlg::CmdZahyoDlg() : VCmdCalcDlgBase(kTemplate, nullptr)
{
    const UINT buttons[] = {ZAHYO_BTN_END, ZAHYO_BTN_DELETE, ZAHYO_BTN_SHOW, ZAHYO_BTN_HIDE};
    for (int i = 0; i < 4; ++i) m_BtnId[i] = buttons[i];
}

CmdZahyoDlg::~CmdZahyoDlg() { delete m_List.data(); }

QWidget* CmdZahyoDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != kIdGrid) return nullptr;
    m_List = new CmdZahyoList(this, parent);
    return m_List.data();
}

BOOL CmdZahyoDlg::OnInitDialog()
{
    VCmdCalcDlgBase::OnInitDialog();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (m_List) {
        m_List->InitList();
        m_List->SetCurPos(0, 1);
    }
    return TRUE;
}

BOOL CmdZahyoDlg::DestroyWindow()
{
    if (m_List) m_List->EndBaseList();
    return VCmdCalcDlgBase::DestroyWindow();
}

// The grid keeps its corner and fills the panel down to a margin as wide as its left one.
void CmdZahyoDlg::resizeEvent(QResizeEvent* event)
{
    VCmdCalcDlgBase::resizeEvent(event);
    if (!m_List) return;
    const QRect r = m_List->geometry();
    const int margin = r.left();
    m_List->setGeometry(margin, r.top(), std::max(0, width() - 2 * margin), std::max(0, height() - r.top() - margin));
}

void CmdZahyoDlg::OnVCCDBaseCommand(UINT id)
{
    switch (id) {
    case ZAHYO_BTN_END:
        if (VCanvas* view = ViewOf(m_pDocMgr)) view->CmdQuit(-1);
        break;
    case ZAHYO_BTN_DELETE: DeleteRows(); break;
    case ZAHYO_BTN_SHOW: ShowRows(true); break;
    case ZAHYO_BTN_HIDE: ShowRows(false); break;
    default: break;
    }
}

VCPartsElm* CmdZahyoDlg::Point(int row)
{
    // The table indexes the page's own point records; changing one goes through its record.
    return const_cast<VCPartsElm*>(dynamic_cast<const VCPartsElm*>(m_Zahyo.GetRec(row)));
}

int CmdZahyoDlg::Extent(const VGdbRec* rec, VRect* out) const
{
    if (!rec || !m_pDocMgr) return 0;
    return VCadDocGetRect(rec, out, m_pDocMgr->GetAttr(-1), ClientToPaper(m_pDocMgr));
}

void CmdZahyoDlg::Redraw(const VRect& area, bool dispArea)
{
    if (!m_pDocMgr) return;
    m_pDocMgr->InvalidateEdit(area);
    if (dispArea)
        if (VCanvas* view = ViewOf(m_pDocMgr)) VCadDocSetDispArea(view, m_pDocMgr->GetCadPage(-1));
}

void CmdZahyoDlg::MovePoint(VCPartsElm* point, const VPt& pos)
{
    VCElmAttr attr;
    int layer = 0;
    if (const VCmdCalcPrintElmJkn* jkn = m_pDocMgr ? m_pDocMgr->GetCalcPrintElmJkn(0) : nullptr) {
        attr = jkn->plot.attr;
        layer = jkn->plot.layer;
    }
    VCmdCalcGetVCElmAttr(nullptr, &attr, 1);
    VCadChgZahyo(point, nullptr, nullptr, &pos, nullptr, &attr, &layer);
}

void CmdZahyoDlg::GoRow(int row)
{
    if (!m_List) return;
    const int column = m_List->GetCurCol() >= 0 ? m_List->GetCurCol() : 1;
    m_List->setFocus();
    m_List->SetCurPos(row, column);
}

// A new point at the click: the cursor's row when it has none, else the next number.
void CmdZahyoDlg::AddPtFromClick(const VPt& user)
{
    if (!m_List) return;
    int n = static_cast<int>(m_Zahyo.GetLastPtNo()) + 1;
    const int cur = m_List->GetCurRec();
    if (cur >= 0 && !Point(cur)) n = cur + 1;
    m_List->CreatePtNo(n);
    VCPartsElm* point = Point(n - 1);
    if (!point) return;
    const CString empty;
    VCadChgZahyo(point, nullptr, &empty, nullptr, nullptr, nullptr, nullptr);
    MovePoint(point, user);
    VRect ext;
    if (Extent(point, &ext)) Redraw(ext, true);
    m_List->SyncRows();
    m_List->ReDraw(n - 1, -1);
    GoRow(n - 1);
}

void CmdZahyoDlg::ChgPtFromClick(const VPt& user)
{
    const int row = m_List ? m_List->GetCurRec() : -1;
    VCPartsElm* point = row >= 0 ? Point(row) : nullptr;
    if (!point) return;
    VRect area, ext;
    int found = 0;
    if (Extent(point, &ext)) Unite(&area, &found, ext);
    MovePoint(point, user);
    m_List->ReDraw(row, 2);
    m_List->ReDraw(row, 3);
    if (Extent(point, &ext)) Unite(&area, &found, ext);
    if (found) Redraw(area, true);
    GoRow(row);
}

void CmdZahyoDlg::ShowRows(bool show)
{
    if (!m_List) return;
    const int n = m_List->GetSelectCnt();
    std::vector<int> rows(static_cast<size_t>(std::max(n, 0)));
    if (n > 0) m_List->GetSelect(n, rows.data());
    VRect area;
    int found = 0;
    for (int row : rows) {
        VCPartsElm* point = Point(row);
        if (!point) continue;
        m_Zahyo.SetFlag(row, ZAHYO_FLAG_HIDE, show ? 3 : 1);
        m_List->ReDraw(row, 5);
        VRect box;
        if (point->GetRect().Get(&box)) Unite(&area, &found, box);
    }
    if (found) Redraw(Grown(area));
}

// Ten device pixels around a stored box, so that marks drawn beyond it go as well.
VRect CmdZahyoDlg::Grown(const VRect& box) const
{
    const VMatrix* cp = ClientToPaper(m_pDocMgr);
    const double grow = 10.0 * (cp ? cp->GetScaleX() : 1.0);
    VRect r = box;
    r.x1 -= grow;
    r.y1 -= grow;
    r.x2 += grow;
    r.y2 += grow;
    return r;
}

void CmdZahyoDlg::DeleteRows()
{
    if (!m_List) return;
    if (VMessageBox(this, "座標を削除してよろしいですか。", "座標削除", MB_OKCANCEL | MB_ICONERROR) != IDOK) return;
    m_IsDelete = 1;
    m_List->DeleteRec();
    m_IsDelete = 0;
}

int CmdZahyoDlg::ClearHighlights(VRect* area)
{
    int found = 0;
    for (int i = 0; i < m_Zahyo.GetNum(); ++i) {
        VCPartsElm* point = Point(i);
        if (!point || !point->IsFlagOk(ZAHYO_FLAG_HILITE)) continue;
        point->SetFlag(ZAHYO_FLAG_HILITE, 3);
        VRect ext;
        if (Extent(point, &ext)) Unite(area, &found, ext);
    }
    return found;
}

// ---- the command

VCadOpsZahyo::VCadOpsZahyo(VDocMgr* manager) : VCmdCalcEventBase(manager)
{
    SetCEFlag(static_cast<BYTE>(GetCEFlag() | 1));
    m_Dlg.SetDocMgr(manager);
}

VCadOpsZahyo::~VCadOpsZahyo()
{
    if (m_Dlg.IsCreated()) m_Dlg.DestroyWindow();
}

void VCadOpsZahyo::Begin()
{
    VDocMgr* man = GetCmdMan();
    VCanvas* view = ViewOf(man);
    VCCdb* cdb = man ? man->GetCdb(-1) : nullptr;
    m_Dlg.Zahyo().Init(cdb);
    VCGrp* grp = cdb ? VCadGetCalcGrp(cdb) : nullptr;
    if (!grp || !VCadGetZahyoBlk(grp)) {
        VMessageBox(view, "座標データが存在しません？", "座標管理", MB_OK);
        if (view) view->CmdQuit(-1);
        return;
    }
    man->DelSelBuff(nullptr, 1, man->GetAttr(-1), ClientToPaper(man));
    m_SaveMatNo = man->GetNowMatNo();
    man->SetNowMatNo(VCadGetCalcMatNo(cdb));
    VCmdCalcEventBase::Begin();
    m_Begun = true;
    man->LoadRegLayout("CmdZahyo1", CString());
    man->SetPanelText(VDOCMGR_PANEL_CMD1, GetCalcName());
    man->SetMessageText("[座標管理] CTRL+ｸﾘｯｸ:追加 SHIFT+ｸﾘｯｸ:変更。");
}

void VCadOpsZahyo::End()
{
    if (!m_Begun) return;
    m_Begun = false;
    VDocMgr* man = GetCmdMan();
    VCanvas* view = ViewOf(man);
    VRect area;
    if (m_Dlg.ClearHighlights(&area)) man->InvalidateEdit(area);
    man->DelSelBuff(nullptr, 1, man->GetAttr(-1), ClientToPaper(man));
    man->SaveRegLayout("CmdZahyo1");
    VCmdCalcEventBase::End();
    if (m_Dlg.IsCreated()) m_Dlg.DestroyWindow();
    if (m_SaveMatNo != -2) man->SetNowMatNo(m_SaveMatNo);
    if (view) VCadDocSetDispArea(view, man->GetCadPage(-1));
}

void VCadOpsZahyo::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VCmdCalcEventBase::OnMouseEvent(msg, keys, paper, user);
    VDocMgr* man = GetCmdMan();
    VCanvas* view = ViewOf(man);
    if (msg == WM_RBUTTONDOWN) {
        if (view) view->CmdQuit(-1);
        return;
    }
    if (msg != WM_LBUTTONDOWN) return;
    const VDOCMGR_EXEMSGID_GetLBDInfoDef* lbd = man ? man->GetLBDInfo() : nullptr;
    const bool snapped = lbd && lbd->found;
    if ((view && view->IsKeyDown(VK_CONTROL)) || (snapped && (lbd->flags & VDOCMGR_LBD_CTRL))) {
        m_Dlg.AddPtFromClick(user);
    } else if ((view && view->IsKeyDown(VK_SHIFT)) || (snapped && (lbd->flags & VDOCMGR_LBD_SHIFT))) {
        m_Dlg.ChgPtFromClick(user);
    } else {
        double dist = 0.0;
        const int row = m_Dlg.Zahyo().Srch(paper, &dist);
        if (row >= 0) m_Dlg.GoRow(row);
    }
}

void VCadOpsZahyo::OnViewCommand(UINT id)
{
    CmdZahyoList* grid = m_Dlg.GetList();
    switch (id) {
    case VCMD_EDIT_COPY:
        if (grid) grid->Copy();
        return;
    case VCMD_EDIT_CUT:
        if (grid) grid->Cut();
        return;
    case VCMD_EDIT_PASTE:
        if (grid) grid->Paste();
        return;
    default: VCmdCalcEventBase::OnViewCommand(id);
    }
}

void VCadOpsZahyo::OnUpdateViewCommand(CCmdUI* ui)
{
    if (!ui) return;
    const UINT id = ui->m_nID;
    if (id == VCMD_EDIT_COPY || id == VCMD_EDIT_CUT || id == VCMD_EDIT_PASTE) {
        ui->Enable(TRUE);
        return;
    }
    VCmdCalcEventBase::OnUpdateViewCommand(ui);
}

void VCadOpsZahyo::OnCmdMessage(UINT code, WPARAM w, LPARAM l)
{
    if (code == VCMD_MSG_ROUNDING)
        if (CmdZahyoList* grid = m_Dlg.GetList()) grid->viewport()->update();
    VCmdCalcEventBase::OnCmdMessage(code, w, l);
}

void VCadOpsZahyo::ButtonMouseMoveRun(UINT id)
{
    if (id != 1) return;
    if (VCanvas* view = ViewOf(GetCmdMan())) view->CmdQuit(-1);
}

int VCadOpsZahyo::GetCmdPanelType(UINT pane)
{
    return pane == VDOCMGR_PANEL_CMD1 ? VCMDCALC_PANEL_USER : VCMDCALC_PANEL_NONE;
}

CWnd* VCadOpsZahyo::GetCmdPanelAttachUserWnd(UINT pane)
{
    if (pane != VDOCMGR_PANEL_CMD1 || !m_Dlg.Create()) return nullptr;
    return &m_Dlg;
}
