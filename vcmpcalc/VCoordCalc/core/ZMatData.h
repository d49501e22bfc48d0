#pragma once
// The main/sub coordinate transforms: 座標変換(主→副) (calculation type 210) carries points of the
// main system into a sub system whose origin lies at (X0, Y0) of the main system and whose X
// axis has the direction angle θ there; 座標変換(副→主) (type 211) carries sub points back. Nothing
// is fitted: the user gives the origin and the angle. The elements have no common points; their
// rows are the points to transform.

#include "VCalcField.h"
#include "ZPairData.h"

class VMatrix;

constexpr unsigned int ZMAT1_TYPE = 210;
constexpr unsigned int ZMAT2_TYPE = 211;
constexpr std::int32_t ZMAT_VERSION = 1;

class ZMatData : public ZPairData {
public:
    double m_X0 = 0;
    double m_Y0 = 0;
    double m_Angle = 0;
    BYTE m_Reserved = 0;

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    // 0 for a block of another version (both directions alike), a short block or a count it
    // cannot hold; the element is then left as it was.
    int GetVGdbRecCalcData(const VGdbRec* rec) override;

    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    CString GetPrintListTitle() override { return GetCalcName(); }

    // The transform of the origin and angle as they stand.
    virtual void Transform(VMatrix* m) const = 0;
    // Every row in use gets its target; the parameters need no check, so this always succeeds.
    int Compute(CString* why) override;
};

class ZMat1Data : public ZMatData {
public:
    unsigned int GetID() override { return ZMAT1_TYPE; }
    CString GetCalcName() override { return "座標変換(主→副)"; }
    void Transform(VMatrix* m) const override;
};

class ZMat2Data : public ZMatData {
public:
    unsigned int GetID() override { return ZMAT2_TYPE; }
    CString GetCalcName() override { return "座標変換(副→主)"; }
    void Transform(VMatrix* m) const override;
};

// The block before the rows: the calculated flag, the origin and angle as the parameter row shows
// them, a reserved byte.
constexpr VCalcField<ZMatData> kZMatFields[] = {
    VCalcField<ZMatData>::Flags(&ZMatData::m_CalcFlag, 0),
    VCalcField<ZMatData>::Value("原点X座標", VCalcFieldKind::Coord, &ZMatData::m_X0, 1).Input(0),
    VCalcField<ZMatData>::Value("原点Y座標", VCalcFieldKind::Coord, &ZMatData::m_Y0, 2).Input(0),
    VCalcField<ZMatData>::Value("回転角", VCalcFieldKind::Angle, &ZMatData::m_Angle, 3).Input(0),
    VCalcField<ZMatData>::Flags(&ZMatData::m_Reserved, 4),
};
