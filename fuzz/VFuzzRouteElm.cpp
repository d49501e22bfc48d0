// The "計算DATA" blocks of the route plug-in's element calculations, offsets and the vertical
// curve (the first byte picks the record): what reads is written again and must read and write to the same bytes, goes through the
// figures, CSV, HTML and the printed list, and is computed again.

#include "JDanData.h"
#include "OffsetData.h"
#include "VFuzzCalcElm.h"
#include "VFuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kKinds = 2;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    if (kind == 1) return std::make_unique<JDanData>();
    return std::make_unique<OffsetData>();
}

// A crest curve with stakes and a cant.
void FillJDan(JDanData& e)
{
    e.title = "縦断";
    e.m_Cant = 2;
    e.m_Start = {"BC", "0+5", 100, 2.5, JDANPT_TYPED};
    e.m_End = {"EC", "6+0", 0, -1.5, JDANPT_TYPED};
    e.Calc();
}

// An arc baseline with points on both sides, one row without a point.
void Fill(VSurvCompElm& elm, int kind)
{
    if (kind == 1) {
        FillJDan(static_cast<JDanData&>(elm));
        return;
    }
    auto& e = static_cast<OffsetData&>(elm);
    e.title = "基線";
    e.m_Org.m_Name = "BP";
    e.m_IP.m_Name = "IP";
    e.m_IP.m_X = 100;
    e.m_IP.m_Y = 50;
    e.m_IP.m_B = -120;
    const double pts[][2] = {{30, 20}, {60, -10}, {120, 70}};
    for (const auto& p : pts) {
        OffsetPtRec* r = e.PtAt(static_cast<int>(e.m_PtList.size()));
        r->m_Name = "P";
        r->m_X = p[0];
        r->m_Y = p[1];
        r->m_Flag = OFFSETPT_HASXY;
    }
    e.PtAt(static_cast<int>(e.m_PtList.size()));
    e.Calc();
}

// A version-1 block: no radius on the baseline rows.
void WriteVersion1Seed(const char* folder)
{
    std::string b;
    auto put = [&b](const void* p, size_t n) { b.append(static_cast<const char*>(p), n); };
    const std::int32_t v = 1, zero = 0, one = 1, len = 1;
    const double x = 10, y = 0, a = 0, px = 5, py = 3;
    const BYTE opt = 0, flag = 0, ptFlag = OFFSETPT_HASXY;
    b.push_back(0);
    put(&v, 4);
    put(&opt, 1);
    for (int row = 0; row < 2; ++row) {
        put(&zero, 4);
        put(&len, 4);
        b.push_back(row ? 'O' : 'E');
        put(row ? &a : &x, 8);
        put(row ? &a : &y, 8);
        put(&a, 8);
        put(&flag, 1);
    }
    put(&one, 4);
    put(&zero, 4);
    put(&zero, 4);
    put(&px, 8);
    put(&py, 8);
    put(&a, 8);
    put(&a, 8);
    put(&ptFlag, 1);
    if (FILE* f = std::fopen((std::string(folder) + "/routeelm0_v1.bin").c_str(), "wb")) {
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("routeelm", kKinds, Make, Fill, WriteVersion1Seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return vfuzz::RunElm(data, size, kKinds, Make, [](VSurvCompElm& elm, VCParts*) {
        if (auto* e = dynamic_cast<OffsetData*>(&elm)) {
            if (e->m_PtList.size() > 4096) return;
            e->Calc();
        } else if (auto* j = dynamic_cast<JDanData*>(&elm)) {
            j->Calc();
        } else {
            return;
        }
        vfuzz::DrawElm(elm);
    });
}
