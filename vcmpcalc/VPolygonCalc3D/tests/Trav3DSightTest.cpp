// The 3D open traverse, radial survey and free-station radial survey: random surveys laid out
// from true points and observed from them, reduced back and compared; the cases a surveyor checks
// by hand; the stored blocks against the bytes built here; the groups the 3D viewer's file gets.

#include "Trav3DTestData.h"

#include "CFile.h"
#include "V3DFileSave.h"
#include "VFileIO.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using namespace trav3d;

namespace {

struct TruePt {
    double x, y, z;
};

// A sight from s (instrument height ih) at t (target height th), its horizontal angle measured
// from the direction `from`: what an instrument reads, written from the textbook definitions.
TravObsRec* Observe(const char* name, const TruePt& s, double from, const TruePt& t, double ih, double th, bool giveIh,
                    bool giveTh)
{
    const double d = std::hypot(t.x - s.x, t.y - s.y);
    const double dz = (t.z + th) - (s.z + ih);
    auto* r = Obs(name, Norm(Dir(s.x, s.y, t.x, t.y) - from), std::hypot(d, dz), std::atan2(d, dz));
    if (giveIh) {
        r->ih = ih;
        r->flags |= TRAVOBS_IH;
    }
    if (giveTh) {
        r->th = th;
        r->flags |= TRAVOBS_TH;
    }
    return r;
}

void ExpectAt(const TravObsRec& r, const TruePt& p, const char* what, int i)
{
    EXPECT_TRUE(r.flags & TRAVOBS_CALC) << what << i;
    EXPECT_NEAR(r.x, p.x, 1e-6) << what << i;
    EXPECT_NEAR(r.y, p.y, 1e-6) << what << i;
    EXPECT_NEAR(r.height, p.z, 1e-6) << what << i;
}

// Random walks in every direction, sights up to 2 km, looking up and down; heights given on some
// rows only and carried on by the others, side shots between the stations.
TEST(Trav3DSight, OpenAndRadialAgreeWithTheTrueRandomPoints)
{
    std::mt19937 rng(67);
    std::uniform_real_distribution<double> turn(0, 2 * kPi), len(1, 2000), dz(-300, 300), hgt(0, 2.5), u(0, 1);
    for (int trial = 0; trial < 200; ++trial) {
        const bool radial = trial % 2 == 1;
        VTravData* e = nullptr;
        TravO3DData open;
        TravR3DData rad;
        e = radial ? static_cast<VTravData*>(&rad) : &open;
        TruePt st{len(rng) - 1000, len(rng) - 1000, dz(rng)};
        const double back = turn(rng);
        e->known[0] = Pt("B", 0, 0, 0, back, 0);
        e->known[1] = Pt("S", st.x, st.y, st.z, 0);
        double from = back;
        double ih = 0, th = 0;
        std::vector<TruePt> want;
        const int n = 1 + static_cast<int>(u(rng) * 12);
        for (int i = 0; i < n; ++i) {
            const double a = turn(rng), l = len(rng);
            const TruePt p{st.x + l * std::cos(a), st.y + l * std::sin(a), st.z + dz(rng)};
            const bool giveIh = i == 0 || u(rng) < 0.3, giveTh = i == 0 || u(rng) < 0.3;
            if (giveIh) ih = hgt(rng);
            if (giveTh) th = hgt(rng);
            const bool side = !radial && u(rng) < 0.3;
            TravObsRec* r = Observe(("P" + std::to_string(i)).c_str(), st, from, p, ih, th, giveIh, giveTh);
            if (side) r->flags |= TRAVOBS_SIDE;
            e->AddRec(r);
            want.push_back(p);
            if (!radial && !side) {
                from = Dir(p.x, p.y, st.x, st.y);
                st = p;
            }
        }
        ASSERT_EQ(e->ReCalc(), VTRAV_OK);
        EXPECT_TRUE(e->IsCalc());
        for (int i = 0; i < n; ++i) ExpectAt(*e->Rec(i), want[i], radial ? "radial " : "open ", trial * 100 + i);
    }
}

// The station fixed by two distances, against a two-circle intersection written here: the foot of
// the chord on A-B and the half chord across it, on the side asked for.
TEST(Trav3DSight, FreeStationAgreesWithTwoCircles)
{
    std::mt19937 rng(670);
    std::uniform_real_distribution<double> coord(-1000, 1000), len(1, 1500), dz(-50, 50), turn(0, 2 * kPi);
    int solved = 0;
    for (int trial = 0; trial < 300; ++trial) {
        TravRN3DData e;
        const TruePt a{coord(rng), coord(rng), 0}, b{coord(rng), coord(rng), 0};
        const double da = len(rng), db = len(rng);
        e.known[0] = Pt("A", a.x, a.y, 0, da, TRAVPT_GIVEN);
        e.known[1] = Pt("B", b.x, b.y, 0, db, TRAVPT_GIVEN);
        e.known[2] = Pt("K", 0, 0, 12.5, 0, 0);
        const bool left = trial % 2 == 1;
        if (left) e.flags |= TRAV_FLAG_LEFT;
        const double ab = std::hypot(b.x - a.x, b.y - a.y);
        const double f = (da * da - db * db + ab * ab) / (2 * ab);
        const double h2 = da * da - f * f;
        const bool meets = h2 >= 0 && ab > 1e-6;
        EXPECT_EQ(e.PlaceStation(), meets) << trial;
        if (!meets) {
            EXPECT_EQ(e.ReCalc(), VTRAV_NOSTATION);
            EXPECT_FALSE(e.IsCalc());
            continue;
        }
        ++solved;
        const double ux = (b.x - a.x) / ab, uy = (b.y - a.y) / ab, h = std::sqrt(h2);
        // Right of A->B on a north-up map (X north, Y east) is the clockwise normal (-uy, ux).
        const double side = left ? -1 : 1;
        const TruePt s{a.x + f * ux - side * h * uy, a.y + f * uy + side * h * ux, 12.5};
        EXPECT_NEAR(e.known[2].x, s.x, 1e-6) << trial;
        EXPECT_NEAR(e.known[2].y, s.y, 1e-6) << trial;
        const TruePt p{s.x + len(rng) * std::cos(turn(rng)), s.y + len(rng) * std::sin(turn(rng)), dz(rng)};
        e.AddRec(Observe("P", s, Dir(s.x, s.y, a.x, a.y), p, 1.4, 1.6, true, true));
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        ExpectAt(*e.Rec(0), p, "free ", trial);
    }
    EXPECT_GT(solved, 100);
}

TEST(Trav3DSight, WorkedCases)
{
    // At the second station the reference points back to the first: 180 degrees runs straight
    // on, and a side shot in between moves nothing.
    TravO3DData o;
    o.known[0] = Pt("B", 0, 0, 0, kPi, 0);
    o.known[1] = Pt("S", 0, 0, 10, 0);
    o.AddRec(Obs("P1", kPi, 100, kPi / 2, 1.5, 1.2));
    auto* side = Obs("Q", kPi / 2, 50, kPi / 2);
    side->flags |= TRAVOBS_SIDE;
    o.AddRec(side);
    o.AddRec(Obs("P2", kPi, 100, kPi / 2));
    ASSERT_EQ(o.ReCalc(), VTRAV_OK);
    EXPECT_NEAR(o.Rec(0)->x, 100, 1e-9);
    EXPECT_NEAR(o.Rec(0)->height, 10.3, 1e-9);
    EXPECT_NEAR(o.Rec(1)->x, 100, 1e-9); // from P1, 90 degrees off the line back to S
    EXPECT_NEAR(o.Rec(1)->y, -50, 1e-9);
    EXPECT_NEAR(o.Rec(2)->x, 200, 1e-9);
    EXPECT_NEAR(o.Rec(2)->y, 0, 1e-9);
    EXPECT_NEAR(o.Rec(2)->height, 10.6, 1e-9); // the heights carry on through the chain

    // A stored direction of exactly a whole turn is 0; a zenith angle past pi is a negative
    // distance, the point behind the station, with no face conversion.
    TravR3DData r;
    r.known[0] = Pt("B", 0, 0, 0, 2 * kPi, 0);
    r.known[1] = Pt("S", 5, 5, 0, 0);
    r.AddRec(Obs("P", 0, 10, kPi / 2));
    r.AddRec(Obs("N", 0, 10, 1.5 * kPi));
    r.AddRec(new TravObsRec);
    ASSERT_EQ(r.ReCalc(), VTRAV_OK);
    EXPECT_NEAR(r.Rec(0)->x, 15, 1e-9);
    EXPECT_EQ(r.Rec(0)->dirAngle, 0.0);
    EXPECT_NEAR(r.Rec(1)->dist, -10, 1e-9);
    EXPECT_NEAR(r.Rec(1)->x, -5, 1e-9);
    EXPECT_FALSE(r.Rec(2)->flags & TRAVOBS_CALC);

    // Circles that touch give one station on A-B, whatever the side; a horizontal angle of 0 then
    // sights along the station -> A.
    for (BYTE fl : {BYTE(0), TRAV_FLAG_LEFT}) {
        TravRN3DData f;
        f.flags = fl;
        f.known[0] = Pt("A", 0, 0, 0, 30, TRAVPT_GIVEN);
        f.known[1] = Pt("B", 100, 0, 0, 70, TRAVPT_GIVEN);
        // Typing the station's height does not locate it.
        f.known[2].height = 3;
        EXPECT_EQ(f.ReCalc(), VTRAV_NOSTATION);
        ASSERT_TRUE(f.PlaceStation());
        EXPECT_NEAR(f.known[2].x, 30, 1e-9);
        EXPECT_NEAR(f.known[2].y, 0, 1e-9);
        f.AddRec(Obs("P", 0, 10, kPi / 2));
        ASSERT_EQ(f.ReCalc(), VTRAV_OK);
        EXPECT_NEAR(f.Rec(0)->x, 20, 1e-9);
        EXPECT_NEAR(f.Rec(0)->dirAngle, kPi, 1e-12);
        EXPECT_NEAR(f.Rec(0)->height, 3, 1e-9);
    }
}

// The stored bytes as the layout gives them: version, flags, the known rows (number, name, X, Y,
// height, direction or distance, flags), the count, the rows (number, name, ten values, flags).
struct Bytes {
    std::vector<unsigned char> b;
    template <class T> void Put(const T& v)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        b.insert(b.end(), p, p + sizeof(T));
    }
    void Str(const CString& s)
    {
        Put(static_cast<std::int32_t>(s.GetLength()));
        b.insert(b.end(), s.GetString(), s.GetString() + s.GetLength());
    }
    void Known(const TravPtRec& p)
    {
        Put(p.ptNo);
        Str(p.name);
        for (double v : {p.x, p.y, p.height, p.angle}) Put(v);
        Put(p.flags);
    }
    void Row(const TravObsRec& r)
    {
        Put(r.ptNo);
        Str(r.name);
        for (double v : {r.hAngle, r.slope, r.zenith, r.ih, r.th, r.x, r.y, r.height, r.dist, r.dirAngle}) Put(v);
        Put(r.flags);
    }
};

TEST(Trav3DSight, StoredBlocksAreTheLayoutsBytes)
{
    TravO3DData o;
    TravR3DData r;
    TravRN3DData f;
    for (VTravData* e : {static_cast<VTravData*>(&o), static_cast<VTravData*>(&r), static_cast<VTravData*>(&f)}) {
        e->name = "測量";
        e->known[0] = Pt("A", 10, 20, 0, 30, TRAVPT_GIVEN | TRAVPT_Y);
        e->known[0].ptNo = 7;
        e->known[1] = Pt("基準", 40, 20, 5.5, 50, TRAVPT_GIVEN);
        e->known[2] = Pt("K", 1, 2, 3, 0, 0);
        e->AddRec(Obs("P1", 1, 100, 1.4, 1.5, -1));
        e->AddRec(new TravObsRec);
        e->PlaceStation();
        e->ReCalc();
        Bytes want;
        want.Put(std::int32_t(1));
        want.Put(e->flags);
        for (int k = 0; k < e->Desc().knownNum; ++k) want.Known(e->known[k]);
        want.Put(std::int32_t(e->GetNum()));
        for (int i = 0; i < e->GetNum(); ++i) want.Row(*e->Rec(i));
        const std::vector<unsigned char> b = Block(*e);
        EXPECT_EQ(b, want.b) << e->GetID();

        VCParts rec;
        ASSERT_EQ(e->SetVGdbRecCalcData(&rec), 1);
        std::unique_ptr<VTravData> back(e->GetID() == 284   ? static_cast<VTravData*>(new TravO3DData)
                                        : e->GetID() == 285 ? static_cast<VTravData*>(new TravR3DData)
                                                            : static_cast<VTravData*>(new TravRN3DData));
        ASSERT_EQ(back->GetVGdbRecCalcData(&rec), 1);
        EXPECT_EQ(Block(*back), b);
        EXPECT_EQ(back->Rec(1)->zenith, kPi / 2);

        // Another version or a cut block is refused and leaves the element as it was.
        for (size_t cut : {size_t(0), size_t(3), b.size() / 2, b.size() - 1, b.size()}) {
            std::vector<unsigned char> d(b.begin(), b.begin() + static_cast<long>(cut));
            if (cut == b.size()) d[0] = 2;
            VCParts bad;
            bad.SetUserData("計算DATA", d.data(), static_cast<DWORD>(d.size()));
            EXPECT_EQ(back->GetVGdbRecCalcData(&bad), 0) << cut;
            EXPECT_EQ(Block(*back), b) << cut;
        }
    }
    EXPECT_EQ(o.GetID(), 284u);
    EXPECT_EQ(r.GetID(), 285u);
    EXPECT_EQ(f.GetID(), 286u);
    EXPECT_EQ(Text(o.GetCalcName()), "開放トラバース３次元");
    EXPECT_EQ(Text(r.GetCalcName()), "放射トラバース３次元");
    EXPECT_EQ(Text(f.GetCalcName()), "放射(任意点)トラバース３次元");
}

std::string Export(VTravData& e, const QString& path)
{
    V3DFileSave out;
    EXPECT_EQ(out.FileOpen(path.toLocal8Bit().constData()), 1);
    EXPECT_EQ(e.CreateV3DFileSave(&out), 1);
    out.FileClose();
    return FileText(path);
}

// The viewer's groups: the station, its backsight and orientation at the station's height, the
// sights from the station in force; a free station with its references and lines to them.
TEST(Trav3DSight, ViewerFileGroups)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("v.3d");
    TravO3DData o;
    o.name = "開放";
    o.known[0] = Pt("B", -10, 0, 0, kPi);
    o.known[1] = Pt("S", 0, 0, 10, 0);
    o.AddRec(Obs("P1", kPi, 100, kPi / 2));
    auto* side = Obs("Q", kPi / 2, 50, kPi / 2);
    side->flags |= TRAVOBS_SIDE;
    o.AddRec(side);
    o.AddRec(Obs("P2", kPi, 100, kPi / 2));
    ASSERT_EQ(o.ReCalc(), VTRAV_OK);
    EXPECT_EQ(Export(o, path), std::string("GS,開放\r\n") +
                                   "PT, ,0.000,0.000,10.000,0,0,0,15\r\n"
                                   "SS,S,0.000,0.000,10.000,0.000,0.000,10.000,0,0,0,15\r\n"
                                   "PT, ,-10.000,0.000,10.000,0,0,0,15\r\n"
                                   "SS,B,-10.000,0.000,10.000,-10.000,0.000,10.000,0,0,0,15\r\n"
                                   "LL,0.000,0.000,10.000,-10.000,0.000,10.000,0,0,0,1\r\n"
                                   // printf's three decimals of a rounding residue below zero
                                   "PT, ,100.000,-0.000,10.000,0,0,0,15\r\n"
                                   "SS,P1,100.000,-0.000,10.000,100.000,-0.000,10.000,0,0,0,15\r\n"
                                   "LL,0.000,0.000,10.000,100.000,-0.000,10.000,0,0,0,1\r\n"
                                   "PT, ,100.000,-50.000,10.000,0,0,0,15\r\n"
                                   "SS,Q,100.000,-50.000,10.000,100.000,-50.000,10.000,0,0,0,15\r\n"
                                   "LL,100.000,-0.000,10.000,100.000,-50.000,10.000,0,0,0,1\r\n"
                                   "PT, ,200.000,-0.000,10.000,0,0,0,15\r\n"
                                   "SS,P2,200.000,-0.000,10.000,200.000,-0.000,10.000,0,0,0,15\r\n"
                                   "LL,100.000,-0.000,10.000,200.000,-0.000,10.000,0,0,0,1\r\n"
                                   "GE\r\n");

    TravRN3DData f;
    f.known[0] = Pt("A", 0, 0, 0, 30, TRAVPT_GIVEN);
    f.known[1] = Pt("", 100, 0, 0, 70, TRAVPT_GIVEN);
    f.known[2].height = 2;
    ASSERT_TRUE(f.PlaceStation());
    f.AddRec(Obs("P", 0, 10, kPi / 2));
    ASSERT_EQ(f.ReCalc(), VTRAV_OK);
    EXPECT_EQ(Export(f, path), std::string("GS,\r\n") + "PT, ,0.000,0.000,2.000,0,0,0,15\r\n"
                                                        "SS,A,0.000,0.000,2.000,0.000,0.000,2.000,0,0,0,15\r\n"
                                                        "PT, ,100.000,0.000,2.000,0,0,0,15\r\n"
                                                        "PT, ,30.000,0.000,2.000,0,0,0,15\r\n"
                                                        "LL,30.000,0.000,2.000,0.000,0.000,2.000,0,0,0,1\r\n"
                                                        "LL,30.000,0.000,2.000,100.000,0.000,2.000,0,0,0,1\r\n"
                                                        "PT, ,20.000,0.000,2.000,0,0,0,15\r\n"
                                                        "SS,P,20.000,0.000,2.000,20.000,0.000,2.000,0,0,0,15\r\n"
                                                        "LL,30.000,0.000,2.000,20.000,0.000,2.000,0,0,0,1\r\n"
                                                        "GE\r\n");

    // A writer that cannot write is a failed export.
    V3DFileSave closed;
    EXPECT_EQ(f.CreateV3DFileSave(&closed), 0);
}

} // namespace
