/*
 * Pins down how three growable buffers behave, one of LONGLONG cells, one of bytes and one of
 * bits, by driving them through the same calls and reading the cells back. The first tests cover
 * growth, defaults, shifting, clearing, appending and copying in memory. The later ones turn
 * buffers into bytes and back, compare the bytes with fixture files, and then feed in cut,
 * oversized or failing streams. Write and Read answer 1 for success and 0 for failure, and much of
 * the checking rests on what a buffer still holds after a 0.
 */
#include "VBuffer.h"
#include "VMemFile.h"
#include "VUtilTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

// Serialises into a memory file and hands back the raw bytes, so that a test can compare a whole
// stream at once. The overloads differ only in the buffer type. A failed write is reported here,
// yet the bytes written so far are still returned.
std::vector<BYTE> Written(const VBuffer& b)
{
    CMemFile f;
    EXPECT_EQ(b.Write(&f), 1);
    return f.Bytes();
}
std::vector<BYTE> Written(const VBufferByte& b)
{
    CMemFile f;
    EXPECT_EQ(b.Write(&f), 1);
    return f.Bytes();
}
std::vector<BYTE> Written(const VBufferBit& b)
{
    CMemFile f;
    EXPECT_EQ(b.Write(&f), 1);
    return f.Bytes();
}

} // namespace

// Put at index 10 of an empty buffer makes the count 11, and cells 0 to 9 read as zero. Reading
// outside the count, below or above, gives zero as well and does not grow anything.
TEST(VBufferTest, PutBeyondTheEndGrowsWithZeroCells)
{
    VBuffer b;
    EXPECT_EQ(b.Put(10, 42), 1);
    EXPECT_EQ(b.GetNum(), 11);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(b.Get(i), 0) << i;
    EXPECT_EQ(b.Get(10), 42);
    EXPECT_EQ(b.Get(11), 0);
    EXPECT_EQ(b.Get(-1), 0);
    // Unlike Get, indexing past the end grows the buffer: asking for cell 12 takes the count from
    // 11 to 13, and the pointer returned addresses the live cell, as the write through it shows.
    LONGLONG* p = b[12];
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(b.GetNum(), 13);
    *p = -7;
    EXPECT_EQ(b.Get(12), -7);
}

// The second constructor argument is the default. It fills the gap that Put(3, 1) leaves at cells
// 0 to 2, and it is also the answer for an index outside the buffer, so a caller cannot tell the
// two cases apart by value.
TEST(VBufferTest, ByteCellsNeverWrittenGiveTheDefault)
{
    VBufferByte b(0, 7);
    EXPECT_EQ(b.Put(3, 1), 1);
    ASSERT_EQ(b.GetNum(), 4);
    EXPECT_EQ(b.Get(0), 7);
    EXPECT_EQ(b.Get(1), 7);
    EXPECT_EQ(b.Get(2), 7);
    EXPECT_EQ(b.Get(3), 1);
    EXPECT_EQ(b.Get(100), 7);
    EXPECT_EQ(b.Get(-1), 7);
}

TEST(VBufferTest, BitBufferWithoutArgumentsDefaultsToOne)
{
    VBufferBit b;
    EXPECT_EQ(b.Get(0), 1);
    EXPECT_EQ(b.Get(-5), 1);
    EXPECT_EQ(b.Get(1000), 1);
    VBufferBit odd(0, 5);
    // The default is handed back as it was given, and counts as a set bit inside the buffer.
    EXPECT_EQ(odd.Get(3), 5);
    // This grows the buffer from 0 to 3 bits. The skipped bits 0 and 1 are stored as set bits, so
    // a default of 5 now reads back as 1 from inside the count.
    odd.Put(2, 0);
    EXPECT_EQ(odd.Get(0), 1);
    EXPECT_EQ(odd.Get(2), 0);
}

TEST(VBufferTest, InsAndDelShiftCellsInEveryKind)
{
    // {a, b} with Ins(1, x), Ins(5, x); {a, b, c} with Del(0), Del(3).
    VBuffer v;
    v.Add(10);
    v.Add(20);
    // Inserting inside the count moves the tail up by one: {10, 20} becomes {10, 99, 20}.
    EXPECT_EQ(v.Ins(1, 99), 1);
    EXPECT_EQ(v.GetNum(), 3);
    EXPECT_EQ(v.Get(0), 10);
    EXPECT_EQ(v.Get(1), 99);
    EXPECT_EQ(v.Get(2), 20);

    VBuffer w;
    w.Add(10);
    w.Add(20);
    // An index past the end is no error for Ins. It acts like Put, so the count goes from 2 to 6
    // with zeros at 2 to 4.
    EXPECT_EQ(w.Ins(5, 99), 1);
    ASSERT_EQ(w.GetNum(), 6);
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(w.Get(i), 0);
    EXPECT_EQ(w.Get(5), 99);

    VBuffer d;
    d.Add(1);
    d.Add(2);
    d.Add(3);
    // Del is stricter than Ins: an index equal to the count is refused with 0 and nothing moves.
    EXPECT_EQ(d.Del(3), 0);
    EXPECT_EQ(d.GetNum(), 3);
    EXPECT_EQ(d.Del(0), 1);
    ASSERT_EQ(d.GetNum(), 2);
    EXPECT_EQ(d.Get(0), 2);
    EXPECT_EQ(d.Get(1), 3);
    // The freed cell went back to zero, so growing over it shows zero.
    d.Put(3, 5);
    EXPECT_EQ(d.Get(2), 0);

    VBufferByte bb(0, 9);
    bb.Add(1);
    bb.Add(2);
    bb.Add(3);
    // {1, 2, 3} becomes {1, 7, 2, 3}, and after Del(0) it is {7, 2, 3}.
    EXPECT_EQ(bb.Ins(1, 7), 1);
    EXPECT_EQ(bb.GetNum(), 4);
    EXPECT_EQ(bb.Get(1), 7);
    EXPECT_EQ(bb.Get(3), 3);
    EXPECT_EQ(bb.Del(0), 1);
    EXPECT_EQ(bb.Del(-1), 0);
    // Cell 3 was freed by the Del above and held a 3 before. It must come back as the default 9,
    // not as zero or the old value.
    bb.Put(4, 0);
    EXPECT_EQ(bb.Get(3), 9);

    VBufferBit bits(0, 0);
    bits.Add(1);
    bits.Add(0);
    bits.Add(1);
    EXPECT_EQ(bits.Ins(0, 0), 1);
    ASSERT_EQ(bits.GetNum(), 4);
    EXPECT_EQ(bits.Get(0), 0);
    EXPECT_EQ(bits.Get(1), 1);
    EXPECT_EQ(bits.Get(2), 0);
    EXPECT_EQ(bits.Get(3), 1);
    // The buffer has 4 bits here, so the count becomes 10 with default zeros at 4 to 8. Del(1)
    // then brings the set bit down from 9 to 8.
    EXPECT_EQ(bits.Ins(9, 1), 1);
    EXPECT_EQ(bits.GetNum(), 10);
    EXPECT_EQ(bits.Get(8), 0);
    EXPECT_EQ(bits.Get(9), 1);
    EXPECT_EQ(bits.Del(1), 1);
    EXPECT_EQ(bits.GetNum(), 9);
    EXPECT_EQ(bits.Get(8), 1);
}

TEST(VBufferTest, GrowingOneCellAtATimeKeepsEveryValue)
{
    // Crosses many reallocations and, for bits, many byte boundaries.
    VBuffer v;
    VBufferByte b;
    VBufferBit bits(0, 0);
    unsigned seed = 12345;
    std::vector<int> expected;
    for (int i = 0; i < 500; ++i) {
        // Unsigned arithmetic wraps without undefined behaviour, so the fixed seed gives the same
        // 500 values on each run. Bits 16 to 23 are taken, which keeps r within 0 to 255.
        seed = seed * 1103515245u + 12345u;
        const int r = static_cast<int>((seed >> 16) & 0xFF);
        expected.push_back(r);
        // The shift puts the value above the low 32 bits, so a cell cut to 32 bits anywhere on the
        // way would read back as zero.
        v.Add(static_cast<LONGLONG>(r) << 40);
        b.Add(static_cast<BYTE>(r));
        bits.Add(r & 1);
    }
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(v.Get(i), static_cast<LONGLONG>(expected[i]) << 40);
        EXPECT_EQ(b.Get(i), expected[i]);
        EXPECT_EQ(bits.Get(i), expected[i] & 1);
    }
}

// Clear drops the count to 0, but cells that come back through later growth must read as the
// default and not as what they held before.
TEST(VBufferTest, ClearKeepsStorageAndRegrowsWithZeroValues)
{
    VBuffer v(3);
    v.Add(5);
    v.Add(6);
    v.Clear();
    EXPECT_EQ(v.GetNum(), 0);
    v.Put(4, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v.Get(i), 0);

    VBufferByte b(0, 3);
    b.Add(8);
    b.Add(8);
    b.Clear();
    b.Put(4, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.Get(i), 3);

    VBufferBit bits(0, 1);
    // Ten zero bits are stored first, so leftovers would show as 0 in bits 0 to 3, where the
    // default of 1 is expected.
    for (int i = 0; i < 10; ++i) bits.Add(0);
    bits.Clear();
    bits.Put(4, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bits.Get(i), 1) << i;
    EXPECT_EQ(bits.Get(4), 0);
}

TEST(VBufferTest, SetDefFillsTheCellsBeyondTheCount)
{
    VBufferByte b;
    b.Add(1);
    b.Add(2);
    // The new default applies from the count onward only. Cells 0 and 1 keep 1 and 2, while the
    // gap at 2 and 3, opened by the Put below, reads 9.
    b.SetDef(9);
    b.Put(4, 4);
    EXPECT_EQ(b.Get(0), 1);
    EXPECT_EQ(b.Get(2), 9);
    EXPECT_EQ(b.Get(3), 9);
    EXPECT_EQ(b.Get(4), 4);

    VBufferBit bits(0, 0);
    bits.Add(0);
    bits.Add(0);
    bits.SetDef(1);
    // Bits 2 to 8 are the gap and take the new default of 1, while bits 0 and 1 stay 0 although
    // they were written with the same value as the old default.
    bits.Put(9, 0);
    EXPECT_EQ(bits.Get(1), 0);
    for (int i = 2; i < 9; ++i) EXPECT_EQ(bits.Get(i), 1) << i;
}

TEST(VBufferTest, AppendingCopiesTheOthersValuesInOrder)
{
    VBufferBit a(0, 0);
    a.Add(0);
    a.Add(0);
    VBufferBit other(0, 0);
    other.Add(1);
    other.Add(0);
    other.Add(1);
    // The other buffer's bits go behind the existing ones: {0, 0} and {1, 0, 1} give {0, 0, 1, 0,
    // 1}.
    a += other;
    ASSERT_EQ(a.GetNum(), 5);
    const int want[] = {0, 0, 1, 0, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Get(i), want[i]);

    VBuffer v;
    v.Add(1);
    VBuffer w;
    w.Add(2);
    w.Add(3);
    v += w;
    // Appending an empty buffer changes nothing, whether the target holds cells, as here, or is
    // empty, as with x below.
    v += VBuffer();
    ASSERT_EQ(v.GetNum(), 3);
    EXPECT_EQ(v.Get(2), 3);

    VBufferByte x(0, 4);
    x += VBufferByte();
    EXPECT_EQ(x.GetNum(), 0);
}

TEST(VBufferTest, CopiesAreIndependentAndSelfAssignmentKeepsContent)
{
    VBufferByte b(0, 6);
    b.Add(1);
    b.Add(2);
    VBufferByte c(b);
    c.Put(0, 50);
    EXPECT_EQ(b.Get(0), 1);
    EXPECT_EQ(c.Get(0), 50);
    // The default travels with the copy: index 10 is outside c, and the answer is the 6 given to
    // b.
    EXPECT_EQ(c.Get(10), 6);
    VBufferByte& self = b;
    // An assignment that cleared its target before copying would lose both cells here, since
    // source and target are one object.
    b = self;
    ASSERT_EQ(b.GetNum(), 2);
    EXPECT_EQ(b.Get(1), 2);

    VBufferBit bits(0, 0);
    for (int i = 0; i < 9; ++i) bits.Add(i % 2);
    VBufferBit copy;
    copy = bits;
    EXPECT_EQ(copy.GetNum(), 9);
    // The target was built with a default of 1, so a 0 here shows that assignment replaces the
    // default as well as the bits.
    EXPECT_EQ(copy.Get(20), 0);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(copy.Get(i), i % 2);
    const VBufferBit& same = bits;
    bits = same;
    EXPECT_EQ(bits.GetNum(), 9);

    VBuffer v;
    v.Add(8);
    VBuffer w;
    w.Add(1);
    w.Add(2);
    // Assigning a shorter buffer shrinks the target from two cells to one, with no old tail left
    // behind.
    w = v;
    ASSERT_EQ(w.GetNum(), 1);
    EXPECT_EQ(w.Get(0), 8);
    w = VBuffer();
    EXPECT_EQ(w.GetNum(), 0);
}

namespace {
// A derived buffer sees the moves and clears the base makes through the virtual table.
class CountingBuffer : public VBuffer {
public:
    int puts = 0;
    int clears = 0;
    // Counts the call and then lets the base do the work, so the buffer behaves as usual while the
    // test sees how often Ins and Del go through Put.
    int Put(int i, LONGLONG v) override
    {
        ++puts;
        return VBuffer::Put(i, v);
    }
    void Clear() override
    {
        ++clears;
        VBuffer::Clear();
    }
};
} // namespace

TEST(VBufferTest, OperationsCallOneAnotherThroughTheVirtualTable)
{
    CountingBuffer b;
    b.Add(1);
    b.Add(2);
    b.Add(3);
    b.Ins(0, 9); // three moves and the new cell
    EXPECT_EQ(b.puts, 4);
    b.puts = 0;
    b.Del(0); // three moves and the freed cell
    EXPECT_EQ(b.puts, 4);

    VBuffer other;
    // The cast is needed because the derived class's own implicit assignment hides the base one,
    // which is the one that accepts a plain VBuffer. Clear is still reached through the override,
    // hence the count of 1.
    static_cast<VBuffer&>(b) = other;
    EXPECT_EQ(b.clears, 1);
    CMemFile f;
    other.Write(&f);
    // Write leaves the position at the end, so without the rewind Read would find no tag and fail
    // before it clears.
    f.SeekToBegin();
    b.Read(&f);
    EXPECT_EQ(b.clears, 2);
}

TEST(VBufferTest, StreamFormsMatchTheirBytesAndFixtures)
{
    VBufferBit bits(0, 0);
    for (int i = 0; i < 8; ++i) bits.Add(1);
    // The stream is a four-byte tag, a four-byte default, a four-byte count and then the data. The
    // eight set bits take two data bytes, seven in the first and one in the second, so the data
    // size is not the count divided by 8.
    const auto bitBytes = Bytes({0xE8, 0x03, 0, 0, 0, 0, 0, 0, 0x08, 0, 0, 0, 0x7F, 0x01});
    EXPECT_EQ(Written(bits), bitBytes);
    EXPECT_EQ(bits.DataSize(), 14u);
    EXPECT_EQ(FixtureBytes("bufferbit_eight.bin"), bitBytes);

    VBufferByte bytes;
    bytes.Add(1);
    bytes.Add(2);
    bytes.Add(3);
    // The byte form has a one-byte default between tag and count: 4 + 1 + 4 + 3 = 12 bytes.
    const auto byteBytes = Bytes({0xE8, 0x03, 0, 0, 0, 0x03, 0, 0, 0, 0x01, 0x02, 0x03});
    EXPECT_EQ(Written(bytes), byteBytes);
    EXPECT_EQ(bytes.DataSize(), 12u);
    EXPECT_EQ(FixtureBytes("bufferbyte_123.bin"), byteBytes);

    VBuffer one;
    one.Add(1);
    // The LONGLONG form stores no default: 4 bytes of tag, 4 of count and 8 for the cell make 16.
    const auto oneBytes = Bytes({0xE8, 0x03, 0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Written(one), oneBytes);
    EXPECT_EQ(one.DataSize(), 16u);
    EXPECT_EQ(FixtureBytes("buffer_one.bin"), oneBytes);

    const auto emptyBytes = Bytes({0xE8, 0x03, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Written(VBuffer()), emptyBytes);
    EXPECT_EQ(VBuffer().DataSize(), 8u);
    EXPECT_EQ(FixtureBytes("buffer_empty.bin"), emptyBytes);
    // An empty buffer still writes its header, 4 + 1 + 4 = 9 bytes for the byte form and 4 + 4 + 4
    // = 12 for the bit form.
    EXPECT_EQ(VBufferByte().DataSize(), 9u);
    EXPECT_EQ(VBufferBit().DataSize(), 12u);
}

TEST(VBufferTest, FixturesReadBackFromDiskAndThroughAReadAheadWindow)
{
    {
        CFile f(FixturePath("bufferbit_eight.bin"), CFile::modeRead);
        VBufferBit bits;
        ASSERT_EQ(bits.Read(&f), 1);
        ASSERT_EQ(bits.GetNum(), 8);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(bits.Get(i), 1);
        EXPECT_EQ(bits.Get(8), 0); // the stream's default
    }
    {
        CFile f(FixturePath("bufferbyte_123.bin"), CFile::modeRead);
        // The window is exactly as long as the stream. The position of 12 checked at the end shows
        // that Read consumes its own bytes and no more, which matters when other data follows in
        // the same file.
        VMemFileR r(&f, 12);
        VBufferByte b(0, 5);
        ASSERT_EQ(b.Read(&r), 1);
        ASSERT_EQ(b.GetNum(), 3);
        EXPECT_EQ(b.Get(2), 3);
        // The 5 given at construction is gone: reading takes over the default in the stream, here
        // 0.
        EXPECT_EQ(b.Get(3), 0);
        EXPECT_EQ(r.m_position, 12u);
    }
    {
        CFile f(FixturePath("buffer_one.bin"), CFile::modeRead);
        VBuffer v;
        v.Add(77);
        v.Add(78);
        // Reading replaces the content and does not append to it, so 77 and 78 must vanish.
        ASSERT_EQ(v.Read(&f), 1);
        ASSERT_EQ(v.GetNum(), 1);
        EXPECT_EQ(v.Get(0), 1);
    }
    {
        CFile f(FixturePath("buffer_empty.bin"), CFile::modeRead);
        VBuffer v;
        v.Add(77);
        ASSERT_EQ(v.Read(&f), 1);
        EXPECT_EQ(v.GetNum(), 0);
    }
}

TEST(VBufferTest, DamagedStreamsFailAndLeaveNoData)
{
    // A wrong tag leaves the content as it was.
    {
        CFile f(FixturePath("buffer_tag999.bin"), CFile::modeRead);
        VBuffer v;
        v.Add(5);
        EXPECT_EQ(v.Read(&f), 0);
        ASSERT_EQ(v.GetNum(), 1);
        EXPECT_EQ(v.Get(0), 5);
    }
    // Cut short, counts larger than the file, negative counts: 0 and an empty buffer, also
    // when the file is read through a window that claims more than it holds.
    for (const char* name : {"buffer_cut.bin", "buffer_hugecount.bin", "buffer_negcount.bin"}) {
        SCOPED_TRACE(name);
        CFile f(FixturePath(name), CFile::modeRead);
        VBuffer v;
        v.Add(5);
        EXPECT_EQ(v.Read(&f), 0);
        EXPECT_EQ(v.GetNum(), 0);
        EXPECT_EQ(v.Get(0), 0);

        CFile g(FixturePath(name), CFile::modeRead);
        // The claimed length lets a large count pass a comparison with the file size, so the
        // failure has to come from the data running out.
        VMemFileR r(&g, 0x7FFFFFFF);
        VBuffer w;
        EXPECT_EQ(w.Read(&r), 0);
        EXPECT_EQ(w.GetNum(), 0);
    }
    // A huge count on a file that cannot tell its length still reads nothing as good data.
    {
        UnsizedFile f(FixtureBytes("buffer_cut.bin"));
        VBuffer v;
        EXPECT_EQ(v.Read(&f), 0);
        EXPECT_EQ(v.GetNum(), 0);
    }
    // Every cut of the byte and bit forms, after the tag or the default or inside the data.
    const auto byteBytes = FixtureBytes("bufferbyte_123.bin");
    // The loop stops one byte short of the full stream, so each length it tries must fail.
    for (size_t cut = 0; cut < byteBytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        CMemFile f(byteBytes.data(), static_cast<UINT>(cut));
        VBufferByte b(0, 4);
        b.Add(1);
        EXPECT_EQ(b.Read(&f), 0);
        // The content goes only once tag and default have been read.
        EXPECT_EQ(b.GetNum(), cut < 5 ? 1 : 0);
    }
    const auto bitBytes = FixtureBytes("bufferbit_eight.bin");
    for (size_t cut = 0; cut < bitBytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        CMemFile f(bitBytes.data(), static_cast<UINT>(cut));
        VBufferBit b;
        b.Add(0);
        EXPECT_EQ(b.Read(&f), 0);
        // The bit form has a four-byte default, so tag and default end at byte 8, against byte 5
        // in the byte form. Before that point the old bit survives.
        EXPECT_EQ(b.GetNum(), cut < 8 ? 1 : 0);
    }
}

TEST(VBufferTest, WriteToAFailingFileGivesZero)
{
    VBuffer v;
    v.Add(1);
    VBufferByte b;
    b.Add(1);
    VBufferBit bits;
    bits.Add(1);
    // Room runs from 0 to 15 bytes. The streams need 16, 10 and 13 bytes, which is why the byte
    // and bit checks stop at 10 and 13: from there on those writes fit.
    for (ULONGLONG room = 0; room < 16; ++room) {
        SCOPED_TRACE(room);
        FailingFile f1(room), f2(room), f3(room);
        EXPECT_EQ(v.Write(&f1), 0);
        if (room < 10) {
            EXPECT_EQ(b.Write(&f2), 0);
        }
        if (room < 13) {
            EXPECT_EQ(bits.Write(&f3), 0);
        }
    }
}

namespace {

// A file that cannot tell its length and notes the largest read asked of it.
class UnsizedNotingFile : public UnsizedFile {
public:
    using UnsizedFile::UnsizedFile;
    UINT Read(void* data, UINT n) override
    {
        // Notes the size asked for, not the size delivered, so an oversized request shows up even
        // when the file has little left to give.
        largest = std::max(largest, n);
        return UnsizedFile::Read(data, n);
    }
    UINT largest = 0;
};

// Appends v with its low byte first, so 0x0FFFFFF0 adds F0 FF FF 0F. The head is taken by value,
// which lets the callers reuse the same tag, and the cast to unsigned keeps the shift well defined
// for negative values.
std::vector<BYTE> Le32(std::vector<BYTE> head, std::int32_t v)
{
    for (int i = 0; i < 4; ++i) head.push_back(static_cast<BYTE>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return head;
}

} // namespace

// A huge count on a file that cannot vouch for it is read piece by piece: nothing near the count
// is allocated, the read fails, and the buffer is left empty.
TEST(VBufferTest, HugeCountsOnAnUnsizedFileAllocateOnlyWhatArrives)
{
    // The largest single read the tests allow, 1,048,576 bytes.
    constexpr UINT kPiece = 1u << 20;
    const std::vector<BYTE> tag = {0xE8, 0x03, 0, 0};
    {
        // At eight bytes a cell this count means 0x7FFFFF80 bytes, which still fits a signed
        // 32-bit size. Only 100 bytes follow, enough for 12 whole cells.
        std::vector<BYTE> s = Le32(tag, 0x0FFFFFF0);
        s.resize(s.size() + 100, 7);
        UnsizedNotingFile f(s);
        VBuffer v;
        v.Add(1);
        EXPECT_EQ(v.Read(&f), 0);
        EXPECT_EQ(v.GetNum(), 0);
        EXPECT_LE(f.largest, kPiece);
    }
    {
        std::vector<BYTE> head = tag;
        // This is the one-byte default that the byte form expects before its count.
        head.push_back(0);
        std::vector<BYTE> s = Le32(head, 0x7FFFFFF0);
        s.resize(s.size() + 100, 7);
        UnsizedNotingFile f(s);
        VBufferByte b;
        EXPECT_EQ(b.Read(&f), 0);
        EXPECT_EQ(b.GetNum(), 0);
        EXPECT_LE(f.largest, kPiece);
    }
    {
        // The bit form wants a four-byte default first, hence the two nested calls: tag, then 0,
        // then the count.
        std::vector<BYTE> s = Le32(Le32(tag, 0), 0x7FFFFFF0);
        s.resize(s.size() + 100, 7);
        UnsizedNotingFile f(s);
        VBufferBit b;
        EXPECT_EQ(b.Read(&f), 0);
        EXPECT_EQ(b.GetNum(), 0);
        EXPECT_LE(f.largest, kPiece);
    }
    // Data longer than one piece still reads back whole from such a file.
    std::vector<BYTE> cells(2500000);
    // The cast keeps the low byte, so the values run through a pattern that can be recomputed from
    // the index alone in the checks below.
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<BYTE>(i * 7);
    VBufferByte big(0, 3);
    big.Set(0, static_cast<int>(cells.size()), cells.data());
    CMemFile out;
    ASSERT_EQ(big.Write(&out), 1);
    UnsizedNotingFile f(out.Bytes());
    VBufferByte back;
    ASSERT_EQ(back.Read(&f), 1);
    ASSERT_EQ(back.GetNum(), 2500000);
    // With full pieces the data spans two of 1,048,576 bytes and a rest of 402,848. This index
    // falls in the second piece and the next one is the last cell.
    EXPECT_EQ(back.Get(1234567), static_cast<BYTE>(1234567 * 7));
    EXPECT_EQ(back.Get(2499999), static_cast<BYTE>(2499999 * 7));
    EXPECT_LE(f.largest, kPiece);
}
