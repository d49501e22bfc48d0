#pragma once
// The traverse plug-in's command table: commands 1 to 3 are the closed, connecting and open
// traverses, 4 and 5 the radial traverses from a known and from a free station, 6 to 8 the
// inverse calculations from one station, along a chain and from a free station.

#include "TravCmd.h"

// The plug-in factory's routing over its command table; any other command gives null.
VCadOpsEvent* VTravCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
