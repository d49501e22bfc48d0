#pragma once
// The compass traverses as pure functions, as the other traverses are (TravCalc.h). A compass
// sight is an azimuth and an elevation angle read in decimal degrees and a slope distance S,
// reduced to H = S cos e and dh = S sin e; the azimuths are used as observed and only the
// coordinates are adjusted. Rows keep the azimuth as typed in hAngle, S in slope, e in elev, H in
// dist, dh in dh and the azimuth in radians in dirAngle; the closing traverses also keep the
// chained position in chainX, chainY beside the corrected one in x, y.

#include "TravCalc.h"
#include "TravRec.h"

#include <vector>

// Reduces the row's sight: H, dh and the azimuth in radians (from degrees unless radians is set).
void VTravReduceCompass(TravObsRec& r, bool radians = false);

// Closed traverse from known[0] back to it over the first n rows; a row carries the sight that
// arrives at its station. Station j (from 1) takes j/n of the misclosure and the last one is put
// on the known point; rows without an observation keep their chained position and are no corner
// of the area. Precision ΣH / closure, 0 for an exact closure.
VTravResult VTravCalcClosedCP(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows, int n);

// Connecting traverse from known[0] to known[1] over the first count rows (at least two); a row
// carries the sight that leaves its station and the last one is the end station. The misclosure
// is spread per leg; ΣH counts the legs only (the end station's own sight goes nowhere).
VTravResult VTravCalcLinkCP(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows, int count);

// Sights from known[0]: every observed row placed from the station; an open traverse (walks)
// moves the station on to every row that is not a side shot. Always computed.
VTravResult VTravCalcSightsCP(const TravPtRec& station, const std::vector<TravObsRec>& rows, bool walks);

// Sights from the free station known[2], their azimuths in radians (VTRAV_NOSTATION while the
// station is not fixed).
VTravResult VTravCalcFreeCP(const TravPtRec* known, const std::vector<TravObsRec>& rows);
