#include "ZBLList.h"

#include "VCadZahyo.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"
#include "ZBLDlg.h"

namespace {

// Row counts are limited only by memory, as in the other calculation grids.
constexpr int kMaxRows = 2147483637;

void Flags(const ZBLRowRef& r, BYTE set, BYTE clear) { *r.flag = static_cast<BYTE>((*r.flag & ~clear) | set); }

} // namespace

CmdZBLList::CmdZBLList(CmdZBLDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_pDlg(dlg) {}

int CmdZBLList::Count() const { return m_pDlg->Desc().colNum; }

int CmdZBLList::Field(int column) const
{
    return column >= 0 && column < Count() ? m_pDlg->Desc().cols[column].field : -1;
}

int CmdZBLList::NameColumn() const
{
    for (int c = 0; c < Count(); ++c)
        if (Field(c) == ZBLF_NAME) return c;
    return -1;
}

// The name and what the conversion starts from: latitude, longitude and height, or X and Y.
bool CmdZBLList::IsInput(int column) const
{
    const int f = Field(column);
    if (f == ZBLF_NAME) return true;
    return m_pDlg->Desc().toPlane ? (f == ZBLF_B || f == ZBLF_L || f == ZBLF_H) : (f == ZBLF_X || f == ZBLF_Y);
}

bool CmdZBLList::IsResult(int column) const { return Field(column) > ZBLF_NO && !IsInput(column); }

void CmdZBLList::InitList()
{
    auto* table = new CCBaseListColPrm[Count()];
    for (int i = 0; i < Count(); ++i) {
        table[i].title = m_pDlg->Desc().cols[i].title;
        table[i].width = m_pDlg->Desc().cols[i].width;
        table[i].flags = m_pDlg->Desc().cols[i].flags;
    }
    Init(m_pDlg->GetDocMgr(), m_pDlg->Base().GetZahyo(), m_pDlg->Desc().section, Count(), table);
    SetMaxCnt(m_pDlg->RowNum(), kMaxRows);
}

int CmdZBLList::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column)) return 0;
    return IsInput(column) ? 1 : 0;
}

int CmdZBLList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    const ZBLRowRef r = m_pDlg->Row(row);
    if (IsResult(column) && r.flag && (*r.flag & ZBLREC_CALC) && !(m_pDlg->Base().CalcFlag & 0x01)) {
        *colour = GetCCBListFontCol(0);
        return 1;
    }
    return CmdCalcBaseList::GetItemFontColor(row, column, colour);
}

int CmdZBLList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (!IsResult(column)) return 0;
    *colour = GetCCBListBrushCol(2);
    return 1;
}

void CmdZBLList::ChgItemFocus(int row, int)
{
    m_pDlg->SetActiveGrid(this);
    m_pDlg->UpdateCalcFigure(row);
}

void CmdZBLList::NextName(int row)
{
    const ZBLRowRef prev = m_pDlg->Row(row - 1);
    if (!prev.flag) return;
    const CString next = m_pDlg->Base().NextPtName(*prev.name, 1);
    if (!next.IsEmpty()) SetItemText(row, NameColumn(), next);
}

void CmdZBLList::ReturnClick(int row, int column)
{
    if (column != NameColumn() || row <= 0 || row >= m_pDlg->RowNum()) return;
    const ZBLRowRef r = m_pDlg->Row(row);
    if (r.flag && !r.name->IsEmpty()) return;
    NextName(row);
}

void CmdZBLList::InitRec(int row)
{
    if (row <= 0) return;
    VDocMgr* man = m_pDlg->GetDocMgr();
    const VCmdCalcJkn* jkn = man ? man->GetCalcJkn() : nullptr;
    if (jkn && jkn->ptNameStep != 0) NextName(row);
}

void CmdZBLList::MakeRows(int row)
{
    const int have = m_pDlg->RowNum();
    if (row >= have) m_pDlg->InsertRows(have, row + 1 - have);
}

ZBLRowRef CmdZBLList::RowAt(int row)
{
    if (row < 0) return ZBLRowRef();
    MakeRows(row);
    return m_pDlg->Row(row);
}

int CmdZBLList::AddRec(int count)
{
    if (count <= 0) return 0;
    MakeRows(GetCnt() + count - 1);
    return VEditList::AddRec(count);
}

int CmdZBLList::InsRec(int row, int count)
{
    if (row >= GetCnt()) return AddRec(count);
    const int at = row < 0 ? 0 : row;
    if (count > 0 && at <= m_pDlg->RowNum()) m_pDlg->InsertRows(at, count);
    return VEditList::InsRec(at, count);
}

int CmdZBLList::DelRec(int row, int count)
{
    const int have = m_pDlg->RowNum();
    if (row >= 0 && row < have) m_pDlg->EraseRows(row, count < have - row ? count : have - row);
    const int done = VEditList::DelRec(row, count);
    m_pDlg->UpdateCalcFigure(-1);
    return done;
}

CString CmdZBLList::Coord(const double& v) const
{
    if (VDocMgr* man = m_pDlg->GetDocMgr()) return man->ZRndText(v, 0);
    CString s;
    s.Format("%.3f", v);
    return s;
}

void CmdZBLList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    const int f = Field(column);
    if (f == ZBLF_NO) {
        text.Format("%d", row + 1);
        return;
    }
    const ZBLRowRef r = m_pDlg->Row(row);
    if (!r.flag) return;
    if (f == ZBLF_NAME) {
        text = *r.name;
        return;
    }
    // Inputs show once entered (a height only when given), results once computed.
    const bool shown = IsInput(column) ? (*r.flag & ZBLREC_USED) && (f != ZBLF_H || (*r.flag & ZBLREC_HEIGHT))
                                       : (*r.flag & ZBLREC_CALC) != 0;
    if (!shown) return;
    const ZBLBase& e = m_pDlg->Base();
    switch (f) {
    case ZBLF_B: text = e.ARndText(*r.B); break;
    case ZBLF_L: text = e.ARndText(*r.L); break;
    case ZBLF_GAMMA: text = e.ARndText(*r.gamma); break;
    case ZBLF_X: text = Coord(*r.X); break;
    case ZBLF_Y: text = Coord(*r.Y); break;
    case ZBLF_H: text = Coord(*r.H); break;
    default: break;
    }
}

// Each name the search gives takes a row from row on. Where the rows are new points (the plane
// coordinates computed) a name another point bears is used only as far as the user lets it, and
// a name refused leaves its row as it was; where they are stored points, each takes its stored
// position, and a name no search finds (an unmatched pattern) is refused.
int CmdZBLList::SetName(int row, const CString& text)
{
    const bool newPoint = m_pDlg->Desc().toPlane;
    VCadZahyo* table = GetZahyo();
    VSurvCompGetPtName search;
    search.Init(table);
    search.SrchPtName(text, newPoint ? 0 : 1);
    int target = row, taken = 0;
    for (int i = 0; i < search.GetNum(); ++i) {
        const ZBLRowRef r = RowAt(target);
        const CString name = search.GetName(i);
        const unsigned int number = search.GetPtNo(i);
        if (newPoint && !IsCreatePtNo(name, *r.no, 1)) continue;
        *r.no = static_cast<std::int32_t>(number);
        *r.name = name;
        const int idx = !newPoint && number != 0 && table ? table->PtNoToIdx(number) : -1;
        if (const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr) {
            *r.X = pt->pt.x;
            *r.Y = pt->pt.y;
            Flags(r, ZBLREC_USED, ZBLREC_CALC);
        }
        if (target < GetCnt()) ReDraw(target, -1);
        ++target;
        ++taken;
    }
    if (taken == 0) return 0;
    if (target > GetCnt()) VEditList::AddRec(target - GetCnt());
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

int CmdZBLList::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    if (row < 0 || !IsInput(column)) return 0;
    const int f = Field(column);
    if (f == ZBLF_NAME) return SetName(row, text);
    const ZBLRowRef r = RowAt(row);
    if (f == ZBLF_B || f == ZBLF_L) {
        *(f == ZBLF_B ? r.B : r.L) = m_pDlg->Base().ARnd(text);
        Flags(r, ZBLREC_USED, ZBLREC_CALC);
    } else {
        const double v = VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCmdCalcNum::Coord);
        *(f == ZBLF_H ? r.H : f == ZBLF_X ? r.X : r.Y) = v;
        // A height is no input of the conversion: its results stay.
        if (f == ZBLF_H)
            Flags(r, ZBLREC_USED | ZBLREC_HEIGHT, 0);
        else
            Flags(r, ZBLREC_USED, ZBLREC_CALC);
    }
    ReDraw(row, -1);
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

void CmdZBLList::InitCol(int row, int column)
{
    const ZBLRowRef r = m_pDlg->Row(row);
    if (!r.flag || !IsInput(column)) return;
    const int f = Field(column);
    if (f == ZBLF_NAME) {
        r.name->Empty();
    } else {
        double* v = f == ZBLF_B ? r.B : f == ZBLF_L ? r.L : f == ZBLF_X ? r.X : f == ZBLF_Y ? r.Y : r.H;
        *v = 0.0;
        Flags(r, 0, f == ZBLF_H ? ZBLREC_HEIGHT : ZBLREC_CALC);
    }
    m_pDlg->UpdateCalcFigure(-1);
    ChgItemFocus(row, column);
}
