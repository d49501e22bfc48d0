#pragma once
// One route by elements (路線座標計算): its intervals and widths, output options, the element rows
// of its centre line, the points laid out along it, the points asked for by station and the IP
// rows handed over by the route by IP points. It computes the chain of elements, lays the
// points out, stores itself as a calc work ("計算DATA", version 5) and draws and reports itself.

#include "RosenRec.h"
#include "RosenRecIO.h"
#include "VCalcStakes.h"
#include "VCalcTable.h"
#include "VSurvCompFigElm.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class VBuffer;
class VCalcSheet;
struct VCalcSheetCells;
class VCBuff;
class VCParts;
class VRect;
struct VCmdCalcPrintListJkn;

// What the chain and the point runs say went wrong (0 = nothing).
enum : int {
    ROSEN_OK = 0,
    ROSEN_ERR_FIXED = 1,     // fixed by the IP hand-over: 計算 does nothing
    ROSEN_ERR_ROWS = 2,      // fewer than three rows
    ROSEN_ERR_STAPITCH = 3,  // station interval 0
    ROSEN_ERR_CALCPITCH = 4, // calculation interval 0
    ROSEN_ERR_RADIUS = 5,    // a circle or clothoid without a radius to bend by
    ROSEN_ERR_PARAM = 6,     // a clothoid with parameter 0
    ROSEN_ERR_NOTCALC = 7,   // the chain is not computed
    ROSEN_ERR_NONFINITE = 8, // a computed position is not a number
};

// The point rows as stakes: their table (RosenRecIO.h) and the kind of a centre point.
inline const VCalcStakeFields<RosenPtRec> kRosenPtTable = {RosenPtFields(), &RosenPtRec::m_Kind, ROSENPT_CENTRE};

// What the route keeps in its block (its field list is in RosenData.cpp).
struct RosenStored : RosenPrmRec {
    std::vector<std::unique_ptr<RosenElmRec>> m_ElmList;
    std::vector<std::unique_ptr<RosenPtRec>> m_PtList;
    std::vector<std::unique_ptr<RosenStaRec>> m_StaPtList;
    std::vector<std::unique_ptr<RosenIPRec>> m_IPList;
    BYTE m_Flag = 0;
    std::int32_t m_SelElm = -1;
    template <class S, class Op> static int Fields(S& s, Op op, std::int32_t version);
};

class RosenData : public VSurvCompFigElm, public RosenStored {
public:
    RosenData();
    ~RosenData() override;

    std::vector<std::unique_ptr<RosenStaRec>> m_SpList;
    double m_TotalDist = 0.0;
    // The station points of the run under way, ordered by distance (not owned).
    std::vector<RosenStaRec*> m_WorkStations;

    RosenElmRec* Elm(int i) const;
    // The row at i, made blank when the list is shorter.
    RosenElmRec* ElmAt(int i);
    RosenStaRec* StaAt(int i);
    int IsCalc() const { return (m_Flag & ROSEN_FLAG_CALC) != 0; }
    // Clears the computed bit; 1 when it was set.
    int Invalidate();

    void Clear() override;
    void ClearPtList();

    // ---- stored form
    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;

    // The IP hand-over: item 0 the settings, the element rows up to a null item, then the IP
    // rows; every item is taken and the buffer deleted. The route becomes fixed.
    void TakeHandOver(VBuffer* buffer);

    // ---- computation
    // 計算: chains the elements from BP and writes each end into the next row.
    // row (when given) receives the element row a refusal concerns.
    int Calc(int* row = nullptr);
    // Why the row cannot be computed (ROSEN_OK when it can).
    int CheckRow(int i) const;
    // Why the intervals cannot be used.
    int CheckPitches() const;
    // A message for a status; row is the element row concerned, -1 for none.
    static CString StatusText(int status, int row);
    // 単路線 (row e) or 全路線 (e = -1): the points of the chain into m_PtList.
    int MakePoints(int e, int* row = nullptr);
    void MakeSpList();
    CString MakePtName(const CString& base, const CString& number, const double& interval, const double& distance);
    // Row i starts an element the chain reached.
    int IsChainable(int i) const;
    // Report rows of the element of row i (for the intermediate-point sheets); the caller owns them.
    void ListPts(int i, int last, const std::vector<RosenStaRec*>& stations,
                 std::vector<std::unique_ptr<RosenListPtRec>>* out);
    // The station points given, ordered by distance, with their marks cleared.
    std::vector<RosenStaRec*> OrderedStations(bool withSp);

    // ---- figures and reports
    VCalcFig FigureParts(bool print) override;
    int CreateCalcReport(VCalcReport* report) override;
    int IsPtName(const CString& name) override;
    unsigned int GetID() override;
    CString GetCalcName() override;

    // ---- printed report: up to five sheets, each one run of the frame's page layout over the
    // forms that CreateCalcSheet states for the sheet m_SheetKind
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    int GetCalcSheetNum() override { return 5; }
    void SetCalcSheetKind(int kind) override { m_SheetKind = kind >= 1 && kind <= 5 ? kind : 0; }
    // Whether sheet k prints: not switched off, and for sheets 1 to 4 a route taken over with
    // its IP rows.
    bool PrintsSheet(int k) const;
    void HeightToListFormColSize(VCmdCalcPrintListJkn* jkn, const double& height) override;
    int CreateVGdbRecPrintListFormHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                         int from, int to) override;
    int GetVGdbRecPrintListFormMode(int mode, VCmdCalcPrintListJkn* jkn, int form, int from, int to, std::uint64_t u,
                                    std::int64_t s) override;
    CString GetPrintListTitle() override;
    int CreateVGdbRecPrintList(const VRect& paper, VCBuff* pages, VCmdCalcPrintListJkn* jkn) override;

    // Working values of the sheets (not stored).
    int m_SheetKind = 0;
    double m_ListTextH = 5.0;
    int m_ScaleMode = 0;
    double m_ScaleX = 1.0;
    double m_ScaleY = 1.0;
    double m_ListHeadW = 20.0;
    double m_DistDiff = 0.0;
    std::vector<std::unique_ptr<RosenListPtRec>> m_ListRows;

    // A cell text of a sheet, sheet 1's block of an IP, sheet 4's form (RosenSheetCell.h).
    struct Cell;
    struct MainBlock;
    struct ElmForm;
    // A column of sheet 4's IP table with its text.
    struct IPFormCol {
        const VCalcComputedCol* col;
        CString text;
    };
    using IPFormRow = std::vector<IPFormCol>;
    // One IP's run of element rows, as the route by IP points hands them over: first is the row
    // of the tangent leading to the IP, and count the elements from there to the next IP's tangent.
    struct IPGroup {
        int ip = 0;
        int kind = 0; // the IP's type, 5 for the end point
        bool last = false;
        const RosenIPRec* prev = nullptr;
        const RosenIPRec* cur = nullptr;
        const RosenIPRec* next = nullptr;
        int first = 0;
        int count = 0;
    };
    // The walk over the IP rows from the first IP after BP that every sheet and the SP points
    // replay; stops early when visit gives false or an IP row is missing.
    void ForIPGroups(const std::function<bool(const IPGroup&)>& visit) const;
    // Sheet 3: every point of the route; sheet 4: the points of the element of row k.
    void CollectListPts();
    void CollectElmListPts(int k);
    // Distance from BP to the start of element row i, the sum of the lengths before it.
    double RowDist(int i) const;
    // The distance row i's start has for the stations, as the point runs take it: its station
    // text's, or the distance from BP where the stations are the running sum (option 0x40).
    double RowStaDist(int i) const;
    // Report texts: angles by the report's angle form (0 to 3).
    CString ListAText(const double& v, int angForm);
    // A point row's station cell: the station shortened, and the side and width of a stake.
    CString PtStaText(const RosenPtRec& r);
    // The computed points' table of the report and of the calculation list sheet.
    VCalcTable<RosenPtRec> PtTable();

    // The station text of a distance.
    CString StaText(const double& distance);

private:
    struct WalkPt;
    // One element's run: start, interval, station and middle points, then its end point.
    void Walk(int i, const std::vector<RosenStaRec*>& stations, const std::function<void(const WalkPt&)>& put);
    void PutDlgPoint(const WalkPt& p, const double& stakeDir);
    void DlgPts(int i, int last);
    bool IsSp(const RosenStaRec* r) const;

    // The forms of each sheet: 1 main points, 2 element data, 3 every point, 4 the points by
    // element, 5 the calculation list.
    void MainSheet(VCalcSheet* sheet, int angForm, int shapeOnly);
    void SpecSheet(VCalcSheet* sheet, int angForm, int shapeOnly);
    void PtSheet(VCalcSheet* sheet, int angForm, int shapeOnly);
    void ElmPtSheet(VCalcSheet* sheet, int angForm, int shapeOnly);
    void CalcListSheet(VCalcSheet* sheet, int angForm, int shapeOnly);
    // Each gathered point's single distance (the first's given) and whether its chord is shown.
    void ChainListPts(const double& firstSingle);

    // The cells of sheet 1's block of form k and of sheet 2's block of element e, built once for
    // both the width pass and the drawing; the walk finds them.
    bool FindMainBlock(int form, MainBlock* out) const;
    void MainBlockCells(const MainBlock& b, int angForm, std::vector<Cell>* cells);
    bool FindSpecElm(int form, IPGroup* group, int* start) const;
    void SpecBlockCells(const RosenIPRec* ip, int start, int angForm, std::vector<Cell>* cells);
    // The blocks of sheets 1 and 2 and the two header rows of sheet 4's tables, as the page gets them.
    int MainBlockHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form);
    int SpecBlockHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form);
    int ElmPtHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form);
    // Sheet 4's forms in walk order: the IP table (element -1) and the element tables of each IP.
    void ForElmForms(const std::function<bool(const ElmForm&)>& visit) const;
    bool FindElmForm(int form, ElmForm* out) const;
    void IPFormHeaderCells(const ElmForm& f, std::vector<Cell>* cells);
    void ElmFormHeaderCells(const ElmForm& f, std::vector<Cell>* cells);
    // The IP table's columns of form f, each with its text.
    IPFormRow IPFormCols(const ElmForm& f);
};
