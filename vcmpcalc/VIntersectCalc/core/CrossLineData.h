#pragma once
// The single line intersections: two lines (交点計算(直線)) and a circle with a line
// (交点計算(円と直線)). Both keep five rows in one stored form; each line is a base row with its
// IP row above it, given by the IP or, while the base row's direction bit is set, by its typed
// direction.

#include "CrossCalc.h"
#include "CrossData.h"
#include "CrossRec.h"

enum : int { CROSSLINE_ROWS = 5 };

class VCrossLineData : public VCrossData {
public:
    CrossLinePtRec rows[CROSSLINE_ROWS];

    void Clear() override {}
    int IsPtName(const CString& name) override;
    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;

    bool IsByDir(int baseRow) const { return (rows[baseRow].flags & CROSS_FLAG_ANGLE) != 0; }
    bool IsFound(int row) const { return row >= 0 && row < CROSSLINE_ROWS && (rows[row].flags & CROSS_FLAG_FOUND); }
    // The line of a base row as it stands (the IP row is the one above it).
    VCrossLine LineOf(int baseRow) const;
    // Clears every row's valid bit: an input changed.
    void Invalidate() override;

    // 計算: the number of intersections found.
    virtual int Compute() = 0;
    // The row takes part in the figures, the picks and 確定.
    virtual bool IsUsed(int row) const = 0;
    // Results computed from the current inputs (valid bits stand).
    virtual bool IsCurrent() const = 0;

protected:
    // The line's end in the drawing: its IP; by direction the intersection given, or 10 units on.
    VPt LineEnd(int baseRow, const VPt* cross) const { return IsByDir(baseRow) && cross ? *cross : LineOf(baseRow).b; }
};

enum : int {
    CROSSLL_ROW_IP1 = 0,
    CROSSLL_ROW_LINE1 = 1,
    CROSSLL_ROW_IP2 = 2,
    CROSSLL_ROW_LINE2 = 3,
    CROSSLL_ROW_CROSS = 4,
};

class CrossLLData : public VCrossLineData {
public:
    unsigned int GetID() override { return CROSS_ID_LL; }
    CString GetCalcName() override { return "交点計算(直線)"; }
    VCalcFig FigureParts(bool print = false) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;

    int Compute() override;
    bool IsUsed(int row) const override;
    bool IsCurrent() const override { return IsFound(CROSSLL_ROW_CROSS); }
};

enum : int {
    CROSSLC_ROW_CIRCLE = 0,
    CROSSLC_ROW_IP = 1,
    CROSSLC_ROW_LINE = 2,
    CROSSLC_ROW_P1 = 3,
    CROSSLC_ROW_P2 = 4,
};

class CrossLCData : public VCrossLineData {
public:
    unsigned int GetID() override { return CROSS_ID_LC; }
    CString GetCalcName() override { return "交点計算(円と直線)"; }
    VCalcFig FigureParts(bool print = false) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;

    int Compute() override;
    bool IsUsed(int row) const override;
    bool IsCurrent() const override { return IsFound(CROSSLC_ROW_P1); }
};
