// The "計算DATA" blocks of the line intersections (two lines, a circle and a line, and their
// chained runs): the first byte picks the calculation, the rest is its block. What reads is
// written again and must read and write to the same bytes; it then goes through what the program
// does with a stored calculation (figures, CSV, HTML, the printed list) and is computed, after
// which every result it marks as found must be finite.

#include "CMemFile.h"
#include "CrossLine2Data.h"
#include "CrossLineData.h"
#include "VCBuff.h"
#include "VCadCalcGrp.h"
#include "VCmdCalcPrintJkn.h"
#include "VFuzzTarget.h"
#include "VGdbTbl.h"
#include "VRect.h"
#include "VSurvCompDocFixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kKinds = 4;

std::unique_ptr<VCrossData> Make(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<CrossLLData>();
    case 1: return std::make_unique<CrossLCData>();
    case 2: return std::make_unique<CrossLL2Data>();
    default: return std::make_unique<CrossLC2Data>();
    }
}

CrossLinePtRec Row(const char* name, double x, double y, double angle, BYTE flags)
{
    CrossLinePtRec r;
    r.name = name;
    r.x = x;
    r.y = y;
    r.angle = angle;
    r.flags = flags;
    return r;
}

// A calculation as a surveyor leaves it: lines by direction and by two points, computed.
void Fill(VCrossData& e)
{
    if (auto* ll = dynamic_cast<CrossLLData*>(&e)) {
        ll->rows[CROSSLL_ROW_LINE1] = Row("L1", 0, 0, 0, CROSS_FLAG_ANGLE);
        ll->rows[CROSSLL_ROW_IP2] = Row("I2", 5, 5, 0, 0);
        ll->rows[CROSSLL_ROW_LINE2] = Row("L2", 5, -5, 0, 0);
        ll->rows[CROSSLL_ROW_CROSS].name = "X";
        ll->Compute();
    } else if (auto* lc = dynamic_cast<CrossLCData*>(&e)) {
        lc->rows[CROSSLC_ROW_CIRCLE] = Row("O", 0, 0, 0, 0);
        lc->rows[CROSSLC_ROW_CIRCLE].value = 5;
        lc->rows[CROSSLC_ROW_LINE] = Row("B", -10, 3, 0, CROSS_FLAG_ANGLE);
        lc->Compute();
    } else if (auto* ll2 = dynamic_cast<CrossLL2Data*>(&e)) {
        ll2->base[1] = Row("B", 0, 0, 0, CROSS2_FLAG_ANGLE);
        *ll2->rows.Get(0) = Row("I1", 5, 5, 0, 0);
        *ll2->rows.Get(1) = Row("S1", 5, -5, 0, 0);
        *ll2->rows.Get(4) = Row("S2", 0, 3, 1.0, CROSS2_FLAG_ANGLE);
        ll2->Compute();
    } else if (auto* lc2 = dynamic_cast<CrossLC2Data*>(&e)) {
        lc2->circle = Row("O", 0, 0, 0, 0);
        lc2->circle.value = 5;
        *lc2->rows.Get(1) = Row("S1", -10, 3, 0, CROSS2_FLAG_ANGLE);
        *lc2->rows.Get(4) = Row("I2", 0, 10, 0, 0);
        *lc2->rows.Get(5) = Row("S2", 0, -10, 0, 0);
        lc2->Compute();
    }
}

std::vector<BYTE> Block(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    return p ? std::vector<BYTE>(p, p + rec->GetUserDataSize(VCALC_KEY_DATA)) : std::vector<BYTE>();
}

bool Finite(const CrossLinePtRec& r) { return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.value); }

// No result marked as found holds a value that is not a number.
void CheckResults(VCrossData& e)
{
    if (auto* single = dynamic_cast<VCrossLineData*>(&e)) {
        for (int i = 0; i < CROSSLINE_ROWS; ++i)
            if (single->IsResultRow(i) && single->IsFound(i) && !Finite(single->rows[i])) std::abort();
    } else if (auto* chain = dynamic_cast<VCrossLine2Data*>(&e)) {
        for (int i = 0; i < chain->rows.Size(); ++i)
            if (chain->IsResult(i) && chain->IsSolved(i) && !Finite(*chain->rows.At(i))) std::abort();
    }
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
            std::unique_ptr<VCrossData> e = Make(k);
            e->Init(&Doc().man, nullptr);
            if (filled) Fill(*e);
            std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e->GetID()));
            if (!rec || !e->SetVGdbRecCalcData(rec.get())) continue;
            std::vector<BYTE> bytes = Block(rec.get());
            bytes.insert(bytes.begin(), static_cast<BYTE>(k));
            const std::string path =
                std::string(folder) + "/crossline" + std::to_string(k) + "_" + std::to_string(filled) + ".bin";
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
    std::unique_ptr<VCrossData> e = Make(kind);
    if (!e->Init(&d.man, nullptr)) std::abort();
    std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e->GetID()));
    rec->SetUserData(VCALC_KEY_DATA, data + 1, static_cast<DWORD>(size - 1));
    if (!e->GetVGdbRecCalcData(rec.get())) return 0;
    // Written again, read again and written again: the same bytes.
    std::unique_ptr<VCParts> again(VCadCreateCalcWork(e->GetID()));
    if (!e->SetVGdbRecCalcData(again.get())) std::abort();
    std::unique_ptr<VCrossData> back = Make(kind);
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
    if (auto* single = dynamic_cast<VCrossLineData*>(e.get())) single->Compute();
    if (auto* chain = dynamic_cast<VCrossLine2Data*>(e.get())) chain->Compute();
    CheckResults(*e);
    e->SetVGdbRecCalcVShape(again.get());
    return 0;
}
