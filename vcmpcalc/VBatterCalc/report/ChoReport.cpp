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

// The columns of a point table, the row label's included.
template <class T> void ChoReportHead(T& t, const VCalcFields<ChoPoint>& fields)
{
    for (int c = 0; c < fields.Columns(); ++c) VCalcFieldReportCol(t, fields[fields.Column(c)]);
}

// The printed list's titles of a point table; it writes the set-up's distance with 器械 where the
// grid writes 機械.
std::vector<CString> ChoSheetTitles(const VCalcFields<ChoPoint>& fields)
{
    std::vector<CString> titles;
    for (int c = 0; c < fields.Columns(); ++c) {
        const VCalcField<ChoPoint>& f = fields[fields.Column(c)];
        titles.push_back(f.dbl == &ChoPoint::Dist ? "器械点からの距離" : f.title);
    }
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
    const bool laidOff = Plan1Idx() > 0;
    *report = VCalcReport(ReportTitle());
    VCalcReportTable& t = report->AddTable();
    ChoReportHead(t, LineFields());
    const std::vector<ChoRowDef>& rows = Rows();
    for (size_t i = 0; i < m_Pt.size(); ++i) {
        const ChoPt& p = m_Pt[i];
        t.Row().Text(rows[i].label).Text(p.Name).Text(ZText(p.X)).Text(ZText(p.Y));
        if (rows[i].hasHeight)
            t.Text(ZText(p.H));
        else
            t.Absent();
        if (!laidOff) continue;
        if (rows[i].hasWidth)
            t.Text(DText(p.W));
        else
            t.Absent();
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
            v.Col(f.title, 0, "right").Width(std::to_string(f.width).c_str());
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
    const std::vector<ChoRowDef>& rows = Rows();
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
            titles.insert(titles.begin() + k, VChoSheetTitle(d));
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
    for (size_t i = 0; i < m_Pt.size(); ++i) {
        const ChoPt& p = m_Pt[i];
        const int r = static_cast<int>(i);
        put(points, r, 0, VCALCSHEET_ROW, rows[i].label);
        put(points, r, 1, VCALCSHEET_NAME, p.Name);
        if (!p.IsPresent()) continue;
        put(points, r, 2, VCALCSHEET_NUMBER, ZText(p.X));
        put(points, r, 3, VCALCSHEET_NUMBER, ZText(p.Y));
        if (rows[i].hasHeight) put(points, r, 4, VCALCSHEET_NUMBER, ZText(p.H));
        if (rows[i].hasWidth) put(points, r, 5, VCALCSHEET_NUMBER, DText(p.W));
    }
    sheet->Add(level, 0, 3, VCALCSHEET_ROW, (m_InFlag & CHO_LEFT) ? "左" : "右");
    for (int k = 0; k < 3; ++k) {
        const ChoRefPt& p = m_RefPt[k];
        put(refs, k, 0, VCALCSHEET_ROW, kChoRefLabels[k]);
        put(refs, k, 1, VCALCSHEET_NAME, p.Name);
        if (k != CHO_REF_B || p.IsData()) {
            put(refs, k, 2, VCALCSHEET_NUMBER, ZText(p.X));
            put(refs, k, 3, VCALCSHEET_NUMBER, ZText(p.Y));
        }
        if (k != CHO_REF_I && p.IsData()) put(refs, k, 4, VCALCSHEET_NUMBER, DText(p.Dist));
    }
    return 1;
}
