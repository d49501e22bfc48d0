// The division reports: the two base points with the radius (on an arc) and the count, then the
// division points; as CSV and HTML tables and as the printed sheet, whose first form also gives
// the chord direction (or the radius) and the length of one part.

#include "ShiftData.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"

namespace {

CString Int(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

// The division points, numbered on the sheet, their coordinates at one width. They are computed
// ones, so every cell shows (and is fitted) whatever the row's flags.
VCalcTable<DivPtPoint> DivPoints()
{
    VCalcTable<DivPtPoint> t;
    t.fields = DivPtPoint::Table();
    t.numbered = true;
    t.cols = {VCalcCounterCol<DivPtPoint>("番号").Width(30).SheetOnly(), VCalcCol(&DivPtPoint::Name).Width(30),
              VCalcCol(&DivPtPoint::X).Width(30, 0), VCalcCol(&DivPtPoint::Y).Width(30, 0)};
    t.shows = [](const DivPtPoint&, int) { return VCalcShow::Text; };
    return t;
}

// A column of the base points' form holding one text.
VCalcColumn<VMoveBaseRec> Fixed(const char* head, const CString& text)
{
    return VCalcHeadCol<VMoveBaseRec>(head).Width(30).Text([text](const VMoveBaseRec&, int) { return text; });
}

} // namespace

int DivPtData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    BaseTable(report, "分割数", 8, Int(DivNum[0]));
    return VCalcTableReport(*this, DivPoints(), Rows, &report->AddTable());
}

int DivPtData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->unit = 0.125;
    sheet->forms.assign(2, VCalcSheetForm());
    VCalcTable<VMoveBaseRec> given = BaseForm();
    given.cols.push_back(Fixed("分割数", Int(DivNum[0])));
    given.cols.push_back(Fixed("分割距離", DText(Step())));
    return VCalcTableSheet(*this, given, Base, sheet, 0, angForm + 10, shapeOnly != 0) &&
           VCalcTableSheet(*this, DivPoints(), Rows, sheet, 1, 0, shapeOnly != 0);
}
