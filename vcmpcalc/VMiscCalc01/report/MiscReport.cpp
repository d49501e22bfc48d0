// The reports of the small calculations: CSV and HTML tables and the printed sheet. Only rows in
// use appear, and results only while they are current; the printed sheet widens its columns to
// its texts, the columns of one kind together.

#include "MiscData.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VGeom.h"

#include <utility>
#include <vector>

void VMiscCalcElm::NewSheet(VCalcSheet* sheet, int forms)
{
    sheet->unit = 0.125;
    sheet->forms.assign(static_cast<size_t>(forms), VCalcSheetForm());
}

// ---- the eccentric corrections

namespace {

// The table of an eccentric correction: the row number and the name, then its observations, its
// results or both, each its field; the sheet's angles keep one width and its distances another. A
// row in use lists its results once computed, grey before.
template <class Rec> VCalcTable<Rec> ValueTable(const VCalcFields<Rec>& fields, bool observations, bool results)
{
    VCalcTable<Rec> t;
    t.fields = fields;
    t.numbered = true;
    t.cols.push_back(VCalcCol(fields[fields.Nth(VCalcFieldKind::Name, 0)]).Width(40));
    for (const VCalcField<Rec>& f : fields)
        if (VCalcFieldHasColumn(f) && VCalcFieldIsNumber(f.kind) && (f.input ? observations : results))
            t.cols.push_back(VCalcCol(f).Width(40, f.kind == VCalcFieldKind::Angle ? 0 : 1));
    const std::vector<const VCalcField<Rec>*> of = t.ColFields();
    t.lists = [](const Rec& r) { return r.IsUsed(); };
    t.shows = [fields, of](const Rec& r, int c) {
        return fields.Shows(*of[static_cast<size_t>(c)], r) ? VCalcShow::Text : VCalcShow::Absent;
    };
    return t;
}

} // namespace

// The eccentric station reports its observations and its results in a table each; the sheet
// lists both.
template <class Rec> int VMiscValueElm<Rec>::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(this->ReportTitle());
    if (m_Joined) return VCalcTableReport(*this, ValueTable(Table(), true, true), rows, &report->AddTable());
    return VCalcTableReport(*this, ValueTable(Table(), true, false), rows, &report->AddTable()) &&
           VCalcTableReport(*this, ValueTable(Table(), false, true), rows, &report->AddTable());
}

template <class Rec> int VMiscValueElm<Rec>::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    VMiscCalcElm::NewSheet(sheet, 1);
    return VCalcTableSheet(*this, ValueTable(Table(), true, true), rows, sheet, 0, angForm + 10, shapeOnly != 0);
}

template class VMiscValueElm<HensinKRec>;
template class VMiscValueElm<HensinMRec>;

// ---- resection

namespace {

// The resection's table: the row's label, its point under 点名 (the CSV and the sheet head it as
// the field does) with every number at a wide value's width, the distance measured to it, and on
// the sheet the direction from the station, X and Y there at one width. A point without a position
// keeps its label and an empty name field in the CSV; the station has no distance or direction.
VCalcTable<KouhoRec> KouhoTable(KouhoData& e)
{
    using C = VCalcTableCol<KouhoRec>;
    VCalcTable<KouhoRec> t;
    t.fields = VMiscFieldsOf(static_cast<const KouhoRec*>(nullptr));
    t.cols.push_back(VCalcHeadCol<KouhoRec>("").Html(2).Align("left").Width(40));
    for (int c = 1; c < t.fields.Columns(); ++c) {
        const VCalcField<KouhoRec>& f = t.fields[t.fields.Column(c)];
        if (f.kind == VCalcFieldKind::Name)
            t.cols.push_back(C::Of(f.str, 40, "点名").CsvHead(f.title).SheetHead(f.title));
        else
            t.cols.push_back(VCalcCol(f).Html(6).Width(40, f.kind == VCalcFieldKind::Coord ? 0 : -1));
    }
    const KouhoRec& p = e.rows[KOUHO_P];
    const int dir = static_cast<int>(t.cols.size());
    t.cols.push_back(VCalcHeadCol<KouhoRec>("方向角").Width(40).SheetOnly().Text(
        [&e, &p](const KouhoRec& r, int mode) { return e.AText(VGetAngle(r.x, r.y, p.x, p.y), mode); }));
    t.labelStyle = VCALCSHEET_ROW;
    t.cell = [first = e.rows.data(), &p, dir](const KouhoRec& r, int c, bool sheet) -> VCalcTableCell {
        const bool station = &r - first == KOUHO_P;
        if (c == 0) return VCalcTableCell::Label(kKouhoLabels[&r - first]);
        if (!r.IsSet()) return c == 1 && !sheet ? VCalcShow::Kept : VCalcShow::Absent;
        if (c == dir) return p.IsSet() && !station ? VCalcShow::Text : VCalcShow::Blank;
        return station && c == dir - 1 ? VCalcShow::Absent : VCalcShow::Text;
    };
    return t;
}

} // namespace

int KouhoData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    report->AddItems().Item("A点⇒B点", IsLeft() ? "左" : "右", 0, "center").Width("200").TableWidth("200");
    return VCalcTableReport(*this, KouhoTable(*this), rows, &report->AddTable());
}

int KouhoData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    VMiscCalcElm::NewSheet(sheet, 2);
    VCalcSheetForm& side = sheet->forms[0];
    side.baseWidths = {40};
    if (!shapeOnly) {
        side.Head({"A点⇒B点"});
        side.main = {0};
        sheet->Add(0, 0, 0, VCALCSHEET_ROW, IsLeft() ? "左" : "右");
    }
    return VCalcTableSheet(*this, KouhoTable(*this), rows, sheet, 1, angForm + 10, shapeOnly != 0);
}

// ---- levelling

namespace {

// What row i has in each of its columns, each its field's text: its name under the backsight's or
// the foresight's name, the sighting, and the results while current as its role has them; the
// first row its elevation. A column the row lacks is a grey cell and prints nothing; a backsight
// after the first keeps its empty foresight field in the CSV, whose line then ends before the
// elevation it does not know. angleMode: the report's or the sheet's angle form.
std::vector<std::pair<VCalcShow, CString>> SuijunTexts(SuijunData& e, size_t i, int angleMode)
{
    const SuijunRec& r = e.rows[i];
    const bool fore = i > 0 && r.IsFore(), shown = e.IsShown(i);
    std::vector<std::pair<VCalcShow, CString>> out;
    int names = 0;
    for (const VCalcField<SuijunRec>* f : VMiscReportColumns<SuijunRec>(kSuijunFields)) {
        bool has = true;
        VCalcShow lacking = VCalcShow::Absent;
        if (f->kind == VCalcFieldKind::Name) {
            has = (names++ == 1) == fore;
        } else if (f->dbl == &SuijunRec::height || f->dbl == &SuijunRec::backsight) {
            has = !fore && shown;
        } else if (f->dbl == &SuijunRec::foresight) {
            has = fore && shown;
            if (!fore && shown && i > 0) lacking = VCalcShow::Kept;
        } else if (f->dbl == &SuijunRec::elevation) {
            has = fore ? shown : i == 0;
        }
        if (has)
            out.emplace_back(VCalcShow::Text, VCalcFieldText(e, *f, r, angleMode));
        else
            out.emplace_back(lacking, CString());
    }
    return out;
}

} // namespace

// The prism height the levelling's rows are read with.
constexpr VCalcField<SuijunStored> kPrism =
    VCalcField<SuijunStored>::Value("プリズム高", VCalcFieldKind::Height, &SuijunStored::prism, VCALCFIELD_NOTSTORED);

int SuijunData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(ReportTitle());
    report->AddItems()
        .Item(kPrism.title, VCalcFieldText(*this, kPrism, static_cast<const SuijunStored&>(*this)), 0, "right")
        .Width("200")
        .TableWidth("200");
    VCalcReportTable& t = report->AddTable();
    t.NumberCol();
    for (const VCalcField<SuijunRec>* f : VMiscReportColumns<SuijunRec>(kSuijunFields)) VCalcFieldReportCol(t, *f);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!TakesPart(i)) continue;
        t.NumberedRow(i);
        for (const auto& [show, text] : SuijunTexts(*this, i, 0)) t.Cell(show, text);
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
    pf.Head({kPrism.title});
    pf.main = {0};
    sheet->AddFit(0, 0, 0, VCALCSHEET_NUMBER, VCalcFieldText(*this, kPrism, static_cast<const SuijunStored&>(*this)));
    std::vector<const char*> titles;
    for (const VCalcField<SuijunRec>* f : VMiscReportColumns<SuijunRec>(kSuijunFields)) titles.push_back(f->title);
    obs.Head(titles.begin(), titles.end());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!TakesPart(i)) continue;
        const int k = obs.AddRecord(static_cast<int>(i));
        const auto texts = SuijunTexts(*this, i, angForm + 10);
        for (size_t c = 0; c < texts.size(); ++c)
            if (texts[c].first == VCalcShow::Text)
                sheet->AddFit(1, k, static_cast<int>(c), c < 2 ? VCALCSHEET_NAME : VCALCSHEET_NUMBER, texts[c].second);
    }
    return 1;
}
