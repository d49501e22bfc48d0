#include "ZListList.h"

#include "CMenu.h"
#include "VCZWorkData.h"
#include "VCalcGrid.h"
#include "VCadZahyo.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"
#include "ZListDlg.h"
#include "ZPairList.h"


namespace {

struct ColDef {
    const char* title;
    int width;
    BYTE flags;
};
const ColDef kCols[ZLIST_COLS] = {
    {"", 50, 0},
    {"点名", 100, 0},
    {"X座標", 100, CCBLIST_COL_KETAKOTEI | CCBLIST_COL_NUMBER | CCBLIST_COL_COORD},
    {"Y座標", 100, CCBLIST_COL_KETAKOTEI | CCBLIST_COL_NUMBER | CCBLIST_COL_COORD},
    {"標高", 100, CCBLIST_COL_KETAKOTEI | CCBLIST_COL_NUMBER | CCBLIST_COL_COORD},
    {"備考", 150, 0},
};

// The check bit that marks a column's cell.
BYTE CheckBit(int column)
{
    switch (column) {
    case ZLIST_COL_NAME: return VCZWORK_REC_NONAME;
    case ZLIST_COL_X: return VCZWORK_REC_DIFFX;
    case ZLIST_COL_Y: return VCZWORK_REC_DIFFY;
    case ZLIST_COL_H: return VCZWORK_REC_DIFFH;
    default: return 0;
    }
}

const char* const kSortNames[] = {"点名ソート", "X座標ソート", "Y座標ソート", "標高ソート"};

} // namespace

CmdZListList::CmdZListList(CmdZListDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_pDlg(dlg) {}

VCZWorkData& CmdZListList::Elm() const { return m_pDlg->Elm(); }

void CmdZListList::InitList(CmdZListDlg* dlg)
{
    m_pDlg = dlg;
    auto* table = new CCBaseListColPrm[ZLIST_COLS];
    for (int i = 0; i < ZLIST_COLS; ++i) {
        table[i].title = kCols[i].title;
        table[i].width = kCols[i].width;
        table[i].flags = kCols[i].flags;
    }
    Init(dlg->GetDocMgr(), Elm().GetZahyo(), "座標リストb", ZLIST_COLS, table);
    SetMaxCnt(Elm().GetNum(), kVCalcGridMaxRows);
}

VCZWorkRec* CmdZListList::RowAt(int row)
{
    if (row < 0) return nullptr;
    VCZWorkData& e = Elm();
    while (e.GetNum() <= row) e.AddRec(new VCZWorkRec);
    return e.Rec(row);
}

int CmdZListList::GetItemDrawMode(int, int column) { return column >= ZLIST_COL_NAME && column < ZLIST_COLS ? 1 : 0; }

int CmdZListList::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column)) return 0;
    return column >= ZLIST_COL_NAME && column < ZLIST_COLS ? 1 : 0;
}

int CmdZListList::GetItemPosMode(int, int column)
{
    return column == ZLIST_COL_NAME || column == ZLIST_COL_REMARK ? 1 : 3;
}

int CmdZListList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    const VCZWorkRec* r = Elm().Rec(row);
    if (r && (r->flags & CheckBit(column))) {
        *colour = GetCCBListFontCol(1);
        return 1;
    }
    return CmdCalcBaseList::GetItemFontColor(row, column, colour);
}

int CmdZListList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    const VCZWorkRec* r = Elm().Rec(row);
    if (r && (r->flags & CheckBit(column))) {
        *colour = GetCCBListBrushCol(5);
        return 1;
    }
    return CmdCalcBaseList::GetItemBackColor(row, column, colour);
}

void CmdZListList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (column == ZLIST_COL_NO) {
        text.Format("%d", row + 1);
        return;
    }
    const VCZWorkRec* r = Elm().Rec(row);
    if (!r) return;
    VDocMgr* man = m_pDlg->GetDocMgr();
    auto coord = [man](const double& v) {
        if (man) return man->ZRndText(v, 0);
        CString s;
        s.Format("%.3f", v);
        return s;
    };
    const bool pt = r->flags & VCZWORK_REC_PT;
    switch (column) {
    case ZLIST_COL_NAME: text = r->name; break;
    case ZLIST_COL_X:
        if (pt) text = coord(r->x);
        break;
    case ZLIST_COL_Y:
        if (pt) text = coord(r->y);
        break;
    case ZLIST_COL_H:
        if (pt && (r->flags & VCZWORK_REC_H)) text = coord(r->h);
        break;
    case ZLIST_COL_REMARK: text = r->remark; break;
    default: break;
    }
}

int CmdZListList::SetName(int row, const CString& text)
{
    VCadZahyo* table = Elm().GetZahyo();
    VSurvCompGetPtName search;
    search.Init(table);
    search.SrchPtName(text, 1);
    const int found = search.GetNum();
    if (found == 0) return 0;
    int beyond = 0;
    for (int i = 0; i < found; ++i) {
        const int target = row + i;
        if (target >= GetCnt() + beyond) ++beyond;
        VCZWorkRec* r = RowAt(target);
        r->name = search.GetName(i);
        const unsigned int number = search.GetPtNo(i);
        const int idx = number != 0 && table ? table->PtNoToIdx(number) : -1;
        if (const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr) {
            r->x = pt->pt.x;
            r->y = pt->pt.y;
            r->flags &= static_cast<BYTE>(~VCZWORK_REC_H);
            if (const double* h = table->GetH(idx)) {
                r->h = *h;
                r->flags |= VCZWORK_REC_H;
            }
            r->flags |= VCZWORK_REC_PT;
        }
        ReDraw(target, -1);
    }
    if (beyond > 0) VEditList::AddRec(beyond);
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

int CmdZListList::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    if (column < ZLIST_COL_NAME || column >= ZLIST_COLS || row < 0) return 0;
    if (column == ZLIST_COL_NAME) return SetName(row, text);
    VCZWorkRec* r = RowAt(row);
    VDocMgr* man = m_pDlg->GetDocMgr();
    const double v = VCmdCalcReadNum(man, text, VCmdCalcNum::Coord);
    switch (column) {
    case ZLIST_COL_X: r->x = v; break;
    case ZLIST_COL_Y: r->y = v; break;
    case ZLIST_COL_H:
        r->h = v;
        r->flags |= VCZWORK_REC_H;
        break;
    case ZLIST_COL_REMARK: r->remark = text; break;
    default: break;
    }
    r->flags |= VCZWORK_REC_PT;
    if (column != ZLIST_COL_REMARK) m_pDlg->UpdateCalcFigure(-1);
    ReDraw(row, -1);
    return 1;
}

void CmdZListList::InitCol(int row, int column)
{
    VCZWorkRec* r = Elm().Rec(row);
    if (!r) return;
    switch (column) {
    case ZLIST_COL_NAME: r->name.Empty(); break;
    case ZLIST_COL_X: r->x = 0.0; break;
    case ZLIST_COL_Y: r->y = 0.0; break;
    case ZLIST_COL_H:
        r->flags &= static_cast<BYTE>(~VCZWORK_REC_H);
        r->h = 0.0;
        break;
    case ZLIST_COL_REMARK: r->remark.Empty(); break;
    default: return;
    }
    if (column != ZLIST_COL_REMARK) m_pDlg->UpdateCalcFigure(-1);
    ChgItemFocus(row, column);
}

void CmdZListList::InitRec(int row)
{
    if (row <= 0) return;
    VDocMgr* man = m_pDlg->GetDocMgr();
    const VCmdCalcJkn* jkn = man ? man->GetCalcJkn() : nullptr;
    if (!jkn || jkn->ptNameStep == 0) return;
    const VCZWorkRec* prev = Elm().Rec(row - 1);
    if (!prev) return;
    const CString name = Elm().NextPtName(prev->name, 0);
    if (!name.IsEmpty()) SetItemText(row, ZLIST_COL_NAME, name);
}

void CmdZListList::ReturnClick(int row, int column)
{
    if (column != ZLIST_COL_NAME) return;
    const VCZWorkRec* r = Elm().Rec(row);
    if (!r || r->name.IsEmpty()) InitRec(row);
}

void CmdZListList::ChgItemFocus(int row, int)
{
    m_pDlg->SetActiveGrid(this);
    m_pDlg->UpdateCalcFigure(row);
}

int CmdZListList::AddRec(int count)
{
    for (int i = 0; i < count; ++i) Elm().AddRec(new VCZWorkRec);
    return VEditList::AddRec(count);
}

int CmdZListList::InsRec(int row, int count)
{
    if (row >= GetCnt()) return AddRec(count);
    const int at = row < 0 ? 0 : row;
    if (at <= Elm().GetNum())
        for (int i = 0; i < count; ++i) Elm().InsRec(at, new VCZWorkRec);
    return VEditList::InsRec(at, count);
}

int CmdZListList::DelRec(int row, int count)
{
    for (int i = 0; i < count && row < Elm().GetNum(); ++i) Elm().DelRec(row);
    const int done = VEditList::DelRec(row, count);
    m_pDlg->UpdateCalcFigure(-1);
    return done;
}

void CmdZListList::RClickPupupMenu(int, int column, CMenu* menu)
{
    if (column < ZLIST_COL_NAME || column > ZLIST_COL_H) return;
    const int key = column - ZLIST_COL_NAME;
    const CString name = kSortNames[key];
    menu->AppendMenu(MF_STRING, static_cast<UINT_PTR>(ZLIST_ID_SORT_DOWN + key), (name + " [▼]").GetString());
    menu->AppendMenu(MF_STRING, static_cast<UINT_PTR>(ZLIST_ID_SORT_UP + key), (name + " [▲]").GetString());
}

void CmdZListList::RClickPupupMenuCommand(int, int, int id)
{
    const bool down = id >= ZLIST_ID_SORT_DOWN && id <= ZLIST_ID_SORT_DOWN + 3;
    const bool up = id >= ZLIST_ID_SORT_UP && id <= ZLIST_ID_SORT_UP + 3;
    if (!down && !up) return;
    Elm().Sort(static_cast<BYTE>(id - ZLIST_ID_SORT_DOWN));
    // The figure's marks are tagged by row, so they follow the new order.
    m_pDlg->UpdateCalcFigure(-1);
    viewport()->update();
}
