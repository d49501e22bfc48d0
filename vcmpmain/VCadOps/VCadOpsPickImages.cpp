/*
 * Borrows the page's own search object, points it at a local switch table that lets only image
 * records through, and restores the table, data mode and flags before the hits are read.
 */
#include "VCadOpsPickImages.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCImage.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VCanvas.h"
#include "VDocMgr.h"

std::vector<VCImage*> VCadOpsPickImages(VDocMgr* manager, const VPt& paper)
{
    std::vector<VCImage*> out;
    VCanvas* view = manager ? manager->GetView() : nullptr;
    VCadSrch* srch = manager ? manager->GetSrch(-1) : nullptr;
    const VGdbRec* root = manager ? manager->GetCdb(-1) : nullptr;
    if (!view || !srch || !root) return out;
    VCadSw* savedSw = srch->GetVCadSw();
    VCadSw sw = savedSw ? *savedSw : VCadSw();
    sw.SetSrchSw(VCADSWID_REC, VGDBID_IMAGE, VCADSW_ON);
    sw.SetSrchSw(VCADSWID_REC, VGDBID_ELM, VCADSW_OFF);
    sw.SetSrchSw(VCADSWID_REC, VGDBID_OLE, VCADSW_OFF);
    sw.SetSrchSw(VCADSWID_REC, VGDBID_MEMO, VCADSW_OFF);
    const VCS_DATA_MODE savedMode = srch->GetSrchDataMode();
    const unsigned short savedFlag = srch->GetSrchFlag();
    // From here the shared search refers to a local variable, so no return may come before the
    // saved table is put back.
    srch->SetVCadSw(&sw);
    srch->SetSrchDataMode(VCS_DATA_ELM);
    srch->SetSrchFlag(VCSRCH_IN, 1);
    VCBuff hits;
    srch->Srch(view->PCMat(), root, &paper, &hits);
    srch->SetVCadSw(savedSw);
    srch->SetSrchDataMode(savedMode);
    srch->SetSrchFlag(savedFlag, 0);
    // The record type is tested again because the cast below is valid for image records only.
    for (int i = 0; i < hits.GetNum(); ++i)
        if (VGdbRec* r = hits.Get(i); r && r->GetID() == VGDBID_IMAGE) out.push_back(static_cast<VCImage*>(r));
    return out;
}
