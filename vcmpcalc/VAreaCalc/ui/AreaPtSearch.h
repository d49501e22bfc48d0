#pragma once
// What a name typed into a point cell of an area grid stands for: the stored points the name or
// pattern finds, in the order found, each with its number and name and, where the point table
// holds it, its index there and the point; and the name a new row proposes.

#include "CString.h"
#include "VCadZahyo.h"
#include "VDocMgr.h"
#include "VPoint.h"
#include "VSurvCompElm.h"
#include "VSurvCompGetPtName.h"

#include <algorithm>
#include <cstdint>
#include <vector>

struct VAreaFoundPt {
    std::int32_t no = 0; // 0 for a name no stored point bears
    CString name;
    int idx = -1;
    const VPoint* pt = nullptr;
};

// Mode 1 matches a pattern against the stored names, mode 0 expands a numbered range.
inline std::vector<VAreaFoundPt> VAreaFindPts(VCadZahyo* table, const CString& text, BYTE mode = 1)
{
    VSurvCompGetPtName search;
    search.Init(table);
    search.SrchPtName(text, mode);
    std::vector<VAreaFoundPt> found(static_cast<size_t>(std::max(search.GetNum(), 0)));
    for (size_t i = 0; i < found.size(); ++i) {
        VAreaFoundPt& f = found[i];
        f.no = static_cast<std::int32_t>(search.GetPtNo(static_cast<int>(i)));
        f.name = search.GetName(static_cast<int>(i));
        f.idx = f.no != 0 && table ? table->PtNoToIdx(static_cast<unsigned int>(f.no)) : -1;
        f.pt = f.idx >= 0 ? table->GetPt(f.idx) : nullptr;
    }
    return found;
}

// The name after prev when the document steps point names; empty when it does not.
inline CString VAreaNextName(VSurvCompElm& e, VDocMgr* m, const CString& prev)
{
    const VCmdCalcJkn* jkn = m ? m->GetCalcJkn() : nullptr;
    if (!jkn || jkn->ptNameStep == 0) return CString();
    return e.NextPtName(prev, 0);
}
