#include "VFileIO.h"
#include "VFullDisk.h"
#include "VMemFile.h"
#include "VSaveFile.h"
#include "VUtilTestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

TEST(VFileIOTest, TextRecordsHaveTheirLengthThenTheirBytes)
{
    struct Case {
        const char* text;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"", Bytes({0, 0, 0, 0})},
        {"ab", Bytes({2, 0, 0, 0, 0x61, 0x62})},
        // Shift-JIS bytes are counted, not characters.
        {"測点", Bytes({4, 0, 0, 0, 0x91, 0xAA, 0x93, 0x5F})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CMemFile f;
        EXPECT_EQ(VFileWriteCString(&f, c.text), 1);
        EXPECT_EQ(f.Bytes(), c.bytes);
        f.SeekToBegin();
        CString back("old");
        EXPECT_EQ(VFileReadCString(&f, &back), 1);
        EXPECT_EQ(back, CString(c.text));
    }
}

TEST(VFileIOTest, ShortReadsFail)
{
    // A field cut short is a damaged file, never a value.
    CMemFile f(Bytes({1, 2, 3}).data(), 3);
    std::int32_t v = 0;
    EXPECT_EQ(VFileRead(&f, &v, 4), 0);
    f.SeekToBegin();
    BYTE two[2] = {};
    EXPECT_EQ(VFileRead(&f, two, 2), 1);
    EXPECT_EQ(two[1], 2);
    EXPECT_EQ(VFileRead(&f, two, 1), 1);
    EXPECT_EQ(VFileRead(&f, two, 1), 0); // at the end

    {
        CFile disk(FixturePath("cstring_cut.bin"), CFile::modeRead);
        CString text("old");
        EXPECT_EQ(VFileReadCString(&disk, &text), 0);
        EXPECT_TRUE(text.IsEmpty());
    }
    // A file that cannot tell its length reads what arrived and still fails.
    UnsizedFile pipe(FixtureBytes("cstring_cut.bin"));
    CString text;
    EXPECT_EQ(VFileReadCString(&pipe, &text), 0);
    EXPECT_EQ(text, CString("a"));
    // A huge length on such a file fails without taking memory for it.
    std::vector<BYTE> huge = Bytes({0xF0, 0xFF, 0xFF, 0x7F, 'x', 'y'});
    UnsizedFile hugePipe(huge);
    EXPECT_EQ(VFileReadCString(&hugePipe, &text), 0);
    EXPECT_EQ(text, CString("xy"));
}

TEST(VFileIOTest, DamagedTextLengthsFailWithoutReading)
{
    for (std::int32_t n : {-1, -2000000000, 2000000000, 6}) {
        SCOPED_TRACE(n);
        CMemFile f;
        f.Write(&n, 4);
        f.Write("abcde", 5);
        f.SeekToBegin();
        CString text("old");
        EXPECT_EQ(VFileReadCString(&f, &text), 0);
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_EQ(f.GetPosition(), 4u);
    }
    CMemFile f(Bytes({3, 0, 0, 0, 'a', 0, 'b'}).data(), 7);
    CString text;
    EXPECT_EQ(VFileReadCString(&f, &text), 1);
    EXPECT_EQ(text, CString("a")); // up to the first zero byte
}

TEST(VFileIOTest, WriteErrorsBecomeZero)
{
    FailingFile full(3);
    EXPECT_EQ(VFileWrite(&full, "abcd", 4), 0);
    EXPECT_EQ(VFileWrite(&full, "abc", 3), 1);
    FailingFile none(0);
    EXPECT_EQ(VFileWriteCString(&none, "ab"), 0);
    FailingFile four(4);
    EXPECT_EQ(VFileWriteCString(&four, "ab"), 0);
    FailingFile four2(4);
    EXPECT_EQ(VFileWriteCString(&four2, ""), 1);
    EXPECT_EQ(VFileWrite(nullptr, "a", 1), 0);
    EXPECT_EQ(VFileRead(nullptr, nullptr, 1), 0);
}

TEST(VFileIOTest, SubFilesAreKnownByTheirClassNames)
{
    CMemFile target;
    VMemFileW w(&target);
    VMemFileR r(&target, 0);
    CMemFile plain;
    EXPECT_EQ(IsVMemFileW(&w), 1);
    EXPECT_EQ(IsVMemFileR(&w), 0);
    EXPECT_EQ(IsVMemFileR(&r), 1);
    EXPECT_EQ(IsVMemFile(&r), 1);
    EXPECT_EQ(IsVMemFile(&w), 1);
    EXPECT_EQ(IsVMemFile(&plain), 0);
    EXPECT_EQ(IsVMemFile(nullptr), 0);
    EXPECT_STREQ(w.GetRuntimeClass()->m_pBaseClass->m_lpszClassName, "CMemFile");
    EXPECT_EQ(w.GetFileName(), CString("VMFW"));
    EXPECT_EQ(r.GetFileName(), CString("VMFR"));
}

TEST(VMemFileWTest, SmallWritesReachTheTargetInWholeBlocks)
{
    RecordingFile target;
    {
        VMemFileW w(&target);
        const BYTE b = 0x5A;
        for (int i = 0; i < 3000000; ++i) ASSERT_EQ(VFileWrite(&w, &b, 1), 1);
        EXPECT_EQ(target.writes, std::vector<UINT>({2500000}));
        EXPECT_EQ(w._End(), 1);
        EXPECT_EQ(target.writes, std::vector<UINT>({2500000, 500000}));
    }
    EXPECT_EQ(target.GetLength(), 3000000u);
    EXPECT_EQ(target.writes.size(), 2u); // nothing left for the destructor
}

TEST(VMemFileWTest, LargeWritesBypassTheBlock)
{
    std::vector<BYTE> big(2000001, 0x11);
    RecordingFile target;
    VMemFileW w(&target);
    EXPECT_EQ(VFileWrite(&w, "0123456789", 10), 1);
    EXPECT_EQ(VFileWrite(&w, big.data(), 2000001), 1);
    EXPECT_EQ(target.writes, std::vector<UINT>({10, 2000001}));
    EXPECT_EQ(target.Bytes()[9], '9');

    RecordingFile target2;
    VMemFileW w2(&target2);
    EXPECT_EQ(VFileWrite(&w2, "0123456789", 10), 1);
    EXPECT_EQ(VFileWrite(&w2, big.data(), 2000000), 1);
    EXPECT_TRUE(target2.writes.empty());
    EXPECT_EQ(w2._End(), 1);
    EXPECT_EQ(target2.writes, std::vector<UINT>({2000010}));
}

// An encoder's room is the rest of the block; asked for more than is left, what the block holds
// goes to the target first. What the encoder takes as written is sent with the block, a full
// block at once, and room it did not take is written over.
TEST(VMemFileWTest, RoomIsTheBlocksRestAndAFullerBlockGoesFirst)
{
    RecordingFile target;
    VMemFileW w(&target);
    ASSERT_EQ(VFileWrite(&w, "0123456789", 10), 1);
    VMemSpanOut s = w.Room(100);
    ASSERT_EQ(s.Room(), VMemFileW::BlockSize - 10);
    ASSERT_EQ(VFileWrite(&s, "abc", 3), 1);
    w.Advance(3);
    s = w.Room(8);
    VFileWrite(&s, "zzzz", 4); // not taken as written
    EXPECT_TRUE(target.writes.empty());

    s = w.Room(VMemFileW::BlockSize - 13);
    EXPECT_EQ(s.Room(), VMemFileW::BlockSize - 13);
    EXPECT_TRUE(target.writes.empty());
    s = w.Room(VMemFileW::BlockSize - 12);
    EXPECT_EQ(target.writes, std::vector<UINT>({13}));
    ASSERT_EQ(s.Room(), VMemFileW::BlockSize);
    std::vector<BYTE> fill(VMemFileW::BlockSize, 0x5A);
    ASSERT_EQ(VFileWrite(&s, fill.data(), VMemFileW::BlockSize), 1);
    EXPECT_EQ(VFileWrite(&s, "x", 1), 0);
    w.Advance(VMemFileW::BlockSize);
    EXPECT_EQ(target.writes, std::vector<UINT>({13, VMemFileW::BlockSize}));
    EXPECT_EQ(w._End(), 1);
    const std::vector<BYTE> got = target.Bytes();
    ASSERT_EQ(got.size(), 13u + VMemFileW::BlockSize);
    EXPECT_EQ(std::string(got.begin(), got.begin() + 13), "0123456789abc");
    EXPECT_EQ(got.back(), 0x5A);

    // A failed target leaves no room at all.
    FailingFile full(0);
    VMemFileW f(&full);
    ASSERT_EQ(VFileWrite(&f, "abc", 3), 1);
    EXPECT_EQ(f._End(), 0);
    EXPECT_EQ(f.Room(1).Room(), 0u);
}

// In front of a file being saved the block is the save's buffer: the same fields, records encoded
// in place, a length patched after a seek back and a write past the block's size give the bytes
// they give in front of any other file; a disk that fills fails the stream, and the old file stays.
TEST(VMemFileWTest, InFrontOfASaveTheSameBytesGoOut)
{
    auto writeStream = [](CFile* target) {
        VMemFileW w(target);
        const std::int32_t zero = 0;
        VFileWrite(&w, &zero, 4);
        const ULONGLONG start = w.GetPosition();
        std::vector<BYTE> big(VMemFileW::DirectSize + 1);
        for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<BYTE>(i * 3);
        for (int i = 0; i < 300000; ++i) {
            const std::int32_t v = i * 7;
            if (i % 2) {
                VMemSpanOut s = w.Room(64);
                if (VFileWrite(&s, &v, 4) && VFileWriteCString(&s, CString("ab"))) w.Advance(10);
            } else {
                VFileWrite(&w, &v, 4);
            }
            if (i == 150000) VFileWrite(&w, big.data(), static_cast<UINT>(big.size()));
        }
        const ULONGLONG end = w.GetPosition();
        const auto length = static_cast<std::int32_t>(end - start);
        w.Seek(static_cast<LONGLONG>(start - 4), CFile::begin);
        VFileWrite(&w, &length, 4);
        w.Seek(static_cast<LONGLONG>(end), CFile::begin);
        return w._End();
    };
    CMemFile reference;
    ASSERT_EQ(writeStream(&reference), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath("stream.vcd");
    VSaveFile save;
    ASSERT_TRUE(save.Open(path.toLocal8Bit().constData(), CFile::modeCreate | CFile::modeWrite));
    ASSERT_EQ(writeStream(&save), 1);
    ASSERT_TRUE(save.Commit());
    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    const QByteArray got = back.readAll();
    const std::vector<BYTE> want = reference.Bytes();
    ASSERT_EQ(static_cast<size_t>(got.size()), want.size());
    EXPECT_TRUE(std::equal(want.begin(), want.end(), reinterpret_cast<const BYTE*>(got.constData())));

    VSaveFile again;
    ASSERT_TRUE(again.Open(path.toLocal8Bit().constData(), CFile::modeCreate | CFile::modeWrite));
    {
        VFullDisk full(dir.path());
        // The save's seek raises its failure, as a drawing's writer expects of any file.
        int ok = 0;
        try {
            ok = writeStream(&again);
        } catch (const CFileException&) {}
        if (ok == 1) {
            EXPECT_FALSE(again.Commit());
        }
        EXPECT_GT(full.Refused(), 0);
    }
    again.Abort();
    QFile still(path);
    ASSERT_TRUE(still.open(QIODevice::ReadOnly));
    EXPECT_EQ(still.readAll(), got);
}

TEST(VMemFileWTest, DestroyingWithoutEndStillDeliversTheBlock)
{
    RecordingFile target;
    {
        VMemFileW w(&target);
        VFileWriteCString(&w, "abc");
        EXPECT_TRUE(target.writes.empty());
    }
    EXPECT_EQ(target.Bytes(), Bytes({3, 0, 0, 0, 'a', 'b', 'c'}));
}

TEST(VMemFileWTest, PositionAndSeekFlushFirst)
{
    CMemFile target;
    std::vector<BYTE> head(100, 0xEE);
    target.Write(head.data(), 100);
    VMemFileW w(&target);
    EXPECT_EQ(VFileWrite(&w, "ABCD", 4), 1);
    EXPECT_EQ(w.GetPosition(), 104u);
    EXPECT_EQ(w.Seek(100, CFile::begin), 100u);
    EXPECT_EQ(VFileWrite(&w, "WXYZ", 4), 1);
    EXPECT_EQ(w.Seek(0, CFile::end), 104u);
    EXPECT_EQ(w._End(), 1);
    ASSERT_EQ(target.GetLength(), 104u);
    EXPECT_EQ(target.Bytes()[100], 'W');
    EXPECT_EQ(target.Bytes()[103], 'Z');
}

TEST(VMemFileWTest, AFailedTargetWriteFailsForGood)
{
    // The block fails at _End: 0 from then on, and the destructor sends nothing more.
    {
        FailingFile target(2);
        {
            VMemFileW w(&target);
            EXPECT_EQ(VFileWrite(&w, "abc", 3), 1);
            EXPECT_EQ(w._End(), 0);
            EXPECT_EQ(VFileWrite(&w, "d", 1), 0);
            EXPECT_EQ(w.GetPosition(), 0u);
            EXPECT_EQ(w.Seek(0, CFile::begin), 0u);
            EXPECT_EQ(w._End(), 0);
        }
        EXPECT_EQ(target.GetLength(), 0u);
    }
    // A large write fails at once; the bytes buffered before it went out first.
    {
        FailingFile target(10);
        VMemFileW w(&target);
        std::vector<BYTE> big(2000001, 1);
        EXPECT_EQ(VFileWrite(&w, "0123456789", 10), 1);
        EXPECT_EQ(VFileWrite(&w, big.data(), 2000001), 0);
        EXPECT_EQ(target.GetLength(), 10u);
    }
    // A block that fails during the writes drops the rest of the call.
    {
        FailingFile target(0);
        VMemFileW w(&target);
        std::vector<BYTE> data(1500000, 2);
        EXPECT_EQ(VFileWrite(&w, data.data(), 1500000), 1);
        EXPECT_EQ(VFileWrite(&w, data.data(), 1500000), 0);
        EXPECT_EQ(w.m_fill, 0u);
        EXPECT_EQ(w._End(), 0);
    }
    // A destructor flush that fails raises nothing.
    {
        FailingFile target(0);
        auto w = std::make_unique<VMemFileW>(&target);
        VFileWrite(w.get(), "abc", 3);
        EXPECT_NO_THROW(w.reset());
    }
}

TEST(VMemFileRTest, ReadsAreServedFromOneFetch)
{
    std::vector<BYTE> data;
    for (int i = 0; i < 20; ++i) data.push_back(static_cast<BYTE>(i));
    RecordingFile source(data);
    source.Seek(3, CFile::begin);
    VMemFileR r(&source, 10);
    EXPECT_EQ(r.m_position, 3u);
    EXPECT_TRUE(source.reads.empty()); // nothing is read at construction
    BYTE a[4] = {}, b[6] = {};
    EXPECT_EQ(VFileRead(&r, a, 4), 1);
    EXPECT_EQ(VFileRead(&r, b, 6), 1);
    EXPECT_EQ(source.reads, std::vector<UINT>({10}));
    EXPECT_EQ(a[0], 3);
    EXPECT_EQ(b[5], 12);
    EXPECT_EQ(r.m_position, 13u);
    EXPECT_EQ(r.GetPosition(), 13u); // the source, after the block fetched
    // Past the window: a short read, so the reader fails.
    EXPECT_EQ(VFileRead(&r, a, 1), 0);
    EXPECT_EQ(source.reads.size(), 1u);
}

TEST(VMemFileRTest, ASourceThatDeliversNothingFailsEveryLaterRead)
{
    RecordingFile source;
    VMemFileR r(&source, 100);
    BYTE b[4];
    EXPECT_EQ(VFileRead(&r, b, 4), 0);
    EXPECT_EQ(VFileRead(&r, b, 4), 0);
    EXPECT_EQ(VFileRead(&r, b, 0), 0);

    // A window that claims more than the source holds delivers what is there, then fails.
    CMemFile shortSource(Bytes({1, 2, 3, 4, 5, 6}).data(), 6);
    VMemFileR s(&shortSource, 50);
    EXPECT_EQ(VFileRead(&s, b, 4), 1);
    EXPECT_EQ(VFileRead(&s, b, 4), 0);
    EXPECT_EQ(VFileRead(&s, b, 1), 0);
}

TEST(VMemFileRTest, BlocksAreFetchedAcrossLargeWindows)
{
    const UINT n = VMemFileR::BlockSize + 1000;
    std::vector<BYTE> data(n);
    for (UINT i = 0; i < n; ++i) data[i] = static_cast<BYTE>(i * 7);
    RecordingFile source(data);
    VMemFileR r(&source, n);
    std::vector<BYTE> out(n);
    EXPECT_EQ(VFileRead(&r, out.data(), 100), 1);
    EXPECT_EQ(VFileRead(&r, out.data() + 100, n - 100), 1);
    EXPECT_EQ(out, data);
    EXPECT_EQ(source.reads, std::vector<UINT>({VMemFileR::BlockSize, 1000}));
    EXPECT_EQ(r.m_position, n);
}

TEST(VMemFileRTest, StopAndRestartKeepTheReaderInStep)
{
    std::vector<BYTE> data;
    for (int i = 0; i < 30; ++i) data.push_back(static_cast<BYTE>(i));
    RecordingFile source(data);
    VMemFileR r(&source, 20);
    BYTE b[5];
    ASSERT_EQ(VFileRead(&r, b, 5), 1);
    EXPECT_EQ(source.GetPosition(), 20u);
    r.Stop();
    EXPECT_EQ(source.GetPosition(), 5u);
    EXPECT_EQ(r.m_taken, 5u);
    ASSERT_EQ(VFileRead(&r, b, 3), 1); // straight from the source
    EXPECT_EQ(b[0], 5);
    r.Restart();
    EXPECT_EQ(r.m_position, 8u);
    EXPECT_EQ(r.m_taken, 8u);
    ASSERT_EQ(VFileRead(&r, b, 5), 1);
    EXPECT_EQ(b[0], 8);
    EXPECT_EQ(source.reads.back(), 12u); // the rest of the window
    EXPECT_EQ(r.m_position, 13u);
    // A direct read cut short sets the flag as well.
    r.Stop();
    source.Seek(30, CFile::begin);
    EXPECT_EQ(VFileRead(&r, b, 1), 0);
}

TEST(VMemFileRTest, BytesLeftAreTheWindowsRest)
{
    std::vector<BYTE> data(40, 0);
    CMemFile source(data.data(), 40);
    VMemFileR r(&source, 16);
    EXPECT_EQ(VFileCanRead(&r, 16), 1);
    EXPECT_EQ(VFileCanRead(&r, 17), 0);
    BYTE b[6];
    VFileRead(&r, b, 6);
    EXPECT_EQ(VFileCanRead(&r, 10), 1);
    EXPECT_EQ(VFileCanRead(&r, 11), 0);
    source.SeekToBegin();
    VMemFileR fromStart(&source, 1000);
    EXPECT_EQ(VFileCanRead(&fromStart, 40), 1);
    EXPECT_EQ(VFileCanRead(&fromStart, 41), 0);
}

// A decoder's span holds what the block holds from the reader's place on; asked for more than
// that, the rest moves to the block's front and the block fills behind it from the window, never
// beyond it. What the decoder passes over is gone for the reads after it.
TEST(VMemFileRTest, SpanGivesTheBlocksBytesAndFillsItOnlyWhenAskedForMore)
{
    const UINT n = VMemFileR::BlockSize + 100;
    std::vector<BYTE> data(n + 10);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(i * 13);
    RecordingFile source(data);
    VMemFileR r(&source, n);
    VMemSpan s = r.Span(8);
    ASSERT_EQ(s.Left(), VMemFileR::BlockSize);
    EXPECT_EQ(s.Pos()[0], data[0]);
    EXPECT_EQ(source.reads, std::vector<UINT>({VMemFileR::BlockSize}));
    r.Consume(VMemFileR::BlockSize - 5);
    EXPECT_EQ(r.m_position, VMemFileR::BlockSize - 5);

    // Five bytes held: enough for four, so nothing is fetched; not for six.
    EXPECT_EQ(r.Span(4).Left(), 5u);
    EXPECT_EQ(source.reads.size(), 1u);
    s = r.Span(6);
    EXPECT_EQ(source.reads, std::vector<UINT>({VMemFileR::BlockSize, 100}));
    ASSERT_EQ(s.Left(), 105u);
    EXPECT_TRUE(std::equal(s.Pos(), s.Pos() + 105, data.begin() + (VMemFileR::BlockSize - 5)));

    // The window's end: the span stays short and nothing fails until a read past it.
    r.Consume(100);
    EXPECT_EQ(r.Span(64).Left(), 5u);
    BYTE b[6] = {};
    ASSERT_EQ(VFileRead(&r, b, 5), 1);
    EXPECT_EQ(b[0], data[n - 5]);
    EXPECT_EQ(r.m_position, n);
    EXPECT_EQ(r.Span(1).Left(), 0u);
    EXPECT_EQ(VFileRead(&r, b, 1), 0);
    EXPECT_EQ(r.Span(1).Left(), 0u); // after a failure
}

TEST(VMemFileRTest, SpanOfAShortSourceOrADirectReaderHoldsWhatIsThere)
{
    CMemFile shortSource(Bytes({1, 2, 3, 4, 5, 6}).data(), 6);
    VMemFileR r(&shortSource, 50);
    EXPECT_EQ(r.Span(50).Left(), 6u);
    r.Consume(6);
    EXPECT_EQ(r.Span(50).Left(), 0u);
    BYTE b = 0;
    EXPECT_EQ(VFileRead(&r, &b, 1), 0);

    CMemFile source(Bytes({1, 2, 3, 4}).data(), 4);
    VMemFileR direct(&source, 4);
    direct.Stop();
    EXPECT_EQ(direct.Span(1).Left(), 0u);
}

// Fixed-size fields, as records write them, keep their values where they cross the end of a
// write-behind block and of a read-ahead block.
TEST(VMemFileRTest, FieldsAcrossBlockEndsRoundTrip)
{
    CMemFile target;
    const BYTE lead[3] = {7, 8, 9};
    const std::int32_t count = VMemFileW::BlockSize / 4 + 10;
    {
        VMemFileW w(&target);
        ASSERT_EQ(VFileWrite(&w, lead, 3), 1);
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t v = i * 2654435761u;
            ASSERT_EQ(VFileWrite(&w, &v, sizeof v), 1) << i;
        }
        ASSERT_EQ(w._End(), 1);
    }
    ASSERT_EQ(target.GetLength(), 3u + 4u * static_cast<ULONGLONG>(count));
    target.SeekToBegin();
    VMemFileR r(&target, static_cast<UINT>(target.GetLength()));
    BYTE back[3] = {};
    ASSERT_EQ(VFileRead(&r, back, 3), 1);
    EXPECT_EQ(back[2], 9);
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t v = 0;
        ASSERT_EQ(VFileRead(&r, &v, sizeof v), 1) << i;
        ASSERT_EQ(v, static_cast<std::int32_t>(i * 2654435761u)) << i;
    }
    std::int32_t past = 0;
    EXPECT_EQ(VFileRead(&r, &past, sizeof past), 0);
}
