// The "計算DATA" blocks of the compass traverses (types 277, 278, 279, 287 and 288): the first
// byte picks the type, the rest is its block, taken through the calculation targets' round trip
// and computed again (VFuzzTrav.h). The closing ones carry header texts.

#include "VFuzzTarget.h"
#include "VFuzzTrav.h"

#include <cstdlib>

namespace {

constexpr int kKinds = 5;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    return vfuzz::MakeTrav<TravCCPData, TravJCPData, TravOCPData, TravRCPData, TravRNCPData>(kind);
}

void Fill(VSurvCompElm& elm, int)
{
    auto& e = static_cast<VTravData&>(elm);
    e.header[0] = "No1";
    e.header[2] = "測量者";
    vfuzz::FillTrav(e, {30, 120, 250}, [](TravObsRec& r) { r.elev = 12.5; });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("travcp", kKinds, Make, Fill);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return vfuzz::RunTrav(data, size, kKinds, Make);
}
