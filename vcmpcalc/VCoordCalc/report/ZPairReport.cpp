/*
 * Builds the tables that the reports and printed sheets of the coordinate transforms share.
 * ZPairTable makes the base table from the plain row's fields, and ZPairCommonTable extends it
 * with the weight and the residuals. The report functions pass a table and the pointers from
 * ZPairRows to VCalcTableReport, the sheet functions to VCalcTableSheet. The rows stay owned by
 * the transform's lists and the tables' lambdas refer to the transform, so both must outlive a
 * table's use.
 */
#include "ZPairReport.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCmdCalcOutputHtml.h"
#include "ZMat3Data.h"
#include "ZMatData.h"
#include "ZPairData.h"
#include "ZPairFields.h"

#include <algorithm>

std::vector<const ZPtPairRec*> ZPairRows(const ZPtPairList& list)
{
    std::vector<const ZPtPairRec*> rows;
    for (int i = 0; i < list.GetNum(); ++i) rows.push_back(list.Get(i));
    return rows;
}

VCalcTable<ZPtPairRec> ZPairTable(ZPairData& e, bool common, bool numbered)
{
    // The sheet's base widths, in eighths of the row height, and its heads, which leave the side
    // to the arrow between them.
    const double widths[] = {30, 40, 40};
    const char* const heads[] = {"測点名", "X座標", "Y座標"};
    VCalcTable<ZPtPairRec> t;
    t.fields = ZPairFields();
    t.numbered = numbered;
    int k = 0;
    for (const ZPairField& f : t.fields) {
        if (!f.HasColumn() || f.kind == VCalcFieldKind::Label) continue;
        // k counts the name, X and Y columns of the source, then of the target, so the arrow lands
        // before the target's name. At k = 4, the target's X, k % 3 is 1 and picks width 40 and
        // the X head.
        if (k == 3) t.cols.push_back(VCalcHeadCol<ZPtPairRec>("-->").Width(20).SheetOnly());
        t.cols.push_back(
            VCalcCol(f).Width(widths[k % 3], f.kind == VCalcFieldKind::Name ? 0 : 1).SheetHead(heads[k % 3]));
        ++k;
    }
    t.lists = [&e, common](const ZPtPairRec& r) { return common ? e.PairShown(r) : r.InUse(); };
    // The arrow shifts the columns after it, so the target's are looked up once cols is filled.
    const std::vector<int> target = t.ColsWhere([](const ZPairField& f) { return ZPairFieldSide(f) == ZPTPAIR_DST; });
    t.shows = [target, common](const ZPtPairRec& r, int c) {
        const bool dst = std::find(target.begin(), target.end(), c) != target.end();
        // A point to transform with flags 0x10 shows its source alone; with 0x11 it shows both
        // sides.
        return !dst || common || r.IsCalc() ? VCalcShow::Text : VCalcShow::Blank;
    };
    return t;
}

VCalcTable<ZPtPairRec> ZPairCommonTable(ZPairData& e, bool sheet, bool weighted, const VCalcComputedCol (&cols)[3],
                                        const ZPairResiduals& residuals)
{
    VCalcTable<ZPtPairRec> t = ZPairTable(e, true);
    if (weighted && !sheet) {
        // The weight's column is as wide as a distance's.
        const ZPairWField* weight = nullptr;
        // The column below dereferences weight, so kZPairWFields has to keep its Int entry.
        for (const ZPairWField& f : ZPairWFields())
            if (f.kind == VCalcFieldKind::Int) weight = &f;
        t.cols.push_back(VCalcHeadCol<ZPtPairRec>(weight->title).Html(4).Text([&e, weight](const ZPtPairRec& r, int) {
            // The cast needs rows made by a weighted list, so weighted may be true only for a
            // transform that has one.
            return VCalcFieldText(e, *weight, static_cast<const ZPtPairWRec&>(r));
        }));
    }
    // Taken after the weight's column, which therefore stays under the base rule and is shown as a
    // non-target column.
    const int first = static_cast<int>(t.cols.size());
    for (size_t k = 0; k < 3; ++k) {
        const auto value = [residuals, k](const ZPtPairRec& r) {
            const std::vector<double> res = residuals(r);
            // Without a fit the vector is empty; the 0.0 is only a filler, as the rule below
            // blanks that cell.
            return k < res.size() ? res[k] : 0.0;
        };
        t.cols.push_back(VCalcCol<ZPtPairRec>(cols[k], value).Html(static_cast<int>(cols[k].widthKind)).Width(40, 2));
    }
    // The capture copies the old rule before the assignment replaces it; captured by reference,
    // the rule would call itself.
    t.shows = [sides = t.shows, first, residuals](const ZPtPairRec& r, int c) {
        if (c < first) return sides(r, c);
        return residuals(r).empty() ? VCalcShow::Blank : VCalcShow::Text;
    };
    return t;
}

void ZPairReportPairTable(ZPairData& e, VCalcReport* report, bool weighted, const VCalcComputedCol (&cols)[3],
                          const ZPairResiduals& residuals)
{
    VCalcTableReport(e, ZPairCommonTable(e, false, weighted, cols, residuals), ZPairRows(e.m_PairList),
                     &report->AddTable());
}

void ZPairReportPtTable(ZPairData& e, VCalcReport* report)
{
    VCalcTableReport(e, ZPairTable(e, false), ZPairRows(e.m_PtList), &report->AddTable());
}

template <class E> void ZPairReportOriginTable(E& e, VCalcReport* report, const VCalcFields<E>& fields)
{
    VCalcTable<E> t;
    t.fields = fields;
    for (const VCalcField<E>& f : fields) {
        if (!VCalcFieldIsNumber(f.kind)) continue;
        const VCalcTableCol<E> c = VCalcCol(f).Html(6);
        // The size is read before the push: sizes 0 to 2 go on the page, and a fourth number
        // field, at size 3, goes to the CSV only.
        t.cols.push_back(t.cols.size() < 3 ? c : c.CsvOnly());
    }
    CString width;
    width.Format("%u", 5 * VCOutputHtmlGetWidth(6));
    VCalcTableReport(e, t, std::vector<const E*>{&e}, &report->AddTable().TableWidth(width));
}

// The template's body is in this file, so a further transform that uses it needs its own line here
// to link.
template void ZPairReportOriginTable(ZMatData& e, VCalcReport* report, const VCalcFields<ZMatData>& t);
template void ZPairReportOriginTable(ZMat3Data& e, VCalcReport* report, const VCalcFields<ZMat3Data>& t);

int ZPairSheetForm(ZPairData& e, VCalcSheet* sheet, int form, VCalcTable<ZPtPairRec> t, const ZPtPairList& rows,
                   const std::vector<int>& forms, bool shapeOnly)
{
    // Widths are eighths of the row height.
    sheet->unit = 0.125;
    // The form itself is left out, so callers can pass one list for all: {2, 3} gives form 2 the
    // partner 3.
    for (int f : forms)
        if (f != form) t.alike.push_back(f);
    // The lists are set as text: one rule under the heads, none between the rows.
    if (form >= 0 && form < sheet->FormNum()) sheet->forms[static_cast<size_t>(form)].headRule = true;
    return VCalcTableSheet(e, t, ZPairRows(rows), sheet, form, 0, shapeOnly);
}

int ZPairSheetPointForms(ZPairData& e, VCalcSheet* sheet, const VCalcComputedCol (&cols)[3],
                         const ZPairResiduals& residuals, bool shapeOnly)
{
    const std::vector<int> forms = {ZPAIRSHEET_PAIR, ZPAIRSHEET_PT};
    // The residuals follow the columns both tables have, so matching the forms column for column
    // pairs names with names and X with X.
    const VCalcTable<ZPtPairRec> common = ZPairCommonTable(e, true, false, cols, residuals);
    return ZPairSheetForm(e, sheet, ZPAIRSHEET_PAIR, common, e.m_PairList, forms, shapeOnly) &&
           ZPairSheetForm(e, sheet, ZPAIRSHEET_PT, ZPairTable(e, false), e.m_PtList, forms, shapeOnly);
}
