/*
 * Maps a command number to a new command object, with related numbers sharing a class.
 */
#include "VDimCmds.h"

#include "VCadOpsMeas2Pt.h"
#include "VCadOpsMeasArc.h"
#include "VCadOpsMeasElm.h"
#include "VCadOpsMeasInAng.h"
#include "VCadOpsMeasPVH.h"
#include "VCadOpsMeasR.h"

#include <new>

VCadOpsEvent* VDimCmdsCreate(VDocMgr* manager, UINT cmdId)
{
    switch (cmdId) {
    // These three share one class, which receives the number to tell them apart.
    case VDIMCMD_PARALLEL:
    case VDIMCMD_HORIZONTAL:
    // With nothrow, a failed allocation also yields null, so callers cannot tell it from an
    // unknown number.
    case VDIMCMD_VERTICAL: return new (std::nothrow) VCadOpsMeasPVH(manager, cmdId);
    case VDIMCMD_TWOPOINT: return new (std::nothrow) VCadOpsMeas2Pt(manager);
    case VDIMCMD_DISTANCE:
    case VDIMCMD_DIRECTION: return new (std::nothrow) VCadOpsMeasElm(manager, cmdId);
    case VDIMCMD_ARC: return new (std::nothrow) VCadOpsMeasArc(manager);
    case VDIMCMD_RADIUS:
    case VDIMCMD_DIAMETER: return new (std::nothrow) VCadOpsMeasR(manager, cmdId);
    case VDIMCMD_INANGLE: return new (std::nothrow) VCadOpsMeasInAng(manager);
    default: return nullptr;
    }
}
