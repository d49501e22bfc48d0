// The drawing file as the document opens it, and on through drawing every page it loaded.
// An accepted drawing, written back, reads and writes again to the same bytes.

#include "CMemFile.h"
#include "VCadDoc.h"
#include "VFuzzDraw.h"
#include "VFuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    CMemFile in(data, static_cast<UINT>(size));
    VCadDoc doc;
    if (doc.Read(&in) != 1) return 0;
    CMemFile once;
    if (doc.Write(&once) == 1) {
        VCadDoc back;
        CMemFile again(once.Bytes().data(), static_cast<UINT>(once.Bytes().size()));
        if (back.Read(&again) != 1) vfuzz::Disagree("a drawing written from an accepted one does not read");
        CMemFile twice;
        if (back.Write(&twice) != 1 || twice.Bytes() != once.Bytes())
            vfuzz::Disagree("a drawing read back does not write the same bytes");
    }
    vfuzz::DrawDoc(doc);
    return 0;
}
