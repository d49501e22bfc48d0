// The reports of the clothoid intersections: the curve length and turn side, then the rows, as CSV
// and HTML tables and as the printed sheet. Rows whose input is not in use are left out (the sheet
// keeps their label); an intersection not found is listed without coordinates.

#include "CrossCloData.h"
#include "CrossReportRow.h"

namespace {

using LineRow = VCrossRow<CrossLinePtRec>;

const char* Side(const VCrossCloData& e) { return e.IsLeft() ? "左" : "右"; }

// The curve length's field, and its text.
const VCalcField<CrossCloHead>& Length()
{
    const VCalcFields<CrossCloHead> head = VCrossCloHeadTable();
    return head[head.Find(&CrossCloHead::curveLength)];
}
CString LengthText(VCrossCloData& e) { return VCalcFieldText(e, Length(), static_cast<const CrossCloHead&>(e)); }

void Items(VCrossCloData& e, VCalcReport* report)
{
    VCalcReportTable& items = report->AddItems();
    items.Item(Length().ReportTitle(), LengthText(e), 0, "right").Width("150");
    items.Item("曲線方向", Side(e), 0, "center").Width("150");
}

// The table of either command: the clothoid's A (or A and the circle's radius) and the directions,
// and the distance column, which the sheet has whatever the report has: there the clothoid's row
// shows the curve length.
VCalcTable<LineRow> CloTable(VCrossCloData& e, VCrossCol value, bool distance)
{
    return VCrossTable<CrossLinePtRec>(e, {value, VCrossCol::Angle, VCrossCol::Dist}, {40, 30, 30, 30, 40, 40, 40},
                                       distance ? 3 : 2);
}

// The rows both commands begin with: the IP while the direction is not typed (the sheet keeps its
// label), and the clothoid with its value and direction, on the sheet with its side and length.
std::vector<LineRow> CloRows(VCrossCloData& e, VCrossCol value, const char* ip, const char* clothoid, bool sheet)
{
    std::vector<LineRow> rows;
    const CrossLinePtRec* at = !e.IsCloAngle() ? &e.rows[static_cast<size_t>(e.IpRow())] : nullptr;
    if (at || sheet) rows.push_back(LineRow(ip, at));
    const CString label = sheet ? CString(clothoid) + (e.IsLeft() ? "(左)" : "(右)") : CString(clothoid);
    const LineRow clo = LineRow(label, &e.rows[static_cast<size_t>(e.CloRow())]).Has({value, VCrossCol::Angle});
    rows.push_back(sheet ? clo.Length(LengthText(e)) : clo);
    return rows;
}

} // namespace

// ======================================================================== a clothoid and a line

namespace {

// The clothoid's rows, the line's IP and base point with its direction and the distance to the
// intersection, then the intersection.
std::vector<LineRow> Rows(CrossCloLData& e, bool sheet)
{
    std::vector<LineRow> rows = CloRows(e, VCrossCol::CloA, "IP1", "ｸﾛｿｲﾄﾞ1", sheet);
    const CrossLinePtRec* ip = !e.IsLineAngle() ? &e.rows[CROSSCLOL_ROW_IP2] : nullptr;
    if (ip || sheet) rows.push_back(LineRow("IP2", ip));
    rows.push_back(
        LineRow("直線2", &e.rows[CROSSCLOL_ROW_LINE]).Has({VCrossCol::Angle, VCrossCol::Dist}).Known(e.IsFound()));
    rows.push_back(LineRow("交点", &e.rows[CROSSCLOL_ROW_CROSS]).Coords(e.IsFound()));
    return rows;
}

} // namespace

int CrossCloLData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    Items(*this, report);
    return VCalcTableReport(*this, CloTable(*this, VCrossCol::CloA, true), Rows(*this, false), &report->AddTable());
}

int CrossCloLData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    return VCrossSheet(*this, sheet, CloTable(*this, VCrossCol::CloA, true), Rows(*this, true), angForm, shapeOnly);
}

// ======================================================================== a clothoid and a circle

namespace {

// The clothoid's rows, the circle with its radius in the clothoid's value column, then the
// intersection.
std::vector<LineRow> Rows(CrossCloCData& e, bool sheet)
{
    std::vector<LineRow> rows = CloRows(e, VCrossCol::CloAR, "IP", "ｸﾛｿｲﾄﾞ", sheet);
    rows.push_back(LineRow("円", &e.rows[CROSSCLOC_ROW_CIRCLE]).Has({VCrossCol::CloAR}));
    rows.push_back(LineRow("交点", &e.rows[CROSSCLOC_ROW_CROSS]).Coords(e.IsFound()));
    return rows;
}

} // namespace

int CrossCloCData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    Items(*this, report);
    return VCalcTableReport(*this, CloTable(*this, VCrossCol::CloAR, false), Rows(*this, false), &report->AddTable());
}

int CrossCloCData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    return VCrossSheet(*this, sheet, CloTable(*this, VCrossCol::CloAR, false), Rows(*this, true), angForm, shapeOnly);
}
