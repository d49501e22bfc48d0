// The "計算DATA" blocks of the compass traverses (types 277, 278, 279, 287 and 288), as every
// traverse family's blocks are taken (VFuzzTrav.h): the closing ones with their header texts.

#include "VFuzzTrav.h"

namespace {

std::unique_ptr<VTravData> Make(unsigned int k)
{
    switch (k % 5) {
    case 0: return std::make_unique<TravCCPData>();
    case 1: return std::make_unique<TravJCPData>();
    case 2: return std::make_unique<TravOCPData>();
    case 3: return std::make_unique<TravRCPData>();
    default: return std::make_unique<TravRNCPData>();
    }
}

TravObsRec* Row(const char* name, double az, double slope, BYTE flags)
{
    auto* r = new TravObsRec;
    r->name = name;
    r->hAngle = az;
    r->slope = slope;
    r->elev = 12.5;
    r->flags = flags;
    return r;
}

void Fill(VTravData& e)
{
    e.header[0] = "No1";
    e.header[2] = "測量者";
    e.AddRec(Row("P1", 30, 100, TRAVOBS_INPUT));
    e.AddRec(Row("P2", 120, 80, TRAVOBS_INPUT | TRAVOBS_SIDE));
    e.AddRec(Row("P3", 250, 120, TRAVOBS_INPUT));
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
