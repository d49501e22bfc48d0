#pragma once
// Mirrors every selected image in place, left to right (command 26) or top to bottom (27), each
// keeping its placing, attributes, resolution and depth.

#include "VTypes.h"

class VCadOpsEvent;
class VDocMgr;

constexpr UINT VIMAGEFLIP_LR = 26;
constexpr UINT VIMAGEFLIP_UD = 27;

// Always null; any other number does nothing.
VCadOpsEvent* VImageFlip(VDocMgr* manager, UINT cmdNo);
