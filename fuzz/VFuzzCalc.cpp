// The "計算DATA" block of every calculation type, read by the plug-in's own element as the
// calculation frame gets it: the entry's bare element (operation 31) reads a stored calc work
// holding the block, and the entry draws the work's figure (operation 30). The input's first two
// bytes choose the type among the calculation commands of the program's VSURVCOMP.TXT; the rest
// is the block. Only the entry operations and the element's read are used, so the target keeps
// working whatever a plug-in does inside.

#include "VCBuff.h"
#include "VFuzzTarget.h"
#include "VSurvCompCalcDocFixture.h"
#include "VTextCodec.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// One document whose only page carries the calculation storage, under a manager that knows the
// calculation commands of the program folder (the lists and plug-ins beside us).
struct CalcDoc : VSurvCompCalcDoc {
    std::vector<UINT> ids = Ids();
    CalcDoc() : VSurvCompCalcDoc(VFromQString(QCoreApplication::applicationDirPath())) {}
};

CalcDoc& Doc()
{
    static CalcDoc* doc = new CalcDoc; // kept to the end, as the plug-ins it loaded
    return *doc;
}

// With VFUZZ_SEEDS_OUT set, writes a seed per calculation type: its index and the block its
// empty element writes, as the stored works of every type begin.
void WriteSeeds(CalcDoc& d, const char* folder)
{
    for (size_t k = 0; k < d.ids.size(); ++k) {
        std::unique_ptr<VSurvCompElm> elm = d.Bare(d.ids[k]);
        std::unique_ptr<VGdbRec> rec(elm ? elm->CreateVGdbRec() : nullptr);
        DWORD n = 0;
        if (!rec || !rec->GetUserData(VCALC_KEY_DATA, nullptr, &n)) continue;
        std::vector<BYTE> bytes(n + 2);
        bytes[0] = static_cast<BYTE>(k & 0xFF);
        bytes[1] = static_cast<BYTE>(k >> 8);
        if (n && !rec->GetUserData(VCALC_KEY_DATA, bytes.data() + 2, &n)) continue;
        const std::string path = std::string(folder) + "/type" + std::to_string(d.ids[k]) + ".bin";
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
    CalcDoc& d = Doc();
    // Without a type whose element can be made, every input would pass untested: say so.
    int made = 0;
    for (UINT id : d.ids) made += d.Bare(id) ? 1 : 0;
    std::fprintf(stderr, "fuzz_calc: %d calculation types listed, %d with an element\n", static_cast<int>(d.ids.size()),
                 made);
    if (!made) std::abort();
    if (const char* out = std::getenv("VFUZZ_SEEDS_OUT")) WriteSeeds(d, out);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    CalcDoc& d = Doc();
    if (d.ids.empty() || size < 2) return 0;
    const UINT id = d.ids[(data[0] | (data[1] << 8)) % d.ids.size()];
    std::unique_ptr<VSurvCompElm> writer = d.Bare(id);
    if (!writer) return 0;
    // A stored work of the type as its element makes it, holding the input as its block.
    std::unique_ptr<VGdbRec> rec(writer->CreateVGdbRec());
    if (!rec) return 0;
    rec->SetUserData(VCALC_KEY_DATA, data + 2, static_cast<DWORD>(size - 2));
    if (std::unique_ptr<VSurvCompElm> reader = d.Bare(id)) reader->GetVGdbRecCalcData(rec.get());
    VCBuff figs;
    VSurvCompEntryPrintElmPrm print{rec.get(), &figs};
    VSurvCompCallCalcEntry(&d.man, &d.commands, id, VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&print));
    figs.Clear(1);
    return 0;
}
