/*
 * Implements the slope distance and slope area panels as one pair of class templates, with
 * VSlopeKind supplying what differs between them. Edits go straight into the records and then
 * lower bit 0 of the element's CalcFlag, most of them through Stale, so that results still on show
 * are marked as outdated. OnCompute and a change of mode recompute; a change of unit just converts
 * the stored values for display. The templates are instantiated at the end for the two kinds.
 */
#include "SlopeDlg.h"

#include "VMessageBox.h"

#include "AreaCells.h"
#include "VCadData.h"
#include "VCadZahyo.h"
#include "VCalcGridField.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcNearestRow.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VPoint.h"
#include "VTextCodec.h"

#include <QComboBox>

#include <algorithm>
#include <cmath>

// What the twins differ in: their rows, their columns, their modes and units and their total.
template <> struct VSlopeKind<SDistData> {
    // Must equal the position at which InitList places the result column, because LDblClick and
    // RClick recognise the sign cell by it.
    static constexpr int kResult = 7;
    static constexpr int kTotalId = SDISTDLG_ID_TOTAL;
    // Unit indexes run from 0 to one less than this, and it bounds both the filling of the combo
    // box and OnUnit.
    static constexpr int kUnits = 9;
    static VCalcFields<SDistRec> Fields() { return SDistRecFields(); }
    // The section length's column, shown where the row has a section before it.
    static bool IsSection(const VCalcField<SDistRec>& f) { return f.dbl == &SDistRec::Dist2; }
    static bool HasSection(const SDistData& e, int row) { return e.IsDist2OK(row) != 0; }
    static const char* ModeName(int i) { return i == 0 ? "平距離" : "斜距離"; }
    // Returned by reference so that the panel can read and set the mode through the same function;
    // Unit works in the same way.
    static std::int32_t& Mode(SDistData& e) { return e.DistMode; }
    static std::int32_t& Unit(SDistData& e) { return e.DistType; }
    static double Total(const SDistData& e) { return e.TotalDist; }
    static CString UnitName(const SDistData& e, int i) { return e.GetDistTypeT(i); }
    static void Compute(SDistData& e) { e.ReCalcDist(); }
    // The distance has no case to refuse, so OnCompute ends with 1 for this kind.
    static CString Refusal(const SDistData&) { return CString(); }
    static double Result(const SDistData& e, int i) { return e.GetDist(i); }
    // A length in the unit chosen, by the distance rule.
    static CString Text(SDistData& e, const double& metres) { return e.DText(e.GetDistM2toDist(metres)); }
};

// The area twin has no section lengths, which is why its result stands one column earlier, at 6
// instead of 7. It can also refuse: a CrossText left by the computation reaches the user through
// Refusal.
template <> struct VSlopeKind<SMenData> {
    static constexpr int kResult = 6;
    static constexpr int kTotalId = AREADLG_ID_TOTAL;
    static constexpr int kUnits = 11;
    static VCalcFields<SMenRec> Fields() { return SMenRecFields(); }
    static bool IsSection(const VCalcField<SMenRec>&) { return false; }
    static bool HasSection(const SMenData&, int) { return false; }
    static const char* ModeName(int i) { return i == 0 ? "平面積" : "斜面積"; }
    static std::int32_t& Mode(SMenData& e) { return e.MenMode; }
    static std::int32_t& Unit(SMenData& e) { return e.MenType; }
    static double Total(const SMenData& e) { return e.TotalMen; }
    static CString UnitName(const SMenData& e, int i) { return e.GetMenTypeT(i); }
    static void Compute(SMenData& e) { e.ReCalcMen(); }
    static CString Refusal(const SMenData& e) { return e.CrossText; }
    static double Result(const SMenData& e, int i) { return e.GetMenseki(i); }
    // An area in the unit chosen, by the area rule.
    static CString Text(SMenData& e, const double& squareMetres) { return e.MText(e.GetMensekiM2toMen(squareMetres)); }
};

namespace {

constexpr DWORD kTotalStyle = VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL;
constexpr DWORD kGridStyle = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;
constexpr DWORD kComboStyle = VDS_TABSTOP;

// The twins' own controls: the mode, the total in the unit chosen, the unit, then the grid.
struct SlopeOwn {
    // The array is wrapped in a struct because a function cannot return a bare array, and
    // SlopeOwnItems has to return all four at compile time.
    VDlgItem items[4];
};
constexpr SlopeOwn SlopeOwnItems(int totalId)
{
    // The id of the total is all that differs between the two sets of controls.
    return {{{SLOPEDLG_ID_MODE, VDlgKind::ComboBox, 6, 40, 46, 30, nullptr, kComboStyle},
             {totalId, VDlgKind::Edit, 55, 41, 147, 12, nullptr, kTotalStyle},
             {SLOPEDLG_ID_UNIT, VDlgKind::ComboBox, 204, 40, 38, 30, nullptr, kComboStyle},
             {AREADLG_ID_GRID, VDlgKind::Custom, 7, 54, 173, 248, nullptr, kGridStyle}}};
}
constexpr SlopeOwn kSDistOwn = SlopeOwnItems(SDISTDLG_ID_TOTAL);
constexpr SlopeOwn kSMenOwn = SlopeOwnItems(AREADLG_ID_TOTAL);
constexpr auto kSDistItems = VCmdCalcPanelItems(kSDistOwn.items);
constexpr auto kSMenItems = VCmdCalcPanelItems(kSMenOwn.items);

// The stored point's height into the row, or none when the point has none.
template <class Rec> void TakeHeight(Rec* r, VCadZahyo* table, int idx)
{
    // No table, a negative index, a null from GetH and a value that is not finite all count as no
    // height. H then keeps its old number, so it may be read only where the height flag is set.
    const double* h = table && idx >= 0 ? table->GetH(idx) : nullptr;
    if (h && std::isfinite(*h)) {
        r->H = *h;
        r->Flag |= SDISTREC_HEIGHT;
    } else {
        r->Flag &= static_cast<BYTE>(~SDISTREC_HEIGHT);
    }
}

} // namespace

const VDlgTemplate kAreaSDistTemplate = VCmdCalcPanelTemplate(265, 316, kSDistItems);
const VDlgTemplate kAreaSMenTemplate = VCmdCalcPanelTemplate(265, 316, kSMenItems);

// ---- the grid

template <class E> VSlopeList<E>::VSlopeList(VSlopeDlg<E>* dlg, QWidget* parent) : Base(dlg, parent), m_pDlg(dlg) {}

template <class E> int VSlopeList<E>::Cleared(int row, int column)
{
    m_pDlg->UpdateCalcFigure(-1);
    this->ChgItemFocus(row, column);
    return 1;
}

// The access to the rows that the columns share: find gives the existing record, make adds what is
// missing, and stale tells whether the results are behind the inputs.
template <class E> VCalcGridFieldRows<typename VSlopeList<E>::Rec> VSlopeList<E>::Rows()
{
    VCalcGridFieldRows<Rec> rows;
    rows.find = [this](int row) { return this->At(row); };
    rows.make = [this](int row) {
        int made = 0;
        Rec* r = Need(row, &made);
        // The grid grows only when Need has really added records, not on each edit of an existing
        // row.
        if (made > 0) this->Grow();
        return r;
    };
    rows.stale = [this] { return !(Elm().CalcFlag & 0x01); };
    return rows;
}

// A number cell of the row's point from its field: typing makes the row a point row.
template <class E> VCalcGridCol VSlopeList<E>::Number(const VCalcFields<Rec>& t, int field, int column)
{
    VCalcGridCol c = VCalcGridField(t, field, Rows(), m_pDlg);
    // Heights complete from the row above as the coordinates do.
    c.flags |= CCBLIST_COL_KETAKOTEI;
    c.Takes([this, take = c.set](int row, const CString& text) {
         take(row, text);
         // At relies on take having made a missing row through the make callback, so the flag has
         // to be set after it.
         this->At(row)->Flag |= SDISTREC_POINT;
         Stale(true);
         return 1;
     }).Clears([this, clear = c.clear, column](int row) {
        if (!clear(row)) return 0;
        // Passing false leaves the figure to Cleared on the next line, which redraws it; with true
        // it would be drawn twice.
        Stale(false);
        return Cleared(row, column);
    });
    return c;
}

// Results that the rows have left behind stand out until 計算; they are shown in the unit chosen.
template <class E> VCalcGridCol VSlopeList<E>::Result(const VCalcFields<Rec>& t, int field,
                                                      std::function<CString(int row, const Rec& r)> text)
{
    VCalcGridCol c = VCalcGridField(t, field, Rows(), m_pDlg);
    // The text comes from the caller, which knows the unit and the rows that have a value. A
    // missing record, or one whose flags do not allow the field, gives an empty cell.
    c.Stops().Shows([this, text, &f = t[field]](int row) {
        const Rec* r = this->At(row);
        return r && f.ShownWith(r->Flag) ? text(row, *r) : CString();
    });
    return c;
}

template <class E> VCalcGridCol VSlopeList<E>::NameCol(const VCalcFields<Rec>& t, int field, int column)
{
    VCalcGridCol name = VCalcGridField(t, field, Rows(), m_pDlg);
    name.Takes([this](int row, const CString& text) { return SetName(row, text); })
        .Proposes(this->NextAfter(&Rec::PtName))
        .Clears([this, column](int row) {
            Rec* r = this->At(row);
            if (!r) return 0;
            // The point row keeps its coordinates and height, so the results still hold and Stale
            // is not called.
            r->PtNo = 0;
            r->PtName.Empty();
            return Cleared(row, column);
        });
    return name;
}

// UP: the row ends its chain or ring.
template <class E> VCalcGridCol VSlopeList<E>::UpCol()
{
    VCalcGridCol up{"UP", 50};
    up.Center().Stops().Shows([this](int row) {
        const Rec* r = this->At(row);
        // The last row gets the mark even without the flag, because IsEnd counts it as an end.
        return r && (r->Flag & SDISTREC_POINT) && IsEnd(row) ? CString("○") : CString();
    });
    return up;
}

template <class E> void VSlopeList<E>::InitList()
{
    // Typed fields become Number columns and computed ones Result columns, in the order of the
    // field table. UP is not in the table and is slipped in by position.
    const VCalcFields<Rec> t = Kind::Fields();
    std::vector<VCalcGridCol> cols;
    for (int k = 0; k < t.Columns(); ++k) {
        const int i = t.Column(k);
        const VCalcField<Rec>& f = t[i];
        if (f.kind == VCalcFieldKind::Label)
            cols.push_back(VCalcGridRowNo(f.width));
        else if (f.kind == VCalcFieldKind::Name)
            cols.push_back(NameCol(t, i, static_cast<int>(cols.size())));
        else if (f.input)
            cols.push_back(Number(t, i, static_cast<int>(cols.size())));
        else {
            // UP goes in ahead of the first computed field, when exactly SLOPECOL_UP columns are
            // present. Adding it raises the count, so the test cannot succeed a second time.
            if (cols.size() == SLOPECOL_UP) cols.push_back(UpCol());
            if (Kind::IsSection(f))
                cols.push_back(Result(t, i, [this, fp = &f](int row, const Rec& r) {
                    return Kind::HasSection(Elm(), row) ? Kind::Text(Elm(), fp->Dbl(r)) : CString();
                }));
            else
                cols.push_back(Result(t, i, [this](int row, const Rec&) {
                    // The result belongs to a whole chain or ring, so it is shown in the row that
                    // ends it and the other rows stay empty.
                    return IsEnd(row) ? Kind::Text(Elm(), Kind::Result(Elm(), row)) : CString();
                }));
        }
    }
    this->InitRows(Elm().GetCalcName(), std::move(cols), [this] { Stale(true); });
}

template <class E> bool VSlopeList<E>::IsEnd(int row) const
{
    const Rec* r = Elm().Rec(row);
    // A chain or ring ends at a row with the UP flag or at the last row. With five rows and UP on
    // row 2, the ends are rows 2 and 4.
    return r && ((r->Flag & SDISTREC_UP) || row == Elm().GetLastIdx());
}

// Marks the results as outdated without erasing them. The argument tells whether the figure has to
// be redrawn too, which callers leave out when they redraw it themselves or when a sign alone has
// changed.
template <class E> void VSlopeList<E>::Stale(bool figure)
{
    Elm().CalcFlag &= static_cast<BYTE>(~0x01);
    this->viewport()->update();
    if (figure) m_pDlg->UpdateCalcFigure(-1);
}

// A name, or a pattern filling the rows from here with every point it matches.
template <class E> int VSlopeList<E>::SetName(int row, const CString& text)
{
    VCadZahyo* table = Elm().GetZahyo();
    const int found = VCalcGridTakeNames(*this, text, 1, row, [&](int at, const VCalcGridName& f) {
        Rec* r = Need(at);
        r->PtNo = f.number;
        r->PtName = f.name;
        // A name without a stored point leaves coordinates and height as they were, yet still
        // makes the row a point row. A stored point also replaces the height, or takes it away
        // when it has none.
        if (f.point) {
            r->X = f.point->pt.x;
            r->Y = f.point->pt.y;
            TakeHeight(r, table, table->PtNoToIdx(static_cast<unsigned int>(f.number)));
            r->Flag |= SDISTREC_POINT;
        }
        if (!r->PtName.IsEmpty()) r->Flag |= SDISTREC_POINT;
    });
    // One call after all the rows are filled, so a pattern that matches many points redraws the
    // figure once.
    if (found) Stale(true);
    return found;
}

template <class E> void VSlopeList<E>::LDblClick(int row, int column)
{
    Rec* r = this->At(row);
    if (!r) return;
    if (column == SLOPECOL_UP) {
        r->Flag ^= SDISTREC_UP;
        Stale(true);
    } else if (column == Kind::kResult && (r->Flag & SDISTREC_UP)) {
        r->Flag ^= SDISTREC_MINUS;
        Stale(false);
    }
}

template <class E> void VSlopeList<E>::RClick(int row, int column)
{
    const bool up = column == SLOPECOL_UP;
    if (!up && column != Kind::kResult) {
        CmdCalcBaseList::RClick(row, column);
        return;
    }
    const int id =
        up ? VAreaTwoChoiceMenu(this, row, column, "○", "×") : VAreaTwoChoiceMenu(this, row, column, "＋", "－");
    if (!id) return;
    // The first entry is ○ for the UP column and ＋ for the result column. So a first choice sets
    // the UP flag in one case and clears the minus flag in the other.
    const bool on = id == AREACELL_MENU_FIRST;
    bool changed = false;
    for (int i : VAreaChosenRows(this, row)) {
        Rec* r = this->At(i);
        if (!r) continue;
        // The old flags are kept for comparison, so that choosing the state the rows already have
        // does not mark the results as outdated.
        const BYTE was = r->Flag;
        if (up) {
            if (on)
                r->Flag |= SDISTREC_UP;
            else
                r->Flag &= static_cast<BYTE>(~SDISTREC_UP);
        } else if (r->Flag & SDISTREC_UP) {
            if (on)
                r->Flag &= static_cast<BYTE>(~SDISTREC_MINUS);
            else
                r->Flag |= SDISTREC_MINUS;
        }
        changed = changed || r->Flag != was;
    }
    // Moving an end changes the figure, while a sign changes just the total, so the figure is
    // redrawn for UP alone.
    if (changed) Stale(up);
}

// ---- the panel

template <class E> void VSlopeDlg<E>::InitGrids()
{
    E& e = Elm();
    if (auto* unit = VGetDlgItemAs<QComboBox>(this, SLOPEDLG_ID_UNIT)) {
        // Clearing and filling a combo box changes its current index. Blocking the signals keeps
        // that from reaching a connected slot and being taken for a choice by the user.
        const QSignalBlocker block(unit);
        unit->clear();
        for (int i = 0; i < Kind::kUnits; ++i) unit->addItem(VToQString(Kind::UnitName(e, i)));
        // The stored unit is brought into range before it is used as an index: with 9 units, a
        // stored 12 would select entry 8.
        unit->setCurrentIndex(std::clamp(static_cast<int>(Kind::Unit(e)), 0, Kind::kUnits - 1));
        QObject::connect(unit, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { OnUnit(i); });
    }
    if (auto* mode = VGetDlgItemAs<QComboBox>(this, SLOPEDLG_ID_MODE)) {
        const QSignalBlocker block(mode);
        mode->clear();
        mode->addItem(VToQString(CString(Kind::ModeName(0))));
        mode->addItem(VToQString(CString(Kind::ModeName(1))));
        mode->setCurrentIndex(Kind::Mode(e) == 0 ? 0 : 1);
        QObject::connect(mode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { OnMode(i); });
    }
    Base::InitGrids();
}

template <class E> void VSlopeDlg<E>::ShowTotal()
{
    VSetDlgItemText(this, Kind::kTotalId, Kind::Text(Elm(), Kind::Total(Elm())));
}

template <class E> void VSlopeDlg<E>::OnUnit(int index)
{
    // A combo box reports -1 when nothing is selected. The results are kept in metres or square
    // metres and converted when shown, so a new unit needs a repaint but no computation, and
    // CalcFlag is left alone.
    if (index < 0 || index >= Kind::kUnits) return;
    Kind::Unit(Elm()) = index;
    List()->viewport()->update();
    ShowTotal();
}

template <class E> void VSlopeDlg<E>::OnMode(int index)
{
    // The mode already in use returns early, without a computation. A different one changes the
    // values themselves, so they are computed at once instead of waiting for 計算.
    if (index < 0 || index > 1 || index == Kind::Mode(Elm())) return;
    Kind::Mode(Elm()) = index;
    Kind::Compute(Elm());
    List()->viewport()->update();
    ShowTotal();
}

template <class E> int VSlopeDlg<E>::OnCompute()
{
    TakeName();
    Kind::Compute(Elm());
    List()->viewport()->update();
    UpdateCalcFigure(-1);
    ShowTotal();
    // The refusal is read after Compute, which is what sets it, and after the display has been
    // refreshed. An empty text means success.
    const CString refusal = Kind::Refusal(Elm());
    if (refusal.IsEmpty()) return 1;
    VMessageBox(this, refusal, Elm().GetCalcName(), MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

template <class E> void VSlopeDlg<E>::CommitPoints()
{
    E& e = Elm();
    std::vector<PutRow> rows;
    for (int i = 0; i < e.GetRecNum(); ++i) {
        Rec* r = e.Rec(i);
        // Rows that are not points, or that have no name to be stored under, are left out.
        if (!(r->Flag & SDISTREC_POINT) || r->PtName.IsEmpty()) continue;
        // The row refers to the record's number, and to its height where it has one, by address,
        // so the records must stay in place until PutPoints has returned.
        PutRow put{&r->PtNo, r->PtName, r->X, r->Y};
        // A row without a height takes the height away from its point.
        if (r->Flag & SDISTREC_HEIGHT)
            put.height = &r->H;
        else
            put.dropHeight = true;
        rows.push_back(put);
    }
    if (rows.empty()) return;
    PutPoints(rows);
}

template <class E> int VSlopeDlg<E>::HasInput() const
{
    return Elm().GetRecNum() > 0 || !Elm().Name.IsEmpty() || GetRec();
}

template <class E> void VSlopeDlg<E>::FillPickedRow(const VCmdCalcPick& pick)
{
    List()->PickIntoRow([&](Rec& r) {
        r.PtNo = pick.ptNo;
        r.PtName = pick.name;
        r.X = pick.pos.x;
        r.Y = pick.pos.y;
        r.Flag |= SDISTREC_POINT;
        // A stored point brings its height (or its lack of one); a clicked position keeps the row's.
        if (pick.stored) {
            VCadZahyo* table = Elm().GetZahyo();
            // Without a table the index is -1, which TakeHeight treats as a point without a
            // height.
            TakeHeight(&r, table, table ? table->PtNoToIdx(static_cast<unsigned int>(pick.ptNo)) : -1);
        }
        // A pick writes the record without passing through Number or SetName, so the flag is
        // lowered here.
        Elm().CalcFlag &= static_cast<BYTE>(~0x01);
    });
}

template <class E> int VSlopeDlg<E>::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    if (grid) *grid = List();
    return VCmdCalcNearestRow(Elm().GetRecNum(), [&](int i) {
        const Rec* r = Elm().Rec(i);
        return VGetDist(r->X, r->Y, user.x, user.y);
    });
}

// The member functions are defined in this source file, so other sources can use just the kinds
// instantiated here. A further kind needs its own VSlopeKind and its own pair of lines.
template class VSlopeList<SDistData>;
template class VSlopeList<SMenData>;
template class VSlopeDlg<SDistData>;
template class VSlopeDlg<SMenData>;
