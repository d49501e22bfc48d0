// Figure and report conditions: defaults, the stored forms byte by byte, the item switches, the
// condition files and the point marks.

#include "VCmdCalcPrintJkn.h"
#include "CMemFile.h"
#include "VCElm.h"
#include "VCircle.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintListJkn.h"
#include "VGdbTbl.h"
#include "VPoly.h"
#include "VTextCodec.h"

#include "VTestBytes.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Builds the expected bytes by chained appends, so a test can spell out a stored form field by
// field and compare it with what the writer gives.
class ByteBuilder : public VByteBuilderT<ByteBuilder> {
public:
    // The 40-byte attribute record of a default set with the display order.
    ByteBuilder& attr(BYTE dispNo, BYTE flags = 0x10)
    {
        // The record opens with the tag 37001, which the reader checks. The sizes add up as 4 + 7
        // + 16 + 1 for this line, 2 for the font, 8 zero bytes and 2 closing bytes, 40 in all.
        i32(37001).u8(0).u8(dispNo).u8(0).u8(0).u8(0).u8(0).u8(0).f64(1.0).f64(1.0).u8(0);
        u8(0).u8(0);                       // font
        // Offset 32 is the place in the memory block. In this packed record the same bytes start
        // at 30, because the tag is stored here and the block's alignment gaps are not.
        for (int i = 0; i < 8; ++i) u8(0); // the 8 bytes at offset 32
        return u8(flags).u8(128);
    }
};

Bytes Written(const VCmdCalcPrintElmJkn& j)
{
    CMemFile f;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. After a failed write the bytes gathered so far are still returned.
    EXPECT_EQ(VCmdCalcPrintElmJknWrite(&j, &f), 1);
    return f.Bytes();
}

Bytes Written(const VCmdCalcPrintListJkn& j)
{
    CMemFile f;
    EXPECT_EQ(VCmdCalcPrintListJknWrite(&j, &f), 1);
    return f.Bytes();
}

VCmdCalcPrintElmJkn DefaultElm()
{
    VCmdCalcPrintElmJkn j;
    VCmdCalcPrintElmJknInit(&j);
    return j;
}

VCmdCalcPrintListJkn DefaultList()
{
    VCmdCalcPrintListJkn j;
    VCmdCalcPrintListJknInit(&j);
    return j;
}

// Gives the path as a std::string for the standard streams. The condition functions take a
// CString, so callers pass the same path through VPathFromNative for them.
std::string Native(const QTemporaryDir& dir, const char* name) { return dir.filePath(name).toStdString(); }

void PutFile(const std::string& path, const Bytes& bytes)
{
    // Truncation matters where a test rewrites one path with shorter contents: a tail left from
    // the earlier file would make a cut form look complete.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes GetFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// The serialised default figure conditions, built field by field from the layout.
TEST(VCmdCalcPrintElmJkn, DefaultFormIs517BytesAsLaidOut)
{
    // The 517 bytes are 4 for the version, 2 x 45 for the two line groups, 53 for the marks, 6 x
    // 53 for the switched text groups and 52 for the last group, which has no switch byte.
    ByteBuilder e;
    e.i32(3);
    e.u8(1).i32(20).attr(0);
    e.u8(1).i32(21).attr(0);
    e.u8(1).f64(3.0).i32(22).attr(1, 0x20);
    const BYTE sw[] = {0x0F, 0x11, 1, 1, 1, 1};
    // Layer 28 is skipped here because it belongs to the group without a switch, which the form
    // stores last, after the one on layer 29.
    const int layers[] = {23, 24, 25, 26, 27, 29};
    for (int i = 0; i < 6; ++i) e.u8(sw[i]).f64(5.0).i32(layers[i]).attr(2);
    e.f64(5.0).i32(28).attr(2);
    ASSERT_EQ(e.get().size(), 517u);
    EXPECT_EQ(Written(DefaultElm()), e.get());

    VCmdCalcPrintElmJkn back;
    // Starting from zeros rather than defaults makes a field that the reader fails to fill show up
    // as a difference when the block is written again.
    std::memset(static_cast<void*>(&back), 0, sizeof back);
    CMemFile f(e.get().data(), static_cast<UINT>(e.get().size()));
    ASSERT_EQ(VCmdCalcPrintElmJknRead(&back, &f), 1);
    EXPECT_EQ(f.GetPosition(), 517u);
    EXPECT_EQ(Written(back), e.get());
}

// The registry form is the 680-byte block itself; its fields sit at the documented offsets.
TEST(VCmdCalcPrintElmJkn, RawBlockHoldsTheDefaultsAtTheirOffsets)
{
    const VCmdCalcPrintElmJkn j = DefaultElm();
    // The block is larger than the 517-byte form because its doubles are aligned to 8 bytes. A
    // member added or moved shifts the offsets below and changes how blocks already stored are
    // understood.
    ASSERT_EQ(sizeof j, 680u);
    const auto* raw = reinterpret_cast<const BYTE*>(&j);
    auto i32 = [raw](int off) {
        std::int32_t v;
        std::memcpy(&v, raw + off, 4);
        return v;
    };
    auto f64 = [raw](int off) {
        double v;
        std::memcpy(&v, raw + off, 8);
        return v;
    };
    const struct {
        int swOff, layerOff, layer;
    } rows[] = {{0, 4, 20},     {56, 60, 21},   {184, 200, 23}, {256, 272, 24},
                {328, 344, 25}, {400, 416, 26}, {472, 488, 27}, {544, 560, 29}};
    for (const auto& r : rows) EXPECT_EQ(i32(r.layerOff), r.layer) << r.layerOff;
    EXPECT_EQ(raw[112], 1);
    EXPECT_EQ(f64(120), 3.0);
    EXPECT_EQ(i32(128), 22);
    // The marks' attribute block starts at 136. Within such a block the display order is at 1, the
    // first double at 8, the face flags at 40 and the byte holding 128 at 41.
    EXPECT_EQ(raw[136 + 1], 1);     // display order of the marks
    EXPECT_EQ(raw[136 + 40], 0x20); // paper face
    EXPECT_EQ(raw[184], 0x0F);
    EXPECT_EQ(raw[256], 0x11);
    EXPECT_EQ(f64(616), 5.0);
    EXPECT_EQ(i32(624), 28);
    EXPECT_EQ(raw[632 + 1], 2);
    EXPECT_EQ(raw[632 + 41], 128);
    EXPECT_EQ(f64(8 + 8), 1.0);
}

TEST(VCmdCalcPrintElmJkn, SwitchesFollowTheItemTable)
{
    VCmdCalcPrintElmJkn j = DefaultElm();
    for (int item : {1, 2, 11, 12, 13, 14, 20, 21, 22, 23, 30}) EXPECT_EQ(VCmdIsCalcPrintElmJknSw(&j, item), 1) << item;
    EXPECT_EQ(VCmdIsCalcPrintElmJknSw(&j, 5), 0);

    // Item 12 is bit 0x02 of the point switches, so clearing it turns 0x0F into 0x0D. Numbers 0
    // and 102 name no item and must leave the byte alone.
    VCmdSetCalcPrintElmJknSw(12, 0, &j);
    EXPECT_EQ(j.pt.sw, 0x0D);
    VCmdSetCalcPrintElmJknSw(0, 0, &j);
    VCmdSetCalcPrintElmJknSw(102, 0, &j);
    EXPECT_EQ(j.pt.sw, 0x0D);

    // The master switch answers 1 for every number until it is switched off again.
    VCmdSetCalcPrintElmJknSw(100, 1, &j);
    // Switching 101 off does not lift the master switch; only 100 does.
    VCmdSetCalcPrintElmJknSw(101, 0, &j);
    for (int item : {0, 1, 5, 30, 999}) EXPECT_EQ(VCmdIsCalcPrintElmJknSw(&j, item), 1) << item;
    // Switching the master off also clears the single items, including those that were on before
    // it was set, so the earlier choice does not come back.
    VCmdSetCalcPrintElmJknSw(100, 0, &j);
    for (int item : {1, 2, 11, 12, 13, 14, 20, 21, 22, 23, 30}) EXPECT_EQ(VCmdIsCalcPrintElmJknSw(&j, item), 0) << item;
    EXPECT_EQ(j.dist.sw, 0x10); // bit 4 is carried, not switched
}

// Old forms: point names follow the marks in version 1, labels in versions 1 and 2; the label
// group keeps what the block held.
TEST(VCmdCalcPrintElmJkn, OlderVersionsMigrateTheirPointSwitches)
{
    const struct {
        std::int32_t version;
        BYTE sw, expected;
    } rows[] = {{1, 0x01, 0x0F}, {2, 0x03, 0x0F}, {2, 0x02, 0x02}, {1, 0x00, 0x00}};
    // Bit 0x01 is the marks, 0x02 the names and 0x0C the labels. Version 1 with 0x01 gains names
    // and labels and gives 0x0F. Version 2 with 0x02 has no marks, so no labels are added and it
    // stays 0x02.
    for (const auto& r : rows) {
        VCmdCalcPrintElmJkn src = DefaultElm();
        src.pt.sw = r.sw;
        Bytes b = Written(src);
        // 465 is 517 less the 52 bytes of the label group, which the older versions end without.
        b.resize(465);
        std::memcpy(b.data(), &r.version, 4);
        VCmdCalcPrintElmJkn j = DefaultElm();
        // A size other than the default 5.0 shows that the reader left the group alone instead of
        // resetting it.
        j.coord.size = 7.5;
        CMemFile f(b.data(), static_cast<UINT>(b.size()));
        ASSERT_EQ(VCmdCalcPrintElmJknRead(&j, &f), 1) << r.version;
        EXPECT_EQ(j.pt.sw, r.expected) << r.version << " " << int(r.sw);
        EXPECT_EQ(j.coord.size, 7.5);
    }
}

// A wrong version consumes only the version; a short or mis-tagged form leaves the block as it was.
TEST(VCmdCalcPrintElmJkn, DamagedFormsAreRefused)
{
    const Bytes good = Written(DefaultElm());
    VCmdCalcPrintElmJkn changed = DefaultElm();
    // The stored form holds the default layer, so 99 survives only if a refused read copies
    // nothing into the block.
    changed.line1.layer = 99;
    for (std::int32_t v : {0, 4}) {
        Bytes b = good;
        std::memcpy(b.data(), &v, 4);
        VCmdCalcPrintElmJkn j = changed;
        CMemFile f(b.data(), static_cast<UINT>(b.size()));
        EXPECT_EQ(VCmdCalcPrintElmJknRead(&j, &f), 0) << v;
        EXPECT_EQ(f.GetPosition(), 4u);
        EXPECT_EQ(j.line1.layer, 99);
    }
    // The cuts fall before the version, inside it, in the middle of the groups and one byte short
    // of the end. Even the last must not leave a partly filled block.
    for (size_t cut : {size_t(0), size_t(3), size_t(100), size_t(516)}) {
        Bytes b(good.begin(), good.begin() + static_cast<long>(cut));
        VCmdCalcPrintElmJkn j = changed;
        CMemFile f(b.data(), static_cast<UINT>(b.size()));
        EXPECT_EQ(VCmdCalcPrintElmJknRead(&j, &f), 0) << cut;
        EXPECT_EQ(Written(j), Written(changed)) << cut;
    }
    Bytes tag = good;
    // The offset skips the version (4), the first switch (1) and its layer (4). Zeroing one byte
    // is enough to spoil the tag 37001.
    tag[4 + 1 + 4] = 0; // the first attribute tag
    VCmdCalcPrintElmJkn j = changed;
    CMemFile f(tag.data(), static_cast<UINT>(tag.size()));
    EXPECT_EQ(VCmdCalcPrintElmJknRead(&j, &f), 0);
    EXPECT_EQ(j.line1.layer, 99);
}

TEST(VCmdCalcPrintElmJkn, ConditionFilesRoundTripAndRefuseDamage)
{
    QTemporaryDir dir;
    const std::string path = Native(dir, "a.epj");
    const CString cpath = VPathFromNative(path);
    VCmdCalcPrintElmJkn src = DefaultElm();
    src.plot.kind = 4;
    src.dist.size = 2.5;
    ASSERT_EQ(VCmdCalcPrintElmJknWrite(&src, cpath), 1);
    // A condition file is the bare stream form with nothing added before or after it.
    EXPECT_EQ(GetFile(path), Written(src));

    VCmdCalcPrintElmJkn j = DefaultElm();
    ASSERT_EQ(VCmdCalcPrintElmJknRead(&j, cpath), 1);
    EXPECT_EQ(Written(j), Written(src));

    Bytes shortFile = Written(src);
    shortFile.resize(300);
    PutFile(path, shortFile);
    VCmdCalcPrintElmJkn k = DefaultElm();
    EXPECT_EQ(VCmdCalcPrintElmJknRead(&k, cpath), 0);
    EXPECT_EQ(Written(k), Written(DefaultElm()));
    EXPECT_EQ(VCmdCalcPrintElmJknRead(&k, VPathFromNative(Native(dir, "missing.epj"))), 0);
    EXPECT_EQ(VCmdCalcPrintElmJknWrite(&src, VPathFromNative(Native(dir, "no/such/folder.epj"))), 0);
}

TEST(VCmdCalcPrintElmJkn, PointMarksByKind)
{
    VCElmAttr attr;
    // The caller owns the returned record, hence the unique_ptr. The mark comes as a table whose
    // entries are the single shapes.
    std::unique_ptr<VGdbRec> circle(VCmdCalcPrintCreatePlot(1, 3.0, attr, 100, 200));
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->TypeNo(), 102);
    EXPECT_EQ(circle->GetFlag() & 0x600, 0x600u);
    auto* parts = static_cast<VGdbTbl*>(circle.get());
    ASSERT_EQ(parts->GetDataNum(), 1);
    const auto* c = dynamic_cast<const VCircle*>(static_cast<VCElm*>(parts->GetData(0))->GetVShape());
    ASSERT_TRUE(c);
    // The size is the full width of the mark: 3.0 gives a radius of 1.5, and the square below runs
    // from 98.5 to 101.5 in x and from 198.5 to 201.5 in y.
    EXPECT_DOUBLE_EQ(c->radius, 1.5);
    EXPECT_DOUBLE_EQ(c->center.x, 100.0);

    std::unique_ptr<VGdbRec> square(VCmdCalcPrintCreatePlot(2, 3.0, attr, 100, 200));
    ASSERT_TRUE(square);
    const auto* sq =
        dynamic_cast<const VPoly*>(static_cast<VCElm*>(static_cast<VGdbTbl*>(square.get())->GetData(0))->GetVShape());
    ASSERT_TRUE(sq);
    EXPECT_EQ(sq->closed, 1);
    ASSERT_EQ(sq->GetPtNum(), 4);
    EXPECT_DOUBLE_EQ(sq->Pt(0)->x, 98.5);
    EXPECT_DOUBLE_EQ(sq->Pt(2)->y, 201.5);

    for (BYTE kind : {3, 6}) {
        std::unique_ptr<VGdbRec> two(VCmdCalcPrintCreatePlot(kind, 3.0, attr, 0, 0));
        ASSERT_TRUE(two);
        EXPECT_EQ(static_cast<VGdbTbl*>(two.get())->GetDataNum(), 2);
    }
    // Kinds just outside 1 to 6 give no record, so callers must allow for null.
    EXPECT_EQ(VCmdCalcPrintCreatePlot(0, 3.0, attr, 0, 0), nullptr);
    EXPECT_EQ(VCmdCalcPrintCreatePlot(7, 3.0, attr, 0, 0), nullptr);
}

// The serialised default report conditions and the registry image.
TEST(VCmdCalcPrintListJkn, DefaultFormIs335BytesAsLaidOut)
{
    // The 335 bytes are 4 for the version, 40 for five doubles, 2 single bytes, 3 x 52 for the
    // groups, 12 for three integers, 3 x 40 for attributes and 1 closing byte.
    ByteBuilder e;
    e.i32(101).f64(4.0).f64(10.0).f64(10.0).f64(10.0).f64(5.0).u8(0x3B).u8(1);
    e.f64(4.0).i32(0).attr(0);
    e.f64(0.8).i32(0).attr(0);
    e.f64(0.8).i32(0).attr(0);
    e.i32(0).i32(0).i32(0).attr(0).attr(0).attr(0);
    e.u8(1);
    ASSERT_EQ(e.get().size(), 335u);
    const VCmdCalcPrintListJkn j = DefaultList();
    EXPECT_EQ(Written(j), e.get());

    ASSERT_EQ(sizeof j, 408u);
    const auto* raw = reinterpret_cast<const BYTE*>(&j);
    double rowHeight = 0;
    std::memcpy(&rowHeight, raw, 8);
    EXPECT_EQ(rowHeight, 4.0);
    EXPECT_EQ(raw[40], 0x3B);
    EXPECT_EQ(raw[41], 1);
    EXPECT_EQ(raw[400], 1);
    EXPECT_EQ(raw[64 + 40], 0x10);
    EXPECT_EQ(raw[352 + 41], 128);
}

TEST(VCmdCalcPrintListJkn, VersionsAndDamage)
{
    VCmdCalcPrintListJkn src = DefaultList();
    src.rowHeight = 6.0;
    src.angForm = 3;
    Bytes v100 = Written(src);
    // Version 100 is the same form without the closing byte, which holds angForm. The source has 3
    // there, yet the result must be 1, since the old form cannot carry the value.
    v100.pop_back();
    const std::int32_t hundred = 100;
    std::memcpy(v100.data(), &hundred, 4);
    ASSERT_EQ(v100.size(), 334u);
    VCmdCalcPrintListJkn j = DefaultList();
    CMemFile f(v100.data(), static_cast<UINT>(v100.size()));
    ASSERT_EQ(VCmdCalcPrintListJknRead(&j, &f), 1);
    EXPECT_EQ(j.rowHeight, 6.0);
    EXPECT_EQ(j.angForm, 1);

    // These are the numbers just outside the two accepted versions, 100 and 101. The refusal comes
    // right after the 4 version bytes.
    for (std::int32_t v : {99, 102}) {
        Bytes b = Written(src);
        std::memcpy(b.data(), &v, 4);
        VCmdCalcPrintListJkn k = DefaultList();
        CMemFile g(b.data(), static_cast<UINT>(b.size()));
        EXPECT_EQ(VCmdCalcPrintListJknRead(&k, &g), 0);
        EXPECT_EQ(g.GetPosition(), 4u);
    }

    QTemporaryDir dir;
    const std::string path = Native(dir, "b.lpj");
    ASSERT_EQ(VCmdCalcPrintListJknWrite(&src, VPathFromNative(path)), 1);
    EXPECT_EQ(GetFile(path).size(), 335u);
    VCmdCalcPrintListJkn back = DefaultList();
    ASSERT_EQ(VCmdCalcPrintListJknRead(&back, VPathFromNative(path)), 1);
    EXPECT_EQ(Written(back), Written(src));
    // A length of 334 would be complete for version 100, but these bytes say 101, so the missing
    // last byte must make the read fail.
    for (size_t cut : {size_t(2), size_t(200), size_t(334)}) {
        Bytes b = Written(src);
        b.resize(cut);
        PutFile(path, b);
        VCmdCalcPrintListJkn k = DefaultList();
        EXPECT_EQ(VCmdCalcPrintListJknRead(&k, VPathFromNative(path)), 0) << cut;
        EXPECT_EQ(Written(k), Written(DefaultList())) << cut;
    }
}
