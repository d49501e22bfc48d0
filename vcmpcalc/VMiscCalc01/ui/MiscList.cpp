#include "MiscList.h"

#include "MiscDlg.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VSurvCompElm.h"
#include "VWildCard.h"

#include <algorithm>

CString VMiscNum::Show(int kind, const double& v) const
{
    VDocMgr* m = man ? man : elm ? elm->GetDocMgr() : nullptr;
    if (!m) {
        CString s;
        s.Format(kind == MISC_COL_ANGLE ? "%.6f" : "%.3f", v);
        return s;
    }
    switch (kind) {
    case MISC_COL_ANGLE: return m->ARndText(v, 0);
    case MISC_COL_HEIGHT: return m->HRndText(v, 0);
    case MISC_COL_COORD: return m->ZRndText(v, 0);
    case MISC_COL_AREA: return m->MRndText(v, 0);
    default: return m->DRndText(v, 0);
    }
}

double VMiscNum::Read(int kind, const CString& text) const
{
    switch (kind) {
    case MISC_COL_ANGLE: return VCmdCalcReadNum(man, text, VCmdCalcNum::Angle);
    case MISC_COL_HEIGHT: return VCmdCalcReadNum(man, text, VCmdCalcNum::Height);
    case MISC_COL_COORD: return VCmdCalcReadNum(man, text, VCmdCalcNum::Coord);
    default: return VCmdCalcReadNum(man, text, VCmdCalcNum::Dist);
    }
}

CString VMiscListModel::Label(int row) const
{
    CString s;
    s.Format("%d", row + 1);
    return s;
}

VMiscList::VMiscList(VMiscDlg* dlg, std::unique_ptr<VMiscListModel> model, QWidget* parent)
    : CmdCalcBaseList(parent), m_pDlg(dlg), m_pModel(std::move(model))
{}

VMiscList::~VMiscList() = default;

VMiscNum VMiscList::Num() const { return VMiscNum{m_pDlg->GetDocMgr(), &m_pDlg->Elm()}; }

void VMiscList::InitList()
{
    m_Cols = m_pModel->Cols();
    std::vector<CCBaseListColPrm> prm(m_Cols.size());
    for (size_t i = 0; i < m_Cols.size(); ++i) {
        prm[i].title = m_Cols[i].title;
        prm[i].width = m_Cols[i].width;
        prm[i].flags = m_Cols[i].kind == MISC_COL_COORD ? CCBLIST_COL_KETAKOTEI | CCBLIST_COL_COORD | CCBLIST_COL_NUMBER
                       : m_Cols[i].kind >= MISC_COL_ANGLE ? CCBLIST_COL_NUMBER
                                                          : 0;
        if (m_Cols[i].fixedDigits) prm[i].flags |= CCBLIST_COL_KETAKOTEI;
    }
    Init(m_pDlg->GetDocMgr(), m_pDlg->CalcElm().GetZahyo(), m_pModel->Key(), std::move(prm));
    const int n = m_pModel->Count();
    if (IsInsert()) {
        // The model grows by the rows typed into, so a blank row at the end is the grid's alone.
        VCalcGridRows rows;
        rows.count = [this] { return m_pModel->Count(); };
        rows.insert = [this](int at, int count) {
            if (at < m_pModel->Count()) m_pModel->InsertRows(at, count);
        };
        rows.erase = [this](int at, int count) {
            if (at >= 0 && at < m_pModel->Count()) m_pModel->EraseRows(at, std::min(count, m_pModel->Count() - at));
        };
        BindRows(std::move(rows), [this](int change) {
            m_pDlg->MarkStale();
            if (change != VCALCGRID_ROWS_ADDED) m_pDlg->Changed(true);
        });
    }
    // A grid that only shows the model's rows takes none but those.
    SetMaxCnt(n, m_pModel->Growing() && !m_pModel->ReadOnly() ? kVCalcGridMaxRows : n);
}

int VMiscList::Kind(int column) const
{
    return column >= 0 && static_cast<size_t>(column) < m_Cols.size() ? m_Cols[column].kind : MISC_COL_NO;
}

int VMiscList::GetItemDrawMode(int, int column) { return Kind(column) == MISC_COL_NO ? 0 : 1; }

int VMiscList::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column) || !m_pModel->Editable(row, column)) return 0;
    return m_pModel->Choices(column) > 0 ? 3 : 1;
}

int VMiscList::SetItemSelIdx(int row, int column, int entry)
{
    if (row < 0 || entry < 0 || entry >= m_pModel->Choices(column) || !m_pModel->Editable(row, column)) return 0;
    if (!m_pModel->Choose(row, column, entry)) return 0;
    m_Filling = true;
    Sync();
    m_Filling = false;
    ReDrawRec(row);
    m_pDlg->Changed(true);
    return 1;
}

void VMiscList::GetItemSelIdx(int row, int column, int& entry)
{
    // A line without a row shows the entry its row would start with.
    entry = row >= 0 ? m_pModel->Choice(row, column) : 0;
}

void VMiscList::GetItemSelModeString(int, int column, int entry, CString& text)
{
    text = m_pModel->ChoiceText(column, entry);
}

void VMiscList::SetClipboardItem(int row, int column, const CString& text)
{
    if (m_pModel->Choices(column) <= 0) {
        SetItemText(row, column, text);
        return;
    }
    const int entry = m_pModel->ChoiceOfText(column, text);
    if (entry >= 0) SetItemSelIdx(row, column, entry);
}

int VMiscList::GetItemPosMode(int, int column)
{
    const int k = Kind(column);
    return k == MISC_COL_NAME || k == MISC_COL_CHOICE ? 1 : 3;
}

int VMiscList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    const int kind = m_pModel->Shade(row, column);
    if (kind <= 0) return 0;
    *colour = GetCCBListBrushCol(static_cast<UINT>(kind));
    return 1;
}

// Results kept from an earlier calculation are shown red until 計算 runs again.
int VMiscList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemFontColor(row, column, colour)) return 1;
    if (!m_pModel->IsStale(row, column)) return 0;
    *colour = GetCCBListFontCol(0);
    return 1;
}

void VMiscList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (row < 0) return;
    if (Kind(column) == MISC_COL_NO) {
        text = m_pModel->Label(row);
        return;
    }
    if (row >= m_pModel->Count()) return;
    text = m_pModel->Text(row, column, Num());
}

void VMiscList::Sync()
{
    const int want = std::max(m_pModel->Count(), 1);
    if (m_pModel->ReadOnly() && m_pModel->Growing()) {
        SetMaxCnt(want, want);
        return;
    }
    if (want > GetCnt()) VEditList::AddRec(want - GetCnt());
    if (m_pModel->ReadOnly())
        while (GetCnt() > want) VEditList::DelRec(GetCnt() - 1, 1);
}

int VMiscList::FillRange(int row, int column, const CString& text)
{
    if (!m_pModel->Growing()) return 0;
    VWildCardNo range;
    if (!range.SetData(text) || !range.IsOK() || range.GetStartNo() == range.GetEndNo()) return 0;
    m_pDlg->HoldFigure();
    m_Filling = true;
    int r = row;
    CString name;
    if (range.DoTop()) {
        do {
            if (!range.GetText(name)) break;
            m_pModel->Set(r++, column, name, Num());
        } while (range.DoNext());
    }
    Sync();
    m_Filling = false;
    for (int i = row; i < r; ++i) ReDrawRec(i);
    m_pDlg->Changed(false);
    m_pDlg->ReleaseFigure();
    return 1;
}

int VMiscList::SetItemText(int row, int column, const CString& text)
{
    if (row < 0 || !m_pModel->Editable(row, column)) return 0;
    CString typed = text;
    CmdCalcBaseList::SetItemText(row, column, typed);
    if (Kind(column) == MISC_COL_NAME && FillRange(row, column, typed)) return 1;
    const int before = m_pModel->Count();
    if (!m_pModel->Set(row, column, typed, Num())) return 0;
    m_Filling = true;
    Sync();
    m_Filling = false;
    ReDrawRec(row);
    m_pDlg->Changed(Kind(column) != MISC_COL_NAME || before != m_pModel->Count());
    return 1;
}

void VMiscList::InitCol(int row, int column)
{
    if (row < 0 || row >= m_pModel->Count() || !m_pModel->Editable(row, column)) return;
    m_pModel->ClearCell(row, column);
    ReDrawRec(row);
    m_pDlg->Changed(Kind(column) != MISC_COL_NAME);
}

void VMiscList::ChgItemFocus(int row, int)
{
    m_pDlg->SetActiveGrid(this);
    m_pDlg->UpdateCalcFigure(row);
}

// The automatic name of a new line: the next name after the line above when the settings step
// names; a line a range fills keeps the name it is given.
void VMiscList::InitRec(int row)
{
    if (m_Filling || row <= 0) return;
    const int col = m_pModel->AutoNameCol(row);
    if (col < 0 || row - 1 >= m_pModel->Count()) return;
    VDocMgr* m = m_pDlg->GetDocMgr();
    const VCmdCalcJkn* jkn = m ? m->GetCalcJkn() : nullptr;
    if (!jkn || jkn->ptNameStep == 0) return;
    const CString above = m_pModel->NameAbove(row);
    if (above.IsEmpty()) return;
    const CString name = m_pDlg->CalcElm().NextPtName(above, 0);
    if (!name.IsEmpty()) SetItemText(row, col, name);
}

void VMiscList::ReturnClick(int row, int column)
{
    if (Kind(column) != MISC_COL_NAME || row <= 0) return;
    CString shown;
    GetItemText(row, column, shown);
    if (shown.IsEmpty() && column == m_pModel->AutoNameCol(row)) InitRec(row);
}
