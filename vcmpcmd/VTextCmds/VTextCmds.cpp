/*
 * Turns a sub-command number into a new command object, which the caller receives as a bare
 * pointer. Null means either an unknown number or, through the nothrow allocation, a lack of
 * memory.
 */
#include "VTextCmds.h"

#include "VCadOpsAddStr.h"
#include "VCadOpsCalcStr.h"
#include "VCadOpsChgStr.h"
#include "VCadOpsHiki.h"
#include "VCadOpsStLineStr.h"
#include "VCadOpsSyugaki.h"

#include <new>

VCadOpsEvent* VTextCmdsCreate(VDocMgr* manager, UINT subId, const CString* text)
{
    switch (subId) {
    case VTEXTCMD_ADD1: return new (std::nothrow) VCadOpsAddStr1(manager, text);
    case VTEXTCMD_ADD2: return new (std::nothrow) VCadOpsAddStr2(manager, text);
    // One class serves both numbers and is told which by subId.
    case VTEXTCMD_CHANGE:
    case VTEXTCMD_CONVERT: return new (std::nothrow) VCadOpsChgStr(manager, subId);
    case VTEXTCMD_CALC: return new (std::nothrow) VCadOpsCalcStr(manager);
    case VTEXTCMD_LEADER: return new (std::nothrow) VCadOpsHiki(manager);
    case VTEXTCMD_LEADER_DEL: return new (std::nothrow) VCadOpsHikiDel(manager);
    case VTEXTCMD_REDINK: return new (std::nothrow) VCadOpsSyugaki(manager);
    default:
        // The alignment numbers double as the modes of VCadOpsStLineStr, so 13 lines up the tops;
        // the two sets of constants must stay equal.
        if (subId >= VTEXTCMD_ALIGN_FIRST && subId <= VTEXTCMD_ALIGN_LAST)
            return new (std::nothrow) VCadOpsStLineStr(manager, static_cast<int>(subId));
        return nullptr;
    }
}
