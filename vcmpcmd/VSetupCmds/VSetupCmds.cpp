/*
 * Turns a sub-command number into a newly allocated command object, handed back as a plain
 * VCadOpsEvent pointer. The allocations use nothrow, so null can mean an unknown number, a missing
 * block for 9 or no memory, and the caller cannot tell these apart from the result.
 */
#include "VSetupCmds.h"

#include "CString.h"
#include "VCadAddHoui.h"
#include "VCadAddMesh.h"
#include "VCadAddParts.h"
#include "VCadAddPartsBuff.h"
#include "VCadAddScale.h"
#include "VCadCreateParts.h"
#include "VCadSetGrid.h"
#include "VCadSetPaper.h"
#include "VCadSyringe.h"

#include <new>

VCadOpsEvent* VSetupCmdsCreate(VDocMgr* manager, UINT subId, LPARAM arg)
{
    switch (subId) {
    case VSETUPCMD_PAPER: return new (std::nothrow) VCadSetPaper(manager);
    case VSETUPCMD_HOUI: return new (std::nothrow) VCadAddHoui(manager);
    case VSETUPCMD_SCALE: return new (std::nothrow) VCadAddScale(manager);
    case VSETUPCMD_GRID: return new (std::nothrow) VCadSetGrid(manager);
    case VSETUPCMD_SYRINGE: return new (std::nothrow) VCadSyringe(manager);
    case VSETUPCMD_CREATEPARTS: return new (std::nothrow) VCadCreateParts(manager);
    case VSETUPCMD_PARTS1: return new (std::nothrow) VCadAddPartsPt1(manager, reinterpret_cast<const CString*>(arg));
    case VSETUPCMD_PARTS2: return new (std::nothrow) VCadAddPartsPt2(manager, reinterpret_cast<const CString*>(arg));
    // The block is tested here, while 7 and 8 pass arg on untested because their path is optional.
    case VSETUPCMD_PARTSBUFF:
        if (!arg) return nullptr;
        return new (std::nothrow) VCadAddPartsBuff(manager, reinterpret_cast<AddPartsBuffData*>(arg));
    case VSETUPCMD_MESH: return new (std::nothrow) VCadAddMesh(manager);
    default: return nullptr;
    }
}
