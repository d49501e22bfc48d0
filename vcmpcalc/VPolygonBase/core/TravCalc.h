#pragma once
// The adjustments of the closed, connecting and open 2D traverses as pure functions: they read the
// known points and the observation rows and return the rows as computed, with the intermediate
// quantities that the calculation sheet prints. Nothing else is touched; the caller copies what it
// keeps into its element.

#include "TravRec.h"
#include "VPt.h"

#include <vector>

// Outcome of a computation.
enum : int {
    VTRAV_NONE = 0,      // too few rows: nothing computed (needRows says how many it takes)
    VTRAV_OK = 1,        // computed
    VTRAV_WHOLETURN = 2, // angle misclosure outside (-pi, pi]: a wrong turn direction
    VTRAV_NOTFINITE = 3, // the observations give no finite position
    VTRAV_NOSTATION = 4, // a free station that its two distances do not fix
    VTRAV_EMPTYROW = 5,  // a station inside the traverse has no observation (badRow)
    VTRAV_ZERODIST = 6,  // a side shot at distance 0 has no direction from its station (badRow)
    VTRAV_NOKNOWN = 7,   // a known station the traverse starts or ends on has no position (badKnown)
};

struct VTravResult {
    int status = VTRAV_NONE;
    // Every row of the input, with the visited rows' computed flag cleared and, when computed,
    // their positions, direction angles and flags set.
    std::vector<TravObsRec> rows;
    // [0] the start station, [j] row j before the linear correction, last the computed closing
    // (closed) or end (connecting) position.
    std::vector<VPt> points;
    double angleCorr = 0.0; // added to every observed angle
    double xCorr = 0.0;     // linear correction per leg
    double yCorr = 0.0;
    double distSum = 0.0;  // sum of the leg lengths
    double angleSum = 0.0; // sum of the observed angles
    double angleMis = 0.0; // angular misclosure, required minus observed, in (-pi, pi]
    VPt start;             // the start station
    VPt end;               // computed closing or end position before the known one is put back
    // Denominator N of the precision 1/N; 0 for an exact closure.
    double precision = 0.0;

    // 3D traverses: [j] the height of points[j] before the height correction, the height
    // correction per station, the closing or end height before the known one is put back.
    std::vector<double> heights;
    double zCorr = 0.0;
    double endZ = 0.0;
    int badRow = -1;   // VTRAV_EMPTYROW, VTRAV_ZERODIST: the row at fault
    int badKnown = -1; // VTRAV_NOKNOWN: the known-point row at fault
    // VTRAV_NONE from an element: the stations the traverse needs, and those it was given.
    int needRows = 0;
    int givenRows = 0;
    // Compass closing traverses: the distance by which the chain misses its known end, and the
    // area of the corrected stations in square metres (closed traverse).
    double closure = 0.0;
    double area = 0.0;
};

// The denominator N of the precision 1/N from the leg sum and the linear closure: 0 (shown "1/∞")
// for a closure within the zero tolerance or within rounding of zero against the leg sum.
double VTravPrecision(const double& legSum, const double& closure);

// Rows a computation takes from the dialog: every row except a last one without observation.
int VTravInputCount(const std::vector<TravObsRec>& rows);
// Rows a computation takes on the printed sheet: those marked computed.
int VTravCalcCount(const std::vector<TravObsRec>& rows);

// Closed loop from known[1] oriented on known[0] and back; ccw set for a counter-clockwise loop.
// Takes the first n rows.
VTravResult VTravCalcClosed(const TravPtRec known[2], int ccw, const std::vector<TravObsRec>& rows, int n);

// Connecting traverse from known[1] (oriented on known[0]) to known[3] (oriented on known[2]). Takes
// the first count rows; the last of them is the end station, and its distance comes back as 0.
VTravResult VTravCalcLink(const TravPtRec known[4], const std::vector<TravObsRec>& rows, int count);

// Open traverse from known[1] oriented on known[0], with side shots; takes every row. Always
// computed unless a position is not finite.
VTravResult VTravCalcOpen(const TravPtRec known[2], const std::vector<TravObsRec>& rows);

// The 3D traverses: the rows' slope distances and zenith angles reduced to the horizontal, then
// the closed or connecting adjustment above, with the heights carried along the legs and their
// misclosure spread by the same rule as the plan one. A station inside the traverse without an
// observation stops the computation (VTRAV_EMPTYROW).
VTravResult VTravCalcClosed3D(const TravPtRec known[2], int ccw, const std::vector<TravObsRec>& rows, int n);
VTravResult VTravCalcLink3D(const TravPtRec known[4], const std::vector<TravObsRec>& rows, int count);

// The 3D sights: every row holding input (TRAVOBS_INPUT) reduced from its station by its slope
// distance and zenith angle, with the instrument and target heights in force (each holds on from
// the last row that gave it, whatever row kind). The open traverse oriented on known[0] from
// known[1] moves on to every row that is not a side shot, looking back at the station it left;
// the radial survey stays on known[1]; the free station known[2] (valid while its TRAVPT_GIVEN is
// set, else VTRAV_NOSTATION and the rows as they were) is oriented on Ａ点 known[0].
VTravResult VTravCalcOpen3D(const TravPtRec known[2], const std::vector<TravObsRec>& rows);
VTravResult VTravCalcRadial3D(const TravPtRec known[2], const std::vector<TravObsRec>& rows);
VTravResult VTravCalcFreeRadial3D(const TravPtRec known[3], const std::vector<TravObsRec>& rows);

// The reference direction of a stored direction d, as a sight from (x, y) ten units out gives it:
// d in [0, 2pi), within the zero tolerance of a whole turn 0.
double VTravRefDirection(const double& x, const double& y, const double& d);

// Text of a failed status for the user, CP932 (too few rows included); empty for VTRAV_OK.
const char* VTravStatusText(int status);
