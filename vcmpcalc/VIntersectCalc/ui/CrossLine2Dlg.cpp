#include "CrossLine2Dlg.h"

#include "VDocMgr.h"

#include <algorithm>
#include <memory>

namespace {

VCROSSDLG_TEMPLATE(kLL2, 202, 279, VCROSSDLG_GRIDITEM(CROSSDLG_ID_GRID1, 42, 279, 40),
                   VCROSSDLG_GRIDITEM(CROSSDLG_ID_GRID2, 84, 279, 225));
VCROSSDLG_TEMPLATE(kLC2, 202, 271, VCROSSDLG_GRIDITEM(CROSSDLG_ID_GRID1, 42, 271, 29),
                   VCROSSDLG_GRIDITEM(CROSSDLG_ID_GRID2, 73, 271, 236));

void Drop(CrossLinePtRec* r, BYTE bits)
{
    if (r) r->flags &= static_cast<BYTE>(~bits);
}

} // namespace

// ======================================================================== the list of lines

VCrossLine2Dlg::VCrossLine2Dlg(const VDlgTemplate& t, std::unique_ptr<VCrossLine2Data> elm)
    : VCrossDlg(t, std::move(elm))
{}

void VCrossLine2Dlg::InitChained(const CString& key)
{
    InitList(1, key, ListColumns(), VCalcGridBind(Elm().rows.Rows()));
    InitList(0, key + "1", BaseColumns(), BaseRows());
    SetActiveGrid(List(0));
}

std::vector<VCalcGridCol> VCrossLine2Dlg::BasePoint(std::vector<const char*> labels, std::function<bool(int)> shown)
{
    std::vector<VCalcGridCol> cols = NameColumns(0, std::move(labels), true);
    const auto at = [this](int row) { return row >= 0 && row < BaseRows() ? &Elm().Head()[row] : nullptr; };
    const auto any = [](int) { return true; };
    // A point given for a base row puts the line's mode back; a cleared value keeps it.
    const auto changed = [this](int row, bool cleared) {
        if (!cleared) BaseChanged(row);
        Changed();
    };
    CoordColumns(&cols, 0, at, shown, any, changed);
    return cols;
}

std::vector<VCalcGridCol> VCrossLine2Dlg::ListColumns()
{
    static const char* const labels[] = {"IP", "直線", "交点"};
    const auto exists = [this](int row) { return Elm().rows.At(row) != nullptr; };
    const auto at = [this](int row) { return Elm().rows.At(row); };
    const auto line = [this](int row) { return Kind(row) == CROSSLINE2_KIND_LINE; };
    const auto input = [this](int row) { return !IsResult(row); };
    // A result row's values show once computed, or while stale where the command shows them red.
    const auto current = [this](int row) { return !IsResult(row) || ShowsStale() || Elm().IsRowCalc(row); };
    const auto stale = [this](int row) { return IsResult(row) && !Elm().IsSolved(row); };
    std::vector<VCalcGridCol> cols = NameColumns(
        1, [this](int row) { return labels[std::min(Kind(row), static_cast<int>(CROSSLINE2_KIND_RESULT))]; }, true);
    const auto pointChanged = [this](int row, bool cleared) {
        if (!cleared) {
            InputChanged(1, row);
        } else {
            Drop(Elm().rows.At(row), CROSS2_FLAG_CALC);
            if (Kind(row) == CROSSLINE2_KIND_IP) Drop(Elm().rows.At(row + 1), CROSS2_FLAG_CALC);
        }
        Changed();
    };
    CoordColumns(
        &cols, 1, at, [this, current](int row) { return current(row) && !IsIpHidden(row); }, input, pointChanged,
        [this, exists](int row) { return !exists(row)      ? 0
                                         : IsResult(row)   ? 2
                                         : IsIpHidden(row) ? 1
                                                           : 0; }, stale);
    // A cleared direction leaves the line's results behind.
    cols.push_back(DirColumn(1, at, line, CROSS2_FLAG_ANGLE, CROSS2_FLAG_CALC));
    cols.push_back(Number(
                       1, VCrossLineField(VCrossCol::Dist), at,
                       [this, current](int row) { return IsResult(row) && current(row); }, [](int) { return false; },
                       [](int, bool) {})
                       .Back([this, exists](int row) { return !exists(row)    ? 0
                                                              : IsResult(row) ? 2
                                                                              : 4; })
                       .RedIf(stale));
    return cols;
}

VCrossPtRef VCrossLine2Dlg::RowRef(int g, int row)
{
    if (g == 0) return row >= 0 && row < BaseRows() ? VCrossRef(Elm().Head()[row]) : VCrossPtRef();
    CrossLinePtRec* r = Elm().rows.Get(row);
    return r ? VCrossRef(*r) : VCrossPtRef();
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

int VCrossLine2Dlg::OnCompute()
{
    const int found = Elm().Compute();
    Computed(1, nullptr);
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

// The base line: its IP (out of use while the line goes by its direction) and its point with the
// direction.
std::vector<VCalcGridCol> CmdCrossLL2Dlg::BaseColumns()
{
    std::vector<VCalcGridCol> cols =
        BasePoint({"IP", "直線"}, [this](int row) { return row == 1 || !Data().IsBaseByDir(); });
    for (int c = 2; c <= 3; ++c)
        cols[static_cast<size_t>(c)].Back([this](int row) { return row == 0 && Data().IsBaseByDir() ? 1 : 0; });
    const auto at = [this](int row) { return row >= 0 && row < 2 ? &Data().base[row] : nullptr; };
    const auto line = [](int row) { return row == 1; };
    cols.push_back(DirColumn(0, at, line, CROSS2_FLAG_ANGLE));
    return cols;
}

void CmdCrossLL2Dlg::BaseChanged(int row)
{
    // A point given for the base IP makes the base line run through it again.
    if (row == 0) Data().base[1].flags &= static_cast<BYTE>(~CROSS2_FLAG_ANGLE);
}

// ======================================================================== a base circle

CmdCrossLC2Dlg::CmdCrossLC2Dlg() : VCrossLine2Dlg(kLC2, std::make_unique<CrossLC2Data>()) {}

std::vector<VCalcGridCol> CmdCrossLC2Dlg::BaseColumns()
{
    const auto any = [](int) { return true; };
    std::vector<VCalcGridCol> cols = BasePoint({"円"}, any);
    cols.push_back(Number(
        0, VCrossLineField(VCrossCol::Radius), [this](int row) { return row == 0 ? &Data().circle : nullptr; }, any,
        any, [this](int, bool) { Changed(); }));
    return cols;
}
