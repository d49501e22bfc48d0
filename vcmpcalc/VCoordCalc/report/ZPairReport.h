#pragma once
// The report pieces every coordinate transform shares: the tables of the common points and of the
// points to transform, read by the table writer for the report and the printed sheet, and the
// parameter table of a transform given by an origin and an angle. Each transform adds its
// parameters and the residual columns of its common points.

#include "CString.h"
#include "VCalcField.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "ZPtPair.h"

#include <cstddef>
#include <functional>
#include <vector>

class ZPairData;
class ZPtPairList;
class VCalcReport;

// A transform's three residuals of a common point are computed columns (a title and a distance's
// rounding each); residuals gives a row's values, none without a fit.
using ZPairResiduals = std::function<std::vector<double>(const ZPtPairRec&)>;

// The rows of a list, as the table writer walks them.
std::vector<const ZPtPairRec*> ZPairRows(const ZPtPairList& list);

// The table of a transform's rows: the common points the transform shows (common), both sides
// given, or the points to transform in use, their targets once computed. The report leads with
// the row number unless numbered is false; the sheet prints the sides apart under an arrow, and
// its names keep one width, as do its coordinates.
VCalcTable<ZPtPairRec> ZPairTable(ZPairData& e, bool common, bool numbered = true);
// The common points' table, with the weight of a weighted row (the report's alone) and the three
// residuals of cols, blank where residuals gives none.
VCalcTable<ZPtPairRec> ZPairCommonTable(ZPairData& e, bool sheet, bool weighted, const VCalcComputedCol (&cols)[3],
                                        const ZPairResiduals& residuals);

// The report's tables of the common points and of the points to transform.
void ZPairReportPairTable(ZPairData& e, VCalcReport* report, bool weighted, const VCalcComputedCol (&cols)[3],
                          const ZPairResiduals& residuals);
void ZPairReportPtTable(ZPairData& e, VCalcReport* report);
// The parameter table of a transform given by an origin and an angle: the table's first three
// number fields (X0, Y0 and the angle) on the page, any after them in the CSV only.
template <class E> void ZPairReportOriginTable(E& e, VCalcReport* report, const VCalcFields<E>& t);

// Form 0 of the printed list of a transform given by an origin and an angle: after an empty
// heading row and an indent, each number field of t in turn under the sheet's own short head with
// its value as the field shows it ("X0=%s", angles in the sheet's form angForm), as wide as the
// width given; the origin's two coordinates keep one width, every other text widens its own
// column. Alone (shapeOnly), its columns.
template <class E, size_t N> int ZPairSheetOriginLine(E& e, VCalcSheet* sheet, const VCalcFields<E>& t,
                                                      const char* const (&heads)[N], const double (&widths)[N],
                                                      int angForm, bool shapeOnly)
{
    VCalcTable<E> line;
    line.fields = t;
    line.noData = true;
    line.cols.push_back(VCalcHeadCol<E>("").Width(10));
    size_t k = 0;
    for (const VCalcField<E>& f : t) {
        if (!VCalcFieldIsNumber(f.kind) || k >= N) continue;
        const char* head = heads[k];
        line.cols.push_back(VCalcCol(f)
                                .Width(widths[k], f.kind == VCalcFieldKind::Coord ? 0 : -1)
                                .SheetHead("")
                                .SheetText([&e, &f, head](const E& r, int angleMode) {
                                    return CString(head) + "=" + VCalcFieldText(e, f, r, angleMode);
                                }));
        ++k;
    }
    line.nameStyle = line.numberStyle = VCALCSHEET_BASE;
    if (!VCalcTableSheet(e, line, std::vector<const E*>{&e}, sheet, 0, 10 + angForm, shapeOnly)) return 0;
    if (shapeOnly) return 1;
    VCalcSheetForm& f0 = sheet->forms[0];
    f0.header.push_back({0, VCALCSHEET_HEAD, CString()});
    f0.headRule = true;
    return 1;
}

// Forms of the printed list: the common points (form ZPAIRSHEET_PAIR, with the residuals) and the
// points to transform (ZPAIRSHEET_PT).
constexpr int ZPAIRSHEET_PAIR = 2;
constexpr int ZPAIRSHEET_PT = 3;
// Form form of the sheet, table t over rows: its columns (alone, shapeOnly) or its records too.
// The point forms of forms keep one width column for column.
int ZPairSheetForm(ZPairData& e, VCalcSheet* sheet, int form, VCalcTable<ZPtPairRec> t, const ZPtPairList& rows,
                   const std::vector<int>& forms, bool shapeOnly);
// Both lists' forms, the common points with the residuals.
int ZPairSheetPointForms(ZPairData& e, VCalcSheet* sheet, const VCalcComputedCol (&cols)[3],
                         const ZPairResiduals& residuals, bool shapeOnly);
