// The perpendicular-foot reports: the curve direction (curves), the parameters, the fixed points
// and one row per given point, as CSV and HTML tables and as the printed sheet. The three
// calculations differ only in the curve's parameter and in what their end point shows.

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VGeom.h"
#include "VertData.h"

namespace {

const char* SideText(const VVertData& e) { return e.IsLeft() ? "左" : "右"; }

bool IsCell(const VCalcField<VertPtRec>& f) { return f.HasColumn() && f.kind != VCalcFieldKind::Label; }

// The calculation's own values: the stake interval, and on a curve its radius or parameter, each
// under its calculation's title.
using StoredF = VCalcField<VVertStored>;
constexpr StoredF kInterval =
    StoredF::Value("測点間隔", VCalcFieldKind::Dist, &VVertStored::interval, VCALCFIELD_NOTSTORED);
StoredF ParamField(const char* title)
{
    return StoredF::Value(title, VCalcFieldKind::Dist, &VVertStored::param, VCALCFIELD_NOTSTORED);
}
CString StoredText(VVertData& e, const StoredF& f) { return VCalcFieldText(e, f, static_cast<const VVertStored&>(e)); }

} // namespace

// A point row's text in the reports: the foot's station as its label.
CString VVertData::CellText(const VCalcField<VertPtRec>& f, const VertPtRec& r, int angleMode)
{
    return f.str == &VertPtRec::station ? VVertStationLabel(r.station) : VCalcFieldText(*this, f, r, angleMode);
}

namespace {} // namespace

int VVertData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    if (HasCurve()) report->AddItems().Item("曲線方向", SideText(*this), 6, "center");

    VCalcReportTable& prm = report->AddTable();
    const StoredF paramField = ParamField(ParamTitle());
    prm.Col(kInterval.title, 6, "right");
    if (HasCurve()) prm.Col(paramField.title, 6, "right");
    prm.TableWidth(HasCurve() ? "280" : "140");
    prm.Row().Text(StoredText(*this, kInterval));
    if (HasCurve()) prm.Text(StoredText(*this, paramField));

    VCalcReportTable& pts = VVertFixReportTable(report, *this, *this, "始点");
    if (HasCurve()) {
        const VertFixPt& e = fix[VERT_FIX_END];
        // Its name and station, then its position once shown, and its direction where it has one.
        pts.Row().Text("終点");
        VVertFixRowCells(pts, *this, e, [this](const VCalcFieldDesc& f) {
            if (VCalcFieldIsText(f.kind)) return VCalcShow::Text;
            if (!IsEndShown()) return VCalcShow::Blank;
            return f.kind != VCalcFieldKind::Angle || HasEndAngle() ? VCalcShow::Text : VCalcShow::Absent;
        });
        if (!IsEndShown()) {
            // The CSV keeps the end's station as typed, plus part and all.
            pts.rows.back().htmlOnly = true;
            pts.Row().Text("終点").Text(e.name).Text(CString("№") + e.station);
            pts.rows.back().csvOnly = true;
        }
    }

    // The given points, their feet once computed.
    VCalcReportTable& res = report->AddTable();
    res.NumberCol();
    const VCalcFields<VertPtRec> t = VVertRowTable();
    for (const VCalcField<VertPtRec>& f : t)
        if (IsCell(f)) VCalcFieldReportCol(res, f);
    for (size_t i = 0; i < rows.size(); ++i) {
        const VertPtRec& r = rows[i];
        if (!r.IsGiven()) continue;
        res.NumberedRow(i);
        for (const VCalcField<VertPtRec>& f : t)
            if (IsCell(f)) res.TextIf(t.Shows(f, r), CellText(f, r));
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
    const StoredF paramField = ParamField(ParamTitle());
    if (HasCurve()) {
        prm.header.push_back({0, VCALCSHEET_HEAD, "曲線方向"});
        prm.header.push_back({2, VCALCSHEET_HEAD, paramField.title});
    }
    prm.header.push_back({c0, VCALCSHEET_HEAD, kInterval.title});
    prm.main = {0};
    if (HasCurve()) {
        put(0, 0, 0, VCALCSHEET_ROW, SideText(*this));
        put(0, 0, 2, VCALCSHEET_NUMBER, StoredText(*this, paramField));
    }
    put(0, 0, c0, VCALCSHEET_NUMBER, StoredText(*this, kInterval));

    const char* const labels[] = {"IP", "始点", "終点"};
    VVertFixSheetForm(sheet, 1, *this, *this, angForm, labels, [this](int row) {
        const bool end = row == VERT_FIX_END;
        return VVertFixSheetRow{VVertStationLabel(fix[static_cast<size_t>(row)].station), !end || IsEndShown(),
                                row == VERT_FIX_START || (end && HasEndAngle())};
    });
    auto angle = [this, angForm](const double& a) { return AText(a, angForm + 10); };

    // The report's columns, then the direction from the foot to the point.
    const VCalcFields<VertPtRec> t = VVertRowTable();
    std::vector<const char*> cols;
    for (const VCalcField<VertPtRec>& f : t)
        if (IsCell(f)) cols.push_back(f.ReportTitle());
    cols.push_back("方向角");
    pts.Head(cols.begin(), cols.end());
    for (size_t i = 0; i < rows.size(); ++i) {
        const VertPtRec& r = rows[i];
        if (!r.IsGiven()) continue;
        // A given row without results still takes its place, so the records count the given rows.
        const int k = pts.AddRecord(static_cast<int>(i));
        int c = 0;
        for (const VCalcField<VertPtRec>& f : t) {
            if (!IsCell(f)) continue;
            if (t.Shows(f, r))
                put(2, k, c, VCalcFieldIsText(f.kind) ? VCALCSHEET_NAME : VCALCSHEET_NUMBER,
                    CellText(f, r, angForm + 10));
            ++c;
        }
        if (r.IsDone()) put(2, k, c, VCALCSHEET_NUMBER, angle(VGetAngle(r.fx, r.fy, r.x, r.y)));
    }
    return 1;
}
