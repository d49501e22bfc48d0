#include "TravList.h"

#include "TravData.h"
#include "TravDlg.h"
#include "VCadZahyo.h"
#include "VCalcGridField.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"

#include <algorithm>

namespace {

// What a known point's cell holds: its roles decide how it shows and takes it.
enum KnownCell : int { KNOWN_NAME, KNOWN_X, KNOWN_Y, KNOWN_ANGLE, KNOWN_DIST, KNOWN_HEIGHT, KNOWN_NONE };

int CellOf(const VTravKnownField& f)
{
    if (f.kind == VCalcFieldKind::Name) return KNOWN_NAME;
    if (f.dbl == &TravPtRec::x) return KNOWN_X;
    if (f.dbl == &TravPtRec::y) return KNOWN_Y;
    if (f.dbl == &TravPtRec::height) return KNOWN_HEIGHT;
    // A free station's reference keeps the distance measured to it where the others keep a direction.
    if (f.dbl == &TravPtRec::angle) return f.kind == VCalcFieldKind::Dist ? KNOWN_DIST : KNOWN_ANGLE;
    return KNOWN_NONE;
}

} // namespace

// ======================================================================== both grids

VTravGrid::VTravGrid(VTravDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_pDlg(dlg) {}
VTravGrid::~VTravGrid() = default;

const VTravDesc& VTravGrid::Desc() const { return m_pDlg->Desc(); }
VTravData& VTravGrid::Elm() const { return m_pDlg->Elm(); }
void VTravGrid::VListJobStart(int) { m_pDlg->HoldFigure(); }
void VTravGrid::VListJobEnd(int) { m_pDlg->ReleaseFigure(); }

// ======================================================================== known points

bool VTravKnownList::IsNoAngleCell(int row, int field) const
{
    if (!IsRow(row)) return false;
    // Only a station's height enters a 3D traverse; a sight has none.
    if (field == KNOWN_HEIGHT) return !IsHeightRow(row);
    return (field == KNOWN_ANGLE || field == KNOWN_DIST) && !Desc().known[row].hasAngle;
}

bool VTravKnownList::IsHeightRow(int row) const
{
    if (!IsRow(row) || !Desc().threeD) return false;
    const int role = Desc().known[row].role;
    return role == VTRAV_ROLE_STATION || role == VTRAV_ROLE_FREE;
}

bool VTravKnownList::IsFreeRow(int row) const
{
    if (!IsRow(row)) return false;
    const int role = Desc().known[row].role;
    return role == VTRAV_ROLE_REF || role == VTRAV_ROLE_FREE;
}

bool VTravKnownList::IsSolvedCell(int row, int field) const
{
    return IsRow(row) && Desc().known[row].role == VTRAV_ROLE_FREE && !Desc().stationTyped &&
           (field == KNOWN_X || field == KNOWN_Y);
}

void VTravKnownList::InitList(VTravDlg* dlg)
{
    m_pDlg = dlg;
    const VTravDesc& d = Desc();
    std::vector<VCalcGridCol> cols;
    for (const VTravKnownField& desc : d.knownCols) {
        if (!VCalcFieldHasColumn(desc)) continue;
        VCalcGridCol c{desc.title, desc.width, VCalcGridFieldFlags(desc)};
        c.align = VCALCGRID_LEFT;
        if (desc.kind == VCalcFieldKind::Label) {
            cols.push_back(c.Fixed().Shows([this](int row) { return IsRow(row) ? Desc().known[row].label : ""; }));
            continue;
        }
        const int f = CellOf(desc);
        if (f != KNOWN_NAME) c.align = VCALCGRID_RIGHT;
        // A station that is only ever solved shows its position as a result.
        c.Shows([this, f](int row) { return Text(row, f); }).Back([this, f](int row) {
            return IsNoAngleCell(row, f) ? 4 : IsSolvedCell(row, f) ? 2 : 0;
        });
        c.Takes([this, f](int row, const CString& text) { return Take(row, f, text); })
            .Clears([this, f](int row) { return Clear(row, f); })
            .EditableIf([this, f](int row) { return !IsNoAngleCell(row, f) && !IsSolvedCell(row, f); });
        // Return in an empty name proposes the next name after the row above.
        if (f == KNOWN_NAME)
            c.Proposes([this](int row) {
                const bool steps = row > 0 && IsRow(row) && VCmdCalcPtNameStep(m_pDlg->GetDocMgr()) != 0;
                return steps ? Elm().NextPtName(Elm().known[row - 1].name, 0) : CString();
            });
        cols.push_back(c);
    }
    SetFocusHook([this](int row, int) { m_pDlg->UpdateCalcFigure(row); });
    InitGrid(d.knownSection, std::move(cols), d.knownNum);
}

CString VTravKnownList::Text(int row, int field) const
{
    CString text;
    const VTravDesc& d = Desc();
    if (!IsRow(row)) return text;
    const TravPtRec& p = Elm().known[row];
    const bool station = d.known[row].role == VTRAV_ROLE_STATION;
    VDocMgr* man = m_pDlg->GetDocMgr();
    if (IsFreeRow(row)) {
        // A free station's rows show their position and distance once given (the station: valid).
        const bool given = (p.flags & TRAVPT_GIVEN) != 0;
        switch (field) {
        case KNOWN_NAME: text = p.name; break;
        case KNOWN_X:
            if (given) text = Elm().ZText(p.x);
            break;
        case KNOWN_Y:
            if (given) text = Elm().ZText(p.y);
            break;
        case KNOWN_DIST:
            if (given && d.known[row].hasAngle) text = Elm().DText(p.angle);
            break;
        case KNOWN_HEIGHT:
            if (IsHeightRow(row)) text = Elm().HText(p.height);
            break;
        default: break;
        }
        return text;
    }
    switch (field) {
    case KNOWN_NAME: text = p.name; break;
    // A coordinate not given shows nothing, a station's too: a 0.000 there reads as a value.
    case KNOWN_X:
        if (p.flags & TRAVPT_X) text = man ? man->ZRndText(p.x, 0) : Elm().ZText(p.x);
        break;
    case KNOWN_Y:
        if (p.flags & TRAVPT_Y) text = man ? man->ZRndText(p.y, 0) : Elm().ZText(p.y);
        break;
    case KNOWN_ANGLE:
        if (d.known[row].hasAngle && !DerivedFromMissing(row))
            text = man ? man->ARndText(p.angle, 0) : Elm().AText(p.angle);
        break;
    case KNOWN_HEIGHT:
        if (station) text = Elm().HText(p.height);
        break;
    default: break;
    }
    return text;
}

bool VTravKnownList::DerivedFromMissing(int row) const
{
    const VTravDesc& d = Desc();
    if (!IsRow(row) || d.known[row].role != VTRAV_ROLE_ORIENT) return false;
    const int station = d.known[row].partner;
    return VTravHasXY(Elm().known[row]) && IsRow(station) && !VTravHasXY(Elm().known[station]);
}

void VTravKnownList::DeriveDirections(int row)
{
    const VTravDesc& d = Desc();
    // A free station's references carry a distance, not a direction.
    if (!IsRow(row) || IsFreeRow(row)) return;
    // The orientation row tied to the edited row, whichever of the pair it is.
    const int orient = d.known[row].role == VTRAV_ROLE_ORIENT ? row : d.known[row].partner;
    if (!IsRow(orient)) return;
    const int station = d.known[orient].partner;
    if (!IsRow(station)) return;
    TravPtRec& o = Elm().known[orient];
    const TravPtRec& s = Elm().known[station];
    // Until its station is given, a point known by position has no direction from it.
    if (VTravHasXY(o) && VTravHasXY(s)) o.angle = VGetAngle(s.x, s.y, o.x, o.y);
    if (orient != row) ReDraw(orient, -1);
}

int VTravKnownList::NextPickRow(int row) const
{
    const int n = Desc().knownNum;
    if (n <= 0) return 0;
    // A free station's picks go to Ａ点 and Ｂ点 in turn.
    if (Desc().freeStation) return row == 0 ? 1 : 0;
    if (n == 1) return 0;
    if (n == 2) return row == 0 ? 1 : 0;
    return (row + 1) % n;
}

void VTravKnownList::PositionChanged(int row)
{
    DeriveDirections(row);
    m_pDlg->InvalidateCalc();
    m_pDlg->PlaceStation();
    m_pDlg->UpdateCalcFigure(-1);
}

int VTravKnownList::TakeFree(int row, int field, const CString& text)
{
    const VTravDesc& d = Desc();
    TravPtRec& p = Elm().known[row];
    const bool station = d.known[row].role == VTRAV_ROLE_FREE;
    VDocMgr* man = m_pDlg->GetDocMgr();
    switch (field) {
    case KNOWN_NAME: {
        VSurvCompGetPtName search;
        search.Init(Elm().GetZahyo());
        if (!VCalcGridSearchNames(*this, search, text, station ? 0 : 1)) return 0;
        const int found = search.GetNum();
        VCadZahyo* table = Elm().GetZahyo();
        int target = row, taken = 0;
        for (int i = 0; i < found && taken < (station ? 1 : 2); ++i) {
            const CString name = search.GetName(i);
            // The station becomes a stored point at commit: a name of another point is confirmed.
            if (station && !IsCreatePtNo(name, p.ptNo, 1)) continue;
            TravPtRec& t = Elm().known[target];
            t.ptNo = static_cast<std::int32_t>(search.GetPtNo(i));
            t.name = name;
            // A solved station keeps its position: only its name and number are the stored point's.
            const bool takesPosition = !station || d.stationTyped;
            const int idx = t.ptNo != 0 && table ? table->PtNoToIdx(static_cast<unsigned int>(t.ptNo)) : -1;
            if (const VPoint* pt = takesPosition && idx >= 0 ? table->GetPt(idx) : nullptr) {
                t.x = pt->pt.x;
                t.y = pt->pt.y;
                t.flags |= TRAVPT_GIVEN;
            }
            ReDraw(target, -1);
            ++taken;
            target = d.known[target].partner >= 0 ? d.known[target].partner : target;
        }
        if (taken == 0) return 0;
        PositionChanged(row);
        return 1;
    }
    case KNOWN_X:
    case KNOWN_Y:
        (field == KNOWN_X ? p.x : p.y) = VCmdCalcReadNum(man, text, VCmdCalcNum::Coord);
        p.flags |= TRAVPT_GIVEN;
        if (station) {
            // A typed station replaces the solution: Ｂ点 stands aside until it is entered again.
            Elm().known[1].flags &= static_cast<BYTE>(~TRAVPT_GIVEN);
            ReDraw(0, -1);
            ReDraw(1, -1);
        }
        break;
    case KNOWN_DIST:
        if (station) return 1;
        p.angle = VCmdCalcReadNum(man, text, VCmdCalcNum::Dist);
        p.flags |= TRAVPT_GIVEN;
        break;
    default: return 1;
    }
    ReDraw(row, -1);
    PositionChanged(row);
    return 1;
}

// A station's height starts the heights. A free station's locates nothing: the station still
// comes from Ａ点 and Ｂ点 alone.
int VTravKnownList::TakeHeight(int row, const CString& text)
{
    if (!IsHeightRow(row)) return 0;
    Elm().known[row].height = VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCmdCalcNum::Height);
    m_pDlg->InvalidateCalc();
    ReDraw(row, -1);
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

// Every stored point the text names fills a known row from this one on, round the rows.
int VTravKnownList::TakeName(int row, const CString& text)
{
    const VTravDesc& d = Desc();
    VSurvCompGetPtName search;
    search.Init(Elm().GetZahyo());
    if (!VCalcGridSearchNames(*this, search, text, 1)) return 0;
    const int found = search.GetNum();
    if (found <= 0) return 0;
    VCadZahyo* table = Elm().GetZahyo();
    int target = row;
    for (int i = 0; i < found && i < d.knownNum; ++i) {
        TravPtRec& t = Elm().known[target];
        t.ptNo = static_cast<std::int32_t>(search.GetPtNo(i));
        t.name = search.GetName(i);
        if (t.ptNo != 0 && table) {
            const int idx = table->PtNoToIdx(static_cast<unsigned int>(t.ptNo));
            if (const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr) {
                t.x = pt->pt.x;
                t.y = pt->pt.y;
                t.flags |= TRAVPT_X | TRAVPT_Y;
                // A station of a 3D traverse starts or closes the heights with the stored one.
                const double* h = table->GetH(idx);
                if (d.threeD && h && d.known[target].role == VTRAV_ROLE_STATION) t.height = *h;
                m_pDlg->InvalidateCalc();
            }
        }
        ReDraw(target, -1);
        DeriveDirections(target);
        target = (target + 1) % d.knownNum;
    }
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

int VTravKnownList::Take(int row, int field, const CString& text)
{
    const VTravDesc& d = Desc();
    if (!IsRow(row)) return 0;
    if (field == KNOWN_HEIGHT) return TakeHeight(row, text);
    if (IsFreeRow(row)) return TakeFree(row, field, text);
    TravPtRec& p = Elm().known[row];
    VDocMgr* man = m_pDlg->GetDocMgr();
    switch (field) {
    case KNOWN_NAME: return TakeName(row, text);
    case KNOWN_X:
    case KNOWN_Y: {
        const bool isX = field == KNOWN_X;
        const BYTE bit = isX ? TRAVPT_X : TRAVPT_Y;
        (isX ? p.x : p.y) = VCmdCalcReadNum(man, text, VCmdCalcNum::Coord);
        if (text.IsEmpty())
            p.flags &= static_cast<BYTE>(~bit);
        else
            p.flags |= bit;
        PositionChanged(row);
        return 1;
    }
    case KNOWN_ANGLE:
        // The open traverse's station has no direction: what is pasted there is dropped.
        if (!d.known[row].hasAngle) return 0;
        p.angle = VCmdCalcReadNum(man, text, VCmdCalcNum::Angle);
        // A typed direction replaces a point given by coordinates.
        if (d.known[row].role == VTRAV_ROLE_ORIENT) p.flags &= static_cast<BYTE>(~(TRAVPT_X | TRAVPT_Y));
        m_pDlg->InvalidateCalc();
        if (d.known[row].role == VTRAV_ROLE_ORIENT) ReDraw(row, -1);
        m_pDlg->UpdateCalcFigure(-1);
        return 1;
    default: return 0;
    }
}

int VTravKnownList::Clear(int row, int field)
{
    const VTravDesc& d = Desc();
    if (!IsRow(row)) return 0;
    TravPtRec& p = Elm().known[row];
    if (field == KNOWN_NAME) {
        p.ptNo = 0;
        p.name.Empty();
        // A free station's reference goes with its name: it is no longer given, and the station
        // follows. The station itself keeps standing where it was put.
        if (d.known[row].role == VTRAV_ROLE_REF) {
            p.flags &= static_cast<BYTE>(~TRAVPT_GIVEN);
            ReDraw(row, -1);
            PositionChanged(row);
            return 1;
        }
        m_pDlg->UpdateCalcFigure(-1);
        return 1;
    }
    if (field == KNOWN_HEIGHT) {
        if (!IsHeightRow(row)) return 0;
        p.height = 0.0;
        m_pDlg->InvalidateCalc();
        m_pDlg->UpdateCalcFigure(-1);
        return 1;
    }
    // Clearing a value of a free station's row keeps the row given: a reference point is not
    // lost with one cell.
    const bool free = IsFreeRow(row);
    switch (field) {
    case KNOWN_X:
        p.x = 0.0;
        if (!free) p.flags &= static_cast<BYTE>(~TRAVPT_X);
        break;
    case KNOWN_Y:
        p.y = 0.0;
        if (!free) p.flags &= static_cast<BYTE>(~TRAVPT_Y);
        break;
    case KNOWN_DIST:
        if (!free || !d.known[row].hasAngle) return 0;
        p.angle = 0.0;
        break;
    case KNOWN_ANGLE:
        if (free || !d.known[row].hasAngle) return 0;
        p.angle = 0.0;
        if (d.known[row].role == VTRAV_ROLE_ORIENT) p.flags &= static_cast<BYTE>(~(TRAVPT_X | TRAVPT_Y));
        m_pDlg->InvalidateCalc();
        m_pDlg->UpdateCalcFigure(-1);
        return 1;
    default: return 0;
    }
    PositionChanged(row);
    return 1;
}

// ======================================================================== observations

int VTravObsList::NameColumn(const TravObsRec* rec) const
{
    // An open traverse names a row under 開放点 or 放射点 by its kind; the others have one name.
    const bool side = rec && (rec->flags & TRAVOBS_SIDE);
    int c = 0;
    for (const VTravObsField& f : Desc().obsCols) {
        if (!VCalcFieldHasColumn(f)) continue;
        if (f.kind == VCalcFieldKind::Name && (!Desc().sideShots || IsSideColumn(f) == side)) return c;
        ++c;
    }
    return -1;
}

bool VTravObsList::IsSideColumn(const VTravObsField& f) { return (f.shows & TRAVOBS_SIDE) != 0; }

void VTravObsList::InitList(VTravDlg* dlg)
{
    m_pDlg = dlg;
    const VTravDesc& d = Desc();
    VCalcGridFieldRows<TravObsRec> rows;
    rows.find = [this](int row) { return Elm().Rec(row); };
    rows.make = [this](int row) { return RowAt(row); };
    // Results kept from a computation whose input has changed since are shown in red.
    rows.stale = [this] { return !Elm().IsCalc(); };
    std::vector<VCalcGridCol> cols;
    for (int i = 0; i < d.obsCols.n; ++i) {
        const VTravObsField& f = d.obsCols[i];
        if (!VCalcFieldHasColumn(f)) continue;
        VCalcGridCol c = VCalcGridField(d.obsCols, i, rows, dlg);
        if (f.kind == VCalcFieldKind::Name) {
            const bool side = IsSideColumn(f);
            c.Takes([this, side](int row, const CString& text) { return TakeName(row, side, text); })
                .Clears([this, side](int row) { return ClearName(row, side); })
                .Stales([](int) {});
        } else if (f.input) {
            c.Stales([this](int row) {
                RowChanged();
                ReDraw(row, -1);
                m_pDlg->UpdateCalcFigure(-1);
            });
        }
        cols.push_back(c);
    }
    VCalcGridRows list;
    list.count = [this] { return Elm().GetNum(); };
    list.insert = [this](int at, int n) {
        for (int i = 0; i < n; ++i) Elm().InsRec(at, new TravObsRec);
    };
    list.erase = [this](int at, int n) {
        for (int i = 0; i < n && at < Elm().GetNum(); ++i) Elm().DelRec(at);
    };
    // A row put between observed rows or taken out changes the traverse: the results no longer hold.
    SetRowsChanged([this](int change) {
        if (change == VCALCGRID_ROWS_ADDED) return;
        m_pDlg->InvalidateCalc();
        m_pDlg->UpdateCalcFigure(-1);
    });
    SetFocusHook([this](int row, int) { m_pDlg->UpdateCalcFigure(row); });
    InitGrid(d.obsSection, std::move(cols), std::move(list), TRAV_OBS_MAXROWS);
}

TravObsRec* VTravObsList::RowAt(int row)
{
    if (row < 0) return nullptr;
    VTravData& e = Elm();
    if (TravObsRec* r = e.Rec(row)) return r;
    // A grid row without its row object is the empty row of a new grid: the object is made there.
    while (e.GetNum() < row) e.AddRec(new TravObsRec);
    e.AddRec(new TravObsRec);
    return e.Rec(row);
}

int VTravObsList::TakeName(int row, bool side, const CString& text)
{
    // A target is a stored point taken by name, pattern or not, with its position; an observed
    // point is a name, asked about when a stored point has it.
    const bool targets = Desc().targetRows;
    VSurvCompGetPtName search;
    search.Init(Elm().GetZahyo());
    if (!VCalcGridSearchNames(*this, search, text, targets ? 1 : 0)) return 0;
    const int found = search.GetNum();
    VCadZahyo* table = Elm().GetZahyo();
    int target = row, taken = 0;
    for (int i = 0; i < found; ++i) {
        TravObsRec* r = RowAt(target);
        const CString name = search.GetName(i);
        if (!targets && !IsCreatePtNo(name, r->ptNo, 1)) continue;
        r->ptNo = static_cast<std::int32_t>(search.GetPtNo(i));
        r->name = name;
        const int idx = targets && r->ptNo != 0 && table ? table->PtNoToIdx(static_cast<unsigned int>(r->ptNo)) : -1;
        if (const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr) {
            r->x = pt->pt.x;
            r->y = pt->pt.y;
            r->flags = static_cast<BYTE>((r->flags & ~TRAVOBS_CALC) | TRAVOBS_INPUT);
            RowChanged();
        }
        // A row turning from traverse point to side shot, or back, moves every station after it.
        if (Desc().sideShots) {
            const BYTE wasSide = r->flags & TRAVOBS_SIDE;
            if (side)
                r->flags |= TRAVOBS_SIDE;
            else
                r->flags &= static_cast<BYTE>(~TRAVOBS_SIDE);
            if ((r->flags & TRAVOBS_SIDE) != wasSide) {
                r->flags &= static_cast<BYTE>(~TRAVOBS_CALC);
                m_pDlg->InvalidateCalc();
            }
        }
        ReDraw(target, -1);
        ++taken;
        ++target;
    }
    // Rows past the grid's own rows get grid rows after the last name.
    SyncRows();
    if (taken == 0) return 0;
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

int VTravObsList::ClearName(int row, bool side)
{
    TravObsRec* r = Elm().Rec(row);
    if (!r) return 0;
    // Clearing 開放点 makes the row a station; clearing 放射点 leaves it a side shot; the name is
    // under the other column otherwise.
    if (Desc().sideShots && side != ((r->flags & TRAVOBS_SIDE) != 0)) return 0;
    r->ptNo = 0;
    r->name.Empty();
    // A 3D survey's committed points go by name: what was computed no longer names them.
    if (Desc().threeD) m_pDlg->InvalidateCalc();
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

void VTravObsList::AutoName(int row, int column)
{
    if (row <= 0 || VCmdCalcPtNameStep(m_pDlg->GetDocMgr()) == 0) return;
    const TravObsRec* prev = Elm().Rec(row - 1);
    if (!prev) return;
    const CString name = Elm().NextPtName(prev->name, 0);
    if (!name.IsEmpty()) SetItemText(row, column, name);
}

void VTravObsList::NewRow(int row)
{
    const TravObsRec* r = Elm().Rec(row);
    if (row <= 0 || (r && !r->name.IsEmpty())) return;
    // A new row is named under the column of the previous row's kind.
    AutoName(row, NameColumn(Elm().Rec(row - 1)));
}

void VTravObsList::ReturnClick(int row, int column)
{
    const TravObsRec* r = Elm().Rec(row);
    if (!r || !r->name.IsEmpty() || column != NameColumn(r)) return;
    AutoName(row, column);
}

void VTravObsList::RowChanged()
{
    // A traverse's rows depend on one another: one changed row changes every result after it.
    if (!Desc().rowsIndependent) m_pDlg->InvalidateCalc();
}
