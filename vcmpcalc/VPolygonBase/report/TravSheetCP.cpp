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
#include <memory>

namespace {

// The list's columns after the sight's station (視点: the station the row is sighted from, no field
// of the row): each a field of the row, under the list's own title where it has one, with its base
// width. The sight lists show the positions where the closing lists show the chained ones, and end
// there; their form keeps every column's width.
using TravCol = VCalcColumn<TravObsRec>;
constexpr VCalcComputedCol kSightFrom = VCalcComputedCol::Names("視点");
const TravCol kFrom = TravCol::Of(kSightFrom, 20);
const TravCol kClosingCols[] = {
    TravCol::Of(&TravObsRec::name, 20, "測点"),
    TravCol::Of(&TravObsRec::hAngle, 19),
    TravCol::Of(&TravObsRec::elev, 19),
    TravCol::Of(&TravObsRec::slope, 19),
    TravCol::Of(&TravObsRec::dist, 16, "水平距離"),
    TravCol::Of(&TravObsRec::dh, 16),
    TravCol::Of(&TravObsRec::chainX, 21),
    TravCol::Of(&TravObsRec::chainY, 21),
    TravCol::Of(&TravObsRec::x, 21),
    TravCol::Of(&TravObsRec::y, 21),
};
constexpr int kShared = 6;
const TravCol kSightPos[] = {TravCol::Of(&TravObsRec::x, 21, "X座標"), TravCol::Of(&TravObsRec::y, 21, "Y座標")};
constexpr int kColNum = 1 + static_cast<int>(std::size(kClosingCols));

// The columns of a list after the sight's station.
std::vector<TravCol> ListCols(bool closing)
{
    if (closing) return std::vector<TravCol>(std::begin(kClosingCols), std::end(kClosingCols));
    std::vector<TravCol> cols(kClosingCols, kClosingCols + kShared);
    cols.insert(cols.end(), std::begin(kSightPos), std::end(kSightPos));
    return cols;
}

// The form's base widths, every column's.
void Widths(VCalcSheetForm& f)
{
    f.baseWidths.push_back(kFrom.width);
    for (const TravCol& c : kClosingCols) f.baseWidths.push_back(c.width);
}

// The form's widths and its header over the list's columns.
void Columns(VCalcSheetForm& f, const VTravObsFields& fields, bool closing)
{
    Widths(f);
    f.header.push_back({0, VCALCSHEET_HEAD, kFrom.Title(fields)});
    const std::vector<TravCol> cols = ListCols(closing);
    for (size_t c = 0; c < cols.size(); ++c)
        f.header.push_back({static_cast<int>(c) + 1, VCALCSHEET_HEAD, cols[c].Title(fields)});
}

// Column groups that share one width: the names, and the coordinates of a closing list.
struct Groups {
    std::vector<std::vector<int>> shared;
};

void Widen(const VCalcSheet& s, const Groups& g, const double& h, std::vector<std::vector<double>>* widths)
{
    for (int f = 0; f < s.FormNum() && f < static_cast<int>(widths->size()); ++f) {
        std::vector<double>& w = (*widths)[f];
        std::vector<double> need(w.size(), 0.0);
        for (const auto& rec : s.forms[f].records)
            for (const VCalcSheetCell& c : rec)
                if (c.col >= 0 && c.col < static_cast<int>(need.size()) && c.style != VCALCSHEET_LEFT)
                    need[c.col] = std::max(need[c.col], VCalcSheetTextWidth(c.text, h));
        for (const auto& group : g.shared) {
            double m = 0.0;
            for (int c : group)
                if (c < static_cast<int>(need.size())) m = std::max(m, need[c]);
            for (int c : group)
                if (c < static_cast<int>(need.size())) need[c] = m;
        }
        for (size_t c = 0; c < w.size(); ++c) w[c] = std::max(w[c], need[c]);
    }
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

// 閉合差, 水平距離合計, 観測精度 (N as a whole number) and the closed traverse's 面積, each at the
// left of the column it starts in.
std::vector<VCalcSheetCell> VTravCPData::ResultCells()
{
    std::vector<VCalcSheetCell> result;
    CString t;
    t.Format("閉合差 = %s m", DText(closure).GetString());
    result.push_back({1, VCALCSHEET_LEFT, t});
    t.Format("水平距離合計 = %s m", DText(distTotal).GetString());
    result.push_back({3, VCALCSHEET_LEFT, t});
    t.Format("観測精度 = 1/%s", precision == 0.0 && IsCalc() ? "∞" : Whole(precision).GetString());
    result.push_back({7, VCALCSHEET_LEFT, t});
    if (Desc().summary == VTRAV_SUMMARY_CLOSED) {
        t.Format((flags & TRAV_FLAG_HA) ? "面積 = %s ha" : "面積 = %s ㎡", AreaText().GetString());
        result.push_back({9, VCALCSHEET_LEFT, t});
    }
    return result;
}

int VTravCPData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    const VTravDesc& d = Desc();
    const bool closing = d.summary != VTRAV_SUMMARY_NONE;
    VCalcSheet s;
    s.forms.emplace_back();
    if (d.freeStation) {
        // A free station's list is the frame's title block only: its one form has no header and
        // no rows, and gives the title its width.
        Widths(s.forms[0]);
        *sheet = std::move(s);
        return 1;
    }
    VCalcSheetForm& f = s.forms[0];
    Groups groups;
    // The names keep one width, and the coordinates another.
    const std::vector<TravCol> cols = ListCols(closing);
    Columns(f, d.obsCols, closing);
    groups.shared.push_back({0, 1});
    groups.shared.emplace_back();
    for (size_t c = 0; c < cols.size(); ++c) {
        const VTravObsField* field = cols[c].Field(d.obsCols);
        if (field && field->kind == VCalcFieldKind::Coord) groups.shared.back().push_back(static_cast<int>(c) + 1);
    }
    if (shapeOnly) {
        *sheet = std::move(s);
        return 1;
    }
    (void)angForm;
    // A sight list opens on the known station's name and position.
    CString prev = known[0].name;
    if (!closing) {
        f.main.push_back(-1);
        std::vector<VCalcSheetCell> start;
        int pos = kShared + 1;
        for (const VTravKnownField& kf : d.knownCols) {
            const CString text = VCalcFieldText(*this, kf, known[0]);
            if (kf.kind == VCalcFieldKind::Name) start.push_back({1, VCALCSHEET_NAME, text});
            if (kf.kind == VCalcFieldKind::Coord) start.push_back({pos++, VCALCSHEET_NUMBER, text});
        }
        f.records.push_back(std::move(start));
    }
    for (int i = 0; i < GetNum(); ++i) {
        const TravObsRec& r = *Rec(i);
        if (!(r.flags & TRAVOBS_CALC)) continue;
        std::vector<VCalcSheetCell> cells = {{0, VCALCSHEET_NAME, prev}};
        for (size_t c = 0; c < cols.size(); ++c) {
            const VTravObsField* field = cols[c].Field(d.obsCols);
            const int style = field && VCalcFieldIsText(field->kind) ? VCALCSHEET_NAME : VCALCSHEET_NUMBER;
            cells.push_back({static_cast<int>(c) + 1, style, cols[c].Text(*this, d.obsCols, r)});
        }
        // A closing or open traverse's station moves on to each traverse point; a radial one stays.
        if (closing || (d.sideShots && !(r.flags & TRAVOBS_SIDE))) prev = r.name;
        f.main.push_back(i);
        f.records.push_back(std::move(cells));
    }
    if (closing) {
        f.main.push_back(-1);
        f.records.push_back(ResultCells());
    }
    auto kept = std::make_shared<VCalcSheet>(s);
    *sheet = std::move(s);
    sheet->widen = [kept, groups](const double& h, std::vector<std::vector<double>>* w) { Widen(*kept, groups, h, w); };
    return 1;
}

namespace {

constexpr int kHeaderRows = 7;

bool Closing(const VTravDesc& d) { return d.summary != VTRAV_SUMMARY_NONE; }

} // namespace

int VTravCPData::GetListFormHeaderRecNum(int form, int from)
{
    if (Closing(Desc()) && form == 0) return kHeaderRows;
    return VTravData::GetListFormHeaderRecNum(form, from);
}

int VTravCPData::CreateVGdbRecPrintListFormHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                  int form, int from, int to)
{
    if (!Closing(Desc()) || form != 0)
        return VTravData::CreateVGdbRecPrintListFormHeader(page, x, y, jkn, form, from, to);
    if (!jkn && GetDocMgr()) jkn = GetDocMgr()->GetCalcPrintListJkn();
    if (!jkn || GetListFormColNum(0) < kColNum) return 0;
    const double H = jkn->rowHeight, T = y, x0 = x;
    double w[kColNum], edge[kColNum + 1];
    edge[0] = x0;
    for (int c = 0; c < kColNum; ++c) {
        w[c] = GetListFormColSize(0, c);
        edge[c + 1] = edge[c] + w[c];
    }
    const double W = GetListFormWidth(0, -1, -1);
    const double size = jkn->itemTitleFactor * H;
    const auto text = [&](const CString& t, double x1, double x2, double at, int mode) {
        VSurvCompElmAddText(page, t, x1, x2, at, size, mode, jkn->itemTitleLayer, jkn->itemTitleAttr);
    };
    const auto line = [&](double x1, double y1, double x2, double y2) {
        VSurvCompElmAddLine(page, x1, y1, x2, y2, jkn->frameLayer, jkn->frameAttr);
    };
    const bool frame = (jkn->sw & VCMDCALCLIST_SW_LINE) != 0;

    // 整理番号 ① underlined, ② under it.
    text("整理番号 " + header[0], x0, edge[2], T - H, VSURVCOMP_ANCHOR_LM);
    line(x0, T - 1.5 * H, edge[2], T - 1.5 * H);
    text(header[1], x0, edge[3], T - 2 * H, VSURVCOMP_ANCHOR_LM);
    // The box on the right: 測量者 ③, 測量法 ④, ⑤.
    const double xr = edge[8], B = w[8] + w[9] + w[10], label = 0.2 * B;
    line(xr, T - 0.5 * H, xr, T - 3.5 * H);
    line(x0 + W, T - 0.5 * H, x0 + W, T - 3.5 * H);
    line(xr + label, T - 0.5 * H, xr + label, T - 2.5 * H);
    for (double at : {0.5, 1.5, 2.5, 3.5}) line(xr, T - at * H, xr + B, T - at * H);
    text("測量者", xr, xr + label, T - H, VSURVCOMP_ANCHOR_CM);
    text(header[2], xr + label + 2, xr + label + 10, T - H, VSURVCOMP_ANCHOR_LM);
    text("測量法", xr, xr + label, T - 2 * H, VSURVCOMP_ANCHOR_CM);
    text(header[3], xr + label + 2, xr + label + 10, T - 2 * H, VSURVCOMP_ANCHOR_LM);
    text(header[4], xr, xr + B, T - 3 * H, VSURVCOMP_ANCHOR_CM);
    // The list's title, in the title's size, layer and attribute.
    VSurvCompElmAddText(page, header[TRAV_HEADER_TITLE], x0, edge[kColNum], T - 3.75 * H, jkn->titleSize,
                        VSURVCOMP_ANCHOR_CM, jkn->titleLayer, jkn->titleAttr);
    // 路線 and the remark.
    if (frame) {
        line(x0, T - 5 * H, x0 + W, T - 5 * H);
        for (double at : {x0, edge[1], x0 + W}) line(at, T - 5 * H, at, T - 6 * H);
    }
    text("路線", x0, edge[1], T - 5.5 * H, VSURVCOMP_ANCHOR_CM);
    text(name, edge[1] + 5, edge[2], T - 5.5 * H, VSURVCOMP_ANCHOR_LM);
    // The column titles.
    if (frame) {
        line(x0, T - 6 * H, x0 + W, T - 6 * H);
        for (double at : edge) line(at, T - 6 * H, at, T - 7 * H);
    }
    VCalcSheetForm titles;
    Columns(titles, Desc().obsCols, true);
    for (const VCalcSheetCell& c : titles.header)
        text(c.text, edge[c.col], edge[c.col + 1], T - 6.5 * H, VSURVCOMP_ANCHOR_CM);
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
