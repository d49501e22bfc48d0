// The "計算DATA" blocks of the traverses observed by azimuth (types 272 to 276), as every
// traverse family's blocks are taken (VFuzzTrav.h).

#include "VFuzzTrav.h"

namespace {

std::unique_ptr<VTravData> Make(unsigned int k)
{
    switch (k % 5) {
    case 0: return std::make_unique<TravCHAData>();
    case 1: return std::make_unique<TravJHAData>();
    case 2: return std::make_unique<TravOHAData>();
    case 3: return std::make_unique<TravRHAData>();
    default: return std::make_unique<TravRNHAData>();
    }
}

TravObsRec* Row(const char* name, double az, double slope, BYTE flags)
{
    auto* r = new TravObsRec;
    r->name = name;
    r->hAngle = az;
    r->slope = slope;
    r->zenith = 1.4;
    r->flags = flags;
    return r;
}

void Fill(VTravData& e)
{
    e.AddRec(Row("P1", 0.3, 100, TRAVOBS_INPUT));
    e.AddRec(Row("P2", 2.0, 80, TRAVOBS_INPUT | TRAVOBS_SIDE));
    e.AddRec(Row("P3", 4.0, 120, TRAVOBS_INPUT));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    if (const char* out = std::getenv("VFUZZ_SEEDS_OUT")) vfuzz::WriteTravSeeds(out, Make, 5, Fill);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return vfuzz::RunTravBlock(data, size, Make);
}
