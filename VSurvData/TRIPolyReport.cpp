// The CSV and HTML tables and the printed list "ヘロン法面積計算" of the triangle network: the
// total, then one row per triangle with its three sides, base, height and area.

#include "TRIPolyData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VSurvDataHelper.h"

#include <vector>

namespace {

using TriCol = VCalcColumn<TRIPolyRec>;

// The columns of the report table after the number and of the printed sheet: the 区分, the
// triangle's three sides (its base first, under its own titles), then what Heron's formula gives.
const TriCol kTriCols[] = {
    TriCol::Of(&TRIPolyRec::Label, 20),        TriCol::Of(&TRIPolyRec::BaseLen, 30, "辺A"),
    TriCol::Of(&TRIPolyRec::Side1, 30, "辺B"), TriCol::Of(&TRIPolyRec::Side2, 30, "辺C"),
    TriCol::Of(&TRIPolyRec::BaseLen, 30),      TriCol::Of(&TRIPolyRec::Height, 30),
    TriCol::Of(&TRIPolyRec::Menseki, 40),
};
// The columns a row has once typed; the rest are its results.
constexpr int kTriTyped = 4;
constexpr int kTriColNum = static_cast<int>(sizeof kTriCols / sizeof kTriCols[0]);
constexpr int kTriArea = kTriColNum - 1;

} // namespace

int TRIPolyData::CreateCalcReport(VCalcReport* report)
{
    VDocMgr* mgr = GetDocMgr();
    if (!report || !mgr) return 0;
    report->title = report->heading = Title();
    VCalcReportTable& total = report->AddItems();
    total.Item("面積", mgr->MRndText(Menseki), 0, "right").Width("200");
    total.width = "200";
    VCalcReportTable& t = report->AddTable();
    const VCalcFields<TRIPolyRec> fields = TRIPolyRecFields();
    t.Col("№", 1, "right", true);
    for (const TriCol& c : kTriCols) VCalcColumnReportCol(t, fields, c);
    for (int i = 0; i < GetRecNum(); ++i) {
        const TRIPolyRec* r = Rec(i);
        CString num;
        num.Format("%d", i + 1);
        t.Row().Text(num);
        if (!r->HasInput()) {
            t.Absent(kTriColNum);
            continue;
        }
        for (int c = 0; c < kTriTyped; ++c) t.Text(kTriCols[c].Text(*this, fields, *r));
        if (r->IsCalc())
            for (int c = kTriTyped; c < kTriColNum; ++c) t.Text(kTriCols[c].Text(*this, fields, *r));
        else
            t.Absent(kTriColNum - kTriTyped);
    }
    return 1;
}

int TRIPolyData::CreateCalcSheet(VCalcSheet* sheet, int, int)
{
    VDocMgr* mgr = GetDocMgr();
    if (!sheet || !mgr) return 0;
    sheet->unit = 0.125;
    sheet->forms.resize(1);
    VCalcSheetForm& f = sheet->forms[0];
    const VCalcFields<TRIPolyRec> fields = TRIPolyRecFields();
    VCalcColumnsSheetForm(f, fields, kTriCols);
    std::vector<int> computed;
    int subTotals = 0;
    for (int i = 0; i < GetRecNum(); ++i)
        if (Rec(i)->IsCalc()) {
            computed.push_back(i);
            subTotals += Rec(i)->HasInput() ? 0 : 1;
        }
    // A single sub-total row at the very end is what the closing total already says.
    if (subTotals == 1 && !computed.empty() && !Rec(computed.back())->HasInput()) computed.pop_back();
    f.main = computed;
    for (size_t k = 0; k < computed.size(); ++k) {
        const TRIPolyRec* r = Rec(computed[k]);
        const int row = static_cast<int>(k);
        if (r->HasInput()) {
            sheet->Add(0, row, 0, VCALCSHEET_NAME, kTriCols[0].Text(*this, fields, *r));
            for (int c = 1; c < kTriArea; ++c)
                sheet->Add(0, row, c, VCALCSHEET_NUMBER, kTriCols[c].Text(*this, fields, *r));
        } else {
            sheet->Add(0, row, kTriArea - 1, VCALCSHEET_HEAD, "小 計");
        }
        sheet->Add(0, row, kTriArea, VCALCSHEET_NUMBER, kTriCols[kTriArea].Text(*this, fields, *r));
    }
    sheet->widen = [this, mgr, fields](const double& h, std::vector<std::vector<double>>* widths) {
        std::vector<double>& w = (*widths)[0];
        auto grow = [&](int c, const CString& text) { VSurvDataWiden(w, c, text, 1, h); };
        // The lengths keep one width.
        const std::vector<int> lengths = {1, 2, 3, 4, 5};
        for (const auto& r : RecBuff) {
            if (!r->IsCalc()) continue;
            if (r->HasInput()) {
                grow(0, kTriCols[0].Text(*this, fields, *r));
                for (int c = 1; c < kTriArea; ++c)
                    VCalcSheetWidenGroup(&w, lengths, 1, kTriCols[c].Text(*this, fields, *r), h);
            }
            grow(kTriArea, kTriCols[kTriArea].Text(*this, fields, *r));
        }
        grow(kTriArea, mgr->MRndText(Menseki));
    };
    return 1;
}

int TRIPolyData::GetListFormFooterRecNum(int, int to) { return to == GetListFormMainRecNum() - 1 ? 1 : 0; }

int TRIPolyData::CreateVGdbRecPrintListFormFooter(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                  int form, int, int)
{
    VDocMgr* mgr = GetDocMgr();
    if (!mgr) return 1;
    if (!jkn) jkn = mgr->GetCalcPrintListJkn();
    VSurvDataSheetFooter(
        this, page, x, y, jkn, form, {kTriArea - 2, kTriArea - 1},
        {{kTriArea - 1, VCALCSHEET_HEAD, "合 計"}, {kTriArea, VCALCSHEET_NUMBER, mgr->MRndText(Menseki)}});
    return 1;
}
