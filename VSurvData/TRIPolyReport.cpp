// The CSV and HTML tables and the printed list "ヘロン法面積計算" of the triangle network: the
// total, then one row per triangle with its three sides, base, height and area.

#include "TRIPolyData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VSurvDataHelper.h"

#include <algorithm>
#include <vector>

namespace {

// The table of the report and of the printed sheet: the 区分, the triangle's three sides (its base
// first, under their own titles), then what Heron's formula gives, the lengths at one width on the
// sheet. A row shows what it was typed with and, once computed, its results; the sheet lists the
// computed rows, a sub-total by its area after "小 計".
VCalcTable<TRIPolyRec> TriTable()
{
    using C = VCalcColumn<TRIPolyRec>;
    VCalcTable<TRIPolyRec> t;
    t.fields = TRIPolyRecFields();
    t.numbered = true;
    t.cols = {C::Of(&TRIPolyRec::Label, 20),
              C::Of(&TRIPolyRec::BaseLen, 30, "辺A").Width(30, 0),
              C::Of(&TRIPolyRec::Side1, 30, "辺B").Width(30, 0),
              C::Of(&TRIPolyRec::Side2, 30, "辺C").Width(30, 0),
              C::Of(&TRIPolyRec::BaseLen, 30).Width(30, 0),
              C::Of(&TRIPolyRec::Height, 30).Width(30, 0),
              C::Of(&TRIPolyRec::Menseki, 40)};
    t.labelStyle = VCALCSHEET_HEAD;
    const std::vector<int> typed = {t.Find(&TRIPolyRec::Label), t.FindHead("辺A"), t.FindHead("辺B"),
                                    t.FindHead("辺C")};
    t.cell = [typed, area = t.Find(&TRIPolyRec::Menseki),
              height = t.Find(&TRIPolyRec::Height)](const TRIPolyRec& r, int c, bool sheet) -> VCalcTableCell {
        if (!r.HasInput()) {
            if (!sheet) return VCalcShow::Absent;
            return c == area ? VCalcTableCell() : c == height ? VCalcTableCell::Label("小 計") : VCalcShow::Absent;
        }
        const bool input = std::find(typed.begin(), typed.end(), c) != typed.end();
        return input || r.IsCalc() ? VCalcShow::Text : VCalcShow::Absent;
    };
    return t;
}

} // namespace

int TRIPolyData::CreateCalcReport(VCalcReport* report)
{
    VDocMgr* mgr = GetDocMgr();
    if (!report || !mgr) return 0;
    report->title = report->heading = Title();
    VCalcReportTable& total = report->AddItems();
    total.Item("面積", mgr->MRndText(Menseki), 0, "right").Width("200");
    total.width = "200";
    return VCalcTableReport(*this, TriTable(), RecBuff, &report->AddTable());
}

int TRIPolyData::CreateCalcSheet(VCalcSheet* sheet, int, int)
{
    VDocMgr* mgr = GetDocMgr();
    if (!sheet || !mgr) return 0;
    sheet->unit = 0.125;
    sheet->forms.resize(1);
    // The computed rows; a single sub-total row at the very end is what the closing total says.
    VCalcTable<TRIPolyRec> t = TriTable();
    t.lists = VCalcTableListedLessLone<TRIPolyRec>(
        RecBuff, [](const TRIPolyRec& r) { return r.IsCalc(); }, [](const TRIPolyRec& r) { return !r.HasInput(); });
    // That sub-total still widens the area column, as every computed row does.
    t.measures = [](const TRIPolyRec& r) { return r.IsCalc(); };
    if (!VCalcTableSheet(*this, t, RecBuff, sheet, 0, 0)) return 0;
    const int area = t.SheetCol(t.Find(&TRIPolyRec::Menseki)), height = t.SheetCol(t.Find(&TRIPolyRec::Height));
    sheet->Need({{0, area}}, {0, area}, mgr->MRndText(Menseki));
    sheet->forms[0].footer.push_back(
        VCalcSheetTotalLine(height, VCALCSHEET_HEAD, "合 計", area, mgr->MRndText(Menseki)));
    return 1;
}
