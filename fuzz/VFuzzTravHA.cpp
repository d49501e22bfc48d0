// The "計算DATA" blocks of the traverses observed by azimuth (types 272 to 276), read by their
// element as a stored calculation is opened: the first byte picks the type, the rest is the block.
// A block that reads is written again and must read back to the same bytes; its figure parts, its
// report tables and its printed sheet are made from what was read, as the reports of a reopened
// calculation are.

#include "TravData.h"
#include "TravFigure.h"
#include "TravSheet.h"
#include "VCalcReport.h"
#include "VFuzzTarget.h"
#include "VGdbTbl.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<VTravData> Make(unsigned int k)
{
    switch (k % 5) {
    case 0: return std::make_unique<TravCHAData>();
    case 1: return std::make_unique<TravJHAData>();
    case 2: return std::make_unique<TravOHAData>();
    case 3: return std::make_unique<TravRHAData>();
    default: return std::make_unique<TravRNHAData>();
    }
}

std::vector<unsigned char> Block(VTravData& e)
{
    VCParts rec;
    if (!e.SetVGdbRecCalcData(&rec)) std::abort();
    const BYTE* b = rec.GetUserDataPtr("計算DATA");
    return b ? std::vector<unsigned char>(b, b + rec.GetUserDataSize("計算DATA")) : std::vector<unsigned char>();
}

TravObsRec* Row(const char* name, double az, double slope, BYTE flags)
{
    auto* r = new TravObsRec;
    r->name = name;
    r->hAngle = az;
    r->slope = slope;
    r->zenith = 1.4;
    r->flags = flags;
    return r;
}

// One computed calculation of each type, and one of each holding only an empty row.
void WriteSeeds(const char* folder)
{
    for (unsigned int k = 0; k < 5; ++k)
        for (int full = 0; full < 2; ++full) {
            std::unique_ptr<VTravData> e = Make(k);
            e->name = "外周";
            for (int i = 0; i < e->Desc().knownNum; ++i) {
                e->known[i].name = i == 0 ? "K1" : "K2";
                e->known[i].x = 10.0 * i;
                e->known[i].y = 5.0 * i;
                e->known[i].angle = 8.0;
                e->known[i].flags = TRAVPT_X | TRAVPT_Y;
            }
            if (full) {
                e->AddRec(Row("P1", 0.3, 100, TRAVOBS_INPUT));
                e->AddRec(Row("P2", 2.0, 80, TRAVOBS_INPUT | TRAVOBS_SIDE));
                e->AddRec(Row("P3", 4.0, 120, TRAVOBS_INPUT));
                e->PlaceStation();
                e->ReCalc();
            }
            e->AddRec(new TravObsRec);
            std::vector<unsigned char> bytes = Block(*e);
            bytes.insert(bytes.begin(), static_cast<unsigned char>(k));
            const std::string path = std::string(folder) + "/type" + std::to_string(272 + k) + (full ? "" : "_empty") + ".bin";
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
    std::unique_ptr<VTravData> e = Make(data[0]);
    VCParts rec;
    rec.SetUserData("計算DATA", data + 1, static_cast<DWORD>(size - 1));
    if (e->GetVGdbRecCalcData(&rec) != 1) {
        // A refused block leaves the element as it was made.
        if (e->GetNum() != 0) std::abort();
        return 0;
    }
    const std::vector<unsigned char> once = Block(*e);
    std::unique_ptr<VTravData> back = Make(data[0]);
    VCParts again;
    again.SetUserData("計算DATA", once.data(), static_cast<DWORD>(once.size()));
    if (back->GetVGdbRecCalcData(&again) != 1 || Block(*back) != once) std::abort();

    VCalcFig fig = VTravFigureParts(e->Desc(), e->known, e->flags, e->CopyRows(), 1.0);
    VCalcReport report;
    e->CreateCalcReport(&report);
    VTravSheet sheet(*e, 0);
    sheet.Widths(4.0);
    return static_cast<int>(fig.parts.size() & 0);
}
