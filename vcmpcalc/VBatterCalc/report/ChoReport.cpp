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
    t.Col("", 2, "left").Col("測点名", 0, "left").Col("X座標", 3, "right").Col("Y座標", 3, "right");
    t.Col("高さ", 3, "right");
    if (laidOff) t.Col("幅", 4, "right");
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
        const std::vector<ChoValueDef> values = Values(group);
        if (values.empty()) continue;
        VCalcReportTable& v = report->AddTable();
        int width = 0;
        for (const ChoValueDef& d : values) width += d.width;
        v.TableWidth(CString(std::to_string(width).c_str()));
        for (const ChoValueDef& d : values) v.Col(d.PrintTitle(), 0, "right").Width(std::to_string(d.width).c_str());
        v.Row();
        for (const ChoValueDef& d : values) v.Text(NumText(d.printKind, this->*d.value));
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
        const std::vector<ChoValueDef> defs = Values(group);
        if (defs.empty()) return -1;
        for (size_t k = 0; k < defs.size(); ++k) {
            widths.insert(widths.begin() + static_cast<long>(k), defs[k].sheetWidth);
            titles.insert(titles.begin() + static_cast<long>(k), defs[k].SheetTitle());
        }
        const int f = form(widths, titles, 1);
        for (int k = 0; !shapeOnly && k < static_cast<int>(defs.size()); ++k) {
            const ChoValueDef& d = defs[static_cast<size_t>(k)];
            const double& v = this->*d.value;
            sheet->AddFit(f, 0, k, VCALCSHEET_NUMBER,
                          d.printKind == CHO_A ? AText(v, angForm + 10) : NumText(d.printKind, v));
        }
        return f;
    };
    std::vector<double> widths = {30, 40, 30, 30, 30};
    std::vector<CString> titles = {"", "測点名", "X座標", "Y座標", "高さ"};
    if (laidOff) {
        widths.push_back(30);
        titles.push_back("幅");
    }
    const int points = form(widths, titles, static_cast<int>(m_Pt.size()));
    values(CHO_VALUES_DIR);
    const int level = values(CHO_VALUES_LEVEL, {75}, {"A点→B点の器械点位置"});
    const int refs = form({30, 40, 30, 30, 60}, {"", "測点名", "X座標", "Y座標", "器械点からの距離"}, 3);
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
