// The traverses observed by azimuth: the adjustment against one written here from the agreed rule
// (one angular correction per station, then the linear misclosure spread by station), the cases a
// surveyor checks by hand, the free station, and the stored blocks byte for byte.

#include "TravHATestData.h"

#include "TravBytes.h"

#include "TravCalcHA.h"
#include "TravFigure.h"
#include "VCadOpsEvent.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VPolygonCalcHACmds.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompDocFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace travha;

namespace {

struct Adjusted {
    std::vector<double> x, y;
    double precision = 0.0;
    double misclosure = 0.0;
};

double Remainder(double a)
{
    a = std::remainder(a, 2 * kPi);
    return a <= -kPi ? a + 2 * kPi : a;
}

// The stations of a loop or path from the sights: chained once as observed to find the angle
// that turns the last leg onto the known point, chained again with that angle shared out, and the
// remaining closure taken off each station in proportion to its place along the traverse.
Adjusted Reference(const Layout& L, double kx, double ky, double ex, double ey, bool loop, bool correct)
{
    const int count = static_cast<int>(L.az.size());
    const int legs = loop ? count : count - 1;
    std::vector<double> h(count), px(legs + 1, kx), py(legs + 1, ky);
    double sum = 0;
    for (int i = 0; i < count; ++i) h[i] = L.slope[i] * std::sin(L.zenith[i]);
    for (int i = 0; i < legs; ++i) {
        px[i + 1] = px[i] + h[i] * std::cos(L.az[i]);
        py[i + 1] = py[i] + h[i] * std::sin(L.az[i]);
        sum += h[i];
    }
    Adjusted a;
    if (correct && legs >= (loop ? 2 : 1)) {
        const double toKnown = std::atan2(ey - py[legs - 1], ex - px[legs - 1]);
        const double toComputed = std::atan2(py[legs] - py[legs - 1], px[legs] - px[legs - 1]);
        a.misclosure = Remainder(toKnown - toComputed);
    }
    const double share = a.misclosure / count;
    std::vector<double> qx(legs + 1, kx), qy(legs + 1, ky);
    for (int i = 0; i < legs; ++i) {
        qx[i + 1] = qx[i] + h[i] * std::cos(L.az[i] + share);
        qy[i + 1] = qy[i] + h[i] * std::sin(L.az[i] + share);
    }
    const double fx = qx[legs] - ex, fy = qy[legs] - ey;
    a.x.assign(count, 0.0);
    a.y.assign(count, 0.0);
    for (int j = 0; j < legs; ++j) {
        a.x[j] = qx[j] - fx * j / legs;
        a.y[j] = qy[j] - fy * j / legs;
    }
    if (!loop) {
        a.x[legs] = ex;
        a.y[legs] = ey;
    }
    a.precision = sum / std::hypot(fx, fy);
    return a;
}

// Bytes as the stored block lays them out.
struct Bytes : travbytes::Builder<Bytes> {
    Bytes& Known(const TravPtRec& p, bool distance)
    {
        I32(p.ptNo).Str(p.name).F64(p.x).F64(p.y);
        if (distance) F64(p.angle);
        return U8(p.flags);
    }
    Bytes& Row(const TravObsRec& r, bool direction)
    {
        I32(r.ptNo).Str(r.name).F64(r.hAngle).F64(r.slope).F64(r.zenith).F64(r.x).F64(r.y).F64(r.dist);
        if (direction) F64(r.dirAngle);
        return U8(r.flags);
    }
};

} // namespace

// Random loops of three to twelve stations and paths of two to twelve (fixed seed) over the whole
// circle of azimuths, steep and flat sights: the element's stations and precision are the
// reference's.
TEST(TravHACalc, AgreesWithTheReferenceAdjustment)
{
    std::mt19937 rng(68);
    for (int trial = 0; trial < 200; ++trial) {
        const bool loop = trial % 2 == 0;
        const int n = loop ? 3 + trial / 2 % 10 : 2 + trial % 11;
        const Layout L = RandomStations(rng, n, loop);
        std::unique_ptr<VTravData> e;
        if (loop)
            e = std::make_unique<TravCHAData>();
        else
            e = std::make_unique<TravJHAData>();
        e->known[0] = Pt("K", L.x[0], L.y[0]);
        if (!loop) e->known[1] = Pt("E", L.x[n - 1], L.y[n - 1]);
        Rows(*e, L);
        ASSERT_EQ(e->ReCalc(), VTRAV_OK) << trial;
        const double ex = loop ? L.x[0] : L.x[n - 1], ey = loop ? L.y[0] : L.y[n - 1];
        const Adjusted a = Reference(L, L.x[0], L.y[0], ex, ey, loop, true);
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(e->Rec(i)->x, a.x[i], 1e-6) << trial << " row " << i;
            EXPECT_NEAR(e->Rec(i)->y, a.y[i], 1e-6) << trial << " row " << i;
            EXPECT_TRUE(e->Rec(i)->flags & TRAVOBS_CALC);
        }
        EXPECT_NEAR(e->precision / a.precision, 1.0, 1e-6) << trial;
        EXPECT_NEAR(e->Compute(n).angleMis, a.misclosure, 1e-9) << trial;
        EXPECT_TRUE(e->IsCalc());
    }
}

// The cases of a hand check, in one table of what each gives.
TEST(TravHACalc, WorkedCases)
{
    // One station, a leg that leaves and returns to the known point, closes no polygon: too few.
    {
        TravCHAData e;
        e.known[0] = Pt("K", 10, 20);
        e.AddRec(Sight("K", 0.3, 100));
        EXPECT_EQ(e.ReCalc(), VTRAV_NONE);
        EXPECT_FALSE(e.IsCalc());
        EXPECT_EQ(e.Compute(1).needRows, 3);
    }
    // 補正処理しない: the directions are the azimuths, the misclosure stays 0.
    {
        std::mt19937 rng(5);
        const Layout L = RandomStations(rng, 6, true);
        TravCHAData e;
        e.flags |= TRAV_FLAG_NOCORR;
        e.known[0] = Pt("K", L.x[0], L.y[0]);
        Rows(e, L);
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        const VTravResult res = e.Compute(6);
        EXPECT_EQ(res.angleMis, 0.0);
        EXPECT_EQ(res.angleCorr, 0.0);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(e.Rec(i)->dirAngle, e.Rec(i)->hAngle);
        const Adjusted a = Reference(L, L.x[0], L.y[0], L.x[0], L.y[0], true, false);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(e.Rec(i)->x, a.x[i], 1e-6);
    }
    // Exact link observations: no misclosure, every station on its observed position.
    {
        const double xs[] = {0, 100, 100, 250}, ys[] = {0, 0, 80, 80};
        TravJHAData e;
        e.known[0] = Pt("S", 0, 0);
        e.known[1] = Pt("E", 250, 80);
        for (int i = 0; i < 4; ++i) {
            const double az = i < 3 ? Dir(xs[i], ys[i], xs[i + 1], ys[i + 1]) : 1.0;
            const double h = i < 3 ? std::hypot(xs[i + 1] - xs[i], ys[i + 1] - ys[i]) : 7.0;
            e.AddRec(Sight(("P" + std::to_string(i)).c_str(), az, h / std::sin(1.2), 1.2));
        }
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        const VTravResult res = e.Compute(4);
        EXPECT_NEAR(res.angleMis, 0.0, 1e-12);
        EXPECT_NEAR(res.xCorr, 0.0, 1e-9);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(e.Rec(i)->x, xs[i], 1e-9);
            EXPECT_NEAR(e.Rec(i)->y, ys[i], 1e-9);
        }
        // The end station's own sight is no leg: ΣH is the three legs.
        EXPECT_NEAR(res.distSum, 100 + 80 + 150, 1e-9);
    }
    // Open: A, side shot B, C all from A.
    {
        TravOHAData e;
        e.known[0] = Pt("O", 0, 0);
        e.AddRec(Sight("A", 0, 100));
        e.AddRec(Sight("B", kPi / 2, 50, kPi / 2, TRAVOBS_INPUT | TRAVOBS_SIDE));
        e.AddRec(Sight("C", kPi / 2, 10));
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        const double want[3][2] = {{100, 0}, {100, 50}, {100, 10}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(e.Rec(i)->x, want[i][0], 1e-9) << i;
            EXPECT_NEAR(e.Rec(i)->y, want[i][1], 1e-9) << i;
        }
    }
    // Radial: 距離 is the horizontal distance; a name-only row stays without results.
    {
        TravRHAData e;
        e.known[0] = Pt("O", 0, 0);
        e.AddRec(Sight("P1", 0, 100));
        e.AddRec(Sight("P2", kPi / 2, 50));
        e.AddRec(Sight("P3", 0, 0, kPi / 2, 0));
        e.AddRec(Sight("P4", 0, 30, 0.0));
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        EXPECT_NEAR(e.Rec(0)->x, 100, 1e-9);
        EXPECT_NEAR(e.Rec(0)->y, 0, 1e-9);
        EXPECT_NEAR(e.Rec(0)->dist, 100, 1e-12);
        EXPECT_NEAR(e.Rec(1)->x, 0, 1e-9);
        EXPECT_NEAR(e.Rec(1)->y, 50, 1e-9);
        EXPECT_NEAR(e.Rec(1)->dist, 50, 1e-12);
        EXPECT_FALSE(e.Rec(2)->flags & TRAVOBS_CALC);
        EXPECT_NEAR(e.Rec(3)->dist, 0, 1e-12); // a sight straight up falls on the station
    }
}

// A free station between A and B on the side named; circles that miss give no station, and
// 計算 then says so instead of keeping old results.
TEST(TravHACalc, FreeStation)
{
    TravRNHAData e;
    e.known[0] = Pt("A", 0, 0, TRAVPT_GIVEN);
    e.known[1] = Pt("B", 100, 0, TRAVPT_GIVEN);
    e.known[0].angle = e.known[1].angle = 50 * std::sqrt(2.0);
    e.known[2].name = "S";
    e.AddRec(Sight("P", kPi, 10));
    ASSERT_TRUE(e.PlaceStation());
    EXPECT_NEAR(e.known[2].x, 50, 1e-9);
    EXPECT_NEAR(e.known[2].y, 50, 1e-9); // right of A→B, which runs north: east
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    EXPECT_NEAR(e.Rec(0)->x, 40, 1e-9);
    e.flags |= TRAV_FLAG_LEFT;
    ASSERT_TRUE(e.PlaceStation());
    EXPECT_NEAR(e.known[2].y, -50, 1e-9);

    e.known[0].angle = e.known[1].angle = 10;
    EXPECT_FALSE(e.PlaceStation());
    EXPECT_EQ(e.ReCalc(), VTRAV_NOSTATION);
    EXPECT_FALSE(e.IsCalc());
    EXPECT_FALSE(e.StatusText(VTRAV_NOSTATION).IsEmpty());
}

// Each stored block against the bytes its record lays out, read back into the same bytes; another
// version is refused and the element keeps what it held; a block cut short is refused.
TEST(TravHACalc, StoredBlocksByteForByte)
{
    TravCHAData closed;
    TravJHAData link;
    TravOHAData open;
    TravRHAData radial;
    TravRNHAData free;
    VTravData* all[] = {&closed, &link, &open, &radial, &free};
    for (VTravData* e : all) {
        e->name = "外周";
        for (int k = 0; k < e->Desc().knownNum; ++k) {
            e->known[k] = Pt(k == 0 ? "基準" : "B2", 1.5 * (k + 1), -2.25, TRAVPT_X | TRAVPT_Y);
            e->known[k].ptNo = 7 + k;
            e->known[k].angle = 12.5; // only a free station's references store it (their distance)
        }
        e->precision = 4321.5;
        e->flags = 0x81;
        TravObsRec* r = Sight("点1", 0.75, 123.25, 1.5, TRAVOBS_INPUT | TRAVOBS_CALC);
        r->ptNo = 3;
        r->x = 10.125;
        r->y = -20.5;
        r->dist = 123.0;
        r->dirAngle = 0.5;
        e->AddRec(r);
        e->AddRec(new TravObsRec);
    }
    const auto expected = [](VTravData& e) {
        const VTravDesc& d = e.Desc();
        Bytes b;
        b.I32(1);
        if (d.hasPrecision) b.F64(e.precision);
        b.U8(e.flags);
        for (int k = 0; k < d.knownNum; ++k) b.Known(e.known[k], d.freeStation);
        b.I32(e.GetNum());
        for (int i = 0; i < e.GetNum(); ++i) b.Row(*e.Rec(i), d.rowForm == VTRAV_ROWS_AZIMUTH);
        return b.v;
    };
    const unsigned int ids[] = {272, 273, 274, 275, 276};
    for (int t = 0; t < 5; ++t) {
        VTravData& e = *all[t];
        SCOPED_TRACE(ids[t]);
        EXPECT_EQ(e.GetID(), ids[t]);
        const std::vector<unsigned char> b = Block(e);
        EXPECT_EQ(b, expected(e));
        // The new row's zenith is a horizontal sight.
        double zenith = 0;
        std::memcpy(&zenith, b.data() + b.size() - 1 - (t < 2 ? 5 : 4) * 8, 8);
        EXPECT_EQ(zenith, kPi / 2);

        VCParts rec;
        ASSERT_EQ(e.SetVGdbRecCalcData(&rec), 1);
        EXPECT_EQ(Text(rec.GetName()), "外周");
        std::unique_ptr<VTravData> back(static_cast<VTravData*>(nullptr));
        switch (t) {
        case 0: back = std::make_unique<TravCHAData>(); break;
        case 1: back = std::make_unique<TravJHAData>(); break;
        case 2: back = std::make_unique<TravOHAData>(); break;
        case 3: back = std::make_unique<TravRHAData>(); break;
        default: back = std::make_unique<TravRNHAData>(); break;
        }
        ASSERT_EQ(back->GetVGdbRecCalcData(&rec), 1);
        EXPECT_EQ(Block(*back), b);
        EXPECT_EQ(Text(back->name), "外周");

        std::vector<unsigned char> other = b;
        other[0] = 2;
        VCParts r2;
        r2.SetUserData("計算DATA", other.data(), static_cast<DWORD>(other.size()));
        EXPECT_EQ(back->GetVGdbRecCalcData(&r2), 0);
        EXPECT_EQ(back->GetNum(), 2);
        for (size_t cut : {size_t(3), size_t(20), b.size() - 1}) {
            VCParts r3;
            r3.SetUserData("計算DATA", b.data(), static_cast<DWORD>(cut));
            TravRHAData fresh;
            VTravData& into = t == 3 ? static_cast<VTravData&>(fresh) : *back;
            const int before = into.GetNum();
            EXPECT_EQ(into.GetVGdbRecCalcData(&r3), 0) << cut;
            EXPECT_EQ(into.GetNum(), before);
        }
        VCParts none;
        EXPECT_EQ(back->GetVGdbRecCalcData(&none), 0);
    }
}

// The plug-in's entry: every command answers the frame's operations, and the 3D viewer's
// operation gives null for each of them.
TEST(TravHACalc, EntryAnswersNoViewerExport)
{
    TravRHAData stored;
    stored.AddRec(Sight("P", 0, 1));
    VCParts rec;
    stored.SetVGdbRecCalcData(&rec);
    for (UINT command = 1; command <= 5; ++command) {
        VSurvCompEntry3DPrm prm;
        prm.rec = &rec;
        EXPECT_EQ(VTravHACmdEntry(nullptr, command, VSURVCOMP_ENTRY_3D, reinterpret_cast<LPARAM>(&prm)), nullptr);
        EXPECT_EQ(prm.written, 0) << command;
    }
    EXPECT_EQ(VTravHACmdEntry(nullptr, 6, 0, 0), nullptr);
}

// The figure: a known station whose name no row shares carries its own mark under the tag the
// dialog selects the known row by; its reference line runs due north, no longer than the first
// leg; each computed leg carries its row's tag.
TEST(TravHACalc, FigureParts)
{
    TravCHAData e;
    e.known[0] = Pt("K", 0, 0);
    e.AddRec(Sight("A", 0, 3));
    e.AddRec(Sight("B", kPi / 2, 4));
    e.AddRec(Sight("C", 4.068887871591405, 5));
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    const VCalcFig fig = VTravFigureParts(e.Desc(), e.known, e.flags, e.CopyRows(), 1.0);
    int knownMarks = 0, north = 0;
    std::vector<int> legTags;
    for (const VCalcFigPart& p : fig.parts) {
        if (p.kind == VCALCFIG_POINT && p.tag == VTRAVFIG_KNOWN_TAG) ++knownMarks;
        if (p.kind == VCALCFIG_LINE && p.item == VCMDCALCPRINT_LINE2) {
            ++north;
            EXPECT_EQ(p.p2.y, p.p1.y);
            EXPECT_NEAR(p.p2.x - p.p1.x, 3.0, 1e-12); // five marks, cut to the first leg
        }
        if (p.kind == VCALCFIG_LINE && p.item != VCMDCALCPRINT_LINE2) legTags.push_back(p.tag);
    }
    EXPECT_EQ(knownMarks, 1);
    EXPECT_EQ(north, 1);
    EXPECT_EQ(legTags, (std::vector<int>{0, 1, 2}));
    // Named like row 0, the station is marked by that row only.
    e.known[0].name = "A";
    const VCalcFig same = VTravFigureParts(e.Desc(), e.known, e.flags, e.CopyRows(), 1.0);
    for (const VCalcFigPart& p : same.parts) EXPECT_NE(p.tag, VTRAVFIG_KNOWN_TAG);
}

// A sight due north corrected by a negative share of the angular misclosure points a little west
// of north: its direction is kept, shown and written as 359°59′…, never as a negative angle.
TEST(TravHACalc, DirectionsStayWithinAFullTurn)
{
    VSurvCompDoc d;
    TravCHAData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    const double err = 60.0 / 206264.806;
    e.known[0] = Pt("K", 0, 0);
    e.AddRec(Sight("P1", 0.0, 100));
    e.AddRec(Sight("P2", kPi / 2, 100));
    e.AddRec(Sight("P3", kPi, 100));
    e.AddRec(Sight("K", 3 * kPi / 2 + err, 100));
    e.AddRec(new TravObsRec);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    bool turned = false;
    for (int i = 0; i < 4; ++i) {
        const TravObsRec& r = *e.Rec(i);
        EXPECT_GE(r.dirAngle, 0.0) << i;
        EXPECT_LT(r.dirAngle, 2 * kPi) << i;
        const CString text = VCalcFieldNumText(e, VCalcFieldKind::Direction, r.dirAngle);
        EXPECT_NE(text.Left(1), CString("-")) << i << " " << text.GetString();
        if (r.dirAngle > kPi * 1.9) turned = true;
    }
    EXPECT_TRUE(turned);
    const std::string csv = travreport::Csv(e);
    EXPECT_NE(csv.find("," + Text(VCalcFieldNumText(e, VCalcFieldKind::Direction, e.Rec(0)->dirAngle)) + "\r\n"),
              std::string::npos)
        << csv;
    EXPECT_EQ(Text(VCalcFieldNumText(e, VCalcFieldKind::Direction, e.Rec(0)->dirAngle)).rfind("359.59", 0), 0u);
    // A direction the display rounds up to a full turn shows as 0.
    EXPECT_EQ(VTravShownDirection(&d.man, 2 * kPi - 1e-12), 0.0);
    EXPECT_DOUBLE_EQ(VTravShownDirection(&d.man, -0.001), 2 * kPi - 0.001);
}
