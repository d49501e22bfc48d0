#pragma once
// The traverses observed by azimuth as pure functions, as the other traverses are (TravCalc.h):
// every sight is a slope distance and a zenith angle reduced to the horizontal (H = S sin v) and
// an observed azimuth, used as it stands or turned by one angular correction per station. Known
// points start at known[0]; rows keep the azimuth in hAngle, the horizontal distance in dist and
// the azimuth used in dirAngle.

#include "TravCalc.h"
#include "TravRec.h"

#include <vector>

// The angle a in (-pi, pi].
double VTravReduceHalfTurn(const double& a);

// Closed loop from known[0] back to it over the first n rows; flags bit TRAV_FLAG_NOCORR leaves
// the azimuths uncorrected. The angular misclosure is the direction from the last station to the
// known point less the direction to the computed closing point, spread as c / n per station; the
// linear misclosure is spread by station count over the observed rows.
VTravResult VTravCalcClosedHA(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows, int n);

// Connecting traverse from known[0] to known[1] over the first count rows (the last is the end
// station): the share per station is c / count, the linear misclosure spread over the count - 1
// legs; the distance sum counts the legs only.
VTravResult VTravCalcLinkHA(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows, int count);

// Sights from known[0]: every observed row placed along its azimuth; an open traverse (walks)
// moves the station on to every row that is not a side shot.
VTravResult VTravCalcSightsHA(const TravPtRec& station, const std::vector<TravObsRec>& rows, bool walks);

// Sights from the free station known[2] (VTRAV_NOSTATION while it is not fixed).
VTravResult VTravCalcFreeHA(const TravPtRec* known, const std::vector<TravObsRec>& rows);
