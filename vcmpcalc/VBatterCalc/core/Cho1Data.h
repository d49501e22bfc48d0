#pragma once
// 丁張計算1: the slope line through two typed plan points with their heights; the extension point
// is where the height along it reaches the height asked for.

#include "ChoData.h"

class Cho1Data : public ChoData {
public:
    Cho1Data();
    unsigned int GetID() override { return 246; }
    CString GetCalcName() override { return "丁張計算1"; }
    const std::vector<ChoRowDef>& Rows() const override;

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    // Version 1 only; a block that ends early, or none, reads as nothing.
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int CalcExtension(CString* why) override;
};
