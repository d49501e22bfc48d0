// The "計算DATA" blocks of the coordinate transforms (主→副, 副→主, ２点, アフィン, ヘルマート): the
// first byte picks the calculation, the rest is its block, read through the rows every transform
// shares. What reads is written again and must read and write to the same bytes; it then goes
// through what the program does with a stored calculation (figures, CSV, HTML, the printed list)
// and is computed, after which every point it marks as computed holds a finite target. The rest of
// the input is also read as a bare row list of each form (plain rows, weighted rows of versions
// 1 and 2), which must write back to the bytes it took.

#include "CMemFile.h"
#include "VFileFields.h"
#include "VFuzzCalcElm.h"
#include "VFuzzTarget.h"
#include "ZAffineData.h"
#include "ZHelmertData.h"
#include "ZMat3Data.h"
#include "ZMatData.h"
#include "ZPtPair.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kKinds = 5;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<ZMat1Data>();
    case 1: return std::make_unique<ZMat2Data>();
    case 2: return std::make_unique<ZMat3Data>();
    case 3: return std::make_unique<ZAffineData>();
    default: return std::make_unique<ZHelmertData>();
    }
}

void Side(ZPtPairRec* r, int side, const char* name, double x, double y)
{
    r->number[side] = 0;
    r->name[side] = name;
    r->X[side] = x;
    r->Y[side] = y;
}

// Common points of a rotated and shifted site and two points to carry, computed; the origin and
// angle of the main/sub transforms typed.
void Fill(VSurvCompElm& elm, int)
{
    auto& e = static_cast<ZPairData&>(elm);
    e.m_Name = "変換";
    if (auto* m = dynamic_cast<ZMatData*>(&e)) {
        m->m_X0 = 100;
        m->m_Y0 = 200;
        m->m_Angle = 0.5;
    }
    const double src[4][2] = {{0, 0}, {100, 0}, {100, 80}, {0, 80}};
    auto* z3 = dynamic_cast<ZMat3Data*>(&e);
    const bool pairs = z3 || dynamic_cast<ZAffineData*>(&e) || dynamic_cast<ZHelmertData*>(&e);
    for (int i = 0; pairs && i < (z3 ? 2 : 4); ++i) {
        ZPtPairRec* r = z3 ? z3->Base(i) : e.m_PairList.Add();
        if (!r) continue;
        const double x = src[i][0], y = src[i][1];
        Side(r, ZPTPAIR_SRC, i % 2 ? "S2" : "S1", x, y);
        Side(r, ZPTPAIR_DST, i % 2 ? "T2" : "T1", 1000 + x * 0.8 - y * 0.6,
             2000 + x * 0.6 + y * 0.8 + (i == 3 ? 0.01 : 0));
        r->flags = ZPTPAIR_GIVEN;
    }
    for (int i = 0; i < 2; ++i) {
        ZPtPairRec* r = e.m_PtList.Add();
        Side(r, ZPTPAIR_SRC, i ? "P2" : "P1", 30.0 + i, 40.0 - i);
        r->name[ZPTPAIR_DST] = i ? "Q2" : "Q1";
        r->flags = ZPTPAIR_GIVEN;
    }
    CString why;
    e.Compute(&why);
}

bool Finite(const ZPtPairRec& r, int side) { return std::isfinite(r.X[side]) && std::isfinite(r.Y[side]); }

void CheckResults(const ZPairData& e)
{
    for (int i = 0; i < e.m_PtList.GetNum(); ++i) {
        const ZPtPairRec* r = e.m_PtList.Get(i);
        if (r && r->IsCalc() && !Finite(*r, ZPTPAIR_DST)) std::abort();
    }
}

// The rows alone, as every transform reads them: what reads writes, reads and writes again to the
// same bytes, and a refused list is left empty.
void BareRows(const std::uint8_t* data, std::size_t size)
{
    struct Form {
        bool weighted;
        std::int32_t version;
    };
    for (const Form form : {Form{false, 1}, Form{true, 1}, Form{true, 2}}) {
        CMemFile in(data, static_cast<UINT>(size));
        ZPtPairList list(form.weighted);
        if (!list.Walk(VFileFieldReader{&in}, form.version)) {
            if (list.GetNum() != 0) std::abort();
            continue;
        }
        CMemFile out;
        if (!list.Walk(VFileFieldWriter{&out}, ZPTPAIRW_VERSION)) std::abort();
        // What is written is the current form, whatever version was read.
        CMemFile back(out.Bytes().data(), static_cast<UINT>(out.Bytes().size()));
        ZPtPairList again(form.weighted);
        if (!again.Walk(VFileFieldReader{&back}, form.weighted ? 2 : 1) || again.GetNum() != list.GetNum())
            std::abort();
        CMemFile out2;
        if (!again.Walk(VFileFieldWriter{&out2}, ZPTPAIRW_VERSION) || out2.Bytes() != out.Bytes()) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("transform", kKinds, Make, Fill);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1) BareRows(data + 1, size - 1);
    return vfuzz::RunElm<ZPairData>(data, size, kKinds, Make, [](ZPairData& e, VCParts* again) {
        if (e.m_PairList.GetNum() + e.m_PtList.GetNum() > 4096) return;
        CString why;
        e.Compute(&why);
        CheckResults(e);
        e.SetVGdbRecCalcVShape(again);
    });
}
