#pragma once
// The triangle-network area "三角多角計算": from a base line POS1-POS2 every row adds a triangle
// on two points of the network, places its apex by two circles and takes its area by Heron's
// formula; the total is the sum of the areas rounded by the document's area rule.

#include "CString.h"
#include "TRIPolyRec.h"
#include "VCalcFig.h"
#include "VSurvCompElm.h"

#include <cstdint>
#include <memory>
#include <vector>

// One triangle of a point-file block: its base points and its two side lengths.
struct TRIPolyInRow {
    std::int32_t PNo1 = -1;
    std::int32_t PNo2 = -1;
    double Len1 = 0.0;
    double Len2 = 0.0;
};

class TRIPolyData : public VSurvCompElm {
public:
    CString Name;
    std::int32_t PtNo1 = 0;
    CString PtName1;
    double X1 = 0.0;
    double Y1 = 0.0;
    std::int32_t PtNo2 = 0;
    CString PtName2;
    double X2 = 0.0;
    double Y2 = 0.0;
    double Menseki = 0.0;
    BYTE Reserve = 0;
    BYTE CalcFlag = 0; // bit 0: the network is computed
    std::vector<std::unique_ptr<TRIPolyRec>> RecBuff;

    ~TRIPolyData() override;
    void Clear() override;
    int GetRecNum() const { return static_cast<int>(RecBuff.size()); }
    TRIPolyRec* Rec(int i) const;
    TRIPolyRec* AddRec();

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    CString GetPrintListTitle() override { return "ヘロン法面積計算"; }
    CString GetPrintListName() override { return Name; }

    int IsPtName(const CString& name) override;
    unsigned int GetID() override { return 290; }
    CString GetCalcName() override { return "三角多角計算"; }
    CString* CalcTitle() override { return &Name; }

    // Fills the network from a point-file block's base line and rows, computing each row; the
    // flag and total are then those the command's own recalculation gives.
    void SetTRIPOLYData(double pos1X, double pos1Y, double pos2X, double pos2Y, const std::vector<TRIPolyInRow>& rows);

    int GetPNo1(int i) const;
    int GetPNo2(int i) const;
    CString GetPNoName(int k) const;
    int GetPNoXY(int k, double* x, double* y) const;
    int ReCalcElm(int i);
    void ReCalcMen();

private:
    CString Title() const;
    // The figure's parts, as stored (print false) or printed.
    VCalcFig Figure(bool print);
};
