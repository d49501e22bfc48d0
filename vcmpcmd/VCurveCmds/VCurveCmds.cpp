/*
 * Maps a sub-command number to a newly allocated command object, which the caller receives as a
 * raw pointer. The result is null both for an unknown number and when the allocation fails, so it
 * must be checked.
 */
#include "VCurveCmds.h"

#include "VCadOpsArcHSet.h"
#include "VCadOpsArcPara.h"
#include "VCadOpsArcRSet.h"
#include "VCadOpsArcSEH.h"
#include "VCadOpsArcSER.h"

#include <new>

VCadOpsEvent* VCurveCmdsCreate(VDocMgr* manager, UINT subId)
{
    switch (subId) {
    case 1:
    case 2:
    case 4:
    case 11:
    case 12:
    case 14: return new (std::nothrow) VCadOpsArcSEH(manager, subId);
    case 3:
    case 13: return new (std::nothrow) VCadOpsArcSER(manager, subId);
    case VCURVECMD_RSET: return new (std::nothrow) VCadOpsArcRSet(manager);
    case VCURVECMD_HSET: return new (std::nothrow) VCadOpsArcHSet(manager);
    case VCURVECMD_PARALLEL: return new (std::nothrow) VCadOpsArcPara(manager);
    default: return nullptr;
    }
}
