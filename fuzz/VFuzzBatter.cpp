// The "計算DATA" blocks of the batter-board records (calculations 1 to 3, calculation 3 in both of
// its versions): the first byte picks the record, the rest is its block. What reads is written
// again and must read and write to the same bytes, and then goes through everything the program
// does with a stored calculation: the figures, CSV, HTML, the printed list, and the three
// computations with the monitors' figures of what they found.

#include "ChoData.h"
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

void Given(ChoPt& p, const char* name, double x, double y, double h, double w)
{
    p.Name = name;
    p.X = x;
    p.Y = y;
    p.H = h;
    p.W = w;
    p.Flag = CHO_DATA;
}

void Fill(VSurvCompElm& elm, int kind)
{
    auto& e = static_cast<ChoData&>(elm);
    e.m_Name = "No.3 \"右\"法肩";
    if (kind == 0) {
        Given(e.m_Pt[0], "P1", 0, 0, 10, 0);
        Given(e.m_Pt[1], "P2", 0, 100, 20, 0);
    } else {
        Given(e.m_Pt[0], "S", 0, 0, 0, 0);
        for (size_t i = 1; i + 1 < e.m_Pt.size(); ++i) Given(e.m_Pt[i], "K", 0, 0, 10.0 - i, 5.0 * i);
        e.m_SlopeX = -0.5;
    }
    Given(e.Ext(), "E", 0, 0, 9.5, 0);
    const double ref[][3] = {{50, 0, 58.3095}, {50, 100, 58.3095}, {0, 0, 0}};
    for (int i = 0; i < 2; ++i) {
        ChoRefPt& r = e.m_RefPt[i];
        r.Name = i ? "B" : "A";
        r.X = ref[i][0];
        r.Y = ref[i][1];
        r.Dist = ref[i][2];
        r.Flag = CHO_DATA;
    }
    e.m_RefPt[CHO_REF_I].Name = "I";
    e.m_InFlag = CHO_LEFT;
    e.m_VAngA = 1.6580627893946132;
    e.m_TgtPrismH = 1.5;
    e.m_TgtHAng = 5.235987755982989;
    e.m_TgtVAng = 1.4660765716752369;
    e.m_TgtSDist = 79;
    CString why;
    if (e.CalcExtension(&why) && e.CalcDirection(&why)) e.CalcTarget(&why);
}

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
