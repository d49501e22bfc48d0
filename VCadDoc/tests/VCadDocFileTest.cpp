// The drawing document file: exact bytes, round trips of several pages, every older version the
// reader accepts with its migrations, the header and version errors, and saves that fail.

#include "VCadDocTestUtil.h"

#include "VCElmAttr.h"
#include "VCadDoc.h"
#include "VCadDocBytes.h"
#include "VCadDraw.h"
#include "VCadPage.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VFilePath.h"
#include "VGdbAttr.h"
#include "VLine.h"
#include "VPaper.h"
#include "VPoint.h"
#include "VSysPath.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// The expected bytes of a nested object come from its own writer, so the page tests pin the order
// and framing of the parts, not the format inside them.
template <typename T> Bytes WriteOf(const T& obj)
{
    CMemFile f;
    EXPECT_EQ(obj.Write(&f), 1);
    return f.Bytes();
}

// Apart from WriteOf because the tree's Write takes a second argument, null here.
Bytes CdbBytes(const VCCdb& cdb)
{
    CMemFile f;
    EXPECT_EQ(cdb.Write(&f, nullptr), 1);
    return f.Bytes();
}

// Takes the document non-const: a successful Write also sets modified to 0, so a test that looks
// at modified has to set it after calling this.
Bytes DocBytes(VCadDoc& doc)
{
    CMemFile f;
    EXPECT_EQ(doc.Write(&f), 1);
    return f.Bytes();
}

// One byte leads the rectangle and one more leads each corner, 35 bytes in all.
Bytes RectBytes(const VRect& r)
{
    return ByteBuilder().u8(1).u8(1).f64(r.x1).f64(r.y1).u8(1).f64(r.x2).f64(r.y2).get();
}

// The raw blocks as the file's table gives their offsets.
Bytes StrPrmBytes(const VStringPrm& p)
{
    // The three zeros after flag, at offset 56, put sou at 60 and souGap at 64; the block is 80
    // bytes. The writer must store these gaps as zeros or the byte comparisons fail.
    return ByteBuilder()
        .f64(p.height)
        .f64(p.width)
        .f64(p.charSpace)
        .f64(p.lineSpace)
        .f64(p.baseGap)
        .i32(p.style)
        .i32(p.hAlign)
        .i32(p.haitiw)
        .i32(p.vAlign)
        .u8(p.flag)
        .zeros(3)
        .i32(p.sou)
        .f64(p.souGap)
        .f64(p.shift)
        .get();
}

// Each lone byte is filled up to the next multiple of 8: divX at 24 puts pitchY at 32, divY at 40
// puts angle at 48, and the block ends at 64.
Bytes GridBytes(const VCadGridPrm& g)
{
    return ByteBuilder()
        .f64(g.orgX)
        .f64(g.orgY)
        .f64(g.pitchX)
        .u8(g.divX)
        .zeros(7)
        .f64(g.pitchY)
        .u8(g.divY)
        .zeros(7)
        .f64(g.angle)
        .u8(g.lineMode)
        .u8(g.flag2)
        .zeros(6)
        .get();
}

// Two pens of 12 bytes each, then the intervals at 32 bytes each. The four zeros closing an
// interval keep the double of the next one on a multiple of 8.
Bytes GridColBytes(const VCadGridColPrm& c)
{
    ByteBuilder b;
    for (const VCadGridPen* p : {&c.axis, &c.normal})
        b.i32(p->width).i32(static_cast<std::int32_t>(p->color)).i32(p->style);
    for (const VCadGridInterval& e : c.interval)
        b.u8(e.on).zeros(7).f64(e.interval).i32(e.width).i32(static_cast<std::int32_t>(e.color)).i32(e.style).zeros(4);
    return b.get();
}

// 48 bytes: datum filled up to 8, then five doubles.
Bytes KeiBytes(const VCalcKeiPrm& k)
{
    return ByteBuilder().u8(k.datum).zeros(7).f64(k.B0).f64(k.L0).f64(k.m0).f64(k.reserved1).f64(k.reserved2).get();
}

// The display and calculation roundings alternate, six bytes for each of the ten pairs.
// angTextMode is not part of this block; the callers add it as a byte of its own where the version
// has it.
Bytes RndBytes(const VCadRnd& r)
{
    ByteBuilder b;
    for (int i = 0; i < 10; ++i)
        b.u8(r.disp[i].digits)
            .u8(r.disp[i].mode)
            .u8(r.disp[i].unit)
            .u8(r.calc[i].digits)
            .u8(r.calc[i].mode)
            .u8(r.calc[i].unit);
    return b.get();
}

Bytes ElmJknBytes(const VCmdCalcPrintElmJkn& j)
{
    CMemFile f;
    EXPECT_EQ(VCmdCalcPrintElmJknWrite(&j, &f), 1);
    return f.Bytes();
}

Bytes ListJknBytes(const VCmdCalcPrintListJkn& j)
{
    CMemFile f;
    EXPECT_EQ(VCmdCalcPrintListJknWrite(&j, &f), 1);
    return f.Bytes();
}

// A page holding every object, each away from its defaults where that is cheap to see.
VCadPage* FullPage(const char* name, double x)
{
    auto* p = new VCadPage;
    p->name = name;
    p->cdb = std::make_unique<VCCdb>();
    VCGrp* grp = VCGrpClone();
    p->cdb->AddData(grp);
    // The same slot serves the element and the page's two matrix numbers, so they all name a
    // matrix that exists in this tree.
    const int slot = p->cdb->CreateVCMat();
    VGMatrix gm;
    gm.Scale(0.5);
    p->cdb->GetVCMat(slot)->SetVGMat(gm);
    VCElm* e = TestTree::Elm(new VLine(x, 0, x + 10, 5), 3);
    grp->AddData(e);
    e->SetMatNo(slot);
    // The length is passed because the value starts with zero bytes and would end at once as a C
    // string.
    e->SetUserData("H", "\0\0\0\0\0\0\x24\x40", 8);
    p->attr = std::make_unique<VGdbAttr>();
    p->draw = std::make_unique<VCadDraw>();
    p->draw->SetColorMode(VCD_COLOR_GRAY);
    p->srch = std::make_unique<VCadSrch>();
    // Bit 0x0001 is already set here: reading adds it, so without it a page would not come back
    // with the same bytes.
    p->srch->SetSnapType(0x0007, 0);
    p->srch->SetPosAreaSize(8);
    p->sw = std::make_unique<VCadSw>();
    p->sw->SetDrawSw(VCADSWID_LAYER, 3, VCADSW_GRAY);
    p->paper = std::make_unique<VPaper>("A3", 10, 10, 10, 10);
    p->value = 7;
    p->dispArea = VRect(-10, -20, 430, 310);
    p->rect2 = VRect(1, 2, 3, 4);
    p->flags = 2;
    p->paperMatNo = slot;
    p->curMatNo = slot;
    p->curLayerNo = 4;
    p->curFaceType = VCADFACE_HATCH;
    p->curAttr.pen = 5;
    p->curAttr.arrowScaleE = 2.5;
    p->curFace.type = 10;
    p->curHatch.type = 2;
    p->curStrPrm.height = 3.5;
    p->curStrPrm.sou = 2;
    p->gridPrm.pitchX = 5.0;
    p->gridPrm.angle = 0.25;
    p->gridColPrm.interval[2].on = 1;
    p->gridColPrm.interval[2].interval = 50.0;
    // Called last, when the attribute table, renderer, search engine and switch table it ties
    // together are all in place.
    p->Link();
    return p;
}

// The tail of a page entry (fields 15 to 28) of a version that stores the element attribute and
// faces in their tagged form (2003 and later) or raw.
Bytes PageTail(const VCadPage& p, int version)
{
    // The fields from value to curFaceType and the three closing blocks are the same for all
    // versions; the attribute and the two faces between them depend on the version.
    ByteBuilder b;
    b.i32(p.value)
        .bytes(RectBytes(p.dispArea))
        .bytes(RectBytes(p.rect2))
        .i16(p.flags)
        .i32(p.paperMatNo)
        .i32(p.curMatNo)
        .i32(p.curLayerNo)
        .u8(p.curFaceType);
    if (version >= 2003) {
        CMemFile f;
        VCElmAttrWrite(&f, &p.curAttr);
        VCElmFaceWrite(&f, &p.curFace);
        VCElmFaceWrite(&f, &p.curHatch);
        b.bytes(f.Bytes());
    } else {
        // Copied straight from memory, 48 bytes and twice 6, so the structs' layout in memory is
        // the layout of the old files and must not change.
        b.raw(&p.curAttr, 48).raw(&p.curFace, 6).raw(&p.curHatch, 6);
    }
    return b.bytes(StrPrmBytes(p.curStrPrm)).bytes(GridBytes(p.gridPrm)).bytes(GridColBytes(p.gridColPrm)).get();
}

} // namespace

TEST(VCadDocFile, EmptyDocumentBytes)
{
    VCadDoc doc;
    // Set so that the check below shows the write clearing it.
    doc.modified = 1;
    const Bytes got = DocBytes(doc);
    EXPECT_EQ(doc.modified, 0);
    // The order of the header: opening word, version, current page (-1 in a new document),
    // roundings, angTextMode, the two print settings, keiNo (1 by default) with its parameters,
    // and last the number of pages.
    const Bytes expect = ByteBuilder()
                             .text("VCADDOC")
                             .i32(2022)
                             .i32(-1)
                             .bytes(RndBytes(doc.rnd))
                             .u8(0)
                             .bytes(ElmJknBytes(*doc.elmJkn))
                             .bytes(ListJknBytes(*doc.listJkn))
                             .u8(1)
                             .bytes(KeiBytes(doc.keiPrm))
                             .i32(0)
                             .get();
    EXPECT_EQ(got, expect);
    VCadDoc back;
    CMemFile in = MemOf(got);
    ASSERT_EQ(back.Read(&in), 1);
    EXPECT_EQ(back.GetPageNum(), 0);
}

// Three kinds of entry in one file: a page without parts, a null page and a page with all its
// parts.
TEST(VCadDocFile, PageEntryBytes)
{
    VCadDoc doc;
    VCadPage* bare = new VCadPage;
    bare->name = "図面1";
    // This flag and divY below are bytes followed by filler; a value other than zero shows that it
    // lands in the byte itself and the filler stays zero.
    bare->curStrPrm.flag = 1;
    bare->gridPrm.divY = 4;
    doc.AddPage(bare);
    doc.AddPage(nullptr);
    VCadPage* full = FullPage("P2", 0);
    doc.AddPage(full);
    const Bytes got = DocBytes(doc);

    ByteBuilder head;
    head.text("VCADDOC")
        .i32(2022)
        .i32(-1)
        .bytes(RndBytes(doc.rnd))
        .u8(0)
        .bytes(ElmJknBytes(*doc.elmJkn))
        .bytes(ListJknBytes(*doc.listJkn))
        .u8(1)
        .bytes(KeiBytes(doc.keiPrm))
        .i32(3);
    // The six zeros say that the tree, attributes, renderer, search engine, switches and paper are
    // absent, in that order.
    head.u8(1).text("図面1").u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).bytes(PageTail(*bare, 2022));
    // A null page is a single zero byte, yet it counts in the number of pages above.
    head.u8(0);
    head.u8(1)
        .text("P2")
        .u8(1)
        .bytes(CdbBytes(*full->cdb))
        .u8(1)
        .bytes(WriteOf(*full->attr))
        .u8(1)
        .bytes(WriteOf(*full->draw))
        .u8(1)
        .bytes(WriteOf(*full->srch))
        .u8(1)
        .bytes(WriteOf(*full->sw))
        .u8(1)
        .bytes(WriteOf(*full->paper))
        .bytes(PageTail(*full, 2022));
    // Compared whole, so one field moved, added or dropped anywhere fails the test.
    EXPECT_EQ(got, head.get());
}

// Write, read, write: the same bytes, and every field of the document and its pages back.
TEST(VCadDocFile, SeveralPagesRoundTripByteExactly)
{
    VCadDoc doc;
    doc.curPage = 2;
    doc.rnd.disp[2].SetRound(5, 10, 1);
    doc.rnd.angTextMode = 2;
    doc.elmJkn->plot.size = 4.5;
    doc.listJkn->angForm = 3;
    doc.keiNo = 9;
    // The number and its parameters are stored side by side, so both are set to belong together.
    VCalcGetKeiPrm(9, &doc.keiPrm);
    doc.AddPage(FullPage("A", 0));
    // The null page in the middle must keep its place: B has to come back at index 2, not 1.
    doc.AddPage(nullptr);
    doc.AddPage(FullPage("B", 100));
    auto* bare = new VCadPage;
    bare->name = "C";
    doc.AddPage(bare);
    const Bytes first = DocBytes(doc);

    VCadDoc back;
    CMemFile in = MemOf(first);
    ASSERT_EQ(back.Read(&in), 1);
    EXPECT_EQ(back.modified, 0);
    EXPECT_EQ(back.curPage, 2);
    EXPECT_EQ(back.rnd.disp[2].mode, 10);
    EXPECT_EQ(back.rnd.angTextMode, 2);
    EXPECT_EQ(back.elmJkn->plot.size, 4.5);
    EXPECT_EQ(back.listJkn->angForm, 3);
    EXPECT_EQ(back.keiNo, 9);
    EXPECT_EQ(back.keiPrm.L0, doc.keiPrm.L0);
    ASSERT_EQ(back.GetPageNum(), 4);
    EXPECT_EQ(back.GetPage(1), nullptr);
    const VCadPage* b = back.GetPage(2);
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->name.GetString(), "B");
    ASSERT_TRUE(b->cdb && b->attr && b->draw && b->srch && b->sw && b->paper);
    // These compare addresses, not values: after reading, the renderer and the search engine must
    // point at the objects of their own page, which the file cannot store.
    EXPECT_EQ(b->draw->GetVCadSw(), b->sw.get());
    EXPECT_EQ(b->draw->GetVGdbAttr(), b->attr.get());
    EXPECT_EQ(b->srch->GetVCadSw(), b->sw.get());
    EXPECT_EQ(b->srch->GetPosAreaSize(), 8);
    EXPECT_EQ(b->draw->GetColorMode(), VCD_COLOR_GRAY);
    EXPECT_EQ(b->value, 7);
    EXPECT_EQ(b->flags, 2);
    EXPECT_EQ(b->curLayerNo, 4);
    EXPECT_EQ(b->curFaceType, VCADFACE_HATCH);
    EXPECT_EQ(b->curAttr.arrowScaleE, 2.5);
    EXPECT_EQ(b->curHatch.type, 2);
    EXPECT_EQ(b->curStrPrm.sou, 2);
    EXPECT_EQ(b->gridColPrm.interval[2].interval, 50.0);
    EXPECT_EQ(b->dispArea.x2, 430.0);
    EXPECT_STREQ(back.GetPage(3)->name.GetString(), "C");
    EXPECT_FALSE(back.GetPage(3)->cdb);
    // The tree came back with its user data, and updates of it mark the document.
    const auto* grp = static_cast<const VGdbTbl*>(b->cdb->TopData());
    ASSERT_NE(grp, nullptr);
    double h = 0;
    ASSERT_NE(grp->TopData(), nullptr);
    EXPECT_EQ(grp->TopData()->GetUserDataSize("H"), 8u);
    (void)h;
    // Uses the first page, so the mark is seen to reach the document from a tree other than the
    // one checked above.
    auto* firstGrp = static_cast<VGdbTbl*>(back.GetPage(0)->cdb->TopData());
    VCElm* added = TestTree::Elm(new VLine(0, 0, 1, 1));
    firstGrp->AddData(added);
    EXPECT_EQ(back.modified, 1);
    // Takes the added line out again; the last comparison needs the tree as it was read.
    added->DelData();
    back.modified = 0;

    // The second write catches fields that the checks above do not name.
    EXPECT_EQ(DocBytes(back), first);
}

// 0x0006 is stored without the lowest bit and comes back as 0x0007, so such a drawing changes by
// being read and saved.
TEST(VCadDocFile, ReadingAddsTheFreePointToTheSnapTypes)
{
    VCadDoc doc;
    VCadPage* p = FullPage("A", 0);
    p->srch->SetSnapType(0x0006, 0);
    doc.AddPage(p);
    const Bytes bytes = DocBytes(doc);
    VCadDoc back;
    CMemFile in = MemOf(bytes);
    ASSERT_EQ(back.Read(&in), 1);
    EXPECT_EQ(back.GetPage(0)->srch->GetSnapType(), 0x0007);
}

// The word is accepted in either case, and the versions just outside the range, 2000 and 2023, are
// refused with another code than a wrong word.
TEST(VCadDocFile, HeaderAndVersionErrors)
{
    VCadDoc ref;
    const Bytes good = DocBytes(ref);
    struct Row {
        const char* header;
        std::int32_t version;
        int ok;
        unsigned long error;
    } rows[] = {
        {"VCADDOC", 2022, 1, 0},
        {"vcaddoc", 2022, 1, 0},
        {"VCADDOX", 2022, 0, VCADDOC_ERR_HEADER},
        {"ALVANE", 2022, 0, VCADDOC_ERR_HEADER},
        {"VCADDOC", 2000, 0, VCADDOC_ERR_VERSION},
        {"VCADDOC", 2023, 0, VCADDOC_ERR_VERSION},
        {"VCADDOC", -1, 0, VCADDOC_ERR_VERSION},
    };
    for (const Row& r : rows) {
        ByteBuilder b;
        // The word carries its own length, so a shorter one such as ALVANE still leaves the
        // version and the rest in place. The 15 bytes skipped in the reference are the length (4),
        // the word (7) and the version (4).
        b.text(r.header).i32(r.version);
        // The rest of a current empty document after its header and version.
        b.raw(good.data() + 4 + 7 + 4, good.size() - 15);
        VCadDoc doc;
        CMemFile in = MemOf(b.get());
        EXPECT_EQ(doc.Read(&in), r.ok) << r.header << r.version;
        EXPECT_EQ(VCadDocReadError(), r.error) << r.header << r.version;
        EXPECT_EQ(doc.GetPageNum(), 0);
    }
    // A short file fails with code 0.
    Bytes cut(good.begin(), good.begin() + 30);
    // 30 bytes hold the word, the version and the current page, 19 in all, and end inside the 60
    // bytes of roundings.
    VCadDoc doc;
    CMemFile in = MemOf(cut);
    EXPECT_EQ(doc.Read(&in), 0);
    // The last row of the table left a version error behind, so 0 here also shows that a new read
    // clears the old code.
    EXPECT_EQ(VCadDocReadError(), 0u);
}

// Files of other kinds, whose first bytes do not even hold the opening word, are told apart as not
// drawing files rather than as a failed read.
TEST(VCadDocFile, BytesOfAnotherKindAreNotADrawing)
{
    // Strings holding zero bytes get an explicit length, else they would be cut at the first zero.
    // The last two are too short even for the four-byte length of the opening word.
    const std::vector<std::string> others = {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                                             "X,Y\r\n1.0,2.0\r\n",
                                             "<?xml version=\"1.0\"?><kml/>",
                                             std::string("\xff\xff\xff\x7f", 4),
                                             std::string("\x01", 1),
                                             std::string()};
    for (const std::string& o : others) {
        VCadDoc doc;
        Bytes bytes(o.begin(), o.end());
        CMemFile in = MemOf(bytes);
        EXPECT_EQ(doc.Read(&in), 0) << o;
        // Unlike the file cut after a good header, which gives code 0, these must give the header
        // code.
        EXPECT_EQ(VCadDocReadError(), VCADDOC_ERR_HEADER) << o;
        EXPECT_EQ(doc.GetPageNum(), 0);
    }
}

TEST(VCadDocFile, DamagedPagesFailTheRead)
{
    VCadDoc doc;
    doc.AddPage(FullPage("A", 0));
    doc.AddPage(FullPage("B", 50));
    Bytes bytes = DocBytes(doc);
    // Cut in the middle of the second page: the first stays appended, the read fails.
    Bytes cut(bytes.begin(), bytes.end() - 100);
    // The 100 bytes cut off all belong to the grid colours that close the second page, so the read
    // gets nearly to the end before it fails.
    VCadDoc a;
    CMemFile in = MemOf(cut);
    EXPECT_EQ(a.Read(&in), 0);
    EXPECT_EQ(a.GetPageNum(), 1);
    // A page count beyond what the file holds is refused before anything is read.
    VCadDoc empty;
    // The number of pages is the last four bytes of an empty document, so overwriting them changes
    // nothing else.
    Bytes e = DocBytes(empty);
    std::int32_t huge = 0x7fffffff;
    std::memcpy(e.data() + e.size() - 4, &huge, 4);
    VCadDoc b;
    CMemFile in2 = MemOf(e);
    EXPECT_EQ(b.Read(&in2), 0);
    // A present byte other than 0 or 1 is a damaged file.
    Bytes p = DocBytes(empty);
    // Sets the low byte of the page count to 1; the 7 appended next then stands where the page's
    // present byte is expected.
    p[p.size() - 4] = 1;
    p.push_back(7);
    VCadDoc c;
    CMemFile in3 = MemOf(p);
    EXPECT_EQ(c.Read(&in3), 0);
}

// ---------------------------------------------------------------- older versions

namespace {

// Builds files as the older versions laid them out and prepares the two outside sources their
// migrations read: a registry value and an attribute file in the program folder. Values are chosen
// to differ between file, source and default, so a test can tell where each came from.
struct OldFixture {
    QTemporaryDir prog;
    VCadRnd rnd;
    VCmdCalcPrintElmJkn elm;
    VCmdCalcPrintListJkn list;
    VCmdCalcPrintListJkn reg;
    std::unique_ptr<VCadPage> page;

    OldFixture()
    {
        // Differs from the 2 digits and mode 0 that versions before 2011 are given instead.
        rnd.disp[7].SetRound(5, 5, 1);
        VCmdCalcPrintElmJknInit(&elm);
        elm.plot.size = 4.5;
        VCmdCalcPrintListJknInit(&list);
        // 6.0 goes into the file and 7.0 into the registry; the row height after a read tells
        // which of them was used.
        list.rowHeight = 6.0;
        VCmdCalcPrintListJknInit(&reg);
        reg.rowHeight = 7.0;
        // Stored as the raw struct with its size, under the name the reader looks up for versions
        // before 2012.
        VSysSetUserReg("ALVANECAD", "VFRAME", "VCmdCalcPrintListJkn4", static_cast<const void*>(&reg),
                       static_cast<DWORD>(sizeof reg));
        page.reset(FullPage("OLD", 0));
        // Without the lowest bit, so each version must show the reader adding it: 0x0002 becomes
        // 0x0003.
        page->srch->SetSnapType(0x0002, 0);
        // The program folder's attribute file that the oldest drawings take their tables from.
        VGdbAttr attr;
        VCPen pen;
        // The page's own table has 0.1 for this pen, so 0.77 after a read can come only from this
        // file.
        pen.width = 0.77;
        attr.SetPen(0, pen);
        CString file = VFromQString(prog.path());
        VFileAddName(file, "図形属性.vea");
        EXPECT_EQ(attr.WriteT(file), 1);
        // Points the program path at the temporary folder, which lives as long as the fixture.
        VSysSetProgPath(VFromQString(prog.path()), 1);
    }

    // The same content for each version, with a block left out where the version did not have it
    // yet: attributes from 2002, print settings from 2004, keiNo from 2006, angTextMode from 2018.
    // PageTail makes the switch of 2003.
    Bytes File(int v) const
    {
        ByteBuilder b;
        b.text("VCADDOC").i32(v).i32(2).bytes(RndBytes(rnd));
        if (v >= 2018) b.u8(3);
        if (v >= 2004) b.bytes(ElmJknBytes(elm)).bytes(ListJknBytes(list));
        if (v >= 2006) {
            VCalcKeiPrm k;
            VCalcGetKeiPrm(9, &k);
            b.u8(9).bytes(KeiBytes(k));
        }
        b.i32(1).u8(1).text("OLD").u8(1).bytes(CdbBytes(*page->cdb));
        // For 2001 even the present byte is missing, so the reader must go from the tree straight
        // to the renderer.
        if (v >= 2002) b.u8(1).bytes(WriteOf(*page->attr));
        b.u8(1).bytes(WriteOf(*page->draw)).u8(1).bytes(WriteOf(*page->srch)).u8(1).bytes(WriteOf(*page->sw));
        b.u8(1).bytes(WriteOf(*page->paper)).bytes(PageTail(*page, v));
        return b.get();
    }
};

} // namespace

TEST(VCadDocFile, OlderVersionsWithTheirMigrations)
{
    OldFixture fx;
    // Both sides of each change are in the list, such as 2010 and 2011, or 2017 and 2018.
    for (int v : {2001, 2002, 2003, 2004, 2005, 2006, 2010, 2011, 2012, 2017, 2018, 2021, 2022}) {
        VCadDoc doc;
        const Bytes bytes = fx.File(v);
        CMemFile in = MemOf(bytes);
        ASSERT_EQ(doc.Read(&in), 1) << v;
        EXPECT_EQ(doc.curPage, 2) << v;
        // Before 2011 the stored rounding is replaced although the file holds one: 5 digits in the
        // file become 2.
        EXPECT_EQ(doc.rnd.disp[7].digits, v < 2011 ? 2 : 5) << v;
        EXPECT_EQ(doc.rnd.disp[7].mode, v < 2011 ? 0 : 5) << v;
        EXPECT_EQ(doc.rnd.angTextMode, v >= 2018 ? 3 : 0) << v;
        EXPECT_EQ(doc.elmJkn->plot.size, v >= 2004 ? 4.5 : 3.0) << v;
        // Versions 2004 to 2011 do store 6.0, but the registry's 7.0 wins; from 2012 the file's
        // value counts.
        EXPECT_EQ(doc.listJkn->rowHeight, v < 2012 ? 7.0 : 6.0) << v;
        EXPECT_EQ(doc.keiNo, v >= 2006 ? 9 : 1) << v;
        if (v < 2006) {
            EXPECT_DOUBLE_EQ(doc.keiPrm.m0, 0.9999);
        }
        ASSERT_EQ(doc.GetPageNum(), 1) << v;
        const VCadPage* p = doc.GetPage(0);
        ASSERT_TRUE(p && p->attr && p->cdb && p->srch) << v;
        // Only 2001 takes its pens from the attribute file; later versions must not touch the
        // table they carry.
        EXPECT_EQ(p->attr->GetPen(0)->width, v < 2002 ? 0.77 : 0.1) << v;
        EXPECT_EQ(p->srch->GetSnapType(), 0x0003) << v;
        EXPECT_EQ(p->curAttr.pen, 5) << v;
        EXPECT_EQ(p->curAttr.arrowScaleE, 2.5) << v;
        EXPECT_EQ(p->curFace.type, 10) << v;
        EXPECT_EQ(p->gridPrm.angle, 0.25) << v;
        EXPECT_EQ(doc.modified, 0);
    }
}

TEST(VCadDocFile, OldestVersionNeedsTheAttributeFile)
{
    OldFixture fx;
    const Bytes bytes = fx.File(2001);
    QTemporaryDir empty;
    // Must follow the fixture, whose constructor sets the path to the folder that has the file.
    VSysSetProgPath(VFromQString(empty.path()), 1);
    VCadDoc doc;
    CMemFile in = MemOf(bytes);
    EXPECT_EQ(doc.Read(&in), 0);
    // The page is not kept without its attribute tables; the document stays empty.
    EXPECT_EQ(doc.GetPageNum(), 0);
}

// ---------------------------------------------------------------- saving

namespace {

// A file that cannot be opened gives no bytes, the same as an empty one, so a caller that needs
// the file must check for that.
Bytes FileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray a = f.readAll();
    return Bytes(a.begin(), a.end());
}

} // namespace

TEST(VCadDocFile, SaveAndOpenByPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("図面.vcd"));
    VCadDoc doc;
    doc.AddPage(FullPage("A", 0));
    doc.modified = 1;
    ASSERT_EQ(doc.Write(VFromQString(path)), 1);
    EXPECT_EQ(doc.modified, 0);
    // Writing by path must give the same bytes as writing to memory.
    EXPECT_EQ(FileBytes(path), DocBytes(doc));
    VCadDoc back;
    ASSERT_EQ(back.Read(VFromQString(path)), 1);
    EXPECT_EQ(back.GetPageNum(), 1);
    VCadDoc missing;
    EXPECT_EQ(missing.Read(VFromQString(dir.filePath("none.vcd"))), 0);
    // A missing file is a failed read with code 0, not a file of another kind.
    EXPECT_EQ(VCadDocReadError(), 0u);
}

// The writer fails part-way through the second page (a record that cannot be stored): the old
// drawing is byte-identical afterwards and the document still counts as modified.
TEST(VCadDocFile, FailedSaveLeavesTheOldFileUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.vcd");
    VCadDoc doc;
    doc.AddPage(FullPage("A", 0));
    ASSERT_EQ(doc.Write(VFromQString(path)), 1);
    const Bytes old = FileBytes(path);
    // Without this, two failed reads of the file would compare as equal below.
    ASSERT_FALSE(old.empty());

    VCadPage* second = FullPage("B", 10);
    // The record that cannot be stored sits in the second page, so the first has already been
    // written when the save fails.
    static_cast<VGdbTbl*>(second->cdb->TopData())->AddData(VCMemoClone(new VPoint(1, 1), nullptr));
    doc.AddPage(second);
    // The successful save above cleared it.
    doc.modified = 1;
    EXPECT_EQ(doc.Write(VFromQString(path)), 0);
    EXPECT_EQ(doc.modified, 1);
    EXPECT_EQ(FileBytes(path), old);
    // No partly written file may stay in the folder beside the drawing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.vcd"});
}

// The disk fills while the drawing is written: the same guarantee.
TEST(VCadDocFile, DiskFullDuringSaveLeavesTheOldFileUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("full.vcd");
    VCadDoc doc;
    doc.AddPage(FullPage("A", 0));
    ASSERT_EQ(doc.Write(VFromQString(path)), 1);
    const Bytes old = FileBytes(path);
    // The 200 pages take the drawing far past the 4096 bytes allowed below: the fixed blocks of
    // one page alone are over 250 bytes.
    for (int i = 0; i < 200; ++i) doc.AddPage(FullPage("M", i));

    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the size limit raises SIGXFSZ, which by default ends the process; ignored, the
    // write fails with an error the writer can see.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int ok = doc.Write(VFromQString(path));
    // Put back before the checks, so that neither they nor later tests run under the small limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(FileBytes(path), old);
}
