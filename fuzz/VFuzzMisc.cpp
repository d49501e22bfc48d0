// The "計算DATA" blocks of the eccentric station and target corrections, the resection,
// levelling by EDM and the triangle solution (both of its versions): the first byte picks the record, the rest is its block. What reads is written
// again and must read and write to the same bytes, and then goes through everything the program
// does with a stored calculation: the figures, CSV, HTML, the printed list and 計算.

#include "MiscData.h"
#include "MiscTri.h"
#include "VFuzzCalcElm.h"
#include "VFuzzTarget.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kKinds = 5;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<HensinKData>();
    case 1: return std::make_unique<HensinMData>();
    case 2: return std::make_unique<KouhoData>();
    case 3: return std::make_unique<SuijunData>();
    default: return std::make_unique<TriData>();
    }
}

void Fill(VSurvCompElm& elm, int kind)
{
    if (kind == 0) {
        auto& e = static_cast<HensinKData&>(elm);
        HensinKRec r;
        r.name = "P1";
        const double v[] = {0.7, 100, 1.2, 150, 1.2, 0.5, 2};
        for (int i = 0; i < 7; ++i) r.v[i] = v[i];
        r.flags = MISC_ROW_USED;
        e.rows = {r, HensinKRec()};
        e.Compute();
    } else if (kind == 1) {
        auto& e = static_cast<HensinMData&>(elm);
        HensinMRec r;
        r.name = "T";
        r.v[HENSINM_DIST] = 3, r.v[HENSINM_ECC_ANG] = 0.5, r.v[HENSINM_ECC_DIST] = 4;
        r.flags = MISC_ROW_USED;
        e.rows = {r};
        e.Compute();
    } else if (kind == 2) {
        auto& e = static_cast<KouhoData&>(elm);
        e.rows[KOUHO_A] = {1, "A", 0, 0, 80, KOUHO_ROW_SET};
        e.rows[KOUHO_B] = {2, "B", 100, 0, 60, KOUHO_ROW_SET};
        e.rows[KOUHO_P].name = "P";
        e.CalcStation();
    } else if (kind == 4) {
        auto& e = static_cast<TriData&>(elm);
        TriRec a, b;
        a.name = "T1", a.sideA = 3, a.sideB = 4, a.sideC = 5, a.flags = MISC_ROW_USED;
        b.mode = TRI_ASA, b.name = "T2", b.sideA = 2, b.angB = 0.5, b.angC = 0.75, b.flags = MISC_ROW_USED;
        e.rows = {a, b, TriRec(), a};
        e.Compute();
    } else {
        auto& e = static_cast<SuijunData&>(elm);
        e.prism = 1.5;
        SuijunRec a, b;
        a.name = "A", a.angle = 1.0, a.dist = 10, a.elevation = 100, a.flags = MISC_ROW_USED;
        b.name = "B", b.angle = 1.0, b.dist = 20, b.flags = MISC_ROW_USED | MISC_ROW_FORE;
        e.rows = {a, b, SuijunRec()};
        e.Compute();
    }
    elm.CalcTitle()->operator=("計算");
}

// The triangle solution's first form, which kept no row modes: the filled rows without them.
void WriteTriV1Seed(const char* folder)
{
    TriData e;
    Fill(e, 4);
    std::string b(1, static_cast<char>(4));
    auto raw = [&b](const void* p, size_t n) { b.append(static_cast<const char*>(p), n); };
    const std::int32_t version = 1, n = static_cast<std::int32_t>(e.rows.size());
    raw(&version, 4);
    raw(&e.total, 8);
    raw(&n, 4);
    for (const TriRec& r : e.rows) {
        const std::int32_t len = r.name.GetLength();
        raw(&len, 4);
        raw(r.name.GetString(), static_cast<size_t>(len));
        for (const double* v : {&r.sideA, &r.sideB, &r.sideC, &r.angA, &r.angB, &r.angC, &r.area}) raw(v, 8);
        raw(&r.flags, 1);
    }
    vfuzz::WriteSeed(folder, "misc4_v1.bin", b);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("misc", kKinds, Make, Fill, WriteTriV1Seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // 計算 over the rows read, and the figure of what it found.
    return vfuzz::RunElm(data, size, kKinds, Make, [](VSurvCompElm& elm, VCParts*) {
        if (auto* k = dynamic_cast<HensinKData*>(&elm); k && k->rows.size() <= 256) k->Compute();
        if (auto* m = dynamic_cast<HensinMData*>(&elm); m && m->rows.size() <= 256) m->Compute();
        if (auto* s = dynamic_cast<SuijunData*>(&elm); s && s->rows.size() <= 256) s->Compute();
        if (auto* p = dynamic_cast<KouhoData*>(&elm)) p->CalcStation();
        if (auto* t = dynamic_cast<TriData*>(&elm); t && t->rows.size() <= 256) t->Compute();
        vfuzz::DrawElm(elm);
    });
}
