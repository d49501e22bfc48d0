#pragma once
// What the traverse families' block targets do alike: the first byte picks the calculation type,
// the rest is its "計算DATA" block, read by the element as a stored calculation is opened. A
// block that reads is written again and must read back to the same bytes; its figure parts, its
// report tables and its printed sheet are made from what was read, as the reports of a reopened
// calculation are. The seeds are a computed and an empty calculation of each type.

#include "TravData.h"
#include "TravFigure.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VFuzzTarget.h"
#include "VGdbTbl.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vfuzz {

using TravMaker = std::unique_ptr<VTravData> (*)(unsigned int k);

inline std::vector<unsigned char> TravBlock(VTravData& e)
{
    VCParts rec;
    if (!e.SetVGdbRecCalcData(&rec)) std::abort();
    const BYTE* b = rec.GetUserDataPtr("計算DATA");
    return b ? std::vector<unsigned char>(b, b + rec.GetUserDataSize("計算DATA")) : std::vector<unsigned char>();
}

// Seeds of types 0 to count - 1 (named by their ids); fill adds the computed calculation's rows.
inline void WriteTravSeeds(const char* folder, TravMaker make, int count, void (*fill)(VTravData& e))
{
    for (int k = 0; k < count; ++k)
        for (int full = 0; full < 2; ++full) {
            std::unique_ptr<VTravData> e = make(static_cast<unsigned int>(k));
            e->name = "外周";
            for (int i = 0; i < e->Desc().knownNum; ++i) {
                e->known[i].name = i == 0 ? "K1" : "K2";
                e->known[i].x = 10.0 * i;
                e->known[i].y = 5.0 * i;
                e->known[i].angle = 8.0;
                e->known[i].flags = TRAVPT_X | TRAVPT_Y;
            }
            if (full) {
                fill(*e);
                e->PlaceStation();
                e->ReCalc();
            }
            e->AddRec(new TravObsRec);
            std::vector<unsigned char> bytes = TravBlock(*e);
            bytes.insert(bytes.begin(), static_cast<unsigned char>(k));
            const std::string path =
                std::string(folder) + "/type" + std::to_string(e->GetID()) + (full ? "" : "_empty") + ".bin";
            if (FILE* f = std::fopen(path.c_str(), "wb")) {
                std::fwrite(bytes.data(), 1, bytes.size(), f);
                std::fclose(f);
            }
        }
}

inline int RunTravBlock(const std::uint8_t* data, std::size_t size, TravMaker make)
{
    InitApp();
    if (size < 1) return 0;
    std::unique_ptr<VTravData> e = make(data[0]);
    VCParts rec;
    rec.SetUserData("計算DATA", data + 1, static_cast<DWORD>(size - 1));
    if (e->GetVGdbRecCalcData(&rec) != 1) {
        // A refused block leaves the element as it was made.
        if (e->GetNum() != 0) std::abort();
        return 0;
    }
    const std::vector<unsigned char> once = TravBlock(*e);
    std::unique_ptr<VTravData> back = make(data[0]);
    VCParts again;
    again.SetUserData("計算DATA", once.data(), static_cast<DWORD>(once.size()));
    if (back->GetVGdbRecCalcData(&again) != 1 || TravBlock(*back) != once) std::abort();

    VCalcFig fig = VTravFigureParts(e->Desc(), e->known, e->flags, e->CopyRows(), 1.0);
    VCalcReport report;
    e->CreateCalcReport(&report);
    VCalcSheet sheet;
    e->CreateCalcSheet(&sheet, 0, 0);
    sheet.Widths(4.0);
    return static_cast<int>(fig.parts.size() & 0);
}

} // namespace vfuzz
