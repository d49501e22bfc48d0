#pragma once
// The clothoid intersections: a clothoid from its start point with parameter A, its start
// direction from a tangent point (IP) or typed, turning right or left, met by a line
// (交点計算(クロソイドと直線)) or a circle (交点計算(クロソイドと円)). Both rest on one point model
// (VCrossCloModel) and one stored form; they differ in their rows and their solve.

#include "CrossCalc.h"
#include "CrossData.h"
#include "CrossRec.h"

#include <vector>

// What the element holds beside its rows, stored before them: the curve length found and the flags.
struct CrossCloHead {
    double curveLength = 0.0;
    BYTE flags = 0;
};
// Its fields: the stored order, the report's curve length.
VCalcFields<CrossCloHead> VCrossCloHeadTable();

class VCrossCloData : public VCrossData, public CrossCloHead {
public:
    std::vector<CrossCloPtRec> rows;

    int IsPtName(const CString& name) override;
    void Clear() override {}
    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;

    bool IsLeft() const { return (flags & CROSSCLO_FLAG_LEFT) != 0; }
    bool IsCalc() const { return (flags & CROSSCLO_FLAG_CALC) != 0; }
    bool IsFound() const { return (rows[ResultRow()].flags & CROSS_FLAG_FOUND) != 0; }
    // The clothoid's start direction is typed, so its IP row is not used.
    bool IsCloAngle() const { return (rows[CloRow()].flags & CROSSCLO_FLAG_ANGLE) != 0; }
    // Clears the calculated bit and every row's found bit: an input changed.
    void Invalidate() override;

    // The clothoid of the rows: the start direction from the IP row unless typed, written back
    // into the clothoid row's angle.
    VCrossCloModel Model();
    // 計算; 1 when the intersection was found.
    virtual int Compute() = 0;

    // The rows of the IP point, the clothoid start and the result.
    int IpRow() const { return 0; }
    int CloRow() const { return 1; }
    int ResultRow() const { return static_cast<int>(rows.size()) - 1; }
    // The row takes part in the figures, the picks and 確定.
    virtual bool IsUsed(int row) const = 0;

protected:
    explicit VCrossCloData(int rowCount) : rows(static_cast<size_t>(rowCount)) {}
    // A solve's outcome into the curve length and the result row: 1 when found.
    int Take(const VCrossCloResult& r);
    // The rows in use as points, the drawn clothoid (while calculated) and the curve-length text
    // beside its chord (when found).
    void CloParts(VCalcFig* fig);
};

enum : int {
    CROSSCLOL_ROW_IP1 = 0,
    CROSSCLOL_ROW_CLO = 1,
    CROSSCLOL_ROW_IP2 = 2,
    CROSSCLOL_ROW_LINE = 3,
    CROSSCLOL_ROW_CROSS = 4,
    CROSSCLOL_ROWS = 5,
};

class CrossCloLData : public VCrossCloData {
public:
    CrossCloLData();

    unsigned int GetID() override { return CROSS_ID_CLOL; }
    CString GetCalcName() override { return "交点計算(クロソイドと直線)"; }
    VCalcFig FigureParts(bool print = false) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;

    int Compute() override;
    bool IsUsed(int row) const override;
    bool IsLineAngle() const { return (rows[CROSSCLOL_ROW_LINE].flags & CROSSCLO_FLAG_ANGLE) != 0; }
    // The line's direction from IP2 unless typed, written back into the line row's angle.
    double LineDir();
};

enum : int {
    CROSSCLOC_ROW_IP = 0,
    CROSSCLOC_ROW_CLO = 1,
    CROSSCLOC_ROW_CIRCLE = 2,
    CROSSCLOC_ROW_CROSS = 3,
    CROSSCLOC_ROWS = 4,
};

class CrossCloCData : public VCrossCloData {
public:
    CrossCloCData();

    unsigned int GetID() override { return CROSS_ID_CLOC; }
    CString GetCalcName() override { return "交点計算(クロソイドと円)"; }
    VCalcFig FigureParts(bool print = false) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;

    int Compute() override;
    bool IsUsed(int row) const override;
};
