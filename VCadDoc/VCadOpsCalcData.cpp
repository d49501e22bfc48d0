/*
 * Finds a page's calculation records by walking children in stored order and taking the first live
 * one that fits by type number, record kind or flag. The lookups build on each other: the group
 * comes from the root, and the point block from that group. The point element comes from one
 * stored point. A lookup with no match returns null, and so does one given a record that is no
 * table.
 */
#include "VCadOpsCalcData.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VGdbTbl.h"
#include "VShape.h"

namespace {

constexpr int kCalcGrpType = 20;
constexpr int kZahyoBlkType = 21;
constexpr int kZahyoType = 100;
constexpr int kCalcMatType = 2;
constexpr DWORD kPointElmFlag = 0x1000;

const VGdbTbl* AsTable(const VGdbRec* rec) { return IsVCTblGrp(rec) ? static_cast<const VGdbTbl*>(rec) : nullptr; }

} // namespace

VGdbRec* VCadOpsGetCalcGrp(const VCCdb* cdb)
{
    if (!cdb) return nullptr;
    for (VGdbRec* r = cdb->TopData(); r; r = cdb->NextData(r)) {
        if (r->IsOKRec() && r->TypeNo() == kCalcGrpType) return r;
    }
    return nullptr;
}

VGdbRec* VCadOpsGetZahyoBlk(const VGdbRec* calcGrp)
{
    const VGdbTbl* t = AsTable(calcGrp);
    if (!t) return nullptr;
    for (VGdbRec* r = t->TopData(); r; r = t->NextData(r)) {
        if (r->IsOKRec() && r->GetID() == VGDBID_BLK && r->TypeNo() == kZahyoBlkType) return r;
    }
    return nullptr;
}

VCElm* VCadOpsGetZahyoPt(const VGdbRec* point)
{
    const VGdbTbl* t = AsTable(point);
    if (!t) return nullptr;
    for (VGdbRec* r = t->TopData(); r; r = t->NextData(r)) {
        // The cast below relies on the VGDBID_ELM test here, so that test must stay ahead of it. A
        // flagged element whose shape is missing or not a point is passed over and the search goes
        // on.
        if (!r->IsOKRec() || r->GetID() != VGDBID_ELM || !(r->GetFlag() & kPointElmFlag)) continue;
        VCElm* e = static_cast<VCElm*>(r);
        const VShape* s = e->GetVShape();
        if (s && s->GetID() == VShapeIDPoint) return e;
    }
    return nullptr;
}

int VCadOpsIsZahyo(const VGdbRec* rec)
{
    return rec && rec->GetID() == VGDBID_PARTSELM && rec->TypeNo() == kZahyoType ? 1 : 0;
}

VCMat* VCadOpsGetCalcMat(const VCCdb* cdb)
{
    if (!cdb) return nullptr;
    for (int n = 0; n < cdb->GetVCMatNum(); ++n) {
        VCMat* m = cdb->GetVCMat(cdb->GetVCMatId(n));
        if (m && m->IsOKRec() && m->TypeNo() == kCalcMatType) return m;
    }
    return nullptr;
}
