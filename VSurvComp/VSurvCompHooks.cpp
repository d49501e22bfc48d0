#include "VSurvCompHooks.h"

#include "VCadOpsGetTextToPos.h"
#include "VCadZahyo.h"
#include "VDocMgr.h"
#include "VPoint.h"
#include "VPt.h"
#include "VPtBuff.h"
#include "VSurvCompGetPtName.h"

namespace {

// Typed point entry's "P" form: every point the name matches, in the search's order, that the
// current page's table holds with a position.
int LookUpPtName(VDocMgr* manager, const CString& name, VPtBuff* out)
{
    if (!manager || !out) return 0;
    VCadZahyo table;
    table.Init(manager->GetCdb(-1));
    VSurvCompGetPtName search;
    search.Init(&table);
    search.SrchPtName(name, 1);
    int added = 0;
    for (int i = 0; i < search.GetNum(); ++i) {
        const UINT no = search.GetPtNo(i);
        if (no == 0) continue;
        const int idx = table.PtNoToIdx(no);
        const VPoint* pt = idx >= 0 && table.GetRec(idx) ? table.GetPt(idx) : nullptr;
        if (!pt) continue;
        out->Add(new VPt(pt->pt));
        ++added;
    }
    return added;
}

} // namespace

void VSurvCompInstallHooks() { VCadOpsSetPtNameLookup(LookUpPtName); }
