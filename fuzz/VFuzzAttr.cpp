// The attribute tables in their stored form (colours, pens, line kinds, layers, fonts and the
// rest), as a page reads them. An accepted block, written back, reads and writes the same bytes.

#include "CMemFile.h"
#include "VFuzzDraw.h"
#include "VFuzzTarget.h"
#include "VGdbAttr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile in(data, static_cast<UINT>(size));
    VGdbAttr attr;
    if (attr.Read(&in) != 1) return 0;
    CMemFile once;
    if (attr.Write(&once) != 1) return 0;
    VGdbAttr back;
    CMemFile again(once.Bytes().data(), static_cast<UINT>(once.Bytes().size()));
    if (back.Read(&again) != 1) vfuzz::Disagree("attribute tables written from accepted ones do not read");
    CMemFile twice;
    if (back.Write(&twice) != 1 || twice.Bytes() != once.Bytes())
        vfuzz::Disagree("attribute tables read back do not write the same bytes");
    return 0;
}
