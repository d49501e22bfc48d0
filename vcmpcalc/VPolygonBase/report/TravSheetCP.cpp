// The printed lists of the compass traverses. A closing traverse's list opens with its own heading
// block of seven rows (整理番号 ①, ②, the 測量者 / 測量法 box with ③ to ⑤, the list's title, 路線
// with the remark, the column titles), lists its computed stations as stored and ends on the
// result block (閉合差, 水平距離合計, 観測精度, 面積). The sight lists show their computed rows as
// stored under the frame's title block.

#include "TravData.h"

#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VRound.h"
#include "VSurvCompElm.h"

#include <iterator>
#include <vector>

namespace {

// The list's columns: the station a row is sighted from (視点, no field of the row), then each a
// field of the row under the list's own title where it has one, with its base width. The sight
// lists show the positions where the closing lists show the chained ones, and end there. The names
// keep one width, and the coordinates another.
using TravCol = VCalcColumn<TravObsRec>;
constexpr VCalcComputedCol kSightFrom = VCalcComputedCol::Names("視点");
enum { kNames, kCoords };
const TravCol kClosingCols[] = {
    TravCol::Of(kSightFrom, 20).Group(kNames),
    TravCol::Of(&TravObsRec::name, 20, "測点").Group(kNames),
    TravCol::Of(&TravObsRec::hAngle, 19),
    TravCol::Of(&TravObsRec::elev, 19),
    TravCol::Of(&TravObsRec::slope, 19),
    TravCol::Of(&TravObsRec::dist, 16, "水平距離"),
    TravCol::Of(&TravObsRec::dh, 16),
    TravCol::Of(&TravObsRec::chainX, 21).Group(kCoords),
    TravCol::Of(&TravObsRec::chainY, 21).Group(kCoords),
    TravCol::Of(&TravObsRec::x, 21).Group(kCoords),
    TravCol::Of(&TravObsRec::y, 21).Group(kCoords),
};
// The sight: what a row observed on its way to the next station.
constexpr double TravObsRec::*kSight[] = {&TravObsRec::hAngle, &TravObsRec::elev, &TravObsRec::slope,
                                          &TravObsRec::dist, &TravObsRec::dh};
constexpr int kShared = 7;
const TravCol kSightCols[] = {TravCol::Of(&TravObsRec::x, 21, "X座標").Group(kCoords),
                              TravCol::Of(&TravObsRec::y, 21, "Y座標").Group(kCoords)};
constexpr int kColNum = static_cast<int>(std::size(kClosingCols));

// The list's table over the computed rows, every field shown as stored.
VCalcTable<TravObsRec> ListTable(const VTravDesc& d, bool closing)
{
    VCalcTable<TravObsRec> t;
    t.fields = d.obsCols;
    t.cols.assign(kClosingCols, kClosingCols + (closing ? kColNum : kShared));
    if (!closing) t.cols.insert(t.cols.end(), std::begin(kSightCols), std::end(kSightCols));
    t.lists = [](const TravObsRec& r) { return (r.flags & TRAVOBS_CALC) != 0; };
    t.shows = [](const TravObsRec&, int) { return VCalcShow::Text; };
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

int VTravCPData::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    const VTravDesc& d = Desc();
    const bool closing = d.summary != VTRAV_SUMMARY_NONE;
    *sheet = VCalcSheet();
    sheet->forms.emplace_back();
    // A free station's list is the frame's title block only: its one form has no header and no
    // rows, and gives the title its width (as the shape of any list does).
    if (d.freeStation || shapeOnly) return VCalcTableSheet(*this, ListTable(d, closing), m_rows, sheet, 0, 0, true);
    // A closing or open traverse's station moves on to each traverse point; a radial one stays. A
    // connecting list shows on each row the sight from the computed row before it, which has
    // none on the first.
    const bool link = d.summary == VTRAV_SUMMARY_LINK;
    std::vector<CString> from(m_rows.size());
    std::vector<const TravObsRec*> before(m_rows.size(), nullptr);
    const TravObsRec* prev = nullptr;
    CString at = link ? CString() : known[0].name;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const TravObsRec& r = *m_rows[i];
        if (!(r.flags & TRAVOBS_CALC)) continue;
        from[i] = at;
        before[i] = prev;
        prev = &r;
        if (closing || (d.sideShots && !(r.flags & TRAVOBS_SIDE))) at = r.name;
    }
    const auto index = VCalcTableIndex<TravObsRec>(m_rows);
    VCalcTable<TravObsRec> t = ListTable(d, closing);
    t.cols[0] = t.cols[0].Text([from, index](const TravObsRec& r, int) {
        const int i = index(r);
        return i >= 0 ? from[static_cast<size_t>(i)] : CString();
    });
    if (link)
        for (double TravObsRec::*m : kSight) {
            const int fi = d.obsCols.Find(m);
            if (fi < 0) continue;
            const VTravObsField* f = &d.obsCols[fi];
            for (TravCol& c : t.cols)
                if (c.dbl == m)
                    c = c.Text([this, f, before, index](const TravObsRec& r, int mode) {
                        const int i = index(r);
                        const TravObsRec* p = i >= 0 ? before[static_cast<size_t>(i)] : nullptr;
                        return p ? VCalcFieldText(*this, *f, *p, mode) : CString();
                    });
        }
    VCalcTableSheet(*this, t, m_rows, sheet, 0, 0);
    // The known points' names and positions widen their columns whether or not a row prints
    // them; a connecting list measures what its rows observed, the last row's sight too, and its
    // title as the text before the first row.
    if (closing) {
        const int points = link ? 2 : 1;
        for (int k = 0; k < points; ++k)
            for (const VTravKnownField& kf : d.knownCols) {
                const CString text = VCalcFieldText(*this, kf, known[k]);
                if (kf.kind == VCalcFieldKind::Name) sheet->Need(0, 0, 1, 0, text);
                if (kf.kind == VCalcFieldKind::Coord) sheet->Need(0, kShared, kColNum - 1, kShared, text);
            }
    }
    if (link && prev) {
        sheet->Need(0, 0, 1, 0, name);
        for (int c = 2; c < kShared; ++c) {
            const int fi = d.obsCols.Find(kClosingCols[c].dbl);
            if (fi >= 0) sheet->Need(0, c, c, c, VCalcFieldText(*this, d.obsCols[fi], *prev));
        }
    }
    VCalcSheetForm& f = sheet->forms[0];
    if (closing) {
        f.main.push_back(-1);
        f.records.push_back(ResultCells());
        return 1;
    }
    // A sight list opens on the known station's name and position, which widen their columns as
    // the rows' texts do.
    std::vector<VCalcSheetCell> start;
    int pos = kShared;
    for (const VTravKnownField& kf : d.knownCols) {
        const CString text = VCalcFieldText(*this, kf, known[0]);
        if (kf.kind == VCalcFieldKind::Name) {
            if (!text.IsEmpty()) start.push_back({1, VCALCSHEET_NAME, text});
            sheet->Need(0, 0, 1, 1, text);
        }
        if (kf.kind == VCalcFieldKind::Coord) {
            start.push_back({pos, VCALCSHEET_NUMBER, text});
            sheet->Need(0, kShared, kShared + 1, pos++, text);
        }
    }
    f.main.insert(f.main.begin(), -1);
    f.records.insert(f.records.begin(), std::move(start));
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
    const VCalcTable<TravObsRec> t = ListTable(Desc(), true);
    for (int c = 0; c < kColNum; ++c) text(t.Head(c), edge[c], edge[c + 1], T - 6.5 * H, VSURVCOMP_ANCHOR_CM);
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
