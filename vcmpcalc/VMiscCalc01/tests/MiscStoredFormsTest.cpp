// The stored forms of the small calculations kept byte for byte: an element with every stored
// field set writes the bytes of the fixture, and reading them back writes them again.

#include "MiscData.h"
#include "MiscTri.h"
#include "VSurvCompBlockFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Callers name E and let F be deduced; fill receives the new element and two generators, the first
// for doubles and the second for bytes.
template <class E, class F> vblockfixture::Block Check(F fill)
{
    E e;
    e.title = "計算一";
    // Both counters start afresh in each call, so one calculation's values don't depend on which
    // others ran before it.
    double v = 0.0;
    int k = 0;
    // Successive calls give 1.25, 2.5, 3.75 and 0x11, 0x12, 0x13, so two swapped fields change the
    // bytes. An extra or reordered call in a fill shifts the values after it, and the block no
    // longer matches the fixture.
    fill(
        e, [&v] { return v += 1.25; }, [&k] { return static_cast<BYTE>(0x11 + k++); });
    return vblockfixture::RoundTrip(e);
}

} // namespace

// The eccentric corrections' rows: a name and every value of the row, then the flags.
template <class E> vblockfixture::Block ValueRows()
{
    return Check<E>([](E& e, auto d, auto b) {
        e.rows.resize(3);
        int i = 0;
        for (auto& r : e.rows) {
            r.name.Format("点%d", i++);
            // The loop follows the array's own length, which lets one fill serve both row types.
            for (double& v : r.v) v = d();
            r.flags = b();
        }
    });
}

TEST(MiscStoredForms, EveryCalculationKeepsItsBytesAndReadsThemBack)
{
    std::vector<std::pair<std::string, vblockfixture::Block>> blocks;
    blocks.emplace_back("hensink", ValueRows<HensinKData>());
    blocks.emplace_back("hensinm", ValueRows<HensinMData>());
    blocks.emplace_back("tri", Check<TriData>([](TriData& e, auto d, auto b) {
                            e.total = d();
                            e.rows.resize(4);
                            int i = 0;
                            for (TriRec& r : e.rows) {
                                // The mode has to be taken before the name's i++; the four rows
                                // get modes 0 to 3.
                                r.mode = static_cast<BYTE>(i % 4);
                                r.name.Format("区%d", i++);
                                // The list's order decides which value each field gets: total took
                                // 1.25, so the first row runs from sideA 2.5 to area 10.
                                for (double* x : {&r.sideA, &r.sideB, &r.sideC, &r.angA, &r.angB, &r.angC, &r.area})
                                    *x = d();
                                r.flags = b();
                            }
                        }));
    blocks.emplace_back("kouho", Check<KouhoData>([](KouhoData& e, auto d, auto b) {
                            e.side = 0x01;
                            int i = 0;
                            // No resize here, unlike the other fills: the loop takes the rows the
                            // element already has.
                            for (KouhoRec& r : e.rows) {
                                r.number = 10 + i;
                                r.name.Format("点%d", i++);
                                r.x = d();
                                r.y = d();
                                r.dist = d();
                                r.flags = b();
                            }
                        }));
    blocks.emplace_back(
        "suijun", Check<SuijunData>([](SuijunData& e, auto d, auto b) {
            e.state = 0x01;
            e.prism = d();
            // This takes 0x11, so the first row's flags are 0x12.
            e.reserved = b();
            e.rows.resize(3);
            int i = 0;
            for (SuijunRec& r : e.rows) {
                r.name.Format("点%d", i++);
                for (double* x : {&r.angle, &r.dist, &r.height, &r.backsight, &r.foresight, &r.elevation}) *x = d();
                r.flags = b();
            }
        }));
    vblockfixture::Check(ALVANE_TEST_DATA "/misc_blocks.txt", blocks);
}

// Every row table holds each stored position once; the triangle's version 1 ends before the mode.
TEST(MiscStoredForms, EveryTableStatesEachStoredPositionOnce)
{
    EXPECT_TRUE(HensinKData::Table().Complete());
    EXPECT_TRUE(HensinMData::Table().Complete());
    // The null pointer only selects the overload by its row type; there is no row behind it.
    EXPECT_TRUE(VMiscFieldsOf(static_cast<const KouhoRec*>(nullptr)).Complete());
    EXPECT_TRUE(VMiscFieldsOf(static_cast<const SuijunRec*>(nullptr)).Complete());
    EXPECT_TRUE(VTriFields(1).Complete());
    EXPECT_TRUE(VTriFields(2).Complete());
    EXPECT_EQ(VTriFields(1).Stored(9), nullptr);
}
