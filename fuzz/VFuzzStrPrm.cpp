// The leader and measure parameter blocks the text and dimension commands keep raw in the
// settings, as a command reads them: the first byte picks the block (even: the 24-byte leader
// block, odd: the 96-byte measure block), the block follows, and the rest gives up to eight
// points. An accepted block then builds its leader or dimension on a text, and the result is
// drawn on a recording device.

#include "CDC.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCadStrHiki.h"
#include "VCadStrMeas.h"
#include "VFuzzTarget.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VString.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Points as pairs of 16-bit numbers in paper units, so that every input gives finite ones.
std::vector<VPt> PointsOf(const std::uint8_t* p, std::size_t n)
{
    std::vector<VPt> pts;
    for (std::size_t i = 0; i + 4 <= n && pts.size() < 8; i += 4) {
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::memcpy(&x, p + i, 2);
        std::memcpy(&y, p + i + 2, 2);
        pts.push_back(VPt{x / 16.0, y / 16.0});
    }
    return pts;
}

VString* Text()
{
    auto* s = new VString;
    s->text = "12.34m";
    s->prm.height = 2.5;
    s->prm.width = 2.5;
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const bool meas = data[0] & 1;
    const std::size_t block = meas ? sizeof(VCadStrMeasPrm) : sizeof(VCadStrHikiPrm);
    if (size < 1 + block) return 0;
    const std::vector<VPt> pts = PointsOf(data + 1 + block, size - 1 - block);
    VGMatrix pu;
    pu.Scale(0.5);
    pu.swapXY = data[0] & 2 ? 1 : 0;
    const VGMatrix* m = data[0] & 4 ? &pu : nullptr;
    VCElmAttr attr;
    if (meas) {
        VCadStrMeasPrm prm;
        if (!VCadStrMeasPrmFromBytes(data + 1, block, &prm)) return 0;
        std::unique_ptr<VString> text(Text());
        std::unique_ptr<VCParts> parts(
            VCadStrCreateMeas(text.get(), 0, 0, &attr, nullptr, &prm, static_cast<int>(pts.size()), pts.data(), m));
        return 0;
    }
    VCadStrHikiPrm prm;
    if (!VCadStrHikiPrmFromBytes(data + 1, block, &prm)) return 0;
    std::unique_ptr<VCGrp> grp(VCGrpClone());
    VCElm* text = VCElmClone(Text(), &attr);
    grp->AddData(text);
    VCBuff out;
    if (VCadStrCreateHiki(text, 0, 0, &attr, &prm, static_cast<int>(pts.size()), pts.data(), m, &out)) {
        VCParts* parts = VCadStrCreateParts(text);
        if (parts && !VCadStrSetHiki(parts, &out)) out.Clear(1);
        if (parts) VCadStrDeleteHiki(parts);
    }
    return 0;
}
