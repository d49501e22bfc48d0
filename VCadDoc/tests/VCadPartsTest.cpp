// Parts items: the exact bytes of the parts file, reading back and refusing damaged or unknown
// files, the thumbnail and the display-number order it gives the records, placing a part, and a
// failed save that leaves the old file as it was.

#include "VCadDocTestUtil.h"

#include "CGdiObject.h"
#include "VCadParts.h"
#include "VGdbAttr.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPt.h"
#include "VTestDeadRecords.h"
#include "VTextCodec.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

Bytes PartBytes(VCadParts& part, VGdbAttr* attr = nullptr)
{
    CMemFile f;
    EXPECT_EQ(part.Write(&f, attr), 1);
    return f.Bytes();
}

Bytes RecsBytes(const VCadParts& part)
{
    VCBuff list;
    for (int i = 0; i < part.GetDataNum(); ++i) list.Add(const_cast<VGdbRec*>(part.Data(i)), 0);
    CMemFile f;
    EXPECT_EQ(list.Write(&f, nullptr), 1);
    list.Clear(0);
    return f.Bytes();
}

Bytes MatBytes(const VGMatrix& m)
{
    CMemFile f;
    EXPECT_EQ(m.Write(&f), 1);
    return f.Bytes();
}

VCElm* Line(double x1, double y1, double x2, double y2, BYTE dispNo = 0)
{
    return TestTree::Elm(new VLine(x1, y1, x2, y2), dispNo);
}

const VLine& LineOf(const VGdbRec* r) { return *static_cast<const VLine*>(static_cast<const VCElm*>(r)->GetVShape()); }

// A part with a name, two insertion points, two lines and one matrix entry.
void Fill(VCadParts& part)
{
    part.kind() = 3;
    part.name() = "側溝";
    part.AddPt(VPt{1, 2});
    part.AddPt(VPt{11, 2});
    part.AddData(Line(0, 0, 10, 0));
    part.AddData(Line(0, 0, 0, 5));
    VGMatrix m;
    m.Scale(2.0);
    part.AddUPMat(4, m);
    part.baseMatno() = 4;
}

} // namespace

// Without attribute tables there is no thumbnail: image present 0 and no size follow.
TEST(VCadParts, FileBytesWithoutThumbnail)
{
    VCadParts part;
    Fill(part);
    const Bytes got = PartBytes(part);
    VGMatrix m;
    m.Scale(2.0);
    const Bytes want = ByteBuilder()
                           .raw("VCADPARTS", 9)
                           .u8(2)
                           .i32(3)
                           .text("側溝")
                           .i32(2)
                           .u8(1)
                           .f64(1)
                           .f64(2)
                           .u8(1)
                           .f64(11)
                           .f64(2)
                           .i32(0)
                           .bytes(RecsBytes(part))
                           .i32(4)
                           .i32(1)
                           .i32(4)
                           .bytes(MatBytes(m))
                           .get();
    EXPECT_EQ(got, want);

    VCadParts back;
    CMemFile in = MemOf(got);
    ASSERT_EQ(back.Read(&in), 1);
    EXPECT_EQ(back.Kind(), 3);
    EXPECT_STREQ(back.Name().GetString(), "側溝");
    ASSERT_EQ(back.GetPtNum(), 2);
    EXPECT_EQ(back.Pt(1)->x, 11.0);
    ASSERT_EQ(back.GetDataNum(), 2);
    EXPECT_EQ(LineOf(back.Data(1)).end.y, 5.0);
    EXPECT_EQ(back.BaseMatno(), 4);
    ASSERT_EQ(back.UPMatNum(), 1);
    EXPECT_EQ(back.IdxToMatno(0), 4);
    EXPECT_EQ(back.UPMat(0)->GetScaleX(), 2.0);
    EXPECT_EQ(PartBytes(back), got);
}

// Versions 1 and 2 read alike; an unknown version, another header word or a damaged stream is
// refused, never read as an empty success.
TEST(VCadParts, DamagedAndUnknownFilesAreRefused)
{
    VCadParts part;
    Fill(part);
    const Bytes good = PartBytes(part);
    struct Row {
        const char* what;
        Bytes bytes;
        int ok;
    };
    std::vector<Row> rows;
    Bytes v1 = good;
    v1[9] = 1;
    rows.push_back({"version 1", v1, 1});
    for (BYTE v : {0, 3, 255}) {
        Bytes b = good;
        b[9] = v;
        rows.push_back({"unknown version", b, 0});
    }
    Bytes lower = good;
    std::memcpy(lower.data(), "vcadparts", 9);
    rows.push_back({"lower-case header", lower, 0});
    // Header word, version, kind, then the name's length and its bytes.
    const size_t count = 9 + 1 + 4 + 4 + static_cast<size_t>(part.Name().GetLength());
    Bytes marker = good;
    marker[count + 4] = 2; // the first point record must begin with byte 1
    rows.push_back({"point marker", marker, 0});
    Bytes manyPts = good;
    const std::int32_t huge = 0x7fffffff;
    std::memcpy(manyPts.data() + count, &huge, 4);
    rows.push_back({"point count", manyPts, 0});
    rows.push_back({"cut in the records", Bytes(good.begin(), good.begin() + 80), 0});
    rows.push_back({"cut in the matrices", Bytes(good.begin(), good.end() - 8), 0});
    for (const Row& r : rows) {
        VCadParts back;
        CMemFile in = MemOf(r.bytes);
        EXPECT_EQ(back.Read(&in), r.ok) << r.what;
        if (r.ok) {
            EXPECT_EQ(back.GetDataNum(), 2) << r.what;
        }
    }
}

// With attribute tables the thumbnail is stored as a JPEG and read back as a 110 x 110 bitmap;
// the element records are then written in the order of their display numbers.
TEST(VCadParts, ThumbnailAndDisplayNumberOrder)
{
    QTemporaryDir dir;
    VGdbAttr attr;
    VCadParts part;
    part.AddPt(VPt{0, 0});
    part.AddPt(VPt{10, 0});
    part.AddData(Line(0, 0, 30, 0, 3));
    part.AddData(Line(0, 0, 0, 20, 1));
    part.AddData(Line(0, 0, 30, 20, 2));
    const QString withImage = dir.filePath("img.vcp");
    ASSERT_EQ(part.Write(VFromQString(withImage), &attr), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<const VCElm*>(part.Data(i))->GetElmAttr()->dispNo, i + 1);

    VCadParts back;
    ASSERT_EQ(back.Read(VFromQString(withImage)), 1);
    ASSERT_EQ(back.GetDataNum(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<const VCElm*>(back.Data(i))->GetElmAttr()->dispNo, i + 1);
    const std::unique_ptr<CBitmap> bmp = VCadPartsGetHBITMAP(VFromQString(withImage));
    ASSERT_TRUE(bmp && bmp->GetImage());
    EXPECT_EQ(bmp->GetImage()->size(), QSize(110, 110));
    QDir().mkpath("screenshots");
    bmp->GetImage()->save("screenshots/parts_thumbnail.png");
    // The first insertion point is marked in red at the left end of the drawing.
    bool red = false;
    for (int y = 40; y < 110 && !red; ++y)
        for (int x = 0; x < 15 && !red; ++x) {
            const QRgb p = bmp->GetImage()->pixel(x, y);
            red = qRed(p) - qGreen(p) > 60 && qRed(p) - qBlue(p) > 60;
        }
    EXPECT_TRUE(red);

    const QString without = dir.filePath("plain.vcp");
    ASSERT_EQ(part.Write(VFromQString(without), nullptr), 1);
    EXPECT_EQ(VCadPartsGetHBITMAP(VFromQString(without)), nullptr);
    EXPECT_EQ(VCadPartsGetHBITMAP(VFromQString(dir.filePath("none.vcp"))), nullptr);
    // Nothing is left behind in the folder or in the temporary folder's fixed names.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath("temp.jpg")));
}

// Placing: the first insertion point lands on the origin of the placement, the second turns the
// copies so that its direction becomes angle 0; a base matrix entry takes the points to paper.
TEST(VCadParts, CreatePartsPlacesCopies)
{
    VGMatrix identity;
    struct Row {
        const char* what;
        std::vector<VPt> pts;
        bool baseMat;
        VLine want;
    } rows[] = {
        {"no points: placement only", {}, false, VLine(15, 20, 25, 20)},
        {"first point moves", {{4, 0}}, false, VLine(11, 20, 21, 20)},
        {"second point turns", {{10, 0}, {10, 10}}, false, VLine(5, 20, 5, 10)},
        {"points in user coordinates", {{2.5, 0}}, true, VLine(10, 20, 20, 20)},
    };
    for (const Row& r : rows) {
        VCadParts part;
        for (const VPt& p : r.pts) part.AddPt(p);
        if (r.baseMat) {
            VGMatrix up;
            up.Scale(2.0);
            part.AddUPMat(7, up);
            part.baseMatno() = 7;
        }
        part.AddData(Line(10, 0, 20, 0));
        VMatrix place;
        place.Move(5, 20);
        std::unique_ptr<VGdbTbl> placed(part.CreateParts(&place, &identity));
        ASSERT_NE(placed, nullptr) << r.what;
        EXPECT_EQ(placed->GetID(), VGDBID_PARTS) << r.what;
        const VGdbRec* c = placed->TopData();
        ASSERT_NE(c, nullptr) << r.what;
        const VLine& got = LineOf(c);
        EXPECT_NEAR(got.start.x, r.want.start.x, 1e-9) << r.what;
        EXPECT_NEAR(got.start.y, r.want.start.y, 1e-9) << r.what;
        EXPECT_NEAR(got.end.x, r.want.end.x, 1e-9) << r.what;
        EXPECT_NEAR(got.end.y, r.want.end.y, 1e-9) << r.what;
        // The item's own records stay where they were.
        EXPECT_EQ(LineOf(part.Data(0)).start.x, 10.0) << r.what;
    }
}

// Records below containers are flattened into the new parts record; dead records are left out,
// and an item with nothing alive places nothing.
TEST(VCadParts, CreatePartsTakesLiveRecordsBelowContainers)
{
    VCadParts part;
    VTestDeadRecords<VGdbRec> killed;
    VCBlk* blk = VCBlkClone();
    blk->AddData(Line(0, 0, 1, 0));
    VCBlk* inner = VCBlkClone();
    blk->AddData(inner);
    inner->AddData(Line(0, 0, 2, 0));
    VCElm* dead = Line(0, 0, 3, 0);
    blk->AddData(dead);
    killed.Kill(dead);
    part.AddData(blk);
    std::unique_ptr<VGdbTbl> placed(part.CreateParts(nullptr, nullptr));
    ASSERT_NE(placed, nullptr);
    std::vector<double> ends;
    for (const VGdbRec* c = placed->TopData(); c; c = placed->NextData(c)) ends.push_back(LineOf(c).end.x);
    EXPECT_EQ(ends, (std::vector<double>{1, 2}));

    VCadParts allDead;
    VTestDeadRecords<VGdbRec> killedToo;
    VCElm* d = Line(0, 0, 1, 0);
    killedToo.Kill(d);
    allDead.AddData(d);
    EXPECT_EQ(allDead.CreateParts(nullptr, nullptr), nullptr);
    VCadParts empty;
    EXPECT_EQ(empty.CreateParts(nullptr, nullptr), nullptr);
}

// SetData copies the records with clone and registers the coordinate systems they use, at most
// one entry per number; AddUPMat with a number already there replaces it in its place.
TEST(VCadParts, SetDataRegistersMatrices)
{
    TestTree t;
    VGMatrix a, b;
    a.Scale(2.0);
    b.Scale(3.0);
    const int slotA = t.Mat(a), slotB = t.Mat(b);
    VCElm* e1 = t.Add(new VLine(0, 0, 1, 0));
    e1->SetMatNo(slotA);
    VCBlk* blk = t.AddTbl(VCBlkClone());
    VCElm* e2 = t.Add(new VLine(0, 0, 2, 0), blk);
    e2->SetMatNo(slotB);
    VCElm* e3 = t.Add(new VLine(0, 0, 3, 0), blk);
    e3->SetMatNo(slotA);
    VCBuff sel;
    sel.Add(e1, 0);
    sel.Add(blk, 0);
    VCadParts part;
    ASSERT_EQ(part.SetData(&sel, 1), 1);
    sel.Clear(0);
    ASSERT_EQ(part.GetDataNum(), 2);
    EXPECT_NE(part.Data(0), e1);
    EXPECT_EQ(part.UPMatNum(), 2);
    EXPECT_EQ(part.MatnoToIdx(slotA), 0);
    EXPECT_EQ(part.MatnoToIdx(slotB), 1);
    EXPECT_EQ(part.MatnoToIdx(99), -1);

    VGMatrix c;
    c.Scale(5.0);
    EXPECT_EQ(part.AddUPMat(slotA, c), 1);
    EXPECT_EQ(part.UPMatNum(), 2);
    EXPECT_EQ(part.UPMat(0)->GetScaleX(), 5.0);
    EXPECT_EQ(part.UPMat(2), nullptr);
    EXPECT_EQ(part.IdxToMatno(-1), -1);
    EXPECT_EQ(part.DelUPMat(2), 0);
    EXPECT_EQ(part.DelUPMat(0), 1);
    EXPECT_EQ(part.IdxToMatno(0), slotB);
    EXPECT_EQ(part.DelPt(0), 0);
}

// A save whose writer fails part-way (a record that cannot be stored) leaves the old file
// byte-identical and no stray file beside it.
TEST(VCadParts, FailedSaveLeavesTheOldFileUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("部品.vcp"));
    VCadParts part;
    Fill(part);
    ASSERT_EQ(part.Write(VFromQString(path), nullptr), 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray old = f.readAll();
    f.close();

    part.AddData(VCMemoClone(new VPoint(1, 1), nullptr));
    EXPECT_EQ(part.Write(VFromQString(path), nullptr), 0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}
