#pragma once
// 3D traverses the element, report and program tests share: rows as a surveyor types them, and
// random closed and connecting traverses laid out from stations with known positions and heights,
// observed with a little noise.

#include "TravData.h"
#include "TravReportText.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"

#include "VSurvCompDocFixture.h"
#include <QFile>
#include <QString>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace trav3d {

const double kPi = std::acos(-1.0);

inline TravPtRec Pt(const char* name, double x, double y, double h, double angle, BYTE flags = TRAVPT_X | TRAVPT_Y)
{
    TravPtRec p;
    p.name = name;
    p.x = x;
    p.y = y;
    p.height = h;
    p.angle = angle;
    p.flags = flags;
    return p;
}

// A sight: horizontal angle, slope distance, zenith angle; heights only when given (< 0: none).
inline TravObsRec* Obs(const char* name, double angle, double slope, double zenith, double ih = -1, double th = -1)
{
    auto* r = new TravObsRec;
    r->name = name;
    r->hAngle = angle;
    r->slope = slope;
    r->zenith = zenith;
    r->flags = TRAVOBS_INPUT;
    if (ih >= 0) {
        r->ih = ih;
        r->flags |= TRAVOBS_IH;
    }
    if (th >= 0) {
        r->th = th;
        r->flags |= TRAVOBS_TH;
    }
    return r;
}

inline double Dir(double x0, double y0, double x1, double y1)
{
    double a = std::atan2(y1 - y0, x1 - x0);
    return a < 0 ? a + 2 * kPi : a;
}
inline double Norm(double a)
{
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}

// The square of 100 m sides, 4 cm short of closing, rising 1 m round the loop, and the grid's
// empty last row.
inline void Square(TravC3DData& e)
{
    e.name = "外周";
    e.known[0] = Pt("B", -100, 0, 0, kPi);
    e.known[1] = Pt("K1", 0, 0, 10, kPi);
    e.AddRec(Obs("K1", kPi / 2, 100, kPi / 2, 1.5, 1.2));
    e.AddRec(Obs("P1", kPi / 2, 100, kPi / 2));
    e.AddRec(Obs("P2", kPi / 2, 100, kPi / 2, 1.4));
    e.AddRec(Obs("P3", kPi / 2, 100.04, kPi / 2));
    e.AddRec(new TravObsRec);
}

// A straight line north from S (height 5) over Q1 to E (200.05, height 6), 5 cm short in plan;
// oriented on B1 behind S and on B2 beyond E. The instrument stands 0.5 above the target.
inline void Line(VTravData& e)
{
    e.name = "路線";
    e.known[0] = Pt("B1", -10, 0, 0, kPi);
    e.known[1] = Pt("S", 0, 0, 5, 0);
    e.known[2] = Pt("B2", 210, 0, 0, 0);
    e.known[3] = Pt("E", 200.05, 0, 6, 0);
    e.AddRec(Obs("S", kPi, 100, kPi / 2, 1.5, 1.0));
    e.AddRec(Obs("Q1", kPi, 100, kPi / 2));
    e.AddRec(Obs("E", kPi, 0, kPi / 2));
}

struct Station {
    double x, y, h;
};

// The true stations of a traverse and the sights observed along it.
struct Layout {
    std::vector<Station> st;
    std::vector<double> beta, slope, zenith, ih, th;
    std::vector<bool> hasIh, hasTh;
};

// Instrument and target heights on some rows only, the others carrying the last ones.
inline void Heights(Layout& L, std::mt19937& rng, int n)
{
    std::uniform_real_distribution<double> hgt(1.2, 1.7);
    double ih = 0, th = 0;
    for (int i = 0; i < n; ++i) {
        L.hasIh.push_back(i == 0 || rng() % 3 == 0);
        L.hasTh.push_back(i == 0 || rng() % 3 == 0);
        if (L.hasIh.back()) ih = hgt(rng);
        if (L.hasTh.back()) th = hgt(rng);
        L.ih.push_back(ih);
        L.th.push_back(th);
    }
}

// The slope sight from station a to station b at the heights in force.
inline void Sight(Layout& L, const Station& a, const Station& b, int i, std::mt19937& rng)
{
    std::normal_distribution<double> mm(0.0, 0.003);
    const double hd = std::hypot(b.x - a.x, b.y - a.y);
    const double dv = b.h - a.h - L.ih[i] + L.th[i];
    L.slope.push_back(std::hypot(hd, dv) + mm(rng));
    L.zenith.push_back(std::atan2(hd, dv) + mm(rng) * 1e-3);
}

// A star-shaped loop of n stations about a centre; rows start at station 0.
inline Layout RandomLoop(std::mt19937& rng, int n)
{
    std::uniform_real_distribution<double> rad(80, 200), hz(20, 60), jitter(-0.2, 0.2);
    Layout L;
    const bool reverse = rng() % 2;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * (i + 0.5 + jitter(rng)) / n * (reverse ? -1 : 1);
        const double r = rad(rng);
        L.st.push_back({1000 + r * std::cos(a), 2000 + r * std::sin(a), hz(rng)});
    }
    Heights(L, rng, n);
    std::normal_distribution<double> sec(0.0, 5.0 * kPi / 180 / 3600);
    for (int i = 0; i < n; ++i) {
        const Station& s = L.st[i];
        const Station& next = L.st[(i + 1) % n];
        const Station& prev = L.st[(i + n - 1) % n];
        L.beta.push_back(Norm(Dir(s.x, s.y, next.x, next.y) - Dir(s.x, s.y, prev.x, prev.y) + sec(rng)));
        Sight(L, s, next, i, rng);
    }
    return L;
}

// A winding path of m stations from station 0 to station m - 1, with the directions of the
// backsight at the start and the foresight at the end.
inline Layout RandomPath(std::mt19937& rng, int m, double* backDir, double* foreDir)
{
    std::uniform_real_distribution<double> len(60, 150), turn(-0.8, 0.8), hz(20, 60), any(0, 2 * kPi);
    Layout L;
    double x = 500, y = 700, t = any(rng);
    for (int i = 0; i < m; ++i) {
        L.st.push_back({x, y, hz(rng)});
        const double d = len(rng);
        x += d * std::cos(t);
        y += d * std::sin(t);
        t += turn(rng);
    }
    *backDir = any(rng);
    *foreDir = any(rng);
    Heights(L, rng, m);
    std::normal_distribution<double> sec(0.0, 5.0 * kPi / 180 / 3600);
    for (int i = 0; i < m; ++i) {
        const Station& s = L.st[i];
        const double back = i == 0 ? *backDir : Dir(s.x, s.y, L.st[i - 1].x, L.st[i - 1].y);
        const double fwd = i == m - 1 ? *foreDir : Dir(s.x, s.y, L.st[i + 1].x, L.st[i + 1].y);
        L.beta.push_back(Norm(fwd - back + sec(rng)));
        if (i < m - 1) {
            Sight(L, s, L.st[i + 1], i, rng);
        } else {
            L.slope.push_back(0);
            L.zenith.push_back(kPi / 2);
        }
    }
    return L;
}

// The observation rows of a layout, named P0, P1, ...
inline void Rows(VTravData& e, const Layout& L)
{
    for (size_t i = 0; i < L.beta.size(); ++i) {
        const std::string name = "P" + std::to_string(i);
        auto* r = Obs(name.c_str(), L.beta[i], L.slope[i], L.zenith[i]);
        if (L.hasIh[i]) {
            r->ih = L.ih[i];
            r->flags |= TRAVOBS_IH;
        }
        if (L.hasTh[i]) {
            r->th = L.th[i];
            r->flags |= TRAVOBS_TH;
        }
        e.AddRec(r);
    }
}

inline std::string Text(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

using travreport::Block;

inline std::string FileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

} // namespace trav3d
