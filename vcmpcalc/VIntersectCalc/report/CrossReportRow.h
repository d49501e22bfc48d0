#pragma once
// What the intersections' reports share: a row of their tables and printed lists, a label over a
// point row with what shows of it, and the one table of either row kind that the table writer
// reads for the CSV, the HTML table and the printed sheet.

#include "CrossData.h"
#include "CrossRec.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// The point columns every table and sheet begins with: the circle row's but its radius.
inline int VCrossPointCols() { return VCrossPtTable().Columns() - 1; }

// A command's columns after the point columns, in the order of its report table or sheet.
using VCrossCols = std::vector<VCrossCol>;

// A row of an intersection's table or printed list: its label, the point row it shows (null: the
// label alone), and what of it shows: its position (a point in use, an intersection found; the
// list measures the texts of such a row alone), the value columns it has (the others are
// absent) and whether its distance to the intersection is known. The printed clothoid row shows
// the curve's length in the distance column; a row of the CSV alone keeps an unused IP's label
// in the CSV; the base of a chained list is measured after its groups.
template <class Rec> struct VCrossRow {
    CString label;
    const Rec* r = nullptr;
    bool coords = true;
    VCrossCols values;
    bool known = true;
    CString length;
    bool csvOnly = false;
    bool last = false;

    VCrossRow(const CString& label, const Rec* r = nullptr) : label(label), r(r) {}
    VCrossRow Has(VCrossCols cols) const
    {
        return With([&](VCrossRow& c) { c.values = std::move(cols); });
    }
    VCrossRow Coords(bool shown) const
    {
        return With([&](VCrossRow& c) { c.coords = shown; });
    }
    VCrossRow Known(bool k) const
    {
        return With([&](VCrossRow& c) { c.known = k; });
    }
    VCrossRow Length(const CString& text) const
    {
        return With([&](VCrossRow& c) { c.length = text; });
    }
    VCrossRow CsvOnly() const
    {
        return With([](VCrossRow& c) { c.csvOnly = true; });
    }
    VCrossRow Last() const
    {
        return With([](VCrossRow& c) { c.last = true; });
    }
    bool HasValue(VCrossCol c) const { return std::find(values.begin(), values.end(), c) != values.end(); }

    template <class Fn> VCrossRow With(Fn fn) const
    {
        VCrossRow c = *this;
        fn(c);
        return c;
    }
};

// The field of a value column in the rows of kind Rec: a line row's value or direction under the
// column's title, a circle row's radius.
template <class Rec> const VCalcField<Rec>& VCrossValueField(VCrossCol c);
template <> inline const VCalcField<CrossLinePtRec>& VCrossValueField(VCrossCol c) { return VCrossLineField(c); }
template <> inline const VCalcField<CrossPtRec>& VCrossValueField(VCrossCol)
{
    return VCrossFieldOf(&CrossPtRec::radius);
}

// The table of a command's rows of kind Rec: the label, the point's name and position, then the
// value columns cols, those from reportCols on the printed list's alone. The list's columns take
// the base widths widths (eighths of the row height); its names widen the X column too, and X and
// Y keep one width. A value a row lacks is absent, or as lacking says where every CSV line keeps
// its fields.
template <class Rec> VCalcTable<VCrossRow<Rec>> VCrossTable(VCrossData& e, const VCrossCols& cols,
                                                            const std::vector<double>& widths,
                                                            size_t reportCols = static_cast<size_t>(-1),
                                                            VCalcShow lacking = VCalcShow::Absent)
{
    using Row = VCrossRow<Rec>;
    VCalcTable<Row> t;
    const VCalcFields<Rec> fields = VCrossTableOf(static_cast<const Rec*>(nullptr));
    const auto rec = [](const Row& r) { return r.r; };
    const auto width = [&widths](size_t c) { return c < widths.size() ? widths[c] : 0.0; };
    int label = -1, name = -1, x = -1;
    for (int c = 0; c < VCrossPointCols(); ++c) {
        const VCalcField<Rec>& f = fields[fields.Column(c)];
        const int at = static_cast<int>(t.cols.size());
        VCalcTableCol<Row> col =
            VCalcColOf<Row, Rec>(e, f, rec).Width(width(t.cols.size()), f.kind == VCalcFieldKind::Coord ? 0 : -1);
        // The row's own label stands in place of the record's.
        if (f.kind == VCalcFieldKind::Label) label = at, col = col.Text([](const Row& r, int) { return r.label; });
        if (f.kind == VCalcFieldKind::Name) name = at;
        if (f.kind == VCalcFieldKind::Coord && x < 0) x = at;
        t.cols.push_back(col);
    }
    for (size_t i = 0; i < cols.size(); ++i) {
        const VCrossColDesc& d = VCrossColOf(cols[i]);
        const VCalcField<Rec>& f = VCrossValueField<Rec>(cols[i]);
        VCalcTableCol<Row> c = VCalcColOf<Row, Rec>(e, f, rec).Html(-1, d.htmlWidth).Width(width(t.cols.size()));
        if (d.sheetHead) c = c.SheetHead(d.sheetHead);
        if (cols[i] == VCrossCol::Dist)
            c = c.Text([&e, &f](const Row& r, int angleMode) {
                return !r.length.IsEmpty() ? r.length : r.r ? VCalcFieldText(e, f, *r.r, angleMode) : CString();
            });
        t.cols.push_back(i < reportCols ? c : c.SheetOnly());
    }
    const auto nameAndX = std::make_shared<std::vector<int>>(std::vector<int>{name, x});
    // The command's value columns follow the point columns.
    const size_t first = static_cast<size_t>(VCrossPointCols());
    // A row measures its texts while its position shows. Its label measures nothing; its name
    // always prints, measured with the X column; its position prints while shown; a value prints as
    // the row has it, a distance not known yet measured all the same.
    t.cell = [cols, first, label, name, nameAndX, lacking](const Row& r, int c, bool sheet) -> VCalcTableCell {
        const size_t at = static_cast<size_t>(c);
        const VCalcShow unknown = sheet ? VCalcShow::Blank : VCalcShow::Empty;
        VCalcTableCell cell;
        cell.measure = c != label && r.coords ? 1 : 0;
        if (c == label) return cell;
        if (!r.r) return VCalcShow::Absent;
        if (at < first) {
            if (c == name)
                cell.group = nameAndX.get();
            else if (!r.coords)
                cell.show = unknown;
            return cell;
        }
        const VCrossCol value = cols[at - first];
        if (sheet && value == VCrossCol::Dist && !r.length.IsEmpty()) return cell;
        if (!r.HasValue(value)) return sheet ? VCalcShow::Absent : lacking;
        if (value == VCrossCol::Dist && !r.known) cell.show = unknown;
        return cell;
    };
    t.csvOnlyRows = [](const Row& r) { return r.csvOnly; };
    t.measuredLast = [](const Row& r) { return r.last; };
    return t;
}

// The printed sheet's one form, a table over rows.
template <class Rec> int VCrossSheet(VCrossData& e, VCalcSheet* sheet, const VCalcTable<VCrossRow<Rec>>& t,
                                     const std::vector<VCrossRow<Rec>>& rows, int angForm, int shapeOnly)
{
    sheet->unit = 0.125;
    sheet->forms.assign(1, VCalcSheetForm());
    return VCalcTableSheet(e, t, rows, sheet, 0, angForm + 10, shapeOnly != 0);
}
