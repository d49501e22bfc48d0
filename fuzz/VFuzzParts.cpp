// Parts files (.vcp) with their thumbnails, as the parts list reads them, then placed as a parts
// record and drawn. An accepted file, written back (without a new thumbnail), reads and writes
// again to the same bytes.

#include "CMemFile.h"
#include "VCadDraw.h"
#include "VCadParts.h"
#include "VCadSw.h"
#include "VFuzzDraw.h"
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
    CMemFile in(data, static_cast<UINT>(size));
    VCadParts parts;
    if (parts.Read(&in) != 1) return 0;
    CMemFile once;
    if (parts.Write(&once, nullptr) == 1) {
        VCadParts back;
        CMemFile again(once.Bytes().data(), static_cast<UINT>(once.Bytes().size()));
        if (back.Read(&again) != 1) vfuzz::Disagree("a parts file written from an accepted one does not read");
        CMemFile twice;
        if (back.Write(&twice, nullptr) != 1 || twice.Bytes() != once.Bytes())
            vfuzz::Disagree("a parts file read back does not write the same bytes");
    }
    std::unique_ptr<VGdbTbl> placed(parts.CreateParts(nullptr, nullptr));
    if (placed) {
        VGdbAttr attr;
        VCadSw sw;
        VCadDraw draw;
        draw.SetVGdbAttr(&attr);
        draw.SetVCadSw(&sw);
        vfuzz::DrawTree(draw, placed.get());
    }
    return 0;
}
