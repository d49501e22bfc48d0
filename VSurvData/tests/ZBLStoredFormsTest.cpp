// The stored forms of the two latitude/longitude conversions kept byte for byte: an element with
// every stored field set writes the bytes of the fixture, and reading them back writes them again.

#include "VSurvCompBlockFixture.h"
#include "ZBLXYData.h"
#include "ZXYBLData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Distinct exact values in every field, so that a field moved or left out changes the bytes.
void FillHeader(ZBLBase& e, double* v)
{
    e.Name = "緯度経度";
    e.CalcFlag = 0x01;
    e.Datum = 0;
    e.KeiNo = 0;
    e.B0 = *v += 0.125;
    e.L0 = *v += 0.125;
    e.M0 = *v += 0.125;
    e.Reserved = 0x5a;
}

template <class E> vblockfixture::Block Check(E& e) { return vblockfixture::RoundTrip(e); }

} // namespace

TEST(ZBLStoredForms, BothConversionsKeepTheirBytesAndReadThemBack)
{
    double v = 0.0;
    auto next = [&v] { return v += 1.25; };
    ZBLXYData bl;
    FillHeader(bl, &v);
    for (int k = 0; k < 2; ++k) {
        ZBLXYRec* r = bl.AddRec();
        r->B = next();
        r->L = next();
        r->Gamma = next();
        r->PtNo = 10 + k;
        r->PtName.Format("点%d", k);
        r->X = next();
        r->Y = next();
        r->H = next();
        r->Flag = static_cast<BYTE>(0x13 + k);
    }
    ZXYBLData xy;
    FillHeader(xy, &v);
    for (int k = 0; k < 2; ++k) {
        ZXYBLRec* r = xy.AddRec();
        r->PtNo = 20 + k;
        r->PtName.Format("XY%d", k);
        r->X = next();
        r->Y = next();
        r->B = next();
        r->L = next();
        r->Gamma = next();
        r->Flag = static_cast<BYTE>(0x11 + k);
    }
    std::vector<std::pair<std::string, vblockfixture::Block>> blocks;
    blocks.emplace_back("blxy", Check(bl));
    blocks.emplace_back("xybl", Check(xy));
    vblockfixture::Check(ALVANE_TEST_DATA "/zbl_blocks.txt", blocks);
}

// Each row table states every stored position once, and a row with an empty name keeps the size
// the stored blocks were always checked against.
TEST(ZBLStoredForms, EachRowTableStatesEveryStoredPositionOnce)
{
    EXPECT_TRUE(ZBLXYRec::Table().Complete());
    EXPECT_TRUE(ZXYBLRec::Table().Complete());
    EXPECT_EQ(VCalcFieldsMinBytes(ZBLXYRec::Table()), 57u);
    EXPECT_EQ(VCalcFieldsMinBytes(ZXYBLRec::Table()), 49u);
}
