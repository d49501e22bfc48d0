// DXF files through the library's reader, as the DXF import opens them, then written out again:
// whatever bytes the file held, what is written decodes in the code page the header names.

#include "CMemFile.h"
#include "VDxfCodePage.h"
#include "VDxfObject.h"
#include "VFuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <string>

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
    if (dxf.Write(&out, nullptr) != 1) return 0;
    const auto& bytes = out.Bytes();
    if (!VDxfDecodesIn(reinterpret_cast<const char*>(bytes.data()), bytes.size(), std::string())) {
        std::fprintf(stderr, "vfuzz: the file written holds bytes its code page 932 does not decode\n");
        std::abort();
    }
    return 0;
}
