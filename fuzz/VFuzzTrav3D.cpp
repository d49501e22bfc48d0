// The "計算DATA" blocks of the 3D traverses (types 282 to 286: closed, connecting, open, radial and
// free-station radial): the first byte picks the type, the rest is its block. What reads is
// written again and must read and write to the same bytes, then goes through everything the
// program does with a stored calculation (figures, CSV, HTML, the printed list), the group of the
// 3D viewer's file, and 計算 with its free station placed again.

#include "TravData.h"
#include "V3DFileSave.h"
#include "VFuzzCalcElm.h"
#include "VFuzzTarget.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kKinds = 5;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<TravC3DData>();
    case 1: return std::make_unique<TravJ3DData>();
    case 2: return std::make_unique<TravO3DData>();
    case 3: return std::make_unique<TravR3DData>();
    default: return std::make_unique<TravRN3DData>();
    }
}

TravObsRec* Sight(const char* name, double angle, double slope, BYTE flags)
{
    auto* r = new TravObsRec;
    r->name = name;
    r->hAngle = angle;
    r->slope = slope;
    r->zenith = 1.5;
    r->ih = 1.5;
    r->th = 1.2;
    r->flags = flags;
    return r;
}

void Fill(VSurvCompElm& elm, int)
{
    auto& e = static_cast<VTravData&>(elm);
    e.name = "外周";
    for (int k = 0; k < e.Desc().knownNum; ++k) {
        e.known[k].name = k == 0 ? "K1" : "K2";
        e.known[k].x = 100.0 * k;
        e.known[k].y = 20.0 * k;
        e.known[k].height = 10.0;
        e.known[k].angle = 80.0;
        e.known[k].flags = TRAVPT_X | TRAVPT_Y;
    }
    e.AddRec(Sight("P1", 1.5, 100, TRAVOBS_INPUT | TRAVOBS_IH | TRAVOBS_TH));
    e.AddRec(Sight("P2", 1.6, 80, TRAVOBS_INPUT | TRAVOBS_SIDE));
    e.AddRec(Sight("P3", 1.7, 120, TRAVOBS_INPUT));
    e.AddRec(new TravObsRec);
    e.PlaceStation();
    e.ReCalc();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("trav3d", kKinds, Make, Fill);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return vfuzz::RunElm<VTravData>(data, size, kKinds, Make, [](VTravData& e, VCParts* again) {
        // A writer without a file: every line fails, and the export must say so.
        V3DFileSave out;
        if (e.CreateV3DFileSave(&out) != 0) std::abort();
        if (e.GetNum() > 256) return;
        e.PlaceStation();
        e.ReCalc();
        e.SetVGdbRecCalcVShape(again);
    });
}
