#pragma once
// The cross-section result input "横断成果入力": one surveyed cross-section at a station, with
// the ground height at the centre line and break points on both sides, drawn as the figure
// "横断成果図".

#include "CString.h"
#include "SDanRec.h"
#include "VCalcFig.h"
#include "VPt.h"
#include "VSurvCompElm.h"

#include <memory>
#include <vector>

// The ground point of an entered row, where the work figure places it.
struct SDanGround {
    bool left = false;
    int row = 0;
    VPt at;
};

class SDanData : public VSurvCompElm {
public:
    CString Name;
    BYTE DMode = 0; // 0 section distances, 1 distances from the centre line
    BYTE HMode = 0; // 0 elevations, 1 height differences
    double GH = 0.0;
    double BaseH = 0.0;
    double DL = 0.0;
    double DLDist = 20.0;  // paper mm
    double DLOff = 0.0;    // paper mm
    double TOff = 10.0;    // paper mm
    double CenDist = 10.0; // paper mm
    double CenOff = 1.0;   // paper mm
    BYTE PosMode = 0;      // 0 the placement point is the outer start of the left DL line; 1 the centre at GH
    double PosX = 0.0;
    double PosY = 0.0;
    double XScaleA = 1.0;
    double YScaleA = 1.0;
    BYTE HFlag1 = 0xD7;
    BYTE HFlag2 = 0;
    BYTE LRangeFlag = 0;
    double LRange = 0.0;
    BYTE RRangeFlag = 0;
    double RRange = 0.0;
    std::vector<std::unique_ptr<SDanRec>> LData;
    std::vector<std::unique_ptr<SDanRec>> RData;
    BYTE Reserved = 0;

    ~SDanData() override;
    void Clear() override;

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    CString GetPrintListTitle() override { return "横断成果入力"; }
    CString GetPrintListName() override { return Name; }

    int IsPtName(const CString&) override { return 0; }
    unsigned int GetID() override { return 233; }
    CString GetCalcName() override { return "横断成果入力"; }
    CString* CalcTitle() override { return &Name; }

    virtual double GetTotalDistL(int i);
    virtual double GetTotalDistR(int i);
    virtual double GetTotalHeightL(int i);
    virtual double GetTotalHeightR(int i);
    virtual double GetDistL(int i);
    virtual double GetDistR(int i);
    virtual double GetHeightL(int i);
    virtual double GetHeightR(int i);
    virtual void ReCalcDataL(int i);
    virtual void ReCalcDataR(int i);
    virtual void ReCalcAllDataL(int start);
    virtual void ReCalcAllDataR(int start);

    SDanRec* RecL(int i) const;
    SDanRec* RecR(int i) const;
    // The ground points of every entered row, the left side's first and each side in row order, as
    // the work figure places them; a drawing range leaves none out.
    std::vector<SDanGround> GroundPoints();

private:
    using Side = std::vector<std::unique_ptr<SDanRec>>;
    double TotalDist(const Side& s, int i) const;
    double TotalHeight(const Side& s, int i) const;
    double Dist(const Side& s, int i) const;
    double Height(const Side& s, int i) const;
    void ReCalc(Side& s, int i);
    // The figure's parts with the conditions c, as stored (print false) or printed; ground, when
    // given, takes the ground point of every entered row.
    VCalcFig Figure(const VCmdCalcPrintElmJkn& c, bool print, std::vector<SDanGround>* ground = nullptr);
    static void CopyHeader(const SDanData& from, SDanData* to);
};
