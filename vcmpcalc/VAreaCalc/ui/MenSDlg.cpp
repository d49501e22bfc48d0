/*
 * Puts one grid and panel implementation behind both triangle calculations; the VMenSKind traits
 * supply column layout, record fields and flags. InitList turns each column's field description
 * into a cell with lambdas that read and write the record directly. An edited coordinate marks its
 * row as data and drops the calculated flag, so old results go blank until OnCompute runs. Typed
 * names and positions picked in the drawing fill the same three point slots, and CommitPoints
 * gathers the named points for storing.
 */
#include "MenSDlg.h"

#include "AreaCells.h"
#include "VCadZahyo.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcNearestRow.h"
#include "VCmdCalcPickRow.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VMessageBox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr VAreaOneTotal kMenSOwn = VAreaOneTotalItems("面積");
constexpr auto kMenSItems = VCmdCalcPanelItems(kMenSOwn.items);

// Callers and tests address cells by the column enums: the layout the kinds compute must be theirs.
static_assert(VMenSKind<MenSData>::kPoint0 + 3 * VMenSKind<MenSData>::kFields == MENSCOL_BASE &&
              MENSCOL_HEIGHT + 1 == MENSCOL_COUNT);
// Slope grid: 2 + 3 * 4 = 14 is the column of side A, and the height in column 17 is the last of
// 18.
static_assert(VMenSKind<MenSZData>::kPoint0 + 3 * VMenSKind<MenSZData>::kFields == MENSZCOL_SIDEA &&
              MENSZCOL_HEIGHT + 1 == MENSZCOL_COUNT);

// The point (0 base 1, 1 base 2, 2 apex) and the field (0 name, 1 X, 2 Y, 3 elevation) of a
// point column.
template <class K> int Slot(int column) { return (column - K::kPoint0) / K::kFields; }
// Column 13 of the slope grid gives (13 - 2) / 4 = 2 and (13 - 2) % 4 = 3, the apex's elevation.
template <class K> int Field(int column) { return (column - K::kPoint0) % K::kFields; }
// Test this before using Slot or Field: column 0 of the plane grid would give slot 0 with field
// -1, and a result column gives slot 3, past the three points.
template <class K> bool IsPointColumn(int column) { return column >= K::kPoint0 && column < K::kResult0; }
template <class K> bool IsLabel(int column) { return K::kLabel && column == 1; }

// The stored point's elevation, 0 when it has none.
double StoredH(VCadZahyo* table, int idx)
{
    // A negative idx stands for a point that was not found, so callers can pass a failed lookup
    // straight in.
    const double* h = table && idx >= 0 ? table->GetH(idx) : nullptr;
    return h && std::isfinite(*h) ? *h : 0.0;
}

// A point cell edited: the row holds data, and its results no longer match it until 計算.
template <class K> void Touched(typename K::Rec& r)
{
    K::Flags(r) |= K::kData;
    // ~ works on int, hence the cast back to BYTE; the other flag bits stay as they are.
    K::Flags(r) &= static_cast<BYTE>(~K::kCalc);
}

} // namespace

const VDlgTemplate kAreaMenSTemplate = VCmdCalcPanelTemplate(265, 316, kMenSItems);
const VDlgTemplate kAreaMenSZTemplate = VCmdCalcPanelTemplate(265, 316, kMenSItems);

// ---- the grid

template <class E> VMenSList<E>::VMenSList(VMenSDlg<E>* dlg, QWidget* parent) : Base(dlg, parent), m_pDlg(dlg) {}

// Builds the cell for one field of one point. The name goes through SetPointName, which may fill
// several slots; the numbers are written straight to the record.
template <class E> VCalcGridCol VMenSList<E>::PointCell(int column, const VCalcField<Rec>& field)
{
    const int j = Slot<Kind>(column), f = Field<Kind>(column);
    VCalcGridCol c{field.title, field.width, f == 0 ? BYTE(0) : CCBLIST_COL_KETAKOTEI};
    // The field is captured by value because the lambda outlives the reference passed to this
    // call.
    c.Shows([this, field](int row) {
        Rec* r = this->At(row);
        if (!r || !field.ShownWith(Kind::Flags(*r))) return CString();
        return VCalcFieldText(this->Elm(), field, *r);
    });
    c.Takes([this, j, f, field](int row, const CString& text) {
        if (f == 0) return SetPointName(row, j, text);
        Rec* r = Need(row);
        Grow();
        Kind::Coord(*r, j, f) = VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCalcFieldNum(field.kind));
        Touched<Kind>(*r);
        this->ReDrawRec(row);
        m_pDlg->UpdateCalcFigure(-1);
        return 1;
    });
    // Clearing a name also resets its point number but leaves coordinates and results alone.
    // Clearing a coordinate stores 0.0 and drops the results, while the row still counts as data.
    c.Clears([this, column, j, f](int row) {
        Rec* r = this->At(row);
        if (!r) return 0;
        if (f == 0) {
            Kind::PtNo(*r, j) = 0;
            Kind::Name(*r, j).Empty();
        } else {
            Kind::Coord(*r, j, f) = 0.0;
            Kind::Flags(*r) &= static_cast<BYTE>(~Kind::kCalc);
        }
        m_pDlg->UpdateCalcFigure(-1);
        this->ChgItemFocus(row, column);
        return 1;
    });
    if (f == 0) c.Left();
    // Just the first base point proposes a name to a new row. It continues from the apex above,
    // slot 2, so a strip of triangles can go on from the last point entered.
    if (column == Kind::kPoint0)
        c.Proposes([this](int row) {
            Rec* above = this->At(row - 1);
            return above ? VAreaNextName(this->Elm(), m_pDlg->GetDocMgr(), Kind::Name(*above, 2)) : CString();
        });
    return c;
}

// The order of the tests matters: the row number and the label are taken out first, then the
// points, and what remains is a result. In the plane grid IsLabel is false throughout, so column 1
// there reaches PointCell.
template <class E> void VMenSList<E>::InitList()
{
    const VCalcFields<Rec> t = Kind::Fields();
    std::vector<VCalcGridCol> cols;
    for (int column = 0; column < t.Columns(); ++column) {
        const VCalcField<Rec>& field = t[t.Column(column)];
        if (field.kind == VCalcFieldKind::Label)
            cols.push_back(VCalcGridRowNo(field.width));
        else if (IsLabel<Kind>(column))
            cols.push_back(LabelCell(field));
        else if (IsPointColumn<Kind>(column))
            cols.push_back(PointCell(column, field));
        else
            cols.push_back(ResultCell(field));
    }
    this->InitRows(this->Elm().GetCalcName(), std::move(cols), [this] { m_pDlg->UpdateCalcFigure(-1); });
}

// The plane kind has no Label accessor, so this body has to sit under if constexpr to compile for
// both twins.
template <class E> VCalcGridCol VMenSList<E>::LabelCell(const VCalcField<Rec>& field)
{
    VCalcGridCol label{field.title, field.width};
    if constexpr (Kind::kLabel) {
        label.Left()
            .Shows([this](int row) {
                Rec* r = this->At(row);
                return r ? Kind::Label(*r) : CString();
            })
            .Takes([this](int row, const CString& text) {
                if (VCalcGridRangeTooLong(*this, text)) return 0;
                SetLabel(row, text);
                return 1;
            })
            .Proposes([this](int row) {
                Rec* above = this->At(row - 1);
                return above ? VAreaNextName(this->Elm(), m_pDlg->GetDocMgr(), Kind::Label(*above)) : CString();
            })
            .Clears([this](int row) {
                Rec* r = this->At(row);
                if (!r) return 0;
                Kind::Label(*r).Empty();
                return 1;
            });
    }
    return label;
}

// A result is blank unless the row's flags allow the field to be shown, so dropping the calculated
// flag is enough to hide outdated values.
template <class E> VCalcGridCol VMenSList<E>::ResultCell(const VCalcField<Rec>& field)
{
    VCalcGridCol result{field.title, field.width};
    result.Stops().Back(2).Shows([this, field](int row) {
        Rec* r = this->At(row);
        return r && field.ShownWith(Kind::Flags(*r)) ? VCalcFieldText(this->Elm(), field, *r) : CString();
    });
    return result;
}

template <class E> void VMenSList<E>::SetLabel(int row, const CString& text)
{
    if constexpr (Kind::kLabel) {
        const auto put = [this](int at, const CString& name) {
            Rec* r = Need(at);
            Kind::Label(*r) = name;
            Kind::Flags(*r) |= Kind::kData;
        };
        // A text that is a range is spread over the rows from this one down through put; a return
        // of 0 means it was none, and the text becomes this row's label as it stands.
        if (VCalcGridPutRange(*this, text, row, put) == 0) put(row, text);
        Grow();
        this->viewport()->update();
    }
}

template <class E> int VMenSList<E>::SetPointName(int row, int slot, const CString& text)
{
    E& e = m_pDlg->Elm();
    VCadZahyo* table = e.GetZahyo();
    const std::vector<VAreaFoundPt> found = VAreaFindPts(*this, table, text);
    // Leaving before Need means that a name without a match neither creates nor changes a row.
    if (found.empty()) return 0;
    // Three names found from base 2 of row 0 land in row 0 base 2, row 0 apex and row 1 base 1.
    int r0 = row, j = slot;
    for (const VAreaFoundPt& f : found) {
        Rec* r = Need(r0);
        Kind::PtNo(*r, j) = f.no;
        Kind::Name(*r, j) = f.name;
        // Without a stored position the name is still taken and the slot keeps the coordinates it
        // had.
        if (f.pt) {
            Kind::Coord(*r, j, 1) = f.pt->pt.x;
            Kind::Coord(*r, j, 2) = f.pt->pt.y;
            // The plane kind's Coord returns Y for any field other than 1, so without this guard
            // the elevation would overwrite Y.
            if constexpr (Kind::kFields > 3) Kind::Coord(*r, j, 3) = StoredH(table, f.idx);
            Touched<Kind>(*r);
        }
        if (!Kind::Name(*r, j).IsEmpty()) Kind::Flags(*r) |= Kind::kData;
        this->ReDrawRec(r0);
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

// Base 2 follows the first base point above and the apex the second, on Enter only; the label
// and base 1 (the apex above) propose theirs to new rows too.
template <class E> void VMenSList<E>::ReturnClick(int row, int column)
{
    // Slot 0 covers both base 1 and every column that is not a point name; these go to the grid's
    // own handling.
    const int slot = IsPointColumn<Kind>(column) && Field<Kind>(column) == 0 ? Slot<Kind>(column) : 0;
    if (slot == 0) {
        VCalcGrid::ReturnClick(row, column);
        return;
    }
    Rec* r = this->At(row);
    Rec* above = this->At(row - 1);
    // A name already present is never replaced by a proposal.
    if (!r || !above || !Kind::Name(*r, slot).IsEmpty()) return;
    const CString next = VAreaNextName(this->Elm(), m_pDlg->GetDocMgr(), Kind::Name(*above, slot - 1));
    if (!next.IsEmpty()) this->SetItemText(row, column, next);
}

// ---- the panel

template <class E> void VMenSDlg<E>::ShowTotal()
{
    // The total is shown without its sign; the stored value keeps it.
    VSetDlgItemText(this, AREADLG_ID_TOTAL, Elm().MText(std::fabs(Kind::Total(Elm()))));
    if (List()) List()->viewport()->update();
}

// Takes the name from the panel first, then computes and refreshes figure and total, so the
// results are already on screen when the message about a failed row appears.
template <class E> int VMenSDlg<E>::OnCompute()
{
    TakeName();
    const int failed = Elm().Compute();
    UpdateCalcFigure(-1);
    ShowTotal();
    if (failed >= 0) {
        CString text;
        // Compute reports a row counted from 0, the user sees rows from 1: a return of 2 is
        // reported as row 3. A negative return means no row failed.
        text.Format(Kind::kNoBase, failed + 1);
        Elm().CalcMessageBox(text, MB_OK | MB_ICONWARNING);
    }
    // A failed row stays without values; the others are the inputs' results.
    return 1;
}

// Each entry carries the address of the record's own point number, and in the slope kind of its
// elevation, so no row may be added or removed until PutPoints has returned.
template <class E> void VMenSDlg<E>::CommitPoints()
{
    std::vector<PutRow> rows;
    for (const auto& p : Elm().*Kind::kRows) {
        Rec& r = *p;
        if (!r.IsData()) continue;
        for (int j = 0; j < 3; ++j) {
            if (Kind::Name(r, j).IsEmpty()) continue;
            PutRow put{&Kind::PtNo(r, j), Kind::Name(r, j), Kind::Coord(r, j, 1), Kind::Coord(r, j, 2)};
            if constexpr (Kind::kFields > 3) put.height = &Kind::Coord(r, j, 3);
            rows.push_back(put);
        }
    }
    if (!rows.empty()) PutPoints(rows);
}

template <class E> int VMenSDlg<E>::HasInput() const
{
    // Any row counts as input here, even one with no data in it yet.
    return Elm().GetRecNum() > 0 || !Kind::Title(Elm()).IsEmpty() || GetRec();
}

template <class E> void VMenSDlg<E>::FillPickedRow(const VCmdCalcPick& pick)
{
    // With no current row the pick goes to row 0, which Need creates if it is missing.
    const int row = std::max(List()->GetCurRec(), 0);
    // A slot's name, X or Y cell picks into that slot; its elevation cell, like any other, into
    // base point 1.
    const int at = List()->GetCurCol() - Kind::kPoint0;
    // Slope grid: column 7 gives at = 5, so field 1 of slot 1, base 2. Column 9 gives field 3 and
    // falls back to slot 0; result columns give a quotient of 3 or more and do the same.
    const int slot = at >= 0 && at % Kind::kFields < 3 && at / Kind::kFields < 3 ? at / Kind::kFields : 0;
    Rec* r = List()->Need(row);
    Kind::PtNo(*r, slot) = pick.ptNo;
    Kind::Name(*r, slot) = pick.name;
    Kind::Coord(*r, slot, 1) = pick.pos.x;
    Kind::Coord(*r, slot, 2) = pick.pos.y;
    // A stored point brings its elevation (0 without one); a clicked position keeps the slot's.
    if constexpr (Kind::kFields > 3) {
        if (pick.stored) {
            VCadZahyo* table = Elm().GetZahyo();
            Kind::Coord(*r, slot, 3) =
                StoredH(table, table ? table->PtNoToIdx(static_cast<unsigned int>(pick.ptNo)) : -1);
        }
    }
    Touched<Kind>(*r);
    List()->Grow();
    // The cursor moves to the next point's name so that picks can follow one another: in the plane
    // grid slot 0 leads to column 4, and the apex leads to base 1 of the next row.
    int nextRow = row, nextCol = Kind::kPoint0 + Kind::kFields * (slot + 1);
    if (slot == 2) {
        ++nextRow;
        nextCol = Kind::kPoint0;
    }
    VCmdCalcShowPickedRow(this, List(), row, nextRow, nextCol);
}

template <class E> int VMenSDlg<E>::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    if (grid) *grid = List();
    // A row is as near as the nearest of its three points, measured on X and Y without the
    // elevation.
    return VCmdCalcNearestRow(Elm().GetRecNum(), [&](int i) {
        Rec* r = Elm().Rec(i);
        const auto point = [&](int j) { return VPt{Kind::Coord(*r, j, 1), Kind::Coord(*r, j, 2)}; };
        return VCmdCalcNearestOf(3, point, user);
    });
}

// The member definitions live in this source file, so other sources can link only against the
// instantiations listed here. Another kind needs its two lines as well as its VMenSKind.
template class VMenSList<MenSData>;
template class VMenSList<MenSZData>;
template class VMenSDlg<MenSData>;
template class VMenSDlg<MenSZData>;
