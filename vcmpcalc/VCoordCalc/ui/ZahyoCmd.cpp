/*
 * Runs a table of coordinate points beside the view, where row index r stands for point number r +
 * 1. The command object owns the dialog, the dialog owns the point table, and the grid edits the
 * point records through both. Begin binds the table to the document's database; after that typed
 * cells, buttons and clicks in the view change the records directly. Changes that alter the
 * drawing collect the paper area they touch and then redraw it. End takes the highlights off the
 * records before the window is destroyed.
 */
#include "ZahyoCmd.h"

#include "CRect.h"
#include "VCElmAttr.h"
#include "VCadCalcGrp.h"
#include "VCadData.h"
#include "VCalcGridNames.h"
#include "VCanvas.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPopupMenu.h"
#include "VCmdIds.h"
#include "VDialogTemplate.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VRect.h"
#include "VSurvCompElmEntry.h"
#include "VWinMsg.h"

#include <QCursor>

#include <vector>

namespace {

// Both ids are nonzero because RClick takes a 0 from the popup as no choice.
constexpr UINT kMenuShow = 101;
constexpr UINT kMenuHide = 102;

const VDlgItem kItems[] = {
    {ZAHYO_BTN_END, VDlgKind::Button, 7, 3, 38, 22, "終了", VDS_TABSTOP},
    {ZAHYO_BTN_DELETE, VDlgKind::Button, 46, 3, 38, 22, "削除", VDS_TABSTOP},
    {ZAHYO_BTN_SHOW, VDlgKind::Button, 85, 3, 38, 22, "表示", VDS_TABSTOP},
    {ZAHYO_BTN_HIDE, VDlgKind::Button, 124, 3, 38, 22, "非表示", VDS_TABSTOP},
    {kVCmdCalcSideGridId, VDlgKind::Custom, 7, 27, 173, 282, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
};
// The 5 is the number of entries in kItems and has to follow when a control is added or removed.
const VDlgTemplate kTemplate{190, 316, nullptr, "MS UI Gothic", 10, 0, kItems, 5};

VCanvas* ViewOf(VDocMgr* man) { return man ? man->GetView() : nullptr; }
// Null without a view; AddMarks then works with a scale of 1.
const VMatrix* ClientToPaper(VDocMgr* man)
{
    VCanvas* view = ViewOf(man);
    return view ? &view->CPMat() : nullptr;
}

} // namespace

// ---- the grid

CmdZahyoList::CmdZahyoList(CmdZahyoDlg* dlg, QWidget* parent)
    : VCalcGrid(dlg->GetDocMgr(), &dlg->Zahyo(), parent), m_pDlg(dlg)
{}

void CmdZahyoList::InitList()
{
    constexpr BYTE kCoord = CCBLIST_COL_KETAKOTEI | CCBLIST_COL_NUMBER | CCBLIST_COL_COORD;
    // The callbacks below are stored and outlive this function, so they copy coord and axis. The
    // table may be held by reference because it is the dialog's member and not a local.
    VCadZahyo& z = m_pDlg->Zahyo();
    auto coord = [this](const double& v) { return VCmdCalcCoordText(m_pDlg->GetDocMgr(), v); };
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
        .Shows([&z](int row) { return z.GetName(row); })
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
    // The count is the largest point number and not the number of points, so unused numbers in
    // between keep their rows.
    rows.count = [&z] { return static_cast<int>(z.GetLastPtNo()); };
    // A row is a point number: a new one has no point until a name or a click makes it.
    rows.insert = [](int, int) {};
    rows.erase = [this](int row, int count) { ErasePoints(row, count); };
    rows.keep = true;
    const int last = rows.count();
    // The order of this list fixes the column numbers used by the other methods: 1 name, 2 X, 3 Y,
    // 4 height, 5 shown. The last argument is 1000 while the largest number is below 1000, and 100
    // more than that number from there on, so 1000 gives 1100.
    InitGrid("座標管理", {no, name, xy("X座標", &VPt::x, 2), xy("Y座標", &VPt::y, 3), height, shown}, std::move(rows),
             last < 1000 ? 1000 : last + 100);
    // Rows are deleted only through 削除, which asks first.
    SetRowDelete(false);
}

// A typed name may be a numbered range: each name takes a row from the edited one on; a name
// another point bears is refused with a message and takes no row.
int CmdZahyoList::SetName(int row, const CString& text)
{
    VCmdCalcRedrawArea area = m_pDlg->Area();
    // A number whose point cannot be made takes no name, nor does any after it.
    bool failed = false;
    const int ok = VCalcGridTakeSomeNames(*this, text, 0, row, [&](int at, const VCalcGridName& found) {
        // The row index is zero-based while these calls take the point number: row 4 asks for
        // point 5.
        if (failed || !IsCreatePtNo(found.name, at + 1, 0)) return false;
        if (!m_pDlg->Point(at)) CreatePtNo(at + 1);
        // Looked up again after CreatePtNo, because a failure shows only as a row that still has
        // no point.
        VCPartsElm* point = m_pDlg->Point(at);
        failed = !point;
        if (failed) return false;
        // Measured before and after the rename, so the redraw covers the point with its old name
        // as well as with the new one.
        area.Add(point);
        m_pDlg->Zahyo().ChgName(at, found.name);
        area.Add(point);
        return true;
    });
    if (ok) area.Redraw();
    return ok;
}

// An empty text or a row without a point counts as handled but changes nothing.
int CmdZahyoList::SetCoord(int row, int column, const CString& text)
{
    VCPartsElm* point = m_pDlg->Point(row);
    if (!point || text.IsEmpty()) return 1;
    // Starts from the stored position so that the other axis keeps its value: 15 typed into column
    // 3 of a point at (10, 20) moves it to (10, 15).
    VPt pos{0, 0};
    if (const VPoint* p = m_pDlg->Zahyo().GetPt(row)) pos = p->pt;
    (column == 2 ? pos.x : pos.y) = VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCmdCalcNum::Coord);
    m_pDlg->MovePoint(point, pos);
    ReDraw(row, -1);
    return 1;
}

// An emptied height cell removes the height.
int CmdZahyoList::SetHeight(int row, const CString& text)
{
    VCPartsElm* point = m_pDlg->Point(row);
    if (!point) return 1;
    // Tested before the text is read as a number, so that clearing a height and typing 0 stay
    // different.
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
    // The second argument of SetFlag is the operation: 1 sets the flag and 3 clears it, so a
    // hidden point gets 3.
    point->SetFlag(ZAHYO_FLAG_HIDE, point->IsFlagOk(ZAHYO_FLAG_HIDE) ? 3 : 1);
    VCmdCalcRedrawArea area = m_pDlg->Area();
    m_pDlg->AddMarks(&area, point);
    area.Redraw();
    ReDraw(row, 5);
    return 1;
}

// The name that follows the one above, where the document names rows on.
CString CmdZahyoList::NextName(int row)
{
    const int step = VCmdCalcPtNameStep(m_pDlg->GetDocMgr());
    // Row 0 has nothing above it to continue, and a row above without a record proposes nothing
    // either.
    if (row <= 0 || step == 0) return CString();
    VCadZahyo& z = m_pDlg->Zahyo();
    return z.GetRec(row - 1) ? z.NextPtName(z.GetName(row - 1), step == 1 ? 1 : 0) : CString();
}

// The points of the selected rows stand out in the view while the command runs.
void CmdZahyoList::ChgSelect(int row, int selected)
{
    if (m_InJob) return;
    VCPartsElm* point = m_pDlg->Point(row);
    if (!point) return;
    const bool on = point->IsFlagOk(ZAHYO_FLAG_HILITE) != 0;
    // The mark lives on the point record and not in the grid, so ClearHighlights has to remove it
    // when the command ends.
    if (selected && !on) point->SetFlag(ZAHYO_FLAG_HILITE, 1);
    if (!selected && on) point->SetFlag(ZAHYO_FLAG_HILITE, 3);
    VSurvCompElmDraw(m_pDlg->GetDocMgr(), point, -1);
}

// The choice applies to all selected rows, not just the one clicked. The menu opens under the
// cell, or at the mouse when the cell has no rectangle.
void CmdZahyoList::RClick(int row, int column)
{
    if (column != 5) return;
    CRect cell;
    QPoint at = QCursor::pos();
    if (GetRect(row, column, cell)) at = QPoint(cell.left, cell.bottom);
    const UINT id = VCmdCalcPopupMenu(this, at, {{kMenuShow, "表示"}, {kMenuHide, "非表示"}});
    if (id) m_pDlg->ShowRows(id == kMenuShow);
}

void CmdZahyoList::ErasePoints(int row, int count)
{
    VCadZahyo& z = m_pDlg->Zahyo();
    VDocMgr* man = m_pDlg->GetDocMgr();
    VCBlk* blk = z.GetZahyoBlk();
    VCmdCalcRedrawArea area = m_pDlg->Area();
    // Counting upwards works because deleting a point does not shift the rows after it.
    for (int r = row; r < row + count; ++r) {
        VCPartsElm* point = m_pDlg->Point(r);
        if (!point) continue;
        // The order matters: the point is measured while it is still there, and the block deletes
        // it last because the calls before still use the pointer.
        area.Add(point);
        z.DelData(r);
        if (man) man->DelSelBuff(point, 1, man->GetAttr(-1), ClientToPaper(man));
        if (blk) blk->DelData(point);
    }
    area.Redraw(true);
}

void CmdZahyoList::VListJobStart(int) { m_InJob = true; }
void CmdZahyoList::VListJobEnd(int) { m_InJob = false; }

// ---- the dialog

CmdZahyoDlg::CmdZahyoDlg() : VCmdCalcSideDlg(kTemplate)
{
    // This list, the loop bound and the button entries in kItems have to change together.
    const UINT buttons[] = {ZAHYO_BTN_END, ZAHYO_BTN_DELETE, ZAHYO_BTN_SHOW, ZAHYO_BTN_HIDE};
    for (int i = 0; i < 4; ++i) m_BtnId[i] = buttons[i];
}

// GetList casts the grid to CmdZahyoList without a check, so no other class may be created here.
CmdCalcBaseList* CmdZahyoDlg::MakeGrid(QWidget* parent) { return new CmdZahyoList(this, parent); }

void CmdZahyoDlg::InitGrid()
{
    GetList()->InitList();
    GetList()->SetCurPos(0, 1);
}

void CmdZahyoDlg::OnVCCDBaseCommand(UINT id)
{
    switch (id) {
    case ZAHYO_BTN_END:
        // The window is not closed here; that is left to VCadOpsZahyo::End.
        if (VCanvas* view = ViewOf(m_pDocMgr)) view->CmdQuit(-1);
        break;
    case ZAHYO_BTN_DELETE: DeleteRows(); break;
    case ZAHYO_BTN_SHOW: ShowRows(true); break;
    case ZAHYO_BTN_HIDE: ShowRows(false); break;
    default: break;
    }
}

// A missing record and a record of another type both give null, so callers need a single test.
VCPartsElm* CmdZahyoDlg::Point(int row)
{
    // The table indexes the page's own point records; changing one goes through its record.
    return const_cast<VCPartsElm*>(dynamic_cast<const VCPartsElm*>(m_Zahyo.GetRec(row)));
}

VCmdCalcRedrawArea CmdZahyoDlg::Area() const { return VCmdCalcRedrawArea(m_pDocMgr, ClientToPaper(m_pDocMgr)); }

void CmdZahyoDlg::MovePoint(VCPartsElm* point, const VPt& pos)
{
    VCmdCalcRedrawArea area = Area();
    // Added here at the old place and again after the change at the new one, so both are redrawn.
    area.Add(point);
    VCElmAttr attr;
    int layer = 0;
    VCmdCalcPointStyle(m_pDocMgr, 0, &attr, &layer);
    VCadChgZahyo(point, nullptr, nullptr, &pos, nullptr, &attr, &layer);
    area.Add(point);
    area.Redraw(true);
}

void CmdZahyoDlg::GoRow(int row)
{
    CmdZahyoList* grid = GetList();
    if (!grid) return;
    // Keeps the current column, so from column 3 the cursor lands on the Y of the new row; without
    // a current column it takes the name.
    const int column = grid->GetCurCol() >= 0 ? grid->GetCurCol() : 1;
    grid->setFocus();
    grid->SetCurPos(row, column);
}

// A new point at the click: the cursor's row when it has none, else the next number.
void CmdZahyoDlg::AddPtFromClick(const VPt& user)
{
    CmdZahyoList* grid = GetList();
    if (!grid) return;
    // With points up to 12 and the cursor on an occupied row the new number is 13; with the cursor
    // on empty row index 4 it is 5.
    int n = static_cast<int>(m_Zahyo.GetLastPtNo()) + 1;
    const int cur = grid->GetCurRec();
    if (cur >= 0 && !Point(cur)) n = cur + 1;
    grid->CreatePtNo(n);
    VCPartsElm* point = Point(n - 1);
    if (!point) return;
    m_Zahyo.ChgName(n - 1, CString());
    MovePoint(point, user);
    // The new number may lie past the last row, so the rows are brought up to date before the row
    // is drawn and the cursor moves there.
    grid->SyncRows();
    grid->ReDraw(n - 1, -1);
    GoRow(n - 1);
}

void CmdZahyoDlg::ChgPtFromClick(const VPt& user)
{
    CmdZahyoList* grid = GetList();
    const int row = grid ? grid->GetCurRec() : -1;
    VCPartsElm* point = row >= 0 ? Point(row) : nullptr;
    if (!point) return;
    MovePoint(point, user);
    // A click carries no height, so only the X and Y cells are redrawn.
    grid->ReDraw(row, 2);
    grid->ReDraw(row, 3);
    GoRow(row);
}

void CmdZahyoDlg::ShowRows(bool show)
{
    CmdZahyoList* grid = GetList();
    if (!grid) return;
    const int n = grid->GetSelectCnt();
    // Clamped because a negative count converted to size_t would ask for a huge vector.
    std::vector<int> rows(static_cast<size_t>(std::max(n, 0)));
    if (n > 0) grid->GetSelect(n, rows.data());
    VCmdCalcRedrawArea area = Area();
    for (int row : rows) {
        VCPartsElm* point = Point(row);
        if (!point) continue;
        // Sets the wanted state instead of toggling, so a mixed selection ends up uniform.
        m_Zahyo.SetFlag(row, ZAHYO_FLAG_HIDE, show ? 3 : 1);
        grid->ReDraw(row, 5);
        AddMarks(&area, point);
    }
    area.Redraw();
}

// Ten device pixels around the point's stored box, so that marks drawn beyond it go as well.
void CmdZahyoDlg::AddMarks(VCmdCalcRedrawArea* area, VCPartsElm* point) const
{
    VRect b;
    if (!point->GetRect().Get(&b)) return;
    const VMatrix* cp = ClientToPaper(m_pDocMgr);
    // The margin is converted to paper units: at a scale of 0.05 the box grows by 0.5 on each
    // side.
    const double grow = 10.0 * (cp ? cp->GetScaleX() : 1.0);
    area->Add(VRect(b.x1 - grow, b.y1 - grow, b.x2 + grow, b.y2 + grow));
}

void CmdZahyoDlg::DeleteRows()
{
    CmdZahyoList* grid = GetList();
    if (!grid) return;
    if (VMessageBox(this, "座標を削除してよろしいですか。", "座標削除", MB_OKCANCEL | MB_ICONERROR) != IDOK) return;
    grid->DeleteSelected();
}

void CmdZahyoDlg::ClearHighlights()
{
    VCmdCalcRedrawArea area = Area();
    // Goes by the flags on the records, so the result does not depend on what is selected at the
    // end.
    for (int i = 0; i < m_Zahyo.GetNum(); ++i) {
        VCPartsElm* point = Point(i);
        if (!point || !point->IsFlagOk(ZAHYO_FLAG_HILITE)) continue;
        point->SetFlag(ZAHYO_FLAG_HILITE, 3);
        area.Add(point);
    }
    area.Redraw();
}

// ---- the command

VCadOpsZahyo::VCadOpsZahyo(VDocMgr* manager) : VCmdCalcEventBase(manager)
{
    SetCEFlag(static_cast<BYTE>(GetCEFlag() | 1));
    // Has to precede the creation of the dialog's grid, whose constructor takes the manager from
    // the dialog.
    m_Dlg.SetDocMgr(manager);
}

VCadOpsZahyo::~VCadOpsZahyo()
{
    // Covers a command that is deleted while its window still exists.
    if (m_Dlg.IsCreated()) m_Dlg.DestroyWindow();
}

void VCadOpsZahyo::Begin()
{
    VDocMgr* man = GetCmdMan();
    VCanvas* view = ViewOf(man);
    VCCdb* cdb = man ? man->GetCdb(-1) : nullptr;
    m_Dlg.Zahyo().Init(cdb);
    VCGrp* grp = cdb ? VCadGetCalcGrp(cdb) : nullptr;
    // This exit comes before BeginOnCalcMat; End tests IsBegun before it undoes anything.
    if (!grp || !VCadGetZahyoBlk(grp)) {
        VMessageBox(view, "座標データが存在しません？", "座標管理", MB_OK);
        if (view) view->CmdQuit(-1);
        return;
    }
    BeginOnCalcMat("CmdZahyo1");
    // man needs no test here: a group can only have come from a database, and the database from
    // man.
    man->SetPanelText(VDOCMGR_PANEL_CMD1, GetCalcName());
    man->SetMessageText("[座標管理] CTRL+ｸﾘｯｸ:追加 SHIFT+ｸﾘｯｸ:変更。");
    // Keys typed as the table opens go into its grid, as in every calculation.
    if (CmdZahyoList* grid = m_Dlg.GetList()) grid->setFocus(Qt::OtherFocusReason);
}

void VCadOpsZahyo::End()
{
    if (!IsBegun()) return;
    // Measures and redraws through the view's matrix, so it runs before RestoreMat.
    m_Dlg.ClearHighlights();
    EndOnCalcMat("CmdZahyo1");
    if (m_Dlg.IsCreated()) m_Dlg.DestroyWindow();
    RestoreMat();
    VCmdCalcSetDispArea(GetCmdMan());
}

void VCadOpsZahyo::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VCmdCalcEventBase::OnMouseEvent(msg, keys, paper, user);
    if (msg == WM_RBUTTONDOWN) {
        if (VCanvas* view = ViewOf(GetCmdMan())) view->CmdQuit(-1);
        return;
    }
    if (msg != WM_LBUTTONDOWN) return;
    switch (GetClickKind()) {
    // Points are created and moved in user coordinates, while the search for a clicked point takes
    // paper coordinates.
    case CLICK_CTRL: m_Dlg.AddPtFromClick(user); break;
    case CLICK_SHIFT: m_Dlg.ChgPtFromClick(user); break;
    default: {
        double dist = 0.0;
        const int row = m_Dlg.Zahyo().Srch(paper, &dist);
        if (row >= 0) m_Dlg.GoRow(row);
    }
    }
}

void VCadOpsZahyo::OnViewCommand(UINT id)
{
    // Edit commands belong to the grid and do not reach the base class, even when there is no
    // grid.
    if (!CmdCalcBaseList::IsEditCmd(id)) {
        VCmdCalcEventBase::OnViewCommand(id);
    } else if (CmdZahyoList* grid = m_Dlg.GetList()) {
        grid->RunEditCmd(id);
    }
}

void VCadOpsZahyo::OnUpdateViewCommand(CCmdUI* ui)
{
    // Uses the same test as OnViewCommand, so the commands enabled here are those sent to the
    // grid.
    if (ui && CmdCalcBaseList::IsEditCmd(ui->m_nID))
        ui->Enable(TRUE);
    else if (ui)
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
    // 1 is the id that GetRButtonMouseMoveCmdID gives for its only item.
    if (id != 1) return;
    if (VCanvas* view = ViewOf(GetCmdMan())) view->CmdQuit(-1);
}

int VCadOpsZahyo::GetCmdPanelType(UINT pane)
{
    return pane == VDOCMGR_PANEL_CMD1 ? VCMDCALC_PANEL_USER : VCMDCALC_PANEL_NONE;
}

CWnd* VCadOpsZahyo::GetCmdPanelAttachUserWnd(UINT pane)
{
    // The dialog is created on this request. The pointer returned is to a member, so the command
    // keeps ownership.
    if (pane != VDOCMGR_PANEL_CMD1 || !m_Dlg.Create()) return nullptr;
    return &m_Dlg;
}
