// The command list files (VCADOPS.TXT, VSURVCOMP.TXT, VCADCMN.TXT, VCADUSER.TXT) as the main
// frame, the calculation frame and the user command editor read them, every entry's library
// resolved as loading would. (The writer syncs each file it puts in place: left to the tests.)

#include "VCadOpsList.h"
#include "VFuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    const CString path = vfuzz::InputFile(data, size, "VCADUSER.TXT");
    VCadOpsList list;
    list.Read(path);
    for (int i = 0; i < list.GetNum(); ++i) {
        CString lib, message;
        list.CmdDLLPath(i, &lib, &message);
        list.IdToIdx(list.Id(i));
    }
    return 0;
}
