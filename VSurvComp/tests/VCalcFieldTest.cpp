#include "VCalcField.h"
#include "CMemFile.h"
#include "VFileFields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Row {
    std::int32_t no = 0;
    CString name;
    double a = 0.0;
    double b = 0.0;
    double pair[2] = {0.0, 0.0};
    BYTE flags = 0;
};

constexpr BYTE kGiven = 0x10;
constexpr BYTE kDone = 0x01;

using F = VCalcField<Row>;
// b is stored before a, the second name column not at all, an array element through an accessor.
const F kRow[] = {
    F::Label(),
    F::PtNo(&Row::no, 0),
    F::Name("測点名", &Row::name, 1),
    F::Name("別名", &Row::name, 1).Unstored(),
    F::Value("距離", VCalcFieldKind::Dist, &Row::a, 3).Input(kGiven, kDone),
    F::Value("X座標", VCalcFieldKind::Coord, &Row::b, 2).Result(kGiven | kDone),
    F::Value(
        "Y座標", VCalcFieldKind::Coord, +[](Row& r) -> double& { return r.pair[1]; }, 4),
    F::Flags(&Row::flags, 5),
};
const VCalcFields<Row> kTable(kRow);

template <class T> void Put(std::vector<BYTE>& out, const T& v)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    out.insert(out.end(), p, p + sizeof(T));
}

} // namespace

// The stored row follows the stored positions, not the column order, and reads back field for field.
TEST(VCalcFieldTest, RowIsStoredInItsStoredOrderAndReadBack)
{
    Row r;
    r.no = 7;
    r.name = "P1";
    r.a = 1.5;
    r.b = -2.25;
    r.pair[1] = 9.0;
    r.flags = kGiven;
    CMemFile f;
    VFileFieldWriter w{&f};
    ASSERT_EQ(VCalcFieldsWalk(static_cast<const Row&>(r), w, kTable), 1);

    std::vector<BYTE> want;
    Put(want, std::int32_t(7));
    Put(want, std::int32_t(2));
    want.push_back('P');
    want.push_back('1');
    Put(want, -2.25);
    Put(want, 1.5);
    Put(want, 9.0);
    want.push_back(kGiven);
    EXPECT_EQ(f.Bytes(), want);
    EXPECT_EQ(VCalcFieldsMinBytes(kTable), 4u + 4u + 3u * 8u + 1u);

    CMemFile in(want.data(), static_cast<UINT>(want.size()));
    VFileFieldReader rd{&in};
    Row back;
    ASSERT_EQ(VCalcFieldsWalk(back, rd, kTable), 1);
    EXPECT_EQ(back.no, 7);
    EXPECT_EQ(back.name, CString("P1"));
    EXPECT_EQ(back.a, 1.5);
    EXPECT_EQ(back.b, -2.25);
    EXPECT_EQ(back.pair[1], 9.0);
    EXPECT_EQ(back.flags, kGiven);

    // A row cut short fails.
    CMemFile cut(want.data(), static_cast<UINT>(want.size() - 1));
    VFileFieldReader rc{&cut};
    Row partial;
    EXPECT_EQ(VCalcFieldsWalk(partial, rc, kTable), 0);
}

// A table with a gap or a position held twice is not complete (its walk would drop fields).
TEST(VCalcFieldTest, StoredPositionsMustRunWithoutGap)
{
    EXPECT_TRUE(kTable.Complete());
    const F gap[] = {F::PtNo(&Row::no, 0), F::Name("測点名", &Row::name, 2)};
    EXPECT_FALSE(VCalcFields<Row>(gap).Complete());
    const F twice[] = {F::PtNo(&Row::no, 0), F::Name("測点名", &Row::name, 0)};
    EXPECT_FALSE(VCalcFields<Row>(twice).Complete());
}

// A cell shows while its row has the bits it needs and none that hide it.
TEST(VCalcFieldTest, CellsShowByTheRowFlags)
{
    Row r;
    const F& dist = kTable[4];
    const F& x = kTable[5];
    const F side = F::Name("放射点", &Row::name, 1).ShownIf(0x20);
    const F station = F::Name("開放点", &Row::name, 1).ShownIf(0, 0x20);
    EXPECT_FALSE(kTable.Shows(dist, r));
    r.flags = kGiven;
    EXPECT_TRUE(kTable.Shows(dist, r));
    EXPECT_FALSE(kTable.Shows(x, r));
    r.flags = kGiven | kDone;
    EXPECT_TRUE(kTable.Shows(x, r));
    EXPECT_TRUE(kTable.Shows(station, r));
    EXPECT_FALSE(kTable.Shows(side, r));
    r.flags |= 0x20;
    EXPECT_FALSE(kTable.Shows(station, r));
    EXPECT_TRUE(kTable.Shows(side, r));
}
