#pragma once
// The printed calculation sheet of a traverse: a table of lines, each over the rows and known
// points it refers to, worked out from a copy of the element's computation and laid out by the
// calculation tables' one sheet writer (VCalcTableSheet). The element's report operations place
// the cells as page records; a printer or a test reads the same layout.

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

// A column of a traverse sheet named by what it holds: a field of the observation row (its
// member) or one of the computed columns.
struct VTravCol {
    double TravObsRec::*dbl = nullptr;
    CString TravObsRec::*str = nullptr;
    const VCalcComputedCol* computed = nullptr;
    VTravCol(double TravObsRec::*m) : dbl(m) {}
    VTravCol(CString TravObsRec::*m) : str(m) {}
    VTravCol(const VCalcComputedCol& c) : computed(&c) {}
    bool Is(const VTravSheetCol& c) const
    {
        return (dbl && c.dbl == dbl) || (str && c.str == str) || (computed && c.computed == computed);
    }
};

// A line of a traverse sheet's table, its columns over the records it refers to: the observations
// (angles, distances) of the row it shows at, the position, height and name of the row it ends on
// (to; a sight's own row), the values of the computed columns, and the texts it shows of the known
// points by column. A line that is not listed is only measured: what a closing sheet's widths come
// from where they are not the texts it prints.
struct VTravLine {
    const char* label = nullptr; // the caption: 閉合, 開放, 放射 (the summary's labels by column)
    const TravObsRec* at = nullptr;
    const TravObsRec* to = nullptr;
    std::vector<std::pair<VTravCol, double>> values;
    std::vector<std::pair<VTravCol, CString>> texts;
    std::vector<std::pair<VTravCol, const char*>> labels;
    int data = -1; // the data index of its record (-1 and below: a record of no observation row)
    bool listed = true;
    // A station's line: its position widens the differences with the positions (the 2D sights),
    // and the columns it prints without measuring them (a backsight's name known by direction).
    bool station = false;
    std::vector<VTravCol> unmeasured;

    // An empty text shows nothing and measures nothing.
    VTravLine& Text(const VTravCol& c, const CString& t)
    {
        if (!t.IsEmpty()) texts.emplace_back(c, t);
        return *this;
    }
    // A value shown as its column shows it (a computed column by its rounding, a field as the field).
    VTravLine& Value(const VTravCol& c, const double& v)
    {
        values.emplace_back(c, v);
        return *this;
    }
    VTravLine& Label(const VTravCol& c, const char* l)
    {
        labels.emplace_back(c, l);
        return *this;
    }
};

// What tells the sheet of one traverse from another: its table's columns, whether it has the
// summary block and recomputes, how each record's line is made, and, for the closing sheets,
// what widens their columns where it is not what their records print.
struct VTravSheetKind {
    VTravSheetCols cols;
    bool summary;   // a summary block on the table's column grid
    bool recompute; // values from computing the rows again (the open sheet: as stored)
    VTravLine (VTravSheet::*record)(int k) const;
    // The lines a closing sheet measures (its records then measure nothing); null: its records.
    void (VTravSheet::*measures)(std::vector<VTravLine>* out) const;
    // Records before the computed rows (the station block; a free station's two orientations).
    int fixedRows = 1;
    // The 3D sheets: heights beside the plan (and, with a summary, its sixth line).
    bool threeD = false;
    // A summary of its own (the azimuth traverses'): its lines and how each is filled.
    VTravLine (VTravSheet::*summaryRecord)(int r) const = nullptr;
    int summaryLines = 0;
    // The 2D sight sheets: a station row's position widens the differences with the positions;
    // and the backsight's name widens the names only once it has a position.
    bool stationWidensDeltas = false;
    bool backsightPlaced = false;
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
    // Header titles of a form (empty for the summary block).
    std::vector<VTravSheetCell> Header(int form) const;
    // Main records of a form: data indexes, -1 for the start row; the summary has five records
    // without indexes (all -1).
    std::vector<int> MainRecords(int form) const;
    // The cells of record k of the form; empty when the record is skipped (its row is not
    // computed or cannot be found).
    std::vector<VTravSheetCell> Record(int form, int k) const;

    // The sheet as the calculation frame prints it, its widths measured.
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
    // Whether the kind's table has a computed column.
    bool Has(const VCalcComputedCol& c) const;
    // The column of the sight's direction: the observed azimuth on the azimuth sheets.
    VTravCol DirCol() const;
    // The computed column's text of v (an angle in the sheet's form).
    CString Text(const VCalcComputedCol& c, const double& v) const;
    // A value shown as the field over m shows it (a station's position in the sight's columns).
    CString As(double TravObsRec::*m, const double& v) const;
    // What line l shows in column c: a text given it, a value in the column's rounding, or the
    // field of the record the line refers to there (the position and name of the row it ends on,
    // the observations of the row it shows at).
    CString CellText(const VTravLine& l, const VTravSheetCol& c) const;
    // Form f of the sheet from its lines, laid out by the calculation table's writer; measured:
    // the listed lines widen their columns by what they print.
    void Lay(const std::vector<VTravLine>& lines, int f, bool measured);
    // A summary item: its label in column at, its values in the columns given.
    void Item(VTravLine& l, const VTravCol& at, const VCalcComputedCol& item, std::initializer_list<VTravCol> cols,
              std::initializer_list<double> values) const;
    // The precision's text: 1 in so many, ∞ for an exact computed traverse.
    CString PrecisionText(const double& precision, bool exact) const;
    VPt P(int j) const;
    double RefDir() const;
    double EndRefDir() const;
    const TravObsRec* Row(int idx) const;

    // The start row of the closing and open sheets: the station's name and position (its height on
    // the 3D sheets), a loop's angle at it, the direction to the backsight and the backsight's name.
    VTravLine StartRow(const CString& direction) const;
    VTravLine Closed(int k) const;
    VTravLine Link(int k) const;
    VTravLine Open(int k) const;
    VTravLine Summary(int r) const;
    VTravLine Summary3D(int r) const;
    // The closing rows both summaries end with: the angle misclosure, the distance misclosure (its
    // label in column label, its value in column value) and the precision (its label in column
    // precision, its value in column precisionAt); the distribution counts, the second count's label
    // in column label and its value in column value.
    VTravLine MisclosureRow(const double& mis, const double& dist, const VTravCol& label, const VTravCol& value,
                            const VCalcComputedCol& item, const VTravCol& precision, const VTravCol& precisionAt) const;
    VTravLine CountsRow(const VTravCol& label, const VTravCol& value, const char* text) const;
    // Rows 0 to 2 of both plane summaries: the distance sum's label in column dist, the sums, the
    // known and the misclosing differences' labels in column delta, the start and end positions'
    // in column pos.
    void PlanSummary(int r, const VTravCol& dist, const VTravCol& delta, const VTravCol& pos, const VPt& start,
                     const VPt& target, const TravObsRec* endRow, VTravLine* l) const;
    // What the closing sheets measure: the start's texts and the sums, then each leg to the row
    // it is measured against (the plane sheets' the following row of the list with the correction
    // spread evenly, the 3D ones' the next computed row or the row after it, the azimuth ones' the
    // next computed row).
    void MeasureClosing(std::vector<VTravLine>* out) const;
    void MeasureClosing3D(std::vector<VTravLine>* out) const;
    void MeasureClosingHA(std::vector<VTravLine>* out) const;
    // The 3D sight sheets' records: the station row, then every computed sight from the station in
    // force (a free station: its two references first).
    VTravLine Sight3D(int k) const;
    VTravLine Free3D(int k) const;
    double Zj(int j) const;

    // A sight's row, observed from from.
    VTravLine SightRow(const TravObsRec& r, const char* label, const VTravSightFrom& from) const;
    // Record k of a sight sheet: computed row k - 1 from the station in force (st until a
    // station row before it moves the instrument on).
    VTravLine SightOf(int k, const TravPtRec& st) const;
    // A row of a station alone: its name and position, and the back sight orienting it if any.
    VTravLine StationRow(const char* label, const VTravSightFrom& st, const TravPtRec* back) const;
    // Record k of a free station's sheet: its references (k 0 and 1), then its side shots.
    VTravLine FreeOf(int k) const;
    VTravLine Inverse(int k) const;
    VTravLine Chain(int k) const;
    VTravLine InverseFree(int k) const;
    VTravLine InverseRow(int k, const VPt* from) const;
    // Where computed row k of a chain was observed from: the computed row before it, or the station.
    VPt ChainFrom(int k) const;
    // An open traverse's station row moves the instrument on; a side shot does not.
    bool Walks(const TravObsRec& r) const;

    // The azimuth traverses: a station row of the 18-column closing sheets (and a connecting
    // sheet's end line), its summary, a sight row of the 15-column sheets (from the station in
    // force), a free station's references.
    VTravLine ClosingHA(int k) const;
    VTravLine SummaryHA(int r) const;
    VTravLine SightHA(int k) const;
    VTravLine FreeHA(int k) const;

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
