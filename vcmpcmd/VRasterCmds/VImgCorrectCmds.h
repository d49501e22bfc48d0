#pragma once
// The correction commands by command number: four-point, trapezoid, lens by hand and lens from a
// camera calibration.

#include "VTypes.h"

class VCadOpsEvent;
class VDocMgr;

// Null for any other number or when the command cannot be made.
VCadOpsEvent* VImgCorrectCmdCreate(VDocMgr* manager, UINT cmdNo);
