// Drawings made to hurt the program after they are read: numbers at the ends of their range on
// records and texts, images whose decoded pixels would exhaust memory, and a linked object whose
// path names a FIFO. Each opens and draws, or fails with a result, and keeps its bytes.
//
// The fixtures in tests/data are written by the writers themselves (run this program with
// --gtest_also_run_disabled_tests --gtest_filter='*WriteFixtures' to make them again); the parts
// files in tests/data/parts are fuzzing's findings, kept as found.

#include "VCadDocTestUtil.h"

#include "CDC.h"
#include "CVGdbApp.h"
#include "VCBuff.h"
#include "VCExClipBord.h"
#include "VCImage.h"
#include "VCOle.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadPage.h"
#include "VCadParts.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VCadTreePictures.h"
#include "VGdbAttr.h"
#include "VImageBitmap.h"
#include "VLine.h"
#include "VPaper.h"
#include "VRecordDC.h"
#include "VRectAng.h"
#include "VString.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kData = QStringLiteral(ALVANE_TEST_DATA);

Bytes FileBytes(const QString& name)
{
    QFile f(kData + "/" + name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return Bytes(b.begin(), b.end());
}

Bytes DocBytes(VCadDoc& doc)
{
    CMemFile f;
    EXPECT_EQ(doc.Write(&f), 1);
    return f.Bytes();
}

// A page with its own attribute tables, renderer, search engine and switch table.
VCadPage* NewPage(const char* name)
{
    auto* p = new VCadPage;
    p->name = name;
    p->cdb = std::make_unique<VCCdb>();
    p->cdb->AddData(VCGrpClone());
    p->attr = std::make_unique<VGdbAttr>();
    p->draw = std::make_unique<VCadDraw>();
    p->srch = std::make_unique<VCadSrch>();
    p->sw = std::make_unique<VCadSw>();
    p->paper = std::make_unique<VPaper>("A3", 10, 10, 10, 10);
    p->Link();
    return p;
}

VGdbTbl* FirstGroup(VCadPage* p) { return static_cast<VGdbTbl*>(p->cdb->TopData()); }

// Every page drawn into an image of the paper at one dot a millimetre; with shot, the first is
// kept for a person to look at.
void DrawAll(VCadDoc& doc, const char* shot = nullptr)
{
    for (int i = 0; i < doc.GetPageNum(); ++i) {
        VCadPage* p = doc.GetPage(i);
        if (!p || !p->draw || !p->cdb) continue;
        QImage img(440, 320, QImage::Format_RGB32);
        img.fill(Qt::white);
        VPainterDC dc(&img);
        VMatrix pc;
        pc.Scale(1, -1);
        pc.Move(0, 320);
        p->draw->Begin(&dc, pc);
        p->draw->Draw(p->cdb.get());
        p->draw->End();
        dc.End();
        if (shot && i == 0) img.save(VTestShotPath(shot));
    }
}

// The table of CRC-32 that PNG chunks carry.
std::uint32_t Crc32(const QByteArray& b)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : b) {
        c ^= ch;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

void PutBE(QByteArray& b, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) b.append(static_cast<char>((v >> s) & 0xFF));
}

void Chunk(QByteArray& png, const char* type, const QByteArray& data)
{
    PutBE(png, static_cast<std::uint32_t>(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    png += body;
    PutBE(png, Crc32(body));
}

// The head of a PNG of w x h 8-bit RGB pixels and the first compressed rows: the header names a
// gigabyte of pixels while the file stays a few hundred bytes, as in a damaged or hostile file.
QByteArray HugePngHead(std::uint32_t w, std::uint32_t h)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    PutBE(ihdr, w);
    PutBE(ihdr, h);
    ihdr.append("\x08\x02\x00\x00\x00", 5);
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", qCompress(QByteArray(4096, '\0')).mid(4));
    return png;
}

QByteArray SmallPng(int w, int h, int grey)
{
    QImage img(w, h, QImage::Format_Grayscale8);
    img.fill(grey);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    QImageWriter(&buf, "png").write(img);
    return out;
}

// An image record placed at x whose backing file holds bytes, decoded with decode.
VCImage* ImageRecord(const QByteArray& bytes, double x, bool decode = true)
{
    auto* img = new VCImage;
    VCElmAttr a;
    img->SetElmAttr(VCElmAttrClone(&a));
    img->SetVShape(new VRectAng(x, 10, x + 80, 70, 0));
    auto* bmp = new VImageBitmap;
    bmp->file = VGdbNewTempImageName();
    QFile f(bmp->file);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    f.close();
    if (decode) VImageBitmapDecode(bmp, bmp->file);
    img->AttachBitmap(bmp);
    return img;
}

VCElm* Line(int layer, int mat)
{
    VCElmAttr a;
    a.pen = 255;
    a.dispNo = 254;
    a.color = 250;
    VCElm* e = VCElmClone(new VLine(0, 0, 100, 100), &a);
    e->SetLayerNo(layer);
    if (mat != -1) e->SetMatNo(mat);
    return e;
}

VCElm* Text(double height, double width, bool fixed)
{
    auto* s = new VString;
    s->text = "大";
    s->p1 = VPt{20, 20};
    s->p2 = VPt{30, 20};
    s->prm.height = height;
    s->prm.width = width;
    VCElmAttr a;
    a.font = 200;
    VCElm* e = VCElmClone(s, &a);
    if (fixed) e->SetFlag(VCDRAW_REC_FIXSIZE, 1);
    return e;
}

std::unique_ptr<VCadDoc> HugeNumbersDoc()
{
    auto doc = std::make_unique<VCadDoc>();
    VCadPage* p = NewPage("図面1");
    VGdbTbl* g = FirstGroup(p);
    g->AddData(Line(1500000000, -1));
    g->AddData(Line(INT_MAX, INT_MAX));
    g->AddData(Line(3, INT_MIN));
    for (double h : {1e300, -1e300, 3e9, -2147483648.0, 1e-300})
        for (bool fixed : {false, true}) g->AddData(Text(h, -h, fixed));
    doc->AddPage(p);
    doc->curPage = 0;
    return doc;
}

std::unique_ptr<VCadDoc> ImagesDoc()
{
    auto doc = std::make_unique<VCadDoc>();
    VCadPage* p = NewPage("画像");
    VGdbTbl* g = FirstGroup(p);
    // Three small images, then one whose header names 18000 x 14000 RGB pixels, then a small one.
    g->AddData(ImageRecord(SmallPng(300, 300, 40), 0));
    g->AddData(ImageRecord(SmallPng(300, 300, 80), 90));
    g->AddData(ImageRecord(SmallPng(300, 300, 120), 180));
    g->AddData(ImageRecord(HugePngHead(18000, 14000), 270, false));
    g->AddData(ImageRecord(SmallPng(4, 4, 200), 360));
    doc->AddPage(p);
    doc->curPage = 0;
    return doc;
}

std::unique_ptr<VCadDoc> Read(const Bytes& bytes)
{
    auto doc = std::make_unique<VCadDoc>();
    CMemFile in = MemOf(bytes);
    if (doc->Read(&in) != 1) return nullptr;
    return doc;
}

std::vector<const VCImage*> Images(VCadDoc& doc)
{
    std::vector<const VCImage*> out;
    const VGdbTbl* g = static_cast<const VGdbTbl*>(doc.GetPage(0)->cdb->TopData());
    for (int i = 0; i < g->GetDataNum(); ++i)
        if (const auto* img = dynamic_cast<const VCImage*>(g->GetData(i))) out.push_back(img);
    return out;
}

} // namespace

TEST(VCadDocHostile, DISABLED_WriteFixtures)
{
    struct Fixture {
        const char* name;
        std::unique_ptr<VCadDoc> doc;
    } fixtures[] = {{"huge_numbers.vcd", HugeNumbersDoc()}, {"images_over_budget.vcd", ImagesDoc()}};
    QDir().mkpath(kData);
    for (Fixture& f : fixtures) {
        const Bytes b = DocBytes(*f.doc);
        QFile out(kData + "/" + f.name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<qint64>(b.size()));
    }
}

// Layer 1,500,000,000, matrix INT_MAX and the least int: the switch tables stay as they were set
// (empty), so neither memory nor the time of a redraw follows the numbers; texts of any stored
// size draw at a size the device can take.
TEST(VCadDocHostile, HugeNumbersDrawWithoutGrowingTheSwitchTables)
{
    const Bytes bytes = FileBytes("huge_numbers.vcd");
    ASSERT_FALSE(bytes.empty());
    std::unique_ptr<VCadDoc> doc = Read(bytes);
    ASSERT_TRUE(doc);
    VCadPage* p = doc->GetPage(0);
    ASSERT_TRUE(p && p->sw && p->cdb);
    const VGdbTbl* g = static_cast<const VGdbTbl*>(p->cdb->TopData());
    ASSERT_EQ(g->GetDataNum(), 13);
    EXPECT_EQ(g->GetData(0)->LayerNo(), 1500000000);
    EXPECT_EQ(g->GetData(1)->MatNo(), INT_MAX);
    // Written again, the drawing gives its own bytes (drawing then stores the fonts texts took).
    EXPECT_EQ(DocBytes(*doc), bytes);
    DrawAll(*doc);
    // Every font the texts selected has a size a device can draw, on screen and when printed.
    for (WORD flags : {WORD(0), VCDRAW_FLAG_PRINT}) {
        VRecordDC dc(440, 320);
        p->draw->SetFlag(flags, 0);
        p->draw->Begin(&dc, VMatrix());
        p->draw->Draw(p->cdb.get());
        p->draw->End();
        int fonts = 0;
        for (const VDCCall& c : dc.Calls()) {
            if (c.name != "SelectFont") continue;
            ++fonts;
            EXPECT_LE(std::fabs(c.args[0]), 32767.0);
            EXPECT_LE(std::fabs(c.args[1]), 32767.0);
        }
        EXPECT_GT(fonts, 0);
    }
    EXPECT_EQ(VIsDrawOK(g->GetData(0), p->sw.get(), 0), 1);
    EXPECT_EQ(VIsSrchOK(g->GetData(1), p->sw.get(), 0, 0), 1);
    EXPECT_EQ(VIsSnapOK(g->GetData(2), p->sw.get(), 0), 1);
    for (int k = 0; k < VCADSWID_NUM; ++k) EXPECT_EQ(p->sw->GetTable(static_cast<VCADSWID>(k))->GetNum(), 0) << k;
}

// The images of one drawing share one decode budget: the one whose header names a gigabyte is
// kept undecoded and drawn as its frame, the others decode, and every image's bytes are written
// back as they came.
TEST(VCadDocHostile, ImagesBeyondTheBudgetShowAsFrames)
{
    const Bytes bytes = FileBytes("images_over_budget.vcd");
    ASSERT_FALSE(bytes.empty());
    std::unique_ptr<VCadDoc> doc = Read(bytes);
    ASSERT_TRUE(doc);
    EXPECT_EQ(VCadDocImagesOverBudget(), 1);
    std::vector<const VCImage*> imgs = Images(*doc);
    ASSERT_EQ(imgs.size(), 5u);
    for (int i : {0, 1, 2, 4}) {
        EXPECT_EQ(imgs[i]->IsOverBudget(), 0) << i;
        EXPECT_GT(imgs[i]->GetWidth(), 0u) << i;
    }
    EXPECT_EQ(imgs[3]->IsOverBudget(), 1);
    DrawAll(*doc, "VCadDoc_images_over_budget");
    EXPECT_EQ(DocBytes(*doc), bytes);

    // A caller bounding several reads together: with room for two small images, the third small
    // one and the huge one stay undecoded, and the last small one still fits.
    {
        VImageDecodeBudget whole(2 * 300 * 300 + 64 + 1024);
        doc = Read(bytes);
        ASSERT_TRUE(doc);
        EXPECT_EQ(VCadDocImagesOverBudget(), 2);
        EXPECT_EQ(whole.Skipped(), 2);
    }
    imgs = Images(*doc);
    const int over[] = {0, 0, 1, 1, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(imgs[i]->IsOverBudget(), over[i]) << i;
    // A copy of an undecoded image stays undecoded, outside any budget too.
    std::unique_ptr<VGdbRec> copy(imgs[3]->Clone());
    EXPECT_EQ(static_cast<VCImage*>(copy.get())->IsOverBudget(), 1);
    EXPECT_EQ(DocBytes(*doc), bytes);
}

// A linked object whose file became a FIFO: reading and drawing the drawing never open it for
// reading in a way that waits for a writer; the object shows as its frame.
TEST(VCadDocHostile, LinkedObjectNamingAFifoNeverBlocks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("plan.png");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(SmallPng(8, 8, 90));
    }
    auto doc = std::make_unique<VCadDoc>();
    VCadPage* p = NewPage("OLE");
    auto* ole = new VCOle;
    VCElmAttr a;
    ole->SetElmAttr(VCElmAttrClone(&a));
    ASSERT_EQ(ole->CreateOle(VPt{10, 10}, VFromQString(file), 1, 1), 1);
    FirstGroup(p)->AddData(ole);
    doc->AddPage(p);
    const Bytes bytes = DocBytes(*doc);
    doc.reset();
    ASSERT_TRUE(QFile::remove(file));
    const QByteArray native = QFile::encodeName(file);
    ASSERT_EQ(mkfifo(native.constData(), 0600), 0);

    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    int read = 0;
    bool image = true;
    std::thread worker([&] {
        std::unique_ptr<VCadDoc> back = Read(bytes);
        int ok = back ? 1 : 0;
        bool hasImage = false;
        if (back) {
            DrawAll(*back);
            const VGdbTbl* g = static_cast<const VGdbTbl*>(back->GetPage(0)->cdb->TopData());
            const auto* o = g->GetDataNum() == 1 ? dynamic_cast<const VCOle*>(g->GetData(0)) : nullptr;
            ok = o && o->GetItem() && o->GetItem()->IsLinked() ? 1 : 0;
            hasImage = o && o->GetItem() && !o->GetItem()->GetImage().isNull();
        }
        std::lock_guard<std::mutex> lock(m);
        read = ok;
        image = hasImage;
        done = true;
        cv.notify_all();
    });
    bool finished = false;
    {
        std::unique_lock<std::mutex> lock(m);
        finished = cv.wait_for(lock, std::chrono::seconds(20), [&] { return done; });
    }
    if (!finished) {
        // The reader waits on the FIFO: a writer that opens and closes it lets it go on, so the
        // test fails instead of hanging.
        const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    worker.join();
    EXPECT_TRUE(finished) << "reading or drawing the drawing waited on the FIFO";
    EXPECT_EQ(read, 1);
    EXPECT_FALSE(image);
}

namespace {

int Inked(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) != 0xFFFFFFFFu;
    return n;
}

// Clears the mask flag of every record of the tree; the number cleared.
int ClearMasks(VGdbRec* rec)
{
    int n = 0;
    if (rec->GetFlag(0) & VCDRAW_REC_MASK) {
        rec->SetFlag(VCDRAW_REC_MASK, 0);
        ++n;
    }
    if (auto* t = dynamic_cast<VGdbTbl*>(rec))
        for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) n += ClearMasks(c);
    return n;
}

// Drawn with its masks and then without them, the tree gives the same pictures, which show it.
void DrawsAsWithoutMasks(VCadDraw& draw, VGdbRec* root, const char* where)
{
    const std::vector<QImage> masked = VCadTreePictures(draw, root);
    EXPECT_EQ(1, ClearMasks(root)) << where;
    const std::vector<QImage> plain = VCadTreePictures(draw, root);
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i], masked[i]) << where << " " << i;
        EXPECT_GT(Inked(plain[i]), 100) << where << " " << i;
    }
}

} // namespace

// The parts target's finding: a part whose text, a mask, starts 1e300 out, gave Qt's clipper
// coordinates past any number and ended the process. Read as the parts list reads it, placed,
// in a drawing read back and pasted from the clipboard, it draws on screen and when printed as the
// same part without the mask: the far text covers nothing shown.
TEST(VCadDocHostile, AMaskStarting1e300OutMasksNothingShownWhereverItIsRead)
{
    const Bytes bytes = FileBytes("parts/far_text_mask.vcp");
    ASSERT_FALSE(bytes.empty());
    const auto placed = [&bytes] {
        VCadParts parts;
        CMemFile in = MemOf(bytes);
        EXPECT_EQ(1, parts.Read(&in));
        return std::unique_ptr<VGdbTbl>(parts.CreateParts(nullptr, nullptr));
    };
    {
        std::unique_ptr<VGdbTbl> part = placed();
        ASSERT_TRUE(part);
        VGdbAttr attr;
        VCadSw sw;
        VCadDraw draw;
        draw.SetVGdbAttr(&attr);
        draw.SetVCadSw(&sw);
        DrawsAsWithoutMasks(draw, part.get(), "placed");
    }
    {
        VCadDoc doc;
        VCadPage* p = NewPage("部品");
        FirstGroup(p)->AddData(placed().release());
        doc.AddPage(p);
        std::unique_ptr<VCadDoc> back = Read(DocBytes(doc));
        ASSERT_TRUE(back);
        VCadPage* q = back->GetPage(0);
        DrawsAsWithoutMasks(*q->draw, q->cdb.get(), "drawing");
    }
    {
        std::unique_ptr<VGdbTbl> part = placed();
        VCBuff recs;
        recs.Add(part.get());
        QByteArray clip;
        ASSERT_EQ(1, VCExClipRecordsToBytes(&recs, &clip));
        VCBuff pasted;
        ASSERT_EQ(1, VCExClipBytesToRecords(clip, &pasted));
        ASSERT_EQ(1, pasted.GetNum());
        std::unique_ptr<VGdbRec> rec(pasted.Get(0));
        VCadDoc doc;
        VCadPage* p = NewPage("貼り付け");
        FirstGroup(p)->AddData(rec.release());
        doc.AddPage(p);
        DrawsAsWithoutMasks(*p->draw, p->cdb.get(), "pasted");
    }
}

// A part whose circle, a mask, has a radius of 2^31 millimetres kept Qt's clipper busy for more
// than a minute. The circle takes in the whole view, so it masks itself and everything after it:
// the part draws as its first record alone.
TEST(VCadDocHostile, AMaskingCircleOfTwoThousandKilometresMasksAllAfterIt)
{
    const Bytes bytes = FileBytes("parts/huge_circle_mask.vcp");
    ASSERT_FALSE(bytes.empty());
    VCadParts parts;
    CMemFile in = MemOf(bytes);
    ASSERT_EQ(1, parts.Read(&in));
    std::unique_ptr<VGdbTbl> masked(parts.CreateParts(nullptr, nullptr));
    std::unique_ptr<VGdbTbl> first(parts.CreateParts(nullptr, nullptr));
    ASSERT_TRUE(masked && first);
    // The table holding the part's records, where the mask is.
    VGdbTbl* records = first.get();
    while (records->GetDataNum() == 1 && dynamic_cast<VGdbTbl*>(records->TopData()))
        records = static_cast<VGdbTbl*>(records->TopData());
    ASSERT_EQ(6, records->GetDataNum());
    ASSERT_TRUE(records->GetData(1)->GetFlag(0) & VCDRAW_REC_MASK);
    while (records->GetDataNum() > 1) {
        std::unique_ptr<VGdbRec> last(records->GetData(records->GetDataNum() - 1));
        ASSERT_EQ(1, records->DelRec(last.get()));
    }
    VGdbAttr attr;
    VCadSw sw;
    VCadDraw draw;
    draw.SetVGdbAttr(&attr);
    draw.SetVCadSw(&sw);
    const std::vector<QImage> shown = VCadTreePictures(draw, masked.get());
    const std::vector<QImage> alone = VCadTreePictures(draw, first.get());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(alone[i], shown[i]) << i;
        EXPECT_GT(Inked(alone[i]), 20) << i;
    }
}
