#include "VCadOpsPickElm.h"

#include "VCBuff.h"
#include "VCElm.h"
#include "VCadOpsKindSrch.h"
#include "VDocMgr.h"
#include "VGdbRec.h"
#include "VShape.h"

#include <algorithm>

VGdbRec* VCadOpsPickElm(VDocMgr* manager, const VPt& paper, std::initializer_list<int> kinds, VCExSrchElmPtPrm* prm)
{
    if (!prm) return nullptr;
    VCadOpsKindSrch srch(manager, kinds);
    if (!srch.IsValid()) return nullptr;
    const double radius = srch.Aperture();
    auto accept = [&](VGdbRec* rec) -> bool {
        if (!rec || rec->GetID() != VGDBID_ELM) return false;
        // A member of a parts record (a dimension's text) can answer the search whatever its kind.
        const VShape* shape = static_cast<VCElm*>(rec)->GetVShape();
        if (!shape || std::find(kinds.begin(), kinds.end(), shape->GetID()) == kinds.end()) return false;
        prm->m_pRec = rec;
        prm->m_Idx = -1;
        prm->m_Kind = VCEXSRCH_KIND_NONE;
        double d = radius;
        return VCExSrchElmPt(prm, &paper, d) &&
               (prm->m_Kind == VCEXSRCH_KIND_POINT || prm->m_Kind == VCEXSRCH_KIND_SEGMENT);
    };
    VCBuff* sel = manager->GetSelBuff();
    if (sel && sel->GetNum() > 0 && accept(sel->Get(0))) return sel->Get(0);
    if (VGdbRec* rec = srch.At(paper); accept(rec)) return rec;
    // The nearest record is of a kind this pick cannot take: the next one under the pointer may be.
    VCBuff all;
    srch.AllAt(paper, &all);
    for (int i = 0; i < all.GetNum(); ++i)
        if (accept(all.Get(i))) return all.Get(i);
    prm->m_pRec = nullptr;
    prm->m_Kind = VCEXSRCH_KIND_NONE;
    return nullptr;
}
