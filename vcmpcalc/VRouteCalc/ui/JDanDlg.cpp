#include "JDanDlg.h"

#include "RouteCalcListUtil.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcNearestRow.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VMessageBox.h"
#include "VWildCard.h"

#include <algorithm>

namespace {

constexpr DWORD kBtn = VDS_TABSTOP;
constexpr DWORD kEdit = VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL;
constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;

const VDlgItem kItems[] = {
    {VCMDCALC_BTN_OK, VDlgKind::Button, 7, 3, 38, 22, "確定", kBtn},
    {VCMDCALC_BTN_CANCEL, VDlgKind::Button, 46, 3, 38, 22, "取消", kBtn},
    {VCMDCALC_BTN_CALC, VDlgKind::Button, 85, 3, 38, 22, "計算", kBtn},
    {VCMDCALC_BTN_CSV, VDlgKind::Button, 124, 3, 38, 22, "CSV", kBtn},
    {VCMDCALC_BTN_HTML, VDlgKind::Button, 163, 3, 38, 22, "HTML", kBtn},
    {VCMDCALC_BTN_PRINT, VDlgKind::Button, 202, 3, 38, 22, "印刷", kBtn},
    {VCMDCALC_ID_NAME, VDlgKind::Edit, 7, 27, 173, 12, nullptr, kEdit},
    {JDANDLG_ID_LIST0, VDlgKind::Custom, 7, 41, 216, 30, nullptr, kGrid},
    {JDANDLG_ID_LIST1, VDlgKind::Custom, 7, 73, 216, 41, nullptr, kGrid},
    {JDANDLG_ID_LIST, VDlgKind::Custom, 7, 116, 216, 216, nullptr, kGrid},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(274, 345, nullptr, "MS UI Gothic", 10, 0, kItems);

const RouteCalcCol kCols0[] = {
    {"測点間隔", 100, 0}, {"計算間隔", 100, 0}, {"左幅杭", 100, 0}, {"右幅杭", 100, 0}, {"カント(右＋％)", 100, 0}};
const RouteCalcCol kCols1[] = {
    {"", 50, 0}, {"測点名", 100, 0}, {"測点", 100, 0}, {"高さ", 100, 0}, {"勾配(登り＋％)", 100, 0}};
const RouteCalcCol kCols[] = {{"", 50, 0},    {"測点名", 100, 0}, {"測点", 100, 0},
                              {"幅", 100, 0}, {"距離", 100, 0},   {"高さ", 100, 0}};

CString Number(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

} // namespace

// ======================================================================== dialog

CmdJDanDlg::CmdJDanDlg() : RouteCalcPanelDlg(*RouteCalcFindDef(3), kTemplate, std::make_unique<JDanData>()) {}
CmdJDanDlg::~CmdJDanDlg() = default;

QWidget* CmdJDanDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    switch (item.id) {
    case JDANDLG_ID_LIST0: m_List0 = AddGrid(new CmdJDanList0(this, parent)); return m_List0.data();
    case JDANDLG_ID_LIST1: m_List1 = AddGrid(new CmdJDanList1(this, parent)); return m_List1.data();
    case JDANDLG_ID_LIST: m_List = AddGrid(new CmdJDanList(this, parent)); return m_List.data();
    default: return nullptr;
    }
}

void CmdJDanDlg::InitGrids()
{
    if (m_List) {
        m_List->InitList();
        m_List->SetCurPos(0, 1);
    }
    if (m_List0) {
        m_List0->InitList();
        m_List0->SetCurPos(0, 0);
    }
    if (m_List1) {
        m_List1->InitList();
        m_List1->SetCurPos(0, 1);
        SetActiveGrid(m_List1);
    }
}

void CmdJDanDlg::OnRoundingChanged()
{
    RouteCalcPanelDlg::OnRoundingChanged();
    RefreshResultList();
}

void CmdJDanDlg::RefreshResultList()
{
    for (CmdCalcBaseList* g :
         {static_cast<CmdCalcBaseList*>(m_List0.data()), static_cast<CmdCalcBaseList*>(m_List1.data()),
          static_cast<CmdCalcBaseList*>(m_List.data())})
        if (g) g->viewport()->update();
    if (!m_List) return;
    const int n = static_cast<int>(Data().m_Rows.size());
    if (m_List->GetCnt() != n) m_List->SetMaxCnt(n, n);
}

void CmdJDanDlg::InputChanged()
{
    Data().m_Flag &= static_cast<BYTE>(~JDAN_CALCED);
    RefreshResultList();
    UpdatePreview(-1);
}

int CmdJDanDlg::Compute()
{
    const CString error = Data().Calc();
    if (!error.IsEmpty()) VMessageBox(this, error, Data().GetCalcName(), MB_OK | MB_ICONERROR);
    RefreshResultList();
    UpdatePreview(-1);
    return error.IsEmpty() ? 1 : 0;
}

int CmdJDanDlg::HasInput() const
{
    const JDanData& d = Data();
    for (const JDanPtRec* p : {&d.m_Start, &d.m_End})
        if (!p->m_Name.IsEmpty() || !p->m_Sta.IsEmpty() || (p->m_Flag & JDANPT_TYPED)) return 1;
    return d.m_Rows.empty() ? 0 : 1;
}

int CmdJDanDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    *grid = m_List;
    const JDanData& d = Data();
    return VCmdCalcNearestRow(static_cast<int>(d.m_Rows.size()), [&](int i) {
        const JDanStakeRec& r = *d.m_Rows[static_cast<size_t>(i)];
        // The figure stands the profile as (height, distance).
        return (r.m_Flag & JDANROW_VALID) ? VGetDistSQ(r.m_H, r.m_Dist, user.x, user.y) : kVCmdCalcNoPoint;
    });
}

// ======================================================================== parameters

CmdJDanList0::CmdJDanList0(CmdJDanDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_Dlg(dlg) {}

void CmdJDanList0::InitList()
{
    Init(m_Dlg->GetDocMgr(), m_Dlg->Data().GetZahyo(), "縦断曲線計算0", RouteCalcColumns(kCols0));
    SetMaxCnt(1, 1);
}

double* CmdJDanList0::Value(int column) const
{
    JDanData& d = m_Dlg->Data();
    if (column == 4) return &d.m_Cant;
    return RouteCalcSettingsValue(d, column);
}

int CmdJDanList0::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column)) return 0;
    return column >= 0 && column <= 4 ? 1 : 0;
}

int CmdJDanList0::SetItemText(int row, int column, const CString& text)
{
    CmdCalcBaseList::SetItemText(row, column, text);
    VDocMgr* man = m_Dlg->GetDocMgr();
    double* v = Value(column);
    if (!v || !man) return 1;
    *v = VCmdCalcReadNum(man, text, VCmdCalcNum::Dist);
    m_Dlg->InputChanged();
    return 1;
}

void CmdJDanList0::GetItemText(int, int column, CString& text)
{
    text.Empty();
    if (const double* v = Value(column)) text = m_Dlg->Data().DText(*v);
}

void CmdJDanList0::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    m_Dlg->SetActiveList(0);
    m_Dlg->SetActiveGrid(this);
}

void CmdJDanList0::InitCol(int, int column)
{
    double* v = Value(column);
    if (!v) return;
    *v = 0.0;
    m_Dlg->InputChanged();
}

// ======================================================================== start and end

CmdJDanList1::CmdJDanList1(CmdJDanDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_Dlg(dlg) {}

void CmdJDanList1::InitList()
{
    Init(m_Dlg->GetDocMgr(), m_Dlg->Data().GetZahyo(), "縦断曲線計算1", RouteCalcColumns(kCols1));
    SetMaxCnt(2, 2);
}

JDanPtRec* CmdJDanList1::Row(int row) const
{
    if (row == 0) return &m_Dlg->Data().m_Start;
    if (row == 1) return &m_Dlg->Data().m_End;
    return nullptr;
}

int CmdJDanList1::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column)) return 0;
    return column == 1 || column == 2 || column == 4 || (column == 3 && row == 0) ? 1 : 0;
}

int CmdJDanList1::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (row == 1 && column == 3) return RouteCalcColour(2, colour);
    return 0;
}

void CmdJDanList1::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    JDanData& d = m_Dlg->Data();
    const JDanPtRec* p = Row(row);
    if (!p) return;
    switch (column) {
    case 0: text = row == 0 ? "始点" : "終点"; break;
    case 1: text = p->m_Name; break;
    case 2: text = p->m_Sta; break;
    case 3:
        if (row == 0 || (d.m_Flag & JDAN_CALCED)) text = d.HText(p->m_H);
        break;
    case 4: text = d.ZText(p->m_Grade); break;
    default: break;
    }
}

int CmdJDanList1::SetItemText(int row, int column, const CString& text)
{
    CmdCalcBaseList::SetItemText(row, column, text);
    JDanPtRec* p = Row(row);
    VDocMgr* man = m_Dlg->GetDocMgr();
    if (!p || !man) return 1;
    switch (column) {
    case 1: {
        // A numbered range names both rows: the edited one first, then the other.
        VWildCardNo range;
        if (range.SetData(text) && range.IsOK() && range.GetCnt() > 1 && range.DoTop()) {
            CString name;
            for (int k = 0; k < 2; ++k) {
                if (!range.GetText(name)) break;
                Row(k == 0 ? row : 1 - row)->m_Name = name;
                if (!range.DoNext()) break;
            }
        } else {
            p->m_Name = text;
        }
        viewport()->update();
        m_Dlg->UpdatePreview(-1);
        return 1;
    }
    case 2: p->m_Sta = text; break;
    case 3:
        if (row != 0) return 1;
        p->m_H = VCmdCalcReadNum(man, text, VCmdCalcNum::Height);
        p->m_Flag |= JDANPT_TYPED;
        break;
    case 4:
        p->m_Grade = VCmdCalcReadNum(man, text, VCmdCalcNum::Coord);
        p->m_Flag |= JDANPT_TYPED;
        break;
    default: return 1;
    }
    m_Dlg->InputChanged();
    return 1;
}

void CmdJDanList1::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    m_Dlg->SetActiveList(1);
    m_Dlg->SetActiveGrid(this);
}

void CmdJDanList1::ReturnClick(int row, int column)
{
    JDanData& d = m_Dlg->Data();
    if (row == 1 && column == 1 && d.m_End.m_Name.IsEmpty()) StepName(d, 1, 1, d.m_Start.m_Name);
}

void CmdJDanList1::InitCol(int row, int column)
{
    JDanPtRec* p = Row(row);
    if (!p) return;
    switch (column) {
    case 1:
        p->m_Name.Empty();
        m_Dlg->UpdatePreview(-1);
        return;
    case 2: p->m_Sta.Empty(); break;
    case 3:
        if (row != 0) return;
        p->m_H = 0.0;
        break;
    case 4: p->m_Grade = 0.0; break;
    default: return;
    }
    m_Dlg->InputChanged();
}

// ======================================================================== computed rows

CmdJDanList::CmdJDanList(CmdJDanDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_Dlg(dlg) {}

void CmdJDanList::InitList()
{
    Init(m_Dlg->GetDocMgr(), m_Dlg->Data().GetZahyo(), "縦断曲線計算", RouteCalcColumns(kCols));
    const int n = static_cast<int>(m_Dlg->Data().m_Rows.size());
    SetMaxCnt(n, n);
}

int CmdJDanList::GetItemEditMode(int row, int column)
{
    CmdCalcBaseList::GetItemEditMode(row, column);
    return 0;
}

int CmdJDanList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    const JDanData& d = m_Dlg->Data();
    if (column >= 1 && column <= 5 && row >= 0 && row < static_cast<int>(d.m_Rows.size()) &&
        (d.m_Rows[static_cast<size_t>(row)]->m_Flag & JDANROW_VALID) && !(d.m_Flag & JDAN_CALCED)) {
        *colour = GetCCBListFontCol(0);
        return 1;
    }
    return CmdCalcBaseList::GetItemFontColor(row, column, colour);
}

int CmdJDanList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (column >= 1 && column <= 5) return RouteCalcColour(2, colour);
    return 0;
}

void CmdJDanList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (column == 0) {
        text = Number(row + 1);
        return;
    }
    JDanData& d = m_Dlg->Data();
    if (row < 0 || row >= static_cast<int>(d.m_Rows.size())) return;
    const JDanStakeRec& r = *d.m_Rows[static_cast<size_t>(row)];
    switch (column) {
    case 1: text = r.m_Name; break;
    case 2: text = r.m_Sta; break;
    case 3:
        if (r.m_Kind == JDAN_RIGHT || r.m_Kind == JDAN_LEFT) text = d.DText(r.m_Width);
        break;
    case 4: text = d.ZText(r.m_Dist); break;
    case 5: text = d.HText(r.m_H); break;
    default: break;
    }
}

void CmdJDanList::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    m_Dlg->UpdatePreview(row);
    m_Dlg->SetActiveList(2);
    m_Dlg->SetActiveGrid(this);
}
