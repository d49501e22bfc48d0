// Enhanced metafiles from other programs as a paste converts them, with the page's attribute
// tables, then the converted records drawn.

#include "VCBuff.h"
#include "VCExMetaConv.h"
#include "VCadDraw.h"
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
    VImageDecodeBudget budget;
    VGdbAttr attr;
    attr.AddPen();
    attr.AddColor();
    attr.AddLine();
    attr.AddFont();
    VCBuff recs;
    const int ok = VCExMetaToRecords(data, size, &attr, 0, &recs);
    if (ok != (recs.GetNum() > 0 ? 1 : 0)) vfuzz::Disagree("the metafile result does not match the records given");
    VCadDraw draw;
    draw.SetVGdbAttr(&attr);
    for (int i = 0; i < recs.GetNum(); ++i) vfuzz::DrawTree(draw, recs.Get(i));
    recs.Clear(1);
    return 0;
}
