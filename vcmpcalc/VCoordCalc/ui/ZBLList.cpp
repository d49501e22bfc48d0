#include "ZBLList.h"

#include "VCadZahyo.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"
#include "ZBLDlgs.h"


namespace {

// Row counts are limited only by memory, as in the other calculation grids.
constexpr int kMaxRows = 2147483637;

// Latitudes, longitudes and convergences show ten sexagesimal digits: their columns are wide
// enough for the whole text.
const ZBLColDef kBLXYCols[ZBLXY_COLS] = {
    {"", 50, 0},
    {"緯度", 140, CCBLIST_COL_NUMBER},
    {"経度", 140, CCBLIST_COL_NUMBER},
    {"測点名", 100, 0},
    {"X座標", 100, CCBLIST_COL_NUMBER | CCBLIST_COL_COORD},
    {"Y座標", 100, CCBLIST_COL_NUMBER | CCBLIST_COL_COORD},
    {"標高", 100, CCBLIST_COL_NUMBER | CCBLIST_COL_COORD},
    {"子午線収差角", 140, CCBLIST_COL_NUMBER},
};
const ZBLColDef kXYBLCols[ZXYBL_COLS] = {
    {"", 50, 0},
    {"測点名", 100, 0},
    {"X座標", 100, CCBLIST_COL_KETAKOTEI | CCBLIST_COL_NUMBER | CCBLIST_COL_COORD},
    {"Y座標", 100, CCBLIST_COL_KETAKOTEI | CCBLIST_COL_NUMBER | CCBLIST_COL_COORD},
    {"緯度", 140, CCBLIST_COL_NUMBER},
    {"経度", 140, CCBLIST_COL_NUMBER},
    {"子午線収差角", 140, CCBLIST_COL_NUMBER},
};

template <class R> void Flags(R* r, BYTE set, BYTE clear) { r->Flag = static_cast<BYTE>((r->Flag & ~clear) | set); }

} // namespace

// ---- shared

CmdZBLList::CmdZBLList(CmdZBLDlg* dlg, const char* section, int columns, int nameColumn, QWidget* parent)
    : CmdCalcBaseList(parent), m_pDlg(dlg), m_Section(section), m_Count(columns), m_NameCol(nameColumn)
{
}

void CmdZBLList::InitList()
{
    auto* table = new CCBaseListColPrm[m_Count];
    const ZBLColDef* cols = Cols();
    for (int i = 0; i < m_Count; ++i) {
        table[i].title = cols[i].title;
        table[i].width = cols[i].width;
        table[i].flags = cols[i].flags;
    }
    Init(m_pDlg->GetDocMgr(), m_pDlg->Base().GetZahyo(), m_Section, m_Count, table);
    SetMaxCnt(m_pDlg->RowNum(), kMaxRows);
}

int CmdZBLList::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column)) return 0;
    return IsInput(column) ? 1 : 0;
}

int CmdZBLList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    if (IsResult(column) && IsComputed(row) && !(m_pDlg->Base().CalcFlag & 0x01)) {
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

void CmdZBLList::ReturnClick(int row, int column)
{
    if (column != m_NameCol || row <= 0 || row >= m_pDlg->RowNum()) return;
    const CString* name = m_pDlg->RowName(row);
    if (name && !name->IsEmpty()) return;
    const CString* prev = m_pDlg->RowName(row - 1);
    if (!prev) return;
    const CString next = m_pDlg->Base().NextPtName(*prev, 1);
    if (!next.IsEmpty()) SetItemText(row, m_NameCol, next);
}

void CmdZBLList::InitRec(int row)
{
    if (row <= 0) return;
    VDocMgr* man = m_pDlg->GetDocMgr();
    const VCmdCalcJkn* jkn = man ? man->GetCalcJkn() : nullptr;
    if (!jkn || jkn->ptNameStep == 0) return;
    const CString* prev = m_pDlg->RowName(row - 1);
    if (!prev) return;
    const CString next = m_pDlg->Base().NextPtName(*prev, 1);
    if (!next.IsEmpty()) SetItemText(row, m_NameCol, next);
}

void CmdZBLList::MakeRows(int row)
{
    const int have = m_pDlg->RowNum();
    if (row >= have) m_pDlg->InsertRows(have, row + 1 - have);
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

// ---- BLXY変換

CmdZBLXYList::CmdZBLXYList(CmdZBLXYDlg* dlg, QWidget* parent)
    : CmdZBLList(dlg, "BLXY変換", ZBLXY_COLS, ZBLXY_COL_NAME, parent)
{
}

CmdZBLXYDlg* CmdZBLXYList::Dlg() const { return static_cast<CmdZBLXYDlg*>(m_pDlg); }
const ZBLColDef* CmdZBLXYList::Cols() const { return kBLXYCols; }

bool CmdZBLXYList::IsInput(int column) const
{
    return column == ZBLXY_COL_B || column == ZBLXY_COL_L || column == ZBLXY_COL_NAME || column == ZBLXY_COL_H;
}

bool CmdZBLXYList::IsResult(int column) const
{
    return column == ZBLXY_COL_X || column == ZBLXY_COL_Y || column == ZBLXY_COL_GAMMA;
}

bool CmdZBLXYList::IsComputed(int row) const
{
    const ZBLXYRec* r = Dlg()->Data().Rec(row);
    return r && (r->Flag & ZBLREC_CALC);
}

ZBLXYRec* CmdZBLXYList::RowAt(int row)
{
    if (row < 0) return nullptr;
    MakeRows(row);
    return Dlg()->Data().Rec(row);
}

void CmdZBLXYList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (column == ZBLXY_COL_NO) {
        text.Format("%d", row + 1);
        return;
    }
    const ZBLXYData& e = Dlg()->Data();
    const ZBLXYRec* r = e.Rec(row);
    if (!r) return;
    const bool used = r->Flag & ZBLREC_USED;
    const bool calc = r->Flag & ZBLREC_CALC;
    switch (column) {
    case ZBLXY_COL_B:
        if (used) text = e.ARndText(r->B);
        break;
    case ZBLXY_COL_L:
        if (used) text = e.ARndText(r->L);
        break;
    case ZBLXY_COL_NAME: text = r->PtName; break;
    case ZBLXY_COL_X:
        if (calc) text = Coord(r->X);
        break;
    case ZBLXY_COL_Y:
        if (calc) text = Coord(r->Y);
        break;
    case ZBLXY_COL_H:
        if (used && (r->Flag & ZBLREC_HEIGHT)) text = Coord(r->H);
        break;
    case ZBLXY_COL_GAMMA:
        if (calc) text = e.ARndText(r->Gamma);
        break;
    default: break;
    }
}

// Each name the search gives takes a row from row on, as far as the user lets a name another
// point bears be used; a name refused leaves its row as it was.
int CmdZBLXYList::SetName(int row, const CString& text)
{
    VSurvCompGetPtName search;
    search.Init(GetZahyo());
    search.SrchPtName(text, 0);
    int target = row;
    int accepted = 0;
    for (int i = 0; i < search.GetNum(); ++i) {
        ZBLXYRec* r = RowAt(target);
        const CString name = search.GetName(i);
        if (!IsCreatePtNo(name, r->PtNo, 1)) continue;
        r->PtNo = static_cast<std::int32_t>(search.GetPtNo(i));
        r->PtName = name;
        if (target < GetCnt()) ReDraw(target, -1);
        ++target;
        ++accepted;
    }
    if (accepted == 0) return 0;
    if (target > GetCnt()) VEditList::AddRec(target - GetCnt());
    Dlg()->UpdateCalcFigure(-1);
    return 1;
}

int CmdZBLXYList::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    if (row < 0 || !IsInput(column)) return 0;
    if (column == ZBLXY_COL_NAME) return SetName(row, text);
    ZBLXYRec* r = RowAt(row);
    const ZBLXYData& e = Dlg()->Data();
    switch (column) {
    case ZBLXY_COL_B:
        r->B = e.ARnd(text);
        Flags(r, ZBLREC_USED, ZBLREC_CALC);
        break;
    case ZBLXY_COL_L:
        r->L = e.ARnd(text);
        Flags(r, ZBLREC_USED, ZBLREC_CALC);
        break;
    case ZBLXY_COL_H: {
        VDocMgr* man = m_pDlg->GetDocMgr();
        r->H = VCmdCalcReadNum(man, text, VCmdCalcNum::Coord);
        Flags(r, ZBLREC_USED | ZBLREC_HEIGHT, 0);
        break;
    }
    default: return 0;
    }
    ReDraw(row, -1);
    Dlg()->UpdateCalcFigure(-1);
    return 1;
}

void CmdZBLXYList::InitCol(int row, int column)
{
    ZBLXYRec* r = Dlg()->Data().Rec(row);
    if (!r) return;
    switch (column) {
    case ZBLXY_COL_B:
        r->B = 0.0;
        Flags(r, 0, ZBLREC_CALC);
        break;
    case ZBLXY_COL_L:
        r->L = 0.0;
        Flags(r, 0, ZBLREC_CALC);
        break;
    case ZBLXY_COL_NAME: r->PtName.Empty(); break;
    case ZBLXY_COL_H:
        r->H = 0.0;
        Flags(r, 0, ZBLREC_HEIGHT);
        break;
    default: return;
    }
    Dlg()->UpdateCalcFigure(-1);
    ChgItemFocus(row, column);
}

// ---- XYBL変換

CmdZXYBLList::CmdZXYBLList(CmdZXYBLDlg* dlg, QWidget* parent)
    : CmdZBLList(dlg, "XYBL変換", ZXYBL_COLS, ZXYBL_COL_NAME, parent)
{
}

CmdZXYBLDlg* CmdZXYBLList::Dlg() const { return static_cast<CmdZXYBLDlg*>(m_pDlg); }
const ZBLColDef* CmdZXYBLList::Cols() const { return kXYBLCols; }

bool CmdZXYBLList::IsInput(int column) const
{
    return column == ZXYBL_COL_NAME || column == ZXYBL_COL_X || column == ZXYBL_COL_Y;
}

bool CmdZXYBLList::IsResult(int column) const
{
    return column == ZXYBL_COL_B || column == ZXYBL_COL_L || column == ZXYBL_COL_GAMMA;
}

bool CmdZXYBLList::IsComputed(int row) const
{
    const ZXYBLRec* r = Dlg()->Data().Rec(row);
    return r && (r->Flag & ZBLREC_CALC);
}

ZXYBLRec* CmdZXYBLList::RowAt(int row)
{
    if (row < 0) return nullptr;
    MakeRows(row);
    return Dlg()->Data().Rec(row);
}

void CmdZXYBLList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (column == ZXYBL_COL_NO) {
        text.Format("%d", row + 1);
        return;
    }
    const ZXYBLData& e = Dlg()->Data();
    const ZXYBLRec* r = e.Rec(row);
    if (!r) return;
    const bool used = r->Flag & ZBLREC_USED;
    const bool calc = r->Flag & ZBLREC_CALC;
    switch (column) {
    case ZXYBL_COL_NAME: text = r->PtName; break;
    case ZXYBL_COL_X:
        if (used) text = Coord(r->X);
        break;
    case ZXYBL_COL_Y:
        if (used) text = Coord(r->Y);
        break;
    case ZXYBL_COL_B:
        if (calc) text = e.ARndText(r->B);
        break;
    case ZXYBL_COL_L:
        if (calc) text = e.ARndText(r->L);
        break;
    case ZXYBL_COL_GAMMA:
        if (calc) text = e.ARndText(r->Gamma);
        break;
    default: break;
    }
}

// Each point the search gives fills a row from row on, with its stored position; a name no
// search finds (an unmatched pattern) is refused.
int CmdZXYBLList::SetName(int row, const CString& text)
{
    VCadZahyo* table = GetZahyo();
    VSurvCompGetPtName search;
    search.Init(table);
    search.SrchPtName(text, 1);
    const int found = search.GetNum();
    if (found == 0) return 0;
    for (int i = 0; i < found; ++i) {
        const int target = row + i;
        ZXYBLRec* r = RowAt(target);
        const unsigned int number = search.GetPtNo(i);
        r->PtNo = static_cast<std::int32_t>(number);
        r->PtName = search.GetName(i);
        const int idx = number != 0 && table ? table->PtNoToIdx(number) : -1;
        if (const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr) {
            r->X = pt->pt.x;
            r->Y = pt->pt.y;
            Flags(r, ZBLREC_USED, ZBLREC_CALC);
        }
        if (target < GetCnt()) ReDraw(target, -1);
    }
    if (row + found > GetCnt()) VEditList::AddRec(row + found - GetCnt());
    Dlg()->UpdateCalcFigure(-1);
    return 1;
}

int CmdZXYBLList::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    if (row < 0 || !IsInput(column)) return 0;
    if (column == ZXYBL_COL_NAME) return SetName(row, text);
    ZXYBLRec* r = RowAt(row);
    VDocMgr* man = m_pDlg->GetDocMgr();
    const double v = VCmdCalcReadNum(man, text, VCmdCalcNum::Coord);
    if (column == ZXYBL_COL_X)
        r->X = v;
    else
        r->Y = v;
    Flags(r, ZBLREC_USED, ZBLREC_CALC);
    ReDraw(row, -1);
    Dlg()->UpdateCalcFigure(-1);
    return 1;
}

void CmdZXYBLList::InitCol(int row, int column)
{
    ZXYBLRec* r = Dlg()->Data().Rec(row);
    if (!r) return;
    switch (column) {
    case ZXYBL_COL_NAME: r->PtName.Empty(); break;
    case ZXYBL_COL_X:
        r->X = 0.0;
        Flags(r, 0, ZBLREC_CALC);
        break;
    case ZXYBL_COL_Y:
        r->Y = 0.0;
        Flags(r, 0, ZBLREC_CALC);
        break;
    default: return;
    }
    Dlg()->UpdateCalcFigure(-1);
    ChgItemFocus(row, column);
}
