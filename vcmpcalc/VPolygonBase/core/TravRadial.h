#pragma once
// The radial and inverse calculations as pure functions over the known points and the rows, as
// the traverses' adjustments are (TravCalc.h): the rows come back with their results and computed
// flags; only rows holding input (TRAVOBS_INPUT) are computed, the others lose their results.
// A horizontal angle is measured clockwise at the station from the reference direction, in
// [0, 2pi): an angle a hair below a full turn is 0.

#include "TravCalc.h"
#include "TravRec.h"

#include <vector>

// Radial traverse from known[1] oriented by the direction of known[0]: each row's angle and
// distance give its X, Y and direction.
VTravResult VTravCalcRadial(const TravPtRec known[2], const std::vector<TravObsRec>& rows);

// Inverse calculation from known[1] oriented by the direction of known[0]: each row's X and Y give
// its angle, distance and direction. Along a chain each target becomes the next station, observed
// back from the station before it.
VTravResult VTravCalcInverse(const TravPtRec known[2], const std::vector<TravObsRec>& rows, bool chain);

// Free station known[2] (valid while its TRAVPT_GIVEN is set) oriented on Ａ点 known[0]: the
// radial traverse and the inverse calculation. An invalid station computes nothing
// (VTRAV_NOSTATION, the rows as they were).
VTravResult VTravCalcFreeRadial(const TravPtRec known[3], const std::vector<TravObsRec>& rows);
VTravResult VTravCalcFreeInverse(const TravPtRec known[3], const std::vector<TravObsRec>& rows);

// Places the free station known[2] from Ａ点 and Ｂ点 (known[0], known[1]: position and measured
// distance in the angle field) on side (VFreeStationSide). With both references given the station is
// valid only when the circles meet. With one of them not given it stays where it stands, valid when
// keepUnfixed (a station that may be typed) and it was valid before (typed, picked or solved), and
// invalid otherwise. Returns whether it is valid.
bool VTravPlaceFreeStation(TravPtRec known[3], int side, bool keepUnfixed);

// The clockwise angle at s from the direction `from` to the point t, in [0, 2pi).
double VTravHAngle(const VPt& s, const double& from, const VPt& t);
