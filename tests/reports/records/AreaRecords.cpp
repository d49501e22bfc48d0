// The records of the calculations kept with the point-file blocks: the coordinate-method areas
// (straight and with arcs), the triangle network, the slope area and slope distance in each mode
// and unit, the cross-section input in each mode and stored form, and the two latitude/longitude
// conversions.

#include "CMemFile.h"
#include "CorpusRecords.h"
#include "MenZData.h"
#include "MenZRData.h"
#include "SDanData.h"
#include "SDistData.h"
#include "SMenData.h"
#include "TRIPolyData.h"
#include "VFileFields.h"
#include "ZBLXYData.h"
#include "ZXYBLData.h"

#include <cmath>

namespace corpus {

namespace {

// One corner row as Corners reads it. When name is null the other fields are not read; r is copied
// with its sign.
struct Corner {
    const char* name; // null: a blank row
    double x, y, r;
};

// Fills through the base class, so the same corners serve both the straight-sided and the arc
// calculation.
void Corners(MenZBase& e, const char* title, std::initializer_list<Corner> rows)
{
    e.Name = title;
    for (const Corner& c : rows) {
        MenZRRec* r = e.AddRec();
        // The record has already been added, so a blank row keeps its place in the list, only
        // without a point flag, and can divide one ring from the next.
        if (!c.name) continue;
        r->PtName = c.name;
        r->X = c.x;
        r->Y = c.y;
        r->R = c.r;
        r->Flag = MENZREC_POINT;
    }
    // Recalculated once, after the last row. A caller that changes a record afterwards has to
    // recalculate again, as the "arc-large" case does.
    e.ReCalcMen();
}

const Corner kBlank{nullptr, 0, 0, 0};

// A parcel of five corners, a second one closed by a blank row each, and a two-corner stub.
void TwoParcels(MenZBase& e, double r)
{
    // r goes to A2 as given and to B3 negated, so a radius of 30 puts both signs into one record,
    // and 0 leaves every corner straight.
    Corners(e, "123-4",
            {{"A1", 0, 0, 0},
             {"A2", 25.5, 3.25, r},
             {"A3", 31, 28.75, 0},
             {"A4", 12.125, 35, 0},
             {"A5", -4, 17, 0},
             kBlank,
             {"B1", 40, 40, 0},
             {"B2", 40, 60, 0},
             {"B3", 55, 60, -r},
             {"B4", 55, 40, 0},
             kBlank,
             {"C1", 70, 0, 0},
             {"C2", 71, 1, 0},
             kBlank});
}

// Only P2, the record at index 1, takes the radius. All sides are 10 long, so an arc over any of
// them needs a radius of at least 5.
void Square(MenZBase& e, double r)
{
    Corners(e, "地番7", {{"P1", 0, 0, 0}, {"P2", 10, 0, r}, {"P3", 10, 10, 0}, {"P4", 0, 10, 0}});
}

// The straight-sided record's first form had no 情報 after the total.
void WithoutInfo(std::vector<BYTE>& b, MenZBase& e)
{
    // Overwrites the first four bytes in place, so the offset used by the cut below still holds.
    PutVersion(b, 1);
    // Takes out four bytes plus the text's length, so an empty Info still loses four bytes. The
    // length comes from e, which must therefore be the element that stored this block.
    Cut(b, 12, 4 + static_cast<size_t>(e.Info.GetLength()));
}

void Triangles(TRIPolyData& e)
{
    e.Name = "三角網1";
    e.PtName1 = "T1";
    e.PtName2 = "T2";
    e.SetTRIPOLYData(0, 0, 30, 0, {{0, 1, 20, 18}, {1, 2, 22, 25}, {-1, -1, 15, 16}, {0, 0, 0, 0}});
    // Runs over however many records the call above made, numbering from 1: the first gets label 1
    // and point Q1.
    for (int i = 0; i < e.GetRecNum(); ++i) {
        e.Rec(i)->Label.Format("%d", i + 1);
        e.Rec(i)->PtName.Format("Q%d", i + 1);
        // Or-ed in, so the flags set with the network data stay.
        e.Rec(i)->Flag |= TRIPOLYREC_LABEL;
    }
}

struct Pt3 {
    const char* name;
    double x, y, h;
    BYTE flag;
};

// R appears in no parameter and cannot be deduced, so callers name both types. Nothing is computed
// here: the caller sets its mode and unit first, then recalculates.
template <class E, class R> void Points(E& e, std::initializer_list<Pt3> rows)
{
    e.Name = "法面A";
    for (const Pt3& p : rows) {
        R* r = e.AddRec();
        r->PtName = p.name;
        r->X = p.x;
        r->Y = p.y;
        r->H = p.h;
        r->Flag = p.flag;
    }
}

// Two parcels, the second subtracted, the first with heights.
void Slopes(SMenData& e, int mode, int unit)
{
    const BYTE pt = SMENREC_POINT | SMENREC_HEIGHT;
    // The UP flag stands on the last point of each parcel. By coordinates alone the first is 20 by
    // 15, so 300, and the second a right triangle with legs 3 and 4, so 6. S5 to S7 lack the
    // height flag, so their 0 is not marked as a height.
    Points<SMenData, SMenRec>(e, {{"S1", 0, 0, 10, pt},
                                  {"S2", 20, 0, 12, pt},
                                  {"S3", 20, 15, 18.5, pt},
                                  {"S4", 0, 15, 16, pt | SMENREC_UP},
                                  {"S5", 5, 5, 0, SMENREC_POINT},
                                  {"S6", 8, 5, 0, SMENREC_POINT},
                                  {"S7", 8, 9, 0, SMENREC_POINT | SMENREC_UP | SMENREC_MINUS}});
    // Mode and unit come before the recalculation, so that the stored results belong to them.
    e.MenMode = mode;
    e.MenType = unit;
    e.ReCalcMen();
}

void Distances(SDistData& e, int mode, int unit)
{
    const BYTE pt = SDISTREC_POINT | SDISTREC_HEIGHT;
    // D1 to D2 is 30 by 40, so 50 in plan, and D2 to D3 adds 60. The second line, marked minus,
    // has no heights and is 25.25 long. D6 stands alone with no UP flag after it.
    Points<SDistData, SDistRec>(e, {{"D1", 0, 0, 5, pt},
                                    {"D2", 30, 40, 9, pt},
                                    {"D3", 30, 100, 9, pt | SDISTREC_UP},
                                    {"D4", -10, 0, 0, SDISTREC_POINT},
                                    {"D5", -10, 25.25, 0, SDISTREC_POINT | SDISTREC_UP | SDISTREC_MINUS},
                                    {"D6", 7, 7, 0, SDISTREC_POINT}});
    e.DistMode = mode;
    e.DistType = unit;
    e.ReCalcDist();
}

// Both sides with a row of every input mode, one of them not computed.
void Section(SDanData& e, BYTE dMode, BYTE hMode)
{
    e.Name = "No.12+5";
    e.DMode = dMode;
    e.HMode = hMode;
    e.GH = 25.3;
    e.BaseH = 20.0;
    e.DL = 15.0;
    // The first value is the input mode, and each mode fills another pair of the four numbers,
    // leaving the rest 0: mode 0 the first two, mode 1 the second and third, mode 2 the first and
    // last, mode 3 the last two.
    const SDanRec left[] = {{0, "L1", 2.5, 0.3, 0, 0, SDANREC_DATA},
                            {1, "L2", 0, 1.2, 4.0, 0, SDANREC_DATA},
                            {2, "L3", 3.0, 0, 0, 12.5, SDANREC_DATA},
                            {3, "L4", 0, 0, 5.0, -8.0, SDANREC_DATA | SDANREC_NOCALC}};
    // The middle row has neither name nor flags, so the right side also holds a row without data
    // between two filled ones.
    const SDanRec right[] = {
        {0, "R1", 1.5, -0.2, 0, 0, SDANREC_DATA}, {0, "", 0, 0, 0, 0, 0}, {3, "R2", 0, 0, 6.5, 20.0, SDANREC_DATA}};
    // The lists own their rows through unique_ptr, so each table row is copied into a new object.
    for (const SDanRec& r : left) e.LData.push_back(std::make_unique<SDanRec>(r));
    for (const SDanRec& r : right) e.RData.push_back(std::make_unique<SDanRec>(r));
    // Both sides are computed last, once the modes, the base values and all rows are in place.
    e.ReCalcAllDataL(0);
    e.ReCalcAllDataR(0);
}

// The section's block in an older stored form, field by field as that form holds it.
void SectionAs(std::vector<BYTE>& b, SDanData& e, std::int32_t v)
{
    CMemFile f;
    VFileFieldWriter w{&f};
    // The version chooses the row's field table too, so header and rows have to be written with
    // the same v.
    const VCalcFields<SDanRec> t = SDanRecFields(v);
    std::int32_t version = v;
    w.Int(version);
    w.Byte(e.Reserved), w.Byte(e.DMode), w.Byte(e.HMode), w.Dbl(e.GH), w.Dbl(e.DL), w.Dbl(e.DLDist);
    w.Dbl(e.DLOff), w.Dbl(e.TOff), w.Dbl(e.CenDist), w.Dbl(e.PosX), w.Dbl(e.PosY), w.Byte(e.HFlag1);
    // A version 1 header ends with HFlag1. For a factor of 500, version 2 writes 1000 / 500 = 2
    // and version 3 writes 500 itself.
    if (v >= 2) {
        // Version 2 held 1000 divided by each factor.
        const double xs = v == 2 ? 1000.0 / e.XScaleA : e.XScaleA, ys = v == 2 ? 1000.0 / e.YScaleA : e.YScaleA;
        w.Dbl(e.CenOff), w.Byte(e.PosMode), w.Dbl(xs), w.Dbl(ys), w.Byte(e.HFlag2), w.Dbl(e.BaseH);
    }
    // Left side first, each with its row count ahead of its rows; an empty side is just a count of
    // 0.
    for (const auto* side : {&e.LData, &e.RData}) {
        w.Int(static_cast<std::int32_t>(side->size()));
        for (const auto& r : *side) VCalcFieldsWalk(*r, w, t);
    }
    // Replaces the whole block, so nothing of what the element stored itself is kept.
    b = f.Bytes();
}

// Radians per degree, with pi taken from acos(-1): 36 degrees become about 0.6283.
const double kDeg = std::acos(-1.0) / 180.0;

void LatLong(ZBLXYData& e, BYTE zone)
{
    e.Name = "基準点";
    e.KeiNo = zone;
    // Zone 0 brings its own origin and scale; for any other zone these three fields are left
    // untouched.
    if (zone == 0) {
        e.B0 = 36 * kDeg;
        e.L0 = 139.8333333 * kDeg;
        e.M0 = 1.0;
    }
    struct Row {
        const char* name;
        double b, l, x, y, gamma, h;
        BYTE flag;
    };
    // K1 has results and a height, K2 results only, and K3 is in use but not calculated, so its
    // results are 0.
    const Row rows[] = {
        {"K1", 35.6581, 139.7414, -38199.1234, -5562.4567, 0.0012, 25.5, ZBLREC_USED | ZBLREC_CALC | ZBLREC_HEIGHT},
        {"K2", 35.71, 139.81, -32467.5, 668.25, -0.0003, 0, ZBLREC_USED | ZBLREC_CALC},
        {"K3", 35.7, 139.8, 0, 0, 0, 0, ZBLREC_USED}};
    for (const Row& r : rows) {
        ZBLXYRec* p = e.AddRec();
        p->PtName = r.name;
        // The table gives latitude and longitude in degrees and the record takes radians; gamma is
        // copied unconverted.
        p->B = r.b * kDeg;
        p->L = r.l * kDeg;
        p->X = r.x;
        p->Y = r.y;
        p->Gamma = r.gamma;
        p->H = r.h;
        p->Flag = r.flag;
    }
    e.AddRec();
    // The results above are typed in and marked as calculated by hand. No calculation is called
    // here, so the record does not follow changes in the projection's arithmetic.
    e.CalcFlag = 1;
}

void Plane(ZXYBLData& e, BYTE datum, BYTE zone = 9)
{
    e.Name = "街区点";
    e.KeiNo = zone;
    e.Datum = datum;
    if (zone == 0) {
        e.B0 = 36 * kDeg;
        e.L0 = 139.8333333 * kDeg;
        e.M0 = 1.0;
    }
    struct Row {
        const char* name;
        double x, y, b, l, gamma;
        BYTE flag;
    };
    // The plane coordinates are the input here, and M2 has no latitude or longitude yet.
    const Row rows[] = {{"M1", -38199.123, -5562.457, 35.6581, 139.7414, 0.0012, ZBLREC_USED | ZBLREC_CALC},
                        {"M2", 1200.5, 300.25, 0, 0, 0, ZBLREC_USED}};
    for (const Row& r : rows) {
        ZXYBLRec* p = e.AddRec();
        p->PtName = r.name;
        p->X = r.x;
        p->Y = r.y;
        p->B = r.b * kDeg;
        p->L = r.l * kDeg;
        p->Gamma = r.gamma;
        p->Flag = r.flag;
    }
    e.CalcFlag = 1;
}

} // namespace

// The order of the cases is the order of the lines in the kept file, so moving one changes the
// comparison. The fillers run only when a case is made, so loop values are captured by copy. Id
// and variant together must be unique.
Family AreaFamily()
{
    Family f;
    f.push_back(Make<MenZData>("empty"));
    f.push_back(Make<MenZData>("one-ring", [](MenZData& e) { Square(e, 0); }));
    f.push_back(Make<MenZData>("rings", [](MenZData& e) { TwoParcels(e, 0); }));
    // The blank row only divides the two rings; none follows the last, and the name is empty.
    f.push_back(Make<MenZData>("one-blank-row", [](MenZData& e) {
        Corners(e, "",
                {{"A", 0, 0, 0},
                 {"B", 10, 0, 0},
                 {"C", 10, 10, 0},
                 kBlank,
                 {"D", 20, 0, 0},
                 {"E", 30, 0, 0},
                 {"F", 30, 10, 0}});
    }));
    f.push_back(Older<MenZData>(
        "version1", [](MenZData& e) { TwoParcels(e, 0); }, WithoutInfo));
    f.push_back(Make<MenZRData>("empty"));
    f.push_back(Make<MenZRData>("no-arcs", [](MenZRData& e) { Square(e, 0); }));
    f.push_back(Make<MenZRData>("arc", [](MenZRData& e) { Square(e, -10); }));
    f.push_back(Make<MenZRData>("arc-large", [](MenZRData& e) {
        Square(e, 8);
        e.Rec(1)->Flag |= MENZREC_LARGE;
        // Square has already calculated without the large flag, so the result must be worked out
        // again.
        e.ReCalcMen();
    }));
    f.push_back(Make<MenZRData>("rings-arcs", [](MenZRData& e) { TwoParcels(e, 30); }));

    f.push_back(Make<TRIPolyData>("empty"));
    f.push_back(Make<TRIPolyData>("network", Triangles));
    // Computed rows without input stand for sub-totals: two are printed.
    f.push_back(Make<TRIPolyData>("sub-totals", [](TRIPolyData& e) {
        Triangles(e);
        // Appended after the network's own rows, with areas 200.5 and 501.25.
        for (int k : {2, 5}) {
            TRIPolyRec* r = e.AddRec();
            r->Menseki = k * 100.25;
            r->Flag = TRIPOLYREC_CALC;
        }
    }));

    f.push_back(Make<SMenData>("empty"));
    for (int mode = 0; mode < 2; ++mode)
        for (int unit = 0; unit <= 10; ++unit) {
            // The plan mode is stored with unit 0 only, which gives 1 + 11 = 12 filled cases.
            if (mode == 0 && unit > 0) continue;
            const std::string v = std::string(mode ? "slope" : "plan") + "-unit" + std::to_string(unit);
            // The case keeps its variant as a std::string, so v may end with this pass of the
            // loop.
            f.push_back(Make<SMenData>(v.c_str(), [mode, unit](SMenData& e) { Slopes(e, mode, unit); }));
        }
    f.push_back(Make<SDistData>("empty"));
    for (int mode = 0; mode < 2; ++mode)
        for (int unit = 0; unit <= 8; ++unit) {
            // As with the slope area, plan has one unit, here giving 1 + 9 = 10 filled cases.
            if (mode == 0 && unit > 0) continue;
            const std::string v = std::string(mode ? "slope" : "plan") + "-unit" + std::to_string(unit);
            f.push_back(Make<SDistData>(v.c_str(), [mode, unit](SDistData& e) { Distances(e, mode, unit); }));
        }

    f.push_back(Make<SDanData>("empty"));
    for (BYTE d = 0; d < 2; ++d)
        for (BYTE h = 0; h < 2; ++h) {
            const std::string v = std::string(d ? "from-centre" : "sections") + (h ? "-differences" : "-elevations");
            // d and h become DMode and HMode: 1 and 0 give "from-centre-elevations".
            f.push_back(Make<SDanData>(v.c_str(), [d, h](SDanData& e) { Section(e, d, h); }));
        }
    f.push_back(Make<SDanData>("ranges", [](SDanData& e) {
        Section(e, 0, 0);
        // Set after Section has computed, and not recomputed here. The two ranges differ, so left
        // and right can be told apart in the record.
        e.LRangeFlag = 1;
        e.LRange = 4.0;
        e.RRangeFlag = 1;
        e.RRange = 2.0;
    }));
    for (std::int32_t v = 1; v <= 3; ++v) {
        const std::string name = "version" + std::to_string(v);
        f.push_back(Older<SDanData>(
            name.c_str(), [](SDanData& e) { Section(e, 0, 1); },
            [v](std::vector<BYTE>& b, SDanData& e) { SectionAs(b, e, v); }));
    }

    f.push_back(Make<ZBLXYData>("empty"));
    f.push_back(Make<ZBLXYData>("zone", [](ZBLXYData& e) { LatLong(e, 9); }));
    f.push_back(Make<ZBLXYData>("free-origin", [](ZBLXYData& e) { LatLong(e, 0); }));
    f.push_back(Make<ZXYBLData>("empty"));
    f.push_back(Make<ZXYBLData>("world", [](ZXYBLData& e) { Plane(e, 1); }));
    f.push_back(Make<ZXYBLData>("tokyo", [](ZXYBLData& e) { Plane(e, 0); }));
    // Datum 1 as in "world", but with zone 0, so Plane fills in the origin itself.
    f.push_back(Make<ZXYBLData>("free-origin", [](ZXYBLData& e) { Plane(e, 1, 0); }));
    return f;
}

} // namespace corpus
