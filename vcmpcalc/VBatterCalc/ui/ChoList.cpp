#include "ChoList.h"

#include "ChoDlg.h"
#include "VCadZahyo.h"
#include "VCmdCalcHelper.h"
#include "VCoveRound.h"
#include "VDocMgr.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"

namespace {

// How a cell's value is read and shown.
enum : int { KIND_NONE, KIND_Z, KIND_D, KIND_A, KIND_SLOPE };

constexpr double kSlopeLimit = 10000000.0;

struct ColDef {
    const char* title;
    int width;
    BYTE flags;
    int kind;
};

const ColDef kLevel[] = {
    {"Ａ点の地盤高", 100, 0, KIND_Z}, {"プリズム高さ", 100, 0, KIND_Z}, {"鉛直角", 100, 0, KIND_A}};
const ColDef kSetup[] = {{"", 50, 0, KIND_NONE},
                         {"測点名", 100, 0, KIND_NONE},
                         {"X座標", 100, CCBLIST_COL_KETAKOTEI, KIND_Z},
                         {"Y座標", 100, CCBLIST_COL_KETAKOTEI, KIND_Z},
                         {"機械点からの距離", 100, 0, KIND_D}};
const ColDef kSight[] = {{"引伸し点水平角", 100, 0, KIND_A}, {"鉛直角", 100, 0, KIND_A}, {"水平距離", 100, 0, KIND_D}};
const ColDef kTarget[] = {
    {"プリズム高", 100, 0, KIND_Z}, {"水平角", 100, 0, KIND_A}, {"鉛直角", 100, 0, KIND_A}, {"斜距離", 100, 0, KIND_D}};
const ColDef kHosei[] = {{"補正方向角", 100, 0, KIND_A}, {"補正距離", 100, 0, KIND_D}, {"補正高さ", 100, 0, KIND_Z}};
const ColDef kPoints[] = {{"", 50, 0, KIND_NONE},
                          {"測点名", 100, 0, KIND_NONE},
                          {"X座標", 100, CCBLIST_COL_KETAKOTEI, KIND_Z},
                          {"Y座標", 100, CCBLIST_COL_KETAKOTEI, KIND_Z},
                          {"高さ", 100, 0, KIND_Z},
                          {"幅", 100, 0, KIND_D}};
const ColDef kDir[] = {{"方向角", 100, 0, KIND_A}, {"計画点1からの法面勾配 X=", 100, 0, KIND_SLOPE}};

struct GridDef {
    const ColDef* cols;
    int count;
};

const char* const kSetupLabels[] = {"A点", "B点", "機械"};

} // namespace

CmdChoList::CmdChoList(CmdChoDlg* dlg, int index, QWidget* parent)
    : CmdCalcBaseList(parent), m_pDlg(dlg), m_Index(index)
{}

ChoData& CmdChoList::Elm() const { return m_pDlg->Elm(); }

namespace {

// The columns of grid index of a calculation: the point grid has a width column where the plan
// points are laid off, the direction grid a gradient column in calculation 3.
GridDef Columns(int index, const ChoData& e)
{
    const bool laidOff = e.Plan1Idx() > 0;
    switch (index) {
    case CHOLIST_POINTS: return {kPoints, laidOff ? 6 : 5};
    case CHOLIST_LEVEL: return {kLevel, 3};
    case CHOLIST_SETUP: return {kSetup, 5};
    case CHOLIST_SIGHT: return {kSight, 3};
    case CHOLIST_TARGET: return {kTarget, 4};
    case CHOLIST_HOSEI: return {kHosei, 3};
    default: return {kDir, e.HasSlopePoint() ? 2 : 1};
    }
}

int Kind(int index, const ChoData& e, int column)
{
    const GridDef g = Columns(index, e);
    return column >= 0 && column < g.count ? g.cols[column].kind : KIND_NONE;
}

// The value a cell of a grid other than the point grids stands for.
double* Value(ChoData& e, int index, int column)
{
    double* const level[] = {&e.m_GroundHA, &e.m_PrismH, &e.m_VAngA};
    double* const sight[] = {&e.m_ExtHAng, &e.m_ExtVAng, &e.m_ExtHDist};
    double* const target[] = {&e.m_TgtPrismH, &e.m_TgtHAng, &e.m_TgtVAng, &e.m_TgtSDist};
    double* const hosei[] = {&e.m_HoseiAng, &e.m_HoseiDist, &e.m_HoseiH};
    double* const dir[] = {&e.m_DirAng, &e.m_SlopeX};
    const int n = Columns(index, e).count;
    if (column < 0 || column >= n) return nullptr;
    switch (index) {
    case CHOLIST_LEVEL: return level[column];
    case CHOLIST_SIGHT: return sight[column];
    case CHOLIST_TARGET: return target[column];
    case CHOLIST_HOSEI: return hosei[column];
    case CHOLIST_DIR: return dir[column];
    default: return nullptr;
    }
}

} // namespace

void CmdChoList::InitList()
{
    ChoData& e = Elm();
    const GridDef g = Columns(m_Index, e);
    std::vector<CCBaseListColPrm> cols;
    for (int c = 0; c < g.count; ++c) cols.push_back({g.cols[c].title, g.cols[c].width, g.cols[c].flags, 0});
    CString key;
    key.Format("丁張計算%u%d", m_pDlg->Def().command, m_Index);
    Init(m_pDlg->GetDocMgr(), e.GetZahyo(), key, std::move(cols));
    const int rows = m_Index == CHOLIST_POINTS ? static_cast<int>(e.m_Pt.size()) : m_Index == CHOLIST_SETUP ? 3 : 1;
    SetMaxCnt(rows, rows);
}

double CmdChoList::Parse(int kind, const CString& text) const
{
    VDocMgr* m = m_pDlg->GetDocMgr();
    double v = 0.0;
    switch (kind) {
    case KIND_Z: return VCmdCalcReadNum(m, text, VCmdCalcNum::Coord);
    case KIND_D: return VCmdCalcReadNum(m, text, VCmdCalcNum::Dist);
    case KIND_A: return VCmdCalcReadNum(m, text, VCmdCalcNum::Angle);
    case KIND_SLOPE: VCoveRoundTextToDouble(text, -kSlopeLimit, kSlopeLimit, 15, v); return v;
    default: return 0.0;
    }
}

CString CmdChoList::Show(int kind, const double& v) const
{
    VDocMgr* m = m_pDlg->GetDocMgr();
    CString s;
    switch (kind) {
    case KIND_Z: return m ? m->ZRndText(v, 0) : (s.Format("%.3f", v), s);
    case KIND_D: return m ? m->DRndText(v, 0) : (s.Format("%.3f", v), s);
    case KIND_A: return m ? m->ARndText(v, 0) : (s.Format("%.6f", v), s);
    case KIND_SLOPE: return VChoSlopeText(v);
    default: return s;
    }
}

int CmdChoList::GetItemDrawMode(int, int column)
{
    return (m_Index == CHOLIST_POINTS || m_Index == CHOLIST_SETUP) && column == CHOCOL_LABEL ? 0 : 1;
}

int CmdChoList::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column) || IsResult()) return 0;
    const ChoData& e = Elm();
    if (m_Index == CHOLIST_POINTS) {
        if (row < 0 || row >= static_cast<int>(e.m_Pt.size())) return 0;
        const ChoRowDef& r = e.Rows()[static_cast<size_t>(row)];
        switch (column) {
        case CHOCOL_NAME: return 1;
        case CHOCOL_X:
        case CHOCOL_Y: return r.computedPos ? 0 : 1;
        case CHOCOL_VALUE: return r.hasHeight ? 1 : 0;
        case CHOCOL_WIDTH: return r.hasWidth ? 1 : 0;
        default: return 0;
        }
    }
    if (m_Index == CHOLIST_SETUP) return column == CHOCOL_VALUE ? (row != CHO_REF_I ? 1 : 0) : column >= CHOCOL_NAME;
    return 1;
}

int CmdChoList::GetItemPosMode(int, int column)
{
    if (m_Index == CHOLIST_POINTS || m_Index == CHOLIST_SETUP) return column <= CHOCOL_NAME ? 1 : 3;
    return 3;
}

int CmdChoList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    const ChoData& e = Elm();
    if (m_Index == CHOLIST_POINTS && (column == CHOCOL_X || column == CHOCOL_Y) && row >= 0 &&
        row < static_cast<int>(e.m_Pt.size()) && e.Rows()[static_cast<size_t>(row)].computedPos) {
        const ChoPt& p = e.m_Pt[static_cast<size_t>(row)];
        // Entered but not computed again since: what the cells show is not the position.
        if (p.IsData() && !p.IsCalc()) {
            *colour = GetCCBListFontCol(0);
            return 1;
        }
    }
    return CmdCalcBaseList::GetItemFontColor(row, column, colour);
}

int CmdChoList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    const ChoData& e = Elm();
    if (IsResult()) {
        *colour = GetCCBListBrushCol(2);
        return 1;
    }
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    int kind = 0;
    if (m_Index == CHOLIST_POINTS && row >= 0 && row < static_cast<int>(e.m_Pt.size())) {
        const ChoRowDef& r = e.Rows()[static_cast<size_t>(row)];
        if ((column == CHOCOL_X || column == CHOCOL_Y) && r.computedPos) kind = 2;
        if ((column == CHOCOL_VALUE && !r.hasHeight) || (column == CHOCOL_WIDTH && !r.hasWidth)) kind = 4;
    } else if (m_Index == CHOLIST_SETUP && row == CHO_REF_I) {
        kind = column == CHOCOL_X || column == CHOCOL_Y ? 2 : column == CHOCOL_VALUE ? 4 : 0;
    }
    if (!kind) return 0;
    *colour = GetCCBListBrushCol(static_cast<UINT>(kind));
    return 1;
}

void CmdChoList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    const ChoData& e = Elm();
    if (m_Index == CHOLIST_POINTS) {
        if (row < 0 || row >= static_cast<int>(e.m_Pt.size())) return;
        const ChoRowDef& r = e.Rows()[static_cast<size_t>(row)];
        const ChoPt& p = e.m_Pt[static_cast<size_t>(row)];
        if (column == CHOCOL_LABEL) text = r.label;
        if (column == CHOCOL_NAME) text = p.Name;
        if (!p.IsPresent()) return;
        if (column == CHOCOL_X) text = Show(KIND_Z, p.X);
        if (column == CHOCOL_Y) text = Show(KIND_Z, p.Y);
        if (column == CHOCOL_VALUE && r.hasHeight) text = Show(KIND_Z, p.H);
        if (column == CHOCOL_WIDTH && r.hasWidth) text = Show(KIND_D, p.W);
        return;
    }
    if (m_Index == CHOLIST_SETUP) {
        if (row < 0 || row > CHO_REF_I) return;
        const ChoRefPt& p = e.m_RefPt[row];
        if (column == CHOCOL_LABEL) text = kSetupLabels[row];
        if (column == CHOCOL_NAME) text = p.Name;
        // A and the instrument show where they stand; B only once given.
        const bool pos = row != CHO_REF_B || p.IsData();
        if (pos && column == CHOCOL_X) text = Show(KIND_Z, p.X);
        if (pos && column == CHOCOL_Y) text = Show(KIND_Z, p.Y);
        if (column == CHOCOL_VALUE && row != CHO_REF_I && p.IsData()) text = Show(KIND_D, p.Dist);
        return;
    }
    if (const double* v = Value(const_cast<ChoData&>(e), m_Index, column)) text = Show(Kind(m_Index, e, column), *v);
}

void CmdChoList::ResetComputed()
{
    ChoData& e = Elm();
    if (!e.Ext().IsCalc()) return;
    const std::vector<ChoRowDef>& rows = e.Rows();
    CmdChoList* grid = m_pDlg->List(CHOLIST_POINTS);
    for (size_t i = 0; i < e.m_Pt.size(); ++i) {
        if (!rows[i].computedPos) continue;
        e.m_Pt[i].Flag &= static_cast<BYTE>(~CHO_CALC);
        if (grid) grid->ReDrawRec(static_cast<int>(i));
    }
}

int CmdChoList::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    ChoData& e = Elm();
    if (IsResult()) return 1;
    if (m_Index == CHOLIST_POINTS || m_Index == CHOLIST_SETUP) {
        if (column == CHOCOL_NAME) return SetPointName(row, text);
        if (!GetItemEditMode(row, column)) return 1;
        if (m_Index == CHOLIST_POINTS) {
            if (row < 0 || row >= static_cast<int>(e.m_Pt.size())) return 1;
            ChoPt& p = e.m_Pt[static_cast<size_t>(row)];
            double& field = column == CHOCOL_X ? p.X : column == CHOCOL_Y ? p.Y : column == CHOCOL_VALUE ? p.H : p.W;
            field = Parse(column == CHOCOL_WIDTH ? KIND_D : KIND_Z, text);
            p.Flag |= CHO_DATA;
            ResetComputed();
        } else {
            if (row < 0 || row > CHO_REF_I) return 1;
            ChoRefPt& p = e.m_RefPt[row];
            double& field = column == CHOCOL_X ? p.X : column == CHOCOL_Y ? p.Y : p.Dist;
            field = Parse(column == CHOCOL_VALUE ? KIND_D : KIND_Z, text);
            p.Flag |= CHO_DATA;
            // An instrument point typed stands instead of the one B would fix.
            if (row == CHO_REF_I && column != CHOCOL_VALUE) {
                e.m_RefPt[CHO_REF_B].Flag &= static_cast<BYTE>(~CHO_DATA);
                ReDrawRec(CHO_REF_A);
                ReDrawRec(CHO_REF_B);
            }
        }
        ReDrawRec(row);
        m_pDlg->UpdateCalcFigure(-1);
        return 1;
    }
    double* v = Value(e, m_Index, column);
    if (!v) return 1;
    *v = Parse(Kind(m_Index, e, column), text);
    if (m_Index == CHOLIST_DIR) ResetComputed();
    return 1;
}

int CmdChoList::SetPointName(int row, const CString& text)
{
    ChoData& e = Elm();
    VCadZahyo* table = e.GetZahyo();
    const int count = m_Index == CHOLIST_POINTS ? static_cast<int>(e.m_Pt.size()) : 3;
    if (row < 0 || row >= count) return 0;
    // The rows a name fills: those of the same kind as the typed one, from it on and round again.
    std::vector<int> kin;
    const auto kind = [&](int r) {
        return m_Index == CHOLIST_POINTS ? e.Rows()[static_cast<size_t>(r)].computedPos : r == CHO_REF_I;
    };
    for (int k = 0; k < count; ++k) {
        const int r = (row + k) % count;
        if (kind(r) == kind(row)) kin.push_back(r);
    }
    // Typed positions take a stored point's; a computed one, and the instrument, a new name.
    const bool asks = kind(row);
    VSurvCompGetPtName search;
    search.Init(table);
    search.SrchPtName(text, asks ? 0 : 1);
    size_t placed = 0;
    for (int i = 0; i < search.GetNum() && placed < kin.size(); ++i) {
        const int r = kin[placed];
        const CString name = search.GetName(i);
        const auto no = static_cast<std::int32_t>(search.GetPtNo(i));
        std::int32_t* ptNo = nullptr;
        double *x = nullptr, *y = nullptr;
        BYTE* flag = nullptr;
        CString* dest = nullptr;
        if (m_Index == CHOLIST_POINTS) {
            ChoPt& p = e.m_Pt[static_cast<size_t>(r)];
            ptNo = &p.PtNo, x = &p.X, y = &p.Y, flag = &p.Flag, dest = &p.Name;
        } else {
            ChoRefPt& p = e.m_RefPt[r];
            ptNo = &p.PtNo, x = &p.X, y = &p.Y, flag = &p.Flag, dest = &p.Name;
        }
        if (asks && !IsCreatePtNo(name, *ptNo, 1)) continue;
        *ptNo = no;
        *dest = name;
        ++placed;
        // The computed rows of the slope line take the name only.
        const bool coords = !(m_Index == CHOLIST_POINTS && asks);
        const int idx = coords && no != 0 && table ? table->PtNoToIdx(static_cast<unsigned int>(no)) : -1;
        if (const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr) {
            *x = pt->pt.x;
            *y = pt->pt.y;
            *flag |= CHO_DATA;
            if (m_Index == CHOLIST_POINTS) {
                ResetComputed();
            } else if (r != CHO_REF_I && e.m_RefPt[CHO_REF_I].IsCalc()) {
                // A or B moved: the instrument point they fixed no longer holds.
                e.m_RefPt[CHO_REF_I].Flag &= static_cast<BYTE>(~CHO_CALC);
                ReDrawRec(CHO_REF_I);
            }
        }
        ReDrawRec(r);
        if (asks && m_Index == CHOLIST_SETUP) break;
    }
    if (!placed) return 0;
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

void CmdChoList::InitCol(int row, int column)
{
    ChoData& e = Elm();
    if (IsResult()) return;
    if (m_Index == CHOLIST_POINTS || m_Index == CHOLIST_SETUP) {
        if (!GetItemEditMode(row, column)) return;
        if (m_Index == CHOLIST_POINTS) {
            if (row < 0 || row >= static_cast<int>(e.m_Pt.size())) return;
            ChoPt& p = e.m_Pt[static_cast<size_t>(row)];
            if (column == CHOCOL_NAME) p.PtNo = 0, p.Name.Empty();
            if (column == CHOCOL_X) p.X = 0;
            if (column == CHOCOL_Y) p.Y = 0;
            if (column == CHOCOL_VALUE) p.H = 0;
            if (column == CHOCOL_WIDTH) p.W = 0;
            ResetComputed();
        } else {
            if (row < 0 || row > CHO_REF_I) return;
            ChoRefPt& p = e.m_RefPt[row];
            if (column == CHOCOL_NAME) p.PtNo = 0, p.Name.Empty(), p.Flag &= static_cast<BYTE>(~CHO_DATA);
            if (column == CHOCOL_X) p.X = 0;
            if (column == CHOCOL_Y) p.Y = 0;
            if (column == CHOCOL_VALUE) p.Dist = 0;
        }
        ReDrawRec(row);
        m_pDlg->UpdateCalcFigure(-1);
        return;
    }
    if (double* v = Value(e, m_Index, column)) *v = 0.0;
    if (m_Index == CHOLIST_DIR) ResetComputed();
    ReDrawRec(row);
}

void CmdChoList::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    m_pDlg->SetActiveGrid(this);
}

void CmdChoList::ReturnClick(int row, int column)
{
    if ((m_Index != CHOLIST_POINTS && m_Index != CHOLIST_SETUP) || column != CHOCOL_NAME || row <= 0) return;
    ChoData& e = Elm();
    const int count = m_Index == CHOLIST_POINTS ? static_cast<int>(e.m_Pt.size()) : 3;
    if (row >= count) return;
    const CString& own = m_Index == CHOLIST_POINTS ? e.m_Pt[static_cast<size_t>(row)].Name : e.m_RefPt[row].Name;
    const CString& prev =
        m_Index == CHOLIST_POINTS ? e.m_Pt[static_cast<size_t>(row) - 1].Name : e.m_RefPt[row - 1].Name;
    VDocMgr* m = m_pDlg->GetDocMgr();
    const VCmdCalcJkn* jkn = m ? m->GetCalcJkn() : nullptr;
    if (!own.IsEmpty() || !jkn || jkn->ptNameStep == 0) return;
    const CString next = e.NextPtName(prev, 0);
    if (!next.IsEmpty()) SetItemText(row, column, next);
}

int CmdChoList::RClickIsPupupMenu(int row, int column, int id)
{
    if (m_Index == CHOLIST_LEVEL || IsResult()) return id == CCBLIST_ID_COPY ? 1 : 0;
    return CmdCalcBaseList::RClickIsPupupMenu(row, column, id);
}
