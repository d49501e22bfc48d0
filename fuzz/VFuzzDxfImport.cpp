// DXF files as the DXF import takes them: read by the library, then every block and entity
// turned into drawing records against a page's attribute tables, and the records freed again.

#include "VCElm.h"
#include "VDxfObject.h"
#include "VDxfReadConv.h"
#include "VFilePath.h"
#include "VFuzzTarget.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"

#include <memory>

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
    VGdbAttr attr;
    VDxfReadConv conv(&attr, nullptr);
    conv.dxfFolder = VFileGetPathFromFolderName(path);
    std::unique_ptr<VCGrp> grp(VCGrpClone());
    conv.ConvertBlocks(dxf);
    VGMatrix sheet;
    conv.ConvertEntities(grp.get(), 0, &sheet, dxf);
    // As a drawing past the range asks of it.
    conv.CountPastRange(grp.get(), sheet);
    conv.FreeBlocks(dxf);
    return 0;
}
