#pragma once
// The rows of the stake calculations: the fixed points (the same fields as the perpendicular
// feet's), a computed stake and an extra station of the user's. Each stored form is stated once
// and walked in both directions.

#include "CString.h"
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

// The stored forms, each stated once and walked by either walker of VFileFields.h. On file the
// width and the distance come before the position; an extra station of the older form has no
// station text.
template <class R, class Op> int VKuiStakeFields(R& r, Op& op)
{
    return op.Byte(r.kind) && op.Int(r.number) && op.Str(r.name) && op.Int(r.reserved) && op.Str(r.station) &&
           op.Dbl(r.width) && op.Dbl(r.dist) && op.Dbl(r.x) && op.Dbl(r.y) && op.Dbl(r.angle) && op.Byte(r.flags);
}

template <class R, class Op> int VKuiExtraFields(R& r, Op& op, bool withStation)
{
    return op.Str(r.name) && (!withStation || op.Str(r.station)) && op.Dbl(r.dist) && op.Byte(r.flags);
}

// The smallest stored rows (empty texts).
constexpr int KUI_STAKE_MINBYTES = 58;
constexpr int KUI_EXTRA_MINBYTES = 17;
constexpr int KUI_EXTRA_OLD_MINBYTES = 13;
