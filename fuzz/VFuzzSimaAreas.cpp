// SIMA parcels made into the real coordinate-method area records, their areas computed and the
// parcels written out again, as the import and the SIMA output do.

#include "CMemFile.h"
#include "MenZSima.h"
#include "VBuffer.h"
#include "VCZWorkData.h"
#include "VCadSIMA.h"
#include "VCadZahyo.h"
#include "VFuzzTarget.h"
#include "VGBuff.h"
#include "VRound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    MenZInstallSimaArea();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    MenZInstallSimaArea();
    CMemFile in(data, static_cast<UINT>(size));
    VCZWorkData list;
    VGBuff shapes;
    VBuffer elements;
    if (VCadReadSIMA2(&in, &list, &shapes, &elements, 0)) {
        for (int i = 0; i < elements.GetNum(); ++i)
            if (auto* area = dynamic_cast<MenZBase*>(reinterpret_cast<VSurvCompElm*>(elements.Get(i))))
                area->ReCalcMen();
        VRound xy, h;
        VCadZahyo table;
        CMemFile out;
        VCadWriteSIMA_KK(&out, "fuzz", &table, &elements, &xy, &h);
    }
    shapes.Clear(1);
    for (int i = 0; i < elements.GetNum(); ++i) delete reinterpret_cast<VSurvCompElm*>(elements.Get(i));
    return 0;
}
