// DXF files through the library's reader, as the DXF import opens them, then written out again.

#include "CMemFile.h"
#include "VDxfObject.h"
#include "VFuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    const CString path = vfuzz::InputFile(data, size, "in.dxf");
    VDxfObject dxf;
    if (dxf.Read(path, nullptr) != 1) return 0;
    CMemFile out;
    dxf.Write(&out, nullptr);
    return 0;
}
