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

void VMiscCalcElm::NewReport(VCalcReport* report) { *report = VCalcReport(ReportTitle(), ReportTitle()); }

void VMiscCalcElm::NewSheet(VCalcSheet* sheet, int forms)
{
    sheet->unit = 0.125;
    sheet->forms.assign(static_cast<size_t>(forms), VCalcSheetForm());
}

// ---- the eccentric corrections

namespace {

void ValueCols(VCalcReportTable& t, const std::vector<VMiscValueDef>& defs)
{
    for (const VMiscValueDef& d : defs) t.Col(d.title, d.angle ? 5 : 4, "right");
}

template <class Rec>
void ValueTexts(VSurvCompElm& e, VCalcReportTable& t, const Rec& r, const std::vector<VMiscValueDef>& defs)
{
    for (const VMiscValueDef& d : defs) t.Text(d.angle ? e.AText(r.v[d.field]) : e.DText(r.v[d.field]));
}

// A row for each row in use: the name, the observations and, once computed, the results. The
// angles widen together, and the distances.
template <class Rec> void ValueSheet(VSurvCompElm& e, VCalcSheet* sheet, int angForm, int shapeOnly,
                                     const std::vector<Rec>& rows, const std::vector<VMiscValueDef>& obs,
                                     const std::vector<VMiscValueDef>& res)
{
    std::vector<VMiscValueDef> cols = obs;
    cols.insert(cols.end(), res.begin(), res.end());
    VMiscCalcElm::NewSheet(sheet, 1);
    VCalcSheetForm& f = sheet->forms[0];
    f.baseWidths.assign(cols.size() + 1, 40.0);
    if (shapeOnly) return;
    std::vector<const char*> titles{"測点名"};
    std::vector<int> angles, dists;
    for (size_t c = 0; c < cols.size(); ++c) {
        titles.push_back(cols[c].title);
        (cols[c].angle ? angles : dists).push_back(static_cast<int>(c) + 1);
    }
    f.Head(titles.begin(), titles.end());
    int k = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Rec& r = rows[i];
        if (!r.IsUsed()) continue;
        f.main.push_back(static_cast<int>(i));
        f.records.resize(k + 1);
        sheet->Add(0, k, 0, VCALCSHEET_NAME, r.name);
        const size_t last = r.IsDone() ? cols.size() : obs.size();
        for (size_t c = 0; c < last; ++c) {
            const double& v = r.v[cols[c].field];
            sheet->Add(0, k, static_cast<int>(c) + 1, VCALCSHEET_NUMBER,
                       cols[c].angle ? e.AText(v, angForm + 10) : e.DText(v));
        }
        ++k;
    }
    VMiscGroups g(1, std::vector<std::vector<int>>(cols.size() + 1));
    for (int c : angles) g[0][c] = angles;
    for (int c : dists) g[0][c] = dists;
    SetWiden(sheet, g);
}

} // namespace

int HensinKData::CreateCalcReport(VCalcReport* report)
{
    NewReport(report);
    // Both tables first: a reference into the list would not outlive the second one's adding.
    report->AddTable();
    report->AddTable();
    VCalcReportTable& obs = report->tables[0];
    VCalcReportTable& res = report->tables[1];
    for (VCalcReportTable* t : {&obs, &res}) t->Col("№", 1, "right", true).Col("測点名", 0, "left");
    ValueCols(obs, kHensinKObs);
    ValueCols(res, kHensinKRes);
    for (size_t i = 0; i < rows.size(); ++i) {
        const HensinKRec& r = rows[i];
        if (!r.IsUsed()) continue;
        ValueTexts(*this, obs.Row().Text(Num(i)).Text(r.name), r, kHensinKObs);
        res.Row().Text(Num(i)).Text(r.name);
        if (r.IsDone())
            ValueTexts(*this, res, r, kHensinKRes);
        else
            res.Absent(static_cast<int>(kHensinKRes.size()));
    }
    return 1;
}

int HensinKData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    ValueSheet(*this, sheet, angForm, shapeOnly, rows, kHensinKObs, kHensinKRes);
    return 1;
}

int HensinMData::CreateCalcReport(VCalcReport* report)
{
    NewReport(report);
    VCalcReportTable& t = report->AddTable();
    t.Col("№", 1, "right", true).Col("測点名", 0, "left");
    ValueCols(t, kHensinMObs);
    ValueCols(t, kHensinMRes);
    for (size_t i = 0; i < rows.size(); ++i) {
        const HensinMRec& r = rows[i];
        if (!r.IsUsed()) continue;
        ValueTexts(*this, t.Row().Text(Num(i)).Text(r.name), r, kHensinMObs);
        if (r.IsDone())
            ValueTexts(*this, t, r, kHensinMRes);
        else
            t.Absent(static_cast<int>(kHensinMRes.size()));
    }
    return 1;
}

int HensinMData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    ValueSheet(*this, sheet, angForm, shapeOnly, rows, kHensinMObs, kHensinMRes);
    return 1;
}

// ---- resection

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
