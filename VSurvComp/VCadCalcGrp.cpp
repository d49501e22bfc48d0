/*
 * Builds and finds the records that hold a page's survey calculations: a group with its point and
 * calculation blocks, the points, the calculation works and the matrix. Records are told apart by
 * type number, so the create functions stamp one and the searches here compare it, passing over
 * records that are not live. The create functions attach nothing to a drawing; the caller gets a
 * loose record to place. Point numbers and figure tags travel as four-byte user data, written and
 * read back by the paired functions here.
 */
#include "VCadCalcGrp.h"

#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadData.h"
#include "VCadOpsCalcData.h"
#include "VGdbTbl.h"
#include "VPoint.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A null pointer counts as finite, so an optional position or height that was not given passes the
// check.
bool IsFinite(const VPt* pos) { return !pos || (std::isfinite(pos->x) && std::isfinite(pos->y)); }
bool IsFinite(const double* h) { return !h || std::isfinite(*h); }

void SetPtNo(VGdbRec* rec, unsigned int ptNo)
{
    // Made once and shared by later calls, so numbering many points does not build the key each
    // time.
    static const VCUserDataName key(VCALC_KEY_PTNO);
    const std::uint32_t v = ptNo;
    rec->SetUserDataKey(key, &v, sizeof v);
}

// The point element at pos, as points keep it.
std::unique_ptr<VCElm> NewPointElm(const VPt& pos, int matNo, const VCElmAttr* attr)
{
    const VCElmAttr defaults;
    std::unique_ptr<VCElm> elm(VCElmClone(new VPoint(pos), attr ? attr : &defaults));
    elm->SetFlag(VCALC_PTELM_FLAG, 0);
    elm->SetMatNo(matNo);
    return elm;
}

// Returns the first live block of the type in the group's order; null for a null group or when
// none matches.
VCBlk* FindBlk(VCGrp* grp, int type)
{
    if (!grp) return nullptr;
    for (VGdbRec* r = grp->TopData(); r; r = grp->NextData(r))
        if (r->IsOKRec() && r->GetID() == VGDBID_BLK && r->TypeNo() == type) return static_cast<VCBlk*>(r);
    return nullptr;
}

VCBlk* NewBlk(int type)
{
    VCBlk* blk = VCBlkClone();
    blk->SetTypeNo(type);
    return blk;
}

// The slot of the root's first live matrix of type 2, -1 when none.
int FindCalcMatSlot(VCCdb* cdb)
{
    if (!cdb) return -1;
    for (int n = 0; n < cdb->GetVCMatNum(); ++n) {
        // n only counts through the matrices; the slot it maps to is what GetVCMat takes and what
        // is returned.
        const int slot = cdb->GetVCMatId(n);
        const VCMat* mat = cdb->GetVCMat(slot);
        if (mat && mat->IsOKRec() && mat->TypeNo() == VCALC_TYPE_MAT) return slot;
    }
    return -1;
}

} // namespace

VCGrp* VCadCreateCalcGrp()
{
    VCGrp* grp = VCGrpClone();
    grp->SetName(VCALC_NAME);
    grp->SetTypeNo(VCALC_TYPE_GRP);
    return grp;
}

VCBlk* VCadCreateZahyoBlk() { return NewBlk(VCALC_TYPE_ZAHYOBLK); }

VCBlk* VCadCreateCalcBlk() { return NewBlk(VCALC_TYPE_CALCBLK); }

int VCadSetCalcMatInfo(VCMat* mat)
{
    if (!mat) return 1;
    mat->SetName(VCALC_NAME);
    mat->SetTypeNo(VCALC_TYPE_MAT);
    VGMatrix m;
    m.swapXY = 1;
    mat->SetVGMat(m, VCALC_MAT_UNIT);
    return 1;
}

VCMat* VCadGetCalcMat(VCCdb* cdb) { return VCadOpsGetCalcMat(cdb); }

int VCadGetCalcMatNo(VCCdb* cdb) { return FindCalcMatSlot(cdb); }

// The lookups the command framework needs are the document's; these are the same, typed.
VCGrp* VCadGetCalcGrp(VCCdb* cdb) { return dynamic_cast<VCGrp*>(VCadOpsGetCalcGrp(cdb)); }

VCBlk* VCadGetZahyoBlk(VCGrp* grp) { return dynamic_cast<VCBlk*>(VCadOpsGetZahyoBlk(grp)); }

VCBlk* VCadGetCalcBlk(VCGrp* grp) { return FindBlk(grp, VCALC_TYPE_CALCBLK); }

namespace {

// Entries are stored in the order number, height, tag. A null tag pointer stores no tag, which
// differs from a tag of 0.
VCPartsElm* NewZahyo(unsigned int ptNo, const CString& name, int matNo, const VPt* pos, const double* h,
                     const VCElmAttr* attr, const int* layer, const std::int32_t* tag)
{
    if (!IsFinite(pos) || !IsFinite(h)) return nullptr;
    std::unique_ptr<VCPartsElm> point(VCPartsElmClone());
    point->SetTypeNo(VCALC_TYPE_ZAHYO);
    // A point with a height but no tag reserves 2 entries, one with both reserves 3.
    point->SetName(name);
    // The entries' room is made once: a figure makes a million points.
    point->ReserveUserData(1 + (h ? 1 : 0) + (tag ? 1 : 0));
    SetPtNo(point.get(), ptNo);
    point->SetMatNo(matNo);
    if (h) VCDataSetH(point.get(), *h, -1);
    if (pos) {
        std::unique_ptr<VCElm> elm = NewPointElm(*pos, matNo, attr);
        VCElm* raw = elm.get();
        // The element is released only once the point has accepted it; if AddData fails, the
        // unique_ptr frees it and the point is returned without an element.
        if (point->AddData(raw)) {
            elm.release();
            if (layer) raw->SetLayerNo(*layer);
        }
    }
    point->SetFlag(VCALC_REC_FLAG, 0);
    if (tag) VSurvCompElmSetNo(point.get(), *tag);
    return point.release();
}

} // namespace

VCPartsElm* VCadCreateZahyo(unsigned int ptNo, const CString& name, int matNo, const VPt* pos, const double* h,
                            const VCElmAttr* attr, const int* layer)
{
    return NewZahyo(ptNo, name, matNo, pos, h, attr, layer, nullptr);
}

VCPartsElm* VCadCreateZahyo(unsigned int ptNo, const CString& name, int matNo, const VPt* pos, const double* h,
                            const VCElmAttr* attr, const int* layer, int tag)
{
    const std::int32_t v = tag;
    return NewZahyo(ptNo, name, matNo, pos, h, attr, layer, &v);
}

// Both finiteness checks come before the first change, so a refused call leaves the point as it
// was. The attributes and layer are applied only along with a position: given alone they change
// nothing and the result is 0.
int VCadChgZahyo(VCPartsElm* point, const unsigned int* ptNo, const CString* name, const VPt* pos, const double* h,
                 const VCElmAttr* attr, const int* layer)
{
    if (!point || !IsFinite(pos) || !IsFinite(h)) return 0;
    if (ptNo) SetPtNo(point, *ptNo);
    if (name) point->SetName(*name);
    if (pos) {
        VCElm* elm = VCadChgZahyoPt(point);
        if (elm) {
            elm->SetVShape(new VPoint(*pos));
            // Without attributes the element keeps those it has; only its shape is replaced.
            if (attr) elm->SetElmAttr(VCElmAttrClone(attr));
        } else {
            // A point stored without a position gets its element here, under the point's own
            // matrix number.
            std::unique_ptr<VCElm> made = NewPointElm(*pos, point->MatNo(), attr);
            if (point->AddData(made.get())) elm = made.release();
        }
        if (layer && elm) elm->SetLayerNo(*layer);
    }
    if (h) VCDataSetH(point, *h, -1);
    return ptNo || name || pos || h ? 1 : 0;
}

const VCElm* VCadChgZahyoPt(const VCPartsElm* point) { return VCadOpsGetZahyoPt(point); }

VCElm* VCadChgZahyoPt(VCPartsElm* point)
{
    return const_cast<VCElm*>(VCadChgZahyoPt(static_cast<const VCPartsElm*>(point)));
}

VCParts* VCadCreateCalcWork(unsigned int typeId)
{
    VCParts* work = VCPartsClone();
    work->SetTypeNo(static_cast<int>(typeId));
    work->SetFlag(VCALC_REC_FLAG, 0);
    return work;
}

int VCadIsCalcWork(const VCParts* work)
{
    if (!work) return 0;
    const int type = work->TypeNo();
    // Both ends belong to the range: 201 and 299 give 1, while a list's type 24 gives 0.
    return type >= VCALC_TYPE_WORK_FIRST && type <= VCALC_TYPE_WORK_LAST ? 1 : 0;
}

void VCadDeleteCalcWork(VCParts* work)
{
    if (!work) return;
    // The live children are gathered first, so that the walk never has to step on from a record
    // already deleted.
    std::vector<VGdbRec*> live;
    for (VGdbRec* r = work->TopData(); r; r = work->NextData(r))
        if (r->IsOKRec()) live.push_back(r);
    for (VGdbRec* r : live) work->DelData(r);
}

VCParts* VCadCreateCalcList()
{
    VCParts* list = VCPartsClone();
    list->SetTypeNo(VCALC_TYPE_LIST);
    return list;
}

void VSurvCompElmSetNo(VGdbRec* rec, int item)
{
    if (!rec) return;
    static const VCUserDataName key(VCALC_KEY_IDX);
    const std::int32_t v = item;
    rec->SetUserDataKey(key, &v, sizeof v);
}

int VSurvCompElmGetNo(const VGdbRec* rec)
{
    // An entry of any other size counts as absent. The result -1 also stands for a missing tag, so
    // a stored -1 cannot be told from none.
    if (!rec || rec->GetUserDataSize(VCALC_KEY_IDX) != sizeof(std::int32_t)) return -1;
    std::int32_t v = -1;
    DWORD size = sizeof v;
    if (!rec->GetUserData(VCALC_KEY_IDX, &v, &size)) return -1;
    return v;
}

int VCadGetZahyoNo(const VGdbRec* rec, unsigned int* ptNo)
{
    if (!rec || rec->GetUserDataSize(VCALC_KEY_PTNO) != sizeof(std::uint32_t)) return 0;
    std::uint32_t v = 0;
    DWORD size = sizeof v;
    if (!rec->GetUserData(VCALC_KEY_PTNO, &v, &size)) return 0;
    // The output is written only on success, and a null ptNo merely asks whether the record has a
    // number.
    if (ptNo) *ptNo = v;
    return 1;
}
