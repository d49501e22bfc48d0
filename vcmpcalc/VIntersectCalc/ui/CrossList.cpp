#include "CrossList.h"

#include "CrossDlg.h"

VCrossList::VCrossList(VCrossDlg* dlg, int index, QWidget* parent)
    : CmdCalcBaseList(parent), m_pDlg(dlg), m_Index(index)
{}

VCrossList::~VCrossList() = default;

void VCrossList::ShowRows(int count)
{
    if (count > GetCnt()) VEditList::AddRec(count - GetCnt());
}

int VCrossList::GetItemDrawMode(int, int column) { return column >= 1 && column < GetColNum() ? 1 : 0; }

int VCrossList::GetItemEditMode(int row, int column)
{
    return CmdCalcBaseList::GetItemEditMode(row, column) && m_pDlg->CellEditable(m_Index, row, column) ? 1 : 0;
}

int VCrossList::GetItemPosMode(int row, int column) { return m_pDlg->CellPos(m_Index, row, column); }

int VCrossList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemFontColor(row, column, colour)) return 1;
    if (!m_pDlg->CellStale(m_Index, row, column)) return 0;
    *colour = GetCCBListFontCol(0);
    return 1;
}

int VCrossList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    const int kind = m_pDlg->CellKind(m_Index, row, column);
    if (!kind) return 0;
    *colour = GetCCBListBrushCol(static_cast<UINT>(kind));
    return 1;
}

void VCrossList::GetItemTextMinMax(int, int, int& maxLength) { maxLength = -1; }

int VCrossList::SetItemText(int row, int column, const CString& text)
{
    CString typed = text;
    CmdCalcBaseList::SetItemText(row, column, typed);
    return m_pDlg->SetCell(m_Index, row, column, typed);
}

void VCrossList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    m_pDlg->CellText(m_Index, row, column, text);
}

void VCrossList::ChgItemFocus(int row, int) { m_pDlg->RowFocused(m_Index, row); }

void VCrossList::ReturnClick(int row, int column) { m_pDlg->ReturnCell(m_Index, row, column); }

void VCrossList::ChgSelect(int, int) {}

void VCrossList::InitRec(int row) { m_pDlg->NewRow(m_Index, row); }

void VCrossList::InitCol(int row, int column) { m_pDlg->ClearCell(m_Index, row, column); }

int VCrossList::IsInsert() { return m_pDlg->IsGrowing(m_Index) ? 1 : 0; }
int VCrossList::IsDelete() { return m_pDlg->IsGrowing(m_Index) ? 1 : 0; }
