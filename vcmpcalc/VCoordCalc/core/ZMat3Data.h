#pragma once
// The two-point transform 座標変換(２点) (calculation type 212): two control points known in a
// source and a target system give the similarity transform (origin, rotation angle, scale) that
// carries the first source point onto the first target point and the source segment onto the
// target segment; it then carries the points to transform. The control points are the element's
// two pair rows, always there and always shown, whatever their content.

#include "VCalcField.h"
#include "ZPairData.h"

class VMatrix;

constexpr unsigned int ZMAT3_TYPE = 212;
constexpr std::int32_t ZMAT3_VERSION = 1;

class ZMat3Data : public ZPairData {
public:
    double m_X0 = 0;
    double m_Y0 = 0;
    double m_Angle = 0;
    double m_Scale = 1.0;
    BYTE m_Reserved = 0;

    ZMat3Data();

    // Control row 0 or 1.
    ZPtPairRec* Base(int i) const { return m_PairList.Get(i); }

    // The points to transform only: the control rows stay.
    void Clear() override;
    int SetVGdbRecCalcData(VGdbRec* rec) override;
    // 0 for a block of another version, a short block or a count it cannot hold; the element is
    // then left as it was.
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    bool PairShown(const ZPtPairRec&) const override { return true; }

    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    CString GetPrintListTitle() override { return GetCalcName(); }

    unsigned int GetID() override { return ZMAT3_TYPE; }
    CString GetCalcName() override { return "座標変換(２点)"; }

    // The transform of the control rows; 0 when their source points lie on one spot, which
    // gives no scale.
    int Fit(VMatrix* m) const;
    // Fits and carries every row in use; when the control rows give no transform nothing is
    // marked computed and why says so.
    int Compute(CString* why) override;
};

// The block before the rows: the calculated flag, the parameters the control points give as the
// parameter row shows them, a reserved byte.
constexpr VCalcField<ZMat3Data> kZMat3Fields[] = {
    VCalcField<ZMat3Data>::Flags(&ZMat3Data::m_CalcFlag, 0),
    VCalcField<ZMat3Data>::Value("原点X座標", VCalcFieldKind::Coord, &ZMat3Data::m_X0, 1).Input(0),
    VCalcField<ZMat3Data>::Value("原点Y座標", VCalcFieldKind::Coord, &ZMat3Data::m_Y0, 2).Input(0),
    VCalcField<ZMat3Data>::Value("回転角", VCalcFieldKind::Angle, &ZMat3Data::m_Angle, 3).Input(0),
    VCalcField<ZMat3Data>::Value("倍率", VCalcFieldKind::Dist, &ZMat3Data::m_Scale, 4).Input(0),
    VCalcField<ZMat3Data>::Flags(&ZMat3Data::m_Reserved, 5),
};
