// The "計算DATA" blocks of the area and slope records (coordinate-method areas with and without
// arcs, triangle network, slope area, slope distance): the first byte picks the record, the rest
// is its block. What reads is written again and must read and write to the same bytes, and then
// goes through everything the program does with a stored calculation: figures, CSV, HTML, the
// printed list and a recalculation.

#include "MenZData.h"
#include "MenZRData.h"
#include "SDanData.h"
#include "SDistData.h"
#include "SMenData.h"
#include "TRIPolyData.h"
#include "VFuzzCalcElm.h"
#include "VFuzzTarget.h"
#include "ZBLXYData.h"
#include "ZXYBLData.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kKinds = 8;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<MenZData>();
    case 1: return std::make_unique<MenZRData>();
    case 2: return std::make_unique<TRIPolyData>();
    case 3: return std::make_unique<SMenData>();
    case 4: return std::make_unique<SDistData>();
    case 5: return std::make_unique<ZBLXYData>();
    case 6: return std::make_unique<ZXYBLData>();
    default: return std::make_unique<SDanData>();
    }
}

void Fill(VSurvCompElm& e, int kind)
{
    if (auto* m = dynamic_cast<MenZBase*>(&e)) {
        for (int i = 0; i < 5; ++i) {
            MenZRRec* r = m->AddRec();
            r->PtName = "P";
            r->X = i * 3.0;
            r->Y = (i % 2) * 4.0;
            r->R = kind == 1 && i == 2 ? 5.0 : 0.0;
            r->Flag = i == 3 ? 0 : MENZREC_POINT;
        }
        m->ReCalcMen();
    } else if (auto* t = dynamic_cast<TRIPolyData*>(&e)) {
        t->SetTRIPOLYData(0, 0, 10, 0, {{-1, -1, 6, 8}, {-1, -1, 7, 7}});
    } else if (auto* s = dynamic_cast<SMenData*>(&e)) {
        s->SetVBLXYRows({{0, 0, 1, 2}, {10, 0, 2, 2}, {10, 10, 0, 0x0C}, {0, 10, 0, 0}});
        s->ReCalcMen();
    } else if (auto* d = dynamic_cast<SDistData*>(&e)) {
        d->SetVBLXYRows({{0, 0, 1, 2}, {3, 4, 2, 2}, {5, 5, 0, 0x0C}, {9, 9, 0, 0}});
        d->ReCalcDist();
    } else if (auto* b = dynamic_cast<ZBLXYData*>(&e)) {
        ZBLXYRec* r = b->AddRec();
        r->PtName = "P";
        r->B = 0.6;
        r->X = 10;
        r->Flag = 0x13;
        b->AddRec()->Flag = 0x10;
    } else if (auto* x = dynamic_cast<ZXYBLData*>(&e)) {
        x->KeiNo = 0;
        ZXYBLRec* r = x->AddRec();
        r->PtName = "Q";
        r->Y = 5;
        r->Flag = 0x11;
    } else if (auto* c = dynamic_cast<SDanData*>(&e)) {
        c->HFlag2 = 1;
        c->HFlag1 = 0xFF;
        for (BYTE m = 0; m < 4; ++m) {
            c->LData.push_back(std::make_unique<SDanRec>(SDanRec{m, "L", 3.0 + m, 1.0, 5.0, 10.0, SDANREC_DATA}));
            c->RData.push_back(std::make_unique<SDanRec>(SDanRec{m, "R", 2.0, 0.5, 4.0, 5.0, SDANREC_DATA}));
        }
        c->ReCalcAllDataL(0);
        c->ReCalcAllDataR(0);
    }
}

void Recalc(VSurvCompElm& e)
{
    if (auto* m = dynamic_cast<MenZBase*>(&e)) m->ReCalcMen();
    if (auto* t = dynamic_cast<TRIPolyData*>(&e)) {
        for (int i = 0; i < t->GetRecNum(); ++i) t->ReCalcElm(i);
        t->ReCalcMen();
    }
    if (auto* s = dynamic_cast<SMenData*>(&e)) s->ReCalcMen();
    if (auto* d = dynamic_cast<SDistData*>(&e)) d->ReCalcDist();
    if (auto* c = dynamic_cast<SDanData*>(&e)) {
        c->ReCalcAllDataL(0);
        c->ReCalcAllDataR(0);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("area", kKinds, Make, Fill);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return vfuzz::RunElm(data, size, kKinds, Make, [](VSurvCompElm& e, VCParts*) { Recalc(e); });
}
