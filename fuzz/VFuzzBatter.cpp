// The "計算DATA" blocks of the batter-board records (calculations 1 to 3, calculation 3 in both of
// its versions): the first byte picks the record, the rest is its block. What reads is written
// again and must read and write to the same bytes, and then goes through everything the program
// does with a stored calculation: the figures, CSV, HTML, the printed list, and the three
// computations with the monitors' figures of what they found.

#include "ChoData.h"
#include "ChoTestData.h"
#include "VFuzzCalcElm.h"
#include "VFuzzTarget.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kKinds = 3;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<Cho1Data>();
    case 1: return std::make_unique<Cho2Data>();
    default: return std::make_unique<Cho3Data>();
    }
}

void Fill(VSurvCompElm& elm, int) { chotest::Computed(static_cast<ChoData&>(elm), true, "No.3 \"右\"法肩"); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("batter", kKinds, Make, Fill);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return vfuzz::RunElm<ChoData>(data, size, kKinds, Make, [](ChoData& e, VCParts*) {
        // What 確定 does first, and then each computation from the values read.
        CString why;
        e.Recompute(&why);
        if (e.CalcExtension(&why) && e.CalcDirection(&why)) e.CalcTarget(&why);
        std::unique_ptr<VCParts> judan(VCadCreateCalcWork(e.GetID()));
        std::unique_ptr<VCParts> hosei(VCadCreateCalcWork(e.GetID()));
        e.SetVGdbRecCalcJudan(judan.get());
        e.SetVGdbRecCalcHosei(hosei.get());
        vfuzz::DrawElm(e);
    });
}
