// Point files (.vbl, .qlf) as the program reads them: the whole file into blocks, then what the
// program does with each block: its shapes, and the calculation record of its kind filled from
// it and recomputed. What reads is written out and must read and write to the same text.

#include "CMemFile.h"
#include "SDistData.h"
#include "SMenData.h"
#include "TRIPolyData.h"
#include "VFuzzTarget.h"
#include "VGBuff.h"
#include "VTRIPOLYData.h"
#include "VVBLDataBuff.h"
#include "ZBLXYData.h"
#include "ZXYBLData.h"

#include <cstdlib>

namespace {

void Use(const VVBLData* b)
{
    VGBuff shapes;
    b->createGElm(&shapes);
    switch (b->GetID()) {
    case VVBLID_BLXY: {
        ZBLXYData e;
        e.SetVBLXYData(static_cast<const VBLXYData*>(b));
        break;
    }
    case VVBLID_XYBL: {
        ZXYBLData e;
        e.SetVXYBLData(static_cast<const VXYBLData*>(b));
        break;
    }
    case VVBLID_DIST: {
        SDistData e;
        e.SetVBLXYRows(static_cast<const VBLXYData*>(b)->XYRows());
        e.ReCalcDist();
        break;
    }
    case VVBLID_MEN: {
        SMenData e;
        e.SetVBLXYRows(static_cast<const VBLXYData*>(b)->XYRows());
        e.ReCalcMen();
        break;
    }
    case VVBLID_TRIPOLY: {
        const auto* t = static_cast<const VTRIPOLYData*>(b);
        TRIPolyData e;
        e.SetTRIPOLYData(t->Pos1X, t->Pos1Y, t->Pos2X, t->Pos2Y, t->TriRows());
        break;
    }
    default: break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    VVBLDataBuff file;
    if (!file.ReadFile(vfuzz::InputFile(data, size, "in.vbl"))) return 0;
    for (int i = 0; i < file.GetNum(); ++i) Use(file.Get(i));
    CMemFile out;
    if (!file.WriteFile(&out)) std::abort();
    VVBLDataBuff again;
    const auto& bytes = out.Bytes();
    again.ReadBytes(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    CMemFile out2;
    again.WriteFile(&out2);
    if (out2.Bytes() != out.Bytes()) std::abort();
    return 0;
}
