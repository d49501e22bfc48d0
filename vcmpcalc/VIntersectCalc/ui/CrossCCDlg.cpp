#include "CrossCCDlg.h"

#include "VCmdCalcHelper.h"
#include "VDocMgr.h"

#include <memory>

namespace {

const VDlgItem kCCItems[] = {
    VCROSSDLG_BUTTONS(202, 249),
    {CROSSDLG_ID_GRID1, VDlgKind::Custom, 7, 42, 249, 261, nullptr, VCROSSDLG_GRID},
};
const VDlgTemplate kCC = VMakeDlgTemplate(263, 316, nullptr, "MS UI Gothic", 10, 0, kCCItems);

const VDlgItem kCC2Items[] = {
    VCROSSDLG_BUTTONS(201, 245),
    {CROSSDLG_ID_GRID1, VDlgKind::Custom, 7, 42, 245, 29, nullptr, VCROSSDLG_GRID},
    {CROSSDLG_ID_GRID2, VDlgKind::Custom, 7, 73, 245, 236, nullptr, VCROSSDLG_GRID},
};
const VDlgTemplate kCC2 = VMakeDlgTemplate(259, 316, nullptr, "MS UI Gothic", 10, 0, kCC2Items);

constexpr int kGridMax = kVCalcGridMaxRows;

} // namespace

// ======================================================================== two circles

CmdCrossCCDlg::CmdCrossCCDlg() : VCrossDlg(kCC, std::make_unique<CrossCCData>()) {}

void CmdCrossCCDlg::InitLists()
{
    InitList(0, "交点計算(円と円)", {"", "点名", "X座標", "Y座標", "半径"},
             {0, 0, CCBLIST_COL_KETAKOTEI, CCBLIST_COL_KETAKOTEI, 0}, CROSSCC_ROWS, CROSSCC_ROWS);
}

VCrossPtRef CmdCrossCCDlg::RowRef(int, int row)
{
    return row >= 0 && row < CROSSCC_ROWS ? VCrossRef(Elm().rows[row]) : VCrossPtRef();
}

void CmdCrossCCDlg::CellText(int, int row, int column, CString& text)
{
    if (row < 0 || row >= CROSSCC_ROWS) return;
    static const char* const labels[] = {"円1", "円2", "交点1", "交点2"};
    const CrossPtRec& r = Elm().rows[row];
    switch (column) {
    case 0: text = labels[row]; break;
    case 1: text = r.name; break;
    case 2: text = Data().ZText(r.X); break;
    case 3: text = Data().ZText(r.Y); break;
    case 4:
        if (row < CROSSCC_ROW_P1) text = Data().DText(r.radius);
        break;
    default: break;
    }
}

bool CmdCrossCCDlg::CellEditable(int, int row, int column)
{
    return column == 1 || (column >= 2 && column <= 4 && row < CROSSCC_ROW_P1);
}

bool CmdCrossCCDlg::CellStale(int, int row, int column)
{
    return row >= CROSSCC_ROW_P1 && (column == 2 || column == 3) && !Elm().IsFound(row);
}

int CmdCrossCCDlg::CellKind(int, int row, int column)
{
    if (row < CROSSCC_ROW_P1) return 0;
    return column == 2 || column == 3 ? 2 : column == 4 ? 4 : 0;
}

int CmdCrossCCDlg::SetCell(int g, int row, int column, const CString& text)
{
    if (row < 0 || row >= CROSSCC_ROWS) return 1;
    if (column == 1) return IsInputRow(g, row) ? NameIntoInputs(g, row, text, 2) : NameIntoResults(g, row, text, 2);
    if (column < 2 || column > 4 || !IsInputRow(g, row)) return 1;
    VDocMgr* m = GetDocMgr();
    CrossPtRec& r = Elm().rows[row];
    if (column == 2) r.X = VCmdCalcReadNum(m, text, VCmdCalcNum::Coord);
    if (column == 3) r.Y = VCmdCalcReadNum(m, text, VCmdCalcNum::Coord);
    if (column == 4) r.radius = VCmdCalcReadNum(m, text, VCmdCalcNum::Dist);
    InputChanged(g, row);
    Refresh();
    return 1;
}

void CmdCrossCCDlg::ClearCell(int g, int row, int column)
{
    if (row < 0 || row >= CROSSCC_ROWS) return;
    CrossPtRec& r = Elm().rows[row];
    if (column == 1) {
        r.number = 0;
        r.name.Empty();
    } else if (column >= 2 && column <= 4 && IsInputRow(g, row)) {
        (column == 2 ? r.X : column == 3 ? r.Y : r.radius) = 0.0;
    } else {
        return;
    }
    InputChanged(g, row);
    Refresh();
}

void CmdCrossCCDlg::InputChanged(int, int)
{
    Elm().Invalidate();
    RedrawGrids();
}

bool CmdCrossCCDlg::TakesPart(int, int row)
{
    return row < CROSSCC_ROW_P1 || (row < CROSSCC_ROWS && Elm().IsFound(row));
}

std::vector<VCrossPtRef> CmdCrossCCDlg::CommitRows()
{
    std::vector<VCrossPtRef> out;
    for (int i = 0; i < CROSSCC_ROWS; ++i)
        if (TakesPart(0, i)) out.push_back(VCrossRef(Elm().rows[i]));
    return out;
}

int CmdCrossCCDlg::OnCompute()
{
    const int found = Elm().Compute();
    RedrawGrids();
    Refresh();
    if (!found) Tell("2つの円は交わりません。交点はありません。");
    return found ? 1 : 0;
}

// ======================================================================== chained circles

CmdCrossCC2Dlg::CmdCrossCC2Dlg() : VCrossDlg(kCC2, std::make_unique<CrossCC2Data>()) {}

void CmdCrossCC2Dlg::InitLists()
{
    const std::initializer_list<BYTE> flags = {0, 0, CCBLIST_COL_KETAKOTEI, CCBLIST_COL_KETAKOTEI, 0};
    InitList(1, "交点計算(円と円)連続", {"", "点名", "X座標", "Y座標", "半径"}, flags, Elm().rows.Size(), kGridMax);
    InitList(0, "交点計算(円と円)連続1", {"", "点名", "X座標", "Y座標", "半径"}, flags, 1, 1);
    SetActiveGrid(List(0));
}

void CmdCrossCC2Dlg::ShowAllRows()
{
    if (VCrossList* l = List(1)) l->ShowRows(Elm().rows.Size());
}

VCrossPtRef CmdCrossCC2Dlg::RowRef(int g, int row)
{
    if (g == 0) return row == 0 ? VCrossRef(Elm().base) : VCrossPtRef();
    CrossPtRec* r = Elm().rows.Get(row);
    return r ? VCrossRef(*r) : VCrossPtRef();
}

void CmdCrossCC2Dlg::CellText(int g, int row, int column, CString& text)
{
    // Reading makes no row: a row comes with the first value written into it.
    if (g == 1 && !Elm().rows.At(row)) {
        if (column == 0) text = IsCircle(row) ? "円" : "交点";
        return;
    }
    const bool circle = g == 0 || IsCircle(row);
    const CrossPtRec& r = g == 0 ? Elm().base : *Elm().rows.At(row);
    const bool shown = circle || (r.flags & CROSS2_FLAG_CALC);
    switch (column) {
    case 0: text = circle ? "円" : "交点"; break;
    case 1: text = r.name; break;
    case 2:
        if (shown) text = Data().ZText(r.X);
        break;
    case 3:
        if (shown) text = Data().ZText(r.Y);
        break;
    case 4:
        if (circle) text = Data().DText(r.radius);
        break;
    default: break;
    }
}

bool CmdCrossCC2Dlg::CellEditable(int g, int row, int column)
{
    if (column < 1 || column > 4) return false;
    return g == 0 || column == 1 || IsCircle(row);
}

bool CmdCrossCC2Dlg::CellStale(int g, int row, int column)
{
    if (g == 0 || IsCircle(row) || (column != 2 && column != 3)) return false;
    return !(Elm().IsRowCalc(row) && Elm().IsCalc());
}

int CmdCrossCC2Dlg::CellKind(int g, int row, int column)
{
    if (g == 0 || IsCircle(row) || !Elm().rows.At(row)) return 0;
    return column == 2 || column == 3 ? 2 : column == 4 ? 4 : 0;
}

bool CmdCrossCC2Dlg::IsInputRow(int g, int row) { return g == 0 ? row == 0 : row >= 0 && IsCircle(row); }

int CmdCrossCC2Dlg::NextResultRow(int, int row) { return IsCircle(row + 1) ? -1 : row + 1; }

int CmdCrossCC2Dlg::SetCell(int g, int row, int column, const CString& text)
{
    const VCrossPtRef ref = RowRef(g, row);
    if (!ref.IsValid()) return 1;
    if (column == 1) {
        const int done =
            IsInputRow(g, row) ? NameIntoInputs(g, row, text, 1) : NameIntoResults(g, row, text, CROSSCC2_GROUP - 1);
        ShowAllRows();
        return g == 0 ? done : 0;
    }
    if (column < 2 || column > 4 || !IsInputRow(g, row)) return 1;
    VDocMgr* m = GetDocMgr();
    CrossPtRec& r = g == 0 ? Elm().base : *Elm().rows.At(row);
    if (column == 2) r.X = VCmdCalcReadNum(m, text, VCmdCalcNum::Coord);
    if (column == 3) r.Y = VCmdCalcReadNum(m, text, VCmdCalcNum::Coord);
    if (column == 4) r.radius = VCmdCalcReadNum(m, text, VCmdCalcNum::Dist);
    // Any changed circle leaves the results behind, so 確定 registers no stale intersections.
    Elm().Invalidate();
    RedrawGrids();
    Refresh();
    return 1;
}

void CmdCrossCC2Dlg::ClearCell(int g, int row, int column)
{
    const VCrossPtRef ref = RowRef(g, row);
    if (!ref.IsValid()) return;
    CrossPtRec& r = g == 0 ? Elm().base : *Elm().rows.At(row);
    if (column == 1) {
        r.number = 0;
        r.name.Empty();
    } else if (column >= 2 && column <= 4) {
        (column == 2 ? r.X : column == 3 ? r.Y : r.radius) = 0.0;
        if (g == 1) r.flags &= static_cast<BYTE>(~CROSS2_FLAG_CALC);
        Elm().Invalidate();
    } else {
        return;
    }
    RedrawGrids();
    Refresh();
}

void CmdCrossCC2Dlg::ReturnCell(int g, int row, int column)
{
    if (g == 1) VCrossDlg::ReturnCell(g, row, column);
}

void CmdCrossCC2Dlg::NewRow(int g, int row)
{
    if (g != 1 || row <= 0 || !Elm().rows.At(row - 1)) return;
    VDocMgr* m = GetDocMgr();
    const VCmdCalcJkn* jkn = m ? m->GetCalcJkn() : nullptr;
    if (!jkn || jkn->ptNameStep == 0) return;
    // A result row's name must not be in use; a circle's may be a stored point.
    const CString name = Elm().NextPtName(Elm().rows.At(row - 1)->name, IsCircle(row) ? 0 : 1);
    if (!name.IsEmpty() && List(g)) List(g)->SetItemText(row, 1, name);
}

void CmdCrossCC2Dlg::RowFocused(int g, int row)
{
    if (g == 0) {
        SetActiveGrid(List(0));
        return;
    }
    UpdateCalcFigure(row);
    SetActiveGrid(List(1));
}

VCalcGridRows CmdCrossCC2Dlg::GrowingRows(int g) { return g == 1 ? VCalcGridBind(Elm().rows.Rows()) : VCalcGridRows(); }

void CmdCrossCC2Dlg::RowsChanged(int, int change)
{
    Elm().Invalidate();
    if (change == VCALCGRID_ROWS_DELETED) Refresh();
}

void CmdCrossCC2Dlg::InputChanged(int g, int row)
{
    Elm().Invalidate();
    if (g == 1) {
        Elm().rows.Get(row)->flags &= static_cast<BYTE>(~CROSS2_FLAG_CALC);
        if (CrossPtRec* next = Elm().rows.At(row + 1))
            next->flags &= static_cast<BYTE>(~(CROSS2_FLAG_CALC | CROSS2_FLAG_RENAMED));
    }
    RedrawGrids();
}

int CmdCrossCC2Dlg::PickTarget(int g, int row)
{
    if (g == 0) return 0;
    // A pick on a result row goes to the next circle row, made when missing.
    int target = row;
    for (int i = 0; i < CROSSCC2_GROUP - 1 && !IsCircle(target); ++i) ++target;
    Elm().rows.Get(target);
    ShowAllRows();
    return target;
}

int CmdCrossCC2Dlg::NextPickRow(int g, int row)
{
    if (g == 0) return 0;
    Elm().rows.Get(row + 1);
    ShowAllRows();
    return row + 1;
}

void CmdCrossCC2Dlg::Picked(int g, int row, const VCmdCalcPick& pick)
{
    if (g == 1 && pick.stored) Elm().rows.Get(row)->flags |= CROSS2_FLAG_ZAHYO;
}

bool CmdCrossCC2Dlg::TakesPart(int g, int row) { return g == 1 && Elm().IsRowCalc(row); }

std::vector<VCrossPtRef> CmdCrossCC2Dlg::CommitRows()
{
    std::vector<VCrossPtRef> out;
    // Points come only from results of the current inputs.
    if (!Elm().IsCalc()) return out;
    out.push_back(VCrossRef(Elm().base));
    for (int i = 0; i < Elm().rows.Size(); ++i)
        if (IsCircle(i) || Elm().IsRowCalc(i)) out.push_back(VCrossRef(*Elm().rows.At(i)));
    return out;
}

int CmdCrossCC2Dlg::OnCompute()
{
    const int found = Elm().Compute();
    ShowAllRows();
    RedrawGrids();
    Refresh();
    if (!found && Elm().rows.GroupNum() > 0) {
        Tell("基準円と交わる円がありません。交点はありません。");
        return 0;
    }
    return 1;
}
