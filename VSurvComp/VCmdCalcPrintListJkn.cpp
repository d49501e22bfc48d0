/*
 * Reads and writes report conditions by path: a null block gives 0, otherwise the opened file goes
 * to the CFile overload of the same name.
 */
#include "VCmdCalcPrintListJkn.h"

#include "VSurvCompFile.h"

int VCmdCalcPrintListJknWrite(const VCmdCalcPrintListJkn* jkn, const CString& path)
{
    if (!jkn) return 0;
    return VSurvCompWriteKeptFile(path, [jkn](CFile* f) { return VCmdCalcPrintListJknWrite(jkn, f); });
}

int VCmdCalcPrintListJknRead(VCmdCalcPrintListJkn* jkn, const CString& path)
{
    if (!jkn) return 0;
    return VSurvCompReadFile(path, [jkn](CFile* f) { return VCmdCalcPrintListJknRead(jkn, f); });
}
