// The "計算DATA" block of the route by IP points: what reads is written again and must read and
// write to the same bytes, and then goes through everything the program does with a stored
// calculation (the figures, CSV, HTML, the printed list), 計算 and the hand-over to the route by
// elements.

#include "RosenData.h"
#include "RosenIPData.h"
#include "RosenIPTestData.h"
#include "VBuffer.h"
#include "VFuzzCalcElm.h"
#include "VFuzzTarget.h"

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<VSurvCompElm> Make(int) { return std::make_unique<RosenIPData>(); }

// Every IP type once, then the end point.
void Fill(VSurvCompElm& elm, int)
{
    auto& e = static_cast<RosenIPData&>(elm);
    rosentest::EveryIPType(e);
    e.Calc();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("rosenip", 1, Make, Fill);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return vfuzz::RunElm<RosenIPData>(data, size, 1, Make, [](RosenIPData& e, VCParts*) {
        // The hand-over of the rows as read, taken by the route by elements.
        RosenData route;
        route.TakeHandOver(e.CreateHandOver());
        // 計算 over the rows read, and the figure of what it found.
        if (e.m_IPList.size() > 256) return;
        e.Calc();
        vfuzz::DrawElm(e);
        RosenIPData::DeleteHandOver(e.CreateHandOver());
    });
}
