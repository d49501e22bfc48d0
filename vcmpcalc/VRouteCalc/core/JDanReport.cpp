// The reports of the vertical curve: the parameters, the start and end points and the sampled
// rows, each one table for the CSV, the HTML page and a form of the printed sheet. The sheet
// prints stations in the report's "№" form.

#include "JDanData.h"
#include "RouteReport.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"

#include <vector>

namespace {

template <class R> VCalcColumn<R> StationPrinted(const VCalcColumn<R>& c, CString R::*sta)
{
    return c.SheetText([sta](const R& r, int) { return RoutePrintedStation(r.*sta); });
}

// A column the page heads by the field's grid title, the CSV and the sheet by its short one.
template <class R> VCalcColumn<R> GridHeaded(const VCalcColumn<R>& c)
{
    return c.With([](VCalcColumn<R>& k) { k.head = k.ref->title, k.csvHead = k.sheetHead = k.ref->ReportTitle(); });
}

template <class R> VCalcTable<R> Widths(VCalcTable<R> t, const std::vector<double>& widths)
{
    for (size_t c = 0; c < t.cols.size(); ++c) t.cols[c].width = widths[c];
    return t;
}

// The parameters in one row: on the sheet the two intervals keep one width, and so do the two
// widths; on the page the cant's column is wider.
VCalcTable<JDanStored> Parameters()
{
    VCalcTable<JDanStored> t = Widths(VCalcFieldsTable(JDanPrmFields()), {40, 40, 40, 40, 40});
    t.ColOf(&JDanStored::m_StaPitch).group = t.ColOf(&JDanStored::m_CalcPitch).group = 0;
    t.ColOf(&JDanStored::m_LeftWidth).group = t.ColOf(&JDanStored::m_RightWidth).group = 1;
    for (VCalcColumn<JDanStored>& c : t.cols) c = GridHeaded(c).Html(0, c.dbl == &JDanStored::m_Cant ? "150" : "100");
    t.noData = true;
    return t;
}

// The start and end points under their labels; the end's height is known only once computed.
VCalcTable<JDanPtRec> Ends(const JDanData& d)
{
    VCalcTable<JDanPtRec> t = Widths(VCalcFieldsTable(JDanPtFields(), true), {30, 40, 40, 30, 30});
    VCalcColumn<JDanPtRec>& sta = t.ColOf(&JDanPtRec::m_Sta);
    sta = StationPrinted(sta, &JDanPtRec::m_Sta);
    VCalcColumn<JDanPtRec>& grade = t.ColOf(&JDanPtRec::m_Grade);
    grade = GridHeaded(grade).Html(6);
    t.noData = true;
    t.labelStyle = VCALCSHEET_ROW;
    t.cell = [start = &d.m_Start, calced = (d.m_Flag & JDAN_CALCED) != 0, label = t.FindLabel(),
              height = t.Find(&JDanPtRec::m_H)](const JDanPtRec& r, int c, bool sheet) -> VCalcTableCell {
        if (c == label) return VCalcTableCell::Label(&r == start ? "始点" : "終点");
        if (c == height && &r != start && !calced) return sheet ? VCalcShow::Blank : VCalcShow::Absent;
        return VCalcShow::Text;
    };
    return t;
}

// The sampled rows: a centre-line row's width is written to the CSV but left empty on the page
// and the sheet.
VCalcTable<JDanStakeRec> Rows()
{
    VCalcTable<JDanStakeRec> t = Widths(VCalcFieldsTable(JDanRowFields()), {40, 40, 30, 30, 30});
    t.numbered = true;
    VCalcColumn<JDanStakeRec>& sta = t.ColOf(&JDanStakeRec::m_Sta);
    sta = StationPrinted(sta, &JDanStakeRec::m_Sta);
    VCalcColumn<JDanStakeRec>& dist = t.ColOf(&JDanStakeRec::m_Dist);
    dist = dist.Html(4);
    t.lists = [](const JDanStakeRec& r) { return (r.m_Flag & JDANROW_VALID) != 0; };
    t.cell = [width = t.Find(&JDanStakeRec::m_Width)](const JDanStakeRec& r, int c, bool sheet) -> VCalcTableCell {
        if (c != width || r.m_Kind != JDAN_CENTRE) return VCalcShow::Text;
        return sheet ? VCalcShow::Blank : VCalcShow::CsvBlank;
    };
    return t;
}

} // namespace

int JDanData::CreateCalcReport(VCalcReport* report)
{
    if (!report) return 0;
    *report = VCalcReport(ReportTitle());
    const std::vector<const JDanStored*> self = {this};
    const std::vector<const JDanPtRec*> ends = {&m_Start, &m_End};
    return VCalcTableReport(*this, Parameters(), self, &report->AddTable().TableWidth("550")) &&
           VCalcTableReport(*this, Ends(*this), ends, &report->AddTable()) &&
           VCalcTableReport(*this, Rows(), m_Rows, &report->AddTable());
}

int JDanData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    if (!sheet) return 0;
    // Base widths are eighths of the row height.
    sheet->unit = 0.125;
    sheet->forms.assign(3, VCalcSheetForm());
    const bool heads = shapeOnly != 0;
    const std::vector<const JDanStored*> self = {this};
    const std::vector<const JDanPtRec*> ends = {&m_Start, &m_End};
    return VCalcTableSheet(*this, Parameters(), self, sheet, 0, 0, heads) &&
           VCalcTableSheet(*this, Ends(*this), ends, sheet, 1, 0, heads) &&
           VCalcTableSheet(*this, Rows(), m_Rows, sheet, 2, 0, heads);
}
