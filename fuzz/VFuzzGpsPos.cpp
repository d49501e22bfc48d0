// Photographs as the tracking read takes them: the GPS latitude, longitude and altitude tags read
// from the file's own tags and turned into a plane position.

#include "VCImageTag.h"
#include "VCalcKeiPrm.h"
#include "VFuzzTarget.h"
#include "VImgGpsPos.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    const CString path = vfuzz::InputFile(data, size, "photo.jpg");
    VCImageTag tag;
    if (tag.Read(path) != 1) return 0;
    VCalcKeiPrm prm;
    VCalcGetKeiPrm(9, &prm);
    double x = 0, y = 0, altitude = 0;
    VImgGetGpsPos(prm, &tag, &x, &y, &altitude);
    return 0;
}
