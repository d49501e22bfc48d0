#include "VCadOpsPickElm.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGdbRec.h"
#include "VShape.h"

VGdbRec* VCadOpsPickElm(VDocMgr* manager, const VPt& paper, std::initializer_list<int> kinds, VCExSrchElmPtPrm* prm)
{
    VCanvas* view = manager ? manager->GetView() : nullptr;
    const VCadSrch* pageSrch = manager ? manager->GetSrch(-1) : nullptr;
    const VCadSw* pageSw = manager ? manager->GetCadSw(-1) : nullptr;
    if (!view || !pageSrch || !prm) return nullptr;
    VCadSrch srch(*pageSrch);
    VCadSw sw = pageSw ? VCadSw(*pageSw) : VCadSw();
    sw.SetSrchSw(VCADSWID_REC, VGDBID_IMAGE, VCADSW_OFF);
    sw.SetSrchSw(VCADSWID_SHAPE, -1, VCADSW_OFF);
    for (int k : kinds) sw.SetSrchSw(VCADSWID_SHAPE, k, VCADSW_ON);
    srch.SetVCadSw(&sw);
    const VMatrix& pc = view->PCMat();
    const double radius = srch.GetPosAreaSizeP(pc);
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
    if (VGdbRec* rec = srch.Srch(pc, manager->GetCdb(-1), &paper); accept(rec)) return rec;
    prm->m_pRec = nullptr;
    prm->m_Kind = VCEXSRCH_KIND_NONE;
    return nullptr;
}
