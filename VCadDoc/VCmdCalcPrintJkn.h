#pragma once
// The figure and report condition blocks that a drawing keeps for its calculations. Their fields
// belong to the calculation framework; the document keeps and stores them whole, so these blocks
// hold the bytes as they are and the streams carry them behind their version number.

#include "VTypes.h"

#include <cstdint>

class CFile;

struct VCmdCalcPrintElmJkn {
    static constexpr int kBytes = 680;
    static constexpr std::int32_t kVersion = 3;
    BYTE bytes[kBytes] = {};
};

struct VCmdCalcPrintListJkn {
    static constexpr int kBytes = 408;
    static constexpr std::int32_t kVersion = 101;
    BYTE bytes[kBytes] = {};
};

void VCmdCalcPrintElmJknInit(VCmdCalcPrintElmJkn* jkn);
void VCmdCalcPrintListJknInit(VCmdCalcPrintListJkn* jkn);

// int32 version, then the block. Reading refuses any other version with 0 and keeps the block.
int VCmdCalcPrintElmJknWrite(const VCmdCalcPrintElmJkn* jkn, CFile* f);
int VCmdCalcPrintElmJknRead(VCmdCalcPrintElmJkn* jkn, CFile* f);
int VCmdCalcPrintListJknWrite(const VCmdCalcPrintListJkn* jkn, CFile* f);
int VCmdCalcPrintListJknRead(VCmdCalcPrintListJkn* jkn, CFile* f);
