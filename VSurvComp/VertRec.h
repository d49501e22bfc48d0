#pragma once
// The rows of the perpendicular-foot calculations: a fixed point of the alignment (IP, start, end)
// and a point to project with its foot. Each stored form is stated once and walked in both
// directions, so a reader can never disagree with its writer.

#include "CString.h"
#include "VCalcField.h"
#include "VTypes.h"

#include <cstdint>

// Status flags of the calculation: the results match the inputs.
constexpr BYTE VERT_STATUS_CALC = 0x01;
// The curve turns left (the curve direction byte).
constexpr BYTE VERT_DIR_LEFT = 0x01;
// Fixed points: the start direction is typed (the IP is not used); the end point is computed.
constexpr BYTE VERT_FIX_ANGLE = 0x02;
constexpr BYTE VERT_FIX_DONE = 0x01;
// Point rows: the point to project is given; its foot is computed.
constexpr BYTE VERT_ROW_GIVEN = 0x10;
constexpr BYTE VERT_ROW_DONE = 0x01;

// Rows of the fixed points every alignment has; a curve may add its own after them.
enum : int {
    VERT_FIX_IP = 0,
    VERT_FIX_START = 1,
    VERT_FIX_END = 2,
};

struct VertFixPt {
    std::int32_t number = 0;
    CString name;
    std::int32_t reserved = 0;
    CString station;
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
    BYTE flags = 0;
};

struct VertPtRec {
    std::int32_t number = 0;
    CString name;
    double x = 0.0;
    double y = 0.0;
    std::int32_t reserved = 0;
    CString station; // of the foot
    double fx = 0.0;
    double fy = 0.0;
    double dist = 0.0;
    double offset = 0.0;
    BYTE flags = 0;

    bool IsGiven() const { return (flags & VERT_ROW_GIVEN) != 0; }
    bool IsDone() const { return (flags & VERT_ROW_DONE) != 0; }
};

// The fields of a fixed point and of a point row (41 and 65 stored bytes with empty texts): the
// grids' columns, the stored rows walked by either walker of VFileFields.h, the reports' columns.
VCalcFields<VertFixPt> VVertFixTable();
VCalcFields<VertPtRec> VVertRowTable();

// The label a station text names its point by: "№" and the text, without a zero plus part;
// empty for an empty text.
CString VVertStationLabel(const CString& station);
