#pragma once
// Circle-circle intersection (交点計算(円と円)): two circles by centre and radius, and their one or
// two meeting points as named survey points.

#include "CrossData.h"
#include "CrossRec.h"

enum : int { CROSSCC_ROW_C1 = 0, CROSSCC_ROW_C2 = 1, CROSSCC_ROW_P1 = 2, CROSSCC_ROW_P2 = 3, CROSSCC_ROWS = 4 };

class CrossCCData : public VCrossData {
public:
    CrossPtRec rows[CROSSCC_ROWS];

    unsigned int GetID() override { return CROSS_ID_CC; }
    CString GetCalcName() override { return "交点計算(円と円)"; }
    void Clear() override {}
    int IsPtName(const CString& name) override;

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    VCalcFig FigureParts(bool print = false) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;

    // 計算: the meeting points into the result rows; the number of points found.
    int Compute();
    bool IsFound(int row) const { return (rows[row].flags & CROSS_FLAG_FOUND) != 0; }
    // Clears the result marks: the inputs changed.
    void Invalidate() override;
};
