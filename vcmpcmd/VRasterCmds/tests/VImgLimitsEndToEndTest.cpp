// Pictures at the image library's limits and one past them, through the real commands: 1-bit
// strips at the JPEG codec's side (65,500) and past it filtered, thinned and traced; strips at the
// warps' side (32,766) and past it corrected; a result at what one image may hold and past it;
// JPEG and GIF files at their sides and past them. Nothing ends the program: past a limit a
// command either works or names the limit before any work.

#include "VImgEditEndToEnd.h"

#include "Chg4HoseiDlg.h"
#include "HHoseiDlg.h"
#include "NoiseDlg.h"
#include "VCadOpsImageChg4Hosei.h"
#include "VCadOpsImageHosei.h"
#include "VCalcKeiPrm.h"
#include "VImageGeoTiffRead.h"
#include "VImgFilterCmd.h"
#include "VImgLimits.h"
#include "VPoly.h"
#include "VRasterCmds.h"

#include <QScrollBar>

#include <algorithm>
#include <iostream>

using namespace vrastertest;

namespace {

// A white 1-bit strip long by 4 with a black bar two pixels thick along it, ten pixels short of
// each end, and a one-pixel speck beyond the bar's end; across when tall.
QImage Strip(int length, bool tall)
{
    QImage img(tall ? 4 : length, tall ? length : 4, QImage::Format_Mono);
    img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    img.fill(1);
    const auto ink = [&](int along, int across) {
        tall ? img.setPixel(across, along, 0) : img.setPixel(along, across, 0);
    };
    for (int i = 10; i < length - 10; ++i) {
        ink(i, 1);
        ink(i, 2);
    }
    ink(length - 3, 1);
    img.setDotsPerMeterX(3937);
    img.setDotsPerMeterY(3937);
    return img;
}

QImage Pixels(VCImage* image) { return static_cast<VImageBitmap*>(image->GetBitmap())->image; }

// The pixels as grey levels, whatever the palette says.
QImage Grey(const QImage& img) { return img.convertToFormat(QImage::Format_Grayscale8); }

int DarkAcross(const QImage& img, int along, bool tall)
{
    int n = 0;
    for (int k = 0; k < 4; ++k) n += qGray(tall ? img.pixel(k, along) : img.pixel(along, k)) < 100;
    return n;
}

void PressOk(QWidget* dlg)
{
    QWidget* ok = static_cast<VCadDialog*>(dlg)->GetDlgItem(IDOK);
    QApplication::setActiveWindow(dlg->window());
    ok->setFocus();
    static_cast<QAbstractButton*>(ok)->click();
}

class LimitsEndToEnd : public ImageEditTest {
protected:
    // The strip written as a 1-bit TIFF and placed through the placement command, then selected.
    VCImage* PlaceStrip(int length, bool tall)
    {
        const QString tif = dir.filePath(QString("strip%1%2.tif").arg(length).arg(tall ? "t" : "w"));
        if (!Strip(length, tall).save(tif, "TIFF")) return nullptr;
        VCImage* image = Place(tif);
        if (image) Select({image});
        return image;
    }
    // A filter started on the selected image, the whole image chosen and its value dialog's OK
    // pressed; the command is left running.
    VImgFilterCmd* Filter(UINT id)
    {
        AnswerModal("全体");
        if (!Start(id)) return nullptr;
        auto* cmd = dynamic_cast<VImgFilterCmd*>(Running());
        if (!cmd || !cmd->GetDlg() || !cmd->GetDlg()->isVisible()) return nullptr;
        PressOk(cmd->GetDlg());
        Flush(view);
        return cmd;
    }
    void Quit()
    {
        view->CmdQuit(view->GetCmdEventNum() - 1);
        Flush(view);
    }
};

} // namespace

// At the JPEG codec's side the pixels pass their JPEG step; past it they go on without it. Either
// way the speck goes, the bar stays, thinning leaves it one pixel thick, and the tracing lays a
// line along it; long and tall alike.
TEST_F(LimitsEndToEnd, StripsAtAndPastTheJpegSideAreFilteredThinnedAndTraced)
{
    const struct Row {
        int length;
        bool tall;
    } rows[] = {{kVImgJpegSide, false}, {kVImgJpegSide + 1, false}, {kVImgJpegSide + 1, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.length << (r.tall ? " tall" : " long"));
        const int bar = 2 * (r.length - 20);
        const size_t images = Images().size();

        VCImage* image = PlaceStrip(r.length, r.tall);
        ASSERT_TRUE(image);
        ASSERT_TRUE(Filter(VCMD_IMAGE_NOIZU));
        Quit();
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].GetString());
        EXPECT_EQ(CString("画像雑音除去"), LastJob());
        VCImage* clean = Images().back();
        ASSERT_NE(image, clean);
        QImage px = Pixels(clean);
        EXPECT_EQ(QImage::Format_Mono, px.format());
        EXPECT_EQ(Strip(r.length, r.tall).size(), px.size());
        EXPECT_EQ(0, DarkAcross(px, r.length - 3, r.tall)) << "the speck stays";
        EXPECT_EQ(bar, Dark(px));

        Select({clean});
        ASSERT_TRUE(Filter(VCMD_IMAGE_THINNING));
        Quit();
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].GetString());
        EXPECT_EQ(CString("画像細線化"), LastJob());
        VCImage* thin = Images().back();
        px = Pixels(thin);
        for (int along : {r.length / 3, r.length / 2, r.length - 100}) EXPECT_EQ(1, DarkAcross(px, along, r.tall));
        EXPECT_GT(Dark(px), bar / 2 - 40);

        // The tracing leaves the image and adds the line along the bar.
        Select({thin});
        const size_t before = Live().size();
        ASSERT_TRUE(Filter(VCMD_IMAGE_RASVEC));
        Quit();
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].GetString());
        EXPECT_EQ(CString("ラスベク変換"), LastJob());
        EXPECT_EQ(thin, Images().back());
        VRect placed;
        ASSERT_TRUE(thin->GetRect().Get(&placed));
        placed.Sort();
        double lo = 1e300, hi = -1e300;
        int lines = 0;
        for (VCElm* e : Live()) {
            const auto* poly = dynamic_cast<const VPoly*>(e->GetVShape());
            if (!poly) continue;
            ++lines;
            for (int i = 0; i < poly->GetPtNum(); ++i) {
                VPt p = *poly->Pt(i);
                if (VCMat* mat = Man().GetMat(-1, -2)) mat->GetVGMat().ConvXYUP(&p.x, &p.y);
                lo = std::min(lo, r.tall ? p.y : p.x);
                hi = std::max(hi, r.tall ? p.y : p.x);
            }
        }
        EXPECT_EQ(before + lines, Live().size());
        ASSERT_GT(lines, 0);
        const double side = r.tall ? placed.y2 - placed.y1 : placed.x2 - placed.x1;
        EXPECT_GT(hi - lo, side * (r.length - 60) / r.length);
        // Undone, the drawing goes back to the placed strip.
        for (int k = 0; k < 3; ++k) Undo();
        EXPECT_EQ(before, Live().size());
        ASSERT_EQ(images + 1, Images().size());
        EXPECT_EQ(image, Images().back());
        Man().GetSelBuff()->Clear();
    }
}

// The trapezoid and lens corrections with nothing to correct give the strip back pixel for pixel,
// at the warps' side (32,766) and past it, where they go a tile at a time.
TEST_F(LimitsEndToEnd, CorrectionsTakeStripsAtAndPastTheWarpSide)
{
    for (const int length : {kVImgWarpSide - 1, kVImgWarpSide, kVImgWarpSide + 1}) {
        for (const bool tall : {false, true}) {
            SCOPED_TRACE(testing::Message() << length << (tall ? " tall" : " long"));
            const size_t images = Images().size();
            VCImage* image = PlaceStrip(length, tall);
            ASSERT_TRUE(image);
            const QImage src = Grey(Pixels(image));

            ASSERT_TRUE(Start(VCMD_IMAGE_CHG4HOSEI));
            auto* trapezoid = dynamic_cast<VCadOpsImageChg4Hosei*>(Running());
            ASSERT_TRUE(trapezoid && trapezoid->GetDlg());
            for (int id : kChg4HoseiBars) static_cast<QScrollBar*>(trapezoid->GetDlg()->GetDlgItem(id))->setValue(500);
            Flush(view);
            PressOk(trapezoid->GetDlg());
            Flush(view);
            Quit();
            EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].GetString());
            EXPECT_EQ(CString("台形歪み補正"), LastJob());
            VCImage* corrected = Images().back();
            ASSERT_NE(image, corrected);
            EXPECT_EQ(src, Grey(Pixels(corrected)));

            Select({corrected});
            ASSERT_TRUE(Start(VCMD_IMAGE_HOSEI));
            auto* lens = dynamic_cast<VCadOpsImageHosei*>(Running());
            ASSERT_TRUE(lens && lens->GetDlg());
            for (int id : {HHOSEIDLG_DIST_EDIT, HHOSEIDLG_SCALE_EDIT, HHOSEIDLG_ROTATE_EDIT})
                TypeInto(lens->GetDlg(), id, "0");
            Flush(view);
            PressOk(lens->GetDlg());
            Flush(view);
            Quit();
            EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].GetString());
            EXPECT_EQ(CString("画像レンズ歪補正"), LastJob());
            EXPECT_EQ(src, Grey(Pixels(Images().back())));
            for (int k = 0; k < 2; ++k) Undo();
            ASSERT_EQ(images + 1, Images().size());
            EXPECT_EQ(image, Images().back());
            Man().GetSelBuff()->Clear();
        }
    }
}

// A 1-bit picture whose grey form takes exactly what one image may hold (1024 MB) is asked about;
// one row more is refused with the limit before the question and before any work.
TEST_F(LimitsEndToEnd, AGreyResultAtTheImageLimitIsAskedAndOnePastItRefused)
{
    constexpr int kSide = 32768; // 32768 x 32768 grey bytes are 1024 MB
    for (const int rows : {kSide, kSide + 1}) {
        SCOPED_TRACE(rows);
        QImage img(kSide, rows, QImage::Format_Mono);
        img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        img.fill(1);
        VCImage* image = Add(img, 10, 10, 20, 20);
        ASSERT_TRUE(image);
        img = QImage();
        Select({image});
        boxes.clear();
        std::vector<VMessageBoxRequest> asked;
        answer = [&asked](const VMessageBoxRequest& r) {
            asked.push_back(r);
            return IDCANCEL;
        };
        const int jobs = Jobs();
        frame->OnMenuCommand(VCMD_IMAGE_GREY);
        Flush(view);
        answer = nullptr;
        ASSERT_EQ(1u, asked.size());
        EXPECT_EQ(jobs, Jobs());
        EXPECT_EQ(image, Images().back());
        if (rows == kSide) {
            EXPECT_EQ(CString("画像のグレー化をします。よろしいですか。"), asked[0].text);
        } else {
            EXPECT_EQ(0, asked[0].text.Find("画像グレー化の結果の画像 (32768 × 32769 画素)"))
                << asked[0].text.GetString();
            EXPECT_GE(asked[0].text.Find("1024 MB"), 0) << asked[0].text.GetString();
        }
        Man().GetSelBuff()->Clear();
    }
}

// A picked image is written as JPEG and as GIF up to their sides (65,500 and 65,535); past them
// the output names the format's limit and writes nothing.
TEST_F(LimitsEndToEnd, JpegAndGifFilesTakeImagesUpToTheirSides)
{
    const struct Row {
        const char* ext;
        int side;
    } rows[] = {{"jpg", kVImgJpegSide}, {"gif", kVImgGifSide}};
    // Each image in a place of its own, so that the click picks it.
    double left = 10;
    for (const Row& r : rows) {
        for (const int w : {r.side, r.side + 1}) {
            SCOPED_TRACE(testing::Message() << r.ext << " " << w);
            left += 45;
            QImage img(w, 24, QImage::Format_RGB888);
            img.fill(Qt::white);
            for (int x = 0; x < w; ++x) img.setPixelColor(x, 12, Qt::black);
            ASSERT_TRUE(Add(img, left, 10, 40, 20));
            const QString path = dir.filePath(QString("wide%1.%2").arg(w).arg(r.ext));
            boxes.clear();
            AnswerModal("画像指定");
            const CString p = vcadtest::Cp(path);
            view->CmdRun(VRasterCmdsCreate(&Man(), VRASTERCMD_OUTPUT, &p), 0);
            Flush(view);
            Click(At(VPt{left + 20, 20}));
            EXPECT_EQ(nullptr, Running());
            if (w == r.side) {
                EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].GetString());
                const QImage back(path);
                EXPECT_EQ(img.size(), back.size());
            } else {
                ASSERT_EQ(1u, boxes.size());
                CString want;
                want.Format("ファイルの画像は縦横とも %d 画素までです", r.side);
                EXPECT_GE(boxes[0].Find(want), 0) << boxes[0].GetString();
                EXPECT_GE(boxes[0].Find("PNG か TIFF"), 0) << boxes[0].GetString();
                EXPECT_FALSE(QFile::exists(path));
            }
        }
    }
}

// The lat/long raster the GeoTIFF fuzz target found: 24 by 16 1-bit pixels of 0.79325 by 0.000063
// degrees from 100 E 55 N, 19 degrees wide and a few metres tall, whose footprint on zone IX bends
// into a strip some 75,000 pixels tall. It is placed resampled, and the filters take the picture
// that makes, past the JPEG codec's side as it is.
TEST_F(LimitsEndToEnd, ALatLongStripResampledPastTheJpegSideIsPlacedAndFiltered)
{
    Doc()->keiNo = 9;
    VCalcGetKeiPrm(9, &Doc()->keiPrm);
    Doc()->keiPrm.datum = 1;
    const CString path = vcadtest::Cp(QString(ALVANE_TEST_DATA) + "/geotiff/latlong-strip.tif");
    ASSERT_EQ(1, VImageGeoTiffReadFiles(&Man(), {path}));
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].GetString());
    VCImage* image = Images().back();
    const QImage px = Pixels(image);
    std::cout << "resampled to " << px.width() << " x " << px.height() << "\n";
    EXPECT_GT(std::max(px.width(), px.height()), kVImgJpegSide);
    for (const UINT id : {VCMD_IMAGE_NOIZU, VCMD_IMAGE_THINNING, VCMD_IMAGE_RASVEC, VCMD_IMAGE_DILATE}) {
        SCOPED_TRACE(id);
        Select({Images().back()});
        ASSERT_TRUE(Filter(id));
        Quit();
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].GetString());
    }
}

// A picture that takes exactly what one image may hold (1024 MB of grey) is placed; one row more
// is refused by the placement with its cause and the limit.
TEST_F(LimitsEndToEnd, APictureAtTheImageLimitIsPlacedAndOnePastItNamed)
{
    for (const int rows : {32768, 32769}) {
        SCOPED_TRACE(rows);
        const QString tif = dir.filePath(QString("grey%1.tif").arg(rows));
        if (!VTestTool("gdal_create",
                       {"-q", "-of", "GTiff", "-outsize", "32768", QString::number(rows), "-bands", "1", "-ot", "Byte",
                        "-co", "COMPRESS=DEFLATE", tif},
                       nullptr))
            GTEST_SKIP() << "gdal_create missing";
        boxes.clear();
        if (rows == 32768) {
            VCImage* image = Place(tif);
            QFile::remove(tif);
            ASSERT_TRUE(image);
            EXPECT_EQ(QSize(32768, 32768), Pixels(image).size());
            EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].GetString());
        } else {
            // The command with the file given, as the placement's own dialog never comes.
            const size_t before = Images().size();
            const CString p = vcadtest::Cp(tif);
            view->CmdRun(VRasterCmdsCreate(&Man(), VRASTERCMD_PLACE, &p), 0);
            Flush(view);
            QFile::remove(tif);
            EXPECT_EQ(before, Images().size());
            EXPECT_EQ(nullptr, Running());
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ(0, boxes[0].Find("画像の読み込みに失敗しました。")) << boxes[0].GetString();
            EXPECT_GE(boxes[0].Find("1024 MB"), 0) << boxes[0].GetString();
        }
    }
}
