// The CSV and HTML tables and the printed list "ヘロン法面積計算" of the triangle network: the
// total, then one row per triangle with its three sides, base, height and area.

#include "TRIPolyData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VSurvDataHelper.h"

#include <vector>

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
    // The triangle's results after its three sides: the base, the height and the area.
    std::vector<const VCalcField<TRIPolyRec>*> results;
    for (const VCalcField<TRIPolyRec>& f : fields)
        if (!f.input && f.HasColumn() && f.kind != VCalcFieldKind::Label && f.kind != VCalcFieldKind::Coord)
            results.push_back(&f);
    VCalcFieldReportCol(t.Col("№", 1, "right", true), fields[fields.Nth(VCalcFieldKind::Name, 0)]);
    for (const char* title : {"辺A", "辺B", "辺C"}) t.Col(title, 4, "right");
    for (const VCalcField<TRIPolyRec>* f : results) VCalcFieldReportCol(t, *f);
    for (int i = 0; i < GetRecNum(); ++i) {
        const TRIPolyRec* r = Rec(i);
        CString num;
        num.Format("%d", i + 1);
        t.Row().Text(num);
        if (!r->HasInput()) {
            t.Absent(7);
            continue;
        }
        t.Text(r->Label).Text(mgr->DRndText(r->BaseLen)).Text(mgr->DRndText(r->Side1)).Text(mgr->DRndText(r->Side2));
        if (r->IsCalc())
            for (const VCalcField<TRIPolyRec>* f : results) t.Text(VCalcFieldText(*this, *f, *r));
        else
            t.Absent(3);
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
    f.baseWidths = {20, 30, 30, 30, 30, 30, 40};
    const char* titles[7] = {"区分", "辺A", "辺B", "辺C", "底辺", "高さ", "面積"};
    f.Head(titles);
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
            sheet->Add(0, row, 0, VCALCSHEET_NAME, r->Label);
            const double v[5] = {r->BaseLen, r->Side1, r->Side2, r->BaseLen, r->Height};
            for (int c = 0; c < 5; ++c) sheet->Add(0, row, c + 1, VCALCSHEET_NUMBER, mgr->DRndText(v[c]));
        } else {
            sheet->Add(0, row, 5, VCALCSHEET_HEAD, "小 計");
        }
        sheet->Add(0, row, 6, VCALCSHEET_NUMBER, mgr->MRndText(r->Menseki));
    }
    sheet->widen = [this, mgr](const double& h, std::vector<std::vector<double>>* widths) {
        std::vector<double>& w = (*widths)[0];
        auto grow = [&](int c, const CString& text) { VSurvDataWiden(w, c, text, 1, h); };
        for (const auto& r : RecBuff) {
            if (!r->IsCalc()) continue;
            if (r->HasInput()) {
                grow(0, r->Label);
                for (double v : {r->BaseLen, r->Side1, r->Side2, r->BaseLen, r->Height})
                    VCalcSheetWidenGroup(&w, {1, 2, 3, 4, 5}, 1, mgr->DRndText(v), h);
            }
            grow(6, mgr->MRndText(r->Menseki));
        }
        grow(6, mgr->MRndText(Menseki));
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
    VSurvDataSheetFooter(this, page, x, y, jkn, form, {4, 5},
                         {{5, VCALCSHEET_HEAD, "合 計"}, {6, VCALCSHEET_NUMBER, mgr->MRndText(Menseki)}});
    return 1;
}
