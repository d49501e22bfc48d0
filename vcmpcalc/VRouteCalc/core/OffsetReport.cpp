// The reports of the offsets: the baseline (IP and origin) and the points, each one table for the
// CSV, the HTML page and a form of the printed sheet.

#include "OffsetData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"

#include <memory>
#include <vector>

namespace {

// The baseline under its labels, the radius standing for an arc only: the IP is a point with an
// arc's radius, the origin a point with its direction; the direction-angle form has no IP beyond
// its label. On the sheet X and Y keep one width.
VCalcTable<OffsetPtRec> Baseline(const OffsetData& d)
{
    const bool arc = d.Form() == OffsetForm::Arc;
    const bool noIP = d.Form() == OffsetForm::DirAngle;
    VCalcTable<OffsetPtRec> t = VCalcFieldsTable(OffsetBaseFields(), true);
    if (!arc) t.cols.pop_back();
    const double widths[] = {40, 40, 30, 30, 30, 30};
    const int x = t.Find(&OffsetPtRec::m_X), y = t.Find(&OffsetPtRec::m_Y);
    for (size_t c = 0; c < t.cols.size(); ++c) {
        const int col = static_cast<int>(c);
        t.cols[c] = t.cols[c].Width(widths[c], col == x || col == y ? 0 : -1);
    }
    const int label = t.FindLabel();
    t.cols[label] = t.cols[label].Html(0, "90");
    t.noData = true;
    t.labelStyle = VCALCSHEET_ROW;
    const int dir = t.Find(&OffsetPtRec::m_A), radius = t.Find(&OffsetPtRec::m_B);
    // The radius, measured first (the IP's row), widens the direction's column with its own.
    auto values = std::make_shared<std::vector<int>>(std::vector<int>{dir, radius});
    t.cell = [ip = &d.m_IP, noIP, label, dir, radius, values](const OffsetPtRec& r, int c, bool) -> VCalcTableCell {
        if (c == label) return VCalcTableCell::Label(&r == ip ? "IP" : "基線の原点");
        if (&r == ip && noIP) return VCalcShow::Blank;
        if (c == radius) {
            if (&r != ip) return VCalcShow::Absent;
            VCalcTableCell cell;
            cell.group = values.get();
            return cell;
        }
        if (c == dir && &r == ip) return VCalcShow::Absent;
        return VCalcShow::Text;
    };
    return t;
}

// The points with a position, their results once computed; the offset unsigned where the
// calculation says so. On the sheet X and Y keep one width, and so do the two results.
VCalcTable<OffsetPtRec> Points(OffsetData& d)
{
    VCalcTable<OffsetPtRec> t = VCalcFieldsTable(OffsetPtFields());
    t.numbered = true;
    const double widths[] = {40, 30, 30, 30, 30};
    const int groups[] = {-1, 0, 0, 1, 1};
    for (size_t c = 0; c < t.cols.size(); ++c) t.cols[c] = t.cols[c].Width(widths[c], groups[c]);
    VCalcColumn<OffsetPtRec>& offset = t.ColOf(&OffsetPtRec::m_B);
    offset = offset.Text([&d, f = offset.ref](const OffsetPtRec& r, int) { return d.PtText(*f, r); });
    t.lists = [](const OffsetPtRec& r) { return (r.m_Flag & OFFSETPT_HASXY) != 0; };
    t.shows = [fields = t.ColFields(), pf = t.fields](const OffsetPtRec& r, int c) {
        return pf.Shows(*fields[static_cast<size_t>(c)], r) ? VCalcShow::Text : VCalcShow::Absent;
    };
    return t;
}

} // namespace

int OffsetData::CreateCalcReport(VCalcReport* report)
{
    if (!report) return 0;
    *report = VCalcReport(ReportTitle());
    std::vector<const OffsetPtRec*> base = {&m_IP, &m_Org};
    if (Form() == OffsetForm::DirAngle) base.erase(base.begin());
    return VCalcTableReport(*this, Baseline(*this), base, &report->AddTable()) &&
           VCalcTableReport(*this, Points(*this), m_PtList, &report->AddTable());
}

int OffsetData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    if (!sheet) return 0;
    // Base widths are eighths of the row height.
    sheet->unit = 0.125;
    sheet->forms.assign(2, VCalcSheetForm());
    const std::vector<const OffsetPtRec*> base = {&m_IP, &m_Org};
    return VCalcTableSheet(*this, Baseline(*this), base, sheet, 0, 10 + angForm, shapeOnly != 0) &&
           VCalcTableSheet(*this, Points(*this), m_PtList, sheet, 1, 0, shapeOnly != 0);
}
