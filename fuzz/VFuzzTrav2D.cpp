// The "計算DATA" blocks of the traverses observed by angle and distance and of the inverse
// calculations (types 202 to 209: 閉合, 結合, 開放, 放射, 放射(任意点) トラバース, 逆計算 単点, 連続 and
// 任意点): the first byte picks the type, the rest is its block, taken through the calculation
// targets' round trip and computed again (VFuzzTrav.h).

#include "VFuzzTarget.h"
#include "VFuzzTrav.h"

#include <cstdlib>

namespace {

constexpr int kKinds = 8;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    return vfuzz::MakeTrav<TravCData, TravJData, TravOData, TravRData, TravRNData, RTravOData, RTravPData, RTravNData>(
        kind);
}

// Angles in degrees as the grid holds them, distances in metres; a free station's and the inverse
// calculations' targets also by position.
void Fill(VSurvCompElm& elm, int)
{
    auto& e = static_cast<VTravData&>(elm);
    vfuzz::FillTrav(e, {95.5, 120.25, 250.75}, [](TravObsRec& r) {
        r.dist = r.slope;
        r.x = 100.0 + r.slope;
        r.y = 50.0 - r.hAngle;
    });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("trav2d", kKinds, Make, Fill);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return vfuzz::RunTrav(data, size, kKinds, Make);
}
