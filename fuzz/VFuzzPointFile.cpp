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
#include "VTextCodec.h"
#include "VVBLDataBuff.h"
#include "ZBLXYData.h"
#include "ZXYBLData.h"

#include <cstdlib>
#include <string>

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

// One block of every kind, with rows, written by the program's own writer.
void WriteSeeds(const char* folder)
{
    VVBLDataBuff file;
    for (int id = VVBLID_BLXY; id <= VVBLID_MEN; ++id) {
        VBLXYData* b = id == VVBLID_BLXY   ? new VBLXYData
                       : id == VVBLID_XYBL ? static_cast<VBLXYData*>(new VXYBLData)
                       : id == VVBLID_DIST ? static_cast<VBLXYData*>(new VSDistData)
                                           : new VSMenData;
        b->Name = "路線";
        b->Kei = id == VVBLID_XYBL ? 0 : 9;
        for (int i = 0; i < 4; ++i) {
            auto* e = new VBLXYElm;
            e->B = 35 + i * 0.01;
            e->L = 139 + i * 0.01;
            e->X = i * 10.0;
            e->Y = (i % 2) * 10.0;
            e->H = i;
            e->Flag = static_cast<BYTE>(i == 2 ? 0x0E : 0x02);
            e->Name.Format("P%d", i);
            b->addElm(e);
        }
        file.Add(b);
    }
    auto* t = new VTRIPOLYData;
    t->Pos2X = 10;
    for (int i = 0; i < 3; ++i) {
        auto* e = new VTRIPOLYElm;
        e->PNo1 = i == 0 ? -1 : i;
        e->Len1 = 6 + i;
        e->Len2 = 8 - i;
        t->addElm(e);
    }
    file.Add(t);
    file.WriteFile(VPathFromNative(std::string(folder) + "/all.vbl"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    if (const char* out = std::getenv("VFUZZ_SEEDS_OUT")) WriteSeeds(out);
    return 0;
}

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
