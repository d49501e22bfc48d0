// The stored record tree: exact bytes, round trips, old versions and damaged streams.

#include "VGdbTestUtil.h"

#include "VCBuff.h"
#include "VGBounds.h"
#include "VGdbUpdateWnd.h"
#include "VMemFile.h"
#include "VPoly.h"
#include "VSaveFile.h"
#include "VShapeStream.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {
Bytes ShapeBytes(const VShape& s)
{
    CMemFile f;
    VShapeFileWrite(&s, &f);
    return f.Bytes();
}

Bytes MatrixBytes(const VGMatrix& m)
{
    CMemFile f;
    m.Write(&f);
    return f.Bytes();
}

// The sample page as the stored-form tables give it.
Bytes ExpectedSample()
{
    ByteBuilder b;
    b.i32(24001).i32(0);
    const size_t bodyStart = b.size();
    b.base("P").i32(22001).i32(1);
    b.i32(4).base("G", 0, -1, 3, -1).i32(22001).i32(3);
    // The element: flags keep only the stored bits; one user-data entry; its pack id list.
    b.i32(8).i32(21001).text("E").u32(0x00000001).i32(0).i32(-1).i32(-1).text("L").i32(1);
    b.i32(23001).text("u").u32(2).u8(0xAA).u8(0xBB);
    b.u8(1).i32(27001).i32(1).i32(0);
    b.i32(32002).u8(1).bytes(ShapeBytes(VLine(0, 0, 1, 2)));
    b.u8(1).i32(37001).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(7).f64(1.5).f64(2.5).u8(8).u16(300);
    for (int i = 1; i <= 8; ++i) b.u8(static_cast<BYTE>(i));
    b.u8(0x12).u8(200);
    b.u8(1).i32(38001).u8(2).u8(3).u8(4).u8(5).u8(6).u8(1);
    b.i32(5).base("B").i32(22001).i32(0).i32(29001);
    b.i32(6).base("Pa").i32(22001).i32(1);
    b.i32(7).base("PE").i32(22001).i32(0).i32(31001);
    b.i32(30001);
    b.i32(28001);
    b.i32(1).i32(0).base().i32(26001);
    VGMatrix m;
    m.Scale(2.0);
    b.i32(1).i32(0).base("", 0, 0).i32(25001).bytes(MatrixBytes(m)).i32(7);
    b.patch32(4, static_cast<std::int32_t>(b.size() - bodyStart));
    return b.get();
}

int Load(VCCdb* cdb, const Bytes& bytes)
{
    CMemFile f = MemOf(bytes);
    return cdb->Read(&f, nullptr);
}
} // namespace

TEST(VGdbTreeFormat, SamplePageWritesThePartsBytesAndPatchedLength)
{
    VCCdb cdb;
    BuildSample(cdb);
    int r = 0;
    const Bytes got = WriteBytes(cdb, &r);
    ASSERT_EQ(r, 1);
    const Bytes want = ExpectedSample();
    ASSERT_EQ(got.size(), want.size());
    EXPECT_EQ(got, want);
}

TEST(VGdbTreeFormat, SamplePageReadsBackToTheSameTreeAndBytes)
{
    VCCdb src;
    BuildSample(src);
    const Bytes bytes = WriteBytes(src);

    VCCdb cdb;
    ASSERT_EQ(Load(&cdb, bytes), 1);
    EXPECT_EQ(cdb.GetName(), CString("P"));
    ASSERT_EQ(cdb.GetDataNum(), 1);
    auto* grp = dynamic_cast<VCGrp*>(cdb.GetData(0));
    ASSERT_NE(grp, nullptr);
    EXPECT_EQ(grp->LayerNo(), 3);
    ASSERT_EQ(grp->GetDataNum(), 3);
    auto* elm = dynamic_cast<VCElm*>(grp->GetData(0));
    ASSERT_NE(elm, nullptr);
    EXPECT_EQ(elm->GetLink(), CString("L"));
    EXPECT_EQ(elm->GetUserDataSize("u"), 2u);
    ASSERT_NE(elm->GetElmAttr(), nullptr);
    EXPECT_EQ(std::memcmp(elm->GetElmAttr()->reserved, SampleAttr().reserved, 8), 0);
    ASSERT_NE(elm->GetElmFace(), nullptr);
    EXPECT_EQ(elm->GetElmFace()->hatch, 4);
    EXPECT_EQ(dynamic_cast<VCBlk*>(grp->GetData(1)) != nullptr, true);
    auto* parts = dynamic_cast<VCParts*>(grp->GetData(2));
    ASSERT_NE(parts, nullptr);
    EXPECT_NE(dynamic_cast<VCPartsElm*>(parts->GetData(0)), nullptr);
    // Pack membership is rebuilt from the members' ids; the matrix answers to its slot.
    ASSERT_NE(cdb.GetVCPack(0), nullptr);
    EXPECT_EQ(cdb.GetVCPack(0)->GetDataNum(), 1);
    EXPECT_EQ(cdb.GetVCPack(0)->GetData(0), elm);
    EXPECT_EQ(elm->GetPack(0), cdb.GetVCPack(0));
    ASSERT_NE(cdb.GetVCMat(0), nullptr);
    EXPECT_EQ(*cdb.GetVCMat(0)->GetUnit(), 7);
    EXPECT_EQ(cdb.GetVCMat(0)->MatNo(), 0);
    EXPECT_EQ(elm->GetMat(), cdb.GetVCMat(0));
    EXPECT_EQ(WriteBytes(cdb), bytes);
}

TEST(VGdbTreeFormat, ReadLeavesTheFileRightAfterTheRoot)
{
    VCCdb src;
    BuildSample(src);
    Bytes bytes = WriteBytes(src);
    const size_t end = bytes.size();
    bytes.push_back(0x5A);
    CMemFile f = MemOf(bytes);
    VCCdb cdb;
    ASSERT_EQ(cdb.Read(&f, nullptr), 1);
    EXPECT_EQ(f.GetPosition(), end);
}

TEST(VGdbTreeFormat, PackWriteSwitchAndEmptyPackIdList)
{
    // An empty id list is still written while the switch is on, and nothing when it is off.
    auto* grp = VCGrpClone();
    VCCdb cdb;
    cdb.AddData(grp);
    const int slot = cdb.CreateVCPack();
    cdb.GetVCPack(slot)->AddData(grp);
    cdb.GetVCPack(slot)->DelData(grp);
    ASSERT_EQ(grp->GetPackNum(), 0);
    ByteBuilder on;
    on.i32(21001).text("").u32(0).i32(-1).i32(-1).i32(-1).text("").i32(0).u8(1).i32(27001).i32(0);
    on.i32(22001).i32(0).i32(28001);
    EXPECT_EQ(WriteBytes(*grp), on.get());
    const int old = VCSetPackWriteOK(0);
    EXPECT_EQ(old, 1);
    ByteBuilder off;
    off.base().i32(22001).i32(0).i32(28001);
    EXPECT_EQ(WriteBytes(*grp), off.get());
    VCSetPackWriteOK(old);
}

TEST(VGdbTreeFormat, EmptyPackSlotsAndMemberlessPacksAreWrittenAsMinusOne)
{
    VCCdb cdb;
    auto* grp = VCGrpClone();
    cdb.AddData(grp);
    for (int i = 0; i < 3; ++i) cdb.CreateVCPack();
    cdb.GetVCPack(0)->AddData(grp);
    cdb.GetVCPack(2)->AddData(grp);
    cdb.DelVCPack(1);
    VCSetPackWriteOK(0);
    const Bytes got = WriteBytes(cdb);
    VCSetPackWriteOK(1);
    ByteBuilder b;
    b.i32(24001).i32(static_cast<std::int32_t>(got.size() - 8));
    b.base().i32(22001).i32(1).i32(4).base().i32(22001).i32(0).i32(28001);
    b.i32(3).i32(0).base().i32(26001).i32(-1).i32(2).base().i32(26001);
    b.i32(0);
    EXPECT_EQ(got, b.get());

    // Slot 1 stays free on reading and is the next one handed out.
    VCCdb back;
    ASSERT_EQ(Load(&back, WriteBytes(cdb)), 1);
    EXPECT_EQ(back.GetVCPackNum(), 3);
    EXPECT_EQ(back.GetVCPack(1), nullptr);
    EXPECT_EQ(back.CreateVCPack(), 1);
    EXPECT_EQ(back.CreateVCPack(), 3);
}

TEST(VGdbTreeFormat, OldElementRecordsReadTheirRawAttributeAndFaceImages)
{
    const VCElmAttr a = SampleAttr();
    BYTE image[48] = {};
    std::memcpy(image, &a, sizeof image);
    ByteBuilder b;
    b.i32(24001).i32(0);
    b.base().i32(22001).i32(1).i32(4).base().i32(22001).i32(1);
    b.i32(8).base().i32(32001).u8(1).bytes(ShapeBytes(VLine(1, 1, 2, 2)));
    b.u8(1).raw(image, 48).u8(1).u8(10).u8(1).u8(2).u8(3).u8(4).u8(5);
    b.i32(28001).i32(0).i32(0);
    b.patch32(4, static_cast<std::int32_t>(b.size() - 8));

    VCCdb cdb;
    ASSERT_EQ(Load(&cdb, b.get()), 1);
    auto* elm = dynamic_cast<VCElm*>(static_cast<VGdbTbl*>(cdb.GetData(0))->GetData(0));
    ASSERT_NE(elm, nullptr);
    const VCElmAttr* got = elm->GetElmAttr();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->pen, 1);
    EXPECT_EQ(got->arrowE, 7);
    EXPECT_DOUBLE_EQ(got->arrowScaleE, 2.5);
    EXPECT_EQ(got->font, 300);
    EXPECT_EQ(got->reserved[7], 8);
    EXPECT_EQ(got->flags, 0x12);
    EXPECT_EQ(got->alpha, 200);
    ASSERT_NE(elm->GetElmFace(), nullptr);
    EXPECT_EQ(elm->GetElmFace()->type, 10);
    EXPECT_EQ(elm->GetElmFace()->flags, 5);
    EXPECT_EQ(GetVCElmFaceMode(elm), 3);
}

// Every damaged stream fails with 0 and leaves the page exactly as it was.
TEST(VGdbTreeFormat, DamagedStreamsFailAndLeaveThePageUntouched)
{
    VCCdb src;
    BuildSample(src);
    const Bytes good = WriteBytes(src);
    const Bytes want = ExpectedSample();
    ASSERT_EQ(good, want);

    // Offsets in the sample stream, found from its layout.
    auto find32 = [&](std::int32_t v, size_t from = 0) {
        for (size_t i = from; i + 4 <= good.size(); ++i)
            if (std::memcmp(good.data() + i, &v, 4) == 0) return i;
        return good.size();
    };
    const size_t grpTable = find32(22001, find32(22001) + 4); // the group's table block
    const size_t elmId = grpTable + 8;                        // the group's first child id
    const size_t userCount = find32(23001) - 4;
    const size_t packIdCount = find32(27001) + 4;

    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    auto put = [](Bytes& b, size_t at, std::int32_t v) { std::memcpy(b.data() + at, &v, 4); };
    const Case cases[] = {
        {"unknown child id", [&](Bytes& b) { put(b, elmId, 12); }},
        {"matrix id as a child", [&](Bytes& b) { put(b, elmId, 3); }},
        {"group inside a group", [&](Bytes& b) { put(b, elmId, 4); }},
        {"element bytes under an image id", [&](Bytes& b) { put(b, elmId, 10); }},
        {"element bytes under an embedded-object id", [&](Bytes& b) { put(b, elmId, 9); }},
        {"missing table tag", [&](Bytes& b) { put(b, grpTable, 0); }},
        {"absurd child count", [&](Bytes& b) { put(b, grpTable + 4, 0x7FFFFFFF); }},
        {"negative child count", [&](Bytes& b) { put(b, grpTable + 4, -1); }},
        {"absurd user-data count", [&](Bytes& b) { put(b, userCount, 0x10000000); }},
        {"absurd user-data size", [&](Bytes& b) { put(b, userCount + 13, 0x7FFFFFF0); }},
        {"absurd pack-id count", [&](Bytes& b) { put(b, packIdCount, 0x40000000); }},
        {"absurd name length", [&](Bytes& b) { put(b, 12, 0x7FFFFFF0); }},
        {"body length too long", [&](Bytes& b) { put(b, 4, static_cast<std::int32_t>(b.size())); }},
        {"body length too short", [&](Bytes& b) { put(b, 4, static_cast<std::int32_t>(b.size() - 9)); }},
        {"negative body length", [&](Bytes& b) { put(b, 4, -5); }},
        {"wrong root tag", [&](Bytes& b) { put(b, 0, 24002); }},
        {"pack slot out of range", [&](Bytes& b) { put(b, find32(26001) - 37, 5); }},
    };

    VCCdb cdb;
    BuildSample(cdb);
    const Bytes before = WriteBytes(cdb);
    for (const Case& c : cases) {
        Bytes bad = good;
        c.damage(bad);
        EXPECT_EQ(Load(&cdb, bad), 0) << c.what;
        EXPECT_EQ(WriteBytes(cdb), before) << c.what;
    }
    // A stream cut anywhere fails the same way.
    for (size_t n = 0; n < good.size(); ++n) {
        const Bytes cut(good.begin(), good.begin() + static_cast<long>(n));
        ASSERT_EQ(Load(&cdb, cut), 0) << "cut at " << n;
    }
    EXPECT_EQ(WriteBytes(cdb), before);
}

TEST(VGdbTreeFormat, DeletedChildrenAreNotWritten)
{
    VCCdb cdb;
    VGdbUndo undo;
    cdb.SetUndo(&undo, 1);
    auto* grp = VCGrpClone();
    cdb.AddData(grp);
    VCElm* e[3];
    for (int i = 0; i < 3; ++i) {
        e[i] = VCElmClone(new VLine(i, 0, i + 1, 0), nullptr);
        grp->AddData(e[i]);
    }
    undo.Begin("削除");
    e[1]->DelData();
    undo.End();
    EXPECT_EQ(grp->GetDataNum(), 2);
    EXPECT_EQ(grp->GetData(1), e[2]);

    // Neither the deleted record nor the parking group reaches the stream.
    VCCdb back;
    ASSERT_EQ(Load(&back, WriteBytes(cdb)), 1);
    ASSERT_EQ(back.GetDataNum(), 1);
    auto* g = static_cast<VGdbTbl*>(back.GetData(0));
    ASSERT_EQ(g->GetDataNum(), 2);
    EXPECT_DOUBLE_EQ(static_cast<VLine*>(static_cast<VCElm*>(g->GetData(1))->GetVShape())->start.x, 2.0);
}

TEST(VGdbTreeFormat, NotesCannotBeStored)
{
    VCCdb cdb;
    auto* grp = VCGrpClone();
    cdb.AddData(grp);
    grp->AddData(VCMemoClone(nullptr, nullptr));
    int r = 1;
    WriteBytes(cdb, &r);
    EXPECT_EQ(r, 0);
}

// Reading into a page that already holds records appends the groups and replaces the packs and
// matrices of the slots the stream names.
TEST(VGdbTreeFormat, ReadingIntoAFilledPageAppendsGroupsAndReplacesSlots)
{
    VCCdb src;
    BuildSample(src);
    const Bytes bytes = WriteBytes(src);
    VCCdb cdb;
    auto* mine = VCGrpClone();
    cdb.AddData(mine);
    VCPack* oldPack = cdb.GetVCPack(cdb.CreateVCPack());
    oldPack->AddData(mine);
    ASSERT_EQ(Load(&cdb, bytes), 1);
    EXPECT_EQ(cdb.GetDataNum(), 2);
    EXPECT_EQ(cdb.GetData(0), mine);
    EXPECT_EQ(mine->GetPackNum(), 0);
    ASSERT_NE(cdb.GetVCPack(0), nullptr);
    EXPECT_EQ(cdb.GetVCPack(0)->GetDataNum(), 1);
    EXPECT_EQ(cdb.GetVCPack(0)->GetData(0)->GetName(), CString("E"));
}

namespace {
// A page of many read-ahead blocks: every element kind, a text and an outline each longer than
// the part of a block a record is decoded from in one pass, an outline longer than a whole block,
// and elements with a name, a link, user data, a face and a pack between runs of plain lines.
VCGrp* BuildLargePage(VCCdb& cdb)
{
    auto* grp = VCGrpClone();
    grp->SetName("L");
    cdb.AddData(grp);
    const int pack = cdb.CreateVCPack();
    const VCElmAttr a = SampleAttr();
    VCElmFace face{2, 3, 4, 5, 6, 1};
    auto addLines = [&](int n, double y) {
        for (int i = 0; i < n; ++i) grp->AddData(VCElmClone(new VLine(i, y, i + 0.5, y + 1), &a));
    };
    for (int id = VShapeIDPoint; id <= VShapeIDClothoid; ++id) {
        auto* e = VCElmClone(VShapeCreate(id), id % 2 ? &a : nullptr);
        e->SetName(id % 3 ? "" : "kind");
        if (id % 4 == 0) e->SetLink("http://example.com/");
        const BYTE ud[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        if (id % 5 == 0) e->SetUserData("測点", ud, static_cast<DWORD>(id % 2 ? 4 : 12));
        if (id % 6 == 0) e->SetElmFace(VCElmFaceClone(&face));
        grp->AddData(e);
        if (id % 7 == 0) cdb.GetVCPack(pack)->AddData(e);
        addLines(3000, id);
    }
    for (int points : {2000, 2100, 40000}) {
        auto* poly = new VPoly;
        for (int i = 0; i < points; ++i) poly->AddPt(12345.5 + i, i % 7);
        grp->AddData(VCElmClone(poly, &a));
        addLines(5000, -points);
    }
    auto* text = new VString;
    text->text = CString('A', 40000);
    text->p2 = VPt{1, 0};
    grp->AddData(VCElmClone(text, &a));
    addLines(20000, -1);
    return grp;
}

class AddedChildren : public VGdbUpdateWnd {
public:
    void OnGdbUpdate(UINT, WPARAM code, LPARAM data) override
    {
        if (code == VGDBUPD_ADD) added.push_back(reinterpret_cast<const VGdbRec*>(data));
    }
    std::vector<const VGdbRec*> added;
};

bool SameBox(const VGdbRect& a, const VGdbRect& b)
{
    return a.IsDataOk() == b.IsDataOk() &&
           (!a.IsDataOk() || (a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top));
}

// Reads a group's stored bytes as a page's groups are read, through a read-ahead window.
int ReadThroughWindow(VGdbTbl* table, const Bytes& bytes)
{
    CMemFile f = MemOf(bytes);
    VMemFileR window(&f, static_cast<UINT>(bytes.size()));
    const int r = table->Read(&window, nullptr);
    return r == 1 && window.m_position == bytes.size() ? 1 : 0;
}
} // namespace

// Records decoded from the window's block in one pass read as the plain file reads them field by
// field, the reference: the same bytes written again, for every kind and wherever a record lies
// against the ends of the block, whole in it or not.
TEST(VGdbTreeFormat, ALargePageReadsFromTheBlockAsFromThePlainFile)
{
    VCCdb src;
    const VCGrp* grp = BuildLargePage(src);
    const Bytes page = WriteBytes(src);
    ASSERT_GT(page.size(), 4u * VMemFileR::BlockSize);
    VCCdb cdb;
    ASSERT_EQ(Load(&cdb, page), 1);
    EXPECT_EQ(WriteBytes(cdb), page);
    ASSERT_NE(cdb.GetVCPack(0), nullptr);
    EXPECT_EQ(cdb.GetVCPack(0)->GetDataNum(), 2);

    const Bytes bytes = WriteBytes(*grp);
    VCGrp plain, viaBlock;
    CMemFile f = MemOf(bytes);
    ASSERT_EQ(plain.Read(&f, nullptr), 1);
    ASSERT_EQ(WriteBytes(plain), bytes);
    ASSERT_EQ(ReadThroughWindow(&viaBlock, bytes), 1);
    EXPECT_EQ(viaBlock.GetDataNum(), grp->GetDataNum());
    EXPECT_EQ(WriteBytes(viaBlock), bytes);
    EXPECT_TRUE(SameBox(viaBlock.GetRect(), plain.GetRect()));

    // Cut anywhere, at a record's end or inside one, the stream fails.
    for (size_t n = 0; n < bytes.size(); n += bytes.size() / 61 + (n % 5)) {
        VCGrp cut;
        ASSERT_EQ(ReadThroughWindow(&cut, Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n))), 0) << n;
    }
}

// Records encoded straight into the write-behind block are the bytes the plain file takes field
// by field, wherever they fall against the block's ends, the very long ones among them.
TEST(VGdbTreeFormat, ALargePageWritesThroughTheBlockAsToThePlainFile)
{
    VCCdb src;
    const VCGrp* grp = BuildLargePage(src);
    const Bytes plain = WriteBytes(*grp);
    ASSERT_GT(plain.size(), 4u * VMemFileW::BlockSize);
    CMemFile target;
    {
        VMemFileW block(&target);
        ASSERT_EQ(grp->Write(&block, nullptr), 1);
        ASSERT_EQ(block._End(), 1);
    }
    EXPECT_EQ(target.Bytes(), plain);
}

// In front of a save a table's count goes in once its children are written, over a stand-in:
// the saved file holds the plain file's bytes, each count of the live children alone, whether
// the count was still in the save's buffer or long gone to the writer.
TEST(VGdbTreeFormat, ALargePageSavedCountsItsChildrenAfterThemAsThePlainFile)
{
    VCCdb src;
    VCGrp* grp = BuildLargePage(src);
    // A dead child is the history's to free, and there is none here: each lives again at the end
    // (before the page goes), so that the page frees it.
    struct Revived {
        std::vector<VGdbRec*> recs;
        ~Revived()
        {
            for (VGdbRec* r : recs) r->SetNoRec(0);
        }
    } revived;
    int children = 0, dead = 0;
    for (VGdbRec* c = grp->TopData(); c; c = grp->NextData(c), ++children)
        if (children % 1000 == 7 && c->GetID() == VGDBID_ELM) {
            c->SetNoRec(1);
            revived.recs.push_back(c);
            ++dead;
        }
    ASSERT_GT(dead, 50);
    ASSERT_EQ(grp->GetDataNum(), children - dead);
    const Bytes plain = WriteBytes(src);
    ASSERT_GT(plain.size(), 4u * VMemFileW::BlockSize);
    const std::string path = testing::TempDir() + "/counted-after.vcd";
    VSaveFile save;
    ASSERT_TRUE(save.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    ASSERT_EQ(src.Write(&save, nullptr), 1);
    ASSERT_TRUE(save.Commit());
    std::ifstream in(path, std::ios::binary);
    const Bytes saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    EXPECT_EQ(saved, plain);
}

// Counts and lengths beyond what the stream holds fail inside the block as they do in the file,
// and leave the page as it was.
TEST(VGdbTreeFormat, DamageInsideTheBlockFailsAndLeavesThePageUntouched)
{
    VCCdb src;
    BuildLargePage(src);
    const Bytes good = WriteBytes(src);
    auto find = [&](const void* v, size_t n) {
        const auto* p = static_cast<const BYTE*>(v);
        return static_cast<size_t>(std::search(good.begin(), good.end(), p, p + n) - good.begin());
    };
    const double firstX = 12345.5;
    const size_t polyCount = find(&firstX, 8) - 1 - 4;
    const size_t textLength = find("AAAAAAAA", 8) - 4;
    const std::int32_t udTag = 23001; // the first user-data entry: its tag, name "測点", size
    const size_t userSize = find(&udTag, 4) + 4 + 4 + 4;
    ASSERT_LT(userSize + 4, good.size());
    ASSERT_LT(textLength + 4, good.size());
    ASSERT_LT(polyCount + 4, good.size());
    auto put = [](Bytes& b, size_t at, std::int32_t v) { std::memcpy(b.data() + at, &v, 4); };
    const std::pair<const char*, std::function<void(Bytes&)>> cases[] = {
        {"point count past the stream", [&](Bytes& b) { put(b, polyCount, 0x10000000); }},
        {"negative point count", [&](Bytes& b) { put(b, polyCount, -3); }},
        {"point count one past the outline", [&](Bytes& b) { put(b, polyCount, 2001); }},
        {"text length past the stream", [&](Bytes& b) { put(b, textLength, 0x7FFFFFF0); }},
        {"user-data size past the stream", [&](Bytes& b) { put(b, userSize, 0x7FFFFFF0); }},
    };
    VCCdb cdb;
    BuildSample(cdb);
    const Bytes before = WriteBytes(cdb);
    for (const auto& c : cases) {
        Bytes bad = good;
        c.second(bad);
        EXPECT_EQ(Load(&cdb, bad), 0) << c.first;
        EXPECT_EQ(WriteBytes(cdb), before) << c.first;
    }
}

// A table read into a tree that others know of adds each child as AddData does: the root's
// receivers hear of every one, and an open job takes them back on undo. In a tree nobody knows of
// they are only linked in, and the boxes above are emptied once all are there.
TEST(VGdbTreeFormat, ATableReadIntoAKnownTreeAddsEachChildAsAddDataDoes)
{
    VCGrp src;
    for (int i = 0; i < 3; ++i) src.AddData(VCElmClone(new VLine(i, 0, i + 1, 3), nullptr));
    const Bytes bytes = WriteBytes(src);

    VCCdb heard;
    AddedChildren w;
    auto* grp = VCGrpClone();
    heard.AddData(grp);
    heard.AddUpdateMsgWnd(&w, 7, 1);
    ASSERT_EQ(ReadThroughWindow(grp, bytes), 1);
    ASSERT_EQ(w.added.size(), 3u);
    EXPECT_EQ(w.added[0], grp->GetData(0));
    EXPECT_EQ(w.added[2], grp->GetData(2));

    VGdbUndo undo;
    VCCdb kept;
    kept.SetUndo(&undo, 1);
    auto* inJob = VCGrpClone();
    kept.AddData(inJob);
    const Bytes empty = WriteBytes(kept);
    undo.Begin("読込");
    ASSERT_EQ(ReadThroughWindow(inJob, bytes), 1);
    undo.End();
    EXPECT_EQ(inJob->GetDataNum(), 3);
    ASSERT_EQ(undo.ExecuteUndo(nullptr), 1);
    EXPECT_EQ(WriteBytes(kept), empty);

    VCCdb quiet;
    auto* held = VCGrpClone();
    quiet.AddData(held);
    held->AddData(VCElmClone(new VLine(-1, -1, 0, 0), nullptr));
    const VGdbRect cached = quiet.GetRect();
    ASSERT_EQ(ReadThroughWindow(held, bytes), 1);
    EXPECT_EQ(held->GetDataNum(), 4);
    EXPECT_FALSE(SameBox(quiet.GetRect(), cached));
    EXPECT_TRUE(SameBox(quiet.GetRect(), held->GetRect()));
}
