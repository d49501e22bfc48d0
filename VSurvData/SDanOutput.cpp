// The CSV and HTML tables and the printed list "横断成果入力" of a cross-section: GH, DL and (for
// height differences) the base elevation, then the break points of each side with data.

#include "SDanData.h"

#include "VCalcField.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"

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
// The head has the base elevation only with height differences.
bool HasBase(BYTE hMode) { return hMode == 1; }

// The head's table: each height at a wide value's width, the sheet's at one width; with elevations
// the base elevation is not in the report, and on the sheet keeps neither a head nor a width.
VCalcTable<SDanData> HeadTable(BYTE hMode)
{
    VCalcTable<SDanData> t;
    const bool base = HasBase(hMode);
    for (const HeadField& h : kHead) {
        const VCalcTableCol<SDanData> col = VCalcCol(h.field).Html(0, "200").Align("right").CsvHead(h.csv).Width(40);
        t.cols.push_back(base || h.field.dbl != &SDanData::BaseH ? col.Width(40, 0) : col.SheetOnly().Vanishes());
    }
    t.shows = [base, at = t.Find(&SDanData::BaseH)](const SDanData&, int c) {
        return base || c != at ? VCalcShow::Text : VCalcShow::Blank;
    };
    return t;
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

// A side's table of the break points with data: the name and the four values, the height's head
// saying which heights the record holds, the values at one width on the sheet, where the two sides
// keep one width; a value not shown keeps its empty field in the CSV, whose every column name
// ends with a comma, the last one too.
VCalcTable<SDanRec> SideTable(BYTE hMode, int side)
{
    VCalcTable<SDanRec> t = VCalcFieldsTable(SDanRecFields());
    t.numbered = true;
    for (VCalcTableCol<SDanRec>& col : t.cols) {
        if (col.dbl == &SDanRec::Height) col.head = HeightTitle(hMode);
        col = col.Field(t.fields)->kind == VCalcFieldKind::Name ? col.Width(40) : col.Html(6).Width(30, 0);
    }
    t.cols.push_back(VCalcHeadCol<SDanRec>("").Html(0).Align("left").CsvOnly());
    t.alike = {2 - side};
    t.lists = [](const SDanRec& r) { return (r.Flag & SDANREC_DATA) != 0; };
    t.shows = [of = t.ColFields()](const SDanRec& r, int c) {
        const VCalcField<SDanRec>* f = of[static_cast<size_t>(c)];
        if (!f) return VCalcShow::Absent;
        return !f->dbl || Shown(r, f->dbl) ? VCalcShow::Text : VCalcShow::Empty;
    };
    return t;
}

} // namespace

int SDanData::CreateCalcReport(VCalcReport* report)
{
    if (!report || !GetDocMgr()) return 0;
    report->title = report->heading = ReportTitle();
    VCalcReportTable& head = report->AddTable();
    head.TableWidth(HMode == 1 ? "600" : "400");
    if (!VCalcTableReport(*this, HeadTable(HMode), std::vector<const SDanData*>{this}, &head)) return 0;
    for (int side = 0; side < 2; ++side) {
        VCalcReportTable& t = report->AddTable();
        t.caption = side == 0 ? "左断面" : "右断面";
        if (!VCalcTableReport(*this, SideTable(HMode, side), side == 0 ? LData : RData, &t)) return 0;
    }
    return 1;
}

// Form 0 the head, forms 1 and 2 the left and right sides.
int SDanData::CreateCalcSheet(VCalcSheet* sheet, int, int)
{
    VDocMgr* mgr = GetDocMgr();
    if (!sheet || !mgr) return 0;
    sheet->unit = 0.125;
    sheet->forms.resize(3);
    const VCalcTable<SDanData> head = HeadTable(HMode);
    if (!VCalcTableSheet(*this, head, std::vector<const SDanData*>{this}, sheet, 0, 0)) return 0;
    const int dl = head.SheetCol(head.Find(&SDanData::DL)), base = head.SheetCol(head.Find(&SDanData::BaseH));
    // A zero distance's text widens DL's column and the base elevation's alike.
    sheet->Need({{0, dl}, {0, base}}, {0, dl}, mgr->DRndText(0.0));
    if (!VCalcTableSheet(*this, SideTable(HMode, 0), LData, sheet, 1, 0) ||
        !VCalcTableSheet(*this, SideTable(HMode, 1), RData, sheet, 2, 0))
        return 0;
    // Each side's title stands in a row of its own over its column heads.
    for (int side = 0; side < 2; ++side) {
        std::vector<VCalcSheetCell>& head = sheet->forms[static_cast<size_t>(side) + 1].header;
        for (VCalcSheetCell& c : head) c.row = 1;
        head.insert(head.begin(), {0, VCALCSHEET_BASE_IN, side == 0 ? "左断面" : "右断面"});
    }
    return 1;
}
