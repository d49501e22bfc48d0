#pragma once
// The affine transform アフィン変換 (calculation type 269): a six-parameter affine transform fitted
// by least squares to common points known in both systems carries the points to transform from
// the source into the target system. The parameters are not stored: whoever needs them fits them
// again from the common points in use.

#include "VCalcAffine.h"
#include "ZPairData.h"

constexpr unsigned int ZAFFINE_TYPE = 269;
constexpr std::int32_t ZAFFINE_VERSION = 1;

class ZAffineData : public ZPairData {
public:
    int SetVGdbRecCalcData(VGdbRec* rec) override;
    // 0 for a block of another version, a short block or counts it cannot hold; the element is
    // then left as it was.
    int GetVGdbRecCalcData(const VGdbRec* rec) override;

    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    CString GetPrintListTitle() override { return "アフィン変換計算書"; }

    unsigned int GetID() override { return ZAFFINE_TYPE; }
    CString GetCalcName() override { return "アフィン変換"; }

    // Fits fit to the common points in use, in list order; 1 when fitted.
    int Fit(VCalcAffine* fit) const;
    int Compute(CString* why) override;
};

// The six parameters of a fit in the report's order: the printed sheet's symbol (the title), the
// report's heading and the fit's value. None is stored. The coefficients are plain numbers, the
// constants a shift of the coordinates; both keep fixed decimals of their own (ZAffinePrmText).
using ZAffineField = VCalcField<VCalcAffine>;
constexpr ZAffineField kZAffineFields[] = {
    ZAffineField::Value("a", VCalcFieldKind::Dist, &VCalcAffine::a, VCALCFIELD_NOTSTORED).Reported("変換係数(a)"),
    ZAffineField::Value("b", VCalcFieldKind::Dist, &VCalcAffine::b, VCALCFIELD_NOTSTORED).Reported("変換係数(b)"),
    ZAffineField::Value("x0", VCalcFieldKind::Coord, &VCalcAffine::x0, VCALCFIELD_NOTSTORED).Reported("変換定数(x0)"),
    ZAffineField::Value("c", VCalcFieldKind::Dist, &VCalcAffine::c, VCALCFIELD_NOTSTORED).Reported("変換係数(c)"),
    ZAffineField::Value("d", VCalcFieldKind::Dist, &VCalcAffine::d, VCALCFIELD_NOTSTORED).Reported("変換係数(d)"),
    ZAffineField::Value("y0", VCalcFieldKind::Coord, &VCalcAffine::y0, VCALCFIELD_NOTSTORED).Reported("変換定数(y0)"),
};
constexpr VCalcFields<VCalcAffine> ZAffineFields() { return VCalcFields<VCalcAffine>(kZAffineFields); }
// A parameter's text: a constant in eight decimals, a coefficient in thirteen.
inline CString ZAffinePrmText(const ZAffineField& f, const VCalcAffine& fit)
{
    return ZPairFixedText(f.Dbl(fit), f.kind == VCalcFieldKind::Coord ? 8 : 13);
}
