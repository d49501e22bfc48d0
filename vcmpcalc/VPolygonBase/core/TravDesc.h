#pragma once
// What tells one traverse command from another: its ids and names, its known-point rows and their
// roles, the columns of its two input grids, which computation runs, and what its reports show.
// The element, the grids, the dialog and the report writers read everything that differs from
// here, so a new traverse adds a description (and its computation), not copies of that code.

#include "TravCalc.h"
#include "TravFields.h"
#include "TravRec.h"
#include "VTypes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class VDocMgr;
class VCalcFig;
struct VTravSheetKind;

// Calculation type ids; the command id is 20000 + id.
constexpr unsigned int TRAVC_ID = 202;    // closed
constexpr unsigned int TRAVJ_ID = 203;    // connecting
constexpr unsigned int TRAVO_ID = 204;    // open
constexpr unsigned int TRAVR_ID = 205;    // radial
constexpr unsigned int TRAVRN_ID = 206;   // radial from a free station
constexpr unsigned int RTRAVO_ID = 207;   // inverse from one station
constexpr unsigned int RTRAVP_ID = 208;   // inverse along a chain
constexpr unsigned int RTRAVN_ID = 209;   // inverse from a free station
constexpr unsigned int TRAVC3D_ID = 282;  // 3D closed
constexpr unsigned int TRAVJ3D_ID = 283;  // 3D connecting
constexpr unsigned int TRAVO3D_ID = 284;  // 3D open
constexpr unsigned int TRAVR3D_ID = 285;  // 3D radial
constexpr unsigned int TRAVRN3D_ID = 286; // 3D radial from a free station
// Traverses observed by azimuth.
constexpr unsigned int TRAVCHA_ID = 272;  // closed
constexpr unsigned int TRAVJHA_ID = 273;  // connecting
constexpr unsigned int TRAVOHA_ID = 274;  // open
constexpr unsigned int TRAVRHA_ID = 275;  // radial
constexpr unsigned int TRAVRNHA_ID = 276; // radial from a free station
// Compass traverses.
constexpr unsigned int TRAVCCP_ID = 277;  // closed
constexpr unsigned int TRAVJCP_ID = 278;  // connecting
constexpr unsigned int TRAVOCP_ID = 279;  // open
constexpr unsigned int TRAVRCP_ID = 287;  // radial
constexpr unsigned int TRAVRNCP_ID = 288; // radial from a free station

// Element flags.
constexpr BYTE TRAV_FLAG_CALC = 0x01;   // computed: the results match the input
constexpr BYTE TRAV_FLAG_CCW = 0x02;    // 左回り (closed traverse only)
constexpr BYTE TRAV_FLAG_LEFT = 0x02;   // free stations: 左, the station left of A→B
constexpr BYTE TRAV_FLAG_NOCORR = 0x80; // azimuth traverses: 補正処理しない, no angular correction
constexpr BYTE TRAV_FLAG_HA = 0x20;     // compass closed traverse: the area shown in hectares

// What a description's rows are (their stored fields are those of its observation table).
enum VTravRowForm : int {
    VTRAV_ROWS_PLANE = 0,   // an angle and a distance (or the 3D rows' slope sights)
    VTRAV_ROWS_AZIMUTH = 1, // an azimuth sight
    VTRAV_ROWS_SIGHT = 2,   // the same without the direction (the azimuth is used as observed)
    VTRAV_ROWS_COMPASS = 3, // compass sights
    VTRAV_ROWS_SHOT = 4,    // compass shots: no azimuth in radians is kept
};

// What a compass closing traverse stores before its flags.
enum VTravSummary : int {
    VTRAV_SUMMARY_NONE = 0,
    VTRAV_SUMMARY_LINK = 1,   // precision, closure, distance sum, ten header texts
    VTRAV_SUMMARY_CLOSED = 2, // the same with the area after the distance sum
};

// Role of a known-point row.
enum VTravRole : int {
    VTRAV_ROLE_ORIENT = 0,  // 後視点 / 視準点: known by X and Y or by its direction from its station
    VTRAV_ROLE_STATION = 1, // 基準点 / 結合点: always known by X and Y
    VTRAV_ROLE_REF = 2,     // Ａ点 / Ｂ点 of a free station: X, Y and the distance measured to it
    VTRAV_ROLE_FREE = 3,    // 器械点: the free station, solved from the two references
};

struct VTravKnownDesc {
    const char* label; // "後視点", "基準点", ...
    int role;          // VTravRole
    // Orientation rows: the station row the direction is measured from; stations: the orientation
    // row that orients them; references: the other reference.
    int partner;
    // The row carries a 方向角, or a free station's reference its distance (the open traverse's
    // station and the free station itself do not).
    bool hasAngle;
};

struct VTravDesc {
    unsigned int id;        // 202, 203, 204
    const char* calcName;   // "閉合トラバース"
    const char* printTitle; // "閉合トラバース計算書"
    const char* rowLabel;   // "閉合": row caption of the printed sheet
    BYTE initFlags;         // flags of a new element
    bool hasPrecision;      // stores and shows 観測精度
    bool hasTurn;           // 観測方向 右回り / 左回り (flag bit 1)
    bool sideShots;         // rows may be side shots (0x20)
    // Reports: a backsight known by X and Y still shows its 方向角 (not in the closed traverse's).
    bool orientAngleWithXY;

    // Rows given by the target's X and Y, the angle, distance and direction computed (the inverse
    // calculations); stored as X, Y, angle, distance, direction.
    bool targetRows;
    // A row's result depends on that row alone: editing it leaves the other results current.
    bool rowsIndependent;
    // A free station (known rows Ａ点, Ｂ点, 器械点) on the side 右 / 左 of A→B.
    bool freeStation;
    // Its station may be typed: with A or B not given it stands where it was put (the inverse);
    // otherwise it is only ever solved (the radial traverse).
    bool stationTyped;
    std::int32_t version; // version of "計算DATA" written
    // Versions read: from minVersion to version. A version-1 block of a free station with a
    // version 2 holds only A and B.
    std::int32_t minVersion;

    int knownNum; // 2, 3 or 4
    VTravKnownDesc known[4];

    // A closing traverse ends on a known point (its last row without observations is the closing
    // point); a loop closes on its own start station.
    bool closes;
    bool loop;

    const char* knownSection; // registry section of the known-point grid
    const char* obsSection;   // registry section of the observation grid
    // The fields of the known points and of the rows: the grids' columns, the stored form and the
    // reports' columns (TravFields.h).
    VTravKnownFields knownCols;
    VTravObsFields obsCols;

    // ---- what the traverse runs
    // The rows a computation takes in the dialog.
    int (*inputCount)(const std::vector<TravObsRec>& rows);
    // The computation over the first n rows; pure: nothing outside the result changes. flags are
    // the element's (bit 1 turns a loop counter-clockwise).
    VTravResult (*compute)(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows, int n);
    // The parts of its figure; markSize gives the orientation length of a point known by
    // direction only.
    VCalcFig (*figure)(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows, const double& markSize);
    // Its printed sheet.
    const VTravSheetKind* sheet;
    // Slope observations with heights: the rows store and show the 3D fields, and the reports
    // and the 3D viewer's file carry the heights.
    bool threeD;
    // The stored form of the rows (VTravRowForm).
    int rowForm = VTRAV_ROWS_PLANE;
    // The dialog offers 補正処理しない (TRAV_FLAG_NOCORR).
    bool noCorrection = false;
    // Compass traverses: the block stored before the flags (VTravSummary), the registry section
    // of the header texts' histories, and whether the azimuth is held in radians (typed in the
    // document's angle notation) rather than in degrees.
    int summary = VTRAV_SUMMARY_NONE;
    const char* headerSection = nullptr;
    bool azimuthRadians = false;
};

// What the descriptions of every traverse share: a known row of no role, and the rows a sight
// calculation takes (all of them).
constexpr VTravKnownDesc VTRAV_KNOWN_NONE = {"", VTRAV_ROLE_ORIENT, -1, false};
inline int VTravAllRows(const std::vector<TravObsRec>& rows) { return static_cast<int>(rows.size()); }

// A computation taking the first n rows as its own; the rows past n follow its results as they are.
template <class Calc> VTravResult VTravFirstRows(const std::vector<TravObsRec>& rows, int n, Calc calc)
{
    const int m = std::max(0, std::min(n, static_cast<int>(rows.size())));
    VTravResult res = calc(std::vector<TravObsRec>(rows.begin(), rows.begin() + m));
    res.rows.insert(res.rows.end(), rows.begin() + m, rows.end());
    return res;
}

// The traverses, radial and inverse calculations.
const VTravDesc& VTravDescClosed();
const VTravDesc& VTravDescLink();
const VTravDesc& VTravDescOpen();
const VTravDesc& VTravDescRadial();
const VTravDesc& VTravDescRadialFree();
const VTravDesc& VTravDescInverse();
const VTravDesc& VTravDescChain();
const VTravDesc& VTravDescInverseFree();
const VTravDesc& VTravDescClosed3D();
const VTravDesc& VTravDescLink3D();
const VTravDesc& VTravDescOpen3D();
const VTravDesc& VTravDescRadial3D();
const VTravDesc& VTravDescRadialFree3D();
const VTravDesc& VTravDescClosedHA();
const VTravDesc& VTravDescLinkHA();
const VTravDesc& VTravDescOpenHA();
const VTravDesc& VTravDescRadialHA();
const VTravDesc& VTravDescRadialFreeHA();
const VTravDesc& VTravDescClosedCP();
const VTravDesc& VTravDescLinkCP();
const VTravDesc& VTravDescOpenCP();
const VTravDesc& VTravDescRadialCP();
const VTravDesc& VTravDescRadialFreeCP();
// The description of a calculation type id, null for any other id.
const VTravDesc* VTravFindDesc(unsigned int id);

// Every row a computation of the description takes in the dialog.
inline int VTravDescInputCount(const VTravDesc& desc, const std::vector<TravObsRec>& rows)
{
    return desc.inputCount(rows);
}

// The stations a closing traverse takes at least: a loop three, as a polygon has, a connecting
// traverse its two known ends. 0 for the sight calculations, which need one observed row instead.
inline int VTravDescMinStations(const VTravDesc& desc) { return !desc.closes ? 0 : desc.loop ? 3 : 2; }

// The description's computation over the first n rows.
inline VTravResult VTravDescCompute(const VTravDesc& desc, const TravPtRec* known, BYTE flags,
                                    const std::vector<TravObsRec>& rows, int n)
{
    return desc.compute(known, flags, rows, n);
}

// A direction angle as shown and written: in [0, 2π), and 0 where the document's display rule
// would round it up to 360°.
double VTravShownDirection(VDocMgr* manager, const double& radians);

// The precision as the user sees it after "1/": the document's distance text of N; a stored 0 of a
// computed traverse (an exact closure) shows "∞", of one never computed the distance text of 0.
CString VTravPrecisionText(VDocMgr* manager, const double& precision, bool computed);
