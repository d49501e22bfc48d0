#include "ZPrmList.h"

#include "ZPairDesc.h"
#include "ZPairDlg.h"

CmdZPrmList::CmdZPrmList(CmdZPairDlg* dlg, const ZPrmDesc& desc, QWidget* parent)
    : CmdCalcBaseList(parent), m_pDlg(dlg), m_Desc(desc)
{
}

int CmdZPrmList::Count() const { return m_Desc.count; }
bool CmdZPrmList::Editable() const { return m_Desc.editable; }

void CmdZPrmList::InitList()
{
    auto* table = new CCBaseListColPrm[Count()];
    for (int i = 0; i < Count(); ++i) {
        table[i].title = m_Desc.titles[i];
        table[i].width = 100;
    }
    Init(m_pDlg->GetDocMgr(), m_pDlg->Elm().GetZahyo(), m_Desc.section, Count(), table);
    SetMaxCnt(1, 1);
}

int CmdZPrmList::GetItemEditMode(int row, int column)
{
    if (!Editable() || column < 0 || column >= Count()) return 0;
    return CmdCalcBaseList::GetItemEditMode(row, column);
}

int CmdZPrmList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    // Computed parameters whose inputs changed since are shown in red.
    if (!Editable() && !m_pDlg->Elm().IsCalc()) {
        *colour = GetCCBListFontCol(0);
        return 1;
    }
    return CmdCalcBaseList::GetItemFontColor(row, column, colour);
}

int CmdZPrmList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (Editable()) return 0;
    *colour = GetCCBListBrushCol(2);
    return 1;
}

void CmdZPrmList::Set(int column, const CString& text, bool cleared)
{
    m_Desc.set(m_pDlg->Elm(), m_pDlg->GetDocMgr(), column, text, cleared);
    m_pDlg->PrmChanged();
}

int CmdZPrmList::SetItemText(int row, int column, const CString& text)
{
    if (!Editable() || row != 0 || column < 0 || column >= Count()) return 0;
    CmdCalcBaseList::SetItemText(row, column, text);
    Set(column, text, false);
    return 1;
}

void CmdZPrmList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (row == 0 && column >= 0 && column < Count()) text = m_Desc.text(m_pDlg->Elm(), column);
}

void CmdZPrmList::ChgItemFocus(int, int) { m_pDlg->SetActiveGrid(this); }

void CmdZPrmList::InitCol(int row, int column)
{
    if (Editable() && row == 0 && column >= 0 && column < Count()) Set(column, CString(), true);
}

int CmdZPrmList::RClickIsPupupMenu(int row, int column, int id)
{
    if (!Editable()) return id == CCBLIST_ID_COPY ? 1 : 0;
    return CmdCalcBaseList::RClickIsPupupMenu(row, column, id);
}

int CmdZPrmList::IsClipboard() { return Editable() ? 1 : 0; }
