// The reports of the small calculations: one table description each for the CSV and HTML tables
// and the printed sheet. Only rows in use appear, and results only while they are current; the
// printed sheet widens its columns to its texts, the columns of one kind together.

#include "MiscData.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VGeom.h"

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
    constexpr int label = 0;
    t.cols.push_back(VCalcHeadCol<KouhoRec>("").Html(2).Align("left").Width(30));
    for (int c = 1; c < t.fields.Columns(); ++c) {
        const VCalcField<KouhoRec>& f = t.fields[t.fields.Column(c)];
        if (f.kind == VCalcFieldKind::Name)
            t.cols.push_back(C::Of(f.str, 40, "点名").CsvHead(f.title).SheetHead(f.title));
        else
            t.cols.push_back(VCalcCol(f).Html(6).Width(30, f.kind == VCalcFieldKind::Coord ? 0 : -1));
    }
    const KouhoRec& p = e.rows[KOUHO_P];
    const int dir = static_cast<int>(t.cols.size());
    t.cols.push_back(VCalcHeadCol<KouhoRec>("方向角").Width(30).SheetOnly().Text(
        [&e, &p](const KouhoRec& r, int mode) { return e.AText(VGetAngle(r.x, r.y, p.x, p.y), mode); }));
    t.labelStyle = VCALCSHEET_ROW;
    t.cell = [first = e.rows.data(), &p, name = t.Find(&KouhoRec::name), dist = t.Find(&KouhoRec::dist),
              dir](const KouhoRec& r, int c, bool sheet) -> VCalcTableCell {
        const bool station = &r - first == KOUHO_P;
        if (c == label) return VCalcTableCell::Label(kKouhoLabels[&r - first]);
        if (!r.IsSet()) return c == name && !sheet ? VCalcShow::Kept : VCalcShow::Absent;
        if (c == dir) return p.IsSet() && !station ? VCalcShow::Text : VCalcShow::Blank;
        return station && c == dist ? VCalcShow::Absent : VCalcShow::Text;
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

// Form 0 the side the station stands on, form 1 the points.
int KouhoData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    VMiscCalcElm::NewSheet(sheet, 2);
    VCalcTable<KouhoData> side;
    side.cols = {VCalcHeadCol<KouhoData>("A点⇒B点").Width(40)};
    side.labelStyle = VCALCSHEET_ROW;
    side.cell = [](const KouhoData& e, int, bool) { return VCalcTableCell::Label(e.IsLeft() ? "左" : "右"); };
    return VCalcTableSheet(*this, side, std::vector<const KouhoData*>{this}, sheet, 0, 0, shapeOnly != 0) &&
           VCalcTableSheet(*this, KouhoTable(*this), rows, sheet, 1, angForm + 10, shapeOnly != 0);
}

// ---- levelling

namespace {

// The levelling's table: the row number, the sighting's name under the backsight's or the
// foresight's name, the sighting and the results. Row 0 and every row entered take part. A row has
// its name under its role's head, the sighting, and the results while current as its role has
// them, the first row its elevation; a column the row lacks is a grey cell and prints nothing. A
// backsight after the first keeps its empty foresight field in the CSV, whose line then ends
// before the elevation it does not know.
VCalcTable<SuijunRec> SuijunTable(SuijunData& e)
{
    VCalcTable<SuijunRec> t;
    t.fields = kSuijunFields;
    t.numbered = true;
    const double widths[] = {40, 40, 30, 30, 30, 30, 30, 30};
    for (const VCalcField<SuijunRec>* f : VMiscReportColumns<SuijunRec>(kSuijunFields))
        t.cols.push_back(VCalcCol(*f).Width(widths[t.cols.size()]));
    const std::vector<const VCalcField<SuijunRec>*> of = t.ColFields();
    const SuijunRec* first = e.rows.data();
    t.lists = [&e, first](const SuijunRec& r) { return e.TakesPart(static_cast<size_t>(&r - first)); };
    t.shows = [&e, first, of](const SuijunRec& r, int c) {
        const size_t i = static_cast<size_t>(&r - first);
        const bool fore = i > 0 && r.IsFore(), shown = e.IsShown(i);
        const double SuijunRec::*m = of[static_cast<size_t>(c)]->dbl;
        bool has = true;
        if (!m)
            has = (CString(of[static_cast<size_t>(c)]->title) == "前視点名") == fore;
        else if (m == &SuijunRec::height || m == &SuijunRec::backsight)
            has = !fore && shown;
        else if (m == &SuijunRec::foresight)
            has = fore && shown;
        else if (m == &SuijunRec::elevation)
            has = fore ? shown : i == 0;
        if (has) return VCalcShow::Text;
        return m == &SuijunRec::foresight && shown && i > 0 ? VCalcShow::Kept : VCalcShow::Absent;
    };
    return t;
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
    return VCalcTableReport(*this, SuijunTable(*this), rows, &report->AddTable());
}

// Form 0 the prism height, form 1 the sightings.
int SuijunData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    NewSheet(sheet, 2);
    VCalcTable<SuijunStored> prism;
    prism.cols = {VCalcCol(kPrism).Width(40)};
    return VCalcTableSheet(*this, prism, std::vector<const SuijunStored*>{this}, sheet, 0, 0, shapeOnly != 0) &&
           VCalcTableSheet(*this, SuijunTable(*this), rows, sheet, 1, angForm + 10, shapeOnly != 0);
}
