/*
 * Adds the turn side and the found curve length to the fixed-row dialog, for a clothoid met by a
 * line or by a circle. A side button changes one flag bit in the element and makes the results
 * stale; compute checks the parameter A, runs the calculation and shows the new length. The two
 * commands differ only in their template, their element and the table of row roles given to the
 * constructor.
 */
#include "CrossCloDlg.h"

#include "VCmdCalcHelper.h"
#include "VDocMgr.h"

#include <QAbstractButton>

#include <cmath>
#include <memory>

namespace {

// The curve length found (shown, not typed) and the turn side above the grid.
constexpr DWORD kCloLengthStyle = VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL;
// The controls both templates share; only the grid's width differs, 238 for the line and 235 for
// the circle.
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
    : VCrossRowsDlg(t, std::move(elm), std::move(roles))
{}

// The buttons are set from the element's flag and not to a fixed side, so an element that already
// turns left opens with the left button checked.
void VCrossCloDlg::InitLists()
{
    VCrossRowsDlg::InitLists();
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

// Only the side bit is changed, so the other bits of the flags keep their values. Changed then
// invalidates the results, since the other side gives another curve.
void VCrossCloDlg::SetLeft(bool left)
{
    if (left)
        Elm().flags |= CROSSCLO_FLAG_LEFT;
    else
        Elm().flags &= static_cast<BYTE>(~CROSSCLO_FLAG_LEFT);
    SetButtonChecked(left ? CROSSDLG_ID_LEFT : CROSSDLG_ID_RIGHT, true);
    Changed();
}

int VCrossCloDlg::OnCompute()
{
    // A is read from the value column of the clothoid row, whose index the element supplies
    // because it differs between the two commands.
    const double A = Elm().rows[static_cast<size_t>(Elm().CloRow())].value;
    // The finite test is needed beside the comparison: NaN <= 0.0 is false, so NaN would otherwise
    // get through. Returning here leaves the element's earlier results as they were.
    if (!std::isfinite(A) || A <= 0.0) {
        Tell("パラメータAは正の値を入力して下さい。");
        return 0;
    }
    const int found = Elm().Compute();
    // The length is shown before Computed, which may open a message, so the dialog already shows
    // the outcome behind it.
    ShowLength();
    return Computed(found, "交点が求まりませんでした。入力を確認して下さい。");
}

// ---- the two commands

CmdCrossCloLDlg::CmdCrossCloLDlg()
    : VCrossCloDlg(kCloL, std::make_unique<CrossCloLData>(),
                   {{"IP1", "ｸﾛｿｲﾄﾞ1", "IP2", "直線2", "交点"},
                    4,
                    VCrossCol::CloA,
                    {CROSSCLOL_ROW_CLO},
                    {CROSSCLOL_ROW_CLO, CROSSCLOL_ROW_LINE},
                    {CROSSCLOL_ROW_LINE}})
{}

// The circle command has four rows and uses the column CloAR, where the line command has five rows
// and uses CloA.
CmdCrossCloCDlg::CmdCrossCloCDlg()
    : VCrossCloDlg(kCloC, std::make_unique<CrossCloCData>(),
                   {{"IP", "ｸﾛｿｲﾄﾞ", "円", "交点"},
                    3,
                    VCrossCol::CloAR,
                    {CROSSCLOC_ROW_CLO, CROSSCLOC_ROW_CIRCLE},
                    {CROSSCLOC_ROW_CLO},
                    {}})
{}
