#include "CrossLineDlg.h"

#include <algorithm>
#include <memory>

namespace {

VCROSSDLG_TEMPLATE(kLL, 202, 263, VCROSSDLG_GRIDITEM(CROSSDLG_ID_GRID1, 42, 263, 261));
VCROSSDLG_TEMPLATE(kLC, 202, 247, VCROSSDLG_GRIDITEM(CROSSDLG_ID_GRID1, 42, 247, 261));

} // namespace

// ======================================================================== the shared frame

VCrossLineDlg::VCrossLineDlg(const VDlgTemplate& t, std::unique_ptr<VCrossLineData> elm, int inputRows)
    : VCrossDlg(t, std::move(elm)), m_InputRows(inputRows)
{}

VCrossPtRef VCrossLineDlg::RowRef(int, int row)
{
    return row >= 0 && row < CROSSLINE_ROWS ? VCrossRef(Elm().rows[row]) : VCrossPtRef();
}

int VCrossLineDlg::NextResultRow(int, int row) { return row + 1 < CROSSLINE_ROWS ? row + 1 : m_InputRows; }

bool VCrossLineDlg::IsBase(int row) const
{
    const std::vector<int> bases = BaseRows();
    return std::find(bases.begin(), bases.end(), row) != bases.end();
}

void VCrossLineDlg::InputChanged(int, int row)
{
    // A point given for an IP row makes its line run through it again.
    const int base = BaseOfIp(row);
    if (base >= 0) Elm().rows[base].flags &= static_cast<BYTE>(~CROSS_FLAG_ANGLE);
    Elm().Invalidate();
    RedrawGrids();
}

std::vector<VCalcGridCol> VCrossLineDlg::PointColumns(std::vector<const char*> labels)
{
    std::vector<VCalcGridCol> cols = NameColumns(0, std::move(labels));
    const auto at = [this](int row) { return At(row); };
    const auto input = [this](int row) { return row >= 0 && row < m_InputRows; };
    // A line that goes by its direction leaves its IP row out of use: blank and shaded.
    const auto shown = [this](int row) { return !IsIpHidden(row); };
    // A cleared value keeps the line's mode.
    const auto changed = [this](int row, bool cleared) {
        if (!cleared) InputChanged(0, row);
        Changed();
    };
    CoordColumns(
        &cols, 0, at, shown, input, changed, [this](int row) { return IsResult(row)     ? 2
                                                                      : IsIpHidden(row) ? 1
                                                                                        : 0; },
        [this](int row) { return IsResult(row) && !Elm().IsFound(row); });
    return cols;
}

VCalcGridCol VCrossLineDlg::AngleColumn()
{
    const auto base = [this](int row) { return IsBase(row); };
    // A typed direction puts its line into direction mode; a cleared one keeps the mode.
    const auto changed = [this](int row, bool cleared) {
        if (!cleared) Elm().rows[row].flags |= CROSS_FLAG_ANGLE;
        Changed();
    };
    return Number(
               0, VCrossLineField(VCrossCol::Angle), [this](int row) { return At(row); }, base, base, changed)
        .Back([this](int row) { return IsBase(row) ? (Elm().IsByDir(row) ? 0 : 1) : 4; });
}

VCalcGridCol VCrossLineDlg::ValueColumn(VCrossCol c, std::function<bool(int)> shown, std::function<bool(int)> editable)
{
    return Number(
        0, VCrossLineField(c), [this](int row) { return At(row); }, shown, editable, [this](int, bool) { Changed(); });
}

int VCrossLineDlg::OnCompute()
{
    for (int base : BaseRows())
        if (!Elm().LineOf(base).IsValid()) {
            Elm().Compute();
            return Computed(0, "直線の基点とIPが同じ位置です。直線が定まらないため、交点はありません。");
        }
    return Computed(Elm().Compute(), NoneText());
}

// ======================================================================== two lines

CmdCrossLLDlg::CmdCrossLLDlg() : VCrossLineDlg(kLL, std::make_unique<CrossLLData>(), 4) {}

void CmdCrossLLDlg::InitLists()
{
    std::vector<VCalcGridCol> cols = PointColumns({"IP1", "直線1", "IP2", "直線2", "交点"});
    cols.push_back(AngleColumn());
    // The base rows show their distance to the intersection, red while it is of older inputs.
    cols.push_back(ValueColumn(
                       VCrossCol::Dist, [this](int row) { return IsBase(row); }, [](int) { return false; })
                       .Back([this](int row) { return IsBase(row) ? 2 : 4; })
                       .RedIf([this](int row) { return !IsResult(row) && !Data().IsFound(row); }));
    InitList(0, "交点計算(直線)", std::move(cols), CROSSLINE_ROWS);
}

int CmdCrossLLDlg::BaseOfIp(int row) const
{
    return row == CROSSLL_ROW_IP1 ? CROSSLL_ROW_LINE1 : row == CROSSLL_ROW_IP2 ? CROSSLL_ROW_LINE2 : -1;
}

// ======================================================================== a circle and a line

CmdCrossLCDlg::CmdCrossLCDlg() : VCrossLineDlg(kLC, std::make_unique<CrossLCData>(), 3) {}

void CmdCrossLCDlg::InitLists()
{
    const auto circle = [](int row) { return row == CROSSLC_ROW_CIRCLE; };
    const auto result = [this](int row) { return IsResult(row); };
    std::vector<VCalcGridCol> cols = PointColumns({"円", "IP", "直線", "交点１", "交点２"});
    cols.push_back(
        ValueColumn(VCrossCol::Radius, circle, circle).Back([circle](int row) { return circle(row) ? 0 : 4; }));
    cols.push_back(AngleColumn());
    cols.push_back(ValueColumn(VCrossCol::Dist, result, [](int) {
                       return false;
                   }).Back([result](int row) {
                         return result(row) ? 2 : 4;
                     }).RedIf([this, result](int row) { return result(row) && !Data().IsFound(row); }));
    InitList(0, "交点計算(円と直線)", std::move(cols), CROSSLINE_ROWS);
}
