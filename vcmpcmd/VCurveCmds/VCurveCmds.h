#pragma once
// The arc commands by sub-command number; the plug-in's entry answers with this table.

#include "VTypes.h"

class VCadOpsEvent;
class VDocMgr;

// A sector form is its arc's number plus 10.
constexpr UINT VCURVECMD_SECTOR = 10;
constexpr UINT VCURVECMD_RSET = 21;
constexpr UINT VCURVECMD_HSET = 22;
constexpr UINT VCURVECMD_PARALLEL = 23;

VCadOpsEvent* VCurveCmdsCreate(VDocMgr* manager, UINT subId);
