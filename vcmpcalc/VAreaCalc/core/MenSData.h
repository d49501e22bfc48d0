#pragma once
// 三斜法面積計算: a parcel as triangles, each on two base points and an apex. The base is the
// distance between the base points, the height the apex's distance from the base line, and each
// doubled area the product of the two as the document rounds distances; the area is half the sum.

#include "CString.h"
#include "VCalcField.h"
#include "VCalcFig.h"
#include "VSurvCompElm.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr BYTE MENSROW_CALC = 0x01; // base, height and doubled area hold
constexpr BYTE MENSROW_DATA = 0x10; // a point cell was set

// One triangle: points 0 and 1 are its base, point 2 its apex.
struct MenSRow {
    std::int32_t ptNo[3] = {0, 0, 0};
    CString name[3];
    double x[3] = {0, 0, 0};
    double y[3] = {0, 0, 0};
    double base = 0.0;
    double height = 0.0;
    double doubledArea = 0.0;
    BYTE flags = 0;

    bool IsData() const { return (flags & MENSROW_DATA) != 0; }
    bool IsCalc() const { return (flags & MENSROW_CALC) != 0; }
    VPt Pt(int j) const { return VPt{x[j], y[j]}; }
    // The base points on one spot: the triangle has no base line to stand on.
    bool NoBase() const { return x[0] == x[1] && y[0] == y[1]; }
    // The foot of the apex's perpendicular on the base line; base point 1 when there is no base.
    VPt Foot() const;
};

// The row's fields in grid column order: the points, the results, the stored doubled area.
VCalcFields<MenSRow> VMenSFields();

class MenSData : public VSurvCompElm {
public:
    CString name;
    double doubledSum = 0.0;
    double area = 0.0;
    std::vector<std::unique_ptr<MenSRow>> rows;

    ~MenSData() override;
    void Clear() override { rows.clear(); }
    int GetRecNum() const { return static_cast<int>(rows.size()); }
    MenSRow* Rec(int i) const;
    MenSRow* AddRec();

    unsigned int GetID() override { return 271; }
    CString GetCalcName() override { return "三斜法面積計算"; }
    CString GetPrintListTitle() override { return "三斜求積表"; }
    CString GetPrintListName() override { return CString(); }
    CString* CalcTitle() override { return &name; }

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    // All or nothing: another version, or a block that ends before the rows it counts, leaves
    // the element as it was (its name aside).
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    int IsPtName(const CString& text) override;

    // 計算: every data row's base, height and doubled area. A row without a base stays
    // uncomputed; the first such row's index is the answer, -1 when none.
    int Compute();
    // The totals anew from the computed rows' rounded doubled areas; the exact sum without a
    // document.
    void ReCalcTotal();
    // A distance as the document rounds it (as it stands without a document).
    double DRound(const double& v);

private:
    VCalcFig Figure(bool print);
};
