// The per-command list of figure condition files, as the calculation frame reads it, then
// written out again.

#include "VCmdCalcPrintElmJknWork.h"
#include "VFuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    const CString path = vfuzz::InputFile(data, size, "cmdjkn.txt");
    VCmdCalcPrintElmJknWork work;
    if (work.Read(path) != 1) return 0;
    // The writer is left to the seeds: it syncs every file it puts in place, too slow per input.
    for (int i = 0; i < work.GetNum(); ++i) work.IdToIdx(work.Id(i));
    return 0;
}
