// The stored forms of the three stake calculations kept byte for byte: an element with every
// stored field set writes the bytes of the fixture, and reading them back writes them again.

#include "KuiData.h"
#include "VSurvCompBlockFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Distinct exact values in every field, so that a field moved or left out changes the bytes.
void Fill(VKuiData& e, double* v)
{
    // Steps of 1.25 are exact in binary, so no value carries rounding. The total lives in the
    // caller's variable and keeps growing after Fill returns.
    auto next = [v] { return *v += 1.25; };
    e.title = "杭一";
    e.status = 0x81;
    // The order of the next() calls fixes the values: interval gets 1.25, calc 2.5, leftWidth
    // 3.75, rightWidth 5. Swapping two calls changes the bytes written.
    e.interval = next();
    e.calc = next();
    e.leftWidth = next();
    e.rightWidth = next();
    e.dir = 0x01;
    // k runs on through all three loops without a reset, so names and numbers differ from one list
    // to the next.
    int k = 0;
    for (KuiFixPt& p : e.fix) {
        p.number = 10 + k;
        p.name.Format("固定%d", k);
        p.reserved = 40 + k;
        p.station.Format("%d+5", k);
        p.x = next();
        p.y = next();
        p.angle = next();
        // The increment sits in the last use of k, so one pass sees one value: the first gives
        // number 10, station "0+5" and flags 0x11.
        p.flags = static_cast<BYTE>(0x11 + k++);
    }
    e.rows.resize(2);
    for (KuiStakeRow& r : e.rows) {
        // The remainder keeps kind within 0 to 2 however far k has run.
        r.kind = static_cast<BYTE>(k % 3);
        r.number = 100 + k;
        r.name.Format("杭%d", k);
        r.reserved = 200 + k;
        r.station.Format("%d", k);
        r.x = next();
        r.y = next();
        r.dist = next();
        r.width = next();
        r.angle = next();
        r.flags = static_cast<BYTE>(0x21 + k++);
    }
    e.extras.resize(2);
    for (KuiExtraRow& r : e.extras) {
        r.name.Format("追加%d", k);
        r.station.Format("%d+1", k);
        r.dist = next();
        r.flags = static_cast<BYTE>(0x90 + k++);
    }
}

template <class E> vblockfixture::Block Check(void (*more)(E&, double*))
{
    E e;
    double v = 0.0;
    Fill(e, &v);
    // The type's own fields continue from the total Fill left in v, so they repeat none of its
    // doubles.
    more(e, &v);
    return vblockfixture::RoundTrip(e);
}

} // namespace

TEST(KuiStoredForms, EveryStakeFormKeepsItsBytesAndReadsThemBack)
{
    std::vector<std::pair<std::string, vblockfixture::Block>> blocks;
    // The element type is spelled out because it can't be deduced from a lambda, and the lambda
    // must capture nothing to convert to the function pointer.
    blocks.emplace_back("circle", Check<KuiAData>([](KuiAData& e, double* v) { e.radius = *v += 1.25; }));
    blocks.emplace_back("line", Check<KuiLData>([](KuiLData& e, double*) { e.reserved = 0x5c; }));
    blocks.emplace_back("clothoid", Check<KuiCData>([](KuiCData& e, double* v) {
                            e.angle = *v += 1.25;
                            e.a1 = *v += 1.25;
                            e.rmin = *v += 1.25;
                            e.a2 = *v += 1.25;
                            e.reserved = 0x5d;
                        }));
    vblockfixture::Check(ALVANE_TEST_DATA "/kui_blocks.txt", blocks);
}

TEST(KuiStoredForms, EveryTableStatesEachStoredPositionOnce)
{
    EXPECT_TRUE(VKuiStakeTable().Complete());
    EXPECT_TRUE(VKuiPrmFields().Complete());
    EXPECT_TRUE(VKuiCircleFields().Complete());
    EXPECT_TRUE(VKuiClothoidFields().Complete());
    // The table is built separately for each flag value, and the streamed flag tells which one
    // failed.
    for (bool withStation : {false, true}) EXPECT_TRUE(VKuiExtraTable(withStation).Complete()) << withStation;
}
