/*
 * Builds the columns of the fixed-row grid from the rows' roles and reacts to points given in it.
 * The CROSS_FLAG_ANGLE flag of a line row decides whether the row above it is in use, and a point
 * given there clears the flag. The column callbacks look their row up through At on each call, so
 * none of them keeps a row pointer.
 */
#include "CrossRowsDlg.h"

#include "CrossData.h"

#include <algorithm>
#include <memory>

namespace {

bool RowsHold(const std::vector<int>& rows, int row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); }

} // namespace

VCrossRowsDlg::VCrossRowsDlg(const VDlgTemplate& t, std::unique_ptr<VCrossData> elm, Roles roles)
    : VCrossDlg(t, std::move(elm)), m_Roles(std::move(roles))
{}

// The dialog has a single grid, so the grid number is ignored; a row outside it gives an empty
// reference.
VCrossPtRef VCrossRowsDlg::RowRef(int, int row)
{
    CrossLinePtRec* r = At(row);
    return r ? VCrossRef(*r) : VCrossPtRef();
}

bool VCrossRowsDlg::IsIpHidden(int row) const
{
    // The membership test has to come first: it keeps At(row + 1) from being dereferenced past the
    // last row. A line in row 2, for example, can hide row 1 and no other.
    return RowsHold(m_Roles.lineRows, row + 1) && (At(row + 1)->flags & CROSS_FLAG_ANGLE);
}

void VCrossRowsDlg::InputChanged(int, int row)
{
    // A point given for an IP row makes its line run through it again.
    if (RowsHold(m_Roles.lineRows, row + 1)) At(row + 1)->flags &= static_cast<BYTE>(~CROSS_FLAG_ANGLE);
    // Reached for any row given a point, not just an IP row; the redraw also takes the shading off
    // an IP row that is back in use.
    Data().Invalidate();
    RedrawGrids();
}

void VCrossRowsDlg::InitLists()
{
    std::vector<VCalcGridCol> cols = NameColumns(0, m_Roles.labels);
    const auto at = [this](int row) { return At(row); };
    const auto input = [this](int row) { return row >= 0 && row < m_Roles.inputRows; };
    const auto changed = [this](int, bool) { Changed(); };
    // A line that goes by its direction leaves its IP row out of use: blank and shaded. A
    // cleared value keeps the line's mode.
    CoordColumns(
        &cols, 0, at, [this](int row) { return !IsIpHidden(row); }, input,
        [this](int row, bool cleared) {
            if (!cleared) InputChanged(0, row);
            Changed();
        },
        [this](int row) { return IsResult(row)     ? 2
                                 : IsIpHidden(row) ? 1
                                                   : 0; },
        [this](int row) { return IsResult(row) && IsStale(row); });
    if (!m_Roles.valueRows.empty()) {
        const auto value = [this](int row) { return RowsHold(m_Roles.valueRows, row); };
        cols.push_back(Number(0, VCrossLineField(m_Roles.valueCol), at, value, value, changed).Back([value](int row) {
            return value(row) ? 0 : 4;
        }));
    }
    const auto line = [this](int row) { return RowsHold(m_Roles.lineRows, row); };
    cols.push_back(DirColumn(0, at, line, CROSS_FLAG_ANGLE));
    // The distances found, red while they are of older inputs.
    if (!m_Roles.distRows.empty()) {
        const auto dist = [this](int row) { return RowsHold(m_Roles.distRows, row); };
        cols.push_back(Number(
                           0, VCrossLineField(VCrossCol::Dist), at, dist, [](int) { return false; }, changed)
                           .Back([dist](int row) { return dist(row) ? 2 : 4; })
                           .RedIf([this, dist](int row) { return dist(row) && IsStale(row); }));
    }
    InitList(0, Data().GetCalcName(), std::move(cols), Rows());
}
