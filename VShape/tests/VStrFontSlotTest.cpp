#include "VStrFontSlot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A face past any short-string buffer, so that a record left pointing at freed text shows.
const CString kLongFace("ＭＳ Ｐゴシック Extra Long Face");

VStrFontSlot Owned(const char* face, BYTE flags)
{
    VStrFontSlot s;
    s.CopyFrom(VStrFont(CString(face), flags));
    return s;
}

void ExpectFont(const VStrFontSlot& s, const CString& face, BYTE flags, const char* what)
{
    ASSERT_NE(s.Get(), nullptr) << what;
    EXPECT_EQ(s.Get()->face, face) << what;
    EXPECT_EQ(s.Get()->flags, flags) << what;
}

} // namespace

// CopyFrom gives the slot a record of its own equal to the one copied, whatever the slot held:
// nothing, an owned record, a record it shares, or a referenced one, which stays as it was.
TEST(VStrFontSlotTest, CopyFromLeavesTheSlotARecordOfItsOwn)
{
    const VStrFont source(kLongFace, 0x05);

    VStrFontSlot empty;
    empty.CopyFrom(source);
    ExpectFont(empty, kLongFace, 0x05, "empty");
    EXPECT_NE(empty.Get(), &source);
    EXPECT_EQ(empty.IsRefer(), 0);

    // An owned record copied before stays private to each copy.
    VStrFontSlot owned = Owned("ＭＳ 明朝", 0x01);
    const VStrFontSlot before(owned);
    owned.CopyFrom(source);
    ExpectFont(owned, kLongFace, 0x05, "owned");
    ExpectFont(before, CString("ＭＳ 明朝"), 0x01, "the copy made before");
    EXPECT_NE(owned.Get(), before.Get());

    // A record shared with a table is not written through, with or without the reference flag.
    for (int refer : {1, 0}) {
        auto table = std::make_shared<VStrFont>(CString("ＭＳ ゴシック"), 0x02);
        VStrFontSlot s;
        s.Refer(table);
        s.SetRefer(refer);
        s.CopyFrom(source);
        ExpectFont(s, kLongFace, 0x05, refer ? "referenced" : "shared");
        EXPECT_NE(s.Get(), table.get());
        EXPECT_EQ(s.IsRefer(), refer);
        EXPECT_EQ(table->face, CString("ＭＳ ゴシック"));
        EXPECT_EQ(table->flags, 0x02);
    }

    // A record that someone else keeps without sharing it is left alone as well.
    VStrFont kept(CString("ＭＳ Ｐ明朝"), 0x03);
    VStrFontSlot pointing;
    pointing.SetRefer(1);
    pointing.Refer(&kept);
    pointing.CopyFrom(source);
    ExpectFont(pointing, kLongFace, 0x05, "pointing");
    EXPECT_NE(pointing.Get(), &kept);
    EXPECT_EQ(kept.face, CString("ＭＳ Ｐ明朝"));
}

// Copying a slot's own record into it, or the referenced record the slot alone keeps alive, keeps
// the value: the record copied from is not let go before it is read.
TEST(VStrFontSlotTest, CopyFromItsOwnRecordKeepsTheValue)
{
    VStrFontSlot owned = Owned(kLongFace, 0x04);
    owned.CopyFrom(*owned.Get());
    ExpectFont(owned, kLongFace, 0x04, "owned");

    VStrFontSlot last;
    last.SetRefer(1);
    last.Refer(std::make_shared<VStrFont>(kLongFace, 0x06));
    last.CopyFrom(*last.Get());
    ExpectFont(last, kLongFace, 0x06, "last owner of a referenced record");

    // Copying the slot then leaves two records, each its own.
    VStrFontSlot copy(owned);
    copy.CopyFrom(VStrFont(CString("ＭＳ 明朝"), 0));
    ExpectFont(owned, kLongFace, 0x04, "the slot copied");
    ExpectFont(copy, CString("ＭＳ 明朝"), 0, "its copy");
}
