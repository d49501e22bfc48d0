#pragma once
// One description per calculation field: a row type's fields are one table of VCalcField<Row>, in
// the order of the row's grid columns, and everything else reads them from there: the stored
// field list (each stored field names its position in the stored row), the grid column
// (VCalcGridField.h: the text by the document's rounding of the field's kind, typing by the
// typed-number rule) and the report and sheet column (title, width kind, text).
//
// How a family uses it:
//   using F = VCalcField<TravObsRec>;
//   const F kObs[] = {F::Label(),
//                     F::PtNo(&TravObsRec::ptNo, 0),
//                     F::Name("測点名", &TravObsRec::name, 1).Input(0),
//                     F::Value("距離", VCalcFieldKind::Dist, &TravObsRec::dist, 3).Input(TRAVOBS_INPUT, TRAVOBS_CALC),
//                     F::Value("X座標", VCalcFieldKind::Coord, &TravObsRec::x, 4).Result(TRAVOBS_CALC),
//                     F::Flags(&TravObsRec::flags, 7)};
//   - stored form: VCalcFieldsWalk(row, op, VCalcFields<TravObsRec>(kObs)) inside the row's field
//     list, with VCalcFieldsMinBytes for a counted list's check (VFileFields.h walkers);
//   - grid: VCalcGridField(table, i, rows, dlg) (VCalcGridField.h) gives the column; a family adds
//     closures only for a column with behaviour of its own (a point name searched in the point
//     table); VCalcGridFieldCol does the same over rows whose type the caller does not know;
//   - report and sheet: a table description (VCalcTable.h) names the field as a column;
//     VCalcFieldText gives a cell's text.
// A field's row flags (Input, Result, ShownIf) are bits of the table's Flags field: typing sets
// the field's marks and clears what it stales; a cell shows while its row has the bits it needs.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>

class VDocMgr;
class VSurvCompElm;
enum class VCmdCalcNum;

// What a field holds, and so how it is stored, shown and typed.
enum class VCalcFieldKind : BYTE {
    Label, // no member: the row's caption or number
    Name,  // a point name (CString), left-aligned
    Text,  // any other text (CString), left-aligned: a station label
    PtNo,  // the point number behind a name (int32): stored, never shown
    Flags, // the row's flag byte: stored, never shown
    Int,   // a whole number (int32)
    Dist,  // doubles by quantity, each in the document's rounding of it
    Coord, // a plane coordinate: typed with upper-digit completion
    Height,
    Angle,     // radians in the document's angle notation
    Direction, // a direction angle: shown in [0, 2pi), 0 where the rounding reaches 360 degrees
    Area,
};

constexpr bool VCalcFieldIsNumber(VCalcFieldKind k) { return k >= VCalcFieldKind::Dist; }
constexpr bool VCalcFieldIsText(VCalcFieldKind k) { return k == VCalcFieldKind::Name || k == VCalcFieldKind::Text; }
// The quantity a number field is typed and shown as.
VCmdCalcNum VCalcFieldNum(VCalcFieldKind k);

// A stored field's position in the stored row; a field not stored (a caption, a second column
// over the same member) has none.
constexpr int VCALCFIELD_NOTSTORED = -1;

// What a field is, whatever its row type: what the grid, the reports and a family's shared code
// read of it.
struct VCalcFieldDesc {
    const char* title = "";
    int width = 100;
    VCalcFieldKind kind = VCalcFieldKind::Label;
    int at = VCALCFIELD_NOTSTORED;
    // Typed by the user; otherwise shown only (a result, on the result background).
    bool input = false;
    // The row flags the cell needs to show (all of them) and that hide it (any of them).
    BYTE shows = 0;
    BYTE hides = 0;
    // Typing sets marks and clears stales; Delete puts blank in the value and clears own and stales
    // (own: the marks that say this very field was given).
    BYTE marks = 0;
    BYTE own = 0;
    BYTE stales = 0;
    double blank = 0.0;
    // Stored only: no grid or report column (as a point number and the flags never have).
    bool hidden = false;
    // A text that is a station (whole stations, "+" and the distance beyond them): typed as one.
    bool station = false;
    // The reports' and printed sheets' title where it is not the grid's.
    const char* reported = nullptr;

    constexpr const char* ReportTitle() const { return reported ? reported : title; }

    // Whether a row of these flags shows the cell.
    constexpr bool ShownWith(BYTE flags) const { return (flags & shows) == shows && !(flags & hides); }
    // Whether the field has a column in the grid and the reports.
    constexpr bool HasColumn() const
    {
        return !hidden && kind != VCalcFieldKind::PtNo && kind != VCalcFieldKind::Flags;
    }
};

template <class R> struct VCalcField : VCalcFieldDesc {
    // The member, by kind: a double, a name, an int32 (point number, whole number) or the flags; or
    // an accessor where the value is no plain member (an element of an array member).
    double R::*dbl = nullptr;
    CString R::*str = nullptr;
    std::int32_t R::*num = nullptr;
    BYTE R::*byte = nullptr;
    double& (*dblAt)(R&) = nullptr;
    CString& (*strAt)(R&) = nullptr;
    std::int32_t& (*numAt)(R&) = nullptr;

    // ---- the fields, one statement each
    static constexpr VCalcField Label(int width = 50)
    {
        VCalcField f;
        f.width = width;
        return f;
    }
    static constexpr VCalcField Name(const char* title, CString R::*m, int at, int width = 100)
    {
        VCalcField f;
        f.title = title;
        f.width = width;
        f.kind = VCalcFieldKind::Name;
        f.str = m;
        f.at = at;
        return f;
    }
    static constexpr VCalcField Name(const char* title, CString& (*m)(R&), int at, int width = 100)
    {
        VCalcField f = Name(title, static_cast<CString R::*>(nullptr), at, width);
        f.strAt = m;
        return f;
    }
    static constexpr VCalcField Text(const char* title, CString R::*m, int at, int width = 100)
    {
        VCalcField f = Name(title, m, at, width);
        f.kind = VCalcFieldKind::Text;
        return f;
    }
    static constexpr VCalcField Station(const char* title, CString R::*m, int at, int width = 100)
    {
        VCalcField f = Text(title, m, at, width);
        f.station = true;
        return f;
    }
    static constexpr VCalcField PtNo(std::int32_t R::*m, int at)
    {
        VCalcField f;
        f.kind = VCalcFieldKind::PtNo;
        f.num = m;
        f.at = at;
        return f;
    }
    static constexpr VCalcField PtNo(std::int32_t& (*m)(R&), int at)
    {
        VCalcField f = PtNo(static_cast<std::int32_t R::*>(nullptr), at);
        f.numAt = m;
        return f;
    }
    static constexpr VCalcField Int(const char* title, std::int32_t R::*m, int at, int width = 100)
    {
        VCalcField f = PtNo(m, at);
        f.title = title;
        f.width = width;
        f.kind = VCalcFieldKind::Int;
        return f;
    }
    static constexpr VCalcField Flags(BYTE R::*m, int at)
    {
        VCalcField f;
        f.kind = VCalcFieldKind::Flags;
        f.byte = m;
        f.at = at;
        return f;
    }
    static constexpr VCalcField Value(const char* title, VCalcFieldKind kind, double R::*m, int at, int width = 100)
    {
        VCalcField f;
        f.title = title;
        f.width = width;
        f.kind = kind;
        f.dbl = m;
        f.at = at;
        return f;
    }
    static constexpr VCalcField Value(const char* title, VCalcFieldKind kind, double& (*m)(R&), int at, int width = 100)
    {
        VCalcField f = Value(title, kind, static_cast<double R::*>(nullptr), at, width);
        f.dblAt = m;
        return f;
    }

    // ---- the column rules
    // Typed; typing sets marks (and the row shows the cell once it has them) and clears stales.
    constexpr VCalcField Input(BYTE marks, BYTE stales = 0) const
    {
        VCalcField f = *this;
        f.input = true;
        f.marks = marks;
        f.shows = marks;
        f.stales = stales;
        return f;
    }
    // A result, shown while the row has the bits.
    constexpr VCalcField Result(BYTE shownWith) const
    {
        VCalcField f = *this;
        f.input = false;
        f.shows = shownWith;
        return f;
    }
    constexpr VCalcField ShownIf(BYTE all, BYTE none = 0) const
    {
        VCalcField f = *this;
        f.shows = all;
        f.hides = none;
        return f;
    }
    // The marks say this very field was given (a height entered on this row): Delete clears them.
    constexpr VCalcField Owns() const
    {
        VCalcField f = *this;
        f.own = f.marks;
        return f;
    }
    constexpr VCalcField Blank(double v) const
    {
        VCalcField f = *this;
        f.blank = v;
        return f;
    }
    constexpr VCalcField Reported(const char* reportTitle) const
    {
        VCalcField f = *this;
        f.reported = reportTitle;
        return f;
    }
    constexpr VCalcField Hidden() const
    {
        VCalcField f = *this;
        f.hidden = true;
        return f;
    }
    // Another column over a member a field before it stores.
    constexpr VCalcField Unstored() const
    {
        VCalcField f = *this;
        f.at = VCALCFIELD_NOTSTORED;
        return f;
    }

    // ---- the member of a row
    template <class Row> auto& Dbl(Row& r) const { return dbl ? r.*dbl : dblAt(const_cast<R&>(r)); }
    template <class Row> auto& Str(Row& r) const { return str ? r.*str : strAt(const_cast<R&>(r)); }
    template <class Row> auto& Num(Row& r) const { return num ? r.*num : numAt(const_cast<R&>(r)); }
};

// Whether the field has a column in the grid and the reports.
constexpr bool VCalcFieldHasColumn(const VCalcFieldDesc& f) { return f.HasColumn(); }

// A row type's table: its fields in column order.
template <class R> struct VCalcFields {
    const VCalcField<R>* fields = nullptr;
    int n = 0;

    constexpr VCalcFields() = default;
    template <int N> constexpr VCalcFields(const VCalcField<R> (&t)[N]) : fields(t), n(N) {}
    constexpr VCalcFields(const VCalcField<R>* t, int count) : fields(t), n(count) {}

    const VCalcField<R>* begin() const { return fields; }
    const VCalcField<R>* end() const { return fields + n; }
    const VCalcField<R>& operator[](int i) const { return fields[i]; }

    // The field stored at position pos; null past the last.
    const VCalcField<R>* Stored(int pos) const
    {
        for (const VCalcField<R>& f : *this)
            if (f.at == pos) return &f;
        return nullptr;
    }
    // Every stored position from 0 on held by one field, without a gap: the walk stops at the first
    // position no field holds, so a gap would drop the fields after it.
    bool Complete() const
    {
        int stored = 0, top = -1;
        for (const VCalcField<R>& f : *this) {
            if (f.at == VCALCFIELD_NOTSTORED) continue;
            for (const VCalcField<R>& g : *this)
                if (&g != &f && g.at == f.at) return false;
            ++stored;
            if (f.at > top) top = f.at;
        }
        return top + 1 == stored;
    }
    const VCalcField<R>* FlagsField() const
    {
        for (const VCalcField<R>& f : *this)
            if (f.kind == VCalcFieldKind::Flags) return &f;
        return nullptr;
    }
    // The row's flags, 0 for a table without them.
    BYTE RowFlags(const R& r) const
    {
        const VCalcField<R>* f = FlagsField();
        return f ? r.*(f->byte) : BYTE(0);
    }
    BYTE* RowFlags(R& r) const
    {
        const VCalcField<R>* f = FlagsField();
        return f ? &(r.*(f->byte)) : nullptr;
    }
    // Whether row r shows field f's cell.
    bool Shows(const VCalcFieldDesc& f, const R& r) const { return f.ShownWith(RowFlags(r)); }
    // The columns: how many fields have one, and the index of the field of column c (-1: none).
    int Columns() const
    {
        int k = 0;
        for (const VCalcField<R>& f : *this) k += f.HasColumn() ? 1 : 0;
        return k;
    }
    int Column(int c) const
    {
        for (int i = 0; i < n; ++i)
            if (fields[i].HasColumn() && c-- == 0) return i;
        return -1;
    }
    // The index of the k-th field of the kind (the k-th name, the k-th point number), -1: none.
    int Nth(VCalcFieldKind kind, int k) const
    {
        for (int i = 0; i < n; ++i)
            if (fields[i].kind == kind && k-- == 0) return i;
        return -1;
    }
    int Count(VCalcFieldKind kind) const
    {
        int k = 0;
        for (const VCalcField<R>& f : *this) k += f.kind == kind ? 1 : 0;
        return k;
    }
    // The index of the first field over member m, -1 for none.
    int Find(double R::*m) const
    {
        for (int i = 0; i < n; ++i)
            if (fields[i].dbl == m) return i;
        return -1;
    }
    // Whether the row has a field over member m.
    bool Has(double R::*m) const { return Find(m) >= 0; }
};

// The stored fields of row r in their stored order, by a walker of VFileFields.h (r const when
// writing). Stops with 0 at the first field that fails.
template <class R, class Row, class Op> int VCalcFieldsWalk(Row& r, Op& op, const VCalcFields<R>& t)
{
    for (int pos = 0;; ++pos) {
        const VCalcField<R>* f = t.Stored(pos);
        if (!f) return 1;
        int ok = 0;
        switch (f->kind) {
        case VCalcFieldKind::Name:
        case VCalcFieldKind::Text: ok = op.Str(f->Str(r)); break;
        case VCalcFieldKind::PtNo:
        case VCalcFieldKind::Int: ok = op.Int(f->Num(r)); break;
        case VCalcFieldKind::Flags: ok = op.Byte(r.*(f->byte)); break;
        case VCalcFieldKind::Label: ok = 1; break;
        default: ok = op.Dbl(f->Dbl(r)); break;
        }
        if (!ok) return 0;
    }
}

// The fewest bytes a stored row of the table takes (every name empty).
template <class R> constexpr ULONGLONG VCalcFieldsMinBytes(const VCalcFields<R>& t)
{
    ULONGLONG n = 0;
    for (int i = 0; i < t.n; ++i) {
        const VCalcField<R>& f = t.fields[i];
        if (f.at == VCALCFIELD_NOTSTORED || f.kind == VCalcFieldKind::Label) continue;
        n += f.kind == VCalcFieldKind::Flags                                                               ? 1
             : VCalcFieldIsText(f.kind) || f.kind == VCalcFieldKind::PtNo || f.kind == VCalcFieldKind::Int ? 4
                                                                                                           : 8;
    }
    return n;
}

// The shown text of a number of the kind, by the element's document; an angle in the angle form
// angleMode as the element's angle texts take it (a printed sheet's).
CString VCalcFieldNumText(VSurvCompElm& e, VCalcFieldKind kind, const double& v, int angleMode = 0);
// A direction angle as shown: in [0, 2pi), and 0 where the document's rounding would make it 360
// degrees.
double VCalcFieldShownDirection(VDocMgr* manager, const double& radians);

// The text of field f of row r as the grid and the reports show it (shown or not).
template <class R> CString VCalcFieldText(VSurvCompElm& e, const VCalcField<R>& f, const R& r, int angleMode = 0)
{
    switch (f.kind) {
    case VCalcFieldKind::Name:
    case VCalcFieldKind::Text: return f.Str(r);
    case VCalcFieldKind::Int: {
        CString t;
        t.Format("%d", static_cast<int>(f.Num(r)));
        return t;
    }
    case VCalcFieldKind::Label:
    case VCalcFieldKind::PtNo:
    case VCalcFieldKind::Flags: return CString();
    default: return VCalcFieldNumText(e, f.kind, f.Dbl(r), angleMode);
    }
}

// ---- the report's and the printed sheet's column of a field

// The report's column-width kind (VCOutputHtmlWidth) of a field of the kind.
constexpr UINT VCalcFieldWidthKind(VCalcFieldKind k)
{
    switch (k) {
    case VCalcFieldKind::Label: return 2;
    case VCalcFieldKind::Coord: return 3;
    case VCalcFieldKind::Dist:
    case VCalcFieldKind::Height: return 4;
    case VCalcFieldKind::Angle:
    case VCalcFieldKind::Direction: return 5;
    case VCalcFieldKind::Area: return 6;
    default: return 0;
    }
}

// ---- a column no field holds
// A value the report computes from its row (a corner's term of the coordinate area, a doubled
// area) and shows by a rounding of its own, which no field kind has: its title, the document's
// rounding, and the report's width kind. Every cell of the column, in the report, the printed
// list and the widths it asks for, is its text.
struct VCalcComputedCol {
    const char* title = "";
    CString (VDocMgr::*rounding)(const double&, int) = nullptr;
    UINT widthKind = 0;
    // Or shown as a field of the kind shows its values (a difference of coordinates as a distance),
    VCalcFieldKind kind = VCalcFieldKind::Label;
    // or to a fixed number of decimals, rounded half up whatever the document says (a cosine).
    int decimals = -1;
    // A column of names (the station a sight was taken from): its cells are names, not values.
    bool names = false;

    // A value shown as a field of the kind shows it.
    static constexpr VCalcComputedCol As(const char* title, VCalcFieldKind kind)
    {
        VCalcComputedCol c;
        c.title = title;
        c.kind = kind;
        c.widthKind = VCalcFieldWidthKind(kind);
        return c;
    }
    static constexpr VCalcComputedCol Fixed(const char* title, int decimals)
    {
        VCalcComputedCol c;
        c.title = title;
        c.decimals = decimals;
        return c;
    }
    static constexpr VCalcComputedCol Names(const char* title)
    {
        VCalcComputedCol c;
        c.title = title;
        c.names = true;
        return c;
    }

    // The value in the column's rounding: a fixed one, its kind's (an angle in the form angleMode),
    // or the document's (without a document, to three decimals).
    CString Text(VSurvCompElm& e, const double& v, int angleMode = 0) const;
};

// Names sit left in the reports, numbers right.
constexpr const char* VCalcFieldAlign(VCalcFieldKind k)
{
    return VCalcFieldIsText(k) || k == VCalcFieldKind::Label ? "left" : "right";
}
