// The stake reports: the curve direction, the intervals (and the clothoid's parameters), the
// fixed points and every computed stake, as CSV and HTML tables and as the printed list forms.
// The circle and the clothoid differ in their parameters and in which fixed points they have.

#include "KuiData.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"

#include <vector>

int VKuiData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    const bool line = GetID() == KUI_ID_LINE;
    // The line is drawn like the circle without its radius and its side.
    const bool circle = line || GetID() == KUI_ID_CIRCLE;
    if (!line) report->AddItems().Item("曲線方向", IsLeft() ? "左" : "右", 0, "center").Width("150").TableWidth("150");

    // A table a group of settings: the columns are 120 wide; the parameters A, which the grid
    // titles apart, 150.
    const std::vector<Setting> settings = Settings();
    for (int g = 0; g <= settings.back().group; ++g) {
        VCalcReportTable& t = report->AddTable();
        t.TableWidth(g == 0 ? "600" : "660").Row();
        for (const Setting& s : settings) {
            if (s.group != g) continue;
            const VCalcFieldDesc& f = *s.field;
            t.Col(f.ReportTitle(), 0, "right").Width(f.title == f.ReportTitle() ? "120" : "150");
            t.Text(VCalcFieldNumText(*this, f.kind, *s.value));
        }
    }

    // The CSV labels the first start 始点 on both curves; the clothoid's page numbers it.
    VCalcReportTable& pts = VVertFixReportTable(report, *this, *this, circle ? "始点" : "始点1");
    // A computed point's cells after its label.
    const auto cells = [this, &pts](const KuiFixPt& p) {
        VVertFixRowCells(pts, *this, p, [](const VCalcFieldDesc&) { return VCalcShow::Text; });
    };
    const KuiFixPt& e = fix[KUI_FIX_END];
    if (circle) {
        pts.Row().Text("終点");
        const bool done = (e.flags & VERT_FIX_DONE) != 0;
        // The circle's end direction is not a result of the calculation: the field stays empty.
        // The line's is, and the CSV gives it; the page leaves it grey. An end not computed shows
        // its name and its station as typed.
        VVertFixRowCells(
            pts, *this, e,
            [done, line](const VCalcFieldDesc& f) {
                if (!done) return VCalcFieldIsText(f.kind) ? VCalcShow::Text : VCalcShow::Absent;
                if (f.kind != VCalcFieldKind::Angle) return VCalcShow::Text;
                return line ? VCalcShow::CsvOnly : VCalcShow::Kept;
            },
            !done);
    } else {
        pts.rows.back().htmlOnly = true;
        pts.Row().Text("始点");
        cells(fix[KUI_FIX_START]);
        pts.rows.back().csvOnly = true;
        const char* labels[] = {"終点1", "始点2", "終点2"};
        for (int k = KUI_FIX_END; k <= KUI_FIX_END2; ++k) {
            const KuiFixPt& p = fix[static_cast<size_t>(k)];
            pts.Row().Text(labels[k - KUI_FIX_END]);
            if (p.flags & VERT_FIX_DONE)
                cells(p);
            else
                pts.Absent(5);
        }
    }

    VCalcStakeReportTable(
        report, *this, rows, kKuiStakeTable, [](const KuiStakeRow& r) { return r.IsDone(); },
        [this](const KuiStakeRow& r) {
            return VVertStationLabel(r.station) + VKuiWidthSuffix(GetDocMgr(), r.kind, rightWidth, leftWidth);
        });
    return 1;
}

// Three forms: the parameters, the fixed points and the computed stakes, widened to their texts.
int VKuiData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    const bool line = GetID() == KUI_ID_LINE;
    const bool circle = line || GetID() == KUI_ID_CIRCLE;
    sheet->unit = 0.125;
    sheet->forms.assign(3, VCalcSheetForm());
    VCalcSheetForm& prm = sheet->forms[0];
    VCalcSheetForm& st = sheet->forms[2];
    prm.baseWidths = line     ? std::vector<double>(4, 30.0)
                     : circle ? std::vector<double>(6, 30.0)
                              : std::vector<double>{30, 30, 30, 30, 30, 30, 50, 30, 50};
    sheet->forms[1].baseWidths = {30, 40, 40, 30, 30, 30};
    st.baseWidths = {40, 40, 30, 30, 30, 30, 30};
    if (shapeOnly) return 1;
    // The line's settings form has no side column: its values start in column 0.
    const int first = line ? 0 : 1;
    // Every printed text widens its column; the paired columns (the intervals, the widths, X and
    // Y) share one width.
    const std::vector<std::vector<int>> pairs[3] = {{{first, first + 1}, {first + 2, first + 3}}, {}, {{4, 5}}};
    auto put = [sheet, &pairs](int f, int k, int col, int style, const CString& text) {
        sheet->AddInGroups(f, k, col, style, text, pairs[f]);
    };

    std::vector<const char*> heads;
    std::vector<CString> values;
    if (!line) heads.push_back("曲線方向");
    for (const Setting& s : Settings()) {
        heads.push_back(s.field->ReportTitle());
        values.push_back(VCalcFieldNumText(*this, s.field->kind, *s.value, angForm + 10));
    }
    prm.Head(heads.begin(), heads.end());
    prm.main = {0};
    if (!line) put(0, 0, 0, VCALCSHEET_ROW, IsLeft() ? "左" : "右");
    for (size_t c = 0; c < values.size(); ++c) put(0, 0, static_cast<int>(c) + first, VCALCSHEET_NUMBER, values[c]);

    const char* const labels[] = {"IP", circle ? "始点" : "始点1", circle ? "終点" : "終点1", "始点2", "終点2"};
    VVertFixSheetForm(sheet, 1, *this, *this, angForm, labels, [this, circle](int row) {
        const KuiFixPt& p = fix[static_cast<size_t>(row)];
        if (row != KUI_FIX_START && !(p.flags & VERT_FIX_DONE))
            return VVertFixSheetRow{circle ? p.station : CString(), false, false};
        return VVertFixSheetRow{VVertStationLabel(p.station), true, !circle || row == KUI_FIX_START};
    });

    // A stake's cells are its table's columns after the row number, shown as the report shows them.
    const std::vector<const char*> sc = VCalcStakeTitles(kKuiStakeTable);
    st.Head(sc.begin(), sc.end());
    const VCalcFields<KuiStakeRow>& t = kKuiStakeTable.table;
    for (size_t i = 0; i < rows.size(); ++i) {
        const KuiStakeRow& r = rows[i];
        if (!r.IsDone()) continue;
        const int k = st.AddRecord(static_cast<int>(i));
        for (int c = 1; c < t.Columns(); ++c) {
            const VCalcField<KuiStakeRow>& f = t[t.Column(c)];
            if (f.kind == VCalcFieldKind::Text)
                put(2, k, c - 1, VCALCSHEET_NAME,
                    VVertStationLabel(r.station) + VKuiWidthSuffix(GetDocMgr(), r.kind, rightWidth, leftWidth));
            else if (kKuiStakeTable.Shows(c, r))
                put(2, k, c - 1, f.kind == VCalcFieldKind::Name ? VCALCSHEET_NAME : VCALCSHEET_NUMBER,
                    VCalcFieldText(*this, f, r, angForm + 10));
        }
    }
    return 1;
}
