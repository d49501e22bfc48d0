// The "計算DATA" blocks of the circular-curve and clothoid element calculations (the first byte
// picks the record): what reads is written again and must read and write to the same bytes, goes
// through the figure, CSV, HTML and the printed list, and is computed again both ways.

#include "VFuzzCalcElm.h"
#include "VFuzzTarget.h"
#include "YousoAData.h"
#include "YousoCData.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kKinds = 2;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    if (kind == 1) return std::make_unique<YousoCData>();
    return std::make_unique<YousoAData>();
}

void Fill(VSurvCompElm& elm, int kind)
{
    if (auto* c = dynamic_cast<YousoCData*>(&elm)) {
        c->title = "KA1";
        c->m_Tau = 0.5;
        c->Calc();
        c->m_Given = YOUSOC_GIVEN_S;
        return;
    }
    auto& a = static_cast<YousoAData&>(elm);
    a.title = "BC1";
    a.m_IA = 1.0;
    a.m_SL = 10;
    a.Calc();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("youso", kKinds, Make, Fill);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Whatever values were read, the calculations end: a message or values, never a hang.
    return vfuzz::RunElm(data, size, kKinds, Make, [](VSurvCompElm& elm, VCParts*) {
        if (auto* c = dynamic_cast<YousoCData*>(&elm)) {
            c->InvCalc();
            c->Calc();
        } else if (auto* a = dynamic_cast<YousoAData*>(&elm)) {
            a->Radius();
            a->Calc();
        }
    });
}
