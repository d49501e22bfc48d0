#pragma once
// The colour form of every selected image changed at once: two-tone by a fixed threshold (12),
// grey (13), colour (14) or inverted in its own form (20).

#include "VTypes.h"

class VCadOpsEvent;
class VDocMgr;

constexpr UINT VIMAGECHGCOL_BINARY = 12;
constexpr UINT VIMAGECHGCOL_GREY = 13;
constexpr UINT VIMAGECHGCOL_COLOUR = 14;
constexpr UINT VIMAGECHGCOL_INVERT = 20;

// Always null; any other number does nothing.
VCadOpsEvent* VImageChgCol(VDocMgr* manager, UINT cmdNo);
