#pragma once
// The chained line intersections: a base line met by every line of a list
// (交点計算(直線)連続, groups of IP, 直線 and 交点) and a base circle met by every line of a list
// (交点計算(円と直線)連続, groups of IP, 直線, 交点 and 交点). A group's line is its 直線 row, given by
// its IP row or, while the 直線 row's direction bit is set, by its typed direction.

#include "CrossCalc.h"
#include "CrossChain.h"
#include "CrossData.h"
#include "CrossRec.h"

// Kinds of the rows of a group: the IP, the line's base point, then the result rows.
enum : int { CROSSLINE2_KIND_IP = 0, CROSSLINE2_KIND_LINE = 1, CROSSLINE2_KIND_RESULT = 2 };
enum : int { CROSSLL2_GROUP = 3, CROSSLC2_GROUP = 4 };

class VCrossLine2Data : public VCrossData {
public:
    VCrossChain<CrossLinePtRec> rows;
    BYTE calcFlag = 0;

    // Deletes every row; the name, the head rows and the calculated bit stay.
    void Clear() override { rows.Clear(); }
    int IsPtName(const CString& name) override;
    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;

    // The rows before the list: the base line (IP and 直線) or the base circle.
    virtual CrossLinePtRec* Head() = 0;
    virtual int HeadNum() const = 0;

    bool IsCalc() const { return (calcFlag & CROSS2_FLAG_CALC) != 0; }
    void Invalidate() override { calcFlag &= static_cast<BYTE>(~CROSS2_FLAG_CALC); }
    bool IsRowCalc(int i) const { return rows.Is(i, CROSS2_FLAG_CALC); }
    // A result row holding an intersection of the current inputs.
    bool IsSolved(int i) const { return IsCalc() && IsRowCalc(i); }
    // A group takes part while its IP and 直線 rows exist.
    bool IsGroupUsed(int g) const { return rows.At(rows.Lead(g) + CROSSLINE2_KIND_LINE) != nullptr; }
    int UsedGroupNum() const;
    // The group's line is given by its direction.
    bool IsByDir(int g) const { return rows.Is(rows.Lead(g) + CROSSLINE2_KIND_LINE, CROSS2_FLAG_ANGLE); }

    // 計算: every line of the list against the base figure; result rows missing at the end of a
    // group are appended. The number of intersections found.
    int Compute();
    // Groups whose line is not a line (its two points coincide); counted by the last 計算.
    int UndefinedLines() const { return m_Undefined; }

protected:
    explicit VCrossLine2Data(int groupSize) : rows(groupSize) {}
    // The base figure made ready (the base line's direction written back).
    virtual void PrepareBase() {}
    // The intersections of line with the base figure into the results (as many as the group has
    // result rows); how many were found.
    virtual int Solve(const VCrossLine& line, VPt* out) = 0;
    // Each used group's line in the figures: from its 直線 point to its IP, by direction to end
    // (the farthest intersection) or 10 units on.
    void GroupLine(VCalcFig* fig, int g, const VPt* end);

private:
    int m_Undefined = 0;
};

class CrossLL2Data : public VCrossLine2Data {
public:
    CrossLL2Data() : VCrossLine2Data(CROSSLL2_GROUP) {}

    // base[0] the base line's IP, base[1] its 直線 (direction bit 0x20).
    CrossLinePtRec base[2];

    unsigned int GetID() override { return CROSS_ID_LL2; }
    CString GetCalcName() override { return "交点計算(直線)連続"; }
    CString GetPrintListTitle() override { return "交点計算(直線)"; }
    CrossLinePtRec* Head() override { return base; }
    int HeadNum() const override { return 2; }
    VCalcFig FigureParts(bool print = false) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;

    bool IsBaseByDir() const { return (base[1].flags & CROSS2_FLAG_ANGLE) != 0; }
    // The base line as it stands, and whether it is a line.
    VCrossLine BaseLine() const;
    bool IsBaseDefined() const { return BaseLine().IsValid(); }

protected:
    void PrepareBase() override;
    int Solve(const VCrossLine& line, VPt* out) override;

private:
    VCrossLine m_Base;
};

class CrossLC2Data : public VCrossLine2Data {
public:
    CrossLC2Data() : VCrossLine2Data(CROSSLC2_GROUP) {}

    // The base circle: its centre and radius (value).
    CrossLinePtRec circle;

    unsigned int GetID() override { return CROSS_ID_LC2; }
    CString GetCalcName() override { return "交点計算(円と直線)連続"; }
    CString GetPrintListTitle() override { return "交点計算(円と直線)"; }
    CrossLinePtRec* Head() override { return &circle; }
    int HeadNum() const override { return 1; }
    VCalcFig FigureParts(bool print = false) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;

protected:
    int Solve(const VCrossLine& line, VPt* out) override;
};
