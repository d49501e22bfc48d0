// The "計算DATA" blocks of the traverses observed by azimuth (types 272 to 276): the first byte
// picks the type, the rest is its block, taken through the calculation targets' round trip and
// computed again (VFuzzTrav.h).

#include "VFuzzTarget.h"
#include "VFuzzTrav.h"

#include <cstdlib>

namespace {

constexpr int kKinds = 5;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    return vfuzz::MakeTrav<TravCHAData, TravJHAData, TravOHAData, TravRHAData, TravRNHAData>(kind);
}

void Fill(VSurvCompElm& elm, int)
{
    auto& e = static_cast<VTravData&>(elm);
    vfuzz::FillTrav(e, {0.3, 2.0, 4.0}, [](TravObsRec& r) { r.zenith = 1.4; });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("travha", kKinds, Make, Fill);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return vfuzz::RunTrav(data, size, kKinds, Make);
}
