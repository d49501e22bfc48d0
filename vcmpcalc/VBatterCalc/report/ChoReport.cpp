// The CSV and HTML tables and the printed list "丁張計算" of the batter-board calculations: the
// point table of the slope line, the direction (and gradient) where the plan points are laid off,
// the level data at A, the sighting of the extension point, the target observation and the
// correction; the printed list also the set-up points A, B and the instrument point.

#include "ChoData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCoveRound.h"

#include <string>

namespace {

constexpr double kSlopeLimit = 10000000.0;

// The printed sheet's base width of a single value: the direction and the gradient their own.
double ChoSheetWidth(const VCalcField<ChoValues>& f)
{
    if (f.dbl == &ChoValues::m_DirAng) return 30;
    return f.dbl == &ChoValues::m_SlopeX ? 90 : 60;
}

// The printed list's titles of a point table.
std::vector<CString> ChoSheetTitles(const VCalcFields<ChoPoint>& fields)
{
    std::vector<CString> titles;
    for (int c = 0; c < fields.Columns(); ++c) titles.push_back(fields[fields.Column(c)].ReportTitle());
    return titles;
}

} // namespace

CString VChoSlopeText(const double& v)
{
    CString s;
    VCoveRoundDoubleToText(v, -kSlopeLimit, kSlopeLimit, 1, 15, s);
    return s;
}

double VChoSlopeRead(const CString& text)
{
    double v = 0.0;
    VCoveRoundTextToDouble(text, -kSlopeLimit, kSlopeLimit, 15, v);
    return v;
}

int ChoData::CreateCalcReport(VCalcReport* report)
{
    if (!report) return 0;
    *report = VCalcReport(ReportTitle());
    VCalcReportTable& t = report->AddTable();
    const VCalcFields<ChoPoint> line = LineFields();
    for (int c = 0; c < line.Columns(); ++c) VCalcFieldReportCol(t, line[line.Column(c)]);
    for (int i = 0; i < static_cast<int>(m_Pt.size()); ++i) {
        t.Row().Text(Label(true, i));
        for (int c = 1; c < line.Columns(); ++c) {
            const VCalcField<ChoPoint>& f = line[line.Column(c)];
            if (LineHas(i, f))
                t.Text(VCalcFieldText(*this, f, m_Pt[static_cast<size_t>(i)]));
            else
                t.Absent();
        }
    }
    // Each group of single values: one row under its titles.
    for (int group : {CHO_VALUES_DIR, CHO_VALUES_LEVEL, CHO_VALUES_SIGHT, CHO_VALUES_TARGET, CHO_VALUES_HOSEI}) {
        const VCalcFields<ChoValues> values = Values(group);
        if (values.Columns() == 0) continue;
        VCalcReportTable& v = report->AddTable();
        int width = 0;
        for (int c = 0; c < values.Columns(); ++c) width += values[values.Column(c)].width;
        v.TableWidth(CString(std::to_string(width).c_str()));
        for (int c = 0; c < values.Columns(); ++c) {
            const VCalcField<ChoValues>& f = *VChoPrintField(values[values.Column(c)]);
            v.Col(f.ReportTitle(), 0, "right").Width(std::to_string(f.width).c_str());
        }
        v.Row();
        for (int c = 0; c < values.Columns(); ++c)
            v.Text(
                VCalcFieldText(*this, *VChoPrintField(values[values.Column(c)]), static_cast<const ChoValues&>(*this)));
    }
    return 1;
}

int ChoData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    if (!sheet) return 0;
    const bool laidOff = Plan1Idx() > 0;
    sheet->unit = 0.125;
    sheet->forms.clear();
    // Each form: its base widths, header texts (an empty one leaves the column without) and rows.
    auto form = [&](std::vector<double> widths, std::vector<CString> titles, int count) {
        sheet->forms.emplace_back();
        VCalcSheetForm& f = sheet->forms.back();
        f.baseWidths = std::move(widths);
        if (shapeOnly) return sheet->FormNum() - 1;
        f.Head(titles.begin(), titles.end());
        for (int k = 0; k < count; ++k) f.AddRecord(k);
        return sheet->FormNum() - 1;
    };
    // A form of one group of single values, with the cells of its one row.
    const auto values = [&](int group, std::vector<double> widths = {}, std::vector<CString> titles = {}) {
        const VCalcFields<ChoValues> defs = Values(group);
        const int n = defs.Columns();
        if (n == 0) return -1;
        for (int k = 0; k < n; ++k) {
            const VCalcField<ChoValues>& d = defs[defs.Column(k)];
            widths.insert(widths.begin() + k, ChoSheetWidth(d));
            titles.insert(titles.begin() + k, d.ReportTitle());
        }
        const int f = form(widths, titles, 1);
        for (int k = 0; !shapeOnly && k < n; ++k) {
            const VCalcField<ChoValues>& d = *VChoPrintField(defs[defs.Column(k)]);
            sheet->AddFit(f, 0, k, VCALCSHEET_NUMBER,
                          VCalcFieldText(*this, d, static_cast<const ChoValues&>(*this), angForm + 10));
        }
        return f;
    };
    std::vector<double> widths = {30, 40, 30, 30, 30};
    if (laidOff) widths.push_back(30);
    const int points = form(widths, ChoSheetTitles(LineFields()), static_cast<int>(m_Pt.size()));
    values(CHO_VALUES_DIR);
    const int level = values(CHO_VALUES_LEVEL, {75}, {"A点→B点の器械点位置"});
    const int refs = form({30, 40, 30, 30, 60}, ChoSheetTitles(VChoRefFields()), 3);
    for (int group : {CHO_VALUES_SIGHT, CHO_VALUES_TARGET, CHO_VALUES_HOSEI}) values(group);
    if (shapeOnly) return 1;

    // The coordinate columns widen together; labels and the side text keep their widths.
    const auto put = [sheet](int f, int r, int c, int style, const CString& text) {
        sheet->AddInGroups(f, r, c, style, text, {{2, 3}});
    };
    // The rows of a point table: the label, the name, and each value its cell shows.
    const auto cells = [&](int f, bool line, const VCalcFields<ChoPoint>& fields, const ChoPoint* pts, int count) {
        for (int r = 0; r < count; ++r) {
            put(f, r, 0, VCALCSHEET_ROW, Label(line, r));
            for (int c = 1; c < fields.Columns(); ++c) {
                const VCalcField<ChoPoint>& d = fields[fields.Column(c)];
                if (VCalcFieldIsText(d.kind))
                    put(f, r, c, VCALCSHEET_NAME, VCalcFieldText(*this, d, pts[r]));
                else if (Shows(line, r, d))
                    put(f, r, c, VCALCSHEET_NUMBER, VCalcFieldText(*this, d, pts[r]));
            }
        }
    };
    cells(points, true, LineFields(), m_Pt.data(), static_cast<int>(m_Pt.size()));
    sheet->Add(level, 0, 3, VCALCSHEET_ROW, (m_InFlag & CHO_LEFT) ? "左" : "右");
    cells(refs, false, VChoRefFields(), m_RefPt, 3);
    return 1;
}
