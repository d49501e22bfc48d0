#pragma once
// The conversion "XYBL変換": points given by plane rectangular coordinates with their latitude,
// longitude and meridian convergence.

#include "ZBLBase.h"

struct ZXYBLRec {
    std::int32_t PtNo = 0;
    CString PtName;
    double X = 0.0;
    double Y = 0.0;
    double B = 0.0;     // radians
    double L = 0.0;     // radians
    double Gamma = 0.0; // radians
    BYTE Flag = 0;      // ZBLREC_USED, ZBLREC_CALC

    static constexpr bool HEIGHT = false;
    using Block = VXYBLData;
    // The row's fields in grid and report column order, each with its stored position.
    static VCalcFields<ZXYBLRec> Table();
};

class ZXYBLData : public ZBLRows<ZXYBLRec> {
public:
    ~ZXYBLData() override;

    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;

    unsigned int GetID() override { return 218; }
    CString GetCalcName() override { return "XYBL変換"; }

    // Appends the rows of a point-file block as input still to be computed.
    void SetVXYBLData(const VXYBLData* block);
};
