#include "RosenList.h"

#include "RosenDlg.h"
#include "RosenRecIO.h"
#include "RouteCalcListUtil.h"
#include "VCalcGridNames.h"
#include "VCalcGridStations.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VPoint.h"

#include <cmath>
#include <functional>

namespace {

const char* const kModes[] = {"LA", "LR", "AR"};

constexpr auto IsClo = RouteCalcIsClo;
constexpr auto IsCurve = RouteCalcIsCurve;

// Columns of the element grid.
enum : int {
    EL_NAME = 1,
    EL_STA = 2,
    EL_KIND = 3,
    EL_MODE = 4,
    EL_LEN = 5,
    EL_X = 6,
    EL_Y = 7,
    EL_DIR = 8,
    EL_SIDE = 9,
    EL_R = 10,
    EL_A = 11,
};

} // namespace

// ======================================================================== settings

CmdRosenList0::CmdRosenList0(CmdRosenDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_Dlg(dlg) {}

// The station interval gives the elements their stations; the intervals and the widths lay the
// points out: what was computed from the old values no longer holds.
void CmdRosenList0::InitList()
{
    std::vector<VCalcGridCol> cols =
        RouteCalcFieldCols(RosenPrmFields(), static_cast<RosenPrmRec*>(&m_Dlg->Data()), m_Dlg);
    for (int c = 0; c < 4; ++c) {
        VCalcGridCol& col = cols[static_cast<size_t>(c)];
        col.Takes([this, c](int, const CString& t) { return Take(c, m_Dlg->ReadNum(t, VCmdCalcNum::Dist)); })
            .Stales([](int) {});
        // A cleared interval would be 0: the intervals keep their values, the widths become 0.
        if (c < 2)
            col.clear = nullptr;
        else
            col.Clears([this, c](int) { return Take(c, 0.0); });
    }
    InitGrid("路線座標計算0", std::move(cols), 1);
}

// An interval of 0 (or less) would divide every station; it is refused as typed.
int CmdRosenList0::Take(int column, double value)
{
    RosenData& d = m_Dlg->Data();
    double* v = &RosenPrmFields()[column].Dbl(static_cast<RosenPrmRec&>(d));
    if (column <= 1 && !(value > 0.0 && !VIsZero(value))) {
        m_Dlg->ShowStatus(column == 0 ? ROSEN_ERR_STAPITCH : ROSEN_ERR_CALCPITCH, -1);
        return 0;
    }
    if (!std::isfinite(value)) return 0;
    if (*v == value) return 1;
    *v = value;
    d.m_Flag &= static_cast<BYTE>(~ROSEN_FLAG_PTS);
    if (column == 0 && !(d.m_Flag & ROSEN_FLAG_FIXED)) m_Dlg->InvalidateCalc();
    if (CmdRosenList2* l = m_Dlg->GetPtList()) l->viewport()->update();
    return 1;
}

// ======================================================================== element rows

CmdRosenList::CmdRosenList(CmdRosenDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_Dlg(dlg) {}

RosenData& CmdRosenList::Data() const { return m_Dlg->Data(); }
bool CmdRosenList::Fixed() const { return (Data().m_Flag & ROSEN_FLAG_FIXED) != 0; }

void CmdRosenList::InitList()
{
    SetStationInterval([this] { return Data().m_StaPitch; });
    SetChanged([this](int) { Edited(); });
    SetRowsChanged([this](int change) {
        if (change == VCALCGRID_ROWS_DELETED) Edited();
    });
    SetFocusHook([this](int, int) { m_Dlg->MarkLastGridRow(); });
    InitGrid("路線座標計算1", Columns(), VCalcGridBind(Data().m_ElmList));
    // A route handed over fixed keeps its rows.
    SetRowEdit(!Fixed());
    FitRows();
}

void CmdRosenList::FitRows()
{
    const int n = static_cast<int>(Data().m_ElmList.size());
    SetMaxCnt(n, Fixed() ? n : ROSEN_LIST_MAXROWS);
}

void CmdRosenList::Edited()
{
    m_Dlg->InvalidateCalc();
    m_Dlg->UpdateCalcFigure(-1);
}

std::vector<VCalcGridCol> CmdRosenList::Columns()
{
    // The element's fields in order, with the kind and input mode after the station and the side
    // after the direction; X and Y (EL_X, EL_Y) are the coordinate cells the route grids share,
    // set with the station.
    const VCalcFields<RosenElmRec> t = RosenElmFields();
    std::vector<VCalcGridCol> cols;
    for (int c = 0; c < t.Columns(); ++c) {
        const VCalcFieldDesc& f = t[t.Column(c)];
        // Length, direction, radius and parameter are typed as numbers, as every grid's are:
        // "12a" is refused, not read as 12.
        const BYTE flags = VCalcFieldIsNumber(f.kind) ? VCalcGridNumFlags(VCalcFieldNum(f.kind)) : BYTE(0);
        cols.emplace_back(f.title, f.width, flags);
        if (f.kind == VCalcFieldKind::Text) cols.insert(cols.end(), {{ROSEN_TITLE_KIND, 100}, {ROSEN_TITLE_MODE, 50}});
        if (f.kind == VCalcFieldKind::Angle) cols.emplace_back(ROSEN_TITLE_SIDE, 100);
    }
    RowCols(cols);
    StartCols(cols);
    ShapeCols(cols);
    CurveCols(cols);
    FinishCols(cols);
    return cols;
}

namespace {

// A row of the chain's given elements: its kind and input mode, the first row's defaults for a
// row not made yet.
BYTE KindAt(const RosenData& d, int row)
{
    const RosenElmRec* r = d.Elm(row);
    return r ? r->m_Kind : static_cast<BYTE>(ROSEN_KIND_LINE);
}

BYTE ModeAt(const RosenData& d, int row)
{
    const RosenElmRec* r = d.Elm(row);
    return r ? r->m_InMode : static_cast<BYTE>(ROSEN_INMODE_LA);
}

const RosenElmRec* GivenAt(const RosenData& d, int row)
{
    const RosenElmRec* r = d.Elm(row);
    return r && (r->m_Flag & ROSENELM_GIVEN) && row != 0 ? r : nullptr;
}

const RosenElmRec* ComputedAt(const RosenData& d, int row)
{
    const RosenElmRec* r = d.Elm(row);
    return r && (row == 1 || (row >= 2 && (r->m_Flag & ROSENELM_CALC))) ? r : nullptr;
}

int ClearAt(const RosenData& d, int row, const std::function<void(RosenElmRec&)>& clear)
{
    RosenElmRec* r = d.Elm(row);
    if (r) clear(*r);
    return r ? 1 : 0;
}

} // namespace

// Typed values go into given elements; a fixed route takes only names. Which rows take them is
// each column's EditableIf: the grid types into and clears no other cell.
int CmdRosenList::Typed(int row, const std::function<void(RosenElmRec&)>& put)
{
    RosenElmRec* r = Data().ElmAt(row);
    if (!r || Fixed()) return 0;
    put(*r);
    r->m_Flag |= ROSENELM_GIVEN;
    return 1;
}

// The row number and the point name.
void CmdRosenList::RowCols(std::vector<VCalcGridCol>& cols)
{
    cols[0].Fixed();
    cols[0].Shows([](int row) {
        CString t;
        if (row == 0)
            t = "IP";
        else
            t.Format("%d", row);
        return t;
    });
    RouteCalcNameCells(cols[EL_NAME], [this](int row) { return Data().Elm(row); })
        .Takes([this](int row, const CString& t) { return SetName(row, t); })
        .EditableIf([this](int row) { return !Fixed() || row != 0; })
        .Stales([this](int) { m_Dlg->UpdateCalcFigure(-1); })
        .Proposes([this](int row) {
            const RosenElmRec* above = row >= 1 ? Data().Elm(row - 1) : nullptr;
            return above ? Data().NextPtName(above->m_Name, 0) : CString();
        });
}

// Where the chain starts: station, position and direction, typed on the first element's row and
// computed on the rows below it.
void CmdRosenList::StartCols(std::vector<VCalcGridCol>& cols)
{
    // The station and direction of the second row were typed; the IP's direction no longer holds.
    const auto dropIPDir = [this] {
        if (RosenElmRec* ip = Data().Elm(0)) ip->m_Flag &= static_cast<BYTE>(~ROSENELM_GIVEN);
        ReDrawRec(0);
    };
    cols[EL_STA]
        .Station()
        .Shows([this](int row) {
            const RosenElmRec* r = ComputedAt(Data(), row);
            return r ? r->m_Sta : CString();
        })
        .Takes([this](int row, const CString& t) { return Typed(row, [&t](RosenElmRec& r) { r.m_Sta = t; }); })
        .Clears([this](int row) {
            return ClearAt(Data(), row, [](RosenElmRec& r) {
                r.m_Rsv = 0;
                r.m_Sta.Empty();
            });
        })
        .EditableIf([](int row) { return row == 1; });
    const std::vector<VCalcGridCol> xy = RouteCalcXYCols(
        RosenElmFields(), m_Dlg,
        [this](int row) {
            RosenElmRec* r = Data().Elm(row);
            const bool shown = r && (row == 1 || (row == 0 && (r->m_Flag & ROSENELM_GIVEN)) ||
                                     (row >= 2 && (r->m_Flag & ROSENELM_CALC)));
            return shown ? r : nullptr;
        },
        [this](int row) {
            RosenElmRec* r = Data().ElmAt(row);
            return r && !Fixed() && row <= 1 ? r : nullptr;
        },
        [this](int row) { return row <= 1 ? Data().Elm(row) : nullptr; },
        [](RosenElmRec& r, int, bool typed) {
            if (typed) r.m_Flag |= ROSENELM_GIVEN;
        });
    for (int c : {EL_X, EL_Y})
        cols[static_cast<size_t>(c)] =
            VCalcGridCol(xy[static_cast<size_t>(c - EL_X)]).EditableIf([](int row) { return row <= 1; });
    cols[EL_DIR]
        .Shows([this](int row) {
            const RosenElmRec* r = ComputedAt(Data(), row);
            return r ? Data().AText(r->m_Dir) : CString();
        })
        .Takes([this, dropIPDir](int row, const CString& t) {
            if (!Typed(row, [&](RosenElmRec& r) { r.m_Dir = m_Dlg->ReadNum(t, VCmdCalcNum::Angle); })) return 0;
            dropIPDir();
            return 1;
        })
        .Clears([this, dropIPDir](int row) {
            if (!ClearAt(Data(), row, [](RosenElmRec& r) { r.m_Dir = 0; })) return 0;
            dropIPDir();
            return 1;
        })
        .EditableIf([](int row) { return row == 1; });
}

// What each element is: its kind, input mode, length and turning side.
void CmdRosenList::ShapeCols(std::vector<VCalcGridCol>& cols)
{
    // A drop-down over a byte of the row's element; a pick makes the row given.
    const auto entry = [this](BYTE RosenElmRec::*field) {
        return [this, field](int row) {
            const RosenElmRec* r = Data().ElmAt(row);
            return r ? static_cast<int>(r->*field) : 0;
        };
    };
    const auto pick = [this](BYTE RosenElmRec::*field, int count) {
        return [this, field, count](int row, int e) {
            RosenElmRec* r = Data().ElmAt(row);
            if (!r) return 1;
            if (e >= 0 && e < count) r->*field = static_cast<BYTE>(e);
            r->m_Flag |= ROSENELM_GIVEN;
            return 1;
        };
    };
    cols[EL_KIND]
        .Left()
        .Shows([this](int row) {
            const RosenElmRec* r = GivenAt(Data(), row);
            return r && r->m_Kind <= ROSEN_KIND_CLOOUT ? CString(kRouteCalcKinds[r->m_Kind]) : CString();
        })
        .Choices({kRouteCalcKinds[0], kRouteCalcKinds[1], kRouteCalcKinds[2], kRouteCalcKinds[3]},
                 entry(&RosenElmRec::m_Kind), pick(&RosenElmRec::m_Kind, 4))
        .EditableIf([](int row) { return row >= 1; });
    cols[EL_MODE]
        .Left()
        .Shows([this](int row) {
            const RosenElmRec* r = GivenAt(Data(), row);
            return r && IsClo(r->m_Kind) && r->m_InMode <= ROSEN_INMODE_AR ? CString(kModes[r->m_InMode]) : CString();
        })
        .Choices({kModes[0], kModes[1], kModes[2]}, entry(&RosenElmRec::m_InMode), pick(&RosenElmRec::m_InMode, 3))
        .EditableIf([this](int row) { return row >= 1 && IsClo(KindAt(Data(), row)); });
    cols[EL_LEN]
        .Shows([this](int row) {
            const RosenElmRec* r = Data().Elm(row);
            const bool shown =
                r && r->m_Kind <= ROSEN_KIND_CLOOUT && (row == 1 || (row >= 2 && (r->m_Flag & ROSENELM_GIVEN)));
            return shown ? Data().DText(r->m_Len) : CString();
        })
        .Takes([this](int row, const CString& t) {
            return Typed(row, [&](RosenElmRec& r) { r.m_Len = m_Dlg->ReadNum(t, VCmdCalcNum::Dist); });
        })
        .Clears([this](int row) { return ClearAt(Data(), row, [](RosenElmRec& r) { r.m_Len = 0; }); })
        .EditableIf([this](int row) {
            return row >= 1 && !(IsClo(KindAt(Data(), row)) && ModeAt(Data(), row) == ROSEN_INMODE_AR);
        });
    cols[EL_SIDE]
        .Left()
        .Shows([this](int row) {
            const RosenElmRec* r = GivenAt(Data(), row);
            return r && IsCurve(r->m_Kind) ? CString((r->m_Flag & ROSENELM_LEFT) ? "左" : "右") : CString();
        })
        .Choices(
            {"右", "左"},
            [this](int row) {
                const RosenElmRec* r = Data().ElmAt(row);
                return r && (r->m_Flag & ROSENELM_LEFT) ? 1 : 0;
            },
            [this](int row, int entry) {
                RosenElmRec* r = Data().ElmAt(row);
                if (!r) return 1;
                if (entry == 1)
                    r->m_Flag |= ROSENELM_LEFT;
                else
                    r->m_Flag &= static_cast<BYTE>(~ROSENELM_LEFT);
                r->m_Flag |= ROSENELM_GIVEN;
                return 1;
            })
        .EditableIf([this](int row) { return row >= 1 && IsCurve(KindAt(Data(), row)); });
}

// The radius and the clothoid parameter.
void CmdRosenList::CurveCols(std::vector<VCalcGridCol>& cols)
{
    // A circle needs a radius and a clothoid a parameter; a zero typed for either is refused as
    // typed, so the chain never divides by it.
    const auto nonZero = [this](bool (*fits)(BYTE), double RosenElmRec::*field) {
        return [this, fits, field](int row, const CString& t) {
            RosenElmRec* r = Data().ElmAt(row);
            if (!r || Fixed() || row < 1 || !fits(r->m_Kind)) return 0;
            const double value = m_Dlg->ReadNum(t, VCmdCalcNum::Dist);
            if (VIsZero(value) || !std::isfinite(value)) {
                const bool radius = field == &RosenElmRec::m_R && r->m_Kind == ROSEN_KIND_ARC;
                m_Dlg->ShowStatus(radius ? ROSEN_ERR_RADIUS : ROSEN_ERR_PARAM, row);
                return 0;
            }
            r->*field = value;
            r->m_Flag |= ROSENELM_GIVEN;
            return 1;
        };
    };
    cols[EL_R]
        .Shows([this](int row) {
            const RosenElmRec* r = GivenAt(Data(), row);
            const bool shown =
                r && IsCurve(r->m_Kind) && !(r->m_Kind == ROSEN_KIND_CLOIN && r->m_InMode == ROSEN_INMODE_LA);
            return shown ? Data().DText(r->m_R) : CString();
        })
        .Takes(nonZero(IsCurve, &RosenElmRec::m_R))
        .EditableIf([this](int row) {
            const BYTE k = KindAt(Data(), row), m = ModeAt(Data(), row);
            return row >= 1 && (k == ROSEN_KIND_ARC || (IsClo(k) && (m == ROSEN_INMODE_LR || m == ROSEN_INMODE_AR)));
        });
    cols[EL_A]
        .Shows([this](int row) {
            const RosenElmRec* r = GivenAt(Data(), row);
            return r && IsClo(r->m_Kind) ? Data().DText(r->m_A) : CString();
        })
        .Takes(nonZero(IsClo, &RosenElmRec::m_A))
        .EditableIf([this](int row) {
            const BYTE m = ModeAt(Data(), row);
            return row >= 1 && IsClo(KindAt(Data(), row)) && (m == ROSEN_INMODE_LA || m == ROSEN_INMODE_AR);
        });
}

// What every column shares: red results, the backgrounds, and a fixed route's names only.
void CmdRosenList::FinishCols(std::vector<VCalcGridCol>& cols)
{
    // Results of the chain: red while older than the inputs.
    for (int c : {EL_STA, EL_X, EL_Y, EL_DIR})
        cols[static_cast<size_t>(c)].RedIf([this](int row) {
            const RosenElmRec* r = Data().Elm(row);
            return row >= 2 && r && (r->m_Flag & ROSENELM_CALC) && !Data().IsCalc();
        });
    for (int c = EL_NAME; c <= EL_A; ++c) {
        VCalcGridCol& col = cols[static_cast<size_t>(c)];
        col.Back([this, c](int row) { return BackKind(row, c); });
        // A fixed route takes nothing but names.
        if (c != EL_NAME && col.editable) {
            const auto editable = col.editable;
            col.EditableIf([this, editable](int row) { return !Fixed() && editable(row); });
        }
    }
}

int CmdRosenList::BackKind(int row, int column) const
{
    const RosenData& d = Data();
    const RosenElmRec* r = d.Elm(row);
    const BYTE kind = r ? r->m_Kind : static_cast<BYTE>(ROSEN_KIND_LINE);
    const BYTE mode = r ? r->m_InMode : static_cast<BYTE>(ROSEN_INMODE_LA);
    const bool clo = IsClo(kind);
    const bool noSide = kind == ROSEN_KIND_LINE || kind >= ROSEN_KIND_END;
    const bool row0 = row == 0;
    switch (column) {
    case EL_KIND:
        if (row0) return 4;
        break;
    case EL_MODE:
        if (row0 || !clo) return 4;
        break;
    case EL_LEN:
        if (row0 || (clo && mode == ROSEN_INMODE_AR)) return 4;
        break;
    case EL_X:
    case EL_Y:
        if (row0 && !(r && (r->m_Flag & ROSENELM_GIVEN))) return 1;
        if (row >= 2) return 2;
        break;
    case EL_SIDE:
        if (row0 || noSide) return 4;
        break;
    case EL_R:
        if (row0 || noSide || (clo && mode == ROSEN_INMODE_LA)) return 4;
        break;
    case EL_A:
        if (row0 || !clo || mode == ROSEN_INMODE_LR) return 4;
        break;
    case EL_STA:
    case EL_DIR: {
        if (row0) return 4;
        const RosenElmRec* ip = d.Elm(0);
        if (row == 1 && column == EL_DIR && ip && (ip->m_Flag & ROSENELM_GIVEN)) return 1;
        if (row >= 2) return 2;
        break;
    }
    default: break;
    }
    if (Fixed() && (column >= EL_STA || row0)) return 2;
    return 0;
}

// Every point whose name matches fills a row from the edited one on; a fixed route only takes
// the names, and keeps the rows it has; the others also take the points' positions.
int CmdRosenList::SetName(int row, const CString& text)
{
    RosenData& d = Data();
    const bool fixed = Fixed();
    const auto take = [&](int at, const VCalcGridName& p) {
        RosenElmRec* r = d.ElmAt(at);
        r->m_PtNo = p.number;
        r->m_Name = p.name;
        if (!fixed && p.point) {
            r->m_X = p.point->pt.x;
            r->m_Y = p.point->pt.y;
            r->m_Flag |= ROSENELM_GIVEN;
            m_Dlg->InvalidateCalc();
        }
    };
    return VCalcGridTakeNames(*this, text, 1, row, take, fixed ? static_cast<int>(d.m_ElmList.size()) : -1);
}

// ======================================================================== computed points

CmdRosenList2::CmdRosenList2(CmdRosenDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_Dlg(dlg) {}

void CmdRosenList2::InitList()
{
    SetClipboard(2);
    SetFocusHook([this](int, int) { m_Dlg->MarkLastGridRow(); });
    InitGrid("路線座標計算2",
             VCalcGridStakeCols(m_Dlg->Data(), m_Dlg->Data().m_PtList, kRosenPtTable,
                                [this](int) { return !(m_Dlg->Data().m_Flag & ROSEN_FLAG_PTS); }),
             0);
    FitRows();
}

void CmdRosenList2::FitRows()
{
    const int n = static_cast<int>(m_Dlg->Data().m_PtList.size());
    if (GetCnt() != n) SetMaxCnt(n, n);
    viewport()->update();
}

// ======================================================================== stations

CmdRosenList3::CmdRosenList3(CmdRosenDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_Dlg(dlg) {}

RosenData& CmdRosenList3::Data() const { return m_Dlg->Data(); }

void CmdRosenList3::InitList()
{
    SetStationInterval([this] { return Data().m_StaPitch; });
    auto& list = Data().m_StaPtList;
    SetChanged([this](int) { Edited(); });
    SetRowsChanged([this](int change) {
        if (change == VCALCGRID_ROWS_DELETED) Edited();
    });
    InitGrid("路線座標計算P",
             VCalcGridStationCols(*this, list, &RosenStaRec::m_Name, &RosenStaRec::m_Sta, &RosenStaRec::m_Flag,
                                  ROSENSTA_GIVEN),
             VCalcGridBind(list), ROSEN_LIST_MAXROWS);
}

void CmdRosenList3::Edited()
{
    Data().m_Flag &= static_cast<BYTE>(~ROSEN_FLAG_PTS);
    if (CmdRosenList2* l = m_Dlg->GetPtList()) l->viewport()->update();
}
