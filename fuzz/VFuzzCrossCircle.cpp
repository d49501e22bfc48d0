// The "計算DATA" blocks of the circle and clothoid intersections (two circles, chained circles
// against a base circle, a clothoid met by a line and by a circle): the first byte picks the
// calculation, the rest is its block. What reads is written again and must read and write to the
// same bytes; it then goes through what the program does with a stored calculation (figures,
// CSV, HTML, the printed list) and is computed, after which every result it marks as found must
// be finite.

#include "CrossCC2Data.h"
#include "CrossCCData.h"
#include "CrossCloData.h"
#include "CrossTestUtil.h"
#include "VFuzzCalcElm.h"
#include "VFuzzTarget.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using crosstest::Circle;

constexpr int kKinds = 4;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<CrossCCData>();
    case 1: return std::make_unique<CrossCC2Data>();
    case 2: return std::make_unique<CrossCloLData>();
    default: return std::make_unique<CrossCloCData>();
    }
}

// A calculation as a surveyor leaves it: circles that meet, a clothoid whose start direction
// comes from its IP and one typed, computed.
void Fill(VSurvCompElm& e, int)
{
    if (auto* cc = dynamic_cast<CrossCCData*>(&e)) {
        cc->rows[CROSSCC_ROW_C1] = Circle("O1", 0, 0, 5);
        cc->rows[CROSSCC_ROW_C2] = Circle("O2", 6, 0, 5);
        cc->rows[CROSSCC_ROW_P1].name = "X1";
        cc->rows[CROSSCC_ROW_P2].name = "X2";
        cc->Compute();
    } else if (auto* cc2 = dynamic_cast<CrossCC2Data*>(&e)) {
        cc2->base = Circle("B", 0, 0, 5);
        *cc2->rows.Get(0) = Circle("C1", 6, 0, 5);
        *cc2->rows.Get(3) = Circle("C2", 10, 0, 5);
        *cc2->rows.Get(6) = Circle("C3", 50, 0, 5);
        cc2->Compute();
    } else if (auto* cl = dynamic_cast<CrossCloLData*>(&e)) {
        cl->rows[CROSSCLOL_ROW_IP1].name = "IP1";
        cl->rows[CROSSCLOL_ROW_IP1].x = 50;
        cl->rows[CROSSCLOL_ROW_CLO].name = "KA";
        cl->rows[CROSSCLOL_ROW_CLO].value = 100;
        cl->rows[CROSSCLOL_ROW_LINE].name = "L";
        cl->rows[CROSSCLOL_ROW_LINE].x = 97.528769;
        cl->rows[CROSSCLOL_ROW_LINE].angle = 1.5707963267948966;
        cl->rows[CROSSCLOL_ROW_LINE].flags = CROSSCLO_FLAG_ANGLE;
        cl->rows[CROSSCLOL_ROW_CROSS].name = "X";
        cl->Compute();
    } else if (auto* ccl = dynamic_cast<CrossCloCData*>(&e)) {
        ccl->rows[CROSSCLOC_ROW_CLO].name = "KA";
        ccl->rows[CROSSCLOC_ROW_CLO].value = 100;
        ccl->rows[CROSSCLOC_ROW_CLO].flags = CROSSCLO_FLAG_ANGLE;
        ccl->rows[CROSSCLOC_ROW_CIRCLE].name = "O";
        ccl->rows[CROSSCLOC_ROW_CIRCLE].value = 98.89;
        ccl->flags |= CROSSCLO_FLAG_LEFT;
        ccl->rows[CROSSCLOC_ROW_CROSS].name = "X";
        ccl->Compute();
    }
}

// A result is a position; the other fields of a result row are what the block brought.
bool Finite(const CrossPtRec& r) { return std::isfinite(r.X) && std::isfinite(r.Y); }
bool Finite(const CrossLinePtRec& r) { return std::isfinite(r.x) && std::isfinite(r.y); }

// No result marked as found holds a value that is not a number.
void CheckResults(VCrossData& e)
{
    if (auto* cc = dynamic_cast<CrossCCData*>(&e)) {
        for (int row : {CROSSCC_ROW_P1, CROSSCC_ROW_P2})
            if (cc->IsFound(row) && !Finite(cc->rows[row])) std::abort();
    } else if (auto* cc2 = dynamic_cast<CrossCC2Data*>(&e)) {
        for (int i = 0; i < cc2->rows.Size(); ++i)
            if (i % CROSSCC2_GROUP != CROSSCC2_KIND_CIRCLE && cc2->IsRowCalc(i) && !Finite(*cc2->rows.At(i)))
                std::abort();
    } else if (auto* clo = dynamic_cast<VCrossCloData*>(&e)) {
        if (clo->IsFound() &&
            (!Finite(clo->rows[static_cast<size_t>(clo->ResultRow())]) || !std::isfinite(clo->curveLength)))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("crosscircle", kKinds, Make, Fill);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return vfuzz::RunElm<VCrossData>(data, size, kKinds, Make, [](VCrossData& e, VCParts* again) {
        if (auto* cc = dynamic_cast<CrossCCData*>(&e)) cc->Compute();
        if (auto* cc2 = dynamic_cast<CrossCC2Data*>(&e)) {
            // A chain of many circles computes each against the base: bounded by the block's size.
            cc2->Compute();
        }
        if (auto* clo = dynamic_cast<VCrossCloData*>(&e)) clo->Compute();
        CheckResults(e);
        e.SetVGdbRecCalcVShape(again);
    });
}
