// The image file output through the real program: the paper and a picked image written to the
// caller's file, a georeferenced TIFF chosen in the save dialog and read back by listgeo, tiffinfo
// and gdalinfo, a rectangle drawn either way giving the same georeferencing, and a corner outside
// the coordinate system leaving no file behind.

#include "VCadOpsImageOut.h"
#include "VCExImageFile.h"
#include "VCMat.h"
#include "VCadPage.h"
#include "VCalcKeiPrm.h"
#include "VCmdIds.h"
#include "VFullDisk.h"
#include "VGBounds.h"
#include "VGMatrix.h"
#include "VImageBitmap.h"
#include "VImageGeoTiffRead.h"
#include "VImgCmd.h"
#include "VPaper.h"
#include "VPoly.h"
#include "VRasterCmds.h"
#include "VRasterEndToEnd.h"
#include "VRectAng.h"
#include "VSysReg.h"
#include "VTestTool.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <sys/stat.h>
#include <utility>

using namespace vrastertest;

namespace {

QJsonObject GdalInfo(const QString& path)
{
    QByteArray out;
    if (!VTestTool("gdalinfo", {"-json", path}, &out)) return {};
    return QJsonDocument::fromJson(out).object();
}

class ImageOut : public RasterEndToEnd {
protected:
    void SetUp() override
    {
        RasterEndToEnd::SetUp();
        VSysDelUserReg("VCAD", "", "CmdImageOut");
        VSysDelUserReg("VCAD", "", "VCadOpsImageOut");
        // A small sheet keeps the 400 dpi rendering small: 50 x 30 mm.
        view->SetPaper(VPaper(50.0, 30.0, 0, 0, 0, 0));
    }
    // Runs the command with the caller's path, the mode answered in its dialog.
    void RunWithPath(const QString& path, const char* mode)
    {
        const CString p = vcadtest::Cp(path);
        AnswerModal(mode);
        view->CmdRun(VRasterCmdsCreate(&Man(), VRASTERCMD_OUTPUT, &p), 0);
        vcadtest::Flush(view);
    }
    // The save dialog answered with the name and the filter (from 0).
    void ChooseFile(const QString& path, int filter)
    {
        VSetFileChooserHandler([this, path, filter](const VFileChooserRequest& r, CString* chosen) {
            EXPECT_EQ(0, r.open);
            shownFilter = r.filterIndex ? *r.filterIndex : -1;
            if (r.filterIndex) *r.filterIndex = filter;
            *chosen = vcadtest::Cp(path);
            return 1;
        });
    }
    // The rectangle of the two client points through the menu, written as a one-point GeoTIFF.
    void RectangleGeoTiff(const QString& path, QPoint a, QPoint b, int type = VIMAGEOUT_TYPE_GEOTIFF1)
    {
        ChooseFile(path, type - 1);
        AnswerModal("四角形領域");
        QAction* item = vcadtest::MenuAction(frame, VCMD_IMAGE_OUTPUT);
        ASSERT_TRUE(item);
        item->trigger();
        vcadtest::Flush(view);
        ASSERT_TRUE(dynamic_cast<VCadOpsImageOut*>(Running()));
        Move(a);
        Click(a);
        Move(b);
        Click(b);
        EXPECT_EQ(nullptr, Running());
    }
    // Paper to user coordinates as the document's current matrix gives them.
    VPt User(VPt p)
    {
        if (VCMat* mat = Man().GetMat(-1, -2)) (~mat->GetVGMat()).ConvXYPU(&p.x, &p.y);
        return p;
    }

    int shownFilter = -2;
};

} // namespace

// The whole sheet at 400 dpi; a sheet wider than 30000 pixels at 400 dpi is drawn at the lower
// resolution the size function chooses (96 dpi for a 2 m strip).
TEST_F(ImageOut, PaperModeWritesTheSheetAtTheBestResolutionThatFits)
{
    const struct {
        double w, h;
        int dpi;
    } rows[] = {{50, 30, 400}, {2000, 20, 96}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.w);
        view->SetPaper(VPaper(r.w, r.h, 0, 0, 0, 0));
        const QString path = dir.filePath(QString("sheet%1.png").arg(r.w));
        boxes.clear();
        RunWithPath(path, "用紙領域");
        EXPECT_EQ(nullptr, Running());
        EXPECT_TRUE(boxes.empty());
        QImage img(path);
        ASSERT_FALSE(img.isNull());
        const VRect paper = view->GetPaper().GetPaperRect(0);
        EXPECT_EQ(static_cast<int>(std::floor(std::fabs(paper.GetDx()) * r.dpi / 25.4)), img.width());
        EXPECT_EQ(static_cast<int>(std::floor(std::fabs(paper.GetDy()) * r.dpi / 25.4)), img.height());
        EXPECT_LE(img.width(), VCEX_IMAGE_MAX_DOT);
        EXPECT_NEAR(r.dpi / 0.0254, img.dotsPerMeterX(), 1.0);
    }
    // The mode is kept for the next start.
    DWORD mode = 9;
    EXPECT_EQ(1, VSysGetUserReg("VCAD", "VCadOpsImageOut", "m_Idx", &mode));
    EXPECT_EQ(static_cast<DWORD>(VIMAGEOUT_MODE_PAPER), mode);
}

// An exported picture has the permissions every saved file gets, what the user's mask leaves of
// 0666 (as the drawing's save and the DXF export give), not its private work file's; a picture
// written over keeps the permissions its owner gave it.
TEST_F(ImageOut, ExportedPicturesHaveTheUsersUsualPermissions)
{
    const auto modeOf = [](const QString& path) {
        struct stat st {};
        EXPECT_EQ(0, ::stat(QFile::encodeName(path).constData(), &st));
        return st.st_mode & 0777;
    };
    const QString path = dir.filePath("sheet.png");
    for (const auto& row : {std::pair<mode_t, mode_t>{022, 0644}, {027, 0640}}) {
        SCOPED_TRACE(row.first);
        QFile::remove(path);
        const mode_t old = ::umask(row.first);
        RunWithPath(path, "用紙領域");
        ::umask(old);
        EXPECT_FALSE(QImage(path).isNull());
        EXPECT_EQ(row.second, modeOf(path));
    }
    ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), 0600));
    RunWithPath(path, "用紙領域");
    EXPECT_EQ(0600u, modeOf(path));
}

TEST_F(ImageOut, ImageModeWritesThePickedBitmap)
{
    QImage src(64, 40, QImage::Format_RGB888);
    src.fill(Qt::white);
    for (int x = 0; x < 64; ++x) src.setPixelColor(x, 10, Qt::red);
    auto bmp = std::make_unique<VImageBitmap>(src);
    VCadPage* page = Man().GetCadPage(-1);
    std::vector<std::unique_ptr<VCImage>> recs;
    recs.emplace_back(VCImageClone(new VRectAng(0, 0, 20, 12, 0), &page->curAttr));
    recs.front()->AttachBitmap(bmp.release());
    ASSERT_EQ(1u, VImgAddImages(&Man(), "画像配置", &recs).size());
    VCImage* placed = Images().front();
    VRect box;
    ASSERT_TRUE(placed->GetRect().Get(&box));

    // Every type of the save dialog, GIF too, which Qt itself cannot write.
    for (const char* ext : {"bmp", "png", "tif", "gif"}) {
        SCOPED_TRACE(ext);
        const QString path = dir.filePath(QString("picked.") + ext);
        boxes.clear();
        AnswerModal("画像指定");
        const CString p = vcadtest::Cp(path);
        view->CmdRun(VRasterCmdsCreate(&Man(), VRASTERCMD_OUTPUT, &p), 0);
        vcadtest::Flush(view);
        ASSERT_TRUE(dynamic_cast<VCadOpsImageOut*>(Running()));
        Click(At(VPt{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2}));
        EXPECT_EQ(nullptr, Running());
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].GetString());
        QImage out(path);
        ASSERT_FALSE(out.isNull());
        EXPECT_EQ(src.size(), out.size());
        EXPECT_EQ(qRgb(255, 0, 0), out.pixel(5, 10));
        EXPECT_EQ(qRgb(255, 255, 255), out.pixel(5, 20));
    }
}

// One tie point on zone 9: the key holds 2451, no GeoDoubleParams, and GDAL finds the rectangle's
// top-left corner (easting, northing) and its pixel size. Drawn the other way round, the same.
TEST_F(ImageOut, OnePointGeoTiffOnZoneNineThroughTheSaveDialog)
{
    Doc()->keiNo = 9;
    Doc()->keiPrm.datum = 1;
    const QPoint a(300, 200), b(420, 280);
    const QString first = dir.filePath("rect");
    RectangleGeoTiff(first, a, b);
    const QString path = first + ".tif";
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(first));
    // The filter shown first is the one stored last time (none: the first); the one chosen is kept.
    EXPECT_EQ(0, shownFilter);
    DWORD exec = 0;
    EXPECT_EQ(1, VSysGetUserReg("VCAD", "CmdImageOut", "IMAGE_EXEC", &exec));
    EXPECT_EQ(static_cast<DWORD>(VIMAGEOUT_TYPE_GEOTIFF1), exec);
    CString folder;
    EXPECT_EQ(1, VSysGetUserReg("VCAD", "CmdImageOut", "IMAGE_PATH", &folder));
    EXPECT_EQ(QFileInfo(dir.path()).canonicalFilePath(), QFileInfo(vcadtest::Q(folder)).canonicalFilePath());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString("測地系 [世界測地系 ( 9系 )] で出力します。よろしいですか。"), boxes[0]);

    QByteArray keys;
    if (!VTestTool("listgeo", {path}, &keys)) GTEST_SKIP() << "listgeo missing";
    EXPECT_TRUE(keys.contains("ProjectedCSTypeGeoKey (Short,1): Code-2451")) << keys.toStdString();
    QByteArray tags;
    ASSERT_TRUE(VTestTool("tiffinfo", {path}, &tags));
    EXPECT_FALSE(tags.contains("34736")) << tags.toStdString();

    const QJsonObject info = GdalInfo(path);
    if (info.isEmpty()) GTEST_SKIP() << "gdalinfo missing";
    const QJsonArray size = info["size"].toArray();
    ASSERT_EQ(2, size.size());
    const double w = size[0].toDouble(), h = size[1].toDouble();
    // The rectangle as the view gives the clicked points, its corners in user coordinates.
    const VPt pa = PaperOf(a), pb = PaperOf(b);
    const VPt tl = User({std::min(pa.x, pb.x), std::max(pa.y, pb.y)});
    const VPt tr = User({std::max(pa.x, pb.x), std::max(pa.y, pb.y)});
    const VPt bl = User({std::min(pa.x, pb.x), std::min(pa.y, pb.y)});
    const QJsonArray gt = info["geoTransform"].toArray();
    ASSERT_EQ(6, gt.size());
    EXPECT_NEAR(tl.y, gt[0].toDouble(), 1e-6);
    EXPECT_NEAR(tl.x, gt[3].toDouble(), 1e-6);
    EXPECT_NEAR(std::hypot(tr.x - tl.x, tr.y - tl.y) / w, gt[1].toDouble(), 1e-9);
    EXPECT_NEAR(-std::hypot(bl.x - tl.x, bl.y - tl.y) / h, gt[5].toDouble(), 1e-9);

    const QString second = dir.filePath("back.tif");
    boxes.clear();
    RectangleGeoTiff(second, b, a);
    const QJsonObject again = GdalInfo(second);
    EXPECT_EQ(info["size"], again["size"]);
    EXPECT_EQ(gt, again["geoTransform"].toArray());
}

TEST_F(ImageOut, CancelledConfirmationAndCornersOutOfRangeWriteNothing)
{
    Doc()->keiNo = 9;
    answer = [](const VMessageBoxRequest&) { return IDCANCEL; };
    const QString cancelled = dir.filePath("cancelled.tif");
    RectangleGeoTiff(cancelled, {300, 200}, {420, 280});
    EXPECT_FALSE(QFileInfo::exists(cancelled));
    ASSERT_EQ(1u, boxes.size());

    // No zone and no origin scale: no corner converts to latitude and longitude.
    answer = nullptr;
    boxes.clear();
    Doc()->keiNo = 0;
    Doc()->keiPrm.m0 = 0;
    const QString outside = dir.filePath("outside.tif");
    RectangleGeoTiff(outside, {300, 200}, {420, 280});
    EXPECT_FALSE(QFileInfo::exists(outside));
    ASSERT_EQ(2u, boxes.size());
    EXPECT_TRUE(boxes[1].Find("ファイルは出力しませんでした。") >= 0) << boxes[1].GetString();
    // Nothing of the work is left in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// Four tie points are the rectangle's corners as GDAL's ground control points, in the Tokyo datum's
// code of the zone.
TEST_F(ImageOut, FourPointGeoTiffGivesTheCornersAsControlPoints)
{
    Doc()->keiNo = 9;
    Doc()->keiPrm.datum = 0;
    const QPoint a(300, 200), b(420, 280);
    const QString path = dir.filePath("four.tif");
    RectangleGeoTiff(path, a, b, VIMAGEOUT_TYPE_GEOTIFF4);
    EXPECT_EQ(CString("測地系 [日本測地系 ( 9系 )] で出力します。よろしいですか。"), boxes.at(0));
    const QJsonObject info = GdalInfo(path);
    if (info.isEmpty()) GTEST_SKIP() << "gdalinfo missing";
    const QJsonArray gcps = info["gcps"].toObject()["gcpList"].toArray();
    ASSERT_EQ(4, gcps.size());
    const double w = info["size"].toArray()[0].toDouble(), h = info["size"].toArray()[1].toDouble();
    const VPt pa = PaperOf(a), pb = PaperOf(b);
    const double l = std::min(pa.x, pb.x), r = std::max(pa.x, pb.x), t = std::max(pa.y, pb.y),
                 bo = std::min(pa.y, pb.y);
    const VPt corners[] = {User({l, t}), User({r, t}), User({l, bo}), User({r, bo})};
    const double pixels[][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    for (int i = 0; i < 4; ++i) {
        const QJsonObject g = gcps[i].toObject();
        EXPECT_DOUBLE_EQ(pixels[i][0], g["pixel"].toDouble()) << i;
        EXPECT_DOUBLE_EQ(pixels[i][1], g["line"].toDouble()) << i;
        EXPECT_NEAR(corners[i].y, g["x"].toDouble(), 1e-6) << i;
        EXPECT_NEAR(corners[i].x, g["y"].toDouble(), 1e-6) << i;
    }
    EXPECT_TRUE(info["gcps"].toObject()["coordinateSystem"].toObject()["wkt"].toString().contains("30169"));
}

// Pixels 1 m east by 0.5 m north, as GDAL writes them on a JGD2000 and a JGD2011 zone code: read
// at the place GDAL gives them, the code taken as zone 9, and the picked image written again as a
// one- and a four-point GeoTIFF that GDAL puts back within half a pixel.
TEST_F(ImageOut, NonSquarePixelsComeBackWhereGdalPutsThem)
{
    const QString png = dir.filePath("strip.png");
    ASSERT_TRUE(Bar(20, 10).save(png, "PNG"));
    // West, north, east, south edges: 20 m by 5 m.
    const double west = -10000, north = 20000, east = -9980, south = 19995;
    const double px = (east - west) / 20, py = (north - south) / 10;
    int round = 0;
    answer = [](const VMessageBoxRequest& r) { return r.type & MB_YESNO ? IDYES : IDOK; };
    for (const char* srs : {"EPSG:2451", "EPSG:6677"}) {
        SCOPED_TRACE(srs);
        const QString geo = dir.filePath(QString("peer%1.tif").arg(round));
        if (!Gdal(png, geo, srs, {"-10000", "20000", "-9980", "19995"})) GTEST_SKIP() << "gdal_translate missing";
        Doc()->keiNo = 3;
        boxes.clear();
        const size_t before = Images().size();
        ASSERT_EQ(1, VImageGeoTiffReadFiles(&Man(), {vcadtest::Cp(geo)}));
        ASSERT_EQ(before + 1, Images().size());
        EXPECT_EQ(9, Doc()->keiNo);
        EXPECT_EQ(1, Doc()->keiPrm.datum);
        ASSERT_EQ(1u, boxes.size());
        // The second raster finds the first in the drawing, which takes the code's zone once asked.
        EXPECT_EQ(round == 0
                      ? CString("測地系 [世界測地系 ( 9系 )] に設定しました。")
                      : CString("図面にはすでにデータがあります。\r\n図面の測地系 [世界測地系 ( 3系 )] を、画像の"
                                "測地系 [世界測地系 ( 9系 )] に変更しますか。\r\n(変更しても図面のデータの座標は"
                                "そのままです)"),
                  boxes[0]);
        VCImage* placed = Images().back();
        const auto* place = dynamic_cast<const VRectAng*>(placed->GetVShape());
        ASSERT_TRUE(place);
        // x north, y east.
        const VPt c1 = place->corner1, c2 = place->corner2;
        EXPECT_NEAR(south, std::min(c1.x, c2.x), py / 2);
        EXPECT_NEAR(north, std::max(c1.x, c2.x), py / 2);
        EXPECT_NEAR(west, std::min(c1.y, c2.y), px / 2);
        EXPECT_NEAR(east, std::max(c1.y, c2.y), px / 2);

        VRect box;
        ASSERT_TRUE(placed->GetRect().Get(&box));
        for (int type : {VIMAGEOUT_TYPE_GEOTIFF1, VIMAGEOUT_TYPE_GEOTIFF4}) {
            SCOPED_TRACE(type);
            // The view on the image, far from the sheet, for the pick.
            view->SetNormalDispAreaRect(box);
            vcadtest::Flush(view);
            const QString out = dir.filePath(QString("back%1_%2.tif").arg(round).arg(type));
            boxes.clear();
            ChooseFile(out, type - 1);
            AnswerModal("画像指定");
            QAction* item = vcadtest::MenuAction(frame, VCMD_IMAGE_OUTPUT);
            ASSERT_TRUE(item);
            item->trigger();
            vcadtest::Flush(view);
            const QPoint mid = At(VPt{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2});
            Move(mid);
            Click(mid);
            EXPECT_EQ(nullptr, Running());
            ASSERT_TRUE(QFileInfo::exists(out));
            const QJsonObject info = GdalInfo(out);
            if (info.isEmpty()) GTEST_SKIP() << "gdalinfo missing";
            EXPECT_EQ(20, info["size"].toArray()[0].toInt());
            EXPECT_EQ(10, info["size"].toArray()[1].toInt());
            if (type == VIMAGEOUT_TYPE_GEOTIFF1) {
                const QJsonArray gt = info["geoTransform"].toArray();
                ASSERT_EQ(6, gt.size());
                EXPECT_NEAR(west, gt[0].toDouble(), px / 2);
                EXPECT_NEAR(north, gt[3].toDouble(), py / 2);
                EXPECT_NEAR(px, gt[1].toDouble(), 1e-6);
                EXPECT_NEAR(-py, gt[5].toDouble(), 1e-6);
            } else {
                const QJsonArray gcps = info["gcps"].toObject()["gcpList"].toArray();
                ASSERT_EQ(4, gcps.size());
                for (const QJsonValue& v : gcps) {
                    const QJsonObject g = v.toObject();
                    EXPECT_NEAR(west + g["pixel"].toDouble() * px, g["x"].toDouble(), px / 2);
                    EXPECT_NEAR(north - g["line"].toDouble() * py, g["y"].toDouble(), py / 2);
                }
            }
            // Read by the program again, the copy lies on the first.
            const size_t n = Images().size();
            ASSERT_EQ(1, VImageGeoTiffReadFiles(&Man(), {vcadtest::Cp(out)}));
            ASSERT_EQ(n + 1, Images().size());
            const auto* again = dynamic_cast<const VRectAng*>(Images().back()->GetVShape());
            ASSERT_TRUE(again);
            const VPt a1 = again->corner1, a2 = again->corner2;
            EXPECT_NEAR(std::min(c1.x, c2.x), std::min(a1.x, a2.x), py / 2);
            EXPECT_NEAR(std::max(c1.x, c2.x), std::max(a1.x, a2.x), py / 2);
            EXPECT_NEAR(std::min(c1.y, c2.y), std::min(a1.y, a2.y), px / 2);
            EXPECT_NEAR(std::max(c1.y, c2.y), std::max(a1.y, a2.y), px / 2);
        }
        ++round;
    }
}

// A projected system the program has no zone for keeps the document's own, and the user is told.
TEST_F(ImageOut, AnUnknownSystemCodeKeepsTheDocumentsSystem)
{
    const QString png = dir.filePath("utm.png");
    ASSERT_TRUE(Bar(20, 10).save(png, "PNG"));
    const QString geo = dir.filePath("utm.tif");
    if (!Gdal(png, geo, "EPSG:32654", {"500000", "4000000", "500020", "3999990"}))
        GTEST_SKIP() << "gdal_translate missing";
    Doc()->keiNo = 3;
    Doc()->keiPrm.datum = 1;
    boxes.clear();
    ASSERT_EQ(1, VImageGeoTiffReadFiles(&Man(), {vcadtest::Cp(geo)}));
    EXPECT_EQ(3, Doc()->keiNo);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_TRUE(boxes[0].Find("32654") >= 0) << boxes[0].GetString();
    EXPECT_TRUE(boxes[0].Find("変更しませんでした") >= 0) << boxes[0].GetString();
}

// GDAL's corners hold for a raster whose tie point names a pixel's centre ("pixel is point"); a
// raster in degrees of latitude and longitude lands where PROJ's cs2cs puts its corners on the
// drawing's plane, and on a drawing of another datum it is not placed at all: the user is told
// its system.
TEST_F(ImageOut, PixelIsPointAndGeographicRastersAsGdalAndProjHaveThem)
{
    const QString png = dir.filePath("bar.png");
    ASSERT_TRUE(Bar(20, 10).save(png, "PNG"));
    const QString point = dir.filePath("point.tif");
    if (!Gdal(png, point, "EPSG:6677", {"-10000", "20000", "-9980", "19990"}, {"-mo", "AREA_OR_POINT=Point"}))
        GTEST_SKIP() << "gdal_translate missing";
    QJsonObject info = GdalInfo(point);
    if (info.isEmpty()) GTEST_SKIP() << "gdalinfo missing";
    QJsonArray gt = info["geoTransform"].toArray();
    ASSERT_EQ(6, gt.size());
    double west = gt[0].toDouble(), north = gt[3].toDouble();
    double east = west + 20 * gt[1].toDouble(), south = north + 10 * gt[5].toDouble();
    boxes.clear();
    ASSERT_EQ(1, VImageGeoTiffReadFiles(&Man(), {vcadtest::Cp(point)}));
    const auto* place = dynamic_cast<const VRectAng*>(Images().back()->GetVShape());
    ASSERT_TRUE(place);
    // x north, y east; half a pixel off would be 0.5 m.
    VPt c1 = place->corner1, c2 = place->corner2;
    EXPECT_NEAR(south, std::min(c1.x, c2.x), 0.01);
    EXPECT_NEAR(north, std::max(c1.x, c2.x), 0.01);
    EXPECT_NEAR(west, std::min(c1.y, c2.y), 0.01);
    EXPECT_NEAR(east, std::max(c1.y, c2.y), 0.01);

    // 20 by 10 pixels over 0.02 by 0.01 degrees near zone 9's origin, on a drawing of zone 9.
    const QString degrees = dir.filePath("degrees.tif");
    ASSERT_TRUE(Gdal(png, degrees, "EPSG:4326", {"139.80", "36.02", "139.82", "36.01"}));
    info = GdalInfo(degrees);
    const QJsonObject corners = info["cornerCoordinates"].toObject();
    const QJsonArray ul = corners["upperLeft"].toArray(), lr = corners["lowerRight"].toArray();
    const QString in = dir.filePath("corners.txt");
    QFile fin(in);
    ASSERT_TRUE(fin.open(QIODevice::WriteOnly));
    fin.write(QString("%1 %2\n%3 %4\n")
                  .arg(ul[1].toDouble(), 0, 'f', 9)
                  .arg(ul[0].toDouble(), 0, 'f', 9)
                  .arg(lr[1].toDouble(), 0, 'f', 9)
                  .arg(lr[0].toDouble(), 0, 'f', 9)
                  .toUtf8());
    fin.close();
    QByteArray out;
    if (!VTestTool("cs2cs", {"-f", "%.6f", "EPSG:4326", "EPSG:6677", in}, &out)) GTEST_SKIP() << "cs2cs missing";
    double ulX = 0, ulY = 0, lrX = 0, lrY = 0, z = 0;
    std::istringstream lines(out.toStdString());
    ASSERT_TRUE(lines >> ulX >> ulY >> z >> lrX >> lrY >> z) << out.toStdString();
    Doc()->keiNo = 9;
    VCalcGetKeiPrm(9, &Doc()->keiPrm);
    Doc()->keiPrm.datum = 1;
    size_t before = Images().size();
    boxes.clear();
    ASSERT_EQ(1, VImageGeoTiffReadFiles(&Man(), {vcadtest::Cp(degrees)}));
    ASSERT_EQ(before + 1, Images().size());
    EXPECT_TRUE(boxes.empty()) << "the drawing's system stays: " << (boxes.empty() ? "" : boxes[0].GetString());
    EXPECT_EQ(9, Doc()->keiNo);
    // The image's corners in the drawing's coordinates, x north and y east.
    const VPoly corners4 = VShapeToVPoly(Images().back()->GetVShape());
    ASSERT_EQ(corners4.GetPtNum(), 4);
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (int i = 0; i < 4; ++i) {
        minX = std::min(minX, corners4.Pt(i)->x), maxX = std::max(maxX, corners4.Pt(i)->x);
        minY = std::min(minY, corners4.Pt(i)->y), maxY = std::max(maxY, corners4.Pt(i)->y);
    }
    // Half a pixel is some 45 m east and 55 m north; the corners lie far closer.
    const double px = (lrY - ulY) / 20, py = (ulX - lrX) / 10;
    EXPECT_NEAR(lrX, minX, py / 20);
    EXPECT_NEAR(ulX, maxX, py / 20);
    EXPECT_NEAR(ulY, minY, px / 20);
    EXPECT_NEAR(lrY, maxY, px / 20);

    // The old datum's drawing cannot take degrees of the world datum.
    Doc()->keiPrm.datum = 0;
    before = Images().size();
    boxes.clear();
    EXPECT_EQ(0, VImageGeoTiffReadFiles(&Man(), {vcadtest::Cp(degrees)}));
    EXPECT_EQ(before, Images().size());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_TRUE(boxes[0].Find("EPSG:4326 WGS 84") >= 0) << boxes[0].GetString();
    EXPECT_TRUE(boxes[0].Find("緯度経度") >= 0) << boxes[0].GetString();
}

// Written onto a disk with no space left, the output names the cause as the drawing's save does,
// the old file stays as it was and nothing is left beside it.
TEST_F(ImageOut, OutputOntoAFullDiskSaysSoAndKeepsTheOldFile)
{
    const QString folder = dir.filePath("full");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/sheet.png";
    QImage old(8, 8, QImage::Format_RGB888);
    old.fill(Qt::blue);
    ASSERT_TRUE(old.save(path, "PNG"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    boxes.clear();
    {
        VFullDisk full(folder);
        RunWithPath(path, "用紙領域");
        EXPECT_GT(full.Refused(), 0);
    }
    EXPECT_EQ(nullptr, Running());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString("ディスクに十分な空き領域がありません。"), boxes[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("sheet.png")});
}
