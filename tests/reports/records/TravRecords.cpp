// The records of the traverses and inverse calculations, by angle and distance, in 3D, by
// azimuth and by compass: each computed as typed, typed but not computed, with its turn, side,
// correction or unit choice, closing exactly, long enough to run over pages, a backsight given by
// its position, a free station nowhere (its circles apart) or typed, and the free station's first
// stored form.

#include "CMemFile.h"
#include "CorpusRecords.h"
#include "TravData.h"
#include "TravTestData.h"
#include "VFileFields.h"

#include <cmath>
#include <string>

namespace corpus {

namespace {

using travtest::kPi;
const double kSec = kPi / 648000.0;

// The point, the 2D traverses' row (the angle at the point and the distance on) and the inverse
// calculations' target row, as the traverse tests make them.
using travtest::Obs;
using travtest::Pt;
using travtest::Target;

// A slope sight: the horizontal angle or azimuth, the slope distance, the zenith angle, and for
// the compass its elevation angle in degrees; instrument and target heights when given.
TravObsRec* Sight(const char* name, double angle, double slope, double zenith, double ih = -1, double th = -1,
                  BYTE flags = TRAVOBS_INPUT)
{
    auto* r = new TravObsRec;
    r->name = name;
    r->hAngle = angle;
    r->slope = slope;
    r->zenith = zenith;
    r->flags = flags;
    if (ih >= 0) r->ih = ih, r->flags |= TRAVOBS_IH;
    if (th >= 0) r->th = th, r->flags |= TRAVOBS_TH;
    return r;
}

TravObsRec* Compass(const char* name, double azimuthDeg, double slope, double elevDeg = 0.0, BYTE flags = TRAVOBS_INPUT)
{
    auto* r = new TravObsRec;
    r->name = name;
    r->hAngle = azimuthDeg;
    r->slope = slope;
    r->elev = elevDeg;
    r->flags = flags;
    return r;
}

// A regular polygon of n legs from K1, oriented on the last station B1, its angles a few seconds
// off; the last leg closes on K1.
void Polygon(VTravData& e, int n, double leg)
{
    e.name = "外周";
    const double turn = kPi - 2 * kPi / n;
    e.known[0] = Pt("B1", -leg, 0, kPi);
    e.known[1] = Pt("K1", 0, 0, kPi);
    for (int i = 0; i < n; ++i) {
        const std::string name = i == 0 ? "K1" : "T" + std::to_string(i);
        e.AddRec(Obs(name.c_str(), turn + ((i % 3) - 1) * 4 * kSec, leg + (i == n - 1 ? 0.03 : 0.0)));
    }
}

// The square observed by its interior angles (左回り) or, turning the other way, by their
// outer angles (右回り).
void Square(VTravData& e, double last, double angle = kPi / 2)
{
    e.name = "街区1";
    e.known[0] = Pt("B1", -100, 0, kPi);
    e.known[1] = Pt("K1", 0, 0, kPi);
    e.AddRec(Obs("K1", angle + 5 * kSec, 100));
    e.AddRec(Obs("P1", angle - 3 * kSec, 100.012));
    e.AddRec(Obs("P2", angle, 99.995));
    e.AddRec(Obs("P3", angle + 2 * kSec, last));
    e.AddRec(Obs("", 0, 0, 0));
}

void Line(VTravData& e)
{
    e.name = "路線";
    e.known[0] = Pt("B1", -10, 0, kPi);
    e.known[1] = Pt("K1", 0, 0, 0);
    e.known[2] = Pt("B2", 210, 0, 0);
    e.known[3] = Pt("K2", 200, 0, 0);
    e.AddRec(Obs("K1", kPi + 3 * kSec, 100));
    e.AddRec(Obs("Q1", kPi - 2 * kSec, 100.02));
    e.AddRec(Obs("K2", kPi, 33));
}

void Open(VTravData& e)
{
    e.name = "開放1";
    e.known[0] = Pt("B1", 0, 0, kPi, 0);
    e.known[1] = Pt("K1", 0, 0, 0);
    e.AddRec(Obs("T1", kPi, 100));
    e.AddRec(Obs("S1", kPi / 2, 10, TRAVOBS_INPUT | TRAVOBS_SIDE));
    e.AddRec(Obs("T2", kPi * 0.75, 50));
    e.AddRec(Obs("T3", kPi, 20.5));
}

void Radial(VTravData& e)
{
    e.name = "放射1";
    e.known[0] = Pt("B1", 100, 0, 0);
    e.known[1] = Pt("K1", 0, 0, 0);
    e.AddRec(Obs("R1", 0.5, 35));
    e.AddRec(Obs("R2", 1.25, 42.125));
    e.AddRec(Obs("R3", 4.0, 12));
}

// References A (0, 0) and B (100, 0), the station 50·√2 from both, right or left of A→B.
void Free(VTravData& e, bool left)
{
    const double d = 50.0 * std::sqrt(2.0);
    e.known[0] = Pt("FA", 0, 0, d, TRAVPT_GIVEN);
    e.known[1] = Pt("FB", 100, 0, d, TRAVPT_GIVEN);
    e.known[2].name = "ST";
    if (left) e.flags |= TRAV_FLAG_LEFT;
    e.PlaceStation();
}

// References whose circles do not meet (30 from each, 100 apart): the station stands nowhere.
void Unplaced(VTravData& e)
{
    e.name = "任意点";
    e.known[0] = Pt("FA", 0, 0, 30, TRAVPT_GIVEN);
    e.known[1] = Pt("FB", 100, 0, 30, TRAVPT_GIVEN);
    e.known[2].name = "ST";
    e.PlaceStation();
}

void Targets(VTravData& e)
{
    e.name = "逆1";
    e.known[0] = Pt("BS", 0, 0, 0, 0);
    e.known[1] = Pt("K0", 0, 0, 0);
    e.AddRec(Target("C1", 0, 100));
    e.AddRec(Target("C2", 100, 100));
    e.AddRec(Target("", 0, 0));
    e.AddRec(Target("C3", 100, 0));
}

// The targets from a backsight given by its position (30, 40), whose direction is the one from
// the station to it.
void TargetsPlaced(VTravData& e)
{
    Targets(e);
    e.known[0] = Pt("BS", 30, 40, std::atan2(40.0, 30.0));
    e.ReCalc();
}

// The 2D cases of one kind: empty, computed, typed but not computed.
template <class E> void Kinds(Family& f, void (*fill)(VTravData&))
{
    f.push_back(Make<E>("empty"));
    f.push_back(Make<E>("computed", [fill](E& e) {
        fill(e);
        e.ReCalc();
    }));
    f.push_back(Make<E>("not-computed", [fill](E& e) { fill(e); }));
}

// ---- 3D

void Square3D(VTravData& e, double angle = kPi / 2)
{
    e.name = "外周";
    e.known[0] = Pt("B", -100, 0, kPi);
    e.known[1] = Pt("K1", 0, 0, kPi);
    e.known[1].height = 10;
    e.AddRec(Sight("K1", angle, 100, kPi / 2 - 0.002, 1.5, 1.2));
    e.AddRec(Sight("P1", angle + 4 * kSec, 100.01, kPi / 2));
    e.AddRec(Sight("P2", angle, 100, kPi / 2 + 0.001, 1.4));
    e.AddRec(Sight("P3", angle - 2 * kSec, 100.04, kPi / 2));
    e.AddRec(new TravObsRec);
}

void Line3D(VTravData& e)
{
    e.name = "路線";
    e.known[0] = Pt("B1", -10, 0, kPi);
    e.known[1] = Pt("S", 0, 0, 0);
    e.known[1].height = 5;
    e.known[2] = Pt("B2", 210, 0, 0);
    e.known[3] = Pt("E", 200.05, 0, 0);
    e.known[3].height = 6;
    e.AddRec(Sight("S", kPi, 100, kPi / 2 - 0.005, 1.5, 1.0));
    e.AddRec(Sight("Q1", kPi + 3 * kSec, 100, kPi / 2));
    e.AddRec(Sight("E", kPi, 0, kPi / 2));
}

void Open3D(VTravData& e)
{
    e.name = "開放";
    e.known[0] = Pt("B1", 0, 0, kPi, 0);
    e.known[1] = Pt("K1", 0, 0, 0);
    e.known[1].height = 20;
    e.AddRec(Sight("T1", kPi, 100, 1.5, 1.5, 1.3));
    e.AddRec(Sight("S1", kPi / 2, 10, 1.6, -1, -1, TRAVOBS_INPUT | TRAVOBS_SIDE));
    e.AddRec(Sight("T2", kPi, 50, 1.55));
}

void Radial3D(VTravData& e)
{
    e.name = "放射";
    e.known[0] = Pt("B1", 100, 0, 0);
    e.known[1] = Pt("K1", 0, 0, 0);
    e.known[1].height = 12.5;
    e.AddRec(Sight("R1", 0.5, 35, 1.5, 1.45, 1.5));
    e.AddRec(Sight("R2", 1.25, 42.125, 1.62));
}

void Free3D(VTravData& e, bool left)
{
    Free(e, left);
    e.known[2].height = 30;
    e.AddRec(Sight("P", kPi, 10, 1.5, 1.5, 1.5));
    e.AddRec(Sight("Q", kPi / 3, 20, 1.6));
}

// ---- by azimuth

void LoopHA(VTravData& e, int n)
{
    e.name = "外周";
    e.known[0] = Pt("K1", 0, 0);
    if (n <= 4) {
        const double off = 20.0 * kSec;
        e.AddRec(Sight("K1", kPi / 2 + off, 100, kPi / 2));
        e.AddRec(Sight("P1", kPi, 100, kPi / 2 - 0.01));
        e.AddRec(Sight("P2", 3 * kPi / 2, 100, kPi / 2));
        e.AddRec(Sight("P3", 0, 100.04, kPi / 2));
        return;
    }
    for (int i = 0; i < n; ++i) {
        const std::string name = i == 0 ? "K1" : "第" + std::to_string(i) + "測点";
        double a = kPi / 2 + 2 * kPi * i / n + ((i % 3) - 1) * 10 * kSec;
        if (a >= 2 * kPi) a -= 2 * kPi;
        e.AddRec(Sight(name.c_str(), a, 123456.789 / n + (i == n - 1 ? 0.05 : 0.0), kPi / 2 + (i % 2) * 0.001));
    }
}

void LinkHA(VTravData& e)
{
    e.name = "路線";
    e.known[0] = Pt("K1", 0, 0);
    e.known[1] = Pt("K9", 0, 200);
    const double off = 20.0 * kSec;
    e.AddRec(Sight("K1", kPi / 2 + off, 100, kPi / 2));
    e.AddRec(Sight("P1", kPi / 2 + off, 100, kPi / 2 - 0.01));
    e.AddRec(Sight("K9", 1.0, 50, kPi / 2));
}

void SightsHA(VTravData& e)
{
    e.name = "視準";
    e.known[0] = Pt("O", 0, 0);
    e.known[1] = Pt("O", 0, 0);
    e.AddRec(Sight("A", 0, 100, kPi / 2));
    e.AddRec(Sight("B", kPi / 2, 50, kPi / 2 - 0.02, -1, -1, TRAVOBS_INPUT | TRAVOBS_SIDE));
    e.AddRec(Sight("C", kPi / 2, 10, kPi / 2));
}

void FreeHA(VTravData& e, bool left)
{
    Free(e, left);
    e.AddRec(Sight("P", kPi, 10, kPi / 2));
    e.AddRec(Sight("Q", kPi / 3, 20, 1.4));
}

// ---- by compass

void LoopCP(VTravData& e)
{
    e.name = "外周";
    e.known[0] = Pt("K", 0, 0);
    e.AddRec(Compass("P1", 90, 100));
    e.AddRec(Compass("P2", 0, 100, 5));
    e.AddRec(Compass("P3", 270, 100));
    e.AddRec(Compass("K", 180, 100.2));
    e.header[0] = "No7";
    e.header[2] = "測量太郎";
    e.header[3] = "コンパス測量";
    e.header[4] = "令和八年";
}

void LinkCP(VTravData& e)
{
    e.name = "路線";
    e.known[0] = Pt("S", 0, 0);
    e.known[1] = Pt("E", 200.3, 0.4);
    e.AddRec(Compass("S", 0, 100));
    e.AddRec(Compass("T1", 0, 100, -3));
    e.AddRec(Compass("E", 0, 100));
    e.header[0] = "No2";
}

void OpenCP(VTravData& e)
{
    e.name = "開放";
    e.known[0] = Pt("O", 0, 0);
    e.AddRec(Compass("A", 0, 100));
    e.AddRec(Compass("B", 90, 10, 30, TRAVOBS_INPUT | TRAVOBS_SIDE));
    e.AddRec(Compass("C", 90, 10));
}

void RadialCP(VTravData& e)
{
    e.name = "放射";
    e.known[0] = Pt("K", 100, 200);
    e.AddRec(Compass("P", 45, 10, -10));
    e.AddRec(Compass("R", 300, 10));
}

void FreeCP(VTravData& e, bool left)
{
    Free(e, left);
    e.AddRec(Compass("P", kPi / 2, 100, 30));
}

// The free station's first stored form held only Ａ点 and Ｂ点.
void WithoutStation(std::vector<BYTE>& b, VTravData& e)
{
    size_t at = 4 + 1;
    CMemFile f;
    VFileFieldWriter w{&f};
    for (int k = 0; k < 3; ++k) {
        const ULONGLONG before = f.GetLength();
        VCalcFieldsWalk(e.known[k], w, e.Desc().knownCols);
        const size_t n = static_cast<size_t>(f.GetLength() - before);
        if (k < 2) {
            at += n;
        } else {
            Cut(b, at, n);
        }
    }
    PutVersion(b, 1);
}

} // namespace

Family TravFamily()
{
    Family f;
    // By angle and distance.
    Kinds<TravCData>(f, [](VTravData& e) { Square(e, 100.04); });
    f.push_back(Make<TravCData>("clockwise", [](TravCData& e) {
        Square(e, 100.04, 3 * kPi / 2);
        e.flags &= static_cast<BYTE>(~TRAV_FLAG_CCW);
        e.ReCalc();
    }));
    f.push_back(Make<TravCData>("exact", [](TravCData& e) {
        e.name = "正方形";
        e.known[0] = Pt("B1", -100, 0, kPi);
        e.known[1] = Pt("K1", 0, 0, kPi);
        for (const char* n : {"K1", "P1", "P2", "P3"}) e.AddRec(Obs(n, kPi / 2, 100));
        e.ReCalc();
    }));
    f.push_back(Make<TravCData>("long", [](TravCData& e) {
        Polygon(e, 48, 25);
        e.ReCalc();
    }));
    Kinds<TravJData>(f, Line);
    Kinds<TravOData>(f, Open);
    Kinds<TravRData>(f, Radial);
    for (bool left : {false, true})
        f.push_back(Make<TravRNData>(left ? "computed-left" : "computed-right", [left](TravRNData& e) {
            e.name = "任意点";
            Free(e, left);
            e.AddRec(Obs("P", kPi, 10));
            e.AddRec(Obs("Q", kPi / 3, 20));
            e.ReCalc();
        }));
    f.push_back(Make<TravRNData>("empty"));
    f.push_back(Make<TravRNData>("not-computed", [](TravRNData& e) {
        e.name = "任意点";
        Free(e, false);
        e.AddRec(Obs("P", kPi, 10));
    }));
    f.push_back(Make<TravRNData>("no-station", [](TravRNData& e) {
        Unplaced(e);
        e.AddRec(Obs("P", kPi, 10));
        e.ReCalc();
    }));
    Kinds<RTravOData>(f, Targets);
    f.push_back(Make<RTravOData>("backsight-placed", [](RTravOData& e) { TargetsPlaced(e); }));
    Kinds<RTravPData>(f, Targets);
    f.push_back(Make<RTravPData>("backsight-placed", [](RTravPData& e) { TargetsPlaced(e); }));
    const auto freeTargets = [](VTravData& e, bool left) {
        e.name = "逆任意";
        Free(e, left);
        e.AddRec(Target("C1", 80, 50));
        e.AddRec(Target("C2", -20, 40));
        e.ReCalc();
    };
    f.push_back(Make<RTravNData>("empty"));
    for (bool left : {false, true})
        f.push_back(Make<RTravNData>(left ? "computed-left" : "computed-right",
                                     [freeTargets, left](RTravNData& e) { freeTargets(e, left); }));
    f.push_back(Make<RTravNData>("not-computed", [](RTravNData& e) {
        e.name = "逆任意";
        Free(e, false);
        e.AddRec(Target("C1", 80, 50));
    }));
    f.push_back(Older<RTravNData>(
        "version1", [freeTargets](RTravNData& e) { freeTargets(e, false); }, WithoutStation));
    f.push_back(Make<RTravNData>("no-station", [](RTravNData& e) {
        Unplaced(e);
        e.name = "逆任意";
        e.AddRec(Target("C1", 80, 50));
        e.ReCalc();
    }));
    // The station typed where the circles would put it: Ａ点 alone orients it, Ｂ点 only named.
    f.push_back(Make<RTravNData>("station-typed", [](RTravNData& e) {
        e.name = "逆任意";
        e.known[0] = Pt("FA", 0, 0, 50.0 * std::sqrt(2.0), TRAVPT_GIVEN);
        e.known[1].name = "FB";
        e.known[2] = Pt("ST", 50, 50, 0, TRAVPT_GIVEN);
        e.AddRec(Target("C1", 80, 50));
        e.AddRec(Target("C2", -20, 40));
        e.ReCalc();
    }));

    // 3D.
    Kinds<TravC3DData>(f, [](VTravData& e) { Square3D(e); });
    f.push_back(Make<TravC3DData>("clockwise", [](TravC3DData& e) {
        Square3D(e, 3 * kPi / 2);
        e.flags &= static_cast<BYTE>(~TRAV_FLAG_CCW);
        e.ReCalc();
    }));
    Kinds<TravJ3DData>(f, Line3D);
    Kinds<TravO3DData>(f, Open3D);
    Kinds<TravR3DData>(f, Radial3D);
    f.push_back(Make<TravRN3DData>("empty"));
    for (bool left : {false, true})
        f.push_back(Make<TravRN3DData>(left ? "computed-left" : "computed-right", [left](TravRN3DData& e) {
            e.name = "任意点";
            Free3D(e, left);
            e.ReCalc();
        }));
    f.push_back(Make<TravRN3DData>("no-station", [](TravRN3DData& e) {
        Unplaced(e);
        e.known[2].height = 30;
        e.AddRec(Sight("P", kPi, 10, 1.5, 1.5, 1.5));
        e.ReCalc();
    }));

    // By azimuth.
    Kinds<TravCHAData>(f, [](VTravData& e) { LoopHA(e, 4); });
    f.push_back(Make<TravCHAData>("no-correction", [](TravCHAData& e) {
        LoopHA(e, 4);
        e.flags |= TRAV_FLAG_NOCORR;
        e.ReCalc();
    }));
    // Long names and distances make the sheet wider than the paper: laid out smaller.
    f.push_back(Make<TravCHAData>("long", [](TravCHAData& e) {
        LoopHA(e, 36);
        e.ReCalc();
    }));
    Kinds<TravJHAData>(f, LinkHA);
    f.push_back(Make<TravJHAData>("no-correction", [](TravJHAData& e) {
        LinkHA(e);
        e.flags |= TRAV_FLAG_NOCORR;
        e.ReCalc();
    }));
    Kinds<TravOHAData>(f, SightsHA);
    Kinds<TravRHAData>(f, SightsHA);
    f.push_back(Make<TravRNHAData>("empty"));
    for (bool left : {false, true})
        f.push_back(Make<TravRNHAData>(left ? "computed-left" : "computed-right", [left](TravRNHAData& e) {
            e.name = "任意点";
            FreeHA(e, left);
            e.ReCalc();
        }));
    f.push_back(Make<TravRNHAData>("no-station", [](TravRNHAData& e) {
        Unplaced(e);
        e.AddRec(Sight("P", kPi, 10, kPi / 2));
        e.ReCalc();
    }));

    // By compass.
    Kinds<TravCCPData>(f, LoopCP);
    f.push_back(Make<TravCCPData>("hectares", [](TravCCPData& e) {
        LoopCP(e);
        e.flags |= TRAV_FLAG_HA;
        e.ReCalc();
    }));
    Kinds<TravJCPData>(f, LinkCP);
    Kinds<TravOCPData>(f, OpenCP);
    Kinds<TravRCPData>(f, RadialCP);
    f.push_back(Make<TravRNCPData>("empty"));
    for (bool left : {false, true})
        f.push_back(Make<TravRNCPData>(left ? "computed-left" : "computed-right", [left](TravRNCPData& e) {
            e.name = "任意点";
            FreeCP(e, left);
            e.ReCalc();
        }));
    return f;
}

} // namespace corpus
