#pragma once
// Enhanced metafiles from other programs turned into drawing elements: every record is checked
// against the data before it is read, so a damaged metafile converts what is sound.

#include "VTypes.h"

#include <cstddef>

class VCBuff;
class VGdbAttr;

// Appends the converted records (the caller owns them) with attributes mapped onto attr's tables
// and the layer; 1 when at least one record was appended.
int VCExMetaToRecords(const BYTE* emf, std::size_t size, const VGdbAttr* attr, int layer, VCBuff* out);
