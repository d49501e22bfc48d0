// The records of the list-shaped area calculations: section areas and earthwork volumes in one
// group and in several (whose blank rows carry subtotals), Heron's triangles, the six-division
// solids (also typed only), the three-side method in plan and with heights, each also long enough to run over pages.

#include "AreaData.h"
#include "AreaTestRows.h"
#include "CorpusRecords.h"
#include "MenSData.h"
#include "MenSZData.h"

namespace corpus {

namespace {

template <class E> void Rows(E& e, std::vector<typename E::RowType> rows)
{
    e.name = "区間1";
    e.rows = std::move(rows);
    e.rows.emplace_back();
    e.Compute();
}

// The rows as they stand, the last group left open.
template <class E> void Open(E& e, std::vector<typename E::RowType> rows)
{
    e.name = "区間1";
    e.rows = std::move(rows);
    e.Compute();
}

std::vector<DanRow> DanGroups(bool several)
{
    std::vector<DanRow> v = {Dan("No.0", 0, 12.5, 3.25), Dan("No.1", 20, 10.75, 4.5), Dan("No.1+10", 10, 8, 0)};
    if (several) {
        v.emplace_back();
        for (const DanRow& r : {Dan("No.5", 0, 1, 2), Dan("No.6", 20, 0, 6.5), Dan("No.7", 20, 3, 3)}) v.push_back(r);
    }
    return v;
}

std::vector<DanRow> DanLong()
{
    std::vector<DanRow> v;
    for (int i = 0; i < 70; ++i) {
        CString n;
        n.Format("No.%d", i);
        v.push_back(Dan(n, i ? 20 : 0, 5.0 + (i % 7), 2.0 + (i % 5) * 0.5));
    }
    return v;
}

// A blank row before any station (a break row that closes nothing), one group closed by the only
// subtotal, whose sum in one column (the cut, else the fill) is the widest text there, and an
// open group below the datum that takes the total back down.
std::vector<DanRow> DanLoneWidest(bool cut)
{
    const auto v = [cut](double a) { return std::pair<double, double>{cut ? a : 0.0, cut ? 0.0 : a}; };
    std::vector<DanRow> rows = {DanRow()};
    rows.push_back(Dan("No.0", 0, v(300).first, v(300).second));
    rows.push_back(Dan("No.1", 20, v(300).first, v(300).second));
    rows.push_back(Dan("No.2", 20, v(300).first, v(300).second));
    rows.emplace_back();
    for (int i = 0; i < 12; ++i) {
        CString n;
        n.Format("No.%d", i + 5);
        rows.push_back(Dan(n, i ? 20 : 0, v(-49.95).first, v(-49.95).second));
    }
    return rows;
}

MenHRow Heron(const char* n, double a, double b, double c)
{
    MenHRow r;
    r.name = n;
    r.sideA = a, r.sideB = b, r.sideC = c;
    r.flags = MenHRow::DATA;
    return r;
}

RokuRow Solid(const char* n, double a, double b, double c, double d, double h)
{
    RokuRow r;
    r.name = n;
    r.sideA = a, r.sideB = b, r.sideC = c, r.sideD = d, r.height = h;
    r.flags = RokuRow::DATA;
    return r;
}

void ThreeSides(MenSData& e, int n)
{
    e.name = "地番12";
    for (int i = 0; i < n; ++i) {
        MenSRow* r = e.AddRec();
        const double pts[3][2] = {{0.0 + i, 0}, {30.0 + i, 2}, {12.0 + i, 18.5 + (i % 3)}};
        for (int j = 0; j < 3; ++j) {
            r->name[j].Format("P%d", 2 * i + j + 1);
            r->x[j] = pts[j][0];
            r->y[j] = pts[j][1];
        }
        r->flags = MENSROW_DATA;
    }
    // A triangle without a base stays uncomputed.
    MenSRow* flat = e.AddRec();
    flat->name[0] = flat->name[1] = "Z";
    flat->name[2] = "Z2";
    flat->x[2] = 5;
    flat->flags = MENSROW_DATA;
    e.AddRec();
    e.Compute();
}

void Faces(MenSZData& e, int n)
{
    e.Name = "法面1";
    for (int i = 0; i < n; ++i) {
        MenSZRec* r = e.AddRec();
        r->Name.Format("F%d", i + 1);
        const double pts[3][3] = {{0.0 + i, 0, 10}, {4.0 + i, 0, 10.5}, {2.0 + i, 3, 14}};
        for (int j = 0; j < 3; ++j) {
            r->PtName[j].Format("Q%d", 3 * i + j + 1);
            r->X[j] = pts[j][0];
            r->Y[j] = pts[j][1];
            r->H[j] = pts[j][2];
        }
        r->Flag = MENSZREC_DATA;
    }
    e.AddRec();
    e.Compute();
}

} // namespace

Family AreaListFamily()
{
    Family f;
    f.push_back(Make<DanData>("empty"));
    f.push_back(Make<DanData>("one-group", [](DanData& e) { Rows(e, DanGroups(false)); }));
    f.push_back(Make<DanData>("groups", [](DanData& e) { Rows(e, DanGroups(true)); }));
    f.push_back(Make<DanData>("long", [](DanData& e) { Rows(e, DanLong()); }));
    f.push_back(Make<DanData>("lone-subtotal-cut", [](DanData& e) { Open(e, DanLoneWidest(true)); }));
    f.push_back(Make<DanData>("lone-subtotal-fill", [](DanData& e) { Open(e, DanLoneWidest(false)); }));
    f.push_back(Make<DoryoData>("empty"));
    f.push_back(Make<DoryoData>("one-group", [](DoryoData& e) { Rows(e, DanGroups(false)); }));
    f.push_back(Make<DoryoData>("groups", [](DoryoData& e) { Rows(e, DanGroups(true)); }));
    f.push_back(Make<DoryoData>("lone-subtotal-cut", [](DoryoData& e) { Open(e, DanLoneWidest(true)); }));
    f.push_back(Make<DoryoData>("lone-subtotal-fill", [](DoryoData& e) { Open(e, DanLoneWidest(false)); }));
    // A station typed after the calculation, with its distance: not computed.
    f.push_back(Make<DoryoData>("typed-after", [](DoryoData& e) {
        Rows(e, DanGroups(false));
        e.rows.push_back(Dan("No.2", 20, 4, 1));
    }));
    f.push_back(Make<MenHData>("empty"));
    f.push_back(Make<MenHData>("one-group", [](MenHData& e) {
        Rows(e, {Heron("T1", 3, 4, 5), Heron("T2", 10, 12.5, 8.25), Heron("T3", 3, 4, 9)});
    }));
    f.push_back(Make<MenHData>("groups", [](MenHData& e) {
        Rows(e, {Heron("T1", 3, 4, 5), Heron("T2", 10, 12.5, 8.25), MenHRow(), Heron("U1", 20, 20, 20)});
    }));
    f.push_back(Make<RokuData>("empty"));
    f.push_back(Make<RokuData>("one-group", [](RokuData& e) {
        Rows(e, {Solid("R1", 2, 3, 2.5, 3.5, 6), Solid("R2", 10, 4, 8, 4, 12.25)});
    }));
    f.push_back(Make<RokuData>("not-computed", [](RokuData& e) {
        e.name = "区間2";
        e.rows = {Solid("R1", 2, 3, 2.5, 3.5, 6)};
    }));
    f.push_back(Make<RokuData>("groups", [](RokuData& e) {
        Rows(e,
             {Solid("R1", 2, 3, 2.5, 3.5, 6), RokuRow(), Solid("R2", 10, 4, 8, 4, 12.25), Solid("R3", 0, 4, 8, 4, 1)});
    }));
    // A blank row first, the only subtotal the widest volume, solids below it of negative height.
    f.push_back(Make<RokuData>("lone-subtotal", [](RokuData& e) {
        Open(e,
             {RokuRow(), Solid("R1", 40, 50, 45, 55, 27), Solid("R2", 40, 50, 45, 55, 27), RokuRow(),
              Solid("R3", 40, 50, 45, 55, -4.4), Solid("R4", 40, 50, 45, 55, -4.4), Solid("R5", 40, 50, 45, 55, -4.4)});
    }));
    f.push_back(Make<MenSData>("empty"));
    f.push_back(Make<MenSData>("triangles", [](MenSData& e) { ThreeSides(e, 3); }));
    f.push_back(Make<MenSData>("long", [](MenSData& e) { ThreeSides(e, 40); }));
    f.push_back(Make<MenSZData>("empty"));
    f.push_back(Make<MenSZData>("faces", [](MenSZData& e) { Faces(e, 3); }));
    f.push_back(Make<MenSZData>("long", [](MenSZData& e) { Faces(e, 40); }));
    // A face whose first two points coincide stays uncomputed between two computed ones.
    f.push_back(Make<MenSZData>("not-computed", [](MenSZData& e) {
        Faces(e, 2);
        MenSZRec* last = e.Rec(1);
        last->X[1] = last->X[0];
        last->Y[1] = last->Y[0];
        last->H[1] = last->H[0];
        MenSZRec* more = e.AddRec();
        *more = *e.Rec(0);
        more->Name = "F3";
        e.Compute();
    }));
    return f;
}

} // namespace corpus
