#pragma once
// What the slope distance and the slope area report and print alike: every point row with its
// name, coordinates and height, the calculation's own columns after them, and the last column
// holding each run's value, the value of a last run left unmarked, and the signed total.

#include "CString.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VDocMgr.h"
#include "VSurvCompElm.h"
#include "VSurvDataHelper.h"
#include "VTypes.h"

#include <functional>
#include <vector>

// The row flags both records share (SDISTREC_* and SMENREC_*).
constexpr BYTE VSLOPEREC_POINT = 0x01;
constexpr BYTE VSLOPEREC_HEIGHT = 0x02;
constexpr BYTE VSLOPEREC_UP = 0x04;

// The list's table: the point rows, each with its name, its coordinates and its height (a value
// not given an empty cell), every number at a wide value's width in the report, the columns at the
// sheet's base widths and X and Y at one. The calculation's own columns, its results, are the
// fields after the height: own(f, r, sheet) says what the column of field f has on a row.
template <class Row>
VCalcTable<Row> VSlopeTable(const VCalcFields<Row>& fields, const std::vector<double>& widths,
                            std::function<VCalcTableCell(const VCalcField<Row>& f, const Row& r, bool sheet)> own)
{
    VCalcTable<Row> t = VCalcFieldsTable(fields);
    t.numbered = true;
    const std::vector<const VCalcField<Row>*> of = t.ColFields();
    for (size_t c = 0; c < t.cols.size(); ++c) {
        t.cols[c] = t.cols[c].Width(widths[c], of[c]->kind == VCalcFieldKind::Coord ? 0 : -1);
        if (of[c]->kind != VCalcFieldKind::Name) t.cols[c] = t.cols[c].Html(6);
    }
    t.lists = [](const Row& r) { return (r.Flag & VSLOPEREC_POINT) != 0; };
    t.cell = [fields, of, own](const Row& r, int c, bool sheet) -> VCalcTableCell {
        const VCalcField<Row>& f = *of[static_cast<size_t>(c)];
        if (!f.input) return own(f, r, sheet);
        if (fields.Shows(f, r)) return VCalcShow::Text;
        return sheet ? VCalcTableCell(VCalcShow::Blank) : VCalcTableCell::Unset();
    };
    return t;
}

// The report: the title, the total under its label with its unit, and the table.
template <class E, class Row> int VSlopeReport(E& e, VCalcReport* report, const CString& label, const CString& total,
                                               const CString& unit, const VCalcTable<Row>& t)
{
    if (!report || !e.GetDocMgr()) return 0;
    report->title = report->heading = e.ReportTitle();
    VCalcReportTable& items = report->AddItems();
    items.Item(label, total, 0, "right").Width("200");
    items.cols.back().unit = unit;
    items.width = "200";
    return VCalcTableReport(e, t, e.RecBuff, &report->AddTable());
}

// The list's one form from the table; widen(w, i, h) widens the calculation's own columns for point
// row i, the texts they print not being the ones they measure, and the total widens the last
// column; the total line under the last page's rows gives it with its unit.
template <class E, class Row> int VSlopeSheet(E& e, VCalcSheet* sheet, const VCalcTable<Row>& t,
                                              std::function<void(std::vector<double>&, int, const double&)> widen,
                                              std::function<CString()> total, const CString& unit)
{
    if (!sheet || !e.GetDocMgr()) return 0;
    sheet->unit = 0.125;
    sheet->forms.resize(1);
    if (!VCalcTableSheet(e, t, e.RecBuff, sheet, 0, 0)) return 0;
    const int last = sheet->ColNum(0) - 1;
    // The total line under the last page's rows.
    sheet->forms[0].footer.push_back(VCalcSheetTotalLine(last - 1, VCALCSHEET_HEAD, "合 計", last, total() + unit));
    sheet->widen = [&e, widen, total, last, before = sheet->widen](const double& h,
                                                                   std::vector<std::vector<double>>* widths) {
        if (before) before(h, widths);
        std::vector<double>& w = (*widths)[0];
        for (int i = 0; i < e.GetRecNum(); ++i)
            if (e.Rec(i)->Flag & VSLOPEREC_POINT) widen(w, i, h);
        VSurvDataWiden(w, last, total(), 3, h);
    };
    return 1;
}

// The main rows of a page, and in the last column the value of the last run where it ends unmarked.
template <class E> int VSlopeFormMain(E& e, VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                      int from, int to, const CString& lastValue)
{
    const int col = e.GetListFormColNum(form) - 1;
    const double y0 = y;
    const int ok = e.VSurvCompElm::CreateVGdbRecPrintListFormMain(page, x, y, jkn, form, from, to);
    if (!jkn && e.GetDocMgr()) jkn = e.GetDocMgr()->GetCalcPrintListJkn();
    VSurvDataLastRowCell(
        &e, page, x, y0, jkn, form, from, to, e.GetLastIdx(),
        [&e](int j) { return (e.Rec(j)->Flag & VSLOPEREC_UP) != 0; }, col, lastValue);
    return ok;
}
