#pragma once
// The dimension commands by command number; the plug-in's entry answers with this table.

#include "VTypes.h"

class VCadOpsEvent;
class VDocMgr;

constexpr UINT VDIMCMD_PARALLEL = 1;
constexpr UINT VDIMCMD_HORIZONTAL = 2;
constexpr UINT VDIMCMD_VERTICAL = 3;
constexpr UINT VDIMCMD_TWOPOINT = 4;
constexpr UINT VDIMCMD_DISTANCE = 5;
constexpr UINT VDIMCMD_DIRECTION = 6;
constexpr UINT VDIMCMD_ARC = 7;
constexpr UINT VDIMCMD_RADIUS = 8;
constexpr UINT VDIMCMD_DIAMETER = 9;
constexpr UINT VDIMCMD_INANGLE = 10;

// A new command owned by the caller; null for any other number.
VCadOpsEvent* VDimCmdsCreate(VDocMgr* manager, UINT cmdId);
