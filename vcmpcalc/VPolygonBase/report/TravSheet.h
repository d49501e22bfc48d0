#pragma once
// The printed calculation sheet of a traverse as a layout: the columns of its tables and the cells
// of every record, worked out from a copy of the element's computation. The element's report
// operations place these cells as page records; a printer or a test reads the same layout.

#include "TravCalc.h"
#include "TravDesc.h"
#include "VCalcField.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"

#include <initializer_list>
#include <utility>
#include <vector>

class VTravData;

// A traverse sheet's cells and styles are those of every calculation sheet.
using VTravSheetCell = VCalcSheetCell;
enum VTravSheetStyle : int {
    VTRAVSHEET_HEAD = VCALCSHEET_HEAD,
    VTRAVSHEET_LABEL = VCALCSHEET_LABEL,
    VTRAVSHEET_ROW = VCALCSHEET_ROW,
    VTRAVSHEET_NAME = VCALCSHEET_NAME,
    VTRAVSHEET_NUMBER = VCALCSHEET_NUMBER,
};

// Forms: 0 the observation table, 1 the summary block of the closed and connecting traverses.
constexpr int VTRAVSHEET_TABLE = 0;
constexpr int VTRAVSHEET_SUMMARY = 1;

class VTravSheet;

// A column of a traverse sheet's table: a field of the observation row (found by its member in the
// traverse's table) under the sheet's own head where it has one, or one of the values the sheet
// works out (VTravSheetValue); its base width in quarters of a row height and the group of columns
// whose widths its texts widen together (VTravSheetGroup; none: the row label, which widens nothing).
using VTravSheetCol = VCalcColumn<TravObsRec>;
enum VTravSheetGroup : int {
    VTRAVSHEET_NAMES,
    VTRAVSHEET_ANGLES,
    VTRAVSHEET_CORRECTION,
    VTRAVSHEET_DISTANCES,
    VTRAVSHEET_TRIG,
    VTRAVSHEET_DELTAS,
    VTRAVSHEET_SHARES,
    VTRAVSHEET_PLACES,
};
// A sheet's columns in their order.
struct VTravSheetCols {
    const VTravSheetCol* cols;
    int num;
    template <int N> constexpr VTravSheetCols(const VTravSheetCol (&c)[N]) : cols(c), num(N) {}
};

// What the traverse sheets print that no field of the row holds, each stated once with its head and
// its rounding.
namespace VTravSheetValue {
using C = VCalcComputedCol;
using K = VCalcFieldKind;
inline constexpr C kLabel = C::Names("観測"); // the row's caption: 閉合, 開放, 放射
// The station the sight was taken from, and the one it was taken to.
inline constexpr C kStation = C::Names("器械点");
inline constexpr C kTarget = C::Names("視準点");
inline constexpr C kCorrection = C::Fixed("補正", 0); // in seconds
inline constexpr C kCos = C::Fixed("ＣＯＳ", 6);
inline constexpr C kSin = C::Fixed("ＳＩＮ", 6);
inline constexpr C kDX = C::As("ΔＸ", K::Dist);
inline constexpr C kDY = C::As("ΔＹ", K::Dist);
inline constexpr C kDZ = C::As("ΔＺ", K::Dist);
// A leg's share of the misclosure, in millimetres.
inline constexpr C kEX = C::Fixed("εＸ", 0);
inline constexpr C kEY = C::Fixed("εＹ", 0);
inline constexpr C kEZ = C::Fixed("εＺ", 0);
// The sight sheets print the height by the coordinates' rounding, as they always have.
inline constexpr C kSightZ = C::As("Ｚ", K::Coord);
// The station's position on the inverse sheets, beside the target's.
inline constexpr C kStationX = C::As("Ｘ", K::Coord);
inline constexpr C kStationY = C::As("Ｙ", K::Coord);
// The azimuth sheets print the observed azimuth as the sight's direction.
inline constexpr C kAzimuthDir = C::As("方向角", K::Angle);
// A direction worked out from known points (the start's and the end's reference, a free station's
// to its references), printed in the direction column by the angle rounding as it is, where the
// computed rows' directions follow their field.
inline constexpr C kKnownDirection = C::As("方向角", K::Angle);

// The summary block's items, each its label and the rounding of the values after it: the
// directions and the angles' sum, the sums of the legs, the start, the known and the misclosing
// differences (the 3D sheets' with the heights, their labels padded to their own column).
inline constexpr C kObservedDir = C::As("観測方向角 :", K::Angle);
inline constexpr C kAngleSum = C::As("観測角合計 :", K::Angle);
inline constexpr C kKnownDir = C::As("既知方向角 :", K::Angle);
inline constexpr C kAngleMisClosed = C::As("角閉合差　 :", K::Angle);
inline constexpr C kAngleMisLink = C::As("角結合差　 :", K::Angle);
inline constexpr C kDistSum = C::As("距離合計 :", K::Dist);
inline constexpr C kDeltaSum = C::As("ΣΔＸ，ΣΔＹ :", K::Dist);
inline constexpr C kDeltaSum3D = C::As("ΣΔＸ，ΣΔＹ，ΣΔＺ :", K::Dist);
inline constexpr C kKnownDelta = C::As("既知ΔＸ，ΔＹ :", K::Dist);
inline constexpr C kKnownDelta3D = C::As("既知ΔＸ，ΔＹ，ΔＺ　 :", K::Dist);
inline constexpr C kMisclosure = C::As("Ｘ，Ｙ閉合差　 :", K::Dist);
inline constexpr C kMisclosure3D = C::As("Ｘ，Ｙ，Ｚ閉合差　　　 :", K::Dist);
inline constexpr C kMisclosureLink3D = C::As("Ｘ，Ｙ，Ｚ結合差　　　 :", K::Dist);
inline constexpr C kDistMis = C::Fixed("距離閉合差　　 :", 6);
inline constexpr C kDistMis3D = C::Fixed("距離閉合差　　　　　　 :", 6);
// The start's position, its height too by the coordinates' rounding; the end is the end row's.
inline constexpr C kStart = C::As("始点座標 :", K::Coord);
inline constexpr const char* kEndHead = "終点座標 :";
// The precision as 1 in so many, to the whole number.
inline constexpr C kPrecision = C::Fixed("精度　　 :", 0);
} // namespace VTravSheetValue

// What tells the sheet of one traverse from another: its table's columns, whether it has the
// summary block and recomputes, and how it fills a record and widens its columns: by the texts of
// its records, each in its column's group, unless it measures texts of its own.
struct VTravSheetKind {
    VTravSheetCols cols;
    bool summary;   // a summary block on the table's column grid
    bool recompute; // values from computing the rows again (the open sheet: as stored)
    std::vector<VTravSheetCell> (VTravSheet::*record)(int k) const;
    void (VTravSheet::*widen)(std::vector<double>& w, const double& h) const;
    // Records before the computed rows (the station block; a free station's two orientations).
    int fixedRows = 1;
    // The 3D sheets: heights beside the plan (and, with a summary, its sixth line).
    bool threeD = false;
    // A summary of its own (the azimuth traverses'): its lines and how each is filled.
    std::vector<VTravSheetCell> (VTravSheet::*summaryRecord)(int r) const = nullptr;
    int summaryLines = 0;
    // The 2D sight sheets: a station row's position widens the differences with the positions,
    // and the open traverse's backsight's name widens the names only once it has a position.
    bool stationWidensDeltas = false;
    bool backsightPlaced = false;
};

// What a row of a sheet prints: its label, the station and the target, the row whose observations
// it shows (at) and the row whose position, height and name end it (to; a sight's own row), and
// the values of the computed columns. VTravSheet::Walk places them in the kind's columns, each
// column once in column order; a value for a column the kind lacks goes astray and fails the sheet.
struct VTravRow {
    CString label;
    CString station;
    CString target;
    const TravObsRec* at = nullptr;
    const TravObsRec* to = nullptr;
    std::vector<std::pair<const VCalcComputedCol*, double>> values;
};

// Where a sight was observed from.
struct VTravSightFrom {
    CString name;
    VPt at;
    double z = 0.0;
};

class VTravSheet {
public:
    // Recomputes a copy of the element's rows marked computed; the element is not changed. The
    // angle form is the report's 角度表示方法 (0 to 3).
    VTravSheet(VTravData& elm, int angForm);
    VTravSheet(const VTravSheet&) = delete;
    VTravSheet& operator=(const VTravSheet&) = delete;

    // The sheets of the three traverses.
    static const VTravSheetKind kClosed;
    static const VTravSheetKind kLink;
    static const VTravSheetKind kOpen; // also the radial traverse's
    static const VTravSheetKind kRadialFree;
    static const VTravSheetKind kInverse;
    static const VTravSheetKind kChain;
    static const VTravSheetKind kInverseFree;
    static const VTravSheetKind kClosed3D;
    static const VTravSheetKind kLink3D;
    // The 3D sight sheets: the open traverse's (also the radial survey's) and the free station's.
    static const VTravSheetKind kOpen3D;
    static const VTravSheetKind kRadialFree3D;
    static const VTravSheetKind kClosedHA;
    static const VTravSheetKind kLinkHA;
    static const VTravSheetKind kOpenHA;
    static const VTravSheetKind kRadialHA;
    static const VTravSheetKind kRadialFreeHA;
    // The forms of a kind with their base widths only, for laying out before any computation.
    static void Shape(const VTravSheetKind& kind, VCalcSheet* out);

    int FormNum() const;
    int ColNum(int form) const;
    // Column widths in quarters of a row height, before any widening.
    std::vector<double> BaseWidths(int form) const;
    // The widths for row height h: the base widths scaled, then widened for the texts measured.
    std::vector<std::vector<double>> Widths(const double& h) const;
    // Scales the widths found by h/4 and widens them (what the element does with its forms).
    void Widen(const double& h, std::vector<std::vector<double>>* forms) const;
    // Widens widths already scaled to row height h.
    void WidenScaled(const double& h, std::vector<std::vector<double>>* forms) const;
    // Header titles of a form (empty for the summary block).
    std::vector<VTravSheetCell> Header(int form) const;
    // Main records of a form: data indexes, -1 for the start row; the summary has five records
    // without indexes (all -1).
    std::vector<int> MainRecords(int form) const;
    // The cells of record k of the form; empty when the record is skipped (its row is not
    // computed or cannot be found).
    std::vector<VTravSheetCell> Record(int form, int k) const;

    // The sheet as the calculation frame prints it (without its widening, which stays here).
    const VCalcSheet& Sheet() const { return m_sheet; }
    const VTravResult& Result() const { return m_res; }

private:
    // A row's or a known point's value as its field in the traverse's table shows it (angles in
    // the sheet's form): a known point keeps a free station's measured distance where the others
    // keep a direction, which its field knows. Empty where the table has no field over m.
    CString Obs(const TravObsRec& r, double TravObsRec::*m) const;
    CString Known(const TravPtRec& p, double TravPtRec::*m) const;
    // The name, as the table's name field holds it.
    CString ObsName(const TravObsRec& r) const;
    CString KnownName(const TravPtRec& p) const;
    // An angle's seconds, as the corrections print them.
    double SecondsOf(const double& radians) const;
    // The column of the kind's table over member m, of a computed column, of the name; -1 where it
    // has none.
    int Col(double TravObsRec::*m) const;
    int Col(const VCalcComputedCol& c) const;
    int NameCol() const;
    // The column of the sight's direction: the observed azimuth on the azimuth sheets.
    int DirCol() const;
    // The computed column's text of v (an angle in the sheet's form).
    CString Text(const VCalcComputedCol& c, const double& v) const;
    // A value shown as the field over m shows it (a station's position in the sight's columns).
    CString As(double TravObsRec::*m, const double& v) const;
    // The cells of a computed column, of row r's field over m, and of a value in that field's column.
    void Put(VCalcSheetCells& c, const VCalcComputedCol& col, const double& v) const;
    void Put(VCalcSheetCells& c, double TravObsRec::*m, const TravObsRec& r) const;
    void PutAs(VCalcSheetCells& c, double TravObsRec::*m, const double& v) const;
    // The cells of a row of the kind's table.
    std::vector<VTravSheetCell> Walk(const VTravRow& row) const;
    // A name in a computed column of names (器械点, 視準点) or in the row's name column.
    void PutName(VCalcSheetCells& c, const VCalcComputedCol& col, const CString& name) const;
    void PutName(VCalcSheetCells& c, const CString& name) const;
    // A summary item: its label at col, its values from column first on (the column after the label
    // where first is -1).
    void Item(VCalcSheetCells& c, int col, const VCalcComputedCol& item, std::initializer_list<double> values,
              int first = -1) const;
    // The precision's text: 1 in so many, ∞ for an exact computed traverse.
    CString PrecisionText(const double& precision, bool exact) const;
    VPt P(int j) const;
    double RefDir() const;
    double EndRefDir() const;
    const TravObsRec* Row(int idx) const;

    // The start row of the closing and open sheets: the station's name and position (its height on
    // the 3D sheets), a loop's angle at it, the direction to the backsight and the backsight's name.
    std::vector<VTravSheetCell> StartRow(const CString& direction) const;
    std::vector<VTravSheetCell> Closed(int k) const;
    std::vector<VTravSheetCell> Link(int k) const;
    std::vector<VTravSheetCell> Open(int k) const;
    std::vector<VTravSheetCell> Summary(int r) const;
    std::vector<VTravSheetCell> Summary3D(int r) const;
    // The closing rows both summaries end with: the angle misclosure, the distance misclosure (its
    // label at labelCol, its value at valueCol) and the precision; the distribution counts, the
    // second count's label at labelCol.
    std::vector<VTravSheetCell> MisclosureRow(const double& mis, const double& dist, int labelCol, int valueCol,
                                              const VCalcComputedCol& item) const;
    std::vector<VTravSheetCell> CountsRow(int labelCol, const char* label) const;
    // Rows 0 to 2 of both plane summaries from the distance sum's label at distCol on: the sums,
    // the known and the misclosing differences, the start and end positions.
    void PlanSummary(int r, int distCol, const VPt& start, const VPt& target, const TravObsRec* endRow,
                     VCalcSheetCells* c) const;
    void WidenClosing3D(std::vector<double>& w, const double& h) const;
    // Widens the group of column col (the column alone in none) for text; a station's position
    // widens the differences' group with it.
    void Fit(std::vector<double>& w, const double& h, int col, const CString& text, bool station = false) const;
    // The widths the texts of the records ask for, each in its column's group.
    void WidenCells(std::vector<double>& w, const double& h) const;
    // The 3D sight sheets' records: the station row, then every computed sight from the station in
    // force (a free station: its two references first).
    std::vector<VTravSheetCell> Sight3D(int k) const;
    std::vector<VTravSheetCell> Free3D(int k) const;
    double Zj(int j) const;
    std::vector<VTravSheetCell> RadialFree(int k) const;

    // A sight's row, observed from from.
    std::vector<VTravSheetCell> SightRow(const TravObsRec& r, const char* label, const VTravSightFrom& from) const;
    // Record k of a sight sheet: computed row k - 1 from the station in force (st until a
    // station row before it moves the instrument on).
    std::vector<VTravSheetCell> SightOf(int k, const TravPtRec& st) const;
    // A row of a station alone: its name and position, and the back sight orienting it if any.
    std::vector<VTravSheetCell> StationRow(const CString& label, const VTravSightFrom& st, const TravPtRec* back) const;
    // Record k of a free station's sheet: its references (k 0 and 1), then its side shots.
    std::vector<VTravSheetCell> FreeOf(int k) const;
    std::vector<VTravSheetCell> Inverse(int k) const;
    std::vector<VTravSheetCell> Chain(int k) const;
    std::vector<VTravSheetCell> InverseFree(int k) const;
    std::vector<VTravSheetCell> InverseRow(int k, const VPt& from) const;
    // Where computed row k of a chain was observed from: the computed row before it, or the station.
    VPt ChainFrom(int k) const;
    // An open traverse's station row moves the instrument on; a side shot does not.
    bool Walks(const TravObsRec& r) const;
    void WidenClosing(std::vector<double>& w, const double& h) const;

    // The azimuth traverses: a station row of the 18-column closing sheets, its summary, a sight
    // row of the 15-column sheets (from the station in force), a free station's references.
    std::vector<VTravSheetCell> ClosingHA(int k) const;
    std::vector<VTravSheetCell> SummaryHA(int r) const;
    std::vector<VTravSheetCell> SightHA(int k) const;
    std::vector<VTravSheetCell> FreeHA(int k) const;

    VTravData& m_elm;
    const VTravDesc& m_desc;
    const VTravSheetKind& m_kind;
    int m_angForm;
    std::vector<TravObsRec> m_rows; // as recomputed (the open sheet: as stored)
    std::vector<int> m_main;        // computed rows in list order
    int m_n = 0;
    VTravResult m_res;
    VCalcSheet m_sheet;
};
