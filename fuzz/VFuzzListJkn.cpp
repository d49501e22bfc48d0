// Report condition files (.lpj) as the report commands read them.

#include "VCmdCalcPrintListJkn.h"
#include "VFuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    const CString path = vfuzz::InputFile(data, size, "cond.lpj");
    VCmdCalcPrintListJkn jkn;
    VCmdCalcPrintListJknInit(&jkn);
    VCmdCalcPrintListJknRead(&jkn, path);
    return 0;
}
