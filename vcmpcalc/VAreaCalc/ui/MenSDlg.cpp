#include "MenSDlg.h"

#include "VCadZahyo.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr VDlgItem kMenSOwn[] = {
    {VDLG_NOID, VDlgKind::Static, 9, 43, 16, 8, "面積", 0},
    {AREADLG_ID_TOTAL, VDlgKind::Edit, 27, 41, 153, 12, nullptr, VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL},
    {AREADLG_ID_GRID, VDlgKind::Custom, 7, 54, 173, 248, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
};
constexpr auto kMenSItems = VCmdCalcPanelItems(kMenSOwn);

// The point (0 base 1, 1 base 2, 2 apex) and the field (0 name, 1 X, 2 Y) of a column from 1 to 9.
int Slot(int column) { return (column - MENSCOL_POINT0) / 3; }
int Field(int column) { return (column - MENSCOL_POINT0) % 3; }
bool IsPointColumn(int column) { return column >= MENSCOL_POINT0 && column < MENSCOL_BASE; }

CString Fixed(const double& v)
{
    CString s;
    s.Format("%.3f", v);
    return s;
}

double Finite(const double& v) { return std::isfinite(v) ? v : 0.0; }

CString NextName(MenSData& e, VDocMgr* m, const CString& prev)
{
    const VCmdCalcJkn* jkn = m ? m->GetCalcJkn() : nullptr;
    if (!jkn || jkn->ptNameStep == 0) return CString();
    return e.NextPtName(prev, 0);
}

} // namespace

const VDlgTemplate kAreaMenSTemplate = VCmdCalcPanelTemplate(265, 316, kMenSItems);

// ---- the grid

void CmdMenSList::InitList()
{
    auto* cols = new CCBaseListColPrm[MENSCOL_COUNT];
    const char* const names[] = {"点名(底辺1)", "点名(底辺2)", "点名(頂点)"};
    cols[0].width = 50;
    for (int c = MENSCOL_POINT0; c < MENSCOL_COUNT; ++c) {
        cols[c].width = 100;
        if (c >= MENSCOL_BASE) {
            cols[c].title = c == MENSCOL_BASE ? "底辺" : "高さ";
            continue;
        }
        const int f = Field(c);
        cols[c].title = f == 0 ? names[Slot(c)] : f == 1 ? "X座標" : "Y座標";
        cols[c].flags = f == 0 ? 0 : CCBLIST_COL_KETAKOTEI;
    }
    Init(m_pDlg->GetDocMgr(), m_pDlg->Elm().GetZahyo(), "三斜法面積計算", MENSCOL_COUNT, cols);
    SetMaxCnt(m_pDlg->Elm().GetRecNum(), 2147483637);
}

MenSRow* CmdMenSList::Need(int row)
{
    if (row < 0) return nullptr;
    MenSData& e = m_pDlg->Elm();
    while (e.GetRecNum() <= row) e.AddRec();
    return e.Rec(row);
}

void CmdMenSList::Grow()
{
    const int more = m_pDlg->Elm().GetRecNum() - GetCnt();
    if (more > 0) VEditList::AddRec(more);
}

int CmdMenSList::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column) || column < 1 || column >= MENSCOL_COUNT) return 0;
    return column < MENSCOL_BASE ? 1 : 2;
}

int CmdMenSList::GetItemPosMode(int, int column) { return IsPointColumn(column) && Field(column) == 0 ? 1 : 3; }

int CmdMenSList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (column < MENSCOL_BASE) return 0;
    *colour = GetCCBListBrushCol(2);
    return 1;
}

void CmdMenSList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (column == 0) {
        text.Format("%d", row + 1);
        return;
    }
    const MenSRow* r = m_pDlg->Elm().Rec(row);
    if (!r) return;
    VDocMgr* m = m_pDlg->GetDocMgr();
    if (IsPointColumn(column)) {
        const int j = Slot(column), f = Field(column);
        if (f == 0) {
            text = r->name[j];
        } else if (r->IsData()) {
            const double v = f == 1 ? r->x[j] : r->y[j];
            text = m ? m->ZRndText(v, 0) : Fixed(v);
        }
    } else if (column < MENSCOL_COUNT && r->IsCalc()) {
        const double v = column == MENSCOL_BASE ? r->base : r->height;
        text = m ? m->DRndText(v, 0) : Fixed(v);
    }
}

int CmdMenSList::SetPointName(int row, int slot, const CString& text)
{
    MenSData& e = m_pDlg->Elm();
    VCadZahyo* table = e.GetZahyo();
    VSurvCompGetPtName search;
    search.Init(table);
    search.SrchPtName(text, 1);
    const int found = search.GetNum();
    if (found <= 0) return 0;
    int r0 = row, j = slot;
    for (int i = 0; i < found; ++i) {
        MenSRow* r = Need(r0);
        r->ptNo[j] = static_cast<std::int32_t>(search.GetPtNo(i));
        r->name[j] = search.GetName(i);
        const int idx = r->ptNo[j] != 0 && table ? table->PtNoToIdx(static_cast<unsigned int>(r->ptNo[j])) : -1;
        if (const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr) {
            r->x[j] = pt->pt.x;
            r->y[j] = pt->pt.y;
            r->flags |= MENSROW_DATA;
            r->flags &= static_cast<BYTE>(~MENSROW_CALC);
        }
        if (!r->name[j].IsEmpty()) r->flags |= MENSROW_DATA;
        ReDrawRec(r0);
        // After the apex the next name goes to the next row's first base point.
        if (++j == 3) {
            j = 0;
            ++r0;
        }
    }
    Grow();
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

int CmdMenSList::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    if (row < 0 || !IsPointColumn(column)) return 1;
    const int j = Slot(column), f = Field(column);
    if (f == 0) return SetPointName(row, j, text);
    MenSRow* r = Need(row);
    Grow();
    VDocMgr* m = m_pDlg->GetDocMgr();
    (f == 1 ? r->x[j] : r->y[j]) = Finite(m ? m->ZRnd(text, 0) : std::atof(text.GetString()));
    r->flags |= MENSROW_DATA;
    r->flags &= static_cast<BYTE>(~MENSROW_CALC);
    ReDrawRec(row);
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

void CmdMenSList::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    m_pDlg->SetActiveGrid(this);
    m_pDlg->UpdateCalcFigure(row);
}

void CmdMenSList::InitRec(int row)
{
    MenSData& e = m_pDlg->Elm();
    if (row <= 0 || row - 1 >= e.GetRecNum()) return;
    const CString next = NextName(e, m_pDlg->GetDocMgr(), e.Rec(row - 1)->name[2]);
    if (!next.IsEmpty()) SetItemText(row, MENSCOL_POINT0, next);
}

void CmdMenSList::ReturnClick(int row, int column)
{
    MenSData& e = m_pDlg->Elm();
    const MenSRow* r = e.Rec(row);
    if (!r || !IsPointColumn(column) || Field(column) != 0 || row <= 0 || !r->name[Slot(column)].IsEmpty()) return;
    if (!e.Rec(row - 1)) return;
    // Base 1 follows the apex above, base 2 the first base point above, the apex the second.
    const int from[] = {2, 0, 1};
    const CString next = NextName(e, m_pDlg->GetDocMgr(), e.Rec(row - 1)->name[from[Slot(column)]]);
    if (!next.IsEmpty()) SetItemText(row, column, next);
}

void CmdMenSList::InitCol(int row, int column)
{
    MenSRow* r = m_pDlg->Elm().Rec(row);
    if (!r || !IsPointColumn(column)) return;
    const int j = Slot(column), f = Field(column);
    if (f == 0) {
        r->ptNo[j] = 0;
        r->name[j].Empty();
    } else {
        (f == 1 ? r->x[j] : r->y[j]) = 0.0;
        r->flags &= static_cast<BYTE>(~MENSROW_CALC);
    }
    m_pDlg->UpdateCalcFigure(-1);
    ChgItemFocus(row, column);
}

int CmdMenSList::AddRec(int count)
{
    for (int i = 0; i < count; ++i) m_pDlg->Elm().AddRec();
    return VEditList::AddRec(count);
}

int CmdMenSList::InsRec(int row, int count)
{
    auto& buff = m_pDlg->Elm().rows;
    const auto at = static_cast<std::ptrdiff_t>(std::clamp(row, 0, m_pDlg->Elm().GetRecNum()));
    for (int i = 0; i < count; ++i) buff.insert(buff.begin() + at, std::make_unique<MenSRow>());
    return VEditList::InsRec(row, count);
}

int CmdMenSList::DelRec(int row, int count)
{
    auto& buff = m_pDlg->Elm().rows;
    for (int i = 0; i < count && row >= 0 && row < m_pDlg->Elm().GetRecNum(); ++i) buff.erase(buff.begin() + row);
    m_pDlg->UpdateCalcFigure(-1);
    return VEditList::DelRec(row, count);
}

// ---- the panel

CmdMenSDlg::CmdMenSDlg(const VAreaCmdDef& def) : VCmdCalcPanelDlg(*def.tmpl, std::make_unique<MenSData>()), m_Def(def)
{
}

QWidget* CmdMenSDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != AREADLG_ID_GRID) return nullptr;
    m_pList = AddGrid(new CmdMenSList(this, parent));
    return m_pList;
}

void CmdMenSDlg::InitGrids()
{
    m_pList->InitList();
    m_pList->SetCurPos(0, 1);
    ShowTotal();
}

void CmdMenSDlg::ShowTotal()
{
    VDocMgr* m = GetDocMgr();
    const double total = std::fabs(Elm().area);
    VSetDlgItemText(this, AREADLG_ID_TOTAL, m ? m->MRndText(total, 0) : Fixed(total));
    if (m_pList) m_pList->viewport()->update();
}

void CmdMenSDlg::OnRoundingChanged()
{
    Elm().ReCalcTotal();
    ShowTotal();
    VCmdCalcPanelDlg::OnRoundingChanged();
}

void CmdMenSDlg::OnCompute()
{
    TakeName();
    const int failed = Elm().Compute();
    UpdateCalcFigure(-1);
    ShowTotal();
    if (failed >= 0) {
        CString text;
        text.Format("%d 行目の三角形は底辺の2点が同じ位置にあるため、高さと面積を計算できません。", failed + 1);
        Elm().CalcMessageBox(text, MB_OK | MB_ICONWARNING);
    }
}

int CmdMenSDlg::CanCommit()
{
    OnCompute();
    return 1;
}

void CmdMenSDlg::CommitPoints()
{
    std::vector<PutRow> rows;
    for (const auto& p : Elm().rows) {
        MenSRow& r = *p;
        if (!r.IsData()) continue;
        for (int j = 0; j < 3; ++j)
            if (!r.name[j].IsEmpty()) rows.push_back(PutRow{&r.ptNo[j], r.name[j], r.x[j], r.y[j]});
    }
    if (!rows.empty()) PutPoints(rows);
}

int CmdMenSDlg::HasInput() const { return Elm().GetRecNum() > 0 || !Elm().name.IsEmpty() || GetRec(); }

void CmdMenSDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    const int row = std::max(m_pList->GetCurRec(), 0);
    const int column = m_pList->GetCurCol();
    const int slot = column >= 4 && column <= 6 ? 1 : column >= 7 && column <= 9 ? 2 : 0;
    MenSRow* r = m_pList->Need(row);
    r->ptNo[slot] = pick.ptNo;
    r->name[slot] = pick.name;
    r->x[slot] = pick.pos.x;
    r->y[slot] = pick.pos.y;
    r->flags |= MENSROW_DATA;
    r->flags &= static_cast<BYTE>(~MENSROW_CALC);
    m_pList->Grow();
    m_pList->ReDrawRec(row);
    int nextRow = row, nextCol = MENSCOL_POINT0 + 3 * (slot + 1);
    if (slot == 2) {
        ++nextRow;
        nextCol = MENSCOL_POINT0;
    }
    if (nextRow >= Elm().GetRecNum()) m_pList->AddRec(1);
    UpdateCalcFigure(-1);
    m_pList->setFocus();
    m_pList->SetCurPos(nextRow, nextCol);
}

int CmdMenSDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    if (grid) *grid = m_pList;
    int best = -1;
    double bestDist = 0.0;
    for (int i = 0; i < Elm().GetRecNum(); ++i) {
        const MenSRow* r = Elm().Rec(i);
        for (int j = 0; j < 3; ++j) {
            const double d = VGetDist(r->x[j], r->y[j], user.x, user.y);
            if (best < 0 || d < bestDist) {
                best = i;
                bestDist = d;
            }
        }
    }
    return best;
}
