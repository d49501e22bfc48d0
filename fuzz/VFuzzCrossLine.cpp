// The "計算DATA" blocks of the line intersections (two lines, a circle and a line, and their
// chained runs): the first byte picks the calculation, the rest is its block. What reads is
// written again and must read and write to the same bytes; it then goes through what the program
// does with a stored calculation (figures, CSV, HTML, the printed list) and is computed, after
// which every result it marks as found must be finite.

#include "CrossLine2Data.h"
#include "CrossLineData.h"
#include "CrossTestUtil.h"
#include "VCadCalcGrp.h"
#include "VFuzzCalcElm.h"
#include "VFuzzTarget.h"
#include "VGdbTbl.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using crosstest::Row;

constexpr int kKinds = 4;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<CrossLLData>();
    case 1: return std::make_unique<CrossLCData>();
    case 2: return std::make_unique<CrossLL2Data>();
    default: return std::make_unique<CrossLC2Data>();
    }
}

// A calculation as a surveyor leaves it: lines by direction and by two points, computed.
void Fill(VSurvCompElm& e, int)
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

bool Finite(const CrossLinePtRec& r) { return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.value); }

// No result marked as found holds a value that is not a number.
void CheckResults(VCrossData& e)
{
    if (auto* single = dynamic_cast<VCrossLineData*>(&e)) {
        // Only the computed rows count: an input row may be read with any flags.
        const int first = dynamic_cast<CrossLLData*>(single) ? CROSSLL_ROW_CROSS : CROSSLC_ROW_P1;
        for (int i = first; i < CROSSLINE_ROWS; ++i)
            if (single->IsFound(i) && !Finite(single->rows[i])) std::abort();
    } else if (auto* chain = dynamic_cast<VCrossLine2Data*>(&e)) {
        for (int i = 0; i < chain->rows.Size(); ++i)
            if (chain->rows.Kind(i) >= CROSSLINE2_KIND_RESULT && chain->IsSolved(i) && !Finite(*chain->rows.At(i)))
                std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("crossline", kKinds, Make, Fill);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return vfuzz::RunElm<VCrossData>(data, size, kKinds, Make, [](VCrossData& e, VCParts* again) {
        if (auto* single = dynamic_cast<VCrossLineData*>(&e)) single->Compute();
        if (auto* chain = dynamic_cast<VCrossLine2Data*>(&e)) chain->Compute();
        CheckResults(e);
        e.SetVGdbRecCalcVShape(again);
    });
}
