// The geoid model file as the coordinate calculations load it, and heights looked up in it.

#include "VCalcBLtoGeoidH.h"
#include "VFuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    const CString path = vfuzz::InputFile(data, size, "geoid.asc");
    VCalcBLtoGeoidH geoid;
    if (geoid.Init(path) != 1) return 0;
    constexpr double kDeg = 3.14159265358979323846 / 180.0;
    for (const double b : {20.0, 35.6, 36.0, 49.99, 50.0})
        for (const double l : {120.0, 139.7, 140.0, 149.99, 150.0}) {
            double h = 0;
            geoid.GetCalcBLtoGeoidH(b * kDeg, l * kDeg, &h);
        }
    return 0;
}
