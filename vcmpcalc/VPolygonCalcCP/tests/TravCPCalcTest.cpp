// The compass traverses: the closing adjustments against one written here from the agreed rule
// (the misclosure spread by station, the area by the shoelace formula), the cases a surveyor
// checks by hand, the free station, and the stored blocks byte for byte.

#include "TravBytes.h"
#include "TravCPTestData.h"
#include "TravCalcCP.h"
#include "TravData.h"
#include "TravFigure.h"
#include "VCadOpsEvent.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompDocFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "VPolygonCalcCPCmds.h"
#include "VPolygonCalcHACmds.h"

using namespace travcp;

namespace {

double Shoelace(const std::vector<double>& x, const std::vector<double>& y)
{
    double s = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        const size_t j = (i + 1) % x.size();
        s += x[i] * y[j] - x[j] * y[i];
    }
    return std::fabs(s) / 2.0;
}

TEST(TravCPCalc, ClosedTraverseOfOurOwn)
{
    TravCCPData e;
    e.known[0] = Pt("K", 0, 0);
    e.AddRec(Sight("P1", 90, 100));
    e.AddRec(Sight("P2", 0, 100));
    e.AddRec(Sight("P3", 270, 100));
    e.AddRec(Sight("K", 180, 100.2));
    e.AddRec(new TravObsRec); // the grid's trailing empty row
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    EXPECT_TRUE(e.IsCalc());
    EXPECT_NEAR(e.closure, 0.2, 1e-9);
    EXPECT_NEAR(e.precision, 2001.0, 1e-6);
    EXPECT_NEAR(e.distTotal, 400.2, 1e-9);
    const double want[4][2] = {{0.05, 100}, {100.1, 100}, {100.15, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(e.Rec(i)->x, want[i][0], 1e-9) << i;
        EXPECT_NEAR(e.Rec(i)->y, want[i][1], 1e-9) << i;
    }
    EXPECT_NEAR(e.Rec(3)->chainX, -0.2, 1e-9);
    EXPECT_NEAR(e.area, 10010.0, 1e-6);
    EXPECT_FALSE(e.Rec(4)->flags & TRAVOBS_CALC);
}

TEST(TravCPCalc, WorkedCases)
{
    { // One or two counted rows close no polygon: too few stations, nothing computed.
        TravCCPData e;
        e.known[0] = Pt("K", 10, 20);
        e.AddRec(Sight("K", 45, 50));
        EXPECT_EQ(e.ReCalc(), VTRAV_NONE);
        e.AddRec(Sight("A", 225, 50));
        EXPECT_EQ(e.ReCalc(), VTRAV_NONE);
        EXPECT_FALSE(e.IsCalc());
        EXPECT_NE(e.StatusText(VTRAV_NONE).Find("3点以上"), -1);
    }
    { // An exact closure stores 0 (shown 1/∞).
        TravCCPData e;
        e.known[0] = Pt("K", 0, 0);
        e.AddRec(Sight("A", 0, 100));
        e.AddRec(Sight("B", 90, 100));
        e.AddRec(Sight("C", 180, 100));
        e.AddRec(Sight("K", 270, 100));
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        EXPECT_NEAR(e.closure, 0, 1e-9);
        EXPECT_EQ(e.precision, 0.0);
        EXPECT_EQ(Text(VTravPrecisionText(nullptr, 0.0, true)), "∞");
    }
    { // No rows, or only an empty one: nothing computed, not valid.
        TravCCPData e;
        e.flags |= TRAV_FLAG_CALC;
        e.AddRec(new TravObsRec);
        EXPECT_EQ(e.ReCalc(), VTRAV_NONE);
        EXPECT_FALSE(e.IsCalc());
    }
    { // Link: three rows north of 100 to (200.3, 0.4); N counts the legs only.
        TravJCPData e;
        e.known[0] = Pt("S", 0, 0);
        e.known[1] = Pt("E", 200.3, 0.4);
        e.AddRec(Sight("S", 0, 100));
        e.AddRec(Sight("T1", 0, 100));
        e.AddRec(Sight("E", 0, 100));
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        EXPECT_NEAR(e.Rec(2)->chainX, 200, 1e-9);
        EXPECT_NEAR(e.closure, 0.5, 1e-9);
        EXPECT_NEAR(e.Rec(1)->x, 100.15, 1e-9);
        EXPECT_NEAR(e.Rec(1)->y, 0.2, 1e-9);
        EXPECT_NEAR(e.Rec(2)->x, 200.3, 1e-9);
        EXPECT_NEAR(e.Rec(2)->y, 0.4, 1e-9);
        EXPECT_NEAR(e.precision, 400, 1e-6);
        EXPECT_NEAR(e.distTotal, 200, 1e-9);
        // The end row without observation is not counted: the traverse ends on T1.
        e.Rec(2)->flags = 0;
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        EXPECT_NEAR(e.Rec(1)->x, 200.3, 1e-9);
        EXPECT_FALSE(e.Rec(2)->flags & TRAVOBS_CALC);
        // One counted row is too few.
        e.DelRec(1);
        EXPECT_EQ(e.ReCalc(), VTRAV_NONE);
        EXPECT_FALSE(e.IsCalc());
    }
    { // The open sights: B from A, C from A, D from C.
        TravOCPData e;
        e.known[0] = Pt("O", 0, 0);
        e.AddRec(Sight("A", 90, 10));
        TravObsRec* b = Sight("B", 0, 10, 30, TRAVOBS_INPUT | TRAVOBS_SIDE);
        e.AddRec(b);
        e.AddRec(Sight("C", 0, 20));
        e.AddRec(Sight("D", 90, 5, 0, TRAVOBS_INPUT | TRAVOBS_SIDE));
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        EXPECT_NEAR(e.Rec(0)->x, 0, 1e-9);
        EXPECT_NEAR(e.Rec(0)->y, 10, 1e-12);
        EXPECT_NEAR(e.Rec(1)->dist, 5 * std::sqrt(3.0), 1e-9);
        EXPECT_NEAR(e.Rec(1)->dh, 5, 1e-9);
        EXPECT_NEAR(e.Rec(1)->x, 5 * std::sqrt(3.0), 1e-9);
        EXPECT_NEAR(e.Rec(1)->y, 10, 1e-9);
        EXPECT_NEAR(e.Rec(2)->x, 20, 1e-9);
        EXPECT_NEAR(e.Rec(2)->y, 10, 1e-9);
        EXPECT_NEAR(e.Rec(3)->x, 20, 1e-9);
        EXPECT_NEAR(e.Rec(3)->y, 15, 1e-9);
    }
    { // Radial: every point from the station; a row not observed is not computed.
        TravRCPData e;
        e.known[0] = Pt("K", 100, 200);
        e.AddRec(Sight("P", 450, 10, -90));
        e.AddRec(Sight("Q", 0, 0, 0, 0));
        e.AddRec(Sight("R", -90, 10));
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        EXPECT_NEAR(e.Rec(0)->dh, -10, 1e-9);
        EXPECT_NEAR(e.Rec(0)->y, 200, 1e-9);
        EXPECT_FALSE(e.Rec(1)->flags & TRAVOBS_CALC);
        EXPECT_NEAR(e.Rec(2)->y, 190, 1e-9);
    }
}

TEST(TravCPCalc, FreeStation)
{
    TravRNCPData e;
    e.known[0] = Pt("A", 0, 0);
    e.known[1] = Pt("B", 100, 0);
    e.known[0].flags = e.known[1].flags = TRAVPT_GIVEN;
    e.known[0].angle = e.known[1].angle = 60;
    e.flags = TRAV_FLAG_LEFT;
    ASSERT_TRUE(e.PlaceStation());
    EXPECT_NEAR(e.known[2].x, 50, 1e-9);
    EXPECT_NEAR(e.known[2].y, -std::sqrt(60.0 * 60 - 50 * 50), 1e-9);
    e.flags = 0;
    ASSERT_TRUE(e.PlaceStation());
    EXPECT_NEAR(e.known[2].y, std::sqrt(60.0 * 60 - 50 * 50), 1e-9);
    e.known[0].angle = e.known[1].angle = 50;
    for (BYTE side : {BYTE(0), TRAV_FLAG_LEFT}) {
        e.flags = side;
        ASSERT_TRUE(e.PlaceStation());
        EXPECT_NEAR(e.known[2].x, 50, 1e-6);
        EXPECT_NEAR(e.known[2].y, 0, 1e-6);
    }
    // The sight π/2, 30°, 100 from the station (0, 0).
    e.known[2].x = e.known[2].y = 0;
    e.AddRec(Sight("P", kPi / 2, 100, 30));
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    EXPECT_NEAR(e.Rec(0)->dist, 86.60254037844386, 1e-9);
    EXPECT_NEAR(e.Rec(0)->dh, 50.0, 1e-9);
    EXPECT_NEAR(e.Rec(0)->y, 86.60254037844386, 1e-9);
    EXPECT_NEAR(e.Rec(0)->x, 0, 1e-9);
    // References on one spot fix no station: nothing is computed.
    e.known[1].x = 0;
    EXPECT_FALSE(e.PlaceStation());
    EXPECT_EQ(e.ReCalc(), VTRAV_NOSTATION);
    EXPECT_FALSE(e.IsCalc());
    EXPECT_FALSE(CString(VTravStatusText(VTRAV_NOSTATION)).IsEmpty());
}

// Random loops and links, adjusted here by the agreed distribution; areas by the shoelace formula.
TEST(TravCPCalc, AgreesWithTheReferenceAdjustment)
{
    std::mt19937 rng(69);
    std::uniform_real_distribution<double> az(0.0, 360.0), len(1.0, 500.0), elev(-60.0, 60.0), start(-5e4, 5e4);
    for (int t = 0; t < 300; ++t) {
        const bool loop = t % 2 == 0;
        // A loop closes a polygon of three stations at least, a link runs between two.
        const int n = loop ? 3 + static_cast<int>(rng() % 11) : 2 + static_cast<int>(rng() % 12);
        std::unique_ptr<VTravData> e;
        if (loop)
            e = std::make_unique<TravCCPData>();
        else
            e = std::make_unique<TravJCPData>();
        e->known[0] = Pt("S", start(rng), start(rng));
        e->known[1] = Pt("E", start(rng), start(rng));
        std::vector<double> a, s, v;
        for (int i = 0; i < n; ++i) {
            a.push_back(az(rng));
            s.push_back(len(rng));
            v.push_back(elev(rng));
            e->AddRec(Sight(("T" + std::to_string(i)).c_str(), a[i], s[i], v[i]));
        }
        if (!loop) e->known[1] = Pt("E", e->known[0].x + start(rng) / 50, e->known[0].y + start(rng) / 50);
        SCOPED_TRACE(t);
        ASSERT_EQ(e->ReCalc(), VTRAV_OK);
        // The reference.
        const double d2r = kPi / 180.0;
        std::vector<double> x(n), y(n), h(n);
        double px = e->known[0].x, py = e->known[0].y, sum = 0;
        for (int i = 0; i < n; ++i) {
            h[i] = s[i] * std::cos(v[i] * d2r);
            if (loop) {
                px += h[i] * std::cos(a[i] * d2r);
                py += h[i] * std::sin(a[i] * d2r);
                sum += h[i];
            } else if (i > 0) {
                px += h[i - 1] * std::cos(a[i - 1] * d2r);
                py += h[i - 1] * std::sin(a[i - 1] * d2r);
                sum += h[i - 1];
            }
            x[i] = px;
            y[i] = py;
        }
        const double ex = loop ? e->known[0].x : e->known[1].x, ey = loop ? e->known[0].y : e->known[1].y;
        const int shares = loop ? n : n - 1;
        const double dx = (ex - x[n - 1]) / shares, dy = (ey - y[n - 1]) / shares;
        for (int i = 0; i < n; ++i) {
            const int j = loop ? i + 1 : i;
            x[i] += dx * j;
            y[i] += dy * j;
            EXPECT_NEAR(e->Rec(i)->x, x[i], 1e-6) << i;
            EXPECT_NEAR(e->Rec(i)->y, y[i], 1e-6) << i;
        }
        const double closure = std::hypot(dx, dy) * shares;
        EXPECT_NEAR(e->closure, closure, 1e-6);
        EXPECT_NEAR(e->precision / (sum / closure), 1.0, 1e-6);
        if (loop) {
            EXPECT_NEAR(e->area, Shoelace(x, y), 1e-6 * std::max(1.0, e->area));
        }
    }
}

using travbytes::Bytes;

TEST(TravCPCalc, StoredBlocksByteForByte)
{
    TravCCPData closed;
    TravJCPData link;
    TravOCPData open;
    TravRCPData radial;
    TravRNCPData free;
    VTravData* all[] = {&closed, &link, &open, &radial, &free};
    const unsigned int ids[] = {277, 278, 279, 287, 288};
    for (int t = 0; t < 5; ++t) {
        VTravData& e = *all[t];
        const VTravDesc& d = e.Desc();
        SCOPED_TRACE(ids[t]);
        EXPECT_EQ(e.GetID(), ids[t]);
        if (t < 2) {
            EXPECT_EQ(Text(e.header[5]), "コンパス測量データリスト");
        }
        EXPECT_EQ(e.flags, t == 0 ? 0x82 : t == 1 ? 0x80 : 0);
        e.name = "外周";
        for (int t2 = 0; t2 < 10; ++t2) e.header[t2].Format("見出%d", t2);
        e.precision = 4321.5;
        e.closure = 0.25;
        e.distTotal = 1080.5;
        e.area = 7777.75;
        e.flags |= 0x01;
        for (int k = 0; k < d.knownNum; ++k) {
            e.known[k] = Pt(k == 0 ? "基準" : "B2", 1.5 * (k + 1), -2.25);
            e.known[k].ptNo = 7 + k;
            e.known[k].angle = 12.5;
        }
        TravObsRec* r = Sight("点1", 33.5, 123.25, 4.5, TRAVOBS_INPUT | TRAVOBS_CALC);
        r->ptNo = 3;
        r->chainX = 1;
        r->chainY = 2;
        r->x = 10.125;
        r->y = -20.5;
        r->dist = 123.0;
        r->dh = 9.5;
        r->dirAngle = t == 4 ? 33.5 : 33.5 * kPi / 180.0 + 1e-15;
        e.AddRec(r);
        e.AddRec(new TravObsRec);

        Bytes b;
        b.I32(1);
        if (t < 2) {
            b.F64(e.precision).F64(e.closure).F64(e.distTotal);
            if (t == 0) b.F64(e.area);
            for (const CString& h : e.header) b.Str(h);
        }
        b.U8(e.flags);
        for (int k = 0; k < d.knownNum; ++k) {
            const TravPtRec& p = e.known[k];
            b.I32(p.ptNo).Str(p.name).F64(p.x).F64(p.y);
            if (t == 4) b.F64(p.angle);
            b.U8(p.flags);
        }
        b.I32(e.GetNum());
        for (int i = 0; i < e.GetNum(); ++i) {
            const TravObsRec& q = *e.Rec(i);
            b.I32(q.ptNo).Str(q.name).F64(q.hAngle).F64(q.slope).F64(q.elev);
            if (t < 2)
                b.F64(q.chainX).F64(q.chainY).F64(q.x).F64(q.y).F64(q.dist).F64(q.dh).F64(q.dirAngle);
            else
                b.F64(q.x).F64(q.y).F64(q.dist).F64(q.dh);
            b.U8(q.flags);
        }
        const std::vector<unsigned char> block = Block(e);
        EXPECT_EQ(block, b.v);

        VCParts rec;
        ASSERT_EQ(e.SetVGdbRecCalcData(&rec), 1);
        EXPECT_EQ(Text(rec.GetName()), "外周");
        std::unique_ptr<VTravData> back;
        switch (t) {
        case 0: back = std::make_unique<TravCCPData>(); break;
        case 1: back = std::make_unique<TravJCPData>(); break;
        case 2: back = std::make_unique<TravOCPData>(); break;
        case 3: back = std::make_unique<TravRCPData>(); break;
        default: back = std::make_unique<TravRNCPData>(); break;
        }
        ASSERT_EQ(back->GetVGdbRecCalcData(&rec), 1);
        EXPECT_EQ(Block(*back), block);
        EXPECT_NEAR(back->Rec(0)->dirAngle, r->dirAngle, 1e-12);

        std::vector<unsigned char> other = block;
        other[0] = 2;
        VCParts r2;
        r2.SetUserData("計算DATA", other.data(), static_cast<DWORD>(other.size()));
        EXPECT_EQ(back->GetVGdbRecCalcData(&r2), 0);
        for (size_t cut : {size_t(3), size_t(20), block.size() - 1}) {
            VCParts r3;
            r3.SetUserData("計算DATA", block.data(), static_cast<DWORD>(cut));
            EXPECT_EQ(back->GetVGdbRecCalcData(&r3), 0) << cut;
            EXPECT_EQ(back->GetNum(), 2);
        }
    }
}

// Both traverse plug-ins' entries give null for the 3D viewer's operation on every command: the
// compass and azimuth traverses have no heights to show there.
TEST(TravCPCalc, EntryAnswersNoViewerExport)
{
    VSurvCompDoc doc;
    TravRCPData stored;
    stored.AddRec(Sight("P", 0, 1));
    VCParts rec;
    stored.SetVGdbRecCalcData(&rec);
    for (auto entry : {VTravCPCmdEntry, VTravHACmdEntry})
        for (UINT command = 1; command <= 5; ++command) {
            VSurvCompEntry3DPrm prm;
            prm.rec = &rec;
            EXPECT_EQ(entry(nullptr, command, VSURVCOMP_ENTRY_3D, reinterpret_cast<LPARAM>(&prm)), nullptr);
            EXPECT_EQ(prm.written, 0) << command;
            // A bare element of each command is made (operation 31).
            VSurvCompEntryElmPrm made;
            entry(&doc.man, command, VSURVCOMP_ENTRY_CREATEELM, reinterpret_cast<LPARAM>(&made));
            EXPECT_NE(made.elm, nullptr) << command;
            delete made.elm;
        }
    EXPECT_EQ(VTravCPCmdEntry(nullptr, 6, 0, 0), nullptr);
}

} // namespace

namespace {

const VCalcFigPart* KnownPart(const VCalcFig& fig)
{
    for (const VCalcFigPart& p : fig.parts)
        if (p.kind == VCALCFIG_POINT && p.tag == VTRAVFIG_KNOWN_TAG) return &p;
    return nullptr;
}

} // namespace

// The closed traverse's figure: the known point under the tag the dialog marks it by, its north
// line no longer than the first leg, a leg to each computed station; in print the known point's
// name is written once when the last station carries it, and its mark only while nothing is
// computed.
TEST(TravCPCalc, ClosedFigureParts)
{
    TravCCPData e;
    e.known[0] = Pt("K", 0, 0);
    VCalcFig fig = VTravFigureParts(e.Desc(), e.known, e.flags, e.CopyRows(), 1.0);
    ASSERT_NE(KnownPart(fig), nullptr);
    EXPECT_TRUE(KnownPart(fig)->printMark);
    EXPECT_TRUE(KnownPart(fig)->printName);

    e.AddRec(Sight("P1", 90, 3));
    e.AddRec(Sight("P2", 0, 100));
    e.AddRec(Sight("K", 270, 3));
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    fig = VTravFigureParts(e.Desc(), e.known, e.flags, e.CopyRows(), 1.0);
    const VCalcFigPart* k = KnownPart(fig);
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(k->printMark);
    EXPECT_FALSE(k->printName);
    int legs = 0;
    double north = -1;
    for (const VCalcFigPart& p : fig.parts) {
        if (p.kind != VCALCFIG_LINE) continue;
        if (p.tag == VCALCFIG_NOTAG) north = p.p2.x - p.p1.x;
        if (p.tag >= 0 && p.tag < 3) ++legs;
    }
    EXPECT_EQ(legs, 3);
    EXPECT_NEAR(north, 3, 1e-9); // the first leg is shorter than five marks
    e.Rec(2)->name = "K2";
    fig = VTravFigureParts(e.Desc(), e.known, e.flags, e.CopyRows(), 1.0);
    EXPECT_TRUE(KnownPart(fig)->printName);
    // A first row named as the known point stands for it: no part of its own.
    e.Rec(0)->name = "K";
    fig = VTravFigureParts(e.Desc(), e.known, e.flags, e.CopyRows(), 1.0);
    EXPECT_EQ(KnownPart(fig), nullptr);
}

// Random free stations (fixed seed) over every direction of A→B, distances that cross, touch or
// miss: the station is the test's own circle intersection on the side asked for, and a station
// the element leaves unfixed is one the test finds no intersection for either.
TEST(TravCPCalc, RandomFreeStations)
{
    std::mt19937 rng(690);
    std::uniform_real_distribution<double> pos(-1000.0, 1000.0), frac(0.05, 1.5), az(-360.0, 720.0);
    int solved = 0, unsolved = 0;
    for (int t = 0; t < 600; ++t) {
        TravRNCPData e;
        e.known[0] = Pt("A", pos(rng), pos(rng));
        e.known[1] = Pt("B", pos(rng), pos(rng));
        e.known[0].flags = e.known[1].flags = TRAVPT_GIVEN;
        const double ax = e.known[0].x, ay = e.known[0].y, bx = e.known[1].x, by = e.known[1].y;
        const double d = std::hypot(bx - ax, by - ay);
        const double ra = d * frac(rng), rb = d * frac(rng);
        e.known[0].angle = ra;
        e.known[1].angle = rb;
        const bool left = t % 2 == 1;
        e.flags = left ? TRAV_FLAG_LEFT : 0;
        const double along = (ra * ra - rb * rb + d * d) / (2 * d);
        const double h2 = ra * ra - along * along;
        SCOPED_TRACE(t);
        if (!e.PlaceStation()) {
            EXPECT_LT(h2, 1e-6 * d * d) << "the element found no station where the circles meet";
            EXPECT_EQ(e.ReCalc(), VTRAV_NOSTATION);
            ++unsolved;
            continue;
        }
        ASSERT_GT(h2, -1e-6 * d * d);
        const double h = std::sqrt(std::max(0.0, h2));
        const double ux = (bx - ax) / d, uy = (by - ay) / d;
        // Two candidates; 左 is the one with a negative cross product (B − A) × (P − A).
        double best = 1e300;
        for (int s : {-1, 1}) {
            const double px = ax + along * ux - s * h * uy, py = ay + along * uy + s * h * ux;
            const double cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
            if (h > 1e-3 && (cross < 0) != left) continue;
            best = std::min(best, std::hypot(px - e.known[2].x, py - e.known[2].y));
        }
        EXPECT_LT(best, 1e-6 * std::max(1.0, d));
        // A sight from it, in radians, reduced as every compass sight.
        const double a = az(rng) * kPi / 180.0;
        e.AddRec(Sight("P", a, 50, 20));
        ASSERT_EQ(e.ReCalc(), VTRAV_OK);
        const double hd = 50 * std::cos(20 * kPi / 180.0);
        EXPECT_NEAR(e.Rec(0)->x, e.known[2].x + hd * std::cos(a), 1e-6);
        EXPECT_NEAR(e.Rec(0)->y, e.known[2].y + hd * std::sin(a), 1e-6);
        ++solved;
    }
    EXPECT_GT(solved, 100);
    EXPECT_GT(unsolved, 50);
}
