// Figure condition files (.epj) as a calculation command reads them.

#include "VCmdCalcPrintElmJkn.h"
#include "VFuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    const CString path = vfuzz::InputFile(data, size, "cond.epj");
    VCmdCalcPrintElmJkn jkn;
    VCmdCalcPrintElmJknInit(&jkn);
    VCmdCalcPrintElmJknRead(&jkn, path);
    return 0;
}
