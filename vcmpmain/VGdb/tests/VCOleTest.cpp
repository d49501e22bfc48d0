// Embedded-object records: creation from files, extents, the stored form, copies, drawing and
// opening in the desktop's application.

#include "VCImageTestUtil.h"
#include "VGdbTestUtil.h"

#include "CDC.h"
#include "VCOle.h"
#include "VChooser.h"
#include "VMatrix.h"
#include "VRect.h"

#include <QFileInfo>

#include <memory>

namespace {

QStringList g_opened;

int RecordOpen(const QString& path)
{
    g_opened << path;
    return 1;
}

struct OpenCatcher {
    VCOleOpenFunc old = VCOleSetOpenHandler(RecordOpen);
    OpenCatcher() { g_opened.clear(); }
    ~OpenCatcher() { VCOleSetOpenHandler(old); }
};

// A picture of w x h pixels that prints at 254 dots per inch: 10 pixels to the millimetre.
CString Picture(ImageFolder& dir, int w, int h)
{
    QImage img = GradientImage(w, h);
    img.setDotsPerMeterX(10000);
    img.setDotsPerMeterY(10000);
    return dir.Save(img, "picture.png", "PNG");
}

std::unique_ptr<VCOle> ReadOle(const Bytes& bytes, int* result)
{
    auto rec = std::make_unique<VCOle>();
    CMemFile f = MemOf(bytes);
    *result = rec->Read(&f, nullptr);
    return rec;
}

} // namespace

// The placing rectangle follows the item's extent at creation; later a rectangle sets the extent.
TEST(VCOle, ExtentAndPlacingRectangle)
{
    ImageFolder dir;
    VCOle rec;
    VRectAng turned(0, 0, 1, 1, 0.5);
    EXPECT_EQ(0, rec.SetVShape(&turned));
    ASSERT_EQ(1, rec.CreateOle(VPt{10, 10}, Picture(dir, 500, 250), 0, 1));
    ASSERT_EQ(VShapeIDRect, rec.GetVShape()->GetID());
    const auto* r = static_cast<const VRect*>(rec.GetVShape());
    EXPECT_NEAR(10, r->x1, 1e-9);
    EXPECT_NEAR(10, r->y1, 1e-9);
    EXPECT_NEAR(60, r->x2, 1e-9);
    EXPECT_NEAR(35, r->y2, 1e-9);
    double w = 0, h = 0;
    ASSERT_EQ(1, rec.GetOleSize(&w, &h));
    EXPECT_NEAR(50, w, 1e-9);
    EXPECT_NEAR(25, h, 1e-9);
    EXPECT_EQ(1, rec.SetVShape(new VRect(0, 0, 30, 20)));
    EXPECT_EQ(3000, rec.GetItem()->GetExtent().cx);
    EXPECT_EQ(2000, rec.GetItem()->GetExtent().cy);
    // The rectangle form keeps the given rectangle.
    VCOle placed;
    ASSERT_EQ(1, placed.CreateOle(VRect(1, 2, 11, 7), dir.Write("abc", "memo.txt"), 0, 0));
    EXPECT_EQ(1000, placed.GetItem()->GetExtent().cx);
    EXPECT_EQ(500, placed.GetItem()->GetExtent().cy);
    EXPECT_EQ(VOLE_ASPECT_ICON, placed.GetItem()->GetDrawAspect());
    // A missing file creates nothing and keeps the old item.
    EXPECT_EQ(0, placed.CreateOle(VPt{0, 0}, dir.CPath("missing.doc"), 0, 1));
    EXPECT_EQ(CString("memo.txt"), placed.GetItem()->GetName());
    VCOle empty;
    EXPECT_EQ(0, empty.GetOleSize(&w, &h));
}

// Without item: tag 34001 and 0, nothing more; with item the bytes travel and read back; a damaged
// item fails the read.
TEST(VCOle, StoredForm)
{
    ImageFolder dir;
    VCOle none;
    const Bytes bytes = WriteBytes(none);
    VCElm elm;
    const Bytes head = WriteBytes(elm);
    ByteBuilder tail;
    tail.i32(34001).i32(0);
    ASSERT_EQ(head.size() + 8, bytes.size());
    EXPECT_EQ(tail.get(), Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(head.size()), bytes.end()));
    int ok = 0;
    auto back = ReadOle(bytes, &ok);
    EXPECT_EQ(1, ok);
    EXPECT_EQ(nullptr, back->GetItem());

    VCOle rec;
    ASSERT_EQ(1, rec.CreateOle(VPt{0, 0}, dir.Write("report body", "report.txt"), 0, 1));
    const Bytes full = WriteBytes(rec);
    VCElm part;
    rec.VCElm::InitDefCopy(&part);
    const size_t at = WriteBytes(part).size();
    back = ReadOle(full, &ok);
    ASSERT_EQ(1, ok);
    ASSERT_NE(nullptr, back->GetItem());
    EXPECT_EQ(QByteArray("report body"), back->GetItem()->GetData());
    EXPECT_EQ(full, WriteBytes(*back));

    Bytes cut = full;
    cut.resize(cut.size() - 3);
    ReadOle(cut, &ok);
    EXPECT_EQ(0, ok);
    Bytes damaged = full;
    damaged[at + 12] ^= 0x7F;
    ReadOle(damaged, &ok);
    EXPECT_EQ(0, ok);
    Bytes wrongTag = full;
    wrongTag[at] = 0x12;
    ReadOle(wrongTag, &ok);
    EXPECT_EQ(0, ok);
}

// A copy has its own container and its own copy of the item.
TEST(VCOle, CloneHasItsOwnItem)
{
    ImageFolder dir;
    VCOle rec;
    ASSERT_EQ(1, rec.CreateOle(VPt{0, 0}, Picture(dir, 40, 20), 0, 1));
    std::unique_ptr<VCOle> copy(static_cast<VCOle*>(rec.Clone()));
    ASSERT_NE(nullptr, copy->GetItem());
    EXPECT_NE(rec.GetItem(), copy->GetItem());
    EXPECT_NE(rec.GetDocument(), copy->GetDocument());
    EXPECT_EQ(copy.get(), copy->GetDocument()->GetOwner());
    EXPECT_EQ(rec.GetItem()->GetData(), copy->GetItem()->GetData());
    EXPECT_EQ(VGDBID_OLE, copy->GetID());
}

// A picture draws as itself, anything else as a frame with the file's name.
TEST(VCOle, DrawsPictureOrFrame)
{
    ImageFolder dir;
    VCOle pic;
    ASSERT_EQ(1, pic.CreateOle(VRect(0, 0, 4, 2), Picture(dir, 4, 2), 0, 1));
    QImage canvas(60, 40, QImage::Format_RGB32);
    canvas.fill(0xFF808080u);
    const VMatrix toDevice(10, 0, 0, -10, 5, 35);
    {
        VPainterDC dc(&canvas);
        pic.Draw(&dc, &toDevice);
    }
    const QImage src = GradientImage(4, 2);
    EXPECT_EQ(src.pixel(0, 0), canvas.pixel(10, 20));
    EXPECT_EQ(src.pixel(3, 1), canvas.pixel(40, 30));

    VCOle doc;
    ASSERT_EQ(1, doc.CreateOle(VRect(0, 0, 4, 2), dir.Write("x", "plan.doc"), 0, 1));
    canvas.fill(0xFF808080u);
    {
        VPainterDC dc(&canvas);
        doc.Draw(&dc, &toDevice);
    }
    EXPECT_EQ(qRgb(0, 0, 0), canvas.pixel(5, 20));
    EXPECT_EQ(0xFF808080u, canvas.pixel(6, 16));
    EXPECT_EQ(0xFF808080u, canvas.pixel(3, 20));
}

// Opening: an embedded object opens a private copy with its own name; a linked one its file;
// files that could run as programs are never handed over.
TEST(VCOle, OpensSafeFilesOnly)
{
    ImageFolder dir;
    OpenCatcher catcher;
    VCOle embedded;
    ASSERT_EQ(1, embedded.CreateOle(VPt{0, 0}, dir.Write("quantities", "qty.csv"), 0, 1));
    embedded.DoVerb();
    ASSERT_EQ(1, g_opened.size());
    EXPECT_EQ("qty.csv", QFileInfo(g_opened[0]).fileName());
    EXPECT_NE(dir.Path("qty.csv"), g_opened[0]);
    EXPECT_EQ(QByteArray("quantities"), FileBytes(g_opened[0]));

    VCOle linked;
    ASSERT_EQ(1, linked.CreateOle(VPt{0, 0}, dir.CPath("qty.csv"), 1, 1));
    EXPECT_TRUE(linked.GetItem()->GetData().isEmpty());
    linked.DoVerb();
    ASSERT_EQ(2, g_opened.size());
    EXPECT_EQ(dir.Path("qty.csv"), g_opened[1]);

    for (const auto& [name, bytes] : std::vector<std::pair<QString, QByteArray>>{{"run.sh", "echo"},
                                                                                 {"setup.exe", "MZ.."},
                                                                                 {"noext", "#!/bin/sh\n"},
                                                                                 {"tool.bin", "\x7f"
                                                                                              "ELF"}}) {
        VCOle bad;
        ASSERT_EQ(1, bad.CreateOle(VPt{0, 0}, dir.Write(bytes, name), 0, 1));
        bad.DoVerb();
        VCOle badLink;
        ASSERT_EQ(1, badLink.CreateOle(VPt{0, 0}, dir.CPath(name), 1, 1));
        badLink.DoVerb();
    }
    EXPECT_EQ(2, g_opened.size());
    VCOle none;
    none.DoVerb();
    EXPECT_EQ(2, g_opened.size());
}

// The dialog form takes the file from the system's open dialog, in whatever folder it lies.
TEST(VCOle, TheDialogFormTakesTheChosenFile)
{
    ImageFolder dir;
    const CString picture = Picture(dir, 300, 100);
    std::vector<VFileChooserRequest> asked;
    CString answer = picture;
    VFileChooserHandler old = VSetFileChooserHandler([&](const VFileChooserRequest& req, CString* out) {
        asked.push_back(req);
        if (answer.IsEmpty()) return 0;
        *out = answer;
        return 1;
    });
    VCOle rec;
    EXPECT_EQ(1, rec.CreateOle(VPt{2, 3}, nullptr));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].open, 1);
    EXPECT_EQ(asked[0].title, CString("オブジェクトの挿入"));
    ASSERT_NE(rec.GetItem(), nullptr);
    EXPECT_EQ(CString("picture.png"), rec.GetItem()->GetName());
    const auto* r = static_cast<const VRect*>(rec.GetVShape());
    EXPECT_NEAR(32, r->x2, 1e-9);
    // Cancelled: nothing changes.
    answer.Empty();
    EXPECT_EQ(0, rec.CreateOle(VPt{0, 0}, nullptr));
    EXPECT_EQ(CString("picture.png"), rec.GetItem()->GetName());
    VSetFileChooserHandler(old);
}
