// The CSV and HTML tables and the printed list "横断成果入力" of a cross-section: GH, DL and (for
// height differences) the base elevation, then the break points of each side with data.

#include "SDanData.h"

#include "VCalcField.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VSurvDataHelper.h"

#include <vector>

namespace {

const char* HeightTitle(BYTE hMode) { return hMode == 1 ? "高低差" : "標高"; }

// The section's own heights the report and the sheet open with: the ground height at the centre,
// the datum line, and (for height differences) the base elevation they are taken from; the CSV
// names the first two in plain letters.
struct HeadField {
    VCalcField<SDanData> field;
    const char* csv;
};
const HeadField kHead[] = {
    {VCalcField<SDanData>::Value("ＧＨ", VCalcFieldKind::Height, &SDanData::GH, VCALCFIELD_NOTSTORED), "GH"},
    {VCalcField<SDanData>::Value("ＤＬ", VCalcFieldKind::Height, &SDanData::DL, VCALCFIELD_NOTSTORED), "DL"},
    {VCalcField<SDanData>::Value("基準標高", VCalcFieldKind::Height, &SDanData::BaseH, VCALCFIELD_NOTSTORED), nullptr},
};
// The head's fields: the base elevation only with height differences.
int HeadFields(BYTE hMode) { return hMode == 1 ? 3 : 2; }

// The titles of the name and the four value columns, from the row's fields; the height's says
// which heights the record holds.
std::vector<const char*> ColTitles(BYTE hMode)
{
    std::vector<const char*> titles;
    for (const VCalcField<SDanRec>& f : SDanRecFields())
        if (f.HasColumn()) titles.push_back(f.kind == VCalcFieldKind::Height ? HeightTitle(hMode) : f.ReportTitle());
    return titles;
}

// Whether a break point shows its value of member m: one not computed shows only the two values
// its input mode gives, the derived ones being empty.
bool Shown(const SDanRec& r, double SDanRec::*m)
{
    if (!(r.Flag & SDANREC_NOCALC)) return true;
    if (m == &SDanRec::SlopeDist) return !(r.Mode == 0 || r.Mode == 2);
    if (m == &SDanRec::Slope) return !(r.Mode == 0 || r.Mode == 1);
    if (m == &SDanRec::Dist) return !(r.Mode == 1 || r.Mode == 3);
    if (m == &SDanRec::Height) return !(r.Mode == 2 || r.Mode == 3);
    return true;
}

// The texts of one break point's values, in their columns' order after the name; a value not
// shown is empty.
std::vector<CString> Texts(SDanData& e, const SDanRec& r)
{
    std::vector<CString> t;
    for (const VCalcField<SDanRec>& f : SDanRecFields())
        if (f.HasColumn() && VCalcFieldIsNumber(f.kind))
            t.push_back(Shown(r, f.dbl) ? VCalcFieldText(e, f, r) : CString());
    return t;
}

// The break point's name, as its name field holds it.
CString NameText(SDanData& e, const SDanRec& r)
{
    const VCalcFields<SDanRec> t = SDanRecFields();
    return VCalcFieldText(e, t[t.Nth(VCalcFieldKind::Name, 0)], r);
}

} // namespace

int SDanData::CreateCalcReport(VCalcReport* report)
{
    VDocMgr* mgr = GetDocMgr();
    if (!report || !mgr) return 0;
    report->title = report->heading = ReportTitle();
    VCalcReportTable& head = report->AddTable();
    head.TableWidth(HMode == 1 ? "600" : "400");
    for (int c = 0; c < HeadFields(HMode); ++c) {
        head.Col(kHead[c].field.ReportTitle(), 0, "right").Width("200");
        if (kHead[c].csv) head.CsvTitle(kHead[c].csv);
    }
    head.Row();
    for (int c = 0; c < HeadFields(HMode); ++c) head.Text(VCalcFieldText(*this, kHead[c].field, *this));
    for (int side = 0; side < 2; ++side) {
        VCalcReportTable& t = report->AddTable();
        t.caption = side == 0 ? "左断面" : "右断面";
        const std::vector<const char*> titles = ColTitles(HMode);
        t.Col("№", 1, "right", true).Col(titles[0], 0, "left");
        for (size_t c = 1; c < titles.size(); ++c) t.Col(titles[c], 6, "right");
        // Every CSV column name ends with a comma, the last one too.
        t.Col("", 0, "left").CsvOnly();
        const Side& rows = side == 0 ? LData : RData;
        for (size_t i = 0; i < rows.size(); ++i) {
            const SDanRec& r = *rows[i];
            if (!(r.Flag & SDANREC_DATA)) continue;
            CString num;
            num.Format("%d", static_cast<int>(i) + 1);
            t.Row().Text(num).Text(NameText(*this, r));
            for (const CString& c : Texts(*this, r)) t.TextOrEmpty(!c.IsEmpty(), c);
        }
    }
    return 1;
}

int SDanData::CreateCalcSheet(VCalcSheet* sheet, int, int)
{
    VDocMgr* mgr = GetDocMgr();
    if (!sheet || !mgr) return 0;
    sheet->unit = 0.125;
    sheet->forms.resize(3);
    VCalcSheetForm& head = sheet->forms[0];
    head.baseWidths = {40, 40, 40};
    for (int c = 0; c < HeadFields(HMode); ++c)
        head.header.push_back({c, VCALCSHEET_HEAD, kHead[c].field.ReportTitle()});
    head.main = {0};
    for (int c = 0; c < HeadFields(HMode); ++c)
        sheet->Add(0, 0, c, VCALCSHEET_NUMBER, VCalcFieldText(*this, kHead[c].field, *this));
    for (int side = 0; side < 2; ++side) {
        VCalcSheetForm& f = sheet->forms[static_cast<size_t>(side) + 1];
        f.baseWidths = {40, 30, 30, 30, 30};
        const std::vector<const char*> titles = ColTitles(HMode);
        f.Head(titles.begin(), titles.end());
        const Side& rows = side == 0 ? LData : RData;
        for (size_t i = 0; i < rows.size(); ++i) {
            const SDanRec& r = *rows[i];
            if (!(r.Flag & SDANREC_DATA)) continue;
            const int k = static_cast<int>(f.main.size());
            f.main.push_back(static_cast<int>(i));
            sheet->Add(side + 1, k, 0, VCALCSHEET_NAME, NameText(*this, r));
            int c = 1;
            for (const CString& v : Texts(*this, r)) sheet->Add(side + 1, k, c++, VCALCSHEET_NUMBER, v);
        }
    }
    sheet->widen = [this, mgr](const double& h, std::vector<std::vector<double>>* widths) {
        std::vector<double>& w0 = (*widths)[0];
        for (int c = 0; c < HeadFields(HMode); ++c)
            VCalcSheetWidenGroup(&w0, {0, 1, 2}, 0, VCalcFieldText(*this, kHead[c].field, *this), h);
        if (HMode != 1) w0[2] = 0.0;
        VCalcSheetWidenGroup(&w0, {1, 2}, 1, mgr->DRndText(0.0), h);
        // Both sides share their widths, and the four value columns one width.
        std::vector<double>& w1 = (*widths)[1];
        for (const Side* rows : {&LData, &RData})
            for (const auto& r : *rows) {
                if (!(r->Flag & SDANREC_DATA)) continue;
                VCalcSheetWidenGroup(&w1, {0}, 0, NameText(*this, *r), h);
                for (const CString& t : Texts(*this, *r)) VCalcSheetWidenGroup(&w1, {1, 2, 3, 4}, 1, t, h);
            }
        (*widths)[2] = w1;
    };
    return 1;
}

int SDanData::GetListFormHeaderRecNum(int form, int from)
{
    const int n = VSurvCompElm::GetListFormHeaderRecNum(form, from);
    return form == 1 || form == 2 ? n + 1 : n;
}

// The section tables carry their side's title in a row of its own above the column titles.
int SDanData::CreateVGdbRecPrintListFormHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                               int from, int to)
{
    if (!jkn && GetDocMgr()) jkn = GetDocMgr()->GetCalcPrintListJkn();
    if (jkn && (form == 1 || form == 2)) {
        const double h = jkn->rowHeight;
        y -= h;
        VSurvCompElmAddPlacedText(page, form == 1 ? "左断面" : "右断面", x, x + GetListFormColSize(form, 0), y,
                                  jkn->itemTitleFactor * h, 0, 0.2 * h, jkn->itemTitleLayer, jkn->itemTitleAttr);
    }
    return VSurvCompElm::CreateVGdbRecPrintListFormHeader(page, x, y, jkn, form, from, to);
}
