#pragma once
// The calculation elements of the 2D traverses. VTravData holds what every traverse stores (title,
// known points, precision, flags, observation rows) and answers the calculation framework from its
// description; TravCData, TravJData and TravOData are the closed, connecting and open traverses.
// Computing goes through the pure functions of TravCalc.h: the element only keeps their results,
// and reports and figures read the element without changing it.

#include "TravCalc.h"
#include "TravDesc.h"
#include "TravRec.h"
#include "VCalcSheet.h"
#include "VSurvCompElm.h"

#include <cstdint>
#include <memory>
#include <vector>

struct VPt;

// Version of "計算DATA" of the traverses (a description gives its own).
constexpr std::int32_t TRAV_VERSION = 1;
// The compass closing traverses' header texts: ① to ⑤, the printed list's title, four kept.
constexpr int TRAV_HEADER_NUM = 10;
constexpr int TRAV_HEADER_TITLE = 5;

// What a traverse keeps in its "計算DATA" block; which of it a description stores, and in which
// order, is its one field list (TravData.cpp), walked by the writer and the reader alike.
struct VTravStored {
    TravPtRec known[4];     // the first Desc().knownNum rows are used
    double precision = 0.0; // denominator N of 1/N; 0 until computed and for an exact closure
    BYTE flags = 0;         // TRAV_FLAG_*
    // The compass closing traverses (VTravDesc::summary): the closure, the sum of the horizontal
    // distances, the closed traverse's area in square metres, the printed list's header texts.
    double closure = 0.0;
    double distTotal = 0.0;
    double area = 0.0;
    CString header[TRAV_HEADER_NUM];

protected:
    // The observation rows; the element owns them.
    std::vector<std::unique_ptr<TravObsRec>> m_rows;

    // The block of the description d with its first knownNum known points, walked by either
    // walker of VFileFields.h (s const for writing).
    template <class S, class Op> static int Fields(S& s, Op op, const VTravDesc& d, int knownNum);
};

class VTravData : public VSurvCompElm, public VTravStored {
public:
    explicit VTravData(const VTravDesc& desc);
    ~VTravData() override;

    const VTravDesc& Desc() const;

    CString name; // title of the calculation, also the record's name

    // ---- observation rows; the element owns them
    int GetNum() const;
    TravObsRec* Rec(int i) const;       // null out of range
    int AddRec(TravObsRec* row);        // takes ownership; 0 for null
    int InsRec(int i, TravObsRec* row); // i clamped into 0..GetNum()
    int DelRec(int i);                  // destroys the row
    void Clear() override;              // deletes every row
    // Copies of the rows, in list order, for the computations and reports.
    std::vector<TravObsRec> CopyRows() const;

    bool IsCalc() const { return (flags & TRAV_FLAG_CALC) != 0; }
    // Clears bit 0; gives 1 when it was set (the grids repaint the results in red then).
    int Invalidate();

    // The description's computation over the first n rows, on copies: the element is unchanged.
    VTravResult Compute(int n) const;
    // 計算 of the dialog: computes over VTravDescInputCount rows and keeps the rows and the
    // precision the computation gives; bit 0 is set only when it succeeded. Returns the status
    // (VTRAV_OK, or the failure whose VTravStatusText the dialog shows).
    int ReCalc();
    // The computation over the first n rows kept in the element as ReCalc keeps it; the result
    // also gives the intermediate values the sheets print.
    VTravResult ReCalcRows(int n);
    // A free station placed again from Ａ点, Ｂ点 and the side; the results are no longer current.
    // Returns whether the station is valid (false for a calculation without a free station).
    bool PlaceStation();

    // ---- calculation framework
    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    // 3D traverses: the stations, names and legs with their heights; 0 for the 2D ones.
    int CreateV3DFileSave(V3DFileSave* out) override;
    // The text the dialog shows for a failed computation of the given status.
    CString StatusText(int status) const;

    CString GetPrintListTitle() override;
    CString GetPrintListName() override;
    // An azimuth closing sheet wider than an A4 sheet turned landscape is laid out smaller as a
    // whole, its texts and its columns alike, so that no column falls off the paper.
    int InitListForm(const CString* option) override;
    void HeightToListFormColSize(VCmdCalcPrintListJkn* jkn, const double& height) override;
    int CreateVGdbRecPrintList(const VRect& paper, VCBuff* pages, VCmdCalcPrintListJkn* jkn) override;

    int IsPtName(const CString& name) override;
    unsigned int GetID() override;
    CString GetCalcName() override;
    CString* CalcTitle() override { return &name; }

private:
    const VTravDesc& m_desc;
    int m_badRow = -1;        // the row the last failed computation names
    int m_badKnown = -1;      // the known point the last failed computation names
    int m_needRows = 0;       // the stations the last computation of too few needed
    int m_givenRows = 0;      // and those it was given
    double m_listScale = 1.0; // the sheet's text and column scale set with its column widths
};

// 閉合トラバース (202): 後視点, 基準点; new elements are 左回り.
class TravCData : public VTravData {
public:
    TravCData();
    // The computation over the first n rows, written into the element (rows, precision, bit 0 on
    // success); the outputs that are not null receive the sheet's intermediate values: points
    // (n + 1 of them: the start, the rows before the linear correction, the closing position),
    // angle correction, X and Y correction per leg, distance sum, angle sum, angle misclosure,
    // closing X and Y.
    void ReCalcTrav(int n, VPt* points, double* angleCorr, double* xCorr, double* yCorr, double* distSum,
                    double* angleSum, double* angleMis, double* endX, double* endY);
};

// 結合トラバース (203): 後視点, 基準点, 視準点, 結合点.
class TravJData : public VTravData {
public:
    TravJData();
    // As TravCData::ReCalcTrav over the first count rows (the last is the end station), with the
    // start and computed end positions.
    void ReCalcTrav(int count, VPt* points, double* angleCorr, double* xCorr, double* yCorr, double* distSum,
                    double* angleSum, double* angleMis, double* startX, double* startY, double* endX, double* endY);
};

// 閉合トラバース３次元 (282) and 結合トラバース３次元 (283): slope observations with instrument and
// target heights; the heights are carried and closed beside the plan.
class TravC3DData : public VTravData {
public:
    TravC3DData();
};
class TravJ3DData : public VTravData {
public:
    TravJ3DData();
};

// 開放トラバース３次元 (284), 放射トラバース３次元 (285) and 放射(任意点)トラバース３次元 (286): slope
// sights reduced to X, Y and a height, from a station that walks on, stays, or is a free station.
class TravO3DData : public VTravData {
public:
    TravO3DData();
};
class TravR3DData : public VTravData {
public:
    TravR3DData();
};
class TravRN3DData : public VTravData {
public:
    TravRN3DData();
};

// 開放トラバース (204): 後視点, 基準点; rows may be side shots. No precision.
class TravOData : public VTravData {
public:
    TravOData();
};

// 放射トラバース (205): side shots from 基準点 oriented on 後視点.
class TravRData : public VTravData {
public:
    TravRData();
};
// 放射(任意点)トラバース (206): side shots from a free station oriented on Ａ点.
class TravRNData : public VTravData {
public:
    TravRNData();
};
// 逆計算(単点) (207): angles, distances and directions from 基準点 to the targets.
class RTravOData : public VTravData {
public:
    RTravOData();
};
// 逆計算(連続) (208): the same along a chain, each target the next station.
class RTravPData : public VTravData {
public:
    RTravPData();
};
// 逆計算(任意点) (209): the same from a free station (stored as version 2, reads version 1).
class RTravNData : public VTravData {
public:
    RTravNData();
};

// The traverses observed by azimuth (閉合, 結合, 開放, 放射 and 放射(任意点) トラバース方位角, 272 to
// 276): a station known by position only, sights of an azimuth, a slope distance and a zenith
// angle; the closed and connecting ones may leave the azimuths uncorrected (TRAV_FLAG_NOCORR).
class TravCHAData : public VTravData {
public:
    TravCHAData();
};
class TravJHAData : public VTravData {
public:
    TravJHAData();
};
class TravOHAData : public VTravData {
public:
    TravOHAData();
};
class TravRHAData : public VTravData {
public:
    TravRHAData();
};
class TravRNHAData : public VTravData {
public:
    TravRNHAData();
};

// The compass traverses (閉合, 結合, 開放, 放射 and 放射(任意点) トラバースコンパス, 277 to 279, 287,
// 288): sights of a compass azimuth and elevation angle in degrees and a slope distance. Their
// reports list the rows as stored, and the closing ones print their header texts and results.
class VTravCPData : public VTravData {
public:
    explicit VTravCPData(const VTravDesc& desc);
    // The printed list: the closing traverses' seven header rows and result block, the sights'
    // rows as stored (a free station prints its header only).
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    // The closing traverses print their title in their own heading block; the sight lists under
    // the frame's title block.
    CString GetPrintListTitle() override;
    CString GetPrintListName() override;
    // The area as shown: hectares while TRAV_FLAG_HA is set, else square metres.
    CString AreaText();
    // The closing traverses' printed list: the heading block of seven rows and the result block.
    int CreateVGdbRecPrintListFormHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                         int from, int to) override;
    int CreateVGdbRecPrintListFormMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                       int from, int to) override;
    // The result block's texts by the column they start in.
    std::vector<VCalcSheetCell> ResultCells();
};
class TravCCPData : public VTravCPData {
public:
    TravCCPData();
};
class TravJCPData : public VTravCPData {
public:
    TravJCPData();
};
class TravOCPData : public VTravCPData {
public:
    TravOCPData();
};
class TravRCPData : public VTravCPData {
public:
    TravRCPData();
};
class TravRNCPData : public VTravCPData {
public:
    TravRNCPData();
};
