#include "ZPairReport.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCmdCalcOutputHtml.h"
#include "ZMat3Data.h"
#include "ZMatData.h"
#include "ZPairData.h"
#include "ZPairFields.h"

#include <initializer_list>

namespace {

const double kPairWidths[] = {30, 40, 40, 20, 30, 40, 40, 40, 40, 40};
const char* const kHeads[] = {"測点名", "X座標", "Y座標", "-->", "測点名", "X座標", "Y座標"};

// The columns cols of every form of forms, which keep one width.
std::vector<VCalcSheetCol> Group(const std::vector<int>& forms, std::initializer_list<int> cols)
{
    std::vector<VCalcSheetCol> group;
    for (int f : forms)
        for (int c : cols) group.push_back({f, c});
    return group;
}

// The point fields of a row, the row number left out.
template <class Fn> void EachSideField(Fn fn)
{
    for (const ZPairField& f : ZPairFields())
        if (VCalcFieldHasColumn(f) && f.kind != VCalcFieldKind::Label) fn(f);
}

} // namespace

void ZPairReportSideCols(VCalcReportTable& t)
{
    EachSideField([&t](const ZPairField& f) { VCalcFieldReportCol(t, f); });
}

void ZPairReportPointCols(VCalcReportTable& t)
{
    t.NumberCol();
    ZPairReportSideCols(t);
}

void ZPairReportSides(ZPairData& e, VCalcReportTable& t, const ZPtPairRec& r, bool target)
{
    EachSideField([&](const ZPairField& f) {
        if (target || ZPairFieldSide(f) == ZPTPAIR_SRC) t.Text(VCalcFieldText(e, f, r));
    });
    if (!target) t.Blank(3);
}

void ZPairReportPointRow(ZPairData& e, VCalcReportTable& t, int i, const ZPtPairRec& r, bool target)
{
    ZPairReportSides(e, t.NumberedRow(static_cast<size_t>(i)), r, target);
}

void ZPairReportPtTable(ZPairData& e, VCalcReport* report)
{
    VCalcReportTable& t = report->AddTable();
    ZPairReportPointCols(t);
    for (int i = 0; i < e.m_PtList.GetNum(); ++i) {
        const ZPtPairRec* r = e.m_PtList.Get(i);
        if (r->InUse()) ZPairReportPointRow(e, t, i, *r, r->IsCalc());
    }
}

void ZPairReportPairTable(ZPairData& e, VCalcReport* report, bool weighted, const VCalcComputedCol (&cols)[3],
                          const ZPairResiduals& residuals)
{
    VCalcReportTable& t = report->AddTable();
    ZPairReportPointCols(t);
    // The weight's column is as wide as a distance's.
    const ZPairWField* weight = nullptr;
    for (const ZPairWField& f : ZPairWFields())
        if (f.kind == VCalcFieldKind::Int) weight = &f;
    if (weighted) t.Col(weight->title, 4, VCalcFieldAlign(weight->kind));
    for (const VCalcComputedCol& c : cols) VCalcComputedReportCol(t, c);
    for (int i = 0; i < e.m_PairList.GetNum(); ++i) {
        const ZPtPairRec* r = e.m_PairList.Get(i);
        if (!r->InUse()) continue;
        ZPairReportPointRow(e, t, i, *r, true);
        if (weighted) t.Text(VCalcFieldText(e, *weight, static_cast<const ZPtPairWRec&>(*r)));
        const std::vector<double> res = residuals(*r);
        if (res.empty()) t.Blank(3);
        for (size_t c = 0; c < res.size() && c < 3; ++c) t.Text(cols[c].Text(e, res[c]));
    }
}

template <class E> void ZPairReportOriginTable(E& e, VCalcReport* report, const VCalcFields<E>& t)
{
    VCalcReportTable& prm = report->AddTable();
    CString width;
    width.Format("%u", 5 * VCOutputHtmlGetWidth(6));
    prm.TableWidth(width);
    std::vector<const VCalcField<E>*> fields;
    for (const VCalcField<E>& f : t)
        if (VCalcFieldIsNumber(f.kind)) fields.push_back(&f);
    for (size_t i = 0; i < fields.size() && i < 3; ++i) prm.Col(fields[i]->title, 6, "right");
    prm.Row();
    for (size_t i = 0; i < fields.size() && i < 3; ++i) prm.Text(VCalcFieldText(e, *fields[i], e));
    for (size_t i = 3; i < fields.size(); ++i)
        prm.Col(fields[i]->title, 6, "right").CsvOnly().Text(VCalcFieldText(e, *fields[i], e));
}

template void ZPairReportOriginTable(ZMatData& e, VCalcReport* report, const VCalcFields<ZMatData>& t);
template void ZPairReportOriginTable(ZMat3Data& e, VCalcReport* report, const VCalcFields<ZMat3Data>& t);

void ZPairSheetLabelLine(VCalcSheet* sheet, const std::vector<CString>& labels)
{
    VCalcSheetForm& f0 = sheet->forms[0];
    f0.header.push_back({0, VCALCSHEET_HEAD, CString()});
    f0.main = {-1};
    f0.innerLines = false;
    for (size_t i = 0; i < labels.size(); ++i) {
        const int col = static_cast<int>(i) + 1;
        sheet->Add(0, 0, col, VCALCSHEET_LABEL, labels[i]);
        sheet->Need(0, col <= 2 ? 1 : col, col <= 2 ? 2 : col, col, labels[i]);
    }
    f0.records.resize(1);
}

void ZPairSheetRowsShape(VCalcSheet* sheet, int form)
{
    // Widths are eighths of the row height.
    sheet->unit = 0.125;
    if (static_cast<int>(sheet->forms.size()) <= form) sheet->forms.resize(form + 1);
    sheet->forms[form].baseWidths.assign(std::begin(kPairWidths), std::begin(kPairWidths) + 7);
}

void ZPairSheetShapes(VCalcSheet* sheet)
{
    ZPairSheetRowsShape(sheet, ZPAIRSHEET_PT);
    sheet->forms[ZPAIRSHEET_PAIR].baseWidths.assign(std::begin(kPairWidths), std::end(kPairWidths));
}

void ZPairSheetRows(ZPairData& e, VCalcSheet* sheet, int form, const ZPtPairList& rows, bool common,
                    const std::vector<int>& pointForms)
{
    const std::vector<VCalcSheetCol> names = Group(pointForms, {0, 4});
    const std::vector<VCalcSheetCol> coords = Group(pointForms, {1, 2, 5, 6});
    VCalcSheetForm& f = sheet->forms[form];
    f.Head(kHeads);
    for (int i = 0; i < rows.GetNum(); ++i) {
        const ZPtPairRec* r = rows.Get(i);
        if (common ? !e.PairShown(*r) : !r->InUse()) continue;
        const int k = f.AddRecord(i);
        // The source, the arrow column left empty, and the target once there is one.
        const bool target = common || r->IsCalc();
        int c = 0;
        EachSideField([&](const ZPairField& field) {
            if (target || ZPairFieldSide(field) == ZPTPAIR_SRC) {
                const bool name = field.kind == VCalcFieldKind::Name;
                sheet->AddFit(form, k, c, name ? VCALCSHEET_NAME : VCALCSHEET_NUMBER, VCalcFieldText(e, field, *r),
                              name ? names : coords);
            }
            // The arrow column between the sides.
            c += c == 2 ? 2 : 1;
        });
    }
}

void ZPairSheetPointForms(ZPairData& e, VCalcSheet* sheet, const VCalcComputedCol (&cols)[3],
                          const ZPairResiduals& residuals)
{
    ZPairSheetRows(e, sheet, ZPAIRSHEET_PAIR, e.m_PairList, true, {ZPAIRSHEET_PAIR, ZPAIRSHEET_PT});
    ZPairSheetRows(e, sheet, ZPAIRSHEET_PT, e.m_PtList, false, {ZPAIRSHEET_PAIR, ZPAIRSHEET_PT});
    VCalcSheetForm& pair = sheet->forms[ZPAIRSHEET_PAIR];
    const char* titles[3];
    for (int c = 0; c < 3; ++c) titles[c] = cols[c].title;
    pair.Head(titles, titles + 3, 7);
    for (int k = 0; k < static_cast<int>(pair.main.size()); ++k) {
        const std::vector<double> res = residuals(*e.m_PairList.Get(pair.main[k]));
        for (int c = 0; c < static_cast<int>(res.size()) && c < 3; ++c) {
            const CString text = cols[c].Text(e, res[static_cast<size_t>(c)]);
            sheet->Add(ZPAIRSHEET_PAIR, k, 7 + c, VCALCSHEET_NUMBER, text);
            sheet->Need(ZPAIRSHEET_PAIR, 7, 9, 7 + c, text);
        }
    }
}
