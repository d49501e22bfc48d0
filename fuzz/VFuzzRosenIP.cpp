// The "計算DATA" block of the route by IP points: what reads is written again and must read and
// write to the same bytes, and then goes through everything the program does with a stored
// calculation (the figures, CSV, HTML, the printed list), 計算 and the hand-over to the route by
// elements.

#include "RosenData.h"
#include "RosenIPData.h"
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
    e.title = "本線";
    e.m_StartSta = "1+5";
    struct Row {
        const char* name;
        double x, y;
        BYTE type;
        double r1, r2, a1, a2, tl;
    };
    const Row rows[] = {{"BP", 0, 0, 0, 0, 0, 0, 0, 0},
                        {"IP1", 400, 0, 1, 80, 0, 0, 0, 0},
                        {"IP2", 400, 500, 3, 150, 0, 80, 90, 0},
                        {"IP3", 900, 600, 4, 0, 0, 120, 100, 0},
                        {"IP4", 900, 1200, 2, 100, 200, 0, 0, 120},
                        {"IP5", 1400, 1300, 0, 0, 0, 0, 0, 0},
                        {"EP", 1800, 1900, 0, 0, 0, 0, 0, 0}};
    for (const Row& r : rows) {
        auto ip = std::make_unique<RosenIPRec>();
        ip->m_Name = r.name;
        ip->m_X = r.x;
        ip->m_Y = r.y;
        ip->m_Type = r.type;
        ip->m_R1 = r.r1;
        ip->m_R2 = r.r2;
        ip->m_A1 = r.a1;
        ip->m_A2 = r.a2;
        ip->m_TL = r.tl;
        ip->m_Flag = ROSENIP_VALID;
        e.m_IPList.push_back(std::move(ip));
    }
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
