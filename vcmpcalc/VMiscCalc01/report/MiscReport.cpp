// The reports of the small calculations: CSV and HTML tables and the printed sheet. Only rows in
// use appear, and results only while they are current; the printed sheet widens its columns to
// its texts, the columns of one kind together.

#include "MiscData.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VGeom.h"

#include <memory>

namespace {

CString Num(size_t i)
{
    CString s;
    s.Format("%d", static_cast<int>(i) + 1);
    return s;
}

// The columns that widen together, per form: groups[form][col] lists the columns that col's
// texts widen (col alone when empty).
using VMiscGroups = std::vector<std::vector<std::vector<int>>>;

// Widens from every cell the sheet holds, so a text can never be printed wider than its column.
void SetWiden(VCalcSheet* sheet, VMiscGroups groups)
{
    auto forms = std::make_shared<std::vector<VCalcSheetForm>>(sheet->forms);
    sheet->widen = [forms, groups](const double& h, std::vector<std::vector<double>>* widths) {
        for (size_t f = 0; f < forms->size() && f < widths->size(); ++f) {
            std::vector<double>& w = (*widths)[f];
            auto widen = [&](const VCalcSheetCell& c) {
                if (c.col < 0 || static_cast<size_t>(c.col) >= w.size()) return;
                const double need = VCalcSheetTextWidth(c.text, h);
                if (!(need > w[c.col])) return;
                const std::vector<int>* g =
                    f < groups.size() && static_cast<size_t>(c.col) < groups[f].size() ? &groups[f][c.col] : nullptr;
                if (!g || g->empty()) {
                    w[c.col] = need;
                    return;
                }
                for (int k : *g)
                    if (k >= 0 && static_cast<size_t>(k) < w.size()) w[k] = need;
            };
            for (const auto& rec : (*forms)[f].records)
                for (const VCalcSheetCell& c : rec)
                    if (c.style != VCALCSHEET_ROW) widen(c);
        }
    };
}

} // namespace

void VMiscCalcElm::NewReport(VCalcReport* report)
{
    const CString head = title.IsEmpty() ? GetCalcName() : title;
    *report = VCalcReport(head, head);
}

void VMiscCalcElm::NewSheet(VCalcSheet* sheet, int forms)
{
    sheet->unit = 0.125;
    sheet->forms.assign(static_cast<size_t>(forms), VCalcSheetForm());
}

// ---- eccentric station

int HensinKData::CreateCalcReport(VCalcReport* report)
{
    NewReport(report);
    // Both tables first: a reference into the list would not outlive the second one's adding.
    report->AddTable();
    report->AddTable();
    VCalcReportTable& obs = report->tables[0];
    obs.Col("№", 1, "right", true).Col("測点名", 0, "left");
    obs.Col("観測角A", 5, "right").Col("観測距離A", 4, "right").Col("観測角B", 5, "right");
    obs.Col("観測距離B", 4, "right").Col("観測角C", 5, "right").Col("偏心角", 5, "right").Col("偏心距離", 4, "right");
    VCalcReportTable& res = report->tables[1];
    res.Col("№", 1, "right", true).Col("測点名", 0, "left");
    res.Col("補正角A", 5, "right").Col("補正距離A", 4, "right").Col("補正角B", 5, "right");
    res.Col("補正距離B", 4, "right").Col("補正角C", 5, "right");
    for (size_t i = 0; i < rows.size(); ++i) {
        const HensinKRec& r = rows[i];
        if (!r.IsUsed()) continue;
        const double* v = r.v;
        obs.Row().Text(Num(i)).Text(r.name).Text(AText(v[HENSINK_ANG_A])).Text(DText(v[HENSINK_DIST_A]));
        obs.Text(AText(v[HENSINK_ANG_B])).Text(DText(v[HENSINK_DIST_B])).Text(AText(v[HENSINK_ANG_C]));
        obs.Text(AText(v[HENSINK_ECC_ANG])).Text(DText(v[HENSINK_ECC_DIST]));
        res.Row().Text(Num(i)).Text(r.name);
        if (!r.IsDone()) {
            res.Absent(5);
            continue;
        }
        res.Text(AText(v[HENSINK_RES_A])).Text(DText(v[HENSINK_RES_DIST_A])).Text(AText(v[HENSINK_RES_B]));
        res.Text(DText(v[HENSINK_RES_DIST_B])).Text(AText(v[HENSINK_RES_C]));
    }
    return 1;
}

int HensinKData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    NewSheet(sheet, 1);
    VCalcSheetForm& f = sheet->forms[0];
    f.baseWidths.assign(13, 40.0);
    if (shapeOnly) return 1;
    f.Head({"測点名", "観測角A", "観測距離A", "観測角B", "観測距離B", "観測角C", "偏心角", "偏心距離", "補正角A",
            "補正距離A", "補正角B", "補正距離B", "補正角C"});
    // The value of each column, by field; angles in the report's angle form.
    const int fields[13] = {-1,
                            HENSINK_ANG_A,
                            HENSINK_DIST_A,
                            HENSINK_ANG_B,
                            HENSINK_DIST_B,
                            HENSINK_ANG_C,
                            HENSINK_ECC_ANG,
                            HENSINK_ECC_DIST,
                            HENSINK_RES_A,
                            HENSINK_RES_DIST_A,
                            HENSINK_RES_B,
                            HENSINK_RES_DIST_B,
                            HENSINK_RES_C};
    const std::vector<int> angles{1, 3, 5, 6, 8, 10, 12}, dists{2, 4, 7, 9, 11};
    int k = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const HensinKRec& r = rows[i];
        if (!r.IsUsed()) continue;
        f.main.push_back(static_cast<int>(i));
        f.records.resize(k + 1);
        sheet->Add(0, k, 0, VCALCSHEET_NAME, r.name);
        const int last = r.IsDone() ? 12 : 7;
        for (int c = 1; c <= last; ++c) {
            const double& v = r.v[fields[c]];
            const bool angle = c == 1 || c == 3 || c == 5 || c == 6 || c == 8 || c == 10 || c == 12;
            sheet->Add(0, k, c, VCALCSHEET_NUMBER, angle ? AText(v, angForm + 10) : DText(v));
        }
        ++k;
    }
    VMiscGroups g(1, std::vector<std::vector<int>>(13));
    for (int c : angles) g[0][c] = angles;
    for (int c : dists) g[0][c] = dists;
    SetWiden(sheet, g);
    return 1;
}

// ---- eccentric target

int HensinMData::CreateCalcReport(VCalcReport* report)
{
    NewReport(report);
    VCalcReportTable& t = report->AddTable();
    t.Col("№", 1, "right", true).Col("測点名", 0, "left").Col("観測角", 5, "right").Col("観測距離", 4, "right");
    t.Col("偏心角", 5, "right").Col("偏心距離", 4, "right").Col("補正角", 5, "right").Col("補正距離", 4, "right");
    for (size_t i = 0; i < rows.size(); ++i) {
        const HensinMRec& r = rows[i];
        if (!r.IsUsed()) continue;
        const double* v = r.v;
        t.Row().Text(Num(i)).Text(r.name).Text(AText(v[HENSINM_ANG])).Text(DText(v[HENSINM_DIST]));
        t.Text(AText(v[HENSINM_ECC_ANG])).Text(DText(v[HENSINM_ECC_DIST]));
        if (r.IsDone())
            t.Text(AText(v[HENSINM_RES_ANG])).Text(DText(v[HENSINM_RES_DIST]));
        else
            t.Absent(2);
    }
    return 1;
}

int HensinMData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    NewSheet(sheet, 1);
    VCalcSheetForm& f = sheet->forms[0];
    f.baseWidths.assign(7, 40.0);
    if (shapeOnly) return 1;
    f.Head({"測点名", "観測角", "観測距離", "偏心角", "偏心距離", "補正角", "補正距離"});
    int k = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const HensinMRec& r = rows[i];
        if (!r.IsUsed()) continue;
        f.main.push_back(static_cast<int>(i));
        f.records.resize(k + 1);
        sheet->Add(0, k, 0, VCALCSHEET_NAME, r.name);
        const int last = r.IsDone() ? 6 : 4;
        for (int c = 1; c <= last; ++c) {
            const double& v = r.v[c - 1];
            sheet->Add(0, k, c, VCALCSHEET_NUMBER, c % 2 ? AText(v, angForm + 10) : DText(v));
        }
        ++k;
    }
    VMiscGroups g(1, std::vector<std::vector<int>>(7));
    g[0][1] = g[0][3] = g[0][5] = {1, 3, 5};
    g[0][2] = g[0][4] = g[0][6] = {2, 4, 6};
    SetWiden(sheet, g);
    return 1;
}

// ---- resection

namespace {

const char* const kKouhoLabels[KOUHO_ROWS] = {"Ａ点", "Ｂ点", "器械点"};

} // namespace

int KouhoData::CreateCalcReport(VCalcReport* report)
{
    NewReport(report);
    report->AddItems().Item("A点⇒B点", IsLeft() ? "左" : "右", 0, "center").Width("200");
    report->tables.back().TableWidth("200");
    VCalcReportTable& t = report->AddTable();
    t.Col("", 2, "left").Col("点名", 0, "left").CsvTitle("測点名").Col("X座標", 6, "right").Col("Y座標", 6, "right");
    t.Col("距離", 6, "right");
    for (int i = 0; i < KOUHO_ROWS; ++i) {
        const KouhoRec& r = rows[i];
        t.Row().Text(kKouhoLabels[i]);
        if (!r.IsSet()) {
            t.Absent(4);
            continue;
        }
        t.Text(r.name).Text(ZText(r.x)).Text(ZText(r.y));
        if (i == KOUHO_P)
            t.Absent();
        else
            t.Text(DText(r.dist));
    }
    return 1;
}

int KouhoData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    NewSheet(sheet, 2);
    VCalcSheetForm& side = sheet->forms[0];
    VCalcSheetForm& pts = sheet->forms[1];
    side.baseWidths = {40};
    pts.baseWidths = {40, 40, 40, 40, 40, 40};
    if (shapeOnly) return 1;
    side.Head({"A点⇒B点"});
    side.main = {0};
    sheet->Add(0, 0, 0, VCALCSHEET_ROW, IsLeft() ? "左" : "右");
    pts.Head({"測点名", "X座標", "Y座標", "距離", "方向角"}, 1);
    const KouhoRec& p = rows[KOUHO_P];
    for (int i = 0; i < KOUHO_ROWS; ++i) {
        const KouhoRec& r = rows[i];
        pts.main.push_back(i);
        sheet->Add(1, i, 0, VCALCSHEET_ROW, kKouhoLabels[i]);
        if (!r.IsSet()) continue;
        sheet->Add(1, i, 1, VCALCSHEET_NAME, r.name);
        sheet->Add(1, i, 2, VCALCSHEET_NUMBER, ZText(r.x));
        sheet->Add(1, i, 3, VCALCSHEET_NUMBER, ZText(r.y));
        if (i == KOUHO_P) continue;
        sheet->Add(1, i, 4, VCALCSHEET_NUMBER, DText(r.dist));
        if (p.IsSet()) sheet->Add(1, i, 5, VCALCSHEET_NUMBER, AText(VGetAngle(r.x, r.y, p.x, p.y), angForm + 10));
    }
    VMiscGroups g(2, std::vector<std::vector<int>>(6));
    g[1][2] = g[1][3] = {2, 3};
    SetWiden(sheet, g);
    return 1;
}

// ---- levelling

int SuijunData::CreateCalcReport(VCalcReport* report)
{
    NewReport(report);
    report->AddItems().Item("プリズム高", HText(prism), 0, "right").Width("200");
    report->tables.back().TableWidth("200");
    VCalcReportTable& t = report->AddTable();
    t.Col("№", 1, "right", true).Col("後視点名", 0, "left").Col("前視点名", 0, "left").Col("鉛直角", 5, "right");
    t.Col("斜距離", 4, "right").Col("器械高", 4, "right").Col("後視", 4, "right").Col("前視", 4, "right");
    t.Col("標高", 4, "right");
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!TakesPart(i)) continue;
        const SuijunRec& r = rows[i];
        const bool fore = i > 0 && r.IsFore();
        const bool shown = IsShown(i);
        t.Row().Text(Num(i));
        if (fore)
            t.Absent().Text(r.name);
        else
            t.Text(r.name).Absent();
        t.Text(AText(r.angle)).Text(DText(r.dist));
        if (fore) {
            t.Absent(2);
            if (shown)
                t.Text(HText(r.foresight)).Text(HText(r.elevation));
            else
                t.Absent(2);
            continue;
        }
        if (shown)
            t.Text(HText(r.height)).Text(HText(r.backsight));
        else
            t.Absent(2);
        t.Absent();
        if (i == 0)
            t.Text(HText(r.elevation));
        else
            t.Absent();
    }
    return 1;
}

int SuijunData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    NewSheet(sheet, 2);
    VCalcSheetForm& pf = sheet->forms[0];
    VCalcSheetForm& obs = sheet->forms[1];
    pf.baseWidths = {40};
    obs.baseWidths = {40, 40, 30, 30, 30, 30, 30, 30};
    if (shapeOnly) return 1;
    pf.Head({"プリズム高"});
    pf.main = {0};
    sheet->Add(0, 0, 0, VCALCSHEET_NUMBER, HText(prism));
    obs.Head({"後視点名", "前視点名", "鉛直角", "斜距離", "器械高", "後視", "前視", "標高"});
    int k = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!TakesPart(i)) continue;
        const SuijunRec& r = rows[i];
        const bool fore = i > 0 && r.IsFore();
        const bool shown = IsShown(i);
        obs.main.push_back(static_cast<int>(i));
        obs.records.resize(k + 1);
        sheet->Add(1, k, fore ? 1 : 0, VCALCSHEET_NAME, r.name);
        sheet->Add(1, k, 2, VCALCSHEET_NUMBER, AText(r.angle, angForm + 10));
        sheet->Add(1, k, 3, VCALCSHEET_NUMBER, DText(r.dist));
        if (fore && shown) {
            sheet->Add(1, k, 6, VCALCSHEET_NUMBER, HText(r.foresight));
            sheet->Add(1, k, 7, VCALCSHEET_NUMBER, HText(r.elevation));
        } else if (!fore) {
            if (shown) {
                sheet->Add(1, k, 4, VCALCSHEET_NUMBER, HText(r.height));
                sheet->Add(1, k, 5, VCALCSHEET_NUMBER, HText(r.backsight));
            }
            if (i == 0) sheet->Add(1, k, 7, VCALCSHEET_NUMBER, HText(r.elevation));
        }
        ++k;
    }
    SetWiden(sheet, VMiscGroups(2));
    return 1;
}
