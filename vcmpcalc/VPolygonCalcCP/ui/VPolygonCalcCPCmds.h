#pragma once
// The compass traverse plug-in's command table: commands 1 to 5 are the closed, connecting, open,
// radial and free-station radial traverses observed by compass.

#include "TravCmd.h"

// The plug-in factory's routing over its command table; any other command gives null.
VCadOpsEvent* VTravCPCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
