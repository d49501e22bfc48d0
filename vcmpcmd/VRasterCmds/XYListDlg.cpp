/*
 * Shows point pairs in an editable grid inside a modal, resizable dialog. The dialog and its grid
 * share the caller's XYListData pointer, and both display and input go through Cell, which maps a
 * grid position to one coordinate. VDocMgr turns text into numbers and back. Edits go straight
 * into the caller's data, so a caller that wants the old values after Cancel must keep its own
 * copy.
 */
#include "XYListDlg.h"

#include "VCadDlgColor.h"
#include "VDialogTemplate.h"
#include "VDocMgr.h"
#include "VMessageBox.h"
#include "VTextCodec.h"
#include "VWidgetColor.h"

namespace {

// The grid ends at 4 + 366 = 370 and the buttons start at 375, so a wider grid needs the buttons
// and the template's width of 430 moved too.
const VDlgItem kItems[] = {
    {IDOK, VDlgKind::Button, 375, 4, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 375, 21, 50, 14, "キャンセル", VDS_TABSTOP},
    {XYLISTDLG_GRID, VDlgKind::Custom, 4, 4, 366, 96, nullptr, VDS_TABSTOP | VDS_BORDER},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(430, 104, "", "MS Shell Dlg", 8, VDS_RESIZABLE, kItems);

constexpr int kRight = 2;

} // namespace

HosXYList::HosXYList(VDocMgr* manager, XYListData* data, QWidget* parent)
    : VEditList(parent), m_man(manager), m_data(data)
{
    const char* const titles[5] = {"№", "移動元X座標", "移動元Y座標", "移動先X座標", "移動先Y座標"};
    const int widths[5] = {30, 100, 100, 100, 100};
    for (int i = 0; i < 5; ++i) AddItem(titles[i], widths[i], kRight);
    SetHeight(18);
    SetMaxCnt(data->count, data->count);
}

// Columns 1 and 2 are the source x and y, 3 and 4 the target's: column 3 is odd and above 2, so it
// gives dst[row].x. Only count is checked, so src and dst must each hold at least count points.
double* HosXYList::Cell(int row, int column)
{
    if (row < 0 || row >= m_data->count || column < 1 || column > 4) return nullptr;
    VPt& p = column <= 2 ? m_data->src[static_cast<size_t>(row)] : m_data->dst[static_cast<size_t>(row)];
    return column % 2 ? &p.x : &p.y;
}

int HosXYList::GetItemDrawMode(int, int column) { return column >= 1 && column <= 4 ? 1 : 0; }

int HosXYList::GetItemEditMode(int, int column) { return column >= 1 && column <= 4 ? 1 : 0; }

int HosXYList::GetItemPosMode(int, int) { return 3; }

int HosXYList::GetItemFontColor(int, int, COLORREF* colour)
{
    if (colour) *colour = 0;
    return 1;
}

int HosXYList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    // Only the number column has draw mode 0 and gets the darker shade.
    if (GetItemDrawMode(row, column) != 0) return VEditList::GetItemBackColor(row, column, colour);
    if (colour) *colour = VWidgetChgColorDarke(10, VCadGetDlgBkColor());
    return 1;
}

void HosXYList::GetItemTextMinMax(int, int, int& maxLength) { maxLength = -1; }

int HosXYList::SetItemText(int row, int column, const CString& text)
{
    double* v = Cell(row, column);
    // Without a manager there is no conversion: edits are refused and coordinates show blank.
    if (!v || !m_man) return 0;
    *v = m_man->ZRnd(text, 0);
    return 1;
}

void HosXYList::GetItemText(int row, int column, CString& text)
{
    if (column == 0) {
        text.Format("%d", row + 1);
        return;
    }
    double* v = Cell(row, column);
    text = v && m_man ? m_man->ZRndText(*v, 0) : CString();
}

XYListDlg::XYListDlg(VDocMgr* manager, const CString& title, XYListData* data, CWnd* parent)
    : VCadResizeDlgBase(kTemplate, parent), m_man(manager), m_title(title), m_data(data)
{}

QWidget* XYListDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != XYLISTDLG_GRID) return nullptr;
    m_grid = new HosXYList(m_man, m_data, parent);
    return m_grid;
}

BOOL XYListDlg::OnInitDialog()
{
    VCadResizeDlgBase::OnInitDialog();
    setWindowTitle(VToQString(m_title));
    if (QWidget* ok = GetDlgItem(IDOK)) ok->setToolTip(VToQString(CString("処理を実行します")));
    if (QWidget* c = GetDlgItem(IDCANCEL)) c->setToolTip(VToQString(CString("キャンセルをします")));
    SetResize(IDOK, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(IDCANCEL, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(XYLISTDLG_GRID, VSZ_TOP_LEFT, VSZ_BOTTOM_RIGHT);
    // Column 1 is the first that can be edited.
    if (m_grid && m_data->count > 0) m_grid->SetCurPos(0, 1);
    return TRUE;
}

int RunXYListDlg(VDocMgr* manager, const CString& title, XYListData* data, CWnd* parent)
{
    // The grid's constructor reads data->count, so null has to stop here.
    if (!data) return 0;
    XYListDlg dlg(manager, title, data, parent);
    return dlg.DoModal() == IDOK ? 1 : 0;
}
