#pragma once
// The Helmert transform ヘルマート変換 (calculation type 270): a weighted similarity transform (one
// rotation, one scale, one shift) fitted to common points carries the points to transform from
// the source into the target system. The element keeps the fitted parameters and the residual of
// every common point as the last 計算 left them.

#include "ZPairData.h"

class VCalcHelmert;

constexpr unsigned int ZHELMERT_TYPE = 270;
constexpr std::int32_t ZHELMERT_VERSION = 2;

// What a fit over the common points gave.
enum ZHelmertFitStatus : int {
    ZHELMERT_OK = 0,
    ZHELMERT_NONE,       // no common point in use
    ZHELMERT_NEGATIVE,   // a weight below 0
    ZHELMERT_NOWEIGHT,   // the weights add up to 0
    ZHELMERT_COINCIDENT, // two or more common points whose sources lie on one spot
    ZHELMERT_FAILED,     // no finite result
};

class ZHelmertData : public ZPairData {
public:
    int m_IsFixRatio = 0;
    double m_A = 0;
    double m_B = 0;
    double m_RmsX = 0;
    double m_RmsY = 0;
    double m_SrcCentX = 0;
    double m_SrcCentY = 0;
    double m_DstCentX = 0;
    double m_DstCentY = 0;
    double m_Angle = 0;
    double m_Ratio = 0;

    ZHelmertData();

    ZPtPairWRec* Pair(int i) const { return static_cast<ZPtPairWRec*>(m_PairList.Get(i)); }

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    // Versions 1 and 2; 0 for any other version, a short block or counts it cannot hold, with the
    // element left as it was.
    int GetVGdbRecCalcData(const VGdbRec* rec) override;

    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    CString GetPrintListTitle() override { return "ヘルマート変換計算書"; }

    unsigned int GetID() override { return ZHELMERT_TYPE; }
    CString GetCalcName() override { return "ヘルマート変換"; }

    // Fits fit to the common points in use (the ratio fixed at 1.0 with m_IsFixRatio).
    int Fit(VCalcHelmert* fit) const;
    // The residual (EX, EY, EL) of a common point under fit.
    static void Residual(VCalcHelmert& fit, const ZPtPairRec& r, double* ex, double* ey, double* el);
    int Compute(CString* why) override;
    // The message of a failed fit; empty where there is nothing to tell.
    static CString StatusText(int status);

    // The ratio shown: 1 while it is fixed.
    double ShownRatio() const { return m_IsFixRatio ? 1.0 : m_Ratio; }
    CString RatioText(const double& v) const { return ZPairFixedText(v, 6); }
    // The text of a parameter field (kZHelmertFields) as the parameter row, the report and the
    // printed sheet show it: the ratio as RatioText of the ratio shown, the others by their kind.
    CString PrmText(const VCalcField<ZHelmertData>& f, int angleMode = 0);
};

// The block before the rows and the parameter row, in the row's order: the fixed-ratio option (its
// check box's text), the fit's a and b (stored only), the centroids, the angle, the ratio and the
// mean square errors, each at its stored place. The ratio is a plain number with a text of its
// own (PrmText).
using ZHelmertField = VCalcField<ZHelmertData>;
constexpr ZHelmertField kZHelmertFields[] = {
    ZHelmertField::Int("距離比率を1.0固定にする", &ZHelmertData::m_IsFixRatio, 0).Hidden(),
    ZHelmertField::Value("a", VCalcFieldKind::Dist, &ZHelmertData::m_A, 1).Hidden(),
    ZHelmertField::Value("b", VCalcFieldKind::Dist, &ZHelmertData::m_B, 2).Hidden(),
    ZHelmertField::Value("重心X(変換前)", VCalcFieldKind::Coord, &ZHelmertData::m_SrcCentX, 5).Reported("変換前重心X"),
    ZHelmertField::Value("重心Y(変換前)", VCalcFieldKind::Coord, &ZHelmertData::m_SrcCentY, 6).Reported("変換前重心Y"),
    ZHelmertField::Value("重心X(変換後)", VCalcFieldKind::Coord, &ZHelmertData::m_DstCentX, 7).Reported("変換後重心X"),
    ZHelmertField::Value("重心Y(変換後)", VCalcFieldKind::Coord, &ZHelmertData::m_DstCentY, 8).Reported("変換後重心Y"),
    ZHelmertField::Value("回転角", VCalcFieldKind::Angle, &ZHelmertData::m_Angle, 9).Reported("回転角度"),
    ZHelmertField::Value("距離比率", VCalcFieldKind::Dist, &ZHelmertData::m_Ratio, 10),
    ZHelmertField::Value("平均二乗誤差X", VCalcFieldKind::Coord, &ZHelmertData::m_RmsX, 3),
    ZHelmertField::Value("平均二乗誤差Y", VCalcFieldKind::Coord, &ZHelmertData::m_RmsY, 4),
};
constexpr VCalcFields<ZHelmertData> ZHelmertFields() { return VCalcFields<ZHelmertData>(kZHelmertFields); }
