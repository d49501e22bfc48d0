// The stored forms of the eight intersection calculations kept byte for byte: an element with
// every stored field set writes the bytes of the fixture, and reading them back writes them again.

#include "CrossCC2Data.h"
#include "CrossCCData.h"
#include "CrossCloData.h"
#include "CrossLine2Data.h"
#include "CrossLineData.h"
#include "VSurvCompBlockFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Distinct exact values in every field, so that a field moved or left out changes the bytes.
struct Filler {
    double v = 0.0;
    int k = 0;
    double Next() { return v += 1.25; }
    void Row(CrossPtRec& r)
    {
        r.number = 10 + k;
        r.name.Format("点%d", k);
        r.X = Next();
        r.Y = Next();
        r.radius = Next();
        r.flags = static_cast<BYTE>(0x11 + k++);
    }
    void Row(CrossLinePtRec& r)
    {
        r.number = 10 + k;
        r.name.Format("点%d", k);
        r.x = Next();
        r.y = Next();
        r.value = Next();
        r.angle = Next();
        r.flags = static_cast<BYTE>(0x11 + k++);
    }
    template <class R> void Chain(VCrossChain<R>& rows)
    {
        rows.Get(2 * rows.GroupSize() - 1);
        for (R& r : rows.Rows()) Row(r);
    }
};

template <class E, class F> vblockfixture::Block Check(F fill)
{
    E e;
    Filler f;
    e.title = "交点一";
    fill(e, f);
    return vblockfixture::RoundTrip(e);
}

auto kFixed = [](auto& e, Filler& f) {
    for (auto& r : e.rows) f.Row(r);
};
auto kClothoid = [](VCrossCloData& e, Filler& f) {
    e.curveLength = f.Next();
    e.flags = 0x43;
    for (auto& r : e.rows) f.Row(r);
};
auto kChain = [](auto& e, Filler& f) {
    e.calcFlag = 0x01;
    f.Chain(e.rows);
};

} // namespace

TEST(CrossStoredForms, EveryIntersectionFormKeepsItsBytesAndReadsThemBack)
{
    std::vector<std::pair<std::string, vblockfixture::Block>> blocks;
    blocks.emplace_back("ll", Check<CrossLLData>(kFixed));
    blocks.emplace_back("lc", Check<CrossLCData>(kFixed));
    blocks.emplace_back("cc", Check<CrossCCData>(kFixed));
    blocks.emplace_back("clol", Check<CrossCloLData>(kClothoid));
    blocks.emplace_back("cloc", Check<CrossCloCData>(kClothoid));
    blocks.emplace_back("ll2", Check<CrossLL2Data>([](CrossLL2Data& e, Filler& f) {
                            for (int i = 0; i < e.HeadNum(); ++i) f.Row(e.Head()[i]);
                            kChain(e, f);
                        }));
    blocks.emplace_back("lc2", Check<CrossLC2Data>([](CrossLC2Data& e, Filler& f) {
                            for (int i = 0; i < e.HeadNum(); ++i) f.Row(e.Head()[i]);
                            kChain(e, f);
                        }));
    blocks.emplace_back("cc2", Check<CrossCC2Data>([](CrossCC2Data& e, Filler& f) {
                            f.Row(e.base);
                            kChain(e, f);
                        }));
    vblockfixture::Check(ALVANE_TEST_DATA "/cross_blocks.txt", blocks);
}

// The row kinds' and the clothoid element's tables hold every stored position once, and each
// command's column over a line row's value or direction is the field the row stores there.
TEST(CrossStoredForms, TablesStateEachStoredPositionOnce)
{
    EXPECT_TRUE(VCrossPtTable().Complete());
    EXPECT_TRUE(VCrossLinePtTable().Complete());
    EXPECT_TRUE(VCrossCloHeadTable().Complete());
    for (VCrossCol c : {VCrossCol::Angle, VCrossCol::Radius, VCrossCol::Dist, VCrossCol::CloA, VCrossCol::CloAR}) {
        const VCalcField<CrossLinePtRec>& f = VCrossLineField(c);
        const VCalcField<CrossLinePtRec>* stored = VCrossLinePtTable().Stored(f.at);
        ASSERT_NE(stored, nullptr) << f.title;
        EXPECT_EQ(stored->dbl, f.dbl) << f.title;
        EXPECT_EQ(stored->kind, f.kind) << f.title;
    }
}
