// The printed lists of the compass traverses. A closing traverse's list opens with its own heading
// block (整理番号 ①, ②, the 測量者 / 測量法 box with ③ to ⑤, the list's title, 路線 and the remark)
// above the column titles, lists its computed stations as stored and ends on the result block
// (閉合差, 水平距離合計, 観測精度, 面積). The sight lists show their computed rows as stored.

#include "TravData.h"

#include "VCalcSheet.h"
#include "VDocMgr.h"
#include "VRound.h"

#include <memory>

namespace {

const double kClosingWidths[] = {20, 20, 19, 19, 19, 16, 16, 21, 21, 21, 21};
const char* const kClosingTitles[] = {"視点", "測点", "方位角", "高低角", "斜距離", "水平距離",
                                      "高低差", "X座標", "Y座標", "補正X座標", "補正Y座標"};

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
                if (c.col >= 0 && c.col < static_cast<int>(need.size()) && c.style != VCALCSHEET_LABEL)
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

}  // namespace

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

int VTravCPData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    const VTravDesc& d = Desc();
    const bool closing = d.summary != VTRAV_SUMMARY_NONE;
    VCalcSheet s;
    s.forms.emplace_back();
    if (d.freeStation) {
        // A free station's list is the frame's title block only: its one form has no header and
        // no rows, and gives the title its width.
        s.forms[0].baseWidths.assign(std::begin(kClosingWidths), std::begin(kClosingWidths) + 9);
        *sheet = std::move(s);
        return 1;
    }
    VCalcSheetForm& f = s.forms[0];
    Groups groups;
    groups.shared.push_back({0, 1});
    if (closing) {
        f.baseWidths.assign(std::begin(kClosingWidths), std::end(kClosingWidths));
        for (int c = 0; c < 11; ++c) f.header.push_back({c, VCALCSHEET_HEAD, kClosingTitles[c]});
        groups.shared.push_back({7, 8, 9, 10});
    } else {
        f.baseWidths.assign(std::begin(kClosingWidths), std::begin(kClosingWidths) + 9);
        for (int c = 0; c < 9; ++c) f.header.push_back({c, VCALCSHEET_HEAD, kClosingTitles[c]});
        groups.shared.push_back({7, 8});
    }
    if (shapeOnly) {
        *sheet = std::move(s);
        return 1;
    }
    (void)angForm;
    if (closing) {
        // The heading block: its rows stand above the column titles.
        f.banner.resize(6);
        f.banner[0].push_back({0, VCALCSHEET_LEFT, "整理番号 " + header[0]});
        f.banner[0].push_back({8, VCALCSHEET_ROW, "測量者"});
        f.banner[0].push_back({9, VCALCSHEET_LEFT, header[2]});
        f.banner[1].push_back({0, VCALCSHEET_LEFT, header[1]});
        f.banner[1].push_back({8, VCALCSHEET_ROW, "測量法"});
        f.banner[1].push_back({9, VCALCSHEET_LEFT, header[3]});
        f.banner[2].push_back({9, VCALCSHEET_ROW, header[4]});
        f.banner[3].push_back({5, VCALCSHEET_TITLE, header[TRAV_HEADER_TITLE]});
        f.banner[5].push_back({0, VCALCSHEET_ROW, "路線"});
        f.banner[5].push_back({1, VCALCSHEET_LEFT, name});
    }
    CString prev = known[0].name;
    if (!closing) {
        f.main.push_back(-1);
        f.records.push_back({{1, VCALCSHEET_NAME, known[0].name},
                             {7, VCALCSHEET_NUMBER, ZText(known[0].x)},
                             {8, VCALCSHEET_NUMBER, ZText(known[0].y)}});
    }
    for (int i = 0; i < GetNum(); ++i) {
        const TravObsRec& r = *Rec(i);
        if (!(r.flags & TRAVOBS_CALC)) continue;
        std::vector<VCalcSheetCell> cells = {
            {0, VCALCSHEET_NAME, prev},              {1, VCALCSHEET_NAME, r.name},
            {2, VCALCSHEET_NUMBER, DText(r.hAngle)}, {3, VCALCSHEET_NUMBER, DText(r.elev)},
            {4, VCALCSHEET_NUMBER, DText(r.slope)},  {5, VCALCSHEET_NUMBER, DText(r.dist)},
            {6, VCALCSHEET_NUMBER, DText(r.dh)}};
        if (closing) {
            cells.push_back({7, VCALCSHEET_NUMBER, ZText(r.chainX)});
            cells.push_back({8, VCALCSHEET_NUMBER, ZText(r.chainY)});
            cells.push_back({9, VCALCSHEET_NUMBER, ZText(r.x)});
            cells.push_back({10, VCALCSHEET_NUMBER, ZText(r.y)});
            prev = r.name;
        } else {
            cells.push_back({7, VCALCSHEET_NUMBER, ZText(r.x)});
            cells.push_back({8, VCALCSHEET_NUMBER, ZText(r.y)});
            // An open traverse's station moves on to each traverse point; a radial one stays.
            if (d.sideShots && !(r.flags & TRAVOBS_SIDE)) prev = r.name;
        }
        f.main.push_back(i);
        f.records.push_back(std::move(cells));
    }
    if (closing) {
        CString t;
        std::vector<VCalcSheetCell> result;
        t.Format("閉合差 = %s m", DText(closure).GetString());
        result.push_back({1, VCALCSHEET_LEFT, t});
        t.Format("水平距離合計 = %s m", DText(distTotal).GetString());
        result.push_back({3, VCALCSHEET_LEFT, t});
        t.Format("観測精度 = 1/%s", precision == 0.0 && IsCalc() ? "∞" : Whole(precision).GetString());
        result.push_back({7, VCALCSHEET_LEFT, t});
        if (d.summary == VTRAV_SUMMARY_CLOSED) {
            t.Format((flags & TRAV_FLAG_HA) ? "面積 = %s ha" : "面積 = %s ㎡", AreaText().GetString());
            result.push_back({9, VCALCSHEET_LEFT, t});
        }
        f.main.push_back(-1);
        f.records.push_back(std::move(result));
    }
    auto kept = std::make_shared<VCalcSheet>(s);
    *sheet = std::move(s);
    sheet->widen = [kept, groups](const double& h, std::vector<std::vector<double>>* w) { Widen(*kept, groups, h, w); };
    return 1;
}
