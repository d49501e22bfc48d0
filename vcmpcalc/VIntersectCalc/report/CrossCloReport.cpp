// The reports of the clothoid intersections: the curve length and turn side, then the rows, as CSV
// and HTML tables and as the printed sheet. Rows whose input is not in use are left out (the sheet
// keeps their label); an intersection not found is listed without coordinates.

#include "CrossCloData.h"
#include "CrossReportRow.h"

#include <functional>

namespace {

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

// The sheet of either command: its form, then (unless shapeOnly) the records both begin with, the
// IP (its label alone while the direction is typed) and the clothoid with its side, A, direction
// and curve length in the distance column; the widths measure them, the rows in use and what more
// measures (reading the rows then). The command adds its records after these.
VCrossLineCols CloSheet(VCrossCloData& e, VCalcSheet* sheet, VCrossCol value, int angForm, bool shapeOnly,
                        const char* ip, const char* clothoid,
                        std::function<void(const VCrossLineCols&, const VCrossWiden&)> more)
{
    const VCrossLineCols c{e, {value, VCrossCol::Angle, VCrossCol::Dist}, angForm};
    VCrossSheetForm(sheet, {40, 30, 30, 30, 40, 40, 40}, c.cols);
    if (shapeOnly) return c;
    const CrossCloPtRec& clo = e.rows[static_cast<size_t>(e.CloRow())];
    const int lengthCol = c.SheetCol(VCrossCol::Dist);
    VCrossSheetPoint(e, sheet, 0, ip, !e.IsCloAngle() ? &e.rows[static_cast<size_t>(e.IpRow())] : nullptr, true);
    VCrossSheetPoint(e, sheet, 1, CString(clothoid) + (e.IsLeft() ? "(左)" : "(右)"), &clo, true);
    c.Put(sheet, 1, value, clo);
    c.Put(sheet, 1, VCrossCol::Angle, clo);
    sheet->Add(0, 1, lengthCol, VCALCSHEET_NUMBER, LengthText(e));
    sheet->widen = [&e, c, value, lengthCol, more](const double& h, std::vector<std::vector<double>>* widths) {
        const VCrossWiden w{e, &(*widths)[0], h};
        for (int i = 0; i < static_cast<int>(e.rows.size()); ++i)
            if (i == e.ResultRow() ? e.IsFound() : e.IsUsed(i)) w.Point(e.rows[static_cast<size_t>(i)]);
        const CrossCloPtRec& k = e.rows[static_cast<size_t>(e.CloRow())];
        c.Widen(w, value, k);
        c.Widen(w, VCrossCol::Angle, k);
        w.Value(lengthCol, LengthText(e));
        more(c, w);
    };
    return c;
}

} // namespace

int CrossCloLData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    Items(*this, report);
    const VCrossLineCols c{*this, {VCrossCol::CloA, VCrossCol::Angle, VCrossCol::Dist}};
    VCalcReportTable& t = VCrossPointTable(report, c.cols);
    const CrossCloPtRec& clo = rows[CROSSCLOL_ROW_CLO];
    const CrossCloPtRec& line = rows[CROSSCLOL_ROW_LINE];
    if (!IsCloAngle()) VCrossPointRow(*this, t, "IP1", rows[CROSSCLOL_ROW_IP1], true).Absent(3);
    VCrossPointRow(*this, t, "ｸﾛｿｲﾄﾞ1", clo, true)
        .Text(c.Text(VCrossCol::CloA, clo))
        .Text(c.Text(VCrossCol::Angle, clo))
        .Absent();
    if (!IsLineAngle()) VCrossPointRow(*this, t, "IP2", rows[CROSSCLOL_ROW_IP2], true).Absent(3);
    VCrossPointRow(*this, t, "直線2", line, true).Absent().Text(c.Text(VCrossCol::Angle, line));
    t.TextOrEmpty(IsFound(), c.Text(VCrossCol::Dist, line));
    VCrossPointRow(*this, t, "交点", rows[CROSSCLOL_ROW_CROSS], IsFound()).Absent(3);
    return 1;
}

int CrossCloLData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    const CrossCloPtRec& line = rows[CROSSCLOL_ROW_LINE];
    const auto more = [this](const VCrossLineCols& c, const VCrossWiden& w) {
        c.Widen(w, VCrossCol::Angle, rows[CROSSCLOL_ROW_LINE]);
        c.Widen(w, VCrossCol::Dist, rows[CROSSCLOL_ROW_LINE]);
    };
    const VCrossLineCols c = CloSheet(*this, sheet, VCrossCol::CloA, angForm, shapeOnly, "IP1", "ｸﾛｿｲﾄﾞ1", more);
    if (shapeOnly) return 1;
    VCrossSheetPoint(*this, sheet, 2, "IP2", !IsLineAngle() ? &rows[CROSSCLOL_ROW_IP2] : nullptr, true);
    VCrossSheetPoint(*this, sheet, 3, "直線2", &line, true);
    c.Put(sheet, 3, VCrossCol::Angle, line);
    if (IsFound()) c.Put(sheet, 3, VCrossCol::Dist, line);
    VCrossSheetPoint(*this, sheet, 4, "交点", &rows[CROSSCLOL_ROW_CROSS], IsFound());
    return 1;
}

int CrossCloCData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    Items(*this, report);
    const VCrossLineCols c{*this, {VCrossCol::CloAR, VCrossCol::Angle}};
    VCalcReportTable& t = VCrossPointTable(report, c.cols);
    const CrossCloPtRec& clo = rows[CROSSCLOC_ROW_CLO];
    const CrossCloPtRec& circle = rows[CROSSCLOC_ROW_CIRCLE];
    if (!IsCloAngle()) VCrossPointRow(*this, t, "IP", rows[CROSSCLOC_ROW_IP], true).Absent(2);
    VCrossPointRow(*this, t, "ｸﾛｿｲﾄﾞ", clo, true)
        .Text(c.Text(VCrossCol::CloAR, clo))
        .Text(c.Text(VCrossCol::Angle, clo));
    VCrossPointRow(*this, t, "円", circle, true).Text(c.Text(VCrossCol::CloAR, circle)).Absent();
    VCrossPointRow(*this, t, "交点", rows[CROSSCLOC_ROW_CROSS], IsFound()).Absent(2);
    return 1;
}

int CrossCloCData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    const CrossCloPtRec& circle = rows[CROSSCLOC_ROW_CIRCLE];
    const auto more = [this](const VCrossLineCols& c, const VCrossWiden& w) {
        c.Widen(w, VCrossCol::CloAR, rows[CROSSCLOC_ROW_CIRCLE]);
    };
    const VCrossLineCols c = CloSheet(*this, sheet, VCrossCol::CloAR, angForm, shapeOnly, "IP", "ｸﾛｿｲﾄﾞ", more);
    if (shapeOnly) return 1;
    VCrossSheetPoint(*this, sheet, 2, "円", &circle, true);
    c.Put(sheet, 2, VCrossCol::CloAR, circle);
    VCrossSheetPoint(*this, sheet, 3, "交点", &rows[CROSSCLOC_ROW_CROSS], IsFound());
    return 1;
}
