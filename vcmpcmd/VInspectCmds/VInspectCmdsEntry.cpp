#include "VCadOpsEvent.h"
#include "VCadOpsInArea.h"
#include "VInspectCmds.h"

#define VINSPECT_EXPORT extern "C" __attribute__((visibility("default")))

VINSPECT_EXPORT VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT subId, WPARAM, LPARAM)
{
    return VInspectCmdsCreate(manager, subId);
}

// The boundary finder's callbacks under the names the edit commands export them by.
VINSPECT_EXPORT int _isFaceOk(const VGdbRec* rec, void* context) { return VCadOpsIsFaceOk(rec, context); }

VINSPECT_EXPORT int _createFace(VPoly* candidate, const VShape* elm, void* context)
{
    return VCadOpsCreateFace(candidate, elm, context);
}
