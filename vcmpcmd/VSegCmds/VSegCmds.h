#pragma once
// The drawing commands of the line plug-in by sub-command number; the plug-in's entry answers
// with this table.

#include "VTypes.h"

class VCadOpsEvent;
class VDocMgr;

// Sub-command numbers of the line plug-in.
constexpr UINT VSEGCMD_LINE = 1;
constexpr UINT VSEGCMD_FREEHAND = 3;
constexpr UINT VSEGCMD_RECT = 11;
constexpr UINT VSEGCMD_POLYLINE = 21;
constexpr UINT VSEGCMD_POLYGON = 22;
constexpr UINT VSEGCMD_CIRCLE = 31;
constexpr UINT VSEGCMD_ARC = 41;
constexpr UINT VSEGCMD_POINT = 51;
constexpr UINT VSEGCMD_ELLIPSE = 61;
constexpr UINT VSEGCMD_SPLINE = 71;
constexpr UINT VSEGCMD_TICK = 81;
constexpr UINT VSEGCMD_PARALLEL = 82;

// A new command for the sub-command, or null for a number the plug-in does not answer.
VCadOpsEvent* VSegCmdsCreate(VDocMgr* manager, UINT subId);
