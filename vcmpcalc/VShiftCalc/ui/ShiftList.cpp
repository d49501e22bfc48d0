#include "ShiftList.h"

#include "ShiftDlg.h"
#include "VCadZahyo.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"

#include <algorithm>

namespace {

constexpr BYTE kCoord = CCBLIST_COL_KETAKOTEI | CCBLIST_COL_COORD | CCBLIST_COL_NUMBER;

enum : int { BASE_NAME = 1, BASE_X = 2, BASE_Y = 3, BASE_RADIUS = 4, BASE_COUNT = 5 };

// The stored point of a number the name search found; null for a number the table no longer holds.
const VPoint* StoredPoint(VCadZahyo* table, UINT number)
{
    const int idx = number && table ? table->PtNoToIdx(number) : -1;
    return idx >= 0 ? table->GetPt(idx) : nullptr;
}

double Parse(VDocMgr* m, int kind, const CString& t)
{
    if (kind == VSHIFTCELL_COORD) return VCmdCalcReadNum(m, t, VCmdCalcNum::Coord);
    if (kind == VSHIFTCELL_ANGLE) return VCmdCalcReadNum(m, t, VCmdCalcNum::Angle);
    return VCmdCalcReadNum(m, t, VCmdCalcNum::Dist);
}

std::vector<CCBaseListColPrm> Columns(const std::vector<VShiftCol>& cols)
{
    std::vector<CCBaseListColPrm> prm;
    for (const VShiftCol& c : cols) prm.push_back({c.title, c.width, c.flags, 0});
    return prm;
}

} // namespace

// ---- the base points

VShiftBaseList::VShiftBaseList(VShiftDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_pDlg(dlg) {}

VShiftBaseData& VShiftBaseList::Elm() const { return *m_pDlg->BaseElm(); }

bool VShiftBaseList::HasCount() const { return Elm().GetID() == VSHIFT_ID_DIVPT; }

void VShiftBaseList::InitList()
{
    std::vector<VShiftCol> cols = {{"", 50, 0, 0, 0},
                                   {"測点名", 100, 0, 0, 0},
                                   {"X座標", 100, kCoord, 0, 0},
                                   {"Y座標", 100, kCoord, 0, 0},
                                   {"半径", 100, CCBLIST_COL_LOCK | CCBLIST_COL_NUMBER, 0, 0}};
    if (HasCount()) cols.push_back({"分割数", 60, CCBLIST_COL_NUMBER, 0, 0});
    Init(m_pDlg->GetDocMgr(), Elm().GetZahyo(), Elm().GetCalcName() + "1", Columns(cols));
    SetMaxCnt(2, 2);
}

int VShiftBaseList::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column)) return 0;
    return (column >= BASE_NAME && column <= BASE_Y) || (column >= BASE_RADIUS && row == 0) ? 1 : 0;
}

int VShiftBaseList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (row != 1 || column < BASE_RADIUS) return 0;
    *colour = GetCCBListBrushCol(4);
    return 1;
}

void VShiftBaseList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (row < 0 || row > 1) return;
    const VMoveBaseRec& b = Elm().Base[row];
    switch (column) {
    case 0: text = row == 0 ? "測点1" : "測点2"; break;
    case BASE_NAME: text = b.name; break;
    case BASE_X: text = Elm().ZText(b.x); break;
    case BASE_Y: text = Elm().ZText(b.y); break;
    case BASE_RADIUS:
        if (row == 0 && b.HasRadius()) text = Elm().DText(b.radius);
        break;
    case BASE_COUNT:
        if (row == 0 && HasCount()) text.Format("%d", static_cast<DivPtData&>(Elm()).DivNum[0]);
        break;
    default: break;
    }
}

int VShiftBaseList::SetItemText(int row, int column, const CString& text)
{
    CString typed = text;
    CmdCalcBaseList::SetItemText(row, column, typed);
    if (row < 0 || row > 1) return 0;
    VMoveBaseRec& b = Elm().Base[row];
    switch (column) {
    case BASE_NAME: return NameInto(row, typed);
    case BASE_X: b.x = Parse(m_pDlg->GetDocMgr(), VSHIFTCELL_COORD, typed); break;
    case BASE_Y: b.y = Parse(m_pDlg->GetDocMgr(), VSHIFTCELL_COORD, typed); break;
    case BASE_RADIUS:
        if (row != 0) return 1;
        b.radius = Parse(m_pDlg->GetDocMgr(), VSHIFTCELL_DIST, typed);
        b.flags |= VMOVE_BASE_RADIUS;
        break;
    case BASE_COUNT: {
        if (row != 0 || !HasCount()) return 1;
        const std::int32_t n = DivPtData::ReadCount(typed);
        if (n < 2 || n > 10000) {
            Elm().CalcMessageBox("分割数は２から10000までの整数を入力して下さい。", MB_OK | MB_ICONWARNING);
            return 0;
        }
        static_cast<DivPtData&>(Elm()).DivNum[0] = n;
        break;
    }
    default: return 1;
    }
    m_pDlg->BaseChanged();
    return 1;
}

// At most two stored points: the first into this row, the second into the other.
int VShiftBaseList::NameInto(int row, const CString& text)
{
    VSurvCompGetPtName search;
    search.Init(Elm().GetZahyo());
    search.SrchPtName(text, 1);
    if (search.GetNum() <= 0) return 0;
    bool moved = false;
    for (int i = 0; i < std::min(search.GetNum(), 2); ++i) {
        const int r = i == 0 ? row : 1 - row;
        VMoveBaseRec& b = Elm().Base[r];
        b.ptNo = static_cast<std::int32_t>(search.GetPtNo(i));
        b.name = search.GetName(i);
        if (const VPoint* pt = StoredPoint(Elm().GetZahyo(), search.GetPtNo(i))) {
            b.x = pt->pt.x;
            b.y = pt->pt.y;
            moved = true;
        }
        ReDrawRec(r);
    }
    if (moved)
        m_pDlg->BaseChanged();
    else
        m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

void VShiftBaseList::InitCol(int row, int column)
{
    if (row < 0 || row > 1) return;
    VMoveBaseRec& b = Elm().Base[row];
    switch (column) {
    case BASE_NAME:
        b.ptNo = 0;
        b.name.Empty();
        ReDrawRec(row);
        m_pDlg->UpdateCalcFigure(-1);
        return;
    case BASE_X: b.x = 0.0; break;
    case BASE_Y: b.y = 0.0; break;
    case BASE_RADIUS:
        if (row != 0) return;
        b.radius = 0.0;
        b.flags &= static_cast<BYTE>(~VMOVE_BASE_RADIUS);
        break;
    default: return;
    }
    m_pDlg->BaseChanged();
}

void VShiftBaseList::ChgItemFocus(int, int) { m_pDlg->SetActiveGrid(this); }

void VShiftBaseList::ReturnClick(int row, int column)
{
    if (row != 1 || column != BASE_NAME || !Elm().Base[1].name.IsEmpty()) return;
    const CString name = m_pDlg->NextName(Elm().Base[0].name, 0);
    if (!name.IsEmpty()) SetItemText(1, BASE_NAME, name);
}

// ---- the rows

VShiftRowList::VShiftRowList(VShiftDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_pDlg(dlg) {}

VShiftData& VShiftRowList::Elm() const { return m_pDlg->Elm(); }

void VShiftRowList::InitList()
{
    m_Cols = Elm().RowCols();
    for (VShiftCol& c : m_Cols) {
        if (c.kind == VSHIFTCELL_COORD) c.flags |= kCoord;
        if (c.kind == VSHIFTCELL_DIST) c.flags |= CCBLIST_COL_NUMBER;
    }
    Init(m_pDlg->GetDocMgr(), Elm().GetZahyo(), Elm().GetCalcName(), Columns(m_Cols));
    if (Elm().RowsGrow()) {
        VCalcGridRows rows;
        rows.count = [this] { return Elm().RowNum(); };
        rows.insert = [this](int at, int n) { Elm().InsertRows(at, n); };
        rows.erase = [this](int at, int n) { Elm().EraseRows(at, n); };
        BindRows(std::move(rows), [this](int change) {
            m_pDlg->MarkStale();
            if (change == VCALCGRID_ROWS_DELETED) m_pDlg->UpdateCalcFigure(-1);
        });
    }
    SetMaxCnt(Elm().RowNum(), Elm().RowsGrow() ? kVCalcGridMaxRows : Elm().RowNum());
}

void VShiftRowList::FollowRows()
{
    const int n = Elm().RowNum();
    if (!Elm().RowsGrow())
        SetMaxCnt(n, n);
    else if (n > GetCnt())
        VEditList::AddRec(n - GetCnt());
}

const VShiftCol* VShiftRowList::Col(int column) const
{
    return column >= 0 && column < static_cast<int>(m_Cols.size()) ? &m_Cols[static_cast<size_t>(column)] : nullptr;
}

bool VShiftRowList::IsResult(int column) const
{
    const VShiftCol* c = Col(column);
    return c && c->kind >= VSHIFTCELL_RCOORD;
}

int VShiftRowList::GetItemEditMode(int row, int column)
{
    const VShiftCol* c = Col(column);
    if (!c || !CmdCalcBaseList::GetItemEditMode(row, column)) return 0;
    return c->kind != VSHIFTCELL_INDEX && c->kind < VSHIFTCELL_RCOORD ? 1 : 0;
}

int VShiftRowList::GetItemPosMode(int, int column)
{
    const VShiftCol* c = Col(column);
    return !c || c->kind == VSHIFTCELL_STATION || c->kind == VSHIFTCELL_NEWNAME ? 1 : 3;
}

int VShiftRowList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (!IsResult(column)) return 0;
    *colour = GetCCBListBrushCol(2);
    return 1;
}

// Results kept from before the base changed are shown red.
int VShiftRowList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    if (IsResult(column) && row >= 0 && row < Elm().RowNum() && Elm().RowDone(row) && !Elm().IsCalc()) {
        *colour = GetCCBListFontCol(0);
        return 1;
    }
    return CmdCalcBaseList::GetItemFontColor(row, column, colour);
}

void VShiftRowList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    const VShiftCol* c = Col(column);
    if (!c || row < 0) return;
    if (c->kind == VSHIFTCELL_INDEX) {
        text.Format("%d", row + 1);
        return;
    }
    VShiftData& e = Elm();
    if (row >= e.RowNum()) return;
    switch (c->kind) {
    case VSHIFTCELL_STATION:
    case VSHIFTCELL_NEWNAME: text = e.RowName(row, c->field); break;
    case VSHIFTCELL_COORD:
        if (e.RowUsed(row)) text = e.ZText(e.RowValue(row, c->field));
        break;
    case VSHIFTCELL_DIST:
        if (e.RowUsed(row)) text = e.DText(e.RowValue(row, c->field));
        break;
    case VSHIFTCELL_ANGLE:
        if (e.RowUsed(row)) text = e.AText(e.RowValue(row, c->field));
        break;
    case VSHIFTCELL_RCOORD:
        if (e.RowDone(row)) text = e.ZText(e.RowValue(row, c->field));
        break;
    case VSHIFTCELL_RDIST:
        if (e.RowDone(row)) text = e.DText(e.RowValue(row, c->field));
        break;
    case VSHIFTCELL_RANGLE:
        if (e.RowDone(row)) text = e.AText(e.RowValue(row, c->field));
        break;
    default: break;
    }
}

int VShiftRowList::SetItemText(int row, int column, const CString& text)
{
    CString typed = text;
    CmdCalcBaseList::SetItemText(row, column, typed);
    const VShiftCol* c = Col(column);
    VShiftData& e = Elm();
    if (!c || row < 0 || c->kind == VSHIFTCELL_INDEX || c->kind >= VSHIFTCELL_RCOORD) return 1;
    if (!e.RowsGrow() && row >= e.RowNum()) return 0;
    if (c->kind == VSHIFTCELL_STATION) return StationInto(row, c->field, typed);
    if (c->kind == VSHIFTCELL_NEWNAME) return NewNamesInto(row, c->field, typed);
    if (row >= e.RowNum()) e.InsertRows(e.RowNum(), row + 1 - e.RowNum());
    e.RowValue(row, c->field) = Parse(m_pDlg->GetDocMgr(), c->kind, typed);
    BYTE& f = e.RowFlags(row);
    f = static_cast<BYTE>((f & ~VSHIFT_ROW_DONE) | VSHIFT_ROW_USED);
    FollowRows();
    ReDrawRec(row);
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

// Every stored point the text names (wildcards allowed) fills a row from this one on; a name no
// stored point bears only names the row.
int VShiftRowList::StationInto(int row, int slot, const CString& text)
{
    VShiftData& e = Elm();
    VSurvCompGetPtName search;
    search.Init(e.GetZahyo());
    search.SrchPtName(text, 1);
    if (search.GetNum() <= 0) return 0;
    m_pDlg->HoldFigure();
    for (int i = 0; i < search.GetNum(); ++i) {
        const int r = row + i;
        if (r >= e.RowNum()) e.InsertRows(e.RowNum(), r + 1 - e.RowNum());
        e.RowPtNo(r, slot) = static_cast<std::int32_t>(search.GetPtNo(i));
        e.RowName(r, slot) = search.GetName(i);
        if (const VPoint* pt = StoredPoint(e.GetZahyo(), search.GetPtNo(i))) {
            e.RowValue(r, 0) = pt->pt.x;
            e.RowValue(r, 1) = pt->pt.y;
            BYTE& f = e.RowFlags(r);
            f = static_cast<BYTE>((f & ~VSHIFT_ROW_DONE) | VSHIFT_ROW_USED);
        }
    }
    FollowRows();
    for (int i = 0; i < search.GetNum(); ++i) ReDrawRec(row + i);
    m_pDlg->UpdateCalcFigure(-1);
    m_pDlg->ReleaseFigure();
    return 1;
}

// A name or a numbered range for the new points from this row on; a name another point bears is
// taken only when the user says so, else the next name is offered to the same row.
int VShiftRowList::NewNamesInto(int row, int slot, const CString& text)
{
    VShiftData& e = Elm();
    VSurvCompGetPtName search;
    search.Init(e.GetZahyo());
    search.SrchPtName(text, 0);
    int t = row, accepted = 0;
    for (int i = 0; i < search.GetNum(); ++i) {
        if (t >= e.RowNum()) e.InsertRows(e.RowNum(), t + 1 - e.RowNum());
        if (!IsCreatePtNo(search.GetName(i), e.RowPtNo(t, slot), 1)) continue;
        e.RowPtNo(t, slot) = static_cast<std::int32_t>(search.GetPtNo(i));
        e.RowName(t, slot) = search.GetName(i);
        ++accepted;
        ++t;
    }
    FollowRows();
    for (int r = row; r < t; ++r) ReDrawRec(r);
    if (!accepted) return 0;
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

void VShiftRowList::InitCol(int row, int column)
{
    const VShiftCol* c = Col(column);
    VShiftData& e = Elm();
    if (!c || row < 0 || row >= e.RowNum()) return;
    switch (c->kind) {
    case VSHIFTCELL_STATION:
    case VSHIFTCELL_NEWNAME:
        e.RowPtNo(row, c->field) = 0;
        e.RowName(row, c->field).Empty();
        break;
    case VSHIFTCELL_COORD:
    case VSHIFTCELL_DIST:
    case VSHIFTCELL_ANGLE:
        e.RowValue(row, c->field) = 0.0;
        e.RowFlags(row) &= static_cast<BYTE>(~VSHIFT_ROW_DONE);
        break;
    default: return;
    }
    ReDrawRec(row);
    m_pDlg->UpdateCalcFigure(-1);
    m_pDlg->UpdateCalcFigure(row);
}

void VShiftRowList::ChgItemFocus(int row, int)
{
    m_pDlg->SetActiveGrid(this);
    m_pDlg->UpdateCalcFigure(row);
}

CString VShiftRowList::NextName(int row, int slot, int mode) const
{
    if (row <= 0 || row - 1 >= Elm().RowNum()) return CString();
    return m_pDlg->NextName(Elm().RowName(row - 1, slot), mode);
}

void VShiftRowList::ReturnClick(int row, int column)
{
    const VShiftCol* c = Col(column);
    if (!c || row >= Elm().RowNum() || (c->kind != VSHIFTCELL_STATION && c->kind != VSHIFTCELL_NEWNAME)) return;
    if (!Elm().RowName(row, c->field).IsEmpty()) return;
    const CString name = NextName(row, c->field, c->kind == VSHIFTCELL_NEWNAME ? 1 : 0);
    if (!name.IsEmpty()) SetItemText(row, column, name);
}

// A new row follows the names of the row above in the naming step.
void VShiftRowList::InitRec(int row)
{
    if (!Elm().RowsGrow()) return;
    for (size_t c = 0; c < m_Cols.size(); ++c) {
        const VShiftCol& col = m_Cols[c];
        if (col.kind != VSHIFTCELL_STATION && col.kind != VSHIFTCELL_NEWNAME) continue;
        const CString name = NextName(row, col.field, col.kind == VSHIFTCELL_NEWNAME ? 1 : 0);
        if (!name.IsEmpty()) SetItemText(row, static_cast<int>(c), name);
    }
}

// The element keeps one row per grid row.
