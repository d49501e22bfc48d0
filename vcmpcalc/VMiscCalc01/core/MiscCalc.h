#pragma once
// The reductions of the four small survey calculations, pure functions of their inputs.

#include "CString.h"
#include "MiscRec.h"

#include <vector>

// What 計算 came to: message, when not empty, names the rows that could not be computed.
struct VMiscOutcome {
    int ran = 0;
    CString message;
};

// Row i (name, left out when empty) named in the message as not computed, for the reason why,
// followed by what the user can do about it (todo, when given).
void VMiscTellRow(VMiscOutcome* out, size_t i, const CString& name, const char* why, const CString& todo = CString());

// The angle at the far end of a leg of length c between the direction back to the instrument and
// the direction to the true point, which lies e off the instrument at the angle phi from the leg.
// Taken from both components, so that it is right beyond ±90° too (an arcsine would fold it).
double VMiscEccOffset(const double& c, const double& e, const double& phi);
// The length from the far end of such a leg to the true point.
double VMiscEccDist(const double& c, const double& e, const double& phi);

// Reduces each row in use to the true station; a row whose reduced distance is zero has no
// direction and is left not computed, named in the message.
VMiscOutcome VHensinKReduce(std::vector<HensinKRec>* rows);
// Reduces each observation in use onto the target point, likewise.
VMiscOutcome VHensinMCorrect(std::vector<HensinMRec>* rows);

// Solves the station row from the rows: it holds a position only when one was found.
int VKouhoCalcStation(std::vector<KouhoRec>* rows, BYTE side);

// Levelling over the rows with the prism height p: backsight rows give the instrument height from
// the elevation they stand on (the first: the entered one; later: the first earlier foresight of
// their name, else the elevation carried from the backsight before), foresight rows their
// elevation from the instrument height above them.
void VSuijunLevel(std::vector<SuijunRec>* rows, const double& p);
