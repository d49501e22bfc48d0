#pragma once
// The 3D traverse plug-in's command table: command 1 is the closed traverse, 2 the connecting
// traverse, 3 the open traverse, 4 the radial survey and 5 the radial survey from a free station,
// all observed with slope distances, zenith angles and instrument and target heights.

#include "TravCmd.h"

// The plug-in factory's routing over its command table, with operation 40 writing a stored
// traverse into the 3D viewer's file; any other command gives null.
VCadOpsEvent* VTrav3DCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
