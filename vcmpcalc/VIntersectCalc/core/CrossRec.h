#pragma once
// The rows of the intersection calculations: a point or circle row of the circle commands, and the
// point row of the line, circle-line and clothoid commands, with their stored forms. Each stored
// form is stated once and walked in both directions, so a reader can never disagree with its
// writer.

#include "CString.h"
#include "VCalcField.h"
#include "VPt.h"
#include "VTypes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <type_traits>

// Flags of the single commands' result rows, and of the chained rows.
constexpr BYTE CROSS_FLAG_FOUND = 0x40;
constexpr BYTE CROSS2_FLAG_CALC = 0x01;
constexpr BYTE CROSS2_FLAG_ZAHYO = 0x10;
constexpr BYTE CROSS2_FLAG_RENAMED = 0x20;
// A chained line's base row: the line is its base point and its typed direction.
constexpr BYTE CROSS2_FLAG_ANGLE = 0x20;
// The single line and clothoid rows: the direction is given by the angle, not by the IP row.
constexpr BYTE CROSS_FLAG_ANGLE = 0x02;
constexpr BYTE CROSSCLO_FLAG_ANGLE = CROSS_FLAG_ANGLE;
// The clothoid elements: the curve turns left; the calculation has run since the last change.
constexpr BYTE CROSSCLO_FLAG_LEFT = 0x01;
constexpr BYTE CROSSCLO_FLAG_CALC = 0x40;

// A circle (centre and radius) or a point of the circle commands.
struct CrossPtRec {
    std::int32_t number = 0;
    CString name;
    double X = 0.0;
    double Y = 0.0;
    double radius = 0.0;
    BYTE flags = 0;
};

// A row of the line, circle-line and clothoid commands: value is a distance, a radius or A, angle
// a direction (radians from X towards Y).
struct CrossLinePtRec {
    std::int32_t number = 0;
    CString name;
    double x = 0.0;
    double y = 0.0;
    double value = 0.0;
    double angle = 0.0;
    BYTE flags = 0;
};

// The clothoid commands' row: the same, with A 200 in a new row.
struct CrossCloPtRec : CrossLinePtRec {
    CrossCloPtRec() { value = 200.0; }
};

// A row's point: a circle's centre, a line row's point.
inline VPt VCrossPt(const CrossPtRec& r) { return VPt{r.X, r.Y}; }
inline VPt VCrossPt(const CrossLinePtRec& r) { return VPt{r.x, r.y}; }

// The fields every intersection row shares, for the code that fills rows from points and picks.
struct VCrossPtRef {
    std::int32_t* number = nullptr;
    CString* name = nullptr;
    double* x = nullptr;
    double* y = nullptr;
    BYTE* flags = nullptr;

    bool IsValid() const { return number != nullptr; }
};
inline VCrossPtRef VCrossRef(CrossPtRec& r) { return {&r.number, &r.name, &r.X, &r.Y, &r.flags}; }
inline VCrossPtRef VCrossRef(CrossLinePtRec& r) { return {&r.number, &r.name, &r.x, &r.y, &r.flags}; }

// 1 when a row of [first, last) bears name; an empty name none does.
template <class It> int VCrossNamed(const CString& name, It first, It last)
{
    return !name.IsEmpty() && std::any_of(first, last, [&](const auto& r) { return r.name == name; }) ? 1 : 0;
}

// The fields of the two row kinds (33 + n and 41 + n stored bytes): the stored rows walked by
// either walker of VFileFields.h (the row const for writing), the point columns of the grids and
// the reports. What the value column holds (a radius, a distance, A) is each command's.
VCalcFields<CrossPtRec> VCrossPtTable();
VCalcFields<CrossLinePtRec> VCrossLinePtTable();

// The columns a command shows over a line row's value and direction, after the point columns. The
// value is one stored field whose title says what it holds in the command's row: a radius, the
// distance to the intersection, the clothoid's A (and the circle's radius beside it).
enum class VCrossCol { Angle, Radius, Dist, CloA, CloAR };
// A column's field (title, kind, stored position, report column), and the printed sheet's head
// and the HTML head's width where they are their own.
struct VCrossColDesc {
    VCalcField<CrossLinePtRec> field;
    const char* sheetHead = nullptr;
    const char* htmlWidth = nullptr;

    const char* SheetHead() const { return sheetHead ? sheetHead : field.ReportTitle(); }
};
const VCrossColDesc& VCrossColOf(VCrossCol c);
inline const VCalcField<CrossLinePtRec>& VCrossLineField(VCrossCol c) { return VCrossColOf(c).field; }

// The table of a row kind (the clothoid rows are line rows).
inline VCalcFields<CrossPtRec> VCrossTableOf(const CrossPtRec*) { return VCrossPtTable(); }
inline VCalcFields<CrossLinePtRec> VCrossTableOf(const CrossLinePtRec*) { return VCrossLinePtTable(); }

// The field of a row kind over member m.
template <class Row> const VCalcField<Row>& VCrossFieldOf(double Row::*m)
{
    const VCalcFields<Row> t = VCrossTableOf(static_cast<const Row*>(nullptr));
    return t[t.Find(m)];
}

// The row field list as a value, for the walkers' Each and Rows (a clothoid row walked as the line
// row it is).
struct VCrossRowList {
    template <class Row, class Op> int operator()(Row& r, Op& op) const
    {
        using Kind = std::conditional_t<std::is_base_of_v<CrossLinePtRec, Row>, CrossLinePtRec, CrossPtRec>;
        return VCalcFieldsWalk(static_cast<std::conditional_t<std::is_const_v<Row>, const Kind&, Kind&>>(r), op,
                               VCrossTableOf(&r));
    }
};
