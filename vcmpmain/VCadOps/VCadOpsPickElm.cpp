#include "VCadOpsPickElm.h"

#include "VCBuff.h"
#include "VCadOpsKindSrch.h"
#include "VDocMgr.h"
#include "VGdbRec.h"

VGdbRec* VCadOpsPickElm(VDocMgr* manager, const VPt& paper, std::initializer_list<int> kinds, VCExSrchElmPtPrm* prm)
{
    if (!prm) return nullptr;
    VCadOpsKindSrch srch(manager, kinds);
    if (!srch.IsValid()) return nullptr;
    const double radius = srch.Aperture();
    auto accept = [&](VGdbRec* rec) -> bool {
        if (!rec || rec->GetID() != VGDBID_ELM) return false;
        prm->m_pRec = rec;
        prm->m_Idx = -1;
        prm->m_Kind = VCEXSRCH_KIND_NONE;
        double d = radius;
        return VCExSrchElmPt(prm, &paper, d) && (prm->m_Kind == VCEXSRCH_KIND_POINT || prm->m_Kind == VCEXSRCH_KIND_SEGMENT);
    };
    VCBuff* sel = manager->GetSelBuff();
    if (sel && sel->GetNum() > 0 && accept(sel->Get(0))) return sel->Get(0);
    if (VGdbRec* rec = srch.At(paper); accept(rec)) return rec;
    prm->m_pRec = nullptr;
    prm->m_Kind = VCEXSRCH_KIND_NONE;
    return nullptr;
}
