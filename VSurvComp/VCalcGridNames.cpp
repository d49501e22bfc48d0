#include "VCalcGridNames.h"

#include "CmdCalcBaseList.h"
#include "VCadZahyo.h"
#include "VMessageBox.h"
#include "VSurvCompGetPtName.h"
#include "VWildCard.h"

#include <algorithm>
#include <vector>

namespace {

// The user told that text names more than a grid takes: a range by its count, a pattern by the
// points it matches.
void TellTooMany(CmdCalcBaseList& grid, const CString& text)
{
    CString message;
    if (text.Find(VWCGetRange()) >= 0)
        message.Format("点名の範囲「%s」は%d点を超えるため、入力できません。%d点以下の範囲に分けて入力して下さい。",
                       text.GetString(), kVCalcGridMaxRangeRows, kVCalcGridMaxRangeRows);
    else
        message.Format(
            "点名「%s」に合う点は%d点を超えるため、入力できません。%d点以下になるように点名を絞って入力して下さい。",
            text.GetString(), kVCalcGridMaxRangeRows, kVCalcGridMaxRangeRows);
    VMessageBox(&grid, message, "点名入力", MB_OK | MB_ICONWARNING);
}

// The user told that text, a pattern or a numbered range, names no point: the cell would stay as
// it was with the text gone, and the user would take the rows for filled.
void TellNoneFound(CmdCalcBaseList& grid, const CString& text, BYTE mode)
{
    CString message;
    if (mode == 0)
        message.Format("点名の範囲「%s」からは点名が作れないため、入力できません。範囲は「P1~P10」のように、始めと"
                       "終わりの番号を変えて入力して下さい。",
                       text.GetString());
    else
        message.Format("点名「%s」に合う点が座標管理にないため、入力できません。点を先に登録するか、点名を確かめ"
                       "て入力して下さい。",
                       text.GetString());
    VMessageBox(&grid, message, "点名入力", MB_OK | MB_ICONWARNING);
}

// The points text names offered to take in turn: the count of rows filled, -1 when text names no
// point.
int TakeNames(CmdCalcBaseList& grid, const CString& text, BYTE mode, int row,
              const std::function<bool(int, const VCalcGridName&)>& take, int most, const std::function<int(int)>& next)
{
    VCadZahyo* table = grid.GetZahyo();
    VSurvCompGetPtName search;
    search.Init(table);
    if (!VCalcGridSearchNames(grid, search, text, mode)) return -1;
    const int n = search.GetNum();
    if (n <= 0) return -1;
    std::vector<int> rows;
    for (int i = 0, at = row; i < n && (most < 0 || i < most); ++i) {
        VCalcGridName found;
        found.number = static_cast<std::int32_t>(search.GetPtNo(i));
        found.name = search.GetName(i);
        const int idx = found.number != 0 && table ? table->PtNoToIdx(static_cast<unsigned int>(found.number)) : -1;
        found.point = idx >= 0 ? table->GetPt(idx) : nullptr;
        if (!take(at, found)) continue;
        rows.push_back(at);
        at = next ? next(at) : at + 1;
    }
    grid.SyncRows();
    for (int at : rows) grid.ReDrawRec(at);
    return static_cast<int>(rows.size());
}

} // namespace

int VCalcGridTakeNames(CmdCalcBaseList& grid, const CString& text, BYTE mode, int row,
                       const std::function<void(int, const VCalcGridName&)>& take, int limit)
{
    auto always = [&take](int at, const VCalcGridName& found) {
        take(at, found);
        return true;
    };
    const int most = limit < 0 ? -1 : std::max(0, limit - row);
    return TakeNames(grid, text, mode, row, always, most, nullptr) >= 0 ? 1 : 0;
}

int VCalcGridTakeSomeNames(CmdCalcBaseList& grid, const CString& text, BYTE mode, int row,
                           const std::function<bool(int, const VCalcGridName&)>& take, int most,
                           const std::function<int(int)>& next)
{
    return TakeNames(grid, text, mode, row, take, most, next) > 0 ? 1 : 0;
}

bool VCalcGridRangeTooLong(CmdCalcBaseList& grid, const CString& text)
{
    if (text.Find(VWCGetRange()) < 0) return false;
    VWildCardNo range;
    if (!range.SetData(text) || !range.IsOK() || range.GetCnt() <= kVCalcGridMaxRangeRows) return false;
    TellTooMany(grid, text);
    return true;
}

bool VCalcGridSearchNames(CmdCalcBaseList& grid, VSurvCompGetPtName& search, const CString& text, BYTE mode)
{
    const int had = search.GetNum();
    search.SetLimit(kVCalcGridMaxRangeRows);
    search.SrchPtName(text, mode);
    if (search.IsTooMany()) {
        TellTooMany(grid, text);
        return false;
    }
    // A plain name always gives itself; only a pattern or a range can come back empty.
    if (search.GetNum() > had) return true;
    TellNoneFound(grid, text, mode);
    return false;
}

int VCalcGridPutRange(CmdCalcBaseList& grid, const CString& text, int row,
                      const std::function<void(int, const CString&)>& put)
{
    if (VCalcGridRangeTooLong(grid, text)) return -1;
    VWildCardNo range;
    if (!range.SetData(text) || !range.IsOK() || !range.DoTop()) return 0;
    int n = 0;
    CString name;
    do {
        if (!range.GetText(name)) break;
        put(row + n++, name);
    } while (range.DoNext());
    return n;
}
