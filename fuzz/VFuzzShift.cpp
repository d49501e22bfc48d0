// The "計算DATA" blocks of the point calculations (垂直移動点, 平行移動点, 垂線, １点方向と距離,
// 等分割点): the first byte picks the record, the rest is its block. What reads is written again
// and must read and write to the same bytes, and then goes through everything the program does
// with a stored calculation: the figures, CSV, HTML, the printed list and 計算.

#include "ShiftData.h"
#include "VFuzzCalcElm.h"
#include "VFuzzTarget.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kKinds = 5;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<VMoveData>();
    case 1: return std::make_unique<PMoveData>();
    case 2: return std::make_unique<VertData>();
    case 3: return std::make_unique<AtoDData>();
    default: return std::make_unique<DivPtData>();
    }
}

// As a surveyor fills it: two base points on an arc, a few rows typed, one left half done.
void Fill(VSurvCompElm& elm, int)
{
    auto& e = static_cast<VShiftData&>(elm);
    e.Name = "測線";
    if (auto* b = dynamic_cast<VShiftBaseData*>(&e)) {
        b->Base[0] = {0, "A", 0, 0, 100, VMOVE_BASE_RADIUS};
        b->Base[1] = {0, "B", 0, 100, 0, 0};
    }
    if (auto* d = dynamic_cast<DivPtData*>(&e)) {
        d->DivNum[0] = 4;
        d->Compute();
        return;
    }
    e.InsertRows(0, 3);
    for (int r = 0; r < 2; ++r) {
        int value = 0;
        for (int c = 0; c < e.RowColNum(); ++c) {
            double* v = e.RowDbl(r, c);
            if (v && e.RowCol(c).input) *v = 10.0 * (r + 1) + value;
            if (v) ++value;
        }
        for (int k = 0; k < e.RowSlots(); ++k) e.RowName(r, k) = CString("P") + static_cast<char>('1' + r);
        e.RowFlags(r) = VSHIFT_ROW_USED;
    }
    e.Compute();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("shift", kKinds, Make, Fill);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return vfuzz::RunElm<VShiftData>(data, size, kKinds, Make, [](VShiftData& e, VCParts*) {
        // 計算 over what was read: it ends on values or a message, and every row it marks as
        // computed holds finite points.
        e.Compute();
        for (int r = 0; r < e.RowNum(); ++r) {
            if (!e.RowDone(r)) continue;
            for (int k = e.HasGivenSlot() ? 1 : 0; k < e.RowSlots(); ++k) {
                const VPt p = e.RowPt(r, k);
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
            }
        }
        vfuzz::DrawElm(e);
    });
}
