// The main/sub and two-point elements: their stored blocks against the bytes of the record form,
// the readers' refusal of other versions and damaged blocks, the transforms against a rotation
// and scale written out here, and the figures of their rows.

#include "../../../VSurvComp/tests/VSurvCompDocFixture.h"

#include "VGeom.h"
#include "ZCoordTestData.h"
#include "ZMat3Data.h"
#include "ZMatData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace zcoordtest;

namespace {

const double kPi = std::acos(-1.0);

void PutPoint(Bytes& b, std::int32_t n, const std::string& s, double x, double y)
{
    PutI32(b, n);
    PutStr(b, s);
    PutF64(b, x);
    PutF64(b, y);
}

Bytes Stored(ZPairData& e)
{
    std::unique_ptr<VCParts> w(VCadCreateCalcWork(e.GetID()));
    EXPECT_EQ(e.SetVGdbRecCalcData(w.get()), 1);
    return DataOf(w.get());
}

// The main/sub maps as a surveyor writes them: the sub axes are the main axes turned by t about
// the origin.
void MainToSub(double x0, double y0, double t, double X, double Y, double* x, double* y)
{
    *x = (X - x0) * std::cos(t) + (Y - y0) * std::sin(t);
    *y = -(X - x0) * std::sin(t) + (Y - y0) * std::cos(t);
}

} // namespace

TEST(ZMatData, BlocksAreTheRecordForm)
{
    EXPECT_TRUE(VCalcFields<ZMatData>(kZMatFields).Complete());
    EXPECT_TRUE(VCalcFields<ZMat3Data>(kZMat3Fields).Complete());
    ZMat1Data m;
    EXPECT_EQ(Stored(m).size(), 34u);
    ZMat3Data t;
    EXPECT_EQ(Stored(t).size(), 140u);

    m.m_CalcFlag = 1;
    m.m_X0 = 100;
    m.m_Y0 = 200;
    m.m_Angle = 0.5;
    m.m_Reserved = 7;
    AddPt(m.m_PtList, "P1", 1, 2, "Q1", 0x11);
    m.m_PtList.Get(0)->number[0] = 4;
    Bytes want;
    PutI32(want, 1);
    PutU8(want, 1);
    PutF64(want, 100);
    PutF64(want, 200);
    PutF64(want, 0.5);
    PutU8(want, 7);
    PutI32(want, 1);
    PutPoint(want, 4, "P1", 1, 2);
    PutPoint(want, 0, "Q1", 0, 0);
    PutU8(want, 0x11);
    EXPECT_EQ(Stored(m), want);

    t.m_X0 = 1;
    t.m_Y0 = 2;
    t.m_Angle = 3;
    t.m_Scale = 4;
    t.Base(1)->name[1] = "T2";
    t.Base(1)->flags = 0x10; // the control rows are stored with flags 0
    AddPt(t.m_PtList, "", 5, 6);
    Bytes w3;
    PutI32(w3, 1);
    PutU8(w3, 0);
    for (double v : {1.0, 2.0, 3.0, 4.0}) PutF64(w3, v);
    PutU8(w3, 0);
    PutPoint(w3, 0, "", 0, 0);
    PutPoint(w3, 0, "", 0, 0);
    PutU8(w3, 0);
    PutPoint(w3, 0, "", 0, 0);
    PutPoint(w3, 0, "T2", 0, 0);
    PutU8(w3, 0);
    PutI32(w3, 1);
    PutPoint(w3, 0, "", 5, 6);
    PutPoint(w3, 0, "", 0, 0);
    PutU8(w3, 0x10);
    EXPECT_EQ(Stored(t), w3);

    // Read back into fresh elements, with the record's name as the title.
    for (ZPairData* src : std::initializer_list<ZPairData*>{&m, &t}) {
        std::unique_ptr<VCParts> work = WorkWith(src->GetID(), Stored(*src), "現場");
        std::unique_ptr<ZPairData> back;
        if (src == &m)
            back = std::make_unique<ZMat1Data>();
        else
            back = std::make_unique<ZMat3Data>();
        ASSERT_EQ(back->GetVGdbRecCalcData(work.get()), 1);
        EXPECT_EQ(back->m_Name, CString("現場"));
        EXPECT_EQ(Stored(*back), Stored(*src));
    }
}

// Another version is refused by all three readers alike (the sub-to-main one too), and so is a
// block cut short anywhere or with a count it cannot hold; the element stays as it was.
TEST(ZMatData, OtherVersionsAndDamageAreRefused)
{
    ZMat2Data m;
    AddPt(m.m_PtList, "P1", 1, 2, "Q1");
    const Bytes good = Stored(m);
    ZMat3Data t;
    AddPt(t.m_PtList, "P1", 1, 2, "Q1");
    const Bytes good3 = Stored(t);
    struct Case {
        unsigned type;
        Bytes bytes;
    };
    std::vector<Case> cases;
    for (unsigned type : {ZMAT1_TYPE, ZMAT2_TYPE}) {
        Bytes v2 = good;
        v2[0] = 2;
        cases.push_back({type, v2});
        for (size_t n = 0; n < good.size(); n += 5) cases.push_back({type, Bytes(good.begin(), good.begin() + n)});
    }
    Bytes v2 = good3;
    v2[0] = 2;
    cases.push_back({ZMAT3_TYPE, v2});
    for (size_t n = 0; n < good3.size(); n += 9) cases.push_back({ZMAT3_TYPE, Bytes(good3.begin(), good3.begin() + n)});
    Bytes huge(good.begin(), good.begin() + 30);
    PutI32(huge, 0x7fffffff);
    cases.push_back({ZMAT1_TYPE, huge});

    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.bytes.size()));
        auto work = WorkWith(c.type, c.bytes, "壊れ");
        ZMat1Data m1;
        ZMat2Data m2;
        ZMat3Data m3;
        ZPairData* pick[] = {&m1, &m2, &m3};
        ZPairData& e = *pick[c.type - ZMAT1_TYPE];
        AddPt(e.m_PtList, "X", 9, 9);
        EXPECT_EQ(e.GetVGdbRecCalcData(work.get()), 0);
        EXPECT_EQ(e.m_PtList.GetNum(), 1);
        EXPECT_TRUE(e.m_Name.IsEmpty());
    }
}

TEST(ZMatData, MainSubExamples)
{
    struct Case {
        double angleDeg;
        double X, Y; // main
        double x, y; // sub
    };
    const Case cases[] = {
        {90, 100, 210, 10, 0},
        {90, 110, 200, 0, -10},
        {180, 110, 210, -10, -10},
        {0, 130, 250, 30, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angleDeg);
        ZMat1Data to;
        ZMat2Data back;
        for (ZMatData* e : std::initializer_list<ZMatData*>{&to, &back}) {
            e->m_X0 = 100;
            e->m_Y0 = 200;
            e->m_Angle = c.angleDeg * kPi / 180.0;
        }
        AddPt(to.m_PtList, "A", c.X, c.Y);
        AddPt(back.m_PtList, "a", c.x, c.y);
        ASSERT_EQ(to.Compute(nullptr), 1);
        ASSERT_EQ(back.Compute(nullptr), 1);
        EXPECT_TRUE(to.IsCalc());
        const ZPtPairRec* r = to.m_PtList.Get(0);
        EXPECT_TRUE(r->IsCalc());
        EXPECT_NEAR(r->X[1], c.x, 1e-9);
        EXPECT_NEAR(r->Y[1], c.y, 1e-9);
        EXPECT_NEAR(back.m_PtList.Get(0)->X[1], c.X, 1e-9);
        EXPECT_NEAR(back.m_PtList.Get(0)->Y[1], c.Y, 1e-9);
    }
}

// Random origins, angles and points: main to sub agrees with the formula above, and sub to main
// takes each result back; a row not in use gets no target.
TEST(ZMatData, MainSubAgreeWithTheRotationOnRandomPoints)
{
    std::mt19937 rng(40);
    std::uniform_real_distribution<double> coord(-50000, 50000), angle(0, 2 * kPi);
    for (int k = 0; k < 20; ++k) {
        ZMat1Data to;
        ZMat2Data back;
        const double x0 = coord(rng), y0 = coord(rng), t = angle(rng);
        to.m_X0 = back.m_X0 = x0;
        to.m_Y0 = back.m_Y0 = y0;
        to.m_Angle = back.m_Angle = t;
        for (int i = 0; i < 10; ++i) AddPt(to.m_PtList, "", coord(rng), coord(rng));
        AddPt(to.m_PtList, "off", 1, 1, "", 0);
        ASSERT_EQ(to.Compute(nullptr), 1);
        for (int i = 0; i < 10; ++i) {
            const ZPtPairRec* r = to.m_PtList.Get(i);
            double x = 0, y = 0;
            MainToSub(x0, y0, t, r->X[0], r->Y[0], &x, &y);
            EXPECT_NEAR(r->X[1], x, 1e-7);
            EXPECT_NEAR(r->Y[1], y, 1e-7);
            AddPt(back.m_PtList, "", r->X[1], r->Y[1]);
        }
        EXPECT_FALSE(to.m_PtList.Get(10)->IsCalc());
        ASSERT_EQ(back.Compute(nullptr), 1);
        for (int i = 0; i < 10; ++i) {
            EXPECT_NEAR(back.m_PtList.Get(i)->X[1], to.m_PtList.Get(i)->X[0], 1e-7);
            EXPECT_NEAR(back.m_PtList.Get(i)->Y[1], to.m_PtList.Get(i)->Y[0], 1e-7);
        }
    }
}

namespace {

void SetBase(ZMat3Data& e, double sx1, double sy1, double tx1, double ty1, double sx2, double sy2, double tx2,
             double ty2)
{
    ZPtPairRec* a = e.Base(0);
    ZPtPairRec* b = e.Base(1);
    a->X[0] = sx1, a->Y[0] = sy1, a->X[1] = tx1, a->Y[1] = ty1;
    b->X[0] = sx2, b->Y[0] = sy2, b->X[1] = tx2, b->Y[1] = ty2;
}

} // namespace

TEST(ZMatData, TwoPointExamples)
{
    ZMat3Data e;
    SetBase(e, 0, 0, 1000, 2000, 100, 0, 1000, 2100);
    AddPt(e.m_PtList, "P", 50, 10, "Q");
    ASSERT_EQ(e.Compute(nullptr), 1);
    EXPECT_NEAR(e.m_Scale, 1.0, 1e-12);
    EXPECT_NEAR(e.m_Angle, kPi / 2, 1e-12);
    EXPECT_NEAR(e.m_X0, 1000, 1e-9);
    EXPECT_NEAR(e.m_Y0, 2000, 1e-9);
    EXPECT_NEAR(e.m_PtList.Get(0)->X[1], 990, 1e-9);
    EXPECT_NEAR(e.m_PtList.Get(0)->Y[1], 2050, 1e-9);

    // The same points on both sides: the identity.
    SetBase(e, 3, 4, 3, 4, 30, -7, 30, -7);
    ASSERT_EQ(e.Compute(nullptr), 1);
    EXPECT_NEAR(e.m_Scale, 1.0, 1e-12);
    EXPECT_EQ(e.m_Angle, 0.0);
    EXPECT_NEAR(e.m_X0, 0, 1e-9);
    EXPECT_NEAR(e.m_Y0, 0, 1e-9);

    // A turn a hair short of a full one is stored as 0.
    const double a = 2 * kPi - 1e-9;
    SetBase(e, 0, 0, 0, 0, 100, 0, 100 * std::cos(a), 100 * std::sin(a));
    ASSERT_EQ(e.Compute(nullptr), 1);
    EXPECT_EQ(e.m_Angle, 0.0);
}

// Two control sources on one spot give no transform: 計算 says so and marks nothing computed.
TEST(ZMatData, CoincidentSourcesGiveNoTransform)
{
    ZMat3Data e;
    SetBase(e, 5, 5, 0, 0, 5, 5, 10, 10);
    AddPt(e.m_PtList, "P", 1, 1, "Q", 0x11);
    e.m_CalcFlag = 1;
    CString why;
    EXPECT_EQ(e.Compute(&why), 0);
    EXPECT_FALSE(why.IsEmpty());
    EXPECT_FALSE(e.IsCalc());
    EXPECT_FALSE(e.m_PtList.Get(0)->IsCalc());
    EXPECT_TRUE(std::isfinite(e.m_Scale));
    EXPECT_TRUE(std::isfinite(e.m_X0));
}

// Random similarity transforms written out here: scale s, turn r and shift (x0, y0); the two
// control points drawn through them give back s, r and the shift, and every point its image.
TEST(ZMatData, TwoPointAgreesWithASimilarityOnRandomPoints)
{
    std::mt19937 rng(212);
    std::uniform_real_distribution<double> coord(-20000, 20000), angle(0, 2 * kPi), scale(0.5, 2.0);
    auto image = [](double s, double r, double x0, double y0, double X, double Y, double* x, double* y) {
        *x = x0 + s * (X * std::cos(r) - Y * std::sin(r));
        *y = y0 + s * (X * std::sin(r) + Y * std::cos(r));
    };
    for (int k = 0; k < 20; ++k) {
        const double s = scale(rng), r = angle(rng), x0 = coord(rng), y0 = coord(rng);
        const double sx1 = coord(rng), sy1 = coord(rng), sx2 = coord(rng), sy2 = coord(rng);
        double tx1, ty1, tx2, ty2;
        image(s, r, x0, y0, sx1, sy1, &tx1, &ty1);
        image(s, r, x0, y0, sx2, sy2, &tx2, &ty2);
        ZMat3Data e;
        SetBase(e, sx1, sy1, tx1, ty1, sx2, sy2, tx2, ty2);
        for (int i = 0; i < 5; ++i) AddPt(e.m_PtList, "", coord(rng), coord(rng));
        ASSERT_EQ(e.Compute(nullptr), 1);
        EXPECT_NEAR(e.m_Scale, s, 1e-9);
        EXPECT_NEAR(std::remainder(e.m_Angle - r, 2 * kPi), 0.0, 1e-9);
        EXPECT_NEAR(e.m_X0, x0, 1e-5);
        EXPECT_NEAR(e.m_Y0, y0, 1e-5);
        for (int i = 0; i < 5; ++i) {
            const ZPtPairRec* p = e.m_PtList.Get(i);
            double x, y;
            image(s, r, x0, y0, p->X[0], p->Y[0], &x, &y);
            EXPECT_NEAR(p->X[1], x, 1e-5);
            EXPECT_NEAR(p->Y[1], y, 1e-5);
        }
    }
}

// The figures: the control points always (four records at the origin for empty rows), the rows
// in use with their targets once computed; names count wherever a row holds them.
TEST(ZMatData, FiguresAndNames)
{
    VSurvCompDoc d;
    ZMat3Data t;
    ASSERT_EQ(t.Init(&d.man, nullptr), 1);
    std::unique_ptr<VCParts> work(VCadCreateCalcWork(ZMAT3_TYPE));
    ASSERT_EQ(t.SetVGdbRecCalcVShape(work.get()), 1);
    EXPECT_EQ(work->GetDataNum(), 4);
    AddPt(t.m_PtList, "N", 1, 1, "M", 0);
    AddPt(t.m_PtList, "P", 1, 1, "Q", 0x10);
    AddPt(t.m_PtList, "R", 1, 1, "S", 0x11);
    ASSERT_EQ(t.SetVGdbRecCalcVShape(work.get()), 1);
    EXPECT_EQ(work->GetDataNum(), 7);
    std::unique_ptr<VGdbRec> print(t.CreateVGdbRecPrintElm(nullptr, 0));
    int marks = 0;
    auto* tbl = dynamic_cast<VGdbTbl*>(print.get());
    ASSERT_NE(tbl, nullptr);
    for (const VGdbRec* r = tbl->TopData(); r; r = tbl->NextData(r)) marks += r->GetTypeNo(0) == 102;
    EXPECT_EQ(marks, 7);
    EXPECT_EQ(t.IsPtName("M"), 1);
    EXPECT_EQ(t.IsPtName(""), 0);
    t.Base(1)->name[1] = "T2";
    EXPECT_EQ(t.IsPtName("T2"), 1);

    ZMat1Data m;
    ASSERT_EQ(m.Init(&d.man, nullptr), 1);
    AddPt(m.m_PtList, "N", 1, 1, "M", 0);
    AddPt(m.m_PtList, "P", 1, 1, "Q", 0x10);
    std::unique_ptr<VCParts> w1(VCadCreateCalcWork(ZMAT1_TYPE));
    ASSERT_EQ(m.SetVGdbRecCalcVShape(w1.get()), 1);
    EXPECT_EQ(w1->GetDataNum(), 1);
    m.Clear();
    EXPECT_EQ(Stored(m).size(), 34u);
    t.Clear();
    EXPECT_EQ(t.m_PairList.GetNum(), 2);
}
