#pragma once
// The stake engine: the stations of an alignment laid out as stakes, whatever the alignment is.
// The alignment is only a position at a distance from its start; the engine does the station
// texts, the passes from the start station to the end station at every multiple of the
// calculation interval, the user's extra stations merged in order, and the width stakes right
// and left of every centre stake. Survey coordinates: X north, Y east, directions from X to Y.

#include "KuiRec.h"
#include "VPt.h"

#include <functional>
#include <utility>
#include <vector>

class VDocMgr;

// The point of the alignment at distance d from its start and its tangent direction; false when
// the alignment cannot be placed there.
using VKuiPlace = std::function<bool(const double& d, VPt* at, double* dir)>;

struct VKuiWalk {
    VDocMgr* manager = nullptr; // the number texts; fixed decimals without one
    double interval = 20.0;     // between whole stations
    double calc = 20.0;         // between centre stakes
    double leftWidth = 0.0;     // 0: no left width stakes
    double rightWidth = 0.0;
    CString startName, startStation;
    CString endName, endStation;
    VKuiPlace place;
    // Key stakes at fixed distances from the start (where the curvature changes): each is set
    // out under its own name and replaces a regular stake that coincides with it.
    std::vector<std::pair<CString, double>> keys;
    // The alignment's own length, when it ends at a computed point rather than at endStation.
    double endLength = -1.0;
};

enum : int {
    KUI_OK = 0,
    KUI_ERR_INTERVAL,   // no station interval
    KUI_ERR_CALC,       // no calculation interval
    KUI_ERR_ORDER,      // the end station lies before the start
    KUI_ERR_TOO_MANY,   // more passes than a crew could set out
    KUI_ERR_PLACE,      // the alignment gave no finite position
    KUI_ERR_RADIUS,     // the circle's radius
    KUI_ERR_NAMES,      // two regular stakes would share a station text (an interval finer than its digits)
    KUI_ERR_DIRECTION,  // the IP lies on the start: no direction
    KUI_ERR_PARAM,      // a clothoid parameter or the minimum radius is not positive
    KUI_ERR_DEFLECTION, // a deflection of 0 or 180 degrees or more
    KUI_ERR_FIT,        // the two clothoids turn further than the deflection
};

// The passes of one run, so that a tiny interval on a long curve cannot exhaust memory.
constexpr double KUI_MAX_PASSES = 100000.0;

// Lays out the stakes into out (replaced only on success): the start stake, then in station
// order the key, extra and regular stakes, the end stake last, each followed by its right and
// left width stakes. One station is one stake: the start or end stake, else a key stake, else a
// regular stake, else the extra station entered first. Regular stakes are named after the start
// point, "№" and their own station ("№4", "№4+10"), so no two stakes share a name. The given
// extra stations get their distance and their placed flag; one that another stake stands on or
// outside the curve is not placed.
int VKuiLayOut(const VKuiWalk& walk, std::vector<KuiExtraRow>* extras, std::vector<KuiStakeRow>* out);

// The user's message for a refusal.
CString VKuiErrorText(int status);

// What a width stake of kind adds to the name and station of its centre stake: R or L and its
// width in the document's length text without trailing zeros ("R10"); empty for a centre stake.
CString VKuiWidthSuffix(VDocMgr* manager, BYTE kind, const double& right, const double& left);
