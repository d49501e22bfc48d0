#pragma once
// The conversion "BLXY変換": points given by latitude and longitude with their plane rectangular
// coordinates and meridian convergence. The element holds input and results; the coordinate
// commands compute the rows.

#include "ZBLBase.h"

struct ZBLXYRec {
    double B = 0.0;     // radians
    double L = 0.0;     // radians
    double Gamma = 0.0; // meridian convergence, radians
    std::int32_t PtNo = 0;
    CString PtName;
    double X = 0.0;
    double Y = 0.0;
    double H = 0.0;
    BYTE Flag = 0; // ZBLREC_*

    static constexpr bool HEIGHT = true;
    using Block = VBLXYData;
    // The row's fields in grid and report column order, each with its stored position.
    static VCalcFields<ZBLXYRec> Table();
};

class ZBLXYData : public ZBLRows<ZBLXYRec> {
public:
    ~ZBLXYData() override;

    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;

    unsigned int GetID() override { return 217; }
    CString GetCalcName() override { return "BLXY変換"; }

    // Appends the rows of a point-file block (degrees) as input still to be computed.
    void SetVBLXYData(const VBLXYData* block);
};
