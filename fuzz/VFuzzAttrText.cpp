// Attribute files in text form (.vea), read from a file as the attribute dialog and the oldest
// drawings read them, then written out again.

#include "CMemFile.h"
#include "VFuzzTarget.h"
#include "VGdbAttr.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    const CString path = vfuzz::InputFile(data, size, "attr.vea");
    VGdbAttr attr;
    if (attr.ReadT(path) != 1) return 0;
    CMemFile out;
    attr.WriteT(&out);
    return 0;
}
