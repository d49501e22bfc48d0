/*
 * Both methods ignore their arguments and return 0 and null.
 */
#include "TravData.h"

int VTravData::SetVGdbRecCalcVShape(VGdbRec*) { return 0; }
VGdbRec* VTravData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn*, BYTE) { return nullptr; }
