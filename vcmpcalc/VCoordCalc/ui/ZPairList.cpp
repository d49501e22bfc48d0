#include "ZPairList.h"

#include "VCadZahyo.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"
#include "ZPairData.h"
#include "ZPairDlg.h"

#include <algorithm>
#include <cstdlib>

namespace {

int Side(int field) { return field >= ZPF_DST_NAME && field <= ZPF_DST_Y ? ZPTPAIR_DST : ZPTPAIR_SRC; }
bool IsName(int field) { return field == ZPF_SRC_NAME || field == ZPF_DST_NAME; }
bool IsCoord(int field) { return field == ZPF_SRC_X || field == ZPF_SRC_Y || field == ZPF_DST_X || field == ZPF_DST_Y; }
bool IsResidual(int field) { return field == ZPF_EX || field == ZPF_EY || field == ZPF_EL; }

double& Coord(ZPtPairRec& r, int field)
{
    const int s = Side(field);
    return field == ZPF_SRC_X || field == ZPF_DST_X ? r.X[s] : r.Y[s];
}

int AutoStep(VDocMgr* manager)
{
    const VCmdCalcJkn* jkn = manager ? manager->GetCalcJkn() : nullptr;
    return jkn ? jkn->ptNameStep : 0;
}

// The weight typed: its leading decimal integer, 0 when it has none ("3.7" is 3).
std::int32_t Weight(const CString& text)
{
    const char* s = text.GetString();
    while (*s == ' ') ++s;
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (end == s) return 0;
    return static_cast<std::int32_t>(std::clamp<long>(v, -2147483647L, 2147483647L));
}

} // namespace

CmdZPairList::CmdZPairList(CmdZPairDlg* dlg, const ZPairGridDesc& desc, QWidget* parent)
    : CmdCalcBaseList(parent), m_pDlg(dlg), m_Desc(desc)
{
}

CmdZPairList::~CmdZPairList() = default;

ZPairData& CmdZPairList::Elm() const { return m_pDlg->Elm(); }
ZPtPairList& CmdZPairList::Rows() const { return m_Desc.common ? Elm().m_PairList : Elm().m_PtList; }

int CmdZPairList::Field(int column) const
{
    return column >= 0 && column < m_Desc.colNum ? m_Desc.cols[column].field : -1;
}

int CmdZPairList::FieldColumn(int field) const
{
    for (int c = 0; c < m_Desc.colNum; ++c)
        if (m_Desc.cols[c].field == field) return c;
    return -1;
}

void CmdZPairList::InitList()
{
    auto* table = new CCBaseListColPrm[m_Desc.colNum];
    for (int i = 0; i < m_Desc.colNum; ++i) {
        table[i].title = m_Desc.cols[i].title;
        table[i].width = m_Desc.cols[i].width;
        table[i].flags = m_Desc.cols[i].flags;
    }
    Init(m_pDlg->GetDocMgr(), Elm().GetZahyo(), m_Desc.section, m_Desc.colNum, table);
    SetMaxCnt(Rows().GetNum(), MaxRows());
}

ZPtPairRec* CmdZPairList::RowAt(int row)
{
    if (row < 0) return nullptr;
    ZPtPairList& rows = Rows();
    while (rows.GetNum() <= row) rows.Add();
    return rows.Get(row);
}

// The results: the computed target of the points to transform, the residuals of the common points.
bool CmdZPairList::IsResult(int column) const
{
    const int f = Field(column);
    return m_Desc.common ? IsResidual(f) : (f == ZPF_DST_X || f == ZPF_DST_Y);
}

int CmdZPairList::GetItemDrawMode(int, int column) { return Field(column) > ZPF_ROWNO ? 1 : 0; }

int CmdZPairList::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column)) return 0;
    return column >= 0 && column < m_Desc.colNum && m_Desc.cols[column].edit ? 1 : 0;
}

int CmdZPairList::GetItemPosMode(int, int column)
{
    const int f = Field(column);
    return IsName(f) ? 1 : 3;
}

int CmdZPairList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    const ZPtPairRec* r = Rows().Get(row);
    if (r && IsResult(column)) {
        // Results kept from a fit whose input has changed since are shown in red.
        bool stale = !Elm().IsCalc();
        if (m_Desc.common) stale = stale || (r->flags & ZPTPAIR_NORES);
        else stale = stale && r->IsCalc();
        if (stale) {
            *colour = GetCCBListFontCol(0);
            return 1;
        }
    }
    return CmdCalcBaseList::GetItemFontColor(row, column, colour);
}

int CmdZPairList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (IsResult(column)) {
        *colour = GetCCBListBrushCol(2);
        return 1;
    }
    return 0;
}

void CmdZPairList::GetItemTextMinMax(int, int, int& maxLength) { maxLength = -1; }

void CmdZPairList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    const int f = Field(column);
    if (f == ZPF_ROWNO) {
        text.Format("%d", row + 1);
        return;
    }
    const ZPtPairRec* r = Rows().Get(row);
    if (!r) return;
    ZPairData& e = Elm();
    const bool given = m_Desc.common ? e.PairShown(*r) : r->InUse();
    if (IsName(f)) {
        text = r->name[Side(f)];
    } else if (IsCoord(f)) {
        const bool shown = Side(f) == ZPTPAIR_SRC || m_Desc.common ? given : r->IsCalc();
        if (shown) text = e.ZText(Coord(const_cast<ZPtPairRec&>(*r), f));
    } else if (f == ZPF_WEIGHT && given) {
        text.Format("%d", static_cast<const ZPtPairWRec*>(r)->weight);
    } else if (IsResidual(f) && given && !(r->flags & ZPTPAIR_NORES)) {
        const auto* w = static_cast<const ZPtPairWRec*>(r);
        text = e.DText(f == ZPF_EX ? w->EX : f == ZPF_EY ? w->EY : w->EL);
    }
}

void CmdZPairList::CommonChanged()
{
    if (m_Desc.common) m_pDlg->InvalidateCalc();
}

int CmdZPairList::SetName(int row, int side, const CString& text)
{
    ZPairData& e = Elm();
    VCadZahyo* table = e.GetZahyo();
    // The target of a point to transform is a new point: a range of names is spelt out, and a
    // name a stored point bears is asked about.
    const bool newPoint = !m_Desc.common && side == ZPTPAIR_DST;
    VSurvCompGetPtName search;
    search.Init(table);
    search.SrchPtName(text, newPoint ? 0 : 1);
    const int found = search.GetNum();
    int target = row, beyond = 0, taken = 0;
    for (int i = 0; i < found && i < MaxRows(); ++i) {
        if (target >= GetCnt() + beyond) ++beyond;
        ZPtPairRec* r = RowAt(target);
        const CString name = search.GetName(i);
        const auto number = static_cast<std::int32_t>(search.GetPtNo(i));
        if (newPoint) {
            if (!IsCreatePtNo(name, r->number[side], 1)) continue;
            r->number[side] = number;
            r->name[side] = name;
        } else {
            r->number[side] = number;
            r->name[side] = name;
            const int idx = number != 0 && table ? table->PtNoToIdx(static_cast<unsigned int>(number)) : -1;
            if (const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr) {
                r->X[side] = pt->pt.x;
                r->Y[side] = pt->pt.y;
                r->flags |= ZPTPAIR_GIVEN;
                if (m_Desc.common)
                    CommonChanged();
                else
                    r->flags &= static_cast<BYTE>(~ZPTPAIR_CALC);
            }
        }
        ReDraw(target, -1);
        ++taken;
        target = FollowingRow(target);
    }
    if (beyond > 0) VEditList::AddRec(beyond);
    if (taken == 0) return 0;
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

int CmdZPairList::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    const int f = Field(column);
    if (f <= ZPF_ROWNO || !m_Desc.cols[column].edit) return 0;
    if (IsName(f)) return SetName(row, Side(f), text);
    ZPtPairRec* r = RowAt(row);
    VDocMgr* man = m_pDlg->GetDocMgr();
    if (IsCoord(f)) {
        Coord(*r, f) = VCmdCalcReadNum(man, text, VCmdCalcNum::Coord);
        if (!m_Desc.common) r->flags &= static_cast<BYTE>(~ZPTPAIR_CALC);
    } else if (f == ZPF_WEIGHT) {
        static_cast<ZPtPairWRec*>(r)->weight = Weight(text);
    } else {
        return 0;
    }
    r->flags |= ZPTPAIR_GIVEN;
    CommonChanged();
    ReDraw(row, -1);
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

void CmdZPairList::InitCol(int row, int column)
{
    ZPtPairRec* r = Rows().Get(row);
    if (!r) return;
    const int f = Field(column);
    if (IsName(f)) {
        r->number[Side(f)] = 0;
        r->name[Side(f)].Empty();
    } else if (IsCoord(f) || f == ZPF_WEIGHT) {
        if (f == ZPF_WEIGHT)
            static_cast<ZPtPairWRec*>(r)->weight = 1;
        else
            Coord(*r, f) = 0.0;
        if (!m_Desc.common) r->flags &= static_cast<BYTE>(~ZPTPAIR_CALC);
        r->flags |= ZPTPAIR_GIVEN;
        CommonChanged();
    } else {
        return;
    }
    ReDraw(row, -1);
    m_pDlg->UpdateCalcFigure(-1);
    m_pDlg->UpdateCalcFigure(row);
}

void CmdZPairList::AutoName(int row, int column)
{
    if (row <= 0 || AutoStep(m_pDlg->GetDocMgr()) == 0) return;
    const ZPtPairRec* prev = Rows().Get(row - 1);
    const int f = Field(column);
    if (!prev || !IsName(f)) return;
    const int side = Side(f);
    // The target of a point to transform takes the next name no point bears yet.
    const int check = !m_Desc.common && side == ZPTPAIR_DST ? 1 : 0;
    const CString name = Elm().NextPtName(prev->name[side], check);
    if (!name.IsEmpty()) SetItemText(row, column, name);
}

void CmdZPairList::InitRec(int row)
{
    const ZPtPairRec* r = Rows().Get(row);
    if (row <= 0) return;
    for (int field : {ZPF_SRC_NAME, ZPF_DST_NAME}) {
        const int column = FieldColumn(field);
        if (column >= 0 && (!r || r->name[Side(field)].IsEmpty())) AutoName(row, column);
        r = Rows().Get(row);
    }
}

void CmdZPairList::ReturnClick(int row, int column)
{
    const int f = Field(column);
    const ZPtPairRec* r = Rows().Get(row);
    if (!IsName(f) || (r && !r->name[Side(f)].IsEmpty())) return;
    AutoName(row, column);
}

void CmdZPairList::ChgItemFocus(int row, int)
{
    m_pDlg->UpdateCalcFigure(row);
    m_pDlg->SetActiveGrid(this);
    if (m_Desc.common) m_pDlg->OnPairRowFocus(row);
}

void CmdZPairList::ChgSelect(int, int) {}

int CmdZPairList::AddRec(int count)
{
    for (int i = 0; i < count; ++i) Rows().Add();
    return VEditList::AddRec(count);
}

int CmdZPairList::InsRec(int row, int count)
{
    if (row >= GetCnt()) return AddRec(count);
    const int at = std::max(0, row);
    if (at <= Rows().GetNum())
        for (int i = 0; i < count; ++i) Rows().Ins(at);
    return VEditList::InsRec(at, count);
}

int CmdZPairList::DelRec(int row, int count)
{
    for (int i = 0; i < count && row < Rows().GetNum(); ++i) Rows().Del(row);
    const int done = VEditList::DelRec(row, count);
    m_pDlg->UpdateCalcFigure(-1);
    return done;
}
