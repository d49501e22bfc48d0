// The coordinate list's stored block kept byte for byte: a list with every stored field set writes
// the bytes of the fixture and reads them back as the same bytes; each older version the reader
// takes is kept too, with the bytes the current writer gives after reading it.

#include "VCZWorkData.h"
#include "VSurvCompBlockFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// An older block: sort mode 3, list flags 0x06 (from version 3), two rows with distinct exact
// values in every field, the second's flag byte carrying check bits that reading drops.
vblockfixture::Block OldBlock(std::int32_t version)
{
    VSurvCompBytes b;
    b.I(version).B(3);
    if (version >= 3) b.B(0x06);
    b.I(2);
    if (version >= 2) b.I(41);
    b.S("旧1").D(101.125).D(-202.25).D(3.375).B(0x03);
    if (version >= 2) b.I(42);
    b.S("OLD2").D(4.5).D(5.625).D(0).B(0xF1);
    return b.b;
}

} // namespace

TEST(VCZWorkStoredForms, EveryVersionKeepsItsBytes)
{
    VCZWorkData z;
    z.title = "一覧";
    z.Sort(51);
    z.SetZWFlag(0x0D);
    double v = 0.0;
    for (int k = 0; k < 3; ++k) {
        auto* r = new VCZWorkRec;
        r->ptNo = 7 + k;
        r->name.Format("点%d", k);
        r->x = v += 1.125;
        r->y = v += -3.25;
        r->h = v += 0.5;
        r->remark.Format("備考%d", k);
        r->flags = static_cast<BYTE>(k == 0 ? 0x03 : k == 1 ? 0x01 : 0x00);
        z.AddRec(r);
    }
    std::vector<std::pair<std::string, vblockfixture::Block>> blocks;
    blocks.emplace_back("v4", vblockfixture::RoundTrip(z));
    for (std::int32_t version = 1; version <= 3; ++version) {
        const vblockfixture::Block old = OldBlock(version);
        VCZWorkData fresh;
        const vblockfixture::Block now = vblockfixture::ReadAndWritten(fresh, old);
        EXPECT_FALSE(now.empty()) << version;
        blocks.emplace_back("v" + std::to_string(version), old);
        blocks.emplace_back("v" + std::to_string(version) + "-as-4", now);
    }
    vblockfixture::Check(ALVANE_TEST_DATA "/czwork_blocks.txt", blocks);
}

// Each version's row table states every stored position once; the point number is stored from
// version 2 on and the remark from 4.
TEST(VCZWorkStoredForms, EveryVersionsTableStatesEachStoredPositionOnce)
{
    const struct {
        std::int32_t version;
        int ptNoAt, nameAt, remarkAt;
        ULONGLONG minBytes;
    } cases[] = {{1, VCALCFIELD_NOTSTORED, 0, VCALCFIELD_NOTSTORED, 29},
                 {2, 0, 1, VCALCFIELD_NOTSTORED, 33},
                 {3, 0, 1, VCALCFIELD_NOTSTORED, 33},
                 {4, 0, 1, 6, 37}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const VCalcFields<VCZWorkRec> t = VCZWorkRecFields(c.version);
        EXPECT_TRUE(t.Complete());
        EXPECT_EQ(VCalcFieldsMinBytes(t), c.minBytes);
        EXPECT_EQ(t[t.Nth(VCalcFieldKind::PtNo, 0)].at, c.ptNoAt);
        EXPECT_EQ(t[t.Nth(VCalcFieldKind::Name, 0)].at, c.nameAt);
        EXPECT_EQ(t[t.Nth(VCalcFieldKind::Text, 0)].at, c.remarkAt);
        EXPECT_EQ(t.Columns(), 6);
    }
}
