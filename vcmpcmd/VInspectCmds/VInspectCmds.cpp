/*
 * Turns a sub-command number into a new command object bound to the document manager, which the
 * exported entry passes on to its caller.
 */
#include "VInspectCmds.h"

#include "VCadCKElmCmd.h"
#include "VCadCKMen.h"
#include "VCadCKPtBL.h"
#include "VCadCKPtCmd.h"
#include "VCadCKTriCalc.h"

#include <new>

VCadOpsEvent* VInspectCmdsCreate(VDocMgr* manager, UINT subId)
{
    switch (subId) {
    // With nothrow a failed allocation also gives null, so the caller tests one result for both
    // cases and owns what it gets.
    case VINSPECTCMD_PT2DIST: return new (std::nothrow) VCadCKPt2Dist(manager);
    case VINSPECTCMD_PT4CROSS: return new (std::nothrow) VCadCKPt4Cross(manager);
    case VINSPECTCMD_INANG: return new (std::nothrow) VCadCKInAng(manager);
    case VINSPECTCMD_TRICALC: return new (std::nothrow) VCadCKTriCalc(manager);
    case VINSPECTCMD_PTBL: return new (std::nothrow) VCadCKPtBL(manager);
    case VINSPECTCMD_MEN: return new (std::nothrow) VCadCKMen(manager);
    case VINSPECTCMD_CHECKELM: return new (std::nothrow) VCadOpsCheckElm(manager);
    case VINSPECTCMD_PT3VERT: return new (std::nothrow) VCadCKPt3Vert(manager);
    default: return nullptr;
    }
}
