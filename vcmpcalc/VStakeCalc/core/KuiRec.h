#pragma once
// The rows of the stake calculations: the fixed points (the same fields as the perpendicular
// feet's), a computed stake and an extra station of the user's. Each stored form is stated once
// and walked in both directions.

#include "CString.h"
#include "VCalcField.h"
#include "VTypes.h"
#include "VertRec.h"

#include <cstdint>

using KuiFixPt = VertFixPt;

// The status, the curve direction and the fixed points' flags are the alignment's (VertRec.h).
// Stake rows: computed.
constexpr BYTE KUI_ROW_DONE = 0x01;
// Extra stations: a station text was entered; the last calculation placed it.
constexpr BYTE KUI_EXTRA_GIVEN = 0x10;
constexpr BYTE KUI_EXTRA_PLACED = 0x80;

enum : BYTE {
    KUI_STAKE_CENTRE = 0,
    KUI_STAKE_RIGHT = 1,
    KUI_STAKE_LEFT = 2,
};

struct KuiStakeRow {
    BYTE kind = KUI_STAKE_CENTRE;
    std::int32_t number = 0;
    CString name;
    std::int32_t reserved = 0;
    CString station;
    double x = 0.0;
    double y = 0.0;
    double dist = 0.0;
    double width = 0.0;
    double angle = 0.0;
    BYTE flags = 0;

    bool IsDone() const { return (flags & KUI_ROW_DONE) != 0; }
};

struct KuiExtraRow {
    CString name;
    CString station;
    double dist = 0.0;
    BYTE flags = 0;

    bool IsGiven() const { return (flags & KUI_EXTRA_GIVEN) != 0; }
    bool IsPlaced() const { return (flags & KUI_EXTRA_PLACED) != 0; }
};

// The stored rows (VCalcField.h): a stake is a stake table's row (VCalcStakes.h); an extra station
// of the older form has no station text, and its columns are the stations grid's
// (VCalcGridStations.h): its table states the stored row.
VCalcFields<KuiStakeRow> VKuiStakeTable();
VCalcFields<KuiExtraRow> VKuiExtraTable(bool withStation);
