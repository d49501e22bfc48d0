// The records of the small calculations: the eccentric station and target corrections (the
// target's also typed only), the resection on either side, levelling by EDM computed and stale,
// and the triangle solution in every row mode, with subtotals, with a row not in use, with rows it
// cannot solve, and in its first stored form.

#include "CMemFile.h"
#include "CorpusRecords.h"
#include "MiscData.h"
#include "MiscTri.h"
#include "VFileFields.h"

namespace corpus {

namespace {

HensinKRec KRow(const char* name, const double (&v)[HENSINK_FIELDS], BYTE flags = MISC_ROW_USED)
{
    HensinKRec r;
    r.name = name;
    for (int i = 0; i < HENSINK_FIELDS; ++i) r.v[i] = v[i];
    r.flags = flags;
    return r;
}

void Station(HensinKData& e, bool compute = true)
{
    e.title = "偏心1";
    e.rows = {KRow("P1", {0.7, 100, 1.2, 150, 1.2, 0.5, 2}), HensinKRec(),
              KRow("P,3", {0.25, 80.5, 2.5, 120.25, 3.0, 1.25, 0.75}), KRow("", {0, 0, 0, 0, 0, 0, 0}, 0)};
    if (compute) e.Compute();
}

void Target(HensinMData& e, bool compute = true)
{
    e.title = "偏心2";
    HensinMRec t;
    t.name = "T1";
    t.v[HENSINM_DIST] = 350.5, t.v[HENSINM_ECC_ANG] = 0.5, t.v[HENSINM_ECC_DIST] = 4;
    t.flags = MISC_ROW_USED;
    HensinMRec u = t;
    u.name = "T2";
    u.v[HENSINM_DIST] = 3;
    e.rows = {t, HensinMRec(), u};
    if (compute) e.Compute();
}

void Resection(KouhoData& e, BYTE side, bool solve = true)
{
    e.title = "後方1";
    e.side = side;
    e.rows[KOUHO_A] = {1, "A", 0, 0, 80, KOUHO_ROW_SET};
    e.rows[KOUHO_B] = {2, "B", 100, 0, 60, KOUHO_ROW_SET};
    e.rows[KOUHO_P].name = "P";
    if (solve) e.CalcStation();
}

void Levels(SuijunData& e)
{
    e.title = "水準1";
    e.prism = 1.5;
    SuijunRec a, b, c;
    a.name = "A", a.angle = 1.0471975511965976, a.dist = 10, a.elevation = 100, a.flags = MISC_ROW_USED;
    b.name = "B", b.angle = 1.0471975511965976, b.dist = 20, b.flags = MISC_ROW_USED | MISC_ROW_FORE;
    c.name = "B", c.angle = 1.5707963267948966, c.dist = 7, c.flags = MISC_ROW_USED;
    e.rows = {a, SuijunRec(), b, c};
    e.Compute();
}

TriRec Tri(BYTE mode, const char* name, double a, double b, double c, double A, double B, double C)
{
    TriRec r;
    r.mode = mode;
    r.name = name;
    r.sideA = a, r.sideB = b, r.sideC = c, r.angA = A, r.angB = B, r.angC = C;
    r.flags = MISC_ROW_USED;
    return r;
}

void Triangles(TriData& e)
{
    e.title = "三角1";
    TriRec sub;
    sub.mode = TRI_SUBTOTAL;
    e.rows = {Tri(TRI_SSS, "T1", 3, 4, 5, 0, 0, 0),
              Tri(TRI_SAS, "T2", 0, 10, 12, 0.9, 0, 0),
              Tri(TRI_ASA, "T3", 8, 0, 0, 0, 0.5, 0.75),
              sub,
              Tri(TRI_SSS, "U1", 1, 1, 5, 0, 0, 0),
              Tri(TRI_SSS, "U2", 20, 20, 20, 0, 0, 0),
              sub};
    e.Compute();
}

// The first form kept no row modes.
void TrianglesV1(std::vector<BYTE>& b, TriData& e)
{
    CMemFile f;
    VFileFieldWriter w{&f};
    std::int32_t v = 1;
    w.Int(v);
    TriStored::Fields(static_cast<const TriStored&>(e), w, 1);
    b = f.Bytes();
}

} // namespace

Family MiscFamily()
{
    Family f;
    f.push_back(Make<HensinKData>("empty"));
    f.push_back(Make<HensinKData>("computed", [](HensinKData& e) { Station(e); }));
    f.push_back(Make<HensinKData>("not-computed", [](HensinKData& e) { Station(e, false); }));
    f.push_back(Make<HensinMData>("empty"));
    f.push_back(Make<HensinMData>("computed", [](HensinMData& e) { Target(e); }));
    f.push_back(Make<HensinMData>("not-computed", [](HensinMData& e) { Target(e, false); }));
    f.push_back(Make<KouhoData>("empty"));
    f.push_back(Make<KouhoData>("right", [](KouhoData& e) { Resection(e, 0); }));
    f.push_back(Make<KouhoData>("left", [](KouhoData& e) { Resection(e, KOUHO_SIDE_LEFT); }));
    // A and B given, the station not yet solved.
    f.push_back(Make<KouhoData>("no-station", [](KouhoData& e) { Resection(e, 0, false); }));
    f.push_back(Make<SuijunData>("empty"));
    f.push_back(Make<SuijunData>("computed", Levels));
    f.push_back(Make<SuijunData>("stale", [](SuijunData& e) {
        Levels(e);
        e.Invalidate();
    }));
    f.push_back(Make<TriData>("empty"));
    f.push_back(Make<TriData>("modes", Triangles));
    // A row inserted above the first and left as it came, its mode alone: not in use (below a
    // solved triangle the calculation would take it for a subtotal).
    f.push_back(Make<TriData>("row-not-in-use", [](TriData& e) {
        Triangles(e);
        TriRec inserted;
        inserted.mode = TRI_SAS;
        e.rows.insert(e.rows.begin(), inserted);
        e.Compute();
    }));
    f.push_back(Make<TriData>("unsolved", [](TriData& e) {
        e.title = "三角2";
        e.rows = {Tri(TRI_ASA, "V1", 8, 0, 0, 0, 2.0, 2.0), Tri(TRI_SAS, "V2", 0, 10, 0, 0, 0, 0.5),
                  Tri(TRI_SSS, "V3", 1, 2, 8, 0, 0, 0)};
        e.Compute();
    }));
    f.push_back(Older<TriData>("version1", Triangles, TrianglesV1));
    return f;
}

} // namespace corpus
