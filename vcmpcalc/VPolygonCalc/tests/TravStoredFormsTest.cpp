// Every stored form of the traverse family kept byte for byte: an element of each description with
// every stored field set writes the bytes of the fixture, and reading them back writes them again.

#include "TravData.h"
#include "TravDesc.h"
#include "VSurvCompBlockFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const VTravDesc& (*const kDescs[])() = {
    VTravDescClosed,  VTravDescLink,     VTravDescOpen,         VTravDescRadial,   VTravDescRadialFree,
    VTravDescInverse, VTravDescChain,    VTravDescInverseFree,  VTravDescClosed3D, VTravDescLink3D,
    VTravDescOpen3D,  VTravDescRadial3D, VTravDescRadialFree3D, VTravDescClosedHA, VTravDescLinkHA,
    VTravDescOpenHA,  VTravDescRadialHA, VTravDescRadialFreeHA, VTravDescClosedCP, VTravDescLinkCP,
    VTravDescOpenCP,  VTravDescRadialCP, VTravDescRadialFreeCP,
};

// Distinct exact values in every field, so that a field moved or left out changes the bytes.
void Fill(VTravData& e)
{
    double v = 0.0;
    auto next = [&v] { return v += 1.25; };
    e.name = "路線一";
    e.precision = next();
    e.closure = next();
    e.distTotal = next();
    e.area = next();
    e.flags = 0xa4;
    for (int t = 0; t < TRAV_HEADER_NUM; ++t) e.header[t].Format("見出し%d", t);
    for (int k = 0; k < 4; ++k) {
        TravPtRec& p = e.known[k];
        p.ptNo = 10 + k;
        p.name.Format("既知%d", k);
        p.x = next();
        p.y = next();
        p.angle = next();
        p.height = next();
        p.flags = static_cast<BYTE>(0x11 + k);
    }
    for (int i = 0; i < 3; ++i) {
        auto r = std::make_unique<TravObsRec>();
        r->ptNo = 100 + i;
        r->name.Format("測点%d", i);
        for (double* d : {&r->hAngle, &r->dist, &r->x, &r->y, &r->dirAngle, &r->slope, &r->zenith, &r->ih, &r->th,
                          &r->height, &r->elev, &r->chainX, &r->chainY, &r->dh})
            *d = next();
        r->flags = static_cast<BYTE>(0x21 + i);
        e.AddRec(r.release());
    }
}

} // namespace

TEST(TravStoredForms, EveryDescriptionKeepsItsBytesAndReadsThemBack)
{
    std::vector<std::pair<std::string, vblockfixture::Block>> blocks;
    for (auto desc : kDescs) {
        VTravData e(desc());
        Fill(e);
        const vblockfixture::Block written = vblockfixture::Written(e);
        ASSERT_FALSE(written.empty()) << desc().id;
        VTravData back(desc());
        EXPECT_EQ(vblockfixture::ReadAndWritten(back, written), written) << desc().id;
        blocks.emplace_back("trav" + std::to_string(desc().id), written);
    }
    vblockfixture::Check(ALVANE_TEST_DATA "/trav_blocks.txt", blocks);
}

// Each description's tables hold every stored position once, so no field is dropped from a row.
TEST(TravStoredForms, EveryTableStatesEachStoredPositionOnce)
{
    for (auto desc : kDescs) {
        EXPECT_TRUE(desc().knownCols.Complete()) << desc().id;
        EXPECT_TRUE(desc().obsCols.Complete()) << desc().id;
    }
}
