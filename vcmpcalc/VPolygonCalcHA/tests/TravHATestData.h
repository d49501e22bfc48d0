#pragma once
// Azimuth traverses the element, report and program tests share: sights as a surveyor types them
// and random closed and connecting traverses laid out from known positions, observed with noise.

#include "TravData.h"
#include "TravReportText.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace travha {

const double kPi = std::acos(-1.0);

inline TravPtRec Pt(const char* name, double x, double y, BYTE flags = TRAVPT_X | TRAVPT_Y)
{
    TravPtRec p;
    p.name = name;
    p.x = x;
    p.y = y;
    p.flags = flags;
    return p;
}

// A sight: observed azimuth, slope distance, zenith angle.
inline TravObsRec* Sight(const char* name, double azimuth, double slope, double zenith = kPi / 2,
                         BYTE flags = TRAVOBS_INPUT)
{
    auto* r = new TravObsRec;
    r->name = name;
    r->hAngle = azimuth;
    r->slope = slope;
    r->zenith = zenith;
    r->flags = flags;
    return r;
}

inline double Dir(double x0, double y0, double x1, double y1)
{
    double a = std::atan2(y1 - y0, x1 - x0);
    return a < 0 ? a + 2 * kPi : a;
}

inline std::string Text(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

using travreport::Block;

// Stations on a rough loop or path; the sights to the next station observed with an azimuth
// error of up to 30 seconds, a zenith angle between 70 and 110 degrees and a slope error of a
// few millimetres.
struct Layout {
    std::vector<double> x, y;              // true positions
    std::vector<double> az, slope, zenith; // the sights, one per station
};

inline Layout RandomStations(std::mt19937& rng, int n, bool loop)
{
    std::uniform_real_distribution<double> turn(0.0, 2 * kPi), len(20.0, 400.0), start(-5e4, 5e4);
    std::uniform_real_distribution<double> azErr(-30.0 / 206265.0, 30.0 / 206265.0), dErr(-0.005, 0.005);
    std::uniform_real_distribution<double> zen(70.0 * kPi / 180.0, 110.0 * kPi / 180.0);
    Layout L;
    double x = start(rng), y = start(rng);
    double heading = turn(rng);
    // A loop turns through a full circle in n legs; a path wanders.
    std::uniform_real_distribution<double> wobble(-0.4, 0.4);
    for (int i = 0; i < n; ++i) {
        L.x.push_back(x);
        L.y.push_back(y);
        const double d = len(rng);
        heading += loop ? 2 * kPi / n + wobble(rng) * 0.5 : wobble(rng);
        x += d * std::cos(heading);
        y += d * std::sin(heading);
    }
    const int legs = loop ? n : n - 1;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        double a = 0.0, h = 0.0;
        if (i < legs) {
            a = Dir(L.x[i], L.y[i], L.x[j], L.y[j]);
            h = std::hypot(L.x[j] - L.x[i], L.y[j] - L.y[i]);
        } else {
            a = turn(rng); // the end station's own sight leads off the traverse
            h = len(rng);
        }
        const double z = zen(rng);
        double aObs = a + azErr(rng);
        if (aObs < 0) aObs += 2 * kPi;
        L.az.push_back(aObs);
        L.zenith.push_back(z);
        L.slope.push_back(h / std::sin(z) + dErr(rng));
    }
    return L;
}

inline void Rows(VTravData& e, const Layout& L)
{
    for (size_t i = 0; i < L.az.size(); ++i) {
        const std::string name = "T" + std::to_string(i + 1);
        e.AddRec(Sight(name.c_str(), L.az[i], L.slope[i], L.zenith[i]));
    }
}

} // namespace travha
