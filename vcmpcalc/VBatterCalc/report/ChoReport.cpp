// The CSV and HTML tables and the printed list "丁張計算" of the batter-board calculations: the
// point table of the slope line, the direction (and gradient) where the plan points are laid off,
// the level data at A, the sighting of the extension point, the target observation and the
// correction; the printed list also the set-up points A, B and the instrument point.

#include "ChoData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VCoveRound.h"

#include <string>
#include <vector>

namespace {

constexpr double kSlopeLimit = 10000000.0;

// A point table: the label, the name and the position, then the row's own values, X and Y at one
// sheet width. The report shows the values a row has; the sheet always the name, and a value once
// its cell shows it.
VCalcTable<ChoPoint> ChoPointTable(ChoData& e, bool line, const std::vector<double>& widths)
{
    VCalcTable<ChoPoint> t = VCalcFieldsTable(line ? e.LineFields() : VChoRefFields(), true);
    const std::vector<const VCalcField<ChoPoint>*> of = t.ColFields();
    for (size_t c = 0; c < t.cols.size() && c < widths.size(); ++c) {
        const bool xy = of[c]->dbl == &ChoPoint::X || of[c]->dbl == &ChoPoint::Y;
        t.cols[c] = t.cols[c].Width(widths[c], xy ? 0 : -1);
    }
    const ChoPoint* first = line ? e.m_Pt.data() : e.m_RefPt;
    t.labelStyle = VCALCSHEET_ROW;
    t.cell = [&e, line, first, of](const ChoPoint& r, int c, bool sheet) -> VCalcTableCell {
        const int row = static_cast<int>(&r - first);
        const VCalcField<ChoPoint>& f = *of[static_cast<size_t>(c)];
        if (f.kind == VCalcFieldKind::Label) return VCalcTableCell::Label(e.Label(line, row));
        if (!sheet) return e.LineHas(row, f) ? VCalcShow::Text : VCalcShow::Absent;
        return VCalcFieldIsText(f.kind) || e.Shows(line, row, f) ? VCalcShow::Text : VCalcShow::Blank;
    };
    return t;
}

// A group of single values: one row, each value under the field the reports take for it and at
// the field's width, the sheet heading it as the grid does, the direction and the gradient at
// widths of their own; the level data also say on the sheet which side of A to B the instrument
// stands.
VCalcTable<ChoValues> ChoValuesTable(ChoData& e, int group)
{
    VCalcTable<ChoValues> t;
    t.fields = e.Values(group);
    for (int c = 0; c < t.fields.Columns(); ++c) {
        const VCalcField<ChoValues>& f = t.fields[t.fields.Column(c)];
        const VCalcField<ChoValues>& shown = *VChoPrintField(f);
        const double width = f.dbl == &ChoValues::m_DirAng ? 30 : f.dbl == &ChoValues::m_SlopeX ? 90 : 60;
        t.cols.push_back(
            VCalcCol(shown).Html(0).HtmlPixels(shown.width).Align("right").SheetHead(f.ReportTitle()).Width(width));
    }
    if (group == CHO_VALUES_LEVEL) {
        t.cols.push_back(VCalcHeadCol<ChoValues>("A点→B点の器械点位置").Width(75).SheetOnly());
        const int side = static_cast<int>(t.cols.size()) - 1;
        const char* text = (e.m_InFlag & CHO_LEFT) ? "左" : "右";
        t.labelStyle = VCALCSHEET_ROW;
        t.cell = [side, text](const ChoValues&, int c, bool) {
            return c == side ? VCalcTableCell::Label(text) : VCalcTableCell();
        };
    }
    return t;
}

constexpr int kChoValueGroups[] = {CHO_VALUES_DIR, CHO_VALUES_LEVEL, CHO_VALUES_SIGHT, CHO_VALUES_TARGET,
                                   CHO_VALUES_HOSEI};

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
    if (!VCalcTableReport(*this, ChoPointTable(*this, true, {}), m_Pt, &report->AddTable())) return 0;
    const std::vector<const ChoValues*> values{this};
    for (int group : kChoValueGroups) {
        const VCalcTable<ChoValues> t = ChoValuesTable(*this, group);
        if (t.cols.empty()) continue;
        int width = 0;
        for (const VCalcField<ChoValues>& f : t.fields) width += f.HasColumn() ? f.width : 0;
        VCalcReportTable& v = report->AddTable();
        v.TableWidth(CString(std::to_string(width).c_str()));
        if (!VCalcTableReport(*this, t, values, &v)) return 0;
    }
    return 1;
}

// The forms in turn: the slope line's points, the direction where the plan points are laid off,
// the level data, the set-up points and the rest of the single values.
int ChoData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    if (!sheet) return 0;
    sheet->unit = 0.125;
    sheet->forms.clear();
    const auto form = [&](const auto& t, const auto& rows) {
        sheet->forms.emplace_back();
        return VCalcTableSheet(*this, t, rows, sheet, sheet->FormNum() - 1, angForm + 10, shapeOnly != 0);
    };
    std::vector<double> widths = {30, 40, 30, 30, 30};
    if (Plan1Idx() > 0) widths.push_back(30);
    const std::vector<const ChoPoint*> refs{&m_RefPt[0], &m_RefPt[1], &m_RefPt[2]};
    const std::vector<const ChoValues*> values{this};
    int ok = form(ChoPointTable(*this, true, widths), m_Pt);
    for (int group : kChoValueGroups) {
        const VCalcTable<ChoValues> t = ChoValuesTable(*this, group);
        if (!t.cols.empty()) ok = ok && form(t, values);
        if (group == CHO_VALUES_LEVEL) ok = ok && form(ChoPointTable(*this, false, {30, 40, 30, 30, 60}), refs);
    }
    return ok;
}
