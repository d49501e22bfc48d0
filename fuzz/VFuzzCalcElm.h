#pragma once
// What the targets of the calculation records do with a "計算DATA" block: read it into a bare
// element bound to a document, write it again, read that back and write it once more to the same
// bytes, then everything the program does with a stored calculation (figures, CSV, HTML, the
// printed list). Their seeds are the blocks of elements the target fills, after a kind byte.

#include "CMemFile.h"
#include "VCBuff.h"
#include "VCmdCalcPrintJkn.h"
#include "VRect.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompElm.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vfuzz {

inline std::vector<BYTE> CalcBlock(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    return p ? std::vector<BYTE>(p, p + rec->GetUserDataSize(VCALC_KEY_DATA)) : std::vector<BYTE>();
}

// The one document every input of a target is read against.
inline VSurvCompDoc& CalcDoc()
{
    static VSurvCompDoc* d = new VSurvCompDoc;
    return *d;
}

// The element's block after its kind byte, as the seed file path.
inline void WriteCalcSeed(VSurvCompElm& e, int kind, const std::string& path)
{
    std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e.GetID()));
    if (!rec || !e.SetVGdbRecCalcData(rec.get())) return;
    std::vector<BYTE> bytes = CalcBlock(rec.get());
    bytes.insert(bytes.begin(), static_cast<BYTE>(kind));
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// The block read into make()'s element and put through the program's uses; null when it does not
// read. A block that reads but does not write back to itself aborts.
template <class Make>
auto CalcRoundTrip(const Make& make, const std::uint8_t* block, std::size_t size) -> decltype(make())
{
    VSurvCompDoc& d = CalcDoc();
    auto e = make();
    if (!e->Init(&d.man, nullptr)) std::abort();
    std::unique_ptr<VCParts> rec(VCadCreateCalcWork(e->GetID()));
    rec->SetUserData(VCALC_KEY_DATA, block, static_cast<DWORD>(size));
    if (!e->GetVGdbRecCalcData(rec.get())) return nullptr;
    // Written again, read again and written again: the same bytes.
    std::unique_ptr<VCParts> again(VCadCreateCalcWork(e->GetID()));
    if (!e->SetVGdbRecCalcData(again.get())) std::abort();
    auto back = make();
    back->Init(&d.man, nullptr);
    if (!back->GetVGdbRecCalcData(again.get())) std::abort();
    std::unique_ptr<VCParts> third(VCadCreateCalcWork(e->GetID()));
    back->SetVGdbRecCalcData(third.get());
    if (CalcBlock(third.get()) != CalcBlock(again.get())) std::abort();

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
    return e;
}

} // namespace vfuzz
