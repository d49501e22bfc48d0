#include "CrossCloDlg.h"

#include "VCmdCalcHelper.h"
#include "VDocMgr.h"

#include <QAbstractButton>

#include <cmath>
#include <memory>

namespace {

// The curve length found (shown, not typed) and the turn side above the grid.
constexpr DWORD kCloLengthStyle = VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL;
#define VCROSSCLO_ITEMS(width)                                                                                         \
    {VDLG_NOID, VDlgKind::Static, 9, 43, 35, 8, "曲線の長さ", 0},                                                      \
        {CROSSDLG_ID_LENGTH, VDlgKind::Edit, 46, 41, 67, 12, nullptr, kCloLengthStyle},                                \
        {VDLG_NOID, VDlgKind::Static, 118, 43, 35, 8, "曲線の向き", 0},                                                \
        {CROSSDLG_ID_RIGHT, VDlgKind::RadioButton, 158, 42, 18, 10, "右", VDS_GROUP | VDS_TABSTOP},                    \
        {CROSSDLG_ID_LEFT, VDlgKind::RadioButton, 182, 42, 18, 10, "左", 0},                                           \
    {                                                                                                                  \
        CROSSDLG_ID_GRID1, VDlgKind::Custom, 7, 55, width, 248, nullptr, VCROSSDLG_GRID | VDS_GROUP                    \
    }

VCROSSDLG_TEMPLATE(kCloL, 201, 238, VCROSSCLO_ITEMS(238));
VCROSSDLG_TEMPLATE(kCloC, 201, 235, VCROSSCLO_ITEMS(235));

#undef VCROSSCLO_ITEMS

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

VCrossPtRef VCrossCloDlg::RowRef(int, int row)
{
    return row >= 0 && row < Rows() ? VCrossRef(Elm().rows[static_cast<size_t>(row)]) : VCrossPtRef();
}

void VCrossCloDlg::InitCloList(const CString& key, VCrossCol valueCol)
{
    std::vector<VCalcGridCol> cols = NameColumns(0, m_Roles.labels);
    const auto at = [this](int row) {
        return row >= 0 && row < Rows() ? &Elm().rows[static_cast<size_t>(row)] : nullptr;
    };
    const auto input = [this](int row) { return row >= 0 && row < m_Roles.inputRows; };
    const auto changed = [this](int, bool) { Changed(); };
    const auto result = [this](int row) { return row == Elm().ResultRow(); };
    // An IP row whose direction is typed is out of use: blank and shaded.
    CoordColumns(
        &cols, 0, at, [this](int row) { return !IsIpUnused(row); }, input,
        [this](int row, bool cleared) {
            if (!cleared) InputChanged(0, row);
            Changed();
        },
        [this, result](int row) { return result(row)       ? 2
                                         : IsIpUnused(row) ? 1
                                                           : 0; },
        [this, result](int row) { return result(row) && !Elm().IsFound(); });
    const auto value = [this](int row) { return IsValueRow(row); };
    cols.push_back(Number(0, VCrossLineField(valueCol), at, value, value, changed).Back([value](int row) {
        return value(row) ? 0 : 4;
    }));
    // A typed direction replaces the one from the IP row above.
    const auto angle = [this](int row) { return IsAngleRow(row); };
    cols.push_back(Number(0, VCrossLineField(VCrossCol::Angle), at, angle, angle, [this](int row, bool cleared) {
                       if (!cleared) Elm().rows[static_cast<size_t>(row)].flags |= CROSSCLO_FLAG_ANGLE;
                       Changed();
                   }).Back([this, angle](int row) { return angle(row) ? (IsTyped(row) ? 0 : 1) : 4; }));
    if (m_Roles.distRow >= 0) {
        const auto dist = [this](int row) { return row == m_Roles.distRow; };
        cols.push_back(Number(
                           0, VCrossLineField(VCrossCol::Dist), at, dist, [](int) { return false; }, changed)
                           .Back([dist](int row) { return dist(row) ? 2 : 4; })
                           .RedIf([this, dist](int row) { return dist(row) && !Elm().IsFound(); }));
    }
    InitList(0, key, std::move(cols), Rows());
}

void VCrossCloDlg::InputChanged(int, int row)
{
    // A point given for an IP row makes the direction come from it again.
    if (IsAngleRow(row + 1)) Elm().rows[static_cast<size_t>(row) + 1].flags &= static_cast<BYTE>(~CROSSCLO_FLAG_ANGLE);
    Elm().Invalidate();
    RedrawGrids();
}

int VCrossCloDlg::OnCompute()
{
    const double A = Elm().rows[static_cast<size_t>(Elm().CloRow())].value;
    if (!std::isfinite(A) || A <= 0.0) {
        Tell("パラメータAは正の値を入力して下さい。");
        return 0;
    }
    const int found = Elm().Compute();
    ShowLength();
    return Computed(found, "交点が求まりませんでした。入力を確認して下さい。");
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

void CmdCrossCloLDlg::InitCloList() { VCrossCloDlg::InitCloList("交点計算(クロソイドと直線)", VCrossCol::CloA); }

CmdCrossCloCDlg::CmdCrossCloCDlg()
    : VCrossCloDlg(kCloC, std::make_unique<CrossCloCData>(),
                   {3, {"IP", "ｸﾛｿｲﾄﾞ", "円", "交点"}, {false, true, true, false}, {false, true, false, false}, -1})
{}

void CmdCrossCloCDlg::InitCloList() { VCrossCloDlg::InitCloList("交点計算(クロソイドと円)", VCrossCol::CloAR); }
