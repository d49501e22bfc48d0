/*
 * Resolves a typed name against the grid's point table and writes the match into the fixed points.
 * The end row takes only number and name and keeps its coordinates, while the other two rows also
 * take the stored position. Each row filled is redrawn and figure runs once at the end; a return
 * of 0 leaves the rows unchanged.
 */
#include "VertFixNames.h"

#include "CmdCalcBaseList.h"
#include "VCadZahyo.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"

namespace {

// Rows of the fixed points, the same in every calculation that shares them.
constexpr int kIp = 0;
constexpr int kStart = 1;
constexpr int kEnd = 2;

} // namespace

int VVertNameIntoFix(CmdCalcBaseList* grid, std::vector<VertFixPt>& fix, int row, const CString& text,
                     const std::function<void()>& moved, const std::function<void()>& figure)
{
    VCadZahyo* table = grid->GetZahyo();
    VSurvCompGetPtName search;
    search.Init(table);
    if (row == kEnd) {
        search.SrchPtName(text, 0);
        VertFixPt& end = fix[kEnd];
        for (int i = 0; i < search.GetNum(); ++i) {
            if (!grid->IsCreatePtNo(search.GetName(i), end.number, 1)) continue;
            end.number = static_cast<std::int32_t>(search.GetPtNo(i));
            end.name = search.GetName(i);
            grid->ReDrawRec(row);
            figure();
            return 1;
        }
        return 0;
    }
    search.SrchPtName(text, 1);
    if (search.GetNum() <= 0) return 0;
    int r = row;
    // With two matches typed on row 1, the first fills row 1 and the second row 0; further matches
    // are ignored.
    for (int i = 0; i < search.GetNum() && i < 2; ++i) {
        VertFixPt& p = fix[static_cast<size_t>(r)];
        p.number = static_cast<std::int32_t>(search.GetPtNo(i));
        p.name = search.GetName(i);
        const int idx = p.number && table ? table->PtNoToIdx(static_cast<unsigned int>(p.number)) : -1;
        // Without a stored point the row keeps its old x and y under the new name, and moved does
        // not run.
        if (const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr) {
            p.x = pt->pt.x;
            p.y = pt->pt.y;
            if (r == kIp) fix[kStart].flags &= static_cast<BYTE>(~VERT_FIX_ANGLE);
            moved();
        }
        grid->ReDrawRec(r);
        r = r == kIp ? kStart : kIp;
    }
    figure();
    return 1;
}
