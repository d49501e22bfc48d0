// The "計算DATA" blocks of the perpendicular-foot records (line, circular curve, clothoid): the
// first byte picks the record, the rest is its block. What reads is written again and must read
// and write to the same bytes, and then goes through everything the program does with a stored
// calculation: the figures, CSV, HTML, the printed list and 計算.

#include "CMemFile.h"
#include "VCBuff.h"
#include "VCmdCalcPrintJkn.h"
#include "VFuzzTarget.h"
#include "VRect.h"
#include "VSurvCompDocFixture.h"
#include "VertData.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kKinds = 3;

std::unique_ptr<VVertData> Make(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<VertLData>();
    case 1: return std::make_unique<VertAData>();
    default: return std::make_unique<VertCData>();
    }
}

void Fill(VVertData& e)
{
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

std::vector<BYTE> Block(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    return p ? std::vector<BYTE>(p, p + rec->GetUserDataSize(VCALC_KEY_DATA)) : std::vector<BYTE>();
}

VSurvCompDoc& Doc()
{
    static VSurvCompDoc* d = new VSurvCompDoc;
    return *d;
}

void WriteSeeds(const char* folder)
{
    for (int k = 0; k < kKinds; ++k)
        for (int filled = 0; filled < 2; ++filled) {
            std::unique_ptr<VVertData> e = Make(k);
            e->Init(&Doc().man, nullptr);
            if (filled) Fill(*e);
            std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e->GetID()));
            if (!rec || !e->SetVGdbRecCalcData(rec.get())) continue;
            std::vector<BYTE> bytes = Block(rec.get());
            bytes.insert(bytes.begin(), static_cast<BYTE>(k));
            const std::string path = std::string(folder) + "/perp" + std::to_string(k) + "_" + std::to_string(filled) + ".bin";
            if (FILE* f = std::fopen(path.c_str(), "wb")) {
                std::fwrite(bytes.data(), 1, bytes.size(), f);
                std::fclose(f);
            }
        }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    if (const char* out = std::getenv("VFUZZ_SEEDS_OUT")) WriteSeeds(out);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    if (size < 1) return 0;
    const int kind = data[0] % kKinds;
    VSurvCompDoc& d = Doc();
    std::unique_ptr<VVertData> e = Make(kind);
    if (!e->Init(&d.man, nullptr)) std::abort();
    std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e->GetID()));
    rec->SetUserData(VCALC_KEY_DATA, data + 1, static_cast<DWORD>(size - 1));
    if (!e->GetVGdbRecCalcData(rec.get())) return 0;
    // Written again, read again and written again: the same bytes.
    std::unique_ptr<VCParts> again(VCadCreateCalcWork(e->GetID()));
    if (!e->SetVGdbRecCalcData(again.get())) std::abort();
    std::unique_ptr<VVertData> back = Make(kind);
    back->Init(&d.man, nullptr);
    if (!back->GetVGdbRecCalcData(again.get())) std::abort();
    std::unique_ptr<VCParts> third(VCadCreateCalcWork(e->GetID()));
    back->SetVGdbRecCalcData(third.get());
    if (Block(third.get()) != Block(again.get())) std::abort();

    CMemFile csv, html;
    e->OutputCSV(&csv);
    e->OutputHtml(&html, "fig.png");
    e->SetVGdbRecCalcVShape(again.get());
    std::unique_ptr<VGdbRec> fig(e->CreateVGdbRecPrintElm(nullptr, 0));
    VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
    e->InitListForm(nullptr);
    e->HeightToListFormColSize(&jkn, jkn.rowHeight);
    VCBuff pages;
    e->CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn);
    pages.Clear(1);
    // 計算 over the rows read, and the figure of what it found.
    if (e->rows.size() <= 256) {
        e->Compute();
        e->SetVGdbRecCalcVShape(again.get());
    }
    return 0;
}
