// End to end through the real program, in-process: images placed by their command id, georeferenced
// TIFF files made by GDAL read at their coordinates with the coordinate system they state, and a
// dilation through the value dialog with its preview, applied and undone.

#include "VRasterEndToEnd.h"

#include "VCadOpsAddImage1.h"
#include "VCadOpsImageFilters.h"
#include "VCmdIds.h"
#include "VImageGeoTiffRead.h"
#include "VRasterCmds.h"
#include "VRectAng.h"

#include <QAbstractButton>
#include <QScrollBar>

using namespace vrastertest;

TEST_F(RasterEndToEnd, CommandNumbersOutsideTheTableGiveNothing)
{
    for (UINT n : {0u, 29u, 1000u}) EXPECT_EQ(nullptr, VRasterCmdsCreate(&Man(), n, nullptr)) << n;
}

TEST_F(RasterEndToEnd, GeoTiffIsPlacedAtItsCoordinatesAndSetsTheZone)
{
    const QString png = dir.filePath("plain.png");
    ASSERT_TRUE(Bar(200, 100).save(png, "PNG"));
    const QString geo = dir.filePath("geo.tif"), geo2 = dir.filePath("geo2.tif"), plain = dir.filePath("plain.tif");
    if (!Gdal(png, geo, "EPSG:2451", {"-10000", "20000", "-9900", "19950"})) GTEST_SKIP() << "gdal_translate missing";
    ASSERT_TRUE(Gdal(png, geo2, "EPSG:30161", {"0", "100", "50", "75"}));
    ASSERT_TRUE(Bar(20, 10).save(plain, "TIFF"));
    Doc()->keiNo = 3;
    const int jobs = Doc()->undo.GetUndoNum();

    const std::vector<CString> files{VFromQString(geo), VFromQString(plain), VFromQString(geo2)};
    EXPECT_EQ(2, VImageGeoTiffReadFiles(&Man(), files));
    EXPECT_EQ(jobs + 1, Doc()->undo.GetUndoNum());
    EXPECT_EQ(CString("画像配置"), LastJob());
    ASSERT_EQ(2u, Images().size());
    const auto* place = dynamic_cast<const VRectAng*>(Images()[0]->GetVShape());
    ASSERT_TRUE(place);
    // x north, y east: the lower-left corner at northing 19950, easting -10000.
    const double xs[] = {place->corner1.x, place->corner2.x}, ys[] = {place->corner1.y, place->corner2.y};
    EXPECT_NEAR(19950, std::min(xs[0], xs[1]), 1e-6);
    EXPECT_NEAR(20000, std::max(xs[0], xs[1]), 1e-6);
    EXPECT_NEAR(-10000, std::min(ys[0], ys[1]), 1e-6);
    EXPECT_NEAR(-9900, std::max(ys[0], ys[1]), 1e-6);
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(VFromQString(plain) + "\r\nの読み込みに失敗しました。", boxes[0]);
    // Only the first file with keys sets the coordinate system.
    EXPECT_EQ(CString("測地系 [世界測地系 ( 9系 )] に設定しました。"), boxes[1]);
    EXPECT_EQ(9, Doc()->keiNo);
    EXPECT_EQ(1, Doc()->keiPrm.datum);

    // The caller's file through the command number; the Tokyo datum's code gives its zone, which
    // the drawing, now holding the two rasters, takes once asked.
    boxes.clear();
    answer = [](const VMessageBoxRequest& r) { return r.type & MB_YESNO ? IDYES : IDOK; };
    const CString path = VFromQString(geo2);
    EXPECT_EQ(nullptr, VRasterCmdsCreate(&Man(), VRASTERCMD_GEOTIFF_READ, &path));
    EXPECT_EQ(3u, Images().size());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(
        CString("図面にはすでにデータがあります。\r\n図面の測地系 [世界測地系 ( 9系 )] を、画像の測地系 [日本測地系 ( "
                "1系 )] に変更しますか。\r\n(変更しても図面のデータの座標はそのままです)"),
        boxes[0]);
    EXPECT_EQ(1, Doc()->keiNo);
    EXPECT_EQ(0, Doc()->keiPrm.datum);
    frame->OnMenuCommand(VCMD_EDIT_UNDO);
    EXPECT_EQ(2u, Images().size());
}

TEST_F(RasterEndToEnd, PlaceByCommandIdThenDilateWithPreviewAndUndo)
{
    const QString png = dir.filePath("bar.png");
    ASSERT_TRUE(Bar(120, 60).save(png, "PNG"));
    int asked = 0;
    VSetFileChooserHandler([&](const VFileChooserRequest& r, CString* path) {
        EXPECT_EQ(1, r.open);
        if (asked++) return 0; // the next image is not wanted
        *path = VFromQString(png);
        return 1;
    });
    AnswerModal("OK");
    ASSERT_TRUE(Start(VCMD_IMAGE_PLACE));
    auto* place = dynamic_cast<VCadOpsAddImage1*>(Running());
    ASSERT_TRUE(place);
    ASSERT_TRUE(place->GetPending());
    // 120 x 60 pixels at 100 dpi.
    EXPECT_NEAR(30.48, place->GetBlock().width, 1e-9);
    EXPECT_NEAR(15.24, place->GetBlock().height, 1e-9);
    const QPoint at(200, 400);
    Move(at);
    Click(at);
    EXPECT_EQ(2, asked);
    EXPECT_EQ(nullptr, Running());
    ASSERT_EQ(1u, Images().size());
    VCImage* original = Images()[0];
    EXPECT_EQ(CString("画像配置"), LastJob());
    EXPECT_EQ(Man().GetNowMatNo(), original->MatNo());
    const int darkBefore = Dark(static_cast<VImageBitmap*>(original->GetBitmap())->image);

    // Dilate the whole image: pick it, choose 全体, preview, change the count, apply.
    ASSERT_TRUE(Start(VCMD_IMAGE_DILATE));
    auto* dilate = dynamic_cast<VCadOpsImageDilate*>(Running());
    ASSERT_TRUE(dilate);
    VRect box;
    ASSERT_TRUE(original->GetRect().Get(&box));
    AnswerModal("全体");
    Click(At(VPt{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2}));
    ASSERT_EQ(original, dilate->GetHeld());
    ASSERT_TRUE(dilate->GetWorkCopy());
    ASSERT_TRUE(dilate->GetDlg());
    EXPECT_TRUE(dilate->GetDlg()->isVisible());
    auto* bar = dynamic_cast<QScrollBar*>(dilate->GetDlg()->GetDlgItem(NOISEDLG_SCROLL));
    ASSERT_TRUE(bar);
    bar->setValue(3);
    Flush(view);
    EXPECT_EQ(3, dilate->GetPrm().value);
    const int darkPreview = Dark(static_cast<VImageBitmap*>(dilate->GetWorkCopy()->GetBitmap())->image);
    EXPECT_LT(darkPreview, darkBefore); // bright areas spread over the bar
    QWidget* ok = dilate->GetDlg()->GetDlgItem(IDOK);
    QApplication::setActiveWindow(dilate->GetDlg()->window());
    ok->setFocus();
    static_cast<QAbstractButton*>(ok)->click();
    Flush(view);
    ASSERT_EQ(1u, Images().size());
    EXPECT_NE(original, Images()[0]);
    EXPECT_EQ(CString("画像膨張"), LastJob());
    EXPECT_EQ(darkPreview, Dark(static_cast<VImageBitmap*>(Images()[0]->GetBitmap())->image));
    view->CmdQuit(view->GetCmdEventNum() - 1);
    Flush(view);
    frame->OnMenuCommand(VCMD_EDIT_UNDO);
    ASSERT_EQ(1u, Images().size());
    EXPECT_EQ(original, Images()[0]);
    EXPECT_EQ(darkBefore, Dark(static_cast<VImageBitmap*>(Images()[0]->GetBitmap())->image));
}
