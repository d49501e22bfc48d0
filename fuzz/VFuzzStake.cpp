// The "計算DATA" blocks of the stake records (circular curve, clothoid, straight line): the first byte picks the
// record, the rest is its block. What reads is written again and must read and write to the same
// bytes, and then goes through everything the program does with a stored calculation: the
// figures, CSV, HTML, the printed list and 計算. The seeds hold every
// version of every record.

#include "KuiData.h"
#include "VFuzzCalcElm.h"
#include "VFuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kKinds = 3;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    if (kind == 0) return std::make_unique<KuiAData>();
    if (kind == 2) return std::make_unique<KuiLData>();
    return std::make_unique<KuiCData>();
}

void Fill(VSurvCompElm& elm, int kind)
{
    auto& e = static_cast<VKuiData&>(elm);
    e.title = "杭";
    e.fix[KUI_FIX_IP] = {0, "IP", 0, "", 0, 50, 0, 0};
    e.fix[KUI_FIX_START] = {0, "BC", 0, "3+5", 0, 0, 0, 0};
    e.fix[KUI_FIX_END].name = "EC";
    e.fix[KUI_FIX_END].station = "10";
    e.extras.push_back(KuiExtraRow{"P1", "4+10", 0, KUI_EXTRA_GIVEN});
    e.extras.push_back(KuiExtraRow{"", "7+2.5", 0, KUI_EXTRA_GIVEN});
    if (kind == 0) {
        static_cast<KuiAData&>(e).radius = 100.0;
        e.Compute();
        return;
    }
    if (kind == 2) {
        e.Compute();
        return;
    }
    // A few rows stand in for the clothoid's stakes until 計算 lays them out.
    auto& c = static_cast<KuiCData&>(e);
    c.fix[KUI_FIX_START2] = {0, "KE2", 0, "6", 40, 30, 0.5, VERT_FIX_DONE};
    c.fix[KUI_FIX_END2] = {0, "KA2", 0, "8", 60, 50, 0.8, VERT_FIX_DONE};
    for (int i = 0; i < 4; ++i) {
        KuiStakeRow r;
        r.kind = static_cast<BYTE>(i % 3);
        r.name = "BC";
        r.station = "4+0";
        r.x = i * 10.0;
        r.y = i * 2.0;
        r.flags = KUI_ROW_DONE;
        c.rows.push_back(r);
    }
    c.status = VERT_STATUS_CALC;
}

// The bytes of a fixed point and of an extra station as stored.
size_t FixBytes(const KuiFixPt& p) { return 41 + static_cast<size_t>(p.name.GetLength() + p.station.GetLength()); }
size_t ExtraBytes(const VKuiData& e)
{
    size_t n = 4;
    for (const KuiExtraRow& x : e.extras) n += 17 + static_cast<size_t>(x.name.GetLength() + x.station.GetLength());
    return n;
}

void Put(const char* folder, const std::string& name, int kind, const std::vector<BYTE>& block)
{
    const std::string path = std::string(folder) + "/" + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        const BYTE k = static_cast<BYTE>(kind);
        std::fwrite(&k, 1, 1, f);
        std::fwrite(block.data(), 1, block.size(), f);
        std::fclose(f);
    }
}

// The older forms of the filled records, made from the current one: without the extra
// stations, with extra stations lacking their station text, and the clothoid's first form with
// three fixed points.
void WriteOldSeeds(const char* folder)
{
    for (int kind = 0; kind < kKinds; ++kind) {
        std::unique_ptr<VSurvCompElm> elm = Make(kind);
        elm->Init(&vfuzz::ElmDoc().man, nullptr);
        Fill(*elm, kind);
        auto& e = static_cast<VKuiData&>(*elm);
        std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e.GetID()));
        if (!e.SetVGdbRecCalcData(rec.get())) continue;
        const std::vector<BYTE> now = vfuzz::CalcBlock(rec.get());
        std::vector<BYTE> bare(now.begin(), now.end() - static_cast<long>(ExtraBytes(e)));
        auto version = [](std::vector<BYTE> b, std::int32_t v) {
            std::memcpy(b.data(), &v, 4);
            return b;
        };
        std::vector<BYTE> old = bare;
        const auto n = static_cast<std::int32_t>(e.extras.size());
        const auto* nb = reinterpret_cast<const BYTE*>(&n);
        old.insert(old.end(), nb, nb + 4);
        for (const KuiExtraRow& x : e.extras) {
            const auto len = static_cast<std::int32_t>(x.name.GetLength());
            const auto* lb = reinterpret_cast<const BYTE*>(&len);
            old.insert(old.end(), lb, lb + 4);
            old.insert(old.end(), x.name.GetString(), x.name.GetString() + len);
            const auto* db = reinterpret_cast<const BYTE*>(&x.dist);
            old.insert(old.end(), db, db + 8);
            old.push_back(x.flags);
        }
        const std::string stem = kind == 0 ? "stake_circle_v" : kind == 2 ? "stake_line_v" : "stake_clothoid_v";
        const std::int32_t newest = kind == 1 ? 4 : 3;
        Put(folder, stem + std::to_string(newest - 1) + ".bin", kind, version(old, newest - 1));
        Put(folder, stem + std::to_string(newest - 2) + ".bin", kind, version(bare, newest - 2));
        if (kind == 1) {
            const size_t head = 4 + 1 + 32 + 1 + 32 + 1;
            size_t at = head;
            for (int k = 0; k < KUI_FIX_START2; ++k) at += FixBytes(e.fix[static_cast<size_t>(k)]);
            const size_t cut = FixBytes(e.fix[KUI_FIX_START2]) + FixBytes(e.fix[KUI_FIX_END2]);
            std::vector<BYTE> first = bare;
            first.erase(first.begin() + static_cast<long>(at), first.begin() + static_cast<long>(at + cut));
            Put(folder, stem + "1.bin", kind, version(first, 1));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("stake", kKinds, Make, Fill, WriteOldSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // 計算 over the extra stations read, and the figure of what it laid out.
    return vfuzz::RunElm<VKuiData>(data, size, kKinds, Make, [](VKuiData& e, VCParts*) {
        if (e.extras.size() > 256) return;
        e.Compute();
        vfuzz::DrawElm(e);
    });
}
