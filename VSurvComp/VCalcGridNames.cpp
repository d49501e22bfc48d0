#include "VCalcGridNames.h"

#include "CmdCalcBaseList.h"
#include "VCadZahyo.h"
#include "VSurvCompGetPtName.h"
#include "VWildCard.h"

int VCalcGridTakeNames(CmdCalcBaseList& grid, const CString& text, BYTE mode, int row,
                       const std::function<void(int, const VCalcGridName&)>& take, int limit)
{
    VCadZahyo* table = grid.GetZahyo();
    VSurvCompGetPtName search;
    search.Init(table);
    search.SrchPtName(text, mode);
    if (search.GetNum() <= 0) return 0;
    int filled = 0;
    for (int i = 0; i < search.GetNum() && (limit < 0 || row + i < limit); ++i) {
        VCalcGridName found;
        found.number = static_cast<std::int32_t>(search.GetPtNo(i));
        found.name = search.GetName(i);
        const int idx = found.number != 0 && table ? table->PtNoToIdx(static_cast<unsigned int>(found.number)) : -1;
        found.point = idx >= 0 ? table->GetPt(idx) : nullptr;
        take(row + i, found);
        ++filled;
    }
    grid.SyncRows();
    for (int i = 0; i < filled; ++i) grid.ReDrawRec(row + i);
    return 1;
}

int VCalcGridPutRange(const CString& text, int row, const std::function<void(int, const CString&)>& put)
{
    VWildCardNo range;
    if (!range.SetData(text) || !range.IsOK() || range.GetCnt() > kVCalcGridMaxRangeRows || !range.DoTop()) return 0;
    int n = 0;
    CString name;
    do {
        if (!range.GetText(name)) break;
        put(row + n++, name);
    } while (range.DoNext());
    return n;
}
