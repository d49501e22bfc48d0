// The perpendicular-foot reports: the curve direction (curves), the parameters, the fixed points
// and one row per given point, as CSV and HTML tables and as the printed sheet. The three
// calculations differ only in the curve's parameter and in what their end point shows.

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VGeom.h"
#include "VertData.h"

namespace {

const char* SideText(const VVertData& e) { return e.IsLeft() ? "左" : "右"; }

} // namespace

int VVertData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    if (HasCurve()) report->AddItems().Item("曲線方向", SideText(*this), 6, "center");

    VCalcReportTable& prm = report->AddTable();
    prm.Col("測点間隔", 6, "right");
    if (HasCurve()) prm.Col(ParamTitle(), 6, "right");
    prm.TableWidth(HasCurve() ? "280" : "140");
    prm.Row().Text(DText(interval));
    if (HasCurve()) prm.Text(DText(param));

    VCalcReportTable& pts = VVertFixReportTable(report, *this, *this, "始点");
    if (HasCurve()) {
        const VertFixPt& e = fix[VERT_FIX_END];
        pts.Row().Text("終点").Text(e.name).Text(VVertStationLabel(e.station));
        if (!IsEndShown()) {
            // The CSV keeps the end's station as typed, plus part and all.
            pts.Blank(3);
            pts.rows.back().htmlOnly = true;
            pts.Row().Text("終点").Text(e.name).Text(CString("№") + e.station);
            pts.rows.back().csvOnly = true;
        } else {
            pts.Text(ZText(e.x)).Text(ZText(e.y));
            if (HasEndAngle())
                pts.Text(AText(e.angle));
            else
                pts.Absent();
        }
    }

    VCalcReportTable& res = report->AddTable();
    res.NumberCol().Col("測点名", 0, "left").Col("X座標", 3, "right").Col("Y座標", 3, "right");
    res.Col("距離", 4, "right").Col("測点", 0, "left").Col("垂線", 4, "right");
    res.Col("X座標", 3, "right").Col("Y座標", 3, "right");
    for (size_t i = 0; i < rows.size(); ++i) {
        const VertPtRec& r = rows[i];
        if (!r.IsGiven()) continue;
        res.NumberedRow(i).Text(r.name).Text(ZText(r.x)).Text(ZText(r.y));
        if (!r.IsDone()) {
            res.Blank(5);
            continue;
        }
        res.Text(DText(r.dist)).Text(VVertStationLabel(r.station)).Text(DText(r.offset));
        res.Text(ZText(r.fx)).Text(ZText(r.fy));
    }
    return 1;
}

int VVertData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->unit = 0.125;
    sheet->forms.assign(3, VCalcSheetForm());
    VCalcSheetForm& prm = sheet->forms[0];
    VCalcSheetForm& pts = sheet->forms[2];
    prm.baseWidths = HasCurve() ? std::vector<double>{40, 40, 40} : std::vector<double>{40};
    sheet->forms[1].baseWidths = {30, 40, 40, 30, 30, 30};
    pts.baseWidths = {40, 30, 30, 30, 40, 30, 30, 30, 30};
    if (shapeOnly) return 1;
    const int c0 = HasCurve() ? 1 : 0;
    // Every printed text widens its column; the four coordinates of the points and their feet
    // share one width.
    const std::vector<std::vector<int>> groups[3] = {{}, {}, {{1, 2, 6, 7}}};
    auto put = [sheet, &groups](int f, int k, int col, int style, const CString& text) {
        sheet->AddInGroups(f, k, col, style, text, groups[f]);
    };
    if (HasCurve()) {
        prm.header.push_back({0, VCALCSHEET_HEAD, "曲線方向"});
        prm.header.push_back({2, VCALCSHEET_HEAD, ParamTitle()});
    }
    prm.header.push_back({c0, VCALCSHEET_HEAD, "測点間隔"});
    prm.main = {0};
    if (HasCurve()) {
        put(0, 0, 0, VCALCSHEET_ROW, SideText(*this));
        put(0, 0, 2, VCALCSHEET_NUMBER, DText(param));
    }
    put(0, 0, c0, VCALCSHEET_NUMBER, DText(interval));

    const char* const labels[] = {"IP", "始点", "終点"};
    VVertFixSheetForm(sheet, 1, *this, *this, angForm, labels, [this](int row) {
        const bool end = row == VERT_FIX_END;
        return VVertFixSheetRow{VVertStationLabel(fix[static_cast<size_t>(row)].station), !end || IsEndShown(),
                                row == VERT_FIX_START || (end && HasEndAngle())};
    });
    auto angle = [this, angForm](const double& a) { return AText(a, angForm + 10); };

    const char* const cols[] = {"測点名", "X座標", "Y座標", "距離", "測点", "垂線", "X座標", "Y座標", "方向角"};
    pts.Head(cols);
    for (size_t i = 0; i < rows.size(); ++i) {
        const VertPtRec& r = rows[i];
        if (!r.IsGiven()) continue;
        // A given row without results still takes its place, so the records count the given rows.
        const int k = pts.AddRecord(static_cast<int>(i));
        put(2, k, 0, VCALCSHEET_NAME, r.name);
        put(2, k, 1, VCALCSHEET_NUMBER, ZText(r.x));
        put(2, k, 2, VCALCSHEET_NUMBER, ZText(r.y));
        if (r.IsDone()) {
            put(2, k, 3, VCALCSHEET_NUMBER, DText(r.dist));
            put(2, k, 4, VCALCSHEET_NAME, VVertStationLabel(r.station));
            put(2, k, 5, VCALCSHEET_NUMBER, DText(r.offset));
            put(2, k, 6, VCALCSHEET_NUMBER, ZText(r.fx));
            put(2, k, 7, VCALCSHEET_NUMBER, ZText(r.fy));
            put(2, k, 8, VCALCSHEET_NUMBER, angle(VGetAngle(r.fx, r.fy, r.x, r.y)));
        }
    }
    return 1;
}
