#pragma once
// Report-condition files (.lpj): the document's serialised form of the block, as a file.

#include "CString.h"
#include "VCmdCalcPrintJkn.h"

// Reading gives 1 only when the whole form was read; otherwise 0 and the block is left as it
// was. Writing goes beside the file and replaces it only when every byte was written.
int VCmdCalcPrintListJknWrite(const VCmdCalcPrintListJkn* jkn, const CString& path);
int VCmdCalcPrintListJknRead(VCmdCalcPrintListJkn* jkn, const CString& path);
