#include "CrossCloDlg.h"

#include "VCmdCalcHelper.h"
#include "VDocMgr.h"

#include <QAbstractButton>

#include <cmath>
#include <memory>

namespace {

#define VCROSSCLO_ITEMS(nameWidth)                                                                                     \
    VCROSSDLG_BUTTONS(201, nameWidth), {VDLG_NOID, VDlgKind::Static, 9, 43, 35, 8, "曲線の長さ", 0},                   \
        {CROSSDLG_ID_LENGTH,                                                                                           \
         VDlgKind::Edit,                                                                                               \
         46,                                                                                                           \
         41,                                                                                                           \
         67,                                                                                                           \
         12,                                                                                                           \
         nullptr,                                                                                                      \
         VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL},                                                     \
        {VDLG_NOID, VDlgKind::Static, 118, 43, 35, 8, "曲線の向き", 0},                                                \
        {CROSSDLG_ID_RIGHT, VDlgKind::RadioButton, 158, 42, 18, 10, "右", VDS_GROUP | VDS_TABSTOP},                    \
    {                                                                                                                  \
        CROSSDLG_ID_LEFT, VDlgKind::RadioButton, 182, 42, 18, 10, "左", 0                                              \
    }

const VDlgItem kCloLItems[] = {
    VCROSSCLO_ITEMS(238),
    {CROSSDLG_ID_GRID1, VDlgKind::Custom, 7, 55, 238, 248, nullptr, VCROSSDLG_GRID | VDS_GROUP},
};
const VDlgTemplate kCloL = VMakeDlgTemplate(252, 316, nullptr, "MS UI Gothic", 10, 0, kCloLItems);

const VDlgItem kCloCItems[] = {
    VCROSSCLO_ITEMS(235),
    {CROSSDLG_ID_GRID1, VDlgKind::Custom, 7, 55, 235, 248, nullptr, VCROSSDLG_GRID | VDS_GROUP},
};
const VDlgTemplate kCloC = VMakeDlgTemplate(249, 316, nullptr, "MS UI Gothic", 10, 0, kCloCItems);

#undef VCROSSCLO_ITEMS

constexpr BYTE kKeta = CCBLIST_COL_KETAKOTEI;

} // namespace

VCrossCloDlg::VCrossCloDlg(const VDlgTemplate& t, std::unique_ptr<VCrossCloData> elm, Roles roles)
    : VCrossDlg(t, std::move(elm)), m_Roles(std::move(roles))
{}

void VCrossCloDlg::InitLists()
{
    InitCloList();
    SetButtonChecked(CROSSDLG_ID_RIGHT, !Elm().IsLeft());
    SetButtonChecked(CROSSDLG_ID_LEFT, Elm().IsLeft());
    ShowLength();
}

void VCrossCloDlg::ShowLength() { VSetDlgItemText(this, CROSSDLG_ID_LENGTH, Data().DText(Elm().curveLength)); }

BOOL VCrossCloDlg::OnCommand(UINT id)
{
    if (id == CROSSDLG_ID_RIGHT || id == CROSSDLG_ID_LEFT) {
        SetLeft(id == CROSSDLG_ID_LEFT);
        return TRUE;
    }
    return VCrossDlg::OnCommand(id);
}

void VCrossCloDlg::SetLeft(bool left)
{
    if (left)
        Elm().flags |= CROSSCLO_FLAG_LEFT;
    else
        Elm().flags &= static_cast<BYTE>(~CROSSCLO_FLAG_LEFT);
    SetButtonChecked(left ? CROSSDLG_ID_LEFT : CROSSDLG_ID_RIGHT, true);
    Changed();
}

void VCrossCloDlg::Changed()
{
    // Also when a control was set from code, without the key or click the frame watches for.
    MarkStale();
    Elm().Invalidate();
    RedrawGrids();
    Refresh();
}

VCrossPtRef VCrossCloDlg::RowRef(int, int row)
{
    return row >= 0 && row < Rows() ? VCrossRef(Elm().rows[static_cast<size_t>(row)]) : VCrossPtRef();
}

void VCrossCloDlg::CellText(int, int row, int column, CString& text)
{
    if (row < 0 || row >= Rows()) return;
    const CrossCloPtRec& r = Elm().rows[static_cast<size_t>(row)];
    switch (column) {
    case 0: text = m_Roles.labels[static_cast<size_t>(row)]; break;
    case 1: text = r.name; break;
    case 2:
    case 3:
        if (!IsIpUnused(row)) text = Data().ZText(column == 2 ? r.x : r.y);
        break;
    case 4:
        if (IsValueRow(row)) text = Data().DText(r.value);
        break;
    case 5:
        if (IsAngleRow(row)) text = Data().AText(r.angle);
        break;
    case 6:
        if (row == m_Roles.distRow) text = Data().DText(r.value);
        break;
    default: break;
    }
}

bool VCrossCloDlg::CellEditable(int, int row, int column)
{
    switch (column) {
    case 1: return true;
    case 2:
    case 3: return row < m_Roles.inputRows;
    case 4: return IsValueRow(row);
    case 5: return IsAngleRow(row);
    default: return false;
    }
}

bool VCrossCloDlg::CellStale(int, int row, int column)
{
    const bool result =
        ((column == 2 || column == 3) && row == Elm().ResultRow()) || (column == 6 && row == m_Roles.distRow);
    return result && !Elm().IsFound();
}

int VCrossCloDlg::CellKind(int, int row, int column)
{
    switch (column) {
    case 2:
    case 3: return row == Elm().ResultRow() ? 2 : IsIpUnused(row) ? 1 : 0;
    case 4: return IsValueRow(row) ? 0 : 4;
    case 5: return IsAngleRow(row) ? (IsTyped(row) ? 0 : 1) : 4;
    case 6: return row == m_Roles.distRow ? 2 : 4;
    default: return 0;
    }
}

void VCrossCloDlg::InputChanged(int, int row)
{
    // A point given for an IP row makes the direction come from it again.
    if (IsAngleRow(row + 1)) Elm().rows[static_cast<size_t>(row) + 1].flags &= static_cast<BYTE>(~CROSSCLO_FLAG_ANGLE);
    Elm().Invalidate();
    RedrawGrids();
}

int VCrossCloDlg::SetCell(int g, int row, int column, const CString& text)
{
    if (row < 0 || row >= Rows()) return 1;
    if (column == 1)
        return row == Elm().ResultRow() ? NameIntoResults(g, row, text, 1)
                                        : NameIntoInputs(g, row, text, m_Roles.inputRows);
    if (!CellEditable(g, row, column)) return 1;
    VDocMgr* m = GetDocMgr();
    CrossCloPtRec& r = Elm().rows[static_cast<size_t>(row)];
    switch (column) {
    case 2:
    case 3:
        (column == 2 ? r.x : r.y) = VCmdCalcReadNum(m, text, VCmdCalcNum::Coord);
        InputChanged(g, row);
        break;
    case 4: r.value = VCmdCalcReadNum(m, text, VCmdCalcNum::Dist); break;
    case 5:
        r.flags |= CROSSCLO_FLAG_ANGLE;
        r.angle = VCmdCalcReadNum(m, text, VCmdCalcNum::Angle);
        break;
    default: break;
    }
    Changed();
    return 1;
}

void VCrossCloDlg::ClearCell(int g, int row, int column)
{
    if (row < 0 || row >= Rows()) return;
    CrossCloPtRec& r = Elm().rows[static_cast<size_t>(row)];
    if (column == 1) {
        r.number = 0;
        r.name.Empty();
        Refresh();
        return;
    }
    if (column < 2 || column > 5) return;
    (column == 2 ? r.x : column == 3 ? r.y : column == 4 ? r.value : r.angle) = 0.0;
    Changed();
}

std::vector<VCrossPtRef> VCrossCloDlg::CommitRows()
{
    std::vector<VCrossPtRef> out;
    for (int i = 0; i < Rows(); ++i)
        if (Elm().IsUsed(i)) out.push_back(VCrossRef(Elm().rows[static_cast<size_t>(i)]));
    return out;
}

int VCrossCloDlg::OnCompute()
{
    const double A = Elm().rows[static_cast<size_t>(Elm().CloRow())].value;
    if (!std::isfinite(A) || A <= 0.0) {
        Tell("パラメータAは正の値を入力して下さい。");
        return 0;
    }
    const int found = Elm().Compute();
    RedrawGrids();
    ShowLength();
    Refresh();
    if (!found) Tell("交点が求まりませんでした。入力を確認して下さい。");
    return found ? 1 : 0;
}

// ---- the two commands

CmdCrossCloLDlg::CmdCrossCloLDlg()
    : VCrossCloDlg(kCloL, std::make_unique<CrossCloLData>(),
                   {4,
                    {"IP1", "ｸﾛｿｲﾄﾞ1", "IP2", "直線2", "交点"},
                    {false, true, false, false, false},
                    {false, true, false, true, false},
                    CROSSCLOL_ROW_LINE})
{}

void CmdCrossCloLDlg::InitCloList()
{
    InitList(0, "交点計算(クロソイドと直線)", {"", "点名", "X座標", "Y座標", "パラメータA", "方向角", "交点距離"},
             {0, 0, kKeta, kKeta, 0, 0, 0}, CROSSCLOL_ROWS, CROSSCLOL_ROWS);
}

CmdCrossCloCDlg::CmdCrossCloCDlg()
    : VCrossCloDlg(kCloC, std::make_unique<CrossCloCData>(),
                   {3, {"IP", "ｸﾛｿｲﾄﾞ", "円", "交点"}, {false, true, true, false}, {false, true, false, false}, -1})
{}

void CmdCrossCloCDlg::InitCloList()
{
    InitList(0, "交点計算(クロソイドと円)", {"", "点名", "X座標", "Y座標", "パラメータA/半径", "方向角"},
             {0, 0, kKeta, kKeta, 0, 0}, CROSSCLOC_ROWS, CROSSCLOC_ROWS);
}
