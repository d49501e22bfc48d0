#pragma once
// What the traverse families' block targets share over the calculation targets' round trip: the
// element of each type, a calculation as a surveyor fills it, and 計算 with the figure of what it
// found after the block has been read, rewritten, drawn, reported and printed.

#include "TravData.h"
#include "VFuzzCalcElm.h"

#include <memory>

namespace vfuzz {

// The kind-th of the element types (the last for any kind beyond them).
template <class First, class... Rest> std::unique_ptr<VSurvCompElm> MakeTrav(int kind)
{
    if constexpr (sizeof...(Rest) == 0)
        return std::make_unique<First>();
    else
        return kind <= 0 ? std::unique_ptr<VSurvCompElm>(std::make_unique<First>()) : MakeTrav<Rest...>(kind - 1);
}

// Named known points, three sights of the given azimuths (the second a side shot) completed by
// sight, computed, and the grid's empty last row.
inline void FillTrav(VTravData& e, const double (&azimuths)[3], void (*sight)(TravObsRec& r))
{
    e.name = "外周";
    for (int i = 0; i < e.Desc().knownNum; ++i) {
        e.known[i].name = i == 0 ? "K1" : "K2";
        e.known[i].x = 10.0 * i;
        e.known[i].y = 5.0 * i;
        e.known[i].angle = 8.0;
        e.known[i].flags = TRAVPT_X | TRAVPT_Y;
    }
    const char* names[3] = {"P1", "P2", "P3"};
    const double slopes[3] = {100, 80, 120};
    for (int i = 0; i < 3; ++i) {
        auto* r = new TravObsRec;
        r->name = names[i];
        r->hAngle = azimuths[i];
        r->slope = slopes[i];
        r->flags = static_cast<BYTE>(TRAVOBS_INPUT | (i == 1 ? TRAVOBS_SIDE : 0));
        sight(*r);
        e.AddRec(r);
    }
    e.PlaceStation();
    e.ReCalc();
    e.AddRec(new TravObsRec);
}

inline int RunTrav(const std::uint8_t* data, std::size_t size, int kinds, const ElmMaker& make)
{
    return RunElm<VTravData>(data, size, kinds, make, [](VTravData& e, VCParts*) {
        if (e.GetNum() > 256) return;
        e.PlaceStation();
        e.ReCalc();
        DrawElm(e);
    });
}

} // namespace vfuzz
