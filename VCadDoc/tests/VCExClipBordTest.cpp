// The drawing's clipboard in one process: records come back exactly (in paper coordinates, without
// display state), a bitmap becomes an image record, and damaged record data is never taken.

#include "VCExClipBord.h"
#include "VCBuff.h"
#include "VCEx.h"
#include "VCImage.h"
#include "VCadDocTestUtil.h"
#include "VCadDraw.h"
#include "VGBounds.h"
#include "VGMatrix.h"
#include "VGdbAttr.h"
#include "VLine.h"
#include "VRectAng.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

struct ClipPage : TestTree {
    VGdbAttr attr;
    VCadDraw draw;
    VCBuff sel;
    VCElm* plain = nullptr;
    VCElm* underMat = nullptr;

    ClipPage()
    {
        attr.AddPen();
        attr.AddColor();
        attr.AddLine();
        draw.SetVGdbAttr(&attr);
        plain = Add(new VLine(VPt{0, 0}, VPt{30, 10}));
        plain->SetLayerNo(3);
        plain->GetElmAttr()->color = 7;
        plain->SetFlag(0x100000 | 0x200000, 1);
        VGMatrix m;
        m.Scale(2.0);
        m.Move(100.0, 0.0);
        const int slot = Mat(m);
        underMat = Add(new VLine(VPt{1, 1}, VPt{2, 1}));
        underMat->SetMatNo(slot);
        sel.Add(plain);
        sel.Add(underMat);
    }
};

void ClearClipboard() { QGuiApplication::clipboard()->clear(); }

const VLine* LineOf(const VGdbRec* rec)
{
    auto* e = dynamic_cast<const VCElm*>(rec);
    return e && e->GetVShape() && e->GetVShape()->GetID() == VShapeIDLine ? static_cast<const VLine*>(e->GetVShape())
                                                                          : nullptr;
}

} // namespace

TEST(VCExClipBordTest, CopyThenPasteGivesTheRecordsInPaperCoordinates)
{
    ClipPage page;
    ASSERT_EQ(VCExSetClipBordMeta(&page.draw, &page.sel), 1);
    EXPECT_EQ(VCExIsClipBord(), 1);
    const QByteArray data = QGuiApplication::clipboard()->mimeData()->data(kVCExClipMime);
    ASSERT_GE(data.size(), 13);
    EXPECT_EQ(data.left(4), QByteArray("VCAD"));
    for (int i = 4; i < 9; ++i) EXPECT_TRUE(data[i] >= '0' && data[i] <= '9');
    EXPECT_EQ(data.mid(9, 4), QByteArray("\xE9\x03\x00\x00", 4));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());

    VCBuff out;
    ASSERT_EQ(VCExGetClipBord(&page.attr, 9, &out), 1);
    ASSERT_EQ(out.GetNum(), 2);
    const VLine* a = LineOf(out.Get(0));
    const VLine* b = LineOf(out.Get(1));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->start, (VPt{0, 0}));
    EXPECT_EQ(a->end, (VPt{30, 10}));
    // Own records keep their layer and attributes; the display state is gone.
    EXPECT_EQ(out.Get(0)->LayerNo(), 3);
    EXPECT_EQ(static_cast<const VCElm*>(out.Get(0))->GetElmAttr()->color, 7);
    EXPECT_EQ(out.Get(0)->GetFlag(0) & 0x03F00000, 0u);
    // Through the matrix: scale 2, then moved by 100; no longer tied to the matrix.
    EXPECT_EQ(b->start, (VPt{102, 2}));
    EXPECT_EQ(b->end, (VPt{104, 2}));
    EXPECT_LT(out.Get(1)->MatNo(), 0);
    // The source is untouched.
    EXPECT_NE(page.plain->GetFlag(0) & 0x100000, 0u);
    out.Clear(1);
    ClearClipboard();
}

TEST(VCExClipBordTest, AfterClearingTheMetafileIsConvertedInstead)
{
    ClipPage page;
    ASSERT_EQ(VCExSetClipBordMeta(&page.draw, &page.sel), 1);
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(offered->hasFormat("image/x-emf"));
    // The picture's description is the records' stamp.
    const QByteArray emf = offered->data("image/x-emf");
    const QByteArray stamp = offered->data(kVCExClipMime).left(9);
    std::uint32_t n = 0, off = 0;
    std::memcpy(&n, emf.constData() + 60, 4);
    std::memcpy(&off, emf.constData() + 64, 4);
    ASSERT_EQ(n, 11u);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(emf.constData() + off), 9).toLatin1(), stamp);

    EXPECT_EQ(VCExClearClipBord(), 1);
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(kVCExClipMime));
    EXPECT_EQ(VCExIsClipBord(), 1);
    VCBuff out;
    ASSERT_EQ(VCExGetClipBord(&page.attr, 4, &out), 1);
    // Converted lines, on the given layer, as long as the originals (drawn in 0.01 mm).
    std::vector<double> lengths;
    for (int i = 0; i < out.GetNum(); ++i) {
        EXPECT_EQ(out.Get(i)->LayerNo(), 4);
        if (auto* e = dynamic_cast<const VCElm*>(out.Get(i)); e && e->GetVShape())
            lengths.push_back(VGGetLength(e->GetVShape()));
    }
    ASSERT_EQ(lengths.size(), 2u);
    EXPECT_NEAR(lengths[0], std::hypot(30.0, 10.0), 0.02);
    EXPECT_NEAR(lengths[1], 2.0, 0.02);
    out.Clear(1);
    ClearClipboard();
}

TEST(VCExClipBordTest, BitmapBecomesAnImageSizedByItsResolution)
{
    ClearClipboard();
    EXPECT_EQ(VCExIsClipBord(), 0);
    VCBuff out;
    EXPECT_EQ(VCExGetClipBord(nullptr, 0, &out), 0);
    QImage img(96, 48, QImage::Format_RGB32);
    img.fill(Qt::green);
    img.setDotsPerMeterX(3780); // 96 dpi
    img.setDotsPerMeterY(3780);
    QGuiApplication::clipboard()->setImage(img);
    EXPECT_EQ(VCExIsClipBord(), 1);
    ASSERT_EQ(VCExGetClipBord(nullptr, 5, &out), 1);
    ASSERT_EQ(out.GetNum(), 1);
    auto* image = dynamic_cast<VCImage*>(out.Get(0));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->LayerNo(), 5);
    EXPECT_EQ(image->GetWidth(), 96u);
    const auto* rect = static_cast<const VRectAng*>(image->GetVShape());
    EXPECT_NEAR(rect->corner2.x - rect->corner1.x, 25.4, 0.01);
    EXPECT_NEAR(rect->corner2.y - rect->corner1.y, 12.7, 0.01);
    out.Clear(1);
    ClearClipboard();
}

TEST(VCExClipBordTest, DamagedRecordDataIsNeverTaken)
{
    ClipPage page;
    QByteArray good;
    ASSERT_EQ(VCExClipRecordsToBytes(&page.sel, &good), 1);
    VCBuff out;
    ASSERT_EQ(VCExClipBytesToRecords(good, &out), 1);
    out.Clear(1);
    for (int n = 0; n < good.size(); ++n) {
        EXPECT_EQ(VCExClipBytesToRecords(good.left(n), &out), 0) << n;
        EXPECT_EQ(out.GetNum(), 0) << n;
    }
    QByteArray wrongTag = good;
    wrongTag[9] = 0;
    EXPECT_EQ(VCExClipBytesToRecords(wrongTag, &out), 0);
    EXPECT_EQ(VCExClipBytesToRecords(good + QByteArray(4, '\0'), &out), 0);
    // Foreign data under our type, with no picture, pastes nothing.
    auto* data = new QMimeData;
    data->setData(kVCExClipMime, good.left(good.size() / 2));
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_EQ(VCExGetClipBord(nullptr, 0, &out), 0);
    ClearClipboard();
}

// Two programs on one display: what one copies, the other pastes as the same records. The test
// starts its own virtual X display, as the offscreen platform has no clipboard between processes.
TEST(VCExClipBordTest, ASecondProgramPastesTheRecords)
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed (scripts/packages.txt lists it)";
    QProcess server;
    // Xvfb writes the display number it took to the descriptor given; its complaints about
    // displays other servers hold go to the error channel and must not be read as the number.
    server.setReadChannel(QProcess::StandardOutput);
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted());
    QByteArray number;
    while (!number.contains('\n') && server.waitForReadyRead(20000)) number += server.readAllStandardOutput();
    number = number.trimmed();
    ASSERT_FALSE(number.isEmpty());
    for (const char c : number) ASSERT_TRUE(c >= '0' && c <= '9') << number.constData();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", ":" + QString::fromLatin1(number));
    env.insert("QT_QPA_PLATFORM", "xcb");

    QProcess copier;
    copier.setProcessEnvironment(env);
    copier.start(VCEX_CLIP_PROBE, {"copy"});
    ASSERT_TRUE(copier.waitForStarted());
    QByteArray said;
    while (!said.contains("ready") && copier.waitForReadyRead(20000)) said += copier.readAll();
    ASSERT_TRUE(said.contains("ready")) << copier.readAllStandardError().toStdString();

    QProcess paster;
    paster.setProcessEnvironment(env);
    paster.start(VCEX_CLIP_PROBE, {"paste"});
    ASSERT_TRUE(paster.waitForFinished(30000));
    const QString out = QString::fromUtf8(paster.readAllStandardOutput());
    EXPECT_EQ(paster.exitCode(), 0) << paster.readAllStandardError().toStdString();
    EXPECT_EQ(out, "line 1 2 30 4 layer 2\nline -5 0 0 8 layer -1\n");

    copier.closeWriteChannel();
    copier.waitForFinished(10000);
    server.terminate();
    server.waitForFinished(10000);
}
