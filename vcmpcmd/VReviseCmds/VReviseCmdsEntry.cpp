/*
 * Exports the plug-in's three entry points under unmangled C names with default visibility, each
 * passing its arguments on unchanged to the C++ function behind it.
 */
#include "VCadOpsEvent.h"
#include "VReviseCmds.h"

#define VREVISE_EXPORT extern "C" __attribute__((visibility("default")))

VREVISE_EXPORT VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT subId, WPARAM w, LPARAM l)
{
    return VReviseCmdsCreate(manager, subId, w, l);
}

VREVISE_EXPORT int _isFaceOk(const VGdbRec* rec, void* context) { return VReviseIsFaceOk(rec, context); }

VREVISE_EXPORT int _createFace(VPoly* candidate, const VShape* elm, void* context)
{
    return VReviseCreateFace(candidate, elm, context);
}
