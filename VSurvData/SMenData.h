#pragma once
// The slope area "斜面積計算": point rows divided into parcels, each measured in plan (the
// shoelace area) or on the slope (a triangulation through the points' heights), added to or
// subtracted from a signed total, and shown in one of eleven units.

#include "CString.h"
#include "SMenRec.h"
#include "VSurvCompElm.h"
#include "VSurvDataXYRow.h"

#include <cstdint>
#include <memory>
#include <vector>

template <class R> struct VCalcTable;

class SMenData : public VSurvCompElm {
public:
    CString Name;
    std::int32_t MenMode = 1; // 0 plan area, else slope area
    std::int32_t MenType = 0; // unit, 0 to 10
    double TotalMen = 0.0;
    std::vector<std::unique_ptr<SMenRec>> RecBuff;
    BYTE CalcFlag = 0; // 0x01: every parcel computed
    // Closing rows of the parcels the last ReCalcMen could not cut into triangles.
    std::vector<int> UncutIdx;
    // Which sides of which parcel the last ReCalcMen found crossing, in words; empty when none.
    CString CrossText;

    ~SMenData() override;
    void Clear() override;
    int GetRecNum() const { return static_cast<int>(RecBuff.size()); }
    SMenRec* Rec(int i) const;
    SMenRec* AddRec();

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    int CreateVGdbRecPrintListFormMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                       int from, int to) override;
    CString GetPrintListTitle() override { return MenMode == 0 ? "平面積表" : "斜面積表"; }
    CString GetPrintListName() override { return Name; }

    int IsPtName(const CString& name) override;
    unsigned int GetID() override { return 267; }
    CString GetCalcName() override { return "斜面積計算"; }
    CString* CalcTitle() override { return &Name; }

    virtual CString GetMenType() const;
    virtual CString GetMenTypeT(int type) const;
    virtual double GetMenseki(int i) const;
    virtual double GetMensekiM2toMen(double m2) const;
    virtual int GetLastIdx() const;
    virtual void ReCalcMen();

    // Appends the points of a point-file block; the block marks the first point of a parcel, the
    // record its closing row.
    void SetVBLXYRows(const std::vector<VSurvDataXYRow>& rows);

    // Row i closes its parcel.
    bool IsClosing(int i) const;

private:
    // The table of the report (sheet false) or of the printed list.
    VCalcTable<SMenRec> ListTable(bool sheet);
    CString AreaText(int i);
    CString TotalText();
};
