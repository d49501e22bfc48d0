#include "VCExMetaConv.h"

int VCExMetaToRecords(const BYTE*, std::size_t, const VGdbAttr*, int, VCBuff*) { return 0; }
