// The "計算DATA" blocks of the traverses observed by azimuth (types 272 to 276): the first byte picks the type, the rest is its block. What
// reads is written again and must read and write to the same bytes, and then goes through
// everything the program does with a stored calculation (the figures, CSV, HTML, the
// printed list) and 計算.

#include "TravData.h"
#include "VFuzzCalcElm.h"
#include "VFuzzTarget.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kKinds = 5;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    switch (kind) {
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

void Fill(VSurvCompElm& elm, int)
{
    auto& e = static_cast<VTravData&>(elm);
    e.name = "外周";
    for (int i = 0; i < e.Desc().knownNum; ++i) {
        e.known[i].name = i == 0 ? "K1" : "K2";
        e.known[i].x = 10.0 * i;
        e.known[i].y = 5.0 * i;
        e.known[i].angle = 8.0;
        e.known[i].flags = TRAVPT_X | TRAVPT_Y;
    }
    e.AddRec(Row("P1", 0.3, 100, TRAVOBS_INPUT));
    e.AddRec(Row("P2", 2.0, 80, TRAVOBS_INPUT | TRAVOBS_SIDE));
    e.AddRec(Row("P3", 4.0, 120, TRAVOBS_INPUT));
    e.PlaceStation();
    e.ReCalc();
    e.AddRec(new TravObsRec);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    if (const char* out = std::getenv("VFUZZ_SEEDS_OUT")) vfuzz::WriteElmSeeds(out, "travha", kKinds, Make, Fill);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    std::unique_ptr<VCParts> again;
    std::unique_ptr<VSurvCompElm> elm = vfuzz::ReadElm(data, size, kKinds, Make, &again);
    if (!elm) return 0;
    auto* e = static_cast<VTravData*>(elm.get());
    // 計算 over the rows read, and the figure of what it found.
    if (e->GetNum() <= 256) {
        e->PlaceStation();
        e->ReCalc();
        std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e->GetID()));
        e->SetVGdbRecCalcVShape(rec.get());
    }
    return 0;
}
