#pragma once
// 法面面積計算: a slope face measured as triangles, each on two base points and an apex given with
// their plane coordinates and elevations. The sides are slope lengths through the elevations, the
// area is Heron's on them and the height stands over side A (base point 1 to base point 2); the
// total is the sum of the computed areas rounded by the document's area rule.

#include "CString.h"
#include "VCalcField.h"
#include "VCalcFig.h"
#include "VSurvCompElm.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr BYTE MENSZREC_CALC = 0x01; // sides, height and area hold
constexpr BYTE MENSZREC_DATA = 0x10; // a name, a point or a coordinate was entered

// One triangle: points 0 and 1 are its base, point 2 its apex. Side A runs from base point 1 to
// base point 2, B from the apex to base point 1, C from the apex to base point 2.
struct MenSZRec {
    CString Name;
    std::int32_t PtNo[3] = {0, 0, 0};
    CString PtName[3];
    double X[3] = {0, 0, 0};
    double Y[3] = {0, 0, 0};
    double H[3] = {0, 0, 0};
    double Side[3] = {0, 0, 0};
    double Height = 0.0;
    double Menseki = 0.0;
    BYTE Flag = 0;

    bool IsData() const { return (Flag & MENSZREC_DATA) != 0; }
    bool IsCalc() const { return (Flag & MENSZREC_CALC) != 0; }
    VPt Pt(int j) const { return VPt{X[j], Y[j]}; }
};

// The row's fields in grid column order: the label, the points, the results; the reports' base
// (side A again) and area, which the grid does not show.
VCalcFields<MenSZRec> VMenSZFields();

// A slope length: the plane distance with the elevation difference.
double VMenSZSlope(const double& x1, const double& y1, const double& h1, const double& x2, const double& y2,
                   const double& h2);

class MenSZData : public VSurvCompElm {
public:
    CString Name;
    double Menseki = 0.0;
    std::vector<std::unique_ptr<MenSZRec>> RecBuff;

    ~MenSZData() override;
    void Clear() override { RecBuff.clear(); }
    int GetRecNum() const { return static_cast<int>(RecBuff.size()); }
    MenSZRec* Rec(int i) const;
    MenSZRec* AddRec();

    unsigned int GetID() override { return 291; }
    CString GetCalcName() override { return "法面面積計算"; }
    CString GetPrintListTitle() override { return "法面面積計算"; }
    CString GetPrintListName() override { return Name; }
    CString* CalcTitle() override { return &Name; }

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    // All or nothing: another version, or a count of rows that the bytes left cannot hold, leaves
    // the element as it was (its name aside).
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    int IsPtName(const CString& name) override;

    // 計算: every data row's sides, area and height. A row whose side A has no length has no
    // height over it and stays uncomputed; the first such row's index is the answer, -1 when none.
    int Compute();
    // The total anew from the computed rows' rounded areas; the exact sum without a document.
    void ReCalcTotal();

private:
    VCalcFig Figure(bool print);
};
