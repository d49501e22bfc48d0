// The CSV and HTML tables and the printed list "法面面積計算" of the slope faces: the total, then
// one row per triangle with its three slope sides, side A again as the base, the height and the
// area; a row not computed is an empty line.

#include "MenSZData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VSurvDataHelper.h"

#include <vector>

namespace {

// The reports' columns: the row number, the label, the sides, the base (side A again), the height
// and the area.
std::vector<const VCalcField<MenSZRec>*> MenSZReportFields()
{
    const VCalcFields<MenSZRec> t = VMenSZFields();
    const VCalcField<MenSZRec>* label = &t[t.Nth(VCalcFieldKind::Name, 0)];
    std::vector<const VCalcField<MenSZRec>*> out;
    for (const VCalcField<MenSZRec>& f : t)
        if (f.kind == VCalcFieldKind::Label || &f == label || f.kind == VCalcFieldKind::Dist ||
            f.kind == VCalcFieldKind::Area)
            out.push_back(&f);
    return out;
}

} // namespace

int MenSZData::CreateCalcReport(VCalcReport* report)
{
    if (!report) return 0;
    *report = VCalcReport(ReportTitle());
    report->AddItems().TableWidth("200").Item("面積", MText(Menseki), 0, "right").Width("200");
    VCalcReportTable& t = report->AddTable();
    const std::vector<const VCalcField<MenSZRec>*> fields = MenSZReportFields();
    for (const VCalcField<MenSZRec>* f : fields)
        if (f->kind == VCalcFieldKind::Label)
            t.NumberCol();
        else
            VCalcFieldReportCol(t, *f);
    for (int i = 0; i < GetRecNum(); ++i) {
        const MenSZRec& r = *Rec(i);
        t.NumberedRow(i);
        if (!r.IsData() || !r.IsCalc()) {
            t.Absent(7);
            continue;
        }
        for (const VCalcField<MenSZRec>* f : fields)
            if (f->kind != VCalcFieldKind::Label) t.Text(VCalcFieldText(*this, *f, r));
    }
    return 1;
}

int MenSZData::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    VDocMgr* m = GetDocMgr();
    if (!sheet || !m) return 0;
    sheet->unit = 0.125;
    sheet->forms.assign(1, VCalcSheetForm());
    VCalcSheetForm& f = sheet->forms[0];
    f.baseWidths = {20, 30, 30, 30, 30, 30, 40};
    if (shapeOnly) return 1;
    std::vector<const char*> titles;
    for (const VCalcField<MenSZRec>* c : MenSZReportFields())
        if (c->kind != VCalcFieldKind::Label) titles.push_back(c->title);
    f.Head(titles.begin(), titles.end());
    std::vector<int> data;
    int open = 0;
    for (int i = 0; i < GetRecNum(); ++i)
        if (Rec(i)->IsData()) {
            data.push_back(i);
            open += Rec(i)->IsCalc() ? 0 : 1;
        }
    // A last row still being entered is not printed; other rows not computed are blank lines.
    if (open == 1 && !data.empty() && !Rec(data.back())->IsCalc()) data.pop_back();
    for (const int i : data) {
        const MenSZRec& r = *Rec(i);
        const int row = f.AddRecord(i);
        if (!r.IsCalc()) continue;
        int c = 0;
        for (const VCalcField<MenSZRec>* fd : MenSZReportFields())
            if (fd->kind != VCalcFieldKind::Label)
                sheet->Add(0, row, c++, VCalcFieldIsText(fd->kind) ? VCALCSHEET_NAME : VCALCSHEET_NUMBER,
                           VCalcFieldText(*this, *fd, r));
    }
    sheet->widen = [this, m](const double& h, std::vector<std::vector<double>>* widths) {
        std::vector<double>& w = (*widths)[0];
        // The lengths keep one width; the name and the area widen their own columns.
        std::vector<int> lengths;
        int area = 0, c = 0;
        for (const VCalcField<MenSZRec>* fd : MenSZReportFields()) {
            if (fd->kind == VCalcFieldKind::Label) continue;
            if (fd->kind == VCalcFieldKind::Dist) lengths.push_back(c);
            if (fd->kind == VCalcFieldKind::Area) area = c;
            ++c;
        }
        for (const auto& r : RecBuff) {
            if (!r->IsData() || !r->IsCalc()) continue;
            c = 0;
            for (const VCalcField<MenSZRec>* fd : MenSZReportFields()) {
                if (fd->kind == VCalcFieldKind::Label) continue;
                const CString text = VCalcFieldText(*this, *fd, *r);
                if (fd->kind == VCalcFieldKind::Dist)
                    VCalcSheetWidenGroup(&w, lengths, lengths.front(), text, h);
                else
                    VSurvDataWiden(w, c, text, 1, h);
                ++c;
            }
        }
        VSurvDataWiden(w, area, m->MRndText(Menseki, 0), 1, h);
    };
    return 1;
}

int MenSZData::GetListFormFooterRecNum(int, int to) { return to == GetListFormMainRecNum() - 1 ? 1 : 0; }

int MenSZData::CreateVGdbRecPrintListFormFooter(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                int form, int, int)
{
    VDocMgr* m = GetDocMgr();
    if (!m) return 1;
    if (!jkn) jkn = m->GetCalcPrintListJkn();
    VSurvDataSheetFooter(this, page, x, y, jkn, form, {4, 5},
                         {{5, VCALCSHEET_HEAD, "合 計"}, {6, VCALCSHEET_NUMBER, m->MRndText(Menseki, 0)}});
    return 1;
}
