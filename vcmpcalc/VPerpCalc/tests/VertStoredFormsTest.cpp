// The stored forms of the three perpendicular-foot calculations kept byte for byte: an element
// with every stored field set writes the bytes of the fixture, and reading them back writes them
// again.

#include "VSurvCompBlockFixture.h"
#include "VertData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Distinct exact values in every field, so that a field moved or left out changes the bytes.
template <class E> vblockfixture::Block Check()
{
    E e;
    double v = 0.0;
    auto next = [&v] { return v += 1.25; };
    e.title = "垂線一";
    e.status = 0x81;
    e.interval = next();
    e.param = next();
    e.dir = 0x01;
    int k = 0;
    for (VertFixPt& p : e.fix) {
        p.number = 10 + k;
        p.name.Format("固定%d", k);
        p.reserved = 40 + k;
        p.station.Format("%d+5", k);
        p.x = next();
        p.y = next();
        p.angle = next();
        p.flags = static_cast<BYTE>(0x11 + k++);
    }
    e.rows.resize(2);
    for (VertPtRec& r : e.rows) {
        r.number = 100 + k;
        r.name.Format("点%d", k);
        r.x = next();
        r.y = next();
        r.reserved = 200 + k;
        r.station.Format("%d", k);
        r.fx = next();
        r.fy = next();
        r.dist = next();
        r.offset = next();
        r.flags = static_cast<BYTE>(0x21 + k++);
    }
    return vblockfixture::RoundTrip(e);
}

} // namespace

TEST(VertStoredForms, EveryFootFormKeepsItsBytesAndReadsThemBack)
{
    vblockfixture::Check(
        ALVANE_TEST_DATA "/vert_blocks.txt",
        {{"line", Check<VertLData>()}, {"circle", Check<VertAData>()}, {"clothoid", Check<VertCData>()}});
}

// The fixed points' and the point rows' tables hold every stored position once.
TEST(VertStoredForms, TablesStateEachStoredPositionOnce)
{
    EXPECT_TRUE(VVertFixTable().Complete());
    EXPECT_TRUE(VVertRowTable().Complete());
}
