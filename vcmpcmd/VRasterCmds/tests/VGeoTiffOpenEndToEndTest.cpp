// Pictures opened by every way the program has, through the real program: the image import (画像),
// ファイル > 開く, the recent files, a drop on the frame and the command line. A picture opened again
// does what its first use did; a GeoTIFF lands at its place with the view fitted to it; a drawing
// holding data changes its coordinate zone only when the user agrees; pixel sizes the program
// cannot place are refused with the size and the limit named.

#include "VRasterEndToEnd.h"

#include "VCElmAttr.h"
#include "VCadDocRect.h"
#include "VCadFrameSplash.h"
#include "VCadOpsAddImage1.h"
#include "VCalcKeiPrm.h"
#include "VGeoRasterWriter.h"
#include "VLine.h"
#include "VRectAng.h"
#include "VSysReg.h"
#include "VTestTool.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace vrastertest;

namespace {

class GeoTiffOpenEndToEnd : public RasterEndToEnd {
protected:
    // The drawing in zone I holding a line, its status bar saying so.
    void ZoneOneWithData()
    {
        Doc()->keiNo = 1;
        VCalcGetKeiPrm(1, &Doc()->keiPrm);
        Doc()->keiPrm.datum = 1;
        VCElmAttr attr;
        Grp()->AddData(VCElmClone(new VLine(10, 10, 120, 80), &attr));
        // As saved: opening a file asks nothing about changes.
        Doc()->modified = 0;
        frame->UpdateStatusInfo();
    }
    // The zone-IX GeoTIFF of the tests' data (8 by 4 pixels of a metre, its top-left corner at
    // easting -10,000 m and northing 20,000 m) under a name of the test's own.
    CString ZoneNine(const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::copy(QString(ALVANE_TEST_DATA) + "/zone9.tif", path));
        return vcadtest::Cp(path);
    }
    CString StatusZone() const { return VFromQString(frame->GetStatusPane(2)->text()); }
    void OpenByMenu(const CString& path)
    {
        VSetFileChooserHandler([path](const VFileChooserRequest&, CString* chosen) {
            *chosen = path;
            return 1;
        });
        StartFromMenu(57601);
        VSetFileChooserHandler(nullptr);
    }
    void FromRecentFiles(const CString& path)
    {
        const std::vector<CString>& files = frame->GetRecentFiles();
        const auto at = std::find(files.begin(), files.end(), path);
        ASSERT_NE(files.end(), at);
        StartFromMenu(57616 + static_cast<int>(at - files.begin()));
    }
    void Drop(const CString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(vcadtest::Q(path))});
        const QPoint at = frame->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &drop);
        Flush(view);
    }
    // The program again, as a user starts it with the arguments.
    void Restart(const QStringList& args)
    {
        view->CmdQuit(-101);
        Doc()->modified = 0;
        frame->close();
        app->ExitInstance();
        app = std::make_unique<CVCadApp>();
        app->SetProgramFolder(vcadtest::Cp(prog));
        ASSERT_TRUE(app->InitInstance(QStringList{QStringLiteral("AlvaneCAD")} + args));
        QApplication::processEvents();
        frame = app->GetMainFrame();
        if (VCadSplash* splash = VCadSplash::Current()) QTest::keyClick(splash, Qt::Key_Escape);
        view = frame->GetActiveView();
        Flush(view);
    }
    // The placement command started for the file, waiting for its point; null when another runs.
    VCadOpsAddImage1* PlacingPlainly(const CString& path)
    {
        auto* place = dynamic_cast<VCadOpsAddImage1*>(Running());
        return place && place->GetPending() && place->GetPending()->GetLink() == path ? place : nullptr;
    }
    // The picture's corners in user coordinates, sorted: north low and high, east low and high.
    static std::vector<double> Extent(const VCImage* image)
    {
        const auto* r = dynamic_cast<const VRectAng*>(image->GetVShape());
        if (!r) return {};
        return {std::min(r->corner1.x, r->corner2.x), std::max(r->corner1.x, r->corner2.x),
                std::min(r->corner1.y, r->corner2.y), std::max(r->corner1.y, r->corner2.y)};
    }
    // Share of the view's width or height the picture spans, when it lies wholly in the view; 0
    // when any of it lies outside. A view fitted to the 8 by 4 m picture shows it with 10 paper
    // units about it: at 1:1000, 8 of 28.
    double ShownShare(VCImage* image)
    {
        VRect box;
        if (!VCadDocGetRect(image, &box, Man().GetAttr(-1), &view->CPMat())) return 0;
        const QRect client = view->viewport()->rect();
        const QPoint a = At(VPt{box.x1, box.y1}), b = At(VPt{box.x2, box.y2});
        if (!client.contains(a) || !client.contains(b)) return 0;
        return std::max(std::abs(b.x() - a.x()) / double(client.width()),
                        std::abs(b.y() - a.y()) / double(client.height()));
    }
};

const char kZoneQuestion[] = "図面にはすでにデータがあります。\r\n図面の測地系 [世界測地系 ( 1系 )] を、画像の測地系 "
                             "[世界測地系 ( 9系 )] に変更しますか。\r\n(変更しても図面のデータの座標はそのままです)";

} // namespace

// The case: a zone-IX GeoTIFF placed by 画像 into a zone-I drawing that holds data. From
// the recent files, dropped on the frame and chosen in ファイル > 開く it is placed as by 画像 again,
// at the point the user gives, and the drawing stays in zone I without a word about zones.
TEST_F(GeoTiffOpenEndToEnd, APictureOpenedAgainByAnyWayDoesWhatItsFirstUseDid)
{
    ZoneOneWithData();
    ASSERT_EQ(CString("1系"), StatusZone());
    const CString path = ZoneNine("site.tif");
    VSetFileChooserHandler([path](const VFileChooserRequest&, CString* chosen) {
        *chosen = path;
        return 1;
    });
    AnswerModal("OK");
    ASSERT_TRUE(StartFromMenu(33007));
    VSetFileChooserHandler(nullptr);
    ASSERT_TRUE(PlacingPlainly(path));
    const QPoint at(300, 300);
    Move(at);
    Click(at);
    ASSERT_EQ(1u, Images().size());
    // Placed where the user clicked: nowhere near its georeferenced northing of 20,000 m.
    EXPECT_LT(Extent(Images()[0])[1], 1000);
    EXPECT_EQ(path, frame->GetRecentFiles().front());

    const std::pair<const char*, std::function<void()>> ways[] = {
        {"recent files", [&] { FromRecentFiles(path); }},
        {"drop", [&] { Drop(path); }},
        {"open", [&] { OpenByMenu(path); }},
    };
    for (const auto& [way, open] : ways) {
        SCOPED_TRACE(way);
        // As saved after the placement: ファイル > 開く asks nothing about changes.
        Doc()->modified = 0;
        boxes.clear();
        AnswerModal("OK");
        open();
        EXPECT_TRUE(PlacingPlainly(path));
        view->CmdQuit(-101);
        Flush(view);
        EXPECT_EQ(1u, Images().size());
        EXPECT_EQ(1, Doc()->keiNo);
        EXPECT_EQ(CString("1系"), StatusZone());
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].GetString());
    }
    // Named on the command line, the picture still opens as its first use placed it.
    AnswerModal("OK");
    Restart({vcadtest::Q(path)});
    EXPECT_TRUE(PlacingPlainly(path));
}

// A picture in a recent list kept before the list held how pictures were used came there by 画像,
// the only way a picture came in then: from the list it is placed as by 画像.
TEST_F(GeoTiffOpenEndToEnd, APictureOfARecentListOfBeforeIsPlacedAsByTheImport)
{
    const CString path = ZoneNine("before.tif");
    ASSERT_EQ(1, VSysSetUserReg("ALVANECAD", "Recent File List", "File1", path));
    Restart({});
    AnswerModal("OK");
    FromRecentFiles(path);
    EXPECT_TRUE(PlacingPlainly(path));
}

// A GeoTIFF chosen in ファイル > 開く lands at its own coordinates with the view fitted to it. The
// drawing holds data in zone I: asked whether to take the file's zone IX, No keeps zone I and
// says where the picture went. From the recent files the file is read as a GeoTIFF again, and
// Yes moves the drawing to zone IX, which the status bar shows.
TEST_F(GeoTiffOpenEndToEnd, AGeoTiffOpenedLandsAtItsPlaceFittedAndTheZoneIsAsked)
{
    ZoneOneWithData();
    const CString path = ZoneNine("ortho.tif");
    answer = [](const VMessageBoxRequest& r) { return r.type & MB_YESNO ? IDNO : IDOK; };
    OpenByMenu(path);
    ASSERT_EQ(1u, Images().size());
    EXPECT_EQ((std::vector<double>{19996, 20000, -10000, -9992}), Extent(Images()[0]));
    EXPECT_GT(ShownShare(Images()[0]), 0.25);
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(CString(kZoneQuestion), boxes[0]);
    EXPECT_EQ(
        CString("図面の測地系 [世界測地系 ( 1系 )] は変更しませんでした。画像はファイルの測地系 [世界測地系 ( 9系 )] "
                "の座標のまま配置しました。"),
        boxes[1]);
    EXPECT_EQ(1, Doc()->keiNo);
    EXPECT_EQ(CString("1系"), StatusZone());
    EXPECT_EQ(path, frame->GetRecentFiles().front());

    boxes.clear();
    answer = [](const VMessageBoxRequest& r) { return r.type & MB_YESNO ? IDYES : IDOK; };
    FromRecentFiles(path);
    ASSERT_EQ(2u, Images().size());
    EXPECT_EQ(Extent(Images()[0]), Extent(Images()[1]));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString(kZoneQuestion), boxes[0]);
    EXPECT_EQ(9, Doc()->keiNo);
    EXPECT_EQ(CString("9系"), StatusZone());
}

// A GeoTIFF named on the command line comes in at its georeferenced place, not as a plain
// picture; the new drawing holds nothing, so it takes the file's zone and says so.
TEST_F(GeoTiffOpenEndToEnd, AGeoTiffOnTheCommandLineLandsAtItsPlace)
{
    const CString path = ZoneNine("start.tif");
    boxes.clear();
    Restart({vcadtest::Q(path)});
    ASSERT_EQ(1u, Images().size());
    EXPECT_EQ((std::vector<double>{19996, 20000, -10000, -9992}), Extent(Images()[0]));
    EXPECT_GT(ShownShare(Images()[0]), 0.25);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString("測地系 [世界測地系 ( 9系 )] に設定しました。"), boxes[0]);
    EXPECT_EQ(9, Doc()->keiNo);
    EXPECT_EQ(CString("9系"), StatusZone());
}

namespace {

// The pixel's width as libgeotiff's listgeo reads the file (to 15 digits), or NaN.
double ListedPixelWidth(const QString& path)
{
    QByteArray out;
    if (!VTestTool("listgeo", {path}, &out)) return std::nan("");
    const QRegularExpressionMatch m =
        QRegularExpression("ModelPixelScaleTag \\(1,3\\):\\s+(\\S+)").match(QString::fromUtf8(out));
    return m.hasMatch() ? m.captured(1).toDouble() : std::nan("");
}

} // namespace

// Pixel sizes at each limit and one step past it, and the files (1e-12 and 1e6 degrees,
// 10^12 metres), through ファイル > 開く: at a limit the raster is placed; past it nothing is,
// and the message names the file's pixel size, as listgeo reads it, and the limit it passes.
TEST_F(GeoTiffOpenEndToEnd, PixelSizesAreRefusedPastTheirLimitsNamingSizeAndLimit)
{
    Doc()->keiNo = 9;
    VCalcGetKeiPrm(9, &Doc()->keiPrm);
    Doc()->keiPrm.datum = 1;
    const struct Row {
        const char* file;
        double size;
        bool degrees;
        // The line naming size and limit; empty when the raster is placed.
        const char* refused;
    } rows[] = {
        {"least-m.tif", 1e-6, false, ""},
        {"under-least-m.tif", 0.999999e-6, false, "(画素の大きさ 9.99999e-07 m、下限 0.000001 m)"},
        {"most-m.tif", 1e7, false, ""},
        {"over-most-m.tif", 1.0000001e7, false, "(画素の大きさ 10000001 m、上限 10000000 m)"},
        {"least-deg.tif", 1e-11, true, ""},
        {"under-least-deg.tif", 0.999999e-11, true, "(画素の大きさ 9.99999e-12°、下限 0.00000000001°)"},
        {"most-deg.tif", 1, true, ""},
        {"over-most-deg.tif", 1.000001, true, "(画素の大きさ 1.000001°、上限 1°)"},
        {"geotiff/pixel-1e-12deg.tif", 1e-12, true, "(画素の大きさ 1e-12°、下限 0.00000000001°)"},
        {"geotiff/pixel-1e6deg.tif", 1e6, true, "(画素の大きさ 1000000°、上限 1°)"},
        {"geotiff/pixel-1e12m.tif", 1e12, false, "(画素の大きさ 1e+12 m、上限 10000000 m)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        const bool fixture = QString(r.file).startsWith("geotiff/");
        const QString file = fixture ? QString(ALVANE_TEST_DATA) + "/" + r.file : dir.filePath(r.file);
        if (!fixture) {
            ASSERT_TRUE(VTestWriteGeoRaster(file, r.size, r.degrees));
        }
        const double listed = ListedPixelWidth(file);
        if (std::isnan(listed)) GTEST_SKIP() << "listgeo (geotiff-bin) missing";
        EXPECT_NEAR(r.size, listed, r.size * 1e-13);
        const size_t before = Images().size();
        Doc()->modified = 0;
        boxes.clear();
        OpenByMenu(vcadtest::Cp(file));
        if (!*r.refused) {
            EXPECT_EQ(before + 1, Images().size());
            bool far = false;
            for (const CString& b : boxes) {
                EXPECT_EQ(std::string::npos, b.str().find("画素")) << b.GetString();
                far = far || b.str().find("図形の座標が扱える範囲（±10,000 km）を超えています。") != std::string::npos;
            }
            // Two pixels of the largest plane size cover 20,000 km: placed, and said to reach past
            // the range.
            EXPECT_EQ(!r.degrees && r.size >= 1e7, far);
            continue;
        }
        EXPECT_EQ(before, Images().size());
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(vcadtest::Cp(file) + "\r\n" + r.refused +
                      "\r\nは画素の大きさが配置できる範囲にないため、配置できません。配置できる画素の大きさは、"
                      "平面直角座標で 0.000001 m (0.001 mm) から 10000000 m (座標の範囲 10,000 km) まで、"
                      "緯度経度で 0.00000000001° から 1° までです。",
                  boxes[0]);
    }
    // At the limit but reaching past the pole: the raster is not placed for where it lies, not
    // for its datum, which the drawing takes.
    const QString pole = dir.filePath("pole.tif");
    ASSERT_TRUE(VTestWriteGeoRaster(pole, 1, true, 90.5));
    Doc()->modified = 0;
    boxes.clear();
    OpenByMenu(vcadtest::Cp(pole));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(vcadtest::Cp(pole) +
                  "\r\nは緯度経度で持つ位置が図面の平面直角座標系に変換できる範囲にないため、配置できません。",
              boxes[0]);
}
