#pragma once
// What tells one traverse command from another: its ids and names, its known-point rows and their
// roles, the columns of its two input grids, which computation runs, and what its reports show.
// The element, the grids, the dialog and the report writers read everything that differs from
// here, so a new traverse adds a description (and its computation), not copies of that code.

#include "TravCalc.h"
#include "TravRec.h"
#include "VTypes.h"

#include <vector>

class VDocMgr;
struct VTravFigPart;
struct VTravSheetKind;

// Calculation type ids; the command id is 20000 + id.
constexpr unsigned int TRAVC_ID = 202;  // closed
constexpr unsigned int TRAVJ_ID = 203;  // connecting
constexpr unsigned int TRAVO_ID = 204;  // open

// Element flags.
constexpr BYTE TRAV_FLAG_CALC = 0x01;  // computed: the results match the input
constexpr BYTE TRAV_FLAG_CCW = 0x02;   // 左回り (closed traverse only)

// What a grid column shows and edits.
enum VTravField : int {
    VTRAV_FIELD_LABEL = 0,    // row caption (known points) or 1-based row number (observations)
    VTRAV_FIELD_NAME = 1,     // 測点名
    VTRAV_FIELD_X = 2,        // X座標
    VTRAV_FIELD_Y = 3,        // Y座標
    VTRAV_FIELD_ANGLE = 4,    // 方向角 (known point: given; observation: result)
    VTRAV_FIELD_HANGLE = 5,   // 水平角
    VTRAV_FIELD_DIST = 6,     // 距離
    VTRAV_FIELD_STATION = 7,  // 開放点: the name of a traverse station (open traverse)
    VTRAV_FIELD_SIDE = 8,     // 放射点: the name of a side shot (open traverse)
};

// One column of an input grid.
struct VTravColDesc {
    const char* title;  // CP932 header text
    int width;          // default width in pixels
    BYTE flags;         // column flags of the calculation grids: 2 upper-digit completion, 4 numbers only
    int field;          // VTravField
    bool edit;          // typed by the user (results and labels are not)
    int align;          // 1 left, 3 right
};

// Role of a known-point row.
enum VTravRole : int {
    VTRAV_ROLE_ORIENT = 0,   // 後視点 / 視準点: known by X and Y or by its direction from its station
    VTRAV_ROLE_STATION = 1,  // 基準点 / 結合点: always known by X and Y
};

struct VTravKnownDesc {
    const char* label;  // "後視点", "基準点", ...
    int role;           // VTravRole
    // Orientation rows: the station row the direction is measured from; stations: the orientation
    // row that orients them.
    int partner;
    bool hasAngle;      // the row carries a 方向角 (the open traverse's station does not)
};

struct VTravDesc {
    unsigned int id;          // 202, 203, 204
    const char* calcName;     // "閉合トラバース"
    const char* printTitle;   // "閉合トラバース計算書"
    const char* rowLabel;     // "閉合": row caption of the printed sheet
    BYTE initFlags;           // flags of a new element
    bool hasPrecision;        // stores and shows 観測精度
    bool hasTurn;             // 観測方向 右回り / 左回り (flag bit 1)
    bool sideShots;           // rows may be side shots (0x20)
    // Reports: a backsight known by X and Y still shows its 方向角 (not in the closed traverse's).
    bool orientAngleWithXY;

    int knownNum;             // 2 or 4
    VTravKnownDesc known[4];

    // A closing traverse ends on a known point (its last row without observations is the closing
    // point); a loop closes on its own start station.
    bool closes;
    bool loop;

    const char* knownSection; // registry section of the known-point grid
    const char* obsSection;   // registry section of the observation grid
    int knownColNum;
    const VTravColDesc* knownCols;
    int obsColNum;
    const VTravColDesc* obsCols;

    // ---- what the traverse runs
    // The rows a computation takes in the dialog.
    int (*inputCount)(const std::vector<TravObsRec>& rows);
    // The computation over the first n rows; pure: nothing outside the result changes. flags are
    // the element's (bit 1 turns a loop counter-clockwise).
    VTravResult (*compute)(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows, int n);
    // The parts of its figure; markSize gives the orientation length of a point known by
    // direction only.
    std::vector<VTravFigPart> (*figure)(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                                        const double& markSize);
    // Its printed sheet.
    const VTravSheetKind* sheet;
};

// The three traverses.
const VTravDesc& VTravDescClosed();
const VTravDesc& VTravDescLink();
const VTravDesc& VTravDescOpen();
// The description of a calculation type id, null for any other id.
const VTravDesc* VTravFindDesc(unsigned int id);

// Every row a computation of the description takes in the dialog.
inline int VTravDescInputCount(const VTravDesc& desc, const std::vector<TravObsRec>& rows)
{
    return desc.inputCount(rows);
}

// The description's computation over the first n rows.
inline VTravResult VTravDescCompute(const VTravDesc& desc, const TravPtRec* known, BYTE flags,
                                    const std::vector<TravObsRec>& rows, int n)
{
    return desc.compute(known, flags, rows, n);
}

// The precision as the user sees it after "1/": the document's distance text of N; a stored 0 of a
// computed traverse (an exact closure) shows "∞", of one never computed the distance text of 0.
CString VTravPrecisionText(VDocMgr* manager, const double& precision, bool computed);
