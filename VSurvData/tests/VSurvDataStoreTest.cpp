// The stored "計算DATA" blocks of the four records: the exact bytes, byte-for-byte rewrites after a
// reload, every version a reader accepts, and damaged blocks that fail without creating rows.

#include "MenZData.h"
#include "MenZRData.h"
#include "SDistData.h"
#include "SMenData.h"
#include "TRIPolyData.h"
#include "VSurvDataTestUtil.h"

#include <functional>

using namespace vsurvdatatest;

namespace {

// Writes records into the stored block of a work object and compares the bytes with blocks put
// together by hand or with a second writing after a reload. The fill functions give each kind rows
// with varied values, and Kinds ties a factory to the matching fill so that the reload and damage
// tests can run the same steps over all kinds. Damaged input is made from a good block by cutting
// or altering a copy of it. A record's name travels as the name of the work object and not inside
// the block, which is why the tests look at it separately.
std::unique_ptr<VCParts> Work(UINT id) { return std::unique_ptr<VCParts>(VCadCreateCalcWork(id)); }

// Serves both area kinds through their common base. Row 1 gets a radius and the large-arc flag,
// but the straight-sided layout has no place for a radius, so there only the flag survives a
// reload.
void FillMen(MenZBase& e)
{
    e.Name = "地番1";
    e.Info = "情報\r\n二行目";
    for (int i = 0; i < 5; ++i) {
        MenZRRec* r = e.AddRec();
        // The row has already been added, so row 3 stays in the list with its default values and
        // must be stored and counted like the others.
        if (i == 3) continue;
        r->PtNo = i + 1;
        r->PtName.Format("P%d", i);
        r->X = i * 1.5;
        r->Y = 10.0 - i;
        r->R = i == 1 ? -7.5 : 0.0;
        r->Flag = MENZREC_POINT | (i == 1 ? MENZREC_LARGE : 0);
    }
    e.ReCalcMen();
}

// The base runs from (0, 0) to (10, 0) and the sides are 6, 7 and 8 against 8, so all three
// triangles can close. Each is solved as soon as it is filled, before the total is taken.
void FillTri(TRIPolyData& e)
{
    e.Name = "三角";
    e.PtName1 = "K1";
    e.PtNo1 = 4;
    e.X2 = 10.0;
    e.PtName2 = "K2";
    for (int i = 0; i < 3; ++i) {
        TRIPolyRec* r = e.AddRec();
        r->Label.Format("T%d", i);
        r->Side1 = 6.0 + i;
        r->Side2 = 8.0;
        r->PtName.Format("A%d", i);
        r->Flag = TRIPOLYREC_LABEL | TRIPOLYREC_SIDE1 | TRIPOLYREC_SIDE2;
        e.ReCalcElm(i);
    }
    e.AddRec();
    // Values other than the defaults, so that a field the block holds but a reload loses would
    // change the rewritten bytes.
    e.CalcFlag = 1;
    e.Reserve = 7;
    e.ReCalcMen();
}

void FillSMen(SMenData& e)
{
    e.Name = "斜面";
    e.MenType = 8;
    // The heights do not lie in one plane: with 1, 2 and 3 at the first three corners, a flat
    // surface would have 2 at the fourth, not 4.
    const double pts[4][3] = {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}};
    for (const auto& p : pts) {
        SMenRec* r = e.AddRec();
        r->X = p[0];
        r->Y = p[1];
        r->H = p[2];
        r->Flag = SMENREC_POINT | SMENREC_HEIGHT;
    }
    // A trailing row without data, which has to survive the reload as well.
    e.AddRec();
    e.Rec(1)->PtName = "S1";
    e.ReCalcMen();
}

void FillSDist(SDistData& e)
{
    e.Name = "距離";
    e.DistType = 3;
    // The first leg is 5 long in plan (3, 4, 5) and level; the second has no plan length at all
    // and only rises by 2.
    const double pts[3][3] = {{0, 0, 0}, {3, 4, 0}, {3, 4, 2}};
    for (const auto& p : pts) {
        SDistRec* r = e.AddRec();
        r->X = p[0];
        r->Y = p[1];
        r->H = p[2];
        r->Flag = SDISTREC_POINT | SDISTREC_HEIGHT;
    }
    e.AddRec();
    e.ReCalcDist();
}

// The element from make is not yet initialised, so a test that needs a document calls Init itself.
// The fill casts without a check and may only be given an element from the make of the same entry.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<VSurvCompElm>()> make;
    std::function<void(VSurvCompElm&)> fill;
    std::int32_t version;
};

const std::vector<Kind>& Kinds()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Kind> k = {
        {"MenZData", [] { return std::make_unique<MenZData>(); },
         [](VSurvCompElm& e) { FillMen(static_cast<MenZBase&>(e)); }, 2},
        {"MenZRData", [] { return std::make_unique<MenZRData>(); },
         [](VSurvCompElm& e) { FillMen(static_cast<MenZBase&>(e)); }, 1},
        {"TRIPolyData", [] { return std::make_unique<TRIPolyData>(); },
         [](VSurvCompElm& e) { FillTri(static_cast<TRIPolyData&>(e)); }, 1},
        {"SMenData", [] { return std::make_unique<SMenData>(); },
         [](VSurvCompElm& e) { FillSMen(static_cast<SMenData&>(e)); }, 1},
        {"SDistData", [] { return std::make_unique<SDistData>(); },
         [](VSurvCompElm& e) { FillSDist(static_cast<SDistData&>(e)); }, 1},
    };
    return k;
}

// One test on the base covers both area kinds. A type not listed here gives -1, which fails the
// damage test's check for 0 rows.
int RowCount(VSurvCompElm& e)
{
    if (auto* m = dynamic_cast<MenZBase*>(&e)) return m->GetRecNum();
    if (auto* t = dynamic_cast<TRIPolyData*>(&e)) return t->GetRecNum();
    if (auto* s = dynamic_cast<SMenData*>(&e)) return s->GetRecNum();
    if (auto* s = dynamic_cast<SDistData*>(&e)) return s->GetRecNum();
    return -1;
}

} // namespace

// The block of a small straight-sided area, field by field as stored.
TEST(VSurvDataStore, MenZDataExactBytes)
{
    MenZData e;
    e.Name = "N";
    e.Info = "i";
    MenZRRec* r = e.AddRec();
    r->PtNo = 3;
    r->PtName = "A";
    r->X = 1.5;
    r->Y = -2.0;
    r->Flag = MENZREC_POINT;
    e.AddRec();
    // Set by hand with no recalculation after it, so the stored area is exactly this number.
    // Writing works here without a document.
    e.Menseki = 12.25;
    auto w = Work(252);
    ASSERT_EQ(e.SetVGdbRecCalcData(w.get()), 1);
    // The name goes to the work object; the bytes below contain only the information text.
    EXPECT_EQ(CString(w->GetName()), CString("N"));
    Bytes want;
    // Version, area, information and row count come first, then number, name, X, Y and flag for
    // each row. The second row was left blank and is still written in full, with zeros and an
    // empty name.
    want.I(2).D(12.25).S("i").I(2).I(3).S("A").D(1.5).D(-2.0).B(1).I(0).S("").D(0).D(0).B(0);
    EXPECT_EQ(Block(w.get()), want.b);
    // The same with a radius before the flag, version 1.
    MenZRData a;
    a.AddRec()->R = 2.5;
    a.Rec(0)->Flag = MENZREC_POINT | MENZREC_LARGE;
    auto wa = Work(293);
    a.SetVGdbRecCalcData(wa.get());
    Bytes wantA;
    // The last byte joins both flags: 1 for the point and 4 for the large arc.
    wantA.I(1).D(0.0).S("").I(1).I(0).S("").D(0).D(0).D(2.5).B(5);
    EXPECT_EQ(Block(wa.get()), wantA.b);
}

// The other three layouts, each from its table.
TEST(VSurvDataStore, TriangleSlopeAndDistanceExactBytes)
{
    TRIPolyData t;
    t.AddRec();
    t.CalcFlag = 1;
    auto w = Work(290);
    t.SetVGdbRecCalcData(w.get());
    Bytes wt;
    wt.I(1).B(1).I(0).S("").D(0).D(0).I(0).S("").D(0).D(0).D(0).B(0).I(1);
    // A fresh triangle row is not all zeros: the two integers after its label start at -1.
    wt.S("").I(-1).I(-1).D(0).D(0).D(0).D(0).D(0).I(0).S("").D(0).D(0).B(0);
    EXPECT_EQ(Block(w.get()), wt.b);

    SMenData s;
    s.AddRec()->PtName = "ab";
    auto ws = Work(267);
    s.SetVGdbRecCalcData(ws.get());
    Bytes wsm;
    wsm.I(1).I(1).I(0).D(0).B(0).I(1).I(0).S("ab").D(0).D(0).D(0).D(0).B(0);
    EXPECT_EQ(Block(ws.get()), wsm.b);
    // The header takes 4 + 4 + 4 + 8 + 1 + 4 = 25 bytes. A row takes 41 with an empty name, since
    // a string is stored as a 4-byte length and its characters; "ab" adds 2, which makes 68 in
    // all.
    EXPECT_EQ(wsm.b.size(), 25u + 41u + 2u);

    SDistData dd;
    dd.AddRec();
    auto wd = Work(268);
    dd.SetVGdbRecCalcData(wd.get());
    Bytes wdd;
    wdd.I(1).I(1).I(0).D(0).B(0).I(1).I(0).S("").D(0).D(0).D(0).D(0).D(0).B(0);
    EXPECT_EQ(Block(wd.get()), wdd.b);
}

// Every record reloads into a fresh element and writes the very same bytes again.
TEST(VSurvDataStore, ReloadRewritesByteForByte)
{
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        VSurvCompDoc d;
        auto a = k.make();
        ASSERT_EQ(a->Init(&d.man, nullptr), 1);
        k.fill(*a);
        auto w = Work(a->GetID());
        ASSERT_EQ(a->SetVGdbRecCalcData(w.get()), 1);
        // Kept as a copy for the comparison at the end, after the block has been read into the
        // second element.
        const std::vector<BYTE> first = Block(w.get());
        auto b = k.make();
        ASSERT_EQ(b->Init(&d.man, nullptr), 1);
        ASSERT_EQ(b->GetVGdbRecCalcData(w.get()), 1);
        EXPECT_EQ(RowCount(*b), RowCount(*a));
        EXPECT_EQ(*b->CalcTitle(), *a->CalcTitle());
        auto w2 = Work(a->GetID());
        ASSERT_EQ(b->SetVGdbRecCalcData(w2.get()), 1);
        EXPECT_EQ(Block(w2.get()), first);
    }
}

// The older straight-sided block without 情報 still reads; the arc record takes only version 1.
TEST(VSurvDataStore, OlderVersionsRead)
{
    Bytes v1;
    // The row count follows the area directly; version 2 has the information text between them.
    v1.I(1).D(50.0).I(1).I(0).S("P").D(1).D(2).B(1);
    auto w = Work(252);
    SetBlock(w.get(), v1.b);
    MenZData e;
    ASSERT_EQ(e.GetVGdbRecCalcData(w.get()), 1);
    EXPECT_EQ(e.GetRecNum(), 1);
    EXPECT_EQ(e.Info, CString());
    EXPECT_DOUBLE_EQ(e.Menseki, 50.0);
    // Its row lands whole and is written again at the current version with an empty 情報.
    auto w1 = Work(252);
    ASSERT_EQ(e.SetVGdbRecCalcData(w1.get()), 1);
    Bytes v1as2;
    v1as2.I(2).D(50.0).S("").I(1).I(0).S("P").D(1).D(2).B(1);
    EXPECT_EQ(Block(w1.get()), v1as2.b);
    MenZRData r;
    Bytes v2;
    // Its fields have the shape of an arc block with no rows, so only the version number differs
    // from what the arc record accepts.
    v2.I(2).D(0).S("").I(0);
    SetBlock(w.get(), v2.b);
    EXPECT_EQ(r.GetVGdbRecCalcData(w.get()), 0);
}

// Cut off anywhere, a count beyond the bytes left, a negative count, another version or no block
// at all: 0, no rows, the element as it was except for its name.
TEST(VSurvDataStore, DamagedBlocksFail)
{
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        VSurvCompDoc d;
        auto a = k.make();
        ASSERT_EQ(a->Init(&d.man, nullptr), 1);
        k.fill(*a);
        auto w = Work(a->GetID());
        w->SetName("記録名");
        a->SetVGdbRecCalcData(w.get());
        const std::vector<BYTE> good = Block(w.get());
        struct Damage {
            const char* what;
            std::function<std::vector<BYTE>(std::vector<BYTE>)> make;
        };
        // The count's offset: after the header fields of each layout.
        std::vector<Damage> damages = {
            {"empty", [](std::vector<BYTE>) { return std::vector<BYTE>(); }},
            {"version only",
             [](std::vector<BYTE> b) {
                 b.resize(4);
                 return b;
             }},
            {"other version",
             [](std::vector<BYTE> b) {
                 // Changes the first byte of the 4-byte version to 9, which none of the kinds
                 // uses, and leaves the rest whole.
                 b[0] = 9;
                 return b;
             }},
            {"last byte cut",
             [](std::vector<BYTE> b) {
                 // Each layout ends with a row's flag byte, so here all fields but the very last
                 // one are complete.
                 b.pop_back();
                 return b;
             }},
        };
        // Steps of 7 do not match the 4 and 8 byte fields, so the cuts at 5, 12, 19 and so on fall
        // at changing places inside them. The bound leaves the cut of a single byte to the entry
        // above.
        for (size_t cut = 5; cut + 1 < good.size(); cut += 7)
            damages.push_back({"cut", [cut](std::vector<BYTE> b) {
                                   // cut is captured by value because the function runs only after
                                   // this loop has ended.
                                   b.resize(cut);
                                   return b;
                               }});
        for (const Damage& dmg : damages) {
            SCOPED_TRACE(dmg.what);
            auto w2 = Work(a->GetID());
            w2->SetName("記録名");
            SetBlock(w2.get(), dmg.make(good));
            auto b = k.make();
            ASSERT_EQ(b->Init(&d.man, nullptr), 1);
            EXPECT_EQ(b->GetVGdbRecCalcData(w2.get()), 0);
            EXPECT_EQ(RowCount(*b), 0);
            // The name is taken from the work object even when the block is refused.
            EXPECT_EQ(*b->CalcTitle(), CString("記録名"));
        }
        // No block at all.
        auto none = Work(a->GetID());
        auto b = k.make();
        EXPECT_EQ(b->GetVGdbRecCalcData(none.get()), 0);
    }
    // Absurd and negative row counts on the smallest layout.
    for (std::int32_t n : {-1, 1000000, 0x7FFFFFFF}) {
        Bytes s;
        s.I(1).I(1).I(0).D(0).B(0).I(n);
        auto w = Work(267);
        SetBlock(w.get(), s.b);
        SMenData e;
        EXPECT_EQ(e.GetVGdbRecCalcData(w.get()), 0) << n;
        EXPECT_EQ(e.GetRecNum(), 0);
    }
}

// Each row table holds every stored position once, so that the walk reaches every stored field.
TEST(VSurvDataStore, EveryRowTableStatesEachStoredPositionOnce)
{
    // The area tables are asked of an element because the two kinds differ by the radius; the
    // other three come from free functions.
    EXPECT_TRUE(MenZData().Fields().Complete());
    EXPECT_TRUE(MenZRData().Fields().Complete());
    EXPECT_TRUE(SDistRecFields().Complete());
    EXPECT_TRUE(SMenRecFields().Complete());
    EXPECT_TRUE(TRIPolyRecFields().Complete());
}
