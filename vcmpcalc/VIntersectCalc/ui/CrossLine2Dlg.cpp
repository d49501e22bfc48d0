#include "CrossLine2Dlg.h"

#include "VDocMgr.h"

#include <memory>

namespace {

const VDlgItem kLL2Items[] = {
    VCROSSDLG_BUTTONS(202, 279),
    {CROSSDLG_ID_GRID1, VDlgKind::Custom, 7, 42, 279, 40, nullptr, VCROSSDLG_GRID},
    {CROSSDLG_ID_GRID2, VDlgKind::Custom, 7, 84, 279, 225, nullptr, VCROSSDLG_GRID},
};
const VDlgTemplate kLL2 = VMakeDlgTemplate(293, 316, nullptr, "MS UI Gothic", 10, 0, kLL2Items);

const VDlgItem kLC2Items[] = {
    VCROSSDLG_BUTTONS(202, 271),
    {CROSSDLG_ID_GRID1, VDlgKind::Custom, 7, 42, 271, 29, nullptr, VCROSSDLG_GRID},
    {CROSSDLG_ID_GRID2, VDlgKind::Custom, 7, 73, 271, 236, nullptr, VCROSSDLG_GRID},
};
const VDlgTemplate kLC2 = VMakeDlgTemplate(285, 316, nullptr, "MS UI Gothic", 10, 0, kLC2Items);

constexpr int kLine2GridMax = kVCalcGridMaxRows;
constexpr BYTE kLine2Keta = CCBLIST_COL_KETAKOTEI;

void Drop(CrossLinePtRec* r, BYTE bits)
{
    if (r) r->flags &= static_cast<BYTE>(~bits);
}

} // namespace

// ======================================================================== the list of lines

VCrossLine2Dlg::VCrossLine2Dlg(const VDlgTemplate& t, std::unique_ptr<VCrossLine2Data> elm)
    : VCrossDlg(t, std::move(elm))
{}

void VCrossLine2Dlg::InitChained(const CString& key, std::initializer_list<const char*> baseTitles)
{
    InitList(1, key, {"", "点名", "X座標", "Y座標", "方向角", "交点距離"}, {0, 0, kLine2Keta, kLine2Keta, 0, 0},
             Elm().rows.Size(), kLine2GridMax);
    InitList(0, key + "1", baseTitles, {0, 0, kLine2Keta, kLine2Keta, 0}, BaseRows(), BaseRows());
    SetActiveGrid(List(0));
}

void VCrossLine2Dlg::ShowAllRows()
{
    if (VCrossList* l = List(1)) l->ShowRows(Elm().rows.Size());
}

bool VCrossLine2Dlg::IsIpHidden(int row) const
{
    const CrossLinePtRec* s = Kind(row) == CROSSLINE2_KIND_IP ? Elm().rows.At(row + 1) : nullptr;
    return s && (s->flags & CROSS2_FLAG_ANGLE);
}

VCrossPtRef VCrossLine2Dlg::RowRef(int g, int row)
{
    if (g == 0) return row >= 0 && row < BaseRows() ? VCrossRef(Elm().Head()[row]) : VCrossPtRef();
    CrossLinePtRec* r = Elm().rows.Get(row);
    return r ? VCrossRef(*r) : VCrossPtRef();
}

void VCrossLine2Dlg::CellText(int g, int row, int column, CString& text)
{
    if (g == 0) {
        if (row >= 0 && row < BaseRows()) BaseText(row, column, text);
        return;
    }
    static const char* const labels[] = {"IP", "直線", "交点"};
    const int kind = Kind(row) < CROSSLINE2_KIND_RESULT ? Kind(row) : CROSSLINE2_KIND_RESULT;
    if (column == 0) text = labels[kind];
    // Reading makes no row: a row comes with the first value written into it.
    const CrossLinePtRec* r = Elm().rows.At(row);
    if (!r || column == 0) return;
    const bool shown = kind != CROSSLINE2_KIND_RESULT || ShowsStale() || Elm().IsRowCalc(row);
    switch (column) {
    case 1: text = r->name; break;
    case 2:
    case 3:
        if (shown && !IsIpHidden(row)) text = Data().ZText(column == 2 ? r->x : r->y);
        break;
    case 4:
        if (kind == CROSSLINE2_KIND_LINE) text = Data().AText(r->angle);
        break;
    case 5:
        if (kind == CROSSLINE2_KIND_RESULT && shown) text = Data().DText(r->value);
        break;
    default: break;
    }
}

bool VCrossLine2Dlg::CellEditable(int g, int row, int column)
{
    if (g == 0) return BaseEditable(row, column);
    switch (column) {
    case 1: return true;
    case 2:
    case 3: return !IsResult(row);
    case 4: return Kind(row) == CROSSLINE2_KIND_LINE;
    default: return false;
    }
}

bool VCrossLine2Dlg::CellStale(int g, int row, int column)
{
    if (g == 0 || !IsResult(row) || (column != 2 && column != 3 && column != 5)) return false;
    return !Elm().IsSolved(row);
}

int VCrossLine2Dlg::CellKind(int g, int row, int column)
{
    if (g == 0) return BaseKind(row, column);
    if (!Elm().rows.At(row)) return 0;
    const int kind = Kind(row);
    switch (column) {
    case 2:
    case 3: return IsResult(row) ? 2 : IsIpHidden(row) ? 1 : 0;
    case 4: return kind == CROSSLINE2_KIND_LINE ? ((Elm().rows.At(row)->flags & CROSS2_FLAG_ANGLE) ? 0 : 1) : 4;
    case 5: return IsResult(row) ? 2 : 4;
    default: return 0;
    }
}

bool VCrossLine2Dlg::IsInputRow(int g, int row)
{
    return g == 0 ? row >= 0 && row < BaseRows() : row >= 0 && !IsResult(row);
}

int VCrossLine2Dlg::NextInputRow(int g, int row)
{
    // A name fills an IP row and its 直線 row, a base line's two rows, never a result row.
    if (g == 0) return BaseRows() == 2 ? 1 - row : -1;
    return IsResult(row + 1) ? -1 : row + 1;
}

int VCrossLine2Dlg::NextResultRow(int, int row) { return IsResult(row + 1) ? row + 1 : -1; }

void VCrossLine2Dlg::InputChanged(int g, int row)
{
    if (g == 0) {
        BaseChanged(row);
    } else {
        Drop(Elm().rows.At(row), CROSS2_FLAG_CALC);
        if (Kind(row) == CROSSLINE2_KIND_IP) Drop(Elm().rows.At(row + 1), CROSS2_FLAG_CALC | CROSS2_FLAG_ANGLE);
        if (Kind(row) == CROSSLINE2_KIND_LINE) Drop(Elm().rows.At(row - 1), CROSS2_FLAG_CALC);
    }
    // Any changed line or base leaves the results behind, so 確定 computes again first.
    Elm().Invalidate();
    RedrawGrids();
}

int VCrossLine2Dlg::SetCell(int g, int row, int column, const CString& text)
{
    const VCrossPtRef ref = RowRef(g, row);
    if (!ref.IsValid()) return 1;
    if (column == 1) {
        const int done = IsInputRow(g, row)
                             ? NameIntoInputs(g, row, text, 2)
                             : NameIntoResults(g, row, text, Elm().rows.GroupSize() - CROSSLINE2_KIND_RESULT);
        ShowAllRows();
        return g == 0 ? done : 0;
    }
    if (!CellEditable(g, row, column)) return 1;
    if (g == 0) {
        double* field = BaseField(row, column);
        if (!field) return 1;
        *field = ReadNumber(BaseRead(column), text);
        BaseTyped(row, column);
        Elm().Invalidate();
    } else {
        CrossLinePtRec& r = *Elm().rows.At(row);
        if (column == 4) {
            r.angle = ReadNumber(VCROSSREAD_A, text);
            r.flags |= CROSS2_FLAG_ANGLE;
            Elm().Invalidate();
        } else {
            (column == 2 ? r.x : r.y) = ReadNumber(VCROSSREAD_Z, text);
            InputChanged(g, row);
        }
        ShowAllRows();
    }
    RedrawGrids();
    Refresh();
    return 1;
}

void VCrossLine2Dlg::ClearCell(int g, int row, int column)
{
    const VCrossPtRef ref = RowRef(g, row);
    if (!ref.IsValid()) return;
    if (column == 1) {
        *ref.number = 0;
        ref.name->Empty();
        Refresh();
        return;
    }
    // Clearing a value keeps the line's mode.
    if (g == 0) {
        double* field = BaseField(row, column);
        if (!field) return;
        *field = 0.0;
    } else {
        CrossLinePtRec& r = *Elm().rows.At(row);
        if (column < 2 || column > 4 || !CellEditable(g, row, column)) return;
        (column == 2 ? r.x : column == 3 ? r.y : r.angle) = 0.0;
        r.flags &= static_cast<BYTE>(~CROSS2_FLAG_CALC);
        if (column != 4 && Kind(row) == CROSSLINE2_KIND_IP) Drop(Elm().rows.At(row + 1), CROSS2_FLAG_CALC);
    }
    Elm().Invalidate();
    RedrawGrids();
    Refresh();
}

void VCrossLine2Dlg::ReturnCell(int g, int row, int column) { VCrossDlg::ReturnCell(g, row, column); }

void VCrossLine2Dlg::NewRow(int g, int row)
{
    if (g != 1 || row <= 0 || !Elm().rows.At(row - 1)) return;
    VDocMgr* m = GetDocMgr();
    const VCmdCalcJkn* jkn = m ? m->GetCalcJkn() : nullptr;
    if (!jkn || jkn->ptNameStep == 0) return;
    // A result row's name must not be in use; an IP's or a 直線's may be a stored point.
    const CString name = Elm().NextPtName(Elm().rows.At(row - 1)->name, IsResult(row) ? 1 : 0);
    if (!name.IsEmpty() && List(g)) List(g)->SetItemText(row, 1, name);
}

void VCrossLine2Dlg::RowFocused(int g, int row)
{
    if (g == 1) UpdateCalcFigure(row);
    SetActiveGrid(List(g));
}

VCalcGridRows VCrossLine2Dlg::GrowingRows(int g) { return g == 1 ? VCalcGridBind(Elm().rows.Rows()) : VCalcGridRows(); }

void VCrossLine2Dlg::RowsChanged(int, int change)
{
    Elm().Invalidate();
    if (change == VCALCGRID_ROWS_DELETED) Refresh();
}

int VCrossLine2Dlg::PickTarget(int g, int row)
{
    if (g == 0) return row >= 0 && row < BaseRows() ? row : 0;
    // A pick on a result row goes to the next IP or 直線 row, made when missing.
    int target = row;
    while (IsResult(target)) ++target;
    Elm().rows.Get(target);
    ShowAllRows();
    return target;
}

int VCrossLine2Dlg::NextPickRow(int g, int row)
{
    if (g == 0) return BaseRows() == 2 ? 1 - row : 0;
    Elm().rows.Get(row + 1);
    ShowAllRows();
    return row + 1;
}

void VCrossLine2Dlg::Picked(int g, int row, const VCmdCalcPick& pick)
{
    if (g == 1 && pick.stored) Elm().rows.Get(row)->flags |= CROSS2_FLAG_ZAHYO;
}

std::vector<VCrossPtRef> VCrossLine2Dlg::CommitRows()
{
    std::vector<VCrossPtRef> out;
    // Points come only from results of the current inputs.
    if (!Elm().IsCalc()) return out;
    for (int i = 0; i < BaseRows(); ++i) out.push_back(VCrossRef(Elm().Head()[i]));
    for (int i = 0; i < Elm().rows.Size(); ++i)
        if (!IsResult(i) || Elm().IsRowCalc(i)) out.push_back(VCrossRef(*Elm().rows.At(i)));
    return out;
}

void VCrossLine2Dlg::Computed()
{
    ShowAllRows();
    RedrawGrids();
    Refresh();
}

int VCrossLine2Dlg::OnCompute()
{
    const int found = Elm().Compute();
    Computed();
    if (!IsBaseDefined()) {
        Tell("基準線の基点とIPが同じ位置です。基準線が定まらないため、交点はありません。");
        return 0;
    }
    if (Elm().UndefinedLines() > 0)
        Tell("基点とIPが同じ位置の直線があります。その直線の交点はありません。");
    else if (!found && Elm().UsedGroupNum() > 0)
        Tell(NoneText());
    return found || Elm().UsedGroupNum() == 0 ? 1 : 0;
}

// ======================================================================== a base line

CmdCrossLL2Dlg::CmdCrossLL2Dlg() : VCrossLine2Dlg(kLL2, std::make_unique<CrossLL2Data>()) {}

void CmdCrossLL2Dlg::InitLists() { InitChained("交点計算(直線)連続", {"", "点名", "X座標", "Y座標", "方向角"}); }

void CmdCrossLL2Dlg::BaseText(int row, int column, CString& text)
{
    const CrossLinePtRec& r = Data().base[row];
    switch (column) {
    case 0: text = row == 0 ? "IP" : "直線"; break;
    case 1: text = r.name; break;
    case 2:
    case 3:
        if (row == 1 || !Data().IsBaseByDir()) text = Data().ZText(column == 2 ? r.x : r.y);
        break;
    case 4:
        if (row == 1) text = Data().AText(r.angle);
        break;
    default: break;
    }
}

int CmdCrossLL2Dlg::BaseKind(int row, int column)
{
    if (column == 2 || column == 3) return row == 0 && Data().IsBaseByDir() ? 1 : 0;
    if (column == 4) return row == 0 ? 4 : Data().IsBaseByDir() ? 0 : 1;
    return 0;
}

double* CmdCrossLL2Dlg::BaseField(int row, int column)
{
    if (row < 0 || row > 1) return nullptr;
    CrossLinePtRec& r = Data().base[row];
    switch (column) {
    case 2: return &r.x;
    case 3: return &r.y;
    case 4: return row == 1 ? &r.angle : nullptr;
    default: return nullptr;
    }
}

void CmdCrossLL2Dlg::BaseTyped(int row, int column)
{
    if (column == 4)
        Data().base[1].flags |= CROSS2_FLAG_ANGLE;
    else
        BaseChanged(row);
}

void CmdCrossLL2Dlg::BaseChanged(int row)
{
    // A point given for the base IP makes the base line run through it again.
    if (row == 0) Data().base[1].flags &= static_cast<BYTE>(~CROSS2_FLAG_ANGLE);
}

// ======================================================================== a base circle

CmdCrossLC2Dlg::CmdCrossLC2Dlg() : VCrossLine2Dlg(kLC2, std::make_unique<CrossLC2Data>()) {}

void CmdCrossLC2Dlg::InitLists() { InitChained("交点計算(円と直線)連続", {"", "点名", "X座標", "Y座標", "半径"}); }

void CmdCrossLC2Dlg::BaseText(int, int column, CString& text)
{
    const CrossLinePtRec& c = Data().circle;
    switch (column) {
    case 0: text = "円"; break;
    case 1: text = c.name; break;
    case 2: text = Data().ZText(c.x); break;
    case 3: text = Data().ZText(c.y); break;
    case 4: text = Data().DText(c.value); break;
    default: break;
    }
}

double* CmdCrossLC2Dlg::BaseField(int row, int column)
{
    CrossLinePtRec& c = Data().circle;
    if (row != 0) return nullptr;
    return column == 2 ? &c.x : column == 3 ? &c.y : column == 4 ? &c.value : nullptr;
}
