// A page's record tree stream: every kind of record, their element shapes and attributes, image
// records with their files and embedded objects, read as a page reads its tree, then drawn.
// An accepted stream, written back, reads and writes again to the same bytes.

#include "CMemFile.h"
#include "VCCdb.h"
#include "VCadDraw.h"
#include "VCadSw.h"
#include "VFuzzDraw.h"
#include "VFuzzTarget.h"
#include "VGdbAttr.h"
#include "VImageBitmap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    // A page's images draw on the drawing's budget.
    VImageDecodeBudget budget;
    CMemFile in(data, static_cast<UINT>(size));
    VCCdb cdb;
    if (cdb.Read(&in, nullptr) != 1) return 0;
    CMemFile once;
    if (cdb.Write(&once, nullptr) == 1) {
        VCCdb back;
        CMemFile again(once.Bytes().data(), static_cast<UINT>(once.Bytes().size()));
        if (back.Read(&again, nullptr) != 1)
            vfuzz::Disagree("a record stream written from an accepted one does not read");
        CMemFile twice;
        if (back.Write(&twice, nullptr) != 1 || twice.Bytes() != once.Bytes())
            vfuzz::Disagree("a record stream read back does not write the same bytes");
    }
    VGdbAttr attr;
    VCadSw sw;
    VCadDraw draw;
    draw.SetVGdbAttr(&attr);
    draw.SetVCadSw(&sw);
    vfuzz::DrawTree(draw, &cdb);
    return 0;
}
