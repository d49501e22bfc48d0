#pragma once
// The affine transform アフィン変換 (calculation type 269): a six-parameter affine transform fitted
// by least squares to common points known in both systems carries the points to transform from
// the source into the target system. The parameters are not stored: whoever needs them fits them
// again from the common points in use.

#include "ZPairData.h"

class VCalcAffine;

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

    CString CoefText(const double& v) const { return ZPairFixedText(v, 13); }
    CString ConstText(const double& v) const { return ZPairFixedText(v, 8); }
};
