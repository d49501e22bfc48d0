/*
 * Maps a sub-command number to a newly allocated command object bound to the given manager.
 */
#include "VSegCmds.h"

#include "VCadOpsFLine.h"
#include "VCadOpsHige.h"
#include "VCadOpsLine.h"
#include "VCadOpsPara.h"
#include "VCadOpsPoly.h"
#include "VCadOpsShapeCmds.h"

#include <new>

// Null has two causes: an unlisted number, such as 2, or a failed allocation, which nothrow new
// reports as null instead of throwing.
VCadOpsEvent* VSegCmdsCreate(VDocMgr* manager, UINT subId)
{
    switch (subId) {
    case VSEGCMD_LINE: return new (std::nothrow) VCadOpsLine(manager);
    case VSEGCMD_FREEHAND: return new (std::nothrow) VCadOpsFLine(manager);
    case VSEGCMD_RECT: return new (std::nothrow) VCadOpsRect(manager);
    // Both numbers share one class; subId is passed on so that the constructor can tell the
    // polygon, 22, from the polyline, 21.
    case VSEGCMD_POLYLINE:
    case VSEGCMD_POLYGON: return new (std::nothrow) VCadOpsPoly(manager, subId);
    case VSEGCMD_CIRCLE: return new (std::nothrow) VCadOpsCircle(manager);
    case VSEGCMD_ARC: return new (std::nothrow) VCadOpsArc(manager);
    case VSEGCMD_POINT: return new (std::nothrow) VCadOpsPt(manager);
    case VSEGCMD_ELLIPSE: return new (std::nothrow) VCadOpsEllipse(manager);
    case VSEGCMD_SPLINE: return new (std::nothrow) VCadOpsSpline(manager);
    case VSEGCMD_TICK: return new (std::nothrow) VCadOpsHige(manager);
    case VSEGCMD_PARALLEL: return new (std::nothrow) VCadOpsPara(manager, subId);
    default: return nullptr;
    }
}
