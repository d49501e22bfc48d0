/*
 * Maps a sub-command number to a newly allocated command object, which the function does not keep.
 * Three of the commands also take the number itself, cast to int.
 */
#include "VModifyCmds.h"

#include "VCadOpsBBDel.h"
#include "VCadOpsChgHV.h"
#include "VCadOpsDelPt.h"
#include "VCadOpsExp.h"
#include "VCadOpsFit.h"
#include "VCadOpsMentori.h"
#include "VCadOpsMovePt.h"
#include "VCadOpsZoom.h"
#include "VPolySplit.h"

#include <new>

// Null does not tell the cases apart: it comes back for an unknown number, after the split has
// run, and when the non-throwing new gets no memory.
VCadOpsEvent* VModifyCmdsCreate(VDocMgr* manager, UINT subId)
{
    switch (subId) {
    case VMODCMD_DELPT: return new (std::nothrow) VCadOpsDelPt(manager, static_cast<int>(subId));
    case VMODCMD_CHGHV: return new (std::nothrow) VCadOpsChgHV(manager);
    case VMODCMD_MOVEPT: return new (std::nothrow) VCadOpsMovePt(manager, static_cast<int>(subId));
    case VMODCMD_FIT: return new (std::nothrow) VCadOpsFit(manager);
    case VMODCMD_ZOOM: return new (std::nothrow) VCadOpsZoom(manager, static_cast<int>(subId));
    case VMODCMD_EXP: return new (std::nothrow) VCadOpsExp(manager);
    case VMODCMD_MENTORI: return new (std::nothrow) VCadOpsMentori(manager);
    case VMODCMD_BBDEL: return new (std::nothrow) VCadOpsBBDel(manager);
    case VMODCMD_SPLIT: VPolySplitSelection(manager); return nullptr;
    default: return nullptr;
    }
}
