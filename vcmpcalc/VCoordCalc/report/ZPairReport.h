#pragma once
// The report pieces every coordinate transform shares: the common-point table's point columns,
// the table of the points to transform, and the printed forms of both with their column groups.
// Each transform adds its parameter table and the residual columns of its common points.

#include "CString.h"
#include "VCalcField.h"

#include <cstddef>
#include <functional>
#include <vector>

class ZPairData;
class ZPtPairList;
struct ZPtPairRec;
struct VCalcReportTable;
class VCalcReport;
class VCalcSheet;

// Columns № and the six point columns (元 and 先: name, X, Y).
void ZPairReportPointCols(VCalcReportTable& t);
// The six point columns alone, and a row's six cells under them; a row without its target (not
// computed) gets three blank cells.
void ZPairReportSideCols(VCalcReportTable& t);
void ZPairReportSides(ZPairData& e, VCalcReportTable& t, const ZPtPairRec& r, bool target = true);
// Row i of a list: its number counted over the whole list, then its point cells.
void ZPairReportPointRow(ZPairData& e, VCalcReportTable& t, int i, const ZPtPairRec& r, bool target);
// The table of the points to transform in use.
void ZPairReportPtTable(ZPairData& e, VCalcReport* report);
// A transform's three residuals of a common point are computed columns (a title and a distance's
// rounding each); residuals gives a row's values, none without a fit.
using ZPairResiduals = std::function<std::vector<double>(const ZPtPairRec&)>;
// The table of the common points in use, with their weights where weighted, and the three
// residuals of cols (blank where residuals gives none).
void ZPairReportPairTable(ZPairData& e, VCalcReport* report, bool weighted, const VCalcComputedCol (&cols)[3],
                          const ZPairResiduals& residuals);
// The parameter table of a transform given by an origin and an angle: the table's first three
// number fields (X0, Y0 and the angle) on the page, any after them in the CSV only.
template <class E> void ZPairReportOriginTable(E& e, VCalcReport* report, const VCalcFields<E>& t);

// The printed parameter line of a transform given by an origin and an angle: each number field of
// t in turn under the sheet's own short head, its value as the field shows it (angles in the
// sheet's form angForm).
template <class E, size_t N>
std::vector<CString> ZPairSheetOriginLabels(E& e, const VCalcFields<E>& t, const char* const (&heads)[N], int angForm)
{
    std::vector<CString> labels;
    size_t k = 0;
    for (const VCalcField<E>& f : t)
        if (VCalcFieldIsNumber(f.kind) && k < N)
            labels.push_back(CString(heads[k++]) + "=" + VCalcFieldText(e, f, e, 10 + angForm));
    return labels;
}
// Form 0 of a sheet whose parameters print as one line after an empty heading row: the labels in
// columns 1 on. The origin's two columns keep one width; every other label widens its own column.
void ZPairSheetLabelLine(VCalcSheet* sheet, const std::vector<CString>& labels);

// Forms of the printed list: the common points (form pairForm, ten columns, the residual
// columns' titles) and the points to transform (form ptForm, seven columns). residuals gives the
// three residuals of a common point, none when there are none to show.
constexpr int ZPAIRSHEET_PAIR = 2;
constexpr int ZPAIRSHEET_PT = 3;
void ZPairSheetShapes(VCalcSheet* sheet);
// A form of seven point columns over rows (header, then a record per row shown): the common
// rows (PairShown) with both sides, or the points in use with their targets once computed. The
// name columns of all the point forms keep one width, and so do their coordinate columns.
void ZPairSheetRows(ZPairData& e, VCalcSheet* sheet, int form, const ZPtPairList& rows, bool common,
                    const std::vector<int>& pointForms);
// The base widths of such a form.
void ZPairSheetRowsShape(VCalcSheet* sheet, int form);
void ZPairSheetPointForms(ZPairData& e, VCalcSheet* sheet, const VCalcComputedCol (&cols)[3],
                          const ZPairResiduals& residuals);
