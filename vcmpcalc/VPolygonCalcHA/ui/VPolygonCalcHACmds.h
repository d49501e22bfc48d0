#pragma once
// The azimuth traverse plug-in's command table: commands 1 to 5 are the closed, connecting, open,
// radial and free-station radial traverses observed by azimuth.

#include "TravCmd.h"

// The plug-in factory's routing over its command table; any other command gives null.
VCadOpsEvent* VTravHACmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
