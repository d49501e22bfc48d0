#pragma once
// Chained circle-circle intersection (交点計算(円と円)連続): one base circle met by every circle of a
// list; each circle row is followed by its two result rows.

#include "CrossChain.h"
#include "CrossData.h"
#include "CrossRec.h"

// Kinds of the rows of a group.
enum : int { CROSSCC2_KIND_CIRCLE = 0, CROSSCC2_KIND_P1 = 1, CROSSCC2_KIND_P2 = 2, CROSSCC2_GROUP = 3 };

class CrossCC2Data : public VCrossData {
public:
    CrossCC2Data() : rows(CROSSCC2_GROUP) {}

    CrossPtRec base;
    VCrossChain<CrossPtRec> rows;
    BYTE calcFlag = 0;

    unsigned int GetID() override { return CROSS_ID_CC2; }
    CString GetCalcName() override { return "交点計算(円と円)連続"; }
    CString GetPrintListTitle() override { return "交点計算(円と円)"; }
    // Deletes every row; the name, the base circle and the calculated bit stay.
    void Clear() override { rows.Clear(); }
    int IsPtName(const CString& name) override;

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    VCalcFig FigureParts(bool print = false) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;

    // 計算: every circle against the base circle; result rows missing at the end are appended.
    // The number of points found.
    int Compute();
    bool IsCalc() const { return (calcFlag & CROSS2_FLAG_CALC) != 0; }
    bool IsRowCalc(int i) const { return rows.Is(i, CROSS2_FLAG_CALC); }
    void Invalidate() override { calcFlag &= static_cast<BYTE>(~CROSS2_FLAG_CALC); }
};
