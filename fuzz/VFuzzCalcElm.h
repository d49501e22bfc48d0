#pragma once
// What the calculation-element targets share: the "計算DATA" block of a stored calculation read as
// the program reads it, written and read again to the same bytes, then put through everything the
// program does with a stored calculation (figures, CSV, HTML, the printed list); and the seeds,
// written from each kind of calculation left empty and as a surveyor fills it.

#include "CMemFile.h"
#include "VCBuff.h"
#include "VCmdCalcPrintJkn.h"
#include "VFuzzTarget.h"
#include "VRect.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompElm.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vfuzz {

using ElmMaker = std::function<std::unique_ptr<VSurvCompElm>(int kind)>;
using ElmFiller = std::function<void(VSurvCompElm& e, int kind)>;

inline VSurvCompDoc& ElmDoc()
{
    static VSurvCompDoc* d = new VSurvCompDoc;
    return *d;
}

inline std::vector<BYTE> CalcBlock(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    return p ? std::vector<BYTE>(p, p + rec->GetUserDataSize(VCALC_KEY_DATA)) : std::vector<BYTE>();
}

// One seed a kind and state: the kind's byte, then the block, in folder/<stem><kind>_<filled>.bin.
inline void WriteElmSeeds(const char* folder, const char* stem, int kinds, const ElmMaker& make, const ElmFiller& fill)
{
    for (int k = 0; k < kinds; ++k)
        for (int filled = 0; filled < 2; ++filled) {
            std::unique_ptr<VSurvCompElm> e = make(k);
            e->Init(&ElmDoc().man, nullptr);
            if (filled) fill(*e, k);
            std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e->GetID()));
            if (!rec || !e->SetVGdbRecCalcData(rec.get())) continue;
            std::vector<BYTE> bytes = CalcBlock(rec.get());
            bytes.insert(bytes.begin(), static_cast<BYTE>(k));
            const std::string path =
                std::string(folder) + "/" + stem + std::to_string(k) + "_" + std::to_string(filled) + ".bin";
            if (FILE* f = std::fopen(path.c_str(), "wb")) {
                std::fwrite(bytes.data(), 1, bytes.size(), f);
                std::fclose(f);
            }
        }
}

// The element the input's block reads into (the first byte picks the kind), after the round trip
// and the outputs; null when the reader refuses the block. *again holds the block written again.
inline std::unique_ptr<VSurvCompElm> ReadElm(const std::uint8_t* data, std::size_t size, int kinds,
                                             const ElmMaker& make, std::unique_ptr<VCParts>* again)
{
    if (size < 1) return nullptr;
    const int kind = data[0] % kinds;
    VSurvCompDoc& d = ElmDoc();
    std::unique_ptr<VSurvCompElm> e = make(kind);
    if (!e->Init(&d.man, nullptr)) std::abort();
    std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e->GetID()));
    rec->SetUserData(VCALC_KEY_DATA, data + 1, static_cast<DWORD>(size - 1));
    if (!e->GetVGdbRecCalcData(rec.get())) return nullptr;
    // Written again, read again and written again: the same bytes.
    again->reset(VCadCreateCalcWork(e->GetID()));
    if (!e->SetVGdbRecCalcData(again->get())) std::abort();
    std::unique_ptr<VSurvCompElm> back = make(kind);
    back->Init(&d.man, nullptr);
    if (!back->GetVGdbRecCalcData(again->get())) std::abort();
    std::unique_ptr<VCParts> third(VCadCreateCalcWork(e->GetID()));
    back->SetVGdbRecCalcData(third.get());
    if (CalcBlock(third.get()) != CalcBlock(again->get())) std::abort();

    CMemFile csv, html;
    e->OutputCSV(&csv);
    e->OutputHtml(&html, "fig.png");
    e->SetVGdbRecCalcVShape(again->get());
    std::unique_ptr<VGdbRec> fig(e->CreateVGdbRecPrintElm(nullptr, 0));
    VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
    e->InitListForm(nullptr);
    e->HeightToListFormColSize(&jkn, jkn.rowHeight);
    VCBuff pages;
    e->CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn);
    pages.Clear(1);
    return e;
}

// What LLVMFuzzerInitialize of a calculation target does: the application, and the seeds when
// the run asks for them (more writes the target's own, such as blocks of older versions).
inline void InitElmTarget(const char* stem, int kinds, const ElmMaker& make, const ElmFiller& fill,
                          const std::function<void(const char* folder)>& more = nullptr)
{
    InitApp();
    if (const char* out = std::getenv("VFUZZ_SEEDS_OUT")) {
        WriteElmSeeds(out, stem, kinds, make, fill);
        if (more) more(out);
    }
}

// What LLVMFuzzerTestOneInput of a calculation target does: ReadElm, then the target's own checks
// on the element read (as an E) with the work it was written again into: check(E&, VCParts*).
template <class E = VSurvCompElm, class Check>
int RunElm(const std::uint8_t* data, std::size_t size, int kinds, const ElmMaker& make, const Check& check)
{
    InitApp();
    std::unique_ptr<VCParts> again;
    std::unique_ptr<VSurvCompElm> elm = ReadElm(data, size, kinds, make, &again);
    if (elm) check(static_cast<E&>(*elm), again.get());
    return 0;
}

// The figure of what the element holds now (after 計算), drawn into a work of its own.
inline void DrawElm(VSurvCompElm& e)
{
    std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e.GetID()));
    e.SetVGdbRecCalcVShape(rec.get());
}

} // namespace vfuzz
