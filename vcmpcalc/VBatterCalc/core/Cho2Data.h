#pragma once
// 丁張計算2: the two plan points laid off from a station across its direction by their widths;
// the extension point is where the height along the line through them reaches the height asked for.

#include "ChoData.h"

class Cho2Data : public ChoData {
public:
    Cho2Data();
    unsigned int GetID() override { return 247; }
    CString GetCalcName() override { return "丁張計算2"; }
    const std::vector<ChoRowDef>& Rows() const override;

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int CalcExtension(CString* why) override;
};
