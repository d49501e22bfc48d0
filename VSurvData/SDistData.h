#pragma once
// The slope distance "斜距離計算": points divided into polyline segments by pen-up marks, with the
// section distance of every point, the length of every segment and a signed total, in plan or
// through the heights, shown in one of nine length units.

#include "CString.h"
#include "SDistRec.h"
#include "VSurvCompElm.h"
#include "VSurvDataXYRow.h"

#include <cstdint>
#include <memory>
#include <vector>

template <class R> struct VCalcTable;

class SDistData : public VSurvCompElm {
public:
    CString Name;
    std::int32_t DistMode = 1; // 0 plane distances, else slope distances
    std::int32_t DistType = 0; // unit, 0 to 8
    double TotalDist = 0.0;
    std::vector<std::unique_ptr<SDistRec>> RecBuff;
    BYTE CalcFlag = 0; // 0x01: the distances are computed

    ~SDistData() override;
    void Clear() override;
    int GetRecNum() const { return static_cast<int>(RecBuff.size()); }
    SDistRec* Rec(int i) const;
    SDistRec* AddRec();

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    int CreateVGdbRecPrintListFormMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                       int from, int to) override;
    CString GetPrintListTitle() override { return DistMode == 0 ? "平面距離表" : "斜面距離表"; }
    CString GetPrintListName() override { return Name; }

    int IsPtName(const CString& name) override;
    unsigned int GetID() override { return 268; }
    CString GetCalcName() override { return "斜距離計算"; }
    CString* CalcTitle() override { return &Name; }

    virtual CString GetDistType() const;
    virtual CString GetDistTypeT(int type) const;
    virtual double GetDist(int i) const;
    virtual double GetDistM2toDist(double m) const;
    virtual int GetLastIdx() const;
    virtual int IsDist2OK(int i) const;
    virtual void ReCalcDist();

    // Appends the points of a point-file block; the block marks the first point of a segment,
    // the record its end.
    void SetVBLXYRows(const std::vector<VSurvDataXYRow>& rows);

    // Row i ends a segment.
    bool IsSegEnd(int i) const;

private:
    // The table of the report (sheet false) or of the printed list.
    VCalcTable<SDistRec> ListTable(bool sheet);
    CString SectionText(int i);
    CString SegmentText(int i);
    CString TotalText();
};
