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

} // namespace

// ======================================================================== two circles

CmdCrossCCDlg::CmdCrossCCDlg() : VCrossDlg(kCC, std::make_unique<CrossCCData>()) {}

void CmdCrossCCDlg::InitLists()
{
    static const char* const labels[] = {"円1", "円2", "交点1", "交点2"};
    std::vector<VCalcGridCol> cols =
        NameColumns(0, [](int row) { return row >= 0 && row < CROSSCC_ROWS ? labels[row] : ""; });
    const auto at = [this](int row) { return row >= 0 && row < CROSSCC_ROWS ? &Elm().rows[row] : nullptr; };
    const auto input = [](int row) { return row >= 0 && row < CROSSCC_ROW_P1; };
    const auto any = [](int) { return true; };
    const auto changed = [this](int row, bool) {
        InputChanged(0, row);
        Refresh();
    };
    for (const auto& [title, field] :
         {std::make_pair("X座標", &CrossPtRec::X), std::make_pair("Y座標", &CrossPtRec::Y)})
        cols.push_back(
            Number(0, title, VCROSSREAD_Z, VCrossField(at, field), any, input, changed, CCBLIST_COL_KETAKOTEI)
                .Back([](int row) { return row >= CROSSCC_ROW_P1 ? 2 : 0; })
                .RedIf([this](int row) { return row >= CROSSCC_ROW_P1 && !Elm().IsFound(row); }));
    cols.push_back(
        Number(0, "半径", VCROSSREAD_D, VCrossField(at, &CrossPtRec::radius), input, input, changed).Back([](int row) {
            return row >= CROSSCC_ROW_P1 ? 4 : 0;
        }));
    InitList(0, "交点計算(円と円)", std::move(cols), CROSSCC_ROWS);
}

VCrossPtRef CmdCrossCCDlg::RowRef(int, int row)
{
    return row >= 0 && row < CROSSCC_ROWS ? VCrossRef(Elm().rows[row]) : VCrossPtRef();
}

int CmdCrossCCDlg::TakeName(int g, int row, const CString& text)
{
    return IsInputRow(g, row) ? NameIntoInputs(g, row, text, 2) : NameIntoResults(g, row, text, 2);
}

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

bool CmdCrossCCDlg::TakesPart(int, int row)
{
    return row < CROSSCC_ROW_P1 || (row < CROSSCC_ROWS && Elm().IsFound(row));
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
    InitList(1, "交点計算(円と円)連続", Columns(1), VCalcGridBind(Elm().rows.Rows()));
    InitList(0, "交点計算(円と円)連続1", Columns(0), 1);
    SetActiveGrid(List(0));
}

std::vector<VCalcGridCol> CmdCrossCC2Dlg::Columns(int g)
{
    const auto circle = [this, g](int row) { return g == 0 || IsCircle(row); };
    // A result row shows its point once computed, red while its inputs changed since.
    const auto shown = [this, g, circle](int row) {
        const CrossPtRec* r = At(g, row);
        return circle(row) || (r && (r->flags & CROSS2_FLAG_CALC));
    };
    const auto result = [this, g, circle](int row) { return !circle(row) && At(g, row); };
    const auto changed = [this, g](int row, bool cleared) {
        if (cleared && g == 1) At(g, row)->flags &= static_cast<BYTE>(~CROSS2_FLAG_CALC);
        Changed();
    };
    const auto at = [this, g](int row) { return At(g, row); };
    std::vector<VCalcGridCol> cols = NameColumns(
        g, [circle](int row) { return circle(row) ? "円" : "交点"; }, true);
    for (const auto& [title, field] :
         {std::make_pair("X座標", &CrossPtRec::X), std::make_pair("Y座標", &CrossPtRec::Y)})
        cols.push_back(
            Number(g, title, VCROSSREAD_Z, VCrossField(at, field), shown, circle, changed, CCBLIST_COL_KETAKOTEI)
                .Back([result](int row) { return result(row) ? 2 : 0; })
                .RedIf([this, circle](int row) { return !circle(row) && !(Elm().IsRowCalc(row) && Elm().IsCalc()); }));
    cols.push_back(Number(g, "半径", VCROSSREAD_D, VCrossField(at, &CrossPtRec::radius), circle, circle, changed)
                       .Back([result](int row) { return result(row) ? 4 : 0; }));
    return cols;
}

VCrossPtRef CmdCrossCC2Dlg::RowRef(int g, int row)
{
    if (g == 0) return row == 0 ? VCrossRef(Elm().base) : VCrossPtRef();
    CrossPtRec* r = Elm().rows.Get(row);
    return r ? VCrossRef(*r) : VCrossPtRef();
}

bool CmdCrossCC2Dlg::IsInputRow(int g, int row) { return g == 0 ? row == 0 : row >= 0 && IsCircle(row); }

int CmdCrossCC2Dlg::NextResultRow(int, int row) { return IsCircle(row + 1) ? -1 : row + 1; }

int CmdCrossCC2Dlg::TakeName(int g, int row, const CString& text)
{
    const int done =
        IsInputRow(g, row) ? NameIntoInputs(g, row, text, 1) : NameIntoResults(g, row, text, CROSSCC2_GROUP - 1);
    SyncRows();
    return g == 0 ? done : 0;
}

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
        if (CrossPtRec* next = Elm().rows.At(row + 1))
            next->flags &= static_cast<BYTE>(~(CROSS2_FLAG_CALC | CROSS2_FLAG_RENAMED));
    }
    RedrawGrids();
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
    SyncRows();
    RedrawGrids();
    Refresh();
    if (!found && Elm().rows.GroupNum() > 0) {
        Tell("基準円と交わる円がありません。交点はありません。");
        return 0;
    }
    return 1;
}
