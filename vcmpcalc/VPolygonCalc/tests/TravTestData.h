#pragma once
// Traverses the element, figure and report tests share: a document to bind them to and the
// closed square, the connecting straight line and the open traverse with a side shot, as a
// surveyor would type them.

#include "TravData.h"
#include "VPt.h"
#include "VSurvCompDocFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace travtest {

const double kPi = std::acos(-1.0);

inline TravPtRec Pt(const char* name, double x, double y, double angle = 0.0, BYTE flags = TRAVPT_X | TRAVPT_Y)
{
    TravPtRec p;
    p.name = name;
    p.x = x;
    p.y = y;
    p.angle = angle;
    p.flags = flags;
    return p;
}

inline TravObsRec* Obs(const char* name, double angle, double dist, BYTE flags = TRAVOBS_INPUT)
{
    auto* r = new TravObsRec;
    r->name = name;
    r->hAngle = angle;
    r->dist = dist;
    r->flags = flags;
    return r;
}

// Counter-clockwise square of 100 m sides whose last leg is 4 cm long, started from K1 and
// oriented on B1 due south of it; a trailing empty row as the grid leaves it.
inline void Square(TravCData& e)
{
    e.name = "街区1";
    e.known[0] = Pt("B1", -100, 0, kPi);
    e.known[1] = Pt("K1", 0, 0, kPi);
    e.AddRec(Obs("K1", kPi / 2, 100));
    e.AddRec(Obs("P1", kPi / 2, 100));
    e.AddRec(Obs("P2", kPi / 2, 100));
    e.AddRec(Obs("P3", kPi / 2, 100.04));
    e.AddRec(Obs("", 0, 0, 0));
}

// Straight line north from K1 to K2 (200 m), the middle leg 2 cm long; oriented on B1 behind
// K1 and on B2 beyond K2.
inline void Line(TravJData& e)
{
    e.name = "路線";
    e.known[0] = Pt("B1", -10, 0, kPi);
    e.known[1] = Pt("K1", 0, 0, 0);
    e.known[2] = Pt("B2", 210, 0, 0);
    e.known[3] = Pt("K2", 200, 0, 0);
    e.AddRec(Obs("K1", kPi, 100));
    e.AddRec(Obs("Q1", kPi, 100.02));
    e.AddRec(Obs("K2", kPi, 33));
}

// North 100 m to T1, a side shot S1 10 m west of T1, then on 50 m north to T2; the backsight by
// direction only.
inline void Radial(TravOData& e)
{
    e.name = "開放1";
    e.known[0] = Pt("B1", 0, 0, kPi, 0);
    e.known[1] = Pt("K1", 0, 0, 0);
    e.AddRec(Obs("T1", kPi, 100));
    e.AddRec(Obs("S1", kPi / 2, 10, TRAVOBS_INPUT | TRAVOBS_SIDE));
    e.AddRec(Obs("T2", kPi, 50));
}

// A target row of the inverse calculations.
inline TravObsRec* Target(const char* name, double x, double y, BYTE flags = TRAVOBS_INPUT)
{
    auto* r = new TravObsRec;
    r->name = name;
    r->x = x;
    r->y = y;
    r->flags = flags;
    return r;
}

// The chain of the inverse calculations' example: from K0 at the origin, oriented north, to
// (0, 100), (100, 100) and (100, 0); an empty row between the second and the third.
inline void Chain(VTravData& e)
{
    e.name = "逆1";
    e.known[0] = Pt("BS", 0, 0, 0, 0);
    e.known[1] = Pt("K0", 0, 0, 0);
    e.AddRec(Target("C1", 0, 100));
    e.AddRec(Target("C2", 100, 100));
    e.AddRec(Target("", 0, 0, 0));
    e.AddRec(Target("C3", 100, 0));
}

// A free station right of A (0, 0) → B (100, 0), 50·√2 from both: (50, 50).
inline void FreeRefs(VTravData& e)
{
    const double d = 50.0 * std::sqrt(2.0);
    e.known[0] = Pt("FA", 0, 0, d, TRAVPT_GIVEN);
    e.known[1] = Pt("FB", 100, 0, d, TRAVPT_GIVEN);
    e.known[2].name = "ST";
}

// A closed traverse observed round the polygon pts (the first is the station, oriented on the
// last): each row's angle from the station behind to the one ahead, its distance ahead; the turn
// direction follows from the angles' sum.
inline void Loop(TravCData& e, const std::vector<VPt>& pts, const char* names, const char* backsight = "BS")
{
    const int n = static_cast<int>(pts.size());
    const auto dir = [](const VPt& a, const VPt& b) { return std::atan2(b.y - a.y, b.x - a.x); };
    e.known[0] = Pt(backsight, pts[n - 1].x, pts[n - 1].y, dir(pts[0], pts[n - 1]));
    e.known[1] = Pt(std::string(1, names[0]).c_str(), pts[0].x, pts[0].y, 0);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const VPt& p = pts[i];
        const VPt& back = pts[(i + n - 1) % n];
        const VPt& ahead = pts[(i + 1) % n];
        double a = dir(p, ahead) - dir(p, back);
        while (a < 0) a += 2 * kPi;
        sum += a;
        e.AddRec(Obs(std::string(1, names[i]).c_str(), a, std::hypot(ahead.x - p.x, ahead.y - p.y)));
    }
    if (std::fabs(sum - (n - 2) * kPi) < 1e-6)
        e.flags |= TRAV_FLAG_CCW;
    else
        e.flags &= static_cast<BYTE>(~TRAV_FLAG_CCW);
}

inline std::string Text(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

} // namespace travtest
