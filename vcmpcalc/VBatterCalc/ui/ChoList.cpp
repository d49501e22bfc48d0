#include "ChoList.h"

#include "ChoDlg.h"
#include "VCadZahyo.h"
#include "VCmdCalcHelper.h"
#include "VCoveRound.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"

#include <iterator>

namespace {

// How a cell's value is read and shown.
enum : int { KIND_Z, KIND_D, KIND_A, KIND_SLOPE };

constexpr double kSlopeLimit = 10000000.0;

// A cell of the grids of single values: its title, how it reads and the value it stands for.
struct ValueDef {
    const char* title;
    int kind;
    double ChoValues::*value;
};

const ValueDef kLevel[] = {{"Ａ点の地盤高", KIND_Z, &ChoValues::m_GroundHA},
                           {"プリズム高さ", KIND_Z, &ChoValues::m_PrismH},
                           {"鉛直角", KIND_A, &ChoValues::m_VAngA}};
const ValueDef kSight[] = {{"引伸し点水平角", KIND_A, &ChoValues::m_ExtHAng},
                           {"鉛直角", KIND_A, &ChoValues::m_ExtVAng},
                           {"水平距離", KIND_D, &ChoValues::m_ExtHDist}};
const ValueDef kTarget[] = {{"プリズム高", KIND_Z, &ChoValues::m_TgtPrismH},
                            {"水平角", KIND_A, &ChoValues::m_TgtHAng},
                            {"鉛直角", KIND_A, &ChoValues::m_TgtVAng},
                            {"斜距離", KIND_D, &ChoValues::m_TgtSDist}};
const ValueDef kHosei[] = {{"補正方向角", KIND_A, &ChoValues::m_HoseiAng},
                           {"補正距離", KIND_D, &ChoValues::m_HoseiDist},
                           {"補正高さ", KIND_Z, &ChoValues::m_HoseiH}};
const ValueDef kDir[] = {{"方向角", KIND_A, &ChoValues::m_DirAng},
                         {"計画点1からの法面勾配 X=", KIND_SLOPE, &ChoValues::m_SlopeX}};

const char* const kSetupLabels[] = {"A点", "B点", "機械"};

CString Show(ChoData& e, int kind, const double& v)
{
    switch (kind) {
    case KIND_Z: return e.ZText(v);
    case KIND_D: return e.DText(v);
    case KIND_A: return e.AText(v);
    default: return VChoSlopeText(v);
    }
}

double Read(VDocMgr* m, int kind, const CString& text)
{
    double v = 0.0;
    switch (kind) {
    case KIND_Z: return VCmdCalcReadNum(m, text, VCmdCalcNum::Coord);
    case KIND_D: return VCmdCalcReadNum(m, text, VCmdCalcNum::Dist);
    case KIND_A: return VCmdCalcReadNum(m, text, VCmdCalcNum::Angle);
    default: VCoveRoundTextToDouble(text, -kSlopeLimit, kSlopeLimit, 15, v); return v;
    }
}

// A value of the point grids in field f of the row's point: shown where shown says, typed (then
// entered) and cleared where the row takes it; taken and cleared follow the change.
template <class P> VCalcGridCol PointValue(ChoData& e, const char* title, BYTE flags, int kind, double P::*f,
                                           std::function<P*(int)> pt, std::function<bool(int)> typed,
                                           std::function<bool(int)> shown, std::function<void(P&)> taken = nullptr,
                                           std::function<void(P&)> cleared = nullptr)
{
    VCalcGridCol c{title, 100, flags};
    c.Shows(
         [&e, kind, f, pt, shown](int row) { return pt(row) && shown(row) ? Show(e, kind, pt(row)->*f) : CString(); })
        .Takes([&e, kind, f, pt, taken](int row, const CString& t) {
            P* p = pt(row);
            if (!p) return 1;
            p->*f = Read(e.GetDocMgr(), kind, t);
            p->Flag |= CHO_DATA;
            if (taken) taken(*p);
            return 1;
        })
        .Clears([f, pt, cleared](int row) {
            P* p = pt(row);
            if (!p) return 0;
            p->*f = 0.0;
            if (cleared) cleared(*p);
            return 1;
        })
        .EditableIf(typed);
    return c;
}

} // namespace

CmdChoList::CmdChoList(CmdChoDlg* dlg, int index, QWidget* parent) : VCalcGrid(dlg, parent), m_pDlg(dlg), m_Index(index)
{}

ChoData& CmdChoList::Elm() const { return m_pDlg->Elm(); }

void CmdChoList::InitList()
{
    CString key;
    key.Format("丁張計算%u%d", m_pDlg->Def().command, m_Index);
    if (m_Index == CHOLIST_POINTS || m_Index == CHOLIST_SETUP) {
        SetChanged([this](int row) {
            ReDrawRec(row);
            m_pDlg->UpdateCalcFigure(-1);
        });
        const bool points = m_Index == CHOLIST_POINTS;
        InitGrid(key, points ? PointColumns() : SetupColumns(), points ? static_cast<int>(Elm().m_Pt.size()) : 3);
        return;
    }
    SetChanged([this](int row) {
        if (m_Index == CHOLIST_DIR) ResetComputed();
        ReDrawRec(row);
    });
    InitGrid(key, ValueColumns(), 1);
}

std::vector<VCalcGridCol> CmdChoList::ValueColumns()
{
    const auto defs = [](int index) -> std::pair<const ValueDef*, const ValueDef*> {
        switch (index) {
        case CHOLIST_LEVEL: return {std::begin(kLevel), std::end(kLevel)};
        case CHOLIST_SIGHT: return {std::begin(kSight), std::end(kSight)};
        case CHOLIST_TARGET: return {std::begin(kTarget), std::end(kTarget)};
        case CHOLIST_HOSEI: return {std::begin(kHosei), std::end(kHosei)};
        default: return {std::begin(kDir), std::end(kDir)};
        }
    }(m_Index);
    ChoData& e = Elm();
    // The direction grid has its gradient column in calculation 3 only.
    const ValueDef* end = m_Index == CHOLIST_DIR && !e.HasSlopePoint() ? defs.first + 1 : defs.second;
    std::vector<VCalcGridCol> cols;
    for (const ValueDef* d = defs.first; d != end; ++d) {
        const int kind = d->kind;
        VCalcGridCol c = VCalcGridValue(
            d->title, 100, 0, [&e, d](int) { return &(e.*(d->value)); },
            [&e, kind](const double& v) { return Show(e, kind, v); },
            [this, kind](const CString& t) { return Read(m_pDlg->GetDocMgr(), kind, t); });
        if (IsResult()) {
            c.set = nullptr;
            c.clear = nullptr;
            c.Back(2);
        }
        cols.push_back(c);
    }
    return cols;
}

VCalcGridCol CmdChoList::NameColumn(std::function<int(int row)> clear)
{
    ChoData& e = Elm();
    const bool points = m_Index == CHOLIST_POINTS;
    const auto name = [&e, points](int row) -> const CString* {
        if (points)
            return row >= 0 && row < static_cast<int>(e.m_Pt.size()) ? &e.m_Pt[static_cast<size_t>(row)].Name : nullptr;
        return row >= 0 && row <= CHO_REF_I ? &e.m_RefPt[row].Name : nullptr;
    };
    VCalcGridCol c{"測点名", 100};
    c.Left()
        .Shows([name](int row) { return name(row) ? *name(row) : CString(); })
        .Takes([this](int row, const CString& t) { return SetPointName(row, t); })
        .Clears(std::move(clear))
        .Proposes(
            [&e, name](int row) { return name(row) && name(row - 1) ? e.NextPtName(*name(row - 1), 0) : CString(); });
    return c;
}

// The positions of the plan points laid off and of the extension point are results, shaded and
// red while entered but not computed again since; heights and widths only where the row has them.
std::vector<VCalcGridCol> CmdChoList::PointColumns()
{
    ChoData& e = Elm();
    const std::function<ChoPt*(int)> pt = [&e](int row) {
        return row >= 0 && row < static_cast<int>(e.m_Pt.size()) ? &e.m_Pt[static_cast<size_t>(row)] : nullptr;
    };
    const auto computed = [&e](int row) { return e.Rows()[static_cast<size_t>(row)].computedPos; };
    const auto reset = [this](ChoPt&) { ResetComputed(); };
    const auto xy = [&](const char* title, double ChoPt::*f) {
        VCalcGridCol c = PointValue<ChoPt>(
            e, title, CCBLIST_COL_KETAKOTEI, KIND_Z, f, pt, [computed](int row) { return !computed(row); },
            [pt](int row) { return pt(row)->IsPresent(); }, reset, reset);
        c.Back([pt, computed](int row) { return pt(row) && computed(row) ? 2 : 0; }).RedIf([pt, computed](int row) {
            return pt(row) && computed(row) && pt(row)->IsData() && !pt(row)->IsCalc();
        });
        return c;
    };
    const auto extra = [&](const char* title, double ChoPt::*f, bool ChoRowDef::*has, int kind) {
        const auto typed = [&e, has](int row) { return e.Rows()[static_cast<size_t>(row)].*has; };
        VCalcGridCol c = PointValue<ChoPt>(
            e, title, 0, kind, f, pt, typed, [pt, typed](int row) { return typed(row) && pt(row)->IsPresent(); }, reset,
            reset);
        return c.Back([pt, typed](int row) { return pt(row) && !typed(row) ? 4 : 0; });
    };
    VCalcGridCol label{"", 50};
    label.Fixed().Left().Shows(
        [&e, pt](int row) { return pt(row) ? CString(e.Rows()[static_cast<size_t>(row)].label) : CString(); });
    std::vector<VCalcGridCol> cols = {label, NameColumn([this, pt](int row) {
                                          ChoPt* p = pt(row);
                                          if (!p) return 0;
                                          p->PtNo = 0;
                                          p->Name.Empty();
                                          ResetComputed();
                                          return 1;
                                      }),
                                      xy("X座標", &ChoPt::X), xy("Y座標", &ChoPt::Y),
                                      extra("高さ", &ChoPt::H, &ChoRowDef::hasHeight, KIND_Z)};
    // A width column where the plan points are laid off.
    if (e.Plan1Idx() > 0) cols.push_back(extra("幅", &ChoPt::W, &ChoRowDef::hasWidth, KIND_D));
    return cols;
}

// A and the instrument show where they stand, B only once given; the instrument's position is
// shaded as found from A and B, and it has no distance of its own.
std::vector<VCalcGridCol> CmdChoList::SetupColumns()
{
    ChoData& e = Elm();
    const std::function<ChoRefPt*(int)> pt = [&e](int row) {
        return row >= 0 && row <= CHO_REF_I ? &e.m_RefPt[row] : nullptr;
    };
    // An instrument point typed stands instead of the one B would fix.
    const auto instrument = [this, &e](ChoRefPt& p) {
        if (&p != &e.m_RefPt[CHO_REF_I]) return;
        e.m_RefPt[CHO_REF_B].Flag &= static_cast<BYTE>(~CHO_DATA);
        ReDrawRec(CHO_REF_A);
        ReDrawRec(CHO_REF_B);
    };
    const auto xy = [&](const char* title, double ChoRefPt::*f) {
        VCalcGridCol c = PointValue<ChoRefPt>(
            e, title, CCBLIST_COL_KETAKOTEI, KIND_Z, f, pt, [](int) { return true; },
            [pt](int row) { return row != CHO_REF_B || pt(row)->IsData(); }, instrument);
        return c.Back([](int row) { return row == CHO_REF_I ? 2 : 0; });
    };
    const auto notI = [](int row) { return row != CHO_REF_I; };
    VCalcGridCol dist = PointValue<ChoRefPt>(e, "機械点からの距離", 0, KIND_D, &ChoRefPt::Dist, pt, notI,
                                             [pt, notI](int row) { return notI(row) && pt(row)->IsData(); });
    dist.Back([](int row) { return row == CHO_REF_I ? 4 : 0; });
    VCalcGridCol label{"", 50};
    label.Fixed().Left().Shows([pt](int row) { return pt(row) ? CString(kSetupLabels[row]) : CString(); });
    return {label, NameColumn([pt](int row) {
                ChoRefPt* p = pt(row);
                if (!p) return 0;
                p->PtNo = 0;
                p->Name.Empty();
                p->Flag &= static_cast<BYTE>(~CHO_DATA);
                return 1;
            }),
            xy("X座標", &ChoRefPt::X), xy("Y座標", &ChoRefPt::Y), dist};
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
    return placed ? 1 : 0;
}

int CmdChoList::RClickIsPupupMenu(int row, int column, int id)
{
    if (m_Index == CHOLIST_LEVEL || IsResult()) return id == CCBLIST_ID_COPY ? 1 : 0;
    return VCalcGrid::RClickIsPupupMenu(row, column, id);
}
