#include "CrossLineDlg.h"

#include <memory>

namespace {

const VDlgItem kLLItems[] = {
    VCROSSDLG_BUTTONS(202, 263),
    {CROSSDLG_ID_GRID1, VDlgKind::Custom, 7, 42, 263, 261, nullptr, VCROSSDLG_GRID},
};
const VDlgTemplate kLL = VMakeDlgTemplate(277, 316, nullptr, "MS UI Gothic", 10, 0, kLLItems);

const VDlgItem kLCItems[] = {
    VCROSSDLG_BUTTONS(202, 247),
    {CROSSDLG_ID_GRID1, VDlgKind::Custom, 7, 42, 247, 261, nullptr, VCROSSDLG_GRID},
};
const VDlgTemplate kLC = VMakeDlgTemplate(261, 316, nullptr, "MS UI Gothic", 10, 0, kLCItems);

constexpr BYTE kKeta = CCBLIST_COL_KETAKOTEI;

} // namespace

// ======================================================================== the shared frame

VCrossLineDlg::VCrossLineDlg(const VDlgTemplate& t, std::unique_ptr<VCrossLineData> elm, std::vector<Field> fields,
                             int inputRows)
    : VCrossDlg(t, std::move(elm)), m_Fields(std::move(fields)), m_InputRows(inputRows)
{}

VCrossLineDlg::Field VCrossLineDlg::FieldOf(int column) const
{
    return column >= 0 && column < static_cast<int>(m_Fields.size()) ? m_Fields[static_cast<size_t>(column)]
                                                                     : FIELD_NONE;
}

VCrossPtRef VCrossLineDlg::RowRef(int, int row)
{
    return row >= 0 && row < CROSSLINE_ROWS ? VCrossRef(Elm().rows[row]) : VCrossPtRef();
}

int VCrossLineDlg::NextResultRow(int, int row) { return row + 1 < CROSSLINE_ROWS ? row + 1 : m_InputRows; }

void VCrossLineDlg::InputChanged(int, int row)
{
    // A point given for an IP row makes its line run through it again.
    const int base = BaseOfIp(row);
    if (base >= 0) Elm().rows[base].flags &= static_cast<BYTE>(~CROSS_FLAG_ANGLE);
    Elm().Invalidate();
    RedrawGrids();
}

int VCrossLineDlg::SetCell(int g, int row, int column, const CString& text)
{
    if (row < 0 || row >= CROSSLINE_ROWS) return 1;
    if (column == 1)
        return IsInputRow(g, row) ? NameIntoInputs(g, row, text, m_InputRows)
                                  : NameIntoResults(g, row, text, CROSSLINE_ROWS - m_InputRows);
    const Field field = FieldOf(column);
    if (field == FIELD_NONE || !CellEditable(g, row, column)) return 1;
    CrossLinePtRec& r = Elm().rows[row];
    switch (field) {
    case FIELD_X: r.x = ReadNumber(VCROSSREAD_Z, text); break;
    case FIELD_Y: r.y = ReadNumber(VCROSSREAD_Z, text); break;
    case FIELD_VALUE: r.value = ReadNumber(VCROSSREAD_D, text); break;
    default:
        r.angle = ReadNumber(VCROSSREAD_A, text);
        r.flags |= CROSS_FLAG_ANGLE;
        break;
    }
    if (field == FIELD_X || field == FIELD_Y)
        InputChanged(g, row);
    else
        Elm().Invalidate();
    RedrawGrids();
    Refresh();
    return 1;
}

void VCrossLineDlg::ClearCell(int g, int row, int column)
{
    if (row < 0 || row >= CROSSLINE_ROWS) return;
    CrossLinePtRec& r = Elm().rows[row];
    if (column == 1) {
        r.number = 0;
        r.name.Empty();
        Refresh();
        return;
    }
    // Clearing a value keeps the line's mode.
    switch (FieldOf(column)) {
    case FIELD_X: r.x = 0.0; break;
    case FIELD_Y: r.y = 0.0; break;
    case FIELD_VALUE: r.value = 0.0; break;
    case FIELD_ANGLE: r.angle = 0.0; break;
    default: return;
    }
    Elm().Invalidate();
    RedrawGrids();
    Refresh();
}

std::vector<VCrossPtRef> VCrossLineDlg::CommitRows()
{
    std::vector<VCrossPtRef> out;
    for (int i = 0; i < CROSSLINE_ROWS; ++i)
        if (Elm().IsUsed(i)) out.push_back(VCrossRef(Elm().rows[i]));
    return out;
}

int VCrossLineDlg::OnCompute()
{
    for (int base : BaseRows())
        if (!Elm().LineOf(base).IsValid()) {
            Elm().Compute();
            RedrawGrids();
            Refresh();
            Tell("直線の基点とIPが同じ位置です。直線が定まらないため、交点はありません。");
            return 0;
        }
    const int found = Elm().Compute();
    RedrawGrids();
    Refresh();
    if (!found) Tell(NoneText());
    return found ? 1 : 0;
}

// ======================================================================== two lines

CmdCrossLLDlg::CmdCrossLLDlg()
    : VCrossLineDlg(kLL, std::make_unique<CrossLLData>(), {FIELD_NONE, FIELD_NONE, FIELD_X, FIELD_Y, FIELD_ANGLE}, 4)
{}

void CmdCrossLLDlg::InitLists()
{
    InitList(0, "交点計算(直線)", {"", "点名", "X座標", "Y座標", "方向角", "交点距離"}, {0, 0, kKeta, kKeta, 0, 0},
             CROSSLINE_ROWS, CROSSLINE_ROWS);
}

int CmdCrossLLDlg::BaseOfIp(int row) const
{
    return row == CROSSLL_ROW_IP1 ? CROSSLL_ROW_LINE1 : row == CROSSLL_ROW_IP2 ? CROSSLL_ROW_LINE2 : -1;
}

void CmdCrossLLDlg::CellText(int, int row, int column, CString& text)
{
    if (row < 0 || row >= CROSSLINE_ROWS) return;
    static const char* const labels[] = {"IP1", "直線1", "IP2", "直線2", "交点"};
    const CrossLinePtRec& r = Data().rows[row];
    const bool base = row == CROSSLL_ROW_LINE1 || row == CROSSLL_ROW_LINE2;
    switch (column) {
    case 0: text = labels[row]; break;
    case 1: text = r.name; break;
    case 2:
    case 3:
        if (!IsIpHidden(row)) text = Data().ZText(column == 2 ? r.x : r.y);
        break;
    case 4:
        if (base) text = Data().AText(r.angle);
        break;
    case 5:
        if (base) text = Data().DText(r.value);
        break;
    default: break;
    }
}

bool CmdCrossLLDlg::CellEditable(int, int row, int column)
{
    switch (column) {
    case 1: return true;
    case 2:
    case 3: return row < CROSSLL_ROW_CROSS;
    case 4: return row == CROSSLL_ROW_LINE1 || row == CROSSLL_ROW_LINE2;
    default: return false;
    }
}

bool CmdCrossLLDlg::CellStale(int, int row, int column)
{
    if (row == CROSSLL_ROW_CROSS) return (column == 2 || column == 3) && !Data().IsFound(row);
    return column == 5 && !Data().IsFound(row);
}

int CmdCrossLLDlg::CellKind(int, int row, int column)
{
    const bool base = row == CROSSLL_ROW_LINE1 || row == CROSSLL_ROW_LINE2;
    switch (column) {
    case 2:
    case 3: return row == CROSSLL_ROW_CROSS ? 2 : IsIpHidden(row) ? 1 : 0;
    case 4: return base ? (Data().IsByDir(row) ? 0 : 1) : 4;
    case 5: return base ? 2 : 4;
    default: return 0;
    }
}

// ======================================================================== a circle and a line

CmdCrossLCDlg::CmdCrossLCDlg()
    : VCrossLineDlg(kLC, std::make_unique<CrossLCData>(),
                    {FIELD_NONE, FIELD_NONE, FIELD_X, FIELD_Y, FIELD_VALUE, FIELD_ANGLE}, 3)
{}

void CmdCrossLCDlg::InitLists()
{
    InitList(0, "交点計算(円と直線)", {"", "点名", "X座標", "Y座標", "半径", "方向角", "交点距離"},
             {0, 0, kKeta, kKeta, 0, 0, 0}, CROSSLINE_ROWS, CROSSLINE_ROWS);
}

void CmdCrossLCDlg::CellText(int, int row, int column, CString& text)
{
    if (row < 0 || row >= CROSSLINE_ROWS) return;
    static const char* const labels[] = {"円", "IP", "直線", "交点１", "交点２"};
    const CrossLinePtRec& r = Data().rows[row];
    switch (column) {
    case 0: text = labels[row]; break;
    case 1: text = r.name; break;
    case 2:
    case 3:
        if (!IsIpHidden(row)) text = Data().ZText(column == 2 ? r.x : r.y);
        break;
    case 4:
        if (row == CROSSLC_ROW_CIRCLE) text = Data().DText(r.value);
        break;
    case 5:
        if (row == CROSSLC_ROW_LINE) text = Data().AText(r.angle);
        break;
    case 6:
        if (Data().IsResultRow(row)) text = Data().DText(r.value);
        break;
    default: break;
    }
}

bool CmdCrossLCDlg::CellEditable(int, int row, int column)
{
    switch (column) {
    case 1: return true;
    case 2:
    case 3: return row <= CROSSLC_ROW_LINE;
    case 4: return row == CROSSLC_ROW_CIRCLE;
    case 5: return row == CROSSLC_ROW_LINE;
    default: return false;
    }
}

bool CmdCrossLCDlg::CellStale(int, int row, int column)
{
    return Data().IsResultRow(row) && (column == 2 || column == 3 || column == 6) && !Data().IsFound(row);
}

int CmdCrossLCDlg::CellKind(int, int row, int column)
{
    const bool result = Data().IsResultRow(row);
    switch (column) {
    case 2:
    case 3: return result ? 2 : IsIpHidden(row) ? 1 : 0;
    case 4: return row == CROSSLC_ROW_CIRCLE ? 0 : 4;
    case 5: return row == CROSSLC_ROW_LINE ? (Data().IsByDir(row) ? 0 : 1) : 4;
    case 6: return result ? 2 : 4;
    default: return 0;
    }
}
