/*
 * Reads latitude and longitude into radians, then projects them with the caller's coordinate
 * system; both angles must be readable before any output is written, while a missing altitude does
 * not fail the call.
 */
#include "VImgGpsPos.h"

#include "CStringArray.h"
#include "VCImageTag.h"
#include "VCalcKeiPrm.h"
#include "VDms.h"

#include <cmath>

namespace {

// Degrees and minutes whole; seconds stored as a rational, or as plain tenths of a second.
int ReadDms(VCImageTag* tag, unsigned id, double* radians)
{
    CStringArray v;
    unsigned type = 0;
    if (!tag->GetData(id, &type, &v) || v.GetSize() < 3) return 0;
    const long d = static_cast<long>(tag->GetStrToDobule(v[0]));
    const long m = static_cast<long>(tag->GetStrToDobule(v[1]));
    double s = tag->GetStrToDobule(v[2]);
    // Without a slash, 123 means 12.3 seconds.
    if (v[2].Find('/') < 0) s /= 10.0;
    VDms dms;
    dms.SetDms(d, m, VDouble(s));
    *radians = dms.GetRad();
    return std::isfinite(*radians) ? 1 : 0;
}

} // namespace

int VImgGetGpsPos(const VCalcKeiPrm& prm, VCImageTag* tag, double* x, double* y, double* altitude)
{
    if (!tag) return 0;
    double lat = 0, lon = 0;
    if (!ReadDms(tag, 2, &lat) || !ReadDms(tag, 4, &lon)) return 0;
    CStringArray alt;
    unsigned type = 0;
    // One entry is the altitude itself; with three or more the first is divided by the third, so
    // 1234 and 10 give 123.4.
    if (altitude && tag->GetData(6, &type, &alt)) {
        const double a = tag->GetStrToDobule(alt[0]);
        if (alt.GetSize() == 1)
            *altitude = a;
        else if (alt.GetSize() >= 3 && alt[2].Left(1) != "/")
            *altitude = a / tag->GetStrToDobule(alt[2]);
    }
    double px = 0, py = 0;
    // On failure x and y stay untouched, though the altitude may already be set.
    if (!VCalcBLtoXY(prm, lat, lon, &px, &py, nullptr, nullptr) || !std::isfinite(px) || !std::isfinite(py)) return 0;
    if (x) *x = px;
    if (y) *y = py;
    return 1;
}
