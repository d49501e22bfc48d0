/*
 * Binds the grids of two circle dialogs straight to the calculation element, so a typed cell
 * writes the element's own rows. The plain dialog has one grid of fixed rows; the chained one has
 * its base circle in grid 0 and a growing list of circles and their points in grid 1. An edit
 * marks the results out of date, compute renews them, and commit gathers the rows whose points are
 * to be stored.
 */
#include "CrossCCDlg.h"

#include "VCmdCalcHelper.h"
#include "VDocMgr.h"

#include <memory>

namespace {

VCROSSDLG_TEMPLATE(kCC, 202, 249, VCROSSDLG_GRIDITEM(CROSSDLG_ID_GRID1, 42, 249, 261));
VCROSSDLG_TEMPLATE(kCC2, 201, 245, VCROSSDLG_GRIDITEM(CROSSDLG_ID_GRID1, 42, 245, 29),
                   VCROSSDLG_GRIDITEM(CROSSDLG_ID_GRID2, 73, 245, 236));

} // namespace

// ======================================================================== two circles

CmdCrossCCDlg::CmdCrossCCDlg() : VCrossDlg(kCC, std::make_unique<CrossCCData>()) {}

void CmdCrossCCDlg::InitLists()
{
    std::vector<VCalcGridCol> cols = NameColumns(0, {"円1", "円2", "交点1", "交点2"});
    const auto at = [this](int row) { return row >= 0 && row < CROSSCC_ROWS ? &Elm().rows[row] : nullptr; };
    const auto input = [](int row) { return row >= 0 && row < CROSSCC_ROW_P1; };
    const auto changed = [this](int row, bool) { NameCleared(0, row); };
    // Coordinates show on every row but are typed only on circle rows. A point row counts as stale
    // as long as the element does not report it found.
    CoordColumns(
        &cols, 0, at, [](int) { return true; }, input, changed, [](int row) { return row >= CROSSCC_ROW_P1 ? 2 : 0; },
        [this](int row) { return row >= CROSSCC_ROW_P1 && !Elm().IsFound(row); });
    // The same test serves as shown and as editable, so the radius cell of a point row stays
    // blank.
    cols.push_back(Number(0, VCrossFieldOf(&CrossPtRec::radius), at, input, input, changed).Back([](int row) {
        return row >= CROSSCC_ROW_P1 ? 4 : 0;
    }));
    InitList(0, "交点計算(円と円)", std::move(cols), CROSSCC_ROWS);
}

VCrossPtRef CmdCrossCCDlg::RowRef(int, int row)
{
    return row >= 0 && row < CROSSCC_ROWS ? VCrossRef(Elm().rows[row]) : VCrossPtRef();
}

// InputChanged repaints the grids but not the preview, so the refresh has to follow it here.
void CmdCrossCCDlg::NameCleared(int g, int row)
{
    InputChanged(g, row);
    Refresh();
}

void CmdCrossCCDlg::InputChanged(int, int)
{
    Elm().Invalidate();
    RedrawGrids();
}

// The circles take part even when they do not meet; a point row joins only once it is found.
bool CmdCrossCCDlg::TakesPart(int, int row)
{
    return row < CROSSCC_ROW_P1 || (row < CROSSCC_ROWS && Elm().IsFound(row));
}

int CmdCrossCCDlg::OnCompute() { return Computed(Elm().Compute(), "2つの円は交わりません。交点はありません。"); }

// ======================================================================== chained circles

CmdCrossCC2Dlg::CmdCrossCC2Dlg() : VCrossDlg(kCC2, std::make_unique<CrossCC2Data>()) {}

// Grid 0 is made active at the end, so a point picked before another grid is chosen goes to the
// base circle.
void CmdCrossCC2Dlg::InitLists()
{
    InitList(1, "交点計算(円と円)連続", Columns(1), VCalcGridBind(Elm().rows.Rows()));
    InitList(0, "交点計算(円と円)連続1", Columns(0), 1);
    SetActiveGrid(List(0));
}

std::vector<VCalcGridCol> CmdCrossCC2Dlg::Columns(int g)
{
    const auto circle = [this, g](int row) { return g == 0 || IsCircle(row); };
    // A result row shows its point once computed, red while its inputs changed since.
    const auto shown = [this, circle](int row) { return circle(row) || Elm().IsRowCalc(row); };
    const auto result = [this, g, circle](int row) { return !circle(row) && At(g, row); };
    // Only a cleared cell drops its row's calculated flag; a typed one leaves the flag and relies
    // on the invalidated element to show the row as stale. The base circle's flags are not
    // touched.
    const auto changed = [this, g](int row, bool cleared) {
        if (cleared && g == 1) At(g, row)->flags &= static_cast<BYTE>(~CROSS2_FLAG_CALC);
        Changed();
    };
    const auto at = [this, g](int row) { return At(g, row); };
    std::vector<VCalcGridCol> cols = NameColumns(
        g, [circle](int row) { return circle(row) ? "円" : "交点"; }, true);
    // A point row is current only while its own flag and the element's state both hold. After an
    // edit it therefore keeps its old coordinates on display, marked as stale.
    CoordColumns(
        &cols, g, at, shown, circle, changed, [result](int row) { return result(row) ? 2 : 0; },
        [this, circle](int row) { return !circle(row) && !(Elm().IsRowCalc(row) && Elm().IsCalc()); });
    cols.push_back(Number(g, VCrossFieldOf(&CrossPtRec::radius), at, circle, circle, changed).Back([result](int row) {
        return result(row) ? 4 : 0;
    }));
    return cols;
}

// Get makes a missing list row, so asking for a reference can lengthen the list. Code that only
// looks must use At or HasRow.
VCrossPtRef CmdCrossCC2Dlg::RowRef(int g, int row)
{
    if (g == 0) return row == 0 ? VCrossRef(Elm().base) : VCrossPtRef();
    CrossPtRec* r = Elm().rows.Get(row);
    return r ? VCrossRef(*r) : VCrossPtRef();
}

bool CmdCrossCC2Dlg::IsInputRow(int g, int row) { return g == 0 ? row == 0 : row >= 0 && IsCircle(row); }

// A circle in the next row starts the next group, so the -1 keeps a run of names inside the points
// of one circle.
int CmdCrossCC2Dlg::NextResultRow(int, int row) { return IsCircle(row + 1) ? -1 : row + 1; }

void CmdCrossCC2Dlg::NameCleared(int, int)
{
    RedrawGrids();
    Refresh();
}

void CmdCrossCC2Dlg::InputChanged(int g, int row)
{
    Elm().Invalidate();
    if (g == 1) {
        Elm().rows.Get(row)->flags &= static_cast<BYTE>(~CROSS2_FLAG_CALC);
        // At gives null past the end and adds nothing, so changing the last row does not lengthen
        // the list.
        if (CrossPtRec* next = Elm().rows.At(row + 1))
            next->flags &= static_cast<BYTE>(~(CROSS2_FLAG_CALC | CROSS2_FLAG_RENAMED));
    }
    RedrawGrids();
}

bool CmdCrossCC2Dlg::TakesPart(int g, int row) { return g == 1 && Elm().IsRowCalc(row); }

// The base circle goes first, then the list in row order: circles always, points only when
// calculated. At is used so that the list cannot grow while references into it are being
// collected.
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
    // A list without circles has nothing to find.
    return Computed(Elm().Compute() || Elm().rows.GroupNum() == 0, "基準円と交わる円がありません。交点はありません。");
}
