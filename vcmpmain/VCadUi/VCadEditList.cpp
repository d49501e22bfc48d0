/*
 * Builds the grid's columns from a caller's table, replacing each default width by the one stored
 * for the user, and writes the widths back at the end. InitVCadEditList sets the key and column
 * count that steer both directions, so EndVCadEditList stores nothing before it has run.
 */
#include "VCadEditList.h"

#include "VCadDlgColor.h"
#include "VSysReg.h"
#include "VWidgetColor.h"

#include <cstdint>

V_IMPLEMENT_DYNAMIC(VCadEditList, VEditList)

CString VCadEditListValueName(int column)
{
    CString name;
    name.Format("no%d", column + 1);
    return name;
}

VCadEditList::VCadEditList(QWidget* parent) : VEditList(parent) {}

VCadEditList::~VCadEditList() = default;

void VCadEditList::InitVCadEditList(const CString& key, int nCols, VCadEditListColPrm* cols, int rowHeight)
{
    SetHeight(rowHeight);
    m_Key = key;
    m_ColNum = cols && nCols > 0 ? nCols : 0;
    m_pColPrm.reset(cols);
    for (int i = 0; i < m_ColNum; ++i) {
        VCadEditListColPrm& col = m_pColPrm[static_cast<size_t>(i)];
        std::int32_t stored = col.width;
        // A stored value counts only when it is exactly four bytes; otherwise the width from the
        // caller's table stays.
        if (VSysSizeUserReg(m_Key, VCADEDITLIST_ENTRY, VCadEditListValueName(i)) == sizeof stored &&
            VSysGetUserReg(m_Key, VCADEDITLIST_ENTRY, VCadEditListValueName(i), &stored, sizeof stored))
            col.width = stored;
        // Applies to stored and given widths alike: 1000 is kept, 1001 or -1 becomes 10.
        if (col.width < 0 || col.width > 1000) col.width = 10;
        AddItem(col.title, col.width, LVCFMT_CENTER);
    }
}

void VCadEditList::EndVCadEditList()
{
    const VSysRegBatch batch;
    for (int i = 0; i < m_ColNum; ++i) {
        VCadEditListColPrm& col = m_pColPrm[static_cast<size_t>(i)];
        col.width = columnWidth(i);
        const std::int32_t width = col.width;
        VSysSetUserReg(m_Key, VCADEDITLIST_ENTRY, VCadEditListValueName(i), &width, sizeof width);
    }
}

const VCadEditListColPrm* VCadEditList::GetColPrm(int column) const
{
    return column >= 0 && column < m_ColNum ? &m_pColPrm[static_cast<size_t>(column)] : nullptr;
}

int VCadEditList::GetBackColor(int, COLORREF* colour)
{
    if (colour) *colour = VWidgetChgColorLighte(40, VCadGetDlgBkColor());
    return 1;
}

int VCadEditList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    // Cells with another draw mode get 0 and *colour is left as it was.
    if (GetItemDrawMode(row, column) != 0) return 0;
    if (colour) *colour = VWidgetChgColorDarke(10, VCadGetDlgBkColor());
    return 1;
}
