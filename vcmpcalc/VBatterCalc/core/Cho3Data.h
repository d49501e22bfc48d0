#pragma once
// 丁張計算3: one plan point laid off from a station across its direction by its width, and the
// slope beyond it given as a gradient; the extension point is where the slope reaches the height
// asked for. The point one unit beyond plan point 1 on the slope is kept (record version 2).

#include "ChoData.h"

class Cho3Data : public ChoData {
public:
    Cho3Data();
    unsigned int GetID() override { return 248; }
    CString GetCalcName() override { return "丁張計算3"; }
    const std::vector<ChoRowDef>& Rows() const override;

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    // Versions 1 (without the slope point, which keeps its value) and 2.
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int CalcExtension(CString* why) override;
    bool HasSlopePoint() const override { return true; }
};
