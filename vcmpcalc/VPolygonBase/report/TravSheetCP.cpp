// The printed lists of the compass traverses. A closing traverse's list opens with its own heading
// block of seven rows (整理番号 ①, ②, the 測量者 / 測量法 box with ③ to ⑤, the list's title, 路線
// with the remark, the column titles), lists its computed stations as stored and ends on the
// result block (閉合差, 水平距離合計, 観測精度, 面積). The sight lists show their computed rows as
// stored under the frame's title block.

#include "TravData.h"
#include "TravSheet.h"

#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VRound.h"
#include "VSurvCompElm.h"

#include <iterator>
#include <utility>
#include <vector>

namespace {

// The list's columns: the station a row is sighted from (視点, no field of the row), then each a
// field of the row under the list's own title where it has one, with its base width. The sight
// lists show the positions where the closing lists show the chained ones, and end there. The names
// keep one width, and the coordinates another.
using TravCol = VCalcColumn<TravObsRec>;
// The closing lists' heading block, seven rows high: 整理番号 and ②, the 測量者 box, the title,
// 路線 and the columns' titles.
constexpr int kHeaderRows = 7;
constexpr VCalcComputedCol kSightFrom = VCalcComputedCol::Names("視点");
enum { kNames, kCoords };
// Every list starts with the station's names and its sight,
const TravCol kStationCols[] = {
    TravCol::Of(kSightFrom, 20).Group(kNames), TravCol::Of(&TravObsRec::name, 20, "測点").Group(kNames),
    TravCol::Of(&TravObsRec::hAngle, 19),      TravCol::Of(&TravObsRec::elev, 19),
    TravCol::Of(&TravObsRec::slope, 19),       TravCol::Of(&TravObsRec::dist, 16, "水平距離"),
    TravCol::Of(&TravObsRec::dh, 16),
};
// then the closing lists' chained and closed positions,
const TravCol kClosingCoords[] = {
    TravCol::Of(&TravObsRec::chainX, 21).Group(kCoords),
    TravCol::Of(&TravObsRec::chainY, 21).Group(kCoords),
    TravCol::Of(&TravObsRec::x, 21).Group(kCoords),
    TravCol::Of(&TravObsRec::y, 21).Group(kCoords),
};
// or the sight lists' positions.
const TravCol kSightCoords[] = {
    TravCol::Of(&TravObsRec::x, 21, "X座標").Group(kCoords),
    TravCol::Of(&TravObsRec::y, 21, "Y座標").Group(kCoords),
};
// The sight: what a row observed on its way to the next station.
constexpr double TravObsRec::*kSight[] = {&TravObsRec::hAngle, &TravObsRec::elev, &TravObsRec::slope, &TravObsRec::dist,
                                          &TravObsRec::dh};

bool IsSight(double TravObsRec::*m)
{
    for (double TravObsRec::*s : kSight)
        if (s == m) return true;
    return false;
}

std::vector<TravCol> ListCols(bool closing)
{
    std::vector<TravCol> cols(std::begin(kStationCols), std::end(kStationCols));
    if (closing)
        cols.insert(cols.end(), std::begin(kClosingCoords), std::end(kClosingCoords));
    else
        cols.insert(cols.end(), std::begin(kSightCoords), std::end(kSightCoords));
    return cols;
}

// The index of the list's column that holds key, -1 for none.
int ColOf(const std::vector<TravCol>& cols, const VTravCol& key)
{
    for (size_t c = 0; c < cols.size(); ++c)
        if (key.Is(cols[c])) return static_cast<int>(c);
    return -1;
}

// A line of a compass list: the row it ends on (its name and positions), the sight it shows (the
// row's own; on a connecting list the one of the row before, none on the first), the station it
// was sighted from, and what it shows of a known point by column. A line not listed is measured
// only.
struct CPLine {
    const TravObsRec* row = nullptr;
    const TravObsRec* sight = nullptr;
    CString from;
    std::vector<std::pair<VTravCol, CString>> texts;
    int data = -1;
    bool listed = true;
    CPLine& Text(const VTravCol& c, const CString& t)
    {
        if (!t.IsEmpty()) texts.emplace_back(c, t);
        return *this;
    }
};

// The list's table over its lines: each field column shows the field of the row a line ends on,
// the sight columns the sight it shows.
VCalcTable<CPLine> ListTable(VSurvCompElm& e, const VTravDesc& d, bool closing)
{
    VCalcTable<CPLine> t;
    for (const TravCol& k : ListCols(closing)) {
        VCalcTableCol<CPLine> col;
        col.width = k.width;
        col.group = k.group;
        col.computed = k.computed;
        col.head = k.Title(d.obsCols);
        const int field = k.dbl ? d.obsCols.Find(k.dbl) : k.str ? d.obsCols.Nth(VCalcFieldKind::Name, 0) : -1;
        const VTravObsField* f = field >= 0 ? &d.obsCols[field] : nullptr;
        col.desc = f;
        col.text = [&e, f, k](const CPLine& l, int mode) {
            for (const auto& [key, text] : l.texts)
                if (key.Is(k)) return text;
            if (k.computed == &kSightFrom) return l.from;
            const TravObsRec* r = k.dbl && IsSight(k.dbl) ? l.sight : l.row;
            return r && f ? VCalcFieldText(e, *f, *r, mode) : CString();
        };
        t.cols.push_back(col);
    }
    t.lists = [](const CPLine& l) { return l.listed; };
    t.measures = [](const CPLine& l) { return !l.listed; };
    t.dataIndex = [](const CPLine& l) { return l.data; };
    return t;
}

// N rounded half up to a whole number.
CString Whole(const double& v)
{
    CString s;
    VRound(0, 5, 1).ToText(v, &s);
    return s;
}

} // namespace

CString VTravCPData::AreaText()
{
    const bool ha = (flags & TRAV_FLAG_HA) != 0;
    const double shown = ha ? area * 0.0001 : area;
    CString v;
    if (VDocMgr* mgr = GetDocMgr())
        v = mgr->MRndText(shown, 0);
    else
        v.Format("%.4f", shown);
    return v;
}

CString VTravCPData::GetPrintListTitle()
{
    return Desc().summary != VTRAV_SUMMARY_NONE ? CString() : CString("コンパス測量データリスト");
}
CString VTravCPData::GetPrintListName() { return Desc().summary != VTRAV_SUMMARY_NONE ? CString() : name; }

// 閉合差 from 測点, 水平距離合計 from 高低角, 観測精度 (N as a whole number) from X座標 and the
// closed traverse's 面積 from 補正X座標, each at the left of the column it starts in.
std::vector<VCalcSheetCell> VTravCPData::ResultCells()
{
    const std::vector<TravCol> cols = ListCols(true);
    std::vector<VCalcSheetCell> result;
    CString t;
    t.Format("閉合差 = %s m", DText(closure).GetString());
    result.push_back({ColOf(cols, &TravObsRec::name), VCALCSHEET_LEFT, t});
    t.Format("水平距離合計 = %s m", DText(distTotal).GetString());
    result.push_back({ColOf(cols, &TravObsRec::elev), VCALCSHEET_LEFT, t});
    t.Format("観測精度 = 1/%s", precision == 0.0 && IsCalc() ? "∞" : Whole(precision).GetString());
    result.push_back({ColOf(cols, &TravObsRec::chainX), VCALCSHEET_LEFT, t});
    if (Desc().summary == VTRAV_SUMMARY_CLOSED) {
        t.Format((flags & TRAV_FLAG_HA) ? "面積 = %s ha" : "面積 = %s ㎡", AreaText().GetString());
        result.push_back({ColOf(cols, &TravObsRec::x), VCALCSHEET_LEFT, t});
    }
    return result;
}

int VTravCPData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    const VTravDesc& d = Desc();
    const bool closing = d.summary != VTRAV_SUMMARY_NONE;
    const bool link = d.summary == VTRAV_SUMMARY_LINK;
    *sheet = VCalcSheet();
    sheet->forms.emplace_back();
    const VCalcTable<CPLine> t = ListTable(*this, d, closing);
    // The element draws a closing list's heading block itself; the form counts its rows, as the
    // page layout and every reader of the sheet take them from the form.
    if (closing) sheet->forms[0].headerRows = kHeaderRows;
    const std::vector<CPLine> none;
    // A free station's list is the frame's title block only: its one form has no header and no
    // rows, and gives the title its width (as the shape of any list does).
    if (d.freeStation || shapeOnly) return VCalcTableSheet(*this, t, none, sheet, 0, 0, true);
    std::vector<CPLine> lines;
    // A sight list opens on the known station's name and position.
    if (!closing) {
        CPLine start;
        for (const VTravKnownField& kf : d.knownCols) {
            const CString text = VCalcFieldText(*this, kf, known[0]);
            if (kf.kind == VCalcFieldKind::Name) start.Text(&TravObsRec::name, text);
            if (kf.dbl == &TravPtRec::x) start.Text(&TravObsRec::x, text);
            if (kf.dbl == &TravPtRec::y) start.Text(&TravObsRec::y, text);
        }
        lines.push_back(std::move(start));
    }
    // A closing or open traverse's station moves on to each traverse point; a radial one stays. A
    // connecting list shows on each row the sight from the computed row before it, which has
    // none on the first.
    const TravObsRec* prev = nullptr;
    CString at = link ? CString() : known[0].name;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const TravObsRec& r = *m_rows[i];
        if (!(r.flags & TRAVOBS_CALC)) continue;
        CPLine l;
        l.row = &r;
        l.sight = link ? prev : &r;
        l.from = at;
        l.data = static_cast<int>(i);
        lines.push_back(std::move(l));
        prev = &r;
        if (closing || (d.sideShots && !(r.flags & TRAVOBS_SIDE))) at = r.name;
    }
    // The known points' names and positions widen their columns whether or not a row prints
    // them; a connecting list measures what its rows observed, the last row's sight too, and its
    // title as the text before the first row.
    if (closing) {
        for (int k = 0; k < (link ? 2 : 1); ++k) {
            CPLine p;
            p.listed = false;
            for (const VTravKnownField& kf : d.knownCols) {
                const CString text = VCalcFieldText(*this, kf, known[k]);
                if (kf.kind == VCalcFieldKind::Name) p.Text(&TravObsRec::name, text);
                if (kf.dbl == &TravPtRec::x) p.Text(&TravObsRec::chainX, text);
                if (kf.dbl == &TravPtRec::y) p.Text(&TravObsRec::chainY, text);
            }
            lines.push_back(std::move(p));
        }
    }
    if (link && prev) {
        CPLine last;
        last.listed = false;
        last.sight = prev;
        last.from = name;
        lines.push_back(std::move(last));
    }
    VCalcTableSheet(*this, t, lines, sheet, 0, angForm + 10);
    if (closing) {
        VCalcSheetForm& f = sheet->forms[0];
        f.main.push_back(-1);
        f.records.push_back(ResultCells());
    }
    return 1;
}

namespace {

bool Closing(const VTravDesc& d) { return d.summary != VTRAV_SUMMARY_NONE; }

} // namespace

int VTravCPData::CreateVGdbRecPrintListFormHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                  int form, int from, int to)
{
    if (!Closing(Desc()) || form != 0)
        return VTravData::CreateVGdbRecPrintListFormHeader(page, x, y, jkn, form, from, to);
    if (!jkn && GetDocMgr()) jkn = GetDocMgr()->GetCalcPrintListJkn();
    const std::vector<TravCol> cols = ListCols(true);
    const int n = static_cast<int>(cols.size());
    if (!jkn || GetListFormColNum(0) < n) return 0;
    const double H = jkn->rowHeight, T = y, x0 = x;
    // The edges of the columns, from the left edge of 視点 to the right edge of the last.
    std::vector<double> edge(1, x0);
    for (int c = 0; c < n; ++c) edge.push_back(edge.back() + GetListFormColSize(0, c));
    const auto left = [&](const VTravCol& key) { return edge[static_cast<size_t>(ColOf(cols, key))]; };
    const auto right = [&](const VTravCol& key) { return edge[static_cast<size_t>(ColOf(cols, key)) + 1]; };
    const double W = GetListFormWidth(0, -1, -1);
    const double size = jkn->itemTitleFactor * H;
    const auto text = [&](const CString& t, double x1, double x2, double at, int mode) {
        VSurvCompElmAddText(page, t, x1, x2, at, size, mode, jkn->itemTitleLayer, jkn->itemTitleAttr);
    };
    const auto line = [&](double x1, double y1, double x2, double y2) {
        VSurvCompElmAddLine(page, x1, y1, x2, y2, jkn->frameLayer, jkn->frameAttr);
    };
    const bool frame = (jkn->sw & VCMDCALCLIST_SW_LINE) != 0;

    // 整理番号 ① over 視点 and 測点, underlined; ② on to 方位角.
    text("整理番号 " + header[0], x0, right(&TravObsRec::name), T - H, VSURVCOMP_ANCHOR_LM);
    line(x0, T - 1.5 * H, right(&TravObsRec::name), T - 1.5 * H);
    text(header[1], x0, right(&TravObsRec::hAngle), T - 2 * H, VSURVCOMP_ANCHOR_LM);
    // The box over Y座標 to the right edge: 測量者 ③, 測量法 ④, ⑤.
    const double xr = left(&TravObsRec::chainY), B = x0 + W - xr, label = 0.2 * B;
    line(xr, T - 0.5 * H, xr, T - 3.5 * H);
    line(x0 + W, T - 0.5 * H, x0 + W, T - 3.5 * H);
    line(xr + label, T - 0.5 * H, xr + label, T - 2.5 * H);
    for (double at : {0.5, 1.5, 2.5, 3.5}) line(xr, T - at * H, xr + B, T - at * H);
    text("測量者", xr, xr + label, T - H, VSURVCOMP_ANCHOR_CM);
    text(header[2], xr + label + 2, xr + label + 10, T - H, VSURVCOMP_ANCHOR_LM);
    text("測量法", xr, xr + label, T - 2 * H, VSURVCOMP_ANCHOR_CM);
    text(header[3], xr + label + 2, xr + label + 10, T - 2 * H, VSURVCOMP_ANCHOR_LM);
    text(header[4], xr, xr + B, T - 3 * H, VSURVCOMP_ANCHOR_CM);
    // The list's title across every column, in the title's size, layer and attribute.
    VSurvCompElmAddText(page, header[TRAV_HEADER_TITLE], x0, edge.back(), T - 3.75 * H, jkn->titleSize,
                        VSURVCOMP_ANCHOR_CM, jkn->titleLayer, jkn->titleAttr);
    // 路線 over 視点 and the remark over 測点.
    const double route = right(kSightFrom);
    if (frame) {
        line(x0, T - 5 * H, x0 + W, T - 5 * H);
        for (double at : {x0, route, x0 + W}) line(at, T - 5 * H, at, T - 6 * H);
    }
    text("路線", x0, route, T - 5.5 * H, VSURVCOMP_ANCHOR_CM);
    text(name, route + 5, right(&TravObsRec::name), T - 5.5 * H, VSURVCOMP_ANCHOR_LM);
    // The column titles.
    if (frame) {
        line(x0, T - 6 * H, x0 + W, T - 6 * H);
        for (double at : edge) line(at, T - 6 * H, at, T - 7 * H);
    }
    for (int c = 0; c < n; ++c)
        text(cols[static_cast<size_t>(c)].Title(Desc().obsCols), edge[static_cast<size_t>(c)],
             edge[static_cast<size_t>(c) + 1], T - 6.5 * H, VSURVCOMP_ANCHOR_CM);
    y = T - kHeaderRows * H;
    return 1;
}

// The stations as every sheet prints its rows; the result block, the last main record, one row
// of its own between the outer edges.
int VTravCPData::CreateVGdbRecPrintListFormMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                int form, int from, int to)
{
    if (!Closing(Desc()) || form != 0)
        return VTravData::CreateVGdbRecPrintListFormMain(page, x, y, jkn, form, from, to);
    if (!jkn && GetDocMgr()) jkn = GetDocMgr()->GetCalcPrintListJkn();
    if (!jkn) return 0;
    const int last = GetListFormMainRecNum() - 1;
    const bool result = to >= last && last >= 0;
    if (!result || from <= to - 1)
        VTravData::CreateVGdbRecPrintListFormMain(page, x, y, jkn, form, from, result ? to - 1 : to);
    if (!result) return 1;
    const double H = jkn->rowHeight, W = GetListFormWidth(0, -1, -1);
    const bool frame = (jkn->sw & VCMDCALCLIST_SW_LINE) != 0;
    const auto line = [&](double x1, double y1, double x2, double y2) {
        VSurvCompElmAddLine(page, x1, y1, x2, y2, jkn->frameLayer, jkn->frameAttr);
    };
    if (frame) {
        line(x, y, x, y - H);
        line(x + W, y, x + W, y - H);
    }
    // Each result on a line 10 long from the left edge of the column it starts in, centred there.
    const double ym = y - H / 2.0, size = jkn->itemTitleFactor * H;
    const auto put = [&](const CString& text, int col) {
        const double at = x + (col > 0 ? GetListFormWidth(0, 0, col - 1) : 0.0);
        VSurvCompElmAddText(page, text, at, at + 10, ym, size, VSURVCOMP_ANCHOR_CM, jkn->itemTitleLayer,
                            jkn->itemTitleAttr);
    };
    for (const VCalcSheetCell& c : ResultCells()) put(c.text, c.col);
    y -= H;
    if (frame) line(x, y, x + W, y);
    return 1;
}
