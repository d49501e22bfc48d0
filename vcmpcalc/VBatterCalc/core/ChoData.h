#pragma once
// 丁張計算: what the three batter-board calculations share. A slope line gives the extension point
// (引伸し点) at a chosen height; an instrument set up by its distances from two known points A and B
// (or typed) backsights A, from which its collimation height follows; from it the extension point
// is set out by a horizontal angle from A, a zenith angle and a horizontal distance; a target then
// observed gives the correction that moves it onto the extension point. The calculations differ
// only in how the slope line is given (the plan points); the set-up, the sighting, the target, the
// correction, their figures and their report tables are this one body.

#include "CString.h"
#include "VCalcField.h"
#include "VCalcFig.h"
#include "VPt.h"
#include "VSurvCompElm.h"

#include <cstdint>
#include <vector>

class VCParts;
class VCalcReport;
class VCalcSheet;

constexpr BYTE CHO_CALC = 0x01; // computed from the inputs as they stand
constexpr BYTE CHO_DATA = 0x10; // typed, or taken from the point table
constexpr BYTE CHO_LEFT = 0x02; // m_InFlag: the instrument stands left of the line A to B

// A point of the calculation: of the slope line (station, plan points, extension point) with its
// height and, on the plan points laid off from a station, its width across the direction; or a
// known point of the set-up (A, B, the instrument point) with its distance from the instrument
// point (not used on the instrument point itself).
struct ChoPoint {
    std::int32_t PtNo = 0;
    CString Name;
    double X = 0.0;
    double Y = 0.0;
    double H = 0.0;
    double W = 0.0;
    double Dist = 0.0;
    BYTE Flag = 0;

    bool IsData() const { return (Flag & CHO_DATA) != 0; }
    bool IsCalc() const { return (Flag & CHO_CALC) != 0; }
    bool IsPresent() const { return (Flag & (CHO_DATA | CHO_CALC)) != 0; }
    VPt Pt() const { return VPt{X, Y}; }
};

using ChoPt = ChoPoint;
using ChoRefPt = ChoPoint;

// The index of A, B and the instrument point in m_RefPt, and their row labels.
enum : int { CHO_REF_A = 0, CHO_REF_B = 1, CHO_REF_I = 2 };
extern const char* const kChoRefLabels[3];

// How each batter-board calculation gives its slope line: by two typed plan points (丁張計算1), by
// plan points laid off from a station across its direction by their widths (丁張計算2), or by one
// laid off and the slope beyond it as a gradient (丁張計算3), which keeps the point one unit beyond
// plan point 1 on the slope (record version 2). The rows' labels: the station where the plan
// points are laid off, the plan points, the extension point.
struct ChoPlan {
    unsigned int id;
    const char* name;
    std::vector<const char*> rows;
    bool laidOff;
    bool slope;
};
extern const ChoPlan kChoPlans[3];

// Every value of a batter-board calculation, as one plain value so that a read goes into a copy
// and replaces the element only when the whole block read.
struct ChoValues {
    CString m_Name;
    // The slope line's points; the last is the extension point.
    std::vector<ChoPt> m_Pt;
    // Direction of the line at the station across which the widths are laid off (calculations 2, 3).
    double m_DirAng = 0.0;
    // Height change per unit of horizontal distance beyond plan point 1, and the point one unit
    // beyond it at that height (calculation 3).
    double m_SlopeX = 0.0;
    double m_SlopePt[3] = {0.0, 0.0, 0.0};
    double m_GroundHA = 1.0;
    double m_PrismH = 1.0;
    double m_VAngA = 0.0;
    BYTE m_SightFlag = 0;
    ChoRefPt m_RefPt[3];
    double m_InAng = 0.0;
    double m_InDist = 0.0;
    double m_InDir = 0.0;
    BYTE m_InFlag = 0;
    double m_ExtHAng = 0.0;
    double m_ExtVAng = 0.0;
    double m_ExtHDist = 0.0;
    BYTE m_ExtFlag = 0;
    double m_TgtPrismH = 0.0;
    double m_TgtHAng = 0.0;
    double m_TgtVAng = 0.0;
    double m_TgtSDist = 0.0;
    BYTE m_TgtFlag = 0;
    double m_HoseiAng = 0.0;
    double m_HoseiDist = 0.0;
    double m_HoseiH = 0.0;
    BYTE m_HoseiFlag = 0;
    BYTE m_Reserved = 0;
};

// The fields (VCalcField.h): a point of the slope line (with its width where the plan points are
// laid off), a point of the set-up, and each group of single values, every field with its title,
// kind and stored position. The grids title the single values by their fields; the reports show a
// value's column field.width wide. The gradient's grid reads and shows it with as many decimals
// as it has.
VCalcFields<ChoPoint> VChoLineFields(bool laidOff);
VCalcFields<ChoPoint> VChoRefFields();

// The groups of single values: each is one grid of the panel and one table of the reports.
enum : int { CHO_VALUES_DIR, CHO_VALUES_LEVEL, CHO_VALUES_SIGHT, CHO_VALUES_TARGET, CHO_VALUES_HOSEI };
// The reports show the target's prism height as a distance under a title of their own (the
// printed sheet titles it as the grid does): the field the reports take for a value.
const VCalcField<ChoValues>* VChoPrintField(const VCalcField<ChoValues>& f);

// The slope gradient as its grid shows and reads it: as many decimals as it has, up to 15.
CString VChoSlopeText(const double& v);
double VChoSlopeRead(const CString& text);

class ChoData : public VSurvCompElm, public ChoValues {
public:
    explicit ChoData(const ChoPlan& plan);

    unsigned int GetID() override { return m_Plan.id; }
    CString GetCalcName() override { return m_Plan.name; }
    CString* CalcTitle() override { return &m_Name; }
    CString GetPrintListTitle() override { return "丁張計算"; }
    CString GetPrintListName() override { return m_Name; }
    int IsPtName(const CString& name) override;

    // The stored block: the reserved byte, the slope line as the plan gives it, then the set-up
    // and the results alike in all three. A read goes into a copy and replaces the values only
    // when the whole block read; calculation 3 reads version 1 without the slope point, which
    // then keeps its value.
    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;

    ChoPt& Ext() { return m_Pt.back(); }
    const ChoPt& Ext() const { return m_Pt.back(); }
    // The first plan point: the level the profile starts from.
    int Plan1Idx() const { return m_Plan.laidOff ? 1 : 0; }
    // Whether a row of the slope line has its position computed (the plan points laid off, the
    // extension point) rather than typed, a height (all but the station) and a width (the plan
    // points laid off).
    bool Computes(int row) const { return m_Plan.laidOff ? row > 0 : row == LastRow(); }
    bool HasHeight(int row) const { return row >= Plan1Idx(); }
    bool HasWidth(int row) const { return m_Plan.laidOff && row > 0 && row < LastRow(); }
    // Calculation 3 gives its slope by a gradient and keeps the slope point beyond plan point 1.
    bool HasSlopePoint() const { return m_Plan.slope; }
    // The single values of a group in their order: the direction only where the plan points are
    // laid off, with the gradient in calculation 3; its columns are the group's values shown.
    VCalcFields<ChoValues> Values(int group) const;
    VCalcFields<ChoPoint> LineFields() const { return VChoLineFields(m_Plan.laidOff); }
    // A row of the slope line (line) or of the set-up: its label; whether the row has the value of
    // field f at all (a height, a width); whether its cell shows the value in the grids and the
    // printed list: on the slope line once the point stands, B's position once given, the
    // distances of A and B once given (the instrument point has none).
    const char* Label(bool line, int row) const;
    bool LineHas(int row, const VCalcField<ChoPoint>& f) const;
    bool Shows(bool line, int row, const VCalcField<ChoPoint>& f) const;

    // ---- the three computations: 1 when done; 0 with why said and the result left uncomputed.
    // "引伸し点の座標計算".
    int CalcExtension(CString* why);
    // "引伸し点の方向計算": the instrument point, the extension direction and the sighting.
    int CalcDirection(CString* why);
    // "ターゲット計算": the correction from the observed target.
    int CalcTarget(CString* why);
    // The computations that hold a result, as bits in the order above from bit 0.
    int Computed() const;
    // The computations of the bits of which, in order; 0 at the first that gives no result.
    int Run(int which, CString* why);
    // Each computation that holds a result computed again from the inputs as they stand, in
    // order; 0 at the first that no longer gives one (that result is then left uncomputed).
    int Recompute(CString* why);

    // The collimation height from the backsight on A; 0 with why said when it has none.
    int Collimation(double* height, CString* why) const;

    // ---- the figures
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override;
    // The profile figure "縦断図": horizontal distance along the set-out across, height above plan
    // point 1 up, in the record's own plane.
    int SetVGdbRecCalcJudan(VCParts* work);
    // The correction figure "補正図": the target at the origin, east across and north up.
    int SetVGdbRecCalcHosei(VCParts* work);

    // ---- reports
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;

private:
    const ChoPlan& m_Plan;

    int LastRow() const { return static_cast<int>(m_Pt.size()) - 1; }

    // The extension point between plan point p1 and a second point of the line at height h2 (the
    // second plan point, or the slope point); flat says why when the two are level.
    int Interpolate(const ChoPt& p1, const VPt& p2, const double& h2, const char* flat, CString* why);
    // The points of the plan figure in the order the figures and the commit take them.
    VCalcFig PlanFigure() const;
    // exchange: the print turns survey order (x north) into paper order (x east).
    VCalcFig HoseiFigure(const VCmdCalcPrintElmJkn* jkn, VDocMgr* man, bool exchange = true) const;
};

// Each calculation's element: the one body over its plan.
template <int N> class ChoCalc : public ChoData {
public:
    ChoCalc() : ChoData(kChoPlans[N - 1]) {}
};
using Cho1Data = ChoCalc<1>;
using Cho2Data = ChoCalc<2>;
using Cho3Data = ChoCalc<3>;
