// The "計算DATA" blocks of the perpendicular-foot records (line, circular curve, clothoid): the
// first byte picks the record, the rest is its block. What reads is written again and must read
// and write to the same bytes, and then goes through everything the program does with a stored
// calculation: the figures, CSV, HTML, the printed list and 計算.

#include "VFuzzCalcElm.h"
#include "VFuzzTarget.h"
#include "VertData.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kKinds = 3;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<VertLData>();
    case 1: return std::make_unique<VertAData>();
    default: return std::make_unique<VertCData>();
    }
}

void Fill(VSurvCompElm& elm, int)
{
    auto& e = static_cast<VVertData&>(elm);
    e.title = "測線";
    e.fix[VERT_FIX_IP] = {0, "IP", 0, "", 50, 0, 0, 0};
    e.fix[VERT_FIX_START] = {0, "BP", 0, "1+5", 0, 0, 0, 0};
    if (e.HasCurve()) e.fix[VERT_FIX_END].station = "6+0";
    const double pts[][2] = {{48.67518, 12.00299}, {10, -3}, {-5, 1}, {0, 100}};
    for (const auto& p : pts) {
        VertPtRec r;
        r.name = "P";
        r.x = p[0];
        r.y = p[1];
        r.flags = VERT_ROW_GIVEN;
        e.rows.push_back(r);
    }
    e.rows.emplace_back();
    e.Compute();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("perp", kKinds, Make, Fill);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // 計算 over the rows read, and the figure of what it found.
    return vfuzz::RunElm<VVertData>(data, size, kKinds, Make, [](VVertData& e, VCParts*) {
        if (e.rows.size() > 256) return;
        e.Compute();
        vfuzz::DrawElm(e);
    });
}
