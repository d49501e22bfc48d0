#include "VMemSpan.h"

#include "VFileIO.h"
#include "VUtilTestFiles.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

// A span gives what it holds and refuses a field one byte longer, passing over nothing then.
TEST(VMemSpanTest, FieldsAreTakenWhileTheSpanHoldsThemWhole)
{
    const std::vector<BYTE> b = Bytes({1, 2, 3, 4, 5});
    VMemSpan s(b.data(), b.size());
    std::int32_t v = 0;
    ASSERT_EQ(VFileRead(&s, &v, 4), 1);
    EXPECT_EQ(v, 0x04030201);
    EXPECT_EQ(s.Left(), 1u);
    EXPECT_EQ(VFileCanRead(&s, 1), 1);
    EXPECT_EQ(VFileCanRead(&s, 2), 0);
    BYTE two[2] = {};
    EXPECT_EQ(VFileRead(&s, two, 2), 0);
    EXPECT_EQ(s.Skip(2), nullptr);
    EXPECT_EQ(s.Left(), 1u);
    ASSERT_NE(s.Skip(1), nullptr);
    EXPECT_EQ(s.Left(), 0u);
    EXPECT_EQ(VFileRead(&s, two, 1), 0);
}

// A text or a block reads from a span as it does from a file, which is the reference; where the
// span is too short the span refuses it and the file's answer is the one that counts.
TEST(VMemSpanTest, TextsAndBlocksReadAsFromAFile)
{
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    std::vector<BYTE> longText = Bytes({0x2C, 0x01, 0, 0});
    for (int i = 0; i < 300; ++i) longText.push_back(static_cast<BYTE>('A' + i % 26));
    const Case cases[] = {
        {"empty", Bytes({0, 0, 0, 0})},
        {"two bytes", Bytes({2, 0, 0, 0, 'a', 'b'})},
        {"a zero byte inside", Bytes({4, 0, 0, 0, 'a', 'b', 0, 'c'})},
        {"longer than the file's small buffer", longText},
        {"negative length", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 'a'})},
        {"length one past the bytes", Bytes({3, 0, 0, 0, 'a', 'b'})},
        {"length cut short", Bytes({2, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMemFile f(c.bytes.data(), static_cast<UINT>(c.bytes.size()));
        CString fromFile("old"), fromSpan("old");
        const int fileOk = VFileReadCString(&f, &fromFile);
        VMemSpan s(c.bytes.data(), c.bytes.size());
        const int spanOk = VFileReadCString(&s, &fromSpan);
        EXPECT_EQ(spanOk, fileOk);
        if (fileOk) {
            EXPECT_EQ(fromSpan, fromFile);
            EXPECT_EQ(s.Left(), c.bytes.size() - f.GetPosition());
        }

        // The bytes after the length as a block of that length.
        if (c.bytes.size() < 4) continue;
        std::int32_t n = 0;
        std::memcpy(&n, c.bytes.data(), 4);
        if (n < 0) continue;
        f.Seek(4, CFile::begin);
        std::vector<BYTE> fileBlock, spanBlock;
        const int fileBlockOk = VFileReadBlock(&f, &fileBlock, static_cast<ULONGLONG>(n));
        VMemSpan t(c.bytes.data() + 4, c.bytes.size() - 4);
        EXPECT_EQ(VFileReadBlock(&t, &spanBlock, static_cast<ULONGLONG>(n)), fileBlockOk);
        if (fileBlockOk) {
            EXPECT_EQ(spanBlock, fileBlock);
        }
    }
}
