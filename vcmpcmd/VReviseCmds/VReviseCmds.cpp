/*
 * Turns a sub-command number into a new command object. What w and l point to differs from case to
 * case, so a caller must pair each number with the arguments its case casts to. A null result
 * covers an unknown number, a vertex change without its record and a failed allocation alike,
 * since every direct allocation here is non-throwing.
 */
#include "VReviseCmds.h"

#include "VCExChgPt.h"
#include "VCadOpsChgPt.h"
#include "VCadOpsClipB.h"
#include "VCadOpsClipping.h"
#include "VCadOpsFace.h"
#include "VCadOpsMove.h"
#include "VCadOpsMoveGX.h"
#include "VCadOpsSrch.h"
#include "VPt.h"

#include <new>

VCadOpsEvent* VReviseCmdsCreate(VDocMgr* manager, UINT subId, WPARAM w, LPARAM l)
{
    switch (subId) {
    case VREVISECMD_MOVE:
    case VREVISECMD_COPY:
        // One class serves both: number 1 passes true and moves, number 11 passes false and
        // copies.
        return new (std::nothrow) VCadOpsMove(manager, subId == VREVISECMD_MOVE, reinterpret_cast<const VPt*>(l));
    case VREVISECMD_MOVE2:
    case VREVISECMD_COPY2: return new (std::nothrow) VCadOpsMove2(manager, subId == VREVISECMD_MOVE2, l);
    case VREVISECMD_CLIP: return new (std::nothrow) VCadOpsClipping(manager, static_cast<int>(subId));
    case VREVISECMD_FACE: return new (std::nothrow) VCadOpsFace(manager, static_cast<int>(subId));
    case VREVISECMD_IMAGEMOVE1: return new (std::nothrow) VCadOpsMoveGX1(manager);
    case VREVISECMD_IMAGEMOVE2: return new (std::nothrow) VCadOpsMoveGX2(manager);
    case VREVISECMD_SRCH: return new (std::nothrow) VCadOpsSrch(manager, static_cast<int>(subId));
    case VREVISECMD_CHGPT: {
        auto* prm = reinterpret_cast<VCExChgPtPrm*>(l);
        if (!prm || !prm->m_pRec) return nullptr;
        // A grip dragged and released hands over the release point: the command applies it at once.
        return new (std::nothrow) VCadOpsChgPt(manager, prm, reinterpret_cast<const VPt*>(w));
    }
    case VREVISECMD_PASTE: return VReviseCreatePaste(manager);
    default: return nullptr;
    }
}
