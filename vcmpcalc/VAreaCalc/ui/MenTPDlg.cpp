#include "MenTPDlg.h"

#include "AreaPtSearch.h"
#include "VCadZahyo.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcNearestRow.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VMessageBox.h"
#include "VWildCard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr DWORD kGridStyle = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;
constexpr VDlgItem kMenTPOwn[] = {
    {VDLG_NOID, VDlgKind::Static, 9, 43, 16, 8, "面積", 0},
    {AREADLG_ID_TOTAL, VDlgKind::Edit, 27, 41, 153, 12, nullptr,
     VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL},
    {MENTPDLG_ID_BASEGRID, VDlgKind::Custom, 7, 55, 173, 42, nullptr, kGridStyle},
    {AREADLG_ID_GRID, VDlgKind::Custom, 7, 99, 173, 195, nullptr, kGridStyle},
};
constexpr auto kMenTPItems = VCmdCalcPanelItems(kMenTPOwn);

// A range typed as names makes rows; one that would make more than anybody types is a name.
constexpr int kMaxRangeRows = 100000;

CString Fixed(const double& v)
{
    CString s;
    s.Format("%.3f", v);
    return s;
}
CString ZText(VDocMgr* m, const double& v) { return m ? m->ZRndText(v, 0) : Fixed(v); }
CString DText(VDocMgr* m, const double& v) { return m ? m->DRndText(v, 0) : Fixed(v); }
CString MText(VDocMgr* m, const double& v) { return m ? m->MRndText(v, 0) : Fixed(v); }

double Finite(const double& v) { return std::isfinite(v) ? v : 0.0; }

// The base point of a row of the base grid.
struct BasePt {
    std::int32_t* no;
    CString* name;
    double* x;
    double* y;
};
BasePt Base(TRIPolyData& e, int row)
{
    if (row == 0) return {&e.PtNo1, &e.PtName1, &e.X1, &e.Y1};
    return {&e.PtNo2, &e.PtName2, &e.X2, &e.Y2};
}

} // namespace

const VDlgTemplate kAreaMenTPTemplate = VCmdCalcPanelTemplate(265, 316, kMenTPItems);

// ---- the base points

void CmdMenTPList0::InitList()
{
    std::vector<CCBaseListColPrm> cols(4);
    const char* const titles[] = {"", "測点名", "X座標", "Y座標"};
    for (int c = 0; c < 4; ++c) {
        cols[c].title = titles[c];
        cols[c].width = c == 0 ? 50 : 100;
        cols[c].flags = c >= 2 ? CCBLIST_COL_KETAKOTEI : 0;
    }
    Init(m_pDlg->GetDocMgr(), m_pDlg->Elm().GetZahyo(), "三角多角計算0", std::move(cols));
    SetMaxCnt(2, 2);
}

void CmdMenTPList0::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (row < 0 || row > 1) return;
    if (column == 0) {
        text.Format("%d", row + 1);
        return;
    }
    const BasePt b = Base(m_pDlg->Elm(), row);
    VDocMgr* m = m_pDlg->GetDocMgr();
    if (column == 1) text = *b.name;
    if (column == 2) text = ZText(m, *b.x);
    if (column == 3) text = ZText(m, *b.y);
}

int CmdMenTPList0::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    if (row < 0 || row > 1) return 1;
    TRIPolyData& e = m_pDlg->Elm();
    VDocMgr* m = m_pDlg->GetDocMgr();
    if (column == 2 || column == 3) {
        const BasePt b = Base(e, row);
        const double v = Finite(VCmdCalcReadNum(m, text, VCmdCalcNum::Coord));
        *(column == 2 ? b.x : b.y) = v;
        m_pDlg->BaseChanged();
        m_pDlg->UpdateCalcFigure(-1);
        ReDrawRec(row);
        ReDrawRec(0);
        return 1;
    }
    if (column != 1) return 1;
    // The first point found into this row, a second into the other one.
    const std::vector<VAreaFoundPt> found = VAreaFindPts(e.GetZahyo(), text);
    if (found.empty()) return 0;
    for (size_t i = 0; i < std::min<size_t>(found.size(), 2); ++i) {
        const int at = i == 0 ? row : 1 - row;
        const BasePt b = Base(e, at);
        *b.no = found[i].no;
        *b.name = found[i].name;
        if (const VPoint* pt = found[i].pt) {
            *b.x = pt->pt.x;
            *b.y = pt->pt.y;
            m_pDlg->BaseChanged();
        }
        ReDrawRec(at);
    }
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

void CmdMenTPList0::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    m_pDlg->SetActiveGrid(this);
}

void CmdMenTPList0::ReturnClick(int row, int column)
{
    TRIPolyData& e = m_pDlg->Elm();
    if (row != 1 || column != 1 || !e.PtName2.IsEmpty()) return;
    const CString next = VAreaNextName(e, m_pDlg->GetDocMgr(), e.PtName1);
    if (!next.IsEmpty()) SetItemText(1, 1, next);
}

void CmdMenTPList0::InitCol(int row, int column)
{
    if (row < 0 || row > 1 || column < 1 || column > 3) return;
    const BasePt b = Base(m_pDlg->Elm(), row);
    if (column == 1) b.name->Empty();
    if (column == 2) *b.x = 0.0;
    if (column == 3) *b.y = 0.0;
    if (column >= 2) m_pDlg->BaseChanged();
    m_pDlg->UpdateCalcFigure(-1);
    viewport()->update();
}

// ---- the triangles

CmdMenTPList::CmdMenTPList(CmdMenTPDlg* dlg, QWidget* parent) : VAreaRecList(dlg, parent), m_pDlg(dlg) {}

void CmdMenTPList::InitList()
{
    std::vector<CCBaseListColPrm> cols(MENTPCOL_COUNT);
    const char* const titles[] = {"",       "区分",  "底辺点番1", "底辺点番2", "辺1",  "辺2",
                                  "測点名", "X座標", "Y座標",     "底辺",      "高さ", "面積"};
    for (int c = 0; c < MENTPCOL_COUNT; ++c) {
        cols[c].title = titles[c];
        cols[c].width = c == 0 ? 50 : 100;
    }
    Init(m_pDlg->GetDocMgr(), m_pDlg->Elm().GetZahyo(), "三角多角計算", std::move(cols));
    SetMaxCnt(m_pDlg->Elm().GetRecNum(), kVCalcGridMaxRows);
}

int CmdMenTPList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    const TRIPolyData& e = m_pDlg->Elm();
    const TRIPolyRec* r = row >= 0 && row < e.GetRecNum() ? e.Rec(row) : nullptr;
    if (r && r->IsCalc() && column >= MENTPCOL_X && !(e.CalcFlag & 0x01)) {
        *colour = GetCCBListFontCol(0);
        return 1;
    }
    return CmdCalcBaseList::GetItemFontColor(row, column, colour);
}

int CmdMenTPList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (column < MENTPCOL_X) return 0;
    *colour = GetCCBListBrushCol(2);
    return 1;
}

void CmdMenTPList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (column == 0) {
        text.Format("%d", row + 3);
        return;
    }
    const TRIPolyData& e = m_pDlg->Elm();
    const TRIPolyRec* r = row >= 0 && row < e.GetRecNum() ? e.Rec(row) : nullptr;
    if (!r) return;
    VDocMgr* m = m_pDlg->GetDocMgr();
    switch (column) {
    case MENTPCOL_LABEL:
        if (r->Flag & TRIPOLYREC_LABEL) text = r->Label;
        break;
    case MENTPCOL_PNO1:
        if (r->PNo1 >= 0) text.Format("%d", r->PNo1 + 1);
        break;
    case MENTPCOL_PNO2:
        if (r->PNo2 >= 0) text.Format("%d", r->PNo2 + 1);
        break;
    case MENTPCOL_SIDE1:
        if (r->Flag & TRIPOLYREC_SIDE1) text = DText(m, r->Side1);
        break;
    case MENTPCOL_SIDE2:
        if (r->Flag & TRIPOLYREC_SIDE2) text = DText(m, r->Side2);
        break;
    case MENTPCOL_NAME: text = r->PtName; break;
    default:
        if (!r->IsCalc()) break;
        if (column == MENTPCOL_X) text = ZText(m, r->X);
        if (column == MENTPCOL_Y) text = ZText(m, r->Y);
        if (column == MENTPCOL_BASE) text = DText(m, r->BaseLen);
        if (column == MENTPCOL_HEIGHT) text = DText(m, r->Height);
        if (column == MENTPCOL_AREA) text = MText(m, r->Menseki);
        break;
    }
}

void CmdMenTPList::SetLabel(int row, const CString& text)
{
    auto put = [&](int i, const CString& n) {
        TRIPolyRec* r = Need(i);
        r->Label = n;
        if (n.IsEmpty())
            r->Flag &= static_cast<BYTE>(~TRIPOLYREC_LABEL);
        else
            r->Flag |= TRIPOLYREC_LABEL;
    };
    VWildCardNo range;
    if (!range.SetData(text) || !range.IsOK() || range.GetCnt() <= 1 || range.GetCnt() > kMaxRangeRows ||
        !range.DoTop()) {
        put(row, text);
        return;
    }
    const int n = range.GetCnt();
    for (int k = 0; k < n; ++k) {
        CString name;
        range.GetText(name);
        put(row + k, name);
        if (!range.DoNext()) break;
    }
    Grow();
    viewport()->update();
}

int CmdMenTPList::SetApexName(int row, const CString& text)
{
    TRIPolyData& e = m_pDlg->Elm();
    int at = row;
    bool any = false;
    for (const VAreaFoundPt& f : VAreaFindPts(e.GetZahyo(), text, 0)) {
        TRIPolyRec* r = Need(at);
        // A stored point of that name moves to the apex on 確定: the user says whether it may.
        if (!IsCreatePtNo(f.name, r->PtNo, 1)) continue;
        r->PtNo = f.no;
        r->PtName = f.name;
        ReDrawRec(at);
        ++at;
        any = true;
    }
    Grow();
    if (!any) return 0;
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

int CmdMenTPList::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    if (row < 0 || column < 1 || column >= MENTPCOL_COUNT) return 1;
    if (column == MENTPCOL_NAME) return SetApexName(row, text);
    TRIPolyRec* r = Need(row);
    Grow();
    VDocMgr* m = m_pDlg->GetDocMgr();
    switch (column) {
    case MENTPCOL_LABEL: SetLabel(row, text); return 1;
    case MENTPCOL_PNO1:
    case MENTPCOL_PNO2: {
        const int no = std::atoi(text.GetString()) - 1;
        (column == MENTPCOL_PNO1 ? r->PNo1 : r->PNo2) = no < 0 ? -1 : no;
        r->Flag &= static_cast<BYTE>(~TRIPOLYREC_CALC);
        break;
    }
    case MENTPCOL_SIDE1:
    case MENTPCOL_SIDE2: {
        const bool first = column == MENTPCOL_SIDE1;
        (first ? r->Side1 : r->Side2) = Finite(VCmdCalcReadNum(m, text, VCmdCalcNum::Dist));
        const BYTE bit = first ? TRIPOLYREC_SIDE1 : TRIPOLYREC_SIDE2;
        if (text.IsEmpty())
            r->Flag &= static_cast<BYTE>(~bit);
        else
            r->Flag |= bit;
        r->Flag &= static_cast<BYTE>(~TRIPOLYREC_CALC);
        break;
    }
    default: break;
    }
    ReDrawRec(row);
    return 1;
}

void CmdMenTPList::ReturnClick(int row, int column)
{
    TRIPolyData& e = m_pDlg->Elm();
    if (row <= 0 || row - 1 >= e.GetRecNum() || (column != MENTPCOL_LABEL && column != MENTPCOL_NAME)) return;
    const TRIPolyRec* above = e.Rec(row - 1);
    const CString next = VAreaNextName(e, m_pDlg->GetDocMgr(), column == MENTPCOL_LABEL ? above->Label : above->PtName);
    if (!next.IsEmpty()) SetItemText(row, column, next);
}

void CmdMenTPList::InitRec(int row)
{
    TRIPolyData& e = m_pDlg->Elm();
    if (row <= 0 || row - 1 >= e.GetRecNum()) return;
    VDocMgr* m = m_pDlg->GetDocMgr();
    const CString label = VAreaNextName(e, m, e.Rec(row - 1)->Label);
    const CString apex = VAreaNextName(e, m, e.Rec(row - 1)->PtName);
    if (!label.IsEmpty()) SetItemText(row, MENTPCOL_LABEL, label);
    if (!apex.IsEmpty()) SetItemText(row, MENTPCOL_NAME, apex);
}

void CmdMenTPList::InitCol(int row, int column)
{
    TRIPolyData& e = m_pDlg->Elm();
    TRIPolyRec* r = row >= 0 && row < e.GetRecNum() ? e.Rec(row) : nullptr;
    if (!r) return;
    switch (column) {
    case MENTPCOL_LABEL:
        r->Label.Empty();
        r->Flag &= static_cast<BYTE>(~TRIPOLYREC_LABEL);
        break;
    case MENTPCOL_PNO1:
    case MENTPCOL_PNO2:
        (column == MENTPCOL_PNO1 ? r->PNo1 : r->PNo2) = -1;
        r->Flag &= static_cast<BYTE>(~(TRIPOLYREC_INPUT | TRIPOLYREC_CALC));
        break;
    case MENTPCOL_SIDE1:
    case MENTPCOL_SIDE2:
        (column == MENTPCOL_SIDE1 ? r->Side1 : r->Side2) = 0.0;
        r->Flag &=
            static_cast<BYTE>(~((column == MENTPCOL_SIDE1 ? TRIPOLYREC_SIDE1 : TRIPOLYREC_SIDE2) | TRIPOLYREC_CALC));
        break;
    case MENTPCOL_NAME: r->PtName.Empty(); break;
    default: return;
    }
    ReDrawRec(row);
}

// ---- the panel

CmdMenTPDlg::CmdMenTPDlg(const VAreaCmdDef& def) : VAreaPanelDlg(def, std::make_unique<TRIPolyData>()) {}

QWidget* CmdMenTPDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id == MENTPDLG_ID_BASEGRID) {
        m_pBase = AddGrid(new CmdMenTPList0(this, parent));
        return m_pBase;
    }
    if (item.id != AREADLG_ID_GRID) return nullptr;
    m_pList = AddGrid(new CmdMenTPList(this, parent));
    return m_pList;
}

void CmdMenTPDlg::InitGrids()
{
    m_pList->InitList();
    m_pList->SetCurPos(0, 1);
    m_pBase->InitList();
    m_pBase->SetCurPos(0, 1);
    SetActiveGrid(m_pBase);
    ShowTotal();
}

void CmdMenTPDlg::ShowTotal()
{
    VSetDlgItemText(this, AREADLG_ID_TOTAL, MText(GetDocMgr(), Elm().Menseki));
    if (m_pList) m_pList->viewport()->update();
}

void CmdMenTPDlg::BaseChanged()
{
    if (!(Elm().CalcFlag & 0x01)) return;
    Elm().CalcFlag &= static_cast<BYTE>(~0x01);
    ShowTotal();
}

void CmdMenTPDlg::OnRoundingChanged()
{
    Elm().ReCalcMen();
    ShowTotal();
    VCmdCalcPanelDlg::OnRoundingChanged();
}

int CmdMenTPDlg::OnCompute()
{
    TakeName();
    TRIPolyData& e = Elm();
    VDocMgr* m = GetDocMgr();
    e.CalcFlag |= 0x01;
    double sum = 0.0;
    int failed = -1;
    for (int i = 0; i < e.GetRecNum(); ++i) {
        TRIPolyRec* r = e.Rec(i);
        if (!r->HasInput()) continue;
        r->Flag &= static_cast<BYTE>(~TRIPOLYREC_CALC);
        // Later triangles may stand on a failed one: they wait for it.
        if ((e.CalcFlag & 0x01) && !e.ReCalcElm(i)) {
            e.CalcFlag &= static_cast<BYTE>(~0x01);
            failed = i;
        }
        if (r->IsCalc()) sum += m ? m->MRnd(r->Menseki) : r->Menseki;
    }
    e.Menseki = sum;
    m_pList->viewport()->update();
    UpdateCalcFigure(-1);
    ShowTotal();
    // A base of no length gives no triangle, and the user is told which.
    if (failed >= 0 && e.Rec(failed)->BaseLen == 0.0) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (e.GetPNoXY(e.GetPNo1(failed), &x1, &y1) && e.GetPNoXY(e.GetPNo2(failed), &x2, &y2)) {
            CString text;
            text.Format("%d 行目の三角形は底辺の2点（点番 %d と %d）が同じ位置にあるため計算できません。", failed + 1,
                        e.GetPNo1(failed) + 1, e.GetPNo2(failed) + 1);
            e.CalcMessageBox(text, MB_OK | MB_ICONWARNING);
        }
    }
    // A failed triangle stays without values; the others are the inputs' results.
    return 1;
}

void CmdMenTPDlg::CommitPoints()
{
    TRIPolyData& e = Elm();
    std::vector<PutRow> rows;
    if (!e.PtName1.IsEmpty()) rows.push_back({&e.PtNo1, e.PtName1, e.X1, e.Y1});
    if (!e.PtName2.IsEmpty()) rows.push_back({&e.PtNo2, e.PtName2, e.X2, e.Y2});
    for (int i = 0; i < e.GetRecNum(); ++i) {
        TRIPolyRec* r = e.Rec(i);
        if (r->IsCalc() && !r->PtName.IsEmpty()) rows.push_back({&r->PtNo, r->PtName, r->X, r->Y});
    }
    if (!rows.empty()) PutPoints(rows);
}

int CmdMenTPDlg::HasInput() const
{
    const TRIPolyData& e = Elm();
    return e.GetRecNum() > 0 || !e.Name.IsEmpty() || !e.PtName1.IsEmpty() || !e.PtName2.IsEmpty() || e.X1 != 0.0 ||
           e.Y1 != 0.0 || e.X2 != 0.0 || e.Y2 != 0.0 || GetRec();
}

void CmdMenTPDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    // Picks place base points; the triangles take only lengths.
    if (GetActiveGrid() != m_pBase) return;
    const int row = std::clamp(m_pBase->GetCurRec(), 0, 1);
    const int column = std::max(m_pBase->GetCurCol(), 1);
    const BasePt b = Base(Elm(), row);
    *b.no = pick.ptNo;
    *b.name = pick.name;
    *b.x = pick.pos.x;
    *b.y = pick.pos.y;
    m_pBase->ReDrawRec(row);
    m_pBase->setFocus();
    // A stored point moves the cursor on to the other base point.
    m_pBase->SetCurPos(pick.stored ? 1 - row : row, column);
    BaseChanged();
    UpdateCalcFigure(-1);
}

int CmdMenTPDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    if (grid) *grid = m_pList;
    return VCmdCalcNearestRow(Elm().GetRecNum(), [&](int i) {
        const TRIPolyRec* r = Elm().Rec(i);
        return r->IsCalc() ? VGetDist(r->X, r->Y, user.x, user.y) : kVCmdCalcNoPoint;
    });
}
