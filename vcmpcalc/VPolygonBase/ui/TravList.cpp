#include "TravList.h"

#include "TravData.h"
#include "TravDlg.h"
#include "VCadZahyo.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"

#include <algorithm>

namespace {

// The base grid's column table of a description's columns.
std::vector<CCBaseListColPrm> MakeColumns(const VTravColDesc* cols, int n)
{
    std::vector<CCBaseListColPrm> table;
    for (int i = 0; i < n; ++i) table.push_back({cols[i].title, cols[i].width, cols[i].flags, 0});
    return table;
}

bool IsNameField(int field)
{
    return field == VTRAV_FIELD_NAME || field == VTRAV_FIELD_STATION || field == VTRAV_FIELD_SIDE;
}

} // namespace

int VTravAutoNameStep(VDocMgr* manager)
{
    const VCmdCalcJkn* jkn = manager ? manager->GetCalcJkn() : nullptr;
    return jkn ? jkn->ptNameStep : 0;
}

// ======================================================================== known points

VTravKnownList::VTravKnownList(VTravDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_pDlg(dlg) {}
VTravKnownList::~VTravKnownList() = default;

const VTravDesc& VTravKnownList::Desc() const { return m_pDlg->Desc(); }
VTravData& VTravKnownList::Elm() const { return m_pDlg->Elm(); }

int VTravKnownList::Field(int column) const
{
    const VTravDesc& d = Desc();
    return column >= 0 && column < d.knownColNum ? d.knownCols[column].field : -1;
}

bool VTravKnownList::IsNoAngleCell(int row, int column) const
{
    const int f = Field(column);
    if (row < 0 || row >= Desc().knownNum) return false;
    // Only a station's height enters a 3D traverse; a sight has none.
    if (f == VTRAV_FIELD_HEIGHT) return !IsHeightRow(row);
    return (f == VTRAV_FIELD_ANGLE || f == VTRAV_FIELD_DIST) && !Desc().known[row].hasAngle;
}

bool VTravKnownList::IsHeightRow(int row) const
{
    if (row < 0 || row >= Desc().knownNum || !Desc().threeD) return false;
    const int role = Desc().known[row].role;
    return role == VTRAV_ROLE_STATION || role == VTRAV_ROLE_FREE;
}

bool VTravKnownList::IsFreeRow(int row) const
{
    if (row < 0 || row >= Desc().knownNum) return false;
    const int role = Desc().known[row].role;
    return role == VTRAV_ROLE_REF || role == VTRAV_ROLE_FREE;
}

bool VTravKnownList::IsSolvedCell(int row, int column) const
{
    const int f = Field(column);
    return row >= 0 && row < Desc().knownNum && Desc().known[row].role == VTRAV_ROLE_FREE && !Desc().stationTyped &&
           (f == VTRAV_FIELD_X || f == VTRAV_FIELD_Y);
}

void VTravKnownList::InitList(VTravDlg* dlg)
{
    m_pDlg = dlg;
    const VTravDesc& d = Desc();
    Init(dlg->GetDocMgr(), Elm().GetZahyo(), d.knownSection, MakeColumns(d.knownCols, d.knownColNum));
    SetMaxCnt(d.knownNum, d.knownNum);
}

int VTravKnownList::GetItemDrawMode(int, int column)
{
    const int f = Field(column);
    return f < 0 || f == VTRAV_FIELD_LABEL ? 0 : 1;
}

int VTravKnownList::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column)) return 0;
    if (IsNoAngleCell(row, column) || IsSolvedCell(row, column)) return 0;
    return Desc().knownCols[column].edit ? 1 : 0;
}

int VTravKnownList::GetItemPosMode(int, int column)
{
    const VTravDesc& d = Desc();
    return column >= 0 && column < d.knownColNum ? d.knownCols[column].align : 1;
}

int VTravKnownList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (IsNoAngleCell(row, column)) {
        *colour = GetCCBListBrushCol(4);
        return 1;
    }
    // A station that is only ever solved shows its position as a result.
    if (IsSolvedCell(row, column)) {
        *colour = GetCCBListBrushCol(2);
        return 1;
    }
    return 0;
}

void VTravKnownList::GetItemTextMinMax(int, int, int& maxLength) { maxLength = -1; }

void VTravKnownList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    const VTravDesc& d = Desc();
    if (row < 0 || row >= d.knownNum) return;
    const TravPtRec& p = Elm().known[row];
    const bool station = d.known[row].role == VTRAV_ROLE_STATION;
    VDocMgr* man = m_pDlg->GetDocMgr();
    if (IsFreeRow(row)) {
        // A free station's rows show their position and distance once given (the station: valid).
        const bool given = (p.flags & TRAVPT_GIVEN) != 0;
        switch (Field(column)) {
        case VTRAV_FIELD_LABEL: text = d.known[row].label; break;
        case VTRAV_FIELD_NAME: text = p.name; break;
        case VTRAV_FIELD_X:
            if (given) text = Elm().ZText(p.x);
            break;
        case VTRAV_FIELD_Y:
            if (given) text = Elm().ZText(p.y);
            break;
        case VTRAV_FIELD_DIST:
            if (given && d.known[row].hasAngle) text = Elm().DText(p.angle);
            break;
        case VTRAV_FIELD_HEIGHT:
            if (IsHeightRow(row)) text = Elm().HText(p.height);
            break;
        default: break;
        }
        return;
    }
    switch (Field(column)) {
    case VTRAV_FIELD_LABEL: text = d.known[row].label; break;
    case VTRAV_FIELD_NAME: text = p.name; break;
    case VTRAV_FIELD_X:
        if (station || (p.flags & TRAVPT_X)) text = man ? man->ZRndText(p.x, 0) : Elm().ZText(p.x);
        break;
    case VTRAV_FIELD_Y:
        if (station || (p.flags & TRAVPT_Y)) text = man ? man->ZRndText(p.y, 0) : Elm().ZText(p.y);
        break;
    case VTRAV_FIELD_ANGLE:
        if (d.known[row].hasAngle) text = man ? man->ARndText(p.angle, 0) : Elm().AText(p.angle);
        break;
    case VTRAV_FIELD_HEIGHT:
        if (station) text = Elm().HText(p.height);
        break;
    default: break;
    }
}

void VTravKnownList::DeriveDirections(int row)
{
    const VTravDesc& d = Desc();
    // A free station's references carry a distance, not a direction.
    if (row < 0 || row >= d.knownNum || IsFreeRow(row)) return;
    // The orientation row tied to the edited row, whichever of the pair it is.
    const int orient = d.known[row].role == VTRAV_ROLE_ORIENT ? row : d.known[row].partner;
    if (orient < 0 || orient >= d.knownNum) return;
    const int station = d.known[orient].partner;
    if (station < 0 || station >= d.knownNum) return;
    TravPtRec& o = Elm().known[orient];
    const TravPtRec& s = Elm().known[station];
    if ((o.flags & (TRAVPT_X | TRAVPT_Y)) == (TRAVPT_X | TRAVPT_Y)) o.angle = VGetAngle(s.x, s.y, o.x, o.y);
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

int VTravKnownList::SetFreeText(int row, int column, const CString& text)
{
    const VTravDesc& d = Desc();
    TravPtRec& p = Elm().known[row];
    const bool station = d.known[row].role == VTRAV_ROLE_FREE;
    VDocMgr* man = m_pDlg->GetDocMgr();
    switch (Field(column)) {
    case VTRAV_FIELD_NAME: {
        VSurvCompGetPtName search;
        search.Init(Elm().GetZahyo());
        search.SrchPtName(text, station ? 0 : 1);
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
    case VTRAV_FIELD_X:
    case VTRAV_FIELD_Y:
        (Field(column) == VTRAV_FIELD_X ? p.x : p.y) = VCmdCalcReadNum(man, text, VCmdCalcNum::Coord);
        p.flags |= TRAVPT_GIVEN;
        if (station) {
            // A typed station replaces the solution: Ｂ点 stands aside until it is entered again.
            Elm().known[1].flags &= static_cast<BYTE>(~TRAVPT_GIVEN);
            ReDraw(0, -1);
            ReDraw(1, -1);
        }
        break;
    case VTRAV_FIELD_DIST:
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
int VTravKnownList::SetHeight(int row, const CString& text)
{
    if (!IsHeightRow(row)) return 0;
    VDocMgr* man = m_pDlg->GetDocMgr();
    Elm().known[row].height = VCmdCalcReadNum(man, text, VCmdCalcNum::Height);
    m_pDlg->InvalidateCalc();
    ReDraw(row, -1);
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

int VTravKnownList::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    const VTravDesc& d = Desc();
    if (row < 0 || row >= d.knownNum) return 0;
    if (Field(column) == VTRAV_FIELD_HEIGHT) return SetHeight(row, text);
    if (IsFreeRow(row)) return SetFreeText(row, column, text);
    TravPtRec& p = Elm().known[row];
    VDocMgr* man = m_pDlg->GetDocMgr();
    switch (Field(column)) {
    case VTRAV_FIELD_NAME: {
        VSurvCompGetPtName search;
        search.Init(Elm().GetZahyo());
        search.SrchPtName(text, 1);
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
    case VTRAV_FIELD_X:
    case VTRAV_FIELD_Y: {
        const bool isX = Field(column) == VTRAV_FIELD_X;
        const BYTE bit = isX ? TRAVPT_X : TRAVPT_Y;
        const double v = VCmdCalcReadNum(man, text, VCmdCalcNum::Coord);
        (isX ? p.x : p.y) = v;
        if (text.IsEmpty())
            p.flags &= static_cast<BYTE>(~bit);
        else
            p.flags |= bit;
        PositionChanged(row);
        return 1;
    }
    case VTRAV_FIELD_ANGLE: {
        // The open traverse's station has no direction: what is pasted there is dropped.
        if (!d.known[row].hasAngle) return 0;
        const double v = VCmdCalcReadNum(man, text, VCmdCalcNum::Angle);
        if (d.known[row].role == VTRAV_ROLE_ORIENT) {
            // A typed direction replaces a point given by coordinates.
            p.flags &= static_cast<BYTE>(~(TRAVPT_X | TRAVPT_Y));
            p.angle = v;
            m_pDlg->InvalidateCalc();
            ReDraw(row, -1);
        } else {
            p.angle = v;
            m_pDlg->InvalidateCalc();
        }
        m_pDlg->UpdateCalcFigure(-1);
        return 1;
    }
    default: return 0;
    }
}

void VTravKnownList::InitCol(int row, int column)
{
    const VTravDesc& d = Desc();
    if (row < 0 || row >= d.knownNum) return;
    TravPtRec& p = Elm().known[row];
    if (IsFreeRow(row)) {
        // Clearing a value keeps the row given: a reference point is not lost with one cell.
        switch (Field(column)) {
        case VTRAV_FIELD_NAME:
            p.ptNo = 0;
            p.name.Empty();
            m_pDlg->UpdateCalcFigure(-1);
            return;
        case VTRAV_FIELD_X: p.x = 0.0; break;
        case VTRAV_FIELD_Y: p.y = 0.0; break;
        case VTRAV_FIELD_DIST:
            if (!d.known[row].hasAngle) return;
            p.angle = 0.0;
            break;
        case VTRAV_FIELD_HEIGHT:
            if (!IsHeightRow(row)) return;
            p.height = 0.0;
            m_pDlg->InvalidateCalc();
            m_pDlg->UpdateCalcFigure(-1);
            return;
        default: return;
        }
        PositionChanged(row);
        return;
    }
    switch (Field(column)) {
    case VTRAV_FIELD_NAME:
        p.ptNo = 0;
        p.name.Empty();
        m_pDlg->UpdateCalcFigure(-1);
        break;
    case VTRAV_FIELD_X:
        p.x = 0.0;
        p.flags &= static_cast<BYTE>(~TRAVPT_X);
        PositionChanged(row);
        break;
    case VTRAV_FIELD_Y:
        p.y = 0.0;
        p.flags &= static_cast<BYTE>(~TRAVPT_Y);
        PositionChanged(row);
        break;
    case VTRAV_FIELD_ANGLE:
        if (!d.known[row].hasAngle) break;
        p.angle = 0.0;
        if (d.known[row].role == VTRAV_ROLE_ORIENT) p.flags &= static_cast<BYTE>(~(TRAVPT_X | TRAVPT_Y));
        m_pDlg->InvalidateCalc();
        m_pDlg->UpdateCalcFigure(-1);
        break;
    case VTRAV_FIELD_HEIGHT:
        if (!IsHeightRow(row)) break;
        p.height = 0.0;
        m_pDlg->InvalidateCalc();
        m_pDlg->UpdateCalcFigure(-1);
        break;
    default: break;
    }
}

void VTravKnownList::ChgItemFocus(int row, int)
{
    m_pDlg->SetActive(1);
    m_pDlg->UpdateCalcFigure(row);
}

void VTravKnownList::ReturnClick(int row, int column)
{
    if (Field(column) != VTRAV_FIELD_NAME || row <= 0 || row >= Desc().knownNum) return;
    if (VTravAutoNameStep(m_pDlg->GetDocMgr()) == 0 || !Elm().known[row].name.IsEmpty()) return;
    const CString name = Elm().NextPtName(Elm().known[row - 1].name, 0);
    if (!name.IsEmpty()) SetItemText(row, column, name);
}

void VTravKnownList::ChgSelect(int, int) {}
void VTravKnownList::VListJobStart(int) { m_pDlg->HoldFigure(); }
void VTravKnownList::VListJobEnd(int) { m_pDlg->ReleaseFigure(); }
int VTravKnownList::IsInsert() { return 0; }
int VTravKnownList::IsDelete() { return 0; }
int VTravKnownList::IsClipboard() { return 1; }
int VTravKnownList::IsMove() { return 0; }

// ======================================================================== observations

VTravObsList::VTravObsList(VTravDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_pDlg(dlg) {}
VTravObsList::~VTravObsList() = default;

const VTravDesc& VTravObsList::Desc() const { return m_pDlg->Desc(); }
VTravData& VTravObsList::Elm() const { return m_pDlg->Elm(); }

int VTravObsList::Field(int column) const
{
    const VTravDesc& d = Desc();
    return column >= 0 && column < d.obsColNum ? d.obsCols[column].field : -1;
}

int VTravObsList::NameColumn(const TravObsRec* rec) const
{
    const VTravDesc& d = Desc();
    const int want = !d.sideShots                           ? VTRAV_FIELD_NAME
                     : (rec && (rec->flags & TRAVOBS_SIDE)) ? VTRAV_FIELD_SIDE
                                                            : VTRAV_FIELD_STATION;
    for (int c = 0; c < d.obsColNum; ++c)
        if (d.obsCols[c].field == want) return c;
    return -1;
}

void VTravObsList::InitList(VTravDlg* dlg)
{
    m_pDlg = dlg;
    const VTravDesc& d = Desc();
    Init(dlg->GetDocMgr(), Elm().GetZahyo(), d.obsSection, MakeColumns(d.obsCols, d.obsColNum));
    VCalcGridRows rows;
    rows.count = [this] { return Elm().GetNum(); };
    rows.insert = [this](int at, int n) {
        for (int i = 0; i < n; ++i) Elm().InsRec(at, new TravObsRec);
    };
    rows.erase = [this](int at, int n) {
        for (int i = 0; i < n && at < Elm().GetNum(); ++i) Elm().DelRec(at);
    };
    BindRows(std::move(rows), [this](int change) {
        m_pDlg->MarkStale();
        // A row put between observed rows or taken out changes the traverse: the results no longer hold.
        if (change == VCALCGRID_ROWS_ADDED) return;
        m_pDlg->InvalidateCalc();
        m_pDlg->UpdateCalcFigure(-1);
    });
    SetMaxCnt(Elm().GetNum(), TRAV_OBS_MAXROWS);
}

int VTravObsList::GetItemDrawMode(int, int column)
{
    const int f = Field(column);
    return f < 0 || f == VTRAV_FIELD_LABEL ? 0 : 1;
}

int VTravObsList::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column)) return 0;
    return Desc().obsCols[column].edit ? 1 : 0;
}

int VTravObsList::GetItemPosMode(int, int column)
{
    const VTravDesc& d = Desc();
    return column >= 0 && column < d.obsColNum ? d.obsCols[column].align : 1;
}

int VTravObsList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    const TravObsRec* r = Elm().Rec(row);
    const bool result =
        column >= 0 && column < Desc().obsColNum && !Desc().obsCols[column].edit && Field(column) != VTRAV_FIELD_LABEL;
    // Results kept from a computation whose input has changed since are shown in red.
    if (result && r && (r->flags & TRAVOBS_CALC) && !Elm().IsCalc()) {
        *colour = GetCCBListFontCol(0);
        return 1;
    }
    return CmdCalcBaseList::GetItemFontColor(row, column, colour);
}

int VTravObsList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    const int f = Field(column);
    // Result columns.
    if (f > VTRAV_FIELD_NAME && f != VTRAV_FIELD_STATION && f != VTRAV_FIELD_SIDE && !Desc().obsCols[column].edit) {
        *colour = GetCCBListBrushCol(2);
        return 1;
    }
    return 0;
}

void VTravObsList::GetItemTextMinMax(int, int, int& maxLength) { maxLength = -1; }

void VTravObsList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (Field(column) == VTRAV_FIELD_LABEL) {
        text.Format("%d", row + 1);
        return;
    }
    const TravObsRec* r = Elm().Rec(row);
    if (!r) return;
    const int field = Field(column);
    if (IsNameField(field)) {
        text = Elm().FieldText(*r, field);
        return;
    }
    // Input shows once given, a result once computed; a 3D row's heights once entered there.
    BYTE shown = Desc().obsCols[column].edit ? TRAVOBS_INPUT : TRAVOBS_CALC;
    if (field == VTRAV_FIELD_IH) shown = TRAVOBS_IH;
    if (field == VTRAV_FIELD_TH) shown = TRAVOBS_TH;
    if (r->flags & shown) text = Elm().FieldText(*r, field);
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

int VTravObsList::SetName(int row, int column, const CString& text)
{
    const int field = Field(column);
    // A target is a stored point taken by name, pattern or not, with its position; an observed
    // point is a name, asked about when a stored point has it.
    const bool targets = Desc().targetRows;
    VSurvCompGetPtName search;
    search.Init(Elm().GetZahyo());
    search.SrchPtName(text, targets ? 1 : 0);
    const int found = search.GetNum();
    VCadZahyo* table = Elm().GetZahyo();
    int target = row, counted = 0, taken = 0;
    for (int i = 0; i < found; ++i) {
        TravObsRec* r = Elm().Rec(target);
        if (!r) {
            r = RowAt(target);
            // Rows past the grid's own rows get grid rows after the last name.
            if (target >= GetCnt()) ++counted;
        }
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
        const BYTE wasSide = r->flags & TRAVOBS_SIDE;
        if (field == VTRAV_FIELD_STATION) r->flags &= static_cast<BYTE>(~TRAVOBS_SIDE);
        if (field == VTRAV_FIELD_SIDE) r->flags |= TRAVOBS_SIDE;
        if ((r->flags & TRAVOBS_SIDE) != wasSide) {
            r->flags &= static_cast<BYTE>(~TRAVOBS_CALC);
            m_pDlg->InvalidateCalc();
        }
        ReDraw(target, -1);
        ++taken;
        ++target;
    }
    if (counted > 0) VEditList::AddRec(counted);
    if (taken == 0) return 0;
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

int VTravObsList::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    const int field = Field(column);
    if (field < 0 || field == VTRAV_FIELD_LABEL || !Desc().obsCols[column].edit) return 0;
    TravObsRec* r = RowAt(row);
    if (!r) return 0;
    if (IsNameField(field)) return SetName(row, column, text);
    VDocMgr* man = m_pDlg->GetDocMgr();
    if (field == VTRAV_FIELD_HANGLE || field == VTRAV_FIELD_AZIMUTH)
        r->hAngle = VCmdCalcReadNum(man, text, VCmdCalcNum::Angle);
    else if (field == VTRAV_FIELD_DIST)
        r->dist = VCmdCalcReadNum(man, text, VCmdCalcNum::Dist);
    else if (field == VTRAV_FIELD_X)
        r->x = VCmdCalcReadNum(man, text, VCmdCalcNum::Coord);
    else if (field == VTRAV_FIELD_Y)
        r->y = VCmdCalcReadNum(man, text, VCmdCalcNum::Coord);
    else if (field == VTRAV_FIELD_SLOPE)
        r->slope = VCmdCalcReadNum(man, text, VCmdCalcNum::Dist);
    else if (field == VTRAV_FIELD_ZENITH)
        r->zenith = text.IsEmpty() ? VGetPi(0.5) : VCmdCalcReadNum(man, text, VCmdCalcNum::Angle);
    else if (field == VTRAV_FIELD_AZDEG)
        r->hAngle = VCmdCalcReadNum(man, text, VCmdCalcNum::Dist);
    else if (field == VTRAV_FIELD_ELEV)
        r->elev = VCmdCalcReadNum(man, text, VCmdCalcNum::Dist);
    else if (field == VTRAV_FIELD_IH)
        r->ih = VCmdCalcReadNum(man, text, VCmdCalcNum::Height);
    else if (field == VTRAV_FIELD_TH)
        r->th = VCmdCalcReadNum(man, text, VCmdCalcNum::Height);
    else
        return 0;
    // A height marks only itself as given; the sight's values mark the row observed.
    const BYTE given = field == VTRAV_FIELD_IH ? TRAVOBS_IH : field == VTRAV_FIELD_TH ? TRAVOBS_TH : TRAVOBS_INPUT;
    r->flags = static_cast<BYTE>((r->flags & ~TRAVOBS_CALC) | given);
    RowChanged();
    ReDraw(row, -1);
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

void VTravObsList::InitCol(int row, int column)
{
    TravObsRec* r = Elm().Rec(row);
    if (!r) return;
    switch (Field(column)) {
    case VTRAV_FIELD_NAME:
    case VTRAV_FIELD_STATION:
    case VTRAV_FIELD_SIDE:
        // Clearing 開放点 makes the row a station; clearing 放射点 leaves it a side shot.
        if (Field(column) == VTRAV_FIELD_STATION) {
            if (r->flags & TRAVOBS_SIDE) return; // the name is under 放射点
            r->flags &= static_cast<BYTE>(~TRAVOBS_SIDE);
        } else if (Field(column) == VTRAV_FIELD_SIDE && !(r->flags & TRAVOBS_SIDE)) {
            return;
        }
        r->ptNo = 0;
        r->name.Empty();
        // A 3D survey's committed points go by name: what was computed no longer names them.
        if (Desc().threeD) m_pDlg->InvalidateCalc();
        m_pDlg->UpdateCalcFigure(-1);
        break;
    case VTRAV_FIELD_HANGLE:
    case VTRAV_FIELD_AZIMUTH:
    case VTRAV_FIELD_DIST:
    case VTRAV_FIELD_X:
    case VTRAV_FIELD_Y:
        if (!Desc().obsCols[column].edit) break;
        switch (Field(column)) {
        case VTRAV_FIELD_HANGLE:
        case VTRAV_FIELD_AZIMUTH: r->hAngle = 0.0; break;
        case VTRAV_FIELD_DIST: r->dist = 0.0; break;
        case VTRAV_FIELD_X: r->x = 0.0; break;
        default: r->y = 0.0; break;
        }
        r->flags &= static_cast<BYTE>(~TRAVOBS_CALC);
        ReDraw(row, -1);
        RowChanged();
        m_pDlg->UpdateCalcFigure(-1);
        break;
    case VTRAV_FIELD_SLOPE:
    case VTRAV_FIELD_ZENITH:
    case VTRAV_FIELD_IH:
    case VTRAV_FIELD_TH:
    case VTRAV_FIELD_AZDEG:
    case VTRAV_FIELD_ELEV:
        switch (Field(column)) {
        case VTRAV_FIELD_SLOPE: r->slope = 0.0; break;
        case VTRAV_FIELD_AZDEG: r->hAngle = 0.0; break;
        case VTRAV_FIELD_ELEV: r->elev = 0.0; break;
        // An emptied zenith angle is a horizontal sight again, not one straight up.
        case VTRAV_FIELD_ZENITH: r->zenith = VGetPi(0.5); break;
        case VTRAV_FIELD_IH:
            r->ih = 0.0;
            r->flags &= static_cast<BYTE>(~TRAVOBS_IH);
            break;
        default:
            r->th = 0.0;
            r->flags &= static_cast<BYTE>(~TRAVOBS_TH);
            break;
        }
        r->flags &= static_cast<BYTE>(~TRAVOBS_CALC);
        ReDraw(row, -1);
        RowChanged();
        m_pDlg->UpdateCalcFigure(-1);
        break;
    default: break;
    }
}

void VTravObsList::AutoName(int row, int column)
{
    if (row <= 0 || VTravAutoNameStep(m_pDlg->GetDocMgr()) == 0) return;
    const TravObsRec* prev = Elm().Rec(row - 1);
    if (!prev) return;
    const CString name = Elm().NextPtName(prev->name, 0);
    if (!name.IsEmpty()) SetItemText(row, column, name);
}

void VTravObsList::InitRec(int row)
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

void VTravObsList::ChgItemFocus(int row, int)
{
    m_pDlg->SetActive(0);
    m_pDlg->UpdateCalcFigure(row);
}

void VTravObsList::ChgSelect(int, int) {}
void VTravObsList::VListJobStart(int) { m_pDlg->HoldFigure(); }
void VTravObsList::VListJobEnd(int) { m_pDlg->ReleaseFigure(); }

void VTravObsList::RowChanged()
{
    // A traverse's rows depend on one another: one changed row changes every result after it.
    if (!Desc().rowsIndependent) m_pDlg->InvalidateCalc();
}

int VTravObsList::IsInsert() { return 1; }
int VTravObsList::IsDelete() { return 1; }
int VTravObsList::IsClipboard() { return 1; }
int VTravObsList::IsMove() { return 0; }
