// The CSV and HTML tables and the printed list "丁張計算" of the batter-board calculations: the
// point table of the slope line, the direction (and gradient) where the plan points are laid off,
// the level data at A, the sighting of the extension point, the target observation and the
// correction; the printed list also the set-up points A, B and the instrument point.

#include "ChoData.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCoveRound.h"

namespace {

constexpr double kSlopeLimit = 10000000.0;

// One value row of a small table, its header cells each "150" wide.
void Small(VCalcReport* report, const char* width, std::initializer_list<const char*> titles,
           std::initializer_list<CString> values, const char* lastWidth = "150")
{
    VCalcReportTable& t = report->AddTable();
    t.TableWidth(width);
    size_t i = 0;
    for (const char* title : titles) {
        t.Col(title, 0, "right").Width(++i == titles.size() ? lastWidth : "150");
    }
    t.Row();
    for (const CString& v : values) t.Text(v);
}

} // namespace

// The slope gradient as its grid shows it: as many decimals as it has, up to 15.
CString VChoSlopeText(const double& v)
{
    CString s;
    VCoveRoundDoubleToText(v, -kSlopeLimit, kSlopeLimit, 1, 15, s);
    return s;
}

int ChoData::CreateCalcReport(VCalcReport* report)
{
    if (!report) return 0;
    const bool laidOff = Plan1Idx() > 0;
    *report = VCalcReport(ReportTitle(), ReportTitle());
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
    if (HasSlopePoint())
        Small(report, "450", {"方向角", "計画点1からの法面勾配 X="}, {AText(m_DirAng), ZText(m_SlopeX)}, "300");
    else if (laidOff)
        Small(report, "150", {"方向角"}, {AText(m_DirAng)});
    Small(report, "450", {"A点の地盤高", "プリズム高さ", "鉛直角"},
          {ZText(m_GroundHA), ZText(m_PrismH), AText(m_VAngA)});
    Small(report, "450", {"引伸し点水平角", "鉛直角", "水平距離"},
          {AText(m_ExtHAng), AText(m_ExtVAng), DText(m_ExtHDist)});
    Small(report, "600", {"プリズム高さ", "水平角", "鉛直角", "斜距離"},
          {DText(m_TgtPrismH), AText(m_TgtHAng), AText(m_TgtVAng), DText(m_TgtSDist)});
    Small(report, "450", {"補正方向角", "補正距離", "補正高さ"},
          {AText(m_HoseiAng), DText(m_HoseiDist), ZText(m_HoseiH)});
    return 1;
}

int ChoData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    if (!sheet) return 0;
    const auto angle = [this, angForm](const double& v) { return AText(v, angForm + 10); };
    const bool laidOff = Plan1Idx() > 0;
    const std::vector<ChoRowDef>& rows = Rows();
    sheet->unit = 0.125;
    sheet->forms.clear();
    // Each form: its base widths, header texts (an empty one leaves the column without) and rows.
    auto form = [&](std::initializer_list<double> widths, std::initializer_list<const char*> titles, int count) {
        sheet->forms.emplace_back();
        VCalcSheetForm& f = sheet->forms.back();
        f.baseWidths = widths;
        if (shapeOnly) return;
        f.Head(titles);
        for (int k = 0; k < count; ++k) {
            f.main.push_back(k);
            f.records.emplace_back();
        }
    };
    if (laidOff)
        form({30, 40, 30, 30, 30, 30}, {"", "測点名", "X座標", "Y座標", "高さ", "幅"}, static_cast<int>(m_Pt.size()));
    else
        form({30, 40, 30, 30, 30}, {"", "測点名", "X座標", "Y座標", "高さ"}, static_cast<int>(m_Pt.size()));
    const int points = 0;
    int dirForm = -1;
    if (HasSlopePoint()) {
        dirForm = sheet->FormNum();
        form({30, 90}, {"方向角", "計画点1からの法面勾配 X="}, 1);
    } else if (laidOff) {
        dirForm = sheet->FormNum();
        form({30}, {"方向角"}, 1);
    }
    const int level = sheet->FormNum();
    form({60, 60, 60, 75}, {"A点の地盤高", "プリズム高さ", "鉛直角", "A点→B点の器械点位置"}, 1);
    const int refs = sheet->FormNum();
    form({30, 40, 30, 30, 60}, {"", "測点名", "X座標", "Y座標", "器械点からの距離"}, 3);
    const int sight = sheet->FormNum();
    form({60, 60, 60}, {"引伸し点水平角", "鉛直角", "水平距離"}, 1);
    const int target = sheet->FormNum();
    form({60, 60, 60, 60}, {"プリズム高", "水平角", "鉛直角", "斜距離"}, 1);
    const int hosei = sheet->FormNum();
    form({60, 60, 60}, {"補正方向角", "補正距離", "補正高さ"}, 1);
    if (shapeOnly) return 1;

    // The cells; the widening measures the same texts.
    struct Cell {
        int form, row, col, style;
        CString text;
    };
    std::vector<Cell> cells;
    auto put = [&cells](int f, int r, int c, int style, const CString& text) {
        cells.push_back({f, r, c, style, text});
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
    if (dirForm >= 0) {
        put(dirForm, 0, 0, VCALCSHEET_NUMBER, angle(m_DirAng));
        if (HasSlopePoint()) put(dirForm, 0, 1, VCALCSHEET_NUMBER, ZText(m_SlopeX));
    }
    put(level, 0, 0, VCALCSHEET_NUMBER, ZText(m_GroundHA));
    put(level, 0, 1, VCALCSHEET_NUMBER, ZText(m_PrismH));
    put(level, 0, 2, VCALCSHEET_NUMBER, angle(m_VAngA));
    put(level, 0, 3, VCALCSHEET_ROW, (m_InFlag & CHO_LEFT) ? "左" : "右");
    const char* const refLabels[] = {"A点", "B点", "機械"};
    for (int k = 0; k < 3; ++k) {
        const ChoRefPt& p = m_RefPt[k];
        put(refs, k, 0, VCALCSHEET_ROW, refLabels[k]);
        put(refs, k, 1, VCALCSHEET_NAME, p.Name);
        if (k != CHO_REF_B || p.IsData()) {
            put(refs, k, 2, VCALCSHEET_NUMBER, ZText(p.X));
            put(refs, k, 3, VCALCSHEET_NUMBER, ZText(p.Y));
        }
        if (k != CHO_REF_I && p.IsData()) put(refs, k, 4, VCALCSHEET_NUMBER, DText(p.Dist));
    }
    put(sight, 0, 0, VCALCSHEET_NUMBER, angle(m_ExtHAng));
    put(sight, 0, 1, VCALCSHEET_NUMBER, angle(m_ExtVAng));
    put(sight, 0, 2, VCALCSHEET_NUMBER, DText(m_ExtHDist));
    put(target, 0, 0, VCALCSHEET_NUMBER, DText(m_TgtPrismH));
    put(target, 0, 1, VCALCSHEET_NUMBER, angle(m_TgtHAng));
    put(target, 0, 2, VCALCSHEET_NUMBER, angle(m_TgtVAng));
    put(target, 0, 3, VCALCSHEET_NUMBER, DText(m_TgtSDist));
    put(hosei, 0, 0, VCALCSHEET_NUMBER, angle(m_HoseiAng));
    put(hosei, 0, 1, VCALCSHEET_NUMBER, DText(m_HoseiDist));
    put(hosei, 0, 2, VCALCSHEET_NUMBER, ZText(m_HoseiH));
    for (const Cell& c : cells) sheet->Add(c.form, c.row, c.col, c.style, c.text);
    // The coordinate columns widen together; labels and the side text keep their widths.
    sheet->widen = [cells, points, refs](const double& h, std::vector<std::vector<double>>* w) {
        for (const Cell& c : cells) {
            if (c.style == VCALCSHEET_ROW) continue;
            std::vector<double>& form = (*w)[static_cast<size_t>(c.form)];
            if ((c.form == points || c.form == refs) && (c.col == 2 || c.col == 3))
                VCalcSheetWidenGroup(&form, {2, 3}, c.col, c.text, h);
            else
                VCalcSheetWidenGroup(&form, {c.col}, c.col, c.text, h);
        }
    };
    return 1;
}
